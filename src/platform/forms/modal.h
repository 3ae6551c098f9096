#pragma once
// Modal dialogs, and the small dialogs that are hidden, not unloaded, by their OK and cancel buttons.
//
//   frmKysy dlg;                  // or a dialog kept loaded by its owner
//   forms::showModal(dlg);        // returns when OK or cancel hides the dialog
//   QmvAloitus::gPeruutettu = dlg.cancelled();
//   if (!QmvAloitus::gPeruutettu) nimi = dlg.txtNimi->text();
//
// showModal goes through the test hook (testhook::queueModal).
#include "platform/forms/vbconstants.h"

#include <QDialog>

class QHBoxLayout;
class QPushButton;

namespace platform::forms {

// Shows the dialog modally and returns when it is hidden; the dialog's result (QDialog::Accepted/Rejected).
int showModal(QDialog &dialog);

// The OK and "Peruuta" buttons of a small dialog, right-aligned in a row of their own: makes `ok`
// ("&OK", the default button, object name cmdOK) and `cancel` ("&Peruuta", cmdPeruuta).
QHBoxLayout *okCancelButtons(QWidget *dialog, QPushButton *&ok, QPushButton *&cancel);

// Base of the small dialogs whose OK and cancel buttons hide them. The caller reads cancelled() and the
// controls afterwards; the dialog stays loaded with its values. Escape and the window's close box cancel.
class HiddenDialog : public QDialog {
    Q_OBJECT
public:
    explicit HiddenDialog(QWidget *parent = nullptr);

    // True when the last showing ended with cancel (also before the first showing).
    bool cancelled() const { return m_cancelled; }

public slots:
    void ok();      // cancelled() false, result Accepted, hidden
    void cancel();  // cancelled() true, result Rejected, hidden
    void accept() override;
    void reject() override;

private:
    bool m_cancelled = true;
};

}  // namespace platform::forms
