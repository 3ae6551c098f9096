#pragma once
// "Omatulosteen määrittely": one of the user's own list layouts of a register: ten columns (field,
// caption, width in cm, format), the menu caption, the titles and the font size. The buttons hide
// the dialog and leave their answer in tagi() and gPeruttu: "&Tulosta" "" and false,
// "T&estituloste" "testituloste", "T&allenna" "tallenna", "&Peruuta" (and the close box, Escape)
// "" and true.
#include "platform/forms/ControlArray.h"
#include "platform/forms/modal.h"

#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::dao {
class Recordset;
}

namespace Ui {
class frmOmatuloste;
}

class frmOmatuloste : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    // The field lists hold an empty entry and the fields of `rivit`, in field order.
    explicit frmOmatuloste(const platform::dao::Recordset &rivit, QWidget *parent = nullptr);
    ~frmOmatuloste() override;

    platform::forms::ControlArray<QComboBox> lstKentta, lstTabOhje;
    platform::forms::ControlArray<QLineEdit> txtOtsikko, txtLeveys;
    QLineEdit *txtMenuNimi, *txtPaaotsikko, *txtOtsikko2, *txtOtsikko3, *txtFonttikoko;
    QLabel *pnlLeveysYhteensa, *pnlKirjoittimenLeveys;
    QPushButton *cmdTulosta, *cmdTestituloste, *cmdTallenna, *cmdPeruuta;

    QString tagi() const { return m_tagi; }
    void tyhjennaTagi() { m_tagi.clear(); }
    void LaskeLeveysYhteensa();

    // The four lists of the own-layout report, one item and ";" per row: fields, captions, widths
    // (as typed) and format codes (empty where none is chosen).
    QString kenttalista() const;
    QString otsikkolista() const;
    QString leveyslista() const;
    QString muotolista() const;

public slots:
    void reject() override;

private:
    void vastaa(const QString &tagi, bool peruttu);

    std::unique_ptr<Ui::frmOmatuloste> ui;
    QString m_tagi;
};
