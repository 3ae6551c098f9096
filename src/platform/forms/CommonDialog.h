#pragma once
// The common dialog control: open, save, folder, font, colour and printer set-up dialogs.
// A form owns it as a member named as the original names it (CommonDialog1); set the properties, call a
// Show method, read the properties back:
//
//   CommonDialog1->InitDir = gJuurenPolku;
//   CommonDialog1->FileName = QString();
//   CommonDialog1->Filter = "Tietokannat (*.qas)|*.qas||";
//   CommonDialog1->Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;   // 4100
//   CommonDialog1->CancelError = true;
//   CommonDialog1->ShowOpen();             // Cancel raises platform::VbError 32755
//   QString polku = CommonDialog1->FileName;
//
// Without CancelError a cancelled Show returns false and leaves the properties as they were.
// ShowFont with cdlCFPrinterFonts in Flags lists the printer's fonts (printer_font_dialog.h).
// Every Show goes through the test hook (testhook.h).
#include "platform/forms/vbconstants.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;

namespace platform::forms {

// One entry of a filter text "Kuvaus|*.ext;*.ex2|Kuvaus 2|*.x||".
struct FileFilter {
    QString description;  // as written, e.g. "XML-tiedostot (*.xml)"
    QStringList patterns;  // e.g. {"*.xml"}; "*.*" becomes "*" (every file, with or without an extension)
};

// Entries without a pattern (the closing "||") are left out; an entry without "|" that is a pattern
// ("*.qas") is its own description.
QList<FileFilter> parseFilter(const QString &filter);
// The same as name filters of a file dialog, "XML-tiedostot (*.xml)": the patterns in parentheses at the end.
QStringList nameFilters(const QString &filter);

class CommonDialog : public QObject {
    Q_OBJECT
public:
    explicit CommonDialog(QObject *parent = nullptr);

    // File dialogs
    QString FileName;     // pre-filled name; the chosen path after the dialog
    QString FileTitle;    // the chosen file's name without its folder
    QString InitDir;
    QString DialogTitle;  // empty: "Avaa", "Tallenna nimellä", "Valitse kansio", ...
    QString Filter;
    int FilterIndex = 0;  // 1-based; the chosen filter after the dialog
    QString DefaultExt;   // added to a typed name without an extension
    int Flags = 0;        // cdlOFN..., cdlCF..., cdlCC..., cdlPD... by dialog
    bool CancelError = false;

    // Font dialog
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;

    // Colour dialog (and the font colour): red + green * 256 + blue * 65536
    int Color = 0;

    // Printer set-up
    QString PrinterName;  // empty: the default printer
    int Copies = 1;
    int Orientation = 1;  // 1 portrait, 2 landscape

    bool ShowOpen();
    bool ShowSave();
    bool ShowFolder();  // the chosen folder in FileName
    bool ShowFont();
    bool ShowColor();
    bool ShowPrinter();

    enum class FileDialogKind { Open, Save, Folder };
    // The file dialog as it would be shown (tests of the layer); ShowOpen/ShowSave/ShowFolder exec it.
    std::unique_ptr<QFileDialog> buildFileDialog(FileDialogKind kind) const;

private:
    bool showFileDialog(FileDialogKind kind);
    bool finish(bool accepted);
    QString titleOr(const char *fallback) const;
    QWidget *dialogParent() const;
};

}  // namespace platform::forms
