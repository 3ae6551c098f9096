/*
 * Turns the invoices in memory into the voucher rows of the billing journal.
 * muodostaLaskutuspaivakirja builds a Muodostaja for one run; its aja first looks for missing
 * accounts, then passes control to the method of the chosen booking mode. Those methods share the
 * result t and the running voucher number n: they make the receivables row and its counter rows,
 * and hand the finished voucher to lisaaTosite, which accepts it only when it balances. The first
 * voucher that fails ends the run, and aja then drops the rows already made. nimettavatAsiakkaat
 * stands apart and tells which customer names asiakkaanNimi will look for in asiakkaidenNimet.
 */
#include "journals/billing_journal_rows.h"

#include "foundation/dates.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

using Paivakirja::Tositerivi;
using VareZevYht2::Raha;

namespace LsTulosta {

namespace {

bool onNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Null reads as 0, so a product row without a VAT rate is booked at rate 0.
double luku(const QVariant &v)
{
    return onNull(v) ? 0.0 : v.toDouble();
}

// The invoices of the breakdown, each as the range of its consecutive lines.
struct Laskunrivit {
    // Half-open: loppu is one past the last line, so loops run while i < loppu.
    qsizetype alku = 0, loppu = 0;
};

// Only neighbouring lines are joined, so the breakdown must keep the lines of an invoice together.
// Ids A, A, B give {0, 2} and {2, 3}; a later A would open a new range and be booked as an invoice
// of its own with the full total.
QList<Laskunrivit> laskuittain(const QList<ErittelyRivi> &erittely)
{
    QList<Laskunrivit> laskut;
    for (qsizetype i = 0; i < erittely.size();) {
        qsizetype j = i;
        while (j < erittely.size() && erittely[j].laskuntunniste == erittely[i].laskuntunniste)
            ++j;
        laskut.append({i, j});
        i = j;
    }
    return laskut;
}

// The scale of an invoice's product rows to its total: 1 when their gross sum is Null or nearly 0.
double skaala(Raha loppusumma, const std::optional<double> &rivisumma)
{
    // The guard also keeps the division from a zero divisor. A total of 100.00 over rows that sum
    // to 80.00 gives 1.25, and the rows are multiplied by that.
    if (!rivisumma || std::fabs(*rivisumma) < 0.005)
        return 1.0;
    return loppusumma.luku() / *rivisumma;
}

// Made for a single run: t and n change as vouchers are added and are not reset. The data and
// settings are held by reference and must outlive the object.
class Muodostaja {
public:
    Muodostaja(const Laskutuspaivakirjanaineisto &a, const Laskutuspaivakirjanasetukset &s) : a(a), s(s) {}

    Laskutuspaivakirjantulos aja()
    {
        // The check has to come before the booking: laskukohtainenAlv uses the account entry of a
        // rate without testing the pointer, relying on this stop.
        t.pysaytys = puutteet();
        if (!t.pysaytys.isEmpty())
            return t;
        // An estimate to save reallocations: two rows for a breakdown line (sales and VAT) and one
        // receivables row for an invoice. More rows still fit.
        t.rivit.reserve(a.erittely.size() * 2 + a.otsikotJarjestyksessa.size());
        switch (s.tapa) {
        case Kirjaustapa::LaskukohtainenAlv: laskukohtainenAlv(); break;
        case Kirjaustapa::EnsinLaskutSittenAlvt: ensinLaskut(); break;
        case Kirjaustapa::Tuoteriveittain: tuoteriveittain(); break;
        case Kirjaustapa::TileittainLaskukohtaisesti: tileittain(); break;
        case Kirjaustapa::Ei: break;
        }
        // Vouchers before the failing one are already in t.rivit. Clearing them makes the result
        // whole or empty, and the next number stays unset because the booking methods return
        // before setting it.
        if (!t.pysaytys.isEmpty())
            t.rivit.clear();
        return t;
    }

private:
    const Laskutuspaivakirjanaineisto &a;
    const Laskutuspaivakirjanasetukset &s;
    Laskutuspaivakirjantulos t;
    // The number of the voucher being built. Members are initialised in the order of declaration,
    // so this must stay below s.
    qint64 n = s.ekaTositenumero;

