#pragma once
// The settings the row arithmetic, the totals and the reference number read. Every reader reads
// its file anew at each call, so an edit in a settings dialog counts at the next computation.
//
// The dialog-held settings live in the dialogs' form values files in the company folder; a reader
// takes a control's stored value, or the value the dialog shows before anything is stored when the
// file or the line is missing.
#include <QString>

namespace LsLaskunSyotto {

// The stored value of a control in a form values file of the company folder (the file name as
// the dialog writes it); `oletus` when the file or the control's line is missing.
QString lomakkeenArvo(const QString &tiedosto, const QString &ohjain, const QString &oletus = QString());
// A check box or option button of a form values file is set ("1", "True" or "Tosi").
bool lomakkeenValinta(const QString &tiedosto, const QString &ohjain);

// Where the net unit price of a row is computed from (frmNettoAhinta).
enum class NettoAhinnanLahde { Ahinnasta, RiviVerotonsummasta, Rivisummasta };

struct RivilaskennanAsetukset {
    bool hinnatVerottomina = false;        // HINNOITTELUTAPA "netto"
    double oletusAlv = 0;                  // OLETUSALVKOODI without its "%" signs
    QString oletusYksikko;                 // OLETUSYKSIKKÖKOODI
    bool tekstiriviNollaAlv = true;        // alvkaytt.oma optTekstirivi other than "False"

    bool kolmenKertolasku = false;         // kolmkert.oma chkKolmenKertolasku "1"
    bool minimiveloitus = false;           // chkMinimiveloitus
    double minimi = 0.2;                   // txtMinimiveloitus (form default "0,2")
    bool tulosMaarakenttaan = false;       // chkLaskennantulosMaarakenttaan

    QString porrasAleKentta;               // monipale.oma lstKentta while chkLaske is set; "" when off

    QString nettoAhintaKentta;             // ntoahin.oma lstKentta while chkLaske is "1"; "" when off
    int nettoAhinnanDesimaalit = 2;        // whole part of txtDesim (default "2"); -1 full precision
    NettoAhinnanLahde nettoAhinnanLahde = NettoAhinnanLahde::Ahinnasta;

    bool bruttoMuuttaaAhintaa = false;     // maarbrsy.oma optAhinta

    // The settings of the current company as they stand now.
    static RivilaskennanAsetukset lue();
};

// The rounding setting of the kind: KUITINPYÖRISTYS for "kuitti", else PENNINPYÖRISTYS.
QString pyoristysasetus(const QString &laji);

}  // namespace LsLaskunSyotto
