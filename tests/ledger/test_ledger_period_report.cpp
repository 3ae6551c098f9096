// "Reskontran kausituloste": each customer's opening balance, the events of the period with the
// running balance, the closing balance and the totals, in whole cents; on paper, the clipboard and
// the screen, from its dialog.
#include "ledger_tools_fixture.h"
#include "platform/forms/DataGrid.h"

#include "app/frame/frmMDI.h"
#include "foundation/settings_files.h"
#include "ledger/frmResKausi.h"
#include "ledger/ledger_dates.h"
#include "ledger/ledger_period_report.h"
#include "platform/forms/testhook.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/printer/printers.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/print_globals.h"
#include "report_engine/report_furniture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace Reskontrankausituloste;
namespace hook = platform::forms::testhook;

namespace {

// A ledger row by its state: the invoice's number, date and sum, the payment with its date and
// cash discount, the open amount.
Reskontrarivi rr(const char *tila, const char *lasku, const char *numero, const QVariant &pvm, double laskutettu,
                 double suoritusta = 0, double kassa = 0, const QVariant &suorpvm = QVariant(), double avoinna = 0)
{
    // The values go in by position: the payment date stands fifth here, although the function
    // takes it eighth, after the sums. Two sums swapped would still compile.
    return {QString::fromLatin1(tila), QString::fromLatin1(lasku), QString::fromLatin1(numero), pvm, suorpvm,
            laskutettu, suoritusta, kassa, avoinna};
}

// Doubles get a decimal point and two decimals, so 100 becomes 100.00; other types keep their own
// text. The totals go through Raha::teksti instead and show a decimal comma.
QString teksti(const QVariant &v)
{
    // An invalid and a null value both give an empty cell, so the expected lines do not tell the
    // two apart.
    if (!v.isValid() || v.isNull())
        return QString();
    return v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString();
}

// Each line is six cells joined by a bar: customer number, name, text, date, sum, running balance.
// An event line therefore starts with two bars, as its number and name are empty.
QStringList tekstina(const QList<Kausirivi> &rivit)
{
    QStringList t;
    for (const Kausirivi &r : rivit)
        t << QStringList{teksti(r.asiakasnumero), teksti(r.nimi), r.selite, teksti(r.paivays), teksti(r.summa),
                         teksti(r.saldo)}
                 .join(u'|');
    return t;
}

// The order is that of Tapaus::yhteensa; the two must change together, since the totals are
// compared as one string.
QString yhteissaldot(const Yhteissaldot &y)
{
    QStringList t;
    for (const VareZevYht2::Raha &r : {y.alussa, y.laskutus, y.suoritukset, y.kassaAlennukset, y.ennakot, y.lopussa})
        t << r.teksti();
    return t.join(u' ');
}

// One customer's ledger rows with the lines and totals they must give; the name is printed when
// the case fails.
struct Tapaus {
    const char *nimi;
    std::vector<Reskontrarivi> rivit;
    QStringList rivitOdotus;
    const char *yhteensa;  // opening, invoicing, payments, discounts, advances, closing
};

// Calls asiakkaanRivit directly, without a database. In the first case 100 is billed before the
// period, so it opens the balance; the payment of 95 leaves 5.00 and the discount of 5 leaves
// 0.00.
TEST(LedgerPeriodLines, EachCustomersLinesAndTotalsInWholeCents)
{
    // A date before the period puts the invoice into the opening balance, with no invoice line of
    // its own.
    const QVariant ennen = QStringLiteral("15.12.2025");
    // A customer whose opening balance is zero and who has no events in the period gives no lines,
    // not even the opening and closing ones. Rounding to cents decides this: 0,004 is zero and
    // leaves nothing, 0,005 is one cent and is shown.
    const std::vector<Tapaus> tapaukset = {
        {"the worked example",
         {rr("3", "1", "501", ennen, 100, 95, 5, QStringLiteral("10.1.2026"))},
         {"7|Oy|Alkusaldo|1.1.2026||100.00", "||Suoritus laskuun 501|10.1.2026|-95.00|5.00",
          "||Kassa-alennus laskusta 501|10.1.2026|-5.00|0.00", "||Loppusaldo|31.12.2026||0.00"},
         "100,00 0,00 -95,00 -5,00 0,00 0,00"},
        {"paid before the period", {rr("3", "1", "501", ennen, 100, 100, 0, QStringLiteral("20.12.2025"))}, {},
         "0,00 0,00 0,00 0,00 0,00 0,00"},
        {"0,004 before", {rr("1", "1", "501", ennen, 0.004)}, {}, "0,00 0,00 0,00 0,00 0,00 0,00"},
        {"0,005 before is not 0,00", {rr("1", "1", "501", ennen, 0.005)},
         {"7|Oy|Alkusaldo|1.1.2026||0.01", "||Loppusaldo|31.12.2026||0.01"}, "0,01 0,00 0,00 0,00 0,00 0,01"},
        {"0,01 before", {rr("1", "1", "501", ennen, 0.01)},
         {"7|Oy|Alkusaldo|1.1.2026||0.01", "||Loppusaldo|31.12.2026||0.01"}, "0,01 0,00 0,00 0,00 0,00 0,01"},
        {"events on the first and the last day count, not those after",
         {rr("3", "1", "501", QStringLiteral("1.1.2026"), 50, 50, 0, QStringLiteral("31.12.2026")),
          rr("1", "2", "502", QStringLiteral("1.1.2027"), 70)},
         {"7|Oy|Alkusaldo|1.1.2026||0.00", "||Lasku 501|1.1.2026|50.00|50.00",
          "||Suoritus laskuun 501|31.12.2026|-50.00|0.00", "||Loppusaldo|31.12.2026||0.00"},
         "0,00 50,00 -50,00 0,00 0,00 0,00"},
        {"credit note, used credit note and an advance without dates",
         {rr("3", "1", "H1", QStringLiteral("2.2.2026"), -20, -20, 0, QStringLiteral("3.2.2026")),
          rr("7", "0", "ENSU", QVariant(), 0, 0, 0, QVariant(), -30)},
         {"7|Oy|Alkusaldo|1.1.2026||0.00", "||Hyvityslasku H1|2.2.2026|-20.00|-20.00",
          "||Käytetty hyvityslasku H1|3.2.2026|20.00|0.00", "||Ennakkosuoritus|31.12.2026|-30.00|-30.00",
          "||Loppusaldo|31.12.2026||-30.00"},
         "0,00 -20,00 20,00 0,00 -30,00 -30,00"},
        // The history row is the invoice's first row and carries the first payment; the invoice
        // comes first all the same, and the payments in the order they were booked.
        {"one date: the invoice before its payments, the payments as made",
         {rr("4", "1", "501", QStringLiteral("5.1.2026"), 100, 30, 0, QStringLiteral("5.1.2026")),
          rr("3", "1", "501", QStringLiteral("5.1.2026"), 100, 70, 0, QStringLiteral("5.1.2026"))},
         {"7|Oy|Alkusaldo|1.1.2026||0.00", "||Lasku 501|5.1.2026|100.00|100.00",
          "||Suoritus laskuun 501|5.1.2026|-30.00|70.00", "||Suoritus laskuun 501|5.1.2026|-70.00|0.00",
          "||Loppusaldo|31.12.2026||0.00"},
         "0,00 100,00 -100,00 0,00 0,00 0,00"},
        {"the advance takes its payment date, else its invoice date; paid and receipt rows take none",
         {rr("7", "0", "ENSU", QStringLiteral("9.9.2026"), 0, 0, 0, QStringLiteral("bad"), -5),
          rr("5", "3", "503K", QStringLiteral("1.2.2026"), 10), rr("8", "0", "ENSU", QStringLiteral("1.2.2026"), 0)},
         {"7|Oy|Alkusaldo|1.1.2026||0.00", "||Ennakkosuoritus|9.9.2026|-5.00|-5.00", "||Loppusaldo|31.12.2026||-5.00"},
         "0,00 0,00 0,00 0,00 -5,00 -5,00"},
    };
    for (const Tapaus &t : tapaukset) {
        // asiakkaanRivit adds to the totals it is given, so each case needs fresh ones.
        Yhteissaldot y;
        const QList<Kausirivi> rivit =
            asiakkaanRivit(QStringLiteral("7"), QStringLiteral("Oy"), t.rivit, QStringLiteral("1.1.2026"),
                           QStringLiteral("31.12.2026"), y);
        // All cases fail on this same line, so the case's name is needed to tell which one it was.
        EXPECT_EQ(tekstina(rivit), t.rivitOdotus) << t.nimi;
        EXPECT_EQ(yhteissaldot(y), QString::fromLatin1(t.yhteensa)) << t.nimi;
    }
}

// The function must throw before it touches the caller's totals, because the run over all
// customers goes on with the same totals after skipping the customer.
TEST(LedgerPeriodLines, EventsThatCannotBeOrderedAddNothing)
{
    // The invalid value and the empty text count as Null, error 94; a text that is no date is a
    // type mismatch, error 13.
    for (const QVariant &pvm : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("ei pvm"))}) {
        Yhteissaldot y;
        // The opening total starts at 1,00 rather than zero, so totals that were cleared would be
        // noticed as well as totals that were added to.
        y.alussa = VareZevYht2::Raha::senteista(100);
        try {
            // Invoice 500 is in order and within the period. If it were added before the bad
            // payment date of 501 is met, the invoicing total would show 10,00.
            asiakkaanRivit(QStringLiteral("7"), QString(),
                           {rr("1", "1", "500", QStringLiteral("2.1.2026"), 10),
                            rr("3", "2", "501", QStringLiteral("2.1.2026"), 100, 100, 0, pvm)},
                           QStringLiteral("1.1.2026"), QStringLiteral("31.12.2026"), y);
            ADD_FAILURE() << pvm.toString().toStdString();
        } catch (const EiJarjestettavissa &e) {
            EXPECT_EQ(e.virhe, pvm.toString() == QLatin1String("ei pvm") ? 13 : 94);
        }
        EXPECT_EQ(yhteissaldot(y), QStringLiteral("1,00 0,00 0,00 0,00 0,00 0,00"));
    }
    // The customer number goes into the message twice, in its second paragraph and in the search
    // instruction; the error text given comes first.
    EXPECT_EQ(jarjestamattomanViesti(QStringLiteral("7"), QStringLiteral("Invalid use of Null")),
              QStringLiteral("Invalid use of Null\n\nAsiakkaan numero 7 laskenta ei onnistu,\n"
                             "koska jossain on tyhjää, vaikkei saisi.\n"
                             "Mene Myyntireskontra-työvaiheen Näytä|Kaikki reskontratapahtumat,\n"
                             "Muokkaa|Etsi, Asiakasnumero = 7, Näytä tulosjoukko.\n"
                             "Jos rivin lähinnä nollaa ja tarpeeton, paina Valitse, mustaa rivi ja poista se.\n"
                             "Muutoin jos rivin [Viimeisin suorituspäivä] on tyhjä, syötä siihen sopiva päiväys."));
}

