/*
 * Makes the edits to the Reskontra table: single rows, whole invoices, old paid invoices and date
 * columns. The statements that write here run inside RsRivit::kirjaa, on the database its callback
 * receives. An editor reads a row with lueRivi, turns its fields into values with tallennettavat
 * and hands the row as read back to korjaaRivi or poistaRivi, which refuse if it has changed
 * since. Returning an invoice works likewise in two steps: palautuksenVaikutus tells what would
 * happen, and PalautaAvoimeksiLasku works it out again before acting.
 */
#include "ledger/ledger_edits.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "foundation/number_text.h"
#include "documents/ledger_rows/ledger_amounts.h"
#include "documents/document/entry_rounding.h"
#include "documents/stored/document_deletion.h"
#include "ledger/ledger_booking.h"
#include "ledger/ledger_views.h"
#include "company/ledger_globals.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/text/textfiles.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace RsMuokkaa {

using platform::dao::Database;

// The row id, the invoice id and the session are not among these columns. lisaaRivi fills in the
// row id and the session itself, and the invoice id when asked to.
const QStringList kMuokattavatSarakkeet = {
    QStringLiteral("Tila"), QStringLiteral("Asiakasnumero"), QStringLiteral("Laskunnumero"),
    QStringLiteral("Viitenumero"), QStringLiteral("Laskun pvm"), QStringLiteral("Laskun tositenumero"),
    QStringLiteral("Kassa-ale pvm"), QStringLiteral("Kassa-mk"), QStringLiteral("Eräpäivä"),
    QStringLiteral("Laskutettu mk"), QStringLiteral("Avoinna mk"), QStringLiteral("Viimeisin suoritus numero"),
    QStringLiteral("Viimeisin suorituspäivä"), QStringLiteral("Viimeisin suoritus mk"), QStringLiteral("Pankkitili"),
    QStringLiteral("Suoritusta mk"), QStringLiteral("Ylikorkoa mk"), QStringLiteral("Korkotili"),
    QStringLiteral("Kassa-alea mk"), QStringLiteral("Kassa-ale tili"), QStringLiteral("Suorituksen tositenumero"),
    QStringLiteral("Monesko karhu"), QStringLiteral("Karhupäivä"), QStringLiteral("Trattapäivä"),
    QStringLiteral("Protestoitu"), QStringLiteral("Vapaa teksti"), QStringLiteral("Asiakkaan nimi"),
    QStringLiteral("Asiakkaan lisänimi"), QStringLiteral("Asiakkaan osoite"), QStringLiteral("Asiakkaan paikka"),
    QStringLiteral("Asiakkaan puhelin"), QStringLiteral("Korkolasku"), QStringLiteral("Korkolaskutettu pvm"),
    QStringLiteral("Korkolasku numero"), QStringLiteral("Korkoprosentti")};

// The order matters to korjaa2Pvm and virheellisetPaivamaarat: both build their SELECT from this
// list and read entry i from field i + 1, after the row id.
const QStringList kPaivamaarasarakkeet = {
    QStringLiteral("Laskun pvm"),  QStringLiteral("Kassa-ale pvm"), QStringLiteral("Eräpäivä"),
    QStringLiteral("Viimeisin suorituspäivä"), QStringLiteral("Karhupäivä"), QStringLiteral("Trattapäivä"),
    QStringLiteral("Korkolaskutettu pvm")};

const QString kPalautusMuuttunut = QStringLiteral(
    "Toinen työasema on muuttanut laskun suorituksia sen jälkeen, kun palautus kysyttiin. Laskua ei palautettu "
    "avoimeksi; valitse se uudelleen.");
const QString kRiviMuuttunut = QStringLiteral(
    "Toinen työasema on muuttanut tai poistanut rivin sen jälkeen, kun se luettiin. Muutosta ei tallennettu; "
    "avaa rivi uudelleen.");

// Val makes the order numeric, so invoice 100 comes before 99, which a text order would reverse.
// Joining to '' first turns a Null number into empty text, which Val reads as 0.
const QString kPalautettavatLahde = QStringLiteral(
    "SELECT Laskuntunniste, Laskunnumero, Asiakasnumero, [Asiakkaan nimi], [Laskun pvm], [Laskutettu mk] AS Laskutettu, "
    "[Avoinna mk] AS Avoinna FROM Reskontra WHERE Tila = '2' OR Tila = '3' ORDER BY Val('' & Laskunnumero) DESC");

