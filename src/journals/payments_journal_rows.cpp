/*
 * Turns payments into debit and credit voucher rows without touching a database: payments arrive
 * from a source callback and finished rows leave through another. The case is chosen from the
 * discount, the interest and the difference between the money paid and what was booked. One Tekija
 * serves the whole run, because it remembers which leftover advances are already used. Each row
 * passes through lisaa, which adds the common fields and turns a negative amount into a positive
 * one on swapped accounts.
 */
#include "journals/payments_journal_rows.h"

#include "documents/ledger_rows/ledger_amounts.h"
#include "foundation/dates.h"

#include <utility>

using Paivakirja::Tositerivi;
using VareZevYht2::Raha;

namespace SuPvk {

namespace {

// Compared with the first 16 characters of a payment's text, which is exactly this text's length;
// the two must change together.
const QString kEnsulla = QStringLiteral("Kirjattu ensulla");

// A row on the debit side when v is positive (or zero), else on the credit side, by |v|.
Tositerivi debetPuolelle(const QString &tili, Raha v)
{
    return v < Raha() ? Paivakirja::kreditRivi(tili, -v) : Paivakirja::debetRivi(tili, v);
}

// A row on the credit side when v is positive (or zero), else on the debit side, by |v|.
Tositerivi kreditPuolelle(const QString &tili, Raha v)
{
    return Paivakirja::merkinMukaan(tili, v);
}

// Holds references to the advances, settings and receiver, so it must not outlive the muodosta
// call that supplies them.
class Tekija {
public:
    Tekija(const QList<Ennakko> &ennakot, const Asetukset &a, const std::function<void(const Tositerivi &)> &anna)
        : m_ennakot(ennakot), m_a(a), m_kaytetty(ennakot.size()), m_anna(anna)
    {
    }

    void tee(const Suoritus &s)
    {
        m_s = &s;
        // A payment marked this way debits the received advances account in place of a bank
        // account.
        const QString pankki = s.vapaaTeksti.left(16) == kEnsulla ? m_a.saadutEnnakot : s.pankkitili.left(8);
        const QString r = m_a.myyntisaamiset;
        // What the payment leaves unexplained: 150 paid with 100 booked and no interest gives 50.
        const Raha ero = s.maksu - (s.suoritusta + s.korko);

        if (s.kasinEnnakko) {
            // The advance's own open amount, negative, begins its text: its negation is what came in.
            Tositerivi t;
            // Without a bank account of its own, the advance is debited to the payment account of
            // the settings.
            t.debet = s.pankkitili.trimmed().isEmpty() ? m_a.maksutili : s.pankkitili.left(8);
            t.kredit = m_a.saadutEnnakot;
            t.summa = -RsYleiset::ennakonSumma(s.vapaaTeksti);
            lisaa(t, QStringLiteral("ENSU"));
        } else if (!s.kassaAle.onNolla()) {
            // With 98 paid and a discount of 2, receivables are credited 100, and the bank is
            // debited 98 and the discount account 2.
            lisaa(kreditPuolelle(r, s.maksu + s.kassaAle), s.laskunnumero);
            lisaa(debetPuolelle(pankki, s.maksu));
            lisaa(debetPuolelle(s.kassaAleTili, s.kassaAle));
        } else if (ero.onNolla() && s.korko.onNolla()) {
            Tositerivi t;
            // A plain payment fits on one row. A refund of -40 debits receivables and credits the
            // bank with 40.
            const bool maksu = s.maksu >= Raha();
            t.debet = maksu ? pankki : r;
            t.kredit = maksu ? r : pankki;
            t.summa = maksu ? s.maksu : -s.maksu;
            lisaa(t, s.laskunnumero);
        } else {
            lisaa(debetPuolelle(pankki, s.maksu));
            lisaa(kreditPuolelle(r, s.suoritusta), s.laskunnumero);
            if (!s.korko.onNolla())
                lisaa(kreditPuolelle(s.korkotili, s.korko));
            if (!ero.onNolla()) {
                const int ennakko = otaEnnakko(s, ero);
                // The part of the difference the advance does not cover. With a difference of 60
                // and an advance of -50, 10 goes to perintakulutili and 50 to received advances,
                // so the credits still add up to 60.
                const Raha jaannos = ennakko < 0 ? ero : m_ennakot[ennakko].summa + ero;
                if (!jaannos.onNolla())
                    lisaa(kreditPuolelle(m_a.perintakulutili, jaannos));
                if (ennakko >= 0)
                    lisaa(kreditPuolelle(m_a.saadutEnnakot, -m_ennakot[ennakko].summa));
            }
        }
    }

private:
    // An advance the payment's booking left: the customer's, under the payment's voucher on its day,
    // and of its session when both carry a stamp.
    static bool maksunEnnakko(const Ennakko &e, const Suoritus &s)
    {
        // An empty voucher number matches nothing, or unrelated unnumbered rows would pair up.
        if (e.asiakasnumero != s.asiakasnumero || s.tositenumero.trimmed().isEmpty() ||
            e.tositenumero.trimmed() != s.tositenumero.trimmed())
            return false;
        // Compared as dates when both can be read, so different spellings of one day match;
        // otherwise the trimmed texts must be equal.
        const QDate ennakonPaiva = VareZevYht2::pvmTekstista(e.paiva), maksupaiva = VareZevYht2::pvmTekstista(s.paiva);
        const bool samaPaiva = ennakonPaiva.isValid() && maksupaiva.isValid() ? ennakonPaiva == maksupaiva
                                                                               : e.paiva.trimmed() == s.paiva.trimmed();
        return samaPaiva && (e.istunto.isEmpty() || s.istunto.isEmpty() || e.istunto == s.istunto);
    }

