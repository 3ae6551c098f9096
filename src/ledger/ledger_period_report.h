#pragma once
// "Reskontran kausituloste": customer by customer, how each ledger balance moved in a period — the
// opening balance, every invoice, credit note, payment, used credit note, cash discount and advance
// payment dated in the period with the balance after it, and the closing balance; for all customers
// a totals block after the last one. The report is made in the table [Kausituloste] of the work
// file "~reskau1.tmp" of the private work folder and goes to paper, the clipboard or the screen.
//
// The report reads the open invoicing database (QmvAloitus::gLaskutustietokanta), even when another
// database is open as the ledger, and the names of the company's customer register; both are opened
// read-only and every customer number is bound. Amounts, balances and totals are whole cents.
//
// One customer's events are ordered by date; events of one date keep their order of making, an
// invoice before its payments. A customer whose events cannot be ordered (an empty or non-date
// event date) gets a message saying where to mend it and adds no line and no total; any other failure
// of one customer is reported and adds nothing either; the report goes on with the next customer.
#include "foundation/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

namespace Reskontrankausituloste {

enum class Kohde { Paperi, Leike, Ruutu };
enum class Jarjestys { Nimi, Asiakasnumero };

// The report of every customer of the ledger, in the order asked; an empty ledger gives no output.
// The dates are texts that the caller has checked to be dates.
void reka_KaikistaAsiakkaista(const QString &alku, const QString &loppu, Kohde kohde,
                              Jarjestys jarjestys = Jarjestys::Nimi);
// One customer's report, without the totals block; a number without ledger rows gives an empty report.
void reka_YhdestaAsiakkaasta(const QString &asiakasnumero, const QString &alku, const QString &loppu, Kohde kohde);

// Removes the report's work file (the main window of the ledger, when it unloads).
void poistaTyotiedostot();
// The work file of the report table.
QString raporttitiedosto();

// ---- the computation, without databases (tested alone) ----

// The fields of one ledger row that its events are made of.
struct Reskontrarivi {
    QString tila, laskuntunniste, laskunnumero;
    QVariant laskunPvm, suorituspaiva;  // [Laskun pvm], [Viimeisin suorituspäivä]
    QVariant laskutettu, suoritusta, kassaAlea, avoinna;
};

// One line of the report table: Asiakasnumero, [Asiakkaan nimi], Selite, Päiväys, Summa, Saldo.
// A field left Null stays an invalid QVariant.
struct Kausirivi {
    QVariant asiakasnumero, nimi;
    QString selite;
    QVariant paivays, summa, saldo;
};

// The six running totals of the all-customers report.
struct Yhteissaldot {
    VareZevYht2::Raha alussa, laskutus, suoritukset, kassaAlennukset, ennakot, lopussa;
};

// A customer's lines for the period alku–loppu (both included; the texts as typed go on the opening
// and closing lines), adding to `yhteensa`. Throws EiJarjestettavissa when an event date cannot be
// ordered; then nothing is added.
struct EiJarjestettavissa {
    int virhe;
    QString teksti;  // the error's own text
};
QList<Kausirivi> asiakkaanRivit(const QString &asiakasnumero, const QString &nimi,
                                const std::vector<Reskontrarivi> &rivit, const QString &alku, const QString &loppu,
                                Yhteissaldot &yhteensa);
// The totals block.
QList<Kausirivi> yhteissaldojenRivit(const Yhteissaldot &y);
// The message for a customer whose events cannot be ordered.
QString jarjestamattomanViesti(const QString &asiakasnumero, const QString &virheteksti);

}  // namespace Reskontrankausituloste
