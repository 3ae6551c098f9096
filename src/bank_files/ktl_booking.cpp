// The booking of the reviewed payments: one write transaction over the ledger's invoicing database.
// Every look-up binds its values.
#include "bank_files/ktl_booking.h"

#include "bank_files/ktl_booked_register.h"
#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_run.h"
#include "bank_files/ktl_work_database.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "ledger/ledger_booking.h"
#include "company/ledger_globals.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "company/ledger_settings.h"
#include "ledger/ledger_vouchers.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QHash>
#include <QSet>

namespace RsKTL {

namespace {

using platform::dao::Database;
using VareZevYht2::Raha;

// Handed to the trap with the routine's name and error number.
const QString kModuuli = QStringLiteral("RsKTL");
// Starts with a space because it is appended straight after the amount in an advance's free text.
const QString kTuplasta = QStringLiteral(" käsin ei vaan KTL tuplasta");

// A booking that must not go on; nothing is booked and the message is shown as it stands.
struct EiKirjattu {
    QString viesti;
};

// One payment of KTL as the review left it.
struct Maksu {
    QString tilinumero, arkistointitunnus, kirjauspaiva, paiva, tunniste, tila, laskunnumero;
    // Markkaa is kept twice, here as a double for the posting call and below as Raha for the
    // register row.
    double markkaa = 0;
    // For an invoice that is still open, avoinna less suoritusta and kassaAleksi must give
    // avoimeksi; ensuksi is the part that becomes an advance.
    Raha summa, avoinna, suoritusta, kassaAleksi, ylikoroksi, ensuksi, avoimeksi;
};

// The field goes through a date value and back to text, so the ledger and the register get one
// date format however the work table holds it.
QString pvmTekstina(const QVariant &arvo)
{
    return VareZevYht2::pvmTekstina(VareZevYht2::pvmArvosta(arvo));
}

// Every payment is needed: the whole table is booked, in its order.
QList<Maksu> lueMaksut(const KTLvalinnat &valinnat)
{
    auto db = Database::open(gKTLapuDB);
    // The payment's day is read, last, only when it is another field than the booking day.
    const QList<QVariantList> rivit = db.ReadRows(
        QStringLiteral("SELECT Tilinumero, Arkistointitunnus, Kirjauspäivä, Reskontratunniste, Tila, Laskunnumero, "
                       "Markkaa, [Avoinna mk], [Suoritusta mk], [Kassa-aleksi mk], [Ylikoroksi mk], [Ensuksi mk], "
                       "[Avoimeksi mk]") +
        (valinnat.maksupaivana ? QStringLiteral(", Maksupäivä") : QString()) + QStringLiteral(" FROM KTL ORDER BY rowid"));
    // The fields in the order the query names them.
    enum { Tilinumero, Arkistointitunnus, Kirjauspaiva, Tunniste, Tila, Laskunnumero, Markkaa, Avoinna, Suoritusta,
           // These are positions in the row, so the order must follow the SELECT above. Maksupaiva
           // stands last because its column is there only when valinnat.maksupaivana asks for it;
           // without that choice r.at(Maksupaiva) would be out of range.
           KassaAleksi, Ylikoroksi, Ensuksi, Avoimeksi, Maksupaiva };
    const int paiva = valinnat.maksupaivana ? Maksupaiva : Kirjauspaiva;
    QList<Maksu> maksut;
    maksut.reserve(rivit.size());
    for (const QVariantList &r : rivit) {
        auto raha = [&](int i) { return Raha::arvosta(r.at(i)); };
        Maksu m;
        m.tilinumero = r.at(Tilinumero).toString();
        m.arkistointitunnus = r.at(Arkistointitunnus).toString().trimmed();
        m.kirjauspaiva = pvmTekstina(r.at(Kirjauspaiva));
        m.paiva = paiva == Kirjauspaiva ? m.kirjauspaiva : pvmTekstina(r.at(paiva));
        m.tunniste = r.at(Tunniste).toString().trimmed();
        m.tila = r.at(Tila).toString();
        m.laskunnumero = r.at(Laskunnumero).toString();
        m.markkaa = r.at(Markkaa).toDouble();
        m.summa = raha(Markkaa);
        m.avoinna = raha(Avoinna);
        m.suoritusta = raha(Suoritusta);
        m.kassaAleksi = raha(KassaAleksi);
        m.ylikoroksi = raha(Ylikoroksi);
        m.ensuksi = raha(Ensuksi);
        m.avoimeksi = raha(Avoimeksi);
        maksut << m;
    }
    return maksut;
}

// The invoice's ledger row as the booking checks it and takes the customer from it.
using Kohde = RsRivit::Nykytila;

// Thrown inside the ledger transaction's callback and caught in the free function kirjaa, so one
// changed invoice stops the whole run, not just its own payment.
[[noreturn]] void muuttunut(const QString &laskunnumero)
{
    throw EiKirjattu{QStringLiteral("Laskun ") + laskunnumero +
                     QStringLiteral(" tiedot ovat muuttuneet ehdotuksen jälkeen. Mitään ei kirjattu; aja kirjaus "
                                    "uudelleen.")};
}

// Where the run's earlier payments left an invoice: its current row, state and open amount.
struct Ketju {
    QString nykyinen, tila;
    Raha avoinna;
};

class Kirjaaja {
public:
    Kirjaaja(RsRivit::Kirjaus &k, const KTLvalinnat &, qsizetype maksuja) : k(k), db(k.db), tositteet(k.db)
    {
        ketjut.reserve(maksuja);
        kirjatutAjossa.reserve(maksuja);
        // The settings, the booking text and today's date are read once, so every payment of the
        // run is posted with the same values.
        kassaAleTili = RsTiedosto::RsPerustieto(QStringLiteral("KASSA-ALETILI"));
        korkotili = RsTiedosto::RsPerustieto(QStringLiteral("KORKOTILI"));
        teksti = kirjausteksti(gKTLtiedosto);
        tanaan = VareZevYht2::nykyhetki().date().toString(QStringLiteral("d.M.yyyy"));
        // Must come before the first payment, as tarkistaRekisteri uses the look-up that expects
        // the table to exist.
        luoKirjatutTaulu(db);
    }

