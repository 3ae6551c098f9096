#include "documents/ledger_rows/ledger_row_moves.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/numbers_money.h"
#include "documents/ledger_rows/ledger_amounts.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

namespace RsRivit {

using platform::dao::Database;

struct LuettuRivi {
    QString tunniste;  // as the row was looked up
    QStringList nimet;
    QVariantList arvot;  // the columns a payment on an open ("1") row needs (lueNykytilanSarakkeet)
};

namespace {

// The ten payment-event columns are the 16th to the 25th of the table.
constexpr int kEnsimmainenSuoritussarake = 15;
constexpr int kViimeinenSuoritussarake = 24;

void koe(const char *kirjoitus)
{
    if (kirjauksenKoeKoukku)
        kirjauksenKoeKoukku(QString::fromUtf8(kirjoitus));
}

// A move refused before it writes anything: the caller rolls back and shows the message.
[[noreturn]] void kieltaydy(const QString &viesti)
{
    throw platform::VbError(platform::err::InvalidProcedureCall, viesti);
}

// A column name written in the code as a QString, converted once, with the place where it was
// found last: a booking asks for the same names of every row it moves, whose columns stand in the
// same places. Remembered by the text's address in a small table; a name whose slot another took
// is simply converted again.
struct Sarake {
    const char *osoite = nullptr;
    QString nimi;
    qsizetype paikka = -1;
    QString loydetty;  // the name as the row's list holds it at that place
};

Sarake &sarake(const char *nimi)
{
    // Room for the names of the moves many times over, so that two names seldom share a slot.
    constexpr int kPaikkoja = 512;
    thread_local std::array<Sarake, kPaikkoja> sarakkeet;
    const quint64 sekoitettu = quint64(reinterpret_cast<quintptr>(nimi)) * 0x9E3779B97F4A7C15ull;
    Sarake &s = sarakkeet[size_t(sekoitettu >> 55) % kPaikkoja];
    if (s.osoite != nimi)
        s = {nimi, QString::fromUtf8(nimi), -1, QString()};
    return s;
}

// One Reskontra row with every column, by the table's own column names.
class Rivi {
public:
    QStringList nimet;
    QVariantList arvot;
    QVariantList luettu;  // the values as read from the table (empty for a row not read)
    bool loytyi = false;

