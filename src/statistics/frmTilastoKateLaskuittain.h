#pragma once
// "Katelaskelma laskuittain": the question dialog of the margin by invoice. A period, every invoice
// or only those of one seller (Viitteemme; a pattern with "*" and "?"), and the destination; its
// form values file is "tilakala.oma". Made once over the main window, hidden between uses (see
// TilastonKysely).
#include "statistics/question_dialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmTilastoKateLaskuittain;
}

class frmTilastoKateLaskuittain : public Tilasto::TilastonKysely {
    Q_OBJECT
public:
    explicit frmTilastoKateLaskuittain(QWidget *parent = nullptr);
    ~frmTilastoKateLaskuittain() override;

    // The dialog of this run, made at first use.
    static frmTilastoKateLaskuittain &lomake();

    QLineEdit *txtAlkaen, *txtPaattyen, *txtMyyja;
    QRadioButton *optKaikkiLaskut, *optMyyjanLaskut;
    QRadioButton *optRuudulle, *optKirjoittimelle, *optLevylle, *optLeikepoydalle;
    QPushButton *cmdTulosta, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmTilastoKateLaskuittain> ui;
};
