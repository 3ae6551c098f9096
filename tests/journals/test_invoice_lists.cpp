// The invoice lists on the list page frame, on the recording printer: the heading (company name,
// print date, title, captions, rule), the rows of the selection cut to their columns, the page
// breaks with the footer on every page, and the total block of the amounts as printed.
#include "reports/reports_fixture.h"

#include "documents/saving/save_database.h"
#include "foundation/session_globals.h"
#include "journals/frmOtsikko.h"
#include "journals/invoice_labels.h"
#include "journals/invoice_lists.h"
#include "journals/list_settings_dialogs.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"
#include "report_engine/print_globals.h"
#include "reports/frmTarratMinne.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSet>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace testhook = platform::forms::testhook;
using LsTulosta::Listavalinta;

namespace {

// Each test gets its own billing database, fills it with plain SQL, prints a list and then reads
// the recorded draw operations back. The helpers teksti, tekstit and viivat look at jobs->at(0)
// alone, so a test that wants to examine a second print must call jobs->clear() first.
class InvoiceLists : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        neverAsk();
        laskut = company + QStringLiteral("laskut.mdb");
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test goes on without its
        // database.
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(laskut));
        QmvAloitus::gLaskutustietokanta = laskut;
        QmvAloitus::gYrityksenNimi = QStringLiteral("Testiyritys Oy");
        // Fixes the print date, so the heading's date text is known in advance. A test that wants
        // the date left out overwrites this file or saves the print date dialog.
        writeBytes(company + QStringLiteral("tulpvm.oma"), QByteArrayLiteral("txtTulostuspaiva = 17.3.2025\r\n"));
    }

    // A ledger row: number, state, session, invoice date, customer, cash discount, reference, amount.
    void rivi(const QString &no, const QString &tila, const QString &istunto, const QString &pvm,
              const QString &nimi, const QVariant &kassa, const QString &viite, const QVariant &summa)
    {
        // The number is bound twice, as the invoice's identifier and as its number, so it has to
        // be unique within a test. The cash discount date and the due date are the same for all
        // rows. A default QVariant for the discount or the amount stores Null, which is not the
        // same case as 0,0.
        auto db = platform::dao::Database::open(laskut);
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, Istunto, [Laskun pvm], "
                                  "[Asiakkaan nimi], [Kassa-ale pvm], [Kassa-mk], Viitenumero, Eräpäivä, "
                                  "[Laskutettu mk]) VALUES (?, ?, ?, ?, ?, ?, '20.3.2025', ?, ?, '31.3.2025', ?)"),
                   {no, no, tila, istunto, pvm, nimi, kassa, viite, summa});
    }

    QStringList numerot(const Listavalinta &v, const QString &pvm = QStringLiteral("[Laskun pvm]"))
    {
        // valinnanEhto returns the text of the condition and fills arvot with the values for its
        // placeholders, so the two must be passed to the query together. An empty condition means
        // no limits, and then the WHERE word has to go too. Sorting by Val() puts a receipt such
        // as 3K in its numeric place, between 2 and 4.
        QVariantList arvot;
        const QString ehto = LsTulosta::valinnanEhto(v, pvm, arvot);
        auto db = platform::dao::Database::open(laskut);
        QStringList t;
        for (const QVariantList &r : db.ReadRows(QStringLiteral("SELECT Laskunnumero FROM Reskontra")
                                                     + (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto)
                                                     + QStringLiteral(" ORDER BY Val(Laskunnumero)"),
                                                 arvot))
            t << r[0].toString();
        return t;
    }

    // Every text op of the job with its position (cm) and font.
    QList<printer::DrawOp> tekstit(int sivu) const
    {
        // Page indexes start from 0, while the printed "Sivu" numbers start from 1. The operations
        // keep their drawing order, which the tests use as the order of the rows.
        QList<printer::DrawOp> t;
        for (const printer::DrawOp &op : jobs->at(0).pages.at(sivu).ops)
            if (op.kind == printer::DrawOp::Kind::Text && !op.text.isEmpty())
                t << op;
        return t;
    }
    // Finds the first operation whose whole text equals the one given, and null when there is
    // none, so it serves for checking absence too. A part of a longer text does not match. The
    // pointer leads into the recorded job, so don't keep it past jobs->clear() or another print.
    const printer::DrawOp *teksti(int sivu, const QString &mika) const
    {
        for (const printer::DrawOp &op : jobs->at(0).pages.at(sivu).ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.text == mika)
                return &op;
        return nullptr;
    }
    QList<printer::DrawOp> viivat(int sivu) const
    {
        QList<printer::DrawOp> t;
        for (const printer::DrawOp &op : jobs->at(0).pages.at(sivu).ops)
            if (op.kind == printer::DrawOp::Kind::Line)
                t << op;
        return t;
    }
    // Where the text ends, measured in its own font.
    static double oikeaReuna(const printer::DrawOp &op)
    {
        // An operation records where its text starts, so the right edge is that x plus the
        // measured width. Measuring needs the operation's own font on the shared printer; the
        // earlier font is put back afterwards, but the scale mode stays at centimetres.
        printer::Printer &p = printer::current();
        const printer::FontSpec ennen = p.font();
        p.setScaleMode(printer::ScaleMode::Centimeters);
        p.setFont(op.font);
        const double x = op.scaledAt.x() + p.textWidth(op.text);
        p.setFont(ennen);
        return x;
    }

    // The first page as "text@x" pieces, for failure messages: a missing text and a text in the
    // wrong column can then be told apart.
    QString kaikki0() const
    {
        QStringList t;
        for (const printer::DrawOp &op : tekstit(0))
            t << QStringLiteral("%1@%2").arg(op.text).arg(op.scaledAt.x());
        return t.join(u'|');
    }

    // Path of the test's billing database. The tests write their rows through it, and the lists
    // find the same file through gLaskutustietokanta.
    QString laskut;
};

