#pragma once
// The payment dialogs of the ledger's views ("Suoritukset jaksolta", by customer or by account).
// Each is made once, hidden by OK and Peruuta, so that its boxes keep their values while the
// program runs. Made, it restores "suorjaks.oma" of the company folder and then proposes the
// previous month; unloaded (deleted, or the program ends) it writes the file whole with its own
// controls, so the file holds the controls of the dialog unloaded last.
#include "platform/forms/modal.h"

#include <QString>

class QLineEdit;
class QPushButton;

class RsSuoritusjaksonDialogi : public platform::forms::HiddenDialog {
public:
    ~RsSuoritusjaksonDialogi() override;

    // Writes the settings file; nothing when the company folder it was loaded from is gone.
    void tallenna();

protected:
    explicit RsSuoritusjaksonDialogi(QWidget *parent);
    // Call after the controls are made: the debug mark on the caption, the file into the controls,
    // then the first and last day of the previous month into the boxes. OK, once both boxes hold
    // dates (else "Anna alkaen- ja päättyen-kohtiin päivämäärät"), hides the dialog and shows the
    // view; Peruuta hides it.
    void lataa(QLineEdit *alku, QLineEdit *loppu, QPushButton *ok, QPushButton *peruuta);
    // The view of the period after OK.
    virtual void naytaNakyma(const QString &alku, const QString &loppu) = 0;

private:
    QString m_tiedosto;
};
