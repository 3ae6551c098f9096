/*
 * Ties the eKirje reminder form to its settings file and to the letter run. Construction wires the
 * widgets, fills them from the file if there is one and shows the stream's place; the run button
 * saves the form first and then puts the summary of the run into the text box.
 */
#include "letters/frmKarhueKirje.h"
#include "ui_frmKarhueKirje.h"

#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"
#include "letters/ekirje_stream.h"

#include <QDate>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

frmKarhueKirje::frmKarhueKirje(QWidget *parent) : Karhuikkuna(parent), ui(std::make_unique<Ui::frmKarhueKirje>())
{
    ui->setupUi(this);
    kytkeYhteiset(ohjeet(kYhteisiaOhjeita));
    txtYhteenveto = ui->txtYhteenveto;
    cmdKarhua = ui->cmdKarhua;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdKarhua, &QPushButton::clicked, this, [this] { cmdKarhua_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        QmvAloitus::gPeruutettu = true;
        reject();
    });
    VareZevYht2::se_OtsikkoonVersio(this);
    if (QFileInfo::exists(asetustiedosto())) {
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
        txtTuoteSaranLeveys_Change();
    }
    // The stream file, whole, before the run.
    eKirje::naytaPaikka(txtTiedosto);
}

frmKarhueKirje::~frmKarhueKirje() = default;

QString frmKarhueKirje::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("karhuekirje.oma");
}

void frmKarhueKirje::cmdKarhua_Click()
{
    // A failed save ends the click here, so no run is made with values that were not stored.
    if (!VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        return;
    // An empty result leaves the summary box as it was.
    if (const auto tulos = KarhueKirje::KarhuaEraantyneeteKirje(ajonAsetukset(0)))
        txtYhteenveto->setPlainText(KarhueKirje::yhteenveto(*tulos, QDate::currentDate()).join(u'\n'));
}
