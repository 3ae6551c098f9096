// The window's small buttons: the two cancel buttons, "+&10", the browse buttons, the links to the
// web pages of the installation, and the hand-off to the e-invoice viewer.
#include "einvoice/frmXmlFinvoice.h"

#include "foundation/session_globals.h"
#include "einvoice/finvoice_window_rules.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/installation_settings.h"
#include "company/frame.h"
#include "foundation/web_pages.h"
#include "platform/forms/CommonDialog.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kModuuli = QStringLiteral("frmXmlFinvoice");

void avaaAsennuksenSivu(const char *avain)
{
    const QString osoite = QmvAloitus::asennusasetus(avain);
    if (!osoite.isEmpty())
        VareZevYht2::se_AvaaNettisivu(osoite);
}

}  // namespace

void frmXmlFinvoice::kytkeLinkit()
{
    using namespace QmvAloitus::Asennusavain;
    const struct {
        QPushButton *painike;
        const char *avain;
        const char *rutiini;
    } linkit[] = {
        {cmdPankkiyhdistyksenNettisivu, Finvoicesivu, "cmdPankkiyhdistyksenNettisivu_Click"},
        {cmdTeknisetKuvaukset, Finvoicesivu, "cmdTeknisetKuvaukset_Click"},
        {cmdXslDtdXsdLinkitNettiselaimeen, Finvoicesivu, "cmdXslDtdXsdLinkitNettiselaimeen_Click"},
        {cmdAvaaTeappsFinvoiceKorrelaatiotaulukko, Finvoicekorrelaatio, "cmdAvaaTeappsFinvoiceKorrelaatiotaulukko_Click"},
        {cmdTzFinvoiceNettisivu, Finvoiceartikkeli, "cmdTzFinvoiceNettisivu_Click"},
    };
    for (const auto &l : linkit) {
        l.painike->setVisible(!QmvAloitus::asennusasetus(l.avain).isEmpty());
        const char *avain = l.avain;
        const QString rutiini = QString::fromLatin1(l.rutiini);
        connect(l.painike, &QPushButton::clicked, this, [avain, rutiini] {
            VareZevYht2::trap({0, kModuuli, rutiini}, {}, [&] { avaaAsennuksenSivu(avain); });
        });
    }
}

void frmXmlFinvoice::lblApixMuuntoOhje_Click()
{
    avaaAsennuksenSivu(QmvAloitus::Asennusavain::Verkkolaskuosoiteohje);
}

bool frmXmlFinvoice::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (kohde == lblApixMuuntoOhje && tapahtuma->type() == QEvent::MouseButtonRelease)
        lblApixMuuntoOhje_Click();
    return QDialog::eventFilter(kohde, tapahtuma);
}

// "&Peruuta" keeps the values in "finvoice.oma" (a value the file cannot hold keeps the window
// open, focused on it); the other closes without writing.
void frmXmlFinvoice::cmdPeruuta_Click(int index)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        if (index == 0 && !tallennaAsetukset())
            return;
        sulje();
    });
}

void frmXmlFinvoice::cmdSeuraavat10_Click()
{
    const FinvoiceYhteiset::Laskuvali vali = FinvoiceYhteiset::seuraavatKymmenen(txtVikaLsno->text());
    txtEkaLsno->setText(vali.eka);
    txtVikaLsno->setText(vali.vika);
}

void frmXmlFinvoice::cmdValitseTd_Click()
{
    VareZevYht2::trap({0, QStringLiteral("frmXMLFinvoice"), QStringLiteral("cmdValitseTd_Click")}, {}, [&] {
        QString kansio = VareZevYhteinen::fe_PaljasHakemisto(txtTiedosto->text());
        if (kansio.isEmpty())
            kansio = QmvAloitus::gTyoHakemisto;
        platform::forms::CommonDialog d;
        VareZevYht2::se_SyotaTiedosto(&d, txtTiedosto, kansio,
                                      QStringLiteral("Tallennettavan Finvoice-tiedoston polku ja nimi"),
                                      QStringLiteral("Finvoice"), QStringLiteral("xml"));
    });
}

// Any executable file may be the command on Linux: all files are listed, from the home folder.
void frmXmlFinvoice::cmdValitseKomento_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdValitseKomento_Click")}, {}, [&] {
        platform::forms::CommonDialog d;
        VareZevYht2::se_ValitseTiedosto(&d, txtKomento, QDir::homePath(), QStringLiteral("Valitse suoritettava komento"),
                                        QStringLiteral("Ohjelmat"), QStringLiteral("Ohjelmat (*)|*||"));
    });
}

// The range is written (mode 3) and the viewer lists the file written; the file box holds its
// full name while the viewer is open, and the pattern goes back afterwards.
void frmXmlFinvoice::cmdSelaimeen_Click()
{
    cmdSelaimeen->setEnabled(false);
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdSelaimeen_Click")}, {}, [&] {
        if (!tarkistukset())
            return;
        const FinvoiceYhteiset::Ajontulos tulos = TallennaFinvoicet(3);
        if (!tulos.valmis || tulos.tiedostot.isEmpty())
            return;
        const QString muistettu = txtTiedosto->text();
        txtTiedosto->setText(tulos.tiedostot.first());
        Kehys::KatseleFinvoiceTiedostoa(this, tulos.tiedostot.first());
        txtTiedosto->setText(muistettu);
    });
    cmdSelaimeen->setEnabled(true);
}
