// Product-row fields for print layouts: NIMIKE(3) and its like.
#include "entry_screen_fixture.h"

#include "foundation/error_reporter.h"
#include "foundation/frmPulma.h"
#include "documents/screen/row_print_fields.h"
#include "platform/forms/testhook.h"

#include <QLocale>
#include <gtest/gtest.h>

using LsLaskunSyotto::EnnenSulkua;
using LsLaskunSyotto::SulunNumero;
using LsLaskunSyotto::TuoterivinLuukku;

namespace {

// Checks how a print layout's reference to a product row becomes text. A reference such as
// NIMIKE(3) is first split into a field name and a row number, and the pair is then looked up
// among the rows of the entry grid. The field tests share three rows that SetUp writes, with the
// first left as the current one. The last test asks for an unknown name and expects empty text and
// a problem report.
class RowPrintFieldsTest : public EntryScreenFixture {
protected:
    void SetUp() override
    {
        EntryScreenFixture::SetUp();
        // Keys are grid columns, and a column left out stays empty. The rows differ on purpose: T2
        // has zeros in columns 3 and 7, which print as empty text, and T1 has more decimals than
        // some columns print.
        lisaaRivi({{0, "T1"}, {2, "Ensimmäinen"}, {3, 2.0}, {4, "kpl"}, {5, 12.3456}, {6, 12.345}, {10, 24.0}});
        lisaaRivi({{0, "T2"}, {2, "Toinen"}, {3, 0.0}, {5, 12.3}, {7, 0.0}, {12, 1234.5}});
        lisaaRivi({{0, "T3"}, {1, "R"}, {2, "Kolmas"}, {3, 1.5}, {13, "3000"}});
        ruutu.rivit.MoveFirst();
    }
};

TEST_F(RowPrintFieldsTest, VariableSplitsIntoNameAndRow)
{
    struct Tapaus {
        QString muuttuja, nimi;
        qint16 rivi;
    };
    // The name is what precedes the first opening bracket, and without a bracket it is empty. The
    // row is 0 when the closing bracket is missing, the content is no number or it does not fit
    // qint16 (99999 is above 32767). A comma reads as a decimal sign, so "2,6" rounds to 3.
    const Tapaus tapaukset[] = {
        {"NIMIKE(3)", "NIMIKE", 3},    {"a-hinta( 12 )", "a-hinta", 12}, {"NIMIKE", "", 0},
        {"NIMIKE(x)", "NIMIKE", 0},    {"NIMIKE(3", "NIMIKE", 0},        {"NIMIKE)3(", "NIMIKE)3", 0},
        {"NIMIKE(99999)", "NIMIKE", 0}, {"alv_mk(2,6)", "alv_mk", 3},     {"", "", 0},
    };
    for (const Tapaus &t : tapaukset) {
        EXPECT_EQ(EnnenSulkua(t.muuttuja), t.nimi) << t.muuttuja.toStdString();
        EXPECT_EQ(SulunNumero(t.muuttuja), t.rivi) << t.muuttuja.toStdString();
    }
}

TEST_F(RowPrintFieldsTest, FieldTextsForPrinting)
{
    struct Tapaus {
        QString kentta;
        qint16 rivi;
        QString teksti;
    };
    // Rows count from 1, and rows 0, -1 and 4 give empty text. A unit price keeps two to four
    // decimals (12,30 and 12,3456), while sums are rounded to two, so 12.345 becomes 12,35.
    const Tapaus tapaukset[] = {
        {"NIMIKE", 3, "Kolmas"},      {"nimike", 1, "Ensimmäinen"}, {"Nimike", 4, ""},
        {"Nimike", 0, ""},            {"Nimike", -1, ""},           {"", 1, ""},
        {"a-hinta", 1, "12,3456"},    {"A-HINTA", 2, "12,30"},      {"yhteensä mk", 1, "12,35"},
        {"brutto mk", 2, "1234,50"},  {"määrä", 2, ""},             {"Määrä", 3, "1,5"},
        {"alv %", 1, "24"},           {"ale %", 2, ""},             {"alv mk", 3, ""},
        {"tuoteryhmä", 1, ""},        {"Tuoteryhmä", 3, "R"},       {"kp-tili", 3, "3000"},
        {"yksikkö", 1, "kpl"},
    };
    for (const Tapaus &t : tapaukset)
        EXPECT_EQ(TuoterivinLuukku(t.kentta, t.rivi), t.teksti) << t.kentta.toStdString() << " " << t.rivi;
    // The row grid's current row stays where it was.
    EXPECT_EQ(kentta(0).toString(), "T1");
}

TEST_F(RowPrintFieldsTest, DecimalCommaWhateverTheDesktopLocale)
{
    // The default locale is shared by the whole process, so it is copied here and put back at the
    // end; otherwise later tests would run under the C locale.
    const QLocale ennen;
    for (const QLocale &kieli : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        QLocale::setDefault(kieli);
        EXPECT_EQ(TuoterivinLuukku("a-hinta", 1), "12,3456");
        EXPECT_EQ(TuoterivinLuukku("a-hinta", 2), "12,30");
        EXPECT_EQ(TuoterivinLuukku("yhteensä mk", 1), "12,35");
        EXPECT_EQ(TuoterivinLuukku("Määrä", 3), "1,5");
    }
    QLocale::setDefault(ennen);
}

TEST_F(RowPrintFieldsTest, NameThatIsNoRowFieldIsReported)
{
    // Queued before the call, because the problem dialog is modal and the lookup does not return
    // until something closes it.
    platform::forms::testhook::queueModal<frmPulma>([](frmPulma &d) {
        if (d.isVisible())
            d.cmdOK->click();
    });
    // Not a row field, even though the buffer's own query could reach it by that name.
    EXPECT_EQ(TuoterivinLuukku("Tuotenumero] FROM x --", 1), "");
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains("frmLasku:TuoterivinLuukku"));
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains("3265"));
}

}  // namespace
