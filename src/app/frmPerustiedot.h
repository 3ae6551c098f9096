#pragma once
// The current company's basic settings ("perus.oma") on three tabs of SSTab1. OK writes the file;
// "&Peruuta muut kuin alv-muutokset" sets gPeruutettu and writes nothing; the close box writes
// nothing and leaves gPeruutettu as it was.
#include "platform/forms/modal.h"

#include <QHash>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmPerustiedot : public platform::forms::HiddenDialog {
public:
    explicit frmPerustiedot(QWidget *parent = nullptr);

    QTabWidget *SSTab1;
    QLabel *lblValilehti;

    // Tab 1 "Laskuttajan tiedot"
    QLineEdit *txtNimi, *txtNayttonimi, *txtOsoite, *txtPaikka, *txtPuh1, *txtPuh2;
    QLineEdit *txtPankki1, *txtPankki2, *txtPankki3, *txtPankki4;
    QLineEdit *txtIBAN1, *txtIBAN2, *txtIBAN3, *txtIBAN4;
    QLineEdit *txtBIC1, *txtBIC2, *txtBIC3, *txtBIC4;
    QLineEdit *txtNimilyh1, *txtNimilyh2, *txtNimilyh3, *txtNimilyh4;
    QCheckBox *chkNimilyhenne;
    QLineEdit *txtALVrek, *txtLYtunnus, *txtKaupparekNo;
    QComboBox *cboRy;
    QRadioButton *optTilisiirtoKansallinen, *optTilisiirtoIBAN, *optTilisiirtoVainIBANBIC, *optTilisiirtoValiten;

    // Tab 2 "Tiedostot ja tulostus"
    QLineEdit *txtAsiakaskortisto, *txtTuotekortisto;
    QLineEdit *txtLomakesovitus, *txtKuittisovitus, *txtTilaussovitus, *txtLahetesovitus;
    QLineEdit *txtTulosteitaKpl, *txtKuittejaKpl, *txtTilausKpl, *txtLaheteKpl, *txtKopioidenLkmMerkissa;
    QLineEdit *txtYlaosanTeksti1, *txtYlaosanTeksti2, *txtLaskuteksti, *txtHyvityslaskuteksti, *txtKuittiteksti,
        *txtALVteksti, *txtValisummaTeksti, *txtAlennusTeksti, *txtAlennettuTeksti, *txtPyoristysTeksti,
        *txtLoppusummaTeksti, *txtLoppupankkisiirrot;
    QListWidget *lstLaskuLokerosta, *lstKopiotLokerosta;

    // Tab 3 "Syöttötoiminnot"
    QLineEdit *txtLsnoPoikkeus, *txtViitenumeronMuodostus;
    QCheckBox *chkMuodostaViitenumero;
    QRadioButton *optFIviite, *optRFviite, *optNetto, *optBrutto;
    QLineEdit *txtOletusyksikkokoodi, *txtOletusALVkoodi, *txtPenninpyoristys, *txtKuitinpyoristys;
    QLineEdit *txtHuomautusaika, *txtViivekorko;
    QRadioButton *optViitteemmeJaaEi, *optViitteemmeJaaKylla, *optToimitusJaaEi, *optToimitusJaaKylla;

    QPushButton *cmdOK, *cmdPeruuta;

    void Form_Load();
    void cmdOK_Click();
    void cmdPeruuta_Click();

    // The values to write, key by key, as the controls stand.
    QHash<QString, QString> arvot() const;

private:
    struct Tekstikentta {
        QLineEdit *kentta;
        QString avain;
    };
    QList<Tekstikentta> m_tekstit;  // the text boxes that hold a key's value as such
};
