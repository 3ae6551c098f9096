/*
 * Collects the biller companies for a receiver proposal by bank and passes on to the window where
 * the proposal is continued. OK gathers the companies, gives the list to kirjoitaSuoraYritykset
 * and fills a sorted list box, all within one error trap. Only if that ran to its end does this
 * window close, and then either a message tells that nothing was found or
 * frmReceiverProposalValinta opens with the payer bank choices.
 */
#include "einvoice/frmReceiverProposal.h"

#include "einvoice/frmReceiverProposalValinta.h"
#include "einvoice/receiver_proposal.h"

#include "company/form_init.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace platform::forms;

namespace {

// Serves both as the window's object name and as the module name in error reports.
const QString kEhdotusModuuli = QStringLiteral("frmReceiverProposal");

QComboBox *pankkilista(QWidget *omistaja, const char *nimi)
{
    auto *lista = new QComboBox(omistaja);
    lista->setObjectName(QString::fromLatin1(nimi));
    // Editable, so a bank outside the ready list can be typed in. That is why the callers read
    // currentText and not the index.
    lista->setEditable(true);
    lista->addItems(FinvoiceYhteiset::ehdotuksenPankit());
    lista->setCurrentIndex(0);
    return lista;
}

}  // namespace

frmReceiverProposal::frmReceiverProposal(QWidget *parent) : QDialog(parent)
{
    setObjectName(kEhdotusModuuli);
    setWindowTitle(QStringLiteral("Vastaanottoehdotuksen muodostus"));
    auto *koko = new QVBoxLayout(this);
    auto *laskuttajat = new QGroupBox(QStringLiteral("Minkä pankin laskuttajayritykset otetaan mukaan?"), this);
    auto *rivit = new QVBoxLayout(laskuttajat);
    optKaikkiPankit = new QRadioButton(QStringLiteral("kaikkien pankkien"), laskuttajat);
    optKaikkiPankit->setObjectName(QStringLiteral("optKaikkiPankit"));
    // Shares its parent with optKaikkiPankit, which makes the two exclude each other; cmdOK_Click
    // needs to read only the other one.
    Option1 = new QRadioButton(QStringLiteral("vain pankin"), laskuttajat);
    Option1->setObjectName(QStringLiteral("Option1"));
    lstPankki = pankkilista(laskuttajat, "lstPankki");
    rivit->addWidget(optKaikkiPankit);
    auto *vain = new QHBoxLayout;
    vain->addWidget(Option1);
    vain->addWidget(lstPankki, 1);
    rivit->addLayout(vain);
    koko->addWidget(laskuttajat);

    chkPankkiAsiakkaan =
        new QCheckBox(QStringLiteral("Ota mukaan vain ne asiakkaat, joiden tili on pankissa:"), this);
    chkPankkiAsiakkaan->setObjectName(QStringLiteral("chkPankkiAsiakkaan"));
    lstPankkiAsiakkaan = pankkilista(this, "lstPankkiAsiakkaan");
    auto *maksajat = new QHBoxLayout;
    maksajat->addWidget(chkPankkiAsiakkaan);
    maksajat->addWidget(lstPankkiAsiakkaan, 1);
    koko->addLayout(maksajat);

    lstAakkostus = new QListWidget(this);
    lstAakkostus->setObjectName(QStringLiteral("lstAakkostus"));
    // The list box does the sorting: rows added in any order are shown in order of their text.
    lstAakkostus->setSortingEnabled(true);
    koko->addWidget(lstAakkostus);
    koko->addLayout(platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta));
    optKaikkiPankit->setChecked(true);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, when all the controls that se_AlustaLomake may go through exist and the first
    // option is checked.
    VareZevYht2::trap({8108, kEhdotusModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        QmvGlobaalit::se_AlustaLomake(this);
    });
}

void frmReceiverProposal::cmdOK_Click()
{
    using namespace FinvoiceYhteiset;
    const QString maksajienPankki = lstPankkiAsiakkaan->currentText();
    const bool vainPankin = chkPankkiAsiakkaan->isChecked();
    QList<SuoraYritys> yritykset;
    // Set as the last step inside the trap, so it stays false if an error cut the work short at
    // any point before that.
    bool koottu = false;
    setMousePointer(vbHourglass);
    VareZevYht2::trap({8109, kEhdotusModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // The bank text is passed along even when all banks are chosen; the flag beside it tells
        // which choice was made.
        yritykset = suoraveloittavatYritykset(VareZevYht2::gJuurenPolku, optKaikkiPankit->isChecked(),
                                              lstPankki->currentText());
        kirjoitaSuoraYritykset(yritykset);
        // After a failed try the window is still open and OK can be pressed again, so the old rows
        // have to go first.
        lstAakkostus->clear();
        for (const SuoraYritys &y : yritykset)
            lstAakkostus->addItem(y.yritys + QChar(0xFF) + y.hakemisto);
        koottu = true;
    });
    // Outside the trap, so the pointer is restored after an error too.
    setMousePointer(vbDefault);
    if (!koottu)
        return;
    // Closes this window before the message or the next window appears.
    accept();
    if (yritykset.isEmpty()) {
        MsgBox(QStringLiteral("Ei suoraveloitettavia ko. pankin laskuttajayrityksillä."));
        return;
    }
    // Given this window's parent and not the window itself, which is already hidden by now. The
    // payer bank and its check box state were read at the start and travel on as plain values.
    frmReceiverProposalValinta valinta(maksajienPankki, vainPankin, parentWidget());
    showModal(valinta);
}
