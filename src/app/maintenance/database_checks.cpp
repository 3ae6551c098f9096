/*
 * Reads three kinds of problem out of an invoicing database and turns them into lines for a log or
 * a printout. The reading functions open the database read-only, test first that the table has
 * rows, and then let one SQL query pick the bad ones, so only those reach the program. No value
 * means that the table was empty, while an empty list means that nothing was found, and a caller
 * must tell the two apart. kirjoitaLoki and tulostaPuuttuvat work on the finished lists and need
 * no database.
 */
#include "app/maintenance/database_checks.h"

#include "platform/dao/Database.h"
#include "platform/printer/printers.h"
#include "platform/shell/privatefolder.h"
#include "report_engine/whole_text_file.h"

#include <QVariant>

namespace tietokantatarkistus {

namespace {

using namespace platform::dao;

const QString kLokinErotin = QString(31, u'-');

bool taulussaRiveja(Database &db, const QString &taulu)
{
    // The table name goes into the SQL text as it is; the callers here pass fixed names. One row
    // settles the answer, so no more is asked for.
    return !db.ReadRows(QStringLiteral("SELECT TOP 1 * FROM ") + taulu, {}, 1).isEmpty();
}

// The blocks of one date field of a header: not a date; empty or NULL; NULL.
void paivamaaranLohkot(QStringList &rivit, const QString &numero, const QString &kentta, const QVariant &arvo,
                       bool paivamaara)
{
    const auto lohko = [&](const QString &arvorivi) {
        rivit << QStringLiteral("Laskunnumero ") + numero << arvorivi << kLokinErotin;
    };
    const QString teksti = arvo.toString();
    // The three tests are not alternatives, and one value can meet several of them. With
    // `paivamaara` false, "abc" adds one block (3 lines), the empty text two (6 lines) and NULL
    // three (9 lines).
    if (!paivamaara)
        lohko(kentta + u' ' + teksti);
    if (!arvo.isValid() || teksti.isEmpty())
        lohko(kentta + u' ' + teksti);
    if (!arvo.isValid())
        lohko(kentta + QStringLiteral("  NULL"));
}

}  // namespace

QString paivamaaralokinPolku()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/pvm.log");
}

QString suorituspaivalokinPolku()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/rspvm.log");
}

std::optional<QStringList> otsikoidenPaivamaaravirheet(const QString &tietokanta)
{
    Database db = Database::open(tietokanta, OpenMode::ReadOnly);
    if (!taulussaRiveja(db, QStringLiteral("Laskuotsikot")))
        return std::nullopt;
    // Only the headers with a date that fails a test; the date test is the database's own.
    const QList<QVariantList> virheelliset = db.ReadRows(
        QStringLiteral("SELECT Laskunnumero, Päivämäärä, IsDate(Päivämäärä), Eräpäivä, IsDate(Eräpäivä) "
                       "FROM Laskuotsikot WHERE Not IsDate(Päivämäärä) OR Not IsDate(Eräpäivä) "
                       "OR Päivämäärä Is Null OR Eräpäivä Is Null"));
    // Can stay empty although the query found rows: a receipt without a due date is selected, but
    // adds no lines when its Päivämäärä is a date.
    QStringList rivit;
    for (const QVariantList &r : virheelliset) {
        const QString numero = r[0].toString();
        // The indexes follow the SELECT, where each date is followed by its IsDate result. The
        // test is against 0 because a database's True may arrive as -1 as well as 1.
        paivamaaranLohkot(rivit, numero, QStringLiteral("Päivämäärä"), r[1], r[2].toInt() != 0);
        // A receipt's number holds a "K" (capital), and a receipt has no due date.
        if (!numero.contains(u'K'))
            paivamaaranLohkot(rivit, numero, QStringLiteral("Eräpäivä"), r[3], r[4].toInt() != 0);
    }
    return rivit;
}

std::optional<QStringList> suorituspaivavirheet(const QString &tietokanta)
{
    Database db = Database::open(tietokanta, OpenMode::ReadOnly);
    if (!taulussaRiveja(db, QStringLiteral("Reskontra")))
        return std::nullopt;
    // IsDate of NULL is false, so without the first condition each row with a NULL payment date
    // would be listed as an error.
    const QList<QVariantList> virheelliset = db.ReadRows(
        QStringLiteral("SELECT Reskontratunniste, [Viimeisin suorituspäivä] FROM Reskontra "
                       "WHERE [Viimeisin suorituspäivä] Is Not Null AND Not IsDate([Viimeisin suorituspäivä])"));
    QStringList rivit;
    for (const QVariantList &r : virheelliset) {
        // NULL is already ruled out by the query, so an empty text here is a stored empty string.
        // It gets a sentence of its own, as the plain line would show nothing after the field
        // name.
        const QString arvo = r[1].toString();
        rivit << QStringLiteral("Reskontratunniste ") + r[0].toString()
              << (arvo.isEmpty() ? QStringLiteral("Viimeisin suorituspäivä on tyhjä merkkijono (ei kuitenkaan null)")
                                 : QStringLiteral("Viimeisin suorituspäivä ") + arvo)
              << kLokinErotin;
    }
    return rivit;
}

void kirjoitaLoki(const QString &polku, const QStringList &rivit)
{
    VareZevYht2::KokonainenTekstitiedosto tiedosto(polku);
    for (const QString &rivi : rivit)
        tiedosto.kirjoitaRivi(rivi);
    tiedosto.sulje();
}

std::optional<QStringList> puuttuvatReskontrasta(const QString &tietokanta)
{
    Database db = Database::open(tietokanta, OpenMode::ReadOnly);
    if (!taulussaRiveja(db, QStringLiteral("Tuoterivit")))
        return std::nullopt;
    // The outer join keeps product rows without a ledger match, with R's fields NULL, and the
    // grouping gives each id once: product rows 7, 7 and 8 against a ledger holding 8 give only 7.
    // A NULL id matches nothing in a join, so it is listed too, as an empty text.
    const QList<QVariantList> puuttuvat = db.ReadRows(
        QStringLiteral("SELECT T.Laskuntunniste FROM Tuoterivit AS T LEFT JOIN Reskontra AS R "
                       "ON T.Laskuntunniste = R.Laskuntunniste WHERE R.Laskuntunniste Is Null "
                       "GROUP BY T.Laskuntunniste"));
    QStringList tunnisteet;
    for (const QVariantList &r : puuttuvat)
        tunnisteet << r[0].toString();
    return tunnisteet;
}

void tulostaPuuttuvat(const QStringList &tunnisteet)
{
    printer::Printer &p = printer::current();
    // Scale and font are set before the first print call so that they hold for the whole job.
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    for (const QString &tunniste : tunnisteet) {
        p.print(QStringLiteral("Puuttuu reskontrasta laskuntunniste ") + tunniste);
        p.print();
    }
    p.endDoc();
}

QString avausvirhe(const QString &virheteksti)
{
    return QStringLiteral("Virhe:") + virheteksti + QStringLiteral("\n* Käynnistä tietokone uudestaan\n* Kokeile sitten uudestaan");
}

QString avausvirheenOtsikko()
{
    return QStringLiteral("VIRHE:Couldn't open file (Virhe 3051)");
}

}  // namespace tietokantatarkistus