    // The accounts the run would book on and does not have, as one message: the rates it books
    // through AlvTilit without a sales account there, the receivables account and, for a cash
    // receipt, the cash-sales account. Empty when nothing is missing.
    QString puutteet() const
    {
        QList<double> kannat;
        bool saamisia = false, kateisia = false;
        // Notes a rate that has no entry in the table or only a blank sales account. A rate met on
        // several invoices is listed once.
        const auto tarvitaan = [&](double kanta) {
            const AlvTili *k = a.alvTilit.kanta(kanta);
            if ((!k || k->myyntitili.trimmed().isEmpty()) && !kannat.contains(kanta))
                kannat << kanta;
        };
        // Uses the same "K" test as tositetili, so an account is demanded only if a voucher will
        // be booked on it.
        const auto tositteelle = [&](const QString &laskunnumero) {
            (laskunnumero.endsWith(u'K') ? kateisia : saamisia) = true;
        };
        // The conditions below repeat those of the booking methods and must change with them. A
        // looser test here would stop a run over an account it never uses; a stricter one would
        // let a missing account through.
        if (s.tapa == Kirjaustapa::Tuoteriveittain) {
            for (const Laskuotsikko &o : a.otsikotJarjestyksessa) {
                if (!kirjataan(o.loppusumma))
                    continue;
                tositteelle(o.laskunnumero);
                for (const Tuoterivi &r : a.tuoterivit.value(o.laskuntunniste)) {
                    // A row with an account of its own needs no sales account from the table.
                    if (kirjattavaTuoterivi(r) && r.kpTili.isEmpty())
                        tarvitaan(luku(r.alvPros));
                }
            }
        } else if (s.tapa != Kirjaustapa::Ei) {
            for (const Laskunrivit &l : laskuittain(a.erittely)) {
                const ErittelyRivi &eka = a.erittely[l.alku];
                const Raha S = loppusumma(eka.laskuntunniste);
                // The mode with one voucher for the period leaves out zero invoices even when
                // nollalaskut is set, as ensinLaskut does.
                if (s.tapa == Kirjaustapa::EnsinLaskutSittenAlvt ? S.onNolla() : !kirjataan(S))
                    continue;
                tositteelle(eka.lsno);
                // "tileittäin" books the product rows on their own accounts, not through the table.
                if (s.tapa == Kirjaustapa::TileittainLaskukohtaisesti)
                    continue;
                for (qsizetype i = l.alku; i < l.loppu; ++i) {
                    if (!a.erittely[i].peruste.onNolla())
                        tarvitaan(a.erittely[i].alvPros);
                }
            }
        }
        // An account counts as missing only when it is both needed and blank, so a run without
        // cash receipts passes with no cash-sales account.
        return tilienPuutteet(kannat, saamisia && s.myyntisaamiset.trimmed().isEmpty(),
                              kateisia && s.kateismyynti.trimmed().isEmpty());
    }

    // Zero invoices are booked only when the setting asks for them.
    bool kirjataan(Raha loppusumma) const { return !loppusumma.onNolla() || s.nollalaskut; }
    // A product row whose yhteensa is Null or 0 is passed over, both in the account check and in
    // the booking.
    static bool kirjattavaTuoterivi(const Tuoterivi &r) { return !onNull(r.yhteensa) && r.yhteensa.toDouble() != 0; }

    // C for a cash receipt (its number ends in a capital "K"), else R.
    QString tositetili(const QString &laskunnumero) const
    {
        return laskunnumero.endsWith(u'K') ? s.kateismyynti : s.myyntisaamiset;
    }

    // The billing name of the header comes first, then the register; a customer found in neither
    // gives an empty name. nimettavatAsiakkaat tests the same condition, so the two must change
    // together.
    QString asiakkaanNimi(const QString &id, const QString &asno) const
    {
        const auto o = a.otsikot.constFind(id);
        if (o != a.otsikot.cend() && !o->laskutusnimi.isEmpty())
            return o->laskutusnimi;
        return a.asiakkaidenNimet.value(asno);
    }

