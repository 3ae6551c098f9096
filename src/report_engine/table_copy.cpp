/*
 * Copies query results into new tables, refills a table in a chosen order from a source table, and
 * shifts register rows down to make room for an empty one. The first two build SQL text, so table
 * and field names are checked or looked up before they go between brackets, and row values travel
 * as parameters or stay inside the database. The public routines wrap the shared helpers in a trap
 * that reports errors, and the work on the tables runs in a transaction.
 */
#include "report_engine/table_copy.h"

#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "report_engine/table_helpers.h"

using platform::dao::Database;
using platform::dao::Recordset;
using platform::dao::WriteTransaction;

namespace VareZevYht2 {

namespace {

// The earliest date of the date orders: values that are no dates sort as it (1 January 100).
const QString kAikaisinPaiva = QStringLiteral("0100-01-01");

// An empty result means the field gets no column. The length of a text field is not carried over:
// it becomes 255 whatever it was.
QString sarakkeenTyyppi(platform::dao::DataType tyyppi)
{
    using namespace platform::dao;
    switch (tyyppi) {
    case dbInteger: return QStringLiteral("SHORT");
    case dbLong: return QStringLiteral("LONG");
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbDate: return QStringLiteral("DATETIME");
    case dbText: return QStringLiteral("TEXT (255)");
    case dbMemo: return QStringLiteral("MEMO");
    default: return QString();
    }
}

// A table name made by the program (a "zz" work table and the like); it goes into the statement.
void tarkistaUusiNimi(const QString &taulu)
{
    // A bracket inside the name would end the [name] quoting early and change the statement.
    if (taulu.trimmed().isEmpty() || taulu.contains(QLatin1Char('[')) || taulu.contains(QLatin1Char(']')))
        throw platform::VbError(platform::err::InvalidProcedureCall,
                                QStringLiteral("Taulun nimi '%1' ei kelpaa.").arg(taulu));
}

// The three lists run in step, and kentat keeps the original field index. With a LONG Id, a field
// of an unsupported type and a text Nimi, kentat is 0, 2, the columns are "[Id] LONG, [Nimi] TEXT
// (255)" and the INSERT has two question marks. Both refusals come before the transaction, so an
// old table of that name is not yet dropped.
void kopioi(const Recordset &rs, Database &db, const QString &taulu)
{
    tarkistaUusiNimi(taulu);
    QStringList sarakkeet, nimet;
    QList<int> kentat;
    for (int i = 0; i < rs.Fields.Count(); ++i) {
        const QString tyyppi = sarakkeenTyyppi(rs.Fields[i].Type());
        if (tyyppi.isEmpty())
            continue;
        const QString nimi = rs.Fields[i].Name();
        sarakkeet << QStringLiteral("[%1] %2").arg(nimi, tyyppi);
        nimet << QStringLiteral("[%1]").arg(nimi);
        kentat << i;
    }
    if (kentat.isEmpty())
        throw platform::VbError(platform::err::InvalidProcedureCall,
                                QStringLiteral("Kopioitavassa aineistossa ei ole yhtään kopioitavaa kenttää."));
    {
        WriteTransaction tx(db);
        // DROP TABLE fails on a missing table, so it is run only for a name that is found. Case is
        // ignored because "ZZTyo" and "zztyo" are the same table to the database.
        for (const QString &vanha : db.TableDefs.Names()) {
            if (vanha.compare(taulu, Qt::CaseInsensitive) == 0)
                db.Execute(QStringLiteral("DROP TABLE [%1]").arg(vanha));
        }
        db.Execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(taulu, sarakkeet.join(QStringLiteral(", "))));
        if (rs.RecordCount() > 0) {
            const QString lisays = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                       .arg(taulu, nimet.join(QStringLiteral(", ")),
                                            QStringList(kentat.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            // Reading through a clone leaves the caller's current row where it is.
            Recordset lukija = rs.Clone();
            QVariantList arvot;
            for (lukija.MoveFirst(); !lukija.Eof(); lukija.MoveNext()) {
                arvot.clear();
                for (int i : kentat)
                    arvot << lukija.Fields[i].Value();
                db.Execute(lisays, arvot);
            }
        }
        tx.commit();
    }
}

void kopioi(const Recordset &rs, const QString &tietokanta, const QString &taulu)
{
    Database db = Database::open(tietokanta);
    kopioi(rs, db, taulu);
    db.Close();
}

bool onNumeerinen(const QString &jarjestys)
{
    return jarjestys == QLatin1String("NUMEERINEN") || jarjestys == QLatin1String("NUMEERINENLASKEVA");
}

// True when every non-empty value of the key reads wholly as a number.
bool avainOnNumeerinen(Database &db, const QString &lahde, const QString &avain)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2]").arg(avain, lahde),
                                    platform::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant arvo = rs.Fields[0].Value();
        if (!arvo.isValid())
            continue;
        const QString teksti = arvo.toString().trimmed();
        bool ok = teksti.isEmpty();
        if (!ok)
            teksti.toDouble(&ok);
        if (!ok)
            return false;
    }
    return true;
}

