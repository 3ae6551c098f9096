// The multi-company booking through its windows: two companies made by the program's own company
// creation, one file paying both; each company's payments, ledger rows and register of booked
// payments; the summary of what no company booked; the same file again; stops, cancels and an
// injected booking failure; the chosen file never written; the company list's title put back.
#include "company/company_fixture.h"
#include "journals/payments_journal_vouchers.h"

#include "app/create_company.h"
#include "app/frmYritykset.h"
#include "bank_files/frmKTLehdotus.h"
#include "bank_files/frmKTLpalvelutunnus.h"
#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmMaaritaKTLyrlu.h"
#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_multi_run.h"
#include "bank_files/ktl_records.h"
#include "foundation/bank_accounts.h"
#include "foundation/dates.h"
#include "foundation/frmPulma.h"
#include "foundation/globals.h"
#include "foundation/reference_numbers.h"
#include "documents/saving/save_database.h"
#include "ledger/frmRsPerustiedot.h"
#include "company/ledger_globals.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "company/ledger_settings.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/text/textfiles.h"

#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>

namespace hook = platform::forms::testhook;
using namespace RsKTL;

namespace {

// The folder ends in a slash, as file names are appended to it directly. The account is in the
// machine form that the payment records carry.
struct Yritys {
    QString kansio, tili, tietokanta;
};

// Each test starts with two companies on disk and none open. The windows of a run are answered
// from a queue filled beforehand, so a test queues its answers in the order the run shows its
// windows, then calls aja, and last reads the companies' databases.
class MultiCompanyRun : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        alfa = luo(QStringLiteral("Alfa Oy"), QStringLiteral("alfa"), QStringLiteral("159030-776"));
        beta = luo(QStringLiteral("Beta Oy"), QStringLiteral("beta"), QStringLiteral("123456-785"));
        // Creating a company leaves it as the open one, so Beta would still be open here. Both
        // globals are emptied to let the run start from the company list's state.
        QmvAloitus::gTyoHakemisto.clear();
        QmvAloitus::gYrityksenNimi.clear();
        // The run changes this window's title while it works, and the tests compare against this
        // text to see it put back.
        luettelo.setWindowTitle(QStringLiteral("Yritykset"));
    }
    void TearDown() override
    {
        // The hook is a global that may hold a lambda with references to a finished test's local
        // variables, so it must be gone before another test books anything.
        RsRivit::kirjauksenKoeKoukku = nullptr;
        gKTLtiedosto.clear();
        RsYleiset::gReskontranTietokanta.clear();
        CompanyFixture::TearDown();
    }

    // A company made by the company creation, with one open invoice of 100 € on reference `perus`,
    // its ledger settings and the run's paper lists off.
    Yritys luo(const QString &nimi, const QString &kansio, const QString &tili)
    {
        // EXPECT is used because ASSERT can't stand in a function that returns a value; a failed
        // creation is reported and the code goes on.
        EXPECT_TRUE(luoyritys::luoYritys({{"NIMI", nimi}, {"RAHAYKSIKKÖ", "EURO"}, {"PANKKI1", tili}}, kansio));
        // The folder is read from the global that the creation has just set, so this has to follow
        // luoYritys and come before the next company is made.
        Yritys y{QmvAloitus::gTyoHakemisto, VareZevYhteinen::fe_konetili(tili),
                 QmvAloitus::gTyoHakemisto + QStringLiteral("kausi.qas")};
        EXPECT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(y.tietokanta));
        QStringList rivit;
        for (const auto &[avain, arvo] : QList<std::pair<QString, QString>>{{"MAKSUTILI", "1910"},
                                                                             {"TILINUMERO0", tili},
                                                                             {"KP-TILI0", "1920"}})
            rivit << RsTiedosto::rsRivi(avain, arvo);
        // No folder is passed here, unlike in the writeLines call below, so the settings are
        // written while the new company is still the open one.
        RsTiedosto::kirjoitaRsPerustiedot(rivit);
        platform::text::writeLines(y.kansio + QStringLiteral("ktlpap.oma"),
                                   {QStringLiteral("chkLoytymattomat = 0"), QStringLiteral("chkKirjatut = 0")});
        // Two invoices go in, L123 and L555, and both companies get the same pair with the same
        // references. A payment's account is therefore what tells the companies apart, and a
        // booking in the wrong company would show in that company's balances.
        for (const QString &perus : {QStringLiteral("123"), QStringLiteral("555")}) {
            auto db = platform::dao::Database::open(y.tietokanta);
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Viitenumero, "
                                      "Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk], "
                                      "Asiakasnumero, [Asiakkaan nimi]) VALUES (?, ?, '1', ?, ?, '1.2.2024', "
                                      "'31.3.2024', 100, 100, '100', 'Virtanen Matti')"),
                       {perus, perus, SEPA::kansallinenViite(perus), QStringLiteral("L") + perus});
        }
        return y;
    }

    static QString otsikko(const QString &tunnus) { return ktlEratietue(QDate(2024, 3, 5)).replace(13, 9, tunnus); }
    // The reference is built from `perus` the same way as on the invoices, so the payment finds
    // its invoice. The default of 10000 cents pays an invoice of 100 € in full.
    static QString maksu(const QString &tili, const QString &perus, const QString &arkisto, qint64 sentit = 10000)
    {
        KTLtietue t;
        t.tilinumero = tili;
        t.kirjauspaiva = QDate(2024, 3, 5);
        t.maksupaiva = QDate(2024, 3, 4);
        t.arkistointitunnus = arkisto;
        t.viitenumero = SEPA::kansallinenViite(perus);
        t.nimi = QStringLiteral("VIRTANEN MAT");
        t.sentit = sentit;
        return ktlTietue(t);
    }
    // Batches A (Alfa), B (Beta, with one record of an unknown account before Beta's, which gives
    // the batch its account) and A again; one Alfa payment before the first header.
    QString tiedosto()
    {
        const QString tuntematon = QStringLiteral("99999900000001");
        // Each record serves one outcome: X0 lies before every header, A1 pays L123 in full, U1 is
        // of an account no company has, B1 pays Beta's L123, and A2 pays half of L555. B's summary
        // 10700 is 700 + 10000.
        const QStringList rivit{maksu(alfa.tili, "555", "X0", 1234),
                                otsikko("AAAAAAAAA"),
                                maksu(alfa.tili, "123", "A1"),
                                ktlSummatietue(1, 10000),
                                otsikko("BBBBBBBBB"),
                                maksu(tuntematon, "123", "U1", 700),
                                maksu(beta.tili, "123", "B1"),
                                ktlSummatietue(2, 10700),
                                otsikko("AAAAAAAAA"),
                                maksu(alfa.tili, "555", "A2", 5000),
                                ktlSummatietue(1, 5000)};
        const QString polku = root + QStringLiteral("/viitteet.ktl");
        // The file is closed when the function returns, which writes out its buffer before the run
        // reads it.
        QFile f(polku);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ktlTiedostona(rivit));
        return polku;
    }

    // One company's windows answered: the ledger settings, both showings of the file and the proposal.
    static void kayntiKirjataan(QStringList *otsikot = nullptr)
    {
        // The lambda keeps the pointer and runs later, inside aja, so the caller's list must live
        // until the run is over. The date is read before OK, while the window still shows what it
        // proposed.
        hook::queueModal<frmRsPerustiedot>([otsikot](frmRsPerustiedot &d) {
            if (otsikot)
                *otsikot << d.txtKasittelypaiva->text();
            d.cmdOK->click();
        });
        // The file window comes up twice in a visit that has something to book, and each showing
        // uses up one queued answer.
        hook::queueModal<frmKTLtiedosto>([](frmKTLtiedosto &d) { d.cmdJatka->click(); });
        hook::queueModal<frmKTLtiedosto>([](frmKTLtiedosto &d) { d.cmdJatka->click(); });
        hook::queueModal<frmKTLehdotus>([](frmKTLehdotus &d) { d.cmdKirjaa->click(); });
    }
    void aja(const QString &polku)
    {
        // The name has to be queued first, as the call below shows its file dialog and returns
        // when the whole run is over.
        hook::queueFileName(polku);
        RsKTL::KTLkirjaaMoneenYritykseen(&luettelo);
    }
    QString loppuAnswers()
    {
        QString yhteenveto;
        // The loop keeps the last match. The shown messages pile up over runs, so a test that runs
        // twice clears them in between; otherwise a second run without a summary would give back
        // the first one's text.
        for (const hook::Shown &s : hook::shown())
            if (s.title == QStringLiteral("Kirjaa moneen yritykseen"))
                yhteenveto = s.text;
        return yhteenveto;
    }
    // Answers the end of a run, after the last company: the summary's message box and then the
    // window that asks what to do with the file. They must be queued after all the visits.
    static void loppu()
    {
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        hook::queueModal<frmKTLpoisto>([](frmKTLpoisto &d) { d.cmdOK->click(); });
    }
    // Rows other than those in state 4 are listed, so a fully paid invoice is still included, with
    // a balance of 0. A row reads as number, state and balance, for example "L555 2 50".
    static QStringList avoimet(const Yritys &y)
    {
        auto db = platform::dao::Database::open(y.tietokanta);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Tila, [Avoinna mk] FROM Reskontra "
                                                  "WHERE Tila <> '4' ORDER BY Laskunnumero, Tila"),
                                   platform::dao::dbOpenSnapshot);
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString() + u' ' + rs.Fields[1].Value().toString() + u' ' +
                     QString::number(rs.Fields[2].Value().toDouble());
        return t;
    }
    static QStringList kirjatut(const Yritys &y)
    {
        auto db = platform::dao::Database::open(y.tietokanta);
        // A company where nothing has been booked may lack this table, and querying it would fail;
        // such a company counts as having no booked payments.
        if (!db.TableDefs.Exists(QStringLiteral("KirjatutPankkitapahtumat")))
            return {};
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Arkistointitunnus FROM KirjatutPankkitapahtumat "
                                                  "ORDER BY Arkistointitunnus"),
                                   platform::dao::dbOpenSnapshot);
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString().trimmed();
        return t;
    }

    // The stays in the company with both their start and end stamps.
    static int kaynnit(const Yritys &y)
    {
        auto db = platform::dao::Database::open(y.kansio + QStringLiteral("aikleima.oma"));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Aikaleima WHERE Alkoi IS NOT NULL AND "
                                                  "Päättyi IS NOT NULL"),
                                   platform::dao::dbOpenSnapshot);
        // COUNT gives one row even when no stamp matches, so no end-of-set check is needed.
        return rs.Fields[0].Value().toInt();
    }

    Yritys alfa, beta;
    QMainWindow luettelo;
};

