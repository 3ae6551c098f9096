#pragma once
// The run of "Tulostetaan laskut eKirje-muotoon": the stored invoices of a number range as letters
// of the eKirje print stream (one per invoice), written whole into `txtTiedosto` at the end, then
// opened in the editor or handed to the transfer command. Reads the open invoicing database and the
// customer register; writes nothing back.
//
// The invoices are read with a few set-based queries over the range: the headers whose number is a
// plain integer within it, their rows, their current ledger rows (history copies, Tila '4', are not
// counted) and the ids shared by more than one header. A run that stops (a shared id, Cancel at the
// missing-ledger question, an error) leaves an older file as it was.
#include "letters/ekirje_invoice_letter.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <functional>
#include <optional>

namespace XmleKirje {

// The window's settings of a run.
struct Ajo {
    QString eka, vika;  // `txtEkaLsno`, `txtVikaLsno` as typed
    QString tiedosto;   // `txtTiedosto` as typed
    eKirje::Palvelutiedot palvelu;
    Kirjeasetukset kirje;  // the window's fields; the run adds the company's settings
    bool eiVerkkolaskulaisia = false;
    eKirje::Toimenpide toimenpide = eKirje::Toimenpide::Muistio;
    QString komento;
};

// The company's settings of the letters: the basic settings, the column headings of the printed-row
// column file and the bank-barcode version.
void lueYrityksenAsetukset(Kirjeasetukset &asetukset);

// Why a run did not start: the field to focus.
// Keskeytetty: the user stopped the run in its progress window; the old stream file stays.
enum class Keskeytys { Tiedosto, Vali, Muu, Keskeytetty };

struct Ajotulos {
    std::optional<int> kirjeita;  // set when the file was written
    Keskeytys keskeytys = Keskeytys::Muu;
};

// What a run reads of the invoicing database for a number range: the headers (fields by
// `otsikkonimet`) in number order, and by invoice id the rows, the current ledger rows
// (id, [Kassa-ale pvm], [Kassa-mk]) and the VAT breakdown; the ids of more than one header.
struct Laskujoukko {
    QStringList otsikkonimet;
    QList<QVariantList> otsikot;
    QHash<QString, QList<Tuoterivi>> rivit;
    QHash<QString, QList<QVariantList>> reskontra;
    QHash<QString, QList<Alvrivi>> alv;
    QSet<QString> jaetut;
};
Laskujoukko lueLaskut(double eka, double vika);

// frmXmleKirje.cmdOK_Click from its checks on: the empty path and the missing folder stop before
// `tallennaAsetukset` is called; a reversed range after it. The summary message "Tallennettu …"
// ends a run that wrote the file.
Ajotulos TulostaLaskut(Ajo ajo, const std::function<bool()> &tallennaAsetukset);

// The message of a shared invoice id.
QString tunnisteVirhe(const QString &laskuntunniste);

}  // namespace XmleKirje
