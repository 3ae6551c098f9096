// Every command that replaces a company's files whole, or copies the company as a whole, refuses
// while another workstation has a database open, even idle, or is only in the company (holds its
// time stamps): the user gets a plain box naming the file or the company, and nothing changes.
#include "app/diskette_fixture.h"

#include "app/maintenance/database_repairs.h"
#include "app/backup/diskette_restore.h"
#include "app/maintenance/euro_copy.h"
#include "app/start/frmVanhPois.h"
#include "app/frame/program_end.h"
#include "app/maintenance/schema_upgrades.h"
#include "documents/saving/database_rescue.h"
#include "documents/saving/save_database.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "registers/field_naming.h"
#include "registers/register_databases.h"
#include "support/child_processes.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

// Builds files in the company for the commands under test: registers and databases of old and
// current layouts, and a diskette set whose contents differ from the company's. The test compares
// full snapshots of the data root, so a command that got past its refusal would show up as changed
// bytes.
class ReplacingCommands : public DisketteFixture {
protected:
    void SetUp() override
    {
        DisketteFixture::SetUp();
        // Every workstation in the company holds its time stamps open.
        tietokanta(company + QStringLiteral("aikleima.oma"), QStringLiteral("Aikaleima"), QStringLiteral("Maija"));
        writeBytes(levyke + QStringLiteral("PERUS.OMA"), "NIMI = Vanha Oy\r\n");
        tietokanta(levyke + QStringLiteral("kaud.qas"), QStringLiteral("Laskuotsikot"), QStringLiteral("999"));
        // A customer register of the oldest layout, which entering the company rebuilds.
        QFile::remove(company + QStringLiteral("asiakas.wak"));
        // Thirteen columns, ending in Koodirivi; a register of the current layout has more, so the
        // upgrade has work to do and must reach the point of replacing the file.
        auto kortisto = platform::dao::Database::create(company + QStringLiteral("asiakas.wak"));
        kortisto.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT(255), Lisänimi TEXT(255), Osoite TEXT(255), "
                                        "Paikka TEXT(255), Puhelin TEXT(255), Numero TEXT(255), Maksuehto TEXT(255), "
                                        "Alennus DOUBLE, [Ostanut kpl] DOUBLE, [Ostanut mk] DOUBLE, Laskutusosoite TEXT(255), "
                                        "Toimitusosoite TEXT(255), Koodirivi TEXT(255))"));
        kortisto.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero) VALUES ('Asiakas Oy', '1')"));
        // Closed here and below, so that during a command the other workstation is the one holding
        // the file, not this process.
        kortisto.Close();
        // A register of the current layout, whose columns can be named.
        nimettava = company + QStringLiteral("nimetty.wak");
        auto uusi = platform::dao::Database::create(nimettava);
        uusi.Execute(QStringLiteral("CREATE TABLE Asiakkaat ") + KoAstuote::asiakkaidenSarakkeet());
        // With the number index in place the customer register upgrade has no reason to rewrite
        // this file, which the snapshot would report.
        KoAstuote::LuoNumeroindeksi(uusi);
        uusi.Close();
        // An invoicing database of an old layout, which opening it rebuilds.
        vanhaKanta = company + QStringLiteral("vanha.qas");
        auto vanha = platform::dao::Database::create(vanhaKanta);
        vanha.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskuntunniste TEXT(255), Loppusumma DOUBLE)"));
        vanha.Execute(QStringLiteral("CREATE TABLE Tuoterivit (Laskuntunniste TEXT(255), [kp-tili] TEXT(255))"));
        vanha.Execute(QStringLiteral("CREATE TABLE [ALV-erittely] (Laskuntunniste TEXT(255))"));
        vanha.Close();
        // An invoicing database with one paid invoice, number 1.
        poistettava = company + QStringLiteral("poistot.qas");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(poistettava));
        auto poistot = platform::dao::Database::open(poistettava);
        poistot.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES ('1', '1')"));
        poistot.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila) VALUES ('1', '1', '3')"));
        poistot.Close();
    }
    void TearDown() override
    {
        // Both are global and set by single cases; they are cleared so that the next test does not
        // inherit a handler or a path.
        QmvAloitus::setOhjelmanLopetus({});
        QmvAloitus::gLaskutustietokanta.clear();
        DisketteFixture::TearDown();
    }

    // Every file under the data root with its bytes (folders by name), hidden ones too.
    QMap<QString, QByteArray> kaikki() const
    {
        // Keyed by path, so two snapshots compare equal whatever order the folders are read in.
        QMap<QString, QByteArray> t;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString polku = it.next();
            // The error log is left out, so a line logged about a refusal does not count as a
            // change.
            if (polku.endsWith(QStringLiteral("virhelog.txt")))
                continue;
            // A folder gets a fixed text in place of bytes, so an empty folder that appears or
            // vanishes is noticed too.
            t.insert(polku, QFileInfo(polku).isDir() ? QByteArray("<kansio>") : readBytes(polku));
        }
        return t;
    }

    QString nimettava;
    QString vanhaKanta;
    QString poistettava;
};

