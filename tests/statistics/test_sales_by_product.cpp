// Sales by product: the period's rows with the invoice discounts spread onto them, summed per
// product to the cent, the typed group filter, and the command through its dialog to the four
// destinations.
#include "statistics_fixture.h"

#include "platform/forms/MsgBox.h"
#include "registers/register_settings_dialogs.h"
#include "statistics/frmTilastoKysy.h"
#include "statistics/sales_by_product.h"
#include "statistics/statistics_rounding.h"
#include "support/vb_error.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>

using platform::forms::testhook::queueModal;
using platform::forms::testhook::queueMsgBoxAnswer;
namespace testhook = platform::forms::testhook;

namespace {

// The sums of one result row in cents: quantity (as is), total, discount, net, VAT, gross.
struct Summat {
    // Variants, not strings, so that a null from a product missing in the register can be told
    // from an empty text.
    QVariant ryhma, nimike;
    double maara = 0;
    // Whole cents let the tests compare with EXPECT_EQ and no tolerance.
    qint64 yhteensa = 0, ale = 0, netto = 0, alv = 0, brutto = 0;
};

// A null sum counts as 0 here, so a test that cares about null has to look at the field itself.
qint64 sentit(const QVariant &v) { return v.isNull() ? 0 : Tilasto::sentteina(v.toDouble()); }

}  // namespace

// Six invoices, each with one special case of the calculation, and laske(), which turns the result
// query into a map by product number. The expected sums in the tests are the totals over these
// invoices, so a new row for K1 or N1 here moves them.
class SalesByProduct : public StatisticsFixture {
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        tuote({QStringLiteral("K1"), QStringLiteral("kone"), QStringLiteral("Kone"), QStringLiteral("kpl"), 25.0, 24.0});
        tuote({QStringLiteral("N1"), QStringLiteral("Naisten paidat"), QStringLiteral("Paita"), QStringLiteral("kpl"),
               40.0, 24.0});
        // The groups "100%" and "1000" are here for the filter test: "%" and "_" are wildcards in
        // SQL, and these two would be caught if a typed character reached the query as one.
        tuote({QStringLiteral("P%"), QStringLiteral("100%"), QStringLiteral("Prosentti"), QStringLiteral("kpl"), 1.0, 24.0});
        tuote({QStringLiteral("T"), QStringLiteral("1000"), QStringLiteral("Tuhat"), QStringLiteral("kpl"), 1.0, 24.0});
        // The apostrophe would end a string literal early if the group were pasted into the SQL as
        // it is.
        tuote({QStringLiteral("Q"), QStringLiteral("O'Brien"), QStringLiteral("Irlantilainen"), QStringLiteral("kpl"), 1.0,
               24.0});
        // 100.00 gross brought to 90.00 by an invoice discount: every amount times 0.9, to the cent.
        lasku(QStringLiteral("1"), QStringLiteral("1.3.2025"), 10.0, 90.0,
              {{QStringLiteral("K1"), QStringLiteral("kone"), 2.0, 50.0, 0.0, 48.39, 11.61, 60.0},
               {QStringLiteral("N1"), QStringLiteral("Naisten paidat"), 1.0, 40.0, 2.0, 32.26, 7.74, 40.0}});
        // No invoice discount: the rows stay whatever the total says.
        lasku(QStringLiteral("2"), QStringLiteral("15.3.2025"), 0.0, 999.0,
              {{QStringLiteral("K1"), QStringLiteral("KONE"), 1.0, 10.0, 0.0, 8.06, 1.94, 10.0}});
        // A discount with a total of 0 keeps factor 1.
        lasku(QStringLiteral("3"), QStringLiteral("20.3.2025"), 5.0, 0.0,
              {{QStringLiteral("N1"), QStringLiteral("Naisten paidat"), 1.0, 5.0, 0.0, 4.03, 0.97, 5.0}});
        // A credit note lowers the sums.
        lasku(QStringLiteral("4"), QStringLiteral("25.3.2025"), 0.0, -10.0,
              {{QStringLiteral("K1"), QStringLiteral("kone"), -1.0, -10.0, 0.0, -8.06, -1.94, -10.0}});
        // Rows without a product number, a product since removed, the groups with "%" and "'".
        lasku(QStringLiteral("5"), QStringLiteral("31.3.2025"), QVariant(), 7.24,
              {{QVariant(), QVariant(), QVariant(), 1.0, 0.0, 1.0, 0.24, 1.24},
               {QString(), QString(), 1.0, 2.0, 0.0, 1.61, 0.39, 2.0},
               {QStringLiteral("POISTETTU"), QStringLiteral("kone"), 3.0, 3.0, 0.0, 2.42, 0.58, 3.0},
               {QStringLiteral("P%"), QStringLiteral("100%"), 1.0, 1.0, 0.0, 1.0, 0.0, 1.0},
               {QStringLiteral("T"), QStringLiteral("1000"), 1.0, 1.0, 0.0, 1.0, 0.0, 1.0},
               {QStringLiteral("Q"), QStringLiteral("O'Brien"), 1.0, 1.0, 0.0, 1.0, 0.0, 1.0}});
        // Outside the period.
        lasku(QStringLiteral("6"), QStringLiteral("1.4.2025"), 0.0, 1000.0,
              {{QStringLiteral("K1"), QStringLiteral("kone"), 100.0, 1000.0, 0.0, 806.45, 193.55, 1000.0}});
    }

    // Runs the calculation in a work database of its own and returns the sums by product number.
    // Without arguments it takes all groups in March 2025. The map sorts by the number, and a
    // product appearing on two lines would overwrite itself, so the size checked in the test
    // counts distinct numbers.
    std::map<QString, Summat> laske(const std::optional<QString> &ryhma = std::nullopt,
                                    QDate alkaen = QDate(2025, 3, 1), QDate paattyen = QDate(2025, 3, 31))
    {
        Tilasto::Tyotietokanta tyo;
        Tilasto::laskeMyyntiTuotteittain(tyo, laskutus, tuotteet, {alkaen, paattyen, ryhma});
        auto rs = tyo.db().OpenRecordset(Tilasto::myyntiTuotteittainKysely(), platform::dao::dbOpenSnapshot);
        std::map<QString, Summat> tulos;
        for (; !rs.Eof(); rs.MoveNext()) {
            // Looks a field up by its name in the current row; the names hold Finnish letters,
            // hence fromUtf8.
            auto f = [&](const char *n) { return rs.Fields[QString::fromUtf8(n)].Value(); };
            tulos[f("Koodi").toString()] = {f("Ryhmä"),          f("Nimike"),      f("m kpl").toDouble(),
                                            sentit(f("yhteensä")), sentit(f("ale")), sentit(f("veroton yht")),
                                            sentit(f("vero")),     sentit(f("veroll yht"))};
        }
        // The recordset is closed while its database is still there; tyo goes only when the
        // function returns.
        rs.Close();
        return tulos;
    }
};

