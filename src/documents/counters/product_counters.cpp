/*
 * Moves the sold, stock and outgoing counters of products, and one customer's purchase totals, as
 * invoices, orders and delivery notes are saved, corrected or deleted. Counting up takes its rows
 * from the screen; taking off reads the stored document, so it must run while the old header and
 * rows are still in the tables. Each document row becomes a Siirto with signed amounts, which a
 * Siirrot object adds up per product and writes out, with the stock log, when kirjoita is called.
 * Which document kind touches the stock is decided by VarastoaVahentavaAsiakirja, and the public
 * functions compare their own kind with its answer.
 */
#include "documents/counters/product_counters.h"

#include "foundation/session_globals.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "documents/document/entry_rounding.h"
#include "documents/screen/entry_screen.h"
#include "documents/saving/number_checks.h"
#include "documents/saving/save_database.h"
#include "documents/saving/save_document.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "documents/counters/stock_change_log.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Tilasto {

using platform::dao::Database;
using platform::dao::dbOpenSnapshot;

namespace {

// A document row cut down to what the counters need, the same whether it came from the screen or
// from a stored table.
struct Rivi {
    QString tuotenumero;
    double maara = 0;
    double brutto = 0;
    double netto = 0;
};

// What one product row moves; nullopt-like zero flags say which counters are touched.
struct Siirto {
    // The flags, not the amounts, decide what is written: a set flag with an amount of 0 still
    // rewrites its column and, for the stock, still makes a log entry. Amounts carry their sign,
    // so taking off is a negative figure.
    bool myyty = false;
    double myytyKpl = 0;
    double myytyMk = 0;
    bool varasto = false;
    double varastoon = 0;
    bool menossa = false;
    double menossaan = 0;
};

// What a log entry says beside the product and its figures. It is read only when a row moves the
// stock, which is why passes that move outgoing quantities alone hand over an empty one.
struct Lokimerkinta {
    QString numero;
    QString paivays;
    QString tyovaihe;
    QString aliohjelma;
};

double luku(const QVariant &v)
{
    return VareZevYhteinen::fe_NumeroArvo(v);
}

// A date becomes day, month and year without leading zeros, so 5 March 2024 gives 5.3.2024. Other
// types use the QVariant's own text, and a null gives an empty string.
QString teksti(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("d.M.yyyy"));
    return v.toString();
}

// Quantities are added through this shared routine, while amounts of money are added plainly and
// then rounded with KaksDes.
double summa(double a, double b)
{
    return VareZevYhteinen::fe_LiukulukuYhteenlasku(a, b);
}

// Moves one product's counters; false when the register lacks the product.
// `kirjaus` appends to the stock change log within the caller's transaction on `db`.
bool siirraSuoraan(Database &db, const QString &kortisto, const QString &tuotenumero, const Siirto &s,
                   const Lokimerkinta &loki, Varastonmuutosloki::Kirjaus &kirjaus)
{
    // With no flag set the UPDATE below would have an empty SET list, so such a row must be turned
    // away here.
    if (tuotenumero.isEmpty() || (!s.myyty && !s.varasto && !s.menossa))
        return false;
    // Placed after the table name, the clause points the statement at the product register while
    // it still runs on db, inside the caller's transaction.
    const QString in = platform::dao::inClause(kortisto);
    const QVariantList tuote =
        db.ReadRows(QStringLiteral("SELECT Nimike, [Myyty kpl], [Myyty mk], [Varastossa kpl], [Menossa kpl] "
                                   "FROM Tuotteet") +
                        in + QStringLiteral(" WHERE Tuotenumero = ?"),
                    {tuotenumero}, 1)
            .value(0);
    // value(0) turns an empty result into an empty list, so a product missing from the register
    // ends here without an UPDATE or a log entry.
    if (tuote.isEmpty())
        return false;
    const QString nimike = tuote[0].toString();
    const double myytyKpl = luku(tuote[1]);
    const double myytyMk = luku(tuote[2]);
    const double varasto = luku(tuote[3]);
    const double menossa = luku(tuote[4]);

    // Columns and values grow side by side and must keep the same order, because the placeholders
    // are bound by position. The product number goes in last, for the WHERE.
    QStringList sarakkeet;
    QVariantList arvot;
    if (s.myyty) {
        sarakkeet << QStringLiteral("[Myyty kpl] = ?") << QStringLiteral("[Myyty mk] = ?");
        arvot << summa(myytyKpl, s.myytyKpl) << LsLaskunSyotto::KaksDes(myytyMk + s.myytyMk);
    }
    const double jalkeen = summa(varasto, s.varastoon);
    if (s.varasto) {
        sarakkeet << QStringLiteral("[Varastossa kpl] = ?");
        arvot << jalkeen;
    }
    if (s.menossa) {
        sarakkeet << QStringLiteral("[Menossa kpl] = ?");
        arvot << summa(menossa, s.menossaan);
    }
    arvot << tuotenumero;
    db.Execute(QStringLiteral("UPDATE Tuotteet") + in + QStringLiteral(" SET ") + sarakkeet.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE Tuotenumero = ?"),
               arvot);
    if (s.varasto)
        kirjaus.kirjaa(tuotenumero, nimike, varasto, s.varastoon, jalkeen, loki.numero, loki.paivays, loki.tyovaihe,
                       loki.aliohjelma);
    return true;
}

