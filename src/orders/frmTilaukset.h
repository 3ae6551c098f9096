#pragma once
// "Avaa tilaus" / "Avaa lähete": the stored order or delivery-note headers with the pickers' sort
// and search, and the three ways to bring the chosen document onto the entry screen. The
// delivery-note window also prints the list or copies it to the clipboard.
#include "documents/stored/stored_document_picker.h"
#include "orders/order_lists.h"
#include "orders/order_loading.h"

#include <memory>

namespace Ui {
class frmTilaukset;
}

class frmTilaukset : public LaskuluetteloIkkuna {
    Q_OBJECT
public:
    frmTilaukset(platform::dao::Recordset &lista, const Tilaus::Listalaji &laji, QWidget *parent = nullptr);
    ~frmTilaukset() override;

    QPushButton *cmdAvaa, *cmdAvaaPohjaksi, *cmdAvaaPohjaksiVainRivit, *cmdPaperille, *cmdLeikepoydalle;

    // The current row's document onto the entry screen; the window closes first.
    void avaa(Tilaus::Avaustapa tapa);
    void paperille();
    void leikepoydalle();
    void peruuta();

private:
    const Tilaus::Listalaji &m_laji;
    std::unique_ptr<Ui::frmTilaukset> ui;
};
