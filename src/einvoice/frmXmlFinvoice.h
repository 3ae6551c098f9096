#pragma once
// The Finvoice writer window "Tallennetaan laskut Finvoice muotoon": the invoice range, the output
// file, what happens after writing, where the file goes and the settings of the message content,
// kept in the company's "finvoice.oma" (every control, arrays keyed "txtSellerAccountIBAN(1)").
//
// frmXmlFinvoice.cpp           loading (in order), the window's life, the message helpers
// frmXmlFinvoice_controls.cpp  the controls of the .ui file as members
// frmXmlFinvoice_checks.cpp    the checks of "&OK" and "&Testaa"
// frmXmlFinvoice_buttons.cpp   the cancel buttons, "+&10", the browse buttons, the links, the viewer
// frmXmlFinvoice_run.cpp       the controls as the writer run's settings, and the run
//
// A window closed by a button or its close box is loaded afresh at its next use (instance()), so a
// caller's preset of the range lands after the load's own.
#include "einvoice/finvoice_run.h"
#include "platform/forms/ControlArray.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform::dao {
class Database;
class Recordset;
}

namespace FinvoiceYhteiset {
struct Ajoasetukset;
struct Runkoasetukset;
enum class FinvoiceVersio;
}

namespace Ui {
class frmXmlFinvoice;
}

class frmXmlFinvoice : public QDialog {
    Q_OBJECT
public:
    explicit frmXmlFinvoice(QWidget *parent = nullptr);
    ~frmXmlFinvoice() override;

    // The loaded window: loaded (Form_Load) at the first use after it was closed.
    static frmXmlFinvoice &instance();