// The products one pass over a document's rows moves, kept between its rows: each product row is
// read once and written once per pass, however many document rows name it. Everything stays within
// the caller's write transaction, so the counters and the log come out as moving row by row would
// leave them: each row's figures are those the row before it would have written and read back.
// A counter whose stored value is not a number (empty, or a text column) is moved row by row.
class Siirrot {
public:
    // The register name, the database and the log are held by reference and must outlive the
    // object. Moves still pending are written by kirjoita alone; the object has no destructor that
    // would do it.
    Siirrot(Database &db, const QString &kortisto, Varastonmuutosloki::Kirjaus &kirjaus)
        : m_db(db), m_kortisto(kortisto), m_in(platform::dao::inClause(kortisto)), m_kirjaus(kirjaus)
    {
    }

    // As siirraSuoraan; nothing reaches the product row before kirjoita.
    bool siirra(const QString &tuotenumero, const Siirto &s, const Lokimerkinta &loki)
    {
        if (tuotenumero.isEmpty() || (!s.myyty && !s.varasto && !s.menossa))
            return false;
        // Points into m_tuotteet, where a later append may move the entries, so it must not be
        // kept beyond this call.
        Tuote *t = tuote(tuotenumero);
        if (!t)
            return false;
        // In the order of the counter enum; the sold quantity and the sold amount share one flag.
        const bool kaytetaan[kLaskureita] = {s.myyty, s.myyty, s.varasto, s.menossa};
        // The new figures are worked out in a copy. If one counter then fails the test below, the
        // product's entry has not been half changed before the row goes the direct way.
        double uusi[kLaskureita];
        std::copy(std::begin(t->arvo), std::end(t->arvo), std::begin(uusi));
        if (s.myyty) {
            uusi[kMyytyKpl] = summa(t->arvo[kMyytyKpl], s.myytyKpl);
            uusi[kMyytyMk] = LsLaskunSyotto::KaksDes(t->arvo[kMyytyMk] + s.myytyMk);
        }
        if (s.varasto)
            uusi[kVarasto] = summa(t->arvo[kVarasto], s.varastoon);
        if (s.menossa)
            uusi[kMenossa] = summa(t->arvo[kMenossa], s.menossaan);
        for (int i = 0; i < kLaskureita; ++i) {
            // Only a finite stored number below 10^15 reads back as the figures below assume.
            if (kaytetaan[i] && (!t->luku[i] || !std::isfinite(uusi[i]) || std::fabs(uusi[i]) >= 1e15)) {
                // Moves still waiting for this product must reach its row first, because
                // siirraSuoraan starts from what the database holds. Without this it would count
                // from old figures, and a later write of the entry would overwrite its result.
                unohda(*t);
                return siirraSuoraan(m_db, m_kortisto, tuotenumero, s, loki, m_kirjaus);
            }
        }
        // Taken before the loop below replaces it, as the log needs the stock from before this
        // row.
        const double ennen = t->arvo[kVarasto];
        for (int i = 0; i < kLaskureita; ++i) {
            if (!kaytetaan[i])
                continue;
            // The figure to be stored is kept apart from the figure read back, so the conversion
            // on the next line affects later sums but not what the UPDATE writes.
            t->kirjoitettava[i] = uusi[i];
            t->arvo[i] = luku(QVariant(uusi[i]));  // as the next row would read it back
            t->muuttunut[i] = true;
        }
        // Logged for every document row although the product row is written once. With 10 in
        // stock, rows of -2 and -3 log 10 to 8 and 8 to 5, and the single UPDATE stores 5.
        if (s.varasto)
            m_kirjaus.kirjaa(tuotenumero, t->nimike, ennen, s.varastoon, uusi[kVarasto], loki.numero, loki.paivays,
                             loki.tyovaihe, loki.aliohjelma);
        return true;
    }