namespace {

// Columns whose text must pass as an amount. Korkoprosentti and Monesko karhu are not here, so
// tallennettavat passes them on as text.
const QSet<QString> &lukusarakkeet()
{
    static const QSet<QString> s = {QStringLiteral("Kassa-mk"),      QStringLiteral("Laskutettu mk"),
                                    QStringLiteral("Avoinna mk"),    QStringLiteral("Viimeisin suoritus mk"),
                                    QStringLiteral("Suoritusta mk"), QStringLiteral("Ylikorkoa mk"),
                                    QStringLiteral("Kassa-alea mk")};
    return s;
}

// Called just before a statement runs, with a short name for the step. A hook that throws stops
// the work at that point, before the statement; with no hook set this does nothing.
void koe(const char *kirjoitus)
{
    if (RsRivit::kirjauksenKoeKoukku)
        RsRivit::kirjauksenKoeKoukku(QString::fromUtf8(kirjoitus));
}

// Names such as Laskun pvm contain a space, and a column name can't be given as a ? parameter, so
// it goes into the SQL text in brackets.
QString hakasuluissa(const QString &sarake) { return u'[' + sarake + u']'; }

// Reads every column, not just the editable ones, so that a later comparison notices a change
// anywhere in the row. An empty map means that the row doesn't exist.
Rivi lueRiviKannasta(Database &db, const QString &reskontratunniste)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE Reskontratunniste = ?"),
                               platform::dao::dbOpenSnapshot, {reskontratunniste});
    Rivi r;
    if (rs.Eof())
        return r;
    for (int i = 0; i < rs.Fields.Count(); ++i)
        r.insert(rs.Fields[i].Name(), rs.Fields[i].Value());
    return r;
}

// Values compared as stored: a Null and an empty text are not the same, numbers by value.
bool samat(const Rivi &a, const Rivi &b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const QVariant &x = it.value(), &y = b.value(it.key());
        // Null is compared first because toString gives empty text for a Null as well, and the
        // text comparison below would take the two as equal.
        if (VareZevYht2::onNull(x) != VareZevYht2::onNull(y))
            return false;
        if (!VareZevYht2::onNull(x) && x.toString() != y.toString())
            return false;
    }
    return true;
}

// Has to run inside the same kirjaa call as the write it guards, and before it. A row that has
// disappeared is refused in the same way as a changed one.
void vaadiEnnallaan(Database &db, const QString &reskontratunniste, const Rivi &luettu)
{
    const Rivi nyt = lueRiviKannasta(db, reskontratunniste);
    if (nyt.isEmpty() || !samat(nyt, luettu))
        throw platform::VbError(platform::err::InvalidProcedureCall, kRiviMuuttunut);
}

// The leading whole number of a voucher text (Val), or nullopt when it has none above 0.
std::optional<qint64> tositteenNumero(const QVariant &arvo)
{
    // The text must begin with a digit after trimming, so "A12" and "-5" give no voucher, and
    // neither does "0", which fails the test below.
    const QString t = arvo.toString().trimmed();
    if (t.isEmpty() || !t.at(0).isDigit())
        return std::nullopt;
    const qint64 n = qint64(VareZevYht2::lueLuku(t));
    return n > 0 ? std::optional<qint64>(n) : std::nullopt;
}

// The payment vouchers of an invoice's rows, largest first, each once.
QList<qint64> laskunTositteet(Database &db, const QString &laskuntunniste)
{
    QList<qint64> tositteet;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Suorituksen tositenumero] FROM Reskontra WHERE Laskuntunniste = ?"),
                               platform::dao::dbOpenSnapshot, {laskuntunniste});
    for (; !rs.Eof(); rs.MoveNext())
        if (const auto n = tositteenNumero(rs.Fields[0].Value()); n && !tositteet.contains(*n))
            tositteet << *n;
    // suljeAukot needs this order. Say 5 and 7 are freed and others hold 6 and 8: taking 7 first
    // moves 8 to 7, then 5 moves 6 to 5 and 7 to 6, leaving no gap. Taking 5 first would give 5
    // and 7, and the freed 7 would then look used and be passed over.
    std::sort(tositteet.begin(), tositteet.end(), std::greater<>());
    return tositteet;
}

