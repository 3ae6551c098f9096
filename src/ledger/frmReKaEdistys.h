#pragma once
// The progress window of the ledger period report: "Lasken asiakasta" and the customer counter.
#include <QDialog>

class QLabel;

class frmReKaEdistys : public QDialog {
    Q_OBJECT
public:
    explicit frmReKaEdistys(QWidget *parent = nullptr);

    QLabel *lblLasken, *lblAsiakas;

    // Shows i + " / " + n at once (the report runs without yielding to the event loop).
    void naytaAsiakas(int i, int n);
};