// The heading stands in the name column and the amounts in the balance column, with the sum column
// empty. Totals of zero are printed too, so the block has seven lines whatever the amounts are.
TEST(LedgerPeriodLines, TotalsBlock)
{
    Yhteissaldot y;
    // senteista takes whole cents: 10000 gives 100.00 and 1 gives 0.01.
    y.alussa = VareZevYht2::Raha::senteista(10000);
    y.lopussa = VareZevYht2::Raha::senteista(1);
    EXPECT_EQ(tekstina(yhteissaldojenRivit(y)),
              QStringList({"|Asiakkaat yhteensä||||", "||Saldot kauden alussa|||100.00",
                           "||Laskutus kauden aikana|||0.00", "||Suoritukset kauden aikana|||0.00",
                           "||Kassa-alennukset kauden aikana|||0.00", "||Ennakkosuoritukset kauden aikana|||0.00",
                           "||Saldot kauden lopussa|||0.01"}));
}

// Adds a recording printer, a shown main window and two registered customers to the ledger tools
// fixture. The tests then run the whole report and read its table, its pages or its window.
class LedgerPeriodReport : public LedgerToolsFixture {
protected:
    void SetUp() override
    {
        LedgerToolsFixture::SetUp();
        VareZevYht2::resetPrintGlobals();
        printer::clearAddedPrinters();
        // Each backend made gets the same shared job list, so a test can still read the pages
        // after the backend is gone.
        printer::addPrinter("Testitulostin", [j = jobs] { return std::make_unique<printer::RecordingBackend>("Testitulostin", j); });
        printer::setDefaultPrinterName("Testitulostin");
        printer::selectDefaultPrinter();
        // With the setting at "0" the run does not ask for a printer; a question would need an
        // answer queued for it.
        VareZevYht2::se_IniKirjoita(root + "/kysytulo.oma", {}, "chkKysyTulostin", "0");
        // A known text on the clipboard keeps what an earlier test left there from passing for
        // this report.
        QGuiApplication::clipboard()->setText(QStringLiteral("ennallaan"));
        frmMDI &mdi = frmMDI::instance();
        mdi.resize(1000, 700);
        mdi.show();
        // Customers 100 and 20 are registered and 3 is not, which the test of all customers relies
        // on.
        asiakas("100", "Aalto Oy", "", "", "");
        asiakas("20", "Öljy Oy", "", "", "");
    }
    void TearDown() override
    {
        printer::clearAddedPrinters();
        printer::installRecordingPrinter();
        VareZevYht2::resetPrintGlobals();
        // The dialog test fixes today's date; the empty date takes that back for the tests that
        // follow.
        RsPaivat::asetaTanaan(QDate());
        QmvAloitus::gVaihtoKaynnissa = true;
        frmMDI::unload();
        // Objects waiting for deleteLater are destroyed here, before the base fixture takes down
        // what it set up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LedgerToolsFixture::TearDown();
    }
    // A paid invoice of the customer: billed before the period, paid in it.
    void maksettu(const QString &tunniste, const QString &asno, const QString &nimi, const QVariant &maksupaiva)
    {
        // The invoice number is "5" followed by the id, so id 1 gives invoice 51. With a payment
        // date in the period, each such row adds 100 to the opening total, -95 to the payments and
        // -5 to the discounts.
        rivi({{"Laskuntunniste", tunniste}, {"Reskontratunniste", tunniste}, {"Tila", "3"}, {"Asiakasnumero", asno},
              {"Asiakkaan nimi", nimi}, {"Laskunnumero", "5" + tunniste}, {"Laskun pvm", "15.12.2025"},
              {"Laskutettu mk", 100.0}, {"Suoritusta mk", 95.0}, {"Kassa-alea mk", 5.0},
              {"Viimeisin suorituspäivä", maksupaiva}, {"Avoinna mk", 0.0}});
    }
    // The report table: Asiakasnumero|nimi|Selite|Päiväys|Saldo.
    QStringList raportti()
    {
        // Reads the table back from the report file rather than from memory. Field 4, the sum, is
        // skipped, so these lines have five cells where tekstina gives six.
        auto kanta = platform::dao::Database::open(raporttitiedosto());
        auto rs = kanta.OpenRecordset(QStringLiteral("Kausituloste"), platform::dao::dbOpenSnapshot);
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << QStringList{teksti(rs.Fields[0].Value()), teksti(rs.Fields[1].Value()), teksti(rs.Fields[2].Value()),
                             teksti(rs.Fields[3].Value()), teksti(rs.Fields[5].Value())}
                     .join(u'|');
        return t;
    }
    QStringList viestit() const
    {
        QStringList v;
        for (const auto &s : hook::shown())
            v << s.text;
        return v;
    }
    // The whole text must match, and the first match wins. The result is null when there is none,
    // so it serves as a yes or no as well; it points into the page and is valid as long as the
    // recorded job is.
    static const printer::DrawOp *sivulla(const printer::Page &sivu, const QString &t)
    {
        for (const printer::DrawOp &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.text == t)
                return &op;
        return nullptr;
    }
    // Made together with the fixture object, so it exists before SetUp hands it to the printer,
    // and each test starts with an empty list.
    std::shared_ptr<printer::RecordingBackend::Jobs> jobs = std::make_shared<printer::RecordingBackend::Jobs>();
};

