// The window's side of the writer run: its controls as the run's settings, and the run itself.
#include "einvoice/frmXmlFinvoice.h"

#include "company/company_settings.h"
#include "company/globals.h"
#include "company/register_paths.h"
#include "einvoice/finvoice_run.h"
#include "einvoice/finvoice_window_rules.h"
#include "foundation/installation_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// A header-field choice in use: its field name; "" when the empty entry is chosen.
QString valinta(const QComboBox *c)
{
    return c->currentIndex() > 0 ? c->currentText() : QString();
}

}  // namespace

FinvoiceYhteiset::Ajoasetukset frmXmlFinvoice::ajonAsetukset() const
{
    using namespace FinvoiceYhteiset;
    Ajoasetukset a;
    a.eka = txtEkaLsno->text();
    a.vika = txtVikaLsno->text();
    a.erapaivarajaus = chkErapaivarajaus->isChecked();
    a.ekaErapaiva = txtEkaErapaiva->text();
    a.vikaErapaiva = txtVikaErapaiva->text();
    a.tiedosto = FinvoiceYhteiset::kaytettavaTiedosto(txtTiedosto->text());
    a.ohjaus.muutKuinSP = optMuutKuinSPLaskunSaavat->isChecked();
    a.ohjaus.eiTallenneta = optEiTallenneta->isChecked();
    a.ohjaus.apix = optApix->isChecked();
    a.ohjaus.verkkolaskuosoite = cboVerkkolaskuosoitteeksi->currentText();
    a.ohjaus.valittaja = cboVastaanottajanValittajaksi->currentText();
    a.ohjaus.muunto = optApixMuunto1->isChecked()  ? 1
                      : optApixMuunto2->isChecked() ? 2
                      : optApixMuunto->isChecked()  ? 3
                      : optApixMuunto4->isChecked() ? 4
                                                    : 0;
    a.ohjaus.lahettajanValittaja = txtfipid->text().trimmed();
    a.toimenpide = optMuistio->isChecked()   ? Toimenpide::Muistio
                   : optSuorita->isChecked() ? Toimenpide::Suorita
                                             : Toimenpide::Ei;
    a.komento = txtKomento->text();
    a.lahetys = optApix->isChecked() ? Lahetys::Apix : optMonipankki->isChecked() ? Lahetys::Monipankki : Lahetys::EiLaheteta;
    a.tietokanta = QmvAloitus::gLaskutustietokanta;
    a.asiakasrekisteri = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));

    Osapuolitiedot &o = a.osapuolet;
    o.versio = optFinvoiceVersio13->isChecked()   ? FinvoiceVersio::V13
               : optFinvoiceVersio20->isChecked() ? FinvoiceVersio::V201
                                                  : FinvoiceVersio::V30;
    o.soapFrame = chkSoapFrame->isChecked();
    o.messageTransmissionDetails = chkMessageTransmissionDetails->isChecked();
    o.en16931 = chkEN16931->isChecked();
    o.eiEntity = chkEiEntity->isChecked();
    o.alaKatkaise = chkAlaKatkaise->isChecked();
    o.tukisivu = QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Tukisivu);
    o.sellerPartyIdentifier = txtSellerPartyIdentifier->text();
    o.nimiPerustiedoista = optSellerONperustiedoista->isChecked();
    o.perustietojenNimi = txtPerustietojenSellerOrganisationName->text();
    for (QLineEdit *nimi : txtSellerOrganisationName.members())
        o.nimet << nimi->text();
    o.unitNumber = SellerOrganisationUnitNumber->text();
    o.contactPerson = txtSellerContactPersonName->text();
    o.email = txtSellerEmailaddressIdentifier->text();
    o.commonEmail = txtSellerCommonEmailAddressIdentifier->text();
    o.homeTown = txtSellerHomeTownName->text();
    o.vatRegistrationText = txtSellerVatRegistrationText->text();
    o.vatRegistrationDate = txtSellerVatRegistrationDate->text();
    o.webAddress = txtSellerWebaddressIdentifier->text();
    o.postOfficeBox = txtSellerPostOfficeBoxIdentifier->text();
    o.countryCode = txtSellerCountryCode->text();
    o.freeText = txtSellerFreeText->text();
    o.itselaskutus = chkItselaskutus->isChecked();
    o.sellerInformationDetails = chkSellerInformationDetails->isChecked();
    for (int i = 1; i <= 6; ++i)
        o.tilit.append({txtSellerAccountIBAN[i]->text(), txtSellerAccountBIC[i]->text()});
    o.osoite = LsPerustiedot::Perustieto(QStringLiteral("OSOITE"));
    o.paikka = LsPerustiedot::Perustieto(QStringLiteral("PAIKKA"));
    o.puh1 = LsPerustiedot::Perustieto(QStringLiteral("PUH1"));
    o.puh2 = LsPerustiedot::Perustieto(QStringLiteral("PUH2"));
    o.lyTunnus = LsPerustiedot::Perustieto(QStringLiteral("LY-TUNNUS"));
    o.fspid = txtfspid->text();
    o.fipid = txtfipid->text();
    o.vastaanottaja = OptInvoiceRecipientPartyDetailsLaskOs->isChecked()         ? Vastaanottajatiedot::LaskOs
                      : OptInvoiceRecipientPartyDetailsToimOsTaiEi->isChecked()  ? Vastaanottajatiedot::ToimOsTaiEi
                      : OptInvoiceRecipientPartyDetailsToimOsLaskOs->isChecked() ? Vastaanottajatiedot::ToimOsLaskOs
                      : OptInvoiceRecipientPartyDetailsToimOsTietty->isChecked() ? Vastaanottajatiedot::ToimOsTietty
                      : OptInvoiceRecipientPartyDetailsLaskOsTietty->isChecked() ? Vastaanottajatiedot::LaskOsTietty
                                                                                 : Vastaanottajatiedot::EiTallenneta;
    o.tietyt = txtInvoiceRecipientPartyDetailsTietty->text();
    o.tietytLs = txtInvoiceRecipientPartyDetailsTiettyLs->text();
    o.ytunnusTunnisteeksi = optYtunnusBuyerPartyIdentifierKenttaan->isChecked();
    o.ostajanOsasto = chkBuyerOrganisationDepartment->isChecked() ? valinta(cboBuyerOrganisationDepartment) : QString();
    o.ostajanYhteyshenkilo = chkBuyerContactPersonName->isChecked() ? valinta(cboBuyerContactPersonName) : QString();
    o.toimituspaikanKoodi = valinta(cboDeliverySiteCode);
    return a;
}

