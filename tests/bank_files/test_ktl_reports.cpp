// The payment run's report files: what the booking posted in ktlrapo.txt, what found no invoice
// (and what the booking passed over) in ktlrapo2.txt; the fixed columns, the number and date
// forms, the category lines, the code page and the replacement of earlier files.
#include "booking_fixture.h"

#include "bank_files/ktl_options.h"
#include "bank_files/ktl_reports.h"
#include "foundation/settings_files.h"
#include "platform/printer/printers.h"
#include "report_engine/frmTulostin.h"
#include "platform/forms/testhook.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QFile>

namespace hook = platform::forms::testhook;
using RsKTL::KTLkirjattu;
using VareZevYht2::Raha;

namespace {

// Books payments through the real proposal and booking, then reads back the two report files and
// the pages sent to a recording printer. A test writes invoices with lasku, proposes with ehdota,
// may alter rows with tarkastettu as a reviewing user would, and ends with kirjaaJaRaportoi. Both
// printouts are switched off in SetUp, so tests of the files need no printer; tests of the
// printouts call tulostin and write their own options. TearDown puts back a plain recording
// printer, because the printer list is shared by the whole process.
class KTLreports : public BookingFixture {
protected:
    void SetUp() override
    {
        BookingFixture::SetUp();
        valinnat(QStringLiteral("chkKirjatut = 0\r\nchkLoytymattomat = 0\r\n"));
    }
    void TearDown() override
    {
        printer::clearAddedPrinters();
        printer::installRecordingPrinter();
        BookingFixture::TearDown();
    }
    // Replaces the whole options file. A test that writes one key thereby also drops the two zeros
    // from SetUp, and the booked and not-found lists print again, as they do when their keys are
    // absent.
    static void valinnat(const QString &teksti) { platform::text::writeText(RsKTL::ktlpapTiedosto(), teksti); }
    // Printouts on a recording printer, without the printer question.
    std::shared_ptr<printer::RecordingBackend::Jobs> tulostin()
    {
        // Switches off the question about the printer, which would otherwise open a window that no
        // test has answered.
        VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"),
                                    QStringLiteral("0"));
        // The list is shared between the test and each backend the factory makes, so the jobs can
        // be read after a backend is gone.
        auto jobs = std::make_shared<printer::RecordingBackend::Jobs>();
        printer::clearAddedPrinters();
        printer::addPrinter(QStringLiteral("Testitulostin"),
                            [jobs] { return std::make_unique<printer::RecordingBackend>(QStringLiteral("Testitulostin"), jobs); });
        printer::setDefaultPrinterName(QStringLiteral("Testitulostin"));
        printer::selectDefaultPrinter();
        return jobs;
    }
    static QStringList tekstit(const printer::Page &sivu)
    {
        QStringList t;
        for (const printer::DrawOp &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text)
                t << op.text;
        return t;
    }
    // Finds the first text equal to the whole of t. The pointer leads into the page, so it holds
    // as long as the recorded job does; a missing text gives null, which callers must check before
    // using it.
    static const printer::DrawOp *teksti(const printer::Page &sivu, const QString &t)
    {
        for (const printer::DrawOp &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.text == t)
                return &op;
        return nullptr;
    }
    QString rapo() const { return company + QStringLiteral("ktlrapo.txt"); }
    QString rapo2() const { return company + QStringLiteral("ktlrapo2.txt"); }
    static QByteArray tavut(const QString &polku)
    {
        QFile f(polku);
        // A file that cannot be opened reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QStringList rivit(const QString &polku)
    {
        const QByteArray b = tavut(polku);
        EXPECT_TRUE(b.endsWith("\r\n"));
        QString t = platform::text::decode(b, platform::text::Codec::Ansi);
        // The last line end is cut off first, or the split would give an extra empty line and
        // upset the line counts.
        t.chop(2);
        return t.split(QStringLiteral("\r\n"));
    }
    // The run's booking and its reports.
    std::optional<QList<KTLkirjattu>> kirjaaJaRaportoi(const RsKTL::KTLvalinnat &v = {})
    {
        auto k = RsKTL::KirjaaKTL(v);
        // Reports are written from the list the booking returns, so a failed booking, which
        // returns no list, leaves the files alone.
        if (k)
            RsKTL::TulostaKTLraportti(*k, v);
        return k;
    }
    // The line of the list whose text starts at `alku` (1-based) with the text.
    static QString rivi(const QStringList &r, int alku, const QString &alkaa)
    {
        for (const QString &l : r)
            if (l.mid(alku - 1).startsWith(alkaa))
                return l;
        return QString();
    }
};

TEST_F(KTLreports, BookedAndNotFoundFilesHoldTheirColumnsWhereTheyStart)
{
    lasku("1", viite("123"), 100);
    // The first 100 pays the invoice, so the 10 and the last 100 are proposed as advances, while
    // the unknown 25,50 is set apart at once.
    ehdota(maksuina({{viite("123"), 100}, {viite("123"), 10}, {viite("999"), 25.5}, {viite("123"), 100}}));
    // The second payment loses its advance part in review: the booking passes it over.
    tarkastettu(1, {{"Ylikoroksi mk", 10}, {"Ensuksi mk", 0}});
    ASSERT_TRUE(kirjaaJaRaportoi());

    const QStringList r = rivit(rapo());
    EXPECT_EQ(r[0], "Konekielisen tapahtumaluettelon kirjausraportti myyntireskontraan");
    EXPECT_EQ(r[1], QStringLiteral("Yritys: Testiyritys Oy / Tiedosto: ") + company + "viite.ktl");
    EXPECT_EQ(r[2], QString(221, u'-'));
    for (int i = 2; i <= 8; ++i)
        EXPECT_EQ(r[i].size(), 221) << i;
    // The column starts are counted from 1, hence the - 1 in mid, which counts from 0.
    const QList<std::pair<int, const char *>> otsikot{{1, "Asiakas"},    {16, "Lsno"},     {45, "Maksupäivä"},
                                                       {176, "Viite"},   {198, "KassaPvm"}, {210, "Eräpäivä"}};
    for (const auto &[alku, teksti] : otsikot)
        EXPECT_TRUE(r[3].mid(alku - 1).startsWith(QString::fromUtf8(teksti))) << teksti;
    EXPECT_EQ(r[3].mid(56, 15), "       Maksettu");

    // Both payments on the invoice: the first pays it, the fourth becomes an advance payment.
    const QString ensimmainen = r[5];
    EXPECT_EQ(ensimmainen.left(15), "VIRTANEN MAT   ");
    EXPECT_EQ(ensimmainen.mid(15, 12), "L1          ");
    EXPECT_EQ(ensimmainen.mid(27, 15), "         100,00");
    // The booking day, as the run did not choose the payment day; the same column shows 4.3.2024
    // when it does.
    EXPECT_EQ(ensimmainen.mid(44, 10), "5.3.2024  ");
    EXPECT_EQ(ensimmainen.mid(56, 15), "         100,00");
    EXPECT_EQ(ensimmainen.mid(175, 20), viite("123").leftJustified(20));
    EXPECT_EQ(ensimmainen.mid(209, 10), "31.3.2024 ");
    EXPECT_EQ(r[6].mid(141, 15), "         100,00");  // the advance payment
    EXPECT_EQ(r[7], QString(221, u'-'));
    // The total counts the booked rows alone: 100 for the invoice and 100 as an advance. The
    // passed-over 10 is not in it.
    EXPECT_EQ(r[8].mid(56, 15), "         200,00");
    EXPECT_EQ(r[8].left(56).trimmed(), "100,00");  // Avoin of the two rows: 100 + nothing

    EXPECT_EQ(r[12], RsKTL::luokkarivi("Reskontraan kirjattu suorituksia", 2, Raha::senteista(20000)));
    // 50 characters of text, 10 for the count, 10 for the sum and 5 for " euro" make 75.
    EXPECT_EQ(r[12].size(), 75);
    EXPECT_EQ(r[12].mid(50), "     2 kpl    200,00 euro");
    EXPECT_EQ(r[16].mid(50), "     1 kpl    100,00 euro");  // - ennakkosuorituksia kirjattu
    EXPECT_EQ(r[17], "");
    // Two payments, 25,50 + 10,00 = 35,50: the one passed over in the booking is counted with the
    // one whose reference was unknown, which agrees with the total of ktlrapo2.txt.
    EXPECT_EQ(r[18], RsKTL::luokkarivi("Suoritusta vastaavaa laskua ei löydy reskontrasta", 2, Raha::senteista(3550)));

    // The unknown reference and the passed-over payment, in that order.
    const QStringList r2 = rivit(rapo2());
    EXPECT_EQ(r2[0], "Reskontraan kirjaamattomat, syy: suoritusta vastaavaa laskua ei löydy reskontrasta");
    EXPECT_EQ(r2.size(), 8);
    // The title is longer than the 64 columns, so the width is checked from the next line on.
    for (int i = 1; i < r2.size(); ++i)
        EXPECT_EQ(r2[i].size(), 64) << i;
    EXPECT_EQ(r2[2], "Asiakas         Viitenumero          Maksupäivä        Maksettu ");
    EXPECT_EQ(r2[4].mid(16, 21), viite("999").leftJustified(21));
    EXPECT_EQ(r2[4].mid(48), "          25,50 ");
    EXPECT_EQ(r2[5].mid(16, 21), viite("123").leftJustified(21));
    EXPECT_EQ(r2[5].mid(48), "          10,00 ");
    EXPECT_EQ(r2[7].mid(48), "          35,50 ");
}

TEST_F(KTLreports, WithNothingBookedTheFileHoldsZerosAndAnEarlierNotFoundListGoes)
{
    platform::text::writeLines(rapo2(), {QStringLiteral("edellinen ajo")});
    RsKTL::LuoKTLapuDB();
    RsKTL::EriytaLoytymattomat();
    RsKTL::TulostaKTLraportti({}, {});
    const QStringList r = rivit(rapo());
    ASSERT_EQ(r.size(), 17);
    // With no payment rows the closing rule and the total move up by two lines compared with a
    // file of two rows.
    EXPECT_EQ(r[5], QString(221, u'-'));
    EXPECT_EQ(r[6].mid(56, 15), "           0,00");
    for (int i = 10; i < 15; ++i)
        EXPECT_EQ(r[i].mid(50), "     0 kpl      0,00 euro");
    EXPECT_EQ(r[15], "");
    EXPECT_EQ(r[16].mid(50), "     0 kpl      0,00 euro");
    // The old list has to be removed, not just left unwritten, or it would look like the result of
    // this run.
    EXPECT_FALSE(QFile::exists(rapo2()));
}

TEST_F(KTLreports, CamtRunsTitleTheBookedFileAndPaymentDayComesFromTheRunsChoice)
{
    lasku("1", viite("123"), 100);
    RsKTL::KTLvalinnat v;
    v.maksupaivana = true;
    // The same choices go to the proposal and to the booking with its reports, so both work with
    // the same day.
    ehdota(maksuina({{viite("123"), 100}}), v);
    RsKTL::gCamtTila = true;
    ASSERT_TRUE(kirjaaJaRaportoi(v));
    const QStringList r = rivit(rapo());
    EXPECT_EQ(r[0], "Saapuvien viitemaksujen kirjausraportti myyntireskontraan");
    EXPECT_EQ(r[5].mid(44, 10), "4.3.2024  ");
}

TEST_F(KTLreports, SumsKeepEveryDigitAndGroupWhenTheyFit)
{
    struct Tapaus {
        qint64 sentit;
        const char *teksti;
    };
    // The sum has 10 characters. 1 234,50 fits with its space; 1 234 567,89 would take 12 and -999
    // 999,99 would take 11, so they lose their spaces. The last one is too long even so and is
    // written in full, never cut.
    for (const Tapaus &t : {Tapaus{0, "0,00 euro"}, Tapaus{123450, "1 234,50 euro"},
                            Tapaus{123456789, "1234567,89 euro"}, Tapaus{-99999999, "-999999,99 euro"},
                            Tapaus{12345678901234, "123456789012,34 euro"}})
        EXPECT_EQ(RsKTL::luokanSummaTeksti(Raha::senteista(t.sentit)), QString::fromUtf8(t.teksti)) << t.teksti;
    EXPECT_EQ(RsKTL::luokkarivi("x", 3, Raha::senteista(123456789)).mid(50), "     3 kpl1234567,89 euro");
    // 123456789012,34 has 15 characters, five more than its column, and the line grows from 75 to
    // 80 instead of losing digits.
    EXPECT_EQ(RsKTL::luokkarivi("x", 3, Raha::senteista(12345678901234)).size(), 80);
}

TEST_F(KTLreports, NamesAreCutToTheirColumnAndWrittenInTheAnsiCodePage)
{
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 100}}));
    {
        auto db = platform::dao::Database::open(RsKTL::gKTLapuDB);
        // The name is changed in the work table after the proposal, because the payment file
        // itself has room for just 12 characters.
        db.Execute(QStringLiteral("UPDATE KTL SET Asiakas = ?"), {QStringLiteral("ÄÖΩ Pitkänimi Oy Ab")});
    }
    ASSERT_TRUE(kirjaaJaRaportoi());
    const QByteArray b = tavut(rapo());
    // Ω is not in the code page and becomes a question mark. The name is cut to 14 characters and
    // a blank closes the 15-character column, so the next field never touches it. The line end in
    // front ties the match to the start of a row.
    const QByteArray odotettu = QByteArray("\xC4\xD6? Pitk\xE4nimi  ");
    EXPECT_TRUE(b.contains("\r\n" + odotettu)) << b.toStdString();
}