// The conditions are run against real rows instead of comparing SQL text, so the wording of the
// condition may change as long as it picks the same invoices.
TEST_F(InvoiceLists, SelectionsBindTheirValues)
{
    rivi("1", "1", "S1", "1.3.2025", "A", 0.0, "", 10.0);
    rivi("2", "3", "S1", "15.3.2025", "B", 0.0, "", 10.0);
    rivi("3K", "5", "S1", "15.3.2025", "C", 0.0, "", 10.0);
    // State 4 in session S1: expected in neither the invoices nor the receipts of that session.
    rivi("4", "4", "S1", "15.3.2025", "D", 0.0, "", 10.0);
    // The apostrophe in the session name would end a string literal if the name were pasted into
    // the SQL, so the case that selects S2' passes only when the value is bound.
    rivi("5", "1", "S2'", "31.3.2025", "E", 0.0, "", 10.0);
    // One day past the end of March. Rows 1 and 5 lie exactly on 1.3. and 31.3. and are expected
    // in the March selection, so both limits are inclusive.
    rivi("6", "2", "S2'", "1.4.2025", "F", 0.0, "", 10.0);
    using T = Listavalinta::Tilat;
    using K = Listavalinta::Kuitit;
    const QDate maalis1(2025, 3, 1), maalis31(2025, 3, 31);
    // The fields go in the order states, session, first day, last day, receipts. An empty session
    // or a null date sets no limit. In the last case the range is the single day 15.3.: of the
    // three rows of that day just number 2 remains, as 3K is a receipt and 4 is in state 4.
    const struct {
        Listavalinta v;
        QStringList odotettu;
    } tapaukset[] = {
        {{T::Laskut, QStringLiteral("S1"), {}, {}, K::Molemmat}, {"1", "2"}},
        {{T::Laskut, {}, maalis1, maalis31, K::EiKuitteja}, {"1", "2", "5"}},
        {{T::Kuitit, QStringLiteral("S1"), {}, {}, K::VainKuitit}, {"3K"}},
        {{T::Kaikki, QStringLiteral("S2'"), {}, {}, K::Molemmat}, {"5", "6"}},
        {{T::Laskut, {}, QDate(2025, 3, 15), QDate(2025, 3, 15), K::EiKuitteja}, {"2"}},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(numerot(t.v), t.odotettu);
}

TEST_F(InvoiceLists, LedgerListHeadingRowsAndTotalOnTheFrame)
{
    // The amount has half a cent, so it prints rounded up as 100,01. The reference is stored with
    // its groups counted from the left, which the list has to regroup.
    rivi("2", "1", "S", "2.3.2025", QStringLiteral("Hyvin pitkä asiakkaan nimi joka ei mahdu"), 1.5,
         QStringLiteral("12345 67890 12"), 100.005);
    rivi("10", "1", "S", "3.3.2025", QStringLiteral("Lyhyt"), 0.0, QString(), 20.10);
    // Null discount and Null amount: the row is still listed, its amount cells stay blank and it
    // adds nothing to the total.
    rivi("3", "1", "S", "3.3.2025", QStringLiteral("Tyhjä"), QVariant(), QString(), QVariant());
    LsTulosta::TulostaKasireskontraLista(QStringLiteral("Laskutuslista"), {});
    ASSERT_EQ(jobs->size(), 1u);
    ASSERT_EQ(jobs->at(0).pages.size(), 1);

    // Heading: company name at 1,0/1,0; the date ending at 19,0; title 14 pt bold.
    const printer::DrawOp *nimi = teksti(0, QStringLiteral("Testiyritys Oy"));
    // Asserted, not expected, because the next lines dereference the pointer; the same goes for
    // the other lookups below.
    ASSERT_TRUE(nimi);
    EXPECT_NEAR(nimi->scaledAt.x(), 1.0, 1e-6);
    EXPECT_NEAR(nimi->scaledAt.y(), 1.0, 1e-6);
    const printer::DrawOp *paiva = teksti(0, QStringLiteral("17.3.2025"));
    ASSERT_TRUE(paiva);
    EXPECT_NEAR(oikeaReuna(*paiva), 19.0, 0.01);
    const printer::DrawOp *otsikko = teksti(0, QStringLiteral("Laskutuslista"));
    ASSERT_TRUE(otsikko);
    EXPECT_EQ(otsikko->font.size, 14);
    EXPECT_TRUE(otsikko->font.bold);
    // Captions: "Kassa euro" and "euroa" end at their x.
    for (const auto &[teksti_, x, oikealle] : {std::tuple{"Lsno", 1.0, false}, std::tuple{"Kassa euro", 11.5, true},
                                               std::tuple{"Viitenumero", 11.7, false}, std::tuple{"euroa", 19.2, true}}) {
        // The flag in the tuple picks the edge to compare: the start of the text for left-aligned
        // captions, the measured end for the amount captions.
        const printer::DrawOp *op = teksti(0, QString::fromUtf8(teksti_));
        ASSERT_TRUE(op) << teksti_;
        EXPECT_NEAR(oikealle ? oikeaReuna(*op) : op->scaledAt.x(), x, 0.01) << teksti_;
    }
    // The rows in number order, the name cut to 3,1 cm, the reference in groups, an empty amount blank.
    QStringList lsnot;
    // The number column is recognised by its x of 1,0. The company name, the title and the caption
    // start at the same x and are left out by their text, so a new text at that x would have to be
    // excluded here as well.
    for (const printer::DrawOp &op : tekstit(0))
        if (std::abs(op.scaledAt.x() - 1.0) < 1e-6 && op.text != QStringLiteral("Testiyritys Oy") &&
            op.text != QStringLiteral("Laskutuslista") && op.text != QStringLiteral("Lsno"))
            lsnot << op.text;
    // Number 10 comes last although it was inserted before 3, and although it would come first if
    // the numbers were compared as text.
    EXPECT_EQ(lsnot, (QStringList{"2", "3", "10"}));
    bool leikattu = false;
    for (const printer::DrawOp &op : tekstit(0))
        if (std::abs(op.scaledAt.x() - 4.7) < 1e-6 && op.text.startsWith(QStringLiteral("Hyvin"))) {
            // The full name has 40 characters, so a shorter text means that something was cut off.
            // The flag also stays false when no name is found at x 4,7, so a moved column fails
            // the test too.
            leikattu = op.text.size() < 40;
            EXPECT_LE(printer::current().textWidth(op.text), 3.1 + 1e-6);
        }
    EXPECT_TRUE(leikattu) << kaikki0().toStdString();
    QStringList kaikki;
    for (const printer::DrawOp &op : tekstit(0))
        kaikki << op.text;
    EXPECT_TRUE(teksti(0, QStringLiteral("1,50"))) << kaikki.join(u'|').toStdString();
    // Twelve digits, 123456789012. Fives counted from the right give 12 34567 89012; the other
    // grouping is accepted as well, but the stored form 12345 67890 12 is not.
    EXPECT_TRUE(teksti(0, QStringLiteral("1234 56789 012")) || teksti(0, QStringLiteral("12 34567 89012")));
    // The total is the sum of the printed amounts: 100,01 + 20,10.
    EXPECT_TRUE(teksti(0, QStringLiteral("100,01")));
    const printer::DrawOp *yht = teksti(0, QStringLiteral("Yhteensä"));
    ASSERT_TRUE(yht);
    EXPECT_NEAR(yht->scaledAt.x(), 15.3, 1e-6);
    EXPECT_TRUE(yht->font.bold);
    const printer::DrawOp *summa = teksti(0, QStringLiteral("120,11"));
    ASSERT_TRUE(summa);
    EXPECT_NEAR(oikeaReuna(*summa), 19.0, 0.01);
    // Rule, the line above the total, the double underline and the footer's line.
    const QList<printer::DrawOp> l = viivat(0);
    // One rule, one line above the total, two under it and one for the footer make five.
    ASSERT_GE(l.size(), 5);
    EXPECT_NEAR(l[0].scaledAt.x(), 1.0, 1e-6);
    bool yla = false;
    int alle = 0;
    for (const printer::DrawOp &v : l) {
        if (std::abs(v.scaledAt.x() - 15.0) < 1e-6 && std::abs(v.scaledTo.x() - 19.3) < 1e-6)
            yla = true;
        // The underlines are recognised by their end at 19,0 and a start right of 17,0. The
        // condition on the start keeps out a line that runs across the page and happens to end at
        // the same x.
        if (std::abs(v.scaledTo.x() - 19.0) < 1e-6 && v.scaledAt.x() > 17.0)
            ++alle;
    }
    EXPECT_TRUE(yla);
    EXPECT_EQ(alle, 2);
    const printer::DrawOp *sivu = teksti(0, QStringLiteral("Sivu 1"));
    ASSERT_TRUE(sivu);
    EXPECT_EQ(sivu->font.size, 14);
    EXPECT_TRUE(sivu->font.italic);
}

TEST_F(InvoiceLists, PagesBreakWithTheFooterAndTheDateCanBeLeftOut)
{
    // The date stays in the file and just the check box value is 0, so it is this setting, not a
    // missing date, that must keep the date off the pages.
    writeBytes(company + QStringLiteral("tulpvm.oma"),
               QByteArrayLiteral("chkTulostetaan = 0\r\ntxtTulostuspaiva = 17.3.2025\r\n"));
    auto db = platform::dao::Database::open(laskut);
    QList<QVariantList> rivit;
    // Enough rows to fill more than one page. The exact page count is left open, as it depends on
    // the line height.
    for (int i = 1; i <= 120; ++i)
        rivit << QVariantList{QString::number(i), QString::number(i)};
    // ExecuteEach runs the statement once for each inner list of values. With an amount of 1 on
    // all 120 rows, the total on the last page has to be 120,00.
    db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, [Laskun pvm], "
                                  "[Laskutettu mk]) VALUES (?, ?, '1', '1.3.2025', 1)"),
                   rivit);
    db.Close();
    LsTulosta::TulostaKasireskontraLista(QStringLiteral("Pitkä lista"), {});
    ASSERT_EQ(jobs->size(), 1u);
    const int sivuja = int(jobs->at(0).pages.size());
    ASSERT_GE(sivuja, 2);
    for (int s = 0; s < sivuja; ++s) {
        EXPECT_TRUE(teksti(s, QStringLiteral("Sivu %1").arg(s + 1))) << s;
        EXPECT_TRUE(teksti(s, QStringLiteral("Pitkä lista"))) << s;
        EXPECT_FALSE(teksti(s, QStringLiteral("17.3.2025"))) << s;
        // No row below the bottom margin less 1.5 line heights.
        for (const printer::DrawOp &op : tekstit(s))
            if (!op.text.startsWith(QStringLiteral("Sivu")))
                EXPECT_LT(op.scaledAt.y(), printer::current().scaleHeight() - 2.5) << op.text.toStdString();
    }
    EXPECT_TRUE(teksti(sivuja - 1, QStringLiteral("120,00")));

    // Nothing selected: "Ei tulostettavaa" and no job.
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // No row has this session. The job count below stays at 1 because the long list printed above
    // is still recorded.
    Listavalinta v;
    v.istunto = QStringLiteral("ei ole");
    LsTulosta::TulostaKasireskontraLista(QStringLiteral("Tyhjä"), v);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavaa"));
    EXPECT_EQ(jobs->size(), 1u);
}

