// The lines of the ledger period report, computed from one customer's ledger rows in whole cents.
#include "ledger/ledger_period_report.h"

#include "foundation/dates.h"
#include "foundation/number_text.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "platform/core/VbError.h"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace Reskontrankausituloste {

using VareZevYht2::Raha;

namespace {

// The kind decides which period total lisaaLajiin adds an event to; it has no effect on sorting or
// on the running balance.
enum class Laji { Laskutus, Suoritus, Kassa, Ennakko };

// One line of the report before it has a balance. The amount is signed as the balance moves: a
// payment of 100 is held as -100. The events are made with an empty pvm, which asiakkaanRivit
// fills from paivays before it sorts them.
struct Tapahtuma {
    QString selite;
    QVariant paivays;  // as stored, or the period's end for an advance without a date
    QDate pvm;
    Raha summa;
    Laji laji;
    int tehty = 0, osa = 0;  // order of making: the row's place, then the event's place in the row
};

// Throws instead of returning an invalid date, because an event without a date has no place in the
// running balance. Null or blank text gives 94, an unreadable date a type mismatch.
QDate paivaksi(const QVariant &arvo)
{
    if (VareZevYht2::onNull(arvo) || arvo.toString().trimmed().isEmpty())
        throw EiJarjestettavissa{94, QStringLiteral("Invalid use of Null")};
    const QDate pvm = VareZevYht2::pvmArvosta(arvo);
    if (!pvm.isValid())
        throw EiJarjestettavissa{platform::err::TypeMismatch, QStringLiteral("Type mismatch")};
    return pvm;
}

// The test without a throw, for choosing among the dates of an advance.
bool onPaiva(const QVariant &arvo)
{
    return !VareZevYht2::onNull(arvo) && VareZevYht2::pvmArvosta(arvo).isValid();
}

// reka_OtaLasku, reka_OtaSuoritus, reka_OtaEnsu: the events of one row. The invoice of a row takes
// the place of its invoice's first row, so that it comes before every payment booked on it: a
// history row (the invoice's first row) carries an earlier payment than the row that carries the
// invoice now.
void otaTapahtumat(const Reskontrarivi &r, int paikka, int laskunPaikka, const QVariant &loppu,
                   std::vector<Tapahtuma> &t)
{
    // A credit note keeps its negative sum, so an invoice of -50 lowers the balance by 50.
    const auto lasku = [&] {
        const Raha summa = Raha::arvosta(r.laskutettu);
        t.push_back({(summa.sentit() < 0 ? QStringLiteral("Hyvityslasku ") : QStringLiteral("Lasku ")) + r.laskunnumero,
                     r.laskunPvm, {}, summa, Laji::Laskutus, laskunPaikka, 0});
    };
    // The sign is turned: a payment of 100 lowers the balance by 100, and a negative one, a used
    // credit note, raises it.
    const auto suoritus = [&] {
        const Raha suoritettu = Raha::arvosta(r.suoritusta);
        t.push_back({(suoritettu.sentit() < 0 ? QStringLiteral("Käytetty hyvityslasku ")
                                              : QStringLiteral("Suoritus laskuun ")) + r.laskunnumero,
                     r.suorituspaiva, {}, -suoritettu, Laji::Suoritus, paikka, 1});
        const Raha kassa = Raha::arvosta(r.kassaAlea);
        // A discount gets its own line only when positive. Place 2 puts it straight after the
        // payment of its row, whose date it shares.
        if (kassa.sentit() > 0)
            t.push_back({QStringLiteral("Kassa-alennus laskusta ") + r.laskunnumero, r.suorituspaiva, {}, -kassa,
                         Laji::Kassa, paikka, 2});
    };
    // A history row gives only its payment; billing its sum here too would count the invoice again
    // beside the row that carries it now. A row in a state not listed gives no events.
    if (r.tila == RsRivit::TilaAvoin) {
        lasku();
    } else if (r.tila == RsRivit::TilaOsamaksettu || r.tila == RsRivit::TilaMaksettu) {
        lasku();
        suoritus();
    } else if (r.tila == RsRivit::TilaHistoria) {
        suoritus();
    } else if (r.tila == RsRivit::TilaEnsu) {
        // The payment date is preferred, then the invoice date, then the end of the period, so an
        // undated advance doesn't stop the customer's report as an undated invoice or payment
        // does.
        const QVariant pvm = onPaiva(r.suorituspaiva) ? r.suorituspaiva : onPaiva(r.laskunPvm) ? r.laskunPvm : loppu;
        t.push_back({QStringLiteral("Ennakkosuoritus"), pvm, {}, Raha::arvosta(r.avoinna), Laji::Ennakko, paikka, 0});
    }
}

void lisaaLajiin(Yhteissaldot &y, Laji laji, Raha summa)
{
    switch (laji) {
    case Laji::Laskutus: y.laskutus += summa; break;
    case Laji::Suoritus: y.suoritukset += summa; break;
    case Laji::Kassa: y.kassaAlennukset += summa; break;
    case Laji::Ennakko: y.ennakot += summa; break;
    }
}

QVariant rahana(Raha r) { return r.luku(); }

}  // namespace

