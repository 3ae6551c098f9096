/*
 * Fills a window's favourites menu from a text file of captions and key strings, and plays a
 * chosen item's keys into that window. se_suosikit is the way in: it builds the menu, or writes
 * the default file and can open it for editing. Building reads the file that suosikkitiedosto
 * picks, turns it into Suosikki entries and gives items with keys a handler that holds their
 * parsed strokes. Choosing such an item runs a Nappainlahetys, which feeds the strokes through the
 * event loop. An edited file takes effect at the next build.
 */
#include "foundation/favourites_menu.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/installation_settings.h"
#include "foundation/notepad_opener.h"
#include "foundation/text_fields.h"
#include "platform/forms/sendkeys.h"
#include "platform/text/textfiles.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>

namespace VareZevYht2 {

namespace {

const QString kSuosikit = QStringLiteral("suosikit.oma");

// Shared by the traps around the menu commands, the key parsing and the key sending, so their
// reports all name se_suosikit.
Paikka suosikkienPaikka()
{
    return {20220121, QStringLiteral("VareZevYht2"), QStringLiteral("se_suosikit")};
}

// True when the key string ends in a continuation mark, so that the next line of the file belongs
// to it.
bool jatkuu(const QString &nappaimet)
{
    return nappaimet.endsWith(u';') || nappaimet.endsWith(u'_');
}

// The access letter of a caption ("&Tiedosto" gives T), or a null character.
QChar pikakirjain(const QString &otsikko)
{
    // Stopping one short of the end leaves room to read the letter after "&"; a lone "&" at the
    // end counts for nothing. "R&&D &X" gives X.
    for (qsizetype i = 0; i + 1 < otsikko.size(); ++i) {
        if (otsikko.at(i) != u'&')
            continue;
        if (otsikko.at(i + 1) != u'&')
            return otsikko.at(i + 1).toUpper();
        ++i;  // "&&" is a plain "&"
    }
    return {};
}

// Walks up the parents, so the window itself counts, and so does a dialog or popup whose parent
// chain leads to it. A null w gives false.
bool kuuluu(const QWidget *w, const QWidget *ikkuna)
{
    for (; w; w = w->parentWidget()) {
        if (w == ikkuna)
            return true;
    }
    return false;
}

// Delivers the keys one at a time through the event loop, so that a dialog that a key opens gets
// the keys after it, and runs the loop until the last key was handled.
class Nappainlahetys : public QObject {
public:
    Nappainlahetys(QWidget *ikkuna, QList<platform::forms::KeyStroke> nappaimet)
        : m_ikkuna(ikkuna), m_nappaimet(std::move(nappaimet)), m_alussaModaali(QApplication::activeModalWidget())
    {
    }

    void aja()
    {
        // Queued, not called directly, because quit() has no effect on a loop that is not yet
        // running.
        QMetaObject::invokeMethod(this, &Nappainlahetys::seuraava, Qt::QueuedConnection);
        m_odotus.exec();
    }

private:
    void seuraava()
    {
        // Runs once more than there are keys; that extra call ends the wait. A window destroyed
        // midway ends it too, and the remaining keys are dropped.
        if (!m_ikkuna || m_kohta >= m_nappaimet.size()) {
            m_odotus.quit();
            return;
        }
        const platform::forms::KeyStroke k = m_nappaimet.at(m_kohta++);
        // The next key is on its way before this one is handled: a modal dialog this key opens gets it.
        QMetaObject::invokeMethod(this, &Nappainlahetys::seuraava, Qt::QueuedConnection);
        // May not return for a long time: if the key opens a modal dialog, its own event loop runs
        // the call queued above, and the following keys are delivered from inside this one.
        toimita(k);
    }