// The vouchers of the other invoices' rows, by row id.
QMap<QString, qint64> muidenTositteet(Database &db, const QString &laskuntunniste)
{
    // Keyed by row and not by voucher, because several rows may carry the same voucher and each
    // has to be renumbered.
    QMap<QString, qint64> kaytossa;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste, [Suorituksen tositenumero] FROM Reskontra "
                                              "WHERE [Suorituksen tositenumero] IS NOT NULL AND Laskuntunniste <> ?"),
                               platform::dao::dbOpenSnapshot, {laskuntunniste});
    for (; !rs.Eof(); rs.MoveNext())
        if (const auto n = tositteenNumero(rs.Fields[1].Value()))
            kaytossa.insert(rs.Fields[0].Value().toString(), *n);
    return kaytossa;
}

// Each freed voucher (largest first) that no row carries any more is closed up by the later ones; a
// voucher another payment still carries keeps its number, so two payments' vouchers never merge.
QMap<QString, qint64> suljeAukot(const QList<qint64> &vapautuvat, QMap<QString, qint64> kaytossa)
{
    for (qint64 v : vapautuvat) {
        if (std::find(kaytossa.cbegin(), kaytossa.cend(), v) != kaytossa.cend())
            continue;
        // No row holds v at this point, so moving v + 1 down to v can't run into another payment.
        // Rows that shared a voucher move together and go on sharing it.
        for (auto it = kaytossa.begin(); it != kaytossa.end(); ++it)
            if (it.value() > v)
                it.value() -= 1;
    }
    return kaytossa;
}

}  // namespace

bool onLukusarake(const QString &sarake) { return lukusarakkeet().contains(sarake); }

std::optional<double> luettuLuku(const QString &teksti, QString *viesti)
{
    return RsYleiset::tiukkaRaha(teksti, viesti);
}

// Converts the editor's texts to column values. A bad amount is left out of the result and not
// replaced by a zero, so the caller must look at virheellinen before saving. That string has to be
// empty on entry, since it is filled only while empty.
Rivi tallennettavat(const QMap<QString, QString> &tekstit, QString *virheellinen, QString *viesti)
{
    Rivi r;
    // QMap runs in key order, so when several amounts are bad, the one reported is first by column
    // name, not by its place on the screen.
    for (auto it = tekstit.cbegin(); it != tekstit.cend(); ++it) {
        if (onLukusarake(it.key())) {
            QString miksi;
            const std::optional<double> luku = luettuLuku(it.value(), &miksi);
            if (!luku) {
                if (virheellinen && virheellinen->isEmpty()) {
                    *virheellinen = it.key();
                    if (viesti)
                        *viesti = miksi;
                }
                continue;
            }
            r.insert(it.key(), *luku);
        } else {
            // An emptied field is stored as Null, not as empty text.
            r.insert(it.key(), it.value().isEmpty() ? QVariant() : QVariant(it.value()));
        }
    }
    return r;
}

Rivi lueRivi(const QString &reskontratunniste, const QString &tietokanta)
{
    auto db = Database::open(tietokanta.isEmpty() ? RsYleiset::gReskontranTietokanta : tietokanta);
    return lueRiviKannasta(db, reskontratunniste);
}

// Takes the values as its own copy, since it adds the ids and the session to them. With
// uusiLaskuntunniste false, the invoice id is whatever the caller put in, which is how a row joins
// an existing invoice.
QString lisaaRivi(Rivi arvot, bool uusiLaskuntunniste)
{
    QString tunniste;
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
        // The highest id is read inside the kirjaa call that also inserts the row: with 47 as the
        // highest, the new row is 48.
        tunniste = QString::number(RsYleiset::suurinReskontratunniste(k.db) + 1);
        arvot.insert(QStringLiteral("Reskontratunniste"), tunniste);
        arvot.insert(QStringLiteral("Istunto"), QmvAloitus::gNykyinenIstunto);
        if (uusiLaskuntunniste)
            arvot.insert(QStringLiteral("Laskuntunniste"), QString::number(RsYleiset::suurinLaskuntunniste(k.db) + 1));
        QStringList nimet, merkit;
        QVariantList v;
        // Names, marks and values are gathered in one pass, so the nth ? belongs to the nth
        // column.
        for (auto it = arvot.cbegin(); it != arvot.cend(); ++it) {
            nimet << hakasuluissa(it.key());
            merkit << QStringLiteral("?");
            v << it.value();
        }
        koe("lisays");
        k.db.Execute(QStringLiteral("INSERT INTO Reskontra (%1) VALUES (%2)")
                         .arg(nimet.join(QStringLiteral(", ")), merkit.join(QStringLiteral(", "))),
                     v);
    });
    // Set only once kirjaa has returned; if it throws, the global keeps its earlier value.
    gLisattyReskontratunniste = tunniste;
    return tunniste;
}