// Walks the events in date order with a running balance. For a March period, an invoice of 100 in
// February and a payment of 40 in March give an opening line of 100, a payment line of -40 with
// balance 60, and a closing line of 60.
QList<Kausirivi> asiakkaanRivit(const QString &asiakasnumero, const QString &nimi,
                                const std::vector<Reskontrarivi> &rivit, const QString &alku, const QString &loppu,
                                Yhteissaldot &yhteensa)
{
    // The index of the first row of each invoice id; later rows with the same id must not replace
    // it.
    QHash<QString, int> laskunEnsimmainen;
    std::vector<Tapahtuma> t;
    for (int i = 0; i < int(rivit.size()); ++i)
        if (!laskunEnsimmainen.contains(rivit[size_t(i)].laskuntunniste))
            laskunEnsimmainen.insert(rivit[size_t(i)].laskuntunniste, i);
    // With a history row at 0 and the current row of the same invoice at 3, the invoice gets (0,
    // 0) and the payments (0, 1) and (3, 1), so on a shared date the invoice still comes first.
    for (int i = 0; i < int(rivit.size()); ++i)
        otaTapahtumat(rivit[size_t(i)], i, laskunEnsimmainen.value(rivit[size_t(i)].laskuntunniste), loppu, t);
    // Events outside the period are converted too, since only their dates tell on which side they
    // fall. A throw here comes before any total is touched.
    for (Tapahtuma &e : t)
        e.pvm = paivaksi(e.paivays);
    std::stable_sort(t.begin(), t.end(), [](const Tapahtuma &a, const Tapahtuma &b) {
        return std::tie(a.pvm, a.tehty, a.osa) < std::tie(b.pvm, b.tehty, b.osa);
    });

    const QDate alkaa = VareZevYht2::pvmTekstista(alku), paattyy = VareZevYht2::pvmTekstista(loppu);
    // The customer's own totals, added to `yhteensa` only at the end, so a customer who fails on
    // the way leaves the shared sums as they were.
    Yhteissaldot lisa;
    QList<Kausirivi> tulos;
    Raha alkusaldo, saldo;
    bool alkurivi = false;
    // Written at the first event inside the period. The sort has by then brought every earlier
    // event past, so the opening balance is final.
    const auto kirjoitaAlkurivi = [&] {
        tulos.append({asiakasnumero, nimi, QStringLiteral("Alkusaldo"), alku, {}, rahana(alkusaldo)});
        lisa.alussa += alkusaldo;
        alkurivi = true;
    };
    for (const Tapahtuma &e : t) {
        if (e.pvm < alkaa) {
            alkusaldo += e.summa;
            // Both balances move together before the period; from its first day only this one goes
            // on.
            saldo += e.summa;
        } else if (e.pvm <= paattyy) {
            // Both end days belong to the period; events after it change nothing.
            if (!alkurivi)
                kirjoitaAlkurivi();
            saldo += e.summa;
            tulos.append({{}, {}, e.selite, e.paivays, rahana(e.summa), rahana(saldo)});
            lisaaLajiin(lisa, e.laji, e.summa);
        }
    }
    // A customer with no events in the period still gets an opening and a closing line if
    // something was carried in. With nothing carried in either, the result is empty.
    if (!alkurivi && !alkusaldo.onNolla())
        kirjoitaAlkurivi();
    if (alkurivi) {
        tulos.append({{}, {}, QStringLiteral("Loppusaldo"), loppu, {}, rahana(saldo)});
        lisa.lopussa += saldo;
    }
    yhteensa.alussa += lisa.alussa;
    yhteensa.laskutus += lisa.laskutus;
    yhteensa.suoritukset += lisa.suoritukset;
    yhteensa.kassaAlennukset += lisa.kassaAlennukset;
    yhteensa.ennakot += lisa.ennakot;
    yhteensa.lopussa += lisa.lopussa;
    return tulos;
}

// Payments and discounts are already negative here, so the opening balance plus the four period
// sums gives the closing one: 100 + 50 - 30 - 2 + 0 = 118. The sums go in the balance column,
// under a heading row without amounts.
QList<Kausirivi> yhteissaldojenRivit(const Yhteissaldot &y)
{
    const auto rivi = [](const char *selite, Raha r) {
        return Kausirivi{{}, {}, QString::fromUtf8(selite), {}, {}, rahana(r)};
    };
    return {Kausirivi{QString(), QStringLiteral("Asiakkaat yhteensä"), QString(), {}, {}, {}},
            rivi("Saldot kauden alussa", y.alussa),
            rivi("Laskutus kauden aikana", y.laskutus),
            rivi("Suoritukset kauden aikana", y.suoritukset),
            rivi("Kassa-alennukset kauden aikana", y.kassaAlennukset),
            rivi("Ennakkosuoritukset kauden aikana", y.ennakot),
            rivi("Saldot kauden lopussa", y.lopussa)};
}

// The number appears twice: once to name the customer and once as the search term the user is told
// to enter.
QString jarjestamattomanViesti(const QString &asiakasnumero, const QString &virheteksti)
{
    return virheteksti + QStringLiteral("\n\nAsiakkaan numero ") + asiakasnumero +
           QStringLiteral(" laskenta ei onnistu,\n"
                          "koska jossain on tyhjää, vaikkei saisi.\n"
                          "Mene Myyntireskontra-työvaiheen Näytä|Kaikki reskontratapahtumat,\n"
                          "Muokkaa|Etsi, Asiakasnumero = ") +
           asiakasnumero +
           QStringLiteral(", Näytä tulosjoukko.\n"
                          "Jos rivin lähinnä nollaa ja tarpeeton, paina Valitse, mustaa rivi ja poista se.\n"
                          "Muutoin jos rivin [Viimeisin suorituspäivä] on tyhjä, syötä siihen sopiva päiväys.");
}

}  // namespace Reskontrankausituloste
