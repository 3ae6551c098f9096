/*
 * Builds the error feedback window in code and connects its buttons to routines that read, search
 * and open the files. The text boxes carry the data: browsing or a bank fetch fills in a file
 * name, and a search reads the MessageId and shows the record it finds. The folder search puts its
 * file into the material box and then runs the single-file search, so both end in the same
 * display. Its progress callback lets events run, and m_keskeytys takes the user's stop from the
 * button to that callback.
 */
#include "einvoice/frmVirhepalaute.h"

#include "bank_files/ktl_globals.h"
#include "bank_files/multibank_calls.h"
#include "bank_files/multibank_handoff.h"
#include "einvoice/error_feedback.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "foundation/installation_settings.h"
#include "foundation/notepad_opener.h"
#include "foundation/web_pages.h"
#include "platform/forms/controls.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

// Serves both as the window's object name and as the name under which selaa reports its failures.
const QString kVirhepalaute = QStringLiteral("frmVirhepalaute");
// The two searches report under the module whose function they call, not under the window.
const QString kYhteiset = QStringLiteral("FinvoiceYhteiset");

}  // namespace

// The controls are created first, then laid out and connected. The stored values are read last,
// when there are controls to receive them.
frmVirhepalaute::frmVirhepalaute(QWidget *parent) : QDialog(parent)
{
    setObjectName(kVirhepalaute);
    setWindowTitle(QStringLiteral("E-laskun vastaanottoehdotuksen virhepalautteiden tutkiminen"));
    const auto teksti = [this](const QString &nimi) { return platform::forms::textBox(this, nimi, 420); };
    const auto painike = [this](const QString &otsikko, const QString &nimi) {
        return platform::forms::commandButton(this, otsikko, nimi);
    };
    txtVirhepalauteTiedosto = teksti(QStringLiteral("txtVirhepalauteTiedosto"));
    cmdSelaaVirhepalautetiedosto = painike(QStringLiteral("Selaa..."), QStringLiteral("cmdSelaaVirhepalautetiedosto"));
    cmdVirhepalauteSelvakielisena =
        painike(QStringLiteral("Näytä virhepalaute selväkielisenä"), QStringLiteral("cmdVirhepalauteSelvakielisena"));
    cmdVirhepalauteAlkuperaisena = painike(QStringLiteral("Näytä virhepalaute alkuperäisenä XML:nä"),
                                           QStringLiteral("cmdVirhepalauteAlkuperaisena"));
    txtMessageId = teksti(QStringLiteral("txtMessageId"));
    txtAineistotiedosto = teksti(QStringLiteral("txtAineistotiedosto"));
    cmdSelaaAineistotiedosto = painike(QStringLiteral("Selaa..."), QStringLiteral("cmdSelaaAineistotiedosto"));
    cmdEtsi = painike(QStringLiteral("Etsi pulmallinen tietue"), QStringLiteral("cmdEtsi"));
    cmdAineistoXMLna = painike(QStringLiteral("Näytä aineisto alkuperäisenä XML:nä"), QStringLiteral("cmdAineistoXMLna"));
    txtKansio = teksti(QStringLiteral("txtKansio"));
    cmdEtsiKansiosta = painike(QStringLiteral("Etsi kansiosta ja sen alikansioista!"), QStringLiteral("cmdEtsiKansiosta"));
    cmdKeskeyta = painike(QStringLiteral("Keskeytä"), QStringLiteral("cmdKeskeyta"));
    // There is nothing to stop until haunAikana(true) opens this button.
    cmdKeskeyta->setEnabled(false);
    lblTutkittava = new QLabel(this);
    lblTutkittava->setObjectName(QStringLiteral("lblTutkittava"));
    txtTietue = new QPlainTextEdit(this);
    txtTietue->setObjectName(QStringLiteral("txtTietue"));
    txtTietue->setMinimumHeight(200);
    cmdOP = painike(QStringLiteral("Katso OP:n virheentulkintavinkit alkaen sivulta 20"), QStringLiteral("cmdOP"));
    cmdNordea = painike(QStringLiteral("Katso Nordean virheentulkintavinkit alkaen sivulta 14"), QStringLiteral("cmdNordea"));
    cmdSulje = painike(QStringLiteral("Sulje"), QStringLiteral("cmdSulje"));
    // Both browse buttons share this dialog, so selaa has to set it up anew at each use.
    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    auto *asettelu = new QGridLayout(this);
    // The controls were created as children of the window, and the group's layout moves them under
    // the group box. Code that looks them up from the window must therefore search below its
    // direct children.
    auto *palaute = new QGroupBox(QStringLiteral("Virhepalautetiedosto"), this);
    auto *p = new QGridLayout(palaute);
    p->addWidget(new QLabel(QStringLiteral("Tiedostonimi"), palaute), 0, 0);
    p->addWidget(txtVirhepalauteTiedosto, 0, 1);
    p->addWidget(cmdSelaaVirhepalautetiedosto, 0, 2);
    p->addWidget(cmdVirhepalauteSelvakielisena, 1, 1);
    p->addWidget(cmdVirhepalauteAlkuperaisena, 2, 1);
    auto *etsinta = new QGroupBox(QStringLiteral("Pulmaa aiheuttaneen tietueen etsintä"), this);
    auto *e = new QGridLayout(etsinta);
    e->addWidget(new QLabel(QStringLiteral("Etsittävä MessageId"), etsinta), 0, 0);
    e->addWidget(txtMessageId, 0, 1);
    e->addWidget(new QLabel(QStringLiteral("Alunperin lähetetyn vastaanottoehdotuksen tiedostonimi"), etsinta), 1, 0);
    e->addWidget(txtAineistotiedosto, 1, 1);
    e->addWidget(cmdSelaaAineistotiedosto, 1, 2);
    e->addWidget(cmdEtsi, 2, 1);
    e->addWidget(cmdAineistoXMLna, 3, 1);
    e->addWidget(new QLabel(QStringLiteral("Etsitään alkuperäistä tiedostoa kansiosta"), etsinta), 4, 0);
    e->addWidget(txtKansio, 4, 1);
    e->addWidget(cmdEtsiKansiosta, 5, 1);
    e->addWidget(cmdKeskeyta, 5, 2);
    e->addWidget(lblTutkittava, 6, 0, 1, 3);
    e->addWidget(txtTietue, 7, 0, 1, 3);
    asettelu->addWidget(palaute, 0, 0, 1, 3);
    asettelu->addWidget(etsinta, 1, 0, 1, 3);
    asettelu->addWidget(cmdOP, 2, 0);
    asettelu->addWidget(cmdNordea, 2, 1);
    asettelu->addWidget(cmdSulje, 2, 2);

    connect(cmdSelaaVirhepalautetiedosto, &QPushButton::clicked, this, [this] {
        selaa(txtVirhepalauteTiedosto, QStringLiteral("Virhepalautteen tiedostonimi"), 8449,
              QStringLiteral("cmdSelaaVirhepalautetiedosto_Click"));
    });
    connect(cmdSelaaAineistotiedosto, &QPushButton::clicked, this, [this] {
        selaa(txtAineistotiedosto,
              QStringLiteral("Alkuperäisen lähetetyn laskuttajailmoituksen/vastaanottoehdotuksen/e-laskujen tiedostonimi"),
              8450, QStringLiteral("cmdSelaaAineistotiedosto_Click"));
    });
    connect(cmdVirhepalauteSelvakielisena, &QPushButton::clicked, this,
            [this] { FinvoiceYhteiset::finv_NaytaVirhepalauteSelvakielisena(txtVirhepalauteTiedosto->text()); });
    connect(cmdVirhepalauteAlkuperaisena, &QPushButton::clicked, this,
            [this] { VareZevVemu::se_AvaaMuistioon(txtVirhepalauteTiedosto->text()); });
    connect(cmdAineistoXMLna, &QPushButton::clicked, this,
            [this] { VareZevVemu::se_AvaaMuistioon(txtAineistotiedosto->text()); });
    connect(cmdEtsi, &QPushButton::clicked, this, [this] { cmdEtsi_Click(); });
    connect(cmdEtsiKansiosta, &QPushButton::clicked, this, [this] { cmdEtsiKansiosta_Click(); });
    // This only raises the flag. The search learns of it when its progress callback next returns
    // false.
    connect(cmdKeskeyta, &QPushButton::clicked, this, [this] { m_keskeytys = true; });
    connect(cmdSulje, &QPushButton::clicked, this, [this] { cmdSulje_Click(); });

    using namespace QmvAloitus::Asennusavain;
    // Each address is read once, while the window is being built. A button whose setting is empty
    // is hidden, so it cannot be clicked to open an empty address.
    const std::pair<QPushButton *, const char *> ohjeet[] = {{cmdOP, Virhepalauteohje1}, {cmdNordea, Virhepalauteohje2}};
    for (const auto &[painike, avain] : ohjeet) {
        const QString osoite = QmvAloitus::asennusasetus(avain);
        painike->setVisible(!osoite.isEmpty());
        // The address is captured by value, because the loop's variable is gone by the time the
        // button is clicked.
        connect(painike, &QPushButton::clicked, this, [osoite] { VareZevYht2::se_AvaaNettisivu(osoite); });
    }
    VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
}

