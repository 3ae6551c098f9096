#pragma once
// The program's own notepad window: a plain-text editor that may be open many times at once.
// Other code drives it through hidden labels: setting a label's caption runs its action
// (lblExecute loads the file named in lblTd, lblMonistettu takes over a duplicated text, ...).
#include "platform/forms/CommandLabel.h"
#include "platform/forms/ControlArray.h"
#include "platform/text/codepages.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace platform::forms {
class CommonDialog;
}

namespace Ui {
class frmVelmorMuistio;
}

class frmVelmorMuistio : public QDialog {
    Q_OBJECT
public:
    explicit frmVelmorMuistio(QWidget *parent = nullptr);
    ~frmVelmorMuistio() override;

    QLineEdit *txtEtsi;
    QCheckBox *chkSamaKirjasinkoko;
    QLabel *lblKorvaava;
    QLineEdit *txtKorvaa;
    QPushButton *cmdKorvaa;
    QPushButton *cmdTallenna;
    QPushButton *cmdTallennaNimella;
    QPushButton *cmdSuurenna;
    QPushButton *cmdPienenna;
    QPushButton *cmdKeskita;
    QPushButton *cmdPoistu;
    QPlainTextEdit *txtVelmorMuistio;
    QLabel *lblTiedot;

    platform::forms::ControlArray<QPushButton> cmdEtsi;  // 0 next, 1 previous

    platform::forms::CommandLabel *lblTd;
    platform::forms::CommandLabel *lblExecute;
    platform::forms::CommandLabel *lblMonistettu;
    platform::forms::CommandLabel *lblAsetaFocusTextBoxiin;
    platform::forms::CommandLabel *lblExt;
    platform::forms::CommandLabel *lblSuodatin;
    platform::forms::CommandLabel *lblOhjeteksti;
    platform::forms::CommandLabel *lblHakemisto;

    QMenuBar *mnuValikko;
    QMenu *mnuTiedosto;
    QAction *mnuMonista;
    QAction *mnuUusiIkkuna;
    QAction *mnuTyhjenna;
    QAction *mnuAvaa;
    QAction *mnuTallenna;
    QAction *mnuTallennaNimella;
    QAction *mnuTulostaOletustulostimelle;
    QAction *mnuTulosta;
    QAction *mnuSulje;
    QMenu *mnuMuokkaa;
    QAction *mnuKorvaaUtf8;
    QAction *mnuKopioiLeikepoydalle;
    QAction *mnuLiitaLeikepoydalta;
    QMenu *mnuOhje;
    QAction *mnuEtatuki;
    QAction *mnuOhjesivuNetissa;
    QAction *mnuNaytaMaaAsetukset;
    QAction *mnuTietoja;

    platform::forms::CommonDialog *CommonDialog1;

    // The window's file ("" for a new text), the text as last loaded or saved, the text now (as the
    // text area shows it and as it would be written), and the last action's message.
    QString tiedostopolku() const { return m_polku; }
    QString tallennettuTeksti() const { return m_tallennettu; }
    QString naytonTeksti() const;
    QString tiedostonTeksti() const;
    QString tilaviesti() const { return m_viesti; }
    bool muutettu() const;

    // The commands.
    void lataaTiedosto(const QString &polku);
    void tallenna();
    void tallennaNimella();
    void avaa();
    void tyhjenna();
    frmVelmorMuistio *uusiIkkuna();
    frmVelmorMuistio *monista();
    void etsi(int suunta);
    void korvaa();
    void suurennaFonttia();
    void pienennaFonttia();
    void keskitaIkkuna();
    void tulosta();
    void tulostaOletustulostimelle();
    void korvaaUtf8Merkit();
    void kopioiLeikepoydalle();
    void liitaLeikepoydalta();
    void naytaTietoja();
    // Whether a close or a clear may go on over unsaved changes (asks to save).
    bool jatketaanko(const QString &kysymys = QStringLiteral("Tallennetaanko?"));
    void paivitaTiedot();

    // The print starter of the report layer, which may ask for the printer (true: go on printing).
    // Until one is set (tests), the print start of the reports (fe_AloitaTulostus) asks.
    static void setTulostuksenAloitus(std::function<bool()> aloitus);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rakennaValikot();
    void rakennaPiilotetutNimiot();
    void asetaTeksti(const QString &naytto);
    void paivitaOtsikko();
    void kirjoitaTiedostoon(const QString &polku);
    void valitse(int alku, int pituus);
    void lblExecute_Change();
    void lblMonistettu_Change();
    void lblExt_Change();
    void kirjoitaIkkunanPaikka();

    QString m_polku;
    QString m_tallennettu;
    QString m_rivinvaihto = QStringLiteral("\r\n");
    platform::text::Codec m_koodisivu = platform::text::Codec::Ansi;  // the file's, as it was read
    QString m_viesti;
    int m_etsintasuunta = 0;
    int m_keskityksia = 0;

    std::unique_ptr<Ui::frmVelmorMuistio> ui;
};