// Writes just the columns whose text differs from the row as read, after checking that the row in
// the database is still that one.
void korjaaRivi(const QString &reskontratunniste, const Rivi &luettu, const Rivi &uusi)
{
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
        vaadiEnnallaan(k.db, reskontratunniste, luettu);
        QStringList asetukset;
        QVariantList v;
        for (auto it = uusi.cbegin(); it != uusi.cend(); ++it) {
            // Both sides are compared as text, so a Null and an empty text count as the same here
            // and a change between the two is not written.
            const QVariant vanha = luettu.value(it.key());
            if (vanha.toString() == it.value().toString())
                continue;
            asetukset << hakasuluissa(it.key()) + QStringLiteral(" = ?");
            v << it.value();
        }
        // Leaves the callback only. An UPDATE with an empty SET list would not be valid SQL.
        if (asetukset.isEmpty())
            return;
        // The id goes last because its ? stands in the WHERE clause, after those of the SET list.
        v << reskontratunniste;
        koe("korjaus");
        k.db.Execute(QStringLiteral("UPDATE Reskontra SET %1 WHERE Reskontratunniste = ?")
                         .arg(asetukset.join(QStringLiteral(", "))),
                     v);
    });
}

void poistaRivi(const QString &reskontratunniste, const Rivi &luettu)
{
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
        vaadiEnnallaan(k.db, reskontratunniste, luettu);
        koe("poisto");
        k.db.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Reskontratunniste = ?"), {reskontratunniste});
    });
}

void PoistaLasku(const QString &laskuntunniste, const QString &reskontratunniste)
{
    // Prepayments share the invoice id 0, so deleting by that id would take them all; the single
    // row is removed by its row id instead.
    if (laskuntunniste.trimmed() == QLatin1String("0")) {
        RsRivit::kirjaa([&](RsRivit::Kirjaus &k) { RsRivit::poistaEnnakko(k.db, reskontratunniste); });
        return;
    }
    QString numero;
    {
        // The block releases the recordset and the database before PoistaTallennettuLasku is given
        // the same database by path. If the invoice has no rows, the number stays empty.
        auto db = Database::open(RsYleiset::gReskontranTietokanta);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Reskontra WHERE Laskuntunniste = ?"),
                                   platform::dao::dbOpenSnapshot, {laskuntunniste});
        if (!rs.Eof())
            numero = rs.Fields[0].Value().toString();
    }
    LsLaskunSyotto::PoistaTallennettuLasku(RsYleiset::gReskontranTietokanta, laskuntunniste, numero);
}

Palautus palautuksenVaikutus(Database &db, const QString &laskuntunniste);

// Returns the invoice and closes the gaps its payment vouchers leave among the other invoices.
// With kysytty given, the effect the user accepted must still hold; a null pointer skips that
// check. A changed siirtyvia alone doesn't stop the return.
void PalautaAvoimeksiLasku(const QString &laskuntunniste, const Palautus *kysytty)
{
    RsRivit::kirjaa(
        [&](RsRivit::Kirjaus &k) {
            // Another workstation may have booked or undone a payment of the invoice after the
            // question was answered: the return would then delete what the user was not shown.
            if (kysytty) {
                const Palautus nyt = palautuksenVaikutus(k.db, laskuntunniste);
                if (nyt.suoritukset != kysytty->suoritukset || nyt.vastakirjaukset != kysytty->vastakirjaukset ||
                    nyt.este != kysytty->este)
                    throw platform::VbError(platform::err::InvalidProcedureCall, kPalautusMuuttunut);
            }
            // Collected before the return, because afterwards the invoice's rows may no longer
            // carry their payment vouchers.
            const QList<qint64> vapautuvat = laskunTositteet(k.db, laskuntunniste);
            RsRivit::palautaAvoimeksi(k.db, laskuntunniste);
            // Read after the return: a counter row it reopened or deleted no longer holds the voucher.
            const QMap<QString, qint64> ennen = muidenTositteet(k.db, laskuntunniste);
            // With 7 freed and others holding 6, 7 and 8, nothing moves, as 7 is still in use.
            // With 6 and 8 left, 8 becomes 7.
            const QMap<QString, qint64> jalkeen = suljeAukot(vapautuvat, ennen);
            qint64 suurin = 0;
            for (auto it = jalkeen.cbegin(); it != jalkeen.cend(); ++it) {
                // The highest voucher left among the other invoices after the renumbering, or 0
                // when none has one. It is taken before the skip below, so unmoved rows count too.
                suurin = std::max(suurin, it.value());
                if (it.value() == ennen.value(it.key()))
                    continue;
                koe("tosite");
                k.db.Execute(QStringLiteral("UPDATE Reskontra SET [Suorituksen tositenumero] = ? "
                                            "WHERE Reskontratunniste = ?"),
                             {QString::number(it.value()), it.key()});
            }
            k.kaytettySuorTosno = QString::number(suurin);
        },
        QmvAloitus::gLaskutustietokanta);
}