TEST_F(ReplacingCommands, AreRefusedWhileAnotherWorkstationHoldsTheFileOrIsInTheCompany)
{
    const QString kaud = company + QStringLiteral("kaud.qas");
    const QString leimat = company + QStringLiteral("aikleima.oma");
    const QString kortisto = company + QStringLiteral("asiakas.wak");
    const QString yritysKaytossa = QStringLiteral("Yritys Testiyritys Oy on toisen työaseman käytössä.");
    const auto tiedostoKaytossa = [](const QString &polku) { return polku + QStringLiteral(" on toisen työaseman"); };
    // Empty when no box was shown, so a command that went through silently fails the check of its
    // text.
    const auto viimeinenViesti = [] { return hook::shown().isEmpty() ? QString() : hook::lastShown().text; };
    // The answers are queued ahead: Yes to the question, the folder without its final slash, OK in
    // the dialog, and OK to the refusal.
    const auto palauta = [&] {
        hook::queueMsgBoxAnswer(vbYes);
        hook::queueFileName(QString(levyke).chopped(1));
        hook::queueModal<frmVarmuusPalautus>([](frmVarmuusPalautus &d) { d.cmdOK->click(); });
        hook::queueMsgBoxAnswer(vbOK);
        QmvAloitus::PalautaVarmuuskopio();
        return viimeinenViesti();
    };
    const auto euroksi = [&] {
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_FALSE(Module2::KopioiEuroiksi(company, QStringLiteral("testeuro")));
        return viimeinenViesti();
    };

    // One row for each way a command can be blocked. A row that leaves out muuttuu expects no
    // lasting change under the data root.
    const struct {
        const char *komento;
        QString pidetty;   // what the other workstation holds open, idle
        QString nimetty;   // what the refusal names
        std::function<QString()> aja;  // runs the command, gives the refusal's text
        QStringList muuttuu;  // what the command changes before the step refused
    } tapaukset[] = {
        {"restore, a database held", kaud, tiedostoKaytossa(kaud),
         palauta},
        {"restore, only the time stamps held", leimat, yritysKaytossa,
         palauta},
        {"euro copy, only the time stamps held", leimat, yritysKaytossa,
         euroksi},
        {"euro copy, a database held", kaud, tiedostoKaytossa(kaud),
         euroksi},
        {"schema upgrade of a customer register", kortisto, kortisto,
         [&] {
             hook::queueMsgBoxAnswer(vbOK);
             KoMuokkaa::LisaaKentatAsiakaskortistoihin();
             return viimeinenViesti();
         }},
        {"compaction", kaud, kaud,
         [&] {
             QString syy;
             // No box is queued for compaction: it hands back a state and a reason, and the user's
             // text is composed from them.
             EXPECT_EQ(tietokantakorjaus::KorjaaJaTiivista(kaud, &syy), tietokantakorjaus::Tiivistys::EiVoitu);
             return tietokantakorjaus::tiivistysEiOnnistunut(tietokantakorjaus::Tiivistys::EiVoitu, syy);
         }},
        {"schema upgrade of the invoicing database", vanhaKanta, vanhaKanta,
         [&] {
             QmvAloitus::gLaskutustietokanta = vanhaKanta;
             // A handler that does nothing takes the place of the program's end, so that an ending
             // asked for by the command leaves the test running.
             QmvAloitus::setOhjelmanLopetus([] {});
             hook::queueMsgBoxAnswer(vbOK);
             EXPECT_FALSE(KoMuokkaa::LisaaKentatOtsikoihin());
             return viimeinenViesti();
         }},
        {"compaction after removing old invoices", poistettava, poistettava,
         [&] {
             QmvAloitus::gLaskutustietokanta = poistettava;
             frmVanhPois w;
             w.txtAlku->setText(QStringLiteral("1"));
             w.txtLoppu->setText(QStringLiteral("1"));
             // Yes confirms the removal, OK closes the final message. The invoice itself is
             // removed; what the held file prevents is the compaction.
             hook::queueMsgBoxAnswer(vbYes);
             hook::queueMsgBoxAnswer(vbOK);
             w.cmdPoista->click();
             EXPECT_TRUE(viimeinenViesti().endsWith(QStringLiteral("Laskut poistettiin, mutta tietokantaa ei tiivistetty.")));
             return viimeinenViesti();
         },
         {poistettava, company + QStringLiteral("poistot.001")}},
        {"naming a register's fields", nimettava, nimettava,
         [&] {
             try {
                 // The refusal comes as an exception here. Returning normally gives an empty text,
                 // which does not contain the file name and fails the case.
                 KoTiedosto::nimeaKentat(nimettava, QStringLiteral("Asiakkaat"), {{18, QStringLiteral("Kontakti")}});
             } catch (const platform::VbError &e) {
                 EXPECT_EQ(e.number(), 3045);
                 return e.description();
             }
             return QString();
         }},
        {"rescue into a file held", kaud, kaud,
         [&] {
             hook::queueMsgBoxAnswer(vbOK);
             EXPECT_FALSE(VareZevYhteinen::se_PelastaTietokanta(kortisto, kaud));
             return viimeinenViesti();
         }},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.komento);
        // Taken anew for each case, so what an earlier case changed on purpose, such as the
        // removed invoice, belongs to the starting state.
        const QMap<QString, QByteArray> ennen = kaikki();
        {
            // The file is held only inside this block; it is released before the second snapshot
            // reads the bytes.
            testsupport::HeldElsewhere toinen({t.pidetty});
            ASSERT_TRUE(toinen.opened());
            // Without this a command that shows nothing could pass on the previous case's box.
            hook::clearShown();
            const QString viesti = t.aja();  // no problem dialog either: none is expected
            EXPECT_TRUE(viesti.contains(t.nimetty)) << viesti.toStdString();
        }
        // The copy field naming takes first, and the work file an upgrade leaves, change nothing.
        QFile::remove(company + QStringLiteral("nimetty.bak"));
        QFile::remove(company + QStringLiteral("~liskent.tmp"));
        QMap<QString, QByteArray> jalkeen = kaikki();
        // Expected changes are taken back out of the new snapshot before comparing: poistot.qas
        // existed, so its old bytes are put in, while poistot.001 is new and is dropped.
        for (const QString &polku : t.muuttuu) {
            if (ennen.contains(polku))
                jalkeen.insert(polku, ennen.value(polku));
            else
                jalkeen.remove(polku);
        }
        EXPECT_EQ(jalkeen, ennen);
    }
}

}  // namespace
