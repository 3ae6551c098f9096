/*
 * Splits a payment between an invoice and its side amounts and books it to the Reskontra rows.
 * lueKirjattava takes a picture of the row, jaa proposes a split from it, and tarkista holds the
 * rules the finished split must meet. kirjaa applies those rules again, then re-reads the row
 * inside the booking and refuses if its state or open amount has changed since it was shown.
 * Refusals leave as a thrown Kieltaytyminen. kirjaaEnnakko books an advance entered by hand.
 */
#include "ledger/payment_entry.h"

#include "foundation/dates.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "ledger/ledger_booking.h"
#include "company/ledger_globals.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "ledger/ledger_vouchers.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"

namespace RsSuoritus {

using platform::dao::Database;

namespace {

// -1 for a negative row (a credit note), else 1: the split of a negative row mirrors the positive.
int etumerkki(Raha avoinna)
{
    return avoinna < Raha() ? -1 : 1;
}

// Applied twice it gives the amount back: jaa uses it to turn a credit note positive and again to
// restore the sign of the parts.
Raha kertaa(int s, Raha r)
{
    return s < 0 ? -r : r;
}

Raha itseisarvo(Raha r)
{
    return r < Raha() ? -r : r;
}

QString rahana(Raha r)
{
    return VareZevYht2::fe_RahaTekstiksi(r.luku());
}

[[noreturn]] void kieltaydy(const QString &viesti, bool muuttunut = false)
{
    throw Kieltaytyminen{viesti, muuttunut};
}


QString muuttunutViesti(const QString &laskunnumero)
{
    return QStringLiteral("Laskun ") + laskunnumero +
           QStringLiteral(" tilanne on muuttunut sen jälkeen, kun se näytettiin (toinen työasema on ehkä kirjannut "
                          "sille). Mitään ei kirjattu; tarkista näytetyt tiedot ja tallenna uudelleen.");
}

// Throws unless the counter row still has the open amount it was listed with and a usable state:
// TilaEnsu for an advance, open or part-paid for an invoice. kirjaa calls it before its first
// write, so a refusal leaves no half of a pair.
void tarkistaVastarivi(Database &db, const Vastarivi &v)
{
    const RsRivit::Nykytila t = RsRivit::lueNykytila(db, v.reskontratunniste);
    if (v.laji == Vastalaji::Ennakko) {
        if (!t.loytyi)
            kieltaydy(QStringLiteral("Sisäinen virhe: ennakkosuoritusta ei löydy kaikkien reskontratapahtumien joukosta!"));
        if (t.tila != RsRivit::TilaEnsu || t.avoinna != v.avoinna)
            kieltaydy(QStringLiteral("Valittu ennakkosuoritus on muuttunut tai käytetty sen jälkeen, kun se "
                                     "listattiin. Mitään ei kirjattu; valitse ennakkosuoritus uudelleen."));
        return;
    }
    if (!t.loytyi)
        kieltaydy(QStringLiteral("Sisäinen virhe: hyvityslaskua ei löydy kaikkien reskontratapahtumien joukosta!"));
    if ((t.tila != RsRivit::TilaAvoin && t.tila != RsRivit::TilaOsamaksettu) || t.avoinna != v.avoinna)
        kieltaydy(QStringLiteral("Laskun ") + t.laskunnumero +
                  QStringLiteral(" tilanne on muuttunut sen jälkeen, kun se listattiin. Mitään ei kirjattu; valitse "
                                 "vastalasku uudelleen."));
}

}  // namespace

std::optional<Kirjattava> lueKirjattava(const QString &reskontratunniste)
{
    auto db = Database::open(RsYleiset::gReskontranTietokanta);
    // The fields are read below by position, so the order of the SELECT and the indexes 0 to 8
    // belong together.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste, Tila, Laskunnumero, Asiakasnumero, "
                                              "[Asiakkaan nimi], [Avoinna mk], [Laskutettu mk], [Kassa-mk], "
                                              "[Kassa-ale pvm] FROM Reskontra WHERE Reskontratunniste = ?"),
                               platform::dao::dbOpenSnapshot, {reskontratunniste});
    if (rs.Eof())
        return std::nullopt;
    auto teksti = [&](int i) { return rs.Fields[i].Value().toString(); };
    Kirjattava k;
    k.reskontratunniste = teksti(0);
    k.tila = teksti(1);
    k.laskunnumero = teksti(2);
    k.asiakasnumero = teksti(3);
    k.asiakkaanNimi = teksti(4);
    k.avoinna = Raha::arvosta(rs.Fields[5].Value());
    k.laskutettu = Raha::arvosta(rs.Fields[6].Value());
    k.kassaMk = Raha::arvosta(rs.Fields[7].Value());
    k.kassaPvm = teksti(8).trimmed();
    return k;
}

bool voiKirjata(const Kirjattava &k)
{
    return k.tila == RsRivit::TilaAvoin || k.tila == RsRivit::TilaOsamaksettu;
}

