/*
 * Gathers the choices for sending a range of invoices as eKirje letters and starts the run. The
 * fields shared with the reminder windows come from the base class, and this window adds the
 * number range and the barcode and e-invoice choices. The saved settings are read when the window
 * is built; on OK the controls are copied into one run description, which goes to the run together
 * with a callback that saves the settings. The window closes only if letters were produced.
 */
#include "letters/frmXmleKirje.h"
#include "ui_frmXmleKirje.h"

#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "letters/ekirje_stream.h"
#include "platform/forms/controls.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The help texts: the reminder windows' texts of the shared fields, and the window's own.
QHash<QString, QString> xmleKirjeenOhjeet(const QHash<QString, QString> &yhteiset)
{
    QHash<QString, QString> ohjeet = {
        {QStringLiteral("txtEkaLsno"), QStringLiteral("ensimmäinen tallennettava lasku nro")},
        {QStringLiteral("txtVikaLsno"), QStringLiteral("viimeinen tallennettava lasku nro")},
        {QStringLiteral("txtLomakePohja"),
         QStringLiteral("Lomakepohja AINA EPL80822 (tai siitä johdettu yrityksen oma pohja, esim EPL5xxxx)")},
    };
    // Only the names listed here are taken over from the shared texts. A name missing from them
    // gets an empty help text, since value() then returns an empty string.
    for (const QString &nimi :
         {QStringLiteral("txtTiedosto"), QStringLiteral("txtAsiakastunnus"), QStringLiteral("txtSalasana"),
          QStringLiteral("txtPalvelutoimenpiteet"), QStringLiteral("txtKirjeluokka"), QStringLiteral("txtYhteystiedot"),
          QStringLiteral("txtSahkoposti"), QStringLiteral("txtWWW"), QStringLiteral("txtTuoteSaranLeveys"),
          QStringLiteral("optASCII"), QStringLiteral("optISO8559"), QStringLiteral("optEiToimenpiteita"),
          QStringLiteral("optMuistio"), QStringLiteral("optSuorita"), QStringLiteral("txtKomento")})
        ohjeet.insert(nimi, yhteiset.value(nimi));
    return ohjeet;
}

}  // namespace

frmXmleKirje::frmXmleKirje(QWidget *parent) : Karhuikkuna(parent), ui(std::make_unique<Ui::frmXmleKirje>())
{
    ui->setupUi(this);
    // This must follow setupUi, which creates the controls. The shared fields used further down,
    // such as txtAsiakastunnus, are not assigned in this constructor.
    kytkeYhteiset(xmleKirjeenOhjeet(ohjeet()));
    txtEkaLsno = ui->txtEkaLsno;
    txtVikaLsno = ui->txtVikaLsno;
    txtPst = platform::forms::ControlArray<QLineEdit>::find(this, QStringLiteral("txtPst"));
    chkEiViivakoodia = ui->chkEiViivakoodia;
    chkEiVerkkolaskulaisia = ui->chkEiVerkkolaskulaisia;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    // The service's customer id is kept protected like the password.
    txtAsiakastunnus->setProperty(platform::forms::kSecretProperty, true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
    VareZevYht2::se_OtsikkoonVersio(this);
    if (QFileInfo::exists(asetustiedosto()))
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    // Set after the settings are read, so a template saved earlier is replaced at each opening.
    // The user can still change it for the run, as ajo() reads the box.
    txtLomakePohja->setText(QStringLiteral("EPL80822"));
    txtTuoteSaranLeveys_Change();
    // The stream file, whole, before the run.
    eKirje::naytaPaikka(txtTiedosto);
}

frmXmleKirje::~frmXmleKirje() = default;

QString frmXmleKirje::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("ekirje.oma");
}

void frmXmleKirje::txtTuoteSaranLeveys_Change()
{
    // The array counts from 0 but the boxes from 1, so leveydet[0] comes from
    // txtTuoteSaranLeveys[1].
    XmleKirje::Leveydet leveydet{};
    for (int i = 0; i < XmleKirje::kSarakkeita; ++i)
        leveydet[i] = KarhueKirje::sarakkeenLeveys(txtTuoteSaranLeveys[i + 1]->text());
    lblSaratYht->setText(QString::number(XmleKirje::rivinLeveys(leveydet)));
}

XmleKirje::Ajo frmXmleKirje::ajo() const
{
    XmleKirje::Ajo a;
    a.eka = txtEkaLsno->text();
    a.vika = txtVikaLsno->text();
    a.tiedosto = txtTiedosto->text();
    // The values are matched to the fields by position, so their order here must follow the order
    // in the struct.
    a.palvelu = {txtAsiakastunnus->text(), txtSalasana->text(), txtPalvelutoimenpiteet->text(),
                 txtKirjeluokka->text(), txtYhteystiedot->text()};
    XmleKirje::Kirjeasetukset &k = a.kirje;
    k.merkisto = merkisto();
    k.lomakepohja = txtLomakePohja->text();
    // The widths go through the same conversion as in txtTuoteSaranLeveys_Change, so the run uses
    // the widths behind the total shown.
    for (int i = 0; i < XmleKirje::kSarakkeita; ++i)
        k.leveydet[i] = KarhueKirje::sarakkeenLeveys(txtTuoteSaranLeveys[i + 1]->text());
    // Unlike the width boxes, these count from 0 on both sides, from 0 to 6.
    for (int i = 0; i < 7; ++i)
        k.pst[i] = txtPst[i]->text();
    k.sahkoposti = txtSahkoposti->text();
    k.www = txtWWW->text();
    k.eiViivakoodia = chkEiViivakoodia->isChecked();
    a.eiVerkkolaskulaisia = chkEiVerkkolaskulaisia->isChecked();
    a.toimenpide = toimenpide();
    a.komento = txtKomento->text();
    return a;
}

void frmXmleKirje::cmdOK_Click()
{
    // The run decides when to save and sees whether it succeeded, because the save is passed as a
    // function; the controls are copied before the run starts.
    const XmleKirje::Ajotulos tulos =
        XmleKirje::TulostaLaskut(ajo(), [this] { return VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this); });
    if (tulos.kirjeita) {
        accept();
        return;
    }
    // Without letters the window stays open, and the focus moves to the file box only when the
    // file was the reason for stopping.
    if (tulos.keskeytys == XmleKirje::Keskeytys::Tiedosto)
        txtTiedosto->setFocus();
}