    // Checks come first, then the posting, the advance and the register row. The early returns
    // leave the result at its default, Ohitettu, and write nothing; a throw ends the run.
    KTLkirjattu kirjaa(const Maksu &m)
    {
        KTLkirjattu tulos;
        tulos.arkistointitunnus = m.arkistointitunnus;
        if (m.tunniste.isEmpty())
            return tulos;  // no proposal: nothing to book
        // A second copy of a payment this run booked is passed over (and listed), never booked.
        const QString avain = m.tilinumero.trimmed() + u'\n' + m.arkistointitunnus.trimmed();
        // Payments without an archive id cannot be told apart, so an empty id never counts as a
        // second copy. The line break in the key keeps the account and the id from running
        // together.
        if (!m.arkistointitunnus.trimmed().isEmpty() && kirjatutAjossa.contains(avain))
            return tulos;
        auto ketju = ketjut.find(m.tunniste);
        const bool ensimmainen = ketju == ketjut.end();
        // The first payment on a row starts the chain from what the proposal saw, so the check
        // below then compares the proposal with the ledger as it is now.
        if (ensimmainen)
            ketju = ketjut.insert(m.tunniste, Ketju{m.tunniste, m.tila, m.avoinna});
        // Read through the chain and not by m.tunniste: an earlier payment may have moved the
        // invoice on to another row.
        const Kohde kohde = RsRivit::lueNykytila(db, ketju->nykyinen);
        // The ledger must agree with the chain in state and open amount, and the payment's own
        // proposed open amount must agree too. For a first payment the last test is true by
        // itself; for later ones it shows that the proposal counted the earlier payments the same
        // way.
        if (!kohde.loytyi || kohde.tila != ketju->tila || kohde.avoinna != ketju->avoinna ||
            m.avoinna != ketju->avoinna)
            muuttunut(kohde.loytyi ? kohde.laskunnumero : m.laskunnumero);
        const bool avoin = kohde.tila == RsRivit::TilaAvoin || kohde.tila == RsRivit::TilaOsamaksettu;
        // A row that is no longer open can take only an advance. With nothing in ensuksi the
        // payment is passed over before the register is touched.
        if (!avoin && !(m.ensuksi > Raha()))
            return tulos;
        // Before anything is written for this payment, and for both the posting and the
        // advance-only case.
        tarkistaRekisteri(m);
        if (avoin) {
            // The parts must add up exactly: 100.00 open, 60.00 paid and 2.00 discount must leave
            // 38.00. The chain takes avoimeksi as the new open amount, so a mismatch would upset
            // the next payment on the invoice.
            if (m.avoinna - m.suoritusta - m.kassaAleksi != m.avoimeksi)
                throw platform::VbError(13, QStringLiteral("Laskun ") + kohde.laskunnumero +
                                                QStringLiteral(" ehdotuksen osat eivät täsmää avoimeen summaan."));
            // A number is drawn only for a payment posted on an invoice; an advance-only payment
            // keeps an empty one, also in the register.
            tulos.tositenumero = seuraavaTosite();
            RsRivit::Suoritus s;
            s.paiva = m.paiva;
            // The whole payment, while suoritusta below is only the part that goes against the
            // invoice.
            s.summa = m.markkaa;
            s.pankkitili = pankkitili(m.tilinumero);
            s.suoritusta = m.suoritusta;
            s.ylikorkoa = m.ylikoroksi.luku();
            s.korkotili = korkotili;
            s.kassaAlea = m.kassaAleksi.luku();
            s.kassaAleTili = kassaAleTili;
            s.tositenumero = tulos.tositenumero;
            s.vapaaTeksti = teksti;
            // The returned row id becomes the chain's current row; the next payment on the same
            // proposal reads that one.
            ketju->nykyinen = RsRivit::kirjaaSuoritus(db, kohde, s);
            // State and open amount must be what the ledger row now holds, since the next payment
            // compares the two. Zero left open means paid, anything else part-paid.
            ketju->tila = m.avoimeksi.onNolla() ? RsRivit::TilaMaksettu : RsRivit::TilaOsamaksettu;
            ketju->avoinna = m.avoimeksi;
            tulos.tulos = KTLkirjattu::Tulos::Laskulle;
            tulos.reskontratunniste = ketju->nykyinen;
        } else {
            tulos.tulos = KTLkirjattu::Tulos::Ennakoksi;
        }
        // Runs after the posting so that the advance can carry the voucher number drawn above; in
        // the advance-only case that number is empty.
        if (m.ensuksi > Raha())
            ennakko(m, kohde, !avoin, tulos.tositenumero);
        if (RsRivit::kirjauksenKoeKoukku)
            RsRivit::kirjauksenKoeKoukku(QStringLiteral("rekisteri"));
        // The values are positional and mostly strings, so a swapped pair would still compile:
        // keep the order of KirjattuPankkitapahtuma. The day here is the bank's booking day even
        // when m.paiva is the payment day.
        merkitseKirjatuksi(db, {m.tilinumero, m.arkistointitunnus, m.kirjauspaiva, m.summa, gKTLtiedosto,
                                QmvAloitus::gNykyinenIstunto, tulos.tositenumero, tanaan});
        kirjatutAjossa.insert(avain);
        return tulos;
    }

private:
    // A payment another workstation booked after the correction step.
    void tarkistaRekisteri(const Maksu &m)
    {
        // The look-up gives the day of the earlier booking, which the message quotes. The throw
        // gives up the whole run, including payments already handled in it.
        if (const auto pvm = kirjattuTaulussa(db, m.tilinumero, m.arkistointitunnus))
            throw EiKirjattu{QStringLiteral("Suoritus ") + m.arkistointitunnus + QStringLiteral(" on kirjattu jo ") +
                             *pvm + QStringLiteral(". Mitään ei kirjattu; aja kirjaus uudelleen.")};
    }

