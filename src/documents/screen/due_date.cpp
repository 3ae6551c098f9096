/*
 * Resolves a payment term and turns it into a due date. A code or typed text comes in through the
 * KasitteleMaksuehto functions, becomes a term text in header row 2, and LaskeErapaiva then reads
 * it back from there. A date named in the term goes to row 3 as text; otherwise a number of days
 * is added to the invoice date of row 1, and only this path goes on to the cash discount. The
 * overloads without a screen argument use the current entry screen and do nothing when there is
 * none.
 */
#include "documents/screen/due_date.h"

#include "foundation/dates.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/cash_discount.h"
#include "documents/document/entry_trap.h"
#include "platform/core/VbError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"

namespace LsLaskunSyotto {

namespace {

// Empty until asetaAsiakasikkunanTietueet registers a source, so callers test it before calling
// it.
std::function<platform::dao::Recordset *()> &asiakasikkuna()
{
    static std::function<platform::dao::Recordset *()> tietueet;
    return tietueet;
}

using VareZevYht2::ilmanReunavalilyonteja;  // the term texts are trimmed of blanks only

bool alkaa(const QString &ehto, const QString &alku) { return ehto.startsWith(alku, Qt::CaseInsensitive); }

// The due date the term names itself, or nothing when the days are counted from the invoice date.
std::optional<QString> ehdonPaivamaara(const QString &ehto)
{
    if (alkaa(ehto, QStringLiteral("per ")))
        return ehto.mid(4);
    // The prefix is 9 characters with its blank; the colon form below fails this test at the ninth
    // character and has its own cut of 10.
    if (alkaa(ehto, QStringLiteral("eräpäivä ")))
        return ilmanReunavalilyonteja(ehto.mid(9));
    if (alkaa(ehto, QStringLiteral("eräpäivä: ")))
        return ilmanReunavalilyonteja(ehto.mid(10));
    // Only the text between the first and second colon is tried. When it does not parse as a date,
    // the term falls through to the day count.
    if (ehto.contains(u':')) {
        const QString toinen = ilmanReunavalilyonteja(ehto.section(u':', 1, 1));
        if (VareZevYht2::pvmTekstista(toinen).isValid())
            return toinen;
    }
    return std::nullopt;
}

void asetaEhto(Laskuruutu &ruutu, const QString &ehto)
{
    // Row 2 must be written first, because LaskeErapaiva takes the term from there and not from an
    // argument.
    ruutu.asetaOts1(2, ehto);
    ruutu.paivitaOts1();
    LaskeErapaiva(ruutu);
}

void kasittele(Laskuruutu &ruutu, const QString &arvo)
{
    // The shared term wins over whatever was passed in, even an empty value.
    if (!LsGlobaalit::gSamaMaksuehto.isEmpty()) {
        asetaEhto(ruutu, LsGlobaalit::gSamaMaksuehto);
        return;
    }
    for (const auto &ehto : LsGlobaalit::gMaksuehdot) {
        if (ehto.koodi == arvo) {
            asetaEhto(ruutu, ehto.teksti);
            return;
        }
    }
    // "14 vrk netto" is taken as a term in its own right, while an unlisted "14" leaves the term
    // and the due date untouched.
    if (arvo.size() > 3)
        asetaEhto(ruutu, arvo);
}

}  // namespace

void LaskeErapaiva(Laskuruutu &ruutu)
{
    laskentaTrap(paikka(5009, "LaskeErapaiva"), [&] {
        const QString ehto = VareZevYht2::arvonTeksti(ruutu.ots1(2));
        // A blank term empties the due date instead of counting zero days from the invoice date.
        if (ilmanReunavalilyonteja(ehto).isEmpty()) {
            ruutu.asetaOts1(3, QString());
            ruutu.paivitaOts1();
            return;
        }
        if (const auto pvm = ehdonPaivamaara(ehto)) {
            ruutu.asetaOts1(3, *pvm);
            ruutu.paivitaOts1();
            return;
        }

        if (VareZevYht2::arvonTeksti(ruutu.ots1(1)).isEmpty()) {
            ruutu.asetaOts1(1, VareZevYht2::nykyhetki().date());
            ruutu.paivitaOts1();
        }
        const QDate laskunPvm = VareZevYht2::pvmArvosta(ruutu.ots1(1));
        // Row 1 can hold text that is not a date; it raises a type mismatch here, before any day
        // count.
        if (!laskunPvm.isValid())
            throw platform::VbError(13, QStringLiteral("Tyyppiristiriita"));

        qint64 paivia = 0;
        const qsizetype p = ehto.indexOf(QLatin1String("netto"));
        if (p >= 0) {
            // With two occurrences the net days are ambiguous, so the old due date stays.
            if (ehto.indexOf(QLatin1String("netto"), p + 1) >= 0) {
                platform::forms::MsgBox(QStringLiteral("Maksuehdossa 'netto'-sana useammin kuin kerran"));
                return;
            }
            QString numerot;
            // Walks backwards from "netto" and keeps the nearest run of digits: in "7 vrk -2% 30
            // vrk netto" it collects 0, then 3, and stops at the blank with "30", so the
            // discount's 7 and 2 are never reached. Without digits the count is 0 and the due date
            // equals the invoice date.
            for (qsizetype i = p - 1; i >= 0; --i) {
                const QChar c = ehto.at(i);
                if (c >= u'0' && c <= u'9')
                    numerot.prepend(c);
                else if (!numerot.isEmpty())
                    break;
            }
            paivia = numerot.isEmpty() ? 0 : qint64(VareZevYht2::lueLuku(numerot));
        } else if (ehto.contains(u'%')) {
            platform::forms::MsgBox(QStringLiteral("Epäselvä maksuehto: anna maksuehto muodossa '14 vrk netto' tai "
                                                   "'7 vrk -2% 30 vrk netto' "),
                                    platform::forms::vbCritical, QStringLiteral("EPÄSELVÄ MAKSUEHTO"));
            return;
        } else {
            // The days pass through their text in the regional format, so a fraction is dropped.
            paivia = qint64(VareZevYht2::lueLuku(VareZevYht2::lukuTekstina(VareZevYht2::fe_yleisval(ehto))));
        }

        // For example, 15.1.2024 plus 30 days gives 14.2.2024; a result outside the range of QDate
        // is invalid and raises the overflow error.
        const QDate erapaiva = laskunPvm.addDays(paivia);
        if (!erapaiva.isValid())
            throw platform::VbError(6, QStringLiteral("Ylivuoto"));
        ruutu.asetaOts1(3, erapaiva);
        LaskeKassaAle(ruutu);
        ruutu.paivitaOts1();
    });
}

void LaskeErapaiva()
{
    if (Laskuruutu *ruutu = laskuruutu())
        LaskeErapaiva(*ruutu);
}

void KasitteleMaksuehto(Laskuruutu &ruutu, const QString &arvo)
{
    laskentaTrap(paikka(5010, "KasitteleMaksuehto"), [&] { kasittele(ruutu, arvo); });
}

void KasitteleMaksuehto(const QString &arvo)
{
    if (Laskuruutu *ruutu = laskuruutu())
        KasitteleMaksuehto(*ruutu, arvo);
}

void KasitteleMaksuehtoSarjalaskutus(Laskuruutu &ruutu, platform::dao::Recordset &asiakas)
{
    // The field is read inside the trap, so a failing read is handled there too, unlike in
    // MaksuehtoAsiakkaalta, which reads it before entering the trap.
    laskentaTrap(paikka(5010, "KasitteleMaksuehtoSarjalaskutus"), [&] {
        kasittele(ruutu, ilmanReunavalilyonteja(VareZevYht2::arvonTeksti(asiakas.Fields["Maksuehto"].Value())));
    });
}

void MaksuehtoAsiakkaalta(Laskuruutu &ruutu)
{
    // An unregistered source and a source returning null both end in the same "no current record"
    // error.
    platform::dao::Recordset *tietueet = asiakasikkuna() ? asiakasikkuna()() : nullptr;
    if (!tietueet)
        throw platform::VbError(3021, QStringLiteral("Ei nykyistä tietuetta."));
    KasitteleMaksuehto(ruutu,
                       ilmanReunavalilyonteja(VareZevYht2::arvonTeksti(tietueet->Fields["Maksuehto"].Value())));
}

void MaksuehtoAsiakkaalta()
{
    if (Laskuruutu *ruutu = laskuruutu())
        MaksuehtoAsiakkaalta(*ruutu);
}

void asetaAsiakasikkunanTietueet(std::function<platform::dao::Recordset *()> tietueet)
{
    asiakasikkuna() = std::move(tietueet);
}

}  // namespace LsLaskunSyotto