TEST_F(KTLreports, AFailedBookingLeavesTheEarlierFilesAsTheyWere)
{
    platform::text::writeLines(rapo(), {QStringLiteral("edellinen")});
    platform::text::writeLines(rapo2(), {QStringLiteral("edellinen 2")});
    const QByteArray ennen = tavut(rapo()), ennen2 = tavut(rapo2());
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 100}}));
    {
        auto db = platform::dao::Database::open(database);
        // The ledger row changes after the proposal was made: 40 open in state 2 instead of 100 in
        // state 1. The booking refuses, since its figures no longer fit, and the queued OK answers
        // its message.
        db.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '2', [Avoinna mk] = 40"));
    }
    hook::clearShown();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(kirjaaJaRaportoi());
    EXPECT_EQ(tavut(rapo()), ennen);
    EXPECT_EQ(tavut(rapo2()), ennen2);
}

TEST_F(KTLreports, TheBookedAdvanceAndNotFoundListsPrintAsTheirOwnJobs)
{
    auto jobs = tulostin();
    valinnat(QStringLiteral("chkEnsutPap = 1\r\n"));
    lasku("1", viite("123"), 2000);
    lasku("2", viite("456"), 100);
    ehdota(maksuina({{viite("123"), 765.44}, {viite("999"), 25.5}, {viite("456"), 100}, {viite("456"), 50}}));
    // The discount completes the payment: 765,44 + 1234,56 = 2000, so nothing is left open on the
    // invoice.
    tarkastettu(0, {{"Kassa-aleksi mk", 1234.56}, {"Avoimeksi mk", 0}});
    ASSERT_TRUE(kirjaaJaRaportoi());
    // The jobs come in a fixed order: the booked list, the advance payments, the payments not
    // found.
    ASSERT_EQ(jobs->size(), 3u);

    const printer::Page &kirjatut = jobs->at(0).pages.at(0);
    const printer::DrawOp *otsikko = teksti(kirjatut, "Konekielisen tapahtumaluettelon kirjausraportti myyntireskontraan");
    ASSERT_TRUE(otsikko);
    EXPECT_TRUE(otsikko->font.bold);
    EXPECT_EQ(otsikko->font.size, 14);
    EXPECT_NEAR(otsikko->scaledAt.y(), 1.0, 1e-6);
    EXPECT_NEAR(otsikko->scaledAt.x(), 1.5, 1e-6);
    // The name is cut to its 1,5 cm column.
    const printer::DrawOp *nimi = nullptr;
    // The printed name may be shorter than the stored one, so it is looked for by its beginning
    // and then checked to be a prefix of the whole name.
    for (const printer::DrawOp &op : kirjatut.ops)
        if (op.kind == printer::DrawOp::Kind::Text && op.text.startsWith("VIRT") && !nimi)
            nimi = &op;
    ASSERT_TRUE(nimi);
    EXPECT_TRUE(QStringLiteral("VIRTANEN MAT").startsWith(nimi->text));
    EXPECT_NEAR(nimi->scaledAt.x(), 1.5, 1e-6);
    EXPECT_EQ(nimi->font.name, "Times New Roman");
    EXPECT_EQ(nimi->font.size, 8);
    // A cash discount wider than its 0,9 cm column prints whole, smaller, ending at the column's edge.
    const printer::DrawOp *ale = teksti(kirjatut, "1234,56");
    ASSERT_TRUE(ale);
    // Amounts must not be cut as names are, since a cut figure would read as another amount. The
    // type shrinks instead, but not below 6.
    EXPECT_LT(ale->font.size, 8);
    EXPECT_GE(ale->font.size, 6);
    EXPECT_TRUE(tekstit(kirjatut).contains("1 234,56 euro"));
    EXPECT_TRUE(tekstit(kirjatut).contains("Suoritusta vastaavaa laskua ei löydy reskontrasta"));
    // The discount day is a column of the text file that the printout leaves out.
    EXPECT_FALSE(tekstit(kirjatut).contains("KassaPvm"));
    const printer::DrawOp *sivu = teksti(kirjatut, "Sivu 1");
    ASSERT_TRUE(sivu);
    EXPECT_TRUE(sivu->font.italic);
    EXPECT_EQ(sivu->font.size, 14);

    const QStringList ennakot = tekstit(jobs->at(1).pages.at(0));
    EXPECT_TRUE(ennakot.contains("Ennakkosuoritukset"));
    EXPECT_TRUE(ennakot.contains("- ennakkosuorituksia kirjattu"));
    EXPECT_FALSE(ennakot.contains("Reskontraan kirjattu suorituksia"));
    EXPECT_FALSE(ennakot.contains("Suoritusta vastaavaa laskua ei löydy reskontrasta"));
    EXPECT_FALSE(ennakot.contains("L1") && ennakot.count("VIRTANEN MAT") > 1);

    const QStringList loytymattomat = tekstit(jobs->at(2).pages.at(0));
    EXPECT_TRUE(loytymattomat.contains(
        "Reskontraan kirjaamattomat, syy: suoritusta vastaavaa laskua ei löydy reskontrasta"));
    EXPECT_TRUE(loytymattomat.contains(viite("999")));
}

