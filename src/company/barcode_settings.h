#pragma once
// The company's choices of the bank barcode: which settings file holds them, and the form in which
// the transfer form prints the reference for the barcode in use.
#include <QString>

#include <optional>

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
