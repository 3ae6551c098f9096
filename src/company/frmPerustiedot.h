#pragma once
// The current company's basic settings: "perus.oma" and the dialog's own "perus2.oma" on the first
// three tabs of SSTab1, the VAT rates of "perusalv.oma" on the fourth. OK writes both files;
// "&Peruuta muut kuin alv-muutokset", Escape and the close box set gPeruutettu and write neither.
// Both ways out refuse while a VAT rate stands twice. The VAT tab stores its edits at once, so
// neither undoes them.
#include "foundation/data_control.h"
#include "platform/forms/modal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform::forms {
class CommonDialog;
class DataGrid;
}  // namespace platform::forms

namespace Ui {
class frmPerustiedot;
}

class frmPerustiedot : public platform::forms::HiddenDialog {
public:
    explicit frmPerustiedot(QWidget *parent = nullptr);
    ~frmPerustiedot() override;

    QTabWidget *SSTab1;
    QLabel *lblValilehti;  // "4" before showing: open on the VAT tab
    platform::forms::CommonDialog *CommonDialog1;

    // Tab 1 "Laskuttajan tiedot"
    QLineEdit *txtNimi, *txtNayttonimi, *txtOsoite, *txtPaikka, *txtPuh1, *txtPuh2;
    QLineEdit *txtPankki1, *txtPankki2, *txtPankki3, *txtPankki4;
    QLineEdit *txtIBAN1, *txtIBAN2, *txtIBAN3, *txtIBAN4;
    QLineEdit *txtBIC1, *txtBIC2, *txtBIC3, *txtBIC4;
    QLineEdit *txtNimilyh1, *txtNimilyh2, *txtNimilyh3, *txtNimilyh4;
    QPushButton *cmdIBANiksi1, *cmdIBANiksi2, *cmdIBANiksi3, *cmdIBANiksi4;
    QPushButton *cmdBBANiksi1, *cmdBBANiksi2, *cmdBBANiksi3, *cmdBBANiksi4;
    QCheckBox *chkNimilyhenne;
    QLineEdit *txtALVrek, *txtLYtunnus, *txtKaupparekNo;
    QLineEdit *txtValtio, *txtMaakoodi;
    QComboBox *cboRy;
    QRadioButton *optTilisiirtoKansallinen, *optTilisiirtoIBAN, *optTilisiirtoVainIBANBIC, *optTilisiirtoValiten;

    // Tab 2 "Tiedostot ja tulostus"
    QLineEdit *txtAsiakaskortisto, *txtTuotekortisto;
    QPushButton *cmdValitseAsiakaskortisto, *cmdValitseTuotekortisto;
    QLineEdit *txtLomakesovitus, *txtKuittisovitus, *txtTilaussovitus, *txtLahetesovitus;
    QPushButton *cmdValitseLomakesovitus, *cmdValitseKuittisovitus, *cmdValitseTilaussovitus, *cmdValitseLahetesovitus;
    QPushButton *cmdMuokkaaLomakesovitus, *cmdMuokkaaKuittisovitus, *cmdMuokkaaTilaussovitus, *cmdMuokkaaLahetesovitus;
    QLineEdit *txtTulosteitaKpl, *txtKuittejaKpl, *txtTilausKpl, *txtLaheteKpl, *txtKopioidenLkmMerkissa;
    QLineEdit *txtYlaosanTeksti1, *txtYlaosanTeksti2, *txtLaskuteksti, *txtHyvityslaskuteksti, *txtKuittiteksti,
        *txtALVteksti, *txtValisummaTeksti, *txtAlennusTeksti, *txtAlennettuTeksti, *txtPyoristysTeksti,
        *txtLoppusummaTeksti, *txtLoppupankkisiirrot;
    QListWidget *lstLaskuLokerosta, *lstKopiotLokerosta;
    QCheckBox *chkHuomioiTUmuuttuja, *chkLeikepoydalleMyosOtsikot;
    QRadioButton *optAiheNroSaaja, *optPerus;

    // Tab 3 "Syöttötoiminnot"
    QLineEdit *txtLsnoPoikkeus, *txtViitenumeronMuodostus;
    QLabel *lblHelp;
    QCheckBox *chkMuodostaViitenumero, *chkSailytaViitteenEtunollat;
    QRadioButton *optFIviite, *optRFviite, *optNetto, *optBrutto;
    QLineEdit *txtOletusyksikkokoodi, *txtOletusALVkoodi, *txtPenninpyoristys, *txtKuitinpyoristys;
    QPushButton *cmdAsetaAlv255;
    QLineEdit *txtHuomautusaika, *txtViivekorko;
    QRadioButton *optViitteemmeJaaEi, *optViitteemmeJaaKylla, *optToimitusJaaEi, *optToimitusJaaKylla;
    QCheckBox *chkKysyPalautetankoVanhaLaskunnumero, *chkTarkAlvErittely;
    QGroupBox *fraALV24255;
    QRadioButton *optMuutaKysymatta24255, *optKysyMuutetaanko24255, *optHuomautaJosAlv24, *optAlaHuomautaALV24;

    // Tab 4 "ALV"
    platform::forms::DataGrid *grdAlvTilit;
    Datakontrolli datAlvTilit;
    QPushButton *cmdLisaaRivi, *cmdPoistaRivi, *cmdLisaaAlv255;

    QPushButton *cmdOK, *cmdPeruuta;

    void Form_Load();
    void cmdOK_Click();
    void cmdPeruuta_Click();
    void reject() override;  // the close box and Escape: as the cancel button
    void NaytaVinkki();
    void AlustaAlvKannat();

    // Account row n = 1 … 4: ">>" national account to IBAN and BIC, "<<" IBAN to national account,
    // and the short name and BIC that a typed IBAN fills in.
    void cmdIBANiksi_Click(int n);
    void cmdBBANiksi_Click(int n);
    void txtIBAN_Change(int n);

    void cmdLisaaRivi_Click();
    void cmdPoistaRivi_Click();
    void cmdLisaaAlv255_Click();
    void cmdAsetaAlv255_Click();

    // The values to write, key by key, as the controls stand.
    QHash<QString, QString> arvot() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tekstikentta {
        QLineEdit *kentta;
        QString avain;
    };
    struct Tilirivi {
        QLineEdit *pankki, *iban, *bic, *nimilyh;
    };
    std::unique_ptr<Ui::frmPerustiedot> ui;
    // The text boxes that hold a key's value as such, in the order the load fills them.
    QList<Tekstikentta> m_tekstit;
    bool m_alvJaettu = false;  // datAlvTilit holds the entry window's VAT rows, which it does not close
    Tilirivi tilirivi(int n) const;

    // OK's and cancel's common end: false while a VAT rate stands twice; refreshes the entry window's
    // VAT table during invoice entry.
    bool alvKannatKunnossa();
    void paivitaAlvRuudukko();
};