    // An invoice without a header counts as a zero total, and kirjataan then decides whether it is
    // booked.
    Raha loppusumma(const QString &id) const
    {
        const auto o = a.otsikot.constFind(id);
        return o != a.otsikot.cend() ? o->loppusumma : Raha();
    }

    // A missing sum becomes nullopt, which skaala turns into the factor 1.
    std::optional<double> bruttosumma(const QString &id) const
    {
        const auto b = a.bruttosummat.constFind(id);
        return b != a.bruttosummat.cend() ? std::optional<double>(*b) : std::nullopt;
    }

    // Stamps the common voucher fields on a row that already has its account, side and amount. It
    // takes n as it stands, so n may move on only after the whole voucher is built. Counter rows
    // are given an empty invoice number; only the receivables row carries the real one.
    Tositerivi rivi(Tositerivi r, const QString &paivamaara, const QString &laskunnumero, const QString &selite) const
    {
        r.tositenumero = n;
        r.paivamaara = paivamaara;
        r.tositelaji = s.tositelaji;
        r.laskunnumero = laskunnumero;
        r.selite1 = selite;
        return r;
    }

    // The receivables row: a debit of S on the document account, a credit of |S| when S is negative.
    Tositerivi saamisrivi(Raha summa, const QString &paivamaara, const QString &laskunnumero, const QString &tili,
                          const QString &selite) const
    {
        return rivi(summa < Raha() ? Paivakirja::kreditRivi(tili, -summa) : Paivakirja::debetRivi(tili, summa),
                    paivamaara, laskunnumero, selite);
    }

    // Debits equal credits in cents; else the run stops naming the voucher.
    bool tasapainossa(const QList<Tositerivi> &rivit, const QString &lasku)
    {
        Raha debet, kredit;
        for (const Tositerivi &r : rivit) {
            if (r.onDebet())
                debet += r.summa;
            if (r.onKredit())
                kredit += r.summa;
        }
        if (debet == kredit)
            return true;
        // The voucher for the whole period passes an empty lasku, and the message then names only
        // the voucher number. The invoice number is joined outside arg(), so a percent sign in it
        // is not taken for a placeholder.
        t.pysaytys = (lasku.isEmpty() ? QString() : QStringLiteral("Laskun ") + lasku + u' ') +
                     QStringLiteral("tosite %1 ei täsmää: debet %2, kredit %3. Päiväkirjaa ei muodostettu.")
                         .arg(n)
                         .arg(debet.teksti(), kredit.teksti());
        return false;
    }

    // The one way into t.rivit. On false the rows are left out and t.pysaytys is set, so the
    // caller must return at once without setting the next number.
    bool lisaaTosite(QList<Tositerivi> &&rivit, const QString &lasku)
    {
        if (!tasapainossa(rivit, lasku))
            return false;
        t.rivit.append(std::move(rivit));
        return true;
    }

    // One voucher per invoice, with the breakdown lines as counter rows. A total of 125.50 at 25.5
    // % becomes a receivables row of 125.50 against 100.00 on the sales account and 25.50 on the
    // VAT account. Nothing is adjusted here: lines that do not add up to the header's total stop
    // the run.
    void laskukohtainenAlv()
    {
        for (const Laskunrivit &l : laskuittain(a.erittely)) {
            const ErittelyRivi &eka = a.erittely[l.alku];
            const Raha S = loppusumma(eka.laskuntunniste);
            if (!kirjataan(S))
                continue;
            const QString nimi = asiakkaanNimi(eka.laskuntunniste, eka.asno);
            QList<Tositerivi> tosite{saamisrivi(S, eka.lspvm, eka.lsno, tositetili(eka.lsno), nimi)};
            for (qsizetype i = l.alku; i < l.loppu; ++i) {
                const ErittelyRivi &e = a.erittely[i];
                if (e.peruste.onNolla())
                    continue;
                // Not null here: puutteet has stopped the run if a rate with a non-zero base
                // lacked its entry.
                const AlvTili *k = a.alvTilit.kanta(e.alvPros);
                // A rate without a VAT account is booked gross, in a single row on the sales
                // account.
                if (!k->onAlvTili()) {
                    tosite << rivi(Paivakirja::merkinMukaan(k->myyntitili, e.verollinen), e.lspvm, QString(), nimi);
                } else {
                    tosite << rivi(Paivakirja::merkinMukaan(k->myyntitili, e.peruste), e.lspvm, QString(), nimi);
                    if (!e.vero.onNolla())
                        tosite << rivi(Paivakirja::merkinMukaan(k->alvTili, e.vero), e.lspvm, QString(), nimi);
                }
            }
            if (!lisaaTosite(std::move(tosite), eka.lsno))
                return;
            // Reached only for a booked invoice, so skipped ones leave no gap in the numbers.
            ++n;
        }
        t.seuraavaTositenumero = n;
    }

