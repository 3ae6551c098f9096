#pragma once
// "Laskusaatavarahoitus - laskuaineiston siirtotiedosto (OKO, Nordea)": the receivables-financing
// transfer file of an invoice number range (financing_transfer_file.h). Its controls are kept in
// "rahoitusoko.oma" of the company folder, the password protected. "&Ok" runs and closes, "&Testaa"
// runs, stays open and shows the written file, "&Peruuta" closes without a run and without saving.
#include "letters/financing_transfer_file.h"
#include "platform/forms/ControlArray.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmrahoitusyhtio;
}

class frmrahoitusyhtio : public QDialog {
public:
    explicit frmrahoitusyhtio(QWidget *parent = nullptr);
    ~frmrahoitusyhtio() override;

    // The invoice-entry menu item: the window, modally.
    static void nayta(QWidget *parent);
    // "rahoitusoko.oma" of the company folder.
    static QString asetustiedosto();

    QLineEdit *txtLaskusta, *txtLaskuun, *txtTiedosto, *txtSovellustunnus;
    QLineEdit *txtMyyjanYtunnus, *txtSopimusnumero, *txtRahoitusyhtio, *txtSiirtaja, *txtSiirtoluettelonnumero,
        *txtSalasana, *txtrahyhtkohtv, *txtokotieto1, *txtvaralla, *txtSopimustunnus, *txtOstajanMaakoodi;
    platform::forms::ControlArray<QRadioButton> optOstajanYtiedossa;  // 0 … 4
    QRadioButton *opteimuuta, *optMuistiossa, *optKomento;
    QLineEdit *txtKomento;
    QPushButton *cmdSelaa, *cmdSelaaSuoritaKomento, *cmdOk, *Command1, *cmdPeruuta;

    // The run's settings from the controls.
    Laskusaatavarahoitus::Ajo ajo(bool koeajo) const;
    // One run: saves the controls, then writes the file. True when the file was written.
    bool TallennaLinjaLaskut(bool koeajo = false);

    void cmdOk_Click();
    void Command1_Click();
    void cmdSelaa_Click();
    void cmdSelaaSuoritaKomento_Click();

private:
    std::unique_ptr<Ui::frmrahoitusyhtio> ui;
};
