#pragma once
// "Avaa vanha lasku": the stored invoice and receipt headers (LsLaskunSyotto::gAvattavatRs) with the
// shared sort and search, the "Etsi" pair, the result set, and the three ways to load the chosen
// document onto the entry screen: for correcting, as a template, or as a credit note for it.
#include "documents/stored/stored_document_picker.h"

#include <memory>

class QCheckBox;

namespace Ui {
class frmVanhatLaskut;
}

class frmVanhatLaskut : public LaskuluetteloIkkuna {
    Q_OBJECT
public:
    explicit frmVanhatLaskut(QWidget *parent = nullptr);
    ~frmVanhatLaskut() override;

    QPushButton *cmdEdellinen, *cmdSeuraava, *cmdTulosjoukko, *cmdNaytaKaikki;
    QCheckBox *chkVainKentasta, *chkKentanSisalta;
    QComboBox *lstVainKentasta;
    QPushButton *cmdAvaaLasku, *cmdAvaaLaskuPohjaksi, *cmdHyvityslaskuksi, *cmdKeskitaIkkuna2, *cmdVirkistaGrid;

    enum class Avaus { Korjattavaksi, Pohjaksi, Hyvityslaskuksi };
    // The three action buttons: the current row's document onto the entry screen.
    void avaa(Avaus tapa);
    // "Etsi seuraava" (true) / "Etsi edellinen" (false).
    void etsi(bool seuraava);
    // "Näytä tulosjoukko (listaa alle ehdon täyttävät)".
    void tulosjoukko();
    void peruuta();

private:
    // The condition of the "Etsi" pair and the result set by the two check boxes.
    KoRajaus::Ehto etsintaehto(bool tekstina) const;

    std::unique_ptr<Ui::frmVanhatLaskut> ui;
};

namespace LsLaskunSyotto {

// After a credit note: when the company's default VAT code reads 25.5 and the rows on screen hold
// a 24 % row, the reminder to check the rows' bookkeeping accounts.
void MuistutaAlv24Tileista();

}  // namespace LsLaskunSyotto