TEST_F(LedgerPeriodReport, AllCustomersInEitherOrderWithTheirTotalsAndTheInvoicingDatabase)
{
    maksettu("1", "100", "Aalto Oy", "10.1.2026");
    maksettu("2", "20", "Öljy Oy", "11.1.2026");
    maksettu("3", "3", "Beta Oy", "12.1.2026");  // not in the register: no name
    // "&Avaa reskontra..." has opened another ledger: the report still reads the invoicing database.
    const QString toinen = company + QStringLiteral("toinen.qas");
    // The other ledger gets no rows in this test, so a report read from it would lack every
    // customer below.
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(toinen));
    RsYleiset::gReskontranTietokanta = toinen;
    // The running balance goes 100, then 100 - 95 = 5, then 5 - 5 = 0.
    const QStringList asiakkaan100 = {"100|Aalto Oy|Alkusaldo|1.1.2026|100.00", "||Suoritus laskuun 51|10.1.2026|5.00",
                                      "||Kassa-alennus laskusta 51|10.1.2026|0.00", "||Loppusaldo|31.12.2026|0.00"};
    const QStringList asiakkaan20 = {"20|Öljy Oy|Alkusaldo|1.1.2026|100.00", "||Suoritus laskuun 52|11.1.2026|5.00",
                                     "||Kassa-alennus laskusta 52|11.1.2026|0.00", "||Loppusaldo|31.12.2026|0.00"};
    // The name cell comes from the customer register, so it is empty here although the ledger row
    // itself says Beta Oy.
    const QStringList asiakkaan3 = {"3||Alkusaldo|1.1.2026|100.00", "||Suoritus laskuun 53|12.1.2026|5.00",
                                    "||Kassa-alennus laskusta 53|12.1.2026|0.00", "||Loppusaldo|31.12.2026|0.00"};
    // Three customers of 100, -95 and -5 each: 300, -285 and -15, which together leave 0.
    const QStringList yhteensa = {"|Asiakkaat yhteensä|||",
                                  "||Saldot kauden alussa||300.00",
                                  "||Laskutus kauden aikana||0.00",
                                  "||Suoritukset kauden aikana||-285.00",
                                  "||Kassa-alennukset kauden aikana||-15.00",
                                  "||Ennakkosuoritukset kauden aikana||0.00",
                                  "||Saldot kauden lopussa||0.00"};
    // By name the ledger's names: Aalto, Beta, Öljy; by number 3, 20, 100.
    reka_KaikistaAsiakkaista("1.1.2026", "31.12.2026", Kohde::Leike, Jarjestys::Nimi);
    // Customer 3 stands between the other two by its ledger name, even though the report prints no
    // name for it.
    EXPECT_EQ(raportti(), asiakkaan100 + asiakkaan3 + asiakkaan20 + yhteensa);
    reka_KaikistaAsiakkaista("1.1.2026", "31.12.2026", Kohde::Leike, Jarjestys::Asiakasnumero);
    // The second run replaces the table's lines instead of adding to them. The numbers sort by
    // value; as text, 100 would come before 20 and 3.
    EXPECT_EQ(raportti(), asiakkaan3 + asiakkaan20 + asiakkaan100 + yhteensa);
    const QString leike = QGuiApplication::clipboard()->text();
    // Cells are separated by tabs; the empty name and the empty sum each leave two tabs side by
    // side.
    EXPECT_TRUE(leike.contains(QStringLiteral("3\t\tAlkusaldo\t1.1.2026\t\t100"))) << leike.toStdString();
    EXPECT_TRUE(leike.contains(QStringLiteral("Saldot kauden alussa"))) << leike.toStdString();
    // A run to the clipboard sends nothing to the printer.
    EXPECT_TRUE(jobs->empty());
}

