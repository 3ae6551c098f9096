/*
 * Builds the settings dialogs for the bank barcode of the transfer form and gives static access to
 * the settings behind them. Each dialog class has an asetukset() that creates one settings object
 * on first use, bound to its own file in the working folder; the constructor hands that object to
 * the base class, and versio() reads it without a dialog. The two placement dialogs share a
 * protected constructor and differ in a flag, the settings object, the object name and the title.
 * A constructor first creates, names and lays out its controls and then calls valmis().
 */
#include "invoice_print/barcode_dialogs.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/bank_accounts.h"
#include "foundation/numbers_money.h"
#include "platform/core/VbError.h"
#include "platform/forms/controls.h"
#include "platform/forms/modal.h"
#include "platform/printer/printers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::forms::named;

namespace {

// Defaults shared by both placement dialogs. The keys are the names the shared constructor gives
// its controls with named(), so change a name in both places.
const QHash<QString, QString> kViivakoodinOletukset{
    {"chkViivakoodi", "0"}, {"txtViivakoodiY", ""}, {"txtViivakoodiX", ""}, {"chkYhteensopiva", "0"}};

}  // namespace

// Puts pankki1 into the text as it stands in the setting, so that the user sees the value that has
// to be corrected.
QString frmViivakoodi::vinkki(const QString &pankki1)
{
    return QStringLiteral("Pankkiviivakoodiin tulostuu laskuttajan PANKKITILINUMERO 1 -kohdassa ")
           + QStringLiteral("oleva pankkitili. ") + QStringLiteral("Nykyistä määritystä ") + pankki1
           + QStringLiteral(" ei voi ") + QStringLiteral("muuntaa konekieliseen muotoon. ")
           + QStringLiteral("Ilmoita PANKKITILINUMERO 1 -kohdassa ")
           + QStringLiteral("pelkkä tilinumero ilman pankin nimilyhennettä.");
}

frmViivakoodi::frmViivakoodi(QWidget *parent) : frmViivakoodi(false, asetukset(), parent)
{
    setObjectName(QStringLiteral("frmViivakoodi"));
    setWindowTitle(QStringLiteral("Pankkiviivakoodi suomalaiseen tilisiirtoon (2007 ja aiempi)"));
}

// Shared by both placement dialogs. sarja2008 adds the unit to the labels, shows "(2)" beside the
// left edge and selects the left edge that chkViivakoodi_Click() suggests.
frmViivakoodi::frmViivakoodi(bool sarja2008, Lomakeasetukset &asetukset, QWidget *parent)
    : AsetusDialogi(asetukset, parent), m_sarja2008(sarja2008)
{
    const QString cm = sarja2008 ? QStringLiteral(", cm") : QString();
    chkViivakoodi = named(new QCheckBox(QStringLiteral("Tulosta pankkiviivakoodi laskuun"), this), "chkViivakoodi");
    txtViivakoodiY = named(new QLineEdit(this), "txtViivakoodiY");
    txtViivakoodiX = named(new QLineEdit(this), "txtViivakoodiX");
    chkYhteensopiva = named(new QCheckBox(QStringLiteral("Tulosta &yhteensopivalla tavalla (valitse vain jos "
                                                         "viivakoodi ei muuten tulostu)"),
                                          this),
                            "chkYhteensopiva");
    lblVinkki = named(new QLabel(this), "lblVinkki");
    lblVinkki->setWordWrap(true);
    lblTop = named(new QLabel(this), "lblTop");
    lblLeft = named(new QLabel(sarja2008 ? QStringLiteral("(2)") : QString(), this), "lblLeft");
    auto *paikka = new QGridLayout;
    paikka->addWidget(new QLabel(QStringLiteral("Tulosta alkaen: yläreunan kohta") + cm, this), 0, 0);
    paikka->addWidget(txtViivakoodiY, 0, 1);
    paikka->addWidget(lblTop, 0, 2);
    paikka->addWidget(new QLabel(QStringLiteral("vasemman reunan kohta") + cm, this), 1, 0);
    paikka->addWidget(txtViivakoodiX, 1, 1);
    paikka->addWidget(lblLeft, 1, 2);
    sisalto->addWidget(chkViivakoodi);
    sisalto->addLayout(paikka);
    sisalto->addWidget(chkYhteensopiva);
    sisalto->addWidget(lblVinkki);

    // PANKKI1 is checked once, while the dialog is being built: a value that passes hides the
    // hint, any other is quoted in it.
    const QString pankki1 = LsPerustiedot::Perustieto(QStringLiteral("PANKKI1"));
    if (VareZevYhteinen::fe_TarkistaTili(pankki1))
        lblVinkki->hide();
    else
        lblVinkki->setText(vinkki(pankki1));
    // Called when the controls are in place but before the click is connected below, so nothing
    // valmis() does to the check box can run chkViivakoodi_Click().
    valmis();

    // The suggested top edge: the printable height in centimetres less 1.1. Without a usable
    // printer there is no suggestion.
    try {
        // The scale mode has to be set before scaleHeight() is read, because the 1.1 subtracted
        // below is in centimetres. A height of 28.7 gives a suggestion of 27.6.
        printer::Printer &p = printer::current();
        p.setScaleMode(printer::ScaleMode::Centimeters);
        p.setFontTransparent(false);
        m_ylareuna = VareZevYht2::fe_RahaTekstiksi(p.scaleHeight() - 1.1);
        lblTop->setText(QStringLiteral("(") + m_ylareuna + QStringLiteral(")"));
    } catch (const platform::VbError &) {
        // With no suggestion lblTop stays blank, and ticking the box leaves an empty top edge for
        // the user to fill in.
        m_ylareuna.clear();
    }
    // Qt emits clicked for the user's action and not for setChecked(), so setting the box from
    // code does not fill in the positions.
    connect(chkViivakoodi, &QCheckBox::clicked, this, [this] { chkViivakoodi_Click(); });
}