    // Writes the moved counters to their product rows and the log rows.
    void kirjoita()
    {
        // Must follow the last siirra of a pass. Both collections are emptied together, since the
        // keys hold positions in the product list; the object could then start a new pass with
        // fresh reads.
        for (Tuote &t : m_tuotteet)
            kirjoita(t);
        m_tuotteet.clear();
        m_avaimet.clear();
        m_kirjaus.kirjoita();
    }

private:
    // This order is shared by the SELECT in tuote, the column names in kirjoita and the flags in
    // siirra. A new counter has to be added to all of them at the same place, with kLaskureita
    // left last as the count.
    enum { kMyytyKpl, kMyytyMk, kVarasto, kMenossa, kLaskureita };

    struct Tuote {
        // The row's identity in the register, used to recognise a product under another spelling.
        // Set to -1 once the entry has been dropped by unohda.
        qint64 rivi = 0;
        QString tuotenumero;  // as the first document row named it
        QString nimike;
        double arvo[kLaskureita] = {};          // as read back
        double kirjoitettava[kLaskureita] = {};  // as written
        bool luku[kLaskureita] = {};             // stored as a number
        bool muuttunut[kLaskureita] = {};
    };

    // Finds the product's entry or reads it from the register; nullptr when the register lacks it.
    // A missing product is not remembered, so each further row naming it asks the database again.
    Tuote *tuote(const QString &tuotenumero)
    {
        if (const auto it = m_avaimet.constFind(tuotenumero); it != m_avaimet.cend())
            return &m_tuotteet[*it];
        const QVariantList rivi =
            m_db.ReadRows(QStringLiteral("SELECT rowid, Nimike, [Myyty kpl], [Myyty mk], [Varastossa kpl], "
                                         "[Menossa kpl] FROM Tuotteet") +
                              m_in + QStringLiteral(" WHERE Tuotenumero = ?"),
                          {tuotenumero}, 1)
                .value(0);
        if (rivi.isEmpty())
            return nullptr;
        const qint64 rowid = rivi[0].toLongLong();
        // Another spelling the register's comparison takes for the same product: the same row.
        for (qsizetype i = 0; i < m_tuotteet.size(); ++i) {
            // Two entries for one row would each start from the same stored figure and the later
            // write would win: from 10, moves of -2 and -3 would leave 7 instead of 5. The new
            // spelling therefore becomes a second key to the same entry.
            if (m_tuotteet[i].rivi == rowid) {
                m_avaimet.insert(tuotenumero, i);
                return &m_tuotteet[i];
            }
        }
        Tuote t;
        t.rivi = rowid;
        t.tuotenumero = tuotenumero;
        t.nimike = rivi[1].toString();
        for (int i = 0; i < kLaskureita; ++i) {
            const QVariant &arvo = rivi[2 + i];
            // A null is given the unknown type, whatever type its column declares, so it counts as
            // not a number below.
            const int tyyppi = arvo.isNull() ? QMetaType::UnknownType : arvo.typeId();
            // A text such as "12" still gets a value from luku, but its flag stays false and
            // siirra sends the row to siirraSuoraan.
            t.luku[i] = tyyppi == QMetaType::Double || tyyppi == QMetaType::LongLong || tyyppi == QMetaType::Int;
            t.arvo[i] = luku(arvo);
        }
        m_tuotteet.append(t);
        // Positions are stored rather than pointers, because the list may move its entries as it
        // grows.
        m_avaimet.insert(tuotenumero, m_tuotteet.size() - 1);
        return &m_tuotteet.last();
    }

    // Writes what the product moved so far and reads it again at its next row.
    void unohda(Tuote &t)
    {
        kirjoita(t);
        // The entry stays in the list, as removing it would shift the positions the other keys
        // hold. With no key and no matching row number it is not found again, and the next
        // document row reads the product anew.
        t.rivi = -1;
        // Several spellings can lead to one entry, so the whole index is searched and all of them
        // are dropped.
        for (auto it = m_avaimet.begin(); it != m_avaimet.end();) {
            if (&m_tuotteet[*it] == &t)
                it = m_avaimet.erase(it);
            else
                ++it;
        }
    }

