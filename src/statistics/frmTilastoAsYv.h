#pragma once
// "Asiakasyhteenveto": the question dialog of the customer summary. Every customer or a range of
// customer numbers, the period, the order, the destination, all customers or at most a number of
// pages or customers, and the due-date limit; its form values file is "tilasiyv.oma". Made once
// over the main window, hidden between uses (see TilastonKysely).
#include "statistics/question_dialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmTilastoAsYv;
}

class frmTilastoAsYv : public Tilasto::TilastonKysely {
    Q_OBJECT
public:
    explicit frmTilastoAsYv(QWidget *parent = nullptr);
    ~frmTilastoAsYv() override;

    // The dialog of this run, made at first use.
    static frmTilastoAsYv &lomake();

    QLineEdit *txtAsnoAla, *txtAsnoYla, *txtAlkaen, *txtPaattyen, *txtEraantynytPvm, *txtSivua, *txtAsiakasta;
    QRadioButton *optAsnoKaikki, *optAsnoVali;
    QRadioButton *optAakkos, *optOstos, *optKate, *optAvoinna, *optEraantynyt;
    QRadioButton *optKaikki, *optSivua, *optAsiakasta;
    QRadioButton *optRuudulle, *optKirjoittimelle, *optLevylle, *optLeikepoydalle;
    QPushButton *cmdTulosta, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmTilastoAsYv> ui;
};
