#pragma once
// "Valitse asiakkaat, joiden lähetteitä laskutetaan": the customers of the stored delivery notes,
// one row per customer number with the five billing fields of its lowest-numbered note, for the
// "Valitut" run of collective invoicing. "Etsi" moves to the first customer whose number or name
// holds the typed text ("*" and "?" the only wildcards).
#include "orders/collective_invoicing.h"
#include "orders/selection_windows.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class frmValitseLahAsiakas;
}

class frmValitseLahAsiakas : public Kerailylaskutus::Valintaikkuna {
    Q_OBJECT
public:
    explicit frmValitseLahAsiakas(QWidget *parent = nullptr);
    ~frmValitseLahAsiakas() override;

    // Reads the customer list; false after "Ei laskuttamattomia lähetteitä." when there is none.
    bool naytaAsiakkaat();
    // The marked customers, in the order of the marks.
    QList<Kerailylaskutus::Asiakasrivi> merkityt() const;
    void etsi();

    QLabel *lblOhje;
    QLineEdit *txtEtsi;
    QPushButton *cmdEtsi, *cmdPeruuta;

protected:
    void jatka() override;
    void peruutettu() override;

private:
    std::unique_ptr<Ui::frmValitseLahAsiakas> ui;
};
