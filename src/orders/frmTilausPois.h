#pragma once
// "Poista tilaus" / "Poista lähete": the stored order or delivery-note headers with the pickers'
// sort and search; "P&oista" deletes the chosen document after two questions.
#include "documents/stored/stored_document_picker.h"
#include "orders/order_lists.h"

#include <memory>

namespace Ui {
class frmTilausPois;
}

class frmTilausPois : public LaskuluetteloIkkuna {
    Q_OBJECT
public:
    frmTilausPois(platform::dao::Recordset &lista, const Tilaus::Listalaji &laji, QWidget *parent = nullptr);
    ~frmTilausPois() override;

    QPushButton *cmdPoista;

    // Asks twice, then deletes the current row's document; the window closes after the second question.
    void poista();
    void peruuta();

private:
    const Tilaus::Listalaji &m_laji;
    std::unique_ptr<Ui::frmTilausPois> ui;
};
