#pragma once
// The shared open, save and folder dialogs on the calling window's common dialog control, and the
// editing of a print layout file.
//
// Filters: a filter name and an extension give name + " (*.ext)|*.ext||"; an extension text that
// holds "|" is the whole filter. Flags: 4100 (the file must exist, no read-only box) for open
// dialogs, 6 (ask before overwriting, no read-only box) for save dialogs.
//
// Start texts of fe_AvaaTiedosto and fe_TallennaNimella:
//   "*folder/name"   no initial folder, "folder" pre-filled as the name
//   "?folder/name"   opens in "folder" with "name" pre-filled
//   anything else    opens in that folder with no name
//
// Cancel gives the empty text, and a text-box variant leaves its box as it was. A chosen path is
// written into a text box as it was chosen (file names keep their case on Linux).
#include <QString>
#include <functional>

class QLineEdit;

namespace platform::forms {
class CommonDialog;
}

namespace VareZevYht2 {

using platform::forms::CommonDialog;

// Open, flags 4100; the name is pre-filled from the text box.
void se_ValitseTiedosto(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder,
                        const QString &title, const QString &filterName, const QString &extensionOrFilter);
// Open, flags 6.
void se_valitsetiedosto(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder,
                        const QString &title, const QString &filterName, const QString &extensionOrFilter);
// Save, flags 6.
void se_SyotaTiedosto(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder,
                      const QString &title, const QString &filterName, const QString &extensionOrFilter);
// Open, flags 4100, a print layout file "*.lom".
void se_ValitseSovitus(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder, const QString &title);
// A folder, chosen by confirming the proposed name "kansio.tmp" in it: the folder with "/" appended
// goes into the text box. The caller's filter name and extension become "Kaikki tiedostot" and "*".
void se_ValitseHakemisto(CommonDialog *dialog, QLineEdit *textBox, const QString &initialFolder,
                         const QString &title, QString &filterName, QString &extension);

// Opens the layout file in the user's text editor, offering to create it when it is missing.
void se_MuokkaaSovitus(const QString &layoutPath);
// Replaces the text editor of se_MuokkaaSovitus (by default the text-file opener
// VareZevVemu::se_AvaaMuistioon); an empty function restores the default.
void setLayoutFileEditor(std::function<void(const QString &path)> editor);

// The filter of a filter name and an extension (or the extension text when it is a whole filter).
QString fileDialogFilter(const QString &filterName, const QString &extensionOrFilter);

}  // namespace VareZevYht2

namespace VareZevYhteinen {

using platform::forms::CommonDialog;

// The chosen path or the empty text.
QString fe_AvaaTiedosto(CommonDialog *dialog, const QString &startText, const QString &title,
                        const QString &filterName, const QString &extensionOrFilter);
QString fe_TallennaNimella(CommonDialog *dialog, const QString &startText, const QString &title,
                           const QString &filterName, const QString &extension);
QString fe_TallennaTiedosto(CommonDialog *dialog, const QString &fileName, const QString &initialFolder,
                            const QString &title, const QString &filterName, const QString &extension);

}  // namespace VareZevYhteinen
