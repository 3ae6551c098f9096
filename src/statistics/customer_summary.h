#pragma once
// The customer summary: for every customer with invoice rows in a period, the net and gross sales
// and the margin of the period beside the customer's open balance in the sales ledger and the
// part of it due before a given day; limited to a customer-number range, sorted by name, sales,
// margin, open or overdue balance, and cut to a number of customers or of printed pages (rows tied
// with the last one taken come along).
//
// The margin either ignores invoice discounts (quick: the register's purchase price, divided by
// the row's own VAT per cent when the prices include VAT, each row's margin rounded to cents) or
// takes them into account (each invoice's margin factor, the register's VAT per cent, unrounded).
#include "statistics/margin_rules.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace Tilasto {

class Tyotietokanta;

// The menu command "Asiakasy&hteenveto...".
void Asiakasyhteenveto();

struct AsiakasyhteenvedonValinnat {
    enum class Jarjestys { Aakkos, Ostos, Kate, Avoinna, Eraantynyt };
    QDate alkaen, paattyen;
    QDate eraantymispaiva;                          // a ledger row due before it is overdue
    std::optional<std::pair<double, double>> asnot;  // customer numbers read as numbers, both included
    bool alennukset = false;                         // invoice discounts taken into account
    Jarjestys jarjestys = Jarjestys::Aakkos;
    int enintaan = 0;  // customers taken (with the ties of the last); 0 for every customer
};

// Computes zzAsiakasyhteenveto (asiakasnumero, nimi, veroton, verollinen, kate, avoinna,
// erääntynyt) in the work database; the sums are shown to the cent.
void laskeAsiakasyhteenveto(Tyotietokanta &tyo, const QString &laskutustietokanta, const QString &tuotteet,
                            const QString &asiakkaat, const AsiakasyhteenvedonValinnat &valinnat,
                            Ostohintaperuste peruste);

// The result sorted and cut as chosen.
QString asiakasyhteenvetoKysely(const AsiakasyhteenvedonValinnat &valinnat);

}  // namespace Tilasto