TEST_F(KTLreports, ACancelledPrinterChoiceSkipsThatPrintoutAndTheAdvanceListButNotTheFiles)
{
    auto jobs = tulostin();
    VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"),
                                QStringLiteral("1"));
    valinnat(QStringLiteral("chkEnsutPap = 1\r\n"));
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 100}, {viite("123"), 50}, {viite("999"), 25.5}}));
    // The booked list and the not-found list are asked for; the advance list is not.
    for (int i = 0; i < 2; ++i)
        hook::queueModal<frmTulostin>([](frmTulostin &d) { d.cmdPeruuta->click(); });
    ASSERT_TRUE(kirjaaJaRaportoi());
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_TRUE(jobs->empty());
    // The files do not depend on the printer: cancelling both printouts still leaves them on disk.
    EXPECT_TRUE(QFile::exists(rapo()));
    EXPECT_TRUE(QFile::exists(rapo2()));
}

TEST_F(KTLreports, ManyRowsBreakIntoPagesEachWithItsHeadingAndFooter)
{
    auto jobs = tulostin();
    valinnat(QStringLiteral("chkLoytymattomat = 0\r\n"));
    lasku("1", viite("123"), 100);
    QList<std::pair<QString, double>> maksut;
    // The first 100 payments of 1,00 use up the invoice and the last 20 become advances. All 120
    // are booked and take a row each, more than one page holds.
    for (int i = 0; i < 120; ++i)
        maksut << std::pair{viite("123"), 1.0};
    ehdota(maksuina(maksut));
    ASSERT_TRUE(kirjaaJaRaportoi());
    ASSERT_EQ(jobs->size(), 1u);
    const auto &sivut = jobs->at(0).pages;
    ASSERT_GE(sivut.size(), 2u);
    for (size_t i = 0; i < sivut.size(); ++i) {
        const QStringList t = tekstit(sivut[i]);
        EXPECT_TRUE(t.contains("Konekielisen tapahtumaluettelon kirjausraportti myyntireskontraan")) << i;
        EXPECT_TRUE(t.contains("Maksettu")) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("Sivu %1").arg(i + 1))) << i;
        // Size 8 picks out the payment rows. The limit comes to 29.7 - 0.85 - 2.5, about 26.35 cm
        // from the top, which keeps the rows clear of the bottom of the page.
        for (const printer::DrawOp &op : sivut[i].ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.font.size == 8 && op.text.startsWith("VIRT"))
                EXPECT_LE(op.scaledAt.y(), 29.7 - 2 * 240 / 567.0 - 2.5) << i;
    }
    // The category lines follow the last payment row, so they belong on the last page.
    EXPECT_TRUE(tekstit(sivut.back()).contains("Reskontraan kirjattu suorituksia"));
}

