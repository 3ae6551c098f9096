// The eKirje invoice run over stored invoices: which invoices of the range become letters, the
// checks and questions, and the runs that stop leaving an older file as it was.
#include "foundation/session_globals.h"
#include "ledger/ledger_fixture.h"
#include "letters/ekirje_invoice_run.h"
#include "letters/frmXmleKirje.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"
#include "registers/register_databases.h"

#include <QCheckBox>
#include <cmath>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace xmle = XmleKirje;

namespace {

namespace testhook = platform::forms::testhook;

// Fixture that puts a customer register and a settings file beside the ledger database, so that a
// run finds its invoices, customers and sender data. The tests add invoices with otsikko and
// reskontra, start the run with aja and read the written file with tavut.
class EkirjeInvoiceRun : public LedgerFixture {
protected:
    // The base set-up must come first, because database and company are used right after it.
    // Customer 200 has a code line and is the e-invoiced customer of the tests; the settings file
    // names the register, the sender, the letter title and the account.
    void SetUp() override
    {
        LedgerFixture::SetUp();
        QmvAloitus::gLaskutustietokanta = database;
        auto db = platform::dao::Database::create(company + QStringLiteral("asiakkaat.qak"));
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat ") + KoAstuote::asiakkaidenSarakkeet());
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Koodirivi) VALUES ('200', 'Verkko', "
                                  "'003712345678+OKOYFIHH')"));
        db.Close();
        platform::text::writeLines(company + QStringLiteral("perus.oma"),
                                   {QStringLiteral("ASIAKKAAT = asiakkaat.qak"), QStringLiteral("NIMI = Testi Oy"),
                                    QStringLiteral("LASKUTEKSTI = LASKU"),
                                    QStringLiteral("IBAN1 = FI21 1234 5600 0007 85")});
        tiedostonPolku = company + QStringLiteral("POSTIA.EPL");
    }
    // The write hook and the billing database name are static or global and would carry over into
    // the next test, so they are reset here, even when a test has failed, before the base class
    // tears down.
    void TearDown() override
    {
        eKirje::Tulostevirta::kirjoituksenKoeKoukku = nullptr;
        QmvAloitus::gLaskutustietokanta.clear();
        LedgerFixture::TearDown();
    }
    // Writes the heading and one product row with 0 % VAT, so net, gross and total are the same
    // sum. It adds no ledger row; that is left to reskontra, so a test can leave the row out or
    // add several.
    void otsikko(const QString &numero, const QString &id, double summa, const QString &asiakas = QStringLiteral("100"))
    {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero, Laskuntunniste, Loppusumma, Asiakasnumero, "
                                  "Laskutusnimi, Laskutuspaikka, Viitenumero, Eräpäivä) "
                                  "VALUES (?, ?, ?, ?, 'Asiakas Oy', '00200 ESPOO', '10013', '30.4.2026')"),
                   {numero, id, summa, asiakas});
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Järjestys, Nimike, Määrä, [netto mk], "
                                  "[alv mk], [brutto mk], [yhteensä mk], [alv %]) VALUES (?, '1', 'Ruuvi', 1, ?, 0, ?, ?, 0)"),
                   {id, summa, summa, summa});
    }
    // The state is part of the row's own id, so one invoice can have several ledger rows: B with
    // states 4 and 2 gets B4 and B2.
    void reskontra(const QString &id, const QString &tila = QStringLiteral("1"))
    {
        rivi({{"Laskuntunniste", id}, {"Reskontratunniste", id + tila}, {"Tila", tila}, {"Laskutettu mk", 1.0}});
    }
    // Default run over the numbers 1 to 100 with no follow-up action on the finished file. Tests
    // change single fields in the returned copy.
    xmle::Ajo ajo(const char *eka = "1", const char *vika = "100") const
    {
        xmle::Ajo a;
        a.eka = QString::fromLatin1(eka);
        a.vika = QString::fromLatin1(vika);
        a.tiedosto = tiedostonPolku;
        a.palvelu = {QStringLiteral("123456"), QStringLiteral("abcd"), QStringLiteral("T"), QStringLiteral("1"),
                     QStringLiteral("Laskuttaja")};
        a.kirje.leveydet = {6, 0, 20, 5, 0, 0, 10, 0, 0, 0, 0, 0, 10, 0};
        a.toimenpide = eKirje::Toimenpide::Ei;
        return a;
    }
    // The callback stands in for saving the settings. It counts its calls and reports success, so
    // tallennuksia shows whether a run got as far as saving.
    xmle::Ajotulos aja(const xmle::Ajo &a)
    {
        return xmle::TulostaLaskut(a, [this] {
            ++tallennuksia;
            return true;
        });
    }
    // A missing file also reads as empty, so a test that needs to know that no file was made asks
    // QFile::exists instead.
    QByteArray tavut() const
    {
        QFile f(tiedostonPolku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void vanhaTiedosto() { platform::text::writeLines(tiedostonPolku, {QStringLiteral("VANHA")}); }
    QString tiedostonPolku;
    int tallennuksia = 0;
};

TEST_F(EkirjeInvoiceRun, WritesOneLetterPerInvoiceOfTheRangeAndSkipsTheRest)
{
    otsikko(QStringLiteral("1"), QStringLiteral("A"), 10.0);
    reskontra(QStringLiteral("A"));
    otsikko(QStringLiteral("2"), QStringLiteral("B"), 20.0);  // partly paid: a history copy and the current row
    // State 4 is the history copy and 2 the current row. Two ledger rows must still give one
    // letter, and the count of 3 further down depends on it.
    reskontra(QStringLiteral("B"), QStringLiteral("4"));
    reskontra(QStringLiteral("B"), QStringLiteral("2"));
    otsikko(QStringLiteral("3K"), QStringLiteral("C"), 30.0);  // a receipt
    reskontra(QStringLiteral("C"));
    otsikko(QStringLiteral("4"), QStringLiteral("D"), 40.0);  // e-invoiced customer
    reskontra(QStringLiteral("D"));
    {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("UPDATE Laskuotsikot SET Asiakasnumero = '200' WHERE Laskuntunniste = 'D'"));
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero, Laskuntunniste, Loppusumma) VALUES ('5', 'E', 5)"));
    }
    reskontra(QStringLiteral("E"));  // no rows: passed over
    otsikko(QStringLiteral("101"), QStringLiteral("F"), 50.0);  // outside the range
    reskontra(QStringLiteral("F"));

    // The answer is queued before the run, because the closing message comes up inside it.
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    xmle::Ajo a = ajo();
    xmle::Ajotulos t = aja(a);
    ASSERT_TRUE(t.kirjeita);
    // Invoices 1, 2 and 4 become letters. The receipt 3K, invoice 5 without product rows and
    // number 101 do not.
    EXPECT_EQ(*t.kirjeita, 3);
    EXPECT_EQ(tallennuksia, 1);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Tallennettu 3 iPost -eKirjettä tiedostoon ") + tiedostonPolku);
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("3 kpl eKirjettä"));
    QByteArray b = tavut();
    EXPECT_TRUE(b.startsWith("EPL1123456abcd0TT001S  0"));
    // The header record comes first, so each letter's opening record has a line end before it and
    // can be counted with it. Invoice 4 belongs to customer 200 and still matches, so the 100 in
    // the pattern is not the customer number.
    EXPECT_EQ(b.count("\r\nEPLKFI00200   100"), 3);
    EXPECT_TRUE(b.contains("\r\n50LASKU 2 "));
    EXPECT_TRUE(b.contains("\r\n50LASKU 4 "));

    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The same range again without e-invoiced customers: number 4 drops out, and the new file
    // replaces the first one.
    a.eiVerkkolaskulaisia = true;
    t = aja(a);
    ASSERT_TRUE(t.kirjeita);
    EXPECT_EQ(*t.kirjeita, 2);
    EXPECT_FALSE(tavut().contains("\r\n50LASKU 4 "));

    // Receipts only: the header record alone.
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    t = aja(ajo("3", "3"));
    // A finished run without letters gives the value 0, whereas a stopped run leaves kirjeita
    // empty. Callers must keep the two apart.
    ASSERT_TRUE(t.kirjeita);
    EXPECT_EQ(*t.kirjeita, 0);
    EXPECT_EQ(tavut().count("\r\n"), 1);
}

