/*
 * Turns an instalment plan into saved invoices. Two modal dialogs settle the parameters and the
 * plan; then the screen's customer, or each customer of a chosen register, gets one invoice per
 * plan row. Every invoice is built on the entry screen itself and saved from there, so the screen
 * and its UserData buffers are shared working state. The screen's rows and delivery customer are
 * therefore copied to locals before the loop overwrites them. For each invoice the order is
 * customer, number, dates, rows, reference number, totals and save.
 */
#include "orders/instalment_invoicing.h"

#include "orders/batch_loop.h"
#include "orders/frmOsamaksu1.h"
#include "orders/frmOsamaksu2.h"
#include "orders/instalment_plan.h"
#include "orders/serial_run.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "foundation/number_text.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/reference_number.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/screen/summary_totals.h"
#include "documents/screen/vat_row_accounts.h"
#include "documents/saving/save_document.h"
#include "documents/stored/stored_documents.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QRadioButton>
#include <QLineEdit>

namespace Osamaksu {

using platform::dao::Recordset;
using namespace LsGlobaalit;
namespace forms = platform::forms;

namespace {

// Day and month have no leading zeros: 5 March 2024 becomes "5.3.2024". An invalid date gives an
// empty text.
QString pvm(const QDate &d) { return d.toString(QStringLiteral("d.M.yyyy")); }

// The rows of one instalment onto the screen, computed: the typed texts with the amount on the
// second row, or the screen's rows with zero amounts but the last.
void eranRivit(const Era &era, const Parametrit &p, const QList<QVariantList> &ruudulla)
{
    using namespace LsLaskunSyotto;
    QList<QVariantList> rivit;
    if (p.tekstirivit) {
        // Both rows start at full width, so that the assignments by column index below stay inside
        // the list.
        QVariantList eka(TuoteriviSarakkeita), toka(TuoteriviSarakkeita);
        eka[sarNimike] = era.ekaTeksti;
        // These zeros are written out because the recalculation at the end steps over the text
        // row.
        for (int s : {sarAhinta, sarYhteensa, sarAlePros, sarAleMk, sarNettoMk, sarAlvPros, sarAlvMk, sarBruttoMk})
            eka[s] = 0.0;
        eka[sarJarjestys] = QStringLiteral("1");
        const double alv = VareZevYht2::fe_yleisval(p.alvProsentti);
        toka[sarTuotenumero] = QStringLiteral(".");
        toka[sarNimike] = era.tokaTeksti;
        // Quantity 1 with the instalment as unit price makes the row worth the instalment, before
        // VAT handling.
        toka[sarMaara] = 1.0;
        toka[sarYksikko] = QString();
        toka[sarAhinta] = era.summa;
        toka[sarAlvPros] = alv;
        toka[sarKpTili] = KannanOletustili(alv);
        toka[sarJarjestys] = QStringLiteral("2");
        rivit << eka << toka;
    } else {
        // A fresh copy for each instalment, so the zeroing below never touches the rows kept for
        // the next one.
        rivit = ruudulla;
        for (QVariantList &r : rivit) {
            r[sarMaara] = 0.0;
            r[sarAhinta] = 0.0;
        }
        // With three rows and an instalment of 100 the quantities become 0, 0, 1 and the prices 0,
        // 0, 100. last() needs at least one row; Maksuerailaskuta has already returned when this
        // mode has none.
        rivit.last()[sarMaara] = 1.0;
        rivit.last()[sarAhinta] = era.summa;
    }
    // The rows must be in the buffer and loaded onto the screen before the walk below can
    // recompute them there.
    LsTiedosto::rivitPuskuriin(rivit);
    LsTiedosto::naytaLadattu();
    Laskuruutu *ruutu = laskuruutu();
    if (!ruutu)
        return;
    Recordset &rs = ruutu->tuoterivit();
    rs.MoveFirst();
    if (p.tekstirivit)
        rs.MoveNext();  // the text row keeps its zeros as they are
    // LaskeTuoterivinLuvut gets no row argument, so the recordset is moved to each row before the
    // call.
    for (; !rs.Eof(); rs.MoveNext())
        LaskeTuoterivinLuvut(*ruutu, sarAhinta);
}

// The delivery customer on the screen, put back for the screen's own customer.
struct Toimitus {
    QString asno;
    QStringList osoite;
    // Takes the number and the five address lines as they are now, so that later customers on the
    // screen cannot change them.
    static Toimitus ruudulta(const LsLaskunSyotto::Laskuruutu &ruutu)
    {
        Toimitus t{ruutu.toimAsno(), {}};
        for (int i = 0; i < 5; ++i)
            t.osoite << UserDataToimOs.arvo(i);
        return t;
    }
    void ruudulle(LsLaskunSyotto::Laskuruutu &ruutu) const
    {
        ruutu.asetaToimAsno(asno);
        // value(i) gives an empty text past the end of the list, so a default Toimitus clears all
        // five lines instead of failing.
        for (int i = 0; i < 5; ++i)
            UserDataToimOs(i, 1) = osoite.value(i);
        UserDataToimOs.Refresh();
    }
};

}  // namespace

void Maksuerailaskuta(const Kerailylaskutus::Ruutu &ruutu)
{
    // Lives outside the trapped block, because an early return leaves only the lambda and the
    // summary at the end still needs the list.
    Sarjalaskutus::Tallennukset tallennukset(ruutu.siirrot);
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuOsamaksulaskutus")}, {}, [&](VareZevYht2::Paikka &paikka) {
        // The step reached names the point of a failure in its report.
        const auto askel = [&](int n) {
            paikka.routine = QStringLiteral("mnuOsamaksulaskutus, vaihe = ") + QString::number(n);
        };
        askel(1);
        LsLaskunSyotto::Laskuruutu *lr = LsLaskunSyotto::laskuruutu();
        if (!lr)
            return;
        LsLaskunSyotto::UudistaAsiakkaatIkkuna();
        const QString asno = lr->asno().trimmed();
        if (!asno.isEmpty())
            LsLaskunSyotto::asiakasikkunaNumerolle(asno);
        // Answering yes only lets the run go on. Whether one customer or a whole register is
        // billed is settled later by optKaikille.
        if (asno.isEmpty() &&
            forms::MsgBox(QStringLiteral("Asiakasnumero on tyhjä. Luodaanko osamaksulaskut koko asiakaskortistolle?"),
                          forms::vbYesNo) != forms::vbYes)
            return;
        askel(2);
        // The flag is global and may still be set from an earlier dialog, so it is cleared before
        // the first one. It needs no second clearing: the second dialog is reached only while it
        // is false.
        QmvAloitus::gPeruutettu = false;
        frmOsamaksu1 parametrit;
        forms::showModal(parametrit);
        if (QmvAloitus::gPeruutettu)
            return;
        const QList<QVariantList> ruudulla = LsLaskunSyotto::ruudunRivit();
        QStringList nimikkeet;
        for (const QVariantList &r : ruudulla)
            nimikkeet << VareZevYht2::arvonTeksti(r.value(LsLaskunSyotto::sarNimike));
        frmOsamaksu2 suunnitelmaIkkuna(nimikkeet);
        if (!suunnitelmaIkkuna.suunnitelmaKunnossa())
            return;
        forms::showModal(suunnitelmaIkkuna);
        if (QmvAloitus::gPeruutettu)
            return;
        askel(3);
        // The plan is read back from the dialog's recordset and not worked out again, so edits
        // made in the grid reach the invoices.
        const Parametrit p = lueParametrit();
        const QList<Era> erat = lueSuunnitelma(suunnitelmaIkkuna.dat.Recordset);
        if (!p.tekstirivit && ruudulla.isEmpty()) {
            forms::MsgBox(QStringLiteral("Laskunsyöttöikkunassa ei ole tuoterivejä. Laskuja ei tehty."), forms::vbExclamation);
            return;
        }
        const bool kaikille = suunnitelmaIkkuna.optKaikille->isChecked();
        const QString polku = kaikille ? suunnitelmaIkkuna.txtAsiakaskortisto->text().trimmed()
                                       : QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
        if (kaikille && polku.isEmpty()) {
            forms::MsgBox(QStringLiteral("Asiakaskortistoa ei ole valittu. Laskuja ei tehty."), forms::vbExclamation);
            return;
        }
        forms::HourGlass kello;
        askel(4);
        std::optional<Sarjalaskutus::Kortisto> kortisto;
        // Stays empty when there are no instalments, or when only the screen's customer is wanted
        // but has no number. No start number is then asked for and the run goes on to its closing
        // steps with no invoices.
        if (!polku.isEmpty() && (kaikille || !asno.isEmpty()) && !erat.isEmpty())
            kortisto = Sarjalaskutus::Kortisto::avaa(polku);
        gDokumenttiLevylla = false;
        gAvattuKorjattavaksi = false;
        const Toimitus ruudunToimitus = Toimitus::ruudulta(*lr);
        QString viimeinen;
        if (kortisto && !kortisto->tyhja()) {
            // An empty start number leaves the block at once, so neither kirjoitaViimeinen nor
            // uusiOletus runs.
            const QString alku = Sarjalaskutus::Numerot::alku();
            if (alku.isEmpty())
                return;
            Sarjalaskutus::Numerot numerot(alku);
            // Nothing refers to this object by name; it works only through its lifetime, so keep
            // it in the scope around the loop.
            Eraajo::Silmukka silmukka;
            for (Recordset &rs = kortisto->asiakkaat(); !rs.Eof(); rs.MoveNext()) {
                askel(5);
                const QString numero = Sarjalaskutus::asiakasnumero(rs);
                const bool ruudunAsiakas = Sarjalaskutus::samaNumero(numero, asno);
                // For a single customer the register is still walked from the start, passing over
                // the others until the number matches.
                if (!kaikille && !ruudunAsiakas)
                    continue;
                LsLaskunSyotto::asiakasikkunaNumerolle(numero);
                // Done after the customer has been changed on the screen. Other customers get an
                // empty Toimitus, or they would be invoiced with the delivery address of the
                // screen's customer.
                if (ruudunAsiakas)
                    ruudunToimitus.ruudulle(*lr);
                else
                    Toimitus{}.ruudulle(*lr);
                for (const Era &era : erat) {
                    askel(6);
                    Sarjalaskutus::laskutusasiakas(rs);
                    // One number per instalment, customer by customer: two customers with three
                    // instalments use six numbers.
                    numerot.otaSeuraava();
                    // An instalment due on 15 April 2024 gets the term "per 15.4.2024" and the due
                    // date "15.4.2024". The refresh comes once, after all three values are set.
                    UserDataOts1(1, 1) = pvm(era.laskunPaiva);
                    UserDataOts1(2, 1) = QStringLiteral("per ") + pvm(era.erapaiva);
                    UserDataOts1(3, 1) = pvm(era.erapaiva);
                    UserDataOts1.Refresh();
                    askel(7);
                    eranRivit(era, p, ruudulla);
                    askel(8);
                    // The number and the rows are in place by now. The totals must be summed again
                    // before the save, or the invoice would carry those of the previous
                    // instalment.
                    LsLaskunSyotto::MuodostaViitenumero();
                    LsLaskunSyotto::LaskeSummat();
                    Sarjalaskutus::tallennaJaJatka(tallennukset, numero);
                }
                if (!kaikille)
                    break;  // the first customer of the screen's number
            }
            // Copied out because numerot ends with this block; without a register the text stays
            // empty.
            viimeinen = numerot.viimeinen();
        }
        Sarjalaskutus::kirjoitaViimeinen(viimeinen);
        ruutu.uusiOletus();
    });
    tallennukset.naytaYhteenveto();
}

}  // namespace Osamaksu
