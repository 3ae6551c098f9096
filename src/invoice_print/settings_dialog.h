#pragma once
// The frame of the small print-settings dialogs: their controls above, "&OK" and "&Peruuta" below.
// Loading fills the controls from the dialog's settings (defaults, then its file); "&OK" writes
// the file whole and closes; "&Peruuta", Escape and the close box close without writing.
#include "company/dialog_settings.h"

#include <QDialog>

class QPushButton;
class QVBoxLayout;

class AsetusDialogi : public QDialog {
    Q_OBJECT
public:
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

protected:
    AsetusDialogi(Lomakeasetukset &asetukset, QWidget *parent);
    // Call at the end of the constructor, after the controls are in `sisalto`.
    void valmis();
    virtual void cmdOK_Click();
    virtual void cmdPeruuta_Click();

    QVBoxLayout *sisalto;
    Lomakeasetukset &m_asetukset;
};

