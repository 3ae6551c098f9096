#pragma once
// "Aikaleiman työntekijännimen kysymisen määritys": whether the worker's name is asked at every
// start. Its values live in "ttkysymi.oma" of the per-user tools folder; loading the window (shown
// or not) reads them.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class frmTyontekijanNimenKysyminen : public QDialog {
    Q_OBJECT
public:
    explicit frmTyontekijanNimenKysyminen(QWidget *parent = nullptr);

    QLabel *lblSelitys;
    QCheckBox *chkKysyAinaUudelleen;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private slots:
    void cmdOK_Click();

private:
    void lueArvot();
    void tallennaArvot();
};
