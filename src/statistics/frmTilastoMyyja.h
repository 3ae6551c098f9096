#pragma once
// The question dialogs of the seller statistics: "Myyjän myynti tuotteittain",
// "Myyjän myynti laskuittain" and "Suoritukset myyjittäin" share one layout (the period, one seller
// typed as Viitteemme or every seller, the destination) and the protocol of TilastonKysely; only
// the first has the frame "Tuotteet". Each keeps its own form values file. Every seller in turn
// goes to the printer or to files only: choosing "kaikista" hides "Ruudulle" and "Leikepöydälle"
// and moves a choice of either to "Kirjoittimelle". "Hae" and "Vinkki" have no action.
#include "statistics/question_dialog.h"

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmTilastoMyyja;
}

class frmTilastoMyyja : public Tilasto::TilastonKysely {
    Q_OBJECT
public:
    enum class Laji { Tuotteittain, Laskuittain, Suoritukset };

    frmTilastoMyyja(Laji laji, QWidget *parent = nullptr);
    ~frmTilastoMyyja() override;

    // The dialog of that statistic, made at first use; the object names are
    // frmTilastoMyyjaTuotteittain, frmTilastoMyyjaLaskuittain and frmTilastoSuorituksetMyyjittain.
    static frmTilastoMyyja &lomake(Laji laji);

    Laji laji() const { return m_laji; }
    // The seller as the statistics take it: the typed text lower-cased; nullopt for every seller.
    std::optional<QString> myyja() const;

    QLineEdit *txtAlkaen, *txtPaattyen, *txtMyyja, *txtTuoteryhma;
    QRadioButton *optKaikkiMyyjat, *optYksiMyyja;
    QRadioButton *optKaikkiTuotteet, *optTuoteryhma, *optTuoteryhmittain;
    QRadioButton *optRuudulle, *optKirjoittimelle, *optLevylle, *optLeikepoydalle;
    QGroupBox *fraTuotteet;
    QPushButton *cmdHae, *cmdVinkki, *cmdTulosta, *cmdPeruuta;

private:
    void naytaKohteet();

    std::unique_ptr<Ui::frmTilastoMyyja> ui;
    Laji m_laji;
};