TEST_F(MultiCompanyRun, GroupedFileBooksEachCompanyOnceAndSumsUpWhatNoCompanyTook)
{
    const QString polku = tiedosto();
    // Kept for comparing at the end that neither the run nor the disposal window has touched the
    // file.
    const QByteArray alussa = platform::text::readBytes(polku);
    QStringList paivat;
    kayntiKirjataan(&paivat);  // Alfa: A1 and A2 in one grouped piece
    kayntiKirjataan(&paivat);  // Beta
    loppu();
    aja(polku);
    // Zero means that every queued window came up; a visit that was skipped or cut short would
    // leave answers behind.
    EXPECT_EQ(hook::pendingAnswers(), 0);
    // The settings window proposes the day before the current date in each company. The second
    // entry shows that Beta gets its own proposal.
    const QString eilen = VareZevYht2::nykyhetki().date().addDays(-1).toString(QStringLiteral("d.M.yyyy"));
    EXPECT_EQ(paivat, QStringList({eilen, eilen}));
    // X0 is missing although its account is Alfa's, because it stands before the first header and
    // belongs to no batch.
    EXPECT_EQ(kirjatut(alfa), QStringList({"A1", "A2"}));
    EXPECT_EQ(kirjatut(beta), QStringList({"B1"}));
    // A1 brings L123 to 0 and state 3; A2's 50 € leaves half of L555 open in state 2.
    EXPECT_EQ(avoimet(alfa), QStringList({"L123 3 0", "L555 2 50"}));
    // Alfa's payments on reference 555 have left Beta's L555 untouched.
    EXPECT_EQ(avoimet(beta), QStringList({"L123 3 0", "L555 1 100"}));
    const QString yhteenveto = loppuAnswers();
    EXPECT_TRUE(yhteenveto.contains(QStringLiteral("Rivit ennen ensimmäistä erätietuetta: tili 159030-776, 1 kpl, "
                                                   "yhteensä 12,34 €")))
        << yhteenveto.toStdString();
    // U1's 7,00 € is listed under Beta, the company whose batch it was in, although its account is
    // not Beta's.
    EXPECT_TRUE(yhteenveto.contains(QStringLiteral("yritys Beta Oy, 1 kpl, yhteensä 7,00 €"))) << yhteenveto.toStdString();
    // The disposal window was accepted with its preset choice, and the file is still in place with
    // the same bytes.
    EXPECT_EQ(platform::text::readBytes(polku), alussa);
    EXPECT_EQ(luettelo.windowTitle(), QStringLiteral("Yritykset"));
    // The title is put back but the last visited company stays as the current one.
    EXPECT_EQ(QmvAloitus::gYrityksenNimi, QStringLiteral("Beta Oy"));
    // Alfa has two batches in the file and one visit, since grouping joined them into one piece.
    EXPECT_EQ(kaynnit(alfa), 1);
    EXPECT_EQ(kaynnit(beta), 1);

    // The same file again: every payment is named booked already, nothing is booked twice.
    const QStringList alfanRivit = avoimet(alfa);
    hook::clearShown();
    // Each company now shows two windows instead of four: with every payment already booked there
    // is no second showing of the file and no proposal to answer.
    for (int i = 0; i < 2; ++i) {
        hook::queueModal<frmRsPerustiedot>([](frmRsPerustiedot &d) { d.cmdOK->click(); });
        hook::queueModal<frmKTLtiedosto>([](frmKTLtiedosto &d) { d.cmdJatka->click(); });
    }
    loppu();
    aja(polku);
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_EQ(avoimet(alfa), alfanRivit);
    EXPECT_EQ(kirjatut(alfa), QStringList({"A1", "A2"}));
    // A1's 100 € and A2's 50 € make the 150,00 €, so the payments are recognised from the
    // company's register and not booked again.
    EXPECT_TRUE(loppuAnswers().contains(QStringLiteral("Kirjattu jo aiemmin: tili 159030-776, yritys Alfa Oy, 2 kpl, "
                                                       "yhteensä 150,00 €")))
        << loppuAnswers().toStdString();
}