    // The advance of the payment's booking not yet taken: the one left over by exactly this
    // difference, else the first.
    int otaEnnakko(const Suoritus &s, Raha ero)
    {
        int ensimmainen = -1;
        for (int i = 0; i < m_ennakot.size(); ++i) {
            const Ennakko &e = m_ennakot[i];
            if (m_kaytetty[i] || !maksunEnnakko(e, s))
                continue;
            // An exact match ends the search: for a difference of 30 and free advances of -50 and
            // -30, the second is taken.
            if (-e.summa == ero) {
                ensimmainen = i;
                break;
            }
            if (ensimmainen < 0)
                ensimmainen = i;
        }
        // Marked as used, so another payment under the same voucher cannot book the same advance
        // again.
        if (ensimmainen >= 0)
            m_kaytetty[ensimmainen] = true;
        return ensimmainen;
    }

    // Completes a row from the current payment and cuts its texts to their field lengths. Rows
    // given no invoice number, such as the bank and interest rows of a split payment, leave that
    // field empty.
    void lisaa(Tositerivi t, const QString &laskunnumero = QString())
    {
        t.tositenumero = tositenumeronArvo(m_s->tositenumero);
        t.paivamaara = m_s->paiva.left(11);
        t.tositelaji = m_a.tositelaji.left(8);
        t.laskunnumero = laskunnumero.left(8);
        t.selite1 = m_s->nimi.left(30);
        t.debet = t.debet.left(8);
        t.kredit = t.kredit.left(8);
        m_anna(kaannettyJosNegatiivinen(std::move(t)));
    }

    const QList<Ennakko> &m_ennakot;
    const Asetukset &m_a;
    // One flag per advance at the same index, so the list must keep its size and order during the
    // run.
    QList<bool> m_kaytetty;
    const std::function<void(const Tositerivi &)> &m_anna;
    // Points at the payment tee is handling and is valid only during that call.
    const Suoritus *m_s = nullptr;
};

}  // namespace

// Reads the leading digits only: "12a" gives 12, "A12" and empty text give 0.
qint64 tositenumeronArvo(const QString &teksti)
{
    const QString t = teksti.trimmed();
    qint64 arvo = 0;
    for (const QChar c : t) {
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value.
        if (!c.isDigit() || c.unicode() > 127)
            break;
        arvo = arvo * 10 + (c.unicode() - u'0');
        // Checked after each digit, so a long number stops at the 32-bit maximum before the 64-bit
        // value can overflow.
        if (arvo > 2147483647)
            return 2147483647;
    }
    return arvo;
}

// Keeps the booking's meaning: -100 with debit 1700 and credit 1910 becomes 100 with debit 1910
// and credit 1700.
Tositerivi kaannettyJosNegatiivinen(Tositerivi r)
{
    if (r.summa < Raha()) {
        std::swap(r.debet, r.kredit);
        r.summa = -r.summa;
    }
    return r;
}

void muodosta(const Suoritustenlahde &suoritukset, const QList<Ennakko> &ennakot, const Asetukset &a,
              const std::function<void(const Tositerivi &)> &anna)
{
    Tekija tekija(ennakot, a, anna);
    suoritukset([&](const Suoritus &s) { tekija.tee(s); });
}

}  // namespace SuPvk
