#pragma once
// The rows of the billing journal, made in memory from what the run read of the invoicing database:
// one voucher per invoice (or one for the whole period) in the chosen booking mode, every voucher
// checked to balance to the cent before anything is written.
#include "foundation/money.h"
#include "journals/vat_account_table.h"
#include "journals/voucher_file.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace LsTulosta {

enum class Kirjaustapa {
    Ei,                         // no option chosen: no rows
    LaskukohtainenAlv,          // "laskukohtainen alv"
    EnsinLaskutSittenAlvt,      // "ensin laskut, sitten alv:t"
    Tuoteriveittain,            // "tuoteriveittäin"
    TileittainLaskukohtaisesti  // "tileittäin laskukohtaisesti"
};

// One line of the period's VAT breakdown (per invoice and rate, scaled to the invoice's total).
struct ErittelyRivi {
    QString laskuntunniste, lsno, lspvm, asno;
    double alvPros = 0;
    VareZevYht2::Raha peruste, vero, verollinen;
};

struct Laskuotsikko {
    QString laskuntunniste, laskunnumero, paivamaara, laskutusnimi;
    VareZevYht2::Raha loppusumma;
};

// One product row as the product-row mode books it; Null values stay invalid.
struct Tuoterivi {
    QString nimike, tuoteryhma, kpTili;
    QVariant yhteensa, netto, alvPros, brutto;
};

// The gross sum of one invoice's product rows on one account (tileittäin).
struct Tiliryhma {
    QString tili;
    double summa = 0;
};

struct Laskutuspaivakirjanaineisto {
    QList<ErittelyRivi> erittely;                     // in the breakdown's order
    QHash<QString, Laskuotsikko> otsikot;             // the period's headers by id
    QList<Laskuotsikko> otsikotJarjestyksessa;        // by date, then number (product-row mode)
    QHash<QString, QList<Tuoterivi>> tuoterivit;      // by id, in table order (product-row mode)
    QHash<QString, double> bruttosummat;              // Sum([brutto mk]) by id; missing: Null
    QHash<QString, QList<Tiliryhma>> positiiviset;    // gross > 0 by account (tileittäin)
    QHash<QString, QList<Tiliryhma>> negatiiviset;    // gross < 0 by account (tileittäin)
    QHash<QString, QString> asiakkaidenNimet;         // customer register: Numero -> Nimi
    AlvTilitaulu alvTilit;
};

struct Laskutuspaivakirjanasetukset {
    Kirjaustapa tapa = Kirjaustapa::Ei;
    qint64 ekaTositenumero = 0;
    QString tositelaji;
    QString myyntisaamiset;  // R
    QString kateismyynti;    // C
    QDate alku, loppu;
    bool kustannuspaikaksiRyhma = false;  // chkKustp
    bool nollalaskut = false;             // the zero-invoice setting
};

struct Laskutuspaivakirjantulos {
    QList<Paivakirja::Tositerivi> rivit;
    std::optional<qint64> seuraavaTositenumero;  // the number to save; none: the saved one stays
    QString pysaytys;                            // why nothing may be written; empty when all is well
                                                 // (a missing account, a voucher that does not balance)
    QStringList tilittomat;                      // invoices whose rows without an account went to ""
};

// The accounts a journal lacks, named together: "Verokannoilta 25,5 % ja 13,5 % puuttuu myyntitili.
// Korjaa alv-tili-tiedot. Myyntisaamiset -tili puuttuu. Päiväkirjaa ei muodostettu." (the rates
// highest first); empty when nothing is missing.
QString tilienPuutteet(QList<double> kannat, bool myyntisaamiset, bool kateismyynti);

// The customers the run must name from the register: those of the breakdown's invoices whose
// header is missing or has no billing name.
QStringList nimettavatAsiakkaat(const Laskutuspaivakirjanaineisto &a, Kirjaustapa tapa);

Laskutuspaivakirjantulos muodostaLaskutuspaivakirja(const Laskutuspaivakirjanaineisto &a,
                                                    const Laskutuspaivakirjanasetukset &s);

}  // namespace LsTulosta
