#pragma once
// The Finnish bank barcode: 54 digits of version 5 (IBAN, RF reference), version 4 (IBAN,
// national reference) and versions 1/2 (national account), as the plain digits that a payer may
// type ("virtual barcode") or as a Code 128 symbol string (see code128.h). An empty result means
// that no barcode is drawn.
#include <QString>

#include <optional>

namespace VareZevYhteinen {

// Mode 2: the 54 digits; any other mode: the Code 128 symbol string.
QString fe_ViivaKoodiVersio5(const QString &iban, const QString &viite, double summa, const QString &erapaiva,
                             int tapa);
QString fe_ViivaKoodiVersio4(const QString &iban, const QString &viite, double summa, const QString &erapaiva);
QString fe_ViivaKoodiVirtuaaliVersio4(const QString &iban, const QString &viite, double summa,
                                      const QString &erapaiva);
// Version 1 (company currency "mk") or 2 as a Code 128 symbol string.
QString fe_ViivaKoodi(const QString &tili, const QString &viite, double summa, const QString &erapaiva);

}  // namespace VareZevYhteinen

namespace SEPA_QA {

// True when any of the company settings "IBAN1" ... "IBAN4", "BIC1" ... "BIC4" is not blank.
bool fe_OnkoIBANtaiBIC();
// The company's barcode settings file: "viivak08.oma" for the IBAN transfer forms (by the company
// setting "TILISIIRTO", the company's IBANs and BICs, or a preprinted-form code "5" ... "8"),
// otherwise "viivakdi.oma"; in the company folder.
QString fe_ViivakoodinAsetustiedosto(const QString &lomakeKoodi);
// The reference as the transfer form prints it, in the form the bank barcode in use requires;
// nothing when a barcode is printed but no barcode version has been chosen.
std::optional<QString> fe_ViivakoodinViitemuoto(const QString &lomakeKoodi, const QString &viite);
// Prints that reference at the current printer's position, leaving the line open; the line is
// ended afterwards unless a marker (such as "eiRivinvaihtoa") is given.
void rf_QA_TulostaKaytettavaViivakoodimuoto(const QString &lomakeKoodi, const QString &viite,
                                            const QString &merkki = QString());

}  // namespace SEPA_QA
