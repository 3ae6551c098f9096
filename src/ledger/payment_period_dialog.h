#pragma once
// The period dialogs of the ledger's views. Each is made once, hidden by its buttons, so that its
// boxes keep their values while the program runs. Made, it restores its settings file of the
// company folder and then proposes the previous month; unloaded (deleted, or the program ends) it
// writes the file whole with its own controls.
#include "platform/forms/modal.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class RsJaksonDialogi : public platform::forms::HiddenDialog {
public:
    ~RsJaksonDialogi() override;

    // Writes the settings file; nothing when the company folder it was loaded from is gone.
    void tallenna();

protected:
    // `tiedostonNimi` is the settings file's name in the company folder of the time.
    RsJaksonDialogi(QWidget *parent, const QString &tiedostonNimi);
    // Call after the controls are made: the file into the controls, then the first and last day of
    // the previous month into the boxes and, "esim. " before them, into the example labels.
    void ehdota(QLineEdit *alku, QLineEdit *loppu, QLabel *esimAlku = nullptr, QLabel *esimLoppu = nullptr);

private:
    QString m_tiedosto;
};

// "Suoritukset jaksolta", by customer or by account: both keep "suorjaks.oma", so the file holds
// the controls of the dialog unloaded last.
class RsSuoritusjaksonDialogi : public RsJaksonDialogi {
protected:
    explicit RsSuoritusjaksonDialogi(QWidget *parent);
    // The debug mark on the caption, then `ehdota`. OK, once both boxes hold dates (else "Anna
    // alkaen- ja päättyen-kohtiin päivämäärät"), hides the dialog and shows the view; Peruuta hides it.
    void lataa(QLineEdit *alku, QLineEdit *loppu, QPushButton *ok, QPushButton *peruuta, QLabel *esimAlku = nullptr,
               QLabel *esimLoppu = nullptr);
    // The view of the period after OK.
    virtual void naytaNakyma(const QString &alku, const QString &loppu) = 0;
};
