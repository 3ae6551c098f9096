#pragma once
// The font dialog of the printer fonts (the common dialog's ShowFont with cdlCFPrinterFonts): the
// fonts the print backends draw with, the layouts' names among them, a size, bold and italic.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace platform::forms {

class PrinterFontDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the given font; a name the list lacks is added on top, a size of 0 leaves the box empty.
    PrinterFontDialog(const QString &name, double size, bool bold, bool italic, QWidget *parent = nullptr);

    QString fontName() const;
    double fontSize() const;  // 0 when the box holds no number
    bool bold() const;
    bool italic() const;

    QListWidget *lstFontit;
    QComboBox *cboKoko;
    QCheckBox *chkLihava;
    QCheckBox *chkKursiivi;
};

}  // namespace platform::forms