TEST_F(LedgerPeriodReport, ACustomerThatCannotBeOrderedIsSkippedWithItsMessage)
{
    maksettu("1", "100", "Aalto Oy", "10.1.2026");
    // The missing payment date makes this customer's events impossible to order.
    maksettu("2", "20", "Öljy Oy", QString());
    // The answer is queued before the run, because the message box opens and is answered inside
    // it.
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    reka_KaikistaAsiakkaista("1.1.2026", "31.12.2026", Kohde::Leike);
    ASSERT_FALSE(viestit().isEmpty());
    EXPECT_EQ(viestit().first(), jarjestamattomanViesti(QStringLiteral("20"), QStringLiteral("Invalid use of Null")));
    const QStringList r = raportti();
    EXPECT_FALSE(r.join(u' ').contains(QStringLiteral("Öljy"))) << r.join(u'\n').toStdString();
    // Four lines for customer 100, namely opening, payment, discount and closing, and the seven
    // lines of the totals block.
    EXPECT_EQ(r.size(), 4 + 7);
    EXPECT_EQ(r[5], QStringLiteral("||Saldot kauden alussa||100.00"));
}

TEST_F(LedgerPeriodReport, OneCustomerOnPaperWithTheTitleCaptionsAndWidths)
{
    maksettu("1", "100", "Aalto Oy", "10.1.2026");
    maksettu("2", "20", "Öljy Oy", "11.1.2026");
    reka_YhdestaAsiakkaasta("100", "1.1.2026", "31.12.2026", Kohde::Paperi);
    // The opening, payment, discount and closing lines; a report on one customer ends without the
    // totals block.
    EXPECT_EQ(raportti().size(), 4);  // no totals
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &sivu = jobs->at(0).pages.at(0);
    EXPECT_TRUE(sivulla(sivu, "Reskontran kausituloste"));
    EXPECT_TRUE(sivulla(sivu, "1.1.2026 - 31.12.2026"));
    EXPECT_TRUE(sivulla(sivu, "Alkusaldo"));
    EXPECT_FALSE(sivulla(sivu, "Öljy Oy"));
    const char *otsikot[] = {"Asno", "Nimi", "Tapahtuma", "Päiväys"};
    // Widths of the first three columns in centimetres. The distance between two captions is
    // measured in twips, 1440 to an inch of 2.54 cm, so 1.5 cm is about 850 before the gap is
    // added.
    const double leveydet[] = {1.5, 3.5, 5.2};
    for (int i = 0; i < 3; ++i) {
        const printer::DrawOp *a = sivulla(sivu, QString::fromUtf8(otsikot[i]));
        const printer::DrawOp *b = sivulla(sivu, QString::fromUtf8(otsikot[i + 1]));
        // Both captions must be found before their positions are read, as sivulla gives null for a
        // missing text.
        ASSERT_TRUE(a && b) << otsikot[i];
        // Each column is its width and the engine's gap between columns.
        EXPECT_NEAR(b->at.x() - a->at.x(), (leveydet[i] + VareZevYht2::raportinGeometria().sarakevali) * 1440 / 2.54, 2)
            << otsikot[i];
        EXPECT_EQ(a->font.size, 10);
    }
    EXPECT_TRUE(sivulla(sivu, "Summa") && sivulla(sivu, "Saldo"));
    EXPECT_TRUE(sivulla(sivu, "100,00"));
    EXPECT_TRUE(sivulla(sivu, "-95,00"));  // right-aligned two decimals
}

