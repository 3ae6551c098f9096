#pragma once
// "DOS-tuotekortiston siirto Windowsille": where each field of the product register comes from in
// a card of a DOS product file. One row per field of the register table (from 0, in field order):
// the field's name in lblWinKentta, the DOS line in txtDOSkentta, the first character in txtAlkaen
// and the number of characters in txtMerkkia (an empty box counts 0). Rows are 350 twips apart;
// rows from the fourteenth on form a second column. "&OK" and "&Peruuta" hide the dialog; the
// caller reads cancelled() and the map.
#include "platform/forms/ControlArray.h"
#include "platform/forms/modal.h"
#include "registers/dos_register_files.h"

#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Ui {
class frmTkKentatDOSista;
}

class frmTkKentatDOSista : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmTkKentatDOSista(QWidget *parent = nullptr);
    ~frmTkKentatDOSista() override;

    // One row per field, a name ending in "mk" shown with the company's currency unit, the boxes
    // filled from the map (a field without a line left empty).
    void asetaKentat(const QStringList &kentat, const QList<KoTiedosto::DosKentta> &kartta);
    // The map the boxes give, one entry per row.
    QList<KoTiedosto::DosKentta> kartta() const;

    platform::forms::ControlArray<QLabel> lblWinKentta;
    platform::forms::ControlArray<QLineEdit> txtDOSkentta;
    platform::forms::ControlArray<QLineEdit> txtAlkaen;
    platform::forms::ControlArray<QLineEdit> txtMerkkia;
    QWidget *fraKentat;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmTkKentatDOSista> ui;
};
