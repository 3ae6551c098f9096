#pragma once
// The per-user drive dialog ("Määritä käyttäjäkohtainen levyasema"): the per-user folder, the text
// editor and the browser of this installation, kept in the form values file "divuveza.oma" of the
// data root. Other code reads the choices from the loaded instance (chkKaytaChromea,
// optVelmorMuistioinen, optMuistionSijaanOhjelma, txtMuistionSijaanOhjelma, optHakemistopolku,
// cboHakemistopolku, ...), which instance() loads hidden on first use; OK saves and unloads it,
// cancel unloads it without saving.
//
// Drive letters mean nothing here: optC is the user's configuration folder, and optMuu with its
// letter list stays hidden (it is kept in the file, and the cloud mode still sets it).
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmKayttajakohtainenLevyasema;
}

namespace platform::forms {
class CommonDialog;
}

class frmKayttajakohtainenLevyasema : public QDialog {
    Q_OBJECT
public:
    explicit frmKayttajakohtainenLevyasema(QWidget *parent = nullptr);
    ~frmKayttajakohtainenLevyasema() override;

    // The loaded instance, loaded (hidden, its settings read) on first use.
    static frmKayttajakohtainenLevyasema &instance();
    static bool loaded();
    static void unload();
    // Loads the instance and shows it modally (the company list's menu command).
    static void naytaModaalisena();

    // The separate notepad program was not found: tell the user (and offer its download page).
    void eiloytynytVelmorMuistiota();

    QLabel *Label1;
    QLabel *Label2;
    QGroupBox *Frame1;
    QRadioButton *optC;
    QRadioButton *optMuu;
    QComboBox *lstLevyasema;
    QRadioButton *optHakemistopolku;
    QComboBox *cboHakemistopolku;
    QPushButton *cmdTestaaHakemistoPolku;
    QLabel *lblHakemistopolku;
    QGroupBox *fraMuistio;
    QLabel *Label3;
    QRadioButton *optNotepad;
    QRadioButton *optVelmorMuistio2;
    QRadioButton *optVelmorMuistioinen;
    QRadioButton *optMuistionSijaanOhjelma;
    QLineEdit *txtMuistionSijaanOhjelma;
    QPushButton *cmdSelaaSijaanOhjelma;
    QPushButton *cmdKäynnistäSijaanOhjelma;
    QRadioButton *optEiValittu;
    QPushButton *cmdKaynnistaVelmorMuistio;
    QPushButton *cmdAvaaVelmorMuistioinen;
    QPushButton *Command1;
    QCheckBox *chkKaytaChromea;
    QCheckBox *chkTutkiVarattu;
    QCheckBox *chkMuistaSeurJaksIkkPaikka;
    QPushButton *cmdAsetaZVPilvi;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;
    platform::forms::CommonDialog *CommonDialog1;

public slots:
    void done(int result) override;

private slots:
    void cmdOK_Click();
    void cmdTestaaHakemistoPolku_Click();
    void optVelmorMuistio2_Click();
    void cmdKaynnistaVelmorMuistio_Click();
    void cmdAvaaVelmorMuistioinen_Click();
    void Command1_Click();
    void cmdSelaaSijaanOhjelma_Click();
    void cmdAsetaZVPilvi_Click();

private:
    void cmdKäynnistäSijaanOhjelma_Click();  // connected through a lambda: moc reads only ASCII names
    void Form_Load();
    void naytaPilvitila();
    void valitsePilviasetukset();
    QString asetustiedosto() const;
    QString lavennettuPolku() const;

    std::unique_ptr<Ui::frmKayttajakohtainenLevyasema> ui;
};
