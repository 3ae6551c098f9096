#pragma once
// The common window of the two preprinted-form settings dialogs (frmLomAlku, frmLomAlku2008): the
// offsets of the upper frames and of the transfer form, and the captions of both, each caption tab
// with its language sets, clipboard copy and paste, numbering and a test print.
#include "company/dialog_settings.h"
#include "platform/forms/ControlArray.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class LomakekehysDialogi : public QDialog {
    Q_OBJECT
public:
    QTabWidget *tabKehykset;
    QLineEdit *txtYoAlku;
    QLineEdit *txtTsAlku;
    platform::forms::ControlArray<QLineEdit> txtYo{"txtYo"};
    platform::forms::ControlArray<QLabel> lblYo{"lblYo"};
    platform::forms::ControlArray<QLineEdit> txtTs{"txtTs"};
    platform::forms::ControlArray<QLabel> lblTs{"lblTs"};
    QPushButton *cmdAsetaSuomiRuotsiYo, *cmdAsetaSuomiEnglantiYo, *cmdLeikepoydalleYo, *cmdLeikepoydaltaYo,
        *cmdNumeroiYo, *cmdPoistaNumerotYo, *cmdTestaaYo;
    QPushButton *cmdAsetaSuomiRuotsiTs, *cmdAsetaSuomiEnglantiTs, *cmdLeikepoydalleTs, *cmdLeikepoydaltaTs,
        *cmdNumeroiTs, *cmdPoistaNumerotTs, *cmdTestitulosteTs;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

    ~LomakekehysDialogi() override;
    // The loaded dialog of the generation: while it is loaded the drawings print the captions of
    // its boxes, also unsaved ones; nullptr when none is loaded.
    static LomakekehysDialogi *ladattu(bool sarja2008);

protected:
    LomakekehysDialogi(bool sarja2008, Lomakeasetukset &asetukset, QWidget *parent);

private:
    void cmdOK_Click();
    // The tab's boxes: the upper frames (yla) or the transfer form.
    QList<QLineEdit *> laatikot(bool yla) const;
    void asetaSarja(bool yla, bool englanti);
    void leikepoydalle(bool yla);
    void leikepoydalta(bool yla);
    void numeroi(bool yla);
    void poistaNumerot(bool yla);
    void testituloste(bool yla);

    bool m_sarja2008;
    Lomakeasetukset &m_asetukset;
};

// The default settings of a dialog: the offsets empty and the Finnish-Swedish captions.
QHash<QString, QString> lomakekehystenOletukset(bool sarja2008);