    void kirjoita(Tuote &t)
    {
        static const char *const sarakkeet[kLaskureita] = {"[Myyty kpl] = ?", "[Myyty mk] = ?",
                                                           "[Varastossa kpl] = ?", "[Menossa kpl] = ?"};
        QStringList asetukset;
        QVariantList arvot;
        for (int i = 0; i < kLaskureita; ++i) {
            // Only counters moved since the last write are set. Clearing the flag lets an entry
            // written early by unohda pass through the final kirjoita without a second UPDATE.
            if (!t.muuttunut[i])
                continue;
            asetukset << QString::fromLatin1(sarakkeet[i]);
            arvot << t.kirjoitettava[i];
            t.muuttunut[i] = false;
        }
        if (arvot.isEmpty())
            return;
        arvot << t.tuotenumero;
        m_db.Execute(QStringLiteral("UPDATE Tuotteet") + m_in + QStringLiteral(" SET ") +
                         asetukset.join(QStringLiteral(", ")) + QStringLiteral(" WHERE Tuotenumero = ?"),
                     arvot);
    }

    Database &m_db;
    // A reference to the caller's string, not a copy; the callers keep it in a local variable for
    // the whole pass.
    const QString &m_kortisto;
    const QString m_in;
    Varastonmuutosloki::Kirjaus &m_kirjaus;
    QList<Tuote> m_tuotteet;
    QHash<QString, qsizetype> m_avaimet;
};

// Reads from the current row to the end, so a recordset that has been moved must be set to its
// first row beforehand. An empty one gives an empty list before any field is looked up.
QList<Rivi> lueRivit(platform::dao::Recordset &rs)
{
    QList<Rivi> rivit;
    if (rs.Eof())
        return rivit;
    // The fields looked up by name once; each reads the current row.
    const platform::dao::FieldRef tuotenumero = rs.Fields[QStringLiteral("Tuotenumero")];
    const platform::dao::FieldRef maara = rs.Fields[QStringLiteral("Määrä")];
    const platform::dao::FieldRef brutto = rs.Fields[QStringLiteral("brutto mk")];
    const platform::dao::FieldRef netto = rs.Fields[QStringLiteral("netto mk")];
    for (; !rs.Eof(); rs.MoveNext())
        rivit.append({tuotenumero.Value().toString(), luku(maara.Value()), luku(brutto.Value()), luku(netto.Value())});
    return rivit;
}

// The rows on screen: the row grid's table, or its work file when no screen is up.
QList<Rivi> ruudunRivit()
{
    LsLaskunSyotto::Laskuruutu *ruutu = LsLaskunSyotto::laskuruutu();
    if (ruutu && ruutu->tuoterivit().isOpen()) {
        // The clone is walked in place of the grid's own recordset, so the row selected on screen
        // is not moved. The count is tested first because MoveFirst needs a row to go to.
        platform::dao::Recordset rs = ruutu->tuoterivit().Clone();
        if (rs.RecordCount() == 0)
            return {};
        rs.MoveFirst();
        return lueRivit(rs);
    }
    const QString apu = LsLaskunSyotto::tuoteriviApuTietokanta();
    if (!QFileInfo::exists(apu))
        return {};
    auto apuKanta = Database::open(apu);
    auto rs = apuKanta.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"), dbOpenSnapshot);
    return lueRivit(rs);
}

// A table that does not exist gives no rows instead of an error. The table name becomes part of
// the SQL text, so callers pass fixed names; the identifier is bound as a parameter.
QList<Rivi> tallennetutRivit(Database &db, const QString &taulu, const QString &tunniste)
{
    if (!db.TableDefs.Exists(taulu))
        return {};
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Tuotenumero, Määrä, [brutto mk], [netto mk] FROM [") + taulu +
                                   QStringLiteral("] WHERE Laskuntunniste = ?"),
                               dbOpenSnapshot, {tunniste});
    return lueRivit(rs);
}

// loytyi tells a document that is not stored from one whose header fields are merely empty.
struct Otsikko {
    bool loytyi = false;
    QString numero;
    QString paivays;
    double loppusumma = 0;
    QString lisatieto6;
};

Otsikko tallennettuOtsikko(Database &db, const QString &taulu, const QString &tunniste)
{
    Otsikko o;
    if (!db.TableDefs.Exists(taulu))
        return o;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Päivämäärä, Loppusumma, Lisätieto6 FROM [") + taulu +
                                   QStringLiteral("] WHERE Laskuntunniste = ?"),
                               dbOpenSnapshot, {tunniste});
    if (rs.Eof())
        return o;
    o.loytyi = true;
    o.numero = rs.Fields[0].Value().toString();
    o.paivays = teksti(rs.Fields[1].Value());
    o.loppusumma = luku(rs.Fields[2].Value());
    o.lisatieto6 = rs.Fields[3].Value().toString();
    return o;
}

