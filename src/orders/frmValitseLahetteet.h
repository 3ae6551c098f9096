#pragma once
// "Valitse lähetteet, jotka laskutetaan": the stored delivery notes of one customer (every header
// field, in ascending numeric order of the note number) for the "Valitut" run. "&Ohita" skips the
// customer, "&Keskeytä" (also Escape and the window's frame) ends the run.
#include "orders/selection_windows.h"

#include <QStringList>
#include <memory>

class QLabel;

namespace Ui {
class frmValitseLahetteet;
}

class frmValitseLahetteet : public Kerailylaskutus::Valintaikkuna {
    Q_OBJECT
public:
    explicit frmValitseLahetteet(QWidget *parent = nullptr);
    ~frmValitseLahetteet() override;

    void naytaLahetteet(const QString &asno);
    // The numbers of the marked notes, in the order of the marks.
    QStringList merkityt() const;

    QLabel *lblOhje;
    QPushButton *cmdOhita, *cmdKeskeyta;

protected:
    void peruutettu() override;

private:
    std::unique_ptr<Ui::frmValitseLahetteet> ui;
};