// This list takes its rows from Laskuotsikot, not from the ledger, so rivi() is of no use here and
// the headers are inserted directly.
TEST_F(InvoiceLists, OurReferenceListReadsTheHeaders)
{
    auto db = platform::dao::Database::open(laskut);
    db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, Viitteemme, "
                              "Laskutusnimi, Viitenumero, Eräpäivä, Loppusumma) VALUES "
                              "('1', '7', '5.3.2025', 'Myyjä Pitkänimi Virtanen', 'Asiakas Oy', '', '19.3.2025', 12.5)"));
    // Dated 6.4., outside the March selection; its number 8 must not show up on the page.
    db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, Loppusumma) "
                              "VALUES ('2', '8', '6.4.2025', 99)"));
    db.Close();
    Listavalinta v;
    v.alku = QDate(2025, 3, 1);
    v.loppu = QDate(2025, 3, 31);
    v.kuitit = Listavalinta::Kuitit::EiKuitteja;
    LsTulosta::TulostaKasireskontraListaAf(QStringLiteral("Viitteemme"), v);
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_TRUE(teksti(0, QStringLiteral("Viitteemme")));
    EXPECT_TRUE(teksti(0, QStringLiteral("Asiakas Oy")));
    EXPECT_FALSE(teksti(0, QStringLiteral("8")));
    const printer::DrawOp *summa = teksti(0, QStringLiteral("12,50"));
    ASSERT_TRUE(summa);
    for (const printer::DrawOp &op : tekstit(0))
        if (std::abs(op.scaledAt.x() - 2.9) < 1e-6 && op.text.startsWith(QStringLiteral("Myyjä")))
            EXPECT_LE(printer::current().textWidth(op.text), 2.0 + 1e-6);
}

