// The price update: factors and roundings, the base price, the three kinds of set, the VAT-change
// mode by the pricing method, a run that is whole or nothing; and the unit-price settings dialogs
// writing the keys their readers read.
#include "registers/registers_fixture.h"

#include "foundation/session_globals.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "documents/document/entry_settings.h"
#include "registers/frmHinnoittaminen.h"
#include "registers/frmRivitila.h"
#include "registers/price_settings_dialogs.h"
#include "registers/price_update.h"
#include "registers/register_engine.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// Each test starts from the same three-product register, and a run goes through the real dialog.
// hinnoita queues the answers and starts the run, hinnat reads the resulting prices back.
class PriceUpdate : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        // The rows differ where the tests need it: B has no purchase price, A and C have the same
        // group in different letter case, and C has another VAT code than A and B.
        polku = register_("tuote", QStringLiteral("tuote.wtk"), {"Tuotenumero", "Tuoteryhmä", "Ostohinta", "Myyntihinta", "ALVkoodi"},
                          {{"A", "kahvi", 10.0, 99.0, 25.5}, {"B", "tee", QVariant(), 5.0, 25.5}, {"C", "Kahvi", 2.0, 3.0, 14.0}});
        // Must follow register_, because KoMuokkaa::Hinnoita is given no register and works on the
        // one in use.
        KoTiedosto::OtaKortistoKayttoon(false);
    }
    void TearDown() override
    {
        // The hook is global, so one left set here would throw inside a later test's run.
        KoMuokkaa::gHinnoiteltuRivi = {};
        RegistersFixture::TearDown();
    }

    // "&Hinnoita..." with the dialog set by `aseta`, then OK and Yes.
    void hinnoita(std::function<void(frmHinnoittaminen &)> aseta, bool virhe = false)
    {
        // The dialog is modal and runs inside Hinnoita, so everything done to it has to be queued
        // before that call.
        testhook::queueModal<frmHinnoittaminen>([=, this](frmHinnoittaminen &d) {
            // Unticked before aseta runs, so a test can still tick it.
            d.chkTeevarmuuskopio->setChecked(false);
            aseta(d);
            // The click on OK opens its message boxes before it returns, so their answers are
            // queued first and in order: Yes to the confirmation, then either an error report or
            // the closing box.
            testhook::queueMsgBoxAnswer(vbYes);
            if (virhe)
                expectReport();
            else
                testhook::queueMsgBoxAnswer(vbOK);
            d.cmdOK->click();
        });
        KoMuokkaa::Hinnoita(0);
    }

    // The prices come back as text, so 15.0 compares as "15".
    QStringList hinnat() const { return taulunArvot(polku, QStringLiteral("Tuotteet"), QStringLiteral("Myyntihinta")); }

    QString polku;
};

TEST(PriceRounding, FactorsAndRoundingsGiveThePricesOfTheExamples)
{
    using KoMuokkaa::pyoristettyHinta;
    // The product is 125.499999976, which two decimals turn into 125.50. The factor of the next
    // line is the reciprocal of this one and gives 2.9147..., so 2.91.
    EXPECT_EQ(pyoristettyHinta(124.0 * VareZevYht2::fe_yleisvalEiRaha(QStringLiteral("1,012096774")), 3), 125.50);
    EXPECT_EQ(pyoristettyHinta(2.95 * VareZevYht2::fe_yleisvalEiRaha(QStringLiteral("0,988047809")), 3), 2.91);
    // Rounding 2 gives whole numbers, and a half goes up: 13.50 becomes 14 while 13.49 falls to
    // 13.
    EXPECT_EQ(pyoristettyHinta(13.50, 2), 14.0);
    EXPECT_EQ(pyoristettyHinta(13.49, 2), 13.0);
    // Rounding 0 leaves every decimal in place.
    EXPECT_EQ(pyoristettyHinta(13.312435, 0), 13.312435);
    EXPECT_EQ(pyoristettyHinta(13.26, 1), 13.3);
}