// Proposes where the difference between payment and open amount goes. With 100 invoiced and open
// and a kassaMk of 98, paying 98 in time gives a discount of 2; paying 97 leaves 3 open, as a
// shortfall above the full discount gets none of it; paying 105 gives 5 of collection charges. A
// credit note of -100 paid with -98 is worked as 100 and 98, and its parts come back negative.
Jako jaa(const Kirjattava &k, Raha maksu, const QString &maksupaiva)
{
    const int s = etumerkki(k.avoinna);
    const Raha avoin = kertaa(s, k.avoinna), maksettu = kertaa(s, maksu);
    Jako j;
    if (maksettu < avoin) {
        const Raha vajaus = avoin - maksettu;
        j.avoimeksi = vajaus;
        // Dates matter only for a short payment on a row with a discount day. One that can't be
        // read raises an error, since the discount could be neither granted nor denied. Paying on
        // the discount day itself is in time.
        if (!k.kassaPvm.isEmpty()) {
            const QDate maksupv = VareZevYht2::pvmTekstista(maksupaiva);
            const QDate kassapv = VareZevYht2::pvmTekstista(k.kassaPvm);
            if (!maksupv.isValid() || !kassapv.isValid())
                throw platform::VbError(platform::err::TypeMismatch,
                                        QStringLiteral("Maksupäivää ja kassa-alennuksen päivää ei voi verrata."));
            const Raha taysiAle = kertaa(s, k.laskutettu - k.kassaMk);
            if (maksupv <= kassapv && vajaus <= taysiAle) {
                j.kassaAlea = vajaus;
                j.avoimeksi = Raha();
            }
        }
    } else if (avoin < maksettu) {
        j.perintakuluja = maksettu - avoin;
    }
    j.avoimeksi = kertaa(s, j.avoimeksi);
    j.kassaAlea = kertaa(s, j.kassaAlea);
    j.perintakuluja = kertaa(s, j.perintakuluja);
    return j;
}

// What is left of the payment once its parts are taken off; zero means a complete split. Paying
// 110 on 100 with 5 in charges, 3 in interest and 2 as an advance gives 110 - 100 - 5 - 3 - 2 = 0;
// paying 98 with a discount of 2 gives 98 - 100 + 2 = 0.
Raha kayttamatta(const Kirjattava &k, Raha maksu, const Jako &j)
{
    return maksu - k.avoinna - j.perintakuluja - j.koroksi - j.ennakoksi + j.avoimeksi + j.kassaAlea;
}

// The smaller of the two by size: 100 open against 60 usable proposes 60, and 40 open against 60
// proposes 40.
Raha vastaEhdotus(const Kirjattava &k, const Vastarivi &v)
{
    const Raha kaytettava = kaytettavissa(v);
    return itseisarvo(k.avoinna) < itseisarvo(kaytettava) ? k.avoinna : kaytettava;
}

std::optional<QString> kaytettavissaViesti(const Vastarivi &v, Raha maksu)
{
    const Raha kaytettava = kaytettavissa(v);
    if (itseisarvo(maksu) <= itseisarvo(kaytettava))
        return std::nullopt;
    return QStringLiteral("Ennakkosuoritusta on käytettävissä enintään ") + rahana(itseisarvo(kaytettava)) + u' ' +
           VareZevYht2::fe_RahaSana();
}

// Returns the message of the first rule broken, or nothing when none is.
std::optional<QString> tarkista(const Maksu &m)
{
    if (!kayttamatta(m.rivi, m.maksu, m.jako).onNolla())
        return QStringLiteral("Suoritusta ei ole kokonaan jaettu.\nMuuta perintäkuluja, korkoa, ennakkosuoritukseksi "
                              "jäävää, avoimeksi jäävää ja/tai kassa-alennusta\nsiten, että vasemman alakulman "
                              "erotusta osoittava punainen kenttä katoaa.");
    if (!VareZevYht2::pvmTekstista(m.paiva).isValid())
        return QStringLiteral("Anna maksupäivä päivämäärämuodossa");
    // Payment and open amount must have the same sign, and a zero payment is refused. A row with
    // nothing open counts as positive here.
    if (m.maksu.onNolla() || (m.maksu < Raha()) != (m.rivi.avoinna < Raha()))
        return m.rivi.avoinna < Raha()
                   ? QStringLiteral("Hyvityslaskulle kirjattavan suorituksen pitää olla negatiivinen.")
                   : QStringLiteral("Suorituksen pitää olla suurempi kuin 0.");
    if (!m.jako.avoimeksi.onNolla() && (m.jako.avoimeksi < Raha()) != (m.rivi.avoinna < Raha()))
        return QStringLiteral("Avoimeksi jäävä summa ei voi olla eri merkkinen kuin laskun avoin summa.");
    if (m.jako.ennakoksi < Raha())
        return QStringLiteral("Ennakkosuoritukseksi jäävä summa ei voi olla negatiivinen.");
    if (m.vasta)
        return kaytettavissaViesti(*m.vasta, m.maksu);
    return std::nullopt;
}