    // One voucher for the whole period: first the receivables rows of the invoices, then the sales
    // and VAT totals by rate, dated at the end of the period. They share the number n, and the
    // balance is tested once for the whole.
    void ensinLaskut()
    {
        struct Summat {
            Raha peruste, vero, verollinen;
        };
        // Runs parallel to the account table: summat[k] belongs to row k of alvTilit.rivit().
        QList<Summat> summat(a.alvTilit.rivit().size());
        QList<Tositerivi> tosite;
        for (const Laskunrivit &l : laskuittain(a.erittely)) {
            const ErittelyRivi &eka = a.erittely[l.alku];
            const Raha S = loppusumma(eka.laskuntunniste);
            if (S.onNolla())
                continue;
            tosite << saamisrivi(S, eka.lspvm, eka.lsno, tositetili(eka.lsno),
                                 asiakkaanNimi(eka.laskuntunniste, eka.asno));
            for (qsizetype k = 0; k < a.alvTilit.rivit().size(); ++k) {
                const QVariant &kanta = a.alvTilit.rivit()[k].prosentti;
                for (qsizetype i = l.alku; i < l.loppu; ++i) {
                    const ErittelyRivi &e = a.erittely[i];
                    // Rates are doubles, so they are matched within a tolerance rather than by
                    // equality. A table row with a Null rate matches nothing.
                    if (onNull(kanta) || std::fabs(e.alvPros - kanta.toDouble()) >= 1e-9)
                        continue;
                    if (!e.peruste.onNolla()) {
                        summat[k].peruste += e.peruste;
                        summat[k].vero += e.vero;
                        summat[k].verollinen += e.verollinen;
                    }
                    // Ends the search at the first line of this rate, even when its base is zero:
                    // an invoice adds at most one line to a table row.
                    break;
                }
            }
        }
        const QString loppu = VareZevYht2::pvmTekstina(s.loppu);
        for (qsizetype k = 0; k < a.alvTilit.rivit().size(); ++k) {
            const AlvTili &tili = a.alvTilit.rivit()[k];
            const Summat &sum = summat[k];
            // Bases of 100.00 and -100.00 cancel out, and the rate then gets no rows.
            if (sum.peruste.onNolla())
                continue;
            const QString kanta = kantaTekstina(luku(tili.prosentti));
            const QString myynti = QStringLiteral("Myynti ALV ") + kanta + QStringLiteral(" %");
            if (!tili.onAlvTili()) {
                tosite << rivi(Paivakirja::merkinMukaan(tili.myyntitili, sum.verollinen), loppu, QString(), myynti);
            } else {
                tosite << rivi(Paivakirja::merkinMukaan(tili.myyntitili, sum.peruste), loppu, QString(), myynti);
                tosite << rivi(Paivakirja::merkinMukaan(tili.alvTili, sum.vero), loppu, QString(),
                               QStringLiteral("Myynnin ALV-velka ") + kanta + QStringLiteral(" %"));
            }
        }
        if (!lisaaTosite(std::move(tosite), QString()))
            return;
        // The period used one number, so the next is n + 1. With an empty breakdown it stays
        // unset.
        if (!a.erittely.isEmpty())
            t.seuraavaTositenumero = n + 1;
    }

