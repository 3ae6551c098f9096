// The stock purchase, the stock and sales-counter resets and the stock-reducing kind's dialog.
#include "saving_fixture.h"

#include "documents/counters/product_counters.h"
#include "registers/stock_dialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using platform::dao::Database;

// Clicks through the stock dialogs as a user would and then reads the product register and the
// stock change log back with SQL. The fixture inserts product rows, fills and accepts the purchase
// dialog, and returns rows as joined strings, so one comparison covers several fields. The tests
// share a product database and a log in the company folder, and the reset dialog is a single
// instance that keeps its ticks between openings. Answers to message boxes and handlers for modal
// dialogs must be queued before the click or call that needs them.
class StockDialogs : public SavingFixture {
protected:
    void SetUp() override
    {
        SavingFixture::SetUp();
        // The instance outlives a test, so ticks left by an earlier one would otherwise decide
        // what the next reset zeroes.
        frmNollaaVarasto &d = frmNollaaVarasto::instanssi();
        for (QCheckBox *c : d.findChildren<QCheckBox *>())
            c->setChecked(false);
    }

    // The counters are fixed at 4 sold, 40 in sales and 2 in Menossa kpl, which the reset tests
    // count on. An empty QVariant leaves the stock or the price Null.
    void tuote(const QString &numero, QVariant varasto, QVariant ostohinta)
    {
        auto db = Database::open(tuotteet);
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, [Varastossa kpl], Ostohinta, [Myyty kpl], "
                                  "[Myyty mk], [Menossa kpl]) VALUES (?, ?, ?, ?, 4, 40, 2)"),
                   {numero, QStringLiteral("Tuote ") + numero, varasto, ostohinta});
    }

    // Varastossa kpl / Ostettu kpl / Ostettu mk / Ostohinta.
    QString osto(const char *numero) const
    {
        // Nz turns Null into 0, so a product without stock or price still gives four readable
        // parts. An unknown product number gives an empty string.
        return sarake(tuotteet, QStringLiteral("SELECT Nz([Varastossa kpl], 0) & '/' & Nz([Ostettu kpl], 0) & '/' & "
                                               "Nz([Ostettu mk], 0) & '/' & Nz(Ostohinta, 0) FROM Tuotteet WHERE Tuotenumero = ?"),
                      {QString::fromLatin1(numero)})
            .value(0)
            .toString();
    }

    // Gives one string for each log row in ID order. A missing log file counts as an empty log, so
    // a test can expect no entries before anything has been logged.
    QStringList loki() const
    {
        const QString polku = company + QStringLiteral("vamuutos.log");
        if (!QFile::exists(polku))
            return {};
        QStringList t;
        for (const QVariant &v : sarake(polku, QStringLiteral("SELECT ID & '|' & Tuotenumero & '|' & Ennen & '|' & Muutos "
                                                              "& '|' & [Jälkeen] & '|' & Numero & '|' & [Päiväys] & '|' & "
                                                              "[Työvaihe] & '|' & Aliohjelma FROM Varastonmuutokset ORDER BY ID")))
            t << v.toString();
        return t;
    }

    // The texts go in as typed, with a decimal comma. The click runs the handler before it
    // returns, so the register can be read straight after this call.
    void osta(const char *numero, const char *kpl, const char *kplHinta, const char *yhthinta)
    {
        frmLisaaVarastoon d;
        d.kortisto = tuotteet;
        d.tuotenumero = QString::fromLatin1(numero);
        d.txtKpl->setText(QString::fromUtf8(kpl));
        d.txtKplHinta->setText(QString::fromUtf8(kplHinta));
        d.txtYhthinta->setText(QString::fromUtf8(yhthinta));
        d.cmdOK->click();
    }
};

