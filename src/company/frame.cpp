/*
 * Passes calls from the subsystems on to functions that the frame has registered. asetaPalvelut()
 * stores the set in one static structure, and each call looks its function up there at the moment
 * of use. A function not set raises std::logic_error through palvelu(), except that paaikkuna()
 * answers nullptr, and the two queries built on it do the same. The set must therefore be in place
 * before a switch or a dialog is asked for.
 */
#include "company/frame.h"

#include <stdexcept>
#include <string>

namespace Kehys {

namespace {

Palvelut &palvelut()
{
    // Made at the first call, so it exists even when another file's static initialisation asks for
    // it.
    static Palvelut p;
    return p;
}

// A service the frame has not set: a programming fault of the set-up, reported as one.
[[noreturn]] void puuttuu(const char *nimi)
{
    throw std::logic_error(std::string("Kehys: ") + nimi + " not set");
}

// Returns the same function object it was given, so that the caller can check and call in one
// expression. The name serves the error text only.
template <typename F>
F &palvelu(F &f, const char *nimi)
{
    if (!f)
        puuttuu(nimi);
    return f;
}

}  // namespace

void asetaPalvelut(const Palvelut &p)
{
    // The whole set is replaced: a function left empty in the new set counts as not set, even if
    // an earlier call had given it.
    palvelut() = p;
}

QMainWindow *paaikkuna()
{
    // Passing false asks for the window without loading it, so a mere query never opens it.
    return palvelut().paaikkuna ? palvelut().paaikkuna(false) : nullptr;
}

QMainWindow &ladattuPaaikkuna()
{
    // The result is dereferenced at once, so the registered function must return a window when it
    // is called with true.
    return *palvelu(palvelut().paaikkuna, "paaikkuna")(true);
}

QMdiArea *paaikkunanMdiAlue()
{
    // The window is asked first: while none is loaded the answer is nullptr, and a missing mdiAlue
    // is not noticed.
    return paaikkuna() ? palvelu(palvelut().mdiAlue, "mdiAlue")() : nullptr;
}

QMdiSubWindow *naytaLapsi(QWidget *ikkuna)
{
    return palvelu(palvelut().naytaLapsi, "naytaLapsi")(ikkuna);
}

QWidget *paaikkunanLapsi(const QString &nimi)
{
    // As with the MDI area, the child is looked for only when the main window is loaded.
    return paaikkuna() ? palvelu(palvelut().lapsi, "lapsi")(nimi) : nullptr;
}

void laitaLapsetAllekkain(QWidget *aktiiviseksi)
{
    palvelu(palvelut().laitaAllekkain, "laitaAllekkain")(aktiiviseksi);
}

platform::forms::CommonDialog &paaikkunanTiedostodialogi()
{
    return *palvelu(palvelut().tiedostodialogi, "tiedostodialogi")();
}

bool suljePaaikkunanLapset()
{
    return palvelu(palvelut().suljeLapset, "suljeLapset")();
}

bool suljePaaikkuna()
{
    return palvelu(palvelut().unload, "unload")();
}

void VaihdaTyovaihe(const QString &vaihe)
{
    palvelu(palvelut().vaihdaTyovaihe, "vaihdaTyovaihe")(vaihe);
}

void VaihdaPikakortistoValitusta()
{
    palvelu(palvelut().vaihdaPikakortistoValitusta, "vaihdaPikakortistoValitusta")();
}

void VaihdaTietokanta()
{
    palvelu(palvelut().vaihdaTietokanta, "vaihdaTietokanta")();
}

void VaihdaYritys()
{
    palvelu(palvelut().vaihdaYritys, "vaihdaYritys")();
}

void KaynnistaLaskunSyotto(const QString &tietokanta)
{
    palvelu(palvelut().kaynnistaLaskunSyotto, "kaynnistaLaskunSyotto")(tietokanta);
}

void KaynnistaPikakortistoValitusta()
{
    palvelu(palvelut().kaynnistaPikakortistoValitusta, "kaynnistaPikakortistoValitusta")();
}

QMenu *lisaaOhjevalikko(QMenuBar *valikkorivi, QWidget *omistaja)
{
    return palvelu(palvelut().lisaaOhjevalikko, "lisaaOhjevalikko")(valikkorivi, omistaja);
}

void Lopeta()
{
    palvelu(palvelut().lopeta, "lopeta")();
}

QString automaattisenVarmuudenKansio()
{
    return palvelu(palvelut().automaattisenVarmuudenKansio, "automaattisenVarmuudenKansio")();
}

void AvaaYrityksenReskontra(const QString &tietokanta)
{
    palvelu(palvelut().avaaYrityksenReskontra, "avaaYrityksenReskontra")(tietokanta);
}

void KirjaaViitesuoritukset(bool camt)
{
    palvelu(palvelut().kirjaaViitesuoritukset, "kirjaaViitesuoritukset")(camt);
}

void MaaritaViitesuoritustenTulosteet(QWidget *omistaja)
{
    palvelu(palvelut().maaritaViitesuoritustenTulosteet, "maaritaViitesuoritustenTulosteet")(omistaja);
}

void MaaritaKtlPalvelutunnus(QWidget *omistaja)
{
    palvelu(palvelut().maaritaKtlPalvelutunnus, "maaritaKtlPalvelutunnus")(omistaja);
}

void KarhuaEKirjeena(QWidget *omistaja)
{
    palvelu(palvelut().karhuaEKirjeena, "karhuaEKirjeena")(omistaja);
}

void KarhuaLaskuittain(QWidget *omistaja)
{
    palvelu(palvelut().karhuaLaskuittain, "karhuaLaskuittain")(omistaja);
}

void NaytaRahoitusennuste(QWidget *omistaja)
{
    palvelu(palvelut().naytaRahoitusennuste, "naytaRahoitusennuste")(omistaja);
}

void KatseleFinvoiceTiedostoa(QWidget *omistaja, const QString &tiedosto)
{
    palvelu(palvelut().katseleFinvoiceTiedostoa, "katseleFinvoiceTiedostoa")(omistaja, tiedosto);
}

void SuljeYritysLuetteloon()
{
    palvelu(palvelut().suljeYritysLuetteloon, "suljeYritysLuetteloon")();
}

}  // namespace Kehys
