#include "letters/frmMeilaaLaskut.h"

#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/form_values.h"
#include "invoice_print/frmEraAjo.h"
#include "invoice_print/print_globals.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/printer/printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <memory>

using platform::forms::named;

namespace {

std::unique_ptr<frmMeilaaLaskut> &ladattuMeilaus()
{
    static std::unique_ptr<frmMeilaaLaskut> lomake;
    return lomake;
}

QHash<QString, QString> meilauksenOletukset()
{
    return {{"txtLiitekansio", "c:\\pdfauto\\"},   {"txtYritys", ""},
            {"chkKaikkiSamaanOsoitteeseen", "0"}, {"chkSpostittomille", "0"},
            {"chkTulostaPdfKaikista", "0"},       {"chkVainJosLaskuKokonaanAvoin", "0"},
            {"optKaikille", "True"},              {"optEhdolla", "False"},
            {"txtEhto", "*"},                     {"optKaikki", "True"},
            {"opteiverkkolaskut", "False"},       {"optVerkkolaskut", "False"},
            {"chkSuoraveloitus", "0"},            {"chkErillisina", "0"}};
}

}  // namespace

frmMeilaaLaskut::frmMeilaaLaskut(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmMeilaaLaskut"));
    setWindowTitle(QStringLiteral("Sähköpostilaskutus"));

    txtEkaLsno = named(new QLineEdit(this), "txtEkaLsno");
    txtVikaLsno = named(new QLineEdit(this), "txtVikaLsno");
    cboPrinter = named(new QComboBox(this), "cboPrinter");
    txtLiitekansio = named(new QLineEdit(this), "txtLiitekansio");
    cmdValitseLiitekansio = named(new QPushButton(QStringLiteral("Valitse..."), this), "cmdValitseLiitekansio");
    txtYritys = named(new QLineEdit(this), "txtYritys");
    chkKaikkiSamaanOsoitteeseen =
        named(new QCheckBox(QStringLiteral("Vastaanottajaksi kaikille sama sähköposti"), this), "chkKaikkiSamaanOsoitteeseen");
    txtKaikkiOsoitteeseen = named(new QLineEdit(this), "txtKaikkiOsoitteeseen");
    chkSpostittomille = named(new QCheckBox(QStringLiteral("Jos asiakkalla ei ole sähköpostia, käytä osoitettta "), this),
                              "chkSpostittomille");
    txtSpostittomille = named(new QLineEdit(this), "txtSpostittomille");
    chkTulostaPdfKaikista = named(new QCheckBox(QStringLiteral("Tulosta pdf kaikista laskuista, vaikka ei lähetettäisi "
                                                               "sähköpostilla (laskukopioiden tulostus)"),
                                                this),
                                  "chkTulostaPdfKaikista");
    chkVainJosLaskuKokonaanAvoin =
        named(new QCheckBox(QStringLiteral("Lähetetään vain, jos lasku on erääntynyt ja kokonaan avoin (maksumuistutus + "
                                           "lasku liitteeksti)"),
                            this),
              "chkVainJosLaskuKokonaanAvoin");

    auto *rajaus = new QGroupBox(QStringLiteral("Rajaus asiakkaan mukaan (ks. myös alempi Finvoice-rajaus)"), this);
    auto *rg = new QGridLayout(rajaus);
    optKaikille = named(new QRadioButton(QStringLiteral("Ei rajausta, kaikki mukaan"), rajaus), "optKaikille");
    optEhdolla = named(new QRadioButton(QStringLiteral("Niille, jotka täyttävät ehdon"), rajaus), "optEhdolla");
    lstKentta = named(new QListWidget(rajaus), "lstKentta");
    lstOperaattori = named(new QListWidget(rajaus), "lstOperaattori");
    txtEhto = named(new QLineEdit(rajaus), "txtEhto");
    rg->addWidget(optKaikille, 0, 0, 1, 3);
    rg->addWidget(optEhdolla, 1, 0, 1, 3);
    rg->addWidget(new QLabel(QStringLiteral("Kenttä"), rajaus), 2, 0);
    rg->addWidget(new QLabel(QStringLiteral("Operaattori"), rajaus), 2, 1);
    rg->addWidget(new QLabel(QStringLiteral("Ehto"), rajaus), 2, 2);
    rg->addWidget(lstKentta, 3, 0);
    rg->addWidget(lstOperaattori, 3, 1);
    rg->addWidget(txtEhto, 3, 2, Qt::AlignTop);
    lstKentta->setMaximumHeight(110);
    lstOperaattori->setMaximumHeight(110);

    auto *verkko = new QGroupBox(QStringLiteral("Mitä tehdään Finvoice-verkkolaskuina lähteville"), this);
    auto *vv = new QVBoxLayout(verkko);
    optKaikki = named(new QRadioButton(QStringLiteral("Lähetetään myös verkkolaskun saajille, jos s-postiosoite tiedossa"),
                                       verkko),
                      "optKaikki");
    opteiverkkolaskut = named(new QRadioButton(QStringLiteral("Ei sähköpostiteta, jos verkkolaskuosoite annettu"), verkko),
                              "opteiverkkolaskut");
    optVerkkolaskut = named(
        new QRadioButton(QStringLiteral("Lähetetään vain niille, joille määritetty myös verkkolaskuosoite"), verkko),
        "optVerkkolaskut");
    for (QRadioButton *o : {optKaikki, opteiverkkolaskut, optVerkkolaskut})
        vv->addWidget(o);

    chkSuoraveloitus = named(new QCheckBox(QStringLiteral("Tulostetaan kaikille suoraveloituksen ennakkoilmoitus"), this),
                             "chkSuoraveloitus");
    chkErillisina = named(new QCheckBox(QStringLiteral("Tulosta jokainen lasku omana tulostustyönään. (Tällöin laskun "
                                                       "sivunumero alkaa aina ykkösestä)"),
                                        this),
                          "chkErillisina");
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    cmdOK->setDefault(true);

    auto *lomake = new QFormLayout;
    auto *numerot = new QHBoxLayout;
    numerot->addWidget(txtEkaLsno);
    numerot->addWidget(new QLabel(QStringLiteral("päättyen laskunnumeroon"), this));
    numerot->addWidget(txtVikaLsno);
    lomake->addRow(QStringLiteral("alkaen laskunnumerosta"), numerot);
    lomake->addRow(QStringLiteral("Pdf-tulostin"), cboPrinter);
    auto *kansio = new QHBoxLayout;
    kansio->addWidget(txtLiitekansio);
    kansio->addWidget(cmdValitseLiitekansio);
    lomake->addRow(QStringLiteral("Tehdään pdf-laskut kansioon"), kansio);
    auto *yritys = new QLabel(QStringLiteral("Yrityksen tunniste, joka näkyy pdf-liitteen nimessä (Vinkki: syötä "
                                             "mahdollisimman lyhyt, esim. 4-6 merkin mittainen tieto, joka on kullakin "
                                             "yrityksellä erilainen)"),
                              this);
    yritys->setWordWrap(true);
    lomake->addRow(yritys, txtYritys);
    lomake->addRow(chkKaikkiSamaanOsoitteeseen, txtKaikkiOsoitteeseen);
    lomake->addRow(chkSpostittomille, txtSpostittomille);

    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(lomake);
    asettelu->addWidget(chkTulostaPdfKaikista);
    asettelu->addWidget(chkVainJosLaskuKokonaanAvoin);
    asettelu->addWidget(rajaus);
    asettelu->addWidget(verkko);
    asettelu->addWidget(chkSuoraveloitus);
    asettelu->addWidget(chkErillisina);
    asettelu->addLayout(napit);

    connect(cmdOK, &QPushButton::clicked, this, &frmMeilaaLaskut::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmMeilaaLaskut::reject);
    connect(cmdValitseLiitekansio, &QPushButton::clicked, this, &frmMeilaaLaskut::cmdValitseLiitekansio_Click);
    Form_Load();
}

