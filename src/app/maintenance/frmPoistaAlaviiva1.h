#pragma once
// "Poista tiedostonimistä _1": strips the "_1"s that end the names of the files of a chosen folder
// (file_name_repair.h), after the user confirms it; a file whose new name is taken keeps its name
// and is named in one message at the end. The dialog closes after the question, whatever the answer.
#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::forms {
class CommonDialog;
}

namespace Ui {
class frmPoistaAlaviiva1;
}

class frmPoistaAlaviiva1 : public QDialog {
    Q_OBJECT
public:
    explicit frmPoistaAlaviiva1(QWidget *parent = nullptr);
    ~frmPoistaAlaviiva1() override;

    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *txtKansio;
    QPushButton *cmdSelaa;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;
    platform::forms::CommonDialog *CommonDialog1;

    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdSelaa_Click();

private:
    std::unique_ptr<Ui::frmPoistaAlaviiva1> ui;
};