// The run after the window's checks: the accounts and the sender address without blanks, the
// settings kept in "finvoice.oma", then the run; "&OK" closes the window before sending.
void frmXmlFinvoice::TallennaFinvoicet(int tila)
{
    QList<QLineEdit *> ilmanValeja = txtSellerAccountIBAN.members();
    ilmanValeja << txtfspid;
    for (QLineEdit *e : ilmanValeja)
        e->setText(e->text().remove(u' '));
    if (!tallennaAsetukset())
        return;
    const FinvoiceYhteiset::Ajoasetukset asetukset = ajonAsetukset();
    const FinvoiceYhteiset::Ajontulos tulos = FinvoiceYhteiset::TallennaFinvoicet(asetukset, tila, m_operaattorinLahettaja);
    // The operator-mode sender found by the run stands in the window from now on.
    if (!m_operaattorinLahettaja.yksikkonumero.isEmpty())
        SellerOrganisationUnitNumber->setText(m_operaattorinLahettaja.yksikkonumero);
    if (!m_operaattorinLahettaja.fspid.isEmpty())
        txtfspid->setText(m_operaattorinLahettaja.fspid);
    m_operaattorinLahettaja.yksikkonumero.clear();
    m_operaattorinLahettaja.fspid.clear();
    if (!tulos.valmis || tila != 0)
        return;
    sulje();
    FinvoiceYhteiset::lahetaTiedostot(tulos, asetukset);
}
