#pragma once
// The pause window: shown modally between the end stamp and the new start stamp of a pause.
#include <QDialog>

class QLabel;
class QPushButton;

class frmTauko : public QDialog {
    Q_OBJECT
public:
    explicit frmTauko(QWidget *parent = nullptr);

    QLabel *lblTauko;
    QPushButton *cmdLopetaTauko;

private slots:
    void cmdLopetaTauko_Click();
};
