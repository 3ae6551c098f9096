#pragma once
// "Tilasto": the question dialog of the sales by product, which the margins by seller and by
// product show too, each under its own caption. A period, all products or one product group (a
// pattern with "*" and "?"), and the destination; its form values file "tilastok.oma" is shared
// by the three. Made once over the main window, hidden between uses (see TilastonKysely).
#include "statistics/question_dialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmTilastoKysy;
}

class frmTilastoKysy : public Tilasto::TilastonKysely {
    Q_OBJECT
public:
    explicit frmTilastoKysy(QWidget *parent = nullptr);
    ~frmTilastoKysy() override;

    // The dialog of this run, made at first use.
    static frmTilastoKysy &lomake();

    QLineEdit *txtAlkaen, *txtPaattyen, *txtTuoteryhma;
    QRadioButton *optKaikki, *optTuoteryhma;
    QRadioButton *optRuudulle, *optKirjoittimelle, *optLevylle, *optLeikepoydalle;
    QPushButton *cmdVinkki, *cmdTulosta, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmTilastoKysy> ui;
};
