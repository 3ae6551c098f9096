/*
 * Opens a text file in an outside editor or in a window of the program's own.
 * se_AvaaMuistioonValinnanMukaan takes the editor from notepad(), which goes by the choices in the
 * drive dialog, and can use the own window only after setMuistioikkunat has supplied the callback
 * that makes it. The callbacks, the last window opened and the remembered Koodisivu values are
 * kept in function statics shared by the whole process.
 */
#include "foundation/notepad_opener.h"

#include "foundation/data_root.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/shell_routines.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QPointer>

using namespace platform::forms;

namespace VareZevVemu {

namespace {

const QString kNotepad = QStringLiteral("NOTEPAD");

// A QPointer turns null by itself when the window is deleted, so viimeksiAvattuMuistio never hands
// out a dangling pointer.
QPointer<QWidget> &viimeisin()
{
    static QPointer<QWidget> muistio;
    return muistio;
}

Muistioikkunat &muistioikkunat()
{
    static Muistioikkunat ikkunat;
    return ikkunat;
}

// The choices of the per-user drive dialog, read from its loaded instance.
frmKayttajakohtainenLevyasema &valinnat()
{
    return frmKayttajakohtainenLevyasema::instance();
}

bool onTiedosto(const QString &polku)
{
    return !polku.isEmpty() && QFileInfo(VareZevYht2::foundPath(polku)).isFile();
}

// An existing file of no bytes.
bool tyhjaTiedosto(const QString &polku)
{
    const QFileInfo tiedosto(VareZevYht2::foundPath(polku));
    return tiedosto.isFile() && tiedosto.size() == 0;
}

}  // namespace

QString notepad()
{
    using namespace VareZevYht2;
    return trap({212520, QStringLiteral("VarezevVemu"), QStringLiteral("notepad")}, {}, kNotepad, [&] {
        QString ohjelma = kNotepad;
        if (valinnat().optVelmorMuistio2->isChecked())
            ohjelma = fe_VelmorMuistio();
        else if (valinnat().optMuistionSijaanOhjelma->isChecked())
            ohjelma = localPath(valinnat().txtMuistionSijaanOhjelma->text().trimmed());
        // Catches an empty path too: when no candidate was found or the text box is blank,
        // onTiedosto is false and the plain NOTEPAD name is used.
        if (ohjelma != kNotepad && !onTiedosto(ohjelma))
            ohjelma = kNotepad;
        return ohjelma;
    });
}

QString fe_VelmorMuistio()
{
    using namespace VareZevYht2;
    return trap({212521, QStringLiteral("VarezevVemu"), QStringLiteral("fe_VelmorMuistio")}, {}, QString(), [&] {
        const QString asetukset = fe_apppath();
        // The order is the precedence: a copy on the local drive wins over those beside or inside
        // the program folder.
        const QStringList ehdokkaat = {
            fe_LokaaliLevyasema() + QStringLiteral("/divuveza/velmor-muistio"),
            asetukset + QStringLiteral("/../divuveza/velmor-muistio"),
            asetukset + QStringLiteral("/velmor-muistio"),
            asetukset + QStringLiteral("/velmor-m"),
        };
        for (const QString &polku : ehdokkaat) {
            if (onTiedosto(polku))
                return QFileInfo(foundPath(polku)).absoluteFilePath();
        }
        return QString();
    });
}

bool IsLoaded(const QString &lomakkeenNimi)
{
    // Hidden windows count as loaded too, since Qt lists them among the top-level widgets. Either
    // the object name or the class name may match, in any letter case.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName().compare(lomakkeenNimi, Qt::CaseInsensitive) == 0
            || QString::fromLatin1(w->metaObject()->className()).compare(lomakkeenNimi, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QWidget *viimeksiAvattuMuistio()
{
    return viimeisin().data();
}

namespace {
QHash<QString, Koodisivu> &koodisivut()
{
    static QHash<QString, Koodisivu> k;
    return k;
}
// Makes a relative and an absolute spelling of one path share a key; a relative one depends on the
// current folder at the time of the call.
QString avain(const QString &polku)
{
    return QFileInfo(polku).absoluteFilePath();
}
}  // namespace

// A later call for the same file replaces the earlier entry.
void muistaKoodisivu(const QString &polku, const Koodisivu &koodisivu)
{
    koodisivut().insert(avain(polku), koodisivu);
}

// A file not remembered gives a default-constructed Koodisivu, and no entry is added for it.
Koodisivu tiedostonKoodisivu(const QString &polku)
{
    return koodisivut().value(avain(polku));
}

void se_AvaaMuistioon(const QString &polku)
{
    se_AvaaMuistioonValinnanMukaan(polku);
}

void se_AvaaMuistioonValinnanMukaan(const QString &polku)
{
    // Cleared before anything else, so that after an outside editor or an error the previous
    // window is not taken for the one just opened.
    viimeisin() = nullptr;
    try {
        const QString editori = notepad();
        const bool omaIkkuna = static_cast<bool>(muistioikkunat().uusi);
        // The outside editor is skipped only when the own notepad is chosen and its callback is
        // present.
        if (!valinnat().optVelmorMuistioinen->isChecked() || !omaIkkuna) {
            // An empty file is no document an outside program can tell the kind of (the desktop
            // finds no program for it): it is not handed to one. It, and a file for which the
            // desktop finds no text editor, is shown in the program's own window instead.
            const bool tyhja = tyhjaTiedosto(polku);
            // With no own window to fall back on, the result of the shell call makes no
            // difference.
            if (!omaIkkuna) {
                if (!tyhja)
                    VareZevYhteinen::fe_AvaaShell(editori, polku);
                return;
            }
            // The own window steps in only when plain NOTEPAD failed to open the file. With a
            // program the user chose, the work ends here even if it did not open.
            if (!tyhja && (VareZevYhteinen::fe_AvaaShell(editori, polku) == VareZevYhteinen::ShellOpened ||
                           editori != kNotepad))
                return;
        }
        // A modal window open: a modeless window would get no input, so this one is modal too.
        const bool modaalinen = QApplication::activeModalWidget() != nullptr;
        // The callback must return a dialog, as it is used at once, and this routine sees to its
        // deletion on both paths below.
        QDialog *muistio = muistioikkunat().uusi(polku, modaalinen);
        viimeisin() = muistio;
        if (modaalinen) {
            muistio->setWindowModality(Qt::ApplicationModal);
            platform::forms::showModal(*muistio);
            // The dialog has finished when showModal returns; deleting it also empties viimeisin.
            delete muistio;
            return;
        }
        // A modeless window outlives this call, so Qt deletes it when the user closes it.
        muistio->setAttribute(Qt::WA_DeleteOnClose);
        muistio->show();
    } catch (const platform::VbError &e) {
        platform::forms::MsgBox(QStringLiteral("An unexpected error occurred. Error Number: ") + QString::number(e.number())
                                    + QStringLiteral(" Error Description: ") + e.description(),
                                vbCritical);
    }
}

void setMuistioikkunat(const Muistioikkunat &ikkunat)
{
    muistioikkunat() = ikkunat;
}

// Does nothing until a callback for the empty notepad has been registered.
void naytaTyhjaMuistio(QWidget *omistaja)
{
    if (muistioikkunat().naytaTyhja)
        muistioikkunat().naytaTyhja(omistaja);
}

}  // namespace VareZevVemu

namespace VareZevYht2 {

void se_AvaaTiedostoMuistioon(const QString &polku, const QString &)
{
    VareZevVemu::se_AvaaMuistioon(polku);
}

}  // namespace VareZevYht2
