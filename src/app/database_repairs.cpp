/*
 * Repairs a database given by its path; each repair opens the file itself. The writing repairs do
 * their work inside a WriteTransaction and commit as the last step, so an error on the way leaves
 * the database unchanged. Compacting instead checks the file under an exclusive hold and sorts the
 * errors into an answer or an exception. For line breaks, rivinvaihtojenTiedostot lists the files,
 * PoistaRivinvaihdot goes through one of them and ilmanRivinvaihtoja cleans each value.
 */
#include "app/database_repairs.h"

#include "foundation/files.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"

#include <QStringList>

namespace tietokantakorjaus {

namespace {

using namespace platform::dao;

// The errors after which a file is not compacted: no database of ours, damaged, held elsewhere.
bool eiTiivistettavissa(int numero)
{
    for (int n : {err::NotADatabase, err::Corrupted, err::FileInUse, err::DatabaseLocked, err::CouldNotLock,
                  err::CouldNotFindFile, err::ReadOnly, err::DiskOrNetworkError})
        if (numero == n)
            return true;
    return false;
}

// The customer number of the last ledger row (in table order) of the table's row's Laskuntunniste;
// a NULL id matches the empty one, a NULL number reads as the empty text.
QString reskontranAsiakasnumero(const QString &taulu)
{
    // Max(rowid) narrows several ledger rows of one id to a single row: of the rows 3, 8 and 12
    // the number comes from 12. Without a matching ledger row the whole subquery is NULL.
    return QStringLiteral("SELECT '' & R.Asiakasnumero FROM Reskontra AS R WHERE R.rowid = "
                          "(SELECT Max(V.rowid) FROM Reskontra AS V WHERE V.Laskuntunniste = %1.Laskuntunniste "
                          "OR (V.Laskuntunniste IS NULL AND %1.Laskuntunniste = ''))")
        .arg(taulu);
}

// Ignoring case, "MSysObjects" counts as internal as well as "msysobjects".
bool sisainenTaulu(const QString &taulu)
{
    return taulu.startsWith(QLatin1String("msys"), Qt::CaseInsensitive)
           || taulu.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

}  // namespace

QString tiivistysEiOnnistunut(Tiivistys tulos, const QString &syy)
{
    QString teksti = QStringLiteral("Tietokannan korjausta/tiivistämistä ei voitu tehdä.");
    if (!syy.isEmpty())
        teksti += QStringLiteral("\n\n") + syy;
    // KorjaaJaTiivista gives no reason for a damaged file, so this advice then follows the first
    // sentence directly.
    if (tulos == Tiivistys::Vioittunut)
        teksti += QStringLiteral("\n\nTietokannan eheystarkistus löysi siitä vikoja. Toiminto \"Rakenna tietokanta "
                                 "uudelleen...\" pelastaa uuteen tietokantaan sen, mikä siitä on luettavissa.");
    return teksti;
}

Tiivistys KorjaaJaTiivista(const QString &polku, QString *syy)
{
    try {
        // Held alone while it is checked: a workstation using the file refuses it at once.
        Database db = Database::open(polku, OpenMode::Exclusive);
        const bool vioittunut = !db.checkIntegrity().isEmpty();
        // Compacting is given the path and not this connection, so the exclusive hold has to be
        // released first.
        db.Close();
        if (vioittunut)
            return Tiivistys::Vioittunut;
        CompactDatabaseInPlace(polku);
        return Tiivistys::Tehty;
    } catch (const platform::VbError &e) {
        if (!eiTiivistettavissa(e.number()))
            throw;
        // Damage met as an error gets the same answer as a failed integrity check, and `syy` is
        // left untouched, because tiivistysEiOnnistunut has its own text for it.
        if (syy && e.number() != err::Corrupted)
            *syy = e.description();
        return e.number() == err::Corrupted ? Tiivistys::Vioittunut : Tiivistys::EiVoitu;
    }
}

void AsiakasnumerotReskontranMukaisiksi(const QString &polku)
{
    Database db = Database::open(polku);
    WriteTransaction tx(db);
    for (const QString &nimi : {QStringLiteral("Tuoterivit"), QStringLiteral("ALV-erittely"), QStringLiteral("Laskuotsikot")}) {
        // Databases of the current layout have no old VAT breakdown.
        if (nimi == QLatin1String("ALV-erittely") && !db.TableDefs.Exists(nimi))
            continue;
        // A name like ALV-erittely cannot stand bare in SQL, where the hyphen would read as a
        // minus sign.
        const QString taulu = db.TableDefs.splicedName(nimi);
        const QString asiakasnumero = reskontranAsiakasnumero(taulu);
        // For a row whose id is not in the ledger the subquery is NULL, and a comparison with NULL
        // is never true, so the row keeps its number. The same comparison leaves out rows that are
        // already right.
        db.Execute(QStringLiteral("UPDATE %1 SET Asiakasnumero = (%2) WHERE Asiakasnumero IS NOT NULL AND "
                                  "Asiakasnumero <> (%2)")
                       .arg(taulu, asiakasnumero));
    }
    tx.commit();
}

QString ilmanRivinvaihtoja(const QString &teksti)
{
    // The bounds test comes first, so a CR as the last character is not taken for half of a pair.
    const auto rivinvaihto = [&teksti](qsizetype i) {
        return i + 1 < teksti.size() && teksti.at(i) == u'\r' && teksti.at(i + 1) == u'\n';
    };
    QString tulos;
    tulos.reserve(teksti.size());
    for (qsizetype i = 0; i < teksti.size();) {
        if (!rivinvaihto(i)) {
            tulos += teksti.at(i++);
            continue;
        }
        // The whole run is taken at once, so "A", two line breaks and "B" become "A B" with one
        // blank. At the start or end of the text the run simply disappears, and a blank already
        // beside it serves as the separator.
        qsizetype loppu = i;
        while (rivinvaihto(loppu))
            loppu += 2;
        // "Katu 1" and "00100" on two lines must not run together as "Katu 100100".
        if (i > 0 && !teksti.at(i - 1).isSpace() && loppu < teksti.size() && !teksti.at(loppu).isSpace())
            tulos += u' ';
        i = loppu;
    }
    return tulos;
}

QStringList rivinvaihtojenTiedostot(const QString &kansio)
{
    QStringList nimet = VareZevYht2::matchingNames(kansio, QStringLiteral("*.w*"), false)
                        + VareZevYht2::matchingNames(kansio, QStringLiteral("*.qas"), false);
    // A name such as "x.w1.qas" matches both patterns and would otherwise be listed twice. The
    // sort goes by character code, so "B.qas" comes before "a.qas".
    nimet.sort();
    nimet.removeDuplicates();
    QStringList polut;
    const QString alku = kansio.endsWith(u'/') ? kansio : kansio + u'/';
    for (const QString &nimi : std::as_const(nimet))
        polut << alku + nimi;
    return polut;
}

void PoistaRivinvaihdot(const QString &polku)
{
    Database db = Database::open(polku);
    WriteTransaction tx(db);
    const QVariantList rivinvaihdollinen = {QStringLiteral("*\r\n*")};
    for (const QString &nimi : db.TableDefs.Names()) {
        if (sisainenTaulu(nimi))
            continue;
        const QString taulu = db.TableDefs.splicedName(nimi);
        const TableDef maaritys = db.TableDefs[nimi];
        for (int i = 0; i < maaritys.Fields.Count(); ++i) {
            const Field kentta = maaritys.Fields[i];
            // Memo fields keep their lines.
            if (kentta.type != dbText)
                continue;
            const QString k = db.TableDefs.splicedName(nimi, kentta.name);
            // Only rows that contain a CR LF pair are fetched; the pattern is bound as a
            // parameter, while the table and field names have to be part of the SQL text.
            Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE ?").arg(k, taulu),
                                            dbOpenDynaset, rivinvaihdollinen);
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString vanha = rs.Fields[0].Value().toString();
                const QString uusi = ilmanRivinvaihtoja(vanha);
                if (uusi == vanha)
                    continue;
                rs.Edit();
                rs.Fields[0] = uusi;
                rs.Update();
            }
            rs.Close();
        }
    }
    tx.commit();
}

void TyhjatSuorituskentatNulleiksi(const QString &polku)
{
    Database db = Database::open(polku);
    WriteTransaction tx(db);
    // This has to run first: the next statement looks for empty amounts, and a zero becomes one
    // only here. A row with amount 0 and number 7 ends with both NULL, a row with amount 50 keeps
    // both.
    db.Execute(QStringLiteral("UPDATE Reskontra SET [Viimeisin suoritus mk] = Null WHERE [Viimeisin suoritus mk] = 0"));
    db.Execute(QStringLiteral("UPDATE Reskontra SET [Viimeisin suoritus numero] = Null "
                              "WHERE Trim('' & [Viimeisin suoritus mk]) = ''"));
    // Joining the value to '' turns NULL into an empty text, so one test covers NULL, empty and
    // blanks. The date is judged by its own content, not by the amount.
    db.Execute(QStringLiteral("UPDATE Reskontra SET [Viimeisin suorituspäivä] = Null "
                              "WHERE Trim('' & [Viimeisin suorituspäivä]) = ''"));
    tx.commit();
}

}  // namespace tietokantakorjaus
