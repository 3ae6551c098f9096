// The header grids' edits in the entry window, headless and typed by key events: the values the
// main header refuses, payment-term codes read from the customer register, the row discount of the
// chosen extra field, and the reference number's FI and RF forms.
#include "entry_window_fixture.h"

#include "foundation/reference_numbers.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/header_edit_rules.h"
#include "platform/text/textfiles.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using namespace LsGlobaalit;
using platform::forms::DataGrid;

namespace {

class HeaderEdits : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        writeSettings({{QStringLiteral("OLETUSALVKOODI"), QStringLiteral("24%")},
                       {QStringLiteral("HINNOITTELUTAPA"), QStringLiteral("brutto")},
                       {QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("e")}});
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    }

    void TearDown() override
    {
        EntryWindowFixture::TearDown();
        resetArithmeticGlobals();
    }

    frmLasku &openShown()
    {
        frmLasku &w = open();
        w.show();
        return w;
    }

    // A product row with its amounts at gross prices.
    void rivi(const char *nimike, double maara, double hinta)
    {
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        const double brutto = maara * hinta;
        const double netto = std::round(brutto / 1.24 * 100) / 100;
        ++rivejaLisatty;
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, [a-hinta], [yhteensä mk], "
                                  "[netto mk], [alv %], [alv mk], [brutto mk], [Järjestys]) "
                                  "VALUES (?, ?, ?, ?, ?, ?, 24, ?, ?, ?)"),
                   {QStringLiteral("T%1").arg(rivejaLisatty), QString::fromUtf8(nimike), maara, hinta, brutto, netto,
                    brutto - netto, brutto, QString::number(rivejaLisatty)});
    }

    // "ale %/brutto mk" of every row in the bound order.
    static QStringList alennukset()
    {
        QStringList t;
        platform::dao::Recordset rs = datTuoterivit().Recordset.Clone();
        if (rs.RecordCount() == 0)
            return t;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs.Fields["ale %"].Value().toString() + u'/' + rs.Fields["brutto mk"].Value().toString();
        return t;
    }

    void riviAleKentassa(const QStringList &rivit)
    {
        platform::text::writeLines(company + QStringLiteral("monipale.oma"), rivit);
    }

    int rivejaLisatty = 0;
};

TEST(HeaderEditRules, WhatTheMainHeaderRefuses)
{
    struct Tapaus {
        int rivi;
        QVariant arvo;
        bool kuitti;
        bool hylataan;
    };
    const Tapaus tapaukset[] = {
        {0, "123", false, false},        {0, "0", false, false},         {0, "00123", false, true},
        {0, "", false, true},            {0, QVariant(), false, true},   {0, " 12", false, true},
        {0, "1 2", false, true},         {0, "12a", false, true},        {0, "1.5", false, true},
        {0, "1,5", false, true},         {0, "123K", true, false},       {0, "123", true, true},
        {0, "123k", true, true},         {0, "", true, true},            {1, "1.3.2025", false, false},
        {1, "", false, true},            {1, "31.2.2024", false, true},  {2, "mitä vain", false, false},
        {2, "", false, false},           {3, "", false, false},          {3, "   ", false, false},
        {3, "29.2.2024", false, false},  {3, "huomenna", false, true},   {4, "RF18 x", false, false},
        {5, "", false, false},           {6, "x", false, false},         {7, "1.3.2025", false, true},
        {7, "", false, true},            {8, "0", false, true},
    };
    for (const Tapaus &t : tapaukset)
        EXPECT_EQ(!LsLaskunSyotto::paaotsikonArvonHylkays(t.rivi, t.arvo, t.kuitti).isEmpty(), t.hylataan)
            << t.rivi << " '" << t.arvo.toString().toStdString() << "' kuitti " << t.kuitti;
    // The reason is what the status line says.
    EXPECT_EQ(LsLaskunSyotto::paaotsikonArvonHylkays(1, QStringLiteral("31.2.2027"), false),
              QStringLiteral("Päiväys 31.2.2027 ei ole kelvollinen."));
    EXPECT_EQ(LsLaskunSyotto::paaotsikonArvonHylkays(3, QStringLiteral("huomenna"), false),
              QStringLiteral("Päiväys huomenna ei ole kelvollinen."));
    EXPECT_EQ(LsLaskunSyotto::paaotsikonArvonHylkays(0, QStringLiteral("00123"), false),
              QStringLiteral("Numero 00123 ei kelpaa: anna kokonaisluku ilman etunollia."));
}

