/*
 * Turns a period's invoices into one voucher with a sales row for each VAT rate that has a sum,
 * and one receivables row for the total. The dialog supplies the settings, kantasummat() adds up
 * the gross sums and muodostaBruttotosite() builds the rows or a message that stops the run.
 * Nothing is written until the voucher is complete; the file is then written and passed on for
 * showing and printing.
 */
#include "journals/gross_journal.h"

#include "company/vat_rates.h"
#include "documents/stored/stored_vat_breakdown.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "journals/billing_journal.h"
#include "journals/frmLaskutusPvkKuunBrutto.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QLineEdit>
#include <QMap>
#include <QStringList>

using VareZevYht2::Raha;

namespace LsTulosta {

namespace {

const QString kBruttoOtsikko = QStringLiteral("Laskutuspäiväkirja jakson bruttosummin");

}  // namespace

QList<Kantasumma> kantasummat(const QDate &alku, const QDate &loppu)
{
    // Summed in cents per rate: each line of the breakdown is already rounded to the cent.
    QMap<double, Raha> summat;
    for (const ALV::AlvErittelyRivi &r : ALV::alv_SuhteutetutRivit(alku, loppu))
        summat[r.rivi.alvPros] += Raha::luvusta(r.rivi.verollinen);
    QList<Kantasumma> tulos;
    tulos.reserve(summat.size());
    // QMap sorts its keys upwards, so walking back from the end lists the highest rate first: 0,
    // 14, 24 becomes 24, 14, 0. The iterator steps before it is read because constEnd() is past
    // the last entry.
    for (auto it = summat.constEnd(); it != summat.constBegin();) {
        --it;
        tulos.append({it.key(), it.value()});
    }
    return tulos;
}

Bruttotosite muodostaBruttotosite(const QList<Kantasumma> &summat, const QList<Bruttotili> &tilit,
                                  const Bruttoasetukset &s)
{
    Bruttotosite t;
    QList<double> tilitta;
    for (const Kantasumma &k : summat) {
        const Bruttotili *tili = bruttotiliKannalle(tilit, k.prosentti);
        // A rate whose sum is zero gets no sales row, so it needs no account either.
        if (!k.bruttosumma.onNolla() && (!tili || tili->myyntitili.trimmed().isEmpty()))
            tilitta << k.prosentti;
    }
    // All missing accounts are gathered before stopping, so one message can cover them. The
    // receivables account is required only when the period has sums.
    t.pysaytys = tilienPuutteet(tilitta, !summat.isEmpty() && s.myyntisaamiset.trimmed().isEmpty(), false);
    if (!t.pysaytys.isEmpty())
        return t;
    const QString pvm = VareZevYht2::pvmTekstina(s.loppu);
    // Takes the row by value and returns it with the voucher's number, date and type, so that all
    // rows of the voucher agree.
    const auto tositteelle = [&](Paivakirja::Tositerivi r) {
        r.tositenumero = s.tositenumero;
        r.paivamaara = pvm;
        r.tositelaji = s.tositelaji;
        return r;
    };
    Raha yhteensa;
    for (const Kantasumma &k : summat) {
        if (k.bruttosumma.onNolla())
            continue;
        // Cannot be null here: the first loop listed any nonzero sum without an account, and the
        // voucher was stopped.
        const Bruttotili *tili = bruttotiliKannalle(tilit, k.prosentti);
        Paivakirja::Tositerivi r = tositteelle(Paivakirja::merkinMukaan(tili->myyntitili, k.bruttosumma));
        r.selite1 = QStringLiteral("myynti ALV ") + alvkannat::kantaTekstina(k.prosentti) + QStringLiteral(" %");
        t.rivit.append(r);
        // The total grows only by sums that got a row: 1240.00 at 24 % and 114.00 at 14 % give a
        // receivables row of 1354.00.
        yhteensa += k.bruttosumma;
    }
    if (!summat.isEmpty()) {
        Paivakirja::Tositerivi r = tositteelle(Paivakirja::debetRivi(s.myyntisaamiset, yhteensa));
        r.selite1 = QStringLiteral("laskut ") + VareZevYht2::pvmTekstina(s.alku) + QStringLiteral(" - ") + pvm;
        t.rivit.append(r);
    }
    return t;
}

void LaskutuspaivakirjaKuunBrutto(QWidget *parent)
{
    VareZevYht2::trap({0, QStringLiteral("LsTulosta"), QStringLiteral("LaskutuspaivakirjaKuunBrutto")}, {}, [&] {
        frmLaskutusPvkKuunBrutto dialogi(parent);
        platform::forms::showModal(dialogi);
        if (dialogi.cancelled())
            return;
        // The dialog is only hidden by OK, so its controls can still be read.
        const Bruttoasetukset s = dialogi.asetukset();
        const QString polku = dialogi.txtPolku->text().trimmed();
        if (!Paivakirja::Tositetiedosto::polkuKelpaa(polku, kBruttoOtsikko))
            return;

        platform::forms::setMousePointer(platform::forms::vbHourglass);
        // The accounts are read after OK has put the edited copy in place, so this run already
        // uses the edits.
        const Bruttotosite tosite = muodostaBruttotosite(kantasummat(s.alku, s.loppu), lueBruttotilit(), s);
        if (!tosite.pysaytys.isEmpty()) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            platform::forms::MsgBox(tosite.pysaytys, platform::forms::vbExclamation, kBruttoOtsikko);
            return;
        }
        Paivakirja::Tositetiedosto::kirjoita(polku, Paivakirja::Taulu::Laskutus,
                                             [&](Paivakirja::Tositetiedosto &t) { t.lisaa(tosite.rivit); });
        platform::forms::setMousePointer(platform::forms::vbDefault);
        naytaJaTulostaLaskutustosite(polku, s.myyntisaamiset, s.alku, s.loppu);
    });
    // An exception inside the lambda skips the resets there; this one brings the normal pointer
    // back.
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

}  // namespace LsTulosta
