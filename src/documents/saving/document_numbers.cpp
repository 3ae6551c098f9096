/*
 * Works out the number of a new invoice, receipt, order or delivery note and puts it in the header
 * of the entry window. AsetaNumeroLajille picks the setter by kind; the setter fetches its number
 * and hands it to kirjoita, all inside aseta, which traps errors. Invoices and receipts continue
 * from the last used number, read from a one-line file, while orders and delivery notes ask for a
 * free number. asiakirjanumeronArvo decides what counts as a valid number, both for the files and
 * for the text being checked.
 */
#include "documents/saving/document_numbers.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "documents/saving/largest_invoice_number.h"
#include "documents/saving/free_order_numbers.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QRegularExpression>

namespace LsTiedosto {

namespace {

const QString kModuuli = QStringLiteral("LsTiedosto");
using Tallennuskomento = LsLaskunSyotto::Laskuruutu::Tallennuskomento;

// The name is appended as it is, so gTyoHakemisto must end with a separator.
QString yritystiedosto(const char *nimi)
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QString::fromLatin1(nimi));
}

// Only the text for messages; the tests use kSuurinAsiakirjanumero, so the two must change
// together. Up to this bound a double, as Val returns, holds every whole number exactly.
const QString kAlue = QStringLiteral("1–9007199254740991");

// The number after `edellinen` of the series, "" after telling why there is none.
QString seuraavaNumero(const QString &edellinen, bool kuitti)
{
    const double arvo = LsGlobaalit::Val(edellinen);
    // An empty or non-numeric text has the value 0 and starts the series at "1".
    if (!(arvo >= 1))
        return QStringLiteral("1");
    // Compared as a double before the cast, so a huge value never reaches qint64. At the largest
    // number itself there is no next one, and the user is told.
    if (arvo < double(kSuurinAsiakirjanumero))
        return QString::number(qint64(arvo) + 1);
    // The message must not come up under an hourglass left by the caller.
    platform::forms::setMousePointer(platform::forms::vbDefault);
    platform::forms::MsgBox((kuitti ? QStringLiteral("Seuraavaa kuitinnumeroa ei voi antaa: suurin käytetty numero on %1, ja "
                                                     "numeron pitää olla väliltä %2. Kirjoita kuitin numero itse.")
                                    : QStringLiteral("Seuraavaa laskunnumeroa ei voi antaa: suurin käytetty numero on %1, ja "
                                                     "numeron pitää olla väliltä %2. Kirjoita laskun numero itse."))
                                .arg(edellinen.trimmed(), kAlue),
                            platform::forms::vbExclamation);
    return QString();
}

// Writes the caption and the number, refreshes the header and sets the window's view of the kind.
void kirjoita(const QString &otsikko, const QString &numero, int paneeli,
              Tallennuskomento tallennus)
{
    using LsGlobaalit::UserDataOts1;
    // The cells written below must exist first.
    if (UserDataOts1.MR() < 1)
        UserDataOts1.Alusta(LsGlobaalit::kOts1Rivit);
    UserDataOts1(0, 0) = otsikko;
    UserDataOts1(0, 1) = numero;
    UserDataOts1.Refresh();
    // With no entry window open, only the header data is set.
    if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna())
        ikkuna->asetaLajinNakyma(paneeli, tallennus);
}