    // Where a key goes: the menu the keys opened, the dialog they opened, else the window's control
    // that has the focus (the window itself when none has). Nothing outside the window.
    QWidget *kohde() const
    {
        // The order matters: an open menu takes the keys before any dialog, and a dialog before
        // the window's focused control. A null answer drops this key only; the next one is tried
        // afresh.
        if (QWidget *valikko = QApplication::activePopupWidget())
            return kuuluu(valikko, m_ikkuna) ? valikko : nullptr;
        QWidget *modaali = QApplication::activeModalWidget();
        // A dialog that was already modal when sending began was not opened by the keys, so it
        // must not be taken as their target here.
        if (modaali && modaali != m_alussaModaali) {
            QWidget *f = modaali->focusWidget();
            return f ? f : modaali;
        }
        // The modal left here was there from the start. Keys go on only if it is the window or
        // belongs to it; otherwise it is blocking the window.
        if (modaali && !kuuluu(modaali, m_ikkuna))
            return nullptr;
        QWidget *f = m_ikkuna->focusWidget();
        return f && f->isVisible() ? f : m_ikkuna.data();
    }

    // Alt and a letter opens the window's own top menu of that access letter, whatever other menu
    // bars the main window shows.
    bool avaaValikko(const platform::forms::KeyStroke &k) const
    {
        // With a menu already open, Alt and a letter is left to that menu as an ordinary key.
        if (k.modifiers != Qt::AltModifier || QApplication::activePopupWidget())
            return false;
        QWidget *modaali = QApplication::activeModalWidget();
        if (modaali && modaali != m_alussaModaali)
            return false;
        auto *rivi = m_ikkuna->findChild<QMenuBar *>();
        if (!rivi)
            return false;
        const QChar kirjain = QChar(k.key).toUpper();
        for (QAction *a : rivi->actions()) {
            // With "%tef", Alt+T opens the menu whose caption marks T, for example "&Tiedosto"; E
            // and F then go to the opened menu through kohde.
            if (a->isVisible() && a->isEnabled() && a->menu() && pikakirjain(a->text()) == kirjain) {
                rivi->setActiveAction(a);
                return true;
            }
        }
        return false;
    }

