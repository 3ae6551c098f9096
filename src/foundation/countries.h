#pragma once
// Country codes: a Finnish-language table (two-letter codes as the payment files use them: Greece
// is EL, the United Kingdom UK) with a name lookup and a picker, and the English ISO 3166-1 table
// with a code check.
#include <QString>
#include <QStringList>
#include <optional>

namespace SEPA {

// The rows of the Finnish table, "FI Suomi", in the order of their codes (197 rows).
const QStringList &suomenkielisetMaat();

// Without a mode: the Finnish name of the code (only the first two characters of the trimmed text
// count, case ignored); code + " (tunnistamaton)" when the table lacks it. Mode "3": the code the
// user picks in frmMaakoodi, empty when cancelled or nothing is chosen. Other modes: empty.
QString fe_ISOMaa(const QString &koodi, const std::optional<QString> &tapa = std::nullopt);
// Opens the standards body's page of country names and code elements in the browser.
void se_NaytaMaakoodilista();

}  // namespace SEPA

namespace VareZevYht2 {

// The rows of the English table, "FI;Finland": ISO 3166-1 in the order of the English names, then
// "AX;Åland Islands" and "99;Muu" (250 rows).
const QStringList &englanninkielisetMaakoodit();

// Mode 1: empty when the code (exactly, with case) is in the English table, else
// "Tunnistamaton maakoodi " + the code. Other modes: empty.
QString fe_TarkistaMaakoodi(const QString &koodi, int tapa);

}  // namespace VareZevYht2
