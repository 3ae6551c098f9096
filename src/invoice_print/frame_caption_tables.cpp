/*
 * Holds the fixed captions of the preprinted invoice form and hands them out by form generation.
 * Each of the two functions picks one of two constant sets, built on the first call and then
 * shared by reference until the program ends, so callers can read them but not change them. The
 * three lists of a set run in parallel: one position means the same box in the labels, the Swedish
 * and the English captions. A caption added, dropped or moved in one list therefore has to be
 * added, dropped or moved in the other two.
 */
#include "invoice_print/frame_caption_tables.h"

namespace Lomakekehykset {

namespace {

// This list serves as the labels and as the default captions of both generations, so rewording an
// entry changes the label beside the box together with its default.
const QStringList kYlaosaSuomiRuotsi = {
    "LASKU FAKTURA", "Sivu", "Päivämäärä  Datum", "Laskun numero  Fakturans nummer", "Viitteenne  Er referens",
    "Asiakasnumero  Kundnummer", "Viitteemme  Vår referens", "Toimitus  Leverans", "Maksuehdot  Betalningsvillkor",
    "Eräpäivä  förf.dag", "Huomautusaika  Anmärkningstid", "Viivästyskorko  Dröjsmålsränta",
    "VIITENUMERO  REFERENSNUMMER", "YHTEENSÄ", "TOTALT", "EUR"};

const QStringList kYlaosaSuomiEnglanti = {
    "LASKU INVOICE", "Sivu Page", "Päivämäärä  Date", "Laskun numero  Invoice Number", "Viitteenne  Your reference",
    "Asiakasnumero  Customer number", "Viitteemme  Our reference", "Toimitus  Terms of delivery",
    "Maksuehdot  Payment due", "Eräpäivä  due date", "Huomautusaika  Remark time", "Viivästyskorko  Overdue fine%",
    "VIITENUMERO  INVOICE REFERENCE NUBER", "YHTEENSÄ", "TOTAL", "EUR"};

// Eight captions differ from the list above, only in capitals: "Your reference" there is "Your
// Reference" here. The order is the same, so a position means the same box in both generations.
const QStringList kYlaosaSuomiEnglanti2008 = {
    "LASKU INVOICE", "Sivu Page", "Päivämäärä  Date", "Laskun numero  Invoice Number", "Viitteenne  Your Reference",
    "Asiakasnumero  Customer Number", "Viitteemme  Our Reference", "Toimitus  Terms of Delivery",
    "Maksuehdot  Payment Due", "Eräpäivä  Due Date", "Huomautusaika  Remark Time", "Viivästyskorko  Overdue Fine%",
    "VIITENUMERO  INVOICE REFERENCE NUBER", "YHTEENSÄ", "TOTAL", "EUR"};

}  // namespace

// The sets copy the lists above when first asked for, so this must not be called from the
// initializer of a global in another source file, where those lists may not be built yet.
const Tekstisarja &ylaosa(bool sarja2008)
{
    static const Tekstisarja kansallinen{kYlaosaSuomiRuotsi, kYlaosaSuomiRuotsi, kYlaosaSuomiEnglanti};
    static const Tekstisarja uusi{kYlaosaSuomiRuotsi, kYlaosaSuomiRuotsi, kYlaosaSuomiEnglanti2008};
    return sarja2008 ? uusi : kansallinen;
}

const Tekstisarja &tilisiirto(bool sarja2008)
{
    // Labels such as "(7)" and "(11)" give the one-based position of a box whose caption is empty
    // in both language sets. The empty strings and the "." entries have to stay, since they hold
    // the places that keep "Viitenro" at position 22 in all three lists.
    static const Tekstisarja kansallinen{
        {"Saajan", "tilinumero", "Mottagarens", "kontonr", "Saaja", "Mottagare", "(7)", "(8)", "Maksaja", "Betalare",
         "(11)", "(12)", "Allekirjoitus", "Underskrift", "Tililtä nro", "Från konto nr", "TILISIIRTO GIRERING",
         "selite 1", "selite 2", "selite 3", "selite 4", "Viitenro", "Ref.nr", "Eräpäivä", "Förf.dag", "EUR", "PANKKI",
         "BANKEN"},
        {"Saajan", "tilinumero", "Mottagarens", "kontonr", "Saaja", "Mottagare", "", "", "Maksaja", "Betalare", "", "",
         "Allekirjoitus", "Underskrift", "Tililtä nro", "Från konto nr", "TILISIIRTO GIRERING",
         "Maksu välitetään saajalle vain Suomessa Kotimaan maksujenvälityksen yleisten",
         "ehtojen mukaisesti ja vain maksajan ilmoittaman tilinumeron perusteella.",
         "Betalningen förmedlas endast till mottagaren i Finland enligt Allmänna villkor för",
         "inrikes betalningsförmedling och endast till det kontonummer betalaren angivit.", "Viitenro", "Ref.nr",
         "Eräpäivä", "Förf.dag", "EUR", "PANKKI", "BANKEN"},
        {"Saajan", "tilinumero", "Beneficiary", "bank account", "Saaja", "Beneficiary", "", "", "Maksaja", ".", "", "",
         "Allekirjoitus", "Signature", "Tililtä nro", ".", "TILISIIRTO - PAYMENT INSTRUCTION",
         "Maksu välitetään saajalle vain Suomessa Kotimaan maksujenvälityksen yleisten",
         "ehtojen mukaisesti ja vain maksajan ilmoittaman tilinumeron perusteella.",
         "Please refer to your bank for instructions", ".", "Viitenro", "Ref.number", "Eräpäivä", "Due date", "EUR",
         "PANKKI", "BANK"}};
    // The two languages fill the "selite" boxes differently. The Swedish set leaves 1 and 2 empty
    // and starts its text in "selite 3", while the English set leaves only 1 empty and starts in
    // "selite 2", ending with two "." entries. Both thus reach "PANKKI" at position 30.
    static const Tekstisarja uusi{
        {"Saajan", "tilinumero", "Mottagarens", "kontonummer", "Saaja", "Mottagare", "Maksajan", "nimi ja", "osoite",
         "Betalarens", "namn och", "adress", "Alle-", "kirjoitus", "Underskrift", "Tililtä nro", "Från konto nr",
         "TILISIIRTO GIRERING", "Viitenro", "Ref.nr", "Eräpäivä", "Förf.dag", "Euro", "selite 1", "selite 2",
         "selite 3", "selite 4", "selite 5", "selite 6", "PANKKI BANKEN"},
        {"Saajan", "tilinumero", "Mottagarens", "kontonummer", "Saaja", "Mottagare", "Maksajan", "nimi ja", "osoite",
         "Betalarens", "namn och", "adress", "Alle-", "kirjoitus", "Underskrift", "Tililtä nro", "Från konto nr",
         "TILISIIRTO GIRERING", "Viitenro", "Ref.nr", "Eräpäivä", "Förf.dag", "Euro", "", "",
         "Maksu välitetään saajalle maksujenvälityksen ehtojen mukaisesti ja vain",
         "maksajan ilmoittaman tilinumeron perusteella",
         "Betalningen förmedlas till mottagaren enligt villkoren för betalnings-",
         "förmedling och endast till det kontonummer betalaren angivit", "PANKKI BANKEN"},
        {"Saajan", "tilinumero", "Beneficiary", "Bank Account", "Saaja", "Beneficiary", "Maksajan", "nimi ja", "osoite",
         ".", ".", ".", "Alle-", "kirjoitus", "Signature", "Tililtä nro", ".", "TILISIIRTO - PAYMENT INSTRUCTION",
         "Viitenro", "Ref.Number", "Eräpäivä", "Due Date", "Euro", "",
         "Maksu välitetään saajalle maksujenvälityksen ehtojen mukaisesti ja vain",
         "maksajan ilmoittaman tilinumeron perusteella", "Please refer to your bank for instructions", ".", ".",
         "PANKKI BANK"}};
    return sarja2008 ? uusi : kansallinen;
}

}  // namespace Lomakekehykset
