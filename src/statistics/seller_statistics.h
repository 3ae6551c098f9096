#pragma once
// The seller statistics: what one seller, or every seller in turn, sold in a period, product by
// product with the margin or invoice by invoice, and what was paid on the seller's invoices. The
// seller of an invoice is its Viitteemme; there is no seller register, and every seller is the set
// of the Viitteemme values of all invoices, whatever their date.
#include "statistics/margin_rules.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace Tilasto {

class Tyotietokanta;

// The menu commands "M&yyjän myynti tuotteittain...", "Myyjän myynti &laskuittain..." and
// "Su&oritukset myyjittäin...": each asks in its frmTilastoMyyja and outputs for the seller typed,
// or for every seller in turn (to the printer or to files).
void MyyjanMyyntiTuotteittain();
void MyyjanMyyntiLaskuittain();
void SuorituksetMyyjittain();

// One seller's run. `myyja` is compared with Viitteemme ignoring case; in the two sales statistics
// a text holding "*" or "?" is a pattern.
struct MyyjanValinnat {
    QDate alkaen, paattyen;
    QString myyja;
    std::optional<QString> tuoteryhma;  // by product: one group (a pattern with "*" or "?"), or every one
};

// The column lists of the three results.
inline constexpr const char *kMyyjaTuotteittainMuodot = "v;v;v;r;.;# ##0.00;r;# ##0.00;y";
inline constexpr const char *kMyyjaLaskuittainOtsikot = "LsTunn;Lsno;Pvm;Asno;Asiakas;Veroton";
inline constexpr const char *kMyyjaLaskuittainLeveydet = "0;2.5;2.5;2;5;3";
inline constexpr const char *kMyyjaLaskuittainMuodot = "v;v;v;v;v;# ##0.00";
inline constexpr const char *kSuorituksetOtsikot = ";;Asno;Lsno;LsPvm;Eräpäivä;Suorituspäivä;Suoritus";
inline constexpr const char *kSuorituksetLeveydet = "0;0;2;2;2;2;2;3";
inline constexpr const char *kSuorituksetMuodot = "v;v;v;v;v;v;v;# ##0.00";

// The sellers of the invoicing database: its distinct Viitteemme values (a Null one as a Null
// QVariant), in the grouping's order.
QVariantList myyjat(const QString &laskutustietokanta);

// By product: the period's rows and headers copied, each discounted invoice's net amounts scaled
// by Loppusumma / its rows' gross sum (only [netto mk], only when Loppusumma, the sum and [Ale mk]
// are all non-zero; else by 1), each rounded to cents. Once per run.
void valmisteleMyyjanTuotteet(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                              const QDate &alkaen, const QDate &paattyen, Ostohintaperuste peruste);
// Then for each seller the result zzMyyjanTuotteet (Koodi, Ryhmä, Nimike, Ostohinta, [m kpl],
// [veroton yht], katePerKpl, [kate yht], [kate%]): one line per product number with the group and
// name of its first row (lowest invoice id, then row order), the purchase price without VAT by the
// basis, the margins rounded half up; a product missing from the register has them empty, as has
// a zero quantity or net sum its margin per unit or per cent.
void laskeMyyjanTuotteet(Tyotietokanta &tyo, const MyyjanValinnat &valinnat);
QString myyjanTuotteetKysely();

// By invoice: the period's headers with their stored VAT breakdown copied once per run, then for
// each seller the result zzMyyjanLaskut: one line per invoice with a breakdown, ordered by the id
// read as a number, its net total the breakdown's bases.
void valmisteleMyyjanLaskut(Tyotietokanta &tyo, const QString &laskutustietokanta, const QDate &alkaen,
                            const QDate &paattyen);
void laskeMyyjanLaskut(Tyotietokanta &tyo, const MyyjanValinnat &valinnat);
QString myyjanLaskutKysely();

// Payments: the ledger rows whose latest payment date lies in the period, with their headers,
// copied once per run; the seller's lines are then read by myyjanSuorituksetKysely with the seller
// bound (equality, no pattern).
void valmisteleSuoritukset(Tyotietokanta &tyo, const QString &laskutustietokanta, const QDate &alkaen,
                           const QDate &paattyen);
QString myyjanSuorituksetKysely();

}  // namespace Tilasto