TEST_F(SalesByProduct, SpreadsTheInvoiceDiscountsAndSumsToTheCent)
{
    const auto t = laske();
    // K1, N1, P%, T, Q, POISTETTU and the empty number. Invoice 6 of 1.4. adds nothing, while
    // those of 1.3. and 31.3. are in: both end dates belong to the period.
    ASSERT_EQ(t.size(), 7u);
    // K1: 45.00 + 10.00 - 10.00 total, 43.55 (48.39 * 0.9) + 8.06 - 8.06 net, 10.45 VAT, 54.00 gross.
    const Summat &k = t.at(QStringLiteral("K1"));
    // 2 + 1 - 1 units. The discount factor applies to amounts and leaves the quantity alone.
    EXPECT_EQ(k.maara, 2);
    EXPECT_EQ(k.yhteensa, 4500);
    EXPECT_EQ(k.netto, 4355);
    // 11.61 * 0.9 = 10.449 rounds to 10.45; the sale and the credit note of 1.94 cancel each
    // other.
    EXPECT_EQ(k.alv, 1045);
    EXPECT_EQ(k.brutto, 5400);
    EXPECT_EQ(k.nimike.toString(), QStringLiteral("Kone"));
    // N1: 36.00 (40.00 * 0.9) + 5.00 (factor 1), net 29.03 + 4.03, VAT 6.97 + 0.97, discount 1.80.
    const Summat &n = t.at(QStringLiteral("N1"));
    EXPECT_EQ(n.maara, 2);
    EXPECT_EQ(n.yhteensa, 4100);
    // The row's own discount is scaled as well, 2.00 * 0.9 = 1.80.
    EXPECT_EQ(n.ale, 180);
    // 29.03 + 4.03 = 33.06. Invoice 3 has a discount too, but with its total of 0 the factor would
    // wipe out the row, so it stays at 1.
    EXPECT_EQ(n.netto, 3306);
    EXPECT_EQ(n.alv, 794);
    EXPECT_EQ(n.brutto, 4100);
    // Rows without a product number under the empty number; the removed product without register columns.
    EXPECT_EQ(t.at(QString()).brutto, 324);
    // A null and an empty product number fall on the same line, gross 1.24 + 2.00 = 3.24. Only one
    // of the two rows has a quantity, and the null doesn't spoil the sum.
    EXPECT_EQ(t.at(QString()).maara, 1);
    const Summat &p = t.at(QStringLiteral("POISTETTU"));
    EXPECT_EQ(p.brutto, 300);
    // The sales of a removed product still count, so its line stays, with nulls where the register
    // would have given the group and the name.
    EXPECT_TRUE(p.ryhma.isNull() && p.nimike.isNull());

    // The invoicing database and the register get no table of the run.
    EXPECT_EQ(taulut(laskutus), (QStringList{QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit")}));
    // The run only reads its sources; its intermediate tables belong in the work database.
    EXPECT_EQ(taulut(tuotteet), QStringList{QStringLiteral("Tuotteet")});
}

// Without "*" or "?" the text must equal the whole group in any case, so "naisten" finds nothing
// while "*NAISTEN*" finds N1. "100%" takes only the group of that name. "10_0" and "[1]*" stay
// empty, though "_" as a wildcard would find 1000, and brackets as a character set both 100% and
// 1000. "10?0" does find 1000.
TEST_F(SalesByProduct, TypedGroupIsAPatternOnlyWithStarOrQuestionMark)
{
    struct Tapaus {
        const char *ryhma;
        // Listed in ascending order, because the codes come out of a sorted map.
        QStringList koodit;
    };
    const QList<Tapaus> tapaukset = {
        {"kone", {"K1", "POISTETTU"}},
        {"KONE", {"K1", "POISTETTU"}},
        {"*NAISTEN*", {"N1"}},
        {"naisten", {}},
        {"100%", {"P%"}},
        {"10_0", {}},
        {"O'Brien", {"Q"}},
        {"10?0", {"T"}},
        {"[1]*", {}},
    };
    for (const Tapaus &c : tapaukset) {
        // Names the typed group in a failure message, since the cases share one check.
        SCOPED_TRACE(c.ryhma);
        QStringList saatu;
        for (const auto &[koodi, s] : laske(QString::fromUtf8(c.ryhma)))
            saatu << koodi;
        EXPECT_EQ(saatu, c.koodit);
    }
}

TEST_F(SalesByProduct, AStoredDateThatIsNoDateEndsTheRun)
{
    // The date is stored as text, so an impossible day can be in the table. The run must stop with
    // an error and not quietly leave the invoice out of the sums.
    lasku(QStringLiteral("7"), QStringLiteral("32.3.2025"), 0.0, 1.0,
          {{QStringLiteral("K1"), QStringLiteral("kone"), 1.0, 1.0, 0.0, 1.0, 0.0, 1.0}});
    EXPECT_EQ(errorNumber([&] { laske(); }), 13);
}

// The command: the dialog's protocol, then each destination.
class SalesByProductCommand : public SalesByProduct {
protected:
    // Keeps the invoices of the base class, so the figures of the direct tests reappear in the
    // printouts.
    void SetUp() override
    {
        SalesByProduct::SetUp();
        neverAsk();
    }

    // Answers the dialog: the dates, the group (empty: every product) and the destination.
    void vastaa(const QString &alkaen, const QString &paattyen, const QString &ryhma,
                QRadioButton *frmTilastoKysy::*kohde)
    {
        // Only queued here; it runs when the command opens the dialog, and by then the arguments
        // are gone, hence the capture by value.
        queueModal<frmTilastoKysy>([=](frmTilastoKysy &d) {
            EXPECT_EQ(d.windowTitle().section(u' ', 0, 1), QStringLiteral("Myynti tuotteittain"));
            d.txtAlkaen->setText(alkaen);
            d.txtPaattyen->setText(paattyen);
            (ryhma.isEmpty() ? d.optKaikki : d.optTuoteryhma)->setChecked(true);
            // Written even when empty, to replace whatever group the dialog opened with.
            d.txtTuoteryhma->setText(ryhma);
            (d.*kohde)->setChecked(true);
            d.cmdTulosta->click();
        });
    }
};

TEST_F(SalesByProductCommand, ScreenCaptionRowsAndACancelKeepsThem)
{
    // "kone" as the group leaves two products, K1 and the removed one.
    vastaa(QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"), QStringLiteral("kone"), &frmTilastoKysy::optRuudulle);
    Tilasto::MyyntiTuotteittain();
    frmRuudulle *ruutu = frmRuudulle::nykyinen();
    ASSERT_TRUE(ruutu);
    EXPECT_EQ(ruutu->windowTitle(),
              QStringLiteral("Myyntitilasto tuotteittain / Jakso: 1.3.2025 - 31.3.2025 / Rajaus = Tuoteryhmä: kone"));
    EXPECT_EQ(ruutu->datRuudulle.Recordset.RecordCount(), 2);

    // "&Peruuta" leaves the result on screen; so does closing the dialog by its frame.
    queueModal<frmTilastoKysy>([](frmTilastoKysy &d) { d.cmdPeruuta->click(); });
    Tilasto::MyyntiTuotteittain();
    queueModal<frmTilastoKysy>([](frmTilastoKysy &d) { d.close(); });
    Tilasto::MyyntiTuotteittain();
    // The same window object, not a new one with equal contents: a cancelled dialog must not
    // rebuild the result.
    EXPECT_EQ(frmRuudulle::nykyinen(), ruutu);
    EXPECT_EQ(ruutu->datRuudulle.Recordset.RecordCount(), 2);

    // Start after end: nothing, with the engine's message.
    vastaa(QStringLiteral("31.3.2025"), QStringLiteral("1.3.2025"), QString(), &frmTilastoKysy::optRuudulle);
    // The message box opens inside the command, so its answer has to be queued beforehand.
    queueMsgBoxAnswer(platform::forms::vbOK);
    Tilasto::MyyntiTuotteittain();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavia rivejä."));
}

TEST_F(SalesByProductCommand, DialogKeepsItsFileAsksForDatesAndReloadsAfterTheHint)
{
    // One dialog stays open through three clicks of the print button. Each of the first two lacks
    // a date, so the answer to its message is queued just before the click.
    queueModal<frmTilastoKysy>([](frmTilastoKysy &d) {
        d.txtAlkaen->clear();
        d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
        queueMsgBoxAnswer(platform::forms::vbOK);
        d.cmdTulosta->click();
        EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Anna alkaen-päivä"));
        // A missing date must not close the dialog, or what the user typed would be lost.
        EXPECT_TRUE(d.isVisible());
        d.txtAlkaen->setText(QStringLiteral("1.3.2025"));
        // The start date is valid by now, so this click gets past the first check and reaches the
        // second.
        d.txtPaattyen->clear();
        queueMsgBoxAnswer(platform::forms::vbOK);
        d.cmdTulosta->click();
        EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Anna päättyen-päivä"));
        d.txtPaattyen->setText(QStringLiteral("31.3.2025"));
        d.optTuoteryhma->setChecked(true);
        d.txtTuoteryhma->setText(QStringLiteral("kone"));
        d.optKirjoittimelle->setChecked(true);
        d.cmdTulosta->click();
    });
    Tilasto::MyyntiTuotteittain();
    // One job only: the two refused clicks have printed nothing.
    ASSERT_EQ(jobs->size(), 1u);
    // The accepted click has saved the dialog's values; the next two dialogs start from them.
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("tilastok.oma")));

    // Typed but not accepted: closing the hint window reads the saved values again.
    queueModal<frmTilastoKysy>([](frmTilastoKysy &d) {
        // A new dialog, opened with the group the previous one saved.
        EXPECT_EQ(d.txtTuoteryhma->text(), QStringLiteral("kone"));
        d.txtTuoteryhma->setText(QStringLiteral("muuta"));
        // The hint window opens on top of this dialog, so its handler is queued from inside this
        // one, just before the click that opens it.
        queueModal<frmVinkkiTuoteryhma>([](frmVinkkiTuoteryhma &v) { v.cmdSulje->click(); });
        d.cmdVinkki->click();
        // "muuta" was never accepted and is lost: the field shows the saved value again.
        EXPECT_EQ(d.txtTuoteryhma->text(), QStringLiteral("kone"));
        d.cmdPeruuta->click();
    });
    Tilasto::MyyntiTuotteittain();

    // The batch run's month is replaced by the saved dates.
    queueModal<frmTilastoKysy>([](frmTilastoKysy &d) {
        // The month passed below is June 2025, yet the field shows 1.3.2025, the date saved by the
        // print run.
        EXPECT_EQ(d.txtAlkaen->text(), QStringLiteral("1.3.2025"));
        d.cmdPeruuta->click();
    });
    // The handler above has to be in the queue already, since the dialog opens even when a date is
    // passed.
    Tilasto::MyyntiTuotteittain(QDate(2025, 6, 15));
}

TEST_F(SalesByProductCommand, PrinterTextFileAndClipboard)
{
    vastaa(QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"), QString(), &frmTilastoKysy::optKirjoittimelle);
    Tilasto::MyyntiTuotteittain();
    ASSERT_EQ(jobs->size(), 1u);
    // All texts of the first page as separate strings; contains() on the list looks for a whole
    // string, not a part.
    const QStringList sivu = texts(jobs->at(0).pages.at(0));
    EXPECT_TRUE(sivu.contains(QStringLiteral("Myyntitilasto tuotteittain"))) << sivu.join(u'|').toStdString();
    EXPECT_TRUE(sivu.contains(QStringLiteral("Jakso: 1.3.2025 - 31.3.2025"))) << sivu.join(u'|').toStdString();
    // The gross of K1 after the invoice discount: 54.00 + 10.00 - 10.00.
    EXPECT_TRUE(sivu.contains(QStringLiteral("54,00"))) << sivu.join(u'|').toStdString();
    // The columns of width 0 are left out: no VAT column "vero".
    EXPECT_FALSE(sivu.contains(QStringLiteral("vero")));

    const QString tiedosto = company + QStringLiteral("myynti.txt");
    vastaa(QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"), QString(), &frmTilastoKysy::optLevylle);
    testhook::queueFileName(tiedosto);
    Tilasto::MyyntiTuotteittain();
    // The bytes are read both as UTF-8 and as Latin-1 and joined, so the check does not depend on
    // the encoding of the file.
    const QString teksti = QString::fromUtf8(readBytes(tiedosto)) + QString::fromLatin1(readBytes(tiedosto));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Myyntitilasto tuotteittain")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("54,00")));

    vastaa(QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"), QStringLiteral("kone"),
           &frmTilastoKysy::optLeikepoydalle);
    Tilasto::MyyntiTuotteittain();
    const QStringList rivit = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // Six lines are three of heading text, the empty one, the column names and at least one
    // product.
    ASSERT_GE(rivit.size(), 6);
    EXPECT_EQ(rivit[0], QStringLiteral("Myyntitilasto tuotteittain"));
    EXPECT_EQ(rivit[1], QStringLiteral("Jakso: 1.3.2025 - 31.3.2025"));
    EXPECT_EQ(rivit[2], QStringLiteral("Tuoteryhmä: kone"));
    // The engine's own line break after the heading text leaves an empty line.
    EXPECT_EQ(rivit[3], QString());
    // Tabs separate the columns. The clipboard gets them all, including "vero", which the printout
    // leaves out.
    EXPECT_EQ(rivit[4], QStringLiteral("Koodi\tRyhmä\tNimike\tm kpl\tYksikkö\ta-hinta\tyhteensä\tale\tveroton yht\talv%\tvero\t"
                                       "veroll yht"));
}
