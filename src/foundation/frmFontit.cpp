/*
 * Edits rows of font settings and stores them as form values in one file under the working
 * directory. Rows are addressed by control array index, so the same number picks the name, size,
 * bold, italic and button of one font. The constructor connects the controls, sets a check on each
 * size box and then loads the file; valitsefontti() passes a row through the font chooser, and
 * cmdOK_Click() saves only when the sizes pass their checks.
 */
#include "foundation/frmFontit.h"

#include "ui_frmFontit.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/field_guards.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kFontitModuuli = QStringLiteral("frmFontit");

// Loading and saving both take the path from here, so they follow the same working directory
// setting.
QString fonttitiedosto()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("fontit.oma"));
}

}  // namespace

frmFontit::frmFontit(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmFontit>())
{
    using platform::forms::ControlArray;
    ui->setupUi(this);
    txtFontName = ControlArray<QLineEdit>::find(this, QStringLiteral("txtFontName"));
    txtFontSize = ControlArray<QLineEdit>::find(this, QStringLiteral("txtFontSize"));
    chkFontBold = ControlArray<QCheckBox>::find(this, QStringLiteral("chkFontBold"));
    chkFontItalic = ControlArray<QCheckBox>::find(this, QStringLiteral("chkFontItalic"));
    cmdValitse = ControlArray<QPushButton>::find(this, QStringLiteral("cmdValitse"));
    lblSelite = ControlArray<QLabel>::find(this, QStringLiteral("lblSelite"));
    Label3 = ui->Label3;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    // The row's own label becomes part of the field name given to the check, which tells the size
    // boxes apart.
    for (int rivi : txtFontSize.indices())
        m_koot << new VareZevYht2::Kenttavahti(
            txtFontSize[rivi], lblSelite[rivi]->text() + QStringLiteral(", koko"), QStringLiteral("fonttikoko"),
            [](const QString &teksti) -> std::optional<QString> {
                bool ok = false;
                // Comma and point are both accepted, so "10,5" is tested as 10.5. Text that is not
                // a number, zero, negative sizes and sizes above 400 are refused, while 400 itself
                // passes. The text is returned as typed, with its comma.
                const double koko = QString(teksti).replace(u',', u'.').toDouble(&ok);
                if (!ok || koko <= 0 || koko > 400)
                    return std::nullopt;
                return teksti;
            });
    for (int rivi : cmdValitse.indices())
        connect(cmdValitse[rivi], &QPushButton::clicked, this, [this, rivi] { valitsefontti(rivi); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);

    // The saved values are read last, when the controls they go into are in place.
    VareZevYht2::trap({4047, kFontitModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        VareZevYht2::se_LueLomakkeenArvot(fonttitiedosto(), this);
    });
}

frmFontit::~frmFontit() = default;

// The dialog lives on the stack for one showing, so unsaved edits vanish with it and the next
// opening reads the file again.
void frmFontit::nayta(QWidget *parent)
{
    frmFontit dialogi(parent);
    platform::forms::showModal(dialogi);
}

void frmFontit::valitsefontti(int rivi)
{
    VareZevYht2::trap({4048, kFontitModuuli, QStringLiteral("ValitseFontti")}, {platform::err::DialogCancelled}, [&] {
        CommonDialog1->FontName = txtFontName[rivi]->text().trimmed();
        const QString koko = txtFontSize[rivi]->text().trimmed();
        CommonDialog1->FontSize = koko.isEmpty() ? 0 : VareZevYht2::fe_yleisval(koko);
        CommonDialog1->FontBold = chkFontBold[rivi]->isChecked();
        CommonDialog1->FontItalic = chkFontItalic[rivi]->isChecked();
        CommonDialog1->Flags = platform::forms::cdlCFPrinterFonts;
        // Cancelling then raises DialogCancelled, the error listed for trap() above. The
        // assignments after ShowFont() are skipped and the row keeps its values.
        CommonDialog1->CancelError = true;
        CommonDialog1->ShowFont();
        txtFontName[rivi]->setText(CommonDialog1->FontName);
        // The size is written back with a decimal comma, 10.5 as "10,5", a form that the size
        // check accepts.
        txtFontSize[rivi]->setText(QString::number(CommonDialog1->FontSize).replace(u'.', u','));
        chkFontBold[rivi]->setChecked(CommonDialog1->FontBold);
        chkFontItalic[rivi]->setChecked(CommonDialog1->FontItalic);
    });
}

void frmFontit::cmdOK_Click()
{
    VareZevYht2::trap({4046, kFontitModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // The first size that fails stops the save before anything is written, and the dialog
        // stays open.
        for (VareZevYht2::Kenttavahti *koko : m_koot)
            if (!koko->tarkista())
                return;
        // The dialog closes only if saving reports success, so the entries remain on screen
        // otherwise.
        if (VareZevYht2::se_TallennaLomakkeenArvot(fonttitiedosto(), this))
            accept();
    });
}
