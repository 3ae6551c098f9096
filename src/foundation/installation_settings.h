#pragma once
// Settings of the installation that the maker or the administrator fills in: the maker's web
// addresses and the remote-support program. They live in "asennus.oma" in the data root (a
// settings key file). Every value is empty until set, and a command that needs an empty value
// is hidden.
#include <QString>

namespace QmvAloitus {

namespace Asennusavain {
inline constexpr char Tukisivu[] = "Tukisivu";                  // the product page of this program
inline constexpr char Lataussivu[] = "Lataussivu";              // the download page of program updates
inline constexpr char Tukihaku[] = "Tukihaku";                  // the support search address (terms appended)
inline constexpr char XmlValidaattorinLataus[] = "XmlValidaattorinLataus";  // the XML validator's installer
inline constexpr char Ohjekirjakansio[] = "Ohjekirjakansio";    // the web folder of the handbook "ohjeqa.pdf"
inline constexpr char Muistionohjesivu[] = "Muistionohjesivu";  // the notepad's help page
inline constexpr char Etatukiohjelma[] = "Etatukiohjelma";      // the remote-support program
inline constexpr char Etatukiargumentit[] = "Etatukiargumentit";  // its arguments, blank-separated; "a b" is one
inline constexpr char Etatukilataus[] = "Etatukilataus";        // download page of the remote-support program
inline constexpr char Finvoicesivu[] = "Finvoicesivu";        // the Finvoice standard body's e-invoicing page
inline constexpr char Finvoicekorrelaatio[] = "Finvoicekorrelaatio";  // its TEAPPS <> Finvoice correlation table
inline constexpr char Finvoiceartikkeli[] = "Finvoiceartikkeli";  // an article on Finvoice
inline constexpr char Verkkolaskuosoiteohje[] = "Verkkolaskuosoiteohje";  // the operator's page on receiving addresses
inline constexpr char Virhepalauteohje1[] = "Virhepalauteohje1";  // a bank's guide to the error feedback codes (OP)
inline constexpr char Virhepalauteohje2[] = "Virhepalauteohje2";  // another bank's guide to them (Nordea)
}  // namespace Asennusavain

QString asennuksenAsetustiedosto();
// The trimmed value, or the empty text (also when the file is missing).
QString asennusasetus(const char *avain);

}  // namespace QmvAloitus
