#pragma once
// The backup window "Varmuuskopiointi": copies company data into a folder of the user's choice
// (optionally under a subfolder named by today's date), runs a program the user names, or writes
// the diskette backup of one invoicing database, uncompressed, into a folder the user picks on a
// removable medium (app/diskette_backup.h). Its control values are kept in the form values file
// "varmuusi.oma" of the data root, saved only by a run that made a backup: a run that made none
// leaves the window open.
#include <QDialog>
#include <memory>

namespace platform::forms {
class CommonDialog;
}

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Ui {
class frmVarmuusYhteinen;
}

class frmVarmuusYhteinen : public QDialog {
    Q_OBJECT
public:
    explicit frmVarmuusYhteinen(QWidget *parent = nullptr);
    ~frmVarmuusYhteinen() override;

    QWidget *pnlMenetelma;
    QRadioButton *optKopioimallaHakemistoon;
    QRadioButton *optSuorittamalla;
    QRadioButton *optLevykkeelle;
    QWidget *pnlKopioimalla;
    QLineEdit *txtVarmuuspuunPolku;
    QPushButton *cmdSelaaVarmuuspuunPolku;
    QPushButton *cmdTarkistaHakemisto;
    QLabel *lblEsim;
    QCheckBox *chkAlaTarkistaHakemistopolkua;
    QGroupBox *fraMita;
    QRadioButton *optTamaYritys;
    QRadioButton *optKaikkiYritykset;
    QRadioButton *optTamaTilikausi;
    QRadioButton *optKaikkiVelmorOhjelmat;
    QGroupBox *fraMihin;
    QRadioButton *optHakeSuoraan;
    QLabel *pnlHakeSuoraan;
    QRadioButton *optHakePP;
    QLabel *pnlHakePP;
    QRadioButton *optHakeKK;
    QLabel *pnlHakeKK;
    QRadioButton *optHakeVVVVKKPP;
    QLabel *pnlHakeVVVVKKPP;
    QRadioButton *optHakeKKPP;
    QLabel *pnlHakeKKPP;
    QWidget *pnlSuorittamalla;
    QLabel *lblOmaMenetelma;
    QLabel *lblOhjelma;
    QLineEdit *txtOhjelma;
    QPushButton *cmdSelaaOhjelma;
    QLabel *lblArgumentit;
    QLineEdit *txtArgumentit;
    QPushButton *cmdSelaaTiedosto;
    QLabel *lblEsimerkki1;
    QLabel *lblEsimerkki1Ohjelma;
    QLabel *lblEsimerkki1Argumentit;
    QLabel *lblEsimerkki2;
    QLabel *lblEsimerkki2Ohjelma;
    QLabel *lblEsimerkki3;
    QLabel *lblEsimerkki3Argumentit;
    QWidget *pnlLevykkeelle;
    QLabel *lblLevykkeenKansio;
    QLineEdit *txtLevykkeenKansio;
    QPushButton *cmdSelaaLevykkeenKansio;
    QCheckBox *chkTallennaPalleKysymatta;
    QLabel *lblVanhentunut;
    QPushButton *cmdTeeVarmuuskopio;
    QPushButton *cmdTestaa;
    QPushButton *cmdPoistu;
    QPushButton *cmdPoistu2;
    QPushButton *cmdResurssienhallinta;
    QPushButton *cmdAvaaResurssienhallinta;
    QPushButton *cmdAvaaResurssienhallintaYritys;

    platform::forms::CommonDialog *CommonDialog1;

    // Shows the controls of the selected method and hides the others.
    void AvaaValittu();
    // Checks and tidies the path: "" nothing changed, "korjaa" the user must correct it,
    // "muutettu" the path text was changed. Mode 2 comes from the check button, 0 from the run
    // buttons.
    QString m_TarkistaHakemisto(int mode);
    // The target guard: false (after a message) when the backup must not run.
    bool SaakoKopioidaEtteiMeneItsensaPaalle();
    // Runs the selected method; false when no backup was made (the user was told why).
    bool AjaVarmuuskopiointi();
    // False, after "Kansioon … ei voi kirjoittaa (…). Varmuuskopiota ei tehty.", when the target
    // folder cannot be made.
    bool AjaKopioimallaHakemistoon();
    void PaivitaHakePaneelit();

    // The target folder of the selected "where" option (the text of its panel).
    QString valittuKohde() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    bool saakoAjaa();
    void tallennaArvot();
    void cmdTeeVarmuuskopio_Click();
    void cmdTestaa_Click();
    void cmdTarkistaHakemisto_Click();
    void cmdSelaaVarmuuspuunPolku_Click();
    void cmdSelaaOhjelma_Click();
    void cmdSelaaTiedosto_Click();
    void cmdSelaaLevykkeenKansio_Click();
    // The diskette method's folder: chosen when empty; false (after a message) when it cannot be used.
    bool levykkeenKansioKelpaa();
    QString lahdekansio() const;

    std::unique_ptr<Ui::frmVarmuusYhteinen> ui;
};
