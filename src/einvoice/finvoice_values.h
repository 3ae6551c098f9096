#pragma once
// The value forms of the message body: amounts, rates, quantities, per cents and dates, and the
// reading of stored fields.
#include <QString>
#include <QVariant>

namespace FinvoiceYhteiset {

// A stored number (Null and text that is no number give 0) and a stored text (Null gives "").
double luku(const QVariant &arvo);
QString teksti(const QVariant &arvo);

// Amount: rounded to the cent by the money rounding, decimal comma, no grouping ("1234,50", "-124,00").
QString rahana(double x);
// Rate with decimals "#0.0##": one to three decimals (24 gives "24,0", 7.125 "7,125").
QString kantana(double x);
// Per cent "#0.###": no decimals for a whole number, else up to three ("12,5").
QString prosenttina(double x);
// Plain number: decimal comma, no trailing zeros ("2,5", "10").
QString lukuna(double x);
// A stored date "d.m.yyyy" as eight digits year, month, day; "" when the text is no date.
QString pvmFinvoice(const QString &pvm);

}  // namespace FinvoiceYhteiset
