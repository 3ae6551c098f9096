// The window's side of the writer run: its controls as the run's settings, and the run itself.
#include "einvoice/frmXmlFinvoice.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "company/product_row_columns.h"
#include "einvoice/finvoice_body.h"
#include "einvoice/finvoice_run.h"
#include "einvoice/finvoice_window_rules.h"
#include "foundation/installation_settings.h"
#include "documents/document/entry_settings.h"
#include "invoice_print/barcode_dialogs.h"
#include "invoice_print/row_printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// A header-field choice in use: its field name; "" when the empty entry is chosen.
QString valinta(const QComboBox *c)
{
    // The test is on the index and not the text: 0 is the empty entry and -1 a combo with nothing
    // selected, and both give "". With "Viite" at index 2 the result is "Viite".
    return c->currentIndex() > 0 ? c->currentText() : QString();
}

}  // namespace

// Takes a snapshot of the controls for the run and checks nothing itself, so tarkistukset() has to
// pass first. TallennaFinvoicet() calls it after the blanks are stripped and the settings kept,
// and hands the same copy to the writer and to the sending. The body writer is built last, from
// the version chosen here.
FinvoiceYhteiset::Ajoasetukset frmXmlFinvoice::ajonAsetukset() const
{
    using namespace FinvoiceYhteiset;
    Ajoasetukset a;
    a.eka = txtEkaLsno->text();
    a.vika = txtVikaLsno->text();
    a.erapaivarajaus = chkErapaivarajaus->isChecked();
    a.ekaErapaiva = txtEkaErapaiva->text();
    a.vikaErapaiva = txtVikaErapaiva->text();
    // The run gets the name this helper returns, while the box keeps what the user typed;
    // tarkistukset() has tested the box's own text.
    a.tiedosto = FinvoiceYhteiset::kaytettavaTiedosto(txtTiedosto->text());
    a.ohjaus.muutKuinSP = optMuutKuinSPLaskunSaavat->isChecked();
    a.ohjaus.eiTallenneta = optEiTallenneta->isChecked();
    a.ohjaus.apix = optApix->isChecked();
    a.ohjaus.verkkolaskuosoite = cboVerkkolaskuosoitteeksi->currentText();
    a.ohjaus.valittaja = cboVastaanottajanValittajaksi->currentText();
    // The conversion is passed as a number and the button names don't line up with it:
    // optApixMuunto, the one without a digit, is 3. With none of the four chosen, as when
    // optApixMuuntoEi is, the value is 0.
    a.ohjaus.muunto = optApixMuunto1->isChecked()  ? 1
                      : optApixMuunto2->isChecked() ? 2
                      : optApixMuunto->isChecked()  ? 3
                      : optApixMuunto4->isChecked() ? 4
                                                    : 0;
    // Trimmed here, whereas o.fipid below takes the same box as typed.
    a.ohjaus.lahettajanValittaja = txtfipid->text().trimmed();
    a.toimenpide = optMuistio->isChecked()   ? Toimenpide::Muistio
                   : optSuorita->isChecked() ? Toimenpide::Suorita
                                             : Toimenpide::Ei;
    a.komento = txtKomento->text();
    // Apix is tested first, then the multibank; with neither button down nothing is sent.
    a.lahetys = optApix->isChecked() ? Lahetys::Apix : optMonipankki->isChecked() ? Lahetys::Monipankki : Lahetys::EiLaheteta;
    a.tietokanta = QmvAloitus::gLaskutustietokanta;
    a.asiakasrekisteri = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));

    // A reference into a, so the lines below fill the returned settings directly.
    Osapuolitiedot &o = a.osapuolet;
    // The button for version 20 selects V201. V30 is the fallback, so it also applies when no
    // version button is down.
    o.versio = optFinvoiceVersio13->isChecked()   ? FinvoiceVersio::V13
               : optFinvoiceVersio20->isChecked() ? FinvoiceVersio::V201
                                                  : FinvoiceVersio::V30;
    // Read after tarkistukset(), which may have ticked the box on the user's word for a multibank
    // transfer.
    o.soapFrame = chkSoapFrame->isChecked();
    o.messageTransmissionDetails = chkMessageTransmissionDetails->isChecked();
    o.en16931 = chkEN16931->isChecked();
    o.eiEntity = chkEiEntity->isChecked();
    o.alaKatkaise = chkAlaKatkaise->isChecked();
    o.tukisivu = QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Tukisivu);
    o.sellerPartyIdentifier = txtSellerPartyIdentifier->text();
    // Both the flag and the two sources of the name go along, the company's own name and the name
    // boxes; the flag says which source the user picked.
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
    // The control arrays start at 1 and the list at 0, so account 1 lands at position 0 and
    // account 6 at position 5. Blank pairs are appended too, which keeps the list at six entries
    // and each account at its own place.
    for (int i = 1; i <= 6; ++i)
        o.tilit.append({txtSellerAccountIBAN[i]->text(), txtSellerAccountBIC[i]->text()});
    o.osoite = LsPerustiedot::Perustieto(QStringLiteral("OSOITE"));
    o.paikka = LsPerustiedot::Perustieto(QStringLiteral("PAIKKA"));
    o.puh1 = LsPerustiedot::Perustieto(QStringLiteral("PUH1"));
    o.puh2 = LsPerustiedot::Perustieto(QStringLiteral("PUH2"));
    o.lyTunnus = LsPerustiedot::Perustieto(QStringLiteral("LY-TUNNUS"));
    o.fspid = txtfspid->text();
    o.fipid = txtfipid->text();
    // Each button maps to one value, and anything else, the button for not saving included, ends
    // as EiTallenneta. A new button needs its own branch here or it silently counts as not saved.
    o.vastaanottaja = OptInvoiceRecipientPartyDetailsLaskOs->isChecked()         ? Vastaanottajatiedot::LaskOs
                      : OptInvoiceRecipientPartyDetailsToimOsTaiEi->isChecked()  ? Vastaanottajatiedot::ToimOsTaiEi
                      : OptInvoiceRecipientPartyDetailsToimOsLaskOs->isChecked() ? Vastaanottajatiedot::ToimOsLaskOs
                      : OptInvoiceRecipientPartyDetailsToimOsTietty->isChecked() ? Vastaanottajatiedot::ToimOsTietty
                      : OptInvoiceRecipientPartyDetailsLaskOsTietty->isChecked() ? Vastaanottajatiedot::LaskOsTietty
                                                                                 : Vastaanottajatiedot::EiTallenneta;
    // Both texts are passed whichever recipient choice is down; o.vastaanottaja tells whether they
    // were asked for.
    o.tietyt = txtInvoiceRecipientPartyDetailsTietty->text();
    o.tietytLs = txtInvoiceRecipientPartyDetailsTiettyLs->text();
    o.ytunnusTunnisteeksi = optYtunnusBuyerPartyIdentifierKenttaan->isChecked();
    // The tick box overrules the combo: a field left chosen under a cleared box gives "", the same
    // as no choice. The delivery site code below has no tick box, so its combo alone decides.
    o.ostajanOsasto = chkBuyerOrganisationDepartment->isChecked() ? valinta(cboBuyerOrganisationDepartment) : QString();
    o.ostajanYhteyshenkilo = chkBuyerContactPersonName->isChecked() ? valinta(cboBuyerContactPersonName) : QString();
    o.toimituspaikanKoodi = valinta(cboDeliverySiteCode);
    // Built from o.versio rather than from the buttons again, so the party details and the body
    // agree on the version.
    a.runko = FinvoiceYhteiset::runkokirjoitin(runkoasetukset(o.versio));
    return a;
}