    QString seuraavaTosite()
    {
        if (RsRivit::kirjauksenKoeKoukku)
            RsRivit::kirjauksenKoeKoukku(QStringLiteral("tositenumero"));
        // The number is also left in the shared Kirjaus, so the enclosing booking knows the last
        // one used.
        k.kaytettySuorTosno = tositteet.seuraava();
        return k.kaytettySuorTosno;
    }

    QString pankkitili(const QString &tilinumero)
    {
        // Each bank account is resolved once per run, as the look-up goes through the company's
        // settings every time.
        auto it = kptilit.constFind(tilinumero);
        if (it == kptilit.cend())
            it = kptilit.insert(tilinumero, KPtiliTilinumerosta(tilinumero));
        return *it;
    }

    // An overpayment's advance carries its payment's voucher: a return to open of the invoice finds it by that.
    void ennakko(const Maksu &m, const Kohde &kohde, bool tuplasta, const QString &tosite)
    {
        RsRivit::Ennakko e;
        // Without a voucher the field keeps its default.
        if (!tosite.isEmpty())
            e.tositenumero = tosite;
        e.asiakasnumero = kohde.asiakasnumero;
        e.asiakas = kohde.asiakas;
        e.paiva = m.paiva;
        e.summa = m.ensuksi;
        // The text shows the amount with its sign turned, while e.summa stays positive: an advance
        // of 10.00 reads as minus 10.00.
        e.vapaaTeksti = VareZevYht2::fe_RahaTekstiksi((-m.ensuksi).luku()) + (tuplasta ? kTuplasta : QString());
        RsRivit::luoEnnakko(db, e);
    }