// The parts are joined without a separator, so gJuurenPolku must end in one. Loading and saving
// both take the name from here and so use the same file.
QString frmVirhepalaute::asetustiedosto() { return VareZevYht2::gJuurenPolku + QStringLiteral("finvirhe.oma"); }

// The box `kentta` gives the starting folder and also receives the chosen name. `paikka` and
// `rutiini` only identify the calling button in the error report.
void frmVirhepalaute::selaa(QLineEdit *kentta, const QString &otsikko, int paikka, const QString &rutiini)
{
    VareZevYht2::trap({paikka, kVirhepalaute, rutiini}, {}, [&] {
        const QString kansio = VareZevYhteinen::fe_PaljasHakemisto(kentta->text());
        // A blank box, or a name whose folder no longer exists, starts the dialog from the data
        // root.
        CommonDialog1->InitDir = !kentta->text().trimmed().isEmpty() && VareZevYht2::fe_OnkoHakemisto(kansio)
                                     ? kansio
                                     : VareZevYht2::gJuurenPolku;
        // Values left from the other browse button's use would otherwise show up here.
        CommonDialog1->FileName.clear();
        CommonDialog1->DefaultExt.clear();
        CommonDialog1->DialogTitle = otsikko;
        CommonDialog1->Filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*");
        CommonDialog1->FilterIndex = 1;
        CommonDialog1->Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
        // Cancelling leaves the earlier name in the box.
        if (CommonDialog1->ShowOpen())
            kentta->setText(CommonDialog1->FileName);
    });
}