double rivinArvo(const Rivi &r, bool netto)
{
    return netto ? r.netto : r.brutto;
}

// The on-screen counterpart of comparing a stored header's Lisätieto6 with the same constant.
// Documents with this mark leave the stock counter alone, both when counted up and when taken off.
bool ruudunMerkki()
{
    return LsGlobaalit::UserDataOts4.arvo(2) == kTilaustenkasittelysta;
}

// The letter tells the kinds apart in the stock log: L here for invoices, T for orders and Ä for
// delivery notes in puraTilausTaiLahete.
QString ruudunNumero()
{
    return QStringLiteral("L") + LsGlobaalit::UserDataOts1.arvo(0).trimmed();
}

QString ruudunPaivays()
{
    return teksti(LsGlobaalit::UserDataOts1.GetUserData(1, 1)).trimmed();
}

// A stored invoice taken off the sales and stock counters (correction or deletion).
void puraLasku(Database &db, const QString &kortisto, const QString &laji, const QString &tunniste, bool merkki,
               bool menossaTakaisin, const Lokimerkinta &loki)
{
    const Otsikko o = tallennettuOtsikko(db, QStringLiteral("Laskuotsikot"), tunniste);
    if (!o.loytyi)
        return;
    const QList<Rivi> rivit = tallennetutRivit(db, QStringLiteral("Tuoterivit"), tunniste);
    double brutto = 0;
    for (const Rivi &r : rivit)
        brutto += r.brutto;
    // Spreads the document's total over its rows. With rows of 100 gross and a total of 90 the
    // ratio is 0.9, and a row of 40 takes 36 off the sales. When the gross sum is 0 no money is
    // taken off, but the quantities still are.
    const double suhde = brutto != 0 ? o.loppusumma / brutto : 0;
    const bool netto = LsLaskunSyotto::nettotilastointi();
    const bool varastoon = laji == VarastoaVahentavaAsiakirja() && !merkki;
    Varastonmuutosloki::Kirjaus kirjaus(db, true);
    Siirrot siirrot(db, kortisto, kirjaus);
    for (const Rivi &r : rivit) {
        Siirto s;
        if (laji == QLatin1String("lasku")) {
            s.myyty = true;
            s.myytyKpl = -r.maara;
            s.myytyMk = -LsLaskunSyotto::KaksDes(rivinArvo(r, netto) * suhde);
        }
        if (varastoon) {
            s.varasto = true;
            s.varastoon = r.maara;
            // Outgoing quantities come back only along with the stock. Deletion asks for it; a
            // correction does not, because PienennaTuotetilastoa has already raised them.
            if (menossaTakaisin) {
                s.menossa = true;
                s.menossaan = r.maara;
            }
        }
        siirrot.siirra(r.tuotenumero, s, loki);
    }
    siirrot.kirjoita();
}

// An order or delivery note taken off.
// An order gives back the outgoing quantities its save raised, which it did only when orders are
// not the stock-reducing kind; a stock-reducing order gives back its stock instead.
// `korvataan`: a delivery note replaced by its save gives its outgoing quantities back for the
// counting up to take again; a deleted note leaves them, which its save did not raise.
void puraTilausTaiLahete(Database &db, bool tilaus, const QString &tunniste, bool korvataan = true)
{
    const QString kortisto = LsTiedosto::tuotekortisto();
    if (kortisto.isEmpty())
        return;
    const Otsikko o = tallennettuOtsikko(db, tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot"),
                                         tunniste);
    if (!o.loytyi)
        return;
    const QList<Rivi> rivit = tallennetutRivit(db, tilaus ? QStringLiteral("Tilausrivit") : QStringLiteral("Laheterivit"),
                                               tunniste);
    const QString vahentava = VarastoaVahentavaAsiakirja();
    const QString oma = tilaus ? QStringLiteral("tilaus") : QStringLiteral("lähete");
    // Stock is given back only when this kind of document is the one that reduces it and the
    // stored header lacks the mark. A marked order of the reducing kind thus sets no flag at all,
    // and siirra passes over its rows.
    const bool varastoon = vahentava == oma && o.lisatieto6 != kTilaustenkasittelysta;
    const Lokimerkinta loki{(tilaus ? QStringLiteral("T") : QStringLiteral("Ä")) + o.numero, o.paivays, oma,
                            tilaus ? QStringLiteral("PienennaTuotetilastoaTilaus")
                                   : QStringLiteral("PienennaTuotetilastoaLahete")};
    Varastonmuutosloki::Kirjaus kirjaus(db, true);
    Siirrot siirrot(db, kortisto, kirjaus);
    for (const Rivi &r : rivit) {
        Siirto s;
        s.varasto = varastoon;
        s.varastoon = r.maara;
        // For an order row of 5: when orders reduce the stock, 5 goes back to the stock; otherwise
        // the outgoing quantity falls by 5. A replaced delivery note of the reducing kind raises
        // the outgoing quantity by 5 as well as the stock.
        if (tilaus) {
            s.menossa = vahentava != oma;
            s.menossaan = -r.maara;
        } else if (vahentava == oma && korvataan) {
            s.menossa = true;
            s.menossaan = r.maara;
        }
        siirrot.siirra(r.tuotenumero, s, loki);
    }
    siirrot.kirjoita();
}

}  // namespace

