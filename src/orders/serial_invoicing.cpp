/*
 * Makes one invoice for each customer of a chosen register, using the rows on the entry screen as
 * the template. Sarjalaskuta asks for consent and the register, checks fields and rows, settles
 * the numbering and then walks through the customers. In the customer-specific mode,
 * asiakkaanRivit puts each customer's price, quantity and texts into a copy of the template before
 * teeLasku makes the invoice. The screen is the shared workspace, so template rows, payment term
 * and due date are read before the loop and put back for each customer.
 */
#include "orders/serial_invoicing.h"

#include "orders/serial_run.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/due_date.h"
#include "documents/screen/entry_document.h"
#include "documents/document/entry_rounding.h"
#include "documents/screen/entry_screen.h"
#include "documents/document/entry_settings.h"
#include "documents/screen/reference_number.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/screen/summary_totals.h"
#include "documents/saving/save_document.h"
#include "documents/stored/stored_documents.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QCoreApplication>
#include <array>

namespace Sarjalaskutus {

using platform::dao::Recordset;
using namespace LsGlobaalit;
namespace forms = platform::forms;

namespace {

const QString kTiedosto = QStringLiteral("sarjseli.oma");

// The options of the customer-specific mode as "sarjseli.oma" holds them.
struct Valinnat {
    QString ahinta, maara;  // fields of the amount and the quantity ("": Koodirivi, quantity 1)
    std::array<bool, 3> selite{};
    std::array<QString, 3> seliteKentta;
};

// Index i holds the settings numbered i + 1: chk1 and cbo1 go to index 0, chk3 and cbo3 to index
// 2.
Valinnat lueValinnat()
{
    Valinnat v;
    v.ahinta = LsLaskunSyotto::lomakkeenArvo(kTiedosto, QStringLiteral("cboAhinta")).trimmed();
    v.maara = LsLaskunSyotto::lomakkeenArvo(kTiedosto, QStringLiteral("cboMaara")).trimmed();
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        v.selite[i] = LsLaskunSyotto::lomakkeenValinta(kTiedosto, QStringLiteral("chk") + n);
        v.seliteKentta[i] = LsLaskunSyotto::lomakkeenArvo(kTiedosto, QStringLiteral("cbo") + n).trimmed();
    }
    return v;
}

// The rows of the template the ticked texts write to: the first, the second with chk2, and the one
// after the last written with chk3.
int tarvittavatRivit(const Valinnat &v)
{
    // With chk2 and chk3 ticked the result is 3, with chk3 alone 2, and with neither 1. chk1 adds
    // nothing because its text goes to the first row, which is needed for the price anyway.
    const int toinen = v.selite[1] ? 2 : 1;
    return v.selite[2] ? toinen + 1 : toinen;
}

// Every field the run reads must be in the chosen register and the template must have the rows the
// texts go to; what fails is named, and nothing is made.
bool kelpaa(const Kortisto &kortisto, const QString &polku, bool asiakaskohtainen, Valinnat &v, int pohjanRiveja)
{
    // These two are required in both modes; the others only when the customer-specific mode will
    // read them.
    QStringList kentat{QStringLiteral("Maksuehto"), QStringLiteral("Alennus")};
    if (asiakaskohtainen) {
        // Written into the caller's options, not just used for the check: Sarjalaskuta later reads
        // the amount from the same field.
        if (v.ahinta.isEmpty())
            v.ahinta = QStringLiteral("Koodirivi");
        kentat << v.ahinta;
        if (!v.maara.isEmpty())
            kentat << v.maara;
        for (int i = 0; i < 3; ++i) {
            if (v.selite[i])
                kentat << v.seliteKentta[i];
        }
    }
    if (!kentatLoytyvat(kortisto, polku, kentat))
        return false;
    // Also protects the row indexes in asiakkaanRivit, which are used without a test there. An
    // empty template has 0 rows against at least 1 needed and is refused.
    if (asiakaskohtainen && pohjanRiveja < tarvittavatRivit(v)) {
        forms::MsgBox(QStringLiteral("Laskupohjalla on ") + QString::number(pohjanRiveja) +
                          QStringLiteral(" tuoteriviä, mutta valitut selitteet tarvitsevat ") +
                          QString::number(tarvittavatRivit(v)) + QStringLiteral(". Laskuja ei tehty."),
                      forms::vbExclamation);
        return false;
    }
    return true;
}

QString kentanTeksti(const Recordset &rs, const QString &kentta)
{
    return VareZevYht2::ilmanLoppuvalilyonteja(VareZevYht2::arvonTeksti(rs.Fields[kentta].Value()));
}

// The customer's first row (quantity, unit price, text) and the texts of the next rows.
void asiakkaanRivit(QList<QVariantList> rivit, const Recordset &rs, const Valinnat &v, double summa, double maara)
{
    using namespace LsLaskunSyotto;
    // `rivit` is this call's own copy, so one customer's texts never remain in the template for
    // the next.
    QVariantList &eka = rivit[0];
    // Without a quantity field the template row keeps the quantity the user typed.
    if (!v.maara.isEmpty())
        eka[sarMaara] = maara;
    eka[sarAhinta] = KaksDes(summa);
    if (v.selite[0])
        eka[sarNimike] = kentanTeksti(rs, v.seliteKentta[0]);
    // Index of the last row written. With chk2 the third text goes to index 2, without it to index
    // 1, which matches the count in tarvittavatRivit.
    int viimeinen = 0;
    if (v.selite[1])
        rivit[++viimeinen][sarNimike] = kentanTeksti(rs, v.seliteKentta[1]);
    if (v.selite[2])
        rivit[viimeinen + 1][sarNimike] = kentanTeksti(rs, v.seliteKentta[2]);
    // The rows must be in the buffer and on display before the first one is made current and its
    // figures are worked out from the new price. Without an open entry screen the calculation is
    // left out.
    LsTiedosto::rivitPuskuriin(rivit);
    LsTiedosto::naytaLadattu();
    if (Laskuruutu *ruutu = laskuruutu()) {
        ruutu->tuoterivit().MoveFirst();
        LaskeTuoterivinLuvut(*ruutu, sarAhinta);
    }
}

}  // namespace