// Reads only; works out what a return of the invoice would delete, reverse and renumber. The same
// function serves the question and the check made before the return, so the two results can be
// compared.
Palautus palautuksenVaikutus(Database &db, const QString &laskuntunniste)
{
    Palautus p;
    // A payment is told by its row and every column it wrote but the voucher, which a return of
    // another invoice may move down.
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Laskunnumero, [Asiakkaan nimi], Tila, Reskontratunniste, [Viimeisin suoritus numero], "
                       "[Viimeisin suorituspäivä], [Viimeisin suoritus mk], Pankkitili, [Suoritusta mk], "
                       "[Ylikorkoa mk], [Kassa-alea mk], [Suorituksen istunto], [Vapaa teksti] FROM Reskontra "
                       "WHERE Laskuntunniste = ?"),
        platform::dao::dbOpenSnapshot, {laskuntunniste});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString tila = rs.Fields[2].Value().toString();
        // Rows in another state, such as an open one, are not payments and add nothing to the
        // count or the list.
        if (tila == RsRivit::TilaOsamaksettu || tila == RsRivit::TilaMaksettu || tila == RsRivit::TilaHistoria) {
            ++p.suorituksia;
            QStringList sarakkeet;
            // Starts from Tila, leaving out the invoice number and the customer's name. A Null
            // gets its own mark, so that it differs from an empty text in the comparison.
            for (int i = 2; i < rs.Fields.Count(); ++i)
                sarakkeet << (rs.Fields[i].isNull() ? QStringLiteral("<Null>") : rs.Fields[i].Value().toString());
            p.suoritukset << sarakkeet.join(u'|');
        }
        // Number and name come from the first row that has an invoice number; until one is found,
        // each row overwrites them.
        if (p.laskunnumero.isEmpty()) {
            p.laskunnumero = rs.Fields[0].Value().toString();
            p.asiakas = rs.Fields[1].Value().toString();
        }
    }
    // The query sets no order, so without sorting the same payments could come back in another
    // order and look like a change.
    p.suoritukset.sort();
    const RsRivit::Palautettavat vasta = RsRivit::palautuksenVastakirjaukset(db, laskuntunniste);
    p.vastakirjaukset = vasta.vastakirjaukset;
    p.este = vasta.este;
    // The forecast uses the rows as they are now, whereas the return itself reads the other
    // vouchers after its work, when counter rows may have changed. siirtyvia is therefore an
    // estimate.
    const QMap<QString, qint64> ennen = muidenTositteet(db, laskuntunniste);
    const QMap<QString, qint64> jalkeen = suljeAukot(laskunTositteet(db, laskuntunniste), ennen);
    for (auto it = jalkeen.cbegin(); it != jalkeen.cend(); ++it)
        p.siirtyvia += it.value() != ennen.value(it.key()) ? 1 : 0;
    return p;
}

Palautus palautuksenVaikutus(const QString &laskuntunniste)
{
    // The same database that PalautaAvoimeksiLasku gives to kirjaa, so the forecast and the return
    // look at the same rows.
    auto db = Database::open(QmvAloitus::gLaskutustietokanta);
    return palautuksenVaikutus(db, laskuntunniste);
}

