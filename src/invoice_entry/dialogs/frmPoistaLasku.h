#pragma once
// "Poista vanha lasku": the stored invoice and receipt headers (LsLaskunSyotto::gPoistettavatRs)
// with the shared sort and search; "Poista &lasku" deletes the chosen document after a question.
#include "documents/stored/stored_document_picker.h"

#include <memory>

namespace Ui {
class frmPoistaLasku;
}

class frmPoistaLasku : public LaskuluetteloIkkuna {
    Q_OBJECT
public:
    explicit frmPoistaLasku(QWidget *parent = nullptr);
    ~frmPoistaLasku() override;

    QPushButton *cmdPoistaLasku;

    // Asks, then deletes the current row's document and closes the window.
    void poista();
    void peruuta();

private:
    std::unique_ptr<Ui::frmPoistaLasku> ui;
};