TEST_F(LedgerPeriodReport, AnUnknownCustomerGivesAnEmptyReport)
{
    maksettu("1", "100", "Aalto Oy", "10.1.2026");
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    reka_YhdestaAsiakkaasta("999", "1.1.2026", "31.12.2026", Kohde::Ruutu);
    // The table exists but has no lines; the user gets a message, and no report window opens
    // although the screen was asked for.
    EXPECT_TRUE(raportti().isEmpty());
    EXPECT_EQ(viestit(), QStringList{"Ei tulostettavia rivejä."});
    EXPECT_FALSE(frmRuudulle::nykyinen());
}

TEST_F(LedgerPeriodReport, ScreenReportHasItsCaptionNoSumsAndASecondReplacesIt)
{
    maksettu("1", "100", "Aalto Oy", "10.1.2026");
    maksettu("2", "20", "Öljy Oy", "11.1.2026");
    reka_YhdestaAsiakkaasta("100", "1.1.2026", "31.12.2026", Kohde::Ruutu);
    // The QPointer turns null when the window is destroyed, which is how the test sees below that
    // the second report replaced the first.
    QPointer<frmRuudulle> ensimmainen = frmRuudulle::nykyinen();
    ASSERT_TRUE(ensimmainen);
    EXPECT_EQ(ensimmainen->windowTitle(), "Reskontran kausituloste, asiakasnumero =  100 / 1.1.2026 - 31.12.2026");
    ensimmainen->resize(ensimmainen->width() + 50, ensimmainen->height());
    QApplication::processEvents();
    // isHidden tells that the label itself is hidden, whatever the state of its window. It is
    // checked after a resize, so a new layout must not bring the sum labels back.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(ensimmainen->lblSumma[i]->isHidden()) << i;
    EXPECT_EQ(ensimmainen->grdRuudulle->RowCount(), 4);

    reka_KaikistaAsiakkaista("1.1.2026", "31.12.2026", Kohde::Ruutu);
    QApplication::processEvents();
    EXPECT_FALSE(ensimmainen);
    frmRuudulle *toinen = frmRuudulle::nykyinen();
    ASSERT_TRUE(toinen);
    EXPECT_EQ(toinen->windowTitle(), "Reskontran kausituloste 1.1.2026 - 31.12.2026");
    // Four lines for each of the two customers and seven for the totals.
    EXPECT_EQ(toinen->grdRuudulle->RowCount(), 4 + 4 + 7);
    EXPECT_EQ(raportti().size(), 15);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(toinen->lblSumma[i]->isHidden()) << i;
    EXPECT_TRUE(viestit().isEmpty());
}