// An overpayment booked by the run over the companies leaves its advance where the payments journal
// finds it: on the received-advances account in the payment's voucher.
TEST_F(MultiCompanyRun, AnOverpaymentsAdvanceGoesToTheAdvancesAccount)
{
    QmvAloitus::gNykyinenIstunto.clear();
    const QString polku = root + QStringLiteral("/yli.ktl");
    {
        // The block closes the file before the run opens it.
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The payment is 130 € on an invoice of 100 €, which leaves 30 € over.
        f.write(ktlTiedostona({otsikko("AAAAAAAAA"), maksu(alfa.tili, "123", "A1", 13000), ktlSummatietue(1, 13000)}));
    }
    kayntiKirjataan();
    loppu();
    aja(polku);
    EXPECT_EQ(hook::pendingAnswers(), 0);
    // The excess becomes a ledger row of its own, ENSU in state 7, with a negative balance of 30.
    // L123 is closed at 0 and does not go below it.
    EXPECT_EQ(avoimet(alfa), QStringList({"ENSU 7 -30", "L123 3 0", "L555 1 100"}));
    // The range covers both the payment date 4.3.2024 and the booking date 5.3.2024 of the record.
    const QStringList viennit = suorituspaivakirjanViennit(alfa.tietokanta, QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Exactly one entry must carry the 30,00 on account 2870; two would mean that the advance was
    // booked twice, and the check below rules out account 3300 as its place.
    EXPECT_EQ(viennit.filter(QStringLiteral("/2870 30,00")).size(), 1) << viennit.join(u'\n').toStdString();
    EXPECT_TRUE(viennit.filter(QStringLiteral("/3300")).isEmpty()) << viennit.join(u'\n').toStdString();
}

TEST_F(MultiCompanyRun, KeptOrderVisitsAlfaTwiceAndAFailedBookingEndsOnlyThatCompanysRun)
{
    frmMaaritaKTLyrlu asetus;
    asetus.optSailytaAlkupJarjestys->setChecked(true);
    // OK saves the setting without the window being shown, and the run reads it when it cuts the
    // file.
    asetus.cmdOK->click();
    // The second visit (Beta) fails at its commit; Alfa's two visits book.
    int kirjaukset = 0;
    // The hook is called with the name of each write, and the voucher number is counted as one per
    // booking. With the order Alfa, Beta, Alfa the second count is Beta's; the third passes, as
    // the test is for exactly 2.
    RsRivit::kirjauksenKoeKoukku = [&](const QString &kirjoitus) {
        if (kirjoitus == QLatin1String("tositenumero") && ++kirjaukset == 2)
            throw platform::VbError(3051, QStringLiteral("Koe: kirjaus epäonnistui"));
    };
    kayntiKirjataan();
    kayntiKirjataan();
    // The report must be queued between Beta's four answers and Alfa's second visit, because it
    // comes up as soon as Beta's booking fails.
    hook::queueModal<frmPulma>([](frmPulma &d) { d.cmdOK->click(); });  // the failure's report
    kayntiKirjataan();
    loppu();
    aja(tiedosto());
    EXPECT_EQ(kirjatut(alfa), QStringList({"A1", "A2"}));
    EXPECT_EQ(kirjatut(beta), QStringList());
    // Both invoices are back at 100 € in state 1, so the failed booking left no half-written
    // payment behind.
    EXPECT_EQ(avoimet(beta), QStringList({"L123 1 100", "L555 1 100"}));
    EXPECT_EQ(luettelo.windowTitle(), QStringLiteral("Yritykset"));
}

TEST_F(MultiCompanyRun, StopsAndCancelsEndWithTheTitleBackAndNothingWritten)
{
    // The file dialog cancelled: no company opens, no piece is cut.
    hook::queueCommonDialogCancel();
    // Called directly because aja would queue a file name after the cancel.
    RsKTL::KTLkirjaaMoneenYritykseen(&luettelo);
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_FALSE(QFile::exists(ktlPala(1)));
    EXPECT_EQ(luettelo.windowTitle(), QStringLiteral("Yritykset"));

    // A stop in Alfa's first window: Alfa books nothing, Beta still does.
    hook::queueModal<frmRsPerustiedot>([](frmRsPerustiedot &d) { d.cmdOK->click(); });
    // The stop comes at the first showing of the file, so Alfa uses two answers and the next one
    // queued is already Beta's.
    hook::queueModal<frmKTLtiedosto>([](frmKTLtiedosto &d) { d.cmdKeskeyta->click(); });
    kayntiKirjataan();
    loppu();
    aja(tiedosto());
    EXPECT_EQ(hook::pendingAnswers(), 0);
    // A2 is missing as well as A1: both are in the one grouped piece that was stopped.
    EXPECT_EQ(kirjatut(alfa), QStringList());
    EXPECT_EQ(kirjatut(beta), QStringList({"B1"}));

    // A refused file opens no company and offers no disposal.
    const QString huono = root + QStringLiteral("/huono.ktl");
    // The line starts like a header but is far too short for a record, which makes the whole file
    // refused.
    platform::text::writeText(huono, QStringLiteral("0 lyhyt\r\n"));
    hook::clearShown();
    // This is the one answer queued besides the file name. The company and disposal windows get
    // none, as the run must end at the refusal.
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    aja(huono);
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("KTL-tiedosto hylätty"));
    EXPECT_EQ(luettelo.windowTitle(), QStringLiteral("Yritykset"));
}