TEST_F(EkirjeInvoiceRun, TheChecksStopBeforeTheFileIsWritten)
{
    xmle::Ajo a = ajo();
    a.tiedosto.clear();
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_EQ(aja(a).keskeytys, xmle::Keskeytys::Tiedosto);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Syötä tiedoston polku ja nimi."));
    a.tiedosto = company + QStringLiteral("puuttuu/POSTIA.EPL");
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_EQ(aja(a).keskeytys, xmle::Keskeytys::Tiedosto);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Hakemistoa ") + company +
                                              QStringLiteral("puuttuu ei ole olemassa. Syötä tiedostonimeen sellainen "
                                                             "polku, joka on olemassa."));
    // Both file checks come before the settings are saved, so the two stopped runs have not called
    // the callback.
    EXPECT_EQ(tallennuksia, 0);
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // As text, 10 sorts before 9 and would pass as a valid range; the stop shows that the numbers
    // are compared by value.
    const xmle::Ajotulos t = aja(ajo("10", "9"));
    EXPECT_EQ(t.keskeytys, xmle::Keskeytys::Vali);
    EXPECT_FALSE(t.kirjeita);
    EXPECT_EQ(tallennuksia, 1);  // the settings were saved before the range was read
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron."));
    EXPECT_FALSE(QFile::exists(tiedostonPolku));
}

