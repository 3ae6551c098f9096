/*
 * Asks for a folder, has the user confirm, and lets tiedostonimet::poistaAlaviiva1 rename the
 * files in it. cmdSelaa_Click hands txtKansio to the folder chooser and cmdOK_Click reads the same
 * field, so a typed path and a chosen one are tested alike. The click handlers run inside trap,
 * each with its own number and name, which tells the buttons apart in an error report.
 */
#include "app/maintenance/frmPoistaAlaviiva1.h"

#include "app/maintenance/file_name_repair.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "ui_frmPoistaAlaviiva1.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kAlaviivaLomake = QStringLiteral("frmPoistaAlaviiva1");

}  // namespace

frmPoistaAlaviiva1::frmPoistaAlaviiva1(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmPoistaAlaviiva1>())
{
    ui->setupUi(this);
    // These pointers lead to widgets that setupUi creates, so they can be set only after that
    // call.
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    txtKansio = ui->txtKansio;
    cmdSelaa = ui->cmdSelaa;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    connect(cmdOK, &QPushButton::clicked, this, &frmPoistaAlaviiva1::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmPoistaAlaviiva1::cmdPeruuta_Click);
    connect(cmdSelaa, &QPushButton::clicked, this, &frmPoistaAlaviiva1::cmdSelaa_Click);
}

// Defined here because deleting the unique_ptr's object needs the full type from the ui_ header.
frmPoistaAlaviiva1::~frmPoistaAlaviiva1() = default;

void frmPoistaAlaviiva1::cmdOK_Click()
{
    using namespace platform::forms;
    // A return below leaves only the lambda, so this flag decides whether the dialog closes. It
    // closes after the renaming and also after the answer No; only a folder that is not found
    // keeps it open.
    bool suljetaan = true;
    VareZevYht2::trap({8341, kAlaviivaLomake, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // The empty text needs its own test below, because QDir takes an empty path as the current
        // folder, which would count as found.
        QString kansio = txtKansio->text().trimmed();
        // No folder, or one that is not there: nothing is asked, the user may give another.
        if (kansio.isEmpty() || !QDir(kansio).exists()) {
            suljetaan = false;
            MsgBox(QStringLiteral("Kansiota \"") + kansio + QStringLiteral("\" ei löydy."), vbExclamation, windowTitle());
            txtKansio->setFocus();
            return;
        }
        if (!kansio.endsWith(u'/'))
            kansio += u'/';
        // No is the default button, so Enter alone renames nothing.
        if (MsgBox(QStringLiteral("Poistetaan kansiossa ") + kansio + QStringLiteral(" olevien tiedostojen nimistä _1")
                       + u'\n' + QStringLiteral("Oletko varma?"),
                   vbYesNo + vbDefaultButton2)
            != vbYes)
            return;
        QStringList jatetyt;
        {
            // The hourglass lives only in this block and is gone before the message about the
            // names left unchanged.
            HourGlass odota;
            jatetyt = tiedostonimet::poistaAlaviiva1(kansio);
        }
        if (!jatetyt.isEmpty())
            MsgBox(QStringLiteral("Näiden tiedostojen nimiä ei muutettu, koska kansiossa on jo tiedosto uudella "
                                  "nimellä:\n")
                       + jatetyt.join(u'\n'),
                   vbExclamation, windowTitle());
    });
    if (suljetaan)
        accept();
}

void frmPoistaAlaviiva1::cmdPeruuta_Click()
{
    VareZevYht2::trap({8342, kAlaviivaLomake, QStringLiteral("cmdPeruuta_Click")}, {}, [&] { reject(); });
}

void frmPoistaAlaviiva1::cmdSelaa_Click()
{
    VareZevYht2::trap({8343, kAlaviivaLomake, QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        // The chooser takes these two as arguments, but nothing is read from them afterwards.
        QString suodatin, paate;
        VareZevYht2::se_ValitseHakemisto(CommonDialog1, txtKansio, txtKansio->text(),
                                         QStringLiteral("Hakemisto, jonka tiedostonimistä poistetaan _1"), suodatin, paate);
    });
}
