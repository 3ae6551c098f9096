#pragma once
// The invoice lists on the list page frame: one line per ledger row (TulostaKasireskontraLista,
// with the cash-discount columns or, by "lasklist.oma", a wide customer column) or per invoice
// header with our reference (TulostaKasireskontraListaAf), and the total of the amounts as printed.
// The rows come from one query of the open invoicing database with the selection's values bound.
#include "journals/list_page_frame.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace LsTulosta {

// Which rows a list takes; every part given is required.
struct Listavalinta {
    enum class Tilat { Kaikki, Laskut, Kuitit };  // any; '1' to '3'; '5'
    Tilat tilat = Tilat::Kaikki;
    std::optional<QString> istunto;              // the work session's stamp
    std::optional<QDate> alku, loppu;            // the list's date, both ends included
    enum class Kuitit { Molemmat, EiKuitteja, VainKuitit };  // by the "K" at the end of the number
    Kuitit kuitit = Kuitit::Molemmat;
};

// The condition of the selection over a table whose date field is `pvmKentta` ("[Laskun pvm]" of
// Reskontra, "Päivämäärä" of Laskuotsikot), its values added to `arvot`; empty for no condition.
QString valinnanEhto(const Listavalinta &valinta, const QString &pvmKentta, QVariantList &arvot);

// The captions of the two headings (the ledger list's by the layout of "lasklist.oma").
QList<Listasarake> kasireskontranSarakkeet(bool leveaNimi);
QList<Listasarake> kasireskontranSarakkeetAf();
// Whether "lasklist.oma" asks for the wide customer column.
bool nimiLeveana();

void TulostaHeaderKasiresk(const QString &otsikko);
void TulostaHeaderKasireskAf(const QString &otsikko);

// The lists: "Ei tulostettavaa" for an empty selection; errors are reported (module "LsTulosta").
void TulostaKasireskontraLista(const QString &otsikko, const Listavalinta &valinta);
void TulostaKasireskontraListaAf(const QString &otsikko, const Listavalinta &valinta);

// The cash-sales list: one line per receipt, the name whole, the total the database's sum of the
// selection (so it may differ in the last decimal from the printed amounts).
QList<Listasarake> kateislistanSarakkeet();
void TulostaHeaderKateislista(const QString &otsikko);
void TulostaKateisLista(const QString &otsikko, const Listavalinta &valinta);
// The daily totals through the report engine: one line per stored date text, in date order, the
// amount captioned by the list kind ("LaskutusPaivittain" for invoices, else cash sales).
QString paivittaistenSarakkeet(const QString &listanLaji);
void TulostaKateisPaivittain(const QString &otsikko, const Listavalinta &valinta, const QString &listanLaji);

// The VAT breakdown list of the documents of the selection: its session stamp, its document dates
// and invoices or receipts (the states play no part); one call of ALV::alv_ErittelyLista.
void TulostaALVerittelyListaGeneerinen(const QString &otsikko, const Listavalinta &valinta);

// The ledger rows of the selection (name, number, date, amount) in the screen view, captioned
// "Laskutuslista <start> - <end>"; an empty selection: "Ei tulostettavia rivejä.".
void LaskutuslistaRuudulle(const Listavalinta &valinta);

}  // namespace LsTulosta