// The order of the three statements matters: the target must be empty before it is filled, and the
// source must last until its rows are copied. Being one transaction, a failed INSERT also brings
// back the deleted rows.
void tayta(Database &db, const QString &kohde, const QString &lahde, const QString &lause)
{
    WriteTransaction tx(db);
    db.Execute(QStringLiteral("DELETE * FROM [%1]").arg(kohde));
    db.Execute(QStringLiteral("INSERT INTO [%1] SELECT * FROM [%2] %3").arg(kohde, lahde, lause));
    db.Execute(QStringLiteral("DROP TABLE [%1]").arg(lahde));
    tx.commit();
}

}  // namespace

void se_KopioiRsTauluksi(const Recordset &rs, const QString &tietokanta, const QString &taulu)
{
    trap({2018, QStringLiteral("euro"), QStringLiteral("se_KopioiRsTauluksi")}, {},
         [&] { kopioi(rs, tietokanta, taulu); });
}

void se_KopioiRsTauluksi(const Recordset &rs, Database &tietokanta, const QString &taulu)
{
    trap({2018, QStringLiteral("euro"), QStringLiteral("se_KopioiRsTauluksi")}, {},
         [&] { kopioi(rs, tietokanta, taulu); });
}

bool fe_OnnistuikoKopioiRsTauluksi(const Recordset &rs, Database &tietokanta, const QString &taulu)
{
    return trap({2019, QStringLiteral("euro"), QStringLiteral("fe_OnnistuikoKopioiRsTauluksi")}, {}, false, [&] {
        kopioi(rs, tietokanta, taulu);
        return true;
    });
}

bool fe_OnnistuikoKopioiRsTauluksi(const Recordset &rs, const QString &tietokanta, const QString &taulu)
{
    return trap({2019, QStringLiteral("euro"), QStringLiteral("fe_OnnistuikoKopioiRsTauluksi")}, {}, false, [&] {
        kopioi(rs, tietokanta, taulu);
        return true;
    });
}

