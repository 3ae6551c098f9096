/*
 * Asks where labels are to be printed and keeps the answers in a settings file. The constructor
 * builds the controls and ends by loading the printers and the saved values, so the dialog is
 * ready before kysy shows it. "&Tulosta" checks the numbers, stores them and accepts, while each
 * way of cancelling sets the shared flag gPeruttu. The caller learns the outcome from kysy or from
 * that flag and reads the choices from the public controls, which live as long as the dialog
 * object.
 */
#include "reports/frmTarratMinne.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "documents/ledger_rows/ledger_amounts.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/printers.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Returns the same pointer with its own type, so that a control is created, named and assigned in
// one expression.
template <class W>
W *nimetty(W *w, const char *nimi)
{
    w->setObjectName(QString::fromLatin1(nimi));
    return w;
}

QPushButton *nappi(QWidget *parent, const QString &teksti, const char *nimi)
{
    return nimetty(new QPushButton(teksti, parent), nimi);
}

}  // namespace

frmTarratMinne::frmTarratMinne(QWidget *parent)
    : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmTarratMinne"));
    setWindowTitle(QStringLiteral("Tulostetaan tarrat"));
    fraAsetukset = nimetty(new QGroupBox(QStringLiteral("Tulostusasetukset:"), this), "fraAsetukset");
    // Both radio buttons have fraAsetukset as parent, so Qt lets only one of them be checked at a
    // time.
    optArkki = nimetty(new QRadioButton(QStringLiteral("Arkkitulostimelle (laser, mustesuihku)"), fraAsetukset), "optArkki");
    cboPrinter = nimetty(new QComboBox(fraAsetukset), "cboPrinter");
    txtRinnan = nimetty(new QLineEdit(QStringLiteral("3"), fraAsetukset), "txtRinnan");
    txtAlakkain = nimetty(new QLineEdit(QStringLiteral("7"), fraAsetukset), "txtAlakkain");
    optMatriisi = nimetty(new QRadioButton(QStringLiteral("Matriisikirjoittimelle (tulostinportin kautta)"), fraAsetukset),
                          "optMatriisi");
    cboLpt = nimetty(new QComboBox(fraAsetukset), "cboLpt");
    txtRiveja = nimetty(new QLineEdit(QStringLiteral("6"), fraAsetukset), "txtRiveja");
    // Gives a choice before any settings are saved. The 3 across, 7 down and 6 lines set above are
    // likewise starting values that the file may replace.
    optArkki->setChecked(true);

    auto *arkki = new QFormLayout;
    arkki->addRow(QStringLiteral("Tulostetaan kirjoittimelle"), cboPrinter);
    arkki->addRow(QStringLiteral("Tarroja vierekkäin:"), txtRinnan);
    arkki->addRow(QStringLiteral("Tarroja allekkain:"), txtAlakkain);
    auto *matriisi = new QFormLayout;
    matriisi->addRow(QStringLiteral("Tulostus tulostinporttiin"), cboLpt);
    matriisi->addRow(QStringLiteral("Rivejä tarrasta tarraan"), txtRiveja);
    auto *kehys = new QVBoxLayout(fraAsetukset);
    kehys->addWidget(optArkki);
    kehys->addLayout(arkki);
    kehys->addWidget(optMatriisi);
    kehys->addLayout(matriisi);

    cmdTulosta = nappi(this, QStringLiteral("&Tulosta"), "cmdTulosta");
    cmdTallenna = nappi(this, QStringLiteral("T&allenna asetukset"), "cmdTallenna");
    cmdPeruuta = nappi(this, QStringLiteral("&Peruuta"), "cmdPeruuta");
    cmdTulosta->setDefault(true);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdTulosta);
    napit->addWidget(cmdTallenna);
    napit->addWidget(cmdPeruuta);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraAsetukset);
    layout->addLayout(napit);

    // The check comes before the saving, so a count that does not read leaves both the file and
    // the dialog as they were.
    connect(cmdTulosta, &QPushButton::clicked, this, [this] {
        if (!maaratKelpaavat())
            return;
        tallenna();
        VareZevYht2::gPeruttu = false;
        ok();
    });
    // Stores the boxes as they stand, without the check of the numbers, and leaves the dialog
    // open.
    connect(cmdTallenna, &QPushButton::clicked, this, [this] { tallenna(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);
    // "&Peruuta", Esc and the close box.
    connect(this, &QDialog::rejected, this, [] { VareZevYht2::gPeruttu = true; });
    // Has to be last, as it fills the combo boxes and reads saved values into the controls made
    // above.
    Form_Load();
}

// One file for the company folder, whatever rows the labels are printed from. Being static, it can
// be asked without a dialog.
QString frmTarratMinne::asetustiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("tarraase.oma");
}

void frmTarratMinne::Form_Load()
{
    VareZevYht2::trap({3166, QStringLiteral("frmTarratMinne"), QStringLiteral("Form_Load")}, {}, [&] {
        cboLpt->addItems({QStringLiteral("LPT1:"), QStringLiteral("LPT2:"), QStringLiteral("LPT3:")});
        cboLpt->setCurrentIndex(0);
        const QString nykyinen = printer::current().deviceName();
        for (const QString &nimi : VareZevYht2::fe_AsennetutTulostimet()) {
            cboPrinter->addItem(nimi);
            // The entry just added is the last one, so the third printer gets index 2. If no name
            // equals the current printer's, the first entry stays chosen.
            if (nimi == nykyinen)
                cboPrinter->setCurrentIndex(cboPrinter->count() - 1);
        }
        // Read after the lists are filled, so that saved choices find their entries and take
        // precedence over the current printer.
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    });
}

void frmTarratMinne::tallenna()
{
    VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
}

// Only the boxes of the chosen printer kind are tested: with the dot-matrix printer chosen, "3x"
// left in txtRinnan does not stop the printing. The first box that fails ends the check, its text
// selected for retyping.
bool frmTarratMinne::maaratKelpaavat()
{
    const QList<QLineEdit *> laatikot =
        optMatriisi->isChecked() ? QList<QLineEdit *>{txtRiveja} : QList<QLineEdit *>{txtRinnan, txtAlakkain};
    for (QLineEdit *laatikko : laatikot) {
        QString viesti;
        if (RsYleiset::tiukkaLuku(laatikko->text(), &viesti))
            continue;
        platform::forms::MsgBox(viesti, platform::forms::vbExclamation, windowTitle());
        laatikko->setFocus();
        laatikko->selectAll();
        return false;
    }
    return true;
}

bool frmTarratMinne::kysy()
{
    // Clears what an earlier cancelled print may have left in the shared flag.
    VareZevYht2::gPeruttu = false;
    platform::forms::showModal(*this);
    // Keeps the flag and the returned value in agreement, whether or not the rejected signal was
    // sent.
    if (cancelled())
        VareZevYht2::gPeruttu = true;
    return !cancelled();
}