TEST_F(EkirjeInvoiceRun, MissingLedgerRowAsksAndStopsLeaveTheOldFile)
{
    // Invoice 1 has a heading and a product row but no ledger row, which is what raises the
    // question. Invoice 2 is complete.
    otsikko(QStringLiteral("1"), QStringLiteral("A"), 10.0);
    otsikko(QStringLiteral("2"), QStringLiteral("B"), 20.0);
    reskontra(QStringLiteral("B"));
    vanhaTiedosto();
    const QByteArray vanha = tavut();

    // Cancel ends the run: no letter count and the old file unchanged.
    testhook::queueMsgBoxAnswer(platform::forms::vbCancel);
    EXPECT_FALSE(aja(ajo()).kirjeita);
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Reskontra-taulussa ei ole laskua numero 1. Siirrytäänkö seuraavaan laskuun?"));
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("xml:n luonti"));
    EXPECT_EQ(tavut(), vanha);

    // Yes moves on to the next invoice, so only number 2 is written. The second answer is for the
    // closing message.
    testhook::queueMsgBoxAnswer(platform::forms::vbYes);
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_EQ(aja(ajo()).kirjeita, 1);
    // No keeps invoice 1 in the run despite its missing ledger row, giving 2 letters.
    testhook::queueMsgBoxAnswer(platform::forms::vbNo);
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_EQ(aja(ajo()).kirjeita, 2);

    // Two current ledger rows: the id message, the old file stays.
    vanhaTiedosto();
    // States 1 and 2 both count as current, unlike the history state 4 in the first test, so the
    // ledger row of invoice A is no longer unique and the run stops. The old file was written anew
    // above, since the finished runs had replaced it.
    reskontra(QStringLiteral("A"), QStringLiteral("1"));
    reskontra(QStringLiteral("A"), QStringLiteral("2"));
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(aja(ajo()).kirjeita);
    EXPECT_EQ(testhook::lastShown().text, xmle::tunnisteVirhe(QStringLiteral("A")));
    EXPECT_EQ(tavut(), vanha);
}

