/*
 * Computes the amounts of a product row and writes them back. The forward calculation goes from
 * quantity, price and discount to net, VAT and gross; the backward one starts from a typed net,
 * VAT rate or gross and works out the price or the discount. Both are free of side effects: they
 * take a copy of the row and the settings and return a new row. A common wrapper reads the current
 * row, computes, saves the listed columns in one edit, informs the screen and then updates the
 * totals.
 */
#include "documents/screen/row_arithmetic.h"

#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "documents/document/entry_rounding.h"
#include "documents/screen/entry_screen.h"
#include "documents/document/entry_trap.h"
#include "documents/screen/summary_totals.h"
#include "platform/core/VbError.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"

#include <cmath>

namespace LsLaskunSyotto {

namespace {

// A stored 0 is not empty; the quantity and VAT rules depend on that difference.
bool tyhja(const QVariant &arvo) { return VareZevYht2::onNull(arvo) || arvo.toString().isEmpty(); }

QString teksti(const QVariant &arvo) { return VareZevYht2::onNull(arvo) ? QString() : VareZevYht2::arvonTeksti(arvo); }

// A cell read as a number: a stored number as it is, a text through yleisVal, Null as 0.
double luku(const QVariant &arvo)
{
    if (VareZevYht2::onNull(arvo))
        return 0;
    switch (arvo.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UChar:
        return arvo.toDouble();
    default:
        return LsGlobaalit::yleisVal(arvo.toString());
    }
}

// Quantity: an empty quantity cell counts as 1 when the row holds any amount; a typed 0 stays 0.
double maara(const Tuoterivi &rivi)
{
    // A row with an empty quantity and a price of 50 counts as one piece. A row with nothing in it
    // gets 0.
    if (luku(rivi[sarMaara]) != 0 || !tyhja(rivi[sarMaara]))
        return luku(rivi[sarMaara]);
    for (int s = sarAhinta; s <= sarBruttoMk; ++s) {
        if (luku(rivi[s]) != 0)
            return 1;
    }
    return 0;
}

// The quantity to write: an empty quantity cell that stayed 0 stays empty, so that a later price
// on the row still counts once (a typed 0 stays 0).
QVariant maaraKenttaan(const Tuoterivi &rivi, double q)
{
    return q == 0 && tyhja(rivi[sarMaara]) ? rivi[sarMaara] : QVariant(q);
}

bool ilmanTuotenumeroa(const Tuoterivi &rivi) { return teksti(rivi[sarTuotenumero]).trimmed().isEmpty(); }

// For column names that come from settings. An unknown name raises 3265 here, as the -1 from the
// search would otherwise be used as an index.
int sarakeNimella(const QString &kentta)
{
    const int s = tuoterivinSarake(kentta);
    if (s < 0)
        throw platform::VbError(3265, QStringLiteral("Kohdetta ei löydy tästä kokoelmasta. (") + kentta + u')');
    return s;
}

// The net unit price as text into the column chosen in the net unit price setting.
void kirjoitaNettoAhinta(Tuoterivi &rivi, double q, double p, double v, double n, double g,
                         const RivilaskennanAsetukset &a)
{
    if (a.nettoAhintaKentta.isEmpty())
        return;
    double hinta = 0;
    switch (a.nettoAhinnanLahde) {
    // The price comes from the row's net, from its gross or straight from the unit price: 124 at
    // 24 % gives 124 / 1.24 = 100. With quantity 0 the first two give 0 and not a division by
    // zero.
    case NettoAhinnanLahde::RiviVerotonsummasta:
        hinta = q != 0 ? n / q : 0;
        break;
    case NettoAhinnanLahde::Rivisummasta:
        hinta = q != 0 ? g / q : 0;
        break;
    case NettoAhinnanLahde::Ahinnasta:
        hinta = p / (1 + v / 100);
        break;
    }
    // A zero price leaves the cell blank. Setting -1 writes the number without rounding here,
    // while 0 and 2 both mean two decimals.
    const int k = a.nettoAhinnanDesimaalit;
    QString tekstina;
    if (hinta == 0)
        tekstina = QString();
    else if (k == -1)
        tekstina = VareZevYht2::lukuTekstina(hinta);
    else if (k == 0 || k == 2)
        tekstina = VareZevYht2::pyoristettyTeksti(KaksDes(hinta), 2);
    else
        tekstina = Des(hinta, qint16(k));
    rivi[sarakeNimella(a.nettoAhintaKentta)] = tekstina;
}

// Row total of quantity, unit price and the unit multiplier m (0: none).
double rivisumma(double q, double p, double m) { return m != 0 ? KaksDes(q * p * m) : KaksDes(q * p); }

void verot(bool verottomina, double arvo, double v, double &n, double &x, double &g)
{
    // The third figure comes from adding or subtracting, not from a second rounding, so net + VAT
    // equals gross. At 24 %, net 100 gives 24 and 124; gross 124 gives 124 * 24 / 124 = 24 and net
    // 100.
    if (verottomina) {
        n = arvo;
        x = KaksDes(n * v / 100);
        g = n + x;
    } else {
        g = arvo;
        x = KaksDes(g * v / (100 + v));
        n = g - x;
    }
}

// The discount and VAT columns as computed, forward or backward.
void kirjoitaAleJaVerot(Tuoterivi &rivi, double alePros, double ale, double n, double v, double x, double g)
{
    rivi[sarAlePros] = alePros;
    rivi[sarAleMk] = ale;
    rivi[sarNettoMk] = n;
    rivi[sarAlvPros] = v;
    rivi[sarAlvMk] = x;
    rivi[sarBruttoMk] = g;
}

// Adds the net unit price column, whose place depends on the settings, to the fixed list. Without
// it the computed price would not be saved.
QList<int> kirjoitettavat(QList<int> sarakkeet, const RivilaskennanAsetukset &a)
{
    if (!a.nettoAhintaKentta.isEmpty()) {
        const int s = tuoterivinSarake(a.nettoAhintaKentta);
        if (s >= 0 && !sarakkeet.contains(s))
            sarakkeet.append(s);
    }
    return sarakkeet;
}

using Rivilaskenta = Tuoterivi (*)(const Tuoterivi &, int, const RivilaskennanAsetukset &);

// The current row of the screen's row table computed after an edit of `sarake` and its columns
// written with one edit; then the totals when `summat`.
void laskeNykyinenRivi(Laskuruutu &ruutu, VareZevYht2::Paikka kohta, Rivilaskenta laske, int sarake,
                       const QList<int> &sarakkeet, bool summat)
{
    laskentaTrap(std::move(kohta), [&] {
        // The settings are read anew for each calculation, so a change in them applies from the
        // next edited row.
        const RivilaskennanAsetukset a = RivilaskennanAsetukset::lue();
        auto &rivit = ruutu.tuoterivit();
        // The row is read and computed before the edit starts, so an error in the calculation
        // leaves the stored row untouched.
        kirjoitaTuoterivi(rivit, laske(lueTuoterivi(rivit), sarake, a), kirjoitettavat(sarakkeet, a));
        ruutu.tuoteriviMuuttui();
        if (summat)
            LaskeSummat(ruutu);
    });
}

}  // namespace

// The order is the field order of the row table and must match the column constants, because rows
// are read and written by position.
const std::array<QString, TuoteriviSarakkeita> &tuoterivinKentat()
{
    static const std::array<QString, TuoteriviSarakkeita> nimet = {
        QStringLiteral("Tuotenumero"), QStringLiteral("Tuoteryhmä"), QStringLiteral("Nimike"),
        QStringLiteral("Määrä"),       QStringLiteral("Yksikkö"),    QStringLiteral("a-hinta"),
        QStringLiteral("yhteensä mk"), QStringLiteral("ale %"),      QStringLiteral("ale mk"),
        QStringLiteral("netto mk"),    QStringLiteral("alv %"),      QStringLiteral("alv mk"),
        QStringLiteral("brutto mk"),   QStringLiteral("kp-tili"),    QStringLiteral("Järjestys")};
    return nimet;
}

int tuoterivinSarake(const QString &kentta)
{
    // Accepts a field name as written in a query: "[Alv %]" finds "alv %".
    QString nimi = kentta.trimmed();
    if (nimi.startsWith(u'[') && nimi.endsWith(u']'))
        nimi = nimi.mid(1, nimi.size() - 2);
    const auto &nimet = tuoterivinKentat();
    for (int s = 0; s < TuoteriviSarakkeita; ++s) {
        if (nimet[size_t(s)].compare(nimi, Qt::CaseInsensitive) == 0)
            return s;
    }
    return -1;
}

// The multiplier hidden in the unit text, 0 for none. "2*3*4" gives 24, and a plain "5" gives 5.
double yksikkokerroin(const QString &yksikko, const RivilaskennanAsetukset &a)
{
    const double u = LsGlobaalit::yleisVal(yksikko);
    if (u == 0 || !a.kolmenKertolasku)
        return 0;
    if (!yksikko.contains(u'*'))
        return u;
    double f[4];
    for (int i = 0; i < 4; ++i)
        f[i] = VareZevYht2::fe_yleisval(VareZevYht2::fe_Kentta(yksikko, i + 1, QStringLiteral("*")));
    // Two factors are needed for a product; otherwise the number read from the whole text is used.
    // A missing third factor also leaves out the fourth.
    if (f[0] == 0 || f[1] == 0)
        return u;
    double m = f[0] * f[1];
    if (f[2] != 0) {
        m *= f[2];
        if (f[3] != 0)
            m *= f[3];
    }
    // The minimum charge concerns products only: with a minimum of 10, "2*3" is charged as 10, but
    // a plain "5" stays 5.
    if (a.minimiveloitus && m < a.minimi)
        m = a.minimi;
    return m;
}

// With net prices, quantity 2 at 50, 10 % discount and 24 % VAT: total 100, discount 10, net 90,
// VAT 21.60 and gross 111.60. `sarake` is the edited column and decides which discount figure
// leads.
Tuoterivi laskeRiviEteenpain(const Tuoterivi &rivi, int sarake, const RivilaskennanAsetukset &a)
{
    Tuoterivi uusi = rivi;
    const bool tekstirivi = ilmanTuotenumeroa(rivi);

    QVariant yksikko = rivi[sarYksikko];
    double v = 0;
    // An empty rate takes the default, except on a row without a product number when such rows are
    // set to zero VAT. A typed 0 is not empty and goes to the other branch.
    if (tyhja(rivi[sarAlvPros])) {
        if (!tekstirivi || !a.tekstiriviNollaAlv)
            v = a.oletusAlv;
        if (tekstirivi && !a.tekstiriviNollaAlv && teksti(yksikko).isEmpty())
            yksikko = a.oletusYksikko;
    } else {
        v = luku(rivi[sarAlvPros]);
    }

    double q = maara(rivi);
    const double p = luku(rivi[sarAhinta]);
    const double m = yksikkokerroin(teksti(yksikko), a);
    double t = 0;
    // With unit "2*3", price 10 and quantity 4, this setting replaces the quantity by 6 and the
    // total is 60. Otherwise the quantity stays and the total is 4 * 10 * 6 = 240.
    if (m != 0 && a.tulosMaarakenttaan) {
        q = m;
        t = KaksDes(q * p);
    } else {
        t = rivisumma(q, p, m);
    }

    // A discount field named in the settings outranks both typed figures. Without one, an edited
    // amount is kept and its per cent derived; in other cases the per cent leads and the amount
    // follows it.
    double alePros = 0;
    double ale = 0;
    if (!a.porrasAleKentta.isEmpty()) {
        alePros = VareZevVemu::fe_YhdistettyAleprosentti(teksti(rivi[sarakeNimella(a.porrasAleKentta)]));
        ale = KaksDes(t * alePros / 100);
    } else if (sarake == sarAleMk) {
        // A discount amount on a zero row total keeps the amount; there is no per cent to show.
        ale = luku(rivi[sarAleMk]);
        alePros = t != 0 ? KaksDes(100 * ale / t) : 0;
    } else {
        alePros = luku(rivi[sarAlePros]);
        ale = KaksDes(t * alePros / 100);
    }
    // The amount after discount, net or gross by the price setting. Below, only an edit of
    // quantity, unit or price brings in the default VAT, so a rate typed on a free-text row
    // afterwards is not overwritten.
    const double arvo = t - ale;

    // A free-text row that gets an amount becomes a taxable row.
    if ((sarake == sarMaara || sarake == sarYksikko || sarake == sarAhinta) && arvo != 0 && tekstirivi)
        v = a.oletusAlv;

    double n = 0, x = 0, g = 0;
    verot(a.hinnatVerottomina, arvo, v, n, x, g);

    uusi[sarMaara] = maaraKenttaan(rivi, q);
    uusi[sarYksikko] = yksikko;
    uusi[sarAhinta] = p;
    kirjoitaNettoAhinta(uusi, q, p, v, n, g, a);
    uusi[sarYhteensa] = t;
    kirjoitaAleJaVerot(uusi, alePros, ale, n, v, x, g);
    return uusi;
}

// Accepts the net, VAT rate and gross columns; others raise error 5. Gross 124 at 24 % gives VAT
// 24 and net 100.
Tuoterivi laskeRiviTaaksepain(const Tuoterivi &rivi, int sarake, const RivilaskennanAsetukset &a)
{
    double n = 0, v = 0, g = 0;
    switch (sarake) {
    case sarNettoMk:
        n = luku(rivi[sarNettoMk]);
        v = luku(rivi[sarAlvPros]);
        g = KaksDes(n * (100 + v) / 100);
        break;
    case sarAlvPros:
        v = luku(rivi[sarAlvPros]);
        // A new rate keeps the side that prices are given in. With net prices, net 100 stays and
        // the gross follows; with gross prices, gross 124 stays and the net follows.
        if (a.hinnatVerottomina) {
            n = luku(rivi[sarNettoMk]);
            g = KaksDes(n * (100 + v) / 100);
        } else {
            g = luku(rivi[sarBruttoMk]);
            n = KaksDes(g * 100 / (100 + v));
        }
        break;
    case sarBruttoMk: {
        g = luku(rivi[sarBruttoMk]);
        v = luku(rivi[sarAlvPros]);
        const double vero = KaksDes(g * v / (100 + v));
        n = KaksDes(g - vero);
        break;
    }
    default:
        throw platform::VbError(5, QStringLiteral("Virheellinen proseduurin kutsu tai argumentti"));
    }
    const double x = KaksDes(g - n);
    const double arvo = a.hinnatVerottomina ? n : g;
    double q = maara(rivi);
    const double m = yksikkokerroin(teksti(rivi[sarYksikko]), a);

    double p = 0, t = 0, ale = 0, alePros = 0;
    // A changed rate leaves the unit price alone, and any gap between the row total and the kept
    // amount shows as discount. Without a unit price the total and the discount become 0.
    if (sarake == sarAlvPros) {
        p = luku(rivi[sarAhinta]);
        if (p != 0) {
            p = NeljaDes(p);
            t = rivisumma(q, p, m);
            ale = t - arvo;
            alePros = t != 0 ? KaksDes(100 * ale / t) : 0;
        }
    } else {
        // Here the typed amount sets a new unit price: 90 for 2 pieces gives 45. The discount
        // becomes 0, as the new price already contains it, and quantity 0 is taken as 1 to avoid
        // dividing by zero.
        if (a.bruttoMuuttaaAhintaa) {
            if (q == 0)
                q = 1;
            p = NeljaDes(arvo / q);
        } else {
            p = luku(rivi[sarAhinta]);
            // Here the price stays and the discount takes up the difference from the old total:
            // 100 brought down to 90 is 10 and 10 %. An amount above the total gives a negative
            // discount.
            const double t0 = luku(rivi[sarYhteensa]);
            if (t0 != 0) {
                ale = KaksDes(t0 - arvo);
                alePros = KaksDes(100 * ale / t0);
            }
        }
        t = rivisumma(q, p, m);
    }

    // Starting from a copy keeps the columns not computed here, such as name, unit and account.
    Tuoterivi uusi = rivi;
    uusi[sarMaara] = maaraKenttaan(rivi, q);
    uusi[sarAhinta] = p;
    uusi[sarYhteensa] = t;
    kirjoitaNettoAhinta(uusi, q, p, v, n, g, a);
    kirjoitaAleJaVerot(uusi, alePros, ale, n, v, x, g);
    return uusi;
}

Tuoterivi lueTuoterivi(const platform::dao::Recordset &rivit)
{
    Tuoterivi rivi;
    for (int s = 0; s < TuoteriviSarakkeita; ++s)
        rivi[s] = rivit.Fields[s].Value();
    return rivi;
}

void kirjoitaTuoterivi(platform::dao::Recordset &rivit, const Tuoterivi &rivi, const QList<int> &sarakkeet)
{
    platform::dao::RowWrite kirjoitus(rivit);
    rivit.Edit();
    // A failure midway cancels the open edit, or the recordset would stay in edit mode. The error
    // then goes on to the caller.
    try {
        for (int s : sarakkeet)
            rivit.Fields[s] = rivi[s];
        rivit.Update();
        kirjoitus.commit();
    } catch (...) {
        rivit.CancelUpdate();
        throw;
    }
}

// The unit is among the saved columns because the forward calculation may fill in the default
// unit. In a batch run the totals are left to the caller.
void LaskeTuoterivinLuvut(Laskuruutu &ruutu, qint16 sarake)
{
    laskeNykyinenRivi(ruutu, paikka(5015, "LaskeTuoterivinLuvut"), laskeRiviEteenpain, sarake,
                      {sarMaara, sarYksikko, sarAhinta, sarYhteensa, sarAlePros, sarAleMk, sarNettoMk, sarAlvPros,
                       sarAlvMk, sarBruttoMk},
                      !ruutu.eraAjo());
}

// The unit is not saved, as the backward calculation does not change it. The totals are updated
// after each call.
void LaskeTuoterivinLuvutALV(Laskuruutu &ruutu, qint16 sarake)
{
    laskeNykyinenRivi(ruutu, paikka(5016, "LaskeTuoterivinLuvutALV"), laskeRiviTaaksepain, sarake,
                      {sarMaara, sarAhinta, sarYhteensa, sarAlePros, sarAleMk, sarNettoMk, sarAlvPros, sarAlvMk,
                       sarBruttoMk},
                      true);
}

// Works on the open entry screen and does nothing when there is none.
void LaskeTuoterivinLuvut(qint16 sarake)
{
    if (Laskuruutu *ruutu = laskuruutu())
        LaskeTuoterivinLuvut(*ruutu, sarake);
}

void LaskeTuoterivinLuvutALV(qint16 sarake)
{
    if (Laskuruutu *ruutu = laskuruutu())
        LaskeTuoterivinLuvutALV(*ruutu, sarake);
}

}  // namespace LsLaskunSyotto
