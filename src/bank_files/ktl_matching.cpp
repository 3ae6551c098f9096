// The correction and not-found steps of the incoming-payment run, and the ledger account of a
// bank account. Every look-up binds its values.
#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_reports.h"
#include "bank_files/ktl_run.h"
#include "bank_files/ktl_work_database.h"

#include "foundation/bank_accounts.h"
#include "foundation/error_reporter.h"
#include "foundation/reference_numbers.h"
#include "foundation/text_fields.h"
#include "company/ledger_globals.h"
#include "company/ledger_settings.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"

namespace RsKTL {

namespace {

using platform::dao::Database;
using platform::dao::dbOpenDynaset;
using platform::dao::dbOpenSnapshot;

const QString kModuuli = QStringLiteral("RsKTL");
// Both the table created for the payments without an open invoice and the recordset they are moved
// into.
const QString kLoytymattomat = QStringLiteral("Löytymättömät");

}  // namespace

namespace {

// The statement's account as one of the company's own (settings TILINUMERO0 … 4); true when the
// company names none, so that nothing is claimed on no grounds.
bool yrityksenTili(const QString &tilinumero)
{
    bool nimetty = false;
    for (int n = 0; n <= 4; ++n) {
        const QString asetus = RsTiedosto::RsPerustieto(QStringLiteral("TILINUMERO") + QString::number(n));
        if (asetus.trimmed().isEmpty())
            continue;
        nimetty = true;
        // A national account number begins with digits, an IBAN with letters, for which toInt
        // gives 0.
        const bool kansallinen = asetus.left(2).toInt() != 0;
        // An IBAN is compared without its country code and check digits: "FI21 1234 5600 0007 85"
        // becomes "12345600000785", the machine form the payment rows hold.
        const QString vertailu = kansallinen ? VareZevYhteinen::fe_konetili(asetus)
                                             : VareZevYht2::fe_IlmanValilyonteja(asetus).mid(4);
        // A setting too short to leave anything after the cut gives an empty string, which must
        // not match a payment without an account.
        if (!vertailu.isEmpty() && vertailu == tilinumero.trimmed())
            return true;
    }
    return !nimetty;
}

// Why a payment found no open invoice, for the proposal's list and the not-booked list.
QString loytymattomanSyy(const QString &viite, bool kelpaa, const QString &tilinumero)
{
    // The blank test comes first because an empty reference also fails viiteKelpaa and would
    // otherwise be reported as invalid.
    QString syy = viite.trimmed().isEmpty() ? QStringLiteral("ei viitenumeroa")
                  : !kelpaa                 ? QStringLiteral("viitenumero ei kelpaa")
                                            : kEiAvointaLaskua;
    // Added to whichever reason was chosen, so a foreign account shows up even when the reference
    // itself is the first problem.
    if (!yrityksenTili(tilinumero))
        syy += QStringLiteral("; tili ") + tilinumero.trimmed() + QStringLiteral(" ei ole yrityksen tili");
    return syy;
}

}  // namespace

// Decides whether a reference is worth looking up. An empty one is refused, one beginning with RF
// in either case goes to the RF check in capitals, and any other must be free of letters before
// the national check sees it.
bool viiteKelpaa(const QString &viite)
{
    if (viite.isEmpty())
        return false;
    if (viite.startsWith(QLatin1String("RF"), Qt::CaseInsensitive))
        return SEPA::rf_RFviiteFIviitteesta2(viite.toUpper());
    return !SEPA::rf_SisaltaaKirjaimia(viite) && VareZevYhteinen::fe_OnkoViiteOK(viite);
}

// Cleans the work table in one transaction: failed debits go first, then each correction is paired
// with the payment it cancels and both are removed. The unmatched payments are separated only
// afterwards, so cancelled pairs do not land on the not-found list.
void OikaiseKTLtiedot()
{
    VareZevYht2::trap({354, kModuuli, QStringLiteral("OikaiseKTLtiedot")}, {}, [] {
        auto db = Database::openWorkFile(gKTLapuDB);
        platform::dao::WriteTransaction tx(db);
        // Failed direct debits (the reader stores none, but a row with a failure code never books).
        db.Execute(QStringLiteral("DELETE FROM KTL WHERE Val(EpäonnSyy) <> 0"));
        auto oikaisut = db.OpenRecordset(QStringLiteral("SELECT * FROM KTL WHERE Oikaisutunnus = '1'"), dbOpenDynaset);
        for (; !oikaisut.Eof(); oikaisut.MoveNext()) {
            // The correction's amount is negated for the search: a correction of -50.00 looks for
            // a payment of 50.00 with the same reference.
            auto maksu = db.OpenRecordset(
                QStringLiteral("SELECT * FROM KTL WHERE Viitenumero = ? AND Oikaisutunnus = '0' AND Markkaa = ?"),
                dbOpenDynaset, {oikaisut.Fields["Viitenumero"].Value(), -oikaisut.Fields["Markkaa"].Value().toDouble()});
            // A correction without its payment stays in KTL and goes on to the next step like any
            // other row.
            if (maksu.Eof())
                continue;
            // Only the first match is removed, one payment per correction, so two equal payments
            // and one correction leave one payment to book.
            maksu.Delete();
            maksu.Close();
            oikaisut.Delete();
        }
        oikaisut.Close();
        tx.commit();
        db.Close();
    });
    EriytaLoytymattomat();
}

// Moves every payment without an open invoice from KTL to the not-found table, with the reason in
// Huomautus. What remains in KTL has a valid reference that some open invoice carries.
void EriytaLoytymattomat()
{
    VareZevYht2::trap({352, kModuuli, QStringLiteral("EriytaLoytymattomat")}, {}, [] {
        auto db = Database::openWorkFile(gKTLapuDB);
        auto reskontra = Database::open(RsYleiset::gReskontranTietokanta);
        // The ledger is searched once per payment, so the reference column needs its index.
        varmistaReskontranIndeksi(reskontra, QStringLiteral("Viitenumero"));
        // The transaction covers the work database only; the invoices are just looked up.
        platform::dao::WriteTransaction tx(db);
        db.Execute(ktlTaulunLuonti(kLoytymattomat));
        auto ktl = db.OpenRecordset(QStringLiteral("KTL"), dbOpenDynaset);
        auto loytymattomat = db.OpenRecordset(kLoytymattomat, dbOpenDynaset);
        // One hit is enough. The ledger may hold the reference in national or RF form, so both are
        // searched whichever form the payment used.
        const QString haku = QStringLiteral("SELECT TOP 1 Reskontratunniste FROM Reskontra "
                                            "WHERE (Viitenumero = ? OR Viitenumero = ?) AND (Tila = '1' OR Tila = '2')");
        for (; !ktl.Eof(); ktl.MoveNext()) {
            const QString viite = ktl.Fields["Viitenumero"].Value().toString();
            const bool kelpaa = viiteKelpaa(viite);
            if (kelpaa) {
                auto rivi = reskontra.OpenRecordset(haku, dbOpenSnapshot,
                                                    {SEPA::rf_FIviitteena(viite), SEPA::rf_RFviitteena(viite)});
                if (!rivi.Eof())
                    continue;
            }
            // The reason is saved before the row is moved, so that it travels along.
            ktl.Edit();
            ktl.Fields["Huomautus"] = loytymattomanSyy(viite, kelpaa, ktl.Fields["Tilinumero"].Value().toString());
            ktl.Update();
            siirraRivi(ktl, loytymattomat);
        }
        ktl.Close();
        loytymattomat.Close();
        tx.commit();
        db.Close();
    });
}

// Finds which TILINUMERO setting is the account and gives the KP-TILI setting of the same number:
// a match on TILINUMERO2 returns KP-TILI2. Returns an empty string when the look-up fails with an
// error.
QString KPtiliTilinumerosta(const QString &tilinumero)
{
    return VareZevYht2::trap({337, kModuuli, QStringLiteral("KPtiliTilinumerosta")}, {}, QString(), [&] {
        for (int n = 0; n <= 4; ++n) {
            const QString asetus = RsTiedosto::RsPerustieto(QStringLiteral("TILINUMERO") + QString::number(n));
            const bool kansallinen = asetus.left(2).toInt() != 0;
            const QString vertailu = kansallinen ? VareZevYhteinen::fe_konetili(asetus)
                                                 : VareZevYht2::fe_IlmanValilyonteja(asetus).mid(4);
            // Empty settings are skipped, so a payment without an account falls through to the
            // general account below.
            if (!vertailu.isEmpty() && vertailu == tilinumero)
                return RsTiedosto::RsPerustieto(QStringLiteral("KP-TILI") + QString::number(n));
        }
        // No company account matched: the payment goes to the MAKSUTILI account.
        return RsTiedosto::RsPerustieto(QStringLiteral("MAKSUTILI"));
    });
}

}  // namespace RsKTL
