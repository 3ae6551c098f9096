#pragma once
// The e-invoice or direct-payment choice of a customer (field eLaskuVaiSuoramaksu of Asiakkaat):
// one of "e-lasku", "suoramaksu" or empty. A typed value is normalised; when it cannot be told,
// the user is asked in frmFinvoiceKysyElaskuSuoramaksu.
#include "platform/forms/modal.h"

#include <QString>

class QLabel;
class QPushButton;

class frmFinvoiceKysyElaskuSuoramaksu : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmFinvoiceKysyElaskuSuoramaksu(const QString &arvo, QWidget *parent = nullptr);

    QLabel *Label1, *lblArvo, *Label2;
    QPushButton *cmdElasku, *cmdSuoramaksu, *cmdTyhja;
    QString vastaus;         // the answer of the button pressed
    bool vastattu = false;   // a button closed the dialog
};

namespace FinvoiceYhteiset {

// The allowed value the typed value stands for (may ask); the value unchanged when the question is
// closed without an answer.
QString finv_MuunnaElaskuSuoramaksuKentanTiedoksi(const QString &arvo);
// Passes every customer of the register whose value is not allowed through the normaliser and
// stores the answer. A failure is reported and stops the check; invoice entry starts all the same.
void finv_TarkistaElaskuSuoramaksuKenttaQK(const QString &kortisto);

}  // namespace FinvoiceYhteiset
