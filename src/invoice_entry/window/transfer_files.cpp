/*
 * Copies a range of invoices, orders or delivery notes into a separate database file, and reads
 * such a file back into the invoicing database. The public functions all end in
 * LuoLaskujenSiirtotiedosto, LuoSiirtotiedosto or TuoSiirtotiedostosta, which check the input and
 * then hand over to kirjoita, tuoLaskut or tuoTilauksetTaiLahetteet. A Siirtolaji tells these
 * which tables belong to a kind. Invoices are renumbered on import and have their own path, while
 * orders and delivery notes share one and keep their ids.
 */
#include "invoice_entry/window/transfer_files.h"

#include "foundation/session_globals.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "orders/order_tables.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/dao/TableDefs.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QFileInfo>

#include <cmath>
#include <optional>

namespace forms = platform::forms;
using platform::dao::Database;

namespace {

// The import of orders and delivery notes takes the first table as the headers and the last as the
// rows, so both the order and the ends of the list matter.
struct Siirtolaji {
    QStringList taulut;      // in copy order; the first holds the headers
    const char *asiakirja;   // in the duplicate question: "tilaus", "lähete"
    // Null for invoices, whose import copies only into tables that already exist; only
    // tuoTilauksetTaiLahetteet calls it.
    void (*luoTaulut)(Database &);
};

// The descriptions are static, so the returned reference stays valid after the call.
const Siirtolaji &siirtolaji(siirtoTietokanta::Laji laji)
{
    static const Siirtolaji laskut{{QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"),
                                    QStringLiteral("ALV-erittely"), QStringLiteral("ALV-erittely uusi"),
                                    QStringLiteral("Reskontra")},
                                   "lasku",
                                   nullptr};
    static const Siirtolaji tilaukset{{QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit")},
                                      "tilaus",
                                      &Tilaus::luoTilaustaulut};
    static const Siirtolaji lahetteet{{QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit")},
                                      "lähete",
                                      &Lahete::luoLahetetaulut};
    switch (laji) {
    case siirtoTietokanta::Laji::Tilaukset: return tilaukset;
    case siirtoTietokanta::Laji::Lahetteet: return lahetteet;
    default: return laskut;
    }
}

// Starts with a space because it is appended to a finished sentence; only the messages about
// creating a file use it.
const QString kEiSiirtotiedostoa = QStringLiteral(" En voi luoda siirtotiedostoa.");

void ilmoita(const QString &teksti)
{
    // An hourglass may be showing when a refusal comes, so the pointer is reset before the user
    // has to answer.
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(teksti, forms::vbOKOnly + forms::vbExclamation);
}

// A number typed into the dialog as a whole number; nullopt (after a message) for anything else.
std::optional<qint64> kokonaisluku(const QString &teksti)
{
    bool ok = false;
    // The whole trimmed text must be a number that fits 64 bits: " 12 " gives 12, while "", "12a"
    // and "1.5" are refused.
    const qint64 luku = teksti.trimmed().toLongLong(&ok);
    if (ok)
        return luku;
    ilmoita(QStringLiteral("Numero '") + teksti + QStringLiteral("' ei ole kokonaisluku.") + kEiSiirtotiedostoa);
    return std::nullopt;
}

// The internal id of the first invoice with the number; nullopt (after the message) when none.
std::optional<qint64> laskunTunniste(Database &db, const QString &numero)
{
    // The invoice number is compared as trimmed text, but the id is read through Val because ids
    // are stored as text.
    const auto rivit = db.ReadRows(QStringLiteral("SELECT Val([Laskuntunniste]) FROM Laskuotsikot WHERE Laskunnumero = ?"),
                                   {numero.trimmed()}, 1);
    if (!rivit.isEmpty())
        return qint64(std::floor(rivit.first().value(0).toDouble()));
    ilmoita(QStringLiteral("Laskunnumeroa ") + numero + QStringLiteral(" ei ole olemassa.") + kEiSiirtotiedostoa);
    return std::nullopt;
}

// A transfer file to be read: an existing database file that is sound. 3024, 3051 or 3049 else.
void tarkistaLuettava(const QString &tiedosto)
{
    const QStringList viat = platform::dao::checkIntegrity(tiedosto);
    if (!viat.isEmpty())
        throw platform::VbError(platform::dao::err::Corrupted,
                                QStringLiteral("Siirtotiedosto '%1' on vioittunut: %2").arg(tiedosto, viat.first()));
}

QString sarakkeet(const QStringList &nimet)
{
    return nimet.join(QStringLiteral(", "));
}

// The fields of table `taulu` that both files have, in the target's order, spliced for SQL.
QStringList yhteisetKentat(Database &kohde, Database &lahde, const QString &taulu)
{
    // Names are matched without regard to case. A field that only the file has is dropped, and one
    // that only the target has is left out of the INSERT.
    const QStringList lahteen = lahde.TableDefs[taulu].Fields.Names();
    QStringList tulos;
    for (const QString &nimi : kohde.TableDefs[taulu].Fields.Names()) {
        if (lahteen.contains(nimi, Qt::CaseInsensitive))
            tulos << kohde.TableDefs.splicedName(taulu, nimi);
    }
    return tulos;
}

qint64 kokonaisena(const QList<QVariantList> &rivit)
{
    // Min over an empty table still gives one row, holding null, so null is tested as well as a
    // missing row; both count as 0.
    if (rivit.isEmpty() || rivit.first().isEmpty() || !rivit.first().first().isValid() || rivit.first().first().isNull())
        return 0;
    return qint64(std::floor(rivit.first().first().toDouble()));
}

// Everything that needs the file's own connection (the duplicate question, the lowest ids, the
// field lists) is done first. The file is then closed, attached to the target and copied inside
// one transaction. False means that the user declined.
bool tuoLaskut(const QString &tiedosto)
{
    const Siirtolaji &laji = siirtolaji(siirtoTietokanta::Laji::Laskut);
    tarkistaLuettava(tiedosto);
    auto lahde = Database::open(tiedosto, platform::dao::OpenMode::ReadOnly);
    auto db = Database::open(QmvAloitus::gLaskutustietokanta);

    // Only the first invoice number of the file is compared.
    const auto ensimmainen = lahde.ReadRows(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"), {}, 1);
    // A file without invoices has nothing to compare and goes on without a question.
    if (!ensimmainen.isEmpty()) {
        const auto loytyi = db.ReadRows(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = ?"),
                                        {ensimmainen.first().value(0)}, 1);
        if (!loytyi.isEmpty()) {
            forms::setMousePointer(forms::vbDefault);
            if (forms::MsgBox(QStringLiteral("Laskutustietokannassa on jo siirtotiedoston ensimmäisen numeroinen lasku. "
                                             "Tuodaanko silti?"),
                              forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes) {
                // Nothing has been written yet at this point, so declining needs no undoing.
                forms::MsgBox(QStringLiteral("Ei tuotu aineistoa!"));
                return false;
            }
            forms::setMousePointer(forms::vbHourglass);
        }
    }

    QStringList taulut;  // the tables both files have, in copy order
    for (const QString &taulu : laji.taulut) {
        // A table missing on either side is skipped, so the two databases need not have the same
        // set of tables.
        if (lahde.TableDefs.Exists(taulu) && db.TableDefs.Exists(taulu))
            taulut << taulu;
    }
    // The lowest ids of the file over every table copied, so that no imported row can take an id
    // already in use.
    qint64 pieninTunniste = 0;
    // Tells "no id seen yet" from a real lowest id. Without it the starting 0 would win over a
    // lowest id of 45 and make the shift below too large.
    bool tunnisteita = false;
    for (const QString &taulu : taulut) {
        const auto rivit = lahde.ReadRows(QStringLiteral("SELECT Min(Val([Laskuntunniste])) FROM ") +
                                          lahde.TableDefs.splicedName(taulu));
        // An empty table has a null minimum and must not take part, since kokonaisena would turn
        // it into 0 and pull the common minimum down.
        if (rivit.isEmpty() || rivit.first().value(0).isNull() || !rivit.first().value(0).isValid())
            continue;
        const qint64 pienin = kokonaisena(rivit);
        pieninTunniste = tunnisteita ? qMin(pieninTunniste, pienin) : pienin;
        tunnisteita = true;
    }
    // The ledger rows have an id series of their own, so they get their own minimum and shift; 0
    // stands for a missing or empty table.
    const qint64 pieninReskontratunniste =
        taulut.contains(QStringLiteral("Reskontra"))
            ? kokonaisena(lahde.ReadRows(QStringLiteral("SELECT Min(Val([Reskontratunniste])) FROM Reskontra")))
            : 0;
    // Collected while both connections are open, because yhteisetKentat reads the table
    // definitions of both.
    QHash<QString, QStringList> kentat;
    for (const QString &taulu : taulut)
        kentat.insert(taulu, yhteisetKentat(db, lahde, taulu));
    lahde.Close();

    db.AttachFile(tiedosto, Database::Attach::ReadOnly);
    platform::dao::WriteTransaction tx(db);
    // One shift for every table keeps headers and rows linked. With 120 as the target's highest id
    // and 45 as the file's lowest, e is 120 - 45 + 1 = 76, so 45 becomes 121 and 47 becomes 123:
    // gaps and order stay. The highest ids are read inside the transaction that also inserts the
    // rows.
    const qint64 e = RsYleiset::suurinLaskuntunniste(db) - pieninTunniste + 1;
    const qint64 d = RsYleiset::suurinReskontratunniste(db) - pieninReskontratunniste + 1;
    for (const QString &taulu : taulut) {
        // An error raised by the hook leaves before the commit below, just as a failing copy
        // would.
        if (siirtoTietokanta::tuonninKoeKoukku)
            siirtoTietokanta::tuonninKoeKoukku(taulu);
        QStringList valinnat;
        QVariantList arvot;
        for (const QString &kentta : kentat.value(taulu)) {
            // The names compared here are in brackets because the field lists hold names already
            // spliced for SQL.
            if (kentta.compare(QLatin1String("[Laskuntunniste]"), Qt::CaseInsensitive) == 0) {
                // Val makes the stored text a number for the addition, and '' & makes the sum text
                // again. Each placeholder adds its value to arvot at the same moment, so the two
                // stay in the same order.
                valinnat << QStringLiteral("'' & (Val([Laskuntunniste]) + ?)");
                arvot << e;
            } else if (taulu == QLatin1String("Reskontra") &&
                       kentta.compare(QLatin1String("[Reskontratunniste]"), Qt::CaseInsensitive) == 0) {
                // Only the ledger table's own id is shifted by d; a field of this name in another
                // table would be copied as it is.
                valinnat << QStringLiteral("'' & (Val([Reskontratunniste]) + ?)");
                arvot << d;
            } else {
                valinnat << kentta;
            }
        }
        const QString nimi = db.TableDefs.splicedName(taulu);
        // Both sides have the same table name; the IN clause makes the SELECT read the transfer
        // file, while the INSERT goes to the target. The two field lists are built in one order,
        // so values land in their own fields.
        db.Execute(QStringLiteral("INSERT INTO ") + nimi + QStringLiteral(" (") + sarakkeet(kentat.value(taulu)) +
                       QStringLiteral(") SELECT ") + sarakkeet(valinnat) + QStringLiteral(" FROM ") + nimi +
                       platform::dao::inClause(tiedosto),
                   arvot);
    }
    tx.commit();
    db.Close();
    return true;
}

// Works for both kinds through `laji`. Ids are copied unchanged, so documents already stored under
// the same id are asked about first. False means that the user declined.
bool tuoTilauksetTaiLahetteet(const Siirtolaji &laji, const QString &tiedosto)
{
    tarkistaLuettava(tiedosto);
    auto lahde = Database::open(tiedosto, platform::dao::OpenMode::ReadOnly);
    auto db = Database::open(QmvAloitus::gLaskutustietokanta);
    const QString &otsikot = laji.taulut.first();
    const QString &rivit = laji.taulut.last();
    // The header table is required, whereas a file without the row table is still taken, with the
    // headers alone.
    if (!lahde.TableDefs.Exists(otsikot))
        throw platform::VbError(3078, QStringLiteral("Siirtotiedostossa ei ole taulua '%1'.").arg(otsikot));

    // Without a header table the target can hold no duplicates; its tables are then created
    // further down.
    if (db.TableDefs.Exists(otsikot)) {
        // The first number of the file already stored is named; Yes takes the whole file.
        const QString haku = QStringLiteral("SELECT Laskuntunniste FROM ") + db.TableDefs.splicedName(otsikot) +
                             QStringLiteral(" WHERE Laskuntunniste = ?");
        for (const QVariantList &rivi : lahde.ReadRows(QStringLiteral("SELECT Laskuntunniste FROM ") +
                                                       lahde.TableDefs.splicedName(otsikot))) {
            // Looks for the first id that the target already has; ids not found there need no
            // question.
            if (db.ReadRows(haku, {rivi.value(0)}, 1).isEmpty())
                continue;
            forms::setMousePointer(forms::vbDefault);
            if (forms::MsgBox(QStringLiteral("Laskutustietokannassa on jo ainakin yksi samannumeroinen ") +
                                  QString::fromUtf8(laji.asiakirja) + QStringLiteral(" (") + rivi.value(0).toString() +
                                  QStringLiteral(") kuin siirtotiedostossa. Tuodaanko koko aineisto silti?"),
                              forms::vbYesNo + forms::vbDefaultButton2) != forms::vbYes) {
                forms::MsgBox(QStringLiteral("Ei tuotu aineistoa!"));
                return false;
            }
            forms::setMousePointer(forms::vbHourglass);
            // One Yes covers the whole file, so the remaining ids are not looked up.
            break;
        }
    }

    QStringList taulut;
    for (const QString &taulu : {otsikot, rivit}) {
        if (lahde.TableDefs.Exists(taulu))
            taulut << taulu;
    }
    // Only the file's names are kept here. The target's tables may not exist before luoTaulut has
    // run, so the common fields can be worked out only inside the transaction.
    QHash<QString, QStringList> lahteenKentat;
    for (const QString &taulu : taulut)
        lahteenKentat.insert(taulu, lahde.TableDefs[taulu].Fields.Names());
    lahde.Close();

    db.AttachFile(tiedosto, Database::Attach::ReadOnly);
    platform::dao::WriteTransaction tx(db);
    // Creation belongs to the same transaction as the copying, and must come before the loop reads
    // the target's field names.
    if (!db.TableDefs.Exists(otsikot))
        laji.luoTaulut(db);
    for (const QString &taulu : taulut) {
        if (siirtoTietokanta::tuonninKoeKoukku)
            siirtoTietokanta::tuonninKoeKoukku(taulu);
        QStringList kentat;
        for (const QString &nimi : db.TableDefs[taulu].Fields.Names()) {
            if (lahteenKentat.value(taulu).contains(nimi, Qt::CaseInsensitive))
                kentat << db.TableDefs.splicedName(taulu, nimi);
        }
        const QString nimi = db.TableDefs.splicedName(taulu);
        // One field list serves both sides, as no value is changed on the way, unlike in
        // tuoLaskut.
        db.Execute(QStringLiteral("INSERT INTO ") + nimi + QStringLiteral(" (") + sarakkeet(kentat) +
                   QStringLiteral(") SELECT ") + sarakkeet(kentat) + QStringLiteral(" FROM ") + nimi +
                   platform::dao::inClause(tiedosto));
    }
    tx.commit();
    db.Close();
    return true;
}

// Builds the transfer file of the tables of `laji` whose rows' ids lie between the bounds.
void kirjoita(const Siirtolaji &laji, qint64 alaraja, qint64 ylaraja, const QString &tiedosto, bool vainOlemassaolevat)
{
    const QString lahde = QmvAloitus::gLaskutustietokanta;
    QStringList taulut;
    {
        auto db = Database::open(lahde);
        for (const QString &taulu : laji.taulut) {
            // Invoices leave out tables the database lacks. For the other kinds a missing table
            // stays in the list, and its SELECT then fails and reaches the caller.
            if (!vainOlemassaolevat || db.TableDefs.Exists(taulu))
                taulut << taulu;
        }
    }
    platform::dao::buildDatabaseFile(
        tiedosto,
        [&](Database &db) {
            db.AttachFile(lahde, Database::Attach::ReadOnly);
            db.BeginTrans();
            for (const QString &taulu : taulut) {
                // The brackets are needed because names such as ALV-erittely uusi contain a hyphen
                // and a space.
                const QString nimi = QStringLiteral("[") + taulu + u']';
                // SELECT INTO creates the table in the new file and fills it from the invoicing
                // database named by the IN clause. Both bounds are included, so equal bounds take
                // a single document. Val compares the ids as numbers; as text, "1000" would sort
                // before "999".
                db.Execute(QStringLiteral("SELECT ") + nimi + QStringLiteral(".* INTO ") + nimi + QStringLiteral(" FROM ") +
                               nimi + platform::dao::inClause(lahde) +
                               QStringLiteral(" WHERE Val([Laskuntunniste]) BETWEEN ? AND ?"),
                           {alaraja, ylaraja});
            }
            db.CommitTrans();
            db.DetachFiles();
        },
        platform::dao::BuildMode::Replace);
}

// The open invoicing database itself is never a transfer file: writing would replace it, reading
// would double it.
bool onLaskutustietokanta(const QString &tiedosto)
{
    // Canonical paths see through links and relative spellings. They are empty for a file that
    // does not exist, so a new transfer file's name never matches, and the empty test keeps two
    // missing files from counting as the same one.
    const QString kanta = QFileInfo(QmvAloitus::gLaskutustietokanta).canonicalFilePath();
    if (kanta.isEmpty() || QFileInfo(tiedosto).canonicalFilePath() != kanta)
        return false;
    ilmoita(QStringLiteral("Tiedosto ") + tiedosto + QStringLiteral(" on avoinna oleva laskutustietokanta. Valitse "
                                                                    "siirtotiedostolle toinen nimi."));
    return true;
}

// Returns false in every case, so that a caller can show the message and refuse in one statement.
bool ennenEnsimmaista(const QString &ensimmainen, const QString &viimeinen)
{
    ilmoita(QStringLiteral("Viimeinen numero ") + viimeinen + QStringLiteral(" on ennen ensimmäistä numeroa ") + ensimmainen +
            u'.' + kEiSiirtotiedostoa);
    return false;
}

}  // namespace

namespace siirtoTietokanta {

// The typed numbers are only looked up; the range itself runs over internal ids. If number 500 has
// id 45 and number 498 has id 47, then 500 to 498 is a valid range and takes every invoice with an
// id from 45 to 47.
bool LuoLaskujenSiirtotiedosto(const QString &ensimmainen, const QString &viimeinen, const QString &tiedosto)
{
    // The parsed values are not kept, since the look-up below uses the text. Evaluation stops at
    // the first refusal, so the user gets one message.
    if (onLaskutustietokanta(tiedosto) || !kokonaisluku(ensimmainen) || !kokonaisluku(viimeinen))
        return false;
    std::optional<qint64> ala, yla;
    {
        auto db = Database::open(QmvAloitus::gLaskutustietokanta);
        ala = laskunTunniste(db, ensimmainen);
        if (!ala)
            return false;
        yla = laskunTunniste(db, viimeinen);
        if (!yla)
            return false;
    }
    if (*yla < *ala)
        return ennenEnsimmaista(ensimmainen, viimeinen);
    kirjoita(siirtolaji(Laji::Laskut), *ala, *yla, tiedosto, true);
    return true;
}

// For orders and delivery notes the typed numbers are themselves the id bounds. They need not
// exist: a range without documents gives a file with empty tables.
bool LuoSiirtotiedosto(Laji laji, const QString &ensimmainen, const QString &viimeinen, const QString &tiedosto)
{
    // Invoices need their numbers turned into ids first, so they take the other function, which
    // does its own checks.
    if (laji == Laji::Laskut)
        return LuoLaskujenSiirtotiedosto(ensimmainen, viimeinen, tiedosto);
    if (onLaskutustietokanta(tiedosto))
        return false;
    const auto ala = kokonaisluku(ensimmainen);
    if (!ala)
        return false;
    const auto yla = kokonaisluku(viimeinen);
    if (!yla)
        return false;
    if (*yla < *ala)
        return ennenEnsimmaista(ensimmainen, viimeinen);
    kirjoita(siirtolaji(laji), *ala, *yla, tiedosto, false);
    return true;
}

bool LuoTilaustenSiirtotiedosto(const QString &ensimmainen, const QString &viimeinen, const QString &tiedosto)
{
    return LuoSiirtotiedosto(Laji::Tilaukset, ensimmainen, viimeinen, tiedosto);
}

bool LuoLahetteidenSiirtotiedosto(const QString &ensimmainen, const QString &viimeinen, const QString &tiedosto)
{
    return LuoSiirtotiedosto(Laji::Lahetteet, ensimmainen, viimeinen, tiedosto);
}

// Single entry point of the imports: the check against the open database stands before the branch
// and so covers every kind.
bool TuoSiirtotiedostosta(Laji laji, const QString &tiedosto)
{
    if (onLaskutustietokanta(tiedosto))
        return false;
    if (laji == Laji::Laskut)
        return tuoLaskut(tiedosto);
    return tuoTilauksetTaiLahetteet(siirtolaji(laji), tiedosto);
}

bool TuoLaskutSiirtotiedostosta(const QString &tiedosto)
{
    return TuoSiirtotiedostosta(Laji::Laskut, tiedosto);
}

bool TuoTilauksetSiirtotiedostosta(const QString &tiedosto)
{
    return TuoSiirtotiedostosta(Laji::Tilaukset, tiedosto);
}

bool TuoLahetteetSiirtotiedostosta(const QString &tiedosto)
{
    return TuoSiirtotiedostosta(Laji::Lahetteet, tiedosto);
}

}  // namespace siirtoTietokanta
