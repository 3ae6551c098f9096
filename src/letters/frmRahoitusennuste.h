#pragma once
// "Rahoitusennuste": the financing forecast's window, modal over the ledger window. Its controls
// are kept in "rahoienn.oma" of the company folder; "&Tulosta" saves them, runs the forecast
// (financing_forecast.h) and closes, "&Peruuta" closes without saving.
#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmRahoitusennuste;
}

class frmRahoitusennuste : public QDialog {
public:
    explicit frmRahoitusennuste(QWidget *parent = nullptr);
    ~frmRahoitusennuste() override;

    // The ledger's print menu item: the window, modally.
    static void nayta(QWidget *parent);
    // "rahoienn.oma" of the company folder.
    static QString asetustiedosto();

    QLineEdit *txtDbQas, *txtDbQcr;
    QPushButton *cmdSelaaQas, *cmdSelaaQcr, *cmdTulosta, *cmdPeruuta;
    QRadioButton *optLaskuittain, *optPaivittain, *optViikottain;
    QRadioButton *optPaperille, *optRuudulle, *optLeikepoydalle;

    void Form_Load();
    void cmdTulosta_Click();
    void cmdSelaaQas_Click();
    void cmdSelaaQcr_Click();
    void TulostaRahoitusennuste();

private:
    void selaa(QLineEdit *kohde, const QString &otsikko, const QString &suodatin, const QString &paate,
               const char *rutiini);
    std::unique_ptr<Ui::frmRahoitusennuste> ui;
};