    void toimita(const platform::forms::KeyStroke &k)
    {
        if (avaaValikko(k))
            return;
        // A guarded pointer, since handling the press may destroy the widget, as when Enter closes
        // a dialog; the release is then not sent.
        QPointer<QWidget> w = kohde();
        if (!w)
            return;
        QKeyEvent painallus(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QApplication::sendEvent(w, &painallus);
        if (!w)
            return;
        QKeyEvent vapautus(QEvent::KeyRelease, k.key, k.modifiers, k.text);
        QApplication::sendEvent(w, &vapautus);
    }

    QPointer<QWidget> m_ikkuna;
    QList<platform::forms::KeyStroke> m_nappaimet;
    // The modal widget at the start, compared with the current one to tell whether the keys have
    // opened a dialog.
    QPointer<QWidget> m_alussaModaali;
    qsizetype m_kohta = 0;
    QEventLoop m_odotus;
};

void lahetaNappaimet(QWidget *ikkuna, const QList<platform::forms::KeyStroke> &nappaimet)
{
    if (!ikkuna || nappaimet.isEmpty())
        return;
    // Can live on the stack because aja returns only after its loop has ended. The handler that
    // sends the keys is therefore still running while they are delivered.
    Nappainlahetys lahetys(ikkuna, nappaimet);
    lahetys.aja();
}

// Writes only when there is no file, so the user's own edits are never overwritten.
void kirjoitaOletus(const QString &polku)
{
    if (!QFileInfo::exists(polku))
        platform::text::writeLines(polku, oletusSuosikkirivit());
}

void rakenna(QWidget *ikkuna)
{
    QMenu *valikko = ikkuna->findChild<QMenu *>(QStringLiteral("mnuSuosikit"));
    QAction *ensimmainen = ikkuna->findChild<QAction *>(QStringLiteral("mnuSuosikki(0)"));
    QAction *muokkaa = ikkuna->findChild<QAction *>(QStringLiteral("mnuMuokkaaSuosikkeja"));
    // Checked before anything is changed: a window without these three objects keeps its menu as
    // it was, and the error goes to the trap in se_suosikit.
    if (!valikko || !ensimmainen || !muokkaa)
        throw platform::VbError(340, QStringLiteral("Suosikit-valikkoa ei ole ikkunassa ") + ikkuna->objectName());
    ensimmainen->setVisible(false);
    // Items of an earlier build go first: the menu is made anew.
    static const QRegularExpression jasen(QStringLiteral("^mnuSuosikki\\((\\d+)\\)$"));
    // actions() returns a copy of the list, so deleting does not upset the loop; a deleted action
    // leaves the menu by itself. The hidden item 0 matches the pattern too and must be kept, as
    // the next build looks it up by name.
    for (QAction *a : valikko->actions()) {
        if (a != ensimmainen && jasen.match(a->objectName()).hasMatch())
            delete a;
    }
    const QString polku = suosikkitiedosto();
    // The old items are already gone here, so a removed file leaves the menu without favourites.
    if (!QFileInfo::exists(polku))
        return;
    valikko->menuAction()->setVisible(true);
    const QList<Suosikki> suosikit = suosikitTekstista(platform::text::readText(polku));
    int n = 0;
    for (const Suosikki &s : suosikit) {
        auto *a = new QAction(valikko);
        // Numbering starts at 1, as 0 is the hidden item, and separators use up a number too.
        a->setObjectName(QStringLiteral("mnuSuosikki(%1)").arg(++n));
        // Inserted before the edit command, so the items keep the file's order and that command
        // stays below them.
        valikko->insertAction(muokkaa, a);
        a->setData(s.nappaimet);
        if (s.otsikko == QLatin1String("-")) {
            a->setSeparator(true);
            continue;
        }
        a->setText(s.otsikko);
        // An entry without keys stays as a grey line, usable as a heading or a note.
        a->setEnabled(!s.nappaimet.isEmpty());
        if (s.nappaimet.isEmpty())
            continue;
        // Read once here; an unreadable string is told now and its item sends nothing.
        const QList<platform::forms::KeyStroke> nappaimet =
            trap(suosikkienPaikka(), {}, QList<platform::forms::KeyStroke>(),
                 [&] { return platform::forms::parseKeys(s.nappaimet); });
        QPointer<QWidget> kohde(ikkuna);
        // The trap keeps an exception from passing out through Qt's signal delivery. With the
        // window as context, the connection ends when the window is destroyed.
        QObject::connect(a, &QAction::triggered, ikkuna, [kohde, nappaimet] {
            trap(suosikkienPaikka(), {}, [&] { lahetaNappaimet(kohde, nappaimet); });
        });
    }
}

}  // namespace

// Turns "&Finvoice=%tef" into the caption "&Finvoice" and the keys "%tef". Blank lines and lines
// starting with ";" are skipped even in the middle of a continued entry.
QList<Suosikki> suosikitTekstista(const QString &teksti)
{
    static const QRegularExpression rivinvaihto(QStringLiteral("\r\n|\r|\n"));
    QList<Suosikki> suosikit;
    for (const QString &raaka : teksti.split(rivinvaihto)) {
        const QString rivi = raaka.trimmed();
        if (rivi.isEmpty() || rivi.startsWith(u';'))
            continue;
        // "%t_" followed by a line "ef" gives "%tef": the mark and the spaces around it go, and
        // the new line is added whole, with no split at "=". If that line ends in a mark as well,
        // the entry goes on.
        if (!suosikit.isEmpty() && jatkuu(suosikit.last().nappaimet)) {
            QString &nappaimet = suosikit.last().nappaimet;
            nappaimet = nappaimet.trimmed();
            nappaimet.chop(1);
            nappaimet = nappaimet.trimmed() + rivi;
            continue;
        }
        const QString erotin = QStringLiteral("=");
        suosikit.append({fe_Kentta(rivi, 1, erotin).trimmed(), fe_Kentta(rivi, 2, erotin).trimmed()});
    }
    return suosikit;
}

// The company's own file wins when it exists. Otherwise the shared path in the program folder is
// returned whether or not there is a file, so that is where a default gets written.
QString suosikkitiedosto()
{
    if (!QmvAloitus::gTyoHakemisto.isEmpty()) {
        // Joined without a separator, so gTyoHakemisto must already end in one.
        const QString yrityksen = foundPath(QmvAloitus::gTyoHakemisto + kSuosikit);
        if (QFileInfo(yrityksen).isFile())
            return yrityksen;
    }
    return foundPath(withoutTrailingSlash(fe_apppath()) + u'/' + kSuosikit);
}

// Lines starting with ";" are help for the user and are skipped on reading. What remains makes
// three items: one command, one grey line (it has no "=") and a separator.
QStringList oletusSuosikkirivit()
{
    const QString tukisivu = QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Tukisivu);
    const QString juuri = withoutTrailingSlash(fe_apppath()) + u'/' + kSuosikit;
    const QString yritys = withoutTrailingSlash(QmvAloitus::gTyoHakemisto) + u'/' + kSuosikit;
    return {
        QStringLiteral("; rakenna oma suosikkivalikkosi"),
        tukisivu.isEmpty() ? QStringLiteral(";") : QStringLiteral(";   ") + tukisivu,
        QStringLiteral("; & alleviivaa kirjaimen pikavalinnaksi, esim T&ulosta=%U"),
        QStringLiteral("; - pelkästään tekee valikkoon jakoviivan komentojen ryhmittelemiseksi"),
        QStringLiteral("; = erottaa valikkotekstin ja lähetettävän näppäinkäskyn"),
        QStringLiteral("; puolipiste rivin alussa tarkoittaa kommenttiriviä tai piilotettua komentoa"),
        QStringLiteral("; % tarkoittaa Alt näppäintä, esim %U = Alt U, joka avaa tulosta valikon"),
        QStringLiteral("; {DOWN} = nuoli alas"),
        QStringLiteral("; {DOWN 7} = nuoli alas 7 kertaa"),
        QStringLiteral("; {RIGHT} = NuoliOikealle (esim. alivalikon alivalikon avaaminen)"),
        QStringLiteral("; {ENTER} = Enter"),
        QStringLiteral("; harmaan valikon valinnan saa, jos = (yhtä suuri kuin merkki) puuttuu (esim. otsikko- tai "
                       "ohjeteksti)"),
        QStringLiteral(";"),
        QStringLiteral("; Perustilanteessa suosikit-valikko on kaikille yrityksille yhteinen"),
        QStringLiteral("; Kopioimalla suosikit.oma ohjelmakansiosta (esim ") + juuri
            + QStringLiteral(") yrityksen kansioon (esim ") + yritys
            + QStringLiteral(") saat yrityskohtaisen suosikit valikon"),
        QStringLiteral(";"),
        QStringLiteral("&Finvoice=%tef"),
        QStringLiteral("; avaa alloleva valinta lisäämällä yhtäsuurikuinmerkki prosenttimerkkiä ennen"),
        QStringLiteral("&Apix automaattilähetys seuraavat 10 Finvoice laskua %tef%1%o{ENTER}"),
        QStringLiteral("-"),
    };
}

// tila 0 builds the menu, -1 opens the file for editing and -2 only makes sure there is a file;
// other values do nothing. A null window makes every mode do nothing, even those that only touch
// the file.
void se_suosikit(QWidget *ikkuna, int tila)
{
    trap(suosikkienPaikka(), {}, [&] {
        if (!ikkuna)
            return;
        if (tila == 0) {
            rakenna(ikkuna);
        } else if (tila == -1) {
            const QString polku = suosikkitiedosto();
            // Comes before the editor, so that there is a file to open.
            kirjoitaOletus(polku);
            VareZevVemu::se_AvaaMuistioon(polku);
        } else if (tila == -2) {
            kirjoitaOletus(suosikkitiedosto());
        }
    });
}

}  // namespace VareZevYht2
