#pragma once
// The demo's text-import files, for the entry window's text-import commands.
#include <QString>

namespace luoyritys {

// Writes into the data root `juuri`: "tuonti_laskut.txt", a version 1.5 (UTF-8) invoice file of two
// invoices for new customers "Åke Ström" and "Łukasz Nowak" (look-up rows, a full row, and the
// unknown product code "999"), and "tuonti_tilaukset.txt", an order file of two orders of the
// register's customers 1003 and 1006 (a look-up row, a full row, the unknown code "998").
// A file already there is left as it is. True unless a write failed (reported).
bool luoEsittelytuonnit(const QString &juuri);

// Writes "asiakkaat.csv" (Windows-1252, no heading line) into the company folder: three customers
// in the register's column order (Nimi, Lisänimi, Osoite, Paikka, Puhelin, Numero), the first of
// them the register's 1001 with a new address, one name with quotes. A file already there is left
// as it is. True unless the write failed (reported).
bool luoEsittelyCsv(const QString &kansio);

// Writes into the data root `juuri` the register files of older programs that the register's
// merge commands read: "asiakas.kto" (three DOS customer cards, cp850), "tuote.kt2" (two DOS
// product cards of twelve lines, laid out as the product import's starting map reads them) and the
// Pellaro customer register "aska$oma.rek" (definition: Nimi, Osoite, Paikka, Puhelin) with its
// data file "aska$rek.rek" (two records). A file already there is left as it is. True unless a
// write failed (reported).
bool luoEsittelykortistot(const QString &juuri);

}  // namespace luoyritys
