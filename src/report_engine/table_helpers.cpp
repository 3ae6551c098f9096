/*
 * Answers whether a database has a table, and replaces one value by another in a column. Each
 * replacement routine turns its old and new texts into typed values and hands them to korvaa,
 * which opens the database, checks the names, runs one UPDATE and leaves the count of changed rows
 * in gMuutettujaKpl. A text that does not convert throws inside the routine's trap, before the
 * database is opened.
 */
#include "report_engine/table_helpers.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/dao/DaoErrors.h"

using platform::dao::Database;

namespace VareZevYht2 {

namespace {

platform::VbError tyyppiristiriita(const QString &teksti)
{
    return platform::VbError(platform::err::TypeMismatch,
                             QStringLiteral("Tyyppiristiriita: '%1' ei käy kentän arvoksi.").arg(teksti));
}

// One UPDATE: the field set to `uusi` where it holds `vanha` (and, with tyhjaOnNull, where it is
// Null too; `vanha` Null matches Null only). The error reporter puts the pointer back to normal.
void korvaa(const QString &tietokanta, const QString &taulu, const QString &kentta,
            const QVariant &vanha, bool myosNull, const QVariant &uusi)
{
    Database db = Database::open(tietokanta);
    // Names cannot be bound as parameters, so what goes between the brackets is the spelling
    // returned from the table definitions, not the caller's text.
    const QString t = tarkistettuTaulunNimi(db, taulu);
    const QString k = tarkistettuKentanNimi(db, t, kentta);
    QString sql = QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE ").arg(t, k);
    // The values follow the order of the question marks: the new one for SET first, then the old
    // one for WHERE.
    QVariantList arvot{uusi};
    // An equality test against Null matches no row in SQL, so a Null old value needs IS NULL and
    // binds nothing.
    if (!vanha.isValid()) {
        sql += QStringLiteral("[%1] IS NULL").arg(k);
    } else {
        sql += QStringLiteral("[%1] = ?").arg(k);
        arvot.append(vanha);
        if (myosNull)
            sql += QStringLiteral(" OR [%1] IS NULL").arg(k);
    }
    db.Execute(sql, arvot);
    // Read before Close; an exception in an earlier step leaves gMuutettujaKpl as the caller set
    // it.
    gMuutettujaKpl = QString::number(db.RecordsAffected());
    db.Close();
}

qint64 kokonaisluku(const QString &teksti)
{
    // Surrounding blanks are allowed: " 12 " gives 12, while an empty text, "1,5" or a number
    // outside 64 bits throws.
    bool ok = false;
    const qint64 luku = teksti.trimmed().toLongLong(&ok);
    if (!ok)
        throw tyyppiristiriita(teksti);
    return luku;
}

double desimaaliluku(const QString &teksti)
{
    bool ok = false;
    const double luku = VareZevYhteinen::fe_yleisValString(teksti).toDouble(&ok);
    if (!ok)
        throw tyyppiristiriita(teksti);
    return luku;
}

QVariant paivamaara(const QString &teksti)
{
    // An invalid QVariant stands for Null: korvaa searches for it with IS NULL or stores it as
    // Null.
    if (teksti.trimmed().isEmpty())
        return {};
    const QDate pvm = pvmTekstista(teksti);
    if (!pvm.isValid())
        throw tyyppiristiriita(teksti);
    // Midnight is the time part, so an old date does not equal a stored value with another time of
    // day.
    return QDateTime(pvm, QTime(0, 0));
}

}  // namespace

QString tarkistettuTaulunNimi(Database &db, const QString &taulu)
{
    for (const QString &nimi : db.TableDefs.Names()) {
        if (nimi.compare(taulu, Qt::CaseInsensitive) == 0)
            return nimi;
    }
    throw platform::VbError(platform::err::NoSuchTable, QStringLiteral("Taulua '%1' ei löydy.").arg(taulu));
}

QString tarkistettuKentanNimi(Database &db, const QString &taulu, const QString &kentta)
{
    const QStringList nimet = db.TableDefs[taulu].Fields.Names();
    for (const QString &nimi : nimet) {
        if (nimi.compare(kentta, Qt::CaseInsensitive) == 0)
            return nimi;
    }
    throw platform::VbError(platform::err::ItemNotFound,
                            QStringLiteral("Taulussa '%1' ei ole kenttää '%2'.").arg(taulu, kentta));
}

bool fe_OnkoTaulu(const QString &tietokanta, const QString &taulu)
{
    return trap({2024, QStringLiteral("euro:fe_OnkoTaulu"), tietokanta + QStringLiteral(":") + taulu}, {}, false, [&] {
        Database db = Database::open(tietokanta, platform::dao::OpenMode::ReadOnly);
        const QString haettu = taulu.toLower();
        bool loytyi = false;
        for (const QString &nimi : db.TableDefs.Names()) {
            if (nimi.toLower() == haettu) {
                loytyi = true;
                break;
            }
        }
        db.Close();
        return loytyi;
    });
}

void se_RsMuutaInteger(const QString &tietokanta, const QString &taulu, const QString &kentta, const QString &vanha,
                       const QString &uusi)
{
    const QString rutiini = QStringLiteral("se_RsMuutaInteger");
    trap({8285, QStringLiteral("euro"), rutiini}, {}, [&] {
        korvaa(tietokanta, taulu, kentta, kokonaisluku(vanha), false,
               kokonaisluku(uusi));
    });
}

void se_RsMuutaDouble(const QString &tietokanta, const QString &taulu, const QString &kentta, const QString &vanha,
                      const QString &uusi)
{
    const QString rutiini = QStringLiteral("se_RsMuutaDouble");
    trap({9285, QStringLiteral("euro"), rutiini}, {}, [&] {
        // A blank new text becomes Null instead of going through desimaaliluku; a blank old text
        // sets the flag that adds the Null rows.
        const QVariant uusiArvo = uusi.trimmed().isEmpty() ? QVariant() : QVariant(desimaaliluku(uusi));
        korvaa(tietokanta, taulu, kentta, desimaaliluku(vanha),
               vanha.trimmed().isEmpty(), uusiArvo);
    });
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

using namespace VareZevYht2;

void se_RsMuutaDate(const QString &tietokanta, const QString &taulu, const QString &kentta, const QString &vanha,
                    const QString &uusi)
{
    const QString rutiini = QStringLiteral("se_RsMuutaDate");
    trap({8284, QStringLiteral("euro"), rutiini}, {}, [&] {
        // With an old date given, rows holding Null stay untouched; an empty one selects them by
        // itself, so the flag stays false.
        korvaa(tietokanta, taulu, kentta, paivamaara(vanha), false,
               paivamaara(uusi));
    });
}

void se_RsMuutaString(const QString &tietokanta, const QString &taulu, const QString &kentta, const QString &vanha,
                      const QString &uusi)
{
    const QString rutiini = QStringLiteral("se_RsMuutaString");
    trap({8283, QStringLiteral("euro"), rutiini}, {}, [&] {
        // A null QString is made an empty one, so an empty text is bound either way. isEmpty does
        // not trim: a single blank leaves Null rows alone.
        korvaa(tietokanta, taulu, kentta, QVariant(vanha.isNull() ? QStringLiteral("") : vanha), vanha.isEmpty(),
               QVariant(uusi.isNull() ? QStringLiteral("") : uusi));
    });
}

}  // namespace VareZevYhteinen
