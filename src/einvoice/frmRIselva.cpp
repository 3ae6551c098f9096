/*
 * Shows a receiver notice file either as readable text or as its raw XML. Both buttons work on the
 * path in txtTiedosto, which can be typed, browsed for or filled in by naytaValikosta after a bank
 * fetch. The window itself does not parse the file: the listing function and the notepad opener do
 * the work.
 */
#include "einvoice/frmRIselva.h"

#include "bank_files/ktl_globals.h"
#include "bank_files/multibank_calls.h"
#include "bank_files/multibank_handoff.h"
#include "einvoice/receiver_info_listing.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/notepad_opener.h"
#include "platform/forms/controls.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/modal.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmRIselva::frmRIselva(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRIselva"));
    setWindowTitle(QStringLiteral("Vastaanottoilmoitus selväkielisenä"));
    auto *asettelu = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Tiedostonimi"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtTiedosto = new QLineEdit(this);
    txtTiedosto->setObjectName(QStringLiteral("txtTiedosto"));
    txtTiedosto->setMinimumWidth(420);
    const auto painike = [this](const QString &otsikko, const QString &nimi) {
        return platform::forms::commandButton(this, otsikko, nimi);
    };
    cmdSelaa = painike(QStringLiteral("Selaa..."), QStringLiteral("cmdSelaa"));
    cmdSelva = painike(QStringLiteral("Näytä selväkielisenä"), QStringLiteral("cmdSelva"));
    cmdNaytaXML = painike(QStringLiteral("Näytä alkuperäinen XML"), QStringLiteral("cmdNaytaXML"));
    cmdPoistu = painike(QStringLiteral("Poistu"), QStringLiteral("cmdPoistu"));
    asettelu->addWidget(Label1, 0, 0);
    asettelu->addWidget(txtTiedosto, 0, 1, 1, 2);
    asettelu->addWidget(cmdSelaa, 0, 3);
    asettelu->addWidget(cmdSelva, 1, 1);
    asettelu->addWidget(cmdNaytaXML, 1, 2);
    asettelu->addWidget(cmdPoistu, 1, 3);
    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    // The path is read at the click, so a name typed by hand works without browsing, and the same
    // file can be viewed both ways in turn.
    connect(cmdSelva, &QPushButton::clicked, this,
            [this] { FinvoiceYhteiset::finv_NaytaRiSelvakielisena(txtTiedosto->text()); });
    connect(cmdNaytaXML, &QPushButton::clicked, this, [this] { VareZevVemu::se_AvaaMuistioon(txtTiedosto->text()); });
    // There is nothing to save or cancel here, so leaving by this button simply accepts.
    connect(cmdPoistu, &QPushButton::clicked, this, &QDialog::accept);
}

void frmRIselva::cmdSelaa_Click()
{
    VareZevYht2::trap({8451, QStringLiteral("frmRIselva"), QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        const QString kansio = VareZevYhteinen::fe_PaljasHakemisto(txtTiedosto->text());
        // Opens in the folder of the file now in the box, if the box has text and that folder
        // exists, otherwise in the data root. With "C:\ri\a.xml" in the box the dialog starts from
        // "C:\ri", or from the root if that folder has been removed.
        CommonDialog1->InitDir = !txtTiedosto->text().isEmpty() && VareZevYht2::fe_OnkoHakemisto(kansio)
                                     ? kansio
                                     : VareZevYht2::gJuurenPolku;
        // The dialog object lives as long as the window, so the name from an earlier pick is
        // cleared before the next one.
        CommonDialog1->FileName.clear();
        CommonDialog1->DefaultExt.clear();
        CommonDialog1->DialogTitle = QStringLiteral("Vastaanottoilmoituksen tiedostonimi");
        // A description and its pattern separated by "|"; FilterIndex counts such pairs from 1.
        CommonDialog1->Filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*");
        CommonDialog1->FilterIndex = 1;
        CommonDialog1->Flags = platform::forms::cdlOFNFileMustExist | platform::forms::cdlOFNHideReadOnly;
        // A cancelled dialog leaves the path in the box unchanged.
        if (CommonDialog1->ShowOpen())
            txtTiedosto->setText(CommonDialog1->FileName);
    });
}

void frmRIselva::naytaValikosta(QWidget *parent)
{
    QString noudettu;
    // Without a multibank program the fetch is skipped and the window opens with an empty box.
    if (monipankkiyhteys::monipankkiMaaritetty()) {
        noudettu = monipankkiyhteys::NoudaMonipankillaMoneenYritykseen(QStringLiteral("RI"));
        // Looked at only right after a fetch, as it tells how that fetch ended; outside this
        // branch it says nothing about this call.
        if (RsKTL::gMonipankkiKeskeytys)
            return;
    }
    frmRIselva ikkuna(parent);
    // A fetch that was not cancelled may still give no file name, and then the box is left empty
    // for the user to fill.
    if (!noudettu.isEmpty())
        ikkuna.txtTiedosto->setText(noudettu);
    // The window is a local object, so it has to be shown modally: it is destroyed when this
    // method returns.
    platform::forms::showModal(ikkuna);
}
