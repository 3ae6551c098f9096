/*
 * Puts the printer question to the user, with settings that are read from a file when the dialog
 * is made and written back only by OK. The outcome goes into the global gPeruttu, set by OK and by
 * cancelling alike, as the opening function returns nothing. The three limiting buttons act at
 * once on a separate printer list file, and cancelling does not undo what they did.
 */
#include "report_engine/frmTulostimenKysyminen.h"
#include "ui_frmTulostimenKysyminen.h"

#include "foundation/notepad_opener.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace platform::forms;
using VareZevYht2::trap;

namespace {

const QString kModuuli = QStringLiteral("frmTulostimenKysyminen");

}  // namespace

frmTulostimenKysyminen::frmTulostimenKysyminen(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmTulostimenKysyminen>())
{
    ui->setupUi(this);
    setObjectName(kModuuli);
    chkKysyTulostin = ui->chkKysyTulostin;
    chkHaeTulostimetAPIlla = ui->chkHaeTulostimetAPIlla;
    // Looks the buttons up by name among the dialog's children, so setupUi() must have made them
    // first.
    cmdRajaaTulostimet = ControlArray<QPushButton>::find(this, QStringLiteral("cmdRajaaTulostimet"));
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;

    for (int i = 0; i <= 2; ++i)
        connect(cmdRajaaTulostimet[i], &QPushButton::clicked, this, [this, i] { cmdRajaaTulostimet_Click(i); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });

    // The saved values go into the controls, which must exist by now.
    trap({5601, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_LueLomakkeenArvot(VareZevYht2::fe_KysytuloPolku(), this);
    });
}

// Defined here, where the Ui class is complete; unique_ptr cannot delete an incomplete type.
frmTulostimenKysyminen::~frmTulostimenKysyminen() = default;

void frmTulostimenKysyminen::cmdOK_Click()
{
    trap({5602, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // Saving comes first: if it raises an error, gPeruttu is not cleared and ok() is not
        // reached.
        VareZevYht2::se_TallennaLomakkeenArvot(VareZevYht2::fe_KysytuloPolku(), this);
        VareZevYht2::gPeruttu = false;
        ok();
    });
}

void frmTulostimenKysyminen::cmdPeruuta_Click()
{
    VareZevYht2::gPeruttu = true;
    cancel();
}

// Escape and the close box arrive here, and must set gPeruttu just as the button does.
void frmTulostimenKysyminen::reject() { cmdPeruuta_Click(); }

void frmTulostimenKysyminen::cmdRajaaTulostimet_Click(int index)
{
    trap({5603, kModuuli, QStringLiteral("cmdRajaaTulostimet_Click")}, {}, [&] {
        const QString polku = VareZevYht2::fe_TulostimetPolku();
        const bool olemassa = VareZevYht2::fe_OnkoTiedosto(polku);
        switch (index) {
        // Button 0 writes the list anew each time, over any edits in the file; button 1 writes it
        // only when it is missing. Both then open it for editing.
        case 0:
        case 1:
            if (index == 0 || !olemassa)
                platform::text::writeText(polku, VareZevYht2::fe_TulostinlistaTekstina(false));
            VareZevVemu::se_AvaaMuistioon(polku);
            break;
        case 2:
            // Without a file there is no limit to remove, so nothing happens and no message is
            // shown.
            if (!olemassa)
                break;
            // QFile::remove() reports failure by its return value, so it is turned into an error
            // for trap, and the message below is skipped.
            if (!QFile::remove(polku))
                throw platform::VbError(75, QStringLiteral("Path/File access error"));
            MsgBox(QStringLiteral("Poistettu tiedosto ") + polku
                       + QStringLiteral(". Jatkossa tulostimien valintalistalla näkyy kaikki tulostimet"),
                   vbOKOnly, QStringLiteral("POISTETTU TULOSTIMIEN RAJOITUKSET"));
            break;
        default:
            break;
        }
    });
}

namespace VareZevYht2 {

void se_NaytaTulostimenKysyminen(QWidget *parent)
{
    frmTulostimenKysyminen dialogi(parent);
    platform::forms::showModal(dialogi);
}

}  // namespace VareZevYht2