TEST_F(EkirjeInvoiceRun, AFailureAtAMiddleLetterLeavesTheOldFile)
{
    for (const char *n : {"1", "2", "3"}) {
        otsikko(QString::fromLatin1(n), QStringLiteral("T") + QString::fromLatin1(n), 10.0);
        reskontra(QStringLiteral("T") + QString::fromLatin1(n));
    }
    vanhaTiedosto();
    const QByteArray vanha = tavut();
    // The hook throws once the run is under way, at letter number 2 of three. Letters already
    // produced must not reach the target file, so its old bytes are compared afterwards.
    eKirje::Tulostevirta::kirjoituksenKoeKoukku = [](int kirje) {
        if (kirje == 2)
            throw platform::VbError(61, QStringLiteral("Levy täynnä"));
    };
    expectReport();
    EXPECT_FALSE(aja(ajo()).kirjeita);
    EXPECT_EQ(tavut(), vanha);
    EXPECT_TRUE(logText().contains(QStringLiteral("cmdOK_Click")));
}

TEST_F(EkirjeInvoiceRun, AStopInTheProgressWindowLeavesTheOldFileAndSaysNothing)
{
    for (const char *n : {"1", "2", "3", "4"}) {
        otsikko(QString::fromLatin1(n), QStringLiteral("T") + QString::fromLatin1(n), 10.0);
        reskontra(QStringLiteral("T") + QString::fromLatin1(n));
    }
    vanhaTiedosto();
    const QByteArray vanha = tavut();
    // Earlier messages are cleared so that the empty list at the end speaks for this run alone. No
    // answer is queued, because a stop by the user is to end without a message.
    testhook::clearShown();
    testhook::queueProgressStop(2);  // "&Keskeytä" at the third invoice
    const xmle::Ajotulos t = aja(ajo());
    EXPECT_FALSE(t.kirjeita);
    EXPECT_EQ(t.keskeytys, xmle::Keskeytys::Keskeytetty);
    EXPECT_EQ(tavut(), vanha);
    EXPECT_TRUE(testhook::shown().isEmpty());
}

}  // namespace

