/*
 * Shows Qt dialogs set up from the public properties of CommonDialog and writes the user's choice
 * back to those properties. Each Show method first asks whether the test hook is active; if so, it
 * describes the dialog in a testhook::Shown and takes the answer from there, and no window opens.
 * The three file dialogs share one path, on which the filter text is parsed into Qt name filters
 * whose order gives FilterIndex its meaning. Every route ends in finish, which may throw, so
 * results must be in the properties before it is called.
 */
#include "platform/forms/CommonDialog.h"

#include "platform/core/VbError.h"
#include "platform/forms/printer_font_dialog.h"
#include "platform/forms/testhook.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace platform::forms {

namespace {

bool looksLikePattern(const QString &text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

// Order is kept and repeats are dropped: "*.xml; *.*;*.xml" gives "*.xml" and "*".
QStringList splitPatterns(const QString &text)
{
    QStringList patterns;
    for (QString p : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p.isEmpty())
            continue;
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
        if (!patterns.contains(p))
            patterns.append(p);
    }
    return patterns;
}

// Removes one closing group in parentheses, whatever it holds: "XML-tiedostot (*.xml)" becomes
// "XML-tiedostot".
QString withoutTrailingPatterns(const QString &description)
{
    static const QRegularExpression trailing(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString text = description;
    text.remove(trailing);
    return text.trimmed();
}

// Red is the lowest byte: 255 is pure red, 65280 pure green and 16711680 pure blue. Bits above the
// third byte are ignored.
QColor colorOf(int vbColor)
{
    return QColor(vbColor & 0xFF, (vbColor >> 8) & 0xFF, (vbColor >> 16) & 0xFF);
}

// Reverses colorOf; the alpha of the colour is not kept.
int vbColorOf(const QColor &color)
{
    return color.red() + color.green() * 256 + color.blue() * 65536;
}

}  // namespace

// Reads the parts in pairs of description and patterns. "Tietokannat (*.qas)|*.qas||" splits into
// four parts, and the second pair, both empty, is dropped.
QList<FileFilter> parseFilter(const QString &filter)
{
    QList<FileFilter> result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i);
        // With an odd number of parts the last description has no partner and gets an empty
        // pattern, which the next test may fill from the description.
        QString pattern = i + 1 < parts.size() ? parts.at(i + 1) : QString();
        if (pattern.trimmed().isEmpty() && looksLikePattern(description))
            pattern = description;
        const QStringList patterns = splitPatterns(pattern);
        // A dropped entry takes no number: FilterIndex counts the entries that remain.
        if (patterns.isEmpty())
            continue;
        result.append({description.isEmpty() ? pattern : description, patterns});
    }
    return result;
}