// The steps build on each other: the print date switched off in the first part is still off when
// the wide list is printed at the end.
TEST_F(InvoiceLists, SettingsDialogsWriteTheirFilesOnOkOnly)
{
    // The print date: "&Peruuta" keeps the file, "&OK" writes it and the heading follows it.
    const QString tulpvm = company + QStringLiteral("tulpvm.oma");
    const QByteArray ennen = readBytes(tulpvm);
    // The handler has to be queued before nayta opens the dialog, since it plays the user while
    // the dialog is open.
    testhook::queueModal<frmTulostuspaiva>([](frmTulostuspaiva &d) {
        EXPECT_EQ(d.txtTulostuspaiva->text(), QStringLiteral("17.3.2025"));
        d.chkTulostetaan->setChecked(false);
        d.cmdPeruuta->click();
    });
    frmTulostuspaiva::nayta(nullptr);
    // Compared as bytes, so a rewrite that keeps the values but changes the layout of the file is
    // noticed as well.
    EXPECT_EQ(readBytes(tulpvm), ennen);
    testhook::queueModal<frmTulostuspaiva>([](frmTulostuspaiva &d) {
        d.chkTulostetaan->setChecked(false);
        d.cmdOK->click();
    });
    frmTulostuspaiva::nayta(nullptr);
    EXPECT_EQ(VareZevYht2::fe_LueIni(tulpvm, QString(), QStringLiteral("chkTulostetaan")), QStringLiteral("0"));

    // The list settings: the chooser starts in the company folder; a cancelled choice changes nothing.
    const QString lasklist = company + QStringLiteral("lasklist.oma");
    testhook::queueModal<frmMaaritaLaskutuslista>([&](frmMaaritaLaskutuslista &d) {
        // The return value is the user's answer in the file chooser: false for a cancelled choice,
        // true for an accepted one, with the path set in FileName.
        testhook::queueCommonDialog([&](platform::forms::CommonDialog &c) {
            EXPECT_EQ(c.InitDir, company);
            EXPECT_EQ(c.Filter, QStringLiteral("tilikausitietokanta (*.qbp)|*.qbp||"));
            EXPECT_TRUE(c.DialogTitle.startsWith(QStringLiteral("Tilikausitietokanta, josta tilin nimet")));
            return false;
        });
        d.cmdValitse->click();
        EXPECT_EQ(d.txtTilikartta->text(), QString());
        testhook::queueCommonDialog([&](platform::forms::CommonDialog &c) {
            c.FileName = company + QStringLiteral("kirjanpito.qbp");
            return true;
        });
        d.cmdValitse->click();
        EXPECT_EQ(d.txtTilikartta->text(), company + QStringLiteral("kirjanpito.qbp"));
        d.chkNimiLeveana->setChecked(true);
        // Cancelled after a path was chosen and the box ticked, so neither change may reach
        // lasklist.oma, and the wide layout stays off.
        d.cmdPeruuta->click();
    });
    frmMaaritaLaskutuslista::nayta(nullptr);
    EXPECT_FALSE(QFile::exists(lasklist));
    EXPECT_FALSE(LsTulosta::nimiLeveana());
    testhook::queueModal<frmMaaritaLaskutuslista>([](frmMaaritaLaskutuslista &d) {
        d.chkNimiLeveana->setChecked(true);
        d.cmdOK->click();
    });
    frmMaaritaLaskutuslista::nayta(nullptr);
    EXPECT_TRUE(LsTulosta::nimiLeveana());

    // The wide layout: no cash-discount captions, the name cut to 6,7 cm.
    rivi("1", "1", "S", "2.3.2025", QStringLiteral("Hyvin pitkä asiakkaan nimi joka ei mahdu kapeaan sarakkeeseen"),
         1.5, QString(), 10.0);
    LsTulosta::TulostaKasireskontraLista(QStringLiteral("Leveä"), {});
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_FALSE(teksti(0, QStringLiteral("Kassa pvm")));
    // The row does have a discount of 1,5, so the missing text shows that the whole column is gone
    // and not merely its captions.
    EXPECT_FALSE(teksti(0, QStringLiteral("1,50")));
    EXPECT_FALSE(teksti(0, QStringLiteral("17.3.2025")));
    for (const printer::DrawOp &op : tekstit(0))
        if (op.text.startsWith(QStringLiteral("Hyvin"))) {
            // Wider than the 3,1 cm of the narrow column, yet within the 6,7 cm of the wide one:
            // the lower bound proves that the saved setting took effect.
            EXPECT_GT(printer::current().textWidth(op.text), 3.1);
            EXPECT_LE(printer::current().textWidth(op.text), 6.7 + 1e-6);
        }
}

