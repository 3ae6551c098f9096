/*
 * Builds a font dialog whose controls hold the choice themselves: the constructor puts the given
 * font into them, and the getters read them back when asked. The getters therefore give the
 * current contents even after a cancel, so the caller must look at the dialog's result first. The
 * size is shown with a decimal comma and turned back to a point for parsing.
 */
#include "platform/forms/printer_font_dialog.h"

#include "platform/printer/fonts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform::forms {

PrinterFontDialog::PrinterFontDialog(const QString &name, double size, bool bold, bool italic, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrinterFontDialog"));
    lstFontit = new QListWidget(this);
    lstFontit->setObjectName(QStringLiteral("lstFontit"));
    lstFontit->addItems(printer::printerFontNames());
    if (!name.isEmpty()) {
        // MatchFixedString compares the whole text without regard to case, so a name differing
        // only in case selects the listed font and fontName() then returns the list's spelling.
        QList<QListWidgetItem *> found = lstFontit->findItems(name, Qt::MatchFixedString);
        if (found.isEmpty()) {
            lstFontit->insertItem(0, name);
            found = {lstFontit->item(0)};
        }
        lstFontit->setCurrentItem(found.first());
        lstFontit->scrollToItem(found.first());
    }
    cboKoko = new QComboBox(this);
    cboKoko->setObjectName(QStringLiteral("cboKoko"));
    cboKoko->setEditable(true);
    for (int koko : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72})
        cboKoko->addItem(QString::number(koko));
    // Adding the first item to an empty combo box makes it current, so the selection is cleared
    // before the edit text is set. A size of 10.5 then shows as "10,5", though the list has no
    // such item.
    cboKoko->setCurrentIndex(-1);
    cboKoko->setEditText(size > 0 ? QString::number(size).replace(u'.', u',') : QString());
    chkLihava = new QCheckBox(QStringLiteral("&Lihavoitu"), this);
    chkLihava->setObjectName(QStringLiteral("chkLihava"));
    chkLihava->setChecked(bold);
    chkKursiivi = new QCheckBox(QStringLiteral("&Kursivoitu"), this);
    chkKursiivi->setObjectName(QStringLiteral("chkKursiivi"));
    chkKursiivi->setChecked(italic);

    auto *lomake = new QFormLayout;
    lomake->addRow(QStringLiteral("&Fontti"), lstFontit);
    lomake->addRow(QStringLiteral("K&oko"), cboKoko);
    auto *napit = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    napit->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    napit->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Peruuta"));
    connect(napit, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(napit, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(lomake);
    asettelu->addWidget(chkLihava);
    asettelu->addWidget(chkKursiivi);
    asettelu->addWidget(napit);
}

QString PrinterFontDialog::fontName() const
{
    const QListWidgetItem *valittu = lstFontit->currentItem();
    return valittu ? valittu->text() : QString();
}

double PrinterFontDialog::fontSize() const
{
    bool ok = false;
    const double koko = cboKoko->currentText().trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && koko > 0 ? koko : 0;
}

bool PrinterFontDialog::bold() const
{
    return chkLihava->isChecked();
}

bool PrinterFontDialog::italic() const
{
    return chkKursiivi->isChecked();
}

}  // namespace platform::forms
