/*
 * Runs a fixed list of SQL queries over one database and writes the rows they find into a text
 * report. AjaAineistotarkistus opens the report file, writes its heading and hands the same open
 * file to AineistotarkistuksenOsa once for each entry of tarkistukset(), so the tables come in
 * list order. Each check opens the database for itself and traps its own errors, which keeps one
 * failed query from stopping the next. The report object is the state they share: it has to stay
 * open until the last check and be closed before the text is shown to the user.
 */
#include "app/maintenance/data_check.h"

#include "foundation/notepad_opener.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/shell_routines.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/screen.h"
#include "platform/shell/privatefolder.h"
#include "report_engine/report_text_file.h"
#include "report_engine/whole_text_file.h"

#include <QStringList>

namespace Aineistotarkistus {

namespace {

const QString kTarkistusModuuli = QStringLiteral("Aineistotarkistus");
constexpr int kLeveyksia = 138;

// A width list of 138 entries: `leveys` at the given field positions (from 1), 0 elsewhere.
QString tarkistuksenLeveydet(std::initializer_list<int> kentat, const QString &leveys, int lisakentta = 0)
{
    // The columns start as left out, so a position that no check names stays out of the table.
    // Positions must lie between 1 and 138, since the index k - 1 is not tested: {2, 3} with "2"
    // gives "0;2;2;0;…".
    QStringList l(kLeveyksia, QStringLiteral("0"));
    for (int k : kentat)
        l[k - 1] = leveys;
    // The extra column is 2 cm wide whatever `leveys` is: the product rows get 3 cm columns, but 2
    // cm at position 31. With 0 there is no extra column.
    if (lisakentta > 0)
        l[lisakentta - 1] = QStringLiteral("2");
    return l.join(u';');
}

// The "?" marks of a query are filled from its value list, so the two must agree in number and
// order; one more Tila in a list below needs one more "?" in its condition. The checks overlap: an
// invoice row whose Eräpäivä is NULL is found by both the first and the second.
QList<Tarkistus> teeTarkistukset()
{
    // Ledger fields Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, Laskunnumero,
    // Viitenumero, Laskun pvm, Eräpäivä, the last payment's number, date and amount, and the
    // customer's name; product-row fields Laskuntunniste … Määrä and brutto mk.
    const QString reskontra = tarkistuksenLeveydet({2, 3, 4, 5, 7, 8, 9, 13, 16, 17, 18, 31}, QStringLiteral("2"));
    const QString tuoterivit = tarkistuksenLeveydet({2, 3, 4, 5, 6, 7, 8, 9, 18}, QStringLiteral("3"), 31);

    const QString kaikki = QStringLiteral("SELECT * FROM Reskontra WHERE ");
    // An invoice row and a row that shows a payment, by Tila.
    const QString lasku = QStringLiteral("Tila IN (?, ?, ?, ?)");
    const QString maksettu = QStringLiteral("Tila IN (?, ?, ?)");
    const QVariantList laskut = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    const QVariantList maksetut = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    // Both dates present and dates, the first before the second (compared only then).
    const auto ennen = [](const QString &a, const QString &b) {
        // The names go in as SQL text, so a field name with a space must come with its brackets. A
        // missing or unreadable date gives False, and the row is not listed here; nor is one whose
        // two dates are equal.
        return QStringLiteral("IIf(IsDate(%1) And IsDate(%2), CDate(%1) < CDate(%2), False)").arg(a, b);
    };
    const QString maksupaiva = QStringLiteral("[Viimeisin suorituspäivä]");

    // Each entry is filled by position: query, heading, values, widths. An empty value list goes
    // with a query that has no "?".
    return {
        {kaikki + lasku + QStringLiteral(" AND Eräpäivä Is Null"), QStringLiteral("Ne reskontratapahtumat, joista puuttuu Eräpäivä"),
         laskut, reskontra},
        {kaikki + lasku + QStringLiteral(" AND (Eräpäivä Is Null OR Not IsDate(Eräpäivä))"),
         QStringLiteral("Ne reskontratapahtumat, joissa epäkelpo Eräpäivä"), laskut, reskontra},
        {kaikki + QStringLiteral("Tila = ? AND ") + maksupaiva + QStringLiteral(" Is Not Null"),
         QStringLiteral("Ne reskontratapahtumat, joissa Tila = 1 (avoin), mutta suorituspäivä olemassa"),
         {QStringLiteral("1")}, reskontra},
        {kaikki + maksettu + QStringLiteral(" AND ") + maksupaiva + QStringLiteral(" Is Null"),
         QStringLiteral("Ne reskontratapahtumat, joissa Tila näyttää suoritusta, mutta suorituspäivä puuttuu"), maksetut,
         reskontra},
        {kaikki + maksettu + QStringLiteral(" AND (%1 Is Null OR Not IsDate(%1))").arg(maksupaiva),
         QStringLiteral("Ne reskontratapahtumat, joissa Tila näyttää suoritusta, mutta suorituspäivä epäkelpo"), maksetut,
         reskontra},
        {kaikki + maksettu + QStringLiteral(" AND ") + ennen(maksupaiva, QStringLiteral("[Laskun pvm]")),
         QStringLiteral("Ne reskontratapahtumat, joissa Viimeisin suorituspäivä on ennen Laskunpäivää"), maksetut,
         reskontra},
        {kaikki + ennen(QStringLiteral("Eräpäivä"), QStringLiteral("[Laskun pvm]")),
         QStringLiteral("Ne reskontratapahtumat, joissa Eräpäivä on ennen Laskunpäivää"), {}, reskontra},
        {kaikki + QStringLiteral("Laskuntunniste Is Null"),
         QStringLiteral("Ne reskontratapahtumat, joissa Laskuntunniste on tyhjä (NULL)"), {}, reskontra},
        // Texts compare without case: "123k" is a receipt's number as well.
        {kaikki + QStringLiteral("Tila = ? AND Right(Laskunnumero, 1) <> ?"),
         QStringLiteral("Ne reskontratapahtumat, joissa Tila = 5 (käteiskuitti), mutta Laskunnumeron viimeinen merkki ei ole K"),
         {QStringLiteral("5"), QStringLiteral("K")}, reskontra},
        {kaikki + QStringLiteral("Tila = ? AND Laskunnumero <> ?"),
         QStringLiteral("Ne reskontratapahtumat, joissa Tila = 7 (ennakkosuoritus), mutta Laskunnumero ei ole ENSU"),
         {QStringLiteral("7"), QStringLiteral("ENSU")}, reskontra},
        {kaikki + lasku + QStringLiteral(" AND [Laskun pvm] Is Null"),
         QStringLiteral("Ne reskontratapahtumat, joista puuttuu Laskun pvm"), laskut, reskontra},
        {kaikki + lasku + QStringLiteral(" AND ([Laskun pvm] Is Null OR Not IsDate([Laskun pvm]))"),
         QStringLiteral("Ne reskontratapahtumat, joissa epäkelpo Laskun pvm"), laskut, reskontra},
        {QStringLiteral("SELECT * FROM Tuoterivit WHERE Päivämäärä Is Null"),
         QStringLiteral("Ne tuoterivit, joista puuttuu Päivämäärä"), {}, tuoterivit},
        {QStringLiteral("SELECT * FROM Tuoterivit WHERE Päivämäärä Is Null OR Not IsDate(Päivämäärä)"),
         QStringLiteral("Ne tuoterivit, joissa epäkelpo Päivämäärä"), {}, tuoterivit},
    };
}

}  // namespace

const QList<Tarkistus> &tarkistukset()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Building it needs no database.
    static const QList<Tarkistus> kaikki = teeTarkistukset();
    return kaikki;
}