    // Both references belong to the transaction's callback, so the object must not outlive it.
    RsRivit::Kirjaus &k;
    Database &db;
    RsYleiset::SuorTosnoSarja tositteet;
    QString kassaAleTili, korkotili, teksti, tanaan;
    QHash<QString, Ketju> ketjut;      // by the proposal's row id
    QHash<QString, QString> kptilit;  // the ledger account of each bank account
    QSet<QString> kirjatutAjossa;     // account and archive id of each payment this run booked
};

// Reads the work table first, then books everything in one transaction. The result has one entry
// per payment in table order, or is nullopt when the run was stopped or failed.
std::optional<QList<KTLkirjattu>> kirjaa(const KTLvalinnat &valinnat, int numero, const QString &rutiini)
{
    using Tulos = std::optional<QList<KTLkirjattu>>;
    return VareZevYht2::trap({numero, kModuuli, rutiini}, {}, Tulos(), [&]() -> Tulos {
        const QList<Maksu> maksut = lueMaksut(valinnat);
        {
            // The inner block ends this connection before the write transaction opens. The index
            // serves the row look-ups by Reskontratunniste.
            auto reskontra = Database::open(RsYleiset::gReskontranTietokanta);
            varmistaReskontranIndeksi(reskontra, QStringLiteral("Reskontratunniste"));
        }
        QList<KTLkirjattu> tulokset;
        try {
            RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
                // Made inside the callback, so chains and caches start empty with the transaction.
                Kirjaaja kirjaaja(k, valinnat, maksut.size());
                for (const Maksu &m : maksut)
                    tulokset << kirjaaja.kirjaa(m);
            });
        } catch (const EiKirjattu &e) {
            // A stopped run is an expected outcome: it gets its own message box here and does not
            // reach the trap's error report. The pointer is restored before the box waits for the
            // user.
            platform::forms::setMousePointer(platform::forms::vbDefault);
            platform::forms::MsgBox(e.viesti, platform::forms::vbExclamation);
            return std::nullopt;
        } catch (const platform::VbError &e) {
            // Thrown on with the same number and system text; only the heading is added, and the
            // trap does the reporting.
            throw platform::VbError(e.number(), QStringLiteral("Suorituksia ei kirjattu.\n\n") + e.description(),
                                    e.systemText());
        }
        return tulokset;
    });
}

}  // namespace

QString kirjausteksti(const QString &tiedosto)
{
    return QStringLiteral("Kirjattu KTL-tiedostosta ") + tiedosto;
}

std::optional<QList<KTLkirjattu>> KirjaaKTLreskontraan(const KTLvalinnat &valinnat)
{
    return kirjaa(valinnat, 351, QStringLiteral("KirjaaKTLreskontraan"));
}

std::optional<QList<KTLkirjattu>> KirjaaKTLreskontraanAsiakaskohtainenViite(const KTLvalinnat &valinnat)
{
    // Does the same work as KirjaaKTLreskontraan; only the number and routine name given to the
    // trap differ.
    return kirjaa(valinnat, 351001, QStringLiteral("KirjaaKTLreskontraanAsiakaskohtainenViite"));
}

std::optional<QList<KTLkirjattu>> KirjaaKTL(const KTLvalinnat &valinnat)
{
    return valinnat.asnoOnViiteno ? KirjaaKTLreskontraanAsiakaskohtainenViite(valinnat)
                                  : KirjaaKTLreskontraan(valinnat);
}

}  // namespace RsKTL
