#pragma once
// "Asiakkaan viimeaikaiset ostot": the question dialog of a customer's recent purchases. The
// customer number, the period and the destination, of which "Kirjoittimelle enintään" prints at
// most the pages typed in txtSivua; its form values file is "tilasiri.oma".
// Made once over the main window, hidden between uses (see TilastonKysely).
#include "statistics/question_dialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmTilastoAsRivit;
}

class frmTilastoAsRivit : public Tilasto::TilastonKysely {
    Q_OBJECT
public:
    explicit frmTilastoAsRivit(QWidget *parent = nullptr);
    ~frmTilastoAsRivit() override;

    // The dialog of this run, made at first use.
    static frmTilastoAsRivit &lomake();

    QLineEdit *txtAsno, *txtAlkaen, *txtPaattyen, *txtSivua;
    QRadioButton *optEnintaan;
    QRadioButton *optRuudulle, *optKirjoittimelle, *optLevylle, *optLeikepoydalle;
    QPushButton *cmdTulosta, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmTilastoAsRivit> ui;
};
