// Instalment invoicing: the plan's due dates, invoice dates and running texts, and the run that
// makes one invoice per instalment for the customer on screen or for every customer of a register.
#include "serial_fixture.h"

#include "orders/frmOsamaksu1.h"
#include "orders/frmOsamaksu2.h"
#include "orders/instalment_plan.h"
#include "platform/core/VbError.h"
#include "platform/forms/DataGrid.h"

#include <QListWidget>
#include <QRadioButton>

namespace {

using namespace LsGlobaalit;
using Osamaksu::Era;
using Osamaksu::Juokseva;
using Osamaksu::Parametrit;
using platform::forms::vbOK;
using platform::forms::vbYes;

// The dates are written without leading zeros, so the expected lists must say 3.1.2025 and not
// 03.01.2025.
QStringList erapaivat(const QList<Era> &erat)
{
    QStringList t;
    for (const Era &e : erat)
        t << e.erapaiva.toString(QStringLiteral("d.M.yyyy"));
    return t;
}

// Gives a plan that is complete except for what a test varies: instalments of 100, a fixed invoice
// date and a text for the second row. The values are texts as typed in the dialog, so parsing them
// is part of what the plan tests cover.
Parametrit parametrit(const char *kpl, const char *eka, const char *vali)
{
    Parametrit p;
    p.eriaKpl = QString::fromLatin1(kpl);
    p.eranSumma = QStringLiteral("100");
    p.ekaErapaiva = QString::fromLatin1(eka);
    p.vali = QString::fromUtf8(vali);
    p.lsPvm = QStringLiteral("1.1.2024");
    p.tokaTeksti = QStringLiteral("Vuokra");
    return p;
}

// Starting on the 28th already leads to month ends: 28.1.2024 is followed by 29.2, 31.3 and 30.4,
// whereas a start on the 15th keeps its day. A leap day moves to 28.2 in the next year, and two
// weeks from 20.12.2024 cross into 3.1.2025.
TEST(InstalmentPlan, DueDatesStepFromThePreviousOneAndStayAtMonthEnds)
{
    struct Tapaus {
        const char *kpl, *eka, *vali;
        QStringList odotettu;
    } tapaukset[] = {
        {"4", "28.1.2024", "1 kuukausi", {"28.1.2024", "29.2.2024", "31.3.2024", "30.4.2024"}},
        {"3", "15.1.2024", "1 kuukausi", {"15.1.2024", "15.2.2024", "15.3.2024"}},
        {"2", "30.11.2024", "3 kuukautta", {"30.11.2024", "28.2.2025"}},
        {"3", "31.3.2024", "1 vuosi", {"31.3.2024", "31.3.2025", "31.3.2026"}},
        {"2", "29.2.2024", "1 vuosi", {"29.2.2024", "28.2.2025"}},
        {"2", "20.12.2024", "2 viikkoa", {"20.12.2024", "3.1.2025"}},
        {"2", "20.12.2024", "joskus", {"20.12.2024", "20.12.2024"}},
        {"0", "1.1.2024", "1 viikko", {}},
        {"", "1.1.2024", "1 viikko", {}},
    };
    // The last three cases hold the limits: an interval that isn't understood ("joskus") adds
    // nothing, so the same date comes twice, and a count of zero or an empty count gives an empty
    // plan instead of an error.
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(std::string(t.eka) + " " + t.vali);
        EXPECT_EQ(erapaivat(Osamaksu::suunnitelma(parametrit(t.kpl, t.eka, t.vali), {})), t.odotettu);
    }
    // With valiPaivina set, the interval is the number of days in valiPaivaa and the named
    // interval, empty here, isn't needed: 1.1.2024 plus 10 days is 11.1.2024.
    Parametrit paivina = parametrit("2", "1.1.2024", "");
    paivina.valiPaivina = true;
    paivina.valiPaivaa = QStringLiteral("10");
    EXPECT_EQ(erapaivat(Osamaksu::suunnitelma(paivina, {})), QStringList({"1.1.2024", "11.1.2024"}));
}

