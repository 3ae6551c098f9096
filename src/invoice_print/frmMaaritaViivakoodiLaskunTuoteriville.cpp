/*
 * Lets the user choose where product rows get a barcode, where the code is looked up and which
 * fields hold it, and keeps the choices in a settings object shared by all openings of the dialog.
 * The constructor builds the controls, fills two lists with the field names of the product
 * register and then loads the saved values into the controls. Saving hands the whole dialog back
 * to the settings object, and cancelling writes nothing. The object names given to the controls
 * are the same strings as the keys of the defaults, so a renamed control needs its key renamed
 * too.
 */
#include "invoice_print/frmMaaritaViivakoodiLaskunTuoteriville.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/controls.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::forms::named;

namespace {

const QStringList kLaskurivinKentat = {"Tuotenumero", "Tuoteryhmä",       "Nimike",
                                       "Yksikkö",     "Nimikkeen alussa", "Nimikkeen lopussa"};

// Check boxes hold "0", radio buttons "True" or "False", and lists the text of the chosen item.
// Each of the two radio groups has exactly one "True".
QHash<QString, QString> viivakoodienOletukset()
{
    QHash<QString, QString> o{{"chkLaskuun", "0"},
                              {"chkKuittiin", "0"},
                              {"chkTilaukseen", "0"},
                              {"chkLahetteeseen", "0"},
                              {"chkOmalomakkeeseen", "0"},
                              {"cboLaskurivilla", "Tuotenumero"},
                              {"cboTuotekortissa", "Nimike2"},
                              {"optRivinAlapuolella", "True"},
                              {"OptRivinLoppuun", "False"},
                              {"chkKasvipassi", "0"},
                              {"cboKasvipassiBCDkentassa", "Nimike2"}};
    // Index 1 is the default, the product card first and then the invoice row. The keys carry the
    // index in brackets, as in "optHaeViivakoodia(1)".
    for (int i = 0; i < 4; ++i)
        o.insert(QStringLiteral("optHaeViivakoodia(%1)").arg(i), i == 1 ? "True" : "False");
    return o;
}

// A saved field that the list lacks (a register that cannot be read) stays selectable, so that
// saving does not lose it.
void varmistaValinta(QComboBox *cbo, const QString &arvo)
{
    // With an unreadable register the list is empty; a saved "Nimike2" is then added as its only
    // item and selected. An empty value is not added, and when the list has no empty item either,
    // findText gives -1 and nothing is selected.
    if (!arvo.isEmpty() && cbo->findText(arvo) < 0)
        cbo->addItem(arvo);
    cbo->setCurrentIndex(cbo->findText(arvo));
}

}  // namespace

QStringList frmMaaritaViivakoodiLaskunTuoteriville::tuoterekisterinKentat()
{
    // The empty QStringList is the result when the register cannot be read, so the dialog still
    // opens, with only the saved fields to choose from.
    return VareZevYht2::trap({0, QStringLiteral("frmMaaritaViivakoodiLaskunTuoteriville"), QStringLiteral("Form_Load")},
                             {3024, 3044, 3051, 3078, 3265}, QStringList(), [] {
                                 // The register is opened for reading only and closed as soon as
                                 // the names are in a list of their own; the dialog does not hold
                                 // it open.
                                 auto kortisto = platform::dao::Database::open(
                                     QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")),
                                     platform::dao::OpenMode::ReadOnly);
                                 const QStringList nimet =
                                     kortisto.TableDefs[QStringLiteral("Tuotteet")].Fields.Names();
                                 kortisto.Close();
                                 return nimet;
                             });
}