    QVariant &operator[](const char *nimi) { return arvot[paikka(nimi)]; }
    // Read without making the row's values its own.
    const QVariant &arvo(const char *nimi) const { return arvot.at(paikka(nimi)); }
    QString teksti(const char *nimi) const { return arvo(nimi).toString(); }

private:
    qsizetype paikka(const char *nimi) const
    {
        Sarake &s = sarake(nimi);
        // The names of rows read one after another are one shared list: the same text at the place
        // found last needs no comparing.
        if (s.paikka >= 0 && s.paikka < nimet.size() && nimet.at(s.paikka).constData() == s.loydetty.constData())
            return s.paikka;
        s.paikka = nimet.indexOf(s.nimi);
        s.loydetty = s.paikka >= 0 ? nimet.at(s.paikka) : QString();
        if (s.paikka < 0)
            throw platform::VbError(3265, QStringLiteral("Reskontrasta puuttuu sarake ") + QString::fromUtf8(nimi));
        return s.paikka;
    }
};

const QString kTunnisteella = QStringLiteral("Reskontratunniste = ?");

Rivi sarakkeet(Database &db, const QString &ehto, const QVariantList &arvot, bool loyduttava)
{
    Rivi r;
    // The look-up by id, made for every payment of a booking, is put together once.
    static const QString tunnisteella = QStringLiteral("SELECT * FROM Reskontra WHERE ") + kTunnisteella;
    const QList<QVariantList> rivit = db.ReadRows(
        ehto == kTunnisteella ? tunnisteella : QStringLiteral("SELECT * FROM Reskontra WHERE ") + ehto, arvot, 1,
        &r.nimet);
    r.loytyi = !rivit.isEmpty();
    r.arvot = r.loytyi ? rivit.first() : QVariantList(r.nimet.size());
    r.luettu = r.arvot;
    if (loyduttava && !r.loytyi)
        throw platform::VbError(platform::err::NoCurrentRecord, QStringLiteral("Reskontrariviä ") +
                                                                    arvot.value(0).toString() +
                                                                    QStringLiteral(" ei löydy."));
    return r;
}

Rivi lue(Database &db, const QString &reskontratunniste)
{
    return sarakkeet(db, kTunnisteella, {reskontratunniste}, true);
}

QString sarakelista(const QStringList &nimet, QStringView jatko)
{
    QString lista;
    lista.reserve(nimet.size() * (24 + jatko.size()));
    for (const QString &n : nimet) {
        if (!lista.isEmpty())
            lista += QStringLiteral(", ");
        lista += u'[';
        lista += n;
        lista += u']';
        lista += jatko;
    }
    return lista;
}

// The columns that the check of a row reads: its state and open amount, the number and date that a
// payment on an open ("1") row checks and a refusal names, the customer a new advance copies. A row
// that a payment copies (a "2" row) is read whole when it is posted.
const char *const kNykytilanSarakkeet[] = {"Tila",           "Laskunnumero",     "Laskun pvm",
                                           "Avoinna mk",     "Asiakasnumero",    "Asiakkaan nimi",
                                           "Asiakkaan lisänimi", "Asiakkaan osoite", "Asiakkaan paikka",
                                           "Asiakkaan puhelin"};
// The other columns that a payment on an open row sets (asetaSuoritus), the free text last: they
// are written whatever they held.
const char *const kSuorituksenSarakkeet[] = {
    "Viimeisin suoritus numero", "Viimeisin suorituspäivä", "Viimeisin suoritus mk", "Pankkitili",
    "Suoritusta mk", "Ylikorkoa mk", "Korkotili", "Kassa-alea mk", "Kassa-ale tili", "Suorituksen tositenumero",
    "Suorituksen istunto", "Vapaa teksti"};

// The names of a checked row followed by those of kSuorituksenSarakkeet (without the free text
// unless `teksti`); one list for each list of read names, so that the update made for it is kept.
const QStringList &suorituksenNimet(const QStringList &luetut, bool teksti)
{
    struct Nimet {
        QStringList luetut, ilman, tekstin;
    };
    thread_local Nimet viimeisimmat;
    if (viimeisimmat.luetut.constData() != luetut.constData() || viimeisimmat.luetut.size() != luetut.size()) {
        viimeisimmat.luetut = luetut;
        viimeisimmat.tekstin = luetut;
        for (const char *n : kSuorituksenSarakkeet)
            viimeisimmat.tekstin << QString::fromUtf8(n);
        viimeisimmat.ilman = viimeisimmat.tekstin.mid(0, viimeisimmat.tekstin.size() - 1);
    }
    return teksti ? viimeisimmat.tekstin : viimeisimmat.ilman;
}

Rivi lueNykytilanSarakkeet(Database &db, const QString &reskontratunniste)
{
    static const QString haku = [] {
        QStringList nimet;
        for (const char *n : kNykytilanSarakkeet)
            nimet << QString::fromUtf8(n);
        return QStringLiteral("SELECT ") + sarakelista(nimet, {}) + QStringLiteral(" FROM Reskontra WHERE ") +
               kTunnisteella;
    }();
    Rivi r;
    const QList<QVariantList> rivit = db.ReadRows(haku, {reskontratunniste}, 1, &r.nimet);
    r.loytyi = !rivit.isEmpty();
    r.arvot = r.loytyi ? rivit.first() : QVariantList(r.nimet.size());
    r.luettu = r.arvot;
    return r;
}

// The UPDATE of the columns marked in `muuttuneet`, by the row's id. The last one made is kept with
// the list of names it was made for (kept, that list is never another's): a booking changes the
// same columns of row after row.
const QString &paivityslause(const QStringList &nimet, const std::vector<bool> &muuttuneet)
{
    struct Lause {
        QStringList nimet;
        std::vector<bool> muuttuneet;
        QString sql;
    };
    thread_local Lause viimeisin;
    if (!viimeisin.sql.isEmpty() && viimeisin.nimet.constData() == nimet.constData() &&
        viimeisin.nimet.size() == nimet.size() && viimeisin.muuttuneet == muuttuneet)
        return viimeisin.sql;
    QString sql;
    sql.reserve(64 + nimet.size() * 24);
    sql += QStringLiteral("UPDATE Reskontra SET ");
    bool ensimmainen = true;
    for (qsizetype i = 0; i < nimet.size(); ++i) {
        if (!muuttuneet[size_t(i)])
            continue;
        if (!ensimmainen)
            sql += QStringLiteral(", ");
        ensimmainen = false;
        sql += u'[';
        sql += nimet.at(i);
        sql += QStringLiteral("] = ?");
    }
    sql += QStringLiteral(" WHERE Reskontratunniste = ?");
    viimeisin = {nimet, muuttuneet, sql};
    return viimeisin.sql;
}

// Updates the row that has the id `tunniste` to the values of r: the columns that differ from what
// was read (every column of a row not read).
void paivita(Database &db, const Rivi &r, const QString &tunniste)
{
    std::vector<bool> muuttuneet(size_t(r.nimet.size()));
    QVariantList arvot;
    arvot.reserve(r.nimet.size() + 1);
    for (qsizetype i = 0; i < r.nimet.size(); ++i) {
        if (i < r.luettu.size() && r.luettu.at(i) == r.arvot.at(i) &&
            r.luettu.at(i).isValid() == r.arvot.at(i).isValid())
            continue;
        muuttuneet[size_t(i)] = true;
        arvot << r.arvot.at(i);
    }
    if (arvot.isEmpty())
        return;
    arvot << tunniste;
    db.Execute(paivityslause(r.nimet, muuttuneet), arvot);
}

void lisaa(Database &db, const Rivi &r)
{
    QStringList merkit(r.nimet.size(), QStringLiteral("?"));
    db.Execute(QStringLiteral("INSERT INTO Reskontra (") + sarakelista(r.nimet, {}) + QStringLiteral(") VALUES (") +
                   merkit.join(QStringLiteral(", ")) + u')',
               r.arvot);
}

QString uusiTunniste(Database &db)
{
    return QString::number(RsYleiset::suurinReskontratunniste(db) + 1);
}

void asetaSuoritus(Rivi &r, const Suoritus &s, qint64 jarjestys)
{
    const Raha avoinna = Raha::arvosta(r.arvo("Avoinna mk"));
    const Raha jaa = avoinna - s.suoritusta - Raha::luvusta(s.kassaAlea);
    // An invoice stays positive and a credit note negative: an overpayment is an advance of its own.
    if ((avoinna > Raha() && jaa < Raha()) || (avoinna < Raha() && jaa > Raha()))
        kieltaydy(QStringLiteral("Laskulla ") + r.teksti("Laskunnumero") + QStringLiteral(" on avoinna vain ") +
                  avoinna.teksti() + u' ' + VareZevYht2::fe_RahaSana() + u'.');
    r["Tila"] = jaa.onNolla() ? TilaMaksettu : TilaOsamaksettu;
    r["Avoinna mk"] = jaa.luku();
    r["Viimeisin suoritus numero"] = QString::number(jarjestys);
    r["Viimeisin suorituspäivä"] = s.paiva;
    r["Viimeisin suoritus mk"] = s.summa;
    r["Pankkitili"] = s.pankkitili;
    r["Suoritusta mk"] = s.suoritusta.luku();
    r["Ylikorkoa mk"] = s.ylikorkoa;
    r["Korkotili"] = s.korkotili;
    r["Kassa-alea mk"] = s.kassaAlea;
    r["Kassa-ale tili"] = s.kassaAleTili;
    r["Suorituksen tositenumero"] = s.tositenumero;
    r["Suorituksen istunto"] = QmvAloitus::gNykyinenIstunto;
    if (s.vapaaTeksti)
        r["Vapaa teksti"] = *s.vapaaTeksti;
}

// The payment's date must be a date, not before the invoice's.
void tarkistaPaiva(Rivi &r, const Suoritus &s)
{
    const QDate maksettu = VareZevYht2::pvmTekstista(s.paiva);
    if (!maksettu.isValid())
        kieltaydy(QStringLiteral("Suorituspäivä '") + s.paiva + QStringLiteral("' ei ole päivämäärä."));
    const QDate laskulla = VareZevYht2::pvmTekstista(r.teksti("Laskun pvm"));
    if (laskulla.isValid() && maksettu < laskulla)
        kieltaydy(QStringLiteral("Suorituspäivä ") + s.paiva + QStringLiteral(" on ennen laskun ") +
                  r.teksti("Laskunnumero") + QStringLiteral(" päivää ") + r.teksti("Laskun pvm") + u'.');
}

// The payment on the row r as read (its id `tunniste`).
QString kirjaa(Database &db, Rivi r, const QString &tunniste, const Suoritus &s, bool vastarivi)
{
    const QString tila = r.teksti("Tila");
    if (tila != TilaAvoin && tila != TilaOsamaksettu)
        kieltaydy(QStringLiteral("Laskun ") + r.teksti("Laskunnumero") +
                  QStringLiteral(" riville ei voi kirjata suoritusta: se ei ole avoin."));
    tarkistaPaiva(r, s);
    if (tila == TilaAvoin) {
        asetaSuoritus(r, s, 1);
        koe("rivi");
        paivita(db, r, tunniste);
        return tunniste;
    }
    const qint64 jarjestys = qint64(VareZevYht2::fe_KokonaislukuArvo(r.arvo("Viimeisin suoritus numero"))) + 1;
    const QString uusi = uusiTunniste(db);
    Rivi historia = r;
    historia["Tila"] = TilaHistoria;
    r["Vapaa teksti"] = QVariant();
    asetaSuoritus(r, s, jarjestys);
    if (vastarivi) {
        historia["Reskontratunniste"] = uusi;
        koe("historia");
        lisaa(db, historia);
        koe("rivi");
        paivita(db, r, tunniste);
        return tunniste;
    }
    koe("historia");
    paivita(db, historia, tunniste);
    r["Reskontratunniste"] = uusi;
    koe("jatko");
    lisaa(db, r);
    return uusi;
}

// Invoice rows are found by their Laskuntunniste; "0" is shared by every advance row.
void tarkistaLaskuntunniste(const QString &laskuntunniste)
{
    if (laskuntunniste.trimmed().isEmpty() || laskuntunniste.trimmed() == QLatin1String("0"))
        kieltaydy(QStringLiteral("Laskun tunniste puuttuu: riviä ei käsitelty."));
}

}  // namespace

Nykytila lueNykytila(Database &db, const QString &reskontratunniste)
{
    Rivi r = lueNykytilanSarakkeet(db, reskontratunniste);
    Nykytila t;
    if (!r.loytyi)
        return t;
    t.loytyi = true;
    t.tila = r.teksti("Tila");
    t.avoinna = Raha::arvosta(r.arvo("Avoinna mk"));
    t.laskunnumero = r.teksti("Laskunnumero");
    t.asiakasnumero = r.teksti("Asiakasnumero");
    t.asiakas.reserve(5);
    for (const char *kentta : {"Asiakkaan nimi", "Asiakkaan lisänimi", "Asiakkaan osoite", "Asiakkaan paikka",
                               "Asiakkaan puhelin"})
        t.asiakas << r.teksti(kentta);
    t.rivi = std::make_shared<const LuettuRivi>(LuettuRivi{reskontratunniste, r.nimet, r.arvot});
    return t;
}

QString kirjaaSuoritus(Database &db, const QString &reskontratunniste, const Suoritus &s)
{
    return kirjaa(db, lue(db, reskontratunniste), reskontratunniste, s, false);
}

QString kirjaaSuoritus(Database &db, const Nykytila &luettu, const Suoritus &s)
{
    if (!luettu.rivi)
        throw platform::VbError(platform::err::NoCurrentRecord, QStringLiteral("Reskontrariviä ei löydy."));
    // A row the payment copies is read whole, in the same transaction: nothing was written to it.
    if (luettu.tila != TilaAvoin)
        return kirjaa(db, lue(db, luettu.rivi->tunniste), luettu.rivi->tunniste, s, false);
    // An open row: the columns the payment sets besides those read are written whatever they held.
    Rivi r;
    r.nimet = suorituksenNimet(luettu.rivi->nimet, s.vapaaTeksti.has_value());
    r.arvot = r.luettu = luettu.rivi->arvot;
    r.arvot.resize(r.nimet.size());
    r.loytyi = true;
    return kirjaa(db, r, luettu.rivi->tunniste, s, false);
}

QString kirjaaVastarivi(Database &db, const QString &reskontratunniste, const Suoritus &s)
{
    return kirjaa(db, lue(db, reskontratunniste), reskontratunniste, s, true);
}

QString luoEnnakko(Database &db, const Ennakko &e)
{
    if (e.summa <= Raha())
        kieltaydy(QStringLiteral("Ennakkosuorituksen summan pitää olla suurempi kuin 0."));
    Rivi r = sarakkeet(db, QStringLiteral("0 = 1"), {}, false);
    const QString tunniste = uusiTunniste(db);
    r["Istunto"] = QmvAloitus::gNykyinenIstunto;
    r["Laskuntunniste"] = QStringLiteral("0");
    r["Reskontratunniste"] = tunniste;
    r["Tila"] = TilaEnsu;
    r["Asiakasnumero"] = e.asiakasnumero;
    r["Laskunnumero"] = kEnsu;
    r["Laskun pvm"] = e.paiva;
    r["Avoinna mk"] = (-e.summa).luku();
    r["Vapaa teksti"] = e.vapaaTeksti ? *e.vapaaTeksti : RsYleiset::ennakonTeksti(-e.summa, e.kasin);
    r["Viimeisin suorituspäivä"] = e.paiva;
    r["Laskutettu mk"] = e.laskutettu;
    r["Viitenumero"] = e.viitenumero;
    r["Pankkitili"] = e.pankkitili;
    r["Suorituksen tositenumero"] = e.tositenumero;
    const char *asiakas[] = {"Asiakkaan nimi", "Asiakkaan lisänimi", "Asiakkaan osoite", "Asiakkaan paikka",
                             "Asiakkaan puhelin"};
    for (int i = 0; i < 5; ++i)
        r[asiakas[i]] = e.asiakas.value(i);
    koe("ensu");
    lisaa(db, r);
    return tunniste;
}

QString kaytaEnnakko(Database &db, const QString &reskontratunniste, Raha kaytetty, const QString &paiva)
{
    Rivi r = lue(db, reskontratunniste);
    if (r.teksti("Tila") != TilaEnsu)
        kieltaydy(QStringLiteral("Ennakkosuoritus ") + reskontratunniste + QStringLiteral(" on jo käytetty."));
    const Raha avoinna = Raha::arvosta(r.arvo("Avoinna mk"));
    if (kaytetty <= Raha() || kaytetty > -avoinna)
        kieltaydy(QStringLiteral("Ennakkosuoritusta on käytettävissä enintään ") + (-avoinna).teksti() + u' ' +
                  VareZevYht2::fe_RahaSana());
    const Raha jaljella = avoinna + kaytetty;
    r["Tila"] = TilaEnsuKaytetty;
    r["Viimeisin suorituspäivä"] = paiva;
    r["Avoinna mk"] = jaljella.luku();
    // The amount used, so that a return of the payment finds this row among the day's used ones.
    r["Viimeisin suoritus mk"] = kaytetty.luku();
    koe("ensu");
    paivita(db, r, reskontratunniste);
    if (jaljella.onNolla())
        return QString();
    const QString uusi = uusiTunniste(db);
    r["Tila"] = TilaEnsu;
    r["Viimeisin suoritus mk"] = QVariant();
    r["Reskontratunniste"] = uusi;
    koe("uusi ensu");
    lisaa(db, r);
    return uusi;
}

namespace {

// Every row of the condition with every column.
std::vector<Rivi> rivitEhdolla(Database &db, const QString &ehto, const QVariantList &arvot)
{
    QStringList nimet;
    const QList<QVariantList> luetut =
        db.ReadRows(QStringLiteral("SELECT * FROM Reskontra WHERE ") + ehto, arvot, -1, &nimet);
    std::vector<Rivi> rivit;
    rivit.reserve(size_t(luetut.size()));
    for (const QVariantList &arvot : luetut) {
        Rivi r;
        r.nimet = nimet;
        r.arvot = r.luettu = arvot;
        r.loytyi = true;
        rivit.push_back(std::move(r));
    }
    return rivit;
}

qint64 numero(const Rivi &r, const char *sarake)
{
    return qint64(VareZevYht2::fe_KokonaislukuArvo(r.arvo(sarake)));
}

// Whether two advance rows are one advance: a copy that using part of it made keeps every column
// that says where the money came from.
bool samaEnnakko(const Rivi &a, const Rivi &b)
{
    for (const char *sarake : {"Istunto", "Asiakasnumero", "Viitenumero", "Laskun pvm", "Laskutettu mk", "Pankkitili",
                               "Suorituksen tositenumero", "Vapaa teksti"}) {
        const QVariant &x = a.arvo(sarake), &y = b.arvo(sarake);
        if (x.isNull() != y.isNull() || x.toString() != y.toString())
            return false;
    }
    return true;
}

// The payment columns of a row emptied: it is open again with what the payment had taken.
void avaa(Rivi &r)
{
    r["Tila"] = TilaAvoin;
    r["Avoinna mk"] = (Raha::arvosta(r.arvo("Avoinna mk")) + Raha::arvosta(r.arvo("Suoritusta mk")) +
                       Raha::arvosta(r.arvo("Kassa-alea mk")))
                          .luku();
    for (int i = kEnsimmainenSuoritussarake; i <= kViimeinenSuoritussarake; ++i)
        r.arvot[i] = QVariant();
    r["Suorituksen istunto"] = QVariant();
}

// The texts a booking writes with a payment; a row returned to open keeps no such text.
bool onSuorituksenTeksti(const QString &teksti)
{
    return teksti.startsWith(QLatin1String("Kirjattu KTL-tiedostosta")) ||
           teksti.startsWith(QLatin1String("Kirjattu ensulla ")) || teksti.contains(QLatin1String("KUITATTU LASKU"));
}

// "KUITATTU LASKULLA 12" on an invoice settled with credit note 12, "KUITATTU LASKUA 7" on the credit
// note that settled invoice 7; either may begin "LUOTTOTAPPIO. ".
struct Kuittaus {
    QString etu, vastanumero;
    bool laskulla = false;
};
std::optional<Kuittaus> kuittaus(const QString &teksti)
{
    static const QString laskulla = QStringLiteral("KUITATTU LASKULLA "), laskua = QStringLiteral("KUITATTU LASKUA ");
    Kuittaus k;
    QString loput = teksti;
    if (loput.startsWith(QLatin1String("LUOTTOTAPPIO. "))) {
        k.etu = QStringLiteral("LUOTTOTAPPIO. ");
        loput = loput.mid(k.etu.size());
    }
    if (loput.startsWith(laskulla)) {
        k.laskulla = true;
        k.vastanumero = loput.mid(laskulla.size());
    } else if (loput.startsWith(laskua)) {
        k.vastanumero = loput.mid(laskua.size());
    } else {
        return std::nullopt;
    }
    return k;
}

// The offsets a return to open takes back with the invoice's payments: each credit note or invoice
// settled against it gets its share back, each advance used on it is available again and an
// advance left over from its payment goes with that payment. With `tee` false only the list is made
// (for the question); a counter side used since then refuses, naming it.
class Vastakirjaukset {
public:
    Vastakirjaukset(Database &db, const QString &laskuntunniste, bool tee) : m_db(db), m_tee(tee)
    {
        std::vector<Rivi> maksut =
            rivitEhdolla(db, QStringLiteral("Laskuntunniste = ? AND (Tila = ? OR Tila = ? OR Tila = ?)"),
                         {laskuntunniste, TilaOsamaksettu, TilaMaksettu, TilaHistoria});
        std::sort(maksut.begin(), maksut.end(), [](const Rivi &a, const Rivi &b) {
            return numero(a, "Viimeisin suoritus numero") > numero(b, "Viimeisin suoritus numero");
        });
        for (const Rivi &m : maksut) {
            const QString teksti = m.teksti("Vapaa teksti");
            if (const auto k = kuittaus(teksti))
                vastalasku(m, *k);
            else if (teksti.startsWith(QLatin1String("Kirjattu ensulla ")))
                ennakolla(m);
            ylimaksu(m);
        }
    }
    QStringList kuvaukset;
    QString este;

private:
    // The credit note (or invoice) on the other side: its payments from this invoice are its last
    // ones; the first of them takes it back to where it stood before.
    void vastalasku(const Rivi &maksu, const Kuittaus &k)
    {
        const QString oma = maksu.teksti("Laskunnumero");
        const QString vastateksti = k.etu + (k.laskulla ? QStringLiteral("KUITATTU LASKUA ")
                                                        : QStringLiteral("KUITATTU LASKULLA ")) + oma;
        const QString tosite = maksu.teksti("Suorituksen tositenumero");
        std::vector<Rivi> vasta = rivitEhdolla(
            m_db,
            QStringLiteral("Laskunnumero = ? AND Asiakasnumero = ? AND Laskuntunniste <> '0' AND "
                           "(Tila = ? OR Tila = ? OR Tila = ?)"),
            {k.vastanumero, maksu.arvo("Asiakasnumero"), TilaOsamaksettu, TilaMaksettu, TilaHistoria});
        std::sort(vasta.begin(), vasta.end(), [](const Rivi &a, const Rivi &b) {
            return numero(a, "Viimeisin suoritus numero") < numero(b, "Viimeisin suoritus numero");
        });
        auto osuu = [&](const Rivi &r) {
            return r.teksti("Vapaa teksti") == vastateksti && r.teksti("Suorituksen tositenumero") == tosite &&
                   !m_kumotut.contains(r.teksti("Reskontratunniste"));
        };
        auto loydetty = std::find_if(vasta.begin(), vasta.end(), osuu);
        if (loydetty == vasta.end())
            return;  // taken back already
        // Only that one invoice's rows.
        const QString vastatunniste = loydetty->teksti("Laskuntunniste");
        vasta.erase(std::remove_if(vasta.begin(), vasta.end(),
                                   [&](const Rivi &r) { return r.teksti("Laskuntunniste") != vastatunniste; }),
                    vasta.end());
        const auto vastaava = std::find_if(vasta.begin(), vasta.end(), osuu);
        Raha summa = Raha::arvosta(vastaava->arvo("Suoritusta mk"));
        if (summa < Raha())
            summa = -summa;
        kuvaukset << (k.laskulla ? QStringLiteral("hyvityslasku ") : QStringLiteral("lasku ")) + k.vastanumero +
                         QStringLiteral(" avautuu jälleen ") + summa.teksti() + u' ' + VareZevYht2::fe_RahaSana();
        for (auto myohempi = vastaava + 1; myohempi != vasta.end(); ++myohempi) {
            if (m_kumotut.contains(myohempi->teksti("Reskontratunniste")))
                continue;
            if (este.isEmpty())
                este = (k.laskulla ? QStringLiteral("Hyvityslaskulle ") : QStringLiteral("Laskulle ")) +
                       k.vastanumero + QStringLiteral(" on tämän kuittauksen jälkeen kirjattu muuta (") +
                       myohempi->teksti("Viimeisin suorituspäivä") + u' ' +
                       myohempi->teksti("Vapaa teksti").trimmed() +
                       QStringLiteral("). Palauta ensin se avoimeksi.");
            return;
        }
        for (auto r = vastaava; r != vasta.end(); ++r)
            m_kumotut << r->teksti("Reskontratunniste");
        if (!m_tee)
            return;
        for (auto r = vastaava + 1; r != vasta.end(); ++r)
            poista(r->teksti("Reskontratunniste"));
        if (vastaava == vasta.begin()) {
            Rivi r = *vastaava;
            avaa(r);
            if (onSuorituksenTeksti(r.teksti("Vapaa teksti")))
                r["Vapaa teksti"] = QVariant();
            koe("vastarivi");
            paivita(m_db, r, r.teksti("Reskontratunniste"));
            return;
        }
        poista(vastaava->teksti("Reskontratunniste"));
        Rivi edellinen = *(vastaava - 1);
        edellinen["Tila"] = TilaOsamaksettu;
        koe("vastarivi");
        paivita(m_db, edellinen, edellinen.teksti("Reskontratunniste"));
    }

