#pragma once
// The title dialog of the list commands: the caller sets the caption and the proposed title and
// shows it modally. "&OK" clears gPeruutettu and lets pending window events run, "&Peruuta" (also
// Escape and the close box) sets it; both hide the dialog and the caller reads txtOtsikko.
#include "platform/forms/modal.h"

#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmOtsikko;
}

class frmOtsikko : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmOtsikko(QWidget *parent = nullptr);
    ~frmOtsikko() override;

    // The one dialog of the program, made on first use over the main window.
    static frmOtsikko &lomake();
    // Caption and proposed title set, shown modally: the title typed, or nothing when cancelled.
    static std::optional<QString> kysy(const QString &kuvateksti, const QString &ehdotus);

    QLineEdit *txtOtsikko;
    QPushButton *cmdOK, *cmdPeruuta;

    void done(int tulos) override;

private:
    std::unique_ptr<Ui::frmOtsikko> ui;
};