Lomakeasetukset &frmMeilaaLaskut::asetukset()
{
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("meilask.oma"); },
                             meilauksenOletukset());
    return a;
}

void frmMeilaaLaskut::alusta()
{
    frmEraAjo::alustaAsiakasehto(lstKentta, lstOperaattori, txtEhto);
}

void frmMeilaaLaskut::Form_Load()
{
    VareZevYht2::trap({0, QStringLiteral("frmMeilaaLaskut"), QStringLiteral("Form_Load")}, {}, [&] {
        asetaLomakkeenArvot(this, asetukset().oletukset());
        alusta();
        // The run prints through the program's own PDF printer.
        cboPrinter->clear();
        cboPrinter->addItem(printer::PdfPrinterName);
        cboPrinter->setCurrentIndex(0);
        VareZevYht2::se_LueLomakkeenArvot(asetukset().lukupolku(), this);
        const auto [eka, vika] = frmEraAjo::viimeisimmanPaivanNumerot(QmvAloitus::gLaskutustietokanta);
        if (!eka.isEmpty()) {
            txtEkaLsno->setText(eka);
            txtVikaLsno->setText(vika);
        }
    });
}

QString frmMeilaaLaskut::liitekansio() const
{
    QString kansio = txtLiitekansio->text().trimmed();
    static const QRegularExpression asema(QStringLiteral("^[A-Za-z]:"));
    if (kansio.isEmpty() || asema.match(kansio).hasMatch())
        return QDir::homePath() + QStringLiteral("/pdfauto/");
    kansio.replace(u'\\', u'/');
    return kansio.endsWith(u'/') ? kansio : kansio + u'/';
}