    // The advance used on this payment is available again: the used row ("8") takes it back, with
    // what was left of it when that still stands unused as its copy.
    void ennakolla(const Rivi &maksu)
    {
        const Raha kaytetty = Raha::arvosta(maksu.arvo("Viimeisin suoritus mk"));
        if (kaytetty <= Raha())
            return;
        kuvaukset << QStringLiteral("ennakkosuoritus ") + kaytetty.teksti() + u' ' + VareZevYht2::fe_RahaSana() +
                         QStringLiteral(" palautuu käytettäväksi");
        if (!m_tee)
            return;
        const QString asiakas = maksu.teksti("Asiakasnumero"), paiva = maksu.teksti("Viimeisin suorituspäivä");
        std::vector<Rivi> kaytetyt =
            rivitEhdolla(m_db, QStringLiteral("Laskuntunniste = '0' AND Tila = ? AND Asiakasnumero = ? AND "
                                              "[Viimeisin suorituspäivä] = ?"),
                         {TilaEnsuKaytetty, asiakas, paiva});
        // The rows do not say which advance a payment used: one that would hold more than its text's
        // sum once given this back cannot be it (an overpayment's advance so grown would later be
        // deleted whole with its own payment, and the customer's money with it).
        kaytetyt.erase(std::remove_if(kaytetyt.begin(), kaytetyt.end(),
                                      [&](const Rivi &r) {
                                          const Raha alkuperainen = -RsYleiset::ennakonSumma(r.teksti("Vapaa teksti"));
                                          return alkuperainen > Raha() &&
                                                 Raha::arvosta(r.arvo("Avoinna mk")) - kaytetty < -alkuperainen;
                                      }),
                       kaytetyt.end());
        if (kaytetyt.empty()) {
            Ennakko e;
            e.asiakasnumero = asiakas;
            for (const char *kentta : {"Asiakkaan nimi", "Asiakkaan lisänimi", "Asiakkaan osoite", "Asiakkaan paikka",
                                       "Asiakkaan puhelin"})
                e.asiakas << maksu.teksti(kentta);
            e.paiva = paiva;
            e.summa = kaytetty;
            luoEnnakko(m_db, e);
            return;
        }
        // Of several, an advance a payment left over (its voucher, not entered by hand) is taken last:
        // its own payment's return deletes it whole, so money given to it in error would go with it.
        const auto ylimaksusta = [](const Rivi &e) {
            return !e.teksti("Suorituksen tositenumero").trimmed().isEmpty() &&
                   !e.teksti("Vapaa teksti").endsWith(QLatin1String("käsin"));
        };
        // A row that records this very amount as used comes first (rows used before it was recorded
        // do not say).
        const auto tamaSumma = [&](const Rivi &e) { return Raha::arvosta(e.arvo("Viimeisin suoritus mk")) == kaytetty; };
        Rivi r = *std::max_element(kaytetyt.begin(), kaytetyt.end(), [&](const Rivi &a, const Rivi &b) {
            if (tamaSumma(a) != tamaSumma(b))
                return tamaSumma(b);
            if (ylimaksusta(a) != ylimaksusta(b))
                return ylimaksusta(a);
            return numero(a, "Reskontratunniste") < numero(b, "Reskontratunniste");
        });
        r["Viimeisin suoritus mk"] = QVariant();
        const Raha jaljella = Raha::arvosta(r.arvo("Avoinna mk"));
        const qint64 oma = numero(r, "Reskontratunniste");
        std::vector<Rivi> kopiot = rivitEhdolla(
            m_db, QStringLiteral("Laskuntunniste = '0' AND Tila = ? AND Asiakasnumero = ? AND [Viimeisin suorituspäivä] = ?"),
            {TilaEnsu, asiakas, paiva});
        // What was left is the copy the use made of this very row (kaytaEnnakko): later, holding
        // the rest, and otherwise the row as it was. Another advance of the customer that merely
        // holds the same amount is not it.
        const auto kopio = std::find_if(kopiot.begin(), kopiot.end(), [&](const Rivi &k) {
            return numero(k, "Reskontratunniste") > oma && Raha::arvosta(k.arvo("Avoinna mk")) == jaljella &&
                   samaEnnakko(k, r);
        });
        if (jaljella.onNolla() || kopio != kopiot.end()) {
            if (kopio != kopiot.end())
                poista(kopio->teksti("Reskontratunniste"));
            r["Tila"] = TilaEnsu;
            r["Avoinna mk"] = (jaljella - kaytetty).luku();
            koe("ensu");
            paivita(m_db, r, r.teksti("Reskontratunniste"));
            return;
        }
        // What was left has been used since: the amount comes back as an advance of its own, and
        // the used row no longer records it.
        koe("ensu");
        paivita(m_db, r, r.teksti("Reskontratunniste"));
        r["Tila"] = TilaEnsu;
        r["Avoinna mk"] = (-kaytetty).luku();
        r["Reskontratunniste"] = uusiTunniste(m_db);
        r.luettu.clear();
        koe("ensu");
        lisaa(m_db, r);
    }