    // --- controls (object names as "finvoice.oma" keys them) ----------------------------------
    QTabWidget *SSTab1;
    QLineEdit *txtEkaLsno, *txtVikaLsno, *txtEkaErapaiva, *txtVikaErapaiva, *txtTiedosto, *txtKomento,
        *txtEpiPaymentInstructionId, *txtEpiBei, *txtSellerPartyIdentifier, *txtPerustietojenSellerOrganisationName,
        *SellerOrganisationUnitNumber, *txtSellerContactPersonName, *txtSellerEmailaddressIdentifier,
        *txtSellerCommonEmailAddressIdentifier, *txtSellerHomeTownName, *txtSellerVatRegistrationText,
        *txtSellerVatRegistrationDate, *txtSellerWebaddressIdentifier, *txtSellerPostOfficeBoxIdentifier,
        *txtSellerCountryCode, *txtSellerFreeText, *txtfspid, *txtfipid, *txtUnitCode,
        *txtInvoiceRecipientPartyDetailsTietty, *txtInvoiceRecipientPartyDetailsTiettyLs;
    QCheckBox *chkErapaivarajaus, *chkEN16931, *chkEpiBei, *chkSoapFrame, *chkMessageTransmissionDetails,
        *chkSellerInformationDetails, *chkEiEntity, *chkAlaKatkaise, *chkTallennaUnitPriceUnitCode,
        *chkTallennaNollaKassaAle, *chkVainFreeText, *chkAccDimTxtViitteenne, *chkItselaskutus, *chkEANCodeTarkista,
        *chkRowBuyerReferenceIdentifier, *chkBuyerContactPersonName, *chkAgreementIdentifier,
        *chkBuyerOrganisationDepartment;
    QLabel *lblFinvoiceOhje, *lblApixMuuntoOhje;
    QPushButton *cmdValitseTd, *cmdValitseKomento, *cmdPankkiyhdistyksenNettisivu, *cmdTeknisetKuvaukset,
        *cmdXslDtdXsdLinkitNettiselaimeen, *cmdTzFinvoiceNettisivu, *cmdAvaaTeappsFinvoiceKorrelaatiotaulukko,
        *cmdSelaimeen, *cmdSeuraavat10;
    QRadioButton *optDtd, *optXsl, *optDtdXsl, *optXsd, *optDtdXslXsd, *optEi, *optEiToimenpiteita, *optMuistio,
        *optSuorita, *optFinvoiceVersio13, *optFinvoiceVersio20, *optFinvoiceVersio30, *optEiLaheteta, *optApix,
        *optMonipankki, *optEiEpiPaymentInstructionId, *optEpiPaymentInstructionId, *optSellerONperustiedoista,
        *optSellerONtasta, *optMuutKuinSPLaskunSaavat, *optEiTallenneta, *optVerkkolaskuosoitteeksi,
        *optApixMuuntoEi, *optApixMuunto1, *optApixMuunto2, *optApixMuunto, *optApixMuunto4,
        *optRowIdentifierEiTallenneta, *optRowIdentifierTilaus, *optRowIdentifierKentasta,
        *optRowIdentifierDateEiTallenneta, *optRowIdentifierDateTilaus, *optRowIdentifierDateKentasta,
        *optRowWayBillIdentifierEiTallenneta, *optRowWayBillIdentifierLahete, *optRowWayBillIdentifierKentasta,
        *optRowDeliveryDateEiTallenneta, *optRowDeliveryDateLahete, *optRowDeliveryDateKentasta,
        *optRowDeliveryDateRyhma, *optRowDeliveryNoteIdentifierEi, *optRowDeliveryNoteIdentifierLaheteNro,
        *optRowDeliveryNoteIdentifierKentasta, *optRowFreeTextEiTallenneta, *optRowFreeTextKentasta,
        *optRowFreeTextTuotekortissa, *optEANCodeEi, *optEANCodeKentasta, *optEANCodeTuotekortissa,
        *optTAlaskukohtainenEi, *optTAlaskukohtainenKylla, *optTyomaanumeroLaskukohtainenEi,
        *optTyomaanumeroLaskukohtainenKylla, *optTArivikohtainenEi, *optTArivikohtainenValiotsikosta,
        *optTArivikohtainenKentasta, *optTyomaanumeroRivikohtainenEi, *optTyomaanumeroRivikohtainenValiotsikosta,
        *optTyomaanumeroRivikohtainenKentasta, *optAsnoBuyerPartyIdentifierKenttaan,
        *optYtunnusBuyerPartyIdentifierKenttaan, *OptInvoiceRecipientPartyDetailsEiTallenneta,
        *OptInvoiceRecipientPartyDetailsLaskOs, *OptInvoiceRecipientPartyDetailsToimOsTaiEi,
        *OptInvoiceRecipientPartyDetailsToimOsLaskOs, *OptInvoiceRecipientPartyDetailsToimOsTietty,
        *OptInvoiceRecipientPartyDetailsLaskOsTietty, *Option1, *optCAC, *optZLPDIei, *optZLPDI, *Option5, *Option6,
        *optDIZLP, *optArticleIdentifierLaskunTuoterivinKoodi, *optArticleIdentifierTuotekortistosta,
        *optArticleIdentifierPois, *optBuyerArticleIdentifierEiTallenneta,
        *optBuyerArticleIdentifierLaskunTuoterivinKoodi, *optBuyerArticleIdentifierTuotekortistosta;
    QGroupBox *fraEsitys, *fraToimenpide, *fraVersio, *fraLahetys, *fraEpiPaymentInstructionId, *fraEpiBei,
        *fraValinnat, *fraSellerOrganisationName, *SellerAccountDetails, *fraTulostuspalveluun, *fraApixMuunto,
        *fraRowIdentifier, *fraRowIdentifierDate, *fraRowWayBillIdentifier, *fraRowDeliveryDate,
        *fraRowDeliveryNoteIdentifier, *fraRowFreeText, *fraEANCode, *fraTAlaskukohtainen,
        *fraTyomaanumeroLaskukohtainen, *fraTArivikohtainen, *fraTyomaanumeroRivikohtainen, *fraBuyerPartyIdentifier,
        *fraInvoiceRecipientPartyDetails, *fraCAC, *fraZLPDI, *fraArticleIdentifier, *fraBuyerArticleIdentifier;
    QComboBox *cboVerkkolaskuosoitteeksi, *cboVastaanottajanValittajaksi, *cboRowIdentifierKentasta,
        *CboRowIdentifierDateKentasta, *CboRowWayBillIdentifierKentasta, *CboRowDeliveryDateKentasta,
        *cboRowDeliveryNoteIdentifierKentasta, *CboRowFreeTextKentasta, *cboRowFreeTextTuotekortissa,
        *CboEANCodeKentasta, *cboEANCodeTuotekortissa, *cboTAylaosanKentasta, *cboTyomaanumeroYlaosanKentasta,
        *cboTArivikohtainenKentasta, *cboTyomaanumeroRivikohtainenKentasta, *cboOrderIdentifier,
        *cboBuyerReferenceIdentifier, *cboAccountDimensionText, *cboDeliverySiteCode, *cboInvoiceClassification,
        *cboTenderReference, *cboInvoiceUrlText, *cboInvoiceUrlNameText, *cboBuyerContactPersonName,
        *cboAgreementIdentifier, *cboBuyerOrganisationDepartment, *cboArticleIdentifierTuotekortinKentasta,
        *cboBuyerArticleIdentifierTuotekortinKentasta;
    platform::forms::ControlArray<QLineEdit> txtSellerOrganisationName;  // 0..3
    platform::forms::ControlArray<QLineEdit> txtSellerAccountIBAN;  // 1..6
    platform::forms::ControlArray<QLineEdit> txtSellerAccountBIC;  // 1..6
    platform::forms::ControlArray<QLineEdit> txtSpecificationFreeText;  // 0..14
    platform::forms::ControlArray<QCheckBox> chkSpecificationFreeText;  // 0..14
    platform::forms::ControlArray<QPushButton> cmdOK;  // 0..1
    platform::forms::ControlArray<QPushButton> cmdPeruuta;  // 0..1

