#pragma once
// "Valitse osajoukko": the condition builder of the subset. A column of the register, one of the
// seven operators and a value make one condition (the value bound, "*" and "?" the only patterns
// of LIKE, a numeric column's value a number typed in the Finnish way); OK fills the subset with
// the rows that meet it, in place of the rows there ("&Aseta ainoaksi") or after them ("&Liitä
// jatkoksi"). Made anew for every use.
#include "documents/search/search_conditions.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRajaus : public QDialog {
    Q_OBJECT
public:
    explicit frmRajaus(QWidget *parent = nullptr);

    // Shows the dialog modally and fills the subset when OK was pressed with a usable value.
    static void nayta();

    QComboBox *lstKentta, *lstOperaattori;
    QLineEdit *txtEhto;
    QRadioButton *optAinoa, *optLiita;
    QPushButton *cmdOK, *cmdPeruuta;

    void cmdOK_Click();
    void cmdPeruuta_Click();

private:
    std::optional<KoRajaus::Ehto> m_ehto;
};
