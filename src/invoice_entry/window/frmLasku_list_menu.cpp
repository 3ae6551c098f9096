// The list commands of the entry window's "T&ulosta" menu: the invoice lists of the work session,
// of today and of a period, with and without our reference, the invoice list of a period on the
// screen, the cash-sales lists of the session and of a period, the daily totals of both, and the
// VAT breakdown lists of the invoices or the cash sales of the session or of a period. Each command asks its title or period, makes the selection and hands both to the
// lists of journals/.
#include "company/frmJakso.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "journals/frmOtsikko.h"
#include "journals/invoice_lists.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QLineEdit>
#include <QMenu>

using LsTulosta::Listavalinta;

namespace {

// The module name given to the error trap of each list command, beside the command's own routine
// name.
const QString kListakomentojenModuuli = QStringLiteral("frmLasku");

// The answer of the period dialog: both end dates and the heading as it stood when the dialog
// closed.
struct Listajakso {
    QDate alku, loppu;
    QString otsikko;
};

// The period dialog for the list kind, captioned; nothing when it was cancelled.
std::optional<Listajakso> kysyListanJakso(const QString &kuvateksti, const QString &listanLaji)
{
    // The dialog is one shared instance, so the caption and the purpose are set anew before each
    // showing.
    frmJakso &jakso = frmJakso::instance();
    jakso.setWindowTitle(kuvateksti);
    // Must be set before the dialog is shown, and it stays set afterwards: tulostaLista hands the
    // same global to the daily lists.
    LsGlobaalit::gJaksonTarkoitus = listanLaji;
    QmvAloitus::gPeruutettu = true;  // the close box cancels too
    platform::forms::showModal(jakso);
    // The flag was raised before the dialog opened, so an answer counts only if the flag was
    // cleared while it was open.
    if (QmvAloitus::gPeruutettu)
        return std::nullopt;
    // The dates are converted from the boxes' text and passed on without a check of their order
    // here.
    return Listajakso{VareZevYht2::pvmTekstista(jakso.txtAlku->text()),
                      VareZevYht2::pvmTekstista(jakso.txtLoppu->text()), jakso.txtOtsikko->text()};
}

// The base selection of invoices for the period lists and today's list; dates are added with
// jaksolta. Both the state and the receipt condition are set, so receipts are ruled out
// explicitly.
Listavalinta laskujenValinta()
{
    Listavalinta v;
    v.tilat = Listavalinta::Tilat::Laskut;
    v.kuitit = Listavalinta::Kuitit::EiKuitteja;
    return v;
}

// The counterpart of laskujenValinta for cash sales, used with a session or with a period.
Listavalinta kuittienValinta()
{
    Listavalinta v;
    v.tilat = Listavalinta::Tilat::Kuitit;
    v.kuitit = Listavalinta::Kuitit::VainKuitit;
    return v;
}

// Works on its own copy of the selection, so it can be wrapped around a base selection in one
// expression. The same date at both ends selects a single day.
Listavalinta jaksolta(Listavalinta v, const QDate &alku, const QDate &loppu)
{
    v.alku = alku;
    v.loppu = loppu;
    return v;
}

// Today comes from the program's own nykyhetki, so the today lists share its notion of the current
// time.
QDate listojenTanaan()
{
    return VareZevYht2::nykyhetki().date();
}

}  // namespace

