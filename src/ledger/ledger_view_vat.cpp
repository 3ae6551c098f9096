/*
 * Adds the VAT commands to a ledger view window and hands the window's rows to the ALV routines.
 * lisaaKomennot builds the menus, whose actions lead to Paivakirja or mnuALVerittely_Click; both
 * stop when rivejaOn finds no rows. The rows are read through clones of the window's recordset.
 * The actions keep a plain pointer to the window, so they must not be triggered after it is gone.
 */
#include "ledger/ledger_view_vat.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "documents/document/vat_table_values.h"
#include "journals/vat_journal.h"
#include "journals/vat_list.h"
#include "journals/frmOtsikkoJaRajaus.h"
#include "ledger/frmRsNakyma.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace RsNakymanAlv {

namespace {

// These object names are given to the submenus in lisaaKomennot and searched for in
// naytaPaivakirjat, so both must use the same constants.
const char *const kTapahtumittain = "mnuTulostaALVerittely";
const char *const kYhteissummina = "mnuALVpvkYht";

// Only the object name tells the windows apart: a window with any other name is handled as the
// open-at-a-date one.
bool suoritukset(const frmRsNakyma &ikkuna) { return ikkuna.objectName() == QLatin1String("frmSuoritukset"); }

// False, after "Ei tulostettavaa.", when the window has no rows.
bool rivejaOn(frmRsNakyma &ikkuna)
{
    const platform::dao::Recordset &rs = ikkuna.dat.Recordset;
    if (rs.isOpen() && !(rs.Bof() && rs.Eof()))
        return true;
    platform::forms::MsgBox(QStringLiteral("Ei tulostettavaa."));
    return false;
}

// The window's invoices as the open-at breakdown reads them; the limit only when it is a date.
ALV::AvoimetPerPvm avoimetLaskut(frmRsNakyma &ikkuna, const QString &raja)
{
    ALV::AvoimetPerPvm avoimet;
    avoimet.pvm = VareZevYht2::pvmTekstista(raja.trimmed());
    platform::dao::Recordset rs = ikkuna.dat.Recordset.Clone();
    // Starts from the first row whatever row the window stands on. The caller has already checked
    // with rivejaOn that there is one.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        avoimet.laskut << ALV::AvoinLasku{rs.Fields["zLaskuntunniste"].Value().toString(),
                                          VareZevYht2::pvmTekstista(rs.Fields["zLaskun pvm"].Value().toString()),
                                          ALV::luku(rs.Fields["zAvoinna mk"].Value())};
    return avoimet;
}

}  // namespace

void lisaaKomennot(frmRsNakyma &ikkuna, const RsValikot::Komento &komento)
{
    frmRsNakyma *w = &ikkuna;
    struct Valikko {
        const char *nimi, *teksti, *tapa, *paperille, *leikepoydalle;
    };
    // Two summing ways times two outputs make four commands. "mnuTulostaALVyhtLeike", for example,
    // calls Paivakirja with "yhteissummina" and "leike". The actions copy tapa, since the loop's
    // variables are gone by the time of the click.
    for (const Valikko &v : {Valikko{kTapahtumittain, "Päiväkirja tapahtumittain (ALV-erittely)", "tapahtumittain",
                                     "mnuTulostaALVpvkPap", "mnuTulostaALVpvkLeike"},
                             Valikko{kYhteissummina, "Päiväkirja &yhteissummina (ALV-erittely)", "yhteissummina",
                                     "mnuTulostaALVyhtPap", "mnuTulostaALVyhtLeike"}}) {
        QMenu *alavalikko = RsValikot::alivalikko(ikkuna.mnuTulosta, v.nimi, QString::fromUtf8(v.teksti));
        const QString tapa = QString::fromLatin1(v.tapa);
        komento(alavalikko, v.paperille, QStringLiteral("&Paperille..."),
                [w, tapa] { Paivakirja(*w, tapa, QStringLiteral("paperi")); });
        komento(alavalikko, v.leikepoydalle, QStringLiteral("&Leikepöydälle"),
                [w, tapa] { Paivakirja(*w, tapa, QStringLiteral("leike")); });
    }
    if (!suoritukset(ikkuna))
        komento(ikkuna.mnuTulosta, "mnuALVerittely", QStringLiteral("&ALV-erittely..."),
                [w] { mnuALVerittely_Click(*w); });
}

void naytaPaivakirjat(frmRsNakyma &ikkuna, bool nakyvissa)
{
    // A submenu's entry is hidden through its menuAction, as a QMenu's own visibility concerns the
    // popup. A window without these submenus is passed over.
    for (const char *nimi : {kTapahtumittain, kYhteissummina})
        if (QMenu *v = ikkuna.findChild<QMenu *>(QString::fromLatin1(nimi)))
            v->menuAction()->setVisible(nakyvissa);
}

void Paivakirja(frmRsNakyma &ikkuna, const QString &tapa, const QString &tulostus)
{
    if (!rivejaOn(ikkuna))
        return;
    // The Laji tells the journal which kind of rows the clone holds, as the two windows differ in
    // what they list.
    ALV::AlvPaivakirjanIkkuna lahde{ikkuna.windowTitle(), ikkuna.dat.Recordset.Clone(),
                                    suoritukset(ikkuna) ? ALV::AlvPaivakirjanIkkuna::Laji::Suoritukset
                                                        : ALV::AlvPaivakirjanIkkuna::Laji::AvoimetPerPvm};
    ALV::alv_Paivakirja(lahde, tapa, tulostus);
}

void mnuALVerittely_Click(frmRsNakyma &ikkuna)
{
    // An error is reported by the menu command; the pointer is left normal all the same.
    struct Palautus {
        ~Palautus() { platform::forms::setMousePointer(platform::forms::vbDefault); }
    } palautus;
    if (!rivejaOn(ikkuna))
        return;
    frmOtsikkoJaRajaus &d = frmOtsikkoJaRajaus::lomake();
    d.setWindowTitle(ikkuna.windowTitle());
    d.txtOtsikko->setText(ikkuna.windowTitle());
    platform::forms::showModal(d);
    if (QmvAloitus::gPeruutettu)
        return;
    // Lets pending events, such as repainting where the dialog stood, run before the list is made.
    platform::forms::DoEvents();
    // The two dates of the call are passed null; the dialog's limit travels in the pvm of
    // avoimetLaskut instead.
    ALV::alv_ErittelyLista(d.txtOtsikko->text(), QDate(), QDate(), std::nullopt,
                           avoimetLaskut(ikkuna, d.txtLsPvmViimeistaan->text()));
}

}  // namespace RsNakymanAlv