// The message body's settings: the window's content controls, the company's texts, accounts and
// VAT rates, and the settings of the barcode version, the row arithmetic and the printed columns.
FinvoiceYhteiset::Runkoasetukset frmXmlFinvoice::runkoasetukset(FinvoiceYhteiset::FinvoiceVersio versio) const
{
    using namespace FinvoiceYhteiset;
    Runkoasetukset a;
    a.versio = versio;
    // The same two boxes that went into o.eiEntity and o.alaKatkaise; a change in how they are
    // read has to be made in both places.
    a.rajat.chkEiEntity = chkEiEntity->isChecked();
    a.rajat.chkAlaKatkaise = chkAlaKatkaise->isChecked();
    a.laskuteksti = LsPerustiedot::Perustieto(QStringLiteral("LASKUTEKSTI"));
    a.hyvityslaskuteksti = LsPerustiedot::Perustieto(QStringLiteral("HYVITYSLASKUTEKSTI"));
    a.nimi = LsPerustiedot::Perustieto(QStringLiteral("NIMI"));
    a.pankki1 = LsPerustiedot::Perustieto(QStringLiteral("PANKKI1"));
    a.iban1 = LsPerustiedot::Perustieto(QStringLiteral("IBAN1"));
    a.alvKannat = LsTulosta::alvTilienKannat();
    a.viivakoodiversio = frmViivakoodiVersio::versio();
    a.invoiceClassification = valinta(cboInvoiceClassification);
    a.orderIdentifier = valinta(cboOrderIdentifier);
    a.agreementIdentifier = chkAgreementIdentifier->isChecked() ? valinta(cboAgreementIdentifier) : QString();
    a.buyerReferenceIdentifier = valinta(cboBuyerReferenceIdentifier);
    // The combo counts only while the invoice-level option is on; otherwise the name is "" even if
    // a field is still chosen.
    a.tyomaaAvain = optTAlaskukohtainenKylla->isChecked() ? valinta(cboTAylaosanKentasta) : QString();
    a.tyomaanumero = optTyomaanumeroLaskukohtainenKylla->isChecked() ? valinta(cboTyomaanumeroYlaosanKentasta) : QString();
    a.accountDimensionText = valinta(cboAccountDimensionText);
    a.tenderReference = valinta(cboTenderReference);
    a.invoiceUrlText = valinta(cboInvoiceUrlText);
    a.invoiceUrlNameText = valinta(cboInvoiceUrlNameText);
    a.nollaKassaAle = chkTallennaNollaKassaAle->isChecked();
    // The BEI text, like the payment instruction text below, is passed even when its option is
    // off, so the flag must be looked at before the text.
    a.epiBei = chkEpiBei->isChecked();
    a.epiBeiTeksti = txtEpiBei->text();
    a.epiPaymentInstructionId = optEpiPaymentInstructionId->isChecked();
    a.epiPaymentInstructionIdTeksti = txtEpiPaymentInstructionId->text();

    Riviasetukset &r = a.rivit;
    r.vainFreeText = chkVainFreeText->isChecked();
    // Turns a group of buttons into a source for header-type fields, by field name. The name is
    // written only when the field button is down, otherwise it keeps its initial value. A field
    // button with the combo on its empty entry still gives Kentta, with the name "".
    auto lahde = [](QRadioButton *valiotsikko, QRadioButton *kentasta, QComboBox *kentta, QString &nimi) {
        if (kentasta->isChecked()) {
            nimi = valinta(kentta);
            return Konteksti::Kentta;
        }
        return valiotsikko->isChecked() ? Konteksti::Valiotsikko : Konteksti::Ei;
    };
    r.rowIdentifier = lahde(optRowIdentifierTilaus, optRowIdentifierKentasta, cboRowIdentifierKentasta, r.rowIdentifierKentta);
    r.rowIdentifierDate = lahde(optRowIdentifierDateTilaus, optRowIdentifierDateKentasta, CboRowIdentifierDateKentasta,
                                r.rowIdentifierDateKentta);
    r.waybill = lahde(optRowWayBillIdentifierLahete, optRowWayBillIdentifierKentasta, CboRowWayBillIdentifierKentasta,
                      r.waybillKentta);
    r.deliveryDate = lahde(optRowDeliveryDateLahete, optRowDeliveryDateKentasta, CboRowDeliveryDateKentasta,
                           r.deliveryDateKentta);
    // The delivery date has a fourth button that the helper doesn't know, so this has to come
    // after the call, which would otherwise overwrite Ryhma.
    if (optRowDeliveryDateRyhma->isChecked())
        r.deliveryDate = Konteksti::Ryhma;
    r.deliveryNote = lahde(optRowDeliveryNoteIdentifierLaheteNro, optRowDeliveryNoteIdentifierKentasta,
                           cboRowDeliveryNoteIdentifierKentasta, r.deliveryNoteKentta);
    r.rowBuyerReference = chkRowBuyerReferenceIdentifier->isChecked();
    // The row-field counterpart of the helper above: it hands over the combo's index instead of
    // its text, so the order of the entries is part of the meaning. The index is stored whichever
    // button is down, with 0 for the empty entry or no selection. The parameter valinta hides the
    // function of that name.
    auto rivilta = [](QRadioButton *valiotsikko, QRadioButton *kentasta, QComboBox *kentta, Rivikentta &valinta) {
        valinta = kentta->currentIndex() > 0 ? kentta->currentIndex() : 0;
        return kentasta->isChecked() ? Konteksti::Kentta : valiotsikko->isChecked() ? Konteksti::Valiotsikko : Konteksti::Ei;
    };
    r.tyomaaAvain = rivilta(optTArivikohtainenValiotsikosta, optTArivikohtainenKentasta, cboTArivikohtainenKentasta,
                            r.tyomaaAvainKentta);
    r.tyomaanumero = rivilta(optTyomaanumeroRivikohtainenValiotsikosta, optTyomaanumeroRivikohtainenKentasta,
                             cboTyomaanumeroRivikohtainenKentasta, r.tyomaanumeroKentta);
    using Tuotekoodi = Riviasetukset::Tuotekoodi;
    // The fallbacks of the two article codes differ: with no button down this one is taken from
    // the invoice row, while the buyer's code below is left out.
    r.articleIdentifier = optArticleIdentifierPois->isChecked()               ? Tuotekoodi::Pois
                          : optArticleIdentifierTuotekortistosta->isChecked() ? Tuotekoodi::Tuotekortista
                                                                              : Tuotekoodi::Rivilta;
    r.articleIdentifierTuotekentta = valinta(cboArticleIdentifierTuotekortinKentasta);
    r.buyerArticleIdentifier = optBuyerArticleIdentifierLaskunTuoterivinKoodi->isChecked() ? Tuotekoodi::Rivilta
                               : optBuyerArticleIdentifierTuotekortistosta->isChecked()    ? Tuotekoodi::Tuotekortista
                                                                                           : Tuotekoodi::Pois;
    r.buyerArticleIdentifierTuotekentta = valinta(cboBuyerArticleIdentifierTuotekortinKentasta);
    using Lahde = Riviasetukset::Lahde;
    r.ean = optEANCodeKentasta->isChecked() ? Lahde::Kentasta : optEANCodeTuotekortissa->isChecked() ? Lahde::Tuotekortista : Lahde::Ei;
    // An index again, not a name; qMax turns the -1 of a combo without a selection into 0, the
    // empty entry.
    r.eanKentta = qMax(0, CboEANCodeKentasta->currentIndex());
    r.eanTuotekentta = valinta(cboEANCodeTuotekortissa);
    r.eanTarkista = chkEANCodeTarkista->isChecked();
    r.rowFreeText = optRowFreeTextKentasta->isChecked()        ? Lahde::Kentasta
                    : optRowFreeTextTuotekortissa->isChecked() ? Lahde::Tuotekortista
                                                               : Lahde::Ei;
    r.rowFreeTextKentta = qMax(0, CboRowFreeTextKentasta->currentIndex());
    r.rowFreeTextTuotekentta = valinta(cboRowFreeTextTuotekortissa);
    r.unitPriceUnitCode = chkTallennaUnitPriceUnitCode->isChecked();
    r.unitCode = txtUnitCode->text();
    const LsLaskunSyotto::RivilaskennanAsetukset laskenta = LsLaskunSyotto::RivilaskennanAsetukset::lue();
    r.kolmenKertolasku = laskenta.kolmenKertolasku;
    r.nettoAhintaKentta = laskenta.nettoAhintaKentta;
    r.nettoAhinnanDesimaalit = laskenta.nettoAhinnanDesimaalit;
    r.sarake4 = LsPerustiedot::Saratieto(QStringLiteral("OTSIKKO4")).toString();
    // A text needs both its tick and some content. The list closes up over the gaps: with only 0
    // and 3 in use they become positions 0 and 1, so the box number can't be told from it.
    for (int i = 0; i <= 14; ++i) {
        if (chkSpecificationFreeText[i]->isChecked() && !txtSpecificationFreeText[i]->text().trimmed().isEmpty())
            r.erittelyt << txtSpecificationFreeText[i]->text();
    }
    r.tuoterekisteri = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("TUOTTEET"));
    return a;
}