// Collects first and deletes afterwards, all in one kirjaa call. The day itself is excluded, and
// rows with an unreadable payment date are reported back and don't make their invoice go.
Poistetut poistaMaksetut(const QDate &ennen)
{
    Poistetut tulos;
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
        QStringList laskut, ennakot;
        {
            auto rs = k.db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste, Laskuntunniste, "
                                                        "[Viimeisin suorituspäivä], [Avoinna mk] FROM Reskontra "
                                                        "WHERE [Avoinna mk] IS NOT NULL"),
                                         platform::dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString paiva = rs.Fields[2].Value().toString();
                const double avoinna = rs.Fields[3].Value().toDouble();
                // Amounts are floating-point numbers, so a paid balance may be left at something
                // like 0.00001; anything within 0.0001 of zero counts as paid. A row without a
                // payment date is passed over without being reported.
                if (paiva.trimmed().isEmpty() || !(avoinna > -0.0001 && avoinna < 0.0001))
                    continue;
                const QString tunniste = rs.Fields[0].Value().toString();
                const QDate maksettu = VareZevYht2::pvmTekstista(paiva);
                if (!maksettu.isValid()) {
                    tulos.ohitetut << QStringLiteral("Reskontratunniste %1: %2").arg(tunniste, paiva);
                    continue;
                }
                // With 31.12.2023 given, a payment on 30.12.2023 qualifies and one on 31.12.2023
                // doesn't. Years up to 1980 are left alone.
                if (maksettu.year() <= 1980 || maksettu >= ennen)
                    continue;
                const QString lasku = rs.Fields[1].Value().toString();
                // Prepayments share the id 0 and are collected by row, so that one old prepayment
                // doesn't take the others with it.
                if (lasku.trimmed() == QLatin1String("0"))
                    ennakot << tunniste;
                else if (!laskut.contains(lasku))
                    laskut << lasku;
            }
        }
        // One qualifying row stands for its invoice: all the rows with that invoice id go,
        // including those the query didn't return because their open amount is Null.
        for (const QString &lasku : std::as_const(laskut)) {
            koe("lasku");
            k.db.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Laskuntunniste = ?"), {lasku});
        }
        for (const QString &ennakko : std::as_const(ennakot)) {
            koe("ennakko");
            k.db.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Reskontratunniste = ?"), {ennakko});
        }
        // An invoice counts once however many rows it had, a prepayment once per row.
        tulos.laskuja = int(laskut.size() + ennakot.size());
    });
    return tulos;
}

// Works on the text alone and returns it unchanged when no pattern fits; it doesn't check that the
// day and month exist.
QString nelinumeroinenVuosi(const QString &v)
{
    const auto merkki = [&](int i) { return v.size() > i ? v.at(i) : QChar(); };
    // A year-first date whose century ended up before the last part: "00-05-2004" becomes "20" +
    // "00-05-" + "04", that is 2000-05-04.
    if (v.size() == 10 && v.startsWith(QLatin1String("00")) && merkki(2) == u'-' && merkki(5) == u'-' &&
        v.mid(6, 2) == QLatin1String("20"))
        return QStringLiteral("20") + v.left(6) + v.right(2);
    if (v.size() != 8)
        return v;
    const bool pisteet = merkki(2) == u'.' && merkki(5) == u'.';
    const bool viivat = merkki(2) == u'-' && merkki(5) == u'-';
    if (!pisteet && !viivat)
        return v;
    const QString loppu = v.right(2), alku = v.left(2);
    // The end is tried as the year before the beginning: "31.12.99" becomes 31.12.1999 and
    // "15-03-00" becomes 15-03-2000. Only if the end is neither above 80 nor "00" is the beginning
    // tried, so "99-12-31" becomes 1999-12-31. A text such as "01.02.03" fits neither and stays as
    // it is, as does "31.12.80", since 80 itself is not above the limit.
    if (LsGlobaalit::yleisVal(loppu) > 80)
        return v.left(6) + QStringLiteral("19") + loppu;
    if (loppu == QLatin1String("00"))
        return v.left(6) + QStringLiteral("20") + loppu;
    if (LsGlobaalit::yleisVal(alku) > 80)
        return QStringLiteral("19") + v;
    if (alku == QLatin1String("00"))
        return QStringLiteral("20") + v;
    return v;
}

