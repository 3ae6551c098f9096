#pragma once
// The window shown while the operator's connection program handles a call: a fixed text and the
// wait's progress in lblStatus. It blocks no other window and has no buttons; the hand-off closes it
// when the wait ends.
#include <QDialog>
#include <memory>

class QLabel;

namespace Ui {
class frmApixinOdotusviesti;
}

class frmApixinOdotusviesti : public QDialog {
public:
    explicit frmApixinOdotusviesti(QWidget *parent = nullptr);
    ~frmApixinOdotusviesti() override;

    QLabel *lblStatus;

protected:
    void reject() override {}  // Escape does not end a wait

private:
    std::unique_ptr<Ui::frmApixinOdotusviesti> ui;
};
