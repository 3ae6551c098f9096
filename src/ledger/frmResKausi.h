#pragma once
// "Reskontran kausituloste": the period, all customers or one, their order and where the report
// goes. Its values are kept in "reskausi.oma" of the company folder: loaded when it opens, saved by OK.
#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmResKausi;
}

class frmResKausi : public QDialog {
    Q_OBJECT
public:
    explicit frmResKausi(QWidget *parent = nullptr);
    ~frmResKausi() override;

    QLineEdit *txtAlku, *txtLoppu, *txtAsno;
    QRadioButton *optKaikkiAsiakkaat, *optYksiAsiakas, *optJarjAakkos, *optJarjAsno, *optRuudulle, *optLeikepoydalle,
        *optPaperille;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    void cmdOK_Click();
    std::unique_ptr<Ui::frmResKausi> ui;
};
