// The entry window's file commands: the File menu's order, delivery-note and transfer-file
// submenus, the order program's hand-off, opening by kind, the unsaved-changes question and the window's close, the "Työ&vaihe"
// and "&Yritys" menus, and the e-invoice, letter and attachment-folder commands.
#include "invoice_entry/window/frmLasku.h"

#include "foundation/session_globals.h"
#include "foundation/run_later.h"
#include "company/frame.h"
#include "einvoice/frmSenderInfo.h"
#include "einvoice/frmXmlFinvoice.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "documents/stored/attachment_folder.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "documents/document/entry_rounding.h"
#include "documents/saving/save_document.h"
#include "invoice_entry/window/frmSiirtoTuo.h"
#include "invoice_entry/window/frmSiirtoVie.h"
#include "letters/frmXmleKirje.h"
#include "letters/frmrahoitusyhtio.h"
#include "orders/order_handoff.h"
#include "orders/order_lists.h"
#include "orders/order_save.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace forms = platform::forms;
using namespace LsGlobaalit;

namespace {

const QString kModuuli = QStringLiteral("frmLasku");

bool tilaus()
{
    return gNykyinenVaihe == QLatin1String("tilaus");
}

bool lahete()
{
    return gNykyinenVaihe == QStringLiteral("lähete");
}

QAction *komento(QMenu *valikko, const char *nimi, const QString &teksti)
{
    QAction *a = valikko->addAction(teksti);
    a->setObjectName(QString::fromLatin1(nimi));
    return a;
}

QMenu *alivalikko(QMenu *valikko, QAction *ennen, const char *nimi, const QString &teksti)
{
    auto *m = new QMenu(teksti, valikko);
    m->setObjectName(QString::fromLatin1(nimi));
    m->menuAction()->setObjectName(QString::fromLatin1(nimi));
    valikko->insertMenu(ennen, m);
    return m;
}

QMenu *valikkoRivilla(QMenuBar *rivi, QAction *ennen, const char *nimi, const QString &teksti)
{
    auto *m = new QMenu(teksti, rivi);
    m->setObjectName(QString::fromLatin1(nimi));
    m->menuAction()->setObjectName(QString::fromLatin1(nimi));
    rivi->insertMenu(ennen, m);
    return m;
}

// The unsaved-changes question of the kind on screen, and the save on Yes. True when the command
// that asked may go on: after No, or after Yes once the document is stored. Peruuta (also Escape
// and the box's close box) keeps the document on screen, and so does a save that did not happen
// (declined, refused or failed). The save moves what `siirrot` holds.
bool kysyTallennus(const LsLaskunSyotto::Siirrot &siirrot)
{
    QString kysymys;
    if (gNykyinenVaihe == QLatin1String("kuitti"))
        kysymys = QStringLiteral("Kuittia");
    else if (tilaus())
        kysymys = QStringLiteral("Tilausta");
    else if (lahete())
        kysymys = QStringLiteral("Lähetettä");
    else
        kysymys = QStringLiteral("Laskua");
    kysymys += QStringLiteral(" ei ole tallennettu viimeisimpien muutosten jälkeen. Tallennetaanko ennen poistumista?");
    const int vastaus = forms::MsgBox(kysymys, forms::vbYesNoCancel);
    if (vastaus == forms::vbNo)
        return true;
    if (vastaus != forms::vbYes)
        return false;
    if (!LsLaskunSyotto::ostajatonLaskuHyvaksytaan())
        return false;
    const bool tallennettu = Tilaus::TallennaRuudunAsiakirja(siirrot);
    gTallennusPeruttu = false;
    return tallennettu;
}

}  // namespace

bool frmLasku::TarkistaTallennus()
{
    if (!gLaskuMuuttunut || onkoTyhja())
        return true;
    return kysyTallennus(tallennuksenSiirrot());
}

