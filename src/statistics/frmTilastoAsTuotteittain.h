#pragma once
// "Asiakkaan ostot tuotteittain": the question dialog of a customer's purchases by product, which
// the customer's margin by product shows too under the caption "Asiakkaan kate tuotteittain". The
// customer number, the period, every product or one group (a pattern with "*" and "?"), and the
// destination; its form values file is "tilasitu.oma".
// Made once over the main window, hidden between uses (see TilastonKysely).
#include "statistics/question_dialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmTilastoAsTuotteittain;
}

class frmTilastoAsTuotteittain : public Tilasto::TilastonKysely {
    Q_OBJECT
public:
    explicit frmTilastoAsTuotteittain(QWidget *parent = nullptr);
    ~frmTilastoAsTuotteittain() override;

    // The dialog of this run, made at first use.
    static frmTilastoAsTuotteittain &lomake();

    QLineEdit *txtAsno, *txtAlkaen, *txtPaattyen, *txtTuoteryhma;
    QRadioButton *optKaikki, *optTuoteryhma;
    QRadioButton *optRuudulle, *optKirjoittimelle, *optLevylle, *optLeikepoydalle;
    QPushButton *cmdVinkki, *cmdTulosta, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmTilastoAsTuotteittain> ui;
};
