#pragma once
// The maintenance contracts of the maker's internal mode: the contracts database (table osokone,
// one record a contract), read only; the queue file "ypjono.txt" of a year's invoices in the
// version-less layout of the invoice text import; the contract codes of the code test; the month
// counts and the contract year's reference texts.
//
// A contract code c stands for the product "Y" + c of the company's product register.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace Yllapitosopimukset {

struct Sopimus {
    QString avain;     // the customer number
    QString nimi;      // the queue file's order
    QString koodit;    // YP_OHJ: the contract codes, blank-separated
    QString alku;      // YP_PVM: decides how many months are invoiced
    QString numero;    // YP_SOP_NRO: our reference of the invoice
    QString yTunnus;   // your reference as "Y-tunnus:" + it
    QString poikkeus;  // YP_laskupoikkeus: not empty, no invoice in the queue file
};

// The contracts database gSopimustietokanta, opened read-only. A missing, unreadable or foreign
// file is told to the user by name (the result is then nullopt); other errors are raised.
// Every contract, ordered by Nimi.
std::optional<QList<Sopimus>> kaikkiSopimukset();
// The contract of a customer number compared as a number (as text when it is none); nullopt
// when there is none, also when the database could not be read (told).
std::optional<Sopimus> asiakkaanSopimus(const QString &numero);

// Months invoiced by the contract start text: "02-yy" 11, "03-yy" 10, "04-yy" 9, otherwise 12.
// The row fetch reads the year "05", the queue file "07" (the two runs were set for their years).
enum class Kuukausitaulu { Rivihaku, Jono };
int kuukaudet(const QString &alku, Kuukausitaulu taulu);

// The non-empty words among the first `paikkoja` words split at single blanks, each trimmed.
QStringList sanat(const QString &koodit, int paikkoja);

// The queue file's lines: per included contract (no exception, some code) a document of 13 + 13 +
// 3 lines, a look-up row of 14 lines for each code among the first 30 words, and "*". A test run
// stops after the fourth included contract. `edistys` hears each included contract's count.
struct Jono {
    QStringList rivit;
    int laskuja = 0;
};
Jono jononRivit(const QList<Sopimus> &sopimukset, bool testiajo,
                const std::function<void(int laskuja)> &edistys = {});
// "ypjono.txt" of the company folder.
QString jononPolku();
// Written whole (temporary file and rename), ANSI, CR LF.
void kirjoitaJono(const QString &polku, const Jono &jono);

// The distinct codes of the contracts with codes (first 120 words of each, upper-cased) in the
// order first seen, with their counts over all contracts; at most 100 kept, the rest counted.
struct Koodilista {
    QList<std::pair<QString, int>> koodit;
    int poisjaaneet = 0;
};
Koodilista koodilista(const QList<Sopimus> &sopimukset);
// "code - count" CR LF per code.
QString leikepoydanTeksti(const Koodilista &lista);

// Our reference and the delivery text of the contract year: the current year until the end of
// March, the next one from April on.
std::pair<QString, QString> sopimusvuodenViitteet(const QDate &paiva);

}  // namespace Yllapitosopimukset
