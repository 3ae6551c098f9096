/*
 * One window serves two purposes: offering to install the validator, and editing its path and
 * on/off switch. The constructor loads the stored form values, lets asetaTila show the widgets of
 * the chosen mode, and then connects the buttons. Handlers that keep something go through
 * tallenna, which writes the whole form to the settings file, and they close with ok() only when
 * that write succeeded. Handlers that leave without keeping anything use cancel().
 */
#include "einvoice/frmXmlValidointi.h"
#include "ui_frmXmlValidointi.h"

#include "einvoice/xml_validator.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "foundation/web_pages.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmXmlValidointi");

}  // namespace

frmXmlValidointi::frmXmlValidointi(Tila tila, QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmXmlValidointi>())
{
    ui->setupUi(this);
    // The public members are plain pointers to widgets made by setupUi. The window is their parent
    // and Qt deletes them with it, so nothing else may delete them.
    Label1 = ui->Label1;
    txtXmlValidaattorinSijainti = ui->txtXmlValidaattorinSijainti;
    chkAlaValidoi = ui->chkAlaValidoi;
    cmdKylla = ui->cmdKylla;
    cmdEiNyt = ui->cmdEiNyt;
    cmdEiIkina = ui->cmdEiIkina;
    cmdTallenna = ui->cmdTallenna;
    cmdPeruuta = ui->cmdPeruuta;
    cmdSelaa = ui->cmdSelaa;
    cmdAsennaXMLValidaattori = ui->cmdAsennaXMLValidaattori;
    cmdKaynnistaXMLValidaattori = ui->cmdKaynnistaXMLValidaattori;
    // The values must be loaded before asetaTila, which looks at the path in the text box to
    // decide whether the start button is shown.
    VareZevYht2::se_LueLomakkeenArvot(XmlValidointi::asetustiedosto(), this);
    asetaTila(tila);

    connect(cmdKylla, &QPushButton::clicked, this, [this] { cmdKylla_Click(); });
    connect(cmdEiNyt, &QPushButton::clicked, this, [this] { cmdEiNyt_Click(); });
    connect(cmdEiIkina, &QPushButton::clicked, this, [this] { cmdEiIkina_Click(); });
    connect(cmdTallenna, &QPushButton::clicked, this, [this] { cmdTallenna_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    connect(cmdAsennaXMLValidaattori, &QPushButton::clicked, this, [this] { cmdAsennaXMLValidaattori_Click(); });
    connect(cmdKaynnistaXMLValidaattori, &QPushButton::clicked, this,
            [this] { cmdKaynnistaXMLValidaattori_Click(); });
}

frmXmlValidointi::~frmXmlValidointi() = default;

// Shows one of two opposite widget groups. The switch chkAlaValidoi is in neither list, so the
// mode does not touch its visibility. The install button also needs a download address, and the
// start button a validator found from the path in the box.
void frmXmlValidointi::asetaTila(Tila tila)
{
    const bool tarjous = tila == Tila::Tarjous;
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, cmdKylla, cmdEiNyt, cmdEiIkina})
        w->setVisible(tarjous);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->lblSijainti, txtXmlValidaattorinSijainti, ui->lblOhje,
                                                       cmdSelaa, cmdTallenna, cmdPeruuta})
        w->setVisible(!tarjous);
    cmdAsennaXMLValidaattori->setVisible(!tarjous && !XmlValidointi::latausosoite().isEmpty());
    cmdKaynnistaXMLValidaattori->setVisible(
        !tarjous && !XmlValidointi::loydettyValidaattori(txtXmlValidaattorinSijainti->text()).isEmpty());
    if (!tarjous)
        setWindowTitle(QStringLiteral("XML-validaattorin sijainti ja käyttäminen"));
    // Hidden widgets leave their space behind, so the window is fitted again to those still shown.
    adjustSize();
}

bool frmXmlValidointi::tallenna()
{
    return VareZevYht2::se_TallennaLomakkeenArvot(XmlValidointi::asetustiedosto(), this);
}

// Closes the offer without saving, so the switch keeps its stored value. The message box comes
// after the page is opened and the window closed, and waits while the user installs.
void frmXmlValidointi::cmdKylla_Click()
{
    VareZevYht2::se_AvaaNettisivu(XmlValidointi::latausosoite());
    cancel();
    platform::forms::MsgBox(QStringLiteral("Kun olet loppuunsaattanut Velmor Xml-validaattorin asennuksen, paina OK."));
}

void frmXmlValidointi::cmdEiNyt_Click()
{
    // A refusal is stored as a ticked switch. If saving fails, the window stays open.
    chkAlaValidoi->setChecked(true);
    if (tallenna())
        ok();
}

void frmXmlValidointi::cmdEiIkina_Click()
{
    // The trap covers only the marker. An error in writing it is reported there, and the switch is
    // still saved by the call below. With an empty marker path nothing is written.
    VareZevYht2::trap({1, kModuuli, QStringLiteral("cmdEiIkina_Click")}, {}, [&] {
        const QString merkki = XmlValidointi::merkkitiedosto();
        if (!merkki.isEmpty())
            platform::text::writeLines(merkki, {XmlValidointi::kMerkkirivi});
    });
    cmdEiNyt_Click();
}

void frmXmlValidointi::cmdTallenna_Click()
{
    if (tallenna())
        ok();
}

void frmXmlValidointi::cmdPeruuta_Click()
{
    cancel();
}

// Any file may be the validator on Linux; the chosen path keeps its case.
void frmXmlValidointi::cmdSelaa_Click()
{
    VareZevYht2::trap({2, kModuuli, QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        // Browsing starts in a sibling of the data root: with the root /srv/data the folder is
        // /srv/winqrud.
        QDir asetuskansio(VareZevYht2::gJuurenPolku);
        asetuskansio.cdUp();
        platform::forms::CommonDialog d;
        d.InitDir = QDir::cleanPath(asetuskansio.absolutePath() + QStringLiteral("/winqrud"));
        d.FileName.clear();
        d.DefaultExt.clear();
        d.DialogTitle = QStringLiteral("Valitse VelmorXMLValidaattorin sijainti");
        d.Filter = QStringLiteral("VelmorXmlValidaattori (VelmorXmlValidaattori*)|VelmorXmlValidaattori*|"
                                  "Kaikki tiedostot (*.*)|*.*||");
        d.FilterIndex = 1;
        d.Flags = platform::forms::cdlOFNFileMustExist | platform::forms::cdlOFNHideReadOnly;
        // Cancelling leaves the box as it was. A chosen path lives only in the box until the form
        // is saved.
        if (d.ShowOpen())
            txtXmlValidaattorinSijainti->setText(d.FileName);
    });
}

void frmXmlValidointi::cmdAsennaXMLValidaattori_Click()
{
    VareZevYht2::se_AvaaNettisivu(XmlValidointi::latausosoite());
}

void frmXmlValidointi::cmdKaynnistaXMLValidaattori_Click()
{
    // The path is looked up again at the click, because the text may have changed since the button
    // was shown.
    const QString validaattori = XmlValidointi::loydettyValidaattori(txtXmlValidaattorinSijainti->text());
    if (validaattori.isEmpty()) {
        platform::forms::MsgBox(QStringLiteral("Velmor XML validaattoria ei löytynyt"),
                                platform::forms::vbOKOnly | platform::forms::vbQuestion,
                                QStringLiteral("XML validaattorin sijaintia ei tunnistettu"));
        return;
    }
    XmlValidointi::kaynnista(validaattori, {});
}
