#pragma once
// Finnish bank account numbers (readable "123456-785" and 14-digit machine form), the Finnish
// IBAN built from them, IBAN validation of any country, and the BIC and bank names that follow
// from the account's leading digits. Bad input is never an error: the answer is an empty text
// or false.
#include <QDate>
#include <QString>

namespace platform::dao {
class Recordset;
}

namespace VareZevYhteinen {

// Readable or machine form; true when well formed and the check digit is right.
bool fe_TarkistaTili(const QString &tili);
// 14-digit machine form of a readable account or of a Finnish IBAN; empty when none can be formed.
QString fe_konetili(const QString &tili);
// Readable form of a machine form, no validation.
QString NormTili(const QString &koneTili);

}  // namespace VareZevYhteinen

namespace SEPA {

QString fe_selvatili(const QString &koneTili);
// Readable national account of a Finnish IBAN in either form; empty for other input.
QString fe_suomitili(const QString &iban);
// Mode 0 (and any mode but 1 and 2): electronic Finnish IBAN of a national account;
// mode 1: the same grouped by four; mode 2: the text itself when it is a valid IBAN of any country.
// Empty when invalid.
QString fe_IBAN(const QString &teksti, int tapa);
bool fe_TarkistaIBAN(const QString &iban);
bool fe_onkoIBANFI(const QString &iban);
// Mode 1: bank name; mode 2: bank short name; other modes: BIC. The codes of the savings and
// co-operative banks (accounts beginning with 4) depend on the date.
QString fe_BIC(const QString &tili, int tapa, const QDate &paiva = QDate::currentDate());
QString fe_ryhmittele(const QString &teksti, int n);
QString fe_etunollatpois(const QString &teksti);
// The BIC trimmed; when empty, the BIC of the IBAN, which is also stored back into `bic`.
QString fe_BICtaiTilista(QString &bic, const QString &iban);

// Fill the empty target fields of every row of an open recordset: the IBAN (paper form) and BIC
// from the account; the account from the IBAN; the BIC from the IBAN.
void SEPA_Tilikentasta_IBAN_ja_BIC_kenttiin(platform::dao::Recordset &rs, const QString &tiliKentta,
                                            const QString &ibanKentta, const QString &bicKentta);
void SEPA_IBANista_Tilikenttaan(platform::dao::Recordset &rs, const QString &ibanKentta, const QString &tiliKentta);
void SEPA_IBANista_Tilikenttaan2(platform::dao::Recordset &rs, const QString &ibanKentta, const QString &bicKentta);

// ISO 7064 MOD 97-10 remainder of a digit text, taken nine digits at a time.
int mod97Paloittain(const QString &numerot);

}  // namespace SEPA