// The list commands end here once they have a heading and a selection, which makes this the one
// place where a kind of list is tied to its routine. A new Listalaji needs a case here, or its
// command does nothing.
void frmLasku::tulostaLista(Listalaji laji, const QString &otsikko, const LsTulosta::Listavalinta &valinta)
{
    // When this hook is set it receives the call in place of the list routine, so nothing is
    // printed or shown from here.
    if (listaKokeessa) {
        listaKokeessa(laji, otsikko, valinta);
        return;
    }
    switch (laji) {
    case Listalaji::Laskut:
        LsTulosta::TulostaKasireskontraLista(otsikko, valinta);
        break;
    case Listalaji::LaskutAf:
        LsTulosta::TulostaKasireskontraListaAf(otsikko, valinta);
        break;
    case Listalaji::Ruudulle:
        // The list on the screen takes no heading, so the one given is dropped.
        LsTulosta::LaskutuslistaRuudulle(valinta);
        break;
    case Listalaji::Kateis:
        LsTulosta::TulostaKateisLista(otsikko, valinta);
        break;
    case Listalaji::Paivittain:
        // Invoices and cash sales share this routine. The purpose left by kysyListanJakso,
        // "LaskutusPaivittain" or "KateisPaivittain", goes along as the third argument, so the
        // period must have been asked for the same command just before.
        LsTulosta::TulostaKateisPaivittain(otsikko, valinta, LsGlobaalit::gJaksonTarkoitus);
        break;
    case Listalaji::Alv:
        LsTulosta::TulostaALVerittelyListaGeneerinen(otsikko, valinta);
        break;
    }
}