// Also called by the folder search once it has filled in the material box. The old record is
// cleared first, so after a failed search it cannot be taken for the new result. A missing file
// ends the search without a message.
void frmVirhepalaute::cmdEtsi_Click()
{
    txtTietue->clear();
    const QString aineisto = txtAineistotiedosto->text();
    if (!VareZevYht2::fe_OnkoTiedosto(aineisto))
        return;
    VareZevYht2::trap({8453, kYhteiset, QStringLiteral("finv_VirhepalauteEtsiPulmallinenTietue")}, {}, [&] {
        // The file is read through foundPath, while the message below shows the name as it stands
        // in the box.
        const FinvoiceYhteiset::Tietuehaku haku =
            FinvoiceYhteiset::finv_VirhepalauteEtsiPulmallinenTietue(VareZevYht2::foundPath(aineisto), txtMessageId->text());
        // An error is tested before "not found", since a file that could not be searched says
        // nothing about whether the MessageId is in it.
        if (!haku.virhe.isEmpty())
            MsgBox(haku.virhe);
        else if (!haku.loytyi)
            MsgBox(QStringLiteral("Aineistotiedostosta ") + aineisto + QStringLiteral(" ei löydy MessageId ")
                   + txtMessageId->text());
        else
            txtTietue->setPlainText(haku.teksti);
    });
}

