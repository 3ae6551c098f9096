#pragma once
// The runs over stored invoices (three transfer forms a sheet, the e-mail run and the batch print):
// the invoices of a number range, receipts left out, each loaded onto the entry screen as it was
// stored (gEraAjo and gUudelleentulostus set: its own number and date, nothing prepared for a
// save) and handed to the run, which prints it. Nothing is saved.
//
//   LsTulosta::Laskuajo ajo;
//   ajo.eka = d.txtEkaLsno->text(); ajo.vika = d.txtVikaLsno->text();
//   ajo.kasittele = [&](const LsTulosta::TallennettuLasku &) { ikkuna.TulostaLasku(true); };
//   ajo.viimeistele = [&] { ikkuna.TulostaLasku(true); };
//   LsTulosta::KayTallennetutLaskut(ajo);
#include <QString>
#include <functional>
#include <vector>

namespace LsTulosta {

// A stored invoice as the run meets it (its Laskuotsikot row).
struct TallennettuLasku {
    QString tunniste;       // Laskuntunniste
    QString numero;         // Laskunnumero
    QString asiakasnumero;
    QString laskutusnimi;
};

enum class Numerojarjestys { Arvo, Teksti };

// The invoices of the invoicing database whose number's value lies between the whole value of
// `eka` and the value of `vika` (both included), numbers ending in "K" (receipts) left out, in
// the order of the numbers' values or of the numbers as text. With `kuititKRajoilla`, when both
// ends end in "K" the receipts of the range are taken instead.
std::vector<TallennettuLasku> laskutValilla(const QString &tietokanta, const QString &eka, const QString &vika,
                                            Numerojarjestys jarjestys, bool kuititKRajoilla = false);

struct Laskuajo {
    QString eka, vika;
    Numerojarjestys jarjestys = Numerojarjestys::Arvo;
    bool kuititKRajoilla = false;  // a range "5K" … "9K" takes the receipts (the batch print)
    // Whether the invoice is loaded and handed on; every invoice when not set.
    std::function<bool(const TallennettuLasku &)> otetaanko;
    // The invoice is on the entry screen.
    std::function<void(const TallennettuLasku &)> kasittele;
    // Finishes the layout that paused at @VAIHTO (gKeskenerainenAjo is then "1235").
    std::function<void()> viimeistele;
};

// Runs over the range of the open invoicing database. The number of invoices handed on. Every end
// clears gEraAjo and gUudelleentulostus; the normal end finishes a layout paused at @VAIHTO, an
// error gives it up and goes on to the caller.
int KayTallennetutLaskut(const Laskuajo &ajo);

}  // namespace LsTulosta