QString kirjaa(const Maksu &m)
{
    if (const auto viesti = tarkista(m))
        kieltaydy(*viesti);
    QString tosite;
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
        // If the row was shown with 100 open and another workstation has since booked 40, it now
        // has 60, and the booking stops before a row is written.
        const RsRivit::Nykytila rivi = RsRivit::lueNykytila(k.db, m.rivi.reskontratunniste);
        if (!rivi.loytyi || rivi.tila != m.rivi.tila || rivi.avoinna != m.rivi.avoinna ||
            (rivi.tila != RsRivit::TilaAvoin && rivi.tila != RsRivit::TilaOsamaksettu))
            kieltaydy(muuttunutViesti(m.rivi.laskunnumero), true);
        if (m.vasta)
            tarkistaVastarivi(k.db, *m.vasta);
        // Settled after the checks and before the writes, since the payment, the counter row and a
        // new advance carry the same number.
        tosite = k.suorTosno(m.tositeEhdotus, m.tositenumero);

        RsRivit::Suoritus s;
        s.paiva = m.paiva;
        s.summa = m.maksu.luku();
        s.pankkitili = m.maksutili;
        // The part of the payment that reduces the invoice itself, unlike `summa`: paying 105 on
        // 100 with 5 in charges gives 100 here and 105 there.
        s.suoritusta = m.rivi.avoinna - m.jako.avoimeksi - m.jako.kassaAlea;
        s.ylikorkoa = m.jako.koroksi.luku();
        s.korkotili = m.korkotili;
        s.kassaAlea = m.jako.kassaAlea.luku();
        s.kassaAleTili = m.kassaAleTili;
        s.tositenumero = tosite;
        if (m.vasta && m.vasta->laji == Vastalaji::Ennakko) {
            RsRivit::kaytaEnnakko(k.db, m.vasta->reskontratunniste, m.maksu, m.paiva);
            s.vapaaTeksti = QStringLiteral("Kirjattu ensulla ") + VareZevYht2::lukuTekstina(m.maksu.luku());
        } else if (m.vasta) {
            // Two rows settle each other: a payment of 60 on the invoice puts -60 on the counter
            // row. Both get the same voucher and account and a text naming the other's invoice
            // number, so the pair can be followed from either side.
            const QString etu = m.vasta->luottotappio ? QStringLiteral("LUOTTOTAPPIO. ") : QString();
            const QString tili = m.vasta->luottotappio ? m.vasta->luottotappioTili : QStringLiteral("****");
            RsRivit::Suoritus v;
            v.paiva = m.paiva;
            v.summa = (-m.maksu).luku();
            v.pankkitili = tili;
            v.suoritusta = -m.maksu;
            v.tositenumero = tosite;
            v.vapaaTeksti = etu + QStringLiteral("KUITATTU LASKUA ") + m.rivi.laskunnumero;
            RsRivit::kirjaaVastarivi(k.db, m.vasta->reskontratunniste, v);
            s.pankkitili = tili;
            s.vapaaTeksti = etu + QStringLiteral("KUITATTU LASKULLA ") + m.vasta->laskunnumero;
        }
        // Comes after the branches above, because they still change the account and text of `s`.
        RsRivit::kirjaaSuoritus(k.db, m.rivi.reskontratunniste, s);

        if (!m.jako.ennakoksi.onNolla()) {
            RsRivit::Ennakko e;
            e.asiakasnumero = rivi.asiakasnumero;
            e.asiakas = rivi.asiakas;
            e.paiva = m.paiva;
            e.summa = m.jako.ennakoksi;
            // With the payment's voucher: a return to open of the invoice takes it back by that.
            e.tositenumero = tosite;
            RsRivit::luoEnnakko(k.db, e);
        }
        // A number typed below the proposal is kept on the rows; the counter moves back only when asked.
        if (!m.siirraLaskuriTaakse && tosite != m.tositeEhdotus)
            k.kaytettySuorTosno.clear();
    });
    // The number stored, which can differ from the proposal if that was taken in the meantime.
    return tosite;
}

// Only the date is checked here, before the booking starts; the voucher number goes in as given,
// without the settling that kirjaa asks of k.suorTosno.
QString kirjaaEnnakko(const KasinEnnakko &e)
{
    if (!VareZevYht2::pvmTekstista(e.paiva).isValid())
        kieltaydy(e.paiva.trimmed().isEmpty() ? QStringLiteral("Syötä suorituspäivä")
                                              : QStringLiteral("Syötä suorituspäiväksi kelvollinen päivämäärä"));
    QString tunniste;
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
        RsRivit::Ennakko r;
        r.asiakasnumero = e.asiakasnumero;
        r.asiakas = e.asiakas;
        r.paiva = e.paiva;
        r.summa = e.summa;
        r.kasin = true;
        // Left unset when no invoiced amount was given, which is kept apart from a given zero.
        if (e.laskutettu)
            r.laskutettu = e.laskutettu->luku();
        r.viitenumero = e.viitenumero;
        r.pankkitili = e.pankkitili;
        r.tositenumero = e.tositenumero;
        tunniste = RsRivit::luoEnnakko(k.db, r);
    });
    return tunniste;
}

}  // namespace RsSuoritus