QString jarjestysLause(const QString &kohde, const QString &avain, QString &toinenKentta, QString &jarjestys)
{
    // The caller's word is replaced here: "ASC" becomes the rising numeric order and any other
    // word the falling one, so the unknown-word error cannot arise for this table and key.
    if (kohde.compare(QLatin1String("Tuoterivit"), Qt::CaseInsensitive) == 0 &&
        avain.compare(QStringLiteral("Järjestys"), Qt::CaseInsensitive) == 0)
        jarjestys = jarjestys.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0
                        ? QStringLiteral("NUMEERINEN")
                        : QStringLiteral("NUMEERINENLASKEVA");
    const QString k = QStringLiteral("[%1]").arg(avain);
    // Joining the key to '' turns Null into text before ISDATE and CDATE see it. Non-dates get the
    // year 100, so they come first in the rising order and last in the falling one.
    const QString paiva = QStringLiteral("ORDER BY IIF(ISDATE('' & %1), CDATE('' & %1), CDATE('%2'))").arg(k, kAikaisinPaiva);
    QString lause;
    // The place orders ignore the key and sort by Paikka from its sixth character on: "00100
    // Helsinki" sorts as "Helsinki".
    if (jarjestys == QLatin1String("PAIKKANOUSEVA") || jarjestys == QLatin1String("PAIKKALASKEVA")) {
        lause = QStringLiteral("ORDER BY Trim(Mid([Paikka],6)) ") +
                (jarjestys == QLatin1String("PAIKKANOUSEVA") ? QStringLiteral("ASC") : QStringLiteral("DESC"));
        if (toinenKentta.isEmpty())
            toinenKentta = QStringLiteral("Nimi");
    } else if (jarjestys == QLatin1String("NUMEERINEN")) {
        // As numbers 9 comes before 10, while as text "10" comes before "9". A Null key becomes ''
        // and counts as 0.
        lause = QStringLiteral("ORDER BY VAL('' & %1) ASC").arg(k);
    } else if (jarjestys == QLatin1String("NUMEERINENLASKEVA")) {
        lause = QStringLiteral("ORDER BY VAL('' & %1) DESC").arg(k);
    } else if (jarjestys == QStringLiteral("PÄIVÄMÄÄRÄ")) {
        lause = paiva + QStringLiteral(" ASC");
    } else if (jarjestys == QStringLiteral("PÄIVÄMÄÄRÄLASKEVA")) {
        lause = paiva + QStringLiteral(" DESC");
    } else if (jarjestys.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0 ||
               jarjestys.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0) {
        lause = QStringLiteral("ORDER BY %1 %2").arg(k, jarjestys.toUpper());
    } else {
        throw platform::VbError(platform::err::InvalidProcedureCall,
                                QStringLiteral("Tuntematon järjestys '%1'.").arg(jarjestys));
    }
    return lause;
}

namespace {

void palauta(Database &db, const QString &kohde, const QString &lahde, const QString &avain, QString &toinenKentta,
             QString &jarjestys, Paikka &paikka)
{
    const QString t = tarkistettuTaulunNimi(db, kohde);
    const QString l = tarkistettuTaulunNimi(db, lahde);
    const QString a = tarkistettuKentanNimi(db, l, avain);
    // This call must come before the two tests below: it may fill in toinenKentta and may turn the
    // order word into a numeric one.
    QString kaytetty = jarjestysLause(t, a, toinenKentta, jarjestys);
    if (!toinenKentta.isEmpty())
        kaytetty += QStringLiteral(", [%1] ASC").arg(tarkistettuKentanNimi(db, l, toinenKentta));
    if (onNumeerinen(jarjestys) && !avainOnNumeerinen(db, l, a)) {
        platform::forms::MsgBox(QStringLiteral("kentässä ") + avain + QStringLiteral(" muitakin kuin numeerisia arvoja"),
                                platform::forms::vbOKOnly, QStringLiteral("NUMEERINEN AAKKOSTUS EI ONNISTU !"));
        // Replaces the whole clause: the order is rising even if a falling one was asked for, and
        // the second field is dropped. The caller's order word stays numeric.
        kaytetty = QStringLiteral("ORDER BY [%1] ASC").arg(a);
    }
    // Set before tayta runs, so a failure there finds the statement already noted.
    paikka.phase = QStringLiteral("INSERT INTO [%1] SELECT * FROM [%2] %3").arg(t, l, kaytetty);
    tayta(db, t, l, kaytetty);
}

}  // namespace