// The run after the window's checks: the accounts and the sender address without blanks, the
// settings kept in "finvoice.oma", then the run; "&OK" closes the window before sending.
FinvoiceYhteiset::Ajontulos frmXmlFinvoice::TallennaFinvoicet(int tila)
{
    // A copy of the array's list, so adding the sender address leaves the array alone. The blanks
    // go from the boxes themselves, before the settings are kept, so the file and the run get the
    // same text: "FI00 1111" becomes "FI001111". The BIC boxes are not touched.
    QList<QLineEdit *> ilmanValeja = txtSellerAccountIBAN.members();
    ilmanValeja << txtfspid;
    for (QLineEdit *e : ilmanValeja)
        e->setText(e->text().remove(u' '));
    // Without kept settings there is no run; the empty result lists no files, so
    // cmdSelaimeen_Click() doesn't open the viewer.
    if (!tallennaAsetukset())
        return {};
    const FinvoiceYhteiset::Ajoasetukset asetukset = ajonAsetukset();
    // The namespace is needed: the plain name would find this member function. The sender object
    // is a member so that what the run puts into it lasts beyond this call.
    const FinvoiceYhteiset::Ajontulos tulos = FinvoiceYhteiset::TallennaFinvoicet(asetukset, tila, m_operaattorinLahettaja);
    // The operator-mode sender found by the run stands in the window from now on.
    if (!m_operaattorinLahettaja.yksikkonumero.isEmpty())
        SellerOrganisationUnitNumber->setText(m_operaattorinLahettaja.yksikkonumero);
    if (!m_operaattorinLahettaja.fspid.isEmpty())
        txtfspid->setText(m_operaattorinLahettaja.fspid);
    // Cleared once shown, so that a later run from the same open window doesn't put the old values
    // over what the user has typed since.
    m_operaattorinLahettaja.yksikkonumero.clear();
    m_operaattorinLahettaja.fspid.clear();
    // Only a completed "&OK" run goes on to closing and sending. A test run, a viewer run and an
    // unfinished run return here with the window still open.
    if (!tulos.valmis || tila != 0)
        return tulos;
    sulje();
    // Works from the two local copies alone, so no control is read after the window has closed.
    FinvoiceYhteiset::lahetaTiedostot(tulos, asetukset);
    return tulos;
}