TEST(InstalmentPlan, InvoiceDatesTextsAndAmounts)
{
    Parametrit p = parametrit("12,5", "15.1.2024", "1 kuukausi");
    p.juokseva = Juokseva::EraEriaKaikkiaan;
    p.ekaTeksti = QStringLiteral("Sopimus 5");
    QList<Era> erat = Osamaksu::suunnitelma(p, {});
    ASSERT_EQ(erat.size(), 12);  // the whole part of the count, which the texts show
    // The index is zero-based and the text one-based, so erat[2] reads "erä 3 / 12".
    EXPECT_EQ(erat[2].tokaTeksti, QStringLiteral("Vuokra erä 3 / 12"));
    EXPECT_EQ(erat[2].ekaTeksti, QStringLiteral("Sopimus 5"));
    // The twelfth invoice still has the date given in lsPvm: the invoice date doesn't follow the
    // due date until lsPvmSama is cleared below.
    EXPECT_EQ(erat[11].laskunPaiva, QDate(2024, 1, 1));
    EXPECT_EQ(erat[11].summa, 100.0);

    // The same parameters are reused, so what isn't set again carries over, including the monthly
    // interval and both texts. The amount has a blank between thousands and a decimal comma, and
    // must be read as 1234.5.
    p.eriaKpl = QStringLiteral("2");
    p.eranSumma = QStringLiteral("1 234,50");
    p.ekaErapaiva = QStringLiteral("15.12.2024");
    p.lsPvmSama = false;
    p.paiviaEnnen = QStringLiteral("14");
    p.kk = QStringLiteral("1");
    // With kk = 1 the month style starts from 1/2025 although the first due date is in December
    // 2024, and counts on to 2/2025. The other styles number the instalments, with or without the
    // total, and Ei leaves the text alone.
    const std::pair<Juokseva, QStringList> tekstit[] = {{Juokseva::KkVvvv, {"Vuokra 1/2025", "Vuokra 2/2025"}},
                                                        {Juokseva::EraEria, {"Vuokra 1 / 2", "Vuokra 2 / 2"}},
                                                        {Juokseva::Era, {"Vuokra 1", "Vuokra 2"}},
                                                        {Juokseva::Ei, {"Vuokra", "Vuokra"}}};
    for (const auto &[juokseva, odotettu] : tekstit) {
        p.juokseva = juokseva;
        erat = Osamaksu::suunnitelma(p, {});
        EXPECT_EQ(QStringList({erat[0].tokaTeksti, erat[1].tokaTeksti}), odotettu);
    }
    // The plan checked is the one from the last round of the loop. Its second due date is
    // 15.1.2025, and 14 days before that is 1.1.2025.
    EXPECT_EQ(erat[1].laskunPaiva, QDate(2025, 1, 1));
    EXPECT_EQ(erat[0].summa, 1234.5);

    // With tekstirivit off, both texts come from the first two rows passed in, and "Kuljetus"
    // doesn't appear in either. The running style is still Ei from the loop, so nothing is added
    // to them.
    p.tekstirivit = false;
    erat = Osamaksu::suunnitelma(p, {QStringLiteral("Pesukone"), QStringLiteral("Asennus"), QStringLiteral("Kuljetus")});
    EXPECT_EQ(QStringList({erat[1].ekaTeksti, erat[1].tokaTeksti}), QStringList({"Pesukone", "Asennus"}));

    p.ekaErapaiva = QStringLiteral("ensi kuussa");
    EXPECT_THROW(Osamaksu::suunnitelma(p, {}), platform::VbError);
}

// Drives the command through its menu action and its two modal dialogs. The dialogs open while the
// action runs, so a test passes in beforehand what is to be done in each of them.
class InstalmentInvoicing : public SerialFixture {
protected:
    // "&Maksuerälaskutus..." with three monthly instalments of 100 from 15.1.2024, "erä i / 3" on
    // the second row; `valitse` sets the second dialog before "&Luo"; `ennen` queues the boxes shown
    // before the dialogs, `lisa` those after.
    void maksuerat(std::function<void(frmOsamaksu2 &)> valitse, std::function<void(frmOsamaksu1 &)> muuta = {},
                   std::function<void()> ennen = {}, std::function<void()> lisa = {})
    {
        if (ennen)
            ennen();
        hook::queueModal<frmOsamaksu1>([muuta](frmOsamaksu1 &d) {
            d.txtEriaKpl->setText(QStringLiteral("3"));
            d.txtEranSumma->setText(QStringLiteral("100"));
            d.txtEkaErapaiva->setText(QStringLiteral("15.1.2024"));
            // Row 2 of the list is the monthly interval, as the due dates 15.1, 15.2 and 15.3 in
            // the tests below show. Reordering the list in the dialog would change what these
            // tests ask for.
            d.lstVali->setCurrentRow(2);
            d.optEraEria->setChecked(true);
            d.txtEkaTuoterivi->setText(QStringLiteral("Vuokrasopimus 12"));
            d.txtTokaTuoterivi->setText(QStringLiteral("Vuokra"));
            // The test's own changes come after the defaults and before the click, so they can
            // override any of the fields set above.
            if (muuta)
                muuta(d);
            d.cmdJatka->click();
        });
        hook::queueModal<frmOsamaksu2>([valitse](frmOsamaksu2 &d) {
            valitse(d);
            d.cmdLuo->click();
        });
        if (lisa)
            lisa();
        // The whole run takes place inside this call. Answers must be queued before it, and the
        // invoices can be read as soon as it returns.
        window->mnuOsamaksulaskutus->trigger();
    }
    void ruudulle(const char *asno, const char *nimi)
    {
        window->txtAsno->setText(QString::fromLatin1(asno));
        UserDataLaskOs(0, 1) = QString::fromUtf8(nimi);
    }
};

