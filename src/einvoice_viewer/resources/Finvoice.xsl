<?xml version="1.0" encoding="ISO-8859-15"?>
<!-- Modified 6.11.2012 10:46 -->
<!-- Velmorin ohjelmakoodista tallentama versio 3.4.2019 -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" version="4.01" doctype-public="-//W3C//DTD HTML 4.01 Transitional//EN" doctype-system="http://www.w3.org/TR/html4/loose.dtd"/>
  <!-- InvoiceDetails/DefinitionDetails -tietojen tulostuspaikan valinta: 1=ylös, 2=alas -->
  <xsl:variable name="InvoiceDetails_DefinitionDetails_paikka">1</xsl:variable>
  <!-- Tekstit alkavat -->
  <xsl:variable name="txtINVOICE">LASKU</xsl:variable>
  <xsl:variable name="txtCREDITNOTE">HYVITYSLASKU</xsl:variable>
  <xsl:variable name="txtDIRECTPAYMENT">SUORAMAKSU</xsl:variable>
  <xsl:variable name="txtCONFIDENTIAL">LUOTTAMUKSELLINEN</xsl:variable>
  <xsl:variable name="txtCOPY">KOPIO</xsl:variable>
  <xsl:variable name="txtCANCEL">PERUUTUS</xsl:variable>
  <xsl:variable name="txtSeller">Myyjä</xsl:variable>
  <xsl:variable name="txtTaxCode">ALV-numero</xsl:variable>
  <xsl:variable name="txtBuyerOrganisationName">Ostaja</xsl:variable>
  <xsl:variable name="txtInvoiceRecipientContact">Laskun vastaanottajan yhteystiedot</xsl:variable>
  <xsl:variable name="txtInvoiceDate">Laskun päivä</xsl:variable>
  <xsl:variable name="txtInvoiceNumber">Laskunro</xsl:variable>
  <xsl:variable name="txtSellerReferenceIdentifier">Myyjän tilausnro</xsl:variable>
  <xsl:variable name="txtOrderIdentifier">Ostajan tilausnro</xsl:variable>
  <xsl:variable name="txtAgreement">Sopimus</xsl:variable>
  <xsl:variable name="txtAgreementDate">Sopimuspäivä</xsl:variable>
  <xsl:variable name="txtPartyIdentifier">Y-tunnus</xsl:variable>
  <xsl:variable name="txtInvoiceDueDate">Eräpäivä</xsl:variable>
  <xsl:variable name="txtEpiInstructedAmount">Maksettava</xsl:variable>
  <xsl:variable name="txtEpiAccountID">IBAN</xsl:variable>
  <xsl:variable name="txtEpiNameAddressDetails">Maksun saajan nimi</xsl:variable>
  <xsl:variable name="txtEpiRemittanceInfoIdentifier">Viitenumero</xsl:variable>
  <xsl:variable name="txtEpiPaymentInstructionId">Laskutusaihe</xsl:variable>
  <xsl:variable name="txtPaymentStatusCode">Maksun tilanne</xsl:variable>
  <xsl:variable name="txtPaymentMethodText">Maksutapa</xsl:variable>
  <xsl:variable name="txtPaymentTermsFreeText">Maksuehto</xsl:variable>
  <xsl:variable name="txtPaymentOverDueFineDetails">Viivästystiedot</xsl:variable>
  <xsl:variable name="txtPaymentOverDueFine">Viivästyskorko</xsl:variable>
  <xsl:variable name="txtDeliveryParty">Toimitusosoite</xsl:variable>
  <xsl:variable name="txtDeliveryDate">Toimituspäivä</xsl:variable>
  <xsl:variable name="txtDeliveryPeriodDetails">Jakso</xsl:variable>
  <xsl:variable name="txtDeliveryMethod">Toimitustapa</xsl:variable>
  <xsl:variable name="txtDeliveryTerms">Toimitusehdot</xsl:variable>
  <xsl:variable name="txtModeOfTransportIdentifier">Toimitustapa</xsl:variable>
  <xsl:variable name="txtTerminalAddress">Terminaaliosoite</xsl:variable>
  <xsl:variable name="txtWaybillIdentifier">Rahtikirja</xsl:variable>
  <xsl:variable name="txtWaybillMaker">Rahtikirjan tekijä</xsl:variable>
  <xsl:variable name="txtWaybillTypeCode">Rahtikirjan tyyppi</xsl:variable>
  <xsl:variable name="txtTransportInformationDate">Rahtipäivä</xsl:variable>
  <xsl:variable name="txtPaymentStatusNotPaid">Maksettava</xsl:variable>
  <xsl:variable name="txtPaymentStatusPartlyPaid">Osa maksettu</xsl:variable>
  <xsl:variable name="txtPaymentStatusPaid">Maksettu</xsl:variable>
  <xsl:variable name="txtArticleName">Kuvaus</xsl:variable>
  <xsl:variable name="txtRowIdentifier">Ostajan tilausnro</xsl:variable>
  <xsl:variable name="txtRowIdentifierDate">Tilauspäivä</xsl:variable>
  <xsl:variable name="txtArticleIdentifier">Tuotetunnus</xsl:variable>
  <xsl:variable name="txtBuyerArticleIdentifier">Ostajan tuotetunnus</xsl:variable>
  <xsl:variable name="txtRowQuotationIdentifier">Tarjouksen viite</xsl:variable>
  <xsl:variable name="txtDeliveredQuantity">Toimitettu</xsl:variable>
  <xsl:variable name="txtOrderedQuantity">Tilattu </xsl:variable>
  <xsl:variable name="txtConfirmedQuantity">Vahvistettu </xsl:variable>
  <xsl:variable name="txtUnitPriceAmount">Yksikköhinta veroton</xsl:variable>
  <xsl:variable name="txtUnitPriceAndAmount">Yksikköhinta veroton ja määrä</xsl:variable>
  <xsl:variable name="txtUnitPriceVatIncludedAmount">Yksikköhinta verollinen</xsl:variable>
  <xsl:variable name="txtRowDeliveryDates">Toimituspvm (jak)</xsl:variable>
  <xsl:variable name="txtRowDeliveryIdentifier">Toimitusnumero</xsl:variable>
  <xsl:variable name="txtRowDiscount">Alennus</xsl:variable>
  <xsl:variable name="txtVat">Alv</xsl:variable>
  <xsl:variable name="txtVatAmount">Alv-määrä</xsl:variable>
  <xsl:variable name="txtVatExcludedAmount">Yhteensä veroton</xsl:variable>
  <xsl:variable name="txtRowAmount">Yhteensä verollinen</xsl:variable>
  <xsl:variable name="txtRowOtherCurrencyAmount">Yhteensä valuutassa</xsl:variable>
  <xsl:variable name="txtINVOICETOTAL">LASKU YHTEENSÄ</xsl:variable>
  <xsl:variable name="txtVatSpecification">ALV-erittely</xsl:variable>
  <xsl:variable name="txtShortProposedAccountIdentifier">Tiliöintiehdotus (lyhyt)</xsl:variable>
  <xsl:variable name="txtNormalProposedAccountIdentifier">Tiliöintiehdotus (norm)</xsl:variable>
  <xsl:variable name="txtAccountDimension">Tiliöintiviite</xsl:variable>
  <xsl:variable name="txtVirtualBankBarcode">Virtuaaliviivakoodi</xsl:variable>
  <xsl:variable name="txtPartialPaymentDetails">Osamaksuerä</xsl:variable>
  <xsl:variable name="txtPaidAmount">Maksettu määrä</xsl:variable>
  <xsl:variable name="txtUnPaidAmount">Maksamatta</xsl:variable>
  <xsl:variable name="txtInterestPercent">Korko</xsl:variable>
  <xsl:variable name="txtProsessingCostsAmount">Käsittelykulut</xsl:variable>
  <xsl:variable name="txtPartialPaymentDueDate">Eräpäivä</xsl:variable>
  <xsl:variable name="txtVatIncludedAmount">Verollinen määrä</xsl:variable>
  <xsl:variable name="txtPartialPaymentReferenceIdentifier">Viitenumero</xsl:variable>
  <xsl:variable name="txtPhoneNumber">Puh</xsl:variable>
  <xsl:variable name="txtFaxNumber">Fax</xsl:variable>
  <xsl:variable name="txtWebaddressIdentifier">www-osoite</xsl:variable>
  <xsl:variable name="txtEmailaddressIdentifier">E-mail</xsl:variable>
  <xsl:variable name="txtHomeTownName">Kotipaikka</xsl:variable>
  <xsl:variable name="txtEur">euroa</xsl:variable>
  <xsl:variable name="txtLink">Linkki</xsl:variable>
  <xsl:variable name="txtAgreementIdentifier">Sopimus</xsl:variable>
  <xsl:variable name="txtProposedAccountIdentifier">Tiliöintiehdotus</xsl:variable>
  <xsl:variable name="txtEpiBfiIdentifier">BIC</xsl:variable>
  <xsl:variable name="txtDeliverer">Toimittaja</xsl:variable>
  <xsl:variable name="txtManufacturer">Valmistaja</xsl:variable>
  <xsl:variable name="txtInvoiceRecipientAddress">Laskutusosoite</xsl:variable>
  <xsl:variable name="txtCashDiscountDate">Käteisalennuspäivä</xsl:variable>
  <xsl:variable name="txtCashDiscountPercent">%</xsl:variable>
  <xsl:variable name="txtBaseAmount">summasta</xsl:variable>
  <xsl:variable name="txtCashDiscountExlVat">Käteisalennus veroton</xsl:variable>
  <xsl:variable name="txtCashDiscountVat">Käteisalennuksen alv</xsl:variable>
  <xsl:variable name="txtCashDiscountAmount">Käteisalennus verollinen</xsl:variable>
  <xsl:variable name="txtInvoiceSender">Laskun lähettäjä</xsl:variable>
  <xsl:variable name="txtOriginalInvoice">Alkup. Laskunro</xsl:variable>
  <xsl:variable name="txtPriceListIdentifier">Hinnasto</xsl:variable>
  <xsl:variable name="txtRequestOfQuotationIdentifier">Tarjouspyynnön viite</xsl:variable>
  <xsl:variable name="txtDeliveryInfo">Toimitustiedot</xsl:variable>
  <xsl:variable name="txtInvoicingPeriod">Jakso</xsl:variable>
  <xsl:variable name="txtOrdererName">Tilaaja</xsl:variable>
  <xsl:variable name="txtAgreementType">Sopimuksen tyyppi</xsl:variable>
  <xsl:variable name="txtBuyersSellerId">Toimittajanro</xsl:variable>
  <xsl:variable name="txtSellersBuyerIdentifier">Asiakasnro</xsl:variable>
  <xsl:variable name="txtBuyerReference">Ostajan viite</xsl:variable>
  <xsl:variable name="txtNotificationId">Ilmoitustunnus</xsl:variable>
  <xsl:variable name="txtNotificationDate">Ilmoituksen päiväys</xsl:variable>
  <xsl:variable name="txtRegNumberId">Rekisteröintitunnus</xsl:variable>
  <xsl:variable name="txtProjectRefId">Projekti</xsl:variable>
  <xsl:variable name="txtCreditLimit">Luottoraja</xsl:variable>
  <xsl:variable name="txtCreditInterest">Luottokorko</xsl:variable>
  <xsl:variable name="txtOperationLimit">Luoton käyttöraja</xsl:variable>
  <xsl:variable name="txtFactoringPartyName">Rahoitusyhtiö</xsl:variable>
  <xsl:variable name="txtFactoringFreeText">Siirtolauseke</xsl:variable>
  <xsl:variable name="txtSalesPersonName">Myyjä</xsl:variable>
  <xsl:variable name="txtAnyPartyOrgName">Nimi</xsl:variable>
  <xsl:variable name="txtAnyPartyOrgDep">Osasto</xsl:variable>
  <xsl:variable name="txtSiteCode">Toimipiste</xsl:variable>
  <xsl:variable name="txtAddress">Postiosoite</xsl:variable>
  <xsl:variable name="txtAveragePrice">Keskihinta veroton</xsl:variable>
  <xsl:variable name="txtArticleGroupIdentifier">Tuoteryhmä</xsl:variable>
  <xsl:variable name="txtEanCode">EAN-koodi</xsl:variable>
  <xsl:variable name="txtRegistrationNumberId">Rekisteritunnus</xsl:variable>
  <xsl:variable name="txtSerialNumberId">Sarjanumero</xsl:variable>
  <xsl:variable name="txtRowActionCode">Tehtäväkoodi</xsl:variable>
  <xsl:variable name="txtClearanceId">Kotitullauslupa</xsl:variable>
  <xsl:variable name="txtDeliveryNoteId">Lähete</xsl:variable>
  <xsl:variable name="txtPlaceOfDischarge">Välilastauspaikka</xsl:variable>
  <xsl:variable name="txtFinalDestination">Määränpää</xsl:variable>
  <xsl:variable name="txtManufacturerArticleId">Valm. tuotetunnus</xsl:variable>
  <xsl:variable name="txtManufacturerOrderId">Valm. tilausviite</xsl:variable>
  <xsl:variable name="txtPackageLength">Pituus</xsl:variable>
  <xsl:variable name="txtPackageWidth">Leveys</xsl:variable>
  <xsl:variable name="txtPackageHeight">Korkeus</xsl:variable>
  <xsl:variable name="txtPackageWeight">Bruttopaino</xsl:variable>
  <xsl:variable name="txtPackageNetWeight">Nettopaino</xsl:variable>
  <xsl:variable name="txtPackageVolume">Tlavuus</xsl:variable>
  <xsl:variable name="txtTransportCarriageQuantity">Kollilkm</xsl:variable>
  <xsl:variable name="txtDiscounts">Alennukset</xsl:variable>
  <xsl:variable name="txtInvoiceRow">laskurivi</xsl:variable>
  <xsl:variable name="txtRounding">Pyöristys</xsl:variable>
  <xsl:variable name="txtTargetCurrency">Kohdevaluutta</xsl:variable>
  <xsl:variable name="txtExchangeRate">Kurssi</xsl:variable>
  <xsl:variable name="txtExchangeDate">Kurssauspäivä</xsl:variable>
  <xsl:variable name="txtOtherCurrencyAmountVatIncludedAmount">Laskun summa verollinen valuutassa</xsl:variable>
  <xsl:variable name="txtShipmentOrg">Tavarantoimittaja</xsl:variable>
  <xsl:variable name="txtSourceCurrency">Alkuperäinen valuutta</xsl:variable>
  <xsl:variable name="txtReducedAmount">Alennettu maksun määrä</xsl:variable>
  <xsl:variable name="txtOfferedQuantity">Tarjottu</xsl:variable>
  <xsl:variable name="txtPostDeliveredQuantity">Jälkitoimitettava</xsl:variable>
  <xsl:variable name="txtInvoicedQuantity">Laskutettu</xsl:variable>
  <xsl:variable name="txtRowUsedQuantity">Kulutus</xsl:variable>
  <xsl:variable name="txtRowPreviousMeterReadingDate">Edellinen lukupäivä</xsl:variable>
  <xsl:variable name="txtRowLatestMeterReadingDate">Viimeisin lukupäivä</xsl:variable>
  <xsl:variable name="txtRowCalculatedQuantity">Laskettu määrä</xsl:variable>
  <xsl:variable name="txtOriginalInvoiceIdentifier">Alkup. laskunro</xsl:variable>
  <xsl:variable name="txtOriginalInvoiceDate">Alkup. laskun päivä</xsl:variable>
  <xsl:variable name="txtOriginalDueDate">Alkup. eräpäivä</xsl:variable>
  <xsl:variable name="txtOriginalInvoiceTotalAmount">Alkup. laskun summa</xsl:variable>
  <xsl:variable name="txtOriginalEpiRemittanceInfoIdentifier">Alkup. maksuviite</xsl:variable>
  <xsl:variable name="txtPaidDate">Suorituspäivä</xsl:variable>
  <xsl:variable name="txtCollectionDate">Perintäpäivä</xsl:variable>
  <xsl:variable name="txtCollectionQuantity">Perintäkerta</xsl:variable>
  <xsl:variable name="txtCollectionChargeAmount">Perintäkulut</xsl:variable>
  <xsl:variable name="txtInterestRate">Korko%</xsl:variable>
  <xsl:variable name="txtInterestStartDate">Koron alkupäivä</xsl:variable>
  <xsl:variable name="txtInterestEndDate">Koron loppupäivä</xsl:variable>
  <xsl:variable name="txtInterestPeriodText">Korkojakso</xsl:variable>
  <xsl:variable name="txtInterestDateNumber">Korkopäivät</xsl:variable>
  <xsl:variable name="txtInterestChargeAmount">Korko</xsl:variable>
  <xsl:variable name="txtInterestChargeVatAmount">Koron alv</xsl:variable>
  <xsl:variable name="txtControllerIdentifier">Tarkastajan tunnus</xsl:variable>
  <xsl:variable name="txtControllerName">Tarkastajan nimi</xsl:variable>
  <xsl:variable name="txtControlDate">Tarkastuspäivä</xsl:variable>
  <xsl:variable name="txtContact">Yhteystiedot</xsl:variable>
  <xsl:variable name="txtFreeText">Viestit</xsl:variable>
  <xsl:variable name="txtVatCode_AB">Marginaalivero</xsl:variable>
  <xsl:variable name="txtVatCode_AE">Käännetty ALV</xsl:variable>
  <xsl:variable name="txtVatCode_E">Yhteisömyynti</xsl:variable>
  <xsl:variable name="txtVatCode_G">Veroton myynti ulkomaille (kolmannet maat)</xsl:variable>
  <xsl:variable name="txtVatCode_O">Veroton palvelu</xsl:variable>
  <xsl:variable name="txtVatCode_S">Normaali veroprosentti</xsl:variable>
  <xsl:variable name="txtVatCode_Z">Veroton tuote</xsl:variable>
  <xsl:variable name="txtVatCode_ZEG">Vero tavaraostoista muista EU-maista</xsl:variable>
  <xsl:variable name="txtVatCode_ZES">Vero palveluostoista muista EU-maista</xsl:variable>
  <xsl:variable name="txtOrganisationUnitNumber">OVT-tunnus</xsl:variable>
  <xsl:variable name="txtCountryOfOrigin">Alkuperämaa</xsl:variable>
  <xsl:variable name="txtCountryOfDestinationName">Kohdemaa</xsl:variable>
  <xsl:variable name="txtOrderConfirmationIdentifier">Tilausvahvistus</xsl:variable>
  <xsl:variable name="txtOrderConfirmationDate">Tilausvahvistuspäivä</xsl:variable>
  <xsl:variable name="txtInvoiceTotalVatAmount">ALV yhteensä</xsl:variable>
  <xsl:variable name="txtOtherCurrencyAmountVatExcludedAmount">Laskun summa veroton valuutassa</xsl:variable>
  <xsl:variable name="txtMonthlyAmount">Lyhennyserä</xsl:variable>
  <xsl:variable name="txtSellerAccountText">Myyjän tiliöintitiedot</xsl:variable>
  <xsl:variable name="txtDiscountDetails">Alennustiedot</xsl:variable>
  <xsl:variable name="txtPaidVatExcludedAmount">Maksettu määrä veroton</xsl:variable>
  <xsl:variable name="txtUnPaidVatExcludedAmount">Maksamatta veroton</xsl:variable>
  <xsl:variable name="txtFactoringAgreementIdentifier">Rahoitussopimus</xsl:variable>
  <xsl:variable name="txtTransmissionListIdentifier">Siirtoluettelo</xsl:variable>
  <xsl:variable name="txtCreditRequestedQuantity">Pyydetty hyvitystä</xsl:variable>
  <xsl:variable name="txtReturnedQuantity">Palautettu</xsl:variable>
  <xsl:variable name="txtRowOrderPositionIdentifier">Tilauspositio</xsl:variable>
  <xsl:variable name="txtRowCustomsInfo">Tullin tiedot</xsl:variable>
  <xsl:variable name="txtCNCode">CN-koodi</xsl:variable>
  <xsl:variable name="txtCNOriginCountryName">CN-alkuperämaa</xsl:variable>
  <xsl:variable name="txtControlStampText">Tarkastusmerkintä</xsl:variable>
  <xsl:variable name="txtAcceptanceStampText">Hyväksymismerkintä</xsl:variable>
  <xsl:variable name="txtAttachments">Laskulla on liitteitä.</xsl:variable>
  <!-- Tekstit loppuivat -->
  <xsl:template match="Finvoice">
    <xsl:variable name="D" select="InvoiceDetails"/>
    <xsl:variable name="E" select="EpiDetails"/>
    <xsl:variable name="title">
      <xsl:call-template name="OutputTitle">
        <xsl:with-param name="invoiceTypeText" select="$D/InvoiceTypeText"/>
        <xsl:with-param name="originCode" select="$D/OriginCode"/>
        <xsl:with-param name="originText" select="$D/OriginText"/>
      </xsl:call-template>
    </xsl:variable>
    <html>
      <head>
        <link rel="stylesheet" type="text/css" href="Finvoice.css"/>
        <title>
          <xsl:value-of select="concat($title, ' - ', SellerPartyDetails/SellerOrganisationName[1], ' - ')"/>
          <xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$D/InvoiceDate"/></xsl:call-template>
        </title>
      </head>
      <body>
        <div class="InvoiceTypeText"><xsl:value-of select="$title"/></div>
        <table class="invoiceTop">
          <tr>
            <td class="invoiceTopLeft">
              <div class="SellerPartyDetails">
                <div class="title"><xsl:value-of select="concat($txtSeller, ':')"/></div>
                <xsl:for-each select="SellerPartyDetails">
                  <xsl:call-template name="OutputTextBR">
                    <xsl:with-param name="txtTitle" select="$txtPartyIdentifier"/>
                    <xsl:with-param name="txtText" select="SellerPartyIdentifier"/>
                    <xsl:with-param name="txtTextCopy">
                      <xsl:call-template name="FormatLink">
                        <xsl:with-param name="link" select="SellerPartyIdentifierUrlText"/>
                        <xsl:with-param name="text" select="SellerPartyIdentifier"/>
                      </xsl:call-template>
                    </xsl:with-param>
                  </xsl:call-template>
                  <xsl:call-template name="OutputTextBR">
                    <xsl:with-param name="isNewVersion" select="'1'"/>
                    <xsl:with-param name="txtTitle" select="SellerCode/@IdentifierType"/>
                    <xsl:with-param name="txtText" select="SellerCode"/>
                  </xsl:call-template>
                  <xsl:for-each select="SellerOrganisationName | SellerOrganisationDepartment"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                  <xsl:for-each select="SellerPostalAddressDetails">
                    <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="SellerPostOfficeBoxIdentifier"/></xsl:call-template>
                    <xsl:for-each select="SellerStreetName"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                    <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="concat(SellerPostCodeIdentifier, ' ', SellerTownName)"/></xsl:call-template>
                    <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText"><xsl:call-template name="BuildCountryString"><xsl:with-param name="theCountryCode" select="CountryCode"/><xsl:with-param name="theCountryName" select="CountryName"/></xsl:call-template></xsl:with-param></xsl:call-template>
                  </xsl:for-each>
                </xsl:for-each>
                <xsl:call-template name="OutputTextBR">
                  <xsl:with-param name="txtTitle" select="$txtSiteCode"/>
                  <xsl:with-param name="txtText" select="SellerSiteCode"/>
                </xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="SellerContactPersonName"/></xsl:call-template>
                <xsl:for-each select="SellerContactPersonFunction | SellerContactPersonDepartment"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                <xsl:call-template name="OutputSomething">
                  <xsl:with-param name="theDataCopy"><xsl:call-template name="FormatEmail"><xsl:with-param name="email" select="SellerCommunicationDetails/SellerEmailaddressIdentifier"/></xsl:call-template></xsl:with-param>
                  <xsl:with-param name="appendBR" select="'1'"/>
                </xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="SellerCommunicationDetails/SellerPhoneNumberIdentifier"/></xsl:call-template>
              </div>
              <xsl:variable name="buyer">
                <div class="BuyerPartyDetails">
                  <div class="title"><xsl:value-of select="concat($txtBuyerOrganisationName, ':')"/></div>
                  <xsl:for-each select="BuyerPartyDetails">
                    <xsl:call-template name="OutputTextBR">
                      <xsl:with-param name="isNewVersion" select="'1'"/>
                      <xsl:with-param name="txtTitle" select="$txtPartyIdentifier"/>
                      <xsl:with-param name="txtText" select="BuyerPartyIdentifier"/>
                    </xsl:call-template>
                    <xsl:call-template name="OutputTextBR">
                      <xsl:with-param name="isNewVersion" select="'1'"/>
                      <xsl:with-param name="txtTitle" select="BuyerCode/@IdentifierType"/>
                      <xsl:with-param name="txtText" select="BuyerCode"/>
                    </xsl:call-template>
                    <xsl:for-each select="BuyerOrganisationName | BuyerOrganisationDepartment"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                    <xsl:for-each select="BuyerPostalAddressDetails">
                      <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="BuyerPostOfficeBoxIdentifier"/></xsl:call-template>
                      <xsl:for-each select="BuyerStreetName"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                      <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="concat(BuyerPostCodeIdentifier, ' ', BuyerTownName)"/></xsl:call-template>
                      <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText"><xsl:call-template name="BuildCountryString"><xsl:with-param name="theCountryCode" select="CountryCode"/><xsl:with-param name="theCountryName" select="CountryName"/></xsl:call-template></xsl:with-param></xsl:call-template>
                    </xsl:for-each>
                  </xsl:for-each>
                  <br/>
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="BuyerContactPersonName"/></xsl:call-template>
                  <xsl:for-each select="BuyerContactPersonFunction | BuyerContactPersonDepartment"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                  <xsl:call-template name="OutputSomething">
                    <xsl:with-param name="theDataCopy"><xsl:call-template name="FormatEmail"><xsl:with-param name="email" select="BuyerCommunicationDetails/BuyerEmailaddressIdentifier"/></xsl:call-template></xsl:with-param>
                    <xsl:with-param name="appendBR" select="'1'"/>
                  </xsl:call-template>
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="BuyerCommunicationDetails/BuyerPhoneNumberIdentifier"/></xsl:call-template>
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtTaxCode"/><xsl:with-param name="txtText" select="BuyerPartyDetails/BuyerOrganisationTaxCode"/></xsl:call-template>
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtOrganisationUnitNumber"/><xsl:with-param name="txtText" select="BuyerOrganisationUnitNumber"/></xsl:call-template>
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtSiteCode"/><xsl:with-param name="txtText" select="BuyerSiteCode"/></xsl:call-template>
                </div>
              </xsl:variable>
              <xsl:choose>
                <xsl:when test="normalize-space(InvoiceRecipientPartyDetails) != ''">
                  <div class="InvoiceRecipient">
                    <div class="InvoiceRecipientPartyDetails">
                      <xsl:for-each select="InvoiceRecipientPartyDetails">
                        <xsl:for-each select="InvoiceRecipientOrganisationName"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                        <xsl:for-each select="InvoiceRecipientDepartment"><xsl:call-template name="OutputCurrentTextBR"><xsl:with-param name="isNewVersion" select="'1'"/></xsl:call-template></xsl:for-each>
                        <xsl:for-each select="InvoiceRecipientPostalAddressDetails">
                          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="InvoiceRecipientPostOfficeBoxIdentifier"/></xsl:call-template>
                          <xsl:for-each select="InvoiceRecipientStreetName"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="concat(InvoiceRecipientPostCodeIdentifier, ' ', InvoiceRecipientTownName)"/></xsl:call-template>
                          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText"><xsl:call-template name="BuildCountryString"><xsl:with-param name="theCountryCode" select="CountryCode"/><xsl:with-param name="theCountryName" select="CountryName"/></xsl:call-template></xsl:with-param></xsl:call-template>
                        </xsl:for-each>
                      </xsl:for-each>
                    </div>
                  </div>
                  <xsl:copy-of select="$buyer"/>
                </xsl:when>
                <xsl:otherwise>
                  <div class="InvoiceRecipient"><xsl:copy-of select="$buyer"/></div>
                </xsl:otherwise>
              </xsl:choose>
              <xsl:variable name="contact">
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="InvoiceRecipientContactPersonName"/></xsl:call-template>
                <xsl:for-each select="InvoiceRecipientContactPersonFunction | InvoiceRecipientContactPersonDepartment"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                <xsl:call-template name="OutputSomething">
                  <xsl:with-param name="theDataCopy"><xsl:call-template name="FormatEmail"><xsl:with-param name="email" select="InvoiceRecipientCommunicationDetails/InvoiceRecipientEmailaddressIdentifier"/></xsl:call-template></xsl:with-param>
                  <xsl:with-param name="appendBR" select="'1'"/>
                </xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="InvoiceRecipientCommunicationDetails/InvoiceRecipientPhoneNumberIdentifier"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtPartyIdentifier"/><xsl:with-param name="txtText" select="InvoiceRecipientPartyDetails/InvoiceRecipientPartyIdentifier"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtTitle" select="InvoiceRecipientPartyDetails/InvoiceRecipientCode/@IdentifierType"/><xsl:with-param name="txtText" select="InvoiceRecipientPartyDetails/InvoiceRecipientCode"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtTaxCode"/><xsl:with-param name="txtText" select="InvoiceRecipientPartyDetails/InvoiceRecipientOrganisationTaxCode"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtOrganisationUnitNumber"/><xsl:with-param name="txtText" select="InvoiceRecipientOrganisationUnitNumber"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtSiteCode"/><xsl:with-param name="txtText" select="InvoiceRecipientSiteCode"/></xsl:call-template>
              </xsl:variable>
              <xsl:if test="normalize-space($contact) != ''">
                <div class="InvoiceRecipientContact">
                  <div class="title"><xsl:value-of select="concat($txtInvoiceRecipientContact, ':')"/></div>
                  <xsl:copy-of select="$contact"/>
                </div>
              </xsl:if>
            </td>
            <td class="invoiceTopRight">
              <table>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtEpiPaymentInstructionId"/><xsl:with-param name="theData" select="string($E/EpiPaymentInstructionDetails/EpiPaymentInstructionId)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtInvoiceDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$D/InvoiceDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtInvoiceNumber"/><xsl:with-param name="theData" select="string($D/InvoiceNumber)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtOriginalInvoice"/><xsl:with-param name="theData" select="string($D/OriginalInvoiceNumber)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtInvoicingPeriod"/><xsl:with-param name="theData"><xsl:call-template name="OutputDatePeriod"><xsl:with-param name="theStartDate" select="$D/InvoicingPeriodStartDate"/><xsl:with-param name="theEndDate" select="$D/InvoicingPeriodEndDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtSellerReferenceIdentifier"/><xsl:with-param name="theData"><xsl:call-template name="FormatLink"><xsl:with-param name="link" select="$D/SellerReferenceIdentifierUrlText"/><xsl:with-param name="text" select="$D/SellerReferenceIdentifier"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtOrderIdentifier"/><xsl:with-param name="theData"><xsl:call-template name="FormatLink"><xsl:with-param name="link" select="$D/OrderIdentifierUrlText"/><xsl:with-param name="text" select="$D/OrderIdentifier"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtRowIdentifierDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$D/OrderDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtOrdererName"/><xsl:with-param name="theData" select="string($D/OrdererName)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtOrderConfirmationIdentifier"/><xsl:with-param name="theData" select="string($D/OrderConfirmationIdentifier)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtOrderConfirmationDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$D/OrderConfirmationDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtSalesPersonName"/><xsl:with-param name="theData" select="string($D/SalesPersonName)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtAgreement"/><xsl:with-param name="theData"><xsl:call-template name="FormatLink"><xsl:with-param name="link" select="$D/AgreementIdentifierUrlText"/><xsl:with-param name="text" select="$D/AgreementIdentifier"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtAgreementType"/><xsl:with-param name="theData"><xsl:call-template name="BuildString"><xsl:with-param name="txtText" select="$D/AgreementTypeText"/><xsl:with-param name="txtText2" select="$D/AgreementTypeCode"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtAgreementDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$D/AgreementDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtBuyersSellerId"/><xsl:with-param name="theData" select="string($D/BuyersSellerIdentifier)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtBuyerReference"/><xsl:with-param name="theData" select="string($D/BuyerReferenceIdentifier)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtSellersBuyerIdentifier"/><xsl:with-param name="theData" select="string($D/SellersBuyerIdentifier)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtNotificationId"/><xsl:with-param name="theData" select="string($D/NotificationIdentifier)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtNotificationDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$D/NotificationDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtRegNumberId"/><xsl:with-param name="theData" select="string($D/RegistrationNumberIdentifier)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtControllerIdentifier"/><xsl:with-param name="theData" select="string($D/ControllerIdentifier)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtControllerName"/><xsl:with-param name="theData" select="string($D/ControllerName)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtControlDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$D/ControlDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtProjectRefId"/><xsl:with-param name="theData" select="string($D/ProjectReferenceIdentifier)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRowSeparator"/>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theClass" select="'EpiInstructedAmount'"/><xsl:with-param name="theTitle" select="$txtEpiInstructedAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$E/EpiPaymentInstructionDetails/EpiInstructedAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theClass" select="'EpiDateOptionDate'"/><xsl:with-param name="theTitle" select="$txtInvoiceDueDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$E/EpiPaymentInstructionDetails/EpiDateOptionDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theClass" select="'EpiNameAddressDetails'"/><xsl:with-param name="theTitle" select="$txtEpiNameAddressDetails"/><xsl:with-param name="theData" select="string($E/EpiPartyDetails/EpiBeneficiaryPartyDetails/EpiNameAddressDetails)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theClass" select="'EpiAccountID'"/><xsl:with-param name="theTitle" select="$txtEpiAccountID"/><xsl:with-param name="theData"><xsl:call-template name="OutputEpiAccountID"><xsl:with-param name="theAccount" select="$E/EpiPartyDetails/EpiBeneficiaryPartyDetails/EpiAccountID"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theClass" select="'EpiBfiIdentifier'"/><xsl:with-param name="theTitle" select="$txtEpiBfiIdentifier"/><xsl:with-param name="theData" select="string($E/EpiPartyDetails/EpiBfiPartyDetails/EpiBfiIdentifier)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theClass" select="'EpiRemittanceInfoIdentifier'"/><xsl:with-param name="theTitle" select="$txtEpiRemittanceInfoIdentifier"/><xsl:with-param name="theData"><xsl:call-template name="OutputEpiRemittanceInfoIdentifier"><xsl:with-param name="erii" select="$E/EpiPaymentInstructionDetails/EpiRemittanceInfoIdentifier"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRowSeparator"/>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtCreditLimit"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$D/CreditLimitAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtCreditInterest"/><xsl:with-param name="theData"><xsl:call-template name="OutputPercentage"><xsl:with-param name="thePercentage" select="$D/CreditInterestPercent"/><xsl:with-param name="suppressZero" select="'1'"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtOperationLimit"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$D/OperationLimitAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtMonthlyAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$D/MonthlyAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:variable name="status" select="normalize-space(PaymentStatusDetails/PaymentStatusCode)"/>
                <xsl:variable name="statusRows">
                  <xsl:if test="$status != ''">
                    <xsl:call-template name="OutputTitleDataRow">
                      <xsl:with-param name="theTitle" select="$txtPaymentStatusCode"/>
                      <xsl:with-param name="theData">
                        <xsl:choose>
                          <xsl:when test="$status = 'NOTPAID'"><xsl:value-of select="$txtPaymentStatusNotPaid"/></xsl:when>
                          <xsl:when test="$status = 'PARTLYPAID'"><xsl:value-of select="$txtPaymentStatusPartlyPaid"/></xsl:when>
                          <xsl:when test="$status = 'PAID'"><xsl:value-of select="$txtPaymentStatusPaid"/></xsl:when>
                          <xsl:otherwise><xsl:value-of select="$status"/></xsl:otherwise>
                        </xsl:choose>
                      </xsl:with-param>
                    </xsl:call-template>
                  </xsl:if>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtPaymentMethodText"/><xsl:with-param name="theData" select="string(PaymentStatusDetails/PaymentMethodText)"/></xsl:call-template>
                </xsl:variable>
                <xsl:if test="normalize-space($statusRows) != ''">
                  <xsl:call-template name="OutputTitleDataRowSeparator"/>
                  <xsl:copy-of select="$statusRows"/>
                </xsl:if>
                <xsl:for-each select="$D/PaymentTermsDetails">
                  <xsl:variable name="termRows">
                    <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtPaymentOverDueFineDetails"/><xsl:with-param name="theData"><xsl:for-each select="PaymentOverDueFineDetails/PaymentOverDueFineFreeText"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each></xsl:with-param></xsl:call-template>
                    <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtPaymentOverDueFine"/><xsl:with-param name="theData"><xsl:call-template name="OutputPercentage"><xsl:with-param name="thePercentage" select="PaymentOverDueFineDetails/PaymentOverDueFinePercent"/></xsl:call-template></xsl:with-param></xsl:call-template>
                    <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtPaymentOverDueFine"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="PaymentOverDueFineDetails/PaymentOverDueFixedAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                    <xsl:for-each select="PaymentTermsFreeText">
                      <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtPaymentTermsFreeText"/><xsl:with-param name="theData" select="string(.)"/></xsl:call-template>
                    </xsl:for-each>
                    <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtInvoiceDueDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="InvoiceDueDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
                    <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtCashDiscountDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="CashDiscountDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
                    <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtCashDiscountPercent"/><xsl:with-param name="theData"><xsl:call-template name="OutputPercentage"><xsl:with-param name="thePercentage" select="CashDiscountPercent"/><xsl:with-param name="suppressZero" select="'1'"/><xsl:with-param name="theBaseAmount" select="CashDiscountBaseAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                    <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtCashDiscountAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="CashDiscountAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                    <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtCashDiscountExlVat"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="CashDiscountExcludingVatAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                    <xsl:call-template name="OutputTitleDataRow">
                      <xsl:with-param name="theTitle" select="$txtCashDiscountVat"/>
                      <xsl:with-param name="theData">
                        <xsl:for-each select="CashDiscountVatDetails">
                          <xsl:call-template name="OutputPercentage"><xsl:with-param name="thePercentage" select="CashDiscountVatPercent"/></xsl:call-template>
                          <xsl:text>: </xsl:text>
                          <xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="CashDiscountVatAmount"/></xsl:call-template>
                          <br/>
                        </xsl:for-each>
                      </xsl:with-param>
                    </xsl:call-template>
                    <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtReducedAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="ReducedInvoiceVatIncludedAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                  </xsl:variable>
                  <xsl:if test="normalize-space($termRows) != ''">
                    <xsl:call-template name="OutputTitleDataRowSeparator"/>
                    <xsl:copy-of select="$termRows"/>
                  </xsl:if>
                </xsl:for-each>
                <xsl:for-each select="InvoiceSenderPartyDetails[normalize-space(.) != '']">
                  <xsl:call-template name="OutputTitleDataRowSeparator"/>
                  <xsl:call-template name="OutputTitleDataRow">
                    <xsl:with-param name="theTitle" select="$txtInvoiceSender"/>
                    <xsl:with-param name="theData">
                      <xsl:for-each select="InvoiceSenderOrganisationName"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                      <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtPartyIdentifier"/><xsl:with-param name="txtText" select="InvoiceSenderPartyIdentifier"/></xsl:call-template>
                      <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtTitle" select="InvoiceSenderCode/@IdentifierType"/><xsl:with-param name="txtText" select="InvoiceSenderCode"/></xsl:call-template>
                      <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtTitle" select="$txtTaxCode"/><xsl:with-param name="txtText" select="InvoiceSenderOrganisationTaxCode"/></xsl:call-template>
                    </xsl:with-param>
                  </xsl:call-template>
                </xsl:for-each>
                <xsl:for-each select="FactoringAgreementDetails[normalize-space(.) != '']">
                  <xsl:call-template name="OutputTitleDataRowSeparator"/>
                  <xsl:call-template name="OutputTitleDataRow">
                    <xsl:with-param name="theTitle" select="$txtFactoringPartyName"/>
                    <xsl:with-param name="theData">
                      <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="FactoringPartyName"/></xsl:call-template>
                      <xsl:for-each select="FactoringPartyPostalAddressDetails">
                        <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="FactoringPartyPostOfficeBoxIdentifier"/></xsl:call-template>
                        <xsl:for-each select="FactoringPartyStreetName"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                        <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="concat(FactoringPartyPostCodeIdentifier, ' ', FactoringPartyTownName)"/></xsl:call-template>
                        <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText"><xsl:call-template name="BuildCountryString"><xsl:with-param name="theCountryCode" select="CountryCode"/><xsl:with-param name="theCountryName" select="CountryName"/></xsl:call-template></xsl:with-param></xsl:call-template>
                      </xsl:for-each>
                    </xsl:with-param>
                  </xsl:call-template>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtPartyIdentifier"/><xsl:with-param name="theData" select="string(FactoringPartyIdentifier)"/></xsl:call-template>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtFactoringAgreementIdentifier"/><xsl:with-param name="theData" select="string(FactoringAgreementIdentifier)"/></xsl:call-template>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtTransmissionListIdentifier"/><xsl:with-param name="theData" select="string(TransmissionListIdentifier)"/></xsl:call-template>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtFactoringFreeText"/><xsl:with-param name="theData" select="string(EndorsementClauseCode)"/></xsl:call-template>
                  <xsl:if test="FactoringFreeText[normalize-space(.) != '']">
                    <tr><td colspan="2" class="title"><xsl:value-of select="concat($txtFactoringFreeText, ':')"/></td></tr>
                    <tr><td colspan="2" class="data"><xsl:for-each select="FactoringFreeText"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each></td></tr>
                  </xsl:if>
                </xsl:for-each>
                <xsl:if test="normalize-space(AttachmentMessageDetails/AttachmentMessageIdentifier) != ''">
                  <xsl:call-template name="OutputTitleDataRowSeparator"/>
                  <tr><td colspan="2" class="title"><xsl:value-of select="$txtAttachments"/></td></tr>
                </xsl:if>
              </table>
            </td>
          </tr>
        </table>
        <xsl:if test="$InvoiceDetails_DefinitionDetails_paikka = 1"><xsl:call-template name="OutputDefinitionDetails"/></xsl:if>
        <xsl:if test="normalize-space($D/InvoiceFreeText[1]) != ''">
          <div class="InvoiceFreeText">
            <xsl:for-each select="$D/InvoiceFreeText"><div class="data"><xsl:value-of select="."/></div></xsl:for-each>
          </div>
        </xsl:if>
        <xsl:if test="normalize-space($D/InvoiceVatFreeText) != ''">
          <div class="InvoiceFreeText">
            <xsl:for-each select="$D/InvoiceVatFreeText"><div class="data"><span class="isNewVersion"><xsl:value-of select="."/></span></div></xsl:for-each>
          </div>
        </xsl:if>
        <table class="invoiceRows">
          <xsl:for-each select="InvoiceRow">
            <xsl:choose>
              <xsl:when test="SubInvoiceRow">
                <xsl:call-template name="OutputSubInvoiceRows"><xsl:with-param name="invoiceRowPos" select="position()"/></xsl:call-template>
              </xsl:when>
              <xsl:otherwise>
                <xsl:call-template name="OutputInvoiceRow"><xsl:with-param name="invoiceRowPos" select="position()"/></xsl:call-template>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:for-each>
        </table>
        <table class="InvoiceDetails">
          <xsl:if test="$D/PaymentTermsDetails/DiscountDetails | $D/DiscountDetails">
            <tr class="DiscountDetails"><td colspan="2" class="title"><span class="isNewVersion"><xsl:value-of select="$txtDiscountDetails"/></span></td></tr>
            <xsl:for-each select="$D/PaymentTermsDetails/DiscountDetails | $D/DiscountDetails">
              <tr class="DiscountDetails">
                <td class="data"><xsl:value-of select="FreeText"/></td>
                <td class="data">
                  <xsl:call-template name="OutputPercentage"><xsl:with-param name="thePercentage" select="Percent"/><xsl:with-param name="suppressZero" select="'1'"/></xsl:call-template>
                  <xsl:if test="normalize-space(Percent) != '' and normalize-space(Amount) != ''"><xsl:text> </xsl:text></xsl:if>
                  <xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="Amount"/></xsl:call-template>
                </td>
              </tr>
            </xsl:for-each>
            <tr class="groupSeparator"><td colspan="2"></td></tr>
          </xsl:if>
          <tr>
            <td>
              <xsl:if test="$D/VatSpecificationDetails">
                <table class="VatSpecificationDetails">
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtVatSpecification"/><xsl:with-param name="emptyDataAlso" select="'1'"/></xsl:call-template>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtVatExcludedAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$D/InvoiceTotalVatExcludedAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtInvoiceTotalVatAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$D/InvoiceTotalVatAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                  <xsl:for-each select="$D/VatSpecificationDetails">
                    <xsl:if test="normalize-space(VatRatePercent) != '' or normalize-space(VatRateAmount) != ''">
                      <xsl:call-template name="OutputTitleDataRow">
                        <xsl:with-param name="theTitle" select="concat($txtVat, ' ', normalize-space(VatRatePercent), ' % ', normalize-space(VatCode))"/>
                        <xsl:with-param name="theData">
                          <xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="VatRateAmount"/></xsl:call-template>
                          <xsl:if test="normalize-space(VatBaseAmount) != ''">
                            <xsl:text> (</xsl:text>
                            <xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="VatBaseAmount"/></xsl:call-template>
                            <xsl:text>)</xsl:text>
                          </xsl:if>
                        </xsl:with-param>
                      </xsl:call-template>
                    </xsl:if>
                    <xsl:for-each select="VatFreeText[normalize-space(.) != '']">
                      <tr class="data VatFreeText"><td colspan="2"><xsl:value-of select="."/></td></tr>
                    </xsl:for-each>
                  </xsl:for-each>
                </table>
              </xsl:if>
            </td>
            <td>
              <table class="invoiceTotal">
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtRounding"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$D/InvoiceTotalRoundoffAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theClass" select="'InvoiceTotalVatIncludedAmount'"/><xsl:with-param name="theTitle" select="$txtINVOICETOTAL"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$D/InvoiceTotalVatIncludedAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtExchangeRate"/><xsl:with-param name="theData" select="string($D/ExchangeRate)"/></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtOtherCurrencyAmountVatExcludedAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$D/OtherCurrencyAmountVatExcludedAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtOtherCurrencyAmountVatIncludedAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$D/OtherCurrencyAmountVatIncludedAmount"/></xsl:call-template></xsl:with-param></xsl:call-template>
              </table>
            </td>
          </tr>
          <xsl:if test="normalize-space($D/ShortProposedAccountIdentifier | $D/NormalProposedAccountIdentifier | $D/AccountDimensionText | $D/ProposedAccountText | $D/SellerAccountText) != '' or $D/ShortProposedAccountIdentifier[normalize-space(.) != ''] or $D/NormalProposedAccountIdentifier[normalize-space(.) != ''] or $D/AccountDimensionText[normalize-space(.) != ''] or $D/ProposedAccountText[normalize-space(.) != ''] or $D/SellerAccountText[normalize-space(.) != '']">
            <tr>
              <td colspan="2">
                <table class="accounting">
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtShortProposedAccountIdentifier"/><xsl:with-param name="theData" select="string($D/ShortProposedAccountIdentifier)"/></xsl:call-template>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtNormalProposedAccountIdentifier"/><xsl:with-param name="theData" select="string($D/NormalProposedAccountIdentifier)"/></xsl:call-template>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtProposedAccountIdentifier"/><xsl:with-param name="theData" select="string($D/ProposedAccountText)"/></xsl:call-template>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="theTitle" select="$txtAccountDimension"/><xsl:with-param name="theData" select="string($D/AccountDimensionText)"/></xsl:call-template>
                  <xsl:call-template name="OutputTitleDataRow"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtSellerAccountText"/><xsl:with-param name="theData" select="string($D/SellerAccountText)"/></xsl:call-template>
                </table>
              </td>
            </tr>
          </xsl:if>
        </table>
        <div class="InvoiceUrlText">
          <xsl:for-each select="InvoiceUrlText">
            <xsl:if test="position() &gt; 1"><br/></xsl:if>
            <xsl:call-template name="OutputInvoiceUrl"><xsl:with-param name="pos" select="position()"/></xsl:call-template>
          </xsl:for-each>
        </div>
        <xsl:if test="normalize-space(VirtualBankBarcode) != ''">
          <div class="virtualBankBarcodeBlock">
            <span class="title"><xsl:value-of select="concat($txtVirtualBankBarcode, ':')"/></span>
            <div class="VirtualBankBarcode"><xsl:value-of select="VirtualBankBarcode"/></div>
          </div>
        </xsl:if>
        <xsl:if test="$InvoiceDetails_DefinitionDetails_paikka = 2"><xsl:call-template name="OutputDefinitionDetails"/></xsl:if>
        <xsl:variable name="delivery1">
          <xsl:for-each select="DeliveryPartyDetails">
            <xsl:for-each select="DeliveryOrganisationName | DeliveryOrganisationDepartment"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
            <xsl:for-each select="DeliveryPostalAddressDetails">
              <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="DeliveryPostofficeBoxIdentifier"/></xsl:call-template>
              <xsl:for-each select="DeliveryStreetName"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
              <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="concat(DeliveryPostCodeIdentifier, ' ', DeliveryTownName)"/></xsl:call-template>
              <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText"><xsl:call-template name="BuildCountryString"><xsl:with-param name="theCountryCode" select="CountryCode"/><xsl:with-param name="theCountryName" select="CountryName"/></xsl:call-template></xsl:with-param></xsl:call-template>
            </xsl:for-each>
          </xsl:for-each>
          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="DeliveryContactPersonName"/></xsl:call-template>
          <xsl:for-each select="DeliveryContactPersonFunction | DeliveryContactPersonDepartment"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
          <xsl:call-template name="OutputSomething">
            <xsl:with-param name="theDataCopy"><xsl:call-template name="FormatEmail"><xsl:with-param name="email" select="DeliveryCommunicationDetails/DeliveryEmailaddressIdentifier"/></xsl:call-template></xsl:with-param>
            <xsl:with-param name="appendBR" select="'1'"/>
          </xsl:call-template>
          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="DeliveryCommunicationDetails/DeliveryPhoneNumberIdentifier"/></xsl:call-template>
          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtPartyIdentifier"/><xsl:with-param name="txtText" select="DeliveryPartyDetails/DeliveryPartyIdentifier"/></xsl:call-template>
          <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtTitle" select="DeliveryPartyDetails/DeliveryCode/@IdentifierType"/><xsl:with-param name="txtText" select="DeliveryPartyDetails/DeliveryCode"/></xsl:call-template>
          <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtTitle" select="$txtTaxCode"/><xsl:with-param name="txtText" select="DeliveryPartyDetails/DeliveryOrganisationTaxCode"/></xsl:call-template>
          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtOrganisationUnitNumber"/><xsl:with-param name="txtText" select="DeliveryOrganisationUnitNumber"/></xsl:call-template>
          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtSiteCode"/><xsl:with-param name="txtText" select="DeliverySiteCode"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="DD" select="DeliveryDetails"/>
        <xsl:variable name="deliverer">
          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="$DD/DelivererName"/></xsl:call-template>
          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="$DD/DelivererIdentifier"/></xsl:call-template>
          <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText"><xsl:call-template name="BuildCountryString"><xsl:with-param name="theCountryCode" select="$DD/DelivererCountryCode"/><xsl:with-param name="theCountryName" select="$DD/DelivererCountryName"/></xsl:call-template></xsl:with-param></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="delivery2">
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtDeliveryDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$DD/DeliveryDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtDeliveryPeriodDetails"/><xsl:with-param name="theData"><xsl:call-template name="OutputDatePeriod"><xsl:with-param name="theStartDate" select="$DD/DeliveryPeriodDetails/StartDate"/><xsl:with-param name="theEndDate" select="$DD/DeliveryPeriodDetails/EndDate"/></xsl:call-template></xsl:with-param></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtDeliveryMethod"/><xsl:with-param name="theData" select="string($DD/DeliveryMethodText)"/></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtDeliveryTerms"/><xsl:with-param name="theData"><xsl:call-template name="BuildString"><xsl:with-param name="txtText" select="$DD/DeliveryTermsText"/><xsl:with-param name="txtText2" select="$DD/DeliveryTermsCode"/></xsl:call-template></xsl:with-param></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtTerminalAddress"/><xsl:with-param name="theData" select="string($DD/TerminalAddressText)"/></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtWaybillIdentifier"/><xsl:with-param name="theData" select="string($DD/WaybillIdentifier)"/></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtWaybillTypeCode"/><xsl:with-param name="theData" select="string($DD/WaybillTypeCode)"/></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtClearanceId"/><xsl:with-param name="theData" select="string($DD/ClearanceIdentifier)"/></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtDeliveryNoteId"/><xsl:with-param name="theData" select="string($DD/DeliveryNoteIdentifier)"/></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtCountryOfOrigin"/><xsl:with-param name="theData" select="string($DD/CountryOfOrigin)"/></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtPlaceOfDischarge"/><xsl:with-param name="theData"><xsl:for-each select="$DD/PlaceOfDischarge"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each></xsl:with-param></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtCountryOfDestinationName"/><xsl:with-param name="theData" select="string($DD/CountryOfDestinationName)"/></xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtFinalDestination"/><xsl:with-param name="theData"><xsl:for-each select="$DD/FinalDestinationName"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each></xsl:with-param></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="delivery3">
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="theTitle" select="$txtShipmentOrg"/>
            <xsl:with-param name="theData">
              <xsl:for-each select="$DD/ShipmentPartyDetails">
                <xsl:for-each select="ShipmentOrganisationName | ShipmentOrganisationDepartment"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                <xsl:for-each select="ShipmentPostalAddressDetails">
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtText" select="ShipmentPostOfficeBoxIdentifier"/></xsl:call-template>
                  <xsl:for-each select="ShipmentStreetName"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="concat(ShipmentPostCodeIdentifier, ' ', ShipmentTownName)"/></xsl:call-template>
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtText"><xsl:call-template name="BuildCountryString"><xsl:with-param name="theCountryCode" select="CountryCode"/><xsl:with-param name="theCountryName" select="CountryName"/></xsl:call-template></xsl:with-param></xsl:call-template>
                </xsl:for-each>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtPartyIdentifier"/><xsl:with-param name="txtText" select="ShipmentPartyIdentifier"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtTitle" select="ShipmentCode/@IdentifierType"/><xsl:with-param name="txtText" select="ShipmentCode"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtTitle" select="$txtTaxCode"/><xsl:with-param name="txtText" select="ShipmentOrganisationTaxCode"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtTitle" select="$txtSiteCode"/><xsl:with-param name="txtText" select="ShipmentSiteCode"/></xsl:call-template>
              </xsl:for-each>
            </xsl:with-param>
          </xsl:call-template>
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="theTitle" select="$txtManufacturer"/>
            <xsl:with-param name="theData">
              <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtText" select="$DD/ManufacturerIdentifier"/></xsl:call-template>
              <xsl:for-each select="$DD/ManufacturerName"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
              <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText"><xsl:call-template name="BuildCountryString"><xsl:with-param name="theCountryCode" select="$DD/ManufacturerCountryCode"/><xsl:with-param name="theCountryName" select="$DD/ManufacturerCountryName"/></xsl:call-template></xsl:with-param></xsl:call-template>
            </xsl:with-param>
          </xsl:call-template>
          <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtManufacturerOrderId"/><xsl:with-param name="theData" select="string($DD/ManufacturerOrderIdentifier)"/></xsl:call-template>
          <xsl:for-each select="$DD/PackageDetails">
            <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtPackageLength"/><xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="PackageLength"/></xsl:call-template></xsl:with-param></xsl:call-template>
            <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtPackageWidth"/><xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="PackageWidth"/></xsl:call-template></xsl:with-param></xsl:call-template>
            <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtPackageHeight"/><xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="PackageHeight"/></xsl:call-template></xsl:with-param></xsl:call-template>
            <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtPackageWeight"/><xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="PackageWeight"/></xsl:call-template></xsl:with-param></xsl:call-template>
            <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtPackageNetWeight"/><xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="PackageNetWeight"/></xsl:call-template></xsl:with-param></xsl:call-template>
            <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtPackageVolume"/><xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="PackageVolume"/></xsl:call-template></xsl:with-param></xsl:call-template>
            <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtTransportCarriageQuantity"/><xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="TransportCarriageQuantity"/></xsl:call-template></xsl:with-param></xsl:call-template>
          </xsl:for-each>
        </xsl:variable>
        <xsl:if test="normalize-space($delivery1) != '' or normalize-space($deliverer) != '' or normalize-space($delivery2) != '' or normalize-space($delivery3) != ''">
          <table class="deliveryDetails">
            <tr>
              <xsl:if test="normalize-space($delivery1) != '' or normalize-space($deliverer) != ''">
                <td class="multiData">
                  <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtDeliveryParty"/><xsl:with-param name="theData" select="$delivery1"/></xsl:call-template>
                  <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtDeliverer"/><xsl:with-param name="theData" select="$deliverer"/></xsl:call-template>
                </td>
              </xsl:if>
              <xsl:if test="normalize-space($delivery2) != ''"><td class="multiData"><xsl:copy-of select="$delivery2"/></td></xsl:if>
              <xsl:if test="normalize-space($delivery3) != ''"><td class="multiData"><xsl:copy-of select="$delivery3"/></td></xsl:if>
            </tr>
          </table>
        </xsl:if>
        <xsl:variable name="specification" select="boolean(SpecificationDetails/SpecificationFreeText)"/>
        <xsl:if test="$specification">
          <div class="SpecificationDetails">
            <xsl:for-each select="SpecificationDetails/SpecificationFreeText"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
          </div>
        </xsl:if>
        <xsl:if test="AnyPartyDetails">
          <div class="invoiceAnyPartyDetails">
            <table class="AnyPartyDetails">
              <xsl:for-each select="AnyPartyDetails[position() mod 2 = 1]">
                <xsl:if test="position() &gt; 1"><tr class="groupSeparator"><td colspan="2"></td></tr></xsl:if>
                <tr>
                  <td><xsl:call-template name="OutputInvoiceAnyPartyDetails"/></td>
                  <td><xsl:for-each select="following-sibling::AnyPartyDetails[1]"><xsl:call-template name="OutputInvoiceAnyPartyDetails"/></xsl:for-each></td>
                </tr>
              </xsl:for-each>
            </table>
          </div>
        </xsl:if>
        <xsl:if test="PartialPaymentDetails">
          <div class="PartialPaymentDetails">
            <xsl:for-each select="PartialPaymentDetails">
              <xsl:if test="position() &gt; 1"><div class="partialPaymentDetailsSeparator"></div></xsl:if>
              <table class="PartialPaymentDetail">
                <tr><td colspan="4" class="title"><xsl:value-of select="concat($txtPartialPaymentDetails, ':')"/></td></tr>
                <tr>
                  <td class="data">
                    <xsl:if test="normalize-space(PaidVatExcludedAmount) != ''"><span class="isNewVersion"><xsl:value-of select="concat($txtPaidVatExcludedAmount, ': ', normalize-space(PaidVatExcludedAmount))"/></span><br/></xsl:if>
                    <xsl:value-of select="concat($txtPaidAmount, ': ', normalize-space(PaidAmount))"/>
                  </td>
                  <td class="data">
                    <xsl:if test="normalize-space(UnPaidVatExcludedAmount) != ''"><span class="isNewVersion"><xsl:value-of select="concat($txtUnPaidVatExcludedAmount, ': ', normalize-space(UnPaidVatExcludedAmount))"/></span><br/></xsl:if>
                    <xsl:value-of select="concat($txtUnPaidAmount, ': ', normalize-space(UnPaidAmount))"/>
                  </td>
                  <td class="data">
                    <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtInterestPercent"/><xsl:with-param name="txtText"><xsl:call-template name="OutputPercentage"><xsl:with-param name="thePercentage" select="InterestPercent"/></xsl:call-template></xsl:with-param></xsl:call-template>
                  </td>
                  <td class="data">
                    <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtProsessingCostsAmount"/><xsl:with-param name="txtText" select="normalize-space(ProsessingCostsAmount)"/></xsl:call-template>
                  </td>
                </tr>
                <tr class="colTitle">
                  <td class="titlePad"><xsl:value-of select="$txtPartialPaymentDueDate"/></td>
                  <td class="alignRight"><xsl:value-of select="$txtVatIncludedAmount"/></td>
                  <td class="alignRight"><xsl:value-of select="$txtVatExcludedAmount"/></td>
                  <td class="titlePad"><xsl:value-of select="$txtPartialPaymentReferenceIdentifier"/></td>
                </tr>
                <tr>
                  <td class="data"><xsl:for-each select="PartialPaymentDueDate"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="."/></xsl:call-template><br/></xsl:for-each></td>
                  <td class="alignRight"><xsl:for-each select="PartialPaymentVatIncludedAmount"><xsl:value-of select="normalize-space(.)"/><br/></xsl:for-each></td>
                  <td class="alignRight"><xsl:for-each select="PartialPaymentVatExcludedAmount"><xsl:value-of select="normalize-space(.)"/><br/></xsl:for-each></td>
                  <td class="data"><xsl:for-each select="PartialPaymentReferenceIdentifier"><xsl:call-template name="OutputEpiRemittanceInfoIdentifier"><xsl:with-param name="erii" select="."/></xsl:call-template><br/></xsl:for-each></td>
                </tr>
              </table>
            </xsl:for-each>
          </div>
        </xsl:if>
        <xsl:if test="normalize-space(ControlStampText) != '' or normalize-space(AcceptanceStampText) != ''">
          <div class="stamps">
            <span class="title"><xsl:value-of select="concat($txtControlStampText, ':')"/></span><br/>
            <xsl:value-of select="ControlStampText"/><br/><br/>
            <span class="title"><xsl:value-of select="concat($txtAcceptanceStampText, ':')"/></span><br/>
            <xsl:value-of select="AcceptanceStampText"/>
          </div>
        </xsl:if>
        <xsl:variable name="footerClass">
          <xsl:choose>
            <xsl:when test="$specification and not(AnyPartyDetails) and not(PartialPaymentDetails)">afterSpecificationDetails</xsl:when>
            <xsl:otherwise>sellerDetails</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <div class="{$footerClass}">
          <table class="{$footerClass}">
            <tr>
              <td>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="SellerPartyDetails/SellerOrganisationName[1]"/></xsl:call-template>
                <xsl:for-each select="SellerInformationDetails/SellerOfficialPostalAddressDetails">
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="SellerOfficialStreetName"/></xsl:call-template>
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="concat(SellerOfficialPostCodeIdentifier, ' ', SellerOfficialTownName)"/></xsl:call-template>
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText"><xsl:call-template name="BuildCountryString"><xsl:with-param name="theCountryCode" select="CountryCode"/><xsl:with-param name="theCountryName" select="CountryName"/></xsl:call-template></xsl:with-param></xsl:call-template>
                </xsl:for-each>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="SellerInformationDetails/SellerFreeText"/></xsl:call-template>
              </td>
              <td>
                <xsl:for-each select="SellerInformationDetails">
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtPhoneNumber"/><xsl:with-param name="txtText" select="SellerPhoneNumber"/></xsl:call-template>
                  <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtFaxNumber"/><xsl:with-param name="txtText" select="SellerFaxNumber"/></xsl:call-template>
                  <xsl:call-template name="OutputTextBR">
                    <xsl:with-param name="txtTitle" select="$txtWebaddressIdentifier"/>
                    <xsl:with-param name="txtText" select="SellerWebaddressIdentifier"/>
                    <xsl:with-param name="txtTextCopy"><xsl:call-template name="FormatLink"><xsl:with-param name="link" select="SellerWebaddressIdentifier"/><xsl:with-param name="text" select="SellerWebaddressIdentifier"/></xsl:call-template></xsl:with-param>
                  </xsl:call-template>
                  <xsl:call-template name="OutputTextBR">
                    <xsl:with-param name="txtTitle" select="$txtEmailaddressIdentifier"/>
                    <xsl:with-param name="txtText" select="SellerCommonEmailaddressIdentifier"/>
                    <xsl:with-param name="txtTextCopy"><xsl:call-template name="FormatEmail"><xsl:with-param name="email" select="SellerCommonEmailaddressIdentifier"/></xsl:call-template></xsl:with-param>
                  </xsl:call-template>
                  <xsl:for-each select="InvoiceRecipientDetails">
                    <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtInvoiceRecipientAddress"/><xsl:with-param name="txtText" select="concat(InvoiceRecipientAddress, ' / ', InvoiceRecipientIntermediatorAddress)"/></xsl:call-template>
                  </xsl:for-each>
                </xsl:for-each>
              </td>
              <td>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtHomeTownName"/><xsl:with-param name="txtText" select="SellerInformationDetails/SellerHomeTownName"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtTitle" select="$txtTaxCode"/><xsl:with-param name="txtText" select="SellerPartyDetails/SellerOrganisationTaxCode"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText"><xsl:call-template name="BuildString"><xsl:with-param name="txtText" select="SellerInformationDetails/SellerVatRegistrationText"/><xsl:with-param name="txtText2"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="SellerInformationDetails/SellerVatRegistrationDate"/></xsl:call-template></xsl:with-param></xsl:call-template></xsl:with-param></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtText" select="SellerInformationDetails/SellerTaxRegistrationText"/></xsl:call-template>
                <xsl:call-template name="OutputTextBR"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="txtTitle" select="$txtOrganisationUnitNumber"/><xsl:with-param name="txtText" select="SellerOrganisationUnitNumber"/></xsl:call-template>
                <xsl:for-each select="SellerInformationDetails/SellerAccountDetails">
                  <xsl:call-template name="OutputTextBR">
                    <xsl:with-param name="txtText">
                      <xsl:call-template name="OutputEpiAccountID"><xsl:with-param name="theAccount" select="SellerAccountID"/></xsl:call-template>
                      <xsl:value-of select="concat(' / ', SellerBic)"/>
                    </xsl:with-param>
                  </xsl:call-template>
                </xsl:for-each>
              </td>
            </tr>
          </table>
        </div>
      </body>
    </html>
  </xsl:template>
  <xsl:template name="OutputInvoiceUrl">
    <xsl:param name="pos"/>
    <xsl:call-template name="FormatLink">
      <xsl:with-param name="link" select="/Finvoice/InvoiceUrlText[position() = $pos]"/>
      <xsl:with-param name="text" select="/Finvoice/InvoiceUrlNameText[position() = $pos]"/>
    </xsl:call-template>
  </xsl:template>
  <xsl:template name="OutputDatePeriod">
    <xsl:param name="theDate"/>
    <xsl:param name="theStartDate"/>
    <xsl:param name="theEndDate"/>
    <xsl:choose>
      <xsl:when test="normalize-space($theDate) != ''">
        <xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$theDate"/></xsl:call-template>
      </xsl:when>
      <xsl:when test="normalize-space($theStartDate) != ''">
        <xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$theStartDate"/></xsl:call-template>
        <xsl:if test="normalize-space($theEndDate) != ''">
          <xsl:text> - </xsl:text>
          <xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$theEndDate"/></xsl:call-template>
        </xsl:if>
      </xsl:when>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="OutputDate">
    <xsl:param name="theDate"/>
    <xsl:variable name="d" select="normalize-space($theDate)"/>
    <xsl:if test="$d != ''">
      <xsl:choose>
        <xsl:when test="substring($d, 7, 1) = '0'"><xsl:value-of select="substring($d, 8, 1)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="substring($d, 7, 2)"/></xsl:otherwise>
      </xsl:choose>
      <xsl:text>.</xsl:text>
      <xsl:choose>
        <xsl:when test="substring($d, 5, 1) = '0'"><xsl:value-of select="substring($d, 6, 1)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="substring($d, 5, 2)"/></xsl:otherwise>
      </xsl:choose>
      <xsl:text>.</xsl:text>
      <xsl:value-of select="substring($d, 1, 4)"/>
      <xsl:if test="$theDate/@Format = 'CCYYMMDDHHMMSS'">
        <xsl:value-of select="concat(' ', substring($d, 9, 2), ':', substring($d, 11, 2), ':', substring($d, 13, 2))"/>
      </xsl:if>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputEpiAccountID">
    <xsl:param name="theAccount"/>
    <xsl:variable name="a" select="normalize-space($theAccount)"/>
    <xsl:choose>
      <xsl:when test="$theAccount/@IdentificationSchemeName = 'IBAN' and string-length($a) &gt; 4">
        <xsl:call-template name="OutputGrouped4">
          <xsl:with-param name="theText" select="substring($a, 1, 20)"/>
          <xsl:with-param name="isFirst" select="'1'"/>
        </xsl:call-template>
        <xsl:if test="string-length($a) &gt; 20">
          <xsl:value-of select="concat(' ', substring($a, 21))"/>
        </xsl:if>
      </xsl:when>
      <xsl:when test="$theAccount/@IdentificationSchemeName = 'BBAN' and string-length($a) = 14 and translate($a, '0123456789', '') = ''">
        <xsl:value-of select="concat(substring($a, 1, 6), '-', substring($a, 7))"/>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$a"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="OutputAmount">
    <xsl:param name="theAmount"/>
    <xsl:param name="suppressCurrency"/>
    <xsl:if test="normalize-space($theAmount) != ''">
      <xsl:value-of select="normalize-space($theAmount)"/>
      <xsl:if test="$suppressCurrency != '1'">
        <xsl:choose>
          <xsl:when test="$theAmount/@AmountCurrencyIdentifier = 'EUR'"><xsl:value-of select="concat(' ', $txtEur)"/></xsl:when>
          <xsl:when test="$theAmount/@AmountCurrencyIdentifier"><xsl:value-of select="concat(' ', $theAmount/@AmountCurrencyIdentifier)"/></xsl:when>
        </xsl:choose>
      </xsl:if>
      <xsl:if test="normalize-space($theAmount/@UnitPriceUnitCode) != ''">
        <xsl:value-of select="concat(' / ', $theAmount/@UnitPriceUnitCode)"/>
      </xsl:if>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputAmountWithoutCurrency">
    <xsl:param name="theAmount"/>
    <xsl:value-of select="normalize-space($theAmount)"/>
  </xsl:template>
  <xsl:template name="OutputUnitAmountWithoutCurrency">
    <xsl:param name="theAmount"/>
    <xsl:if test="normalize-space($theAmount) != ''">
      <xsl:value-of select="normalize-space($theAmount)"/>
      <xsl:if test="normalize-space($theAmount/@UnitPriceUnitCode) != ''">
        <xsl:value-of select="concat(' / ', $theAmount/@UnitPriceUnitCode)"/>
      </xsl:if>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputPercentage">
    <xsl:param name="thePercentage"/>
    <xsl:param name="suppressZero"/>
    <xsl:param name="theBaseAmount"/>
    <xsl:variable name="p" select="normalize-space($thePercentage)"/>
    <xsl:if test="$p != '' and not($suppressZero = '1' and translate($p, '0,. ', '') = '')">
      <xsl:value-of select="concat($p, ' %')"/>
      <xsl:if test="normalize-space($theBaseAmount) != ''">
        <xsl:value-of select="concat(' (', $txtBaseAmount, ' ')"/>
        <xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$theBaseAmount"/></xsl:call-template>
        <xsl:text>)</xsl:text>
      </xsl:if>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputQuantity">
    <xsl:param name="theQuantity"/>
    <xsl:if test="normalize-space($theQuantity) != ''">
      <xsl:value-of select="normalize-space($theQuantity)"/>
      <xsl:if test="normalize-space($theQuantity/@QuantityUnitCode) != ''">
        <xsl:value-of select="concat(' ', $theQuantity/@QuantityUnitCode)"/>
      </xsl:if>
    </xsl:if>
  </xsl:template>
  <xsl:template name="FormatEmail">
    <xsl:param name="email"/>
    <xsl:variable name="e" select="normalize-space($email)"/>
    <xsl:if test="$e != ''">
      <xsl:choose>
        <xsl:when test="translate(substring($e, 1, 7), 'MAILTO', 'mailto') = 'mailto:'">
          <xsl:call-template name="OutputEmail">
            <xsl:with-param name="email_a" select="$e"/>
            <xsl:with-param name="email_d" select="substring-after($e, ':')"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="OutputEmail">
            <xsl:with-param name="email_a" select="concat('mailto:', $e)"/>
            <xsl:with-param name="email_d" select="$e"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputEmail">
    <xsl:param name="email_a"/>
    <xsl:param name="email_d"/>
    <a href="{$email_a}" target="_blank" rel="noopener noreferrer"><xsl:value-of select="$email_d"/></a>
  </xsl:template>
  <xsl:template name="FormatLink">
    <xsl:param name="link"/>
    <xsl:param name="text"/>
    <xsl:variable name="l" select="normalize-space($link)"/>
    <xsl:variable name="alku" select="translate(substring($l, 1, 8), 'HTPS', 'htps')"/>
    <xsl:choose>
      <xsl:when test="$l = ''"><xsl:value-of select="$text"/></xsl:when>
      <xsl:when test="starts-with($alku, 'http://') or starts-with($alku, 'https://')">
        <xsl:call-template name="OutputLink">
          <xsl:with-param name="link_a" select="$l"/>
          <xsl:with-param name="text" select="$text"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="OutputLink">
          <xsl:with-param name="link_a" select="concat('http://', $l)"/>
          <xsl:with-param name="text" select="$text"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="OutputLink">
    <xsl:param name="link_a"/>
    <xsl:param name="text"/>
    <a href="{$link_a}" target="_blank" rel="noopener noreferrer">
      <xsl:choose>
        <xsl:when test="normalize-space($text) != ''"><xsl:value-of select="$text"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$txtLink"/></xsl:otherwise>
      </xsl:choose>
    </a>
  </xsl:template>
  <xsl:template name="OutputGrouped4">
    <xsl:param name="theText"/>
    <xsl:param name="isFirst"/>
    <xsl:if test="$isFirst != '1' and $theText != ''"><xsl:text> </xsl:text></xsl:if>
    <xsl:value-of select="substring($theText, 1, 4)"/>
    <xsl:if test="string-length($theText) &gt; 4">
      <xsl:call-template name="OutputGrouped4">
        <xsl:with-param name="theText" select="substring($theText, 5)"/>
        <xsl:with-param name="isFirst" select="'0'"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputEpiRemittanceInfoIdentifierGrouped">
    <xsl:param name="erii"/>
    <xsl:param name="isFirst"/>
    <xsl:variable name="n" select="string-length($erii)"/>
    <xsl:variable name="eka">
      <xsl:choose>
        <xsl:when test="$isFirst = '1' and $n mod 5 != 0"><xsl:value-of select="$n mod 5"/></xsl:when>
        <xsl:otherwise>5</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:if test="$isFirst != '1'"><xsl:text> </xsl:text></xsl:if>
    <xsl:value-of select="substring($erii, 1, $eka)"/>
    <xsl:if test="$n &gt; $eka">
      <xsl:call-template name="OutputEpiRemittanceInfoIdentifierGrouped">
        <xsl:with-param name="erii" select="substring($erii, $eka + 1)"/>
        <xsl:with-param name="isFirst" select="'0'"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputSpacelessEpiRemittanceInfoIdentifier">
    <xsl:param name="erii"/>
    <xsl:choose>
      <xsl:when test="substring($erii, 1, 1) = '0'">
        <xsl:call-template name="OutputSpacelessEpiRemittanceInfoIdentifier">
          <xsl:with-param name="erii" select="substring($erii, 2)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:when test="string-length($erii) &lt;= 4"><xsl:value-of select="$erii"/></xsl:when>
      <xsl:when test="starts-with($erii, 'RF')">
        <xsl:call-template name="OutputGrouped4">
          <xsl:with-param name="theText" select="$erii"/>
          <xsl:with-param name="isFirst" select="'1'"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="OutputEpiRemittanceInfoIdentifierGrouped">
          <xsl:with-param name="erii" select="$erii"/>
          <xsl:with-param name="isFirst" select="'1'"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="OutputEpiRemittanceInfoIdentifier">
    <xsl:param name="erii"/>
    <xsl:call-template name="OutputSpacelessEpiRemittanceInfoIdentifier">
      <xsl:with-param name="erii" select="translate($erii, ' &#9;&#10;&#13;', '')"/>
    </xsl:call-template>
  </xsl:template>
  <xsl:template name="OutputTitle">
    <xsl:param name="invoiceTypeText"/>
    <xsl:param name="originCode"/>
    <xsl:param name="originText"/>
    <xsl:variable name="t" select="string($invoiceTypeText)"/>
    <xsl:choose>
      <xsl:when test="$t = 'LASKU' or $t = 'Lasku' or $t = 'lasku' or $t = 'FAKTURA' or $t = 'Faktura' or $t = 'faktura' or $t = 'INVOICE' or $t = 'Invoice' or $t = 'invoice'"><xsl:value-of select="$txtINVOICE"/></xsl:when>
      <xsl:when test="$t = 'HYVITYSLASKU' or $t = 'Hyvityslasku' or $t = 'hyvityslasku' or $t = 'KREDITERING' or $t = 'Kreditering' or $t = 'kreditering' or $t = 'CREDIT NOTE' or $t = 'Credit Note' or $t = 'Credit note' or $t = 'credit note'"><xsl:value-of select="$txtCREDITNOTE"/></xsl:when>
      <xsl:when test="$t = 'SUORAMAKSU' or $t = 'Suoramaksu' or $t = 'suoramaksu' or $t = 'DIREKTBETALNING' or $t = 'Direktbetalning' or $t = 'direktbetalning' or $t = 'DIRECT PAYMENT' or $t = 'Direct Payment' or $t = 'Direct payment' or $t = 'direct payment'"><xsl:value-of select="$txtDIRECTPAYMENT"/></xsl:when>
      <xsl:when test="$t = 'LUOTTAMUKSELLINEN' or $t = 'Luottamuksellinen' or $t = 'luottamuksellinen' or $t = 'KONFIDENTIELL' or $t = 'Konfidentiell' or $t = 'konfidentiell' or $t = 'CONFIDENTIAL' or $t = 'Confidential' or $t = 'confidential'"><xsl:value-of select="$txtCONFIDENTIAL"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$t"/></xsl:otherwise>
    </xsl:choose>
    <xsl:variable name="o" select="string($originText)"/>
    <xsl:if test="($originCode = 'Copy' or $originCode = 'Cancel') and $o != ''">
      <xsl:text> (</xsl:text>
      <xsl:choose>
        <xsl:when test="$o = 'KOPIO' or $o = 'Kopio' or $o = 'kopio' or $o = 'KOPIA' or $o = 'Kopia' or $o = 'kopia' or $o = 'COPY' or $o = 'Copy' or $o = 'copy'"><xsl:value-of select="$txtCOPY"/></xsl:when>
        <xsl:when test="$o = 'PERUUTUS' or $o = 'Peruutus' or $o = 'peruutus' or $o = 'ANNULLERING' or $o = 'Annullering' or $o = 'annullering' or $o = 'CANCELLATION' or $o = 'Cancellation' or $o = 'cancellation' or $o = 'CANCEL' or $o = 'Cancel' or $o = 'cancel'"><xsl:value-of select="$txtCANCEL"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$o"/></xsl:otherwise>
      </xsl:choose>
      <xsl:text>)</xsl:text>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputRow">
    <xsl:param name="styleName"/>
    <xsl:param name="addEmptyRow"/>
    <xsl:param name="s"/>
    <xsl:param name="rowDefinitions"/>
    <xsl:param name="rowDiscounts"/>
    <xsl:variable name="f" select="*"/>
    <xsl:variable name="d" select="*[name() = concat($s, 'RowDeliveryDetails')]/*"/>
    <xsl:if test="$addEmptyRow = '1'"><tr class="rowSeparator"><td colspan="6"></td></tr></xsl:if>
    <tr class="details {$styleName}">
      <td class="multiData">
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtArticleName"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="FormatLink">
              <xsl:with-param name="link" select="$f[name() = concat($s, 'ArticleInfoUrlText')]"/>
              <xsl:with-param name="text" select="$f[name() = concat($s, 'ArticleName')]"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowIdentifier"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="FormatLink">
              <xsl:with-param name="link" select="$f[name() = concat($s, 'RowIdentifierUrlText')]"/>
              <xsl:with-param name="text" select="$f[name() = concat($s, 'RowIdentifier')]"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="$txtRowOrderPositionIdentifier"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'RowOrderPositionIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowIdentifierDate"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$f[name() = concat($s, 'RowIdentifierDate')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:for-each select="$f[name() = concat($s, 'OfferedQuantity')]">
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="theTitle" select="$txtOfferedQuantity"/>
            <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="."/></xsl:call-template></xsl:with-param>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:for-each select="$f[name() = concat($s, 'OrderedQuantity')]">
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="theTitle" select="$txtOrderedQuantity"/>
            <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="."/></xsl:call-template></xsl:with-param>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:for-each select="$f[name() = concat($s, 'ConfirmedQuantity')]">
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="theTitle" select="$txtConfirmedQuantity"/>
            <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="."/></xsl:call-template></xsl:with-param>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="$txtOrderConfirmationIdentifier"/>
          <xsl:with-param name="theData">
            <xsl:value-of select="$f[name() = concat($s, 'RowOrderConfirmationIdentifier')]"/>
            <xsl:if test="normalize-space($f[name() = concat($s, 'RowOrderConfirmationIdentifier')]) != '' and normalize-space($f[name() = concat($s, 'RowOrderConfirmationDate')]) != ''"><br/></xsl:if>
            <xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$f[name() = concat($s, 'RowOrderConfirmationDate')]"/></xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtPostDeliveredQuantity"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="$f[name() = concat($s, 'PostDeliveredQuantity')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtInvoicedQuantity"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="$f[name() = concat($s, 'InvoicedQuantity')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="$txtCreditRequestedQuantity"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="$f[name() = concat($s, 'CreditRequestedQuantity')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="$txtReturnedQuantity"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="$f[name() = concat($s, 'ReturnedQuantity')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtAgreementIdentifier"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="FormatLink">
              <xsl:with-param name="link" select="$f[name() = concat($s, 'RowAgreementIdentifierUrlText')]"/>
              <xsl:with-param name="text" select="$f[name() = concat($s, 'RowAgreementIdentifier')]"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtOrdererName"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'RowOrdererName')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtSalesPersonName"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'RowSalesPersonName')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtOriginalInvoice"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'OriginalInvoiceNumber')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtManufacturer"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="BuildString">
              <xsl:with-param name="txtText" select="$d[name() = concat($s, 'RowManufacturerIdentifier')]"/>
              <xsl:with-param name="txtText2" select="$d[name() = concat($s, 'RowManufacturerName')]"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtManufacturerArticleId"/>
          <xsl:with-param name="theData" select="string($d[name() = concat($s, 'RowManufacturerArticleIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtManufacturerOrderId"/>
          <xsl:with-param name="theData" select="string($d[name() = concat($s, 'RowManufacturerOrderIdentifier')])"/>
        </xsl:call-template>
        <xsl:for-each select="$d[name() = concat($s, 'RowPackageDetails')]/*">
          <xsl:variable name="nimi" select="substring-after(name(), 'Package')"/>
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="theTitle">
              <xsl:choose>
                <xsl:when test="$nimi = 'Length'"><xsl:value-of select="$txtPackageLength"/></xsl:when>
                <xsl:when test="$nimi = 'Width'"><xsl:value-of select="$txtPackageWidth"/></xsl:when>
                <xsl:when test="$nimi = 'Height'"><xsl:value-of select="$txtPackageHeight"/></xsl:when>
                <xsl:when test="$nimi = 'Weight'"><xsl:value-of select="$txtPackageWeight"/></xsl:when>
                <xsl:when test="$nimi = 'NetWeight'"><xsl:value-of select="$txtPackageNetWeight"/></xsl:when>
                <xsl:when test="$nimi = 'Volume'"><xsl:value-of select="$txtPackageVolume"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$txtTransportCarriageQuantity"/></xsl:otherwise>
              </xsl:choose>
            </xsl:with-param>
            <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="."/></xsl:call-template></xsl:with-param>
          </xsl:call-template>
        </xsl:for-each>
      </td>
      <td class="multiData">
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtArticleIdentifier"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'ArticleIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtBuyerArticleIdentifier"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'BuyerArticleIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowQuotationIdentifier"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="FormatLink">
              <xsl:with-param name="link" select="$f[name() = concat($s, 'RowQuotationIdentifierUrlText')]"/>
              <xsl:with-param name="text" select="$f[name() = concat($s, 'RowQuotationIdentifier')]"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowUsedQuantity"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="$f[name() = concat($s, 'RowUsedQuantity')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowPreviousMeterReadingDate"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$f[name() = concat($s, 'RowPreviousMeterReadingDate')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowLatestMeterReadingDate"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$f[name() = concat($s, 'RowLatestMeterReadingDate')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowCalculatedQuantity"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="$f[name() = concat($s, 'RowCalculatedQuantity')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtPriceListIdentifier"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="FormatLink">
              <xsl:with-param name="link" select="$f[name() = concat($s, 'RowPriceListIdentifierUrlText')]"/>
              <xsl:with-param name="text" select="$f[name() = concat($s, 'RowPriceListIdentifier')]"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRequestOfQuotationIdentifier"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="FormatLink">
              <xsl:with-param name="link" select="$f[name() = concat($s, 'RowRequestOfQuotationIdentifierUrlText')]"/>
              <xsl:with-param name="text" select="$f[name() = concat($s, 'RowRequestOfQuotationIdentifier')]"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtProjectRefId"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'RowProjectReferenceIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowActionCode"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'RowActionCode')])"/>
        </xsl:call-template>
        <xsl:copy-of select="$rowDefinitions"/>
      </td>
      <td class="multiData">
        <xsl:for-each select="$f[name() = concat($s, 'DeliveredQuantity')]">
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="theTitle" select="$txtDeliveredQuantity"/>
            <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="."/></xsl:call-template></xsl:with-param>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowDeliveryDates"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="OutputDatePeriod">
              <xsl:with-param name="theDate" select="$f[name() = concat($s, 'RowDeliveryDate')]"/>
              <xsl:with-param name="theStartDate" select="$f[name() = 'StartDate' or name() = 'SubStartDate']"/>
              <xsl:with-param name="theEndDate" select="$f[name() = 'EndDate' or name() = 'SubEndDate']"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowDeliveryIdentifier"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="FormatLink">
              <xsl:with-param name="link" select="$f[name() = concat($s, 'RowDeliveryIdentifierUrlText')]"/>
              <xsl:with-param name="text" select="$f[name() = concat($s, 'RowDeliveryIdentifier')]"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtArticleGroupIdentifier"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'ArticleGroupIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtEanCode"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'EanCode')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRegistrationNumberId"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'RowRegistrationNumberIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtSerialNumberId"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'SerialNumberIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtDeliverer"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="BuildString">
              <xsl:with-param name="txtText" select="$d[name() = concat($s, 'RowDelivererName')]"/>
              <xsl:with-param name="txtText2" select="$d[name() = concat($s, 'RowDelivererIdentifier')]"/>
            </xsl:call-template>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtModeOfTransportIdentifier"/>
          <xsl:with-param name="theData" select="string($d[name() = concat($s, 'RowModeOfTransportIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtTerminalAddress"/>
          <xsl:with-param name="theData" select="string($d[name() = concat($s, 'RowTerminalAddressText')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="$txtTransportInformationDate"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$d[name() = concat($s, 'RowTransportInformationDate')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtWaybillIdentifier"/>
          <xsl:with-param name="theData" select="string($d[name() = concat($s, 'RowWaybillIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="$txtWaybillTypeCode"/>
          <xsl:with-param name="theData" select="string($d[name() = concat($s, 'RowWaybillTypeCode')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtClearanceId"/>
          <xsl:with-param name="theData" select="string($d[name() = concat($s, 'RowClearanceIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtDeliveryNoteId"/>
          <xsl:with-param name="theData" select="string($d[name() = concat($s, 'RowDeliveryNoteIdentifier')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="$txtCountryOfOrigin"/>
          <xsl:with-param name="theData" select="string($d[name() = concat($s, 'RowCountryOfOrigin')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtPlaceOfDischarge"/>
          <xsl:with-param name="theData"><xsl:for-each select="$d[name() = concat($s, 'RowPlaceOfDischarge')]"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="$txtCountryOfDestinationName"/>
          <xsl:with-param name="theData" select="string($d[name() = concat($s, 'RowCountryOfDestinationName')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtFinalDestination"/>
          <xsl:with-param name="theData"><xsl:for-each select="$d[name() = concat($s, 'RowFinalDestinationName')]"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="$txtRowCustomsInfo"/>
          <xsl:with-param name="theData">
            <xsl:for-each select="$d[name() = concat($s, 'RowCustomsInfo')]">
              <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="CNName"/></xsl:call-template>
              <xsl:call-template name="OutputTextBR">
                <xsl:with-param name="txtTitle" select="$txtCNCode"/>
                <xsl:with-param name="txtText" select="CNCode"/>
              </xsl:call-template>
              <xsl:call-template name="OutputTextBR">
                <xsl:with-param name="txtTitle" select="$txtCNOriginCountryName"/>
                <xsl:with-param name="txtText">
                  <xsl:call-template name="BuildCountryString">
                    <xsl:with-param name="theCountryCode" select="CNOriginCountryCode"/>
                    <xsl:with-param name="theCountryName" select="CNOriginCountryName"/>
                  </xsl:call-template>
                </xsl:with-param>
              </xsl:call-template>
            </xsl:for-each>
          </xsl:with-param>
        </xsl:call-template>
      </td>
      <td class="multiData">
        <xsl:variable name="unitPrice" select="$f[name() = concat($s, 'UnitPriceAmount')]"/>
        <xsl:variable name="vatExcluded" select="$f[name() = concat($s, 'RowVatExcludedAmount')]"/>
        <xsl:variable name="unitPriceText">
          <xsl:call-template name="OutputUnitAmountWithoutCurrency"><xsl:with-param name="theAmount" select="$unitPrice"/></xsl:call-template>
          <xsl:if test="normalize-space($f[name() = concat($s, 'UnitPriceBaseQuantity')]) != ''">
            <xsl:text> </xsl:text>
            <xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="$f[name() = concat($s, 'UnitPriceBaseQuantity')]"/></xsl:call-template>
          </xsl:if>
        </xsl:variable>
        <xsl:choose>
          <xsl:when test="normalize-space($unitPrice) != '' and normalize-space($vatExcluded) != ''">
            <xsl:call-template name="OutputColContent">
              <xsl:with-param name="theTitle" select="$txtUnitPriceAndAmount"/>
              <xsl:with-param name="theData">
                <xsl:value-of select="$unitPriceText"/>
                <xsl:text> =&gt; </xsl:text>
                <xsl:call-template name="OutputAmountWithoutCurrency"><xsl:with-param name="theAmount" select="$vatExcluded"/></xsl:call-template>
              </xsl:with-param>
            </xsl:call-template>
          </xsl:when>
          <xsl:when test="normalize-space($unitPrice) != ''">
            <xsl:call-template name="OutputColContent">
              <xsl:with-param name="theTitle" select="$txtUnitPriceAmount"/>
              <xsl:with-param name="theData" select="string($unitPriceText)"/>
            </xsl:call-template>
          </xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="OutputColContent">
              <xsl:with-param name="theTitle" select="$txtVatExcludedAmount"/>
              <xsl:with-param name="theData" select="normalize-space($vatExcluded)"/>
            </xsl:call-template>
          </xsl:otherwise>
        </xsl:choose>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtUnitPriceVatIncludedAmount"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputUnitAmountWithoutCurrency"><xsl:with-param name="theAmount" select="$f[name() = concat($s, 'UnitPriceVatIncludedAmount')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtAveragePrice"/>
          <xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$f[name() = concat($s, 'RowAveragePriceAmount')]"/></xsl:call-template></xsl:with-param>
        </xsl:call-template>
        <xsl:copy-of select="$rowDiscounts"/>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtProposedAccountIdentifier"/>
          <xsl:with-param name="theData">
            <xsl:for-each select="$f[name() = concat($s, 'RowShortProposedAccountIdentifier') or name() = concat($s, 'RowNormalProposedAccountIdentifier') or name() = concat($s, 'RowAccountDimensionText')][normalize-space(.) != '']">
              <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
              <xsl:value-of select="."/>
            </xsl:for-each>
          </xsl:with-param>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtProposedAccountIdentifier"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'RowProposedAccountText')])"/>
        </xsl:call-template>
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="$txtSellerAccountText"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'RowSellerAccountText')])"/>
        </xsl:call-template>
      </td>
      <td class="multiData">
        <xsl:variable name="vatRate" select="$f[name() = concat($s, 'RowVatRatePercent')]"/>
        <xsl:variable name="vatCode" select="normalize-space($f[name() = concat($s, 'RowVatCode')])"/>
        <xsl:if test="normalize-space($vatRate) != ''">
          <xsl:variable name="codeText">
            <xsl:call-template name="OutputVatCodeText"><xsl:with-param name="vatCode" select="$vatCode"/></xsl:call-template>
          </xsl:variable>
          <xsl:if test="normalize-space($codeText) != ''">
            <div class="title">
              <xsl:value-of select="$txtVat"/>
              <xsl:if test="$vatCode != ''"><xsl:value-of select="concat(' (', $vatCode, ')')"/></xsl:if>
            </div>
            <div class="data"><div class="VatCodeText"><xsl:value-of select="$codeText"/></div></div>
          </xsl:if>
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="theTitle" select="$txtVatAmount"/>
            <xsl:with-param name="theData">
              <xsl:call-template name="OutputAmountWithoutCurrency"><xsl:with-param name="theAmount" select="$f[name() = concat($s, 'RowVatAmount')]"/></xsl:call-template>
              <xsl:value-of select="concat(' (', normalize-space($vatRate), ' %)')"/>
            </xsl:with-param>
          </xsl:call-template>
        </xsl:if>
      </td>
      <td class="multiData RowAmount">
        <xsl:call-template name="OutputColContent">
          <xsl:with-param name="theTitle" select="$txtRowAmount"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($s, 'RowAmount')])"/>
        </xsl:call-template>
        <xsl:for-each select="$f[name() = concat($s, 'RowTransactionDetails')]">
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="isNewVersion" select="'1'"/>
            <xsl:with-param name="theTitle" select="$txtRowOtherCurrencyAmount"/>
            <xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="OtherCurrencyAmount"/></xsl:call-template></xsl:with-param>
          </xsl:call-template>
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="isNewVersion" select="'1'"/>
            <xsl:with-param name="theTitle" select="$txtExchangeRate"/>
            <xsl:with-param name="theData" select="string(ExchangeRate)"/>
          </xsl:call-template>
          <xsl:call-template name="OutputColContent">
            <xsl:with-param name="isNewVersion" select="'1'"/>
            <xsl:with-param name="theTitle" select="$txtExchangeDate"/>
            <xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="ExchangeDate"/></xsl:call-template></xsl:with-param>
          </xsl:call-template>
        </xsl:for-each>
      </td>
    </tr>
    <xsl:if test="$f[name() = concat($s, 'RowFreeText')][normalize-space(.) != '']">
      <tr class="freeText">
        <td colspan="6">
          <xsl:for-each select="$f[name() = concat($s, 'RowFreeText')]"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
        </td>
      </tr>
    </xsl:if>
    <xsl:variable name="parties" select="$f[name() = concat($s, 'RowAnyPartyDetails')]"/>
    <xsl:if test="$parties">
      <tr class="{$styleName}">
        <td colspan="6" class="AnyPartyDetails">
          <table class="AnyPartyDetails">
            <xsl:for-each select="$parties[position() mod 2 = 1]">
              <tr>
                <td>
                  <xsl:choose>
                    <xsl:when test="$s = 'Sub'"><xsl:call-template name="OutputSubRowAnyPartyDetails"/></xsl:when>
                    <xsl:otherwise><xsl:call-template name="OutputRowAnyPartyDetails"/></xsl:otherwise>
                  </xsl:choose>
                </td>
                <td>
                  <xsl:for-each select="following-sibling::*[name() = name(current())][1]">
                    <xsl:choose>
                      <xsl:when test="$s = 'Sub'"><xsl:call-template name="OutputSubRowAnyPartyDetails"/></xsl:when>
                      <xsl:otherwise><xsl:call-template name="OutputRowAnyPartyDetails"/></xsl:otherwise>
                    </xsl:choose>
                  </xsl:for-each>
                </td>
              </tr>
            </xsl:for-each>
          </table>
        </td>
      </tr>
    </xsl:if>
    <tr class="rowBottom"><td colspan="6"></td></tr>
  </xsl:template>
  <xsl:template name="OutputRowDiscount">
    <xsl:param name="discountNumber"/>
    <xsl:param name="rowDiscountTypeText"/>
    <xsl:param name="rowDiscountTypeCode"/>
    <xsl:param name="rowDiscountPercent"/>
    <xsl:param name="rowDiscountAmount"/>
    <xsl:variable name="percentText">
      <xsl:call-template name="OutputPercentage">
        <xsl:with-param name="thePercentage" select="$rowDiscountPercent"/>
        <xsl:with-param name="suppressZero" select="'1'"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:if test="normalize-space($rowDiscountTypeText) != '' or normalize-space($percentText) != '' or normalize-space($rowDiscountAmount) != ''">
      <div class="title">
        <xsl:choose>
          <xsl:when test="normalize-space($rowDiscountTypeText) != ''"><xsl:value-of select="$rowDiscountTypeText"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="concat($txtRowDiscount, $discountNumber)"/></xsl:otherwise>
        </xsl:choose>
        <xsl:if test="normalize-space($rowDiscountTypeCode) != ''"><xsl:value-of select="concat(' (', normalize-space($rowDiscountTypeCode), ')')"/></xsl:if>
      </div>
      <div class="data">
        <xsl:if test="normalize-space($percentText) != ''"><xsl:value-of select="concat($percentText, ':  ')"/></xsl:if>
        <xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$rowDiscountAmount"/></xsl:call-template>
      </div>
    </xsl:if>
  </xsl:template>
  <xsl:template name="BuildString">
    <xsl:param name="txtTitle"/>
    <xsl:param name="txtText"/>
    <xsl:param name="txtTextUrl"/>
    <xsl:param name="txtTextDelimiter"/>
    <xsl:param name="txtText2"/>
    <xsl:param name="txtText2NotAlone"/>
    <xsl:variable name="on1" select="normalize-space($txtText) != ''"/>
    <xsl:variable name="on2" select="normalize-space($txtText2) != ''"/>
    <xsl:if test="$on1 or ($on2 and $txtText2NotAlone != '1')">
      <xsl:if test="normalize-space($txtTitle) != ''"><xsl:value-of select="concat($txtTitle, ': ')"/></xsl:if>
      <xsl:if test="$on1">
        <xsl:call-template name="FormatLink">
          <xsl:with-param name="link" select="$txtTextUrl"/>
          <xsl:with-param name="text" select="$txtText"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:if test="$on1 and $on2">
        <xsl:text> </xsl:text>
        <xsl:if test="normalize-space($txtTextDelimiter) != ''"><xsl:value-of select="concat($txtTextDelimiter, ' ')"/></xsl:if>
      </xsl:if>
      <xsl:if test="$on2"><xsl:value-of select="$txtText2"/></xsl:if>
    </xsl:if>
  </xsl:template>
  <xsl:template name="BuildCountryString">
    <xsl:param name="theCountryCode"/>
    <xsl:param name="theCountryName"/>
    <xsl:param name="buildFinland"/>
    <xsl:if test="normalize-space($theCountryCode) != 'FI' or $buildFinland = '1'">
      <xsl:value-of select="$theCountryName"/>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputSomething">
    <xsl:param name="isNewVersion"/>
    <xsl:param name="theDataCopy"/>
    <xsl:param name="appendBR"/>
    <xsl:if test="normalize-space($theDataCopy) != ''">
      <xsl:choose>
        <xsl:when test="$isNewVersion = '1'"><span class="isNewVersion"><xsl:copy-of select="$theDataCopy"/></span></xsl:when>
        <xsl:otherwise><xsl:copy-of select="$theDataCopy"/></xsl:otherwise>
      </xsl:choose>
      <xsl:if test="$appendBR = '1'"><br/></xsl:if>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputCurrentTextBR">
    <xsl:param name="isNewVersion"/>
    <xsl:call-template name="OutputSomething">
      <xsl:with-param name="isNewVersion" select="$isNewVersion"/>
      <xsl:with-param name="theDataCopy" select="string(.)"/>
      <xsl:with-param name="appendBR" select="'1'"/>
    </xsl:call-template>
  </xsl:template>
  <xsl:template name="OutputTextBR">
    <xsl:param name="isNewVersion"/>
    <xsl:param name="txtTitle"/>
    <xsl:param name="txtText"/>
    <xsl:param name="txtTextCopy"/>
    <xsl:if test="normalize-space($txtText) != ''">
      <xsl:variable name="line">
        <xsl:if test="normalize-space($txtTitle) != ''"><xsl:value-of select="concat($txtTitle, ': ')"/></xsl:if>
        <xsl:choose>
          <xsl:when test="normalize-space($txtTextCopy) != ''"><xsl:copy-of select="$txtTextCopy"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$txtText"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:call-template name="OutputSomething">
        <xsl:with-param name="isNewVersion" select="$isNewVersion"/>
        <xsl:with-param name="theDataCopy" select="$line"/>
        <xsl:with-param name="appendBR" select="'1'"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputDataDiv">
    <xsl:param name="isNewVersion"/>
    <xsl:param name="theData"/>
    <xsl:if test="normalize-space($theData) != ''">
      <div class="data">
        <xsl:call-template name="OutputSomething">
          <xsl:with-param name="isNewVersion" select="$isNewVersion"/>
          <xsl:with-param name="theDataCopy" select="$theData"/>
        </xsl:call-template>
      </div>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputAnyPartyDetails">
    <xsl:param name="info"/>
    <xsl:param name="p"/>
    <xsl:param name="isRow"/>
    <xsl:variable name="f" select="*"/>
    <xsl:variable name="osoite" select="*[name() = concat($p, 'PostalAddressDetails')]"/>
    <xsl:variable name="text" select="$f[name() = concat($p, 'Text')]"/>
    <table class="AnyParty">
      <tr>
        <td colspan="2" class="title">
          <xsl:value-of select="$text"/>
          <xsl:if test="normalize-space($text/@AnyPartyCode) != ''"><xsl:value-of select="concat(' (', $text/@AnyPartyCode, ')')"/></xsl:if>
          <xsl:if test="normalize-space($info) != ''"><xsl:value-of select="concat(' (', $info, ')')"/></xsl:if>
          <xsl:text>:</xsl:text>
        </td>
      </tr>
      <xsl:call-template name="OutputTitleDataRow">
        <xsl:with-param name="theTitle" select="$txtPartyIdentifier"/>
        <xsl:with-param name="theData" select="string($f[name() = concat($p, 'Identifier')])"/>
      </xsl:call-template>
      <xsl:if test="$isRow != '1'">
        <xsl:call-template name="OutputTitleDataRow">
          <xsl:with-param name="isNewVersion" select="'1'"/>
          <xsl:with-param name="theTitle" select="string($f[name() = concat($p, 'Code')]/@IdentifierType)"/>
          <xsl:with-param name="theData" select="string($f[name() = concat($p, 'Code')])"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:call-template name="OutputTitleDataRow">
        <xsl:with-param name="isNewVersion" select="'1'"/>
        <xsl:with-param name="theTitle" select="$txtTaxCode"/>
        <xsl:with-param name="theData" select="string($f[name() = concat($p, 'OrganisationTaxCode')])"/>
      </xsl:call-template>
      <xsl:call-template name="OutputTitleDataRow">
        <xsl:with-param name="theTitle" select="$txtAnyPartyOrgName"/>
        <xsl:with-param name="theData"><xsl:for-each select="$f[name() = concat($p, 'OrganisationName')]"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each></xsl:with-param>
      </xsl:call-template>
      <xsl:call-template name="OutputTitleDataRow">
        <xsl:with-param name="theTitle" select="$txtAnyPartyOrgDep"/>
        <xsl:with-param name="theData"><xsl:for-each select="$f[name() = concat($p, 'OrganisationDepartment')]"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each></xsl:with-param>
      </xsl:call-template>
      <xsl:call-template name="OutputTitleDataRow">
        <xsl:with-param name="theTitle" select="$txtAddress"/>
        <xsl:with-param name="theData">
          <xsl:for-each select="$osoite">
            <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="*[name() = concat($p, 'PostOfficeBoxIdentifier')]"/></xsl:call-template>
            <xsl:for-each select="*[name() = concat($p, 'StreetName')]"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
            <xsl:call-template name="OutputTextBR">
              <xsl:with-param name="txtText">
                <xsl:call-template name="BuildString">
                  <xsl:with-param name="txtText" select="*[name() = concat($p, 'PostCodeIdentifier')]"/>
                  <xsl:with-param name="txtTextDelimiter" select="'/'"/>
                  <xsl:with-param name="txtText2" select="*[name() = concat($p, 'TownName')]"/>
                </xsl:call-template>
              </xsl:with-param>
            </xsl:call-template>
            <xsl:call-template name="OutputTextBR">
              <xsl:with-param name="txtText">
                <xsl:call-template name="BuildCountryString">
                  <xsl:with-param name="theCountryCode" select="CountryCode"/>
                  <xsl:with-param name="theCountryName" select="CountryName"/>
                </xsl:call-template>
              </xsl:with-param>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:with-param>
      </xsl:call-template>
      <xsl:if test="$isRow != '1'">
        <xsl:call-template name="OutputTitleDataRow">
          <xsl:with-param name="theTitle" select="$txtContact"/>
          <xsl:with-param name="theData">
            <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="$f[name() = concat($p, 'ContactPersonName')]"/></xsl:call-template>
            <xsl:for-each select="$f[name() = concat($p, 'ContactPersonFunction') or name() = concat($p, 'ContactPersonDepartment')]"><xsl:call-template name="OutputCurrentTextBR"/></xsl:for-each>
            <xsl:for-each select="$f[name() = concat($p, 'CommunicationDetails')]">
              <xsl:call-template name="OutputSomething">
                <xsl:with-param name="theDataCopy"><xsl:call-template name="FormatEmail"><xsl:with-param name="email" select="*[name() = concat($p, 'EmailAddressIdentifier')]"/></xsl:call-template></xsl:with-param>
                <xsl:with-param name="appendBR" select="'1'"/>
              </xsl:call-template>
              <xsl:call-template name="OutputTextBR"><xsl:with-param name="txtText" select="*[name() = concat($p, 'PhoneNumberIdentifier')]"/></xsl:call-template>
            </xsl:for-each>
          </xsl:with-param>
        </xsl:call-template>
      </xsl:if>
      <xsl:call-template name="OutputTitleDataRow">
        <xsl:with-param name="theTitle" select="$txtOrganisationUnitNumber"/>
        <xsl:with-param name="theData" select="string($f[name() = concat($p, 'OrganisationUnitNumber')])"/>
      </xsl:call-template>
      <xsl:call-template name="OutputTitleDataRow">
        <xsl:with-param name="theTitle" select="$txtSiteCode"/>
        <xsl:with-param name="theData" select="string($f[name() = concat($p, 'SiteCode')])"/>
      </xsl:call-template>
    </table>
  </xsl:template>
  <xsl:template name="OutputInvoiceAnyPartyDetails">
    <xsl:call-template name="OutputAnyPartyDetails"><xsl:with-param name="p" select="'AnyParty'"/></xsl:call-template>
  </xsl:template>
  <xsl:template name="OutputRowAnyPartyDetails">
    <xsl:call-template name="OutputAnyPartyDetails">
      <xsl:with-param name="p" select="'RowAnyParty'"/>
      <xsl:with-param name="info" select="$txtInvoiceRow"/>
      <xsl:with-param name="isRow" select="'1'"/>
    </xsl:call-template>
  </xsl:template>
  <xsl:template name="OutputSubRowAnyPartyDetails">
    <xsl:call-template name="OutputAnyPartyDetails">
      <xsl:with-param name="p" select="'SubRowAnyParty'"/>
      <xsl:with-param name="isRow" select="'1'"/>
    </xsl:call-template>
  </xsl:template>
  <xsl:template name="OutputRowOverDuePaymentDetails">
    <xsl:param name="styleName"/>
    <xsl:param name="addEmptyRow"/>
    <xsl:param name="s"/>
    <xsl:variable name="o" select="*[name() = concat($s, 'RowOverDuePaymentDetails')]/*"/>
    <xsl:if test="$addEmptyRow = '1'"><tr class="rowSeparator"><td colspan="6"></td></tr></xsl:if>
    <tr class="{$styleName}">
      <td class="multiData">
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtOriginalInvoiceIdentifier"/><xsl:with-param name="theData" select="string($o[name() = concat($s, 'RowOriginalInvoiceIdentifier')])"/></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtOriginalInvoiceDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$o[name() = concat($s, 'RowOriginalInvoiceDate')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtOriginalDueDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$o[name() = concat($s, 'RowOriginalDueDate')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtOriginalInvoiceTotalAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$o[name() = concat($s, 'RowOriginalInvoiceTotalAmount')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtOriginalEpiRemittanceInfoIdentifier"/><xsl:with-param name="theData"><xsl:call-template name="OutputEpiRemittanceInfoIdentifier"><xsl:with-param name="erii" select="$o[name() = concat($s, 'RowOriginalEpiRemittanceInfoIdentifier')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
      </td>
      <td class="multiData">
        <xsl:call-template name="OutputColContent"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtPaidVatExcludedAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$o[name() = concat($s, 'RowPaidVatExcludedAmount')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtPaidAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$o[name() = concat($s, 'RowPaidVatIncludedAmount')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtPaidDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$o[name() = concat($s, 'RowPaidDate')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="isNewVersion" select="'1'"/><xsl:with-param name="theTitle" select="$txtUnPaidVatExcludedAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$o[name() = concat($s, 'RowUnPaidVatExcludedAmount')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtUnPaidAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$o[name() = concat($s, 'RowUnPaidVatIncludedAmount')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
      </td>
      <td class="multiData">
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtCollectionDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$o[name() = concat($s, 'RowCollectionDate')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtCollectionQuantity"/><xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="$o[name() = concat($s, 'RowCollectionQuantity')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtCollectionChargeAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$o[name() = concat($s, 'RowCollectionChargeAmount')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
      </td>
      <td class="multiData">
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtInterestRate"/><xsl:with-param name="theData"><xsl:call-template name="OutputPercentage"><xsl:with-param name="thePercentage" select="$o[name() = concat($s, 'RowInterestRate')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtInterestStartDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$o[name() = concat($s, 'RowInterestStartDate')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtInterestEndDate"/><xsl:with-param name="theData"><xsl:call-template name="OutputDate"><xsl:with-param name="theDate" select="$o[name() = concat($s, 'RowInterestEndDate')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtInterestPeriodText"/><xsl:with-param name="theData" select="string($o[name() = concat($s, 'RowInterestPeriodText')])"/></xsl:call-template>
      </td>
      <td class="multiData" colspan="2">
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtInterestDateNumber"/><xsl:with-param name="theData" select="string($o[name() = concat($s, 'RowInterestDateNumber')])"/></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtInterestChargeAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$o[name() = concat($s, 'RowInterestChargeAmount')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
        <xsl:call-template name="OutputColContent"><xsl:with-param name="theTitle" select="$txtInterestChargeVatAmount"/><xsl:with-param name="theData"><xsl:call-template name="OutputAmount"><xsl:with-param name="theAmount" select="$o[name() = concat($s, 'RowInterestChargeVatAmount')]"/></xsl:call-template></xsl:with-param></xsl:call-template>
      </td>
    </tr>
  </xsl:template>
  <xsl:template name="OutputColContent">
    <xsl:param name="isNewVersion"/>
    <xsl:param name="theTitle"/>
    <xsl:param name="theData"/>
    <xsl:if test="normalize-space($theData) != ''">
      <div class="title"><xsl:value-of select="$theTitle"/></div>
      <xsl:call-template name="OutputDataDiv">
        <xsl:with-param name="isNewVersion" select="$isNewVersion"/>
        <xsl:with-param name="theData" select="$theData"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputVatCodeText">
    <xsl:param name="vatCode"/>
    <xsl:choose>
      <xsl:when test="$vatCode = 'AB'"><xsl:value-of select="$txtVatCode_AB"/></xsl:when>
      <xsl:when test="$vatCode = 'AE'"><xsl:value-of select="$txtVatCode_AE"/></xsl:when>
      <xsl:when test="$vatCode = 'E'"><xsl:value-of select="$txtVatCode_E"/></xsl:when>
      <xsl:when test="$vatCode = 'G'"><xsl:value-of select="$txtVatCode_G"/></xsl:when>
      <xsl:when test="$vatCode = 'O'"><xsl:value-of select="$txtVatCode_O"/></xsl:when>
      <xsl:when test="$vatCode = 'S'"><xsl:value-of select="$txtVatCode_S"/></xsl:when>
      <xsl:when test="$vatCode = 'Z'"><xsl:value-of select="$txtVatCode_Z"/></xsl:when>
      <xsl:when test="$vatCode = 'ZEG'"><xsl:value-of select="$txtVatCode_ZEG"/></xsl:when>
      <xsl:when test="$vatCode = 'ZES'"><xsl:value-of select="$txtVatCode_ZES"/></xsl:when>
    </xsl:choose>
  </xsl:template>
  <xsl:template name="OutputTitleDataRow">
    <xsl:param name="isNewVersion"/>
    <xsl:param name="theClass"/>
    <xsl:param name="theTitle"/>
    <xsl:param name="theTitleSeparator" select="':'"/>
    <xsl:param name="theData"/>
    <xsl:param name="emptyDataAlso"/>
    <xsl:if test="normalize-space($theData) != '' or $emptyDataAlso = '1'">
      <tr class="{$theClass}">
        <td class="title"><xsl:value-of select="concat($theTitle, $theTitleSeparator)"/></td>
        <td class="data">
          <xsl:call-template name="OutputSomething">
            <xsl:with-param name="isNewVersion" select="$isNewVersion"/>
            <xsl:with-param name="theDataCopy" select="$theData"/>
          </xsl:call-template>
        </td>
      </tr>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputTitleDataRowSeparator">
    <xsl:param name="theClass" select="'groupSeparator'"/>
    <tr class="{$theClass}"><td colspan="2"></td></tr>
  </xsl:template>
  <xsl:template name="OutputDefinitionDetails">
    <xsl:variable name="all" select="/Finvoice/InvoiceDetails/DefinitionDetails"/>
    <xsl:if test="$all">
      <xsl:variable name="first" select="count($all) - floor(count($all) div 2)"/>
      <div class="DefinitionDetails">
        <table class="DefinitionDetails">
          <tr>
            <td>
              <table class="DefinitionValue">
                <xsl:for-each select="$all[position() &lt;= $first]">
                  <xsl:call-template name="OutputTitleDataRow">
                    <xsl:with-param name="theTitle" select="string(DefinitionHeaderText)"/>
                    <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="DefinitionValue"/></xsl:call-template></xsl:with-param>
                  </xsl:call-template>
                </xsl:for-each>
              </table>
            </td>
            <td>
              <table class="DefinitionValue">
                <xsl:for-each select="$all[position() &gt; $first]">
                  <xsl:call-template name="OutputTitleDataRow">
                    <xsl:with-param name="theTitle" select="string(DefinitionHeaderText)"/>
                    <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="DefinitionValue"/></xsl:call-template></xsl:with-param>
                  </xsl:call-template>
                </xsl:for-each>
              </table>
            </td>
          </tr>
        </table>
      </div>
    </xsl:if>
  </xsl:template>
  <xsl:template name="OutputInvoiceRow">
    <xsl:param name="invoiceRowPos"/>
    <xsl:for-each select="/Finvoice/InvoiceRow[position() = $invoiceRowPos]">
      <xsl:variable name="overDue" select="boolean(RowOverDuePaymentDetails)"/>
      <xsl:if test="$overDue">
        <xsl:call-template name="OutputRowOverDuePaymentDetails">
          <xsl:with-param name="styleName" select="'InvoiceRow'"/>
          <xsl:with-param name="addEmptyRow" select="string(number($invoiceRowPos != 1))"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:call-template name="OutputRow">
        <xsl:with-param name="styleName" select="'InvoiceRow'"/>
        <xsl:with-param name="addEmptyRow" select="string(number($invoiceRowPos != 1 or $overDue))"/>
        <xsl:with-param name="rowDefinitions">
          <xsl:for-each select="RowDefinitionDetails">
            <xsl:call-template name="OutputColContent">
              <xsl:with-param name="theTitle" select="string(RowDefinitionHeaderText)"/>
              <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="RowDefinitionValue"/></xsl:call-template></xsl:with-param>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:with-param>
        <xsl:with-param name="rowDiscounts">
          <xsl:variable name="own" select="boolean(RowDiscountPercent | RowDiscountAmount | RowDiscountTypeCode | RowDiscountTypeText)"/>
          <xsl:if test="$own">
            <xsl:call-template name="OutputRowDiscount">
              <xsl:with-param name="discountNumber" select="1"/>
              <xsl:with-param name="rowDiscountTypeText" select="RowDiscountTypeText"/>
              <xsl:with-param name="rowDiscountTypeCode" select="RowDiscountTypeCode"/>
              <xsl:with-param name="rowDiscountPercent" select="RowDiscountPercent"/>
              <xsl:with-param name="rowDiscountAmount" select="RowDiscountAmount"/>
            </xsl:call-template>
          </xsl:if>
          <xsl:for-each select="RowProgressiveDiscountDetails">
            <xsl:call-template name="OutputRowDiscount">
              <xsl:with-param name="discountNumber" select="position() + number($own)"/>
              <xsl:with-param name="rowDiscountTypeText" select="RowDiscountTypeText"/>
              <xsl:with-param name="rowDiscountTypeCode" select="RowDiscountTypeCode"/>
              <xsl:with-param name="rowDiscountPercent" select="RowDiscountPercent"/>
              <xsl:with-param name="rowDiscountAmount" select="RowDiscountAmount"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>
  <xsl:template name="OutputSubInvoiceRows">
    <xsl:param name="invoiceRowPos"/>
    <xsl:for-each select="/Finvoice/InvoiceRow[position() = $invoiceRowPos]/SubInvoiceRow">
      <xsl:if test="SubRowOverDuePaymentDetails">
        <xsl:call-template name="OutputRowOverDuePaymentDetails">
          <xsl:with-param name="styleName" select="'SubInvoiceRow'"/>
          <xsl:with-param name="addEmptyRow" select="'1'"/>
          <xsl:with-param name="s" select="'Sub'"/>
        </xsl:call-template>
      </xsl:if>
      <xsl:call-template name="OutputRow">
        <xsl:with-param name="styleName" select="'SubInvoiceRow'"/>
        <xsl:with-param name="addEmptyRow" select="'1'"/>
        <xsl:with-param name="s" select="'Sub'"/>
        <xsl:with-param name="rowDefinitions">
          <xsl:for-each select="SubRowDefinitionDetails">
            <xsl:call-template name="OutputColContent">
              <xsl:with-param name="theTitle" select="string(SubRowDefinitionHeaderText)"/>
              <xsl:with-param name="theData"><xsl:call-template name="OutputQuantity"><xsl:with-param name="theQuantity" select="SubRowDefinitionValue"/></xsl:call-template></xsl:with-param>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:with-param>
        <xsl:with-param name="rowDiscounts">
          <xsl:variable name="own" select="boolean(SubRowDiscountPercent | SubRowDiscountAmount | SubRowDiscountTypeCode | SubRowDiscountTypeText)"/>
          <xsl:if test="$own">
            <xsl:call-template name="OutputRowDiscount">
              <xsl:with-param name="discountNumber" select="1"/>
              <xsl:with-param name="rowDiscountTypeText" select="SubRowDiscountTypeText"/>
              <xsl:with-param name="rowDiscountTypeCode" select="SubRowDiscountTypeCode"/>
              <xsl:with-param name="rowDiscountPercent" select="SubRowDiscountPercent"/>
              <xsl:with-param name="rowDiscountAmount" select="SubRowDiscountAmount"/>
            </xsl:call-template>
          </xsl:if>
          <xsl:for-each select="SubRowProgressiveDiscountDetails">
            <xsl:call-template name="OutputRowDiscount">
              <xsl:with-param name="discountNumber" select="position() + number($own)"/>
              <xsl:with-param name="rowDiscountTypeText" select="SubRowDiscountTypeText"/>
              <xsl:with-param name="rowDiscountTypeCode" select="SubRowDiscountTypeCode"/>
              <xsl:with-param name="rowDiscountPercent" select="SubRowDiscountPercent"/>
              <xsl:with-param name="rowDiscountAmount" select="SubRowDiscountAmount"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:with-param>
      </xsl:call-template>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
