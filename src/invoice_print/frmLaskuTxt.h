#pragma once
// "Tulosta laskut tekstitiedostoiksi": the folder, the number range and the layout of the text-file
// run. The boxes keep what was typed while the program runs. OK asks for what is missing (a
// folder, both numbers, a layout file that exists) and keeps the dialog open; cancelled() tells
// whether "&Peruuta" closed it.
#include "platform/forms/modal.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmLaskuTxt;
}

class frmLaskuTxt : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmLaskuTxt(QWidget *parent = nullptr);
    ~frmLaskuTxt() override;

    // The layout file; a name without a folder is in the company folder.
    QString lomakesovitus() const;

    QLineEdit *txtKansio, *txtEkaLsno, *txtVikaLsno, *txtLomakesovitus;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    void cmdOK_Click();
    std::unique_ptr<Ui::frmLaskuTxt> ui;
};
