/*
 * Asks for a customer number and shows that customer's open invoices in a window of their own. The
 * parameterless NaytaAsAvoimet gets the number from kysyAsiakasnumero and hands it to the overload
 * that does the work. That one closes the previous window, rebuilds the view table in rsaadb.tmp,
 * sums two of its columns and gives the path and the sums to a new frmAsAvoimet. The order matters
 * because the old and the new window use the same file.
 */
#include "ledger/customer_open_invoices.h"

#include "foundation/error_reporter.h"
#include "ledger/frmAsAvoimet.h"
#include "ledger/frmAvoimetLaskut.h"
#include "company/ledger_globals.h"
#include "ledger/ledger_views.h"
#include "ledger/open_invoices.h"
#include "platform/forms/modal.h"
#include "registers/frmKysyAsno.h"

#include <QLineEdit>

namespace RsNayta {

std::optional<QString> kysyAsiakasnumero(const QString &otsikko, bool nimella)
{
    frmKysyAsno d;
    d.setWindowTitle(otsikko);
    // With no ledger window loaded, the question opens without a proposal.
    if (frmAvoimetLaskut *paa = frmAvoimetLaskut::ladattu()) {
        d.txtAsno->setText(paa->nykyinenKentta(QStringLiteral("zAsiakasnumero")));
        if (nimella)
            d.txtNimi->setText(paa->nykyinenKentta(QStringLiteral("zAsiakkaan nimi")));
    }
    platform::forms::showModal(d);
    const QString numero = d.txtAsno->text().trimmed();
    // A number of blanks alone counts as empty after trimmed(), so it ends the command just as
    // cancelling does.
    if (d.cancelled() || numero.isEmpty())
        return std::nullopt;
    return numero;
}

void NaytaAsAvoimet()
{
    VareZevYht2::trap({324, QStringLiteral("RsNayta"), QStringLiteral("NaytaAsAvoimet")}, {}, [&] {
        if (const auto numero = kysyAsiakasnumero(QStringLiteral("Näytä asiakkaan avoimet"), true))
            NaytaAsAvoimet(*numero);
    });
}

void NaytaAsAvoimet(const QString &asiakasnumero)
{
    VareZevYht2::trap({324, QStringLiteral("RsNayta"), QStringLiteral("NaytaAsAvoimet")}, {}, [&] {
        Tiimalasi tiimalasi;
        const Nakymaasetukset asetukset = lueNakymaasetukset();
        const QString polku = nakymatiedosto(QStringLiteral("rsaadb.tmp"));
        // The old window's data control is closed before luoNakymakanta builds the table again at
        // the path that window was reading.
        if (frmAsAvoimet *vanha = frmAsAvoimet::ladattu()) {
            vanha->datAvoimetLaskut.sulje();
            suljeIkkuna(vanha);
        }
        QStringList summat;
        {
            // kanta lives in this inner block so that it is destroyed before naytaNakyma opens the
            // same file; just the sums are carried out of it.
            platform::dao::Database kanta = luoNakymakanta(polku, QStringLiteral("Avoimet laskut"), kAvoimetSarakkeet);
            taytaAvoimet(kanta, RsYleiset::gReskontranTietokanta, asetukset, false, asiakasnumero);
            summat = nakymanSummat(kanta, QStringLiteral("Avoimet laskut"),
                                   {QStringLiteral("[zLaskutettu mk]"), QStringLiteral("[zAvoinna mk]")});
        }
        auto *ikkuna = new frmAsAvoimet;
        ikkuna->setWindowTitle(QStringLiteral("Asiakkaan ") + asiakasnumero + QStringLiteral(" avoimet laskut"));
        // Until naytaNakyma succeeds the window belongs to this function, so a failure deletes it
        // and passes the error on to trap, which reports it.
        try {
            ikkuna->naytaNakyma(polku, QString(), summat);
        } catch (...) {
            delete ikkuna;
            throw;
        }
    });
}

}  // namespace RsNayta