    // --- the writer's helpers ----------------------------------------------------------------
    // The VAT-code table of the writer run, rebuilt in "~finvto3.tmp" of the private work folder
    // (the run sums each invoice's Netto and Vero per code in it): the database and an updatable
    // recordset on the table. A failure is reported and leaves the recordset closed.
    void luovrs(platform::dao::Database &db, platform::dao::Recordset &rs) const;

    // The address and delivery functions of the messages (finvoice_addresses.h), the country after
    // "--"; the virtual bank barcodes of invoice printing. A failure is reported and gives "".
    QString Postinumero(const QString &paikka) const;
    QString Postitoimipaikka(const QString &paikka) const;
    QString Maa(const QString &paikka) const;
    QString Kuljetustapa(const QString &toimitus) const;
    QString Kuljetusliike(const QString &toimitus) const;
    QString fe_EtsiViimeinenSana(const QString &teksti) const;
    QString fe_ViivaKoodiVirtuaali(const QString &tili, const QString &viite, double summa,
                                   const QString &erapaiva) const;
    QString fe_ViivaKoodiVirtuaaliVersio4(const QString &iban, const QString &viite, double summa,
                                          const QString &erapaiva) const;
    QString fe_ViivaKoodiVirtuaaliVersio5(const QString &iban, const QString &viite, double summa,
                                          const QString &erapaiva) const;

    // The combo fillers: the header fields (finvoice_window_rules.h; "Laskutuslisänimi" only for
    // cboBuyerContactPersonName and cboBuyerOrganisationDepartment) and the row fields.
    void se_yotcomboboxiin(QComboBox *kentta);
    void se_lrtcomboboxiin(QComboBox *kentta);

    // --- commands -------------------------------------------------------------------------------
    // The checks of "&OK" and "&Testaa" in order; false when one stopped (it told the user).
    bool tarkistukset();
    void cmdOK_Click(int index);
    void cmdPeruuta_Click(int index);
    void cmdSelaimeen_Click();
    void cmdSeuraavat10_Click();
    void cmdValitseTd_Click();
    void cmdValitseKomento_Click();
    void lblApixMuuntoOhje_Click();
    // The settings file of the window in the company folder.
    static QString asetustiedosto();
    // Writes "finvoice.oma"; false when nothing was written (the user was told).
    bool tallennaAsetukset();

    // The writer run in mode 0 ("&OK"), 1 ("&Testaa") or 3 (the viewer), after the checks
    // (frmXmlFinvoice_run.cpp); its settings as the controls give them.
    FinvoiceYhteiset::Ajontulos TallennaFinvoicet(int tila);
    FinvoiceYhteiset::Ajoasetukset ajonAsetukset() const;
    FinvoiceYhteiset::Runkoasetukset runkoasetukset(FinvoiceYhteiset::FinvoiceVersio versio) const;

    // True once a button or the close box has closed the window.
    bool suljettu() const { return m_suljettu; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    void sidoOhjaimet();
    void kytke();
    void Form_Load();
    void taytaYhdistelmat();
    void lisaaTuotekentat();
    QList<QComboBox *> tuotekorttiYhdistelmat() const;
    void lataaAsetukset();
    void kytkeLinkit();
    void taytaTyhjatAsetuksista();
    void esitaLaskuvali();
    void lahetysvalintaMuuttui();
    void soapKehyksenSaanto();
    // Closes the window; it is loaded afresh at the next use.
    void sulje();

    std::unique_ptr<Ui::frmXmlFinvoice> ui;
    bool m_suljettu = false;
    std::optional<bool> m_omaSoapKehys;  // the user's tick while the SOAP box is closed
    FinvoiceYhteiset::OperaattorinLahettaja m_operaattorinLahettaja;  // asked at most once while loaded
};
