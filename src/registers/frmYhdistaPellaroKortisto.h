#pragma once
// "Yhdistä Pellaro-…kortisto": which Pellaro field each field of the open register takes. One row
// per field of the register table (from 0, in field order): the field's name in lblWinKentta and a
// drop-down list lstPellaroKentat of an empty entry and the Pellaro fields in file order, starting
// on the empty entry. Rows are 350 twips apart; rows from the fourteenth on form a second column,
// whose headings show only then. "&OK" and "&Peruuta" hide the dialog; the caller reads
// cancelled() and the pairing.
#include "platform/forms/ControlArray.h"
#include "platform/forms/modal.h"

#include <QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace Ui {
class frmYhdistaPellaroKortisto;
}

class frmYhdistaPellaroKortisto : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmYhdistaPellaroKortisto(QWidget *parent = nullptr);
    ~frmYhdistaPellaroKortisto() override;

    void asetaKentat(const QStringList &kortistonKentat, const QStringList &pellaronKentat);
    // For each row the chosen Pellaro field (from 1), 0 for the empty entry.
    QList<int> pari() const;

    platform::forms::ControlArray<QLabel> lblWinKentta;
    platform::forms::ControlArray<QComboBox> lstPellaroKentat;
    QLabel *lblWinOtsake1, *lblPellaroOtsake1, *lblWinOtsake2, *lblPellaroOtsake2;
    QWidget *fraKentat;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmYhdistaPellaroKortisto> ui;
};
