// Readable lines of payment-file records, parts of names and the rental-place columns.
#include "reporter_fixture.h"
#include "foundation/name_parts.h"
#include "foundation/payment_record_summary.h"
#include "foundation/rental_places.h"
#include "foundation/text_fields.h"
#include "utf8_text.h"

using namespace VareZevYht2;
using namespace VareZevYhteinen;
namespace testhook = platform::forms::testhook;

namespace {

// A 90-character record with the texts at their 1-based positions, blanks elsewhere.
QString tietue(std::initializer_list<std::pair<int, const char *>> kentat)
{
    // Positions past a text stay blank, which the summaries must treat as missing values.
    QString r(90, u' ');
    // qstrlen counts bytes while replace counts characters, so the texts must be plain ASCII. They
    // must also end by position 90, or the record grows longer.
    for (const auto &[kohta, teksti] : kentat)
        r.replace(kohta - 1, qstrlen(teksti), QString::fromUtf8(teksti));
    return r;
}

using Yhteenvedot = ReporterFixture;

TEST_F(Yhteenvedot, RecordSummaries)
{
    QStringList raportti;
    // Type 0 has its date as year, month and day right after the type: 250105 becomes 5.1.2025.
    // The text at position 8 does not appear in the summary.
    EXPECT_EQ(fe_SuoraveloitusYhteenveto(tietue({{1, "0250105"}, {8, "123000"}, {14, "123456789"}, {24, "ABCDEFGHI"}}),
                                         raportti),
              "5.1.2025, 123456789, ABCDEFGHI");

    // The amount at 78 is in cents, so 0000123456 shows as 1234,56, and the reference at 44 loses
    // its leading zeros. The summary reorders the fields, starting with the one at 64.
    const QString maksu = tietue({{1, "3"},
                                  {22, "241231"},
                                  {44, "00000000001234567890"},
                                  {64, "RF1234567890"},
                                  {78, "0000123456"},
                                  {88, "1"},
                                  {90, "A"}});
    const QString odotettu = "RF1234567890 1234567890           31.12.2024 1  A     1234,56";
    EXPECT_EQ(fe_SuoraveloitusYhteenveto(maksu, raportti), odotettu);
    QString veloitus = maksu;
    // Type 5 shares the layout of type 3, so changing the first character must leave the summary
    // as it was.
    veloitus[0] = u'5';
    EXPECT_EQ(fe_SuoraveloitusYhteenveto(veloitus, raportti), odotettu);
    EXPECT_TRUE(raportti.isEmpty());

    // A type 9 record adds a ruled line to the report even when its own summary is empty because
    // every count and sum is zero.
    EXPECT_EQ(fe_SuoraveloitusYhteenveto(tietue({{1, "9"},
                                                 {2, "000000"},
                                                 {8, "00000000000"},
                                                 {19, "000000"},
                                                 {25, "00000000000"},
                                                 {36, "000000"},
                                                 {42, "00000000000"}}),
                                         raportti),
              "");
    EXPECT_EQ(raportti, QStringList {QString(80, u'-')});
    // Counts and sums come in pairs at 2 and 8, 19 and 25, 36 and 42. A blank pair is left out
    // just like a zero one, and 00000012345 is 123,45.
    EXPECT_EQ(fe_SuoraveloitusYhteenveto(
                  tietue({{1, "9"}, {2, "000003"}, {8, "00000012345"}, {36, "000001"}, {42, "00000000500"}}), raportti),
              t("Tapahtumia 3 kpl, maksuja 123,45e, epäonnistuneita suoraveloituksia 1 kpl, 5,00e "));
    EXPECT_EQ(fe_SuoraveloitusYhteenveto(tietue({{1, "9"}, {19, "000002"}, {25, "00000000001"}}), raportti),
              "oikaisuja 2 kpl, 0,01e");
    EXPECT_EQ(fe_SuoraveloitusYhteenveto(tietue({{1, "9"}, {2, "000004"}}), raportti), "Tapahtumia 4 kpl");
    // One line for each of the four type 9 records so far; the other types added none.
    EXPECT_EQ(raportti.size(), 4);

    EXPECT_EQ(fe_SuoraveloitusYhteenveto("X tietue, ", raportti), "X tietue, ");
    EXPECT_EQ(fe_SuoraveloitusYhteenveto("", raportti), "");
    // Fields beyond the end of a short record read as empty but keep their column widths. The date
    // shows as ..20 because the century is written in front of a missing year.
    EXPECT_EQ(fe_SuoraveloitusYhteenveto("3", raportti),
              va("", 12) + " " + va("", 20) + " " + va("..20", 10) + "      " + oi("0,00", 11));
}

TEST(Nimet, NameParts)
{
    // The order tells where the wanted part stands: "ensin" means first, empty means last. Wanted
    // last, the first names are everything after the first word, but a surname is just the last
    // word, hence Maria. An unknown part or order gives an empty text, as does a first name sought
    // in a single word.
    const struct {
        const char *nimi, *osa, *jarjestys, *tulos;
    } rivit[] = {
        {"Virtanen Anna Maria", "etunimi", "", "Anna Maria"},
        {"Virtanen Anna Maria", "sukunimi", "", "Maria"},
        {"Anna Maria Virtanen", "etunimi", "ensin", "Anna Maria"},
        {"Virtanen Anna Maria", "sukunimi", "ensin", "Virtanen"},
        {"Virtanen  Anna ", "etunimi", "", "Anna"},
        {"Virtanen", "etunimi", "", ""},
        {"Virtanen Anna", "nimi", "", ""},
        {"Virtanen Anna", "etunimi", "lopuksi", ""},
    };
    for (const auto &r : rivit)
        EXPECT_EQ(fe_NimenOsa(t(r.nimi), r.osa, r.jarjestys), t(r.tulos))
            << r.nimi << " " << r.osa << " " << r.jarjestys;
}

TEST_F(Yhteenvedot, RentalPlaceColumns)
{
    const QString viesti = t("Valitse siten, että kahdessa sarakkeessa ei ole samaa vuokrapaikkaa!");
    // Empty columns never count as equal. The second list repeats A1 in its eighth place, which is
    // beyond the seven compared, and a list shorter than twelve is accepted.
    EXPECT_FALSE(fe_SamaVuokrapaikka7({"A1", "A2", "", "", "B1", "B2", "C1"}));
    EXPECT_FALSE(fe_SamaVuokrapaikka7({"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A1"}));
    EXPECT_FALSE(fe_SamaVuokrapaikka12({"A1"}));

    // The answer is queued first because a duplicate opens a message box during the call.
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_TRUE(fe_SamaVuokrapaikka7({"A1", "A2", "", "B1", "", "A2", "C1"}));
    EXPECT_EQ(testhook::lastShown().text, viesti);

    QStringList kaksitoista;
    for (int i = 0; i < 12; ++i)
        kaksitoista.append(QString("P%1").arg(i));
    EXPECT_FALSE(fe_SamaVuokrapaikka12(kaksitoista));
    // The first and last of the twelve are now equal, so the comparison must reach the end of the
    // list and not stop at neighbours.
    kaksitoista[11] = "P0";
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_TRUE(fe_SamaVuokrapaikka12(kaksitoista));
    // Two boxes for two duplicates, so the lists without one showed no message.
    EXPECT_EQ(testhook::shown().size(), 2);
}

}  // namespace