// kysy offers a default title and returns what the user leaves in the field. Giving up is reported
// in two ways at once: an empty optional and gPeruutettu.
TEST_F(InvoiceLists, TitleDialogGivesTheTitleOrNothing)
{
    testhook::queueModal<frmOtsikko>([](frmOtsikko &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Laskutuslista nyt laskutetuista"));
        EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Laskutuslista S1"));
        d.txtOtsikko->setText(QStringLiteral("Oma"));
        d.cmdOK->click();
    });
    EXPECT_EQ(frmOtsikko::kysy(QStringLiteral("Laskutuslista nyt laskutetuista"), QStringLiteral("Laskutuslista S1")),
              std::optional<QString>(QStringLiteral("Oma")));
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    // Closing the window from its frame has to count as a cancel, exactly like the Peruuta button.
    for (const bool kehyksesta : {false, true}) {
        testhook::queueModal<frmOtsikko>([kehyksesta](frmOtsikko &d) {
            if (kehyksesta)
                d.close();
            else
                d.cmdPeruuta->click();
        });
        EXPECT_EQ(frmOtsikko::kysy(QStringLiteral("x"), QStringLiteral("y")), std::nullopt);
        EXPECT_TRUE(QmvAloitus::gPeruutettu);
    }
}

}  // namespace