// The delivery customer 77 belongs to the screen, so it goes on the three invoices of customer 10,
// who is on screen, and Bertta's three have none. Numbering runs through one customer's
// instalments before the next customer begins.
TEST_F(InstalmentInvoicing, TwoCustomersTimesThreeInstalmentsAreSixConsecutiveInvoicesTheFirstCustomersFirst)
{
    jasen({{"Numero", "10"}, {"Nimi", "Aino"}});
    jasen({{"Numero", "11"}, {"Nimi", "Bertta"}});
    ruudulle("10", "Aino");
    window->txtToimAsno->setText(QStringLiteral("77"));
    UserDataToimOs(0, 1) = QStringLiteral("Varasto");
    hook::Scope vastaukset;
    maksuerat([&](frmOsamaksu2 &d) {
        EXPECT_EQ(d.optAsiakkaalle->text(), QStringLiteral("Asiakkaalle Aino"));
        EXPECT_EQ(d.dat.Recordset.RecordCount(), 3);
        d.optKaikille->setChecked(true);
        d.txtAsiakaskortisto->setText(jasenet);
    });
    EXPECT_EQ(laskut(), QStringList({"1/10/Aino/77/Varasto/per 15.1.2024/15.1.2024/100",
                                     "2/10/Aino/77/Varasto/per 15.2.2024/15.2.2024/100",
                                     "3/10/Aino/77/Varasto/per 15.3.2024/15.3.2024/100",
                                     "4/11/Bertta///per 15.1.2024/15.1.2024/100",
                                     "5/11/Bertta///per 15.2.2024/15.2.2024/100",
                                     "6/11/Bertta///per 15.3.2024/15.3.2024/100"}));
    // Invoice 5 is Bertta's second instalment. The first row is text alone, with quantity and
    // price 0, and the second carries the amount as 1 × 100.
    EXPECT_EQ(rivit("5"), QStringList({"Vuokrasopimus 12/0/0", "Vuokra erä 2 / 3/1/100"}));
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Count(*) FROM Reskontra")), QStringList{"6"});
    EXPECT_EQ(tekstit(QStringLiteral("SELECT DISTINCT Päivämäärä FROM Laskuotsikot")), QStringList{"1.2.2024"});
    EXPECT_EQ(lsno(), QStringLiteral("6"));
    EXPECT_TRUE(boundRows().isEmpty());
}

// The products on screen lend only their names: 1 × 900 and 2 × 50 are replaced, the first row by
// zeros and the last by 1 × 100. Invoice dates are 14 days before the due dates, so 15.1 gives
// 1.1, 15.2 gives 1.2 and 15.3 gives 1.3.
TEST_F(InstalmentInvoicing, TheScreenRowsCarryTheAmountOnTheLastForTheCustomerOnScreen)
{
    asiakas({{"Numero", "10"}, {"Nimi", "Aino"}});
    ruudulle("10", "Aino");
    pohja({{"Pesukone", 1, 900}, {"Asennus", 2, 50}});
    hook::Scope vastaukset;
    maksuerat([](frmOsamaksu2 &) {},
              [](frmOsamaksu1 &d) {
                  d.optTuoterivitLsIkkunasta->setChecked(true);
                  d.optLsPvmPaiviaEnnenEp->setChecked(true);
                  d.txtLsPvmPaiviaEnnenEp->setText(QStringLiteral("14"));
              });
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero & '/' & Päivämäärä & '/' & Loppusumma FROM Laskuotsikot ORDER BY "
                                     "Val(Laskunnumero)")),
              QStringList({"1/1.1.2024/100", "2/1.2.2024/100", "3/1.3.2024/100"}));
    EXPECT_EQ(rivit("3"), QStringList({"Pesukone/0/0", "Asennus/1/100"}));
}

