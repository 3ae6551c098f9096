#pragma once
// The margin arithmetic every margin statistic shares: the net purchase price by the company's
// purchase-price basis, a row's margin, the margin percentages of a group and of a product, and the
// average margin of a result with its printed line. Sums are taken in whole cents of amounts
// already rounded, so that no binary remainder shows in a percentage.
#include <QString>
#include <QVariant>

namespace Tilasto {

// Whether the purchase prices (Ostohinta) of the product register are without or with VAT.
enum class Ostohintaperuste { Netto, Brutto };

// The purchase price without VAT: the price itself for Netto, price * 100 / (100 + VAT %) for
// Brutto (124.00 at 24 % gives 100).
double nettoOstohinta(double ostohinta, double alvProsentti, Ostohintaperuste peruste);

// A row's margin: net amount - net purchase price * quantity, rounded half up to cents.
double rivinKate(double netto, double nettoOstohinta, double maara);

// An invoice's or a seller's margin per cent: KaksDes(100 * margin / net sales); 0 when either is
// empty (Null) or the net sales are 0.
double ryhmanKateprosentti(const QVariant &kate, const QVariant &netto);

// A product's margin per cent: 100 * margin / net sales rounded half up to one decimal; 0 when the
// net sales are 0.
double tuotteenKateprosentti(double kateYht, double verotonYht);

// The average margin from a result's sums: KaksDes(100 * margin / net sales); 0 without rows, when
// either sum is empty (Null) or the net sales are 0.
double keskikate(qint64 rivit, const QVariant &verotonYht, const QVariant &kateYht);
// "Keskikate: " + the value as a plain number with the decimal comma + " %" ("Keskikate: 37,5 %").
QString keskikatteenRivi(double arvo);

// The average margin of a result: the net sales and margins of every result row summed in cents.
class Keskikate {
public:
    // One result row's net sales and margin (Null: not summed).
    void lisaa(const QVariant &veroton, const QVariant &kate);
    // KaksDes(100 * margin / net sales); 0 without rows, when either sum is empty or the net sales are 0.
    double arvo() const;
    // "Keskikate: " + the value as a plain number with the decimal comma + " %" ("Keskikate: 37,5 %").
    QString rivi() const;

private:
    int m_rivit = 0;
    bool m_verotonta = false, m_katetta = false;
    qint64 m_veroton = 0, m_kate = 0;  // cents
};

}  // namespace Tilasto