TEST_F(PriceUpdate, ThePurchasePriceTimesTheFactorBecomesTheSalesPrice)
{
    hinnoita([](frmHinnoittaminen &d) {
        d.optOstohinta->setChecked(true);
        d.txtKerroin->setText(QStringLiteral("1,5"));
    });
    // A becomes 10 × 1.5 = 15. C's 2 × 1.5 is 3, the same as its old price, so A is the row that
    // shows the change.
    EXPECT_EQ(hinnat(), QStringList({"15", "5", "3"}));  // no purchase price: kept
    // The count covers the chosen rows, B included, although its price stayed as it was.
    EXPECT_EQ(testhook::lastShown().text, "Hinnoiteltu 3 tuotetta");
    EXPECT_EQ(testhook::lastShown().title, "HINNOITELTIIN 3 KPL");
    // The test picks no rounding, so this text also fixes the preset one at two decimals.
    EXPECT_EQ(testhook::shown().at(1).text,
              "Muutetaan myyntihinta kertomalla \nostohinta\nkertoimella 1,5 \npyöristys:2 desimaalin tarkkuus (esim. 13.31)\n"
              "rajaus: kaikki tuotteet\nAloitetaanko");
    // The factor is saved under the name of its box and with the decimal comma as typed.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(company + QStringLiteral("hinnoit2.oma"), {}, QStringLiteral("txtKerroin")), "1,5");
}

TEST_F(PriceUpdate, AProductGroupOrAConditionChoosesTheRows)
{
    hinnoita([](frmHinnoittaminen &d) {
        d.optTuoteryhma->setChecked(true);
        d.txtTuoteryhma->setText(QStringLiteral("KAHVI"));
        d.txtKerroin->setText(QStringLiteral("2"));
    });
    // The group is compared without regard to case: KAHVI takes both A (99 × 2) and C (3 × 2), and
    // leaves the tea alone.
    EXPECT_EQ(hinnat(), QStringList({"198", "5", "6"}));
    // Each run goes on from the prices the run before it left, so B is now 5 × 3 = 15 and the
    // other two stay doubled.
    hinnoita([](frmHinnoittaminen &d) {
        d.optEhto->setChecked(true);
        d.lstKentta->setCurrentText(QStringLiteral("Tuotenumero"));
        d.lstOperaattori->setCurrentText(QStringLiteral("alkaa"));
        d.txtEhto->setText(QStringLiteral("B"));
        d.txtKerroin->setText(QStringLiteral("3"));
    });
    EXPECT_EQ(hinnat(), QStringList({"198", "15", "6"}));
    hinnoita([](frmHinnoittaminen &d) {
        d.optTuoteryhma->setChecked(true);
        d.txtTuoteryhma->setText(QStringLiteral("kah*"));  // a whole value, no pattern
    });
    // Choosing no rows is not an error: the run ends with its usual box and a count of 0.
    EXPECT_EQ(testhook::lastShown().title, "HINNOITELTIIN 0 KPL");
    // The condition compares a numeric field with a word, so the run ends in a report and the
    // prices of the earlier runs stand.
    hinnoita([&](frmHinnoittaminen &d) {
        d.optEhto->setChecked(true);
        d.lstKentta->setCurrentText(QStringLiteral("ALVkoodi"));
        d.lstOperaattori->setCurrentText(QStringLiteral(">"));
        d.txtEhto->setText(QStringLiteral("paljon"));
    }, true);
    EXPECT_EQ(hinnat(), QStringList({"198", "15", "6"}));
}

TEST_F(PriceUpdate, TheVatChangeModeFollowsThePricingMethod)
{
    for (const bool netto : {false, true}) {
        VareZevYht2::se_IniKirjoita(company + QStringLiteral("perus.oma"), {}, QStringLiteral("HINNOITTELUTAPA"),
                                    netto ? QStringLiteral("netto") : QStringLiteral("brutto"));
        // The titles collected below must come from this round alone.
        testhook::clearShown();
        // The net method shows one message box that the gross method does not, so an answer is
        // queued for that round only.
        if (netto)
            testhook::queueMsgBoxAnswer(vbOK);
        testhook::queueModal<frmHinnoittaminen>([=](frmHinnoittaminen &d) {
            EXPECT_EQ(d.txtKerroin->text(), netto ? "0,988047809" : "1,012096774");
            EXPECT_EQ(d.lblALV255->isVisibleTo(&d), netto);
            EXPECT_TRUE(d.optEhto->isChecked());
            EXPECT_EQ(d.lstKentta->currentText(), "ALVkoodi");
            EXPECT_EQ(d.txtEhto->text(), "25.5");
            d.cmdPeruuta->click();
        });
        // Mode 2 opens the dialog with the factor and the condition ALVkoodi 25.5 already filled
        // in, whereas mode 0 leaves them to the user.
        KoMuokkaa::Hinnoita(2);
        // Keeps the message boxes and drops the other windows that were recorded, such as the
        // dialog itself.
        const QStringList laatikot = [] {
            QStringList t;
            for (const auto &s : testhook::shown())
                if (s.kind == testhook::Kind::MsgBox)
                    t << s.title;
            return t;
        }();
        EXPECT_EQ(laatikot, netto ? QStringList({"HINNOITTELUTAPANA ON NETTO. HINNAT ILMAN ARVONLISÄVEROA?"}) : QStringList());
    }
    // Both rounds were cancelled, so presetting the dialog must not have touched a price.
    EXPECT_EQ(hinnat(), QStringList({"99", "5", "3"}));
}