TEST_F(InstalmentInvoicing, ThePlanAsEditedInTheGridAndARegisterChosenWithItsCaseKept)
{
    // The file name has a capital letter on purpose: the path must come back from the dialog
    // unchanged, because a lower-cased one names no file where the file system tells case apart.
    const QString kortisto = company + QStringLiteral("Jasenet2025.wak");
    ASSERT_TRUE(QFile::copy(jasenet, kortisto));
    asiakas({{"Numero", "11"}, {"Nimi", "Bertta"}}, kortisto);
    ruudulle("11", "Bertta");
    hook::Scope vastaukset;
    maksuerat([&](frmOsamaksu2 &d) {
        hook::queueFileName(kortisto);
        d.cmdSelaa->click();
        EXPECT_EQ(d.txtAsiakaskortisto->text(), kortisto);
        d.optKaikille->setChecked(true);
        // This is the recordset behind the dialog's grid. The second instalment is changed as an
        // edit in the grid would change it, and since the invoices come out as 100, 55,5 and 100,
        // the run must read the plan from here and not calculate it anew.
        platform::dao::Recordset &plan = d.dat.Recordset;
        plan.MoveFirst();
        plan.MoveNext();
        plan.Edit();
        plan.Fields["Summa"].setValue(55.5);
        plan.Update();
    });
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Loppusumma FROM Laskuotsikot ORDER BY Val(Laskunnumero)")),
              QStringList({"100", "55,5", "100"}));
}

TEST_F(InstalmentInvoicing, NoNumberOnScreenIsAskedAndTheCustomerOnScreenThenGetsNothing)
{
    asiakas({{"Numero", "10"}, {"Nimi", "Aino"}});
    pohja({{"Jäsenmaksu", 1, 50}});
    hook::Scope vastaukset;
    // The question is put before the first dialog opens, hence the `ennen` step. The second dialog
    // is then accepted without choosing optKaikille, and although customer 10 is in the register,
    // no invoice is made.
    maksuerat([](frmOsamaksu2 &) {}, {}, [] { hook::queueMsgBoxAnswer(vbYes); });
    EXPECT_EQ(hook::shown()[0].text, QStringLiteral("Asiakasnumero on tyhjä. Luodaanko osamaksulaskut koko "
                                                    "asiakaskortistolle?"));
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_TRUE(boundRows().isEmpty());
}

TEST_F(InstalmentInvoicing, AFirstDueDateThatIsNoDateIsReportedAndNothingIsMade)
{
    asiakas({{"Numero", "10"}, {"Nimi", "Aino"}});
    ruudulle("10", "Aino");
    hook::Scope vastaukset;
    hook::queueModal<frmOsamaksu1>([](frmOsamaksu1 &d) {
        d.txtEriaKpl->setText(QStringLiteral("3"));
        d.txtEkaErapaiva->setText(QStringLiteral("ensi kuussa"));
        d.cmdJatka->click();
    });
    // The error dialog follows the first dialog directly, so no answer is queued for the second
    // one.
    hook::queueModal<frmPulma>([](frmPulma &d) { d.cmdOK->click(); });
    window->mnuOsamaksulaskutus->trigger();
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_EQ(window->txtAsno->text(), QStringLiteral("10"));  // the screen as it was
}

TEST_F(InstalmentInvoicing, AFailedSaveIsNamedAtTheEndAndTheRunGoesOn)
{
    asiakas({{"Numero", "10"}, {"Nimi", "Aino"}});
    ruudulle("10", "Aino");
    int otsikoita = 0;
    // The hook is called with the name of each save step. The counter grows only on "otsikko", so
    // the exception hits the header of the second invoice and no other.
    window->tallennuksenKoe = [&](const QString &k) {
        if (k == QLatin1String("otsikko") && ++otsikoita == 2)
            throw platform::VbError(61, QStringLiteral("Levy täynnä"));
    };
    hook::Scope vastaukset;
    maksuerat([](frmOsamaksu2 &) {}, {}, {}, [] {
        hook::queueModal<frmPulma>([](frmPulma &d) { d.cmdOK->click(); });
        hook::queueMsgBoxAnswer(vbOK);
    });
    // Number 2 isn't given to the next invoice: the third instalment keeps number 3, and the
    // closing message names the one that is absent by its number and customer.
    EXPECT_EQ(tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskunnumero)")),
              QStringList({"1", "3"}));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tallentamatta jäi:\r\nlasku 2 (asiakas 10)"));
}

}  // namespace
