/*
 * Lets the user pick, edit or copy the layout for direct-debit invoices and saves the choice for
 * the company. nayta() builds the single instance or brings back the one in s_ikkuna. Values are
 * read from the file in the constructor only, so a dialog hidden by saving comes back with its
 * fields as they were, while one closed through reject() is thrown away and built afresh. Copying
 * reserves a free name first, then fills the file and opens it for editing.
 */
#include "bank_files/frmMaaritaSuoraveloitusLomake.h"
#include "ui_frmMaaritaSuoraveloitusLomake.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/form_values.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/casepaths.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmMaaritaSuoraveloituslomake");

// A name taken by the copy: made exclusively, so that two copies made at once never share it.
QString varaaKopionNimi(const QString &kansio)
{
    // Looks for a free name and tries to create it, and goes on to higher numbers when another
    // copy got there first.
    for (int n = 1;; ++n) {
        const QString nimi = frmMaaritaSuoraveloitusLomake::vapaaKopionNimi(kansio, n);
        QFile f(nimi);
        // NewOnly makes the open fail when the file exists, so finding the name and taking it
        // cannot both succeed for two callers.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return nimi;
        // The open failed although nobody holds the name, so the folder itself refuses the file.
        // Trying further numbers would loop without end.
        if (!QFileInfo::exists(nimi))
            throw platform::VbError(75, QStringLiteral("Tiedostoa ") + nimi + QStringLiteral(" ei voi luoda."));
        // Takes the number after the nine letters of "suoravelo": if "suoravelo3.lom" was lost to
        // another copy, n becomes 3 and the loop goes on from 4.
        n = QFileInfo(nimi).completeBaseName().mid(9).toInt();
    }
}

}  // namespace

// A QPointer turns null by itself when the dialog is destroyed, for instance along with its
// parent, so nayta() then builds a new one.
QPointer<frmMaaritaSuoraveloitusLomake> frmMaaritaSuoraveloitusLomake::s_ikkuna;

frmMaaritaSuoraveloitusLomake::frmMaaritaSuoraveloitusLomake(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMaaritaSuoraveloitusLomake>())
{
    ui->setupUi(this);
    chkSvLomake = ui->chkSvLomake;
    txtSvLomake = ui->txtSvLomake;
    cmdValitse = ui->cmdValitse;
    cmdMuokkaa = ui->cmdMuokkaa;
    cmdKopioi = ui->cmdKopioi;
    cmdTallenna = ui->cmdTallenna;
    cmdPeruuta = ui->cmdPeruuta;
    Label1 = ui->Label1;
    setModal(false);
    connect(cmdValitse, &QPushButton::clicked, this, [this] { cmdValitse_Click(); });
    connect(cmdMuokkaa, &QPushButton::clicked, this, [this] { cmdMuokkaa_Click(); });
    connect(cmdKopioi, &QPushButton::clicked, this, [this] { cmdKopioi_Click(); });
    connect(cmdTallenna, &QPushButton::clicked, this, [this] { cmdTallenna_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    VareZevYht2::trap({1, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    });
}

frmMaaritaSuoraveloitusLomake::~frmMaaritaSuoraveloitusLomake() = default;

// The parent counts only when a new dialog is built; an existing one keeps the parent it has.
frmMaaritaSuoraveloitusLomake *frmMaaritaSuoraveloitusLomake::nayta(QWidget *parent)
{
    if (!s_ikkuna)
        s_ikkuna = new frmMaaritaSuoraveloitusLomake(parent);
    s_ikkuna->show();
    s_ikkuna->raise();
    s_ikkuna->activateWindow();
    return s_ikkuna.data();
}

// Null when no dialog is loaded. A dialog hidden by saving still counts as loaded.
frmMaaritaSuoraveloitusLomake *frmMaaritaSuoraveloitusLomake::ladattu()
{
    return s_ikkuna.data();
}

QString frmMaaritaSuoraveloitusLomake::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("svlomake.oma");
}

QString frmMaaritaSuoraveloitusLomake::vapaaKopionNimi(const QString &kansio, int alkaen)
{
    for (int n = alkaen;; ++n) {
        const QString nimi = kansio + QStringLiteral("suoravelo") + QString::number(n) + QStringLiteral(".lom");
        if (!QFileInfo::exists(nimi))
            return nimi;
    }
}

void frmMaaritaSuoraveloitusLomake::cmdValitse_Click()
{
    VareZevYht2::trap({2, kModuuli, QStringLiteral("cmdValitse_Click")}, {}, [&] {
        platform::forms::CommonDialog dialogi;
        VareZevYht2::se_ValitseSovitus(&dialogi, txtSvLomake, QmvAloitus::gTyoHakemisto,
                                       QStringLiteral("Valitse suoraveloituslaskussa käytettävä lomakesovitus"));
    });
}

void frmMaaritaSuoraveloitusLomake::cmdMuokkaa_Click()
{
    VareZevYht2::se_MuokkaaSovitus(txtSvLomake->text());
}

void frmMaaritaSuoraveloitusLomake::cmdKopioi_Click()
{
    VareZevYht2::trap({3, kModuuli, QStringLiteral("cmdKopioi")}, {}, [&] {
        const QString lomake = LsPerustiedot::Perustieto(QStringLiteral("LOMAKESOVITUS"));
        // The stored path may differ in letter case from the file on disk, so the real spelling is
        // looked up before reading.
        const QString loytyi = lomake.isEmpty() ? QString() : platform::shell::existingPathIgnoringCase(lomake);
        if (loytyi.isEmpty() || !QFileInfo(loytyi).isFile()) {
            platform::forms::MsgBox(QStringLiteral("Laskulomakesovitusta ") + lomake + QStringLiteral(" ei löydy"),
                                    platform::forms::vbOKOnly, QStringLiteral("Ei voi kopioida"));
            return;
        }
        // The source is read before a name is reserved, so a failed read leaves no empty file
        // behind.
        const QByteArray sisalto = platform::text::readBytes(loytyi);
        const QString kopio = varaaKopionNimi(QmvAloitus::gTyoHakemisto);
        // The reserved name is already an empty file on disk. If filling it fails, it is removed
        // and the error passed on to trap.
        try {
            platform::text::writeFileAtomic(kopio, sisalto);
        } catch (...) {
            QFile::remove(kopio);
            throw;
        }
        // Only the field changes here; the settings file learns of the copy when the user saves.
        txtSvLomake->setText(kopio);
        VareZevYht2::se_MuokkaaSovitus(kopio);
    });
}

void frmMaaritaSuoraveloitusLomake::cmdTallenna_Click()
{
    VareZevYht2::trap({4, kModuuli, QStringLiteral("cmdTallenna_Click")}, {}, [&] {
        // A save that does not succeed leaves the dialog open with its values.
        if (VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
            hide();
    });
}

void frmMaaritaSuoraveloitusLomake::cmdPeruuta_Click()
{
    reject();
}

// Escape, the close box and "&Peruuta": the dialog is unloaded, so that the next showing reads the
// saved values again.
void frmMaaritaSuoraveloitusLomake::reject()
{
    QDialog::reject();
    // deleteLater() destroys the dialog only once control is back in the event loop. Until then
    // s_ikkuna would still point to it and nayta() could show a dialog about to vanish, so it is
    // cleared now. Deleting at once would destroy the button whose click is still being handled.
    if (s_ikkuna == this)
        s_ikkuna = nullptr;
    deleteLater();
}
