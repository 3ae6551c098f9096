#pragma once
// "Lasku ei enää täysin avoin": the writer run's question about an invoice whose ledger row is no
// longer open. The caller sets the caption and Label1, shows it modally and reads the answer from
// gFinvoiceMaksetustaVastaus; the close box leaves the previous answer.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace FinvoiceYhteiset {

// "kyllä", "kyllä kaikkiin", "ei", "ei kaikkiin", or empty (the run clears it when it starts).
inline QString gFinvoiceMaksetustaVastaus;

}  // namespace FinvoiceYhteiset

class frmFinvoiceMaksetusta : public QDialog {
    Q_OBJECT
public:
    explicit frmFinvoiceMaksetusta(QWidget *parent = nullptr);

    QLabel *Label1;
    QPushButton *cmdKylla, *cmdKyllaKaikkiin, *cmdEi, *cmdEiKaikkiin;

protected:
    void showEvent(QShowEvent *event) override;
};