// Builds the three list submenus into mnuTulosta. That menu and mnuTulostaTilauskanta must exist
// already, because the new entries are inserted in front of the latter.
void frmLasku::rakennaListavalikot()
{
    // Adds one command to a menu, stores its action through the reference into the window's member
    // and connects it. The handler outlives this call, so ajo is copied into it; rutiini is kept
    // as a bare pointer and must therefore be a string literal.
    const auto komento = [this](QMenu *valikko, QAction *&toiminto, const char *nimi, const QString &teksti,
                                const char *rutiini, std::function<void()> ajo) {
        toiminto = valikko->addAction(teksti);
        toiminto->setObjectName(QString::fromLatin1(nimi));
        connect(toiminto, &QAction::triggered, this, [rutiini, ajo] {
            // Yields true when ajo returns normally, which includes a cancelled dialog, and the
            // false given as the fallback when the command failed.
            const bool ok = VareZevYht2::trap({0, kListakomentojenModuuli, QString::fromLatin1(rutiini)}, {}, false, [&] {
                ajo();
                return true;
            });
            // A list that failed midway may have left a busy pointer on the screen.
            if (!ok)
                platform::forms::setMousePointer(platform::forms::vbDefault);
        });
    };

    mnuLaskutuslista = new QMenu(QStringLiteral("La&skutuslista"), mnuTulosta);
    mnuLaskutuslista->setObjectName(QStringLiteral("mnuLaskutuslista"));
    // The submenu's action carries the same object name as the submenu, so either can be looked up
    // by it.
    mnuLaskutuslista->menuAction()->setObjectName(QStringLiteral("mnuLaskutuslista"));
    mnuTulosta->insertMenu(mnuTulostaTilauskanta, mnuLaskutuslista);
    // The separator is kept as the anchor for the next two submenus. Inserted before it in turn,
    // they give the order invoice lists, cash sales, VAT lists, separator, mnuTulostaTilauskanta.
    QAction *listojenLoppu = mnuTulosta->insertSeparator(mnuTulostaTilauskanta);

    komento(mnuLaskutuslista, mnuTulostaListaIstunto, "mnuTulostaListaIstunto", QStringLiteral("&Nyt laskutetuista"),
            "mnuTulostaListaIstunto_Click", [this] {
                // The proposed heading ends in the session's identifier; an empty result means
                // that the question was cancelled and nothing is listed.
                const auto otsikko = frmOtsikko::kysy(QStringLiteral("Laskutuslista nyt laskutetuista"),
                                                      QStringLiteral("Laskutuslista ") + QmvAloitus::gNykyinenIstunto);
                if (!otsikko)
                    return;
                // Limited by the session instead of dates, so jaksolta is not used and the receipt
                // condition keeps its default.
                Listavalinta v;
                v.tilat = Listavalinta::Tilat::Laskut;
                v.istunto = QmvAloitus::gNykyinenIstunto;
                tulostaLista(Listalaji::Laskut, *otsikko, v);
            });
    komento(mnuLaskutuslista, mnuTulostaTanaanLaskutetut, "mnuTulostaTanaanLaskutetut",
            QStringLiteral("&Tänään laskutetuista"), "mnuTulostaTanaanLaskutetut_Click", [this] {
                // No period dialog runs for this command, so the purpose it would have set is set
                // here.
                LsGlobaalit::gJaksonTarkoitus = QStringLiteral("Laskujen käsiresk");
                // Read once and used for the heading and both ends of the period, so they agree
                // even if midnight passes in between.
                const QDate t = listojenTanaan();
                tulostaLista(Listalaji::Laskut, QStringLiteral("Laskutetut ") + VareZevYht2::pvmTekstina(t),
                             jaksolta(laskujenValinta(), t, t));
            });
    komento(mnuLaskutuslista, mnuTulostaListaJakso, "mnuTulostaListaJakso", QStringLiteral("Valitulta &jaksolta..."),
            "mnuTulostaListaJakso_Click", [this] {
                const auto j = kysyListanJakso(QStringLiteral("Laskutuslista valitulta jaksolta"),
                                               QStringLiteral("Laskujen käsiresk"));
                // A cancelled dialog gives no value, and the command ends without a list.
                if (j)
                    tulostaLista(Listalaji::Laskut, j->otsikko, jaksolta(laskujenValinta(), j->alku, j->loppu));
            });
    komento(mnuLaskutuslista, mnuValitultaJaksoltaRuudulle, "mnuValitultaJaksoltaRuudulle",
            QStringLiteral("Valitulta jaksolta &ruudulle..."), "mnuValitultaJaksoltaRuudulle_Click", [this] {
                const auto j = kysyListanJakso(QStringLiteral("Laskutuslista valitulta jaksolta ruudulle"),
                                               QStringLiteral("Laskujen käsiresk"));
                // The dialog's heading is not used here; only its dates matter.
                if (j)
                    tulostaLista(Listalaji::Ruudulle, QString(), jaksolta(laskujenValinta(), j->alku, j->loppu));
            });
    // In spite of the "Istunto" in the action's name the selection goes by today's date, not by
    // the session. The routine name reported on an error also differs from the object name.
    komento(mnuLaskutuslista, mnuTulostaListaIstuntoAf, "mnuTulostaListaIstuntoAf",
            QStringLiteral("Tä&nään laskutetuista (viitteemme)"), "mnuTulostaTanaanLaskutetutAf_Click", [this] {
                LsGlobaalit::gJaksonTarkoitus = QStringLiteral("Laskujen käsiresk");
                const QDate t = listojenTanaan();
                // Only receipts are ruled out; the state condition keeps its default, unlike in
                // laskujenValinta.
                Listavalinta v;
                v.kuitit = Listavalinta::Kuitit::EiKuitteja;
                tulostaLista(Listalaji::LaskutAf, QStringLiteral("Laskutetut ") + VareZevYht2::pvmTekstina(t),
                             jaksolta(v, t, t));
            });
    komento(mnuLaskutuslista, mnuTulostaListaJaksoAf, "mnuTulostaListaJaksoAf",
            QStringLiteral("Valitulta j&aksolta (viitteemme)"), "mnuTulostaListaJaksoAf_Click", [this] {
                const auto j = kysyListanJakso(QStringLiteral("Laskutuslista (viitteemme) valitulta jaksolta"),
                                               QStringLiteral("Laskujen käsiresk"));
                if (!j)
                    return;
                // The same selection as in today's list with our reference, with the dates taken
                // from the dialog.
                Listavalinta v;
                v.kuitit = Listavalinta::Kuitit::EiKuitteja;
                tulostaLista(Listalaji::LaskutAf, j->otsikko, jaksolta(v, j->alku, j->loppu));
            });
    komento(mnuLaskutuslista, mnuLaskutuslistaPaivittain, "mnuLaskutuslistaPaivittain",
            QStringLiteral("Päivittäin jaksolta"), "mnuLaskutuslistaPaivittain_Click", [this] {
                // This purpose text reaches the daily list through the global, so it has to differ
                // from the one used for cash sales.
                const auto j = kysyListanJakso(QStringLiteral("Laskutuslista päivittäin valitulta jaksolta"),
                                               QStringLiteral("LaskutusPaivittain"));
                if (j)
                    tulostaLista(Listalaji::Paivittain, j->otsikko, jaksolta(laskujenValinta(), j->alku, j->loppu));
            });

    mnuKateismyyntilista = new QMenu(QStringLiteral("&Käteismyyntilista"), mnuTulosta);
    mnuKateismyyntilista->setObjectName(QStringLiteral("mnuKateismyyntilista"));
    mnuKateismyyntilista->menuAction()->setObjectName(QStringLiteral("mnuKateismyyntilista"));
    // Goes before the separator, so it lands after the invoice lists.
    mnuTulosta->insertMenu(listojenLoppu, mnuKateismyyntilista);
    komento(mnuKateismyyntilista, mnuTulostaKateislistaIstunto, "mnuTulostaKateislistaIstunto",
            QStringLiteral("&Nyt kirjoitetuista"), "mnuTulostaKateislistaIstunto_Click", [this] {
                const auto otsikko = frmOtsikko::kysy(QStringLiteral("Lista tämänkertaisista käteismyynneistä"),
                                                      QStringLiteral("Käteismyyntilista ") + QmvAloitus::gNykyinenIstunto);
                if (!otsikko)
                    return;
                // Starts from the receipt selection and narrows it to the session; no dates are
                // set.
                Listavalinta v = kuittienValinta();
                v.istunto = QmvAloitus::gNykyinenIstunto;
                tulostaLista(Listalaji::Kateis, *otsikko, v);
            });
    komento(mnuKateismyyntilista, mnuTulostaKateislistaJakso, "mnuTulostaKateislistaJakso",
            QStringLiteral("Valitulta &jaksolta..."), "mnuTulostaKateislistaJakso_Click", [this] {
                const auto j = kysyListanJakso(QStringLiteral("Käteismyyntilista valitulta jaksolta"),
                                               QStringLiteral("Kuittien käsiresk"));
                if (j)
                    tulostaLista(Listalaji::Kateis, j->otsikko, jaksolta(kuittienValinta(), j->alku, j->loppu));
            });
    komento(mnuKateismyyntilista, mnuKateisPaivittain, "mnuKateisPaivittain", QStringLiteral("&Päivittäin jaksolta..."),
            "mnuKateisPaivittain_Click", [this] {
                // The cash-sales counterpart of the daily invoice list: the same routine, told
                // apart by this purpose and by the receipt selection.
                const auto j = kysyListanJakso(QStringLiteral("Käteismyyntilista päivittäin valitulta jaksolta"),
                                               QStringLiteral("KateisPaivittain"));
                if (j)
                    tulostaLista(Listalaji::Paivittain, j->otsikko, jaksolta(kuittienValinta(), j->alku, j->loppu));
            });

    mnuAlvErittelylista = new QMenu(QStringLiteral("&ALV-erittelylista"), mnuTulosta);
    mnuAlvErittelylista->setObjectName(QStringLiteral("mnuAlvErittelylista"));
    mnuAlvErittelylista->menuAction()->setObjectName(QStringLiteral("mnuAlvErittelylista"));
    mnuTulosta->insertMenu(listojenLoppu, mnuAlvErittelylista);
    // Adds a submenu under the VAT lists and gives the submenu and its action the same object
    // name, as is done for the three main submenus.
    const auto alvRyhma = [this](const QString &teksti, const char *nimi) {
        QMenu *m = mnuAlvErittelylista->addMenu(teksti);
        m->setObjectName(QString::fromLatin1(nimi));
        m->menuAction()->setObjectName(QString::fromLatin1(nimi));
        return m;
    };
    QMenu *alvLaskut = alvRyhma(QStringLiteral("&Laskutetuista"), "mnuALVlaskut");
    QMenu *alvKateis = alvRyhma(QStringLiteral("&Käteismyynnistä"), "mnuALVkateis");
    // The session's documents; invoices or receipts by the "K" ending the number.
    const auto alvIstunnosta = [this](Listavalinta::Kuitit kuitit, const QString &kuvateksti, const QString &ehdotus) {
        // The identifier is appended directly, so the proposed text has to end in a space:
        // "ALV-erittely, laskutetut " followed by the session.
        const auto otsikko = frmOtsikko::kysy(kuvateksti, ehdotus + QmvAloitus::gNykyinenIstunto);
        if (!otsikko)
            return;
        // The state condition stays at its default; kuitit alone separates invoices from cash
        // sales in the VAT lists.
        Listavalinta v;
        v.istunto = QmvAloitus::gNykyinenIstunto;
        v.kuitit = kuitit;
        tulostaLista(Listalaji::Alv, *otsikko, v);
    };
    // The period counterpart of alvIstunnosta. Here laji is the purpose handed to the period
    // dialog, not a Listalaji.
    const auto alvJaksolta = [this](Listavalinta::Kuitit kuitit, const QString &kuvateksti, const QString &laji) {
        const auto j = kysyListanJakso(kuvateksti, laji);
        if (!j)
            return;
        Listavalinta v;
        v.kuitit = kuitit;
        tulostaLista(Listalaji::Alv, j->otsikko, jaksolta(v, j->alku, j->loppu));
    };
    // The helper is captured by value, since it is a local of this function and the command runs
    // long after the function has returned. It holds nothing but the window's pointer.
    komento(alvLaskut, mnuTulostaALVlaskutIstunto, "mnuTulostaALVlaskutIstunto", QStringLiteral("&Nyt laskutetuista"),
            "mnuTulostaALVlaskutIstunto_Click", [alvIstunnosta] {
                alvIstunnosta(Listavalinta::Kuitit::EiKuitteja, QStringLiteral("ALV-erittely nyt laskutetuista"),
                              QStringLiteral("ALV-erittely, laskutetut "));
            });
    komento(alvLaskut, mnuTulostaALVlaskutJakso, "mnuTulostaALVlaskutJakso", QStringLiteral("Valitulta &jaksolta..."),
            "mnuTulostaALVlaskutJakso_Click", [alvJaksolta] {
                alvJaksolta(Listavalinta::Kuitit::EiKuitteja, QStringLiteral("Laskutettujen ALV-erittely valitulta jaksolta"),
                            QStringLiteral("Laskujen ALV"));
            });
    komento(alvKateis, mnuTulostaALVkateisIstunto, "mnuTulostaALVkateisIstunto", QStringLiteral("&Nyt kirjoitetuista"),
            "mnuTulostaALVkateisIstunto_Click", [alvIstunnosta] {
                alvIstunnosta(Listavalinta::Kuitit::VainKuitit,
                              QStringLiteral("ALV-erittely tämänkertaisista käteismyynneistä"),
                              QStringLiteral("ALV-erittely, käteismyynnit "));
            });
    // Differs from the invoice command above in the receipt condition and in the purpose given to
    // the dialog, besides the texts.
    komento(alvKateis, mnuTulostaALVkateisJakso, "mnuTulostaALVkateisJakso", QStringLiteral("Valitulta &jaksolta..."),
            "mnuTulostaALVkateisJakso_Click", [alvJaksolta] {
                alvJaksolta(Listavalinta::Kuitit::VainKuitit,
                            QStringLiteral("Käteismyynnin ALV-erittely valitulta jaksolta"),
                            QStringLiteral("Kuittien ALV"));
            });
}
