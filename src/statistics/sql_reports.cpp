/*
 * Supplies what the user's own SQL queries need: their files and names, the databases they may
 * read, the replacement of % codes in their text, and a listing of a database's tables and fields
 * to write them from. korvaaKoodit scans the text once and treats quoted texts, bracketed names
 * and plain SQL differently, so that codes are replaced only where they are meant as codes. The
 * paths come from the session globals, which must be set first.
 */
#include "statistics/sql_reports.h"

#include "company/register_paths.h"
#include "foundation/session_globals.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"
#include "platform/shell/privatefolder.h"

#include <QDir>

namespace SQLTilasto {

namespace {

// Ends the folder with a slash so that file names can be appended directly. An empty folder stays
// empty, which makes those names relative instead of pointing at the root.
QString sqlKyselyKansio()
{
    QString k = QmvAloitus::gTyoHakemisto;
    if (!k.isEmpty() && !k.endsWith(u'/'))
        k += u'/';
    return k;
}

// Whether the quoted text that starts at `lainaus` stands after the word IN (blanks between).
bool sqlInSananJalkeen(const QString &s, qsizetype lainaus)
{
    qsizetype i = lainaus - 1;
    while (i >= 0 && s.at(i).isSpace())
        --i;
    if (i < 1 || s.mid(i - 1, 2).compare(QLatin1String("IN"), Qt::CaseInsensitive) != 0)
        return false;
    // Checks that IN is a whole word: the quote in FROM t IN '%91' qualifies, but the one in BEGIN
    // '%91' does not, as a letter stands before its IN.
    return i < 2 || !(s.at(i - 2).isLetterOrNumber() || s.at(i - 2) == u'_');
}

QString sqlTyyppiTekstina(const platform::dao::Field &f)
{
    using namespace platform::dao;
    switch (f.type) {
    case dbBoolean: return QStringLiteral("BOOLEAN");
    case dbInteger: return QStringLiteral("INTEGER");
    case dbLong: return QStringLiteral("LONG");
    case dbSingle: return QStringLiteral("SINGLE");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbText: return QStringLiteral("TEXT (%1)").arg(f.size);
    case dbMemo: return QStringLiteral("MEMO");
    default: return QString();
    }
}

}  // namespace

QString kyselynTiedosto(int n)
{
    return sqlKyselyKansio() + QStringLiteral("sqlkysely%1.oma").arg(n);
}

// An empty result means that the query has no title, which listanTeksti and valikonTeksti show as
// undefined.
QString kyselynNimi(int n)
{
    return VareZevYht2::fe_LueAsetus(kyselynTiedosto(n), QString(), QStringLiteral("txtOtsikko"));
}

QString listanTeksti(int n, const QString &nimi)
{
    return QStringLiteral(" %1 - ").arg(n) + (nimi.isEmpty() ? QStringLiteral("(määrittämättä)") : nimi);
}

QString valikonTeksti(int n)
{
    const QString nimi = kyselynNimi(n);
    return nimi.isEmpty() ? QStringLiteral("Kysely %1 (määrittämättä)").arg(n) : QStringLiteral("%1 - %2").arg(n).arg(nimi);
}

QStringList luettavatTiedostot()
{
    QStringList tiedostot{QmvAloitus::gLaskutustietokanta, QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")),
                          QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET"))};
    const QString pika = VareZevYht2::fe_LueAsetus(sqlKyselyKansio() + QStringLiteral("mykort.oma"), QString(),
                                                   QStringLiteral("txtPolku"));
    // A relative path in the settings is taken from the query folder, not from the process's
    // current directory.
    if (!pika.isEmpty())
        tiedostot << (QDir::isAbsolutePath(pika) ? pika : sqlKyselyKansio() + pika);
    tiedostot.removeAll(QString());
    return tiedostot;
}

KoodienTulos korvaaKoodit(const QString &sql, platform::dao::Database &db)
{
    KoodienTulos tulos;
    // Doubles the apostrophes in a path, because it is put inside a text quoted with them and
    // would otherwise end it early.
    const auto tiedostoksi = [](QString polku) { return polku.replace(u'\'', QStringLiteral("''")); };
    const QString kansionArvo = tiedostoksi(sqlKyselyKansio());
    const QString asiakkaat = tiedostoksi(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")));
    const QString tuotteet = tiedostoksi(QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")));
    QString &out = tulos.sql;
    const QString &s = sql;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s.at(i);
        if (c == u'\'' || c == u'"') {
            // A quoted text: codes only in the file name of IN '…'.
            qsizetype j = i + 1;
            // A doubled quote mark is part of the text and is stepped over as a pair, so
            // 'O''Brien' is read as one text. The loop stops at the closing mark or, when there is
            // none, at the end of the SQL.
            while (j < s.size() && !(s.at(j) == c && (j + 1 >= s.size() || s.at(j + 1) != c)))
                j += s.at(j) == c ? 2 : 1;
            QString sisalto = s.mid(i + 1, j - i - 1);
            if (sqlInSananJalkeen(s, i)) {
                sisalto.replace(QStringLiteral("%90"), kansionArvo);
                sisalto.replace(QStringLiteral("%91"), asiakkaat);
                sisalto.replace(QStringLiteral("%92"), tuotteet);
            }
            // A text that was never closed is copied without adding a mark.
            out += c + sisalto + (j < s.size() ? QString(c) : QString());
            i = j + 1;
        } else if (c == u'[') {
            // A bracketed name is copied untouched up to its bracket, so a field name that
            // contains %94 keeps it. Without a closing bracket the rest of the SQL is copied.
            const qsizetype j = s.indexOf(u']', i);
            const qsizetype loppu = j < 0 ? s.size() : j + 1;
            out += s.mid(i, loppu - i);
            i = loppu;
        } else if (c == u'%' && i + 2 < s.size() && s.at(i + 1) == u'9' && s.at(i + 2) >= u'3'
                   && s.at(i + 2) <= u'6') {
            // %93 leaves nothing in the SQL and only sets a flag for the caller. %94 and %95
            // become table names obtained from the open database, and %96 becomes 0.
            switch (s.at(i + 2).unicode()) {
            case u'3': tulos.kirjanpitokoodi = true; break;
            case u'4': out += db.TableDefs.splicedName(QStringLiteral("pmk_summa_")); break;
            case u'5': out += db.TableDefs.splicedName(QStringLiteral("pmk_rivit_")); break;
            default: out += u'0'; break;
            }
            i += 3;
        } else {
            out += c;
            ++i;
        }
    }
    return tulos;
}

// Changes typographic marks into the plain ones SQL understands. The double mark U+201D becomes
// two apostrophes, not a double quote.
QString korvaaPuolilainausmerkit(const QString &sql)
{
    QString t = sql;
    t.replace(QChar(0x2019), u'\'');
    t.replace(QChar(0x201D), QStringLiteral("''"));
    t.replace(QChar(0x2013), u'-');
    return t;
}

// The name uses the last three characters of the database's path, so a path ending in "mdb" gives
// "~sqlmdb.tmp", and databases with the same ending share one file.
QString kenttaluettelonTiedosto(const QString &tietokanta)
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~sql") + tietokanta.right(3) + QStringLiteral(".tmp");
}

QString kenttaluettelo(const QString &tietokanta)
{
    auto db = platform::dao::Database::open(tietokanta, platform::dao::OpenMode::ReadOnly);
    QStringList taulut;
    // Leaves out the system tables of Jet and SQLite, which hold no user data.
    for (const QString &t : db.TableDefs.Names())
        if (!t.startsWith(QLatin1String("msys"), Qt::CaseInsensitive) && !t.startsWith(QLatin1String("sqlite_")))
            taulut << t;
    QStringList r{QStringLiteral("Tietokanta = ") + tietokanta, QString(), QStringLiteral("Taulukot:")};
    for (const QString &t : taulut)
        r << u'[' + t + u']';
    r << QString();
    // Writes a SELECT skeleton for every table. It is run twice, first with bare field names and
    // then with the table name in front of each, the form needed when tables are joined. The %1
    // and %2 in its date condition stay in the listing as they are.
    const auto lohkot = [&](bool taulunKanssa) {
        for (const QString &t : taulut) {
            const platform::dao::TableDef def = db.TableDefs[t];
            const QString etu = taulunKanssa ? u'[' + t + QStringLiteral("].") : QString();
            r << t + u':' << QStringLiteral("SELECT");
            QString tupla;
            for (int i = 0; i < def.Fields.Count(); ++i) {
                const platform::dao::Field f = def.Fields[i];
                r << etu + u'[' + f.name + QStringLiteral("],");
                // Only the first Double field is remembered, to offer a ready condition that skips
                // zero amounts.
                if (tupla.isEmpty() && f.type == platform::dao::dbDouble)
                    tupla = f.name;
            }
            r << QStringLiteral("FROM [") + t + u']' << QStringLiteral("WHERE")
              << QStringLiteral("CDate([***]) BETWEEN DateValue('%1') AND DateValue('%2') AND");
            if (!tupla.isEmpty())
                r << etu + u'[' + tupla + QStringLiteral("] <> 0");
            r << QString();
        }
    };
    lohkot(false);
    r << QString() << QStringLiteral("Taulukko + kenttä:");
    lohkot(true);
    r << QString() << QStringLiteral("Tietotyypit:");
    for (const QString &t : taulut) {
        const platform::dao::TableDef def = db.TableDefs[t];
        for (int i = 0; i < def.Fields.Count(); ++i) {
            const platform::dao::Field f = def.Fields[i];
            r << u'[' + t + QStringLiteral("].[") + f.name + QStringLiteral("] ") + sqlTyyppiTekstina(f);
        }
        r << QString();
    }
    db.Close();
    return r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace SQLTilasto