// One kind is answered at a time, so a sale passing through order, delivery note and invoice has a
// single step that reduces the stock. The order setting wins over the delivery note setting, a
// value other than exactly "True" counts as off, and the invoice is the fallback. Callers compare
// these words literally.
QString VarastoaVahentavaAsiakirja()
{
    auto on = [](const char *avain) {
        return LsLaskunSyotto::yrityksenAsetus("varavahe.oma", QString::fromLatin1(avain)) == QLatin1String("True");
    };
    if (on("optTilauksesta"))
        return QStringLiteral("tilaus");
    if (on("optLahetteesta"))
        return QStringLiteral("lähete");
    return QStringLiteral("lasku");
}

// The register files these counters change. A register that is not set is left out, and the stock
// log is listed only together with the product register.
QStringList tilastonTiedostot()
{
    QStringList tiedostot;
    if (const QString asiakkaat = LsLaskunSyotto::asiakaskortisto(); !asiakkaat.isEmpty())
        tiedostot << asiakkaat;
    if (const QString tuotteet = LsTiedosto::tuotekortisto(); !tuotteet.isEmpty())
        tiedostot << tuotteet << Varastonmuutosloki::vml_Polku();
    return tiedostot;
}

// Adds the document on screen to the counters. When it replaces a stored one, the old figures have
// to be taken off separately from the stored rows.
void KasvataTuotetilastoa(Database &db, const QString &laji, bool kerailylaskutus)
{
    const QString kortisto = LsTiedosto::tuotekortisto();
    if (kortisto.isEmpty())
        return;
    const QList<Rivi> rivit = ruudunRivit();
    if (rivit.isEmpty())
        return;
    const double loppusumma = LsGlobaalit::yleisVal(LsGlobaalit::UserDataSummat.arvo(5));
    const double rivitYht = LsGlobaalit::yleisVal(LsGlobaalit::UserDataSummat.arvo(0));
    // The total over the sum of the rows, so a reduction on the whole document reaches each row:
    // 180 over 200 gives 0.9, and a row of 50 counts as 45. Without a row sum the amounts are used
    // as they stand.
    const double suhde = rivitYht != 0 ? loppusumma / rivitYht : 1;
    const bool netto = LsLaskunSyotto::nettotilastointi();
    const bool varastosta = laji == VarastoaVahentavaAsiakirja() && !ruudunMerkki();
    // Independent of the stock: outgoing quantities fall when the document comes from a delivery
    // note, when gDokumenttiLevylla is set, or when the caller asks for it, whichever kind reduces
    // the stock.
    const bool menossasta = !LsGlobaalit::gLahetteenLaskuntunniste.isEmpty() || LsGlobaalit::gDokumenttiLevylla ||
                            kerailylaskutus;
    const Lokimerkinta loki{ruudunNumero(), ruudunPaivays(), laji, QStringLiteral("KasvataTuotetilastoa")};
    Varastonmuutosloki::Kirjaus kirjaus(db, true);
    Siirrot siirrot(db, kortisto, kirjaus);
    for (const Rivi &r : rivit) {
        Siirto s;
        if (laji == QLatin1String("lasku")) {
            s.myyty = true;
            s.myytyKpl = r.maara;
            s.myytyMk = LsLaskunSyotto::KaksDes(rivinArvo(r, netto) * suhde);
        }
        if (menossasta) {
            s.menossa = true;
            s.menossaan = -r.maara;
        }
        if (varastosta) {
            s.varasto = true;
            s.varastoon = -r.maara;
        }
        siirrot.siirra(r.tuotenumero, s, loki);
    }
    siirrot.kirjoita();
}