TEST_F(MultiCompanyRun, TheSettingsDialogsWriteOnlyOnOK)
{
    {
        frmMaaritaKTLyrlu d;
        EXPECT_TRUE(d.optNiputaPalvelutunnuksenMukaan->isChecked());
        d.optSailytaAlkupJarjestys->setChecked(true);
        d.cmdPeruuta->click();
        // The choice was changed before the cancel, so a missing settings file shows that changing
        // a button alone writes nothing.
        EXPECT_FALSE(QFile::exists(frmMaaritaKTLyrlu::asetustiedosto()));
        // With no settings file the file is grouped, in line with the window's preset button.
        EXPECT_TRUE(RsKTL::ryhmitteleKTLtiedosto());
        // The window object outlives the cancel and can be accepted afterwards; the same choice
        // now reaches the file.
        d.optSailytaAlkupJarjestys->setChecked(true);
        d.cmdOK->click();
        EXPECT_FALSE(RsKTL::ryhmitteleKTLtiedosto());
    }
    // SetUp left no company open, and the service ids are kept in the open company's folder, so
    // one has to be set before the window is made.
    QmvAloitus::gTyoHakemisto = alfa.kansio;
    {
        frmKTLpalvelutunnus d;
        EXPECT_EQ(d.txtKTLpalvelutunnus.count(), 9);
        // Index 8 is the last of the nine fields, so a loop that stops one short on saving or
        // loading would fail here.
        d.txtKTLpalvelutunnus[8]->setText(QStringLiteral("123456780"));
        d.cmdOK->click();
    }
    frmKTLpalvelutunnus d;
    EXPECT_EQ(d.txtKTLpalvelutunnus[8]->text(), QStringLiteral("123456780"));
    // A field is stored under its control name with the index in brackets, which is what connects
    // a line in the file to its field.
    EXPECT_TRUE(platform::text::readText(alfa.kansio + QStringLiteral("ktlpaltu.oma"))
                    .contains(QStringLiteral("txtKTLpalvelutunnus(8) = 123456780")));
}

}  // namespace