namespace {

// The cash-sales list: its captions, the name whole, the heading on every page, and the total from
// the database's sum (three thirds of a cent print 0,00 each; the sum is 0,01).
TEST_F(InvoiceLists, CashSalesListTakesItsTotalFromTheSum)
{
    const QString pitka = QStringLiteral("Käteisasiakas jonka nimi on hyvin pitkä eikä mahdu sarakkeeseen");
    auto db = platform::dao::Database::open(laskut);
    QList<QVariantList> rivit;
    // Three amounts of 0,0034 make 0,0102, which prints as 0,01, while each of them alone prints
    // as 0,00. Adding up printed amounts, as the ledger list does, would give 0,00 here.
    for (int i = 1; i <= 100; ++i)
        rivit << QVariantList{QString::number(i) + u'K', QString::number(i) + u'K', i == 1 ? pitka : QStringLiteral("K"),
                              i <= 3 ? QVariant(0.0034) : QVariant(0.0)};
    db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, [Laskun pvm], "
                                  "[Asiakkaan nimi], [Laskutettu mk]) VALUES (?, ?, '5', '1.3.2025', ?, ?)"),
                   rivit);
    db.Close();
    Listavalinta v;
    v.tilat = Listavalinta::Tilat::Kuitit;
    v.kuitit = Listavalinta::Kuitit::VainKuitit;
    LsTulosta::TulostaKateisLista(QStringLiteral("Käteismyyntilista"), v);
    ASSERT_EQ(jobs->size(), 1u);
    const int sivuja = int(jobs->at(0).pages.size());
    ASSERT_GE(sivuja, 2);
    for (int s = 0; s < sivuja; ++s)
        for (const auto &[teksti_, x, oikealle] : {std::tuple{"Kuitti no", 1.0, false}, std::tuple{"Pvm", 4.0, false},
                                                   std::tuple{"Asiakas", 6.5, false}, std::tuple{"euroa", 18.0, true}}) {
            const printer::DrawOp *op = teksti(s, QString::fromUtf8(teksti_));
            ASSERT_TRUE(op) << teksti_ << " page " << s;
            EXPECT_NEAR(oikealle ? oikeaReuna(*op) : op->scaledAt.x(), x, 0.01) << teksti_;
        }
    // teksti compares whole texts, so finding the long name means that it was printed uncut.
    EXPECT_TRUE(teksti(0, pitka));
    const printer::DrawOp *yht = teksti(sivuja - 1, QStringLiteral("Yhteensä"));
    ASSERT_TRUE(yht);
    EXPECT_NEAR(yht->scaledAt.x(), 14.3, 1e-6);
    // No row prints 0,01 by itself, so this text can come from nowhere but the total.
    const printer::DrawOp *summa = teksti(sivuja - 1, QStringLiteral("0,01"));
    ASSERT_TRUE(summa);
    EXPECT_NEAR(oikeaReuna(*summa), 18.0, 0.01);
}