namespace {

// Two windows are opened in turn: the first is filled in and run, the second shows which fields
// were kept. The inner block destroys the first before the second is made.
TEST_F(EkirjeInvoiceRun, TheWindowKeepsItsFieldsWithTheServiceIdsProtected)
{
    otsikko(QStringLiteral("1"), QStringLiteral("A"), 10.0);
    reskontra(QStringLiteral("A"));
    {
        frmXmleKirje w;
        EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Tulostetaan laskut eKirje-muotoon")));
        // The window's width fields are numbered from 1, whereas the widths in the letter settings
        // start at index 0.
        for (int i = 1; i <= xmle::kSarakkeita; ++i)
            w.txtTuoteSaranLeveys[i]->setText(QString());
        w.txtTuoteSaranLeveys[1]->setText(QStringLiteral("10"));
        w.txtTuoteSaranLeveys[14]->setText(QStringLiteral("5"));
        // The shown total counts a blank between open columns: 10 + 5 + 1 = 16. A width of 0
        // closes column 14 and takes its blank away too, leaving 10.
        EXPECT_EQ(w.lblSaratYht->text(), QStringLiteral("16"));
        w.txtTuoteSaranLeveys[14]->setText(QStringLiteral("0"));
        EXPECT_EQ(w.lblSaratYht->text(), QStringLiteral("10"));
        w.txtEkaLsno->setText(QStringLiteral("1"));
        w.txtVikaLsno->setText(QStringLiteral("1"));
        w.txtTiedosto->setText(tiedostonPolku);
        w.txtAsiakastunnus->setText(QStringLiteral("654321"));
        w.txtSalasana->setText(QStringLiteral("wxyz"));
        w.txtLomakePohja->setText(QStringLiteral("EPL51234"));
        w.optEiToimenpiteita->setChecked(true);
        testhook::queueMsgBoxAnswer(platform::forms::vbOK);
        w.cmdOK->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(tavut().startsWith("EPL1654321wxyz"));
    EXPECT_TRUE(tavut().contains("\r\nEPL51234\r\n"));
    QFile f(frmXmleKirje::asetustiedosto());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray asetukset = f.readAll();
    // Neither value stands in the settings file as typed, yet the next window shows both, so they
    // are stored in another form.
    EXPECT_FALSE(asetukset.contains("654321"));
    EXPECT_FALSE(asetukset.contains("wxyz"));

    frmXmleKirje w;
    EXPECT_EQ(w.txtAsiakastunnus->text(), QStringLiteral("654321"));
    EXPECT_EQ(w.txtSalasana->text(), QStringLiteral("wxyz"));
    // The form code was used in the written file but is not remembered: a new window starts from
    // EPL80822 again, while the column widths are kept.
    EXPECT_EQ(w.txtLomakePohja->text(), QStringLiteral("EPL80822"));
    EXPECT_EQ(w.lblSaratYht->text(), QStringLiteral("10"));
    w.txtTiedosto->clear();
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // With the file name cleared the run stops at its first check, and the window must not close
    // as accepted.
    w.cmdOK->click();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Syötä tiedoston polku ja nimi."));
    EXPECT_NE(w.result(), QDialog::Accepted);
}

}  // namespace

// Each letter carries the VAT breakdown of its own invoice, read for the whole range at once.
TEST_F(EkirjeInvoiceRun, EachLetterCarriesItsOwnInvoicesVatBreakdown)
{
    auto db = platform::dao::Database::open(database);
    // The rate is a percentage, so net times rate is the tax in cents: 100 * 24 = 2400, or 24,00,
    // and 50 * 14 gives 7,00. Rounding there keeps the stored tax to whole cents.
    const auto lasku = [&](const QString &numero, const QString &id, double netto, double kanta) {
        const double alv = std::round(netto * kanta) / 100;
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero, Laskuntunniste, Loppusumma, Asiakasnumero, "
                                  "Laskutusnimi, Laskutuspaikka, Viitenumero, Eräpäivä) "
                                  "VALUES (?, ?, ?, '100', 'Asiakas Oy', '00200 ESPOO', '10013', '30.4.2026')"),
                   {numero, id, netto + alv});
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Järjestys, Nimike, Määrä, [netto mk], "
                                  "[alv mk], [brutto mk], [yhteensä mk], [alv %]) VALUES (?, '1', 'Ruuvi', 1, ?, ?, ?, ?, ?)"),
                   {id, netto, alv, netto + alv, netto, kanta});
        reskontra(id);
    };
    lasku(QStringLiteral("7"), QStringLiteral("G"), 100.0, 24);
    lasku(QStringLiteral("8"), QStringLiteral("H"), 50.0, 14);
    // Its 10 % rate occurs in no other invoice, so a breakdown read past the range would be seen
    // in the file.
    lasku(QStringLiteral("200"), QStringLiteral("I"), 10.0, 10);  // outside the range
    db.Close();

    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    const xmle::Ajotulos t = aja(ajo("7", "8"));
    ASSERT_TRUE(t.kirjeita);
    EXPECT_EQ(*t.kirjeita, 2);
    const QByteArray b = tavut();
    // The cut is at the second letter's title line. Its address lines fall into the first part,
    // but the VAT line comes after the title in a letter, so each part holds the breakdown of one
    // invoice.
    const qsizetype toinen = b.indexOf("\r\n50LASKU 8 ");
    ASSERT_GT(toinen, 0);
    const QByteArray eka = b.left(toinen), toka = b.mid(toinen);
    EXPECT_TRUE(eka.contains("100,00 ALV 24% 24,00")) << eka.constData();
    EXPECT_FALSE(eka.contains("ALV 14%"));
    EXPECT_TRUE(toka.contains("50,00 ALV 14% 7,00")) << toka.constData();
    EXPECT_FALSE(toka.contains("ALV 24%"));
    EXPECT_FALSE(b.contains("ALV 10%"));
}