TEST_F(LedgerPeriodReport, TheDialogChecksItsDatesKeepsItsValuesAndTheMainWindowRemovesTheFile)
{
    // The messages show today's date as the model to follow, so the day is fixed to make their
    // text predictable.
    RsPaivat::asetaTanaan(QDate(2026, 4, 15));
    maksettu("1", "100", "Aalto Oy", "10.1.2026");
    frmAvoimetLaskut *w = nayta();
    ASSERT_TRUE(w);
    QAction *komento = w->findChild<QAction *>(QStringLiteral("mnuReskontranKausituloste"));
    ASSERT_TRUE(komento);
    // The dialog is modal and trigger returns after it has closed, so what is to be done in it
    // must be queued first.
    hook::queueModal<frmResKausi>([](frmResKausi &d) {
        // There is no month 13, so the start date is refused; the dialog stays open and the same
        // object can be corrected and tried again.
        d.txtAlku->setText(QStringLiteral("1.13.2026"));
        d.txtLoppu->setText(QStringLiteral("31.12.2026"));
        d.optYksiAsiakas->setChecked(true);
        d.txtAsno->setText(QStringLiteral("100"));
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        d.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Syötä alkupäivä muodossa 15.4.2026"));
        d.txtAlku->setText(QStringLiteral("1.1.2026"));
        // Now the start date is good and the end date empty, which brings the second message.
        d.txtLoppu->setText(QString());
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        d.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Syötä loppupäivä muodossa 15.4.2026"));
        d.txtLoppu->setText(QStringLiteral("31.12.2026"));
        d.optRuudulle->setChecked(true);
        d.cmdOK->click();
    });
    komento->trigger();
    ASSERT_TRUE(frmRuudulle::nykyinen());
    EXPECT_EQ(frmRuudulle::nykyinen()->windowTitle(),
              "Reskontran kausituloste, asiakasnumero =  100 / 1.1.2026 - 31.12.2026");
    // The reopened dialog must show the values accepted last time, including the choices of one
    // customer and of the screen.
    hook::queueModal<frmResKausi>([](frmResKausi &d) {
        EXPECT_EQ(d.txtAlku->text(), QStringLiteral("1.1.2026"));
        EXPECT_TRUE(d.optYksiAsiakas->isChecked());
        EXPECT_EQ(d.txtAsno->text(), QStringLiteral("100"));
        EXPECT_TRUE(d.optRuudulle->isChecked());
        d.cmdPeruuta->click();
    });
    komento->trigger();
    // Cancelling the dialog leaves the report file in place; closing the ledger window is what
    // removes it.
    EXPECT_TRUE(QFile::exists(raporttitiedosto()));
    w->close();
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(raporttitiedosto()));
}

}  // namespace
