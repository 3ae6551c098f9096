#pragma once
// The company's VAT rates and their default sales accounts: table AlvTilit of "perusalv.oma" in
// the company folder, its first filling from "perus.oma", the duplicate check, and the tools of a
// change of the general rate (the 25,5 % row, the safety copy of the register in use).
#include "platform/dao/Database.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace alvkannat {

// "perusalv.oma" of the company folder (ending in "/").
QString alvTietokannanPolku(const QString &yrityskansio);

// Opens "perusalv.oma", creating the file and the table AlvTilit when missing.
platform::dao::Database avaaAlvTietokanta(const QString &yrityskansio);

// Creates what is missing and, when the table is empty and "perus.oma" exists, seeds it from the
// KANTA1…7 / OLETUSTILI1…7 / OLETUSTILI0 keys, in one transaction. Errors reach the caller.
void alustaAlvTilit(const QString &yrityskansio);
// Tests: run before every row the filling adds (a throw aborts the filling).
extern std::function<void()> taytonKoukku;

// The first rate that stands on more than one row (an invalid QVariant for rows without a rate),
// or nothing when every rate is unique.
std::optional<QVariant> kahdestiEsiintyvaKanta(platform::dao::Database &db);
// A rate as the messages show it: "24", "25,5"; empty for a row without a rate.
QString kantaTekstina(const QVariant &prosentti);
// Shows the duplicate message and answers true when a rate stands twice.
bool ilmoitaKahdestiEsiintyvaKanta(const QString &yrityskansio);

// "Lisää rivi": the 25,5 row when there is none, else an empty row. False on an empty table
// (after the warning).
bool lisaaRivi(platform::dao::Database &db);

// Deletes the row of the rate after the question "POISTETAAN RIVI" (mode of "Poista rivi").
bool poistaKanta(platform::dao::Database &db, double prosentti, const QString &kysymys, const QString &otsikko);

// "<<== Lisää ALV 25,5% verokanta": the 25,5 row (taking the 24 % row's four-digit account),
// then the questions about the old rates 23, 13 and 9.
void lisaaAlv255(platform::dao::Database &db);

}  // namespace alvkannat
