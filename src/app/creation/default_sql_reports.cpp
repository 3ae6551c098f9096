/*
 * Fills a company folder with nine ready-made SQL reports. A fixed table holds the title,
 * questions, default answers and query of each report; oletusSQLkyselynRivit turns one entry into
 * the lines of a form values file, and AlustaSQLkysely1 writes those lines for each file that is
 * not there yet. An entry's place in the table decides its file number, so the table, the line
 * builder and the writing loop have to agree on the range 1 … 9.
 */
#include "app/creation/default_sql_reports.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/text/textfiles.h"

#include <QDate>
#include <array>

namespace QmvAloitus {

namespace {

// One report as the table holds it, before the year is filled in.
struct OletusKysely {
    // Written twice in the file: alone as txtOtsikko and after the report number in cboKysely.
    QString otsikko;
    // Place i of the questions and of the answers belongs to the marker %(i+1) of the query, so in
    // "Asiakkaan laskut" the customer number is %1 and the two dates are %2 and %3. Unused places
    // are empty texts.
    std::array<QString, 3> kysymys;
    std::array<QString, 3> vastaus;  // "<vuosi>" stands for the year the file is written in
    QString kysely;                  // "¿" in place of each line break
};

// Entry 0 becomes sqlkysely1.oma and entry 8 sqlkysely9.oma. Moving an entry changes the number of
// its report for new folders, while folders that already have the files keep the old order. The
// table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::array<OletusKysely, 9> &oletusKyselyt()
{
    static const std::array<OletusKysely, 9> kyselyt = {{
    {QStringLiteral("Asiakkaan laskut"),
     {QStringLiteral("Asiakasnumero"), QStringLiteral("Alkupäivä"), QStringLiteral("Loppupäivä")},
     {QStringLiteral("1001"), QStringLiteral("1.1.<vuosi>"), QStringLiteral("31.12.<vuosi>")},
     QStringLiteral("SELECT Laskunnumero, Päivämäärä, Loppusumma FROM Laskuotsikot WHERE Asiakasnumero = '%1' AND CDate([Päivämäärä]) BETWEEN DateValue('%2') AND DateValue('%3')")},
    {QStringLiteral("Laskutuslista 2"),
     {QStringLiteral("Alkupäivä"), QStringLiteral("Loppupäivä"), QString()},
     {QStringLiteral("1.1.<vuosi>"), QStringLiteral("31.12.<vuosi>"), QString()},
     QStringLiteral("SELECT Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Viitenumero, Eräpäivä, Loppusumma FROM Laskuotsikot WHERE CDate([Päivämäärä]) BETWEEN DateValue('%1') AND DateValue('%2')")},
    {QStringLiteral("Pankkikorttimyynnit"),
     {QStringLiteral("Alkupäivä"), QStringLiteral("Loppupäivä"), QString()},
     {QStringLiteral("1.1.<vuosi>"), QStringLiteral("31.12.<vuosi>"), QString()},
     QStringLiteral("SELECT Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Loppusumma FROM Laskuotsikot WHERE Right([Laskunnumero],1) = 'K' AND Viitteemme = 'PK' AND CDate([Päivämäärä]) BETWEEN DateValue('%1') AND DateValue('%2')")},
    {QStringLiteral("Tuotteen myynti"),
     {QStringLiteral("Tuotenumero"), QStringLiteral("Alkupäivä"), QStringLiteral("Loppupäivä")},
     {QStringLiteral("1001"), QStringLiteral("1.1.<vuosi>"), QStringLiteral("31.12.<vuosi>")},
     QStringLiteral("SELECT [Tuoterivit].Päivämäärä, [Tuoterivit].Asiakasnumero, [Laskuotsikot].Laskutusnimi AS [Asiakkaan nimi], [Tuoterivit].Määrä, [Tuoterivit].Yksikkö, [Tuoterivit].[a-hinta], [Tuoterivit].[yhteensä mk] AS yhteensä, [Tuoterivit].[alv mk] AS alv, [Tuoterivit].[brutto mk] AS brutto FROM Tuoterivit INNER JOIN Laskuotsikot ON Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE Tuoterivit.Tuotenumero = '%1' AND CDate(Tuoterivit.[Päivämäärä]) BETWEEN DateValue('%2') AND DateValue('%3')")},
    {QStringLiteral("Laskutuslista"),
     {QStringLiteral("Päivämäärä"), QString(), QString()},
     {QStringLiteral("9.2.2024"), QString(), QString()},
     QStringLiteral("SELECT¿[Laskunnumero] AS Lsno,¿[Päivämäärä] AS Pvm,¿[Laskutusnimi] AS Asiakas,¿[Viitenumero],¿[Eräpäivä],¿[Loppusumma] AS Euroa,¿IIF( TRIM('' & [Lisätieto3]) <> \"\" , \"e-Lasku\" , IIF( TRIM('' & [Lisätieto4]) <> \"\" , \"pdf\" , \"\") ) AS LsToim¿FROM [Laskuotsikot]¿WHERE¿CDate([Päivämäärä]) BETWEEN DateValue('%1') AND DateValue('%1') ¿ORDER BY val([Laskunnumero]) ASC")},
    {QStringLiteral("Myynti tuoteryhmittäin"),
     {QStringLiteral("Alkupäivä"), QStringLiteral("Loppupäivä"), QString()},
     {QStringLiteral("1.1.<vuosi>"), QStringLiteral("31.12.<vuosi>"), QString()},
     QStringLiteral("SELECT Tuoteryhmä, Sum([brutto mk]) AS [Verollinen myynti] FROM Tuoterivit WHERE CDate([Päivämäärä]) BETWEEN DateValue('%1') AND DateValue('%2') GROUP BY Tuoteryhmä ORDER BY Tuoteryhmä")},
    {QStringLiteral("Myyjän avoimet"),
     {QStringLiteral("Myyjä"), QString(), QString()},
     {QStringLiteral("NN"), QString(), QString()},
     QStringLiteral("SELECT Laskuotsikot.Laskunnumero, Laskuotsikot.Päivämäärä, Laskuotsikot.Asiakasnumero, Laskuotsikot.Laskutusnimi AS [Asiakkaan nimi], Reskontra.[Laskutettu mk] AS Laskutettu, Reskontra.[Avoinna mk] AS Avoinna FROM Laskuotsikot INNER JOIN Reskontra ON Laskuotsikot.Laskuntunniste = Reskontra.Laskuntunniste WHERE Laskuotsikot.Viitteemme = '%1' AND Reskontra.[Avoinna mk] > 0 AND (Reskontra.Tila = '1' OR Reskontra.Tila = '2')")},
    {QStringLiteral("Myyjien avoimet"),
     {QString(), QString(), QString()},
     {QString(), QString(), QString()},
     QStringLiteral("SELECT Laskuotsikot.Viitteemme AS Myyjä, Sum(Reskontra.[Avoinna mk]) AS Avoinna FROM Laskuotsikot INNER JOIN Reskontra ON Laskuotsikot.Laskuntunniste = Reskontra.Laskuntunniste WHERE Reskontra.[Avoinna mk] > 0 AND (Reskontra.Tila = '1' OR Reskontra.Tila = '2') GROUP BY Laskuotsikot.Viitteemme ORDER BY Laskuotsikot.Viitteemme")},
    {QStringLiteral("Tuoteryhmien kuukausimyynnit"),
     {QStringLiteral("Vuosi"), QString(), QString()},
     {QStringLiteral("<vuosi>"), QString(), QString()},
     QStringLiteral("TRANSFORM Sum([netto mk]) AS Myynti SELECT Tuoteryhmä FROM Tuoterivit WHERE DatePart('yyyy',Päivämäärä) = %1 GROUP BY Tuoteryhmä ORDER BY Tuoteryhmä PIVOT DatePart('m',Päivämäärä)")},
    }};
    return kyselyt;
}

// The lines of report file n (1 … 9), its date answers in the given year.
QStringList oletusSQLkyselynRivit(int n, int vuosi)
{
    // at() throws std::out_of_range for an n outside 1 … 9.
    const OletusKysely &k = oletusKyselyt().at(n - 1);
    // Works on a copy, so the table keeps its "<vuosi>" marks for the next call. With the year
    // 2025 "31.12.<vuosi>" becomes "31.12.2025"; an answer without the mark, such as "1001", comes
    // back as it is.
    const auto vastaus = [&](int i) {
        QString v = k.vastaus[i];
        return v.replace(QStringLiteral("<vuosi>"), QString::number(vuosi));
    };
    // Report 5 stores the answers as defaults and cleans typographic quotes; the others keep
    // their defaults.
    const bool tallenna = n == 5;
    QStringList rivit;
    if (tallenna)
        rivit << QStringLiteral("chkKorvaaPuolilainausmerkitHeittomerkeilla = 1") << QStringLiteral("lstFonttiKoko = 8");
    // optTallenna and optSailyta are always each other's opposite: True and False for report 5,
    // False and True for the rest.
    rivit << QStringLiteral("optTallenna = ") + (tallenna ? QStringLiteral("True") : QStringLiteral("False"))
          << QStringLiteral("optSijoita = False")
          << QStringLiteral("optSailyta = ") + (tallenna ? QStringLiteral("False") : QStringLiteral("True"))
          << QStringLiteral("txtOtsikko = ") + k.otsikko;
    // Places 2 and 1 are written before the query and place 0 after it, the answer ahead of its
    // question each time. A place the report does not use still gets its two lines, with nothing
    // after the equals sign. arg() fills only the index in the label; the answer and the question
    // are joined on afterwards, so a percent sign in them would stay untouched.
    for (int i = 2; i >= 1; --i) {
        rivit << QStringLiteral("txtVastaus(%1) = ").arg(i) + vastaus(i)
              << QStringLiteral("txtKysymys(%1) = ").arg(i) + k.kysymys[i];
    }
    // The query is joined with + and never passed through arg(), which would replace its own %1 …
    // %3 markers; they have to reach the file as they are. The combo line of report 5 reads
    // "cboKysely =  5 - Laskutuslista", with two blanks after the equals sign.
    rivit << QStringLiteral("txtKysely = ") + k.kysely
          << QStringLiteral("cboKysely =  ") + QString::number(n) + QStringLiteral(" - ") + k.otsikko
          << QStringLiteral("txtVastaus(0) = ") + vastaus(0) << QStringLiteral("txtKysymys(0) = ") + k.kysymys[0];
    return rivit;
}

}  // namespace

// Can be called again at any time: a file that exists is passed over whatever it contains. When a
// write throws, the loop ends there, the files already written stay, and a later call adds those
// still missing.
void AlustaSQLkysely1()
{
    using namespace VareZevYht2;
    trap({210901, QStringLiteral("QmvAloitus"), QStringLiteral("AlustaSQLkysely1")}, {}, [&] {
        // An empty folder gets no slash, since that would turn the file names into paths at the
        // root of the file system.
        QString kansio = gTyoHakemisto;
        if (!kansio.isEmpty() && !kansio.endsWith(u'/'))
            kansio += u'/';
        // Read once before the loop, so that all files of one call carry the same year even when
        // it runs over midnight at New Year.
        const int vuosi = QDate::currentDate().year();
        for (int n = 1; n <= 9; ++n) {
            const QString polku = kansio + QStringLiteral("sqlkysely") + QString::number(n) + QStringLiteral(".oma");
            if (fe_OnkoTiedosto(polku)) {
                // No file follows the ninth, so finding it ends the work; the return leaves only
                // the lambda.
                if (n == 9)
                    return;
                continue;
            }
            platform::text::writeLines(polku, oletusSQLkyselynRivit(n, vuosi));
        }
    });
}

}  // namespace QmvAloitus