template <class F>
void aseta(int paikka, const char *rutiini, F &&runko)
{
    VareZevYht2::trap({paikka, kModuuli, QString::fromLatin1(rutiini)}, {}, [&] {
        try {
            runko();
        } catch (...) {
            // Restored before trap gets the error and reports it.
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

}  // namespace

// The range is tested before the fraction is cut: "12.9" gives 12, but "0.5" gives nothing.
std::optional<qint64> asiakirjanumeronArvo(const QString &numero)
{
    const double arvo = LsGlobaalit::Val(numero);
    if (!(arvo >= 1 && arvo <= double(kSuurinAsiakirjanumero)))
        return std::nullopt;
    return qint64(arvo);
}

// Returns an empty text when the number is acceptable. "0" and "-5" are refused; "ABC" passes as
// free-form.
QString asiakirjanumeronHylkays(const QString &numero, bool kuitti)
{
    // Only a text Val reads a number from: other texts are free-form numbers of their own.
    static const QRegularExpression luku(QStringLiteral("^\\s*[+-]?\\s*[.,]?\\d"));
    if (asiakirjanumeronArvo(numero) || !luku.match(numero).hasMatch())
        return QString();
    return (kuitti ? QStringLiteral("Kuitin numero %1 ei kelpaa: numeron pitää olla väliltä %2.")
                   : QStringLiteral("Laskun numero %1 ei kelpaa: numeron pitää olla väliltä %2."))
        .arg(numero.trimmed(), kAlue);
}

// The file's line is returned unchanged when it holds a valid number; otherwise SuurinLaskunnumero
// supplies it.
QString ViimeisinLaskunnumero()
{
    const QString tiedostossa = VareZevYht2::fe_LueRivi(yritystiedosto("lsno.oma"));
    return asiakirjanumeronArvo(tiedostossa) ? tiedostossa : SuurinLaskunnumero();
}

QString LaskunnumeroEdellisen(const QString &edellinen)
{
    return seuraavaNumero(edellinen, false);
}

// Returns the line unchecked, or an empty text after a trapped error; AsetaKuitinnumero does the
// checking.
QString SuurinKuitinnumero()
{
    return VareZevYht2::trap({5008, kModuuli, QStringLiteral("SuurinKuitinnumero")}, {}, QString(),
                             [] { return VareZevYht2::fe_LueRivi(yritystiedosto("kuino.oma")); });
}

void AsetaLaskunnumero()
{
    aseta(5002, "AsetaLaskunnumero", [] {
        kirjoita(QStringLiteral("Laskun numero"), LaskunnumeroEdellisen(ViimeisinLaskunnumero()), 2205,
                 Tallennuskomento::Lasku);
    });
}

void AsetaKuitinnumero()
{
    aseta(5001, "AsetaKuitinnumero", [] {
        const QString tiedostossa = SuurinKuitinnumero();
        // An unusable line is passed on as empty, so the first receipt becomes "1K".
        const QString n = seuraavaNumero(asiakirjanumeronArvo(tiedostossa) ? tiedostossa : QString(), true);
        // The K is added only to a number that was given, so a refusal leaves the field empty.
        // Receipts use the same save command as invoices.
        kirjoita(QStringLiteral("Kuitin numero"), n.isEmpty() ? n : n + QStringLiteral("K"), 520,
                 Tallennuskomento::Lasku);
    });
}

// The number is shown as received, without the step to the next one that invoices take.
void AsetaTilausnumero()
{
    aseta(4070, "AsetaTilausnumero", [] {
        kirjoita(QStringLiteral("Tilausnumero"), Tilaus::VapaaTilauksenLaskuntunniste(), 2205,
                 Tallennuskomento::Tilaus);
    });
}

void AsetaLahetenumero()
{
    aseta(4071, "AsetaLahetenumero", [] {
        kirjoita(QStringLiteral("Lähetenumero"), Lahete::VapaaLahetteenLaskuntunniste(), 2205,
                 Tallennuskomento::Lahete);
    });
}

// An unknown or empty kind is treated as an invoice. The comparison is case-sensitive, and
// "lähete" needs QStringLiteral because its ä would be misread from UTF-8 bytes taken as Latin-1.
void AsetaNumeroLajille(const QString &laji)
{
    if (laji == QLatin1String("kuitti"))
        AsetaKuitinnumero();
    else if (laji == QLatin1String("tilaus"))
        AsetaTilausnumero();
    else if (laji == QStringLiteral("lähete"))
        AsetaLahetenumero();
    else
        AsetaLaskunnumero();
}

}  // namespace LsTiedosto