TEST_F(StockDialogs, PurchaseAveragesThePriceAndLogsTheChange)
{
    // The new price is the average weighted by quantity: 10 at 2.00 and 10 at 3.00 give 50 / 20 =
    // 2.5, and 3 at 1.5 with 1 at 2.333 give 6.833 / 4 = 1.708. Negative stock takes no part in
    // the average: 25 / 10 = 2.5, although the stock itself rises from -5 to 5.
    const struct {
        QVariant varasto, hinta;
        const char *kpl, *kplHinta, *yhthinta;
        const char *odotettu;
    } cases[] = {
        {QVariant(), QVariant(), "10", "2,00", "", "10/10/20/2"},        // into no stock
        {10.0, 2.0, "10", "3,00", "", "20/10/30/2,5"},                  // 10 at 3.00 into 10 at 2.00
        {3.0, 1.5, "1", "2,333", "", "4/1/2,33/1,708"},                  // three decimals
        {-5.0, 1.0, "10", "", "25", "5/10/25/2,5"},                       // a total into negative stock
        {10.0, 2.0, "-10", "", "", "0/-10/0/2"},                          // stock to 0: price kept
    };
    // Each case gets its own product, so averages do not build on each other and log row n belongs
    // to product n.
    int n = 0;
    for (const auto &c : cases) {
        const QString numero = QString::number(++n);
        tuote(numero, c.varasto, c.hinta);
        osta(numero.toLatin1().constData(), c.kpl, c.kplHinta, c.yhthinta);
        EXPECT_EQ(osto(numero.toLatin1().constData()), QString::fromLatin1(c.odotettu)) << n;
    }
    const QStringList rivit = loki();
    ASSERT_EQ(rivit.size(), 5);
    // Null stock is logged as 0 before the change. The two empty parts are Numero and Päiväys,
    // which a purchase leaves blank.
    EXPECT_EQ(rivit.first(), QStringLiteral("1|1|0|10|10|||varastoonlisääminen|frmLisaaVarastoon"));
    EXPECT_EQ(rivit.last(), QStringLiteral("5|5|10|-10|0|||varastoonlisääminen|frmLisaaVarastoon"));
}

TEST_F(StockDialogs, PurchaseRefusesBothPricesAndAZeroQuantity)
{
    tuote(QStringLiteral("1"), 10.0, 2.0);
    // Taken after the product is inserted, so only the refused purchases could make a difference.
    const auto ennen = tiedostot();
    const struct {
        const char *kpl, *kplHinta, *yhthinta, *viesti;
    } cases[] = {
        {"10", "2", "20", "Anna joko yhteishinta tai kappalehinta"},
        {"0", "2", "", "Anna ostettu kappalemäärä"},
        {"abc", "", "", "Anna ostettu kappalemäärä"},
    };
    // Text that is not a number is treated like a zero quantity: "abc" gets the same message as
    // "0".
    for (const auto &c : cases) {
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        osta("1", c.kpl, c.kplHinta, c.yhthinta);
        EXPECT_EQ(hook::lastShown().text, QString::fromUtf8(c.viesti));
    }
    EXPECT_EQ(tiedostot(), ennen);
}

TEST_F(StockDialogs, StockResetZeroesTheTickedFieldsAndLogsOnlyTheStock)
{
    tuote(QStringLiteral("1"), 10.0, 2.0);
    tuote(QStringLiteral("2"), 3.0, 2.0);
    // The cases run on the same products and build on each other: the sold counters are already 0
    // in the second case because the first one cleared them. The log row counts are running totals
    // too. A stock reset adds one row for the whole register, not one for each product.
    const struct {
        const char *valinnat;
        const char *odotettu;  // Varastossa / Myyty kpl / Myyty mk / Menossa of product 1
        int lokirivit;
    } cases[] = {
        {"chkMyyty chkMyytyKpl", "10/0/0/2", 0},
        {"chkVarastossaKpl", "0/0/0/2", 1},
        {"chkMenossaKpl chkVarastossaKpl", "0/0/0/0", 2},
    };
    for (const auto &c : cases) {
        const QStringList valinnat = QString::fromLatin1(c.valinnat).split(u' ');
        hook::queueModal<frmNollaaVarasto>([&](frmNollaaVarasto &d) {
            // Each box is set both on and off, since the dialog still has the ticks of the
            // previous case.
            for (QCheckBox *b : d.findChildren<QCheckBox *>())
                b->setChecked(valinnat.contains(b->objectName()));
            hook::queueMsgBoxAnswer(platform::forms::vbNo);  // stays open
            d.cmdOK->click();
            hook::queueMsgBoxAnswer(platform::forms::vbYes);
            d.cmdOK->click();
        });
        QString kutsuja;
        // The hook receives the caller name given to NollaaVarasto. It is emptied after the call
        // because the lambda refers to a variable that lives only for this round.
        KoMuokkaa::nollauksenJalkeen = [&](const QString &k) { kutsuja = k; };
        KoMuokkaa::NollaaVarasto(QStringLiteral("frmTuote"));
        KoMuokkaa::nollauksenJalkeen = {};
        EXPECT_EQ(kutsuja, QStringLiteral("frmTuote"));
        EXPECT_EQ(sarake(tuotteet, QStringLiteral("SELECT Nz([Varastossa kpl], 0) & '/' & Nz([Myyty kpl], 0) & '/' & Nz([Myyty mk], 0) "
                                                  "& '/' & Nz([Menossa kpl], 0) FROM Tuotteet WHERE Tuotenumero = '1'")),
                  QVariantList{QString::fromLatin1(c.odotettu)})
            << c.valinnat;
        EXPECT_EQ(loki().size(), c.lokirivit) << c.valinnat;
    }
    // The row has no product number, and it is written even though the stock was already 0 before
    // this reset.
    EXPECT_EQ(loki().last(), QStringLiteral("2||0|0|0|||varaston nollaaminen|NollaaVarasto"));
    // The ticks stay as they were left; cancel changes nothing.
    EXPECT_TRUE(frmNollaaVarasto::instanssi().chkMenossaKpl->isChecked());
    // Two boxes are still ticked from the last case, so it is the cancel button alone that keeps
    // the register unchanged.
    const auto ennen = tiedostot();
    hook::queueModal<frmNollaaVarasto>([](frmNollaaVarasto &d) { d.cmdPeruuta->click(); });
    KoMuokkaa::NollaaVarasto(QStringLiteral("frmTuote"));
    EXPECT_EQ(tiedostot(), ennen);
}

