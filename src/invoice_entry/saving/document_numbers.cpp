/*
 * Works out the number for a new document and shows it in the entry header. AsetaNumeroLajille()
 * picks the setter for a kind, the setter obtains the number inside aseta(), and kirjoita() puts
 * caption and number into the shared UserDataOts1 and adjusts the entry window. The number is
 * obtained before kirjoita() starts, so a failure while reading it leaves the header as it was.
 */
#include "invoice_entry/saving/document_numbers.h"

#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "invoice_entry/document/entry_document.h"
#include "invoice_entry/document/entry_screen.h"
#include "invoice_entry/saving/largest_invoice_number.h"
#include "orders/free_order_numbers.h"
#include "platform/forms/screen.h"

namespace LsTiedosto {

namespace {

const QString kModuuli = QStringLiteral("LsTiedosto");
using Tallennuskomento = LsLaskunSyotto::Laskuruutu::Tallennuskomento;

QString yritystiedosto(const char *nimi)
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QString::fromLatin1(nimi));
}

// Goes through qint64 because QString::number on a double keeps six significant digits: 1234567
// would come out as 1.23457e+06. Any fraction is cut off.
QString numeroTekstina(double luku)
{
    return QString::number(qint64(luku));
}

// Writes the caption and the number, refreshes the header and sets the window's view of the kind.
void kirjoita(const QString &otsikko, const QString &numero, int paneeli,
              Tallennuskomento tallennus)
{
    using LsGlobaalit::UserDataOts1;
    // An empty grid has no row 0 to write to, so its rows are created first; a filled one keeps
    // its other rows.
    if (UserDataOts1.MR() < 1)
        UserDataOts1.Alusta(LsGlobaalit::kOts1Rivit);
    UserDataOts1(0, 0) = otsikko;
    UserDataOts1(0, 1) = numero;
    UserDataOts1.Refresh();
    if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna())
        ikkuna->asetaLajinNakyma(paneeli, tallennus);
}

// Common frame of the four setters. The inner catch restores the mouse pointer and rethrows, so
// that the trap around it still receives the error with the setter's place and name.
template <class F>
void aseta(int paikka, const char *rutiini, F &&runko)
{
    VareZevYht2::trap({paikka, kModuuli, QString::fromLatin1(rutiini)}, {}, [&] {
        try {
            runko();
        } catch (...) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

}  // namespace

QString SuurinKuitinnumero()
{
    return VareZevYht2::trap({5008, kModuuli, QStringLiteral("SuurinKuitinnumero")}, {}, QString(),
                             [] { return VareZevYht2::fe_LueRivi(yritystiedosto("kuino.oma")); });
}

void AsetaLaskunnumero()
{
    aseta(5002, "AsetaLaskunnumero", [] {
        double n = LsGlobaalit::Val(VareZevYht2::fe_LueRivi(yritystiedosto("lsno.oma"))) + 1;
        // A result of 1 means the file gave 0, as when it is missing or empty, so the stored
        // invoices decide instead. "41" in the file gives 42; no file and a largest invoice of 120
        // gives 121; with no invoices either, the number stays 1.
        if (n == 1)
            n = LsGlobaalit::Val(SuurinLaskunnumero()) + 1;
        kirjoita(QStringLiteral("Laskun numero"), numeroTekstina(n), 2205, Tallennuskomento::Lasku);
    });
}

void AsetaKuitinnumero()
{
    aseta(5001, "AsetaKuitinnumero", [] {
        // The K is added after the sum, as text: 17 in the file gives "18K".
        const double n = LsGlobaalit::Val(SuurinKuitinnumero()) + 1;
        kirjoita(QStringLiteral("Kuitin numero"), numeroTekstina(n) + QStringLiteral("K"), 520,
                 Tallennuskomento::Lasku);
    });
}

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

void AsetaNumeroLajille(const QString &laji)
{
    // Any other text, the empty one included, is numbered as an invoice. "lähete" is not compared
    // through QLatin1String, which would misread the UTF-8 bytes of "ä".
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