// The result counts changed fields, not rows: a row with two repaired dates adds 2.
int korjaa2Pvm()
{
    int muutettu = 0;
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
        QStringList sarakkeet;
        for (const QString &s : kPaivamaarasarakkeet)
            sarakkeet << hakasuluissa(s);
        auto rs = k.db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste, %1 FROM Reskontra")
                                         .arg(sarakkeet.join(QStringLiteral(", "))),
                                     platform::dao::dbOpenSnapshot);
        QList<QVariantList> muutokset;  // the new value, then the row id, per column
        QList<QString> muutosSarakkeet;
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < kPaivamaarasarakkeet.size(); ++i) {
                const QVariant arvo = rs.Fields[i + 1].Value();
                if (VareZevYht2::onNull(arvo) || arvo.toString().trimmed().isEmpty())
                    continue;
                const QString uusi = nelinumeroinenVuosi(arvo.toString());
                // Values the conversion leaves alone are not written, so a date already in the
                // form 31.12.1999 costs no UPDATE.
                if (uusi == arvo.toString())
                    continue;
                muutokset << QVariantList{uusi, rs.Fields[0].Value()};
                muutosSarakkeet << kPaivamaarasarakkeet.at(i);
            }
        }
        // The reading is finished and closed before the first UPDATE, so the loop never walks over
        // a table it is changing.
        rs.Close();
        for (int i = 0; i < muutokset.size(); ++i) {
            koe("paivays");
            k.db.Execute(QStringLiteral("UPDATE Reskontra SET %1 = ? WHERE Reskontratunniste = ?")
                             .arg(hakasuluissa(muutosSarakkeet.at(i))),
                         muutokset.at(i));
        }
        muutettu = int(muutokset.size());
    });
    return muutettu;
}

// Reports each filled date field that pvmTekstista can't read, one line per field, so a row may
// appear several times. Null and blank fields are not errors.
QStringList virheellisetPaivamaarat()
{
    QStringList sarakkeet;
    for (const QString &s : kPaivamaarasarakkeet)
        sarakkeet << hakasuluissa(s);
    auto db = Database::open(RsYleiset::gReskontranTietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste, %1 FROM Reskontra")
                                   .arg(sarakkeet.join(QStringLiteral(", "))),
                               platform::dao::dbOpenSnapshot);
    QStringList rivit;
    for (; !rs.Eof(); rs.MoveNext()) {
        for (int i = 0; i < kPaivamaarasarakkeet.size(); ++i) {
            const QVariant arvo = rs.Fields[i + 1].Value();
            if (VareZevYht2::onNull(arvo) || arvo.toString().trimmed().isEmpty() ||
                VareZevYht2::pvmTekstista(arvo.toString()).isValid())
                continue;
            rivit << QStringLiteral("Reskontratunniste ") + rs.Fields[0].Value().toString() +
                         QStringLiteral(": Päivämäärä (") + arvo.toString() + QStringLiteral(") virheellinen kentässä ") +
                         kPaivamaarasarakkeet.at(i);
        }
    }
    return rivit;
}

QString kirjoitaTarkistusraportti()
{
    const QString polku = RsNayta::nakymatiedosto(QStringLiteral("~reskvir.tmp"));
    const QStringList virheet = virheellisetPaivamaarat();
    // The old report is removed before the result is tested, so a check that finds nothing doesn't
    // leave an earlier list of errors behind.
    QFile::remove(polku);
    // The empty path tells KorjaaReskontra that there is nothing to open.
    if (virheet.isEmpty())
        return QString();
    const QDateTime nyt = VareZevYht2::nykyhetki();
    QStringList rivit = {QStringLiteral("TARKISTUSRAPORTTI ") + QStringLiteral("%1.%2.%3 ")
                                                                   .arg(nyt.date().day())
                                                                   .arg(nyt.date().month())
                                                                   .arg(nyt.date().year()) +
                             nyt.time().toString(QStringLiteral("H:mm:ss")),
                         QString(), QStringLiteral("Tietokanta = ") + RsYleiset::gReskontranTietokanta, QString(),
                         QStringLiteral("Reskontrasta löytynyt seuraavat virheet:"), QString(40, u'-')};
    rivit << virheet << QString() << QStringLiteral("Rivin alussa oleva numero (esim 48:) on reskontratunniste,")
          << QStringLiteral("jonka perusteella löydät tapahtuman reskontran valinnalla")
          << QStringLiteral("Näytä|KaikkiReskontratapahtumat");
    platform::text::writeLines(polku, rivit);
    return polku;
}

}  // namespace RsMuokkaa
