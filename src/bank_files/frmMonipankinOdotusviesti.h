#pragma once
// The window shown while the multibank program works: the call string and the program's path. It has
// no buttons; the hand-off closes it when the wait ends.
#include <QDialog>
#include <memory>

class QLabel;

namespace Ui {
class frmMonipankinOdotusviesti;
}

class frmMonipankinOdotusviesti : public QDialog {
public:
    explicit frmMonipankinOdotusviesti(QWidget *parent = nullptr);
    ~frmMonipankinOdotusviesti() override;

    QLabel *lblParametrit, *lblMoniPankinSijainti;

    // The caption the window was designed with.
    QString suunniteltuOtsikko() const { return m_otsikko; }

protected:
    void reject() override {}  // Escape does not end a wait

private:
    std::unique_ptr<Ui::frmMonipankinOdotusviesti> ui;
    QString m_otsikko;
};
