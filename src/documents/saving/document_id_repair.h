#pragma once
// Repairs of the document ids of an invoicing database, run from the company list on a chosen file.
// Each repair is one transaction: a failure is reported and leaves the database as it was.
//
// TaydennaLaskuntunnisteet gives the rows without a Laskuntunniste an id consistent with the other
// tables. The master is the one of Laskuotsikot, Reskontra and Tuoterivit that holds the largest id
// (the earlier on a tie; Laskuotsikot with a counter of 0 when none holds one); its id-less rows
// take the next ids by Laskunnumero (text order, rows of one number share the id, a row without a
// number gets one of its own), and the id-less rows of the two other tables take the id of the
// first master row of their number. A number missing from the master is told row by row ("Pulma: ")
// once the repair is stored, and those rows keep their empty id.
//
// NumeroiReskontratunnisteet writes 1, 2, 3 … into Reskontratunniste in the order of the numeric
// value of Laskuntunniste (rows of one document in table order).
//
// KorjaaTunnisteet makes the invoice number the id of every document: see its declaration.
#include <QString>
#include <functional>

namespace LsTiedosto {

void TaydennaLaskuntunnisteet(const QString &tietokanta);
void NumeroiReskontratunnisteet(const QString &tietokanta);

// Progress of KorjaaTunnisteet: the phase text for the wait window's label, and a row counter.
struct KorjauksenEdistyminen {
    std::function<void(const QString &)> vaihe;
    std::function<void(int)> laskuri;
};

// The title of the list of numbers with several ids.
QString tuplatunnisteidenOtsikko();
// The question shown when such numbers are found (Yes paper, No screen, Cancel nothing).
QString tuplatunnisteidenKysymys();

// First lists the invoice numbers that occur with more than one distinct Laskuntunniste in
// Reskontra (advance payments "ENSU" left out), Tuoterivit, Laskuotsikot or [ALV-erittely uusi];
// when there are any, nothing is changed and the list is printed, shown in the notepad
// ("~tunnist.tmp" in the private work folder) or not at all, as the user answers. Otherwise sets
// Laskuntunniste to the number (Lsno in the VAT breakdown) on every row not numbered "ENSU",
// renumbers Reskontratunniste from "0" in the order of its old value, and gives each "ENSU" ledger
// row a new id above the largest id of the four tables. A database without [ALV-erittely uusi]
// fails in the check and is reported, unchanged.
void KorjaaTunnisteet(const QString &tietokanta, const KorjauksenEdistyminen &edistyminen = {});

}  // namespace LsTiedosto
