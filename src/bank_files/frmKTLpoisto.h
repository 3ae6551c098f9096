#pragma once
// "Saapuvat maksut käsitelty": what becomes of the processed payment file. "s&äilytä" (chosen at
// the start; Escape and the close box too) keeps it, "&tuhoa" deletes it after a question,
// "sii&rrä nimelle" moves it to the name in txtUusiNimi (a rename; across file systems a copy and
// a removal), asking before it replaces a file and refusing a folder. A refused or failed choice
// keeps the window open for another.
#include "platform/forms/modal.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::forms {
class CommonDialog;
}

namespace Ui {
class frmKTLpoisto;
}

class frmKTLpoisto : public platform::forms::HiddenDialog {
public:
    explicit frmKTLpoisto(QWidget *parent = nullptr);
    ~frmKTLpoisto() override;

    QRadioButton *optSailyta, *optTuhoa, *optSiirra;
    QLineEdit *txtUusiNimi;
    QPushButton *cmdSelaa, *cmdOK;
    platform::forms::CommonDialog *CommonDialog1;

    void cmdOK_Click();
    void cmdSelaa_Click();

    void reject() override;

private:
    // False (the window stays) when the user said No or the file could not be moved.
    bool siirra();

    std::unique_ptr<Ui::frmKTLpoisto> ui;
};
