#pragma once
// The texts of the mailer's messages: the test and one-recipient messages, a recipient row's
// message with its address lines, customer-card variables and payment details, the receipt
// message to the sender, and the subjects.
#include <QString>
#include <functional>
#include <optional>

namespace Meilaus {

inline const QString kMalliLaskunnumero = QStringLiteral("1234");
inline const QString kMalliAsiakasnumero = QStringLiteral("4321");

// Mode 1 (one recipient) and mode 3 (a test to the sender): "Vastaanottaja:" and the recipient,
// the message and the signature; no placeholder is replaced.
QString yhdenViesti(int tila, const QString &vastaanottaja, const QString &viesti, const QString &allekirjoitus);

// "%a"/"%A" become the customer number and "%l"/"%L" the invoice number.
QString korvaaNumerot(const QString &teksti, const QString &asiakasnumero, const QString &laskunnumero);

// A subject: the template with the numbers, line breaks removed; with the mailto encoding commas
// become blanks and blanks "%20".
QString aihe(const QString &malli, const QString &asiakasnumero, const QString &laskunnumero, bool mailtoKoodaus);

// The register field of a name (case ignored): its text, or nothing when the register has no
// such field.
using Kortinkentta = std::function<std::optional<QString>(const QString &kentta)>;

// "@AS_" variables, left to right: up to the next blank or carriage return; "_" in the name a
// blank and a final "euro" "mk"; the field's text, or "?" and the variable without "@" for no such
// field. Without a card the text stays.
QString asiakaskorttimuuttujat(const QString &teksti, const Kortinkentta &kortti);

// The ledger row of the invoice as the message shows it.
struct Reskontrarivi {
    QString asiakasnumero;
    double laskutettu = 0;
    QString viitenumero;
    QString erapaiva;  // as stored
};

// The payment details block: amount, payee, reference, account, due date and the virtual barcode.
QString maksutiedot(const Reskontrarivi &rivi, const QString &saaja, const QString &iban);

struct Rivinviesti {
    QString nimi, osoite, paikka, puhelin, sahkoposti, laskunnumero;
    bool osoitetiedot = false;         // chkOsoite
    bool virtuaaliviivakoodi = false;  // chkVirtuaaliviivakoodi
    QString viesti, allekirjoitus;
};

// A recipient row's message: name, address lines, the address, the message, the payment block
// (a due date in 2020 or later), card variables, the numbers, the signature.
QString rivinViesti(const Rivinviesti &r, const std::optional<Reskontrarivi> &reskontra, const Kortinkentta &kortti,
                    const QString &saaja, const QString &iban);

// The receipt to the sender after a list.
QString kuittausviesti(int laskuja, const QString &viesti, const QString &allekirjoitus);

}  // namespace Meilaus
