#pragma once
// "Tulostetaan maksumuistutukset eKirje-muotoon": the dunning window, with every setting of the
// dunning run (which invoices are reminded, how the letters go out, the eKirje service, the letter
// texts) kept whole in "karhue1kirje.oma" of the company folder; a company that has only the eKirje
// reminder window's "karhuekirje.oma" starts from that. Its position is kept in
// "karhue1kirjeikkpaikk.oma" of the data root, its grid's columns in "karhue1kirjesarat.oma".
//
// "Sulje" saves and closes, "Poistu" closes without saving, both setting gPeruutettu. The run's
// commands "&Hae rivitilaan", "&Testaa" and "&Karhua" (and a click on the label above the grid,
// "&Testaa") save the settings first and run the dunning run; the window shows its selection when
// it opens.
#include "foundation/data_control.h"
#include "letters/dunning_run.h"
#include "letters/reminder_window_base.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace platform::forms {
class DataGrid;
}

namespace Ui {
class frmKarhue1Kirje;
}

class frmKarhue1Kirje : public Karhuikkuna {
    Q_OBJECT
public:
    explicit frmKarhue1Kirje(QWidget *parent = nullptr);
    ~frmKarhue1Kirje() override;

    // The files of the window: its form values, the eKirje reminder window's (read when its own is
    // missing), its position and its grid columns.
    static QString asetustiedosto();
    static QString varaAsetustiedosto();
    static QString paikkatiedosto();
    static QString saratiedosto();

    QTabWidget *SSTab1;
    QRadioButton *optNp, *optNv, *optN1, *optNk;
    QCheckBox *chkPerintakertoja, *chkLaskusta, *chkErapaivasta, *chkVainLaskupaiva, *chkEiLaskupaiva,
        *chkEiOsaSuorituksia, *chkSahkoPostita, *chkVaihtoehtoinenPerintateksti;
    QLineEdit *txtPerintakertoja, *txtPerintatoimistolle, *txtPerintatoimistolleTD, *txtLaskusta, *txtLaskuun,
        *txtErapaivasta, *txtErapaivaan, *txtVainLaskupaiva, *txtEiLaskuPaiva, *txtEiOsaSuorituksia, *txtSMTPsalasana,
        *txtPdfKarhukansio;
    QRadioButton *optEKirjeeksi, *optPaperille, *optPdf;
    // The e-mail tab (debug mode only).
    QLineEdit *txtFrom, *txtOtsikko, *txtEmailKomento, *txtEmailJosPuuttuu, *txtEmailKaikille, *txtTauko,
        *txtAsetaAvoinSwithMail, *txtAsetaAutentikoivaSwithMail, *txtAsetaThunderbird, *txtAsetaOutlook;
    QPlainTextEdit *txtViesti;
    QCheckBox *chkNaytaSMTPsalasana, *chkOutlook, *chkviestiutf8, *chkLahetaAluksiMalliviestiItselle,
        *chkLahetaKuittausmeili, *chkPysahdyVirheTilanteissa, *chkTauko;
    QRadioButton *optSmtpLahetys, *optKomentoLahetys, *optEmailAsiakkaan, *optEmailJosPuuttuu, *optEmailKaikille;
    QLabel *lblViestinMuuttujat = nullptr;
    QPushButton *cmdValitsePdfKarhuKansio, *cmdAsetaAvoinSwithMail, *cmdAsetaAutentikoivaSwithMail,
        *cmdAsetaThunderbird, *cmdAsetaOutlook, *cmdTestaaSposti, *cmdTestaaSposti2;
    QComboBox *cboPrinter;
    platform::forms::DataGrid *grid;
    QLabel *lblSummat;
    QLabel *Label16;  // "Perittäviksi valittu (napsauta [Testaa] …" above the grid
    Datakontrolli dat;
    platform::forms::ControlArray<QPushButton> cmdSuorita;  // 0 "&Testaa", 1 "&Karhua", 2 "&Hae rivitilaan"
    QPushButton *cmdSulje, *cmdPoistu, *cmdTallennaAsetukset, *cmdKeskitaIkkuna, *cmdAvaaSarat, *cmdLueSarat,
        *cmdTallennaSarat;

    // The grid's columns: 1 saved to saratiedosto(), 2 read back, 3 every column shown again.
    void sarat(int tapa);
    void cmdSuorita_Click(int index);
    // The run's settings as the window holds them.
    Karhue1Kirje::Ajo ajo() const;
    // The e-mail tab's settings, with the mailer's SMTP server.
    Karhumeili::Asetukset sahkopostiasetukset() const;
    // The message text as the mail program takes it: the mailer's encoding with chkOutlook.
    QString fm_asetaviestinkoodaus(const QString &teksti) const;
    // The list of the message variables (Karhumeili::viestinmuuttujat).
    static QString fm_viestinmuuttujat();
    // The preset buttons: 0 open SwithMail, 1 authenticating SwithMail, 2 Thunderbird, 3 Outlook.
    void asetaEsiasetus(int esiasetus);
    // "Testaa vain sähköpostittamisen toimivuus": one message to the sender with perus.oma.
    void cmdTestaaSposti_Click();
    // The variable list into "~karhumeilinmuuttujat.txt", opened in the editor.
    void lblViestinMuuttujat_Click();
    // The result of the latest run (none when it stopped).
    const std::optional<Karhue1Kirje::Tulos> &viimeisinAjo() const { return m_tulos; }
    void cmdKeskitaIkkuna_Click();

protected:
    void done(int tulos) override;
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    std::unique_ptr<Ui::frmKarhue1Kirje> ui;
    bool m_keskita = false;
    std::optional<Karhue1Kirje::Tulos> m_tulos;

    // The run; the selection at load saves no settings.
    void aja(Karhue1Kirje::Ajotapa tapa, bool tallenna);
    void naytaValinta(const Karhue1Kirje::Kysely &kysely, const QList<Karhue1Kirje::Karhurivi> &rivit);
};
