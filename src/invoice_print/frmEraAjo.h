#pragma once
// "Tulostetaan laskuja eräajona": which stored invoices a batch run prints and how ("eraajo.oma").
// Every run shows a freshly loaded dialog (kysy), which proposes the invoice numbers of the
// latest invoice date; the run then reads the loaded dialog's controls, the print routines the
// saved settings. "&OK" saves, sets gSuoraveloitusEnnakkoilmoitus and clears gPeruutettu;
// "&Peruuta" sets gPeruutettu. Both hide the dialog, which stays loaded until the next run.
#include "invoice_print/dialog_settings.h"
#include "platform/forms/modal.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmEraAjo : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    enum class Ajo { Uudelleentulostus, KolmeArkille };

    explicit frmEraAjo(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    // Unloads the dialog of the previous run, loads it anew, sets its frames for the run and shows
    // it modally. The answer is the loaded dialog; gPeruutettu tells whether it was cancelled.
    static frmEraAjo &kysy(Ajo ajo, QWidget *parent = nullptr);
    // The dialog of the last run; nullptr before the first.
    static frmEraAjo *ladattu();
    static void unload();

    // The customer condition's controls as a fresh dialog has them: the customer register's field
    // names, the operators (the first chosen) and the condition "*".
    static void alustaAsiakasehto(QListWidget *kentta, QListWidget *operaattori, QLineEdit *ehto);

    // The lowest and highest invoice number of the latest invoice date, by value; the receipts of
    // that date when it has no invoices. Empty texts for an empty table.
    static std::pair<QString, QString> viimeisimmanPaivanNumerot(const QString &tietokanta);

    QLineEdit *txtEkaLsno;
    QLineEdit *txtVikaLsno;
    QCheckBox *chkEraAjoYhtenaJobina;
    QCheckBox *chkEraantyneille;
    QCheckBox *chkSuoraveloitus;
    QRadioButton *optTyyliSv, *optTyyliElasku;
    QRadioButton *optSmEi, *optSmSuora, *optSmTavallinen, *optSmPeruutus;
    QCheckBox *chkElaskulaisille;
    QCheckBox *chkMuille;
    QRadioButton *optKaikille, *optEhdolla;
    QListWidget *lstKentta;
    QListWidget *lstOperaattori;
    QLineEdit *txtEhto;
    QRadioButton *optVerkkolaskut, *opteiverkkolaskut, *optKaikki;
    QCheckBox *chkErillisina;
    QGroupBox *fraLisarajaus;    // the condition frame
    QGroupBox *fraVerkkolaskut;  // the Finvoice frame
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

public slots:
    void reject() override;

private:
    void Form_Load();
    void alusta();
    void cmdOK_Click();
};
