#pragma once
// "Tulostetaan maksumuistutukset eKirje-muotoon (rakenteilla oleva ominaisuus)": the settings of the
// eKirje reminder run, kept whole in "karhuekirje.oma" of the company folder. "&Karhua" saves them and
// runs KarhuaEraantyneeteKirje (one letter per customer), then fills the summary box; "&Peruuta"
// sets gPeruutettu and closes without saving.
#include "letters/reminder_window_base.h"

#include <memory>

class QPlainTextEdit;

namespace Ui {
class frmKarhueKirje;
}

class frmKarhueKirje : public Karhuikkuna {
    Q_OBJECT
public:
    explicit frmKarhueKirje(QWidget *parent = nullptr);
    ~frmKarhueKirje() override;

    // The form values file: "karhuekirje.oma" in the company folder.
    static QString asetustiedosto();

    QPlainTextEdit *txtYhteenveto;
    QPushButton *cmdKarhua, *cmdPeruuta;

    void cmdKarhua_Click();

private:
    std::unique_ptr<Ui::frmKarhueKirje> ui;
};