TEST_F(HeaderEdits, RefusedValuesLeaveTheArrayAndTheCellAsTheyWereWithoutAMessage)
{
    frmLasku &w = openShown();
    ASSERT_EQ(UserDataOts1.arvo(0), QStringLiteral("1"));
    const std::pair<int, const char *> tapaukset[] = {{0, "00123"}, {0, "12.5"},       {1, "31.2.2025"},
                                                      {3, "huomenna"}, {7, "1.3.2025"}, {8, "5"}};
    for (const auto &[rivi, teksti] : tapaukset) {
        const QVariant ennen = UserDataOts1(rivi, 1);
        const QString naytetty = w.grdOts1->Text(rivi, 1);
        kirjoitaSoluun(w.grdOts1, rivi, 1, QString::fromUtf8(teksti));
        EXPECT_FALSE(w.grdOts1->EditActive()) << teksti;
        EXPECT_EQ(UserDataOts1(rivi, 1), ennen) << teksti;
        EXPECT_EQ(w.grdOts1->Text(rivi, 1), naytetty) << teksti;
    }
    // An emptied number is refused too; a plain number is taken.
    w.grdOts1->moveTo(0, 1);
    ASSERT_TRUE(w.grdOts1->openEditor(QString()));
    EXPECT_FALSE(w.grdOts1->commitEdit());
    EXPECT_FALSE(w.grdOts1->EditActive());
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("1"));
    kirjoitaSoluun(w.grdOts1, 0, 1, QStringLiteral("123"));
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("123"));

    // A receipt's number ends with K.
    w.optKuitti->click();
    kirjoitaSoluun(w.grdOts1, 0, 1, QStringLiteral("123"));
    EXPECT_NE(UserDataOts1.arvo(0), QStringLiteral("123"));
    kirjoitaSoluun(w.grdOts1, 0, 1, QStringLiteral("123K"));
    EXPECT_EQ(UserDataOts1.arvo(0), QStringLiteral("123K"));
}

TEST_F(HeaderEdits, PaymentTermCodeIsLookedUpInTheRegisterAsATypedValue)
{
    frmLasku &w = openShown();
    ASSERT_EQ(UserDataOts1.arvo(1), QStringLiteral("1.2.2024"));
    {
        // The register changed after the window read its terms: the edit asks the register.
        auto db = platform::dao::Database::open(company + QStringLiteral("asiakas.wak"));
        db.Execute(QStringLiteral("UPDATE Maksuehdot SET Teksti = '10 vrk netto' WHERE Koodi = '2'"));
    }
    kirjoitaSoluun(w.grdOts1, 2, 1, QStringLiteral("#2"));
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("10 vrk netto"));
    EXPECT_EQ(VareZevYht2::pvmArvosta(UserDataOts1(3, 1)), QDate(2024, 2, 11));
    EXPECT_EQ(w.grdOts1->Text(2, 1), QStringLiteral("10 vrk netto"));

    // A quote in the code is part of the code: no term has it.
    kirjoitaSoluun(w.grdOts1, 2, 1, QStringLiteral("#2' OR '1'='1"));
    EXPECT_FALSE(UserDataOts1(2, 1).isValid());
    EXPECT_FALSE(UserDataOts1(3, 1).isValid());

    kirjoitaSoluun(w.grdOts1, 2, 1, QStringLiteral("#1"));
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("14 vrk netto"));
    EXPECT_EQ(VareZevYht2::pvmArvosta(UserDataOts1(3, 1)), QDate(2024, 2, 15));
    // Emptying the term empties the due date; a due date typed becomes the term.
    kirjoitaSoluun(w.grdOts1, 2, 1, QStringLiteral(" "));
    EXPECT_TRUE(UserDataOts1.arvo(3).isEmpty());
    kirjoitaSoluun(w.grdOts1, 3, 1, QStringLiteral("20.2.2024"));
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("per 20.2.2024"));
    kirjoitaSoluun(w.grdOts1, 3, 1, QStringLiteral(" "));
    EXPECT_TRUE(UserDataOts1.arvo(2).isEmpty());
}

