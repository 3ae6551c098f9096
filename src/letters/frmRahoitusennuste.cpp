/*
 * Runs the financing forecast from two database paths, a chosen view and a chosen output target.
 * The constructor binds the controls and then loads their saved values; printing saves them again,
 * turns the radio buttons into the forecast's own types and calls the forecast. The window can be
 * closed either by the forecast, through the callback it is given, or by the print handler
 * afterwards.
 */
#include "letters/frmRahoitusennuste.h"
#include "ui_frmRahoitusennuste.h"

#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "letters/financing_forecast.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/modal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmRahoitusennuste::frmRahoitusennuste(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmRahoitusennuste>())
{
    ui->setupUi(this);
    txtDbQas = ui->txtDbQas;
    txtDbQcr = ui->txtDbQcr;
    cmdSelaaQas = ui->cmdSelaaQas;
    cmdSelaaQcr = ui->cmdSelaaQcr;
    cmdTulosta = ui->cmdTulosta;
    cmdPeruuta = ui->cmdPeruuta;
    optLaskuittain = ui->optLaskuittain;
    optPaivittain = ui->optPaivittain;
    optViikottain = ui->optViikottain;
    optPaperille = ui->optPaperille;
    optRuudulle = ui->optRuudulle;
    optLeikepoydalle = ui->optLeikepoydalle;
    connect(cmdTulosta, &QPushButton::clicked, this, [this] { cmdTulosta_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdSelaaQas, &QPushButton::clicked, this, [this] { cmdSelaaQas_Click(); });
    connect(cmdSelaaQcr, &QPushButton::clicked, this, [this] { cmdSelaaQcr_Click(); });
    // This comes last because it uses the control pointers set above.
    Form_Load();
}

// Defined here, where the Ui class is complete; the unique_ptr could not delete it from the
// header's forward declaration.
frmRahoitusennuste::~frmRahoitusennuste() = default;

QString frmRahoitusennuste::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("rahoienn.oma");
}

void frmRahoitusennuste::nayta(QWidget *parent)
{
    // The window is gone when this returns, so the next opening starts from the settings file.
    frmRahoitusennuste lomake(parent);
    platform::forms::showModal(lomake);
}

void frmRahoitusennuste::Form_Load()
{
    VareZevYht2::trap({0, "frmRahoitusennuste", "Form_Load"}, {}, [&] {
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
        // A saved path wins; the current invoicing database is proposed only for an empty box.
        if (txtDbQas->text().isEmpty())
            txtDbQas->setText(QmvAloitus::gLaskutustietokanta);
    });
}

void frmRahoitusennuste::cmdTulosta_Click()
{
    VareZevYht2::trap({0, "frmRahoitusennuste", "cmdTulosta_Click"}, {}, [&] {
        // Saving before the run keeps the choices even if the forecast fails.
        VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
        TulostaRahoitusennuste();
        // The forecast may already have closed the window through its callback, and then it is not
        // accepted a second time.
        if (isVisible())
            accept();
    });
}

void frmRahoitusennuste::TulostaRahoitusennuste()
{
    using namespace Rahoitusennuste;
    // With no view button checked the result is Nakyma::Ei, while a missing target choice below
    // falls back to paper.
    const Nakyma nakyma = optLaskuittain->isChecked()  ? Nakyma::Laskuittain
                          : optPaivittain->isChecked() ? Nakyma::Paivittain
                          : optViikottain->isChecked() ? Nakyma::Viikottain
                                                       : Nakyma::Ei;
    const Kohde kohde = optRuudulle->isChecked()        ? Kohde::Ruudulle
                        : optLeikepoydalle->isChecked() ? Kohde::Leikepoydalle
                                                        : Kohde::Paperille;
    // The namespace must be written out: inside the class the plain name finds this method, which
    // takes no arguments.
    Rahoitusennuste::TulostaRahoitusennuste(txtDbQas->text().trimmed(), txtDbQcr->text().trimmed(), nakyma, kohde,
                                            [this] { accept(); });
}

// Both browse buttons share this; rutiini is the name under which the trap knows the calling
// handler.
void frmRahoitusennuste::selaa(QLineEdit *kohde, const QString &otsikko, const QString &suodatin,
                               const QString &paate, const char *rutiini)
{
    VareZevYht2::trap({0, "frmRahoitusennuste", rutiini}, {}, [&] {
        platform::forms::CommonDialog dialogi(this);
        dialogi.DialogTitle = otsikko;
        dialogi.Filter = suodatin;
        dialogi.DefaultExt = paate;
        dialogi.InitDir = VareZevYht2::gJuurenPolku;
        dialogi.Flags = 4100;  // the file must exist, no read-only box
        // Cancelling leaves the earlier path in the box.
        if (!dialogi.ShowOpen() || dialogi.FileName.isEmpty())
            return;
        kohde->setText(dialogi.FileName);
    });
}

void frmRahoitusennuste::cmdSelaaQas_Click()
{
    selaa(txtDbQas, QStringLiteral("Valitse laskutustietokanta"), QStringLiteral("Laskutustietokannat (*.qas)|*.qas||"),
          QStringLiteral("qas"), "cmdSelaaQas_Click");
}

void frmRahoitusennuste::cmdSelaaQcr_Click()
{
    selaa(txtDbQcr, QStringLiteral("Valitse ostoreskontra-aineisto"), QStringLiteral("Ostoreskontrat (*.qcr)|*.qcr||"),
          QStringLiteral("qcr"), "cmdSelaaQcr_Click");
}