frmMeilaaLaskut &frmMeilaaLaskut::kysy(QWidget *parent)
{
    unload();
    ladattuMeilaus() = std::make_unique<frmMeilaaLaskut>(parent);
    frmMeilaaLaskut &lomake = *ladattuMeilaus();
    lomake.chkErillisina->setVisible(false);
    QmvAloitus::gPeruutettu = true;
    platform::forms::showModal(lomake);
    return lomake;
}

frmMeilaaLaskut *frmMeilaaLaskut::ladattu()
{
    return ladattuMeilaus().get();
}

void frmMeilaaLaskut::unload()
{
    ladattuMeilaus().reset();
}

void frmMeilaaLaskut::cmdOK_Click()
{
    const bool ekaKuitti = txtEkaLsno->text().contains(u'K', Qt::CaseInsensitive);
    if (ekaKuitti || txtVikaLsno->text().contains(u'K', Qt::CaseInsensitive)) {
        platform::forms::MsgBox(QStringLiteral("Sähköpostilaskutuksen voi tehdä vain laskuista.\n"
                                               "Nyt numeroina on kuittien numerot. Tarkista!"),
                                platform::forms::vbOKOnly, QString());
        (ekaKuitti ? txtEkaLsno : txtVikaLsno)->setFocus();
        return;
    }
    if (!asetukset().tallenna(this))
        return;
    LsTulosta::gSuoraveloitusKaikille = chkSuoraveloitus->isChecked();
    QmvAloitus::gPeruutettu = false;
    ok();
}

void frmMeilaaLaskut::reject()
{
    QmvAloitus::gPeruutettu = true;
    HiddenDialog::reject();
}

void frmMeilaaLaskut::cmdValitseLiitekansio_Click()
{
    VareZevYht2::trap({0, QStringLiteral("frmMeilaaLaskut"), QStringLiteral("cmdValitseLiitekansio_Click")}, {}, [&] {
        platform::forms::CommonDialog valinta;
        QString suodatin, paate;
        VareZevYht2::se_ValitseHakemisto(&valinta, txtLiitekansio, liitekansio(),
                                         QStringLiteral("Valitse liitetiedostojen kansio"), suodatin, paate);
    });
}