    // One voucher per header, with the product rows as counter rows. The rows are scaled to the
    // invoice's total and rounded one by one, so their sum may miss it by some cents; the largest
    // row takes the difference.
    void tuoteriveittain()
    {
        for (const Laskuotsikko &o : a.otsikotJarjestyksessa) {
            const Raha S = o.loppusumma;
            if (!kirjataan(S))
                continue;
            QList<Tositerivi> tosite{
                saamisrivi(S, o.paivamaara, o.laskunnumero, tositetili(o.laskunnumero), o.laskutusnimi)};
            // Debits less credits so far. It starts from S, which is right for both signs, since a
            // negative total is a credit of |S|.
            Raha D = S;
            Raha M;
            qsizetype suurin = -1;  // the first largest net or gross row
            const double q = skaala(S, bruttosumma(o.laskuntunniste));
            for (const Tuoterivi &r : a.tuoterivit.value(o.laskuntunniste)) {
                if (!kirjattavaTuoterivi(r))
                    continue;
                const double kanta = luku(r.alvPros);
                const QString A = a.alvTilit.Rivitili(r.kpTili, kanta);
                const QString V = a.alvTilit.RivitiliALV(A);
                // Adds one counter row and keeps D and suurin up to date. VAT rows pass false for
                // vertailtava, so the rounding difference never falls on them.
                const auto lisaa = [&](const QString &tili, bool debet, Raha summa, bool vertailtava) {
                    Tositerivi uusi =
                        rivi(debet ? Paivakirja::debetRivi(tili, summa) : Paivakirja::kreditRivi(tili, summa),
                             o.paivamaara, QString(), r.nimike);
                    // The receivables row, made before this, gets no cost centre.
                    if (s.kustannuspaikaksiRyhma)
                        uusi.kustannuspaikka = r.tuoteryhma.left(6);
                    tosite << uusi;
                    if (vertailtava && summa > M) {
                        M = summa;
                        suurin = tosite.size() - 1;
                    }
                    D += debet ? summa : -summa;
                };
                if (!V.isEmpty()) {
                    // The sign picks the side and the amount is booked as positive. The VAT is
                    // counted from the scaled net before rounding: a net of 80.00 with q 1.25 and
                    // a rate of 25.5 gives 100.00 and 25.50.
                    const double netto = std::fabs(luku(r.netto) * q);
                    const bool debet = luku(r.netto) < 0;
                    lisaa(A, debet, Raha::luvusta(netto), true);
                    lisaa(V, debet, Raha::luvusta(netto * kanta / 100), false);
                } else {
                    lisaa(A, luku(r.brutto) < 0, Raha::luvusta(std::fabs(luku(r.brutto) * q)), true);
                }
            }
            // Three credits of 33.33 against a debit of 100.00 leave D at 0.01, and the first of
            // them becomes 33.34. A debit row is lowered by D instead. With no row above zero
            // suurin is still -1, the difference stays and lisaaTosite stops the run.
            if (!D.onNolla() && suurin >= 0) {
                Tositerivi &r = tosite[suurin];
                r.summa = r.onKredit() ? r.summa + D : r.summa - D;
            }
            if (!lisaaTosite(std::move(tosite), o.laskunnumero))
                return;
            ++n;
        }
        t.seuraavaTositenumero = n;
    }