QString raportinPolku()
{
    // Asked for both when the report is written and when it is opened, so the two must give the
    // same path.
    return platform::shell::privateWorkFolder() + QStringLiteral("/~ainetar.txt");
}

void AineistotarkistuksenOsa(VareZevYht2::KokonainenTekstitiedosto &raportti, const QString &tietokanta,
                             const QString &kysely, const QString &otsikko, const QString &leveydet,
                             const QVariantList &arvot)
{
    // The heading is written only when the query has opened and has a row, so a check without
    // findings leaves no trace in the report, not even its heading. `arvot` must hold a value for
    // each "?" of `kysely`.
    VareZevYht2::trap({5601, kTarkistusModuuli, QStringLiteral("AineistotarkistuksenOsa")}, {}, [&] {
        platform::dao::Database db = platform::dao::Database::open(tietokanta, platform::dao::OpenMode::ReadOnly);
        platform::dao::Recordset rs = db.OpenRecordset(kysely, platform::dao::dbOpenSnapshot, arvot);
        if (!rs.Eof()) {
            raportti.kirjoitaRivi(otsikko);
            // The table writer gets a copy of the widths, because `leveydet` refers into the
            // shared check list, which must be the same for the next run.
            QString sarakkeet = leveydet;
            QString muodot;
            VareZevYht2::se_RsLevylleTxtPatka(raportti, rs, QString(), sarakkeet, muodot, 10, true);
            for (int i = 0; i < 3; ++i)
                raportti.kirjoitaRivi(QString());
        }
        // The recordset is closed before the database it reads from.
        rs.Close();
        db.Close();
    });
}

QString AjaAineistotarkistus(const QString &tietokanta)
{
    // Stays empty until the report is closed, so an error or the early return before that gives
    // the caller "". That return leaves only the lambda, not the whole function.
    QString tehty;
    VareZevYht2::trap({174, kTarkistusModuuli, QStringLiteral("AjaAineistotarkistus")}, {}, [&] {
        {
            // The inner block ends the hourglass and the report object before the text is opened
            // for the user.
            platform::forms::HourGlass odota;
            VareZevYht2::KokonainenTekstitiedosto raportti(raportinPolku());
            // The clock is read once, so the date and the time in the heading belong to the same
            // moment, even around midnight.
            const QDateTime nyt = VareZevYht2::nykyhetki();
            raportti.kirjoitaRivi(QStringLiteral("Aineistotarkistus"));
            raportti.kirjoitaRivi(QStringLiteral("Velmor Laskutus"));
            raportti.kirjoitaRivi(QStringLiteral("Tarkistettava tietokanta ") + tietokanta);
            raportti.kirjoitaRivi(VareZevYht2::pvmTekstina(nyt.date()) + QStringLiteral("  ")
                                  + nyt.time().toString(QStringLiteral("H:mm:ss")));
            for (int i = 0; i < 3; ++i)
                raportti.kirjoitaRivi(QString());
            // The report is not looked at between the checks: one given up halfway is noticed only
            // after the last check has run.
            for (const Tarkistus &t : tarkistukset())
                AineistotarkistuksenOsa(raportti, tietokanta, t.kysely, t.otsikko, t.leveydet, t.arvot);
            // A table that could not be written gave the report up (and was reported).
            if (!raportti.auki())
                return;
            // Closed before the path is passed on, so that the reader gets the finished text.
            raportti.sulje();
        }
        tehty = raportinPolku();
        VareZevVemu::se_AvaaMuistioon(tehty);
    });
    return tehty;
}

}  // namespace Aineistotarkistus
