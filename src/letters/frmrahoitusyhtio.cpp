/*
 * Collects the settings of one transfer-file run from a dialog and hands them to
 * Laskusaatavarahoitus. The constructor binds the form's widgets to the public pointers and then
 * loads the saved values. Both run buttons go through TallennaLinjaLaskut, which first saves the
 * controls, then lets ajo() turn them into an Ajo and starts the run. The settings file is
 * therefore the only thing that carries the fields from one opening of the window to the next.
 */
#include "letters/frmrahoitusyhtio.h"
#include "ui_frmrahoitusyhtio.h"

#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "foundation/notepad_opener.h"
#include "foundation/session_globals.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/modal.h"
#include "platform/forms/vbconstants.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace forms = platform::forms;

frmrahoitusyhtio::frmrahoitusyhtio(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmrahoitusyhtio>())
{
    // setupUi creates the widgets, so it has to run before any pointer below is copied. The
    // pointers don't own anything: the widgets are deleted with the dialog as their Qt parent.
    ui->setupUi(this);
    txtLaskusta = ui->txtLaskusta;
    txtLaskuun = ui->txtLaskuun;
    txtTiedosto = ui->txtTiedosto;
    txtSovellustunnus = ui->txtSovellustunnus;
    txtMyyjanYtunnus = ui->txtMyyjanYtunnus;
    txtSopimusnumero = ui->txtSopimusnumero;
    txtRahoitusyhtio = ui->txtRahoitusyhtio;
    txtSiirtaja = ui->txtSiirtaja;
    txtSiirtoluettelonnumero = ui->txtSiirtoluettelonnumero;
    txtSalasana = ui->txtSalasana;
    txtrahyhtkohtv = ui->txtrahyhtkohtv;
    txtokotieto1 = ui->txtokotieto1;
    txtvaralla = ui->txtvaralla;
    txtSopimustunnus = ui->txtSopimustunnus;
    txtOstajanMaakoodi = ui->txtOstajanMaakoodi;
    // The radio buttons are found by name and index, and ajo() relies on the indexes 0 to 4 being
    // there.
    optOstajanYtiedossa = forms::ControlArray<QRadioButton>::find(this, QStringLiteral("optOstajanYtiedossa"));
    opteimuuta = ui->opteimuuta;
    optMuistiossa = ui->optMuistiossa;
    optKomento = ui->optKomento;
    txtKomento = ui->txtKomento;
    cmdSelaa = ui->cmdSelaa;
    cmdSelaaSuoritaKomento = ui->cmdSelaaSuoritaKomento;
    cmdOk = ui->cmdOk;
    Command1 = ui->Command1;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    connect(cmdSelaaSuoritaKomento, &QPushButton::clicked, this, [this] { cmdSelaaSuoritaKomento_Click(); });
    VareZevYht2::se_OtsikkoonVersio(this);
    // Loading comes last because it fills widgets that must exist by then. Without a file the
    // fields keep the values set in the form design.
    if (QFileInfo::exists(asetustiedosto()))
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
frmrahoitusyhtio::~frmrahoitusyhtio() = default;

QString frmrahoitusyhtio::asetustiedosto()
{
    // The name is joined without a separator, so gTyoHakemisto must already end in one.
    return QmvAloitus::gTyoHakemisto + QStringLiteral("rahoitusoko.oma");
}

void frmrahoitusyhtio::nayta(QWidget *parent)
{
    // The window lives on the stack and is gone when showModal returns.
    frmrahoitusyhtio ikkuna(parent);
    forms::showModal(ikkuna);
}

Laskusaatavarahoitus::Ajo frmrahoitusyhtio::ajo(bool koeajo) const
{
    using namespace Laskusaatavarahoitus;
    Ajo a;
    a.laskusta = txtLaskusta->text();
    a.laskuun = txtLaskuun->text();
    a.tiedosto = txtTiedosto->text();
    // The values go in by position and all are strings, so two swapped ones would still compile.
    // Keep this order equal to the member order of `era`.
    a.era = {txtSovellustunnus->text(),  txtMyyjanYtunnus->text(), txtSopimusnumero->text(),
             txtRahoitusyhtio->text(),   txtSiirtaja->text(),      txtSiirtoluettelonnumero->text(),
             txtSalasana->text(),        txtrahyhtkohtv->text(),   txtokotieto1->text(),
             txtSopimustunnus->text(),   txtOstajanMaakoodi->text()};
    // The button's index becomes the enum value, so button 2 gives YtunnusPaikka(2). The enum's
    // order must follow the buttons, and with none checked the default of Ajo stays.
    for (int i = 0; i <= 4; ++i)
        if (optOstajanYtiedossa[i]->isChecked())
            a.ytunnusPaikka = YtunnusPaikka(i);
    // Anything other than the two tested buttons, opteimuuta included, ends as Ei.
    a.toimenpide = optMuistiossa->isChecked() ? eKirje::Toimenpide::Muistio
                   : optKomento->isChecked()  ? eKirje::Toimenpide::Suorita
                                              : eKirje::Toimenpide::Ei;
    a.komento = txtKomento->text();
    a.koeajo = koeajo;
    return a;
}

bool frmrahoitusyhtio::TallennaLinjaLaskut(bool koeajo)
{
    // A failed save stops here, before any transfer file is begun, and counts as "not written" for
    // the caller.
    if (!VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        return false;
    return Laskusaatavarahoitus::TallennaLinjaLaskut(ajo(koeajo));
}

void frmrahoitusyhtio::cmdOk_Click()
{
    // `koeajo` keeps its default false here; only Command1_Click asks for a trial run.
    TallennaLinjaLaskut();
    accept();
}

void frmrahoitusyhtio::Command1_Click()
{
    // "avaa muistiossa" has opened the file already. A run that stopped wrote nothing to show.
    if (TallennaLinjaLaskut(true) && !optMuistiossa->isChecked())
        VareZevVemu::se_AvaaMuistioon(eKirje::virtatiedostonPolku(txtTiedosto->text()));
}

void frmrahoitusyhtio::cmdSelaa_Click()
{
    VareZevYht2::trap({0, "frmrahoitusyhtio", "cmdSelaa_Click"}, {}, [&] {
        forms::CommonDialog dialogi(this);
        // The dialog starts from the name already in the field, and a cancelled choice leaves the
        // field as it was.
        dialogi.FileName = txtTiedosto->text();
        dialogi.Filter = QStringLiteral(" (*.txt)|*.txt||(*.*)|*.*||");
        dialogi.Flags = forms::cdlOFNHideReadOnly | forms::cdlOFNPathMustExist | forms::cdlOFNOverwritePrompt;
        if (dialogi.ShowOpen() && !dialogi.FileName.isEmpty())
            txtTiedosto->setText(dialogi.FileName);
    });
}

void frmrahoitusyhtio::cmdSelaaSuoritaKomento_Click()
{
    VareZevYht2::trap({0, "frmrahoitusyhtio", "cmdSelaaSuoritaKomento_Click"}, {}, [&] {
        forms::CommonDialog dialogi(this);
        // Programs here seldom end in ".EXE": every file is offered as well.
        dialogi.Filter = QStringLiteral(" (*.EXE)|*.EXE||(*)|*||");
        dialogi.InitDir = VareZevYht2::gJuurenPolku;
        // The command must name an existing file, whereas the transfer file in cmdSelaa_Click only
        // needs an existing folder.
        dialogi.Flags = forms::cdlOFNHideReadOnly | forms::cdlOFNFileMustExist;
        if (dialogi.ShowOpen() && !dialogi.FileName.isEmpty())
            txtKomento->setText(dialogi.FileName);
    });
}