    // The advance a payment left over ("Ennakkosuor. jää"): made with the payment's voucher on its date.
    void ylimaksu(const Rivi &maksu)
    {
        const QString tosite = maksu.teksti("Suorituksen tositenumero");
        const Raha ylimaara = Raha::arvosta(maksu.arvo("Viimeisin suoritus mk")) -
                              Raha::arvosta(maksu.arvo("Suoritusta mk")) - Raha::arvosta(maksu.arvo("Ylikorkoa mk"));
        if (tosite.trimmed().isEmpty() || ylimaara <= Raha())
            return;
        std::vector<Rivi> ennakot = rivitEhdolla(
            m_db,
            QStringLiteral("Laskuntunniste = '0' AND Laskunnumero = ? AND Asiakasnumero = ? AND [Laskun pvm] = ? AND "
                           "[Suorituksen tositenumero] = ? AND (Tila = ? OR Tila = ?)"),
            {kEnsu, maksu.arvo("Asiakasnumero"), maksu.arvo("Viimeisin suorituspäivä"), tosite, TilaEnsu,
             TilaEnsuKaytetty});
        // One entered by hand with the same voucher is not the payment's.
        ennakot.erase(std::remove_if(ennakot.begin(), ennakot.end(),
                                     [](const Rivi &e) { return e.teksti("Vapaa teksti").endsWith(QLatin1String("käsin")); }),
                      ennakot.end());
        for (const Rivi &e : ennakot) {
            if (m_kumotut.contains(e.teksti("Reskontratunniste")))
                continue;
            if (e.teksti("Tila") == TilaEnsuKaytetty) {
                if (este.isEmpty())
                    este = QStringLiteral("Laskun ") + maksu.teksti("Laskunnumero") +
                           QStringLiteral(" suorituksesta jäänyt ennakkosuoritus on jo käytetty (") +
                           e.teksti("Viimeisin suorituspäivä") + QStringLiteral("). Palauta ensin avoimeksi lasku, "
                                                                                "jolla se käytettiin.");
                return;
            }
        }
        for (const Rivi &e : ennakot) {
            if (m_kumotut.contains(e.teksti("Reskontratunniste")))
                continue;
            m_kumotut << e.teksti("Reskontratunniste");
            kuvaukset << QStringLiteral("suorituksesta jäänyt ennakkosuoritus ") +
                             (-Raha::arvosta(e.arvo("Avoinna mk"))).teksti() + u' ' + VareZevYht2::fe_RahaSana() +
                             QStringLiteral(" poistuu");
            if (m_tee)
                poista(e.teksti("Reskontratunniste"));
        }
    }

