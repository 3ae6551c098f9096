/*
 * Turns a chosen Finvoice file into a cancellation file, for the whole material or for what a
 * payer filter picks out. cmdOK_Click checks the two file names and asks before overwriting, then
 * chooses the whole or the filtered run. Both runs end in kirjoita, which builds the filter, calls
 * the cancellation writer and, on success, opens the result and closes the window. After a failure
 * the window stays open with its values.
 */
#include "einvoice/frmFinvoicePeruutus.h"

#include "einvoice/finvoice_cancellation.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/notepad_opener.h"
#include "platform/forms/controls.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

frmFinvoicePeruutus::frmFinvoicePeruutus(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFinvoicePeruutus"));
    setWindowTitle(QStringLiteral("Suoramaksun (ja e-laskun) peruutus"));
    VareZevYht2::se_OtsikkoonVersio(this);
    auto *asettelu = new QGridLayout(this);
    const auto teksti = [this](const QString &nimi) { return platform::forms::textBox(this, nimi, 360); };
    const auto painike = [this](const QString &otsikko, const QString &nimi) {
        return platform::forms::commandButton(this, otsikko, nimi);
    };
    txtPeruutettavaFinvoice = teksti(QStringLiteral("txtPeruutettavaFinvoice"));
    cmdSelaaPeruutettava = painike(QStringLiteral("Selaa..."), QStringLiteral("cmdSelaaPeruutettava"));
    txtFinvoicePeruutustiedosto = teksti(QStringLiteral("txtFinvoicePeruutustiedosto"));
    cmdSelaaPeruutustiedosto = painike(QStringLiteral("Selaa..."), QStringLiteral("cmdSelaaPeruutustiedosto"));
    chkPeruutaVainYksi = new QCheckBox(QStringLiteral("Peruuta vain aineisto, jossa maksajan"), this);
    chkPeruutaVainYksi->setObjectName(QStringLiteral("chkPeruutaVainYksi"));
    lstRajausKentta = new QComboBox(this);
    lstRajausKentta->setObjectName(QStringLiteral("lstRajausKentta"));
    // The order matters: kirjoita passes the selected row's index to
    // finv_PeruutuksenRajausElementti to get the element, so the captions and the elements must
    // stay in step.
    lstRajausKentta->addItems(FinvoiceYhteiset::finv_PeruutuksenRajausKentat());
    // Keeps a row selected from the start, so that the index used later is not -1.
    lstRajausKentta->setCurrentIndex(0);
    txtRajausTeksti = teksti(QStringLiteral("txtRajausTeksti"));
    // This box has a single column in a row shared with the check box, the field list and a label,
    // while the file boxes span three columns.
    txtRajausTeksti->setMinimumWidth(160);
    cmdOK = painike(QStringLiteral("&Luo peruutusaineisto"), QStringLiteral("cmdOK"));
    cmdPoistu = painike(QStringLiteral("&Poistu"), QStringLiteral("cmdPoistu"));
    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    // The grid has four columns. The labels are worded as one sentence that runs down through the
    // rows, so moving a row breaks the text.
    asettelu->addWidget(new QLabel(QStringLiteral("Luo Finvoice-laskuaineistosta..."), this), 0, 0, 1, 4);
    asettelu->addWidget(txtPeruutettavaFinvoice, 1, 0, 1, 3);
    asettelu->addWidget(cmdSelaaPeruutettava, 1, 3);
    asettelu->addWidget(new QLabel(QStringLiteral("...peruutusaineisto tiedostoksi..."), this), 2, 0, 1, 4);
    asettelu->addWidget(txtFinvoicePeruutustiedosto, 3, 0, 1, 3);
    asettelu->addWidget(cmdSelaaPeruutustiedosto, 3, 3);
    asettelu->addWidget(chkPeruutaVainYksi, 4, 0);
    asettelu->addWidget(lstRajausKentta, 4, 1);
    asettelu->addWidget(new QLabel(QStringLiteral("sisältää"), this), 4, 2);
    asettelu->addWidget(txtRajausTeksti, 4, 3);
    asettelu->addWidget(cmdOK, 5, 2);
    asettelu->addWidget(cmdPoistu, 5, 3);

    const QString tiedostotyyppi = QStringLiteral("xml-tiedostot");
    // tiedostotyyppi is captured by value because the click comes after the constructor's locals
    // are gone.
    connect(cmdSelaaPeruutettava, &QPushButton::clicked, this, [this, tiedostotyyppi] {
        VareZevYht2::se_ValitseTiedosto(CommonDialog1, txtPeruutettavaFinvoice, VareZevYht2::gJuurenPolku,
                                        QStringLiteral("Valitse Finvoice, jonka haluat peruuttaa"), tiedostotyyppi,
                                        QStringLiteral("xml"));
    });
    // The target is asked for with se_SyotaTiedosto, not se_ValitseTiedosto, as it is a name to be
    // given and the file need not exist yet.
    connect(cmdSelaaPeruutustiedosto, &QPushButton::clicked, this, [this, tiedostotyyppi] {
        VareZevYht2::se_SyotaTiedosto(CommonDialog1, txtFinvoicePeruutustiedosto, VareZevYht2::gJuurenPolku,
                                      QStringLiteral("Minkänimiseksi tiedostoksi peruutus tehdään?"), tiedostotyyppi,
                                      QStringLiteral("xml"));
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPoistu, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFinvoicePeruutus::cmdOK_Click()
{
    const QString lahde = txtPeruutettavaFinvoice->text();
    const QString kohde = txtFinvoicePeruutustiedosto->text();
    // The checks run from the source to the target, and each one that fails returns before
    // anything is written.
    if (!VareZevYht2::fe_OnkoTiedosto(lahde)) {
        MsgBox(QStringLiteral("Tiedostoa ") + lahde + QStringLiteral(" ei ole olemassa"));
        return;
    }
    // Trimmed for the test only, so a name of mere spaces counts as missing.
    if (kohde.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Anna peruutusaineiston tiedostonimi."));
        return;
    }
    // The question appears only when the target exists. Its default is the second button, "No",
    // and any answer but yes leaves the old file alone.
    if (VareZevYht2::fe_OnkoTiedosto(kohde)
        && MsgBox(QStringLiteral("Tiedosto ") + kohde + QStringLiteral(" on jo olemassa.\nTallennetaanko vanhan päälle?"),
                  vbYesNo + vbDefaultButton2, QStringLiteral("Tiedosto on jo olemassa"))
               != vbYes)
        return;
    // The result of the run is not needed here, since kirjoita has closed the window on success
    // and left it open on failure.
    if (chkPeruutaVainYksi->isChecked())
        PeruutaVainYksi();
    else
        kirjoita(false);
}

// Filters whatever the state of the check box, which only cmdOK_Click reads.
bool frmFinvoicePeruutus::PeruutaVainYksi() { return kirjoita(true); }

bool frmFinvoicePeruutus::kirjoita(bool rajattu)
{
    // Without a value the whole material is cancelled. With one, the filter is the element of the
    // selected field and the text that it is to contain.
    std::optional<FinvoiceYhteiset::PeruutuksenRajaus> rajaus;
    if (rajattu)
        rajaus = FinvoiceYhteiset::PeruutuksenRajaus{
            FinvoiceYhteiset::finv_PeruutuksenRajausElementti(lstRajausKentta->currentIndex()), txtRajausTeksti->text()};
    const QString kohde = txtFinvoicePeruutustiedosto->text();
    // The source goes through foundPath, while the target is used as it was typed.
    if (!FinvoiceYhteiset::finv_KirjoitaPeruutus(VareZevYht2::foundPath(txtPeruutettavaFinvoice->text()), kohde, rajaus))
        return false;
    // Reached only after a successful write, so the file opened for viewing is the one just made.
    VareZevVemu::se_AvaaMuistioon(kohde);
    accept();
    return true;
}
