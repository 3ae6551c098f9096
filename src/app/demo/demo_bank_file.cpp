/*
 * Turns open rows of the ledger into bank settings and KTL payment files, so the demo invoices
 * must be in the ledger before any of this runs. Payments are first laid out as plain rows, then
 * made into records one by one, closed by a sum record and written in one go. Amounts are the open
 * cents at that moment, so a payment booked earlier changes what the files pay. The two public
 * makers do their work inside trap, which gets false as the result for a failure.
 */
#include "app/demo/demo_bank_file.h"

#include "bank_files/ktl_records.h"
#include "foundation/bank_accounts.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/money.h"
#include "foundation/reference_numbers.h"
#include "company/ledger_settings.h"
#include "platform/dao/Database.h"
#include "platform/text/textfiles.h"

#include <QDir>

namespace luoyritys {

namespace {

// A row that leaves out the last two fields is an ordinary payment: u'0' marks no correction and a
// blank marks no failure.
struct Esittelymaksu {
    QString viite, nimi;
    qint64 sentit;
    QChar oikaisu = u'0', epaonnistui = u' ';
};

// The defaults must be written first: the bank's rows are added to the lines read back from
// rsperus.oma and the whole list is written again, so the default lines are kept.
// LuoOletusRsPerustiedot is given no folder, which is why kansio has to be the current company's
// folder; it must also end in "/".
void kirjoitaPankkiasetukset(const QString &kansio, const QString &tili)
{
    RsTiedosto::LuoOletusRsPerustiedot();
    QStringList rivit = platform::text::readLines(kansio + QStringLiteral("rsperus.oma"));
    rivit << RsTiedosto::rsRivi(QStringLiteral("PANKINNIMI0"), QStringLiteral("Esimerkkipankki"))
          << RsTiedosto::rsRivi(QStringLiteral("TILINUMERO0"), SEPA::fe_IBAN(tili, 1))
          << RsTiedosto::rsRivi(QStringLiteral("KP-TILI0"), QStringLiteral("1910"))
          << RsTiedosto::rsRivi(QStringLiteral("OLETUSHAKEMISTO0"), kansio + QStringLiteral("pankki/"));
    RsTiedosto::kirjoitaRsPerustiedot(rivit);
}

// Asking for four rows keeps the fixed indexes 0 to 3 inside the list; a shorter ledger throws
// before they are used.
QList<Esittelymaksu> esittelymaksut(const QString &laskutus)
{
    const QList<AvoinEsittelylasku> laskut = esittelylaskutReskontrassa(laskutus, 4);
    const AvoinEsittelylasku &a = laskut[0], &b = laskut[1], &c = laskut[2], &d = laskut[3];
    // The half is a division of whole cents that rounds down: 12345 open cents give 6172 here, and
    // the camt.054 report pays the other 6173. The cancelling row carries the same positive amount
    // as the payment before it; just the correction mark differs.
    return {
        {a.viite, a.nimi, a.sentit},
        {b.viite, b.nimi, b.sentit / 2},
        {c.viite, c.nimi, c.sentit},
        {c.viite, c.nimi, c.sentit},
        {SEPA::kansallinenViite(QStringLiteral("99990")), QStringLiteral("TUNTEMATON OY"), 12000},
        {d.viite, d.nimi, d.sentit, u'0', u'4'},
        {d.viite, d.nimi, d.sentit},
        {d.viite, d.nimi, d.sentit, u'1'},
    };
}

}  // namespace

// Val sorts by numeric value, where text order would put invoice 10 before 9. The callers pick
// invoices by position, so this order decides which invoice gets which payment.
QList<AvoinEsittelylasku> esittelylaskutReskontrassa(const QString &laskutus, int vahintaan)
{
    QList<AvoinEsittelylasku> laskut;
    auto db = platform::dao::Database::open(laskutus);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Viitenumero, [Asiakkaan nimi], [Avoinna mk] FROM Reskontra "
                                              "ORDER BY Val(Laskunnumero)"),
                               platform::dao::dbOpenSnapshot);
    // Fields are read by their place in the SELECT, so a change to its column list has to be
    // followed here.
    for (; !rs.Eof(); rs.MoveNext())
        laskut << AvoinEsittelylasku{rs.Fields[0].Value().toString(), rs.Fields[1].Value().toString().toUpper(),
                                VareZevYht2::Raha::arvosta(rs.Fields[2].Value()).sentit()};
    if (laskut.size() < vahintaan)
        throw platform::VbError(3021, QStringLiteral("Esittelylaskuja on liian vähän."));
    return laskut;
}