QStringList nameFilters(const QString &filter)
{
    QStringList result;
    for (const FileFilter &f : parseFilter(filter)) {
        // The description's own parentheses are replaced by the parsed patterns, because Qt
        // filters by what stands in them. "Kaikki (*.*)|*.*" therefore becomes "Kaikki (*)".
        const QString text = withoutTrailingPatterns(f.description);
        const QString patterns = f.patterns.join(QLatin1Char(' '));
        const bool bare = text.isEmpty() || splitPatterns(text) == f.patterns;  // "*.qas" standing alone
        result.append(bare ? patterns : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return result;
}

CommonDialog::CommonDialog(QObject *parent) : QObject(parent) {}

// Prefers the top-level window of the owning widget, so that the dialog is modal over that form.
// Without a widget as parent it takes the active window, which may be null; the dialog then has no
// parent.
QWidget *CommonDialog::dialogParent() const
{
    if (auto *widget = qobject_cast<QWidget *>(parent()))
        return widget->window();
    return QApplication::activeWindow();
}

// The fallback is read as UTF-8, which titles such as "Tallenna nimellä" need.
QString CommonDialog::titleOr(const char *fallback) const
{
    return DialogTitle.isEmpty() ? QString::fromUtf8(fallback) : DialogTitle;
}

// Turns the outcome into the caller's choice of reporting: a return value, or an error on cancel
// when CancelError is set. Nothing after this call runs in the error case.
bool CommonDialog::finish(bool accepted)
{
    if (accepted)
        return true;
    if (CancelError)
        throw platform::VbError(cdlCancel, QStringLiteral("Valittiin Peruuta."));
    return false;
}

// Only reads the properties, so building a dialog without showing it changes nothing in the
// control. The caller owns the result.
std::unique_ptr<QFileDialog> CommonDialog::buildFileDialog(FileDialogKind kind) const
{
    auto dialog = std::make_unique<QFileDialog>(dialogParent());
    // Qt's own dialog on every desktop: its filters ignore case, as the program's patterns expect
    // ("*.xml" also lists LASKU.XML).
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Kansio:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Tiedoston nimi:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Tiedostotyyppi:"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("Peruuta"));
    switch (kind) {
    case FileDialogKind::Open:
        dialog->setWindowTitle(titleOr("Avaa"));
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Without the flag the user may type the name of a file that does not exist, and the
        // caller has to expect it.
        dialog->setFileMode((Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Avaa"));
        break;
    case FileDialogKind::Save:
        dialog->setWindowTitle(titleOr("Tallenna nimellä"));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // The option is a negative one: Qt asks before overwriting unless told not to, so the
        // question is switched off when the flag is missing.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, !(Flags & cdlOFNOverwritePrompt));
        dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Tallenna"));
        break;
    case FileDialogKind::Folder:
        dialog->setWindowTitle(titleOr("Valitse kansio"));
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Valitse"));
        break;
    }
    if (kind != FileDialogKind::Folder) {
        const QStringList filters = nameFilters(Filter);
        if (!filters.isEmpty()) {
            dialog->setNameFilters(filters);
            // FilterIndex counts from 1, the list from 0. With 0, or a number past the end, the
            // dialog keeps its own selection.
            if (FilterIndex >= 1 && FilterIndex <= filters.size())
                dialog->selectNameFilter(filters.at(FilterIndex - 1));
        }
        QString suffix = DefaultExt;
        // ".qas" and "qas" both give the suffix "qas".
        while (suffix.startsWith(QLatin1Char('.')))
            suffix.remove(0, 1);
        dialog->setDefaultSuffix(suffix);
    }
    if (!InitDir.isEmpty() && QFileInfo(InitDir).isDir())
        dialog->setDirectory(InitDir);
    // Must follow setDirectory: a FileName with an absolute path moves the dialog to that path's
    // folder and so wins over InitDir.
    if (!FileName.isEmpty())
        dialog->selectFile(FileName);
    return dialog;
}

bool CommonDialog::showFileDialog(FileDialogKind kind)
{
    bool accepted = false;
    if (testhook::active()) {
        testhook::Shown box;
        box.kind = kind == FileDialogKind::Open   ? testhook::Kind::ShowOpen
                   : kind == FileDialogKind::Save ? testhook::Kind::ShowSave
                                                  : testhook::Kind::ShowFolder;
        box.title = kind == FileDialogKind::Open   ? titleOr("Avaa")
                    : kind == FileDialogKind::Save ? titleOr("Tallenna nimellä")
                                                   : titleOr("Valitse kansio");
        box.style = Flags;
        box.defaultText = FileName;
        box.filter = Filter;
        box.initDir = InitDir;
        box.defaultExt = DefaultExt;
        // The hook is handed the whole control and can write to it, so the name is kept here and
        // put back when the answer is a cancel.
        const QString before = FileName;
        accepted = testhook::detail::takeCommonDialogAnswer(box, *this);
        if (!accepted)
            FileName = before;
    } else {
        const auto dialog = buildFileDialog(kind);
        // The check for an empty selection guards constFirst below; accepting without a file
        // counts as a cancel.
        accepted = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
        if (accepted) {
            FileName = dialog->selectedFiles().constFirst();
            // The position in the list becomes a 1-based number again, the second filter giving 2.
            // If two filters have the same text, the first one's number is returned.
            const int index = dialog->nameFilters().indexOf(dialog->selectedNameFilter());
            if (index >= 0)
                FilterIndex = index + 1;
        }
    }
    // Set here for both routes, from the FileName that the hook or the dialog left.
    if (accepted)
        FileTitle = kind == FileDialogKind::Folder ? QString() : QFileInfo(FileName).fileName();
    return finish(accepted);
}

bool CommonDialog::ShowOpen()
{
    return showFileDialog(FileDialogKind::Open);
}

bool CommonDialog::ShowSave()
{
    return showFileDialog(FileDialogKind::Save);
}

bool CommonDialog::ShowFolder()
{
    return showFileDialog(FileDialogKind::Folder);
}

// After the test hook there are two dialogs: the printer's fonts when the flag asks for them,
// otherwise Qt's font dialog. Both write the properties only when accepted.
bool CommonDialog::ShowFont()
{
    if (testhook::active()) {
        testhook::Shown box;
        box.kind = testhook::Kind::ShowFont;
        box.title = titleOr("Fontti");
        box.style = Flags;
        box.defaultText = FontName;
        return finish(testhook::detail::takeCommonDialogAnswer(box, *this));
    }
    // This dialog deals with name, size, bold and italic; FontUnderline and FontStrikethru keep
    // their values.
    if (Flags & cdlCFPrinterFonts) {
        PrinterFontDialog dialog(FontName, FontSize, FontBold, FontItalic, dialogParent());
        dialog.setWindowTitle(titleOr("Fontti"));
        const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.fontName().isEmpty();
        if (accepted) {
            FontName = dialog.fontName();
            // A size of zero or less is taken as no choice, and the earlier FontSize stays.
            if (dialog.fontSize() > 0)
                FontSize = dialog.fontSize();
            FontBold = dialog.bold();
            FontItalic = dialog.italic();
        }
        return finish(accepted);
    }
    // The application font supplies the name and size when the properties leave them unset; the
    // four style properties are applied in every case.
    QFont initial = QApplication::font();
    if (!FontName.isEmpty())
        initial.setFamily(FontName);
    if (FontSize > 0)
        initial.setPointSizeF(FontSize);
    initial.setBold(FontBold);
    initial.setItalic(FontItalic);
    initial.setUnderline(FontUnderline);
    initial.setStrikeOut(FontStrikethru);
    QFontDialog dialog(initial, dialogParent());
    dialog.setWindowTitle(titleOr("Fontti"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        const QFont chosen = dialog.selectedFont();
        FontName = chosen.family();
        FontSize = chosen.pointSizeF();
        FontBold = chosen.bold();
        FontItalic = chosen.italic();
        FontUnderline = chosen.underline();
        FontStrikethru = chosen.strikeOut();
    }
    return finish(accepted);
}

bool CommonDialog::ShowColor()
{
    if (testhook::active()) {
        testhook::Shown box;
        box.kind = testhook::Kind::ShowColor;
        box.title = titleOr("Väri");
        box.style = Flags;
        return finish(testhook::detail::takeCommonDialogAnswer(box, *this));
    }
    QColorDialog dialog(dialogParent());
    dialog.setWindowTitle(titleOr("Väri"));
    // Color is the starting colour only with this flag; otherwise the dialog opens on its own
    // default, whatever Color holds.
    if (Flags & cdlCCRGBInit)
        dialog.setCurrentColor(colorOf(Color));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted)
        Color = vbColorOf(dialog.selectedColor());
    return finish(accepted);
}

bool CommonDialog::ShowPrinter()
{
    if (testhook::active()) {
        testhook::Shown box;
        box.kind = testhook::Kind::ShowPrinter;
        box.title = titleOr("Tulostimen asetukset");
        box.style = Flags;
        box.defaultText = PrinterName;
        return finish(testhook::detail::takeCommonDialogAnswer(box, *this));
    }
    // The dialog works on this object through a pointer, so it must be declared first and outlive
    // the dialog. Nothing is printed here: three settings are copied out and the printer is
    // discarded.
    QPrinter printer;
    if (!PrinterName.isEmpty())
        printer.setPrinterName(PrinterName);
    // A count below 1 is raised to 1, and any Orientation other than 2 means portrait.
    printer.setCopyCount(qMax(1, Copies));
    printer.setPageOrientation(Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setWindowTitle(titleOr("Tulostimen asetukset"));
    // setOptions replaces the whole set, so options that are on by default are switched off and
    // only the page size option remains.
    if (Flags & cdlPDPrintSetup)
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The settings are read from the printer, not from the dialog, and only after acceptance, so a
    // cancel leaves the properties alone.
    if (accepted) {
        PrinterName = printer.printerName();
        Copies = printer.copyCount();
        Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    }
    return finish(accepted);
}

}  // namespace platform::forms
