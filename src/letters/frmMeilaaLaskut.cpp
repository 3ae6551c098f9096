/*
 * Builds the e-mail invoicing dialog in code, adding its own controls to the number range,
 * customer condition, separate-run box and buttons that the base class supplies. The controls are
 * created and named, then laid out, and only then filled from the stored settings. Accepting
 * checks the number range first and hands the rest to the base class, together with the step that
 * passes the direct debit choice on to the printing. The PDF folder is read through one method, so
 * an empty box means the same folder wherever the dialog uses it.
 */
#include "letters/frmMeilaaLaskut.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/form_values.h"
#include "invoice_print/print_globals.h"
#include "letters/ekirje_stream.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/printer/printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using platform::forms::named;

namespace {

// The starting values, keyed by the object names of the controls. Each group of radio buttons has
// exactly one "True": optKaikille of the customer condition, and optKaikki of the Finvoice choice.
// A new button added to a group should therefore start as "False". The two address boxes
// txtKaikkiOsoitteeseen and txtSpostittomille have no entry here.
QHash<QString, QString> meilauksenOletukset()
{
    return {{"txtLiitekansio", "pdfauto/"},   {"txtYritys", ""},
            {"chkKaikkiSamaanOsoitteeseen", "0"}, {"chkSpostittomille", "0"},
            {"chkTulostaPdfKaikista", "0"},       {"chkVainJosLaskuKokonaanAvoin", "0"},
            {"optKaikille", "True"},              {"optEhdolla", "False"},
            {"txtEhto", "*"},                     {"optKaikki", "True"},
            {"opteiverkkolaskut", "False"},       {"optVerkkolaskut", "False"},
            {"chkSuoraveloitus", "0"},            {"chkErillisina", "0"}};
}

}  // namespace

frmMeilaaLaskut::frmMeilaaLaskut(QWidget *parent)
    : Laskuajodialogi(QStringLiteral("frmMeilaaLaskut"), QStringLiteral("Sähköpostilaskutus"), asetukset(), parent)
{
    // The name given to each control is the key of its value in meilauksenOletukset, so renaming a
    // control here without changing the key there separates it from its default.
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

    QGroupBox *rajaus = asiakasehto(QStringLiteral("Rajaus asiakkaan mukaan (ks. myös alempi Finvoice-rajaus)"),
                                    QStringLiteral("Ei rajausta, kaikki mukaan"),
                                    QStringLiteral("Niille, jotka täyttävät ehdon"));

    // The three choices have this box as their parent. Qt makes radio buttons with the same parent
    // exclude each other, so choosing one here leaves the buttons of the customer condition above
    // as they are.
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
    // These layouts are made without a parent. Each gets its owner when it is added to another
    // layout, and the outermost one is set on the dialog itself.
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

    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(lomake);
    asettelu->addWidget(chkTulostaPdfKaikista);
    asettelu->addWidget(chkVainJosLaskuKokonaanAvoin);
    asettelu->addWidget(rajaus);
    asettelu->addWidget(verkko);
    asettelu->addWidget(chkSuoraveloitus);
    asettelu->addWidget(chkErillisina);
    asettelu->addLayout(napit());

    connect(cmdOK, &QPushButton::clicked, this, &frmMeilaaLaskut::cmdOK_Click);
    connect(cmdValitseLiitekansio, &QPushButton::clicked, this, &frmMeilaaLaskut::cmdValitseLiitekansio_Click);
    // The run prints through the program's own PDF printer.
    lataa([this] {
        // Emptying the list first keeps it at one entry however often this step runs, and index 0
        // then selects that entry.
        cboPrinter->clear();
        cboPrinter->addItem(printer::PdfPrinterName);
        cboPrinter->setCurrentIndex(0);
    });
    // The folder the PDFs go to, whole, before the run.
    eKirje::naytaKansio(txtLiitekansio, QStringLiteral("pdfauto/"));
}

Lomakeasetukset &frmMeilaaLaskut::asetukset()
{
    // One settings object serves every instance of the dialog. The path is given as a function and
    // not as a ready string, so it can follow gTyoHakemisto when the company folder changes; a
    // string would stay at the folder of the first call.
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("meilask.oma"); },
                             meilauksenOletukset());
    return a;
}

QString frmMeilaaLaskut::liitekansio() const
{
    // The fallback folder is the same "pdfauto/" as in the default settings and in the
    // constructor's call of naytaKansio. Change all three together, or the folder shown and the
    // folder used may differ.
    return eKirje::kirjekansio(txtLiitekansio->text(), QStringLiteral("pdfauto/"));
}

void frmMeilaaLaskut::cmdOK_Click()
{
    // A "K" in either case marks a receipt number. With "1001" and "k25" the first test is false
    // and the second true, so the message comes and the focus goes to txtVikaLsno. If both boxes
    // have the letter, the first one gets the focus.
    const bool ekaKuitti = txtEkaLsno->text().contains(u'K', Qt::CaseInsensitive);
    if (ekaKuitti || txtVikaLsno->text().contains(u'K', Qt::CaseInsensitive)) {
        platform::forms::MsgBox(QStringLiteral("Sähköpostilaskutuksen voi tehdä vain laskuista.\n"
                                               "Nyt numeroina on kuittien numerot. Tarkista!"),
                                platform::forms::vbOKOnly, QString());
        (ekaKuitti ? txtEkaLsno : txtVikaLsno)->setFocus();
        // Leaving before hyvaksy means that nothing is saved and the dialog stays open for
        // correction.
        return;
    }
    // The global is set inside the step given to hyvaksy, so a range refused above leaves the
    // value of the previous run untouched.
    hyvaksy([this] { LsTulosta::gSuoraveloitusKaikille = chkSuoraveloitus->isChecked(); });
}

void frmMeilaaLaskut::cmdValitseLiitekansio_Click()
{
    // The picker starts from liitekansio() and not from the raw text, so an empty box opens at the
    // default folder. The filter and the extension are empty because a folder is being chosen, not
    // a file.
    VareZevYht2::trap({0, QStringLiteral("frmMeilaaLaskut"), QStringLiteral("cmdValitseLiitekansio_Click")}, {}, [&] {
        platform::forms::CommonDialog valinta;
        QString suodatin, paate;
        VareZevYht2::se_ValitseHakemisto(&valinta, txtLiitekansio, liitekansio(),
                                         QStringLiteral("Valitse liitetiedostojen kansio"), suodatin, paate);
    });
}
