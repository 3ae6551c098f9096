/*
 * Books a series of example payments in the ledger of the invoicing database: a part payment, a
 * cash discount, an overpayment and the use of its advance, a credit note set against an invoice,
 * and a payment in full. Extra invoices are added straight to the ledger with the customer of
 * today's demo invoice, then each payment is built from its ledger row and booked at once. The
 * order matters, as later payments use rows that earlier ones leave. The ledger must already hold
 * an open invoice dated today and one dated 17.3.2025. The ledger path and the session are
 * globals, set for the run and put back after it.
 */
#include "app/demo_payments.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "company/ledger_globals.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "ledger/payment_entry.h"
#include "ledger/ledger_vouchers.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"

#include <QDate>

namespace luoyritys {

namespace {

using RsSuoritus::Raha;

// Dates are "d.m.yyyy" text. `summa` is negative for a credit note. `kassaMk` is the amount that
// settles the invoice by `kassaPvm`, such as 196 of 200; when it is 0 there is no discount and the
// date is not used.
struct EsittelyReskontrarivi {
    const char *numero, *pvm, *erapaiva;
    double summa;
    const char *kassaPvm;
    double kassaMk;
};

// The first ledger row of an invoice of the ledger alone (no invoice header), for the customer of
// `malli` (a ledger row of a demo invoice); gives its Reskontratunniste.
QString lisaaReskontraanLasku(const QString &malli, const EsittelyReskontrarivi &r)
{
    // The ledger is found through the global, so the caller must have pointed it at the demo
    // database first.
    auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
    platform::dao::WriteTransaction tx(db);
    // New ids are the largest ones in use plus one. They are read inside the same transaction that
    // inserts the row.
    const QString laskuntunniste = QString::number(RsYleiset::suurinLaskuntunniste(db) + 1);
    const QString tunniste = QString::number(RsYleiset::suurinReskontratunniste(db) + 1);
    // The customer's columns are copied by the SELECT from the row `malli`, which must exist,
    // since without it nothing is inserted. `summa` is bound twice, as the billed and as the open
    // amount, so the invoice starts wholly unpaid.
    db.Execute(QStringLiteral(
                   "INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                   "[Asiakkaan nimi], [Asiakkaan lisänimi], [Asiakkaan osoite], [Asiakkaan paikka], [Asiakkaan puhelin], "
                   "Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk], [Kassa-ale pvm], [Kassa-mk]) "
                   "SELECT ?, ?, ?, '1', Asiakasnumero, [Asiakkaan nimi], [Asiakkaan lisänimi], [Asiakkaan osoite], "
                   "[Asiakkaan paikka], [Asiakkaan puhelin], ?, ?, ?, ?, ?, ?, ? FROM Reskontra WHERE "
                   "Reskontratunniste = ?"),
               {QmvAloitus::gNykyinenIstunto, laskuntunniste, tunniste, QString::fromUtf8(r.numero),
                QString::fromUtf8(r.pvm), QString::fromUtf8(r.erapaiva), r.summa, r.summa,
                r.kassaMk ? QVariant(QString::fromUtf8(r.kassaPvm)) : QVariant(), r.kassaMk ? QVariant(r.kassaMk) : QVariant(),
                malli});
    // Committed before the id is handed out, because the caller looks the row up by it.
    tx.commit();
    return tunniste;
}

// The payment as the payment dialog proposes it for `maksu` on `paiva`, on its voucher proposal.
RsSuoritus::Maksu esittelymaksu(const QString &tunniste, Raha maara, const QString &paiva)
{
    RsSuoritus::Maksu m;
    // `tunniste` must name a row that can be booked, as the result is dereferenced without a test.
    m.rivi = *RsSuoritus::lueKirjattava(tunniste);
    m.maksu = maara;
    m.paiva = paiva;
    m.maksutili = QStringLiteral("1910");
    m.kassaAleTili = QStringLiteral("8500");
    m.korkotili = QStringLiteral("9160");
    // The number used equals the proposal, as when the user accepts it unchanged. It is asked for
    // each payment, which is why the payments below are built one at a time, each after the
    // previous one is booked.
    m.tositeEhdotus = m.tositenumero = RsYleiset::VapaaSuorTosno();
    // Comes last because the split is calculated from the row, the amount and the day set above.
    m.jako = RsSuoritus::jaa(m.rivi, m.maksu, paiva);
    return m;
}

// Describes the ledger row that a payment is settled against. Its state and open amount are taken
// as they are at the time of the call, so the bookings that create the row must be done before.
RsSuoritus::Vastarivi esittelyvastarivi(const QString &tunniste, RsSuoritus::Vastalaji laji)
{
    const RsSuoritus::Kirjattava k = *RsSuoritus::lueKirjattava(tunniste);
    return {laji, k.reskontratunniste, k.tila, k.laskunnumero, k.avoinna, false, {}};
}

}  // namespace

bool luoEsittelysuoritukset(const QString &laskutus)
{
    // The old values are kept here and put back after the trap, outside the lambda, so that the
    // early returns and a trapped error also restore them.
    const QString kanta = RsYleiset::gReskontranTietokanta;
    const QString istunto = QmvAloitus::gNykyinenIstunto;
    RsYleiset::gReskontranTietokanta = laskutus;
    // The demo's rows and bookings are stamped as the demo invoices are.
    if (QmvAloitus::gNykyinenIstunto.isEmpty())
        QmvAloitus::gNykyinenIstunto = QStringLiteral("1.1.2025 8:00:00");
    const bool valmis = VareZevYht2::trap({5, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelysuoritukset")}, {},
                                          false, [&] {
      try {
        const QString tanaan = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
        QString malli;
        {
            // The block closes the recordset and the connection before the bookings begin.
            auto db = platform::dao::Database::open(laskutus);
            auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE Tila = '1' AND "
                                                      "[Laskun pvm] = ?"),
                                       platform::dao::dbOpenSnapshot, {tanaan});
            // Without an open invoice of today there is no customer to copy, and false is returned
            // before anything is booked.
            if (rs.Eof())
                return false;
            malli = rs.Fields[0].Value().toString();
        }
        // A part payment on the invoice of today.
        RsSuoritus::kirjaa(esittelymaksu(malli, Raha::luvusta(40), tanaan));
        // Paid by the discount date: 4 of cash discount.
        const QString kassa = lisaaReskontraanLasku(malli, {"9001", "2.1.2025", "30.1.2025", 200, "12.1.2025", 196});
        RsSuoritus::kirjaa(esittelymaksu(kassa, Raha::luvusta(196), QStringLiteral("10.1.2025")));
        // Overpaid by 20, which stays as the customer's advance, then pays a small invoice.
        const QString yli = lisaaReskontraanLasku(malli, {"9002", "2.1.2025", "30.1.2025", 150, "", 0});
        RsSuoritus::Maksu ylimaksu = esittelymaksu(yli, Raha::luvusta(170), QStringLiteral("20.1.2025"));
        // Paying 170 on an invoice of 150 leaves 20 over. The part that the split put in
        // `perintakuluja` is moved to `ennakoksi`, and the source is then cleared so that the sum
        // is not counted twice.
        ylimaksu.jako.ennakoksi = ylimaksu.jako.perintakuluja;
        ylimaksu.jako.perintakuluja = Raha();
        RsSuoritus::kirjaa(ylimaksu);
        const QString pieni = lisaaReskontraanLasku(malli, {"9003", "5.2.2025", "19.2.2025", 20, "", 0});
        QString ensu;
        {
            auto db = platform::dao::Database::open(laskutus);
            // The advance is found by its state '7', so this search works only after the
            // overpayment above has been booked.
            auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE Tila = '7'"),
                                       platform::dao::dbOpenSnapshot);
            if (rs.Eof())
                return false;
            ensu = rs.Fields[0].Value().toString();
        }
        RsSuoritus::Maksu ennakolla = esittelymaksu(pieni, Raha::luvusta(20), QStringLiteral("6.2.2025"));
        // The invoice of 20 is paid with the advance of 20 and leaves nothing open on either row.
        ennakolla.vasta = esittelyvastarivi(ensu, RsSuoritus::Vastalaji::Ennakko);
        RsSuoritus::kirjaa(ennakolla);
        // An invoice and its credit note settled against each other.
        const QString lasku = lisaaReskontraanLasku(malli, {"9004", "3.3.2025", "17.3.2025", 120, "", 0});
        const QString hyvitys = lisaaReskontraanLasku(malli, {"9005", "5.3.2025", "5.3.2025", -120, "", 0});
        // The amount is the invoice's 120, matching the -120 of the credit note, so the two cancel
        // out.
        RsSuoritus::Maksu kuittaus = esittelymaksu(lasku, Raha::luvusta(120), QStringLiteral("5.3.2025"));
        kuittaus.vasta = esittelyvastarivi(hyvitys, RsSuoritus::Vastalaji::Hyvityslasku);
        RsSuoritus::kirjaa(kuittaus);
        // The demo month's discounted invoice paid in full within the month.
        QString alennettu;
        Raha avoinna;
        {
            auto db = platform::dao::Database::open(laskutus);
            auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste, [Avoinna mk] FROM Reskontra WHERE "
                                                      "Tila = '1' AND [Laskun pvm] = '17.3.2025'"),
                                       platform::dao::dbOpenSnapshot);
            if (rs.Eof())
                return false;
            alennettu = rs.Fields[0].Value().toString();
            // The open amount is read from the ledger and not written here, so the payment settles
            // the invoice in full whatever its total is.
            avoinna = Raha::arvosta(rs.Fields[1].Value());
        }
        RsSuoritus::kirjaa(esittelymaksu(alennettu, avoinna, QStringLiteral("28.3.2025")));
        return true;
      } catch (const RsSuoritus::Kieltaytyminen &k) {
        // A refusal by the payment code is turned into a VbError carrying its message, so that the
        // trap receives it as an ordinary program error.
        throw platform::VbError(platform::err::InvalidProcedureCall, k.viesti);
      }
    });
    RsYleiset::gReskontranTietokanta = kanta;
    QmvAloitus::gNykyinenIstunto = istunto;
    return valmis;
}

}  // namespace luoyritys