    void poista(const QString &reskontratunniste)
    {
        koe("poisto");
        m_db.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Reskontratunniste = ?"), {reskontratunniste});
    }

    Database &m_db;
    bool m_tee;
    QSet<QString> m_kumotut;  // rows taken back already in this return
};

}  // namespace

Palautettavat palautuksenVastakirjaukset(Database &db, const QString &laskuntunniste)
{
    tarkistaLaskuntunniste(laskuntunniste);
    Vastakirjaukset v(db, laskuntunniste, false);
    return {v.kuvaukset, v.este};
}

void palautaAvoimeksi(Database &db, const QString &laskuntunniste)
{
    tarkistaLaskuntunniste(laskuntunniste);
    {
        const Vastakirjaukset tarkistus(db, laskuntunniste, false);
        if (!tarkistus.este.isEmpty())
            kieltaydy(tarkistus.este);
    }
    const Vastakirjaukset kumottu(db, laskuntunniste, true);
    koe("historia");
    db.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Laskuntunniste = ? AND Tila = ?"),
               {laskuntunniste, TilaHistoria});
    Rivi r = sarakkeet(db, QStringLiteral("Laskuntunniste = ? AND (Tila = ? OR Tila = ?)"),
                       {laskuntunniste, TilaOsamaksettu, TilaMaksettu}, false);
    if (r.teksti("Reskontratunniste").isEmpty())
        return;
    r["Tila"] = TilaAvoin;
    r["Avoinna mk"] = r["Laskutettu mk"];
    for (int i = kEnsimmainenSuoritussarake; i <= kViimeinenSuoritussarake; ++i)
        r.arvot[i] = QVariant();
    r["Suorituksen istunto"] = QVariant();
    if (onSuorituksenTeksti(r.teksti("Vapaa teksti")))
        r["Vapaa teksti"] = QVariant();
    koe("rivi");
    paivita(db, r, r.teksti("Reskontratunniste"));
}