// The daily totals: one line per stored date text (two forms of one day give two), in date order,
// the amount captioned by the list kind.
TEST_F(InvoiceLists, DailyTotalsGroupByTheStoredDateText)
{
    // Rows 1 and 2 are the same day written in two ways, rows 3 and 4 the same day written alike.
    // Expected are three lines: 10,00 and 5,00 kept apart, and 1,00 + 2,50 = 3,50.
    rivi("1", "1", "S", "2.3.2025", "A", 0.0, "", 10.0);
    rivi("2", "1", "S", "02.03.2025", "B", 0.0, "", 5.0);
    rivi("3", "1", "S", "1.3.2025", "C", 0.0, "", 1.0);
    rivi("4", "1", "S", "1.3.2025", "D", 0.0, "", 2.5);
    EXPECT_EQ(LsTulosta::paivittaistenSarakkeet(QStringLiteral("LaskutusPaivittain")),
              QStringLiteral("Päivämäärä;Laskutettu euroa"));
    EXPECT_EQ(LsTulosta::paivittaistenSarakkeet(QStringLiteral("KateisPaivittain")),
              QStringLiteral("Päivämäärä;Käteismyynti euroa"));
    LsTulosta::TulostaKateisPaivittain(QStringLiteral("Päivittäin"), {}, QStringLiteral("LaskutusPaivittain"));
    ASSERT_EQ(jobs->size(), 1u);
    QStringList paivat;
    // The day cells are picked by their shape, a text with a dot that ends in 2025. The print date
    // in the heading has the same shape and is left out by its value.
    for (const printer::DrawOp &op : tekstit(0))
        if (op.text.contains(u'.') && op.text.endsWith(QStringLiteral("2025")) && op.text != QStringLiteral("17.3.2025"))
            paivat << op.text;
    ASSERT_EQ(paivat.size(), 3) << kaikki0().toStdString();
    EXPECT_EQ(paivat[0], QStringLiteral("1.3.2025"));
    // The two forms of 2.3. may come in either order, hence the set. 1.3. must come first,
    // although as text 02.03.2025 would sort before it, so the order follows the date and not its
    // spelling.
    EXPECT_EQ(QSet<QString>(paivat.begin() + 1, paivat.end()), (QSet<QString>{"2.3.2025", "02.03.2025"}));
    for (const char *t : {"Laskutettu euroa", "3,50", "10,00", "5,00"})
        EXPECT_TRUE(teksti(0, QString::fromUtf8(t))) << t << ": " << kaikki0().toStdString();

    // Nothing selected: "Ei tulostettavaa", no job.
    jobs->clear();
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    Listavalinta v;
    v.istunto = QStringLiteral("ei ole");
    LsTulosta::TulostaKateisPaivittain(QStringLiteral("Päivittäin"), v, QStringLiteral("KateisPaivittain"));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavaa"));
    EXPECT_TRUE(jobs->empty());
}

}  // namespace

