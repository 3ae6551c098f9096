#pragma once
// The waiting window shown while the automatic backup runs.
#include <QDialog>

class QLabel;

class frmVarmuusAutoOdota : public QDialog {
    Q_OBJECT
public:
    explicit frmVarmuusAutoOdota(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
};
