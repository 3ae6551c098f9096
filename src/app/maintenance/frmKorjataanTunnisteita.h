#pragma once
// The wait window of the identifier repair: shown without waiting while the repair runs, its label
// telling the phase and lblLaskuri the rows done.
#include <QDialog>

class QLabel;

class frmKorjataanTunnisteita : public QDialog {
    Q_OBJECT
public:
    explicit frmKorjataanTunnisteita(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *lblLaskuri;
};