// A payment dated before its invoice (1.2.2024) cannot go on it: the proposal leaves it without a
// target and says why, the booking passes it over without an error window, the other payment
// books, and the not-booked list names it with its reason.
TEST_F(KTLreports, APaymentDatedBeforeItsInvoiceIsListedWithItsReasonAndTheOthersBook)
{
    lasku("1", viite("123"), 100);
    lasku("2", viite("456"), 100);
    QList<RsKTL::KTLtietue> maksut = maksuina({{viite("123"), 100}, {viite("456"), 100}});
    // The change is made before ehdota, because it is the proposal that compares the day with the
    // invoice date and writes the reason in Huomautus.
    maksut[0].kirjauspaiva = QDate(2024, 1, 15);
    ehdota(maksut);
    const QString syy = QStringLiteral("Suorituspäivä 15.1.2024 on ennen laskun L1 päivää 1.2.2024; ei kirjata.");
    EXPECT_EQ(kentta("KTL", "Huomautus"), QStringList({syy, QString()}));
    EXPECT_EQ(kentta("KTL", "Reskontratunniste"), QStringList({QString(), "2"}));
    hook::clearShown();
    const auto k = kirjaaJaRaportoi();
    ASSERT_TRUE(k);
    EXPECT_TRUE(hook::shown().isEmpty());
    using T = KTLkirjattu::Tulos;
    // The booking's list also holds the passed-over payment, marked Ohitettu, and that is how the
    // reports learn of it.
    ASSERT_EQ(k->size(), 2);
    EXPECT_EQ(k->at(0).tulos, T::Ohitettu);
    EXPECT_EQ(k->at(1).tulos, T::Laskulle);
    // The class prefix is needed: rivit of this class, which reads a file, hides the fixture's
    // rivit, which reads the ledger.
    EXPECT_EQ(BookingFixture::rivit("Avoinna mk", "1"), QStringList({"100"}));
    const QStringList r2 = rivit(rapo2());
    EXPECT_EQ(r2[4].mid(16, 21), viite("123").leftJustified(21));
    // The reason stands on a line of its own after the reference, since it would not fit the
    // 64-character row of the payment.
    EXPECT_TRUE(r2.contains(viite("123") + QStringLiteral(": ") + syy)) << r2.join(u'\n').toStdString();
}

}  // namespace
