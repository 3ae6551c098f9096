#pragma once
// The settings dialogs of the ledger's views (list order, zero-sum invoices, the open-items note of
// invoice entry): each keeps its controls in a form values file of the company folder, loaded when
// the dialog is made. "&OK" writes the file whole and closes the dialog accepted (a value the file
// cannot hold keeps it open); "&Peruuta", Escape and the close box close it without writing.
#include <QDialog>
#include <QString>

class QPushButton;

class RsAsetusdialogi : public QDialog {
public:
    // The file of the company folder the dialog was loaded from and writes.
    QString tiedosto() const { return m_tiedosto; }

protected:
    RsAsetusdialogi(const QString &tiedostonimi, QWidget *parent);
    // Call after the controls are made: the debug mark on the caption, the file into the controls,
    // and the buttons connected.
    void valmis(QPushButton *ok, QPushButton *peruuta);

private:
    QString m_tiedosto;
};
