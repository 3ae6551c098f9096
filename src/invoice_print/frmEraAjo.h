#pragma once
// "Tulostetaan laskuja eräajona": which stored invoices a batch run prints and how ("eraajo.oma").
// Every run shows a freshly loaded dialog (kysy), which proposes the invoice numbers of the
// latest invoice date; the run then reads the loaded dialog's controls, the print routines the
// saved settings. "&OK" saves, sets gSuoraveloitusEnnakkoilmoitus and clears gPeruutettu;
// "&Peruuta" sets gPeruutettu. Both hide the dialog, which stays loaded until the next run.
#include "invoice_print/stored_run_dialog.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

class frmEraAjo : public Laskuajodialogi {
    Q_OBJECT
public:
    enum class Ajo { Uudelleentulostus, KolmeArkille };

    explicit frmEraAjo(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    // Shows a freshly loaded dialog with its frames set for the run. The answer is the loaded
    // dialog; gPeruutettu tells whether it was cancelled.
    static frmEraAjo &kysy(Ajo ajo, QWidget *parent = nullptr);
    // The dialog of the last run; nullptr before the first.
    static frmEraAjo *ladattu() { return Laskuajodialogi::ladattu<frmEraAjo>(); }
    static void unload() { Laskuajodialogi::unload<frmEraAjo>(); }

    QCheckBox *chkEraAjoYhtenaJobina;
    QCheckBox *chkEraantyneille;
    QCheckBox *chkSuoraveloitus;
    QRadioButton *optTyyliSv, *optTyyliElasku;
    QRadioButton *optSmEi, *optSmSuora, *optSmTavallinen, *optSmPeruutus;
    QCheckBox *chkElaskulaisille;
    QCheckBox *chkMuille;
    QRadioButton *optVerkkolaskut, *opteiverkkolaskut, *optKaikki;
    QGroupBox *fraLisarajaus;    // the condition frame
    QGroupBox *fraVerkkolaskut;  // the Finvoice frame
};
