#pragma once
// What the two reminder windows share (the dunning window frmKarhue1Kirje and the eKirje reminder
// window frmKarhueKirje): the eKirje service fields, the seller's contacts, the character set, the
// file action with its command chooser, the nine column widths with their total `lblSaratYht`, the
// letter texts `txtPerintateksti` and the help label of the frame "Vinkki:", which shows a text for
// the focused control. The controls come from each window's .ui file under the same names; the
// window calls kytkeYhteiset() after setting up its .ui.
#include "letters/ekirje_reminder_run.h"
#include "platform/forms/ControlArray.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Karhuikkuna : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    QLineEdit *txtTiedosto = nullptr, *txtAsiakastunnus = nullptr, *txtSalasana = nullptr,
              *txtPalvelutoimenpiteet = nullptr, *txtKirjeluokka = nullptr, *txtYhteystiedot = nullptr,
              *txtLomakePohja = nullptr, *txtSahkoposti = nullptr, *txtWWW = nullptr, *txtLisatieto = nullptr,
              *txtKomento = nullptr;
    QRadioButton *optASCII = nullptr, *optEBCDIC = nullptr, *optISO8559 = nullptr;
    QRadioButton *optMuistio = nullptr, *optSuorita = nullptr, *optEiToimenpiteita = nullptr;
    QPushButton *cmdValitseKomento = nullptr;
    platform::forms::ControlArray<QLineEdit> txtTuoteSaranLeveys;  // 1 … 9 (the invoice letters: 1 … 14)
    platform::forms::ControlArray<QLineEdit> txtPerintateksti;
    QLabel *lblSaratYht = nullptr;
    QLabel *lblVinkki = nullptr;  // the help label of the frame "Vinkki:"

    // The help routine: the text in the help label.
    void Vinkki(const QString &teksti);
    // The help text shown when the control of that name gets the focus (empty: none).
    QString ohjeteksti(const QString &ohjaimenNimi) const { return m_ohjeet.value(ohjaimenNimi); }

    // The window's settings of the letters and the stream: the character set, the template, the
    // widths, the texts `txtPerintateksti(ensimmainen)` … `(ensimmainen + 8)`, the contacts, the
    // service fields and the file action. The company's and ledger's settings are read by the run.
    KarhueKirje::eKirjeAjo ajonAsetukset(int ensimmainenTeksti) const;

    eKirje::Merkisto merkisto() const;
    eKirje::Toimenpide toimenpide() const;

protected:
    // The help texts of the first `rivia` controls of the dunning window's help table (all: -1),
    // by control name; the eKirje reminder window shows the first kYhteisiaOhjeita of them.
    static QHash<QString, QString> ohjeet(int rivia = -1);
    static constexpr int kYhteisiaOhjeita = 17;

    // Finds the shared controls by name and connects them; `ohjeet` maps control names (a control
    // array by its name without index) to their help texts.
    void kytkeYhteiset(const QHash<QString, QString> &ohjeet);
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

    // "&Valitse...": an executable from the data root's folder becomes `txtKomento`.
    void cmdValitseKomento_Click();
    // `lblSaratYht`: the sum of the widths above 0.
    virtual void txtTuoteSaranLeveys_Change();

private:
    QHash<QString, QString> m_ohjeet;
};