// One label per ledger row of the selection, in the table's order, the row's four address lines;
// an empty selection says so before the destination is asked, a cancelled destination prints nothing.
TEST_F(InvoiceLists, LabelsOnePerLedgerRowOfTheSelection)
{
    rivi("1", "1", "S1", "1.3.2025", "Asiakas A", 0.0, "", 10.0);
    rivi("2", "2", "S1", "2.3.2025", "Asiakas B", 0.0, "", 20.0);
    // The same customer as on row 1, in the same session: labels are not merged by customer, so
    // two are expected.
    rivi("3", "1", "S1", "3.3.2025", "Asiakas A", 0.0, "", 30.0);
    rivi("4", "1", "S2", "3.3.2025", "Asiakas C", 0.0, "", 40.0);
    {
        // The inner block ends the life of this database object before the labels are printed from
        // the same file.
        auto db = platform::dao::Database::open(laskut);
        // The invoice number is built into two of the address lines, so the printed text shows
        // which ledger row a label came from.
        db.Execute(QStringLiteral("UPDATE Reskontra SET [Asiakkaan lisänimi] = 'Lisä ' & Laskunnumero, "
                                  "[Asiakkaan osoite] = 'Katu ' & Laskunnumero, [Asiakkaan paikka] = '00100 HELSINKI'"));
    }
    // Queues the answer to the destination dialog and has to be called before the print that will
    // ask for it. The sheet is 3 labels across and 7 down, 21 in all, so the three labels fit on
    // the first page, the one page read below.
    const auto minne = [](bool peruuta) {
        testhook::queueModal<frmTarratMinne>([peruuta](frmTarratMinne &d) {
            if (peruuta)
                return d.cmdPeruuta->click();
            d.optArkki->setChecked(true);
            d.cboPrinter->setCurrentText(QStringLiteral("Testitulostin"));
            d.txtRinnan->setText(QStringLiteral("3"));
            d.txtAlakkain->setText(QStringLiteral("7"));
            d.cmdTulosta->click();
        });
    };
    Listavalinta istunto;
    istunto.istunto = QStringLiteral("S1");
    minne(false);
    LsTulosta::TulostaPostitustarrat(istunto);
    // Nothing left in the queue means that the destination dialog was really opened and answered.
    EXPECT_EQ(testhook::pendingAnswers(), 0);
    ASSERT_EQ(jobs->size(), 1u);
    QStringList t;
    for (const printer::DrawOp &op : tekstit(0))
        t << op.text;
    // Three labels of four lines make twelve texts. The comparison covers everything on the page,
    // so a heading or a footer would fail it.
    EXPECT_EQ(t, QStringList({"Asiakas A", "Lisä 1", "Katu 1", "00100 HELSINKI", "Asiakas B", "Lisä 2", "Katu 2",
                              "00100 HELSINKI", "Asiakas A", "Lisä 3", "Katu 3", "00100 HELSINKI"}));

    jobs->clear();
    minne(true);
    LsTulosta::TulostaPostitustarrat(istunto);
    // The label print reports a cancel in VareZevYht2::gPeruttu, a different flag from the
    // QmvAloitus::gPeruutettu that the title dialog sets.
    EXPECT_TRUE(VareZevYht2::gPeruttu);
    EXPECT_TRUE(jobs->empty());

    // Drops the messages shown so far, so that the count of one below covers this print alone. No
    // destination answer is queued, since the empty selection must be reported before that dialog.
    testhook::clearShown();
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    Listavalinta tyhja;
    tyhja.istunto = QStringLiteral("S3");
    LsTulosta::TulostaPostitustarrat(tyhja);
    ASSERT_EQ(testhook::shown().size(), 1);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavaa"));
    EXPECT_EQ(testhook::pendingAnswers(), 0);
    EXPECT_TRUE(jobs->empty());
}