void frmLasku::closeEvent(QCloseEvent *event)
{
    // Form_QueryUnload: asked whenever the document has changed, an empty one too. Peruuta keeps the
    // window and its document; a window closed through its frame and then by the main window asks once.
    if (gLaskuMuuttunut && !m_sulkemisestaKysytty) {
        if (!kysyTallennus(tallennuksenSiirrot())) {
            event->ignore();
            return;
        }
        m_sulkemisestaKysytty = true;
    }
    event->accept();
}

void frmLasku::kytkeTiedostokomennot()
{
    QMenu *mnuTiedosto = menuBar->findChild<QMenu *>(QStringLiteral("mnuTiedosto"));

    // "T&ilaus" and "Lä&hete" take the kinds' save items of the File menu into submenus of their own.
    mnuTiedostoTilaus = alivalikko(mnuTiedosto, mnuTiedostoTallennaTilaus, "mnuTiedostoTilaus", QStringLiteral("T&ilaus"));
    mnuTiedostoLahete = alivalikko(mnuTiedosto, mnuTiedostoTallennaTilaus, "mnuTiedostoLahete", QStringLiteral("Lä&hete"));
    mnuTiedosto->removeAction(mnuTiedostoTallennaTilaus);
    mnuTiedosto->removeAction(mnuTiedostoTallennaLahete);
    mnuTiedostoAvaaTilaus = komento(mnuTiedostoTilaus, "mnuTiedostoAvaaTilaus", QStringLiteral("&Avaa..."));
    mnuTiedostoTallennaTilaus->setText(QStringLiteral("&Tallenna"));
    mnuTiedostoTilaus->addAction(mnuTiedostoTallennaTilaus);
    mnuTilausPoista = komento(mnuTiedostoTilaus, "mnuTilausPoista", QStringLiteral("&Poista..."));
    mnuTiedostoAvaaLahete = komento(mnuTiedostoLahete, "mnuTiedostoAvaaLahete", QStringLiteral("&Avaa..."));
    mnuTiedostoTallennaLahete->setText(QStringLiteral("Talle&nna"));
    mnuTiedostoLahete->addAction(mnuTiedostoTallennaLahete);
    mnuLahetePoista = komento(mnuTiedostoLahete, "mnuLahetePoista", QStringLiteral("&Poista..."));
    // The stored orders and delivery notes: the open commands first offer to save the screen.
    const auto listaan = [this](QAction *a, const char *rutiini, void (*avaa)(), bool tarkista) {
        const QString routine = QString::fromLatin1(rutiini);
        connect(a, &QAction::triggered, this, [this, routine, avaa, tarkista] {
            VareZevYht2::trap({0, kModuuli, routine}, {}, [&] {
                if (!tarkista || TarkistaTallennus())
                    avaa();
            });
        });
    };
    listaan(mnuTiedostoAvaaTilaus, "mnuTiedostoAvaaTilaus_Click", &Tilaus::AvaaTilaus, true);
    listaan(mnuTilausPoista, "mnuTilausPoista_Click", &Tilaus::PoistaTilaus, false);
    listaan(mnuTiedostoAvaaLahete, "mnuTiedostoAvaaLahete_Click", &Lahete::AvaaLahete, true);
    listaan(mnuLahetePoista, "mnuLahetePoista_Click", &Lahete::PoistaLahete, false);

    mnuSiirtotiedosto = alivalikko(mnuTiedosto, mnuTiedostoLopeta, "mnuSiirtotiedosto", QStringLiteral("Siirtotie&dosto"));
    mnuSiirtotiedostoVie = komento(mnuSiirtotiedosto, "mnuSiirtotiedostoVie", QStringLiteral("&Vie..."));
    mnuSiirtotiedostoTuo = komento(mnuSiirtotiedosto, "mnuSiirtotiedostoTuo", QStringLiteral("&Tuo..."));
    mnuTiedosto->insertSeparator(mnuTiedostoLopeta);
    connect(mnuSiirtotiedostoVie, &QAction::triggered, this, [this] {
        frmSiirtoVie ikkuna(this);
        forms::showModal(ikkuna);
    });
    connect(mnuSiirtotiedostoTuo, &QAction::triggered, this, [this] {
        frmSiirtoTuo ikkuna(this);
        forms::showModal(ikkuna);
    });

    // "&Avaa..." opens a stored document of the kind on screen.
    connect(cmdAvaa, &QPushButton::clicked, this, [this] {
        if (tilaus())
            mnuTiedostoAvaaTilaus->trigger();
        else if (lahete())
            mnuTiedostoAvaaLahete->trigger();
        else
            mnuTiedostoAvaaLasku->trigger();
    });
    connect(cmdTilaustenkasittelysta, &QPushButton::clicked, this, [] { WINZEstaPirvanen::WINZEsta(); });

    // "Työ&vaihe" and "&Yritys", before the window menu.
    QMenu *mnuIkkuna = menuBar->findChild<QMenu *>(QStringLiteral("mnuIkkuna"));
    QAction *ikkunaValikko = mnuIkkuna ? mnuIkkuna->menuAction() : nullptr;
    using namespace QmvAloitus;
    mnuTyovaihe = valikkoRivilla(menuBar, ikkunaValikko, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    const auto lisaaVaihto = [this](QAction *&kohta, QMenu *valikko, const char *nimi, const QString &teksti,
                                    const char *rutiini, std::function<void()> vaihda) {
        kohta = komento(valikko, nimi, teksti);
        const QString routine = QString::fromLatin1(rutiini);
        connect(kohta, &QAction::triggered, this, [routine, vaihda] {
            myohemmin([routine, vaihda] {
                VareZevYht2::trap({4261, kModuuli, routine}, {}, [&] {
                    try {
                        vaihda();
                    } catch (...) {
                        forms::setMousePointer(forms::vbDefault);
                        throw;
                    }
                });
            });
        });
    };
    // A phase switch: the hourglass while the main window goes and the phase starts.
    const auto vaiheeseen = [](const QString &vaihe) {
        return [vaihe] {
            forms::setMousePointer(forms::vbHourglass);
            Kehys::VaihdaTyovaihe(vaihe);
            forms::setMousePointer(forms::vbDefault);
        };
    };
    lisaaVaihto(mnuTyovaiheAsiakaskortisto, mnuTyovaihe, "mnuTyovaiheAsiakaskortisto", QStringLiteral("&Asiakaskortisto"),
                "mnuTyovaiheAsiakaskortisto_Click", vaiheeseen(QStringLiteral("ak")));
    lisaaVaihto(mnuTyovaiheTuotekortisto, mnuTyovaihe, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"),
                "mnuTyovaiheTuotekortisto_Click", vaiheeseen(QStringLiteral("tk")));
    lisaaVaihto(mnuTyovaiheMyyntireskontra, mnuTyovaihe, "mnuTyovaiheMyyntireskontra", QStringLiteral("&Myyntireskontra"),
                "mnuTyovaiheMyyntireskontra_Click", vaiheeseen(QStringLiteral("rs")));
    mnuPikakortisto = mnuTyovaihe->addMenu(QStringLiteral("&Pikakortisto"));
    mnuPikakortisto->setObjectName(QStringLiteral("mnuPikakortisto"));
    mnuPikakortisto->menuAction()->setObjectName(QStringLiteral("mnuPikakortisto"));
    lisaaVaihto(mnuPikakortistoTasta, mnuPikakortisto, "mnuPikakortistoTasta",
                QStringLiteral("&Tästä laskutustietokannasta..."), "mnuPikakortistoTasta_Click",
                [] { Kehys::VaihdaTyovaihe(QStringLiteral("pk")); });
    // It asks for the database itself; the main window stays until one is chosen.
    lisaaVaihto(mnuPikakortistoValitusta, mnuPikakortisto, "mnuPikakortistoValitusta",
                QStringLiteral("&Valitusta tietokannasta..."), "mnuPikakortistoValitusta_Click",
                [] { Kehys::KaynnistaPikakortistoValitusta(); });
    mnuYritys = valikkoRivilla(menuBar, ikkunaValikko, "mnuYritys", QStringLiteral("&Yritys"));
    lisaaVaihto(mnuYritysVaihdaTietokanta, mnuYritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"),
                "mnuYritysVaihdaTietokanta_Click", [] { Kehys::VaihdaTietokanta(); });
    lisaaVaihto(mnuYritysVaihdaYritys, mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"),
                "mnuYritysVaihdaYritys_Click", [] { Kehys::VaihdaYritys(); });

    // "V&erkkolasku": the e-invoice, biller-notice and letter windows.
    mnuVerkkolasku = valikkoRivilla(menuBar, ikkunaValikko, "mnuVerkkolasku", QStringLiteral("V&erkkolasku"));
    mnuFinvoice = komento(mnuVerkkolasku, "mnuFinvoice", QStringLiteral("&Finvoice..."));
    mnuSenderInfo = komento(mnuVerkkolasku, "mnuSenderInfo", QStringLiteral("Laskuttajailmoitus (SenderInfo)..."));
    mnuVerkkolasku->addSeparator();
    mnuekirje = komento(mnuVerkkolasku, "mnuekirje", QStringLiteral("&eKirje..."));
    mnuLaskusaatavarahoitus =
        komento(mnuVerkkolasku, "mnuLaskusaatavarahoitus", QStringLiteral("&Laskusaatavarahoitus ..."));
    connect(mnuFinvoice, &QAction::triggered, this, [] { forms::showModal(frmXmlFinvoice::instance()); });
    connect(mnuSenderInfo, &QAction::triggered, this, [this] {
        frmSenderInfo ikkuna(this);
        forms::showModal(ikkuna);
    });
    connect(mnuLaskusaatavarahoitus, &QAction::triggered, this, [this] { frmrahoitusyhtio::nayta(this); });
    connect(mnuekirje, &QAction::triggered, this, [this] {
        frmXmleKirje ikkuna(this);
        forms::showModal(ikkuna);
    });

    connect(cmdFinvoice, &QPushButton::clicked, this, [this] { cmdFinvoice_Click(); });
    connect(cmdLiitekansio, &QPushButton::clicked, this, [this] { cmdLiitekansio_Click(); });
    cmdFinvoice->setText(QStringLiteral("Verkkolasku"));
    cmdLiitekansio->setText(QStringLiteral("Liit&ekansio"));
}

void frmLasku::cmdFinvoice_Click()
{
    // Only an invoice or receipt with rows and a billing name is saved; a zero total only after a
    // question. An order or delivery note is no e-invoice: nothing is saved, nothing asked.
    bool tallennetaan = !tilaus() && !lahete() && grdTuoterivit->RowCount() > 0 &&
                        !UserDataLaskOs.arvo(0).trimmed().isEmpty();
    if (tallennetaan && yleisVal(UserDataSummat.arvo(5)) == 0)
        tallennetaan = forms::MsgBox(QStringLiteral("Laskulla ei ole loppusummaa. Tallennetaanko silti"),
                                     forms::vbYesNo + forms::vbQuestion,
                                     QStringLiteral("Tallennetaanko nollalasku?")) == forms::vbYes;
    bool tallennettu = false;
    if (tallennetaan) {
        VarmistaGriditiedot();
        LsLaskunSyotto::EhdotaAsiakastietojenTallennusta();
        tallennettu = LsLaskunSyotto::TallennaLasku(tallennuksenSiirrot());
        gTallennusPeruttu = false;
    }
    // The saved invoice, or else the last invoice number used: never a number that another stored
    // invoice may hold while this one was not saved.
    const QString numero = tallennettu ? UserDataOts1.arvo(0).trimmed()
                                       : VareZevYht2::fe_LueRivi(VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto +
                                                                                        QStringLiteral("lsno.oma")));
    frmXmlFinvoice &finvoice = frmXmlFinvoice::instance();
    finvoice.txtEkaLsno->setText(numero);
    finvoice.txtVikaLsno->setText(numero);
    forms::showModal(finvoice);
}

void frmLasku::cmdLiitekansio_Click()
{
    LsLaskunSyotto::AvaaLiitekansio(UserDataOts1.arvo(0));
}
