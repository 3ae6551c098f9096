#pragma once
// "Tuotteen myynti asiakkaittain": the question dialog of a product's sales by customer. The
// period, one product number or one group (either a pattern with "*" and "?"), and the
// destination; "Hae" puts "1001" into the product number, "Vinkki" does nothing. Its form values
// file is "tiltuasi.oma".
// Made once over the main window, hidden between uses (see TilastonKysely).
#include "statistics/question_dialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmTilastoTuAsiakkaittain;
}

class frmTilastoTuAsiakkaittain : public Tilasto::TilastonKysely {
    Q_OBJECT
public:
    explicit frmTilastoTuAsiakkaittain(QWidget *parent = nullptr);
    ~frmTilastoTuAsiakkaittain() override;

    // The dialog of this run, made at first use.
    static frmTilastoTuAsiakkaittain &lomake();

    QLineEdit *txtAlkaen, *txtPaattyen, *txtTuotenumero, *txtTuoteryhma;
    QRadioButton *optTuote, *optTuoteryhma;
    QRadioButton *optRuudulle, *optKirjoittimelle, *optLevylle, *optLeikepoydalle;
    QPushButton *cmdHae, *cmdVinkki, *cmdTulosta, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmTilastoTuAsiakkaittain> ui;
};