// The first half of saving a corrected invoice, with KasvataTuotetilastoa as the second. Without a
// stored header there is nothing to replace, and the early return also keeps the outgoing
// quantities from being raised.
void PienennaTuotetilastoa(Database &db, const QString &laji, const QString &tunniste)
{
    const QString kortisto = LsTiedosto::tuotekortisto();
    if (kortisto.isEmpty() || !tallennettuOtsikko(db, QStringLiteral("Laskuotsikot"), tunniste).loytyi)
        return;
    const bool merkki = ruudunMerkki();
    if (laji == VarastoaVahentavaAsiakirja() && !merkki) {
        // Saving again subtracts these in the counting up: the outgoing quantity ends where it was.
        Varastonmuutosloki::Kirjaus kirjaus(db, true);
        Siirrot siirrot(db, kortisto, kirjaus);
        // The rows on screen are used, not the stored ones, because these are the quantities the
        // counting up will subtract. An outgoing quantity of 8 with a screen row of 3 goes to 11
        // here and back to 8 there.
        for (const Rivi &r : ruudunRivit()) {
            Siirto s;
            s.menossa = true;
            s.menossaan = r.maara;
            siirrot.siirra(r.tuotenumero, s, {});
        }
        // Must be written before puraLasku, which builds its own Siirrot and reads the product
        // rows afresh.
        siirrot.kirjoita();
    }
    puraLasku(db, kortisto, laji, tunniste, merkki, false,
              {ruudunNumero(), ruudunPaivays(), QStringLiteral("laskun korjaaminen"),
               QStringLiteral("PienennaTuotetilastoa")});
}

// Deletion works from the stored invoice alone: the mark comes from its header and not from the
// screen, and the log entry carries the identifier in place of a number, with an empty date.
void PienennaTuotetilastoa2(Database &db, const QString &tunniste, const QString &laji)
{
    const QString kortisto = LsTiedosto::tuotekortisto();
    if (kortisto.isEmpty())
        return;
    const Otsikko o = tallennettuOtsikko(db, QStringLiteral("Laskuotsikot"), tunniste);
    puraLasku(db, kortisto, laji, tunniste, o.lisatieto6 == kTilaustenkasittelysta, true,
              {QStringLiteral("L=lstunn=") + tunniste, QString(), QStringLiteral("laskun poistaminen"),
               QStringLiteral("PienennaTuotetilastoa2")});
}

// Takes a stored invoice off its customer's purchase totals. Nothing changes when the register,
// the invoice or the customer is not found.
void PienennaAsiakastilastoa2(Database &db, const QString &tunniste)
{
    const QString kortisto = LsLaskunSyotto::asiakaskortisto();
    if (kortisto.isEmpty())
        return;
    const Otsikko o = tallennettuOtsikko(db, QStringLiteral("Laskuotsikot"), tunniste);
    if (!o.loytyi)
        return;
    auto ots = db.OpenRecordset(QStringLiteral("SELECT Asiakasnumero FROM Laskuotsikot WHERE Laskuntunniste = ?"),
                                dbOpenSnapshot, {tunniste});
    const QString asno = ots.Fields[0].Value().toString();
    ots.Close();
    double q = 0, netto = 0, brutto = 0;
    for (const Rivi &r : tallennetutRivit(db, QStringLiteral("Tuoterivit"), tunniste)) {
        q += r.maara;
        netto += r.netto;
        brutto += r.brutto;
    }
    double a = o.loppusumma;
    // Net statistics scale the net sum by the total's share of the gross: net 100, gross 124 and a
    // total of 111.60 give 90. With no gross sum the net is used unscaled, which also avoids
    // dividing by zero.
    if (LsLaskunSyotto::nettotilastointi())
        a = brutto != 0 ? LsLaskunSyotto::KaksDes(netto * o.loppusumma / brutto) : LsLaskunSyotto::KaksDes(netto);
    const QString in = platform::dao::inClause(kortisto);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Ostanut kpl], [Ostanut mk] FROM Asiakkaat") + in +
                                   QStringLiteral(" WHERE Numero = ?"),
                               dbOpenSnapshot, {asno});
    if (rs.Eof())
        return;
    const double kpl = luku(rs.Fields[0].Value());
    const double mk = luku(rs.Fields[1].Value());
    rs.Close();
    db.Execute(QStringLiteral("UPDATE Asiakkaat") + in + QStringLiteral(" SET [Ostanut kpl] = ?, [Ostanut mk] = ? WHERE Numero = ?"),
               {summa(kpl, -q), LsLaskunSyotto::KaksDes(mk - a), asno});
}

void PienennaTuotetilastoaTilaus(Database &db, const QString &tunniste)
{
    puraTilausTaiLahete(db, true, tunniste);
}