void se_PalautaTauluAakkostettuna(const QString &tietokanta, const QString &kohde, const QString &lahde,
                                  const QString &avain, QString &toinenKentta, QString &jarjestys)
{
    trap({2020, QStringLiteral("euro"), QStringLiteral("se_PalautaTauluAakkostettuna")}, {}, [&](Paikka &paikka) {
        Database db = Database::open(tietokanta);
        palauta(db, kohde, lahde, avain, toinenKentta, jarjestys, paikka);
        db.Close();
    });
}

bool fe_PalautaTauluAakkostettuna(Database &db, const QString &kohde, const QString &lahde, const QString &avain,
                                  QString &toinenKentta, QString &jarjestys)
{
    return trap({2020, QStringLiteral("euro"), QStringLiteral("se_PalautaTauluAakkostettuna")}, {}, false,
                [&](Paikka &paikka) {
                    palauta(db, kohde, lahde, avain, toinenKentta, jarjestys, paikka);
                    return true;
                });
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

void se_AakkostaTaulu(const QString &tietokanta, const QString &kohde, const QString &lahde, const QString &avain,
                      QString &jarjestys)
{
    // Starts empty, so no second field is asked for; a default filled in for it is lost here,
    // while a changed order word does reach the caller.
    QString toinen;
    VareZevYht2::se_PalautaTauluAakkostettuna(tietokanta, kohde, lahde, avain, toinen, jarjestys);
}

// Adds an empty row at the end and then works upwards, copying into each row the one above it.
// With rows A, B, C and B current: A, B, C, empty; A, B, C, C; A, B, B, C; and at last A, empty,
// B, C. Going upwards, no row is overwritten before it has been copied. The added row must come
// last in the recordset's order.
void se_RsLisaaEteen(Recordset &rs)
{
    using namespace VareZevYht2;
    trap({2021, QStringLiteral("VareZevYhteinen"), QStringLiteral("se_RsLisaaEteen")}, {}, [&] {
        const QByteArray pidetty = rs.Bookmark();
        const int kentat = rs.Fields.Count();
        std::vector<bool> laskuri(static_cast<size_t>(kentat));
        for (int i = 0; i < kentat; ++i)
            laskuri[size_t(i)] = rs.Fields[i].Attributes() & platform::dao::dbAutoIncrField;
        Database db = rs.database();
        db.BeginTrans();
        try {
            Recordset klooni = rs.Clone();
            rs.AddNew();
            rs.Update();
            // After the Update of an AddNew, DAO stays on the row that was current before, so the
            // new row has to be sought.
            rs.MoveLast();
            klooni.MoveLast();
            while (rs.Bookmark() != pidetty) {
                // Keeps the clone one row above rs, which makes it the source of the copy.
                klooni.MovePrevious();
                rs.Edit();
                for (int i = 0; i < kentat; ++i) {
                    // Counter fields cannot be written. The counter stays with its place, so a
                    // moved row's content ends up under the next row's counter value.
                    if (!laskuri[size_t(i)])
                        rs.Fields[i] = klooni.Fields[i].Value();
                }
                rs.Update();
                rs.MovePrevious();
            }
            rs.Edit();
            for (int i = 0; i < kentat; ++i) {
                if (!laskuri[size_t(i)])
                    rs.Fields[i] = QVariant();
            }
            rs.Update();
            db.CommitTrans();
        } catch (...) {
            // An edit still open is dropped before the rollback, and Requery then reads the
            // restored rows.
            if (rs.editMode() != platform::dao::dbEditNone)
                rs.CancelUpdate();
            db.Rollback();
            rs.Requery();
            // A failure to return to the old row must not take the place of the error that is
            // rethrown below.
            ignoreErrors([&] { rs.setBookmark(pidetty); });
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

}  // namespace VareZevYhteinen

namespace QmvAloitus {

// The path is not looked at, so even a missing database gives no error here.
void KorjaaTietokanta(const QString &) {}

}  // namespace QmvAloitus