QString valintatiedosto()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + kTiedosto);
}

void Sarjalaskuta(const Kerailylaskutus::Ruutu &ruutu, int tila)
{
    // Only mode 2 is customer-specific; any other value gives every customer the same invoice.
    const bool asiakaskohtainen = tila == 2;
    const QString kysymys =
        asiakaskohtainen
            ? QStringLiteral("Kirjoita ensin laskupohjan tuoterivit. Ohjelma sijoittaa ensimmäiselle tuoteriville a-hinnaksi "
                             "asiakkaan koodirivi-kentän alussa olevan summan. Aloitetaanko laskutus?")
            : QStringLiteral("Kirjoita ensin lasku, jollainen tulostetaan joka asiakkaalle. Aloitetaanko laskutus?");
    if (forms::MsgBox(kysymys, forms::vbYesNo, QStringLiteral("Luodaanko laskut?")) != forms::vbYes)
        return;
    const QString polku = valitseKortisto();
    if (polku.isEmpty())
        return;
    // Lives outside the trapped block so that the summary at the end can still tell what was saved
    // if the run stops on an error.
    Tallennukset tallennukset(ruutu.siirrot);
    VareZevYht2::trap({0, QStringLiteral("LsTiedosto"), QStringLiteral("Sarjalaskuta")}, {}, [&] {
        forms::HourGlass kello;
        std::optional<Kortisto> kortisto = Kortisto::avaa(polku);
        if (!kortisto)
            return;
        Valinnat v = lueValinnat();
        // Read once, before the loop starts writing customers' rows over the screen.
        const QList<QVariantList> pohja = LsLaskunSyotto::ruudunRivit();
        if (!kelpaa(*kortisto, polku, asiakaskohtainen, v, int(pohja.size())))
            return;
        // Comes after the checks, so an unsuitable register or template ends the run before
        // numbering begins.
        std::optional<Numerot> numerot = ajonNumerot(*kortisto, ruutu.uusiOletus);
        if (!numerot)
            return;
        // Every customer starts from the template's payment term and due date.
        const QVariant ehto = UserDataOts1.GetUserData(2, 1), erapaiva = UserDataOts1.GetUserData(3, 1);
        {
            Eraajo::Silmukka silmukka;
            for (Recordset &rs = kortisto->asiakkaat(); !rs.Eof(); rs.MoveNext()) {
                // These defaults give a product of 1, so outside the customer-specific mode the
                // zero test below skips nobody.
                double summa = 1, maara = 1;
                if (asiakaskohtainen) {
                    summa = VareZevYht2::fe_yleisval(kentanTeksti(rs, v.ahinta));
                    if (!v.maara.isEmpty())
                        maara = VareZevYht2::fe_yleisval(kentanTeksti(rs, v.maara));
                }
                // Tests the same KaksDes value that goes on the row, so an amount that becomes
                // zero there is skipped as well. A sum of 50 with quantity 0 gives 0 and is passed
                // over; the loop still moves to the next customer.
                if (LsLaskunSyotto::KaksDes(summa) * maara == 0)
                    continue;  // no invoice, no number
                // teeLasku works on the screen, where the previous customer's term and date may
                // remain, so the template's values are put back first.
                UserDataOts1(2, 1) = ehto;
                UserDataOts1(3, 1) = erapaiva;
                UserDataOts1.Refresh();
                if (asiakaskohtainen)
                    asiakkaanRivit(pohja, rs, v, summa, maara);
                teeLasku(rs, *kortisto, *numerot, tallennukset);
            }
        }
        // Written once after the loop from what the numbering has reached, not after each invoice.
        kirjoitaViimeinen(numerot->viimeinen());
        ruutu.uusiOletus();
    });
    tallennukset.naytaYhteenveto();
}

}  // namespace Sarjalaskutus