// For a note about to be saved again: the default of korvataan returns its outgoing quantities as
// well.
void PienennaTuotetilastoaLahete(Database &db, const QString &tunniste)
{
    puraTilausTaiLahete(db, false, tunniste);
}

void PienennaPoistettavanLahetteenTilastoa(Database &db, const QString &tunniste)
{
    puraTilausTaiLahete(db, false, tunniste, false);
}

// Raises or lowers only the outgoing quantities. A new order is read from the screen, while a
// document made from another one reads the rows of that source, named by lahde. A kind not listed
// below gets no rows.
void KasvataTuotetilastoaMenossaKpl(Database &db, const QString &laji, const QString &lahde)
{
    const QString kortisto = LsTiedosto::tuotekortisto();
    if (kortisto.isEmpty())
        return;
    const QString vahentava = VarastoaVahentavaAsiakirja();
    if (vahentava == QLatin1String("tilaus"))
        return;  // orders then reduce the stock themselves
    QList<Rivi> rivit;
    if (laji == QLatin1String("tilaus"))
        rivit = ruudunRivit();
    else if (laji == QStringLiteral("lähete tilauksesta") || laji == QLatin1String("lasku tilauksesta"))
        rivit = tallennetutRivit(db, QStringLiteral("Tilausrivit"), lahde);
    else if (laji == QStringLiteral("lasku lähetteestä"))
        rivit = tallennetutRivit(db, QStringLiteral("Laheterivit"), lahde);
    else if (laji == QLatin1String("lasku"))
        rivit = tallennetutRivit(db, QStringLiteral("Tuoterivit"), lahde);
    // The direction: 1 for an order, -1 for a document that fulfils one, 0 for no change. Kinds
    // are matched by their first five letters, so "lähete tilauksesta" agrees with "lähete". An
    // invoice from a delivery note stays at 0 when invoices reduce the stock, as
    // KasvataTuotetilastoa already lowers its outgoing quantities.
    double merkki = 0;
    if (laji == QLatin1String("tilaus")) {
        merkki = 1;
    } else if (vahentava.left(5) == laji.left(5) &&
               (!LsGlobaalit::gTilauksenLaskuntunniste.isEmpty() || LsGlobaalit::gAvattuKorjattavaksi) &&
               !(laji == QStringLiteral("lasku lähetteestä") && vahentava == QLatin1String("lasku"))) {
        merkki = -1;
    }
    if (merkki == 0)
        return;
    Varastonmuutosloki::Kirjaus kirjaus(db, true);
    Siirrot siirrot(db, kortisto, kirjaus);
    for (const Rivi &r : rivit) {
        Siirto s;
        s.menossa = true;
        s.menossaan = merkki * r.maara;
        siirrot.siirra(r.tuotenumero, s, {});
    }
    siirrot.kirjoita();
}

// Hands the invoice save its counter steps as functions. They capture nothing and read the global
// state when they are called, so the source identifiers must still be set at that moment.
LsLaskunSyotto::Siirrot laskunSiirrot()
{
    using LsLaskunSyotto::Tuotetilastointi;
    LsLaskunSyotto::Siirrot s;
    // A collective run of delivery notes takes back the outgoing quantities when invoices reduce the stock.
    s.laskuritYlos = [](Database &db, const Tuotetilastointi &) {
        KasvataTuotetilastoa(db, QStringLiteral("lasku"), !LsGlobaalit::gLahetteistaLaskutus.isEmpty());
    };
    s.korvattavanPurku = [](Database &db, const Tuotetilastointi &t) {
        PienennaTuotetilastoa(db, QStringLiteral("lasku"), t.tunniste);
    };
    // An order as the source is looked at first; if both identifiers are set, only the order's
    // rows are moved.
    s.lahteenMenossa = [](Database &db, const Tuotetilastointi &) {
        if (!LsGlobaalit::gTilauksenLaskuntunniste.isEmpty())
            KasvataTuotetilastoaMenossaKpl(db, QStringLiteral("lasku tilauksesta"), LsGlobaalit::gTilauksenLaskuntunniste);
        else if (!LsGlobaalit::gLahetteenLaskuntunniste.isEmpty())
            KasvataTuotetilastoaMenossaKpl(db, QStringLiteral("lasku lähetteestä"), LsGlobaalit::gLahetteenLaskuntunniste);
    };
    // The save attaches the registers itself; the log goes with the product register.
    s.liitettavat = [] {
        return LsTiedosto::tuotekortisto().isEmpty() ? QStringList() : QStringList{Varastonmuutosloki::vml_Polku()};
    };
    return s;
}

}  // namespace Tilasto