// Only "Keskeytä" works while the search runs: the other buttons would start a second operation
// from the events the search lets run.
void frmVirhepalaute::haunAikana(bool kaynnissa)
{
    // findChildren goes through the group boxes too. With true only cmdKeskeyta is enabled; with
    // false it is the only one disabled.
    for (QPushButton *p : findChildren<QPushButton *>())
        p->setEnabled(p == cmdKeskeyta ? kaynnissa : !kaynnissa);
}

void frmVirhepalaute::cmdEtsiKansiosta_Click()
{
    txtTietue->clear();
    txtAineistotiedosto->clear();
    const QString kansio = txtKansio->text();
    if (kansio.trimmed().isEmpty() || !VareZevYht2::fe_OnkoHakemisto(kansio))
        return;
    VareZevYht2::trap({8454, kYhteiset, QStringLiteral("finv_EtsiHakestonTstoistaMessageId")}, {}, [&] {
        // A stop left over from the previous search would end this one at its first progress call.
        m_keskeytys = false;
        haunAikana(true);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto edistyminen = [this](const QString &teksti) {
            lblTutkittava->setText(teksti);
            // The click on "Keskeytä" is handled inside this call, so the flag must be read after
            // it; read before, the stop would wait for one more round.
            QApplication::processEvents();
            return !m_keskeytys;
        };
        FinvoiceYhteiset::Kansiohaku haku;
        // Qt stacks override cursors, so the one set above needs its own restore on this path too.
        // The exception is then passed on for trap to report.
        try {
            haku = FinvoiceYhteiset::finv_EtsiHakestonTstoistaMessageId(kansio, txtMessageId->text(), edistyminen);
        } catch (...) {
            QApplication::restoreOverrideCursor();
            haunAikana(false);
            throw;
        }
        // Done before the result is shown, so the message boxes below appear with the normal
        // cursor and the buttons usable again.
        QApplication::restoreOverrideCursor();
        haunAikana(false);
        lblTutkittava->clear();
        switch (haku.tila) {
        case FinvoiceYhteiset::Kansiohaku::Loytyi:
            // cmdEtsi_Click reads the file name from the box, so it has to be set first.
            txtAineistotiedosto->setText(haku.tiedosto);
            cmdEtsi_Click();
            break;
        case FinvoiceYhteiset::Kansiohaku::EiLoytynyt:
            MsgBox(QStringLiteral("Ei löytynyt kansion ") + kansio + QStringLiteral(" alta!"));
            break;
        case FinvoiceYhteiset::Kansiohaku::LiianSuuri:
            MsgBox(haku.viesti);
            break;
        // The user asked for the stop, so no message is needed.
        case FinvoiceYhteiset::Kansiohaku::Keskeytetty:
            break;
        }
    });
}

// If saving fails the window stays open with its values. Escape and the close box do not come
// through here, so they store nothing.
void frmVirhepalaute::cmdSulje_Click()
{
    if (VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        accept();
}

void frmVirhepalaute::naytaValikosta(QWidget *parent)
{
    // The constructor has already loaded the stored values, so a fetched file replaces the stored
    // name, and an empty fetch result leaves it in place.
    frmVirhepalaute ikkuna(parent);
    if (monipankkiyhteys::monipankkiMaaritetty()) {
        const QString noudettu = monipankkiyhteys::NoudaMonipankillaMoneenYritykseen(QStringLiteral("HYLLASKUT"));
        if (RsKTL::gMonipankkiKeskeytys)
            return;
        if (!noudettu.isEmpty())
            ikkuna.txtVirhepalauteTiedosto->setText(noudettu);
    }
    platform::forms::showModal(ikkuna);
}
