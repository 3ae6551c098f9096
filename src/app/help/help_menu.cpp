/*
 * Joins the help commands, the F1 key and the problem dialog's advice to one function,
 * se_Nettilinkki, whose mode number picks the page, search or handbook to open. The targets come
 * from installation settings and the data root, read anew at each use. The menu is built once per
 * window and hides commands without a target each time it opens. asennaOhjeJaMuistio is the
 * start-up step that installs the key filter and the two hooks.
 */
#include "app/help/help_menu.h"

#include "app/help/frmTietoja.h"
#include "foundation/session_globals.h"
#include "foundation/installation_settings.h"
#include "app/session/leave_hook.h"
#include "foundation/notepad_opener.h"
#include "app/help/remote_support.h"
#include "foundation/charsets.h"
#include "foundation/error_reporter.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "foundation/frmPulma.h"
#include "foundation/globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/shell/casepaths.h"
#include "platform/shell/desktop.h"
#include "platform/shell/processes.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

using namespace platform::forms;

namespace {

const QString kOhjekirja = QStringLiteral("ohjeqa.pdf");

// Only the last suffix is dropped: "/opt/velmor.qa.bin" gives "velmor.qa".
QString ohjelmanNimi()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// Installed on the application object, so it sees events before the object they are meant for,
// whichever window is active.
class Ohjenappain : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key press goes first to the native window object and then to a widget. Accepting
        // widgets only keeps one press from opening the handbook twice.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            auto *k = static_cast<QKeyEvent *>(event);
            // F1 together with Shift, Ctrl or another modifier is left to the widget.
            if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier) {
                QmvGlobaalit::OhjeAihe();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

namespace VareZevYhteinen {

void se_Nettilinkki(int mode, const QString &hakuehdot)
{
    VareZevYht2::trap({210601, QStringLiteral("VareZevYhteinen"), QStringLiteral("se_Nettilinkki")}, {}, [&] {
        using namespace QmvAloitus;
        using platform::forms::MsgBox;
        // The mode numbers are shared with nettilinkkiKaytettavissa, which must test the same
        // setting for each mode; change the two together.
        switch (mode) {
        case 1: {
            if (MsgBox(QStringLiteral("Ohjelma sammutetaan, jotta päivitys voidaan asentaa sen tilalle.\nJatketaanko?"),
                       vbYesNo + vbQuestion, QStringLiteral("Päivitä ohjelma netistä"))
                != vbYes)
                return;
            // Without an address the program keeps running, even after a Yes.
            const QString osoite = asennusasetus(Asennusavain::Lataussivu);
            if (osoite.isEmpty())
                return;
            // The page has to be opened before the leave routine, which is there to shut the
            // program down.
            VareZevYht2::se_AvaaNettisivu(osoite);
            lopetaYhteisesti();
            return;
        }
        case 2: {
            const QString haku = asennusasetus(Asennusavain::Tukihaku);
            if (haku.isEmpty())
                return;
            // The setting and hakuehdot are joined as they are, so the setting must end where the
            // terms begin and the terms must come ready encoded; only the program name and version
            // are encoded here. A setting ending in "haku=" and the term "virhe" give
            // "haku=virhe&kutsuja=...&versio=...".
            VareZevYht2::se_AvaaNettisivu(haku + hakuehdot + QStringLiteral("&kutsuja=")
                                          + VareZevYhteinen::fe_UrlKoodaus(ohjelmanNimi()) + QStringLiteral("&versio=")
                                          + VareZevYhteinen::fe_UrlKoodaus(gVersio));
            return;
        }
        case 3: {
            const QString kirja = ohjekirja();
            if (kirja.isEmpty()) {
                MsgBox(QStringLiteral("Ohjekirjaa ei ole asennettu.\n\nTallenna ohjekirja ") + kOhjekirja
                           + QStringLiteral(" tietojen juurihakemistoon ") + VareZevYht2::gJuurenPolku
                           + QStringLiteral(" tai anna sen nettikansio asennus.oma-tiedoston avaimella Ohjekirjakansio."),
                       vbInformation, QStringLiteral("Avaa ohjekirja"));
                return;
            }
            // ohjekirja returns a local file as an absolute path, so anything else is taken as a
            // web address and goes to the browser.
            if (!QFileInfo(kirja).isAbsolute())
                VareZevYht2::se_AvaaNettisivu(kirja);
            else if (!platform::shell::openDocument(kirja))
                MsgBox(QStringLiteral("Ohjekirjaa ") + kirja
                           + QStringLiteral(" ei voitu avata: työpöydällä ei ole PDF-tiedostoille ohjelmaa."),
                       vbExclamation, QStringLiteral("Avaa ohjekirja"));
            return;
        }
        default: {
            const QString osoite = asennusasetus(Asennusavain::Tukisivu);
            if (!osoite.isEmpty())
                VareZevYht2::se_AvaaNettisivu(osoite);
            return;
        }
        }
    });
}

}  // namespace VareZevYhteinen

namespace QmvGlobaalit {

void OhjeAihe()
{
    VareZevYhteinen::se_Nettilinkki(3);
}

void OhjeSisallys(QWidget *)
{
    VareZevYhteinen::se_Nettilinkki(3);
}

void OhjeEtsi(QWidget *)
{
    VareZevYhteinen::se_Nettilinkki(3);
}

void OhjeOhje(QWidget *)
{
    VareZevYhteinen::se_Nettilinkki(3);
}

}  // namespace QmvGlobaalit

namespace QmvAloitus {

QString ohjekirja()
{
    // Upper and lower case are ignored, so "OHJEQA.PDF" is found as well. The isFile test passes
    // over a folder of that name.
    const QString paikallinen = platform::shell::findFileIgnoringCase(VareZevYht2::gJuurenPolku, kOhjekirja);
    if (!paikallinen.isEmpty() && QFileInfo(paikallinen).isFile())
        return QFileInfo(paikallinen).absoluteFilePath();
    QString kansio = asennusasetus(Asennusavain::Ohjekirjakansio);
    if (kansio.isEmpty())
        return {};
    // The setting may be given with or without the last slash: "kirjat" and "kirjat/" both give
    // "kirjat/ohjeqa.pdf".
    if (!kansio.endsWith(u'/'))
        kansio += u'/';
    return kansio + kOhjekirja;
}

bool nettilinkkiKaytettavissa(int mode)
{
    switch (mode) {
    case 1:
        return !asennusasetus(Asennusavain::Lataussivu).isEmpty();
    case 2:
        return !asennusasetus(Asennusavain::Tukihaku).isEmpty();
    case 3:
        return !ohjekirja().isEmpty();
    default:
        return !asennusasetus(Asennusavain::Tukisivu).isEmpty();
    }
}

void paivitaOhjevalikko(QMenu *mnuOhje)
{
    // The items are the menu's actions, whoever owns them (a window made from a .ui file owns its
    // actions itself).
    const auto nayta = [mnuOhje](const char *nimi, bool naytetaan) {
        // Looks through the menu's own actions, not those of submenus; a name that is not found is
        // passed over, so menus lacking some of these items can use this too.
        for (QAction *a : mnuOhje->actions()) {
            if (a->objectName() == QLatin1String(nimi))
                a->setVisible(naytetaan);
        }
    };
    nayta("mnuOhjeEtatuki", Remoteus::etatukiKaytettavissa());
    nayta("mnuTukisivut", nettilinkkiKaytettavissa(0));
    nayta("mnuPaivitaOhjelmaNetista", nettilinkkiKaytettavissa(1));
}

QMenu *lisaaOhjevalikko(QMenuBar *valikkorivi, QWidget *omistaja)
{
    QMenu *mnuOhje = valikkorivi->addMenu(QStringLiteral("&Ohje"));
    mnuOhje->setObjectName(QStringLiteral("mnuOhje"));
    // The menu is both the parent of the action and the context of the connection, so both end
    // with the menu.
    const auto lisaa = [mnuOhje](const char *nimi, const QString &teksti, auto toiminto) {
        QAction *a = new QAction(teksti, mnuOhje);
        a->setObjectName(QString::fromLatin1(nimi));
        mnuOhje->addAction(a);
        QObject::connect(a, &QAction::triggered, mnuOhje, toiminto);
        return a;
    };
    lisaa("mnuOhjeEtatuki", QStringLiteral("&Etätuki"), [] { Remoteus::sremo_KaynnistaAsenna(); });
    lisaa("mnuAvaaOhjekirja", QStringLiteral("Avaa &ohjekirja"), [] { VareZevYhteinen::se_Nettilinkki(3); });
    lisaa("mnuTukisivut", QStringLiteral("Tukisivut &netissä"), [] { VareZevYhteinen::se_Nettilinkki(0); });
    lisaa("mnuPaivitaOhjelmaNetista", QStringLiteral("&Päivitä ohjelma netistä"),
          [] { VareZevYhteinen::se_Nettilinkki(1); });
    // omistaja is kept as a plain pointer and becomes the box's parent, so it must live as long as
    // the menu can be used.
    lisaa("mnuOhjeTietoja", QStringLiteral("&Tietoja Velmor Laskutuksesta..."), [omistaja] {
        frmTietoja tietoja(omistaja);
        platform::forms::showModal(tietoja);
    });
    paivitaOhjevalikko(mnuOhje);
    // The call above sets the state before the first opening; this one repeats it at every
    // opening, so settings filled in meanwhile bring their commands into view.
    QObject::connect(mnuOhje, &QMenu::aboutToShow, mnuOhje, [mnuOhje] { paivitaOhjevalikko(mnuOhje); });
    return mnuOhje;
}

void asennaOhjeJaMuistio()
{
    static Ohjenappain *nappain = nullptr;
    // Repeated calls install just one filter. Without an application object nothing is installed,
    // and a later call can still do it.
    if (!nappain && qApp) {
        nappain = new Ohjenappain(qApp);
        qApp->installEventFilter(nappain);
    }
    VareZevYht2::setTextFileOpener([](const QString &polku) { VareZevVemu::se_AvaaMuistioon(polku); });
    // Gives the dialog a way to the support search, mode 2, with its own search terms passed
    // along.
    frmPulma::setNettiNeuvotHook([](const QString &hakuehdot) { VareZevYhteinen::se_Nettilinkki(2, hakuehdot); });
}

}  // namespace QmvAloitus
