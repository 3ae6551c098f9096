#pragma once
// The about box "Tietoja Velmor Laskutuksesta", shown modally; "&Sulje" hides it.
#include <QDialog>

class QLabel;
class QPushButton;

class frmTietoja : public QDialog {
    Q_OBJECT
public:
    explicit frmTietoja(QWidget *parent = nullptr);

    QLabel *lblOtsikko;
    QLabel *lblYmparisto;
    QLabel *lblVersio;  // the one version line: the version and the build date
    QPushButton *cmdEtatuki;
    QPushButton *cmdOK;

private:
    void cmdEtatuki_Click();
    void cmdOK_Click();
};