bool luoEsittelypankki(const QString &kansio, const QString &laskutus, const QString &tili)
{
    return VareZevYht2::trap({4, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelypankki")}, {}, false, [&] {
        // Written before the ledger is read: with fewer than four invoices the settings are in
        // place but no KTL file is made.
        kirjoitaPankkiasetukset(kansio, tili);
        const QDate tanaan = VareZevYht2::nykyhetki().date();
        QStringList rivit{RsKTL::ktlEratietue(tanaan)};
        int n = 0;
        for (const Esittelymaksu &m : esittelymaksut(laskutus)) {
            RsKTL::KTLtietue t;
            t.tilinumero = VareZevYhteinen::fe_konetili(tili);
            t.kirjauspaiva = tanaan;
            t.maksupaiva = tanaan.addDays(-1);
            // The running number keeps the ids apart within the file: on 5 March 2025 the first is
            // 250305ESIM000001. The two payments of the third invoice get numbers 3 and 4, the one
            // difference between their records.
            t.arkistointitunnus = tanaan.toString(QStringLiteral("yyMMdd")) + QStringLiteral("ESIM") +
                                  QString::number(++n).rightJustified(6, u'0');
            t.viitenumero = m.viite;
            t.nimi = m.nimi;
            t.sentit = m.sentit;
            t.oikaisutunnus = m.oikaisu;
            t.epaonnSyy = m.epaonnistui;
            rivit << RsKTL::ktlTietue(t);
        }
        // Made from the rows gathered so far, so it has to come after the last payment.
        rivit << RsKTL::ktlSummatietue(rivit);
        QDir().mkpath(kansio + QStringLiteral("pankki"));
        platform::text::writeFileAtomic(kansio + QStringLiteral("pankki/viitemaksut.ktl"), RsKTL::ktlTiedostona(rivit));
        return true;
    });
}

bool luoMoniyrityspankki(const QString &juuri, const QString &laskutus, const QString &tili)
{
    return VareZevYht2::trap({5, QStringLiteral("luoyritys"), QStringLiteral("luoMoniyrityspankki")}, {}, false, [&] {
        auto db = platform::dao::Database::open(laskutus);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Viitenumero, [Asiakkaan nimi], [Avoinna mk] FROM Reskontra "
                                                  "ORDER BY Val(Laskunnumero)"),
                                   platform::dao::dbOpenSnapshot);
        // Four steps lead from the first row to the fifth. Eof ends them early in a short ledger,
        // and the check after the loop also catches a ledger of exactly four rows.
        for (int i = 0; i < 4 && !rs.Eof(); ++i)
            rs.MoveNext();
        if (rs.Eof())
            throw platform::VbError(3021, QStringLiteral("Esittelylaskuja on liian vähän."));
        const QDate tanaan = VareZevYht2::nykyhetki().date();
        // Makes one complete batch of a single payment. The nine characters from position 13 of
        // the batch record are replaced by palvelutunnus, which must itself be nine long or the
        // record changes its length.
        const auto era = [&](const QString &palvelutunnus, const QString &tilinumero, const QString &viite,
                             const QString &nimi, qint64 sentit, int n) {
            RsKTL::KTLtietue t;
            t.tilinumero = tilinumero;
            t.kirjauspaiva = tanaan;
            t.maksupaiva = tanaan.addDays(-1);
            t.arkistointitunnus = tanaan.toString(QStringLiteral("yyMMdd")) + QStringLiteral("MONI") +
                                  QString::number(n).rightJustified(6, u'0');
            t.viitenumero = viite;
            t.nimi = nimi;
            t.sentit = sentit;
            return QStringList{RsKTL::ktlEratietue(tanaan).replace(13, 9, palvelutunnus), RsKTL::ktlTietue(t),
                               RsKTL::ktlSummatietue(1, sentit)};
        };
        // Two batches of three records each are joined into one file of six; the recordset still
        // stands on the fifth invoice here.
        const QStringList rivit =
            era(QStringLiteral("123456710"), VareZevYhteinen::fe_konetili(tili), rs.Fields[0].Value().toString(),
                rs.Fields[1].Value().toString().toUpper(), VareZevYht2::Raha::arvosta(rs.Fields[2].Value()).sentit(), 1) +
            era(QStringLiteral("999999990"), QStringLiteral("99999900000001"), SEPA::kansallinenViite(QStringLiteral("4321")),
                QStringLiteral("TUNTEMATON OY"), 4500, 2);
        platform::text::writeFileAtomic(juuri + QStringLiteral("moniyritys.ktl"), RsKTL::ktlTiedostona(rivit));
        return true;
    });
}

}  // namespace luoyritys
