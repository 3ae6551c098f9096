// The entry window's "&Sarjalaskuta" submenu of the File menu (the invoice on screen made for every
// customer of a chosen register, with the same amount or with amounts from the customers' cards, or
// a multi-row invoice built for each customer) and "&Maksuerälaskutus...".
#include "invoice_entry/window/frmLasku.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/entry_globals.h"
#include "orders/frmSarjalaskunSelitemuodostus.h"
#include "orders/frmSarjalaskutusMonirivinen.h"
#include "orders/instalment_invoicing.h"
#include "orders/multirow_serial.h"
#include "orders/serial_invoicing.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Adds two commands to the File menu: a submenu with three kinds of serial invoicing, and the
// instalment invoicing. Each handler packs the window's save steps and its two new-invoice methods
// into a Ruutu and hands that to a run in Sarjalaskutus or Osamaksu, so the runs work through
// those callbacks. The serial handlers come from one factory and differ in the mode number alone.
// The File menu must exist beforehand, and so must mnuKeraily if the new entries are to stand
// above it; otherwise they go above the closing item.
void frmLasku::kytkeSarjalaskutus()
{
    QMenu *mnuTiedosto = menuBar->findChild<QMenu *>(QStringLiteral("mnuTiedosto"));
    mnuSarja = new QMenu(QStringLiteral("&Sarjalaskuta"), mnuTiedosto);
    mnuSarja->setObjectName(QStringLiteral("mnuSarja"));
    mnuSarja->menuAction()->setObjectName(QStringLiteral("mnuSarja"));
    // The instalment item is later inserted before this same anchor, so the order becomes submenu,
    // instalments, anchor.
    mnuTiedosto->insertMenu(mnuKeraily ? mnuKeraily->menuAction() : mnuTiedostoLopeta, mnuSarja);
    const auto komento = [this](const char *nimi, const QString &teksti) {
        QAction *a = mnuSarja->addAction(teksti);
        a->setObjectName(QString::fromLatin1(nimi));
        return a;
    };
    mnuTiedostoSarjalaskuta = komento("mnuTiedostoSarjalaskuta", QStringLiteral("&Sama summa kaikilta..."));
    mnuTiedSarja2 = komento("mnuTiedSarja2", QStringLiteral("&Asiakaskohtainen summa..."));
    mnuTiedSarjaMonirivinen =
        komento("mnuTiedSarjaMonirivinen", QStringLiteral("&Monirivinen lasku asiakaskortistosta..."));

    // The multi-row run is no mode of the template runs; it takes a value of its own here.
    constexpr int monirivinen = -1;
    // Builds the handler for one mode. Mode 0 shows no dialog and goes straight to Sarjalaskuta;
    // mode 2 asks through frmSarjalaskunSelitemuodostus first; monirivinen has its own dialog and
    // its own run. The routine name and the mode are copied into the handler because it lives on
    // after this method has returned.
    const auto ajo = [this](const char *rutiini, int tila) {
        const QString routine = QString::fromLatin1(rutiini);
        return [this, routine, tila] {
            VareZevYht2::trap({0, QStringLiteral("frmLasku"), routine}, {}, [&] {
                VarmistaGriditiedot();
                // Every save of the run makes a new invoice.
                LsGlobaalit::gDokumenttiLevylla = false;
                bool aloitetaan = true;
                // Cleared before the dialog opens, so that a cancel left over from an earlier
                // dialog is not taken as the answer to this one.
                QmvAloitus::gPeruutettu = false;
                if (tila == 2) {
                    frmSarjalaskunSelitemuodostus dialogi;
                    platform::forms::showModal(dialogi);
                    aloitetaan = !QmvAloitus::gPeruutettu;
                } else if (tila == monirivinen) {
                    frmSarjalaskutusMonirivinen dialogi;
                    platform::forms::showModal(dialogi);
                    aloitetaan = !QmvAloitus::gPeruutettu;
                }
                if (aloitetaan) {
                    // The run gets its callbacks in a fresh Ruutu per start; they capture the
                    // window, which must outlive the run.
                    Kerailylaskutus::Ruutu ruutu;
                    ruutu.siirrot = tallennuksenSiirrot();
                    ruutu.uusiLasku = [this] { return UusiLaskuSilmukassa(true); };
                    ruutu.uusiOletus = [this] { UusiLasku(); };
                    if (tila == monirivinen)
                        Sarjalaskutus::SarjalaskutaMonirivinen(ruutu);
                    else
                        Sarjalaskutus::Sarjalaskuta(ruutu, tila);
                }
                platform::forms::setMousePointer(platform::forms::vbDefault);
            });
            // Placed after the trapped body, so a cancelled dialog clears it too and the next run
            // starts without the old value.
            LsGlobaalit::gSamaMaksuehto.clear();
        };
    };
    connect(mnuTiedostoSarjalaskuta, &QAction::triggered, this, ajo("mnuTiedostoSarjalaskuta_Click", 0));
    connect(mnuTiedSarja2, &QAction::triggered, this, ajo("mnuTiedSarja2_Click", 2));
    connect(mnuTiedSarjaMonirivinen, &QAction::triggered, this, ajo("mnuTiedSarjaMonirivinen_Click", monirivinen));

    mnuOsamaksulaskutus = new QAction(QStringLiteral("&Maksuerälaskutus..."), mnuTiedosto);
    mnuOsamaksulaskutus->setObjectName(QStringLiteral("mnuOsamaksulaskutus"));
    mnuTiedosto->insertAction(mnuKeraily ? mnuKeraily->menuAction() : mnuTiedostoLopeta, mnuOsamaksulaskutus);
    // Same three callbacks as the serial runs, but there is no dialog at this level and
    // gDokumenttiLevylla is left as it was.
    connect(mnuOsamaksulaskutus, &QAction::triggered, this, [this] {
        VarmistaGriditiedot();
        Kerailylaskutus::Ruutu ruutu;
        ruutu.siirrot = tallennuksenSiirrot();
        ruutu.uusiLasku = [this] { return UusiLaskuSilmukassa(true); };
        ruutu.uusiOletus = [this] { UusiLasku(); };
        Osamaksu::Maksuerailaskuta(ruutu);
        platform::forms::setMousePointer(platform::forms::vbDefault);
        LsGlobaalit::gSamaMaksuehto.clear();
    });
}
