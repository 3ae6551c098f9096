#pragma once
// The ledger's view tables. Each list window of the ledger shows a small table made afresh in a
// work file of the private temporary folder from the Reskontra rows of the ledger database: the
// rows the view takes, their columns renamed with a "z" prefix, and the columns the view adds
// (overdue days, interest). Each table is made with a handful of set-based statements, every value
// bound; the ledger database is only read.
//
//   table                 work file                columns
//   [Avoimet laskut]      "rsavdb.tmp" (the main window), "rsaadb.tmp" (one customer): kAvoimetSarakkeet
//   [Erääntyneet laskut]  "rserdb.tmp"             kEraantyneetSarakkeet
//   [Myöhässä maksetut]   "rsmydb.tmp", "rsmadb.tmp"  kMaksetutSarakkeet
//   [Suoritukset]         "rssudb.tmp"             kSuorituksetSarakkeet (+ zLaskuntunniste in the period view)
#include "platform/dao/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace RsNayta {

// A number text in machine form: every blank dropped, every comma a point ("1 234,50" gives
// "1234.50", "" gives ""). It does not check that the result is a number.
QString yleisValString(const QString &teksti);

// The ledger settings a view reads each time it is built.
struct Nakymaasetukset {
    QString kasittelypaiva;  // KÄSITTELYPÄIVÄ as written ("d.m.yyyy")
    double korkoprosentti = 0;
    int toleranssi = 0;      // the leading number of ERÄPÄIVÄTOLERANSSI, 0 when none
};
// From "rsperus.oma"; KÄSITTELYPÄIVÄ that is no date raises 13 with a Finnish description, and so
// does an interest rate that is no number (only where `korko` is asked for).
Nakymaasetukset lueNakymaasetukset(bool korko = false);

// The work file of a view in the private temporary folder.
QString nakymatiedosto(const QString &nimi);
// A fresh work file, holding the view's empty table when one is named (the builders that make
// their tables themselves name none): an existing file is removed first, except when `uudelleen`
// (the main window's file), whose table is then only emptied.
platform::dao::Database luoNakymakanta(const QString &polku, const QString &taulu = QString(),
                                        const QStringList &sarakkeet = {}, bool uudelleen = false);

// The column names of a table's definitions ("[zAvoinna mk] DOUBLE" gives "[zAvoinna mk]").
QStringList sarakkeidenNimet(const QStringList &maaritykset);

extern const QStringList kAvoimetSarakkeet;
extern const QStringList kEraantyneetSarakkeet;
extern const QStringList kMaksetutSarakkeet;
extern const QStringList kSuorituksetSarakkeet;

// [Avoimet laskut]: rows open, partly paid or advances (Tila 1, 2, 7); without `nollasummaiset`
// only those still open (an amount other than 0); with `asiakas` only that customer's, never
// zero-sum. zYlipäiviä: the days from the due date to the processing date, at least 0; empty for a
// due date that is no date.
void taytaAvoimet(platform::dao::Database &kanta, const QString &reskontra, const Nakymaasetukset &s,
                  bool nollasummaiset, const std::optional<QString> &asiakas = std::nullopt);

// [Erääntyneet laskut] from the work table [Avoimet laskut]: open and partly paid (no advances)
// whose due date is before the processing date, zYlipäiviä at least 1. A due date that is neither
// empty nor a date stops the build: the message to show is returned, nothing is copied.
std::optional<QString> taytaEraantyneet(platform::dao::Database &kanta, const QString &reskontra,
                                        const Nakymaasetukset &s);

// [Myöhässä maksetut] from the work table [Maksetut]: history copies, paid and partly paid rows
// (Tila 4, 3, 2) whose payment date lies in the period (both ends included) and is after the due
// date; rows whose dates are no dates are left out. zYlipäiviä: the days from the due date to the
// payment; [zKorko mk]: rate × payment × days / 36500, 0 when negative or within the grace days.
void taytaMyohassaMaksetut(platform::dao::Database &kanta, const QString &reskontra, const Nakymaasetukset &s,
                           const QString &alku, const QString &loppu,
                           const std::optional<QString> &asiakas = std::nullopt);

// The rows of the late-paid views in the order of their payment dates as dates (2.1.2005 before
// 15.1.2005).
extern const QString kMyohassaMaksetutLahde;

// [Suoritukset]: payments booked in the period (Tila 4, 3, 2 with the amount received at that
// booking) and advances received (Tila 7, the open amount negated), of one customer (a non-empty
// `asiakas`) or to one account (`tili`). The period view carries zLaskuntunniste as well.
void taytaSuoritukset(platform::dao::Database &kanta, const QString &reskontra, const QString &alku,
                      const QString &loppu, const QString &asiakas, const std::optional<QString> &tili);

// The order of the main window's list, from "avjarj.oma" of the company folder: the ORDER BY
// clause ("ORDER BY CDate([zEräpäivä])" when there is no file or no known field).
QString avointenJarjestys();
// The zero-sum choice of "nollavoi.oma".
bool nollasummaisetAvoimiin();
// The order clause that the table can be read in: a date order over a table holding a date that
// is empty or no date falls back to the stored order (an empty clause).
QString kaytettavaJarjestys(platform::dao::Database &kanta, const QString &taulu, const QString &jarjestys);

// The sum of a money column as the sum panels show it: each amount to the cent as shown, summed
// exactly, "### ### ##0.00" in Finnish form; empty over no rows.
QString nakymanSumma(platform::dao::Database &kanta, const QString &taulu, const QString &sarake);
// The sums of several columns in one reading of the table.
QStringList nakymanSummat(platform::dao::Database &kanta, const QString &taulu, const QStringList &sarakkeet);

// A statement of a directly bound view and its bound values.
struct Lahde {
    QString sql;
    QVariantList arvot;
};
// Every ledger row, newest invoice id first; one customer's rows alike; one invoice's in stored order.
Lahde kaikkiLahde();
Lahde asiakkaanKaikkiLahde(const QString &asiakasnumero);
Lahde laskunTapahtumatLahde(const QString &laskuntunniste);
// The invoices of a period (Tila 1, 2, 3) by the leading number of the invoice number, or with
// `saldot` the sums per customer largest first; `postiennakot` only the cash-on-delivery invoices
// (due "31.12.2900").
Lahde laskutetutLahde(const QString &alku, const QString &loppu, bool saldot, bool postiennakot);

}  // namespace RsNayta