TEST_F(HeaderEdits, RowDiscountTypedIntoTheChosenExtraFieldRecomputesEveryRow)
{
    rivi("Kahvi", 2, 10);
    rivi("Tee", 1, 5);
    riviAleKentassa({QStringLiteral("chkRiviAle = 1"), QStringLiteral("lstRiviAleLisatiedossa = Lisätieto4")});
    frmLasku &w = openShown();
    ASSERT_TRUE(w.grdOts3->isVisible());

    kirjoitaSoluun(w.grdOts3, 0, 1, QStringLiteral("50"));  // extra field 1: not the chosen one
    EXPECT_EQ(alennukset(), QStringList({"/20", "/5"}));

    kirjoitaSoluun(w.grdOts4, 0, 1, QStringLiteral("15"));  // extra field 4
    EXPECT_EQ(alennukset(), QStringList({"15/17", "15/4.25"}));
    EXPECT_EQ(w.pnlLoppusumma->text(), QStringLiteral("21,25"));
    EXPECT_EQ(UserDataSummat.arvo(5), QStringLiteral("21,25"));

    // The setting is read at every edit; without the check box nothing spreads.
    riviAleKentassa({QStringLiteral("chkRiviAle = 1"), QStringLiteral("lstRiviAleLisatiedossa = Lisätieto2"),
                     QStringLiteral("chkLaske = 0")});
    kirjoitaSoluun(w.grdOts3, 1, 1, QStringLiteral("10"));
    EXPECT_EQ(alennukset(), QStringList({"10/18", "10/4.5"}));
    riviAleKentassa({QStringLiteral("chkRiviAle = 0"), QStringLiteral("lstRiviAleLisatiedossa = Lisätieto2")});
    kirjoitaSoluun(w.grdOts3, 1, 1, QStringLiteral("20"));
    EXPECT_EQ(alennukset(), QStringList({"10/18", "10/4.5"}));
}

TEST_F(HeaderEdits, ReferenceNumberInNationalAndRfForm)
{
    // The reference is typed, not built from the document.
    writeSettings({{QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("ei")}});
    frmLasku &w = openShown();
    const QString kansallinen = QStringLiteral("1234567") + SEPA::ViitteenTarkiste(QStringLiteral("1234567"));
    const QString rf = SEPA::rf_RFviitteena(kansallinen);
    ASSERT_TRUE(rf.startsWith(QLatin1String("RF")));

    // A reference still being typed is converted.
    w.grdOts1->setFocus();
    w.grdOts1->moveTo(4, 1);
    ASSERT_TRUE(w.grdOts1->openEditor(kansallinen));
    gLaskuMuuttunut = false;
    w.cmdRFviitteeksi->click();
    EXPECT_EQ(UserDataOts1.arvo(4), rf);
    EXPECT_EQ(w.grdOts1->Text(4, 1), rf);
    EXPECT_TRUE(gLaskuMuuttunut);
    w.grdOts1->moveTo(2, 1);
    w.cmdRFviitteeksi->click();  // twice: the same
    EXPECT_EQ(UserDataOts1.arvo(4), rf);
    EXPECT_EQ(w.grdOts1->Row(), 2);

    w.cmdFIviitteeksi->click();
    EXPECT_EQ(UserDataOts1.arvo(4), kansallinen);
    w.cmdFIviitteeksi->click();  // a national reference stays
    EXPECT_EQ(UserDataOts1.arvo(4), kansallinen);
    EXPECT_EQ(w.grdOts1->Row(), 2);

    // An RF reference whose national part fails its check digit stays as it is.
    const QString huono = QStringLiteral("RF00 1234 567") +
                          QString::number((SEPA::ViitteenTarkiste(QStringLiteral("1234567")).toInt() + 1) % 10);
    UserDataOts1(4, 1) = huono;
    w.cmdFIviitteeksi->click();
    EXPECT_EQ(UserDataOts1.arvo(4), huono);

    // No reference: nothing to convert.
    UserDataOts1(4, 1) = QVariant();
    w.cmdRFviitteeksi->click();
    EXPECT_TRUE(UserDataOts1.arvo(4).isEmpty());
}

}  // namespace