TEST_F(StockDialogs, SalesCounterResetOfTheCustomerRegisterZeroesOnlyThePurchases)
{
    asiakas(QStringLiteral("7"), 3.0, 30.0);
    // These three globals choose the register that the sales reset works on, so they are changed
    // together before each call.
    KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
    KoAstuote::gKortistonTietokanta = asiakkaat;
    KoAstuote::gKortistonTaulu = QStringLiteral("Asiakkaat");
    hook::queueMsgBoxAnswer(platform::forms::vbNo);
    KoMuokkaa::NollaaMyyntitilasto();
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("3/30")});
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    KoMuokkaa::NollaaMyyntitilasto();
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Myyntitilaston nollaus"));
    EXPECT_EQ(laskurit(QStringLiteral("7")), QVariantList{QStringLiteral("0/0")});
    EXPECT_EQ(sarake(asiakkaat, QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = '7'")),
              QVariantList{QStringLiteral("Asiakas 7")});

    // The product register: Myyty kpl and Myyty mk only.
    tuote(QStringLiteral("1"), 10.0, 2.0);
    KoAstuote::gKortistonLaji = QStringLiteral("tuote");
    KoAstuote::gKortistonTietokanta = tuotteet;
    KoAstuote::gKortistonTaulu = QStringLiteral("Tuotteet");
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    KoMuokkaa::NollaaMyyntitilasto();
    // Only the 4 and the 40 from the insert become 0; the stock of 10 and the 2 in Menossa kpl
    // stay.
    EXPECT_EQ(sarake(tuotteet, QStringLiteral("SELECT [Varastossa kpl] & '/' & [Myyty kpl] & '/' & [Myyty mk] & '/' & "
                                              "[Menossa kpl] FROM Tuotteet")),
              QVariantList{QStringLiteral("10/0/0/2")});
    EXPECT_TRUE(loki().isEmpty());
}

TEST_F(StockDialogs, StockReducingKindIsStoredByTheDialog)
{
    hook::queueModal<frmVarastonVahentaminen>([](frmVarastonVahentaminen &d) {
        EXPECT_TRUE(d.optLaskusta->isChecked());
        d.optLahetteesta->setChecked(true);
        d.cmdOK->click();
    });
    frmVarastonVahentaminen::nayta();
    EXPECT_EQ(Tilasto::VarastoaVahentavaAsiakirja(), QStringLiteral("lähete"));
    // The second opening must show the stored choice, and a different choice followed by cancel
    // must not replace it.
    hook::queueModal<frmVarastonVahentaminen>([](frmVarastonVahentaminen &d) {
        EXPECT_TRUE(d.optLahetteesta->isChecked());
        d.optTilauksesta->setChecked(true);
        d.cmdPeruuta->click();
    });
    frmVarastonVahentaminen::nayta();
    EXPECT_EQ(Tilasto::VarastoaVahentavaAsiakirja(), QStringLiteral("lähete"));
}

}  // namespace
