/*
 * Reads the discount per cent and its days out of the free text of a payment term by scanning
 * leftward from the "%" sign. LaskeKassaAle turns them into a date and a rounded sum on the header
 * rows, while KassaAleProsMaksuehdosta returns just the per cent as text. Both use the same scan,
 * and both show a message and stop when the term has two "%" signs.
 */
#include "documents/screen/cash_discount.h"

#include "foundation/dates.h"
#include "foundation/number_text.h"
#include "documents/screen/entry_globals.h"
#include "documents/document/entry_rounding.h"
#include "documents/document/entry_settings.h"
#include "documents/document/entry_trap.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"

namespace LsLaskunSyotto {

namespace {

const QString kaksiAlennusta = QStringLiteral("Maksuehdossa enemmän kuin yksi kassa-alennus");

bool numero(QChar c) { return c >= u'0' && c <= u'9'; }

// The per cent before the "%" at position p: digits, "." and "," read leftward, blanks and other
// characters skipped until the first of them. `loppu` is where the scan stopped (-1 at the start).
QString prosenttiVasemmalta(const QString &ehto, qsizetype p, qsizetype &loppu)
{
    // In "7 vrk -2% 30 vrk netto" the "%" is at index 8: "2" is collected at 7, and the "-" at 6
    // ends the scan, so `loppu` is 6. In "2 %" the blank is skipped because nothing has been
    // collected yet.
    QString keratty;
    qsizetype i = p - 1;
    for (; i >= 0; --i) {
        const QChar c = ehto.at(i);
        if (numero(c) || c == u'.' || c == u',')
            keratty.prepend(c);
        else if (!keratty.isEmpty())
            break;
    }
    loppu = i;
    return keratty;
}

// The nearest run of digits at or left of position i.
QString numerotVasemmalta(const QString &ehto, qsizetype i)
{
    QString keratty;
    for (; i >= 0; --i) {
        const QChar c = ehto.at(i);
        if (numero(c))
            keratty.prepend(c);
        else if (!keratty.isEmpty())
            break;
    }
    return keratty;
}

}  // namespace

void LaskeKassaAle(Laskuruutu &ruutu)
{
    laskentaTrap(paikka(5013, "LaskeKassaAle"), [&] {
        // The date is checked before the term, so an invalid one raises error 13 even when the
        // term has no "%".
        const QDate pvm = VareZevYht2::pvmArvosta(ruutu.ots1(1));
        if (!pvm.isValid())
            throw platform::VbError(13, QStringLiteral("Tyyppiristiriita"));
        const QString ehto = VareZevYht2::arvonTeksti(ruutu.ots1(2));

        const qsizetype p = ehto.indexOf(u'%');
        if (p < 0) {
            ruutu.asetaOts1(7, QString());
            ruutu.asetaOts1(8, QString());
            return;
        }
        if (ehto.indexOf(u'%', p + 1) >= 0) {
            // The discount rows keep what they held.
            platform::forms::MsgBox(kaksiAlennusta);
            return;
        }
        qsizetype loppu = -1;
        const double pros = LsGlobaalit::yleisVal(prosenttiVasemmalta(ehto, p, loppu));
        // The search goes on from where the per cent ended, so its digits are not taken for days.
        // From index 6 it passes " vrk -" and finds "7".
        const QString paivat = numerotVasemmalta(ehto, loppu);
        // A term such as "2%" has no days, and the discount date is then the document's own date.
        const qint64 paivia = paivat.isEmpty() ? 0 : qint64(VareZevYht2::lueLuku(paivat));

        // With a total of 100.00 and 2 per cent this is 100 * 98 / 100 = 98.
        const double maksettava = LsGlobaalit::yleisVal(VareZevYht2::arvonTeksti(ruutu.summat(5))) * (100 - pros) / 100;
        const QString asetus = pyoristysasetus(LsGlobaalit::gNykyinenVaihe);
        double pyoristetty = 0;
        // The setting chooses the rounding: one starting with "e" uses KaksDes, exactly "5" uses
        // ViisiSenttia, and other values use YksDes.
        if (asetus.startsWith(u'e'))
            pyoristetty = KaksDes(maksettava);
        else if (asetus == QLatin1String("5"))
            pyoristetty = ViisiSenttia(maksettava);
        else
            pyoristetty = YksDes(maksettava);

        const QDate kassaAlePvm = pvm.addDays(paivia);
        // A day count that leads past the range of QDate gives an invalid date, reported as an
        // overflow.
        if (!kassaAlePvm.isValid())
            throw platform::VbError(6, QStringLiteral("Ylivuoto"));
        // Both rows are written last, so an error raised above leaves them unchanged.
        ruutu.asetaOts1(7, kassaAlePvm);
        ruutu.asetaOts1(8, rahaTekstina(pyoristetty));
    });
}

void LaskeKassaAle()
{
    if (Laskuruutu *ruutu = laskuruutu())
        LaskeKassaAle(*ruutu);
}

QString KassaAleProsMaksuehdosta(const QString &ehto)
{
    return laskentaTrap(paikka(5013, "KassaAleProsMaksuehdosta"), QString(), [&] {
        const qsizetype p = ehto.indexOf(u'%');
        if (p < 0)
            return QString();
        if (ehto.indexOf(u'%', p + 1) >= 0) {
            platform::forms::MsgBox(kaksiAlennusta);
            return QString();
        }
        qsizetype loppu = -1;
        const QString keratty = prosenttiVasemmalta(ehto, p, loppu);
        // A "%" with no digits before it counts as no discount here.
        if (keratty.isEmpty())
            return QString();
        return VareZevYht2::lukuTekstina(LsGlobaalit::yleisVal(keratty));
    });
}

}  // namespace LsLaskunSyotto