TEST_F(PriceUpdate, AFactorOfNothingIsRefusedAndAFailureHalfWayChangesNoPrice)
{
    testhook::queueModal<frmHinnoittaminen>([](frmHinnoittaminen &d) {
        d.txtKerroin->setText(QStringLiteral("0"));
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_EQ(testhook::lastShown().text, "Anna kerroin");
        // The refusal leaves the dialog open, and without this click the modal run would not end.
        d.cmdPeruuta->click();
    });
    KoMuokkaa::Hinnoita(0);
    // Throws when the count reaches 2, in the middle of the three rows. Had the work done before
    // that been kept, A would read 198 at the end.
    KoMuokkaa::gHinnoiteltuRivi = [](int rivit) {
        if (rivit == 2)
            throw platform::VbError(3026, QStringLiteral("Levy täynnä"));
    };
    testhook::queueModal<frmHinnoittaminen>([this](frmHinnoittaminen &d) {
        d.chkTeevarmuuskopio->setChecked(false);
        d.txtKerroin->setText(QStringLiteral("2"));
        testhook::queueMsgBoxAnswer(vbYes);
        expectReport();
        d.cmdOK->click();
    });
    KoMuokkaa::Hinnoita(0);
    EXPECT_EQ(hinnat(), QStringList({"99", "5", "3"}));
}

TEST_F(PriceUpdate, TheUnitPriceDialogsWriteTheKeysTheirReadersRead)
{
    // One dialog goes through three presses of OK: 16 decimals is cut to 15, a ticked calculation
    // without a target field is refused, and the third press is accepted without a box.
    testhook::queueModal<frmNettoAhinta>([](frmNettoAhinta &d) {
        EXPECT_EQ(d.txtDesim->text(), "2");
        d.txtDesim->setText(QStringLiteral("16"));
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_EQ(testhook::lastShown().text, "Suurin sallittu desimaalien määrän määritys on 15.");
        EXPECT_EQ(d.txtDesim->text(), "15");
        d.chkLaske->setChecked(true);
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_EQ(testhook::lastShown().text, "Valitse kenttä, johon netto-a-hinta laitetaan");
        d.lstKentta->setCurrentText(QStringLiteral("Nimike"));
        d.optRivisummasta->setChecked(true);
        d.cmdOK->click();
    });
    frmNettoAhinta::nayta();
    const QString ntoahin = QStringLiteral("ntoahin.oma");
    // The values are read through the invoice entry's own readers and not straight from the file,
    // so a key written under another name fails here.
    EXPECT_EQ(LsLaskunSyotto::lomakkeenArvo(ntoahin, QStringLiteral("chkLaske")), "1");
    EXPECT_EQ(LsLaskunSyotto::lomakkeenArvo(ntoahin, QStringLiteral("lstKentta")), "Nimike");
    EXPECT_EQ(LsLaskunSyotto::lomakkeenArvo(ntoahin, QStringLiteral("txtDesim")), "15");
    EXPECT_TRUE(LsLaskunSyotto::lomakkeenValinta(ntoahin, QStringLiteral("optRivisummasta")));

    // Without the entry's side windows the lists come from the company's register files.
    VareZevYht2::se_IniKirjoita(company + QStringLiteral("perus.oma"), {}, QStringLiteral("TUOTTEET"), QStringLiteral("tuote.wtk"));
    testhook::queueModal<frmMaaritaAhinta>([](frmMaaritaAhinta &d) {
        EXPECT_EQ(d.lstTkKentta->currentText(), "Myyntihinta");
        // The list offers more than the five columns filled in SetUp, and Myyntihinta2, chosen
        // below, is one of the others.
        EXPECT_EQ(d.lstTkKentta->count(), 25);
        EXPECT_EQ(d.lstAkKentta->currentText(), "");
        d.lstTkKentta->setCurrentText(QStringLiteral("Myyntihinta2"));
        d.cmdOK->click();
    });
    frmMaaritaAhinta::nayta();
    EXPECT_EQ(LsLaskunSyotto::lomakkeenArvo(QStringLiteral("ahinta.oma"), QStringLiteral("lstTkKentta")), "Myyntihinta2");
}

}  // namespace