void poistaLasku(Database &db, const QString &laskuntunniste)
{
    tarkistaLaskuntunniste(laskuntunniste);
    koe("poisto");
    db.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Laskuntunniste = ?"), {laskuntunniste});
}

void poistaEnnakko(Database &db, const QString &reskontratunniste)
{
    koe("poisto");
    db.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Reskontratunniste = ? AND Laskunnumero = ?"),
               {reskontratunniste, kEnsu});
}

QList<Rikkomus> tarkistaRivit(Database &db)
{
    // Every row is needed: the check covers the whole table.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste, Laskuntunniste, Laskunnumero, Tila, "
                                              "[Laskun pvm], Eräpäivä, [Viimeisin suorituspäivä] FROM Reskontra"),
                               platform::dao::dbOpenSnapshot);
    QList<Rikkomus> tulos;
    QHash<QString, QString> voimassa;  // Laskuntunniste -> the first current row's id
    for (; !rs.Eof(); rs.MoveNext()) {
        auto arvo = [&](int i) { return rs.Fields[i].Value().toString(); };
        const QString tunniste = arvo(0), laskuntunniste = arvo(1), numero = arvo(2), tila = arvo(3);
        auto rikottu = [&](const QString &syy) { tulos << Rikkomus{tunniste, numero, syy}; };
        const QDate laskettu = VareZevYht2::pvmTekstista(arvo(4));
        const QDate erapaiva = VareZevYht2::pvmTekstista(arvo(5));
        const QString maksupaiva = arvo(6);
        if (laskuntunniste.trimmed().isEmpty())
            rikottu(QStringLiteral("Laskuntunniste puuttuu."));
        if (tila == TilaKuitti && !numero.endsWith(u'K'))
            rikottu(QStringLiteral("Kuitin numero ei pääty K-kirjaimeen."));
        if (tila == TilaEnsu && numero != kEnsu)
            rikottu(QStringLiteral("Ennakkosuorituksen numero ei ole ENSU."));
        if (tila == TilaAvoin && !maksupaiva.trimmed().isEmpty())
            rikottu(QStringLiteral("Avoimella laskulla on suorituspäivä."));
        const bool laskunRivi = tila == TilaAvoin || tila == TilaOsamaksettu || tila == TilaMaksettu ||
                                tila == TilaHistoria;
        if (laskunRivi) {
            if (!laskettu.isValid() || !erapaiva.isValid())
                rikottu(QStringLiteral("Laskun päivä tai eräpäivä puuttuu tai ei ole päivämäärä."));
            else if (erapaiva < laskettu)
                rikottu(QStringLiteral("Eräpäivä on ennen laskun päivää."));
        }
        if (laskunRivi && tila != TilaAvoin) {
            const QDate maksettu = VareZevYht2::pvmTekstista(maksupaiva);
            if (!maksettu.isValid())
                rikottu(QStringLiteral("Suorituspäivä puuttuu tai ei ole päivämäärä."));
            else if (laskettu.isValid() && maksettu < laskettu)
                rikottu(QStringLiteral("Suorituspäivä on ennen laskun päivää."));
        }
        const bool nykyinen = tila == TilaAvoin || tila == TilaOsamaksettu || tila == TilaMaksettu || tila == TilaKuitti;
        if (nykyinen && !laskuntunniste.trimmed().isEmpty()) {
            if (voimassa.contains(laskuntunniste))
                rikottu(QStringLiteral("Laskulla on useampi kuin yksi voimassa oleva rivi (myös rivi ") +
                        voimassa.value(laskuntunniste) + QStringLiteral(")."));
            else
                voimassa.insert(laskuntunniste, tunniste);
        }
    }
    return tulos;
}

}  // namespace RsRivit