    // One voucher per invoice, with a counter row for each account group: positive groups in
    // credit, negative ones in debit, scaled by q. Groups without an account are booked too, and
    // the invoice is listed in t.tilittomat.
    void tileittain()
    {
        for (const Laskunrivit &l : laskuittain(a.erittely)) {
            const ErittelyRivi &eka = a.erittely[l.alku];
            const QString &id = eka.laskuntunniste;
            const Raha S = loppusumma(id);
            if (!kirjataan(S))
                continue;
            const QString nimi = asiakkaanNimi(id, eka.asno);
            QList<Tositerivi> tosite{saamisrivi(S, eka.lspvm, eka.lsno, tositetili(eka.lsno), nimi)};
            // Read before other rows are added, as it decides which side takes the rounding
            // difference.
            const bool saamisetDebetissa = tosite.first().onDebet();
            const double q = skaala(S, bruttosumma(id));
            bool tiliton = false;
            for (const Tiliryhma &g : a.positiiviset.value(id)) {
                tosite << rivi(Paivakirja::kreditRivi(g.tili, Raha::luvusta(g.summa * q)), eka.lspvm, QString(), nimi);
                tiliton = tiliton || g.tili.isEmpty();
            }
            for (const Tiliryhma &g : a.negatiiviset.value(id)) {
                tosite << rivi(Paivakirja::debetRivi(g.tili, Raha::luvusta(std::fabs(g.summa * q))), eka.lspvm,
                               QString(), nimi);
                tiliton = tiliton || g.tili.isEmpty();
            }
            Raha debet, kredit;
            for (const Tositerivi &r : tosite) {
                if (r.onDebet())
                    debet += r.summa;
                if (r.onKredit())
                    kredit += r.summa;
            }
            if (debet != kredit) {
                // The difference to the largest row on the side opposite the receivables row.
                qsizetype suurin = -1;
                for (qsizetype i = 0; i < tosite.size(); ++i) {
                    const bool puoli = saamisetDebetissa ? tosite[i].onKredit() : tosite[i].onDebet();
                    // The strict comparison lets the first of equally large rows win.
                    if (puoli && (suurin < 0 || tosite[i].summa > tosite[suurin].summa))
                        suurin = i;
                }
                // A debit of 100.00 against credits of 60.00 and 39.99 raises the 60.00 to 60.01.
                // If that side has no row, the difference stays and the voucher fails the balance
                // test.
                if (suurin >= 0)
                    tosite[suurin].summa += saamisetDebetissa ? debet - kredit : kredit - debet;
            }
            if (!lisaaTosite(std::move(tosite), eka.lsno))
                return;
            // Listed only once the voucher is accepted, and once per invoice however many of its
            // groups lack an account.
            if (tiliton)
                t.tilittomat << eka.lsno;
            ++n;
        }
        t.seuraavaTositenumero = n;
    }
};

}  // namespace

QString tilienPuutteet(QList<double> kannat, bool myyntisaamiset, bool kateismyynti)
{
    QString viesti;
    if (!kannat.isEmpty()) {
        std::sort(kannat.begin(), kannat.end(), std::greater<>());
        QStringList tekstit;
        for (const double k : kannat)
            tekstit << kantaTekstina(k) + QStringLiteral(" %");
        // Taking the last rate off leaves the list empty when there was only one, which selects
        // the singular wording; otherwise the last one is joined with "ja".
        const QString viimeinen = tekstit.takeLast();
        viesti = (tekstit.isEmpty() ? QStringLiteral("Verokannalta ") + viimeinen
                                    : QStringLiteral("Verokannoilta ") + tekstit.join(QStringLiteral(", ")) +
                                          QStringLiteral(" ja ") + viimeinen) +
                 QStringLiteral(" puuttuu myyntitili. Korjaa alv-tili-tiedot. ");
    }
    if (myyntisaamiset)
        viesti += QStringLiteral("Myyntisaamiset -tili puuttuu. ");
    if (kateismyynti)
        viesti += QStringLiteral("Käteismyynti-tili puuttuu. ");
    // The closing sentence comes only after a named fault, because aja reads an empty text as
    // leave to go on.
    return viesti.isEmpty() ? viesti : viesti + QStringLiteral("Päiväkirjaa ei muodostettu.");
}

// Each customer number comes once, in the order of first appearance. The product-row mode takes
// the name straight from the header and so needs none from the register. Invoices with a zero
// total are not left out here.
QStringList nimettavatAsiakkaat(const Laskutuspaivakirjanaineisto &a, Kirjaustapa tapa)
{
    if (tapa == Kirjaustapa::Ei || tapa == Kirjaustapa::Tuoteriveittain)
        return {};
    QSet<QString> nahdyt;
    QStringList numerot;
    for (const ErittelyRivi &e : a.erittely) {
        const auto o = a.otsikot.constFind(e.laskuntunniste);
        if ((o == a.otsikot.cend() || o->laskutusnimi.isEmpty()) && !nahdyt.contains(e.asno)) {
            nahdyt.insert(e.asno);
            numerot << e.asno;
        }
    }
    return numerot;
}

Laskutuspaivakirjantulos muodostaLaskutuspaivakirja(const Laskutuspaivakirjanaineisto &a,
                                                    const Laskutuspaivakirjanasetukset &s)
{
    return Muodostaja(a, s).aja();
}

}  // namespace LsTulosta
