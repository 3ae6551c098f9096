#pragma once
// "Lähetä sähköpostia" (meilaa.oma): the mailer window at the end of e-mail invoicing. It lists
// one recipient row per invoice to be e-mailed (the rules of frmMeilaaLaskut), and sends a test
// to the sender, a message to one address, or one message per row with the invoice PDF attached,
// by SMTP from the program or through a mail program described by a command template. Every send
// writes its message files and its run list into a new folder of its own under the tools folder;
// the password is kept only protected (it never goes into a file or an argument).
#include "letters/mailer_recipients.h"
#include "platform/forms/modal.h"

#include <QList>
#include <QString>
#include <memory>

class frmMeilaaLaskut;
class Lomakeasetukset;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace Ui {
class frmMeilaaBlat;
}

class frmMeilaaBlat : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmMeilaaBlat(QWidget *parent = nullptr);
    ~frmMeilaaBlat() override;
    static Lomakeasetukset &asetukset();

    // Form_Load over the e-mail invoicing dialog's choices: reads meilaa.oma, takes the dialog's
    // folder and company tag, builds the recipient list (and "~meilios.tmp").
    void lataa(const frmMeilaaLaskut &laskut);
    // The same over choices given directly.
    void lataa(const Meilaus::Vastaanottajavalinnat &valinnat, const QString &liitekansio, const QString &yritys);
    // Builds a fresh window over the dialog's choices and shows it modally.
    static void nayta(const frmMeilaaLaskut &laskut, QWidget *parent);

    // Mode 1 one recipient, 2 the list and a summary, 3 a test to the sender, 4 the list.
    void meilaablat(int tila);
    QString asetaviestinkoodaus(const QString &teksti) const;
    // The attachment base name of the row (without folder and ".pdf").
    QString LiitteenNimi(const Meilaus::Vastaanottaja &rivi) const;
    // The recipient rows with the addresses as the grid now holds them.
    QList<Meilaus::Vastaanottaja> vastaanottajat() const;
    // The folder of the last send's files, empty before the first.
    QString lahetyskansio() const { return m_lahetyskansio; }

    QLineEdit *txtLahettaja, *txtsmtp, *txtPortti, *txtKayttaja, *txtSalasana, *txtVastaanottaja, *txtAihe, *txtKomento,
        *txtSekuntia, *txtLiitekansio, *txtYritys, *txtThunderbird, *txtOutlook, *txtSwithMail,
        *txtMalliSwithMailKomennoksi;
    QComboBox *cboSalaus;
    QPlainTextEdit *txtViesti, *txtAllekirjoitus;
    QCheckBox *chkNaytaSalasana, *chkOutlook, *chkviestiutf8, *chkPysahdy, *chkTauko, *chkPiilokopioItselle,
        *chkLiitetiedosto, *chkTarkastaLiite, *chkEiKuittausta, *chkOsoite, *chkVirtuaaliviivakoodi;
    QRadioButton *optBlat, *optKomentojono;
    QTableWidget *grdOsoitteet;
    QLabel *lblKpl, *lblOhje, *lblVirtuaaliviivakoodiaEiVoiMuodostaa;
    QPushButton *cmdMeilaaYhdelle, *cmdMeilaaRivitila, *cmdMeilaaTesti, *cmdMeilaaOsoitteille, *cmdTyhjenna,
        *cmdLeikepoydalle, *cmdLeikepoydalta, *cmdValitseLiitekansio, *cmdPeruuta, *cmdTallennaAikaleimalla,
        *cmdAsetaThunderbird, *cmdAsetaOutlook, *cmdAsetaSwithMail;

private:
    struct Viesti;
    void naytaRivit();
    void paivitaNakyvyys();
    void asetaEsiasetus(int esiasetus);
    bool tarkistaLahetys(int tila);
    void laheta(int tila);
    void cmdTyhjenna_Click();
    void cmdPeruuta_Click();
    void cmdTallennaAikaleimalla_Click();
    void cmdValitseLiitekansio_Click();

    std::unique_ptr<Ui::frmMeilaaBlat> ui;
    QList<Meilaus::Vastaanottaja> m_rivit;
    QString m_lahetyskansio;
};