frmMaaritaViivakoodiLaskunTuoteriville::frmMaaritaViivakoodiLaskunTuoteriville(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMaaritaViivakoodiLaskunTuoteriville"));
    setWindowTitle(QStringLiteral("EAN Viivakoodin tulostuminen lähetteeseen tai laskuun tuoteriville"));

    auto *tulosta = new QGroupBox(QStringLiteral("Tulosta viivakoodi tuoteriville "), this);
    auto *tv = new QVBoxLayout(tulosta);
    chkLaskuun = named(new QCheckBox(QStringLiteral("Laskuun"), tulosta), "chkLaskuun");
    chkKuittiin = named(new QCheckBox(QStringLiteral("Käteiskuittiin"), tulosta), "chkKuittiin");
    chkTilaukseen = named(new QCheckBox(QStringLiteral("Tilaukseen"), tulosta), "chkTilaukseen");
    chkLahetteeseen = named(new QCheckBox(QStringLiteral("Lähetteeseen"), tulosta), "chkLahetteeseen");
    for (QCheckBox *c : {chkLaskuun, chkKuittiin, chkTilaukseen, chkLahetteeseen})
        tv->addWidget(c);
    chkOmalomakkeeseen = named(new QCheckBox(QStringLiteral("Omalomaketulosteeseen"), this), "chkOmalomakkeeseen");

    auto *hae = new QGroupBox(QStringLiteral("Hae viivakoodia"), this);
    auto *hv = new QVBoxLayout(hae);
    const char *const hakutavat[] = {"ensin laskuriviltä, sitten tuotekortistosta",
                                     "ensin tuotekortistosta, sitten laskuriviltä", "vain laskuriviltä",
                                     "vain tuotekortistosta"};
    // The radio buttons are children of the group box, and Qt makes those with the same parent
    // exclude each other. Given the dialog as parent, they would compete with any other radio
    // buttons placed directly in it. The index must match the order of the texts and of the
    // defaults.
    for (int i = 0; i < 4; ++i)
        hv->addWidget(optHaeViivakoodia.add(i, new QRadioButton(QString::fromUtf8(hakutavat[i]), hae)));

    cboLaskurivilla = named(new QComboBox(this), "cboLaskurivilla");
    cboLaskurivilla->addItems(kLaskurivinKentat);
    cboTuotekortissa = named(new QComboBox(this), "cboTuotekortissa");
    cboKasvipassiBCDkentassa = named(new QComboBox(this), "cboKasvipassiBCDkentassa");
    // Read once for both lists, so the register is opened a single time for each dialog.
    const QStringList kentat = tuoterekisterinKentat();
    cboTuotekortissa->addItems(kentat);
    cboKasvipassiBCDkentassa->addItems(kentat);
    auto *kentta = new QGridLayout;
    kentta->addWidget(new QLabel(QStringLiteral("Laskun tuoterivin kentässä"), this), 0, 0);
    kentta->addWidget(cboLaskurivilla, 0, 1);
    kentta->addWidget(new QLabel(QStringLiteral("on EAN viivakoodi"), this), 0, 2);
    kentta->addWidget(new QLabel(QStringLiteral("Tuotekortin kentässä"), this), 1, 0);
    kentta->addWidget(cboTuotekortissa, 1, 1);
    kentta->addWidget(new QLabel(QStringLiteral("on EAN viivakoodi"), this), 1, 2);

    auto *sijainti = new QGroupBox(QStringLiteral("Viivakoodin sijainti"), this);
    auto *sv = new QVBoxLayout(sijainti);
    // These two have their own group box as parent, so choosing a position leaves the lookup order
    // above untouched.
    optRivinAlapuolella =
        named(new QRadioButton(QStringLiteral("Tuoterivin alapuolella (suositus)"), sijainti), "optRivinAlapuolella");
    OptRivinLoppuun =
        named(new QRadioButton(QStringLiteral("Tuoterivin lopussa (paperinsäästöä)"), sijainti), "OptRivinLoppuun");
    sv->addWidget(optRivinAlapuolella);
    sv->addWidget(OptRivinLoppuun);

    chkKasvipassi = named(new QCheckBox(QStringLiteral("Kasvipassi (A. selitteen  alkuun,@TE_LOGO1, jos B.*C.*D. "
                                                       "tiedot syötetty tuotteelle)"),
                                        this),
                          "chkKasvipassi");
    auto *kasvi = new QHBoxLayout;
    kasvi->addWidget(new QLabel(QStringLiteral("Kasvipassin B., C. ja D. tiedot ovat kentässä"), this));
    kasvi->addWidget(cboKasvipassiBCDkentassa);

    // The numbers belong together: one product row and the 4 rows of its barcode take 5 rows, so
    // the next product row can start on the fifth row after the first.
    auto *huom = new QLabel(QStringLiteral("Viivakoodi tulostuu 4 rivin korkuisena. Harvenna lomakesovitusta niin, "
                                           "että siinä on @TUOTERIVI tai @LÄHETERIVI vain joka viidennellä rivillä, "
                                           "muuten viivakoodi tulostuu seuraavan rivin päälle"),
                            this);
    huom->setWordWrap(true);

    cmdTallenna = named(new QPushButton(QStringLiteral("&Tallenna"), this), "cmdTallenna");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    // Enter saves, wherever the focus is on a control that does not use the key itself.
    cmdTallenna->setDefault(true);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdTallenna);
    napit->addWidget(cmdPeruuta);

    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(tulosta);
    asettelu->addWidget(chkOmalomakkeeseen);
    asettelu->addWidget(hae);
    asettelu->addLayout(kentta);
    asettelu->addWidget(sijainti);
    asettelu->addWidget(chkKasvipassi);
    asettelu->addLayout(kasvi);
    asettelu->addWidget(huom);
    asettelu->addLayout(napit);

    connect(cmdTallenna, &QPushButton::clicked, this, &frmMaaritaViivakoodiLaskunTuoteriville::cmdTallenna_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);

    Lomakeasetukset &a = asetukset();
    // The saved names must be in the lists before lataa() runs, because a list cannot select a
    // text it lacks. The invoice-row list needs no such step, as its choices are fixed in
    // kLaskurivinKentat.
    varmistaValinta(cboTuotekortissa, a.arvo(QStringLiteral("cboTuotekortissa")));
    varmistaValinta(cboKasvipassiBCDkentassa, a.arvo(QStringLiteral("cboKasvipassiBCDkentassa")));
    // Comes after all controls have been created and named, since it is given the dialog as a
    // whole.
    a.lataa(this);
}

Lomakeasetukset &frmMaaritaViivakoodiLaskunTuoteriville::asetukset()
{
    // One object for the whole program, created on first use. The path comes from a callback, so
    // this function does not read the working folder itself.
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("eanlaskuun.oma"); },
                             viivakoodienOletukset());
    return a;
}

void frmMaaritaViivakoodiLaskunTuoteriville::run(QWidget *parent)
{
    // The dialog is built anew each time, so edits dropped with cancel do not reappear at the next
    // opening; the register fields are read again as well.
    frmMaaritaViivakoodiLaskunTuoteriville dlg(parent);
    platform::forms::showModal(dlg);
}

void frmMaaritaViivakoodiLaskunTuoteriville::cmdTallenna_Click()
{
    // accept() is reached only after a successful save, so a closed dialog with an accepted result
    // means that tallenna() reported success.
    if (!asetukset().tallenna(this))
        return;  // a value the settings file cannot hold: the dialog stays open
    accept();
}