// Fills in the suggested positions when the box is ticked, but only into empty fields: a position
// already entered is kept, and unticking clears nothing.
void frmViivakoodi::chkViivakoodi_Click()
{
    if (!chkViivakoodi->isChecked())
        return;
    if (txtViivakoodiY->text().isEmpty())
        txtViivakoodiY->setText(m_ylareuna);
    // The "2" is the value lblLeft shows as "(2)" in the constructor; change them together.
    if (txtViivakoodiX->text().isEmpty())
        txtViivakoodiX->setText(m_sarja2008 ? QStringLiteral("2") : QStringLiteral("5"));
}

// The path is given as a function, so gTyoHakemisto is read when that function runs. Folder and
// file name are joined as they are, so the folder must end in a separator.
Lomakeasetukset &frmViivakoodi::asetukset()
{
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("viivakdi.oma"); },
                             kViivakoodinOletukset);
    return a;
}

void frmViivakoodi::run(QWidget *parent)
{
    frmViivakoodi dlg(parent);
    platform::forms::showModal(dlg);
}

// asetukset() here is this class's own static function, which hides the one in frmViivakoodi, so
// the shared constructor gets the settings of viivak08.oma.
frmViivakoodi2008::frmViivakoodi2008(QWidget *parent) : frmViivakoodi(true, asetukset(), parent)
{
    setObjectName(QStringLiteral("frmViivakoodi2008"));
    setWindowTitle(QStringLiteral("Pankkiviivakoodi siirtymävaiheessa (2008 - 2010) ja SEPA-aikana (2011-)"));
}

Lomakeasetukset &frmViivakoodi2008::asetukset()
{
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("viivak08.oma"); },
                             kViivakoodinOletukset);
    return a;
}

void frmViivakoodi2008::run(QWidget *parent)
{
    frmViivakoodi2008 dlg(parent);
    platform::forms::showModal(dlg);
}

// --- frmViivakoodiVersio --------------------------------------------------------------------

frmViivakoodiVersio::frmViivakoodiVersio(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmViivakoodiVersio"));
    setWindowTitle(QStringLiteral("Pankkiviivakoodin versio"));
    auto *kehys = new QGroupBox(QStringLiteral("Pankkiviivakoodin versio"), this);
    // The three buttons have kehys as their common parent, and that makes Qt keep them mutually
    // exclusive.
    optVersio5 = named(new QRadioButton(QStringLiteral("Versio 5: Saajan tili IBAN-muodossa, viite kansainvälisessä "
                                                       "RF-muodossa. Käytettävissä 1.12.2010 alkaen."),
                                        kehys),
                       "optVersio5");
    optVersio4 = named(new QRadioButton(QStringLiteral("Versio 4: Saajan tili IBAN-muodossa, viite kansallisessa "
                                                       "muodossa. Käytettävissä 1.12.2010 alkaen."),
                                        kehys),
                       "optVersio4");
    optVersio2 = named(new QRadioButton(QStringLiteral("Versio 2: Kansallinen tilinumero, kansallinen viite. "
                                                       "Käytettävissä 31.10.2011 saakka."),
                                        kehys),
                       "optVersio2");
    auto *v = new QVBoxLayout(kehys);
    v->addWidget(optVersio5);
    v->addWidget(optVersio4);
    v->addWidget(optVersio2);
    sisalto->addWidget(kehys);
    valmis();
}

Lomakeasetukset &frmViivakoodiVersio::asetukset()
{
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("viivaver.oma"); },
                             {{"optVersio5", "False"}, {"optVersio4", "True"}, {"optVersio2", "False"}});
    return a;
}

// Reads the settings object, so no dialog has to be open. Version 5 is tested first and wins if
// several options are set; 4 is the answer when neither 5 nor 2 is set, whatever optVersio4 holds.
int frmViivakoodiVersio::versio()
{
    Lomakeasetukset &a = asetukset();
    if (a.valittu(QStringLiteral("optVersio5")))
        return 5;
    if (a.valittu(QStringLiteral("optVersio2")))
        return 2;
    return 4;
}

void frmViivakoodiVersio::run(QWidget *parent)
{
    frmViivakoodiVersio dlg(parent);
    platform::forms::showModal(dlg);
}
