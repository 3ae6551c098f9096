/*
 * Fills the window's dialog control from a Request, shows it and gives back the chosen path or
 * puts it into a text box. The public choosers differ in the Request they build and in their
 * report position; all of them end in showDialog, where Cancel and failure both become the empty
 * text. The text-box choosers take that empty text as "leave the box alone". Layout editing stands
 * apart: it creates a missing file on request and hands the path to an editor that can be replaced
 * at run time.
 */
#include "foundation/file_dialogs.h"

#include "foundation/notepad_opener.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QLineEdit>

namespace {

using platform::forms::CommonDialog;
using VareZevYht2::Paikka;

constexpr int kOpenFlags = platform::forms::cdlOFNFileMustExist | platform::forms::cdlOFNHideReadOnly;   // 4100
constexpr int kSaveFlags = platform::forms::cdlOFNOverwritePrompt | platform::forms::cdlOFNHideReadOnly;  // 6

const QString kYht2 = QStringLiteral("VareZevYht2");
const QString kYhteinen = QStringLiteral("VareZevYhteinen");

enum class Show { Open, Save };

struct Request {
    QString initDir;
    QString fileName;
    QString title;
    QString filter;
    QString defaultExt;  // empty: the control's own is left as it is
    int filterIndex = 0;  // 0: left as it is
    int flags = 0;
};

// Shows the dialog; the chosen path, or the empty text after Cancel or a reported failure.
QString showDialog(CommonDialog *dialog, Show show, const Request &r, Paikka where)
{
    // Cancel arrives as the error DialogCancelled, which is listed here as expected, so it gives
    // the empty fallback without a report; other errors are reported under the caller's position.
    return VareZevYht2::trap(std::move(where), {platform::err::DialogCancelled}, QString(), [&] {
        dialog->InitDir = r.initDir;
        dialog->FileName = r.fileName;
        // The control is the window's own and outlives this call. A request without an extension
        // or filter index leaves whatever an earlier dialog set there.
        if (!r.defaultExt.isEmpty())
            dialog->DefaultExt = r.defaultExt;
        dialog->DialogTitle = r.title;
        dialog->Filter = r.filter;
        if (r.filterIndex > 0)
            dialog->FilterIndex = r.filterIndex;
        dialog->Flags = r.flags;
        // FileName already holds the proposed name, so a Cancel that returned normally would hand
        // that name back as if it had been chosen.
        dialog->CancelError = true;
        if (show == Show::Open)
            dialog->ShowOpen();
        else
            dialog->ShowSave();
        return dialog->FileName;
    });
}

void chooseIntoTextBox(CommonDialog *dialog, QLineEdit *textBox, Show show, Request r, int position,
                       const QString &routine)
{
    // The box's text replaces any name already in the request, so callers need not set fileName.
    r.fileName = textBox->text();
    const QString chosen = showDialog(dialog, show, r, {position, kYht2, routine});
    if (!chosen.isEmpty())
        textBox->setText(chosen);
}

Request byStartText(const QString &startText)
{
    Request r;
    if (startText.startsWith(u'*')) {
        r.fileName = VareZevYhteinen::fe_PaljasHakemisto(startText.mid(1));
    } else if (startText.startsWith(u'?')) {
        r.initDir = VareZevYhteinen::fe_PaljasHakemisto(startText.mid(1));
        r.fileName = VareZevYht2::fe_PaljasTiedosto(startText.mid(1));
    } else {
        r.initDir = startText;
    }
    return r;
}

QString withoutTrailingSlashes(QString folder)
{
    // Stops at one character, so the root "/" is not turned into an empty text; "/t//" becomes
    // "/t".
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

std::function<void(const QString &)> &layoutFileEditor()
{
    // Held inside the function so that it exists at the first call, whichever unit makes it. An
    // empty function here means the default editor.
    static std::function<void(const QString &)> editor;
    return editor;
}

}  // namespace

namespace VareZevYht2 {

QString fileDialogFilter(const QString &filterName, const QString &extensionOrFilter)
{
    // "Tekstit" with "txt" gives "Tekstit (*.txt)|*.txt||". A text that holds "|" is returned
    // unchanged and filterName is ignored.
    if (extensionOrFilter.contains(u'|'))
        return extensionOrFilter;
    return filterName + QStringLiteral(" (*.") + extensionOrFilter + QStringLiteral(")|*.") + extensionOrFilter
           + QStringLiteral("||");
}

// The text-box file choosers differ only in their flags, dialog kind and report position.
static void chooseFileIntoTextBox(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder,
                                  const QString &title, const QString &filterName, const QString &extensionOrFilter,
                                  int flags, Show show, int position, const QString &routine)
{
    Request r;
    r.initDir = initialFolder;
    r.title = title;
    r.filter = fileDialogFilter(filterName, extensionOrFilter);
    r.flags = flags;
    chooseIntoTextBox(dialog, textBox, show, r, position, routine);
}

void se_ValitseTiedosto(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder, const QString &title,
                        const QString &filterName, const QString &extensionOrFilter)
{
    chooseFileIntoTextBox(dialog, textBox, initialFolder, title, filterName, extensionOrFilter, kOpenFlags, Show::Open, 11601,
                          QStringLiteral("se_ValitseTiedosto"));
}

// Differs from se_ValitseTiedosto in name by letter case alone, so a slip in a call still
// compiles. This one shows an open dialog with the save flags, which do not demand that the file
// exists.
void se_valitsetiedosto(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder, const QString &title,
                        const QString &filterName, const QString &extensionOrFilter)
{
    chooseFileIntoTextBox(dialog, textBox, initialFolder, title, filterName, extensionOrFilter, kSaveFlags, Show::Open, 11607,
                          QStringLiteral("se_valitsetiedosto"));
}

void se_SyotaTiedosto(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder, const QString &title,
                      const QString &filterName, const QString &extensionOrFilter)
{
    chooseFileIntoTextBox(dialog, textBox, initialFolder, title, filterName, extensionOrFilter, kSaveFlags, Show::Save, 11608,
                          QStringLiteral("se_SyotaTiedosto"));
}

void se_ValitseSovitus(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder, const QString &title)
{
    Request r;
    r.initDir = initialFolder;
    r.title = title;
    // Stays on the control afterwards, because showDialog leaves DefaultExt alone for requests
    // that name none.
    r.defaultExt = QStringLiteral("lom");
    r.filter = QStringLiteral("Lomakesovitukset (*.lom)|*.lom||");
    r.flags = kOpenFlags;
    chooseIntoTextBox(dialog, textBox, Show::Open, r, 11609, QStringLiteral("se_ValitseSovitus"));
}

void se_ValitseHakemisto(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder, const QString &title,
                         QString &filterName, QString &extension)
{
    // Both references are outputs only: what the caller passed in is overwritten before the dialog
    // opens, and stays overwritten after Cancel.
    filterName = QStringLiteral("Kaikki tiedostot");
    extension = QStringLiteral("*");
    Request r;
    r.initDir = initialFolder;
    r.title = title;
    r.filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*||");
    // A box with "/t/" proposes "/t/kansio.tmp"; confirming it cuts the name off again and writes
    // "/t/" back. The request's flags stay 0, since a demand that the file exists would turn down
    // the proposed name when no such file is there.
    const QString folder = withoutTrailingSlashes(textBox->text());
    r.fileName = folder.isEmpty() ? QStringLiteral("kansio.tmp") : folder + QStringLiteral("/kansio.tmp");
    const QString chosen = showDialog(dialog, Show::Open, r, {11602, kYht2, QStringLiteral("se_ValitseHakemisto")});
    if (!chosen.isEmpty())
        textBox->setText(VareZevYhteinen::fe_PaljasHakemisto(chosen) + u'/');
}

void se_MuokkaaSovitus(const QString &layoutPath)
{
    using namespace platform::forms;
    trap({11603, kYht2, QStringLiteral("se_MuokkaaSovitus")}, {}, [&] {
        // Answering No leaves the lambda with nothing created or opened. Yes writes an empty file
        // first, so the editor gets a path that exists.
        if (!fe_OnkoTiedosto(layoutPath)) {
            if (MsgBox(QStringLiteral("Tiedostoa ") + layoutPath + QStringLiteral(" ei löydy.\nLuodaanko sellainen?"),
                       vbYesNo + vbInformation, QStringLiteral("Sovituksen muokkaaminen"))
                == vbNo)
                return;
            platform::text::writeFileAtomic(layoutPath, QByteArray());
        }
        // Looked up after the file may have been created, so the editor gets the spelling on disk
        // even when layoutPath differs from it in letter case.
        const QString path = foundPath(layoutPath);
        if (layoutFileEditor())
            layoutFileEditor()(path);
        else
            VareZevVemu::se_AvaaMuistioon(path);
    });
}

void setLayoutFileEditor(std::function<void(const QString &path)> editor)
{
    layoutFileEditor() = std::move(editor);
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

QString fe_AvaaTiedosto(CommonDialog *dialog, const QString &startText, const QString &title,
                        const QString &filterName, const QString &extensionOrFilter)
{
    Request r = byStartText(startText);
    r.title = title;
    r.filter = VareZevYht2::fileDialogFilter(filterName, extensionOrFilter);
    // A whole filter may hold several entries, so its first is selected, whatever index the
    // control had before. For a single extension the index is left alone.
    if (extensionOrFilter.contains(u'|'))
        r.filterIndex = 1;
    r.flags = kOpenFlags;
    return showDialog(dialog, Show::Open, r, {11604, kYhteinen, QStringLiteral("fe_AvaaTiedosto")});
}

QString fe_TallennaNimella(CommonDialog *dialog, const QString &startText, const QString &title,
                           const QString &filterName, const QString &extension)
{
    Request r = byStartText(startText);
    r.title = title;
    r.filter = VareZevYht2::fileDialogFilter(filterName, extension);
    // Only a plain extension such as "csv" can serve as the default one; a whole filter text is
    // kept out of DefaultExt.
    if (!extension.contains(u'|'))
        r.defaultExt = extension;
    r.flags = kSaveFlags;
    return showDialog(dialog, Show::Save, r, {11605, kYhteinen, QStringLiteral("fe_TallennaNimella")});
}

QString fe_TallennaTiedosto(CommonDialog *dialog, const QString &fileName, const QString &initialFolder,
                            const QString &title, const QString &filterName, const QString &extension)
{
    Request r;
    // Name and folder come as separate arguments and are used as given: a leading "*" or "?" has
    // no special meaning here, unlike in fe_TallennaNimella.
    r.fileName = fileName;
    r.initDir = initialFolder;
    r.title = title;
    r.filter = VareZevYht2::fileDialogFilter(filterName, extension);
    if (!extension.contains(u'|'))
        r.defaultExt = extension;
    r.flags = kSaveFlags;
    return showDialog(dialog, Show::Save, r, {11606, kYhteinen, QStringLiteral("fe_TallennaTiedosto")});
}

}  // namespace VareZevYhteinen
