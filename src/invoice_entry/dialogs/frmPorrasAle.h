#pragma once
// "Moniportainen rivialennus, laskurivikohtainen alennus", "monipale.oma": the stepped row discount
// ("50% 4% 3%" in one text field of the row) and the invoice-level row discount taken from one of
// the header's extra fields. The row arithmetic and the row entry read it through asetukset().
#include "invoice_print/settings_dialog.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

class frmPorrasAle : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmPorrasAle(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);

    // The row field that holds the stepped discount while chkLaske is ticked; "" when off.
    static QString porrasAleKentta();
    // The extra field (1 … 6) whose value every row takes as its discount % while chkRiviAle is
    // ticked; 0 when off or none is chosen.
    static int riviAleLisatieto();

    QCheckBox *chkLaske;
    QListWidget *lstKentta;
    QLineEdit *txtDesimaalit;
    QCheckBox *chkRiviAle;
    QListWidget *lstRiviAleLisatiedossa;

protected:
    void cmdOK_Click() override;
};
