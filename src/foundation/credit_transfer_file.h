#pragma once
// Payment files in the ISO 20022 customer credit transfer format, message pain.001.001.02: the
// group header, payment-information blocks of one debtor account and execution date, and
// credit-transfer transactions. Each routine appends a fixed run of lines (one tag, or one element
// with its value, per line; no indentation) to the caller's open file; the caller decides their
// order:
//
//     SEPA::Tilisiirtotiedosto f(polku);
//     SEPA_Tilisiirto_Aloita(f, 1, nimi, tunnus, false);
//     SEPA_Tilisiirto_KotimaanMaksuAloita(f, "5.1.2024", tunnus, iban, bic, summa, saajanBic, saaja, saajanIban);
//     SEPA_Tilisiirto_KotimaanViite(f, viite);
//     SEPA_Tilisiirto_KotimaanMaksuLopeta(f);
//     SEPA_Tilisiirto_Lopeta(f);
//     f.sulje();
//
// Free text (names, street, town, messages) is escaped for XML, its Nordic and accented letters
// made plain, and cut to the length the schema allows; identifiers, accounts and references are
// escaped and cut, not otherwise changed. An optional element with no value is left out.
//
// Failures: the routines that handle their own errors report them through the error reporter;
// the others (the batch head, the whole transaction, the tax payment, the messages, the block end)
// throw to the caller. Either way the file is marked failed, later routines write nothing more,
// and sulje() leaves the old file under the name as it was. So does a file that is not whole, whose
// group header counts other than the transactions written, or that fails the pain.001.001.02
// schema: sulje() reads it as XML and checks it before it takes the name.
#include "foundation/money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace SEPA {

class Tilisiirtotiedosto {
public:
    explicit Tilisiirtotiedosto(QString polku);

    const QString &polku() const { return m_polku; }
    const QStringList &rivit() const { return m_rivit; }
    bool epaonnistunut() const { return m_epaonnistunut; }

    void lisaa(const QStringList &rivit);
    void merkitseEpaonnistuneeksi() { m_epaonnistunut = true; }

    // Writes the file whole, UTF-8 with CR LF line ends, through a temporary file beside it. A file
    // marked failed, not whole, counted wrong or failing its schema is not written: the user is told
    // once and the old file stays. True when written.
    bool sulje();

private:
    QString m_polku;
    QStringList m_rivit;
    bool m_epaonnistunut = false;
    bool m_suljettu = false;
};

// "5.1.2024" gives "2024-01-05"; a text that is no date throws 13.
QString SEPA_Tilisiirto_Pvm(const QString &pvm);
// Two decimals after ".", whatever the desktop's locale ("1234.50"); a negative amount throws 5.
QString SEPA_Tilisiirto_Raha(VareZevYht2::Raha summa);

// XML declaration, document start and the group header.
void SEPA_Tilisiirto_Aloita(Tilisiirtotiedosto &f, int tapahtumia, const QString &maksajanNimi,
                            const QString &pankkiTunnus, bool eraKirjaus);
// A payment-information head and one transaction, both left open; one new identifier serves as
// the payment-information id and the end-to-end id.
void SEPA_Tilisiirto_KotimaanMaksuAloita(Tilisiirtotiedosto &f, const QString &pvm, const QString &pankkiTunnus,
                                         const QString &maksajanIban, const QString &maksajanBic,
                                         VareZevYht2::Raha summa, QString &saajanBic, const QString &saajanNimi,
                                         const QString &saajanIban);
// A payment-information head, left open.
void SEPA_Tilisiirto_KotimaanMaksu_YksiMaksuAloita(Tilisiirtotiedosto &f, const QString &pvm,
                                                   const QString &pankkiTunnus, const QString &maksajanIban,
                                                   const QString &maksajanBic);
// A payment-information head with the payment type (service level SEPA, and the category SALA for
// salaries), left open. Throws to the caller.
void SEPA_Tilisiirto_MaksueraAloita(Tilisiirtotiedosto &f, const QString &pvm, const QString &maksajanNimi,
                                    const QString &pankkiTunnus, const QString &maksajanIban,
                                    const QString &maksajanBic, bool palkka = false);
// One transaction with a new end-to-end id, left open.
void SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu(Tilisiirtotiedosto &f, VareZevYht2::Raha summa, QString &saajanBic,
                                             const QString &saajanNimi, const QString &saajanIban);
// One whole transaction: the creditor's address, the social security number of a private person
// when given, and the reference (structured) or else the message (unstructured). Throws to the caller.
void SEPA_Tilisiirto_Maksu(Tilisiirtotiedosto &f, VareZevYht2::Raha summa, QString &saajanBic,
                           const QString &saajanNimi, const QString &katuosoite, const QString &kaupunki,
                           const QString &maa, const QString &saajanIban, const QString &viesti,
                           const std::optional<QString> &henkilotunnus = std::nullopt,
                           const QString &viite = QString());
// Structured remittance with the creditor reference ("RF..." marked as ISO's).
void SEPA_Tilisiirto_KotimaanViite(Tilisiirtotiedosto &f, const QString &viite);
// Tax purpose and structured remittance with the additional text. Throws to the caller.
void SEPA_Tilisiirto_Veromaksu(Tilisiirtotiedosto &f, const QString &viite, const QString &lisatieto);
// Unstructured remittance; nothing when the text is empty after trimming. Throw to the caller.
void SEPA_Tilisiirto_Viesti(Tilisiirtotiedosto &f, const QString &teksti);
void SEPA_Tilisiirto_Viesti2(Tilisiirtotiedosto &f, const QString &teksti);
// Ends of the open elements.
void SEPA_Tilisiirto_KotimaanMaksuLopeta(Tilisiirtotiedosto &f);           // transaction and block
void SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu(Tilisiirtotiedosto &f);  // transaction
void SEPA_Tilisiirto_KotimaanMaksuLopetaEra(Tilisiirtotiedosto &f);        // block
void SEPA_Tilisiirto_PmtInfLopeta(Tilisiirtotiedosto &f);                  // block; throws to the caller
void SEPA_Tilisiirto_Lopeta(Tilisiirtotiedosto &f);                        // message and document

// Merges two payment files of this writer into the target: the first file's group header with
// the transactions of both counted, then the payment blocks of the first and of the second.
// Both are read as XML first; a file that is not a whole payment file of this writer, whose group
// header counts other than its transactions or that fails the schema is named to the user and
// nothing is written (false). The merged file is checked in turn before it takes the name. Read and
// write errors throw to the caller.
bool SEPA_YhdisteleMaksutiedostot(const QString &ensimmainen, const QString &toinen, const QString &kohde);

// The lines as a payment file holds them: UTF-8, each line ended CR LF.
QByteArray sepa_Maksutiedostona(const QStringList &rivit);

// A payment file as the XML reader reads it.
struct Maksutiedostonsisalto {
    bool kokonainen = false;  // well-formed UTF-8, a pain.001.001.02 message with its group header's count
    qint64 ilmoitettu = 0;    // the group header's NbOfTxs
    qint64 tilisiirtoja = 0;  // its CdtTrfTxInf elements
};
Maksutiedostonsisalto sepa_LueMaksutiedosto(const QByteArray &tavut);
// "ryhmäotsikon tapahtumamäärä (NbOfTxs) on 5, mutta tiedostossa on 1 tilisiirto."
QString sepa_MaaranRistiriita(const Maksutiedostonsisalto &t);
// The pain.001.001.02 schema's complaints about the file, each with its line; empty when it meets
// the schema (compiled into the program).
QString sepa_Skeemavirheet(const QByteArray &tavut);

}  // namespace SEPA
