#pragma once
// "Nimeä asiakaskortiston kentät": the free columns of a company's customer register renamed, one
// row per renamable column (standard name, current name, new name, and the two ">" buttons that
// copy the standard or the current name). Opened from the company list for the company selected
// there (KoTiedosto::NimeaAsiakaskortistonKentat).
#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace KoTiedosto {
// Reads NIMI and ASIAKKAAT of the company folder's perus.oma into gNimettavanYrityksenNimi and
// gNimettavaKortisto, gNimettavaTaulu := "Asiakkaat", and shows the dialog modally.
void NimeaAsiakaskortistonKentat(const QString &yrityksenHakemisto);
}  // namespace KoTiedosto

class frmNimeaKortistonKentat : public QDialog {
    Q_OBJECT
public:
    explicit frmNimeaKortistonKentat(QWidget *parent = nullptr);

    // False after a reported failure to read the register: the dialog is not shown.
    bool ladattu() const { return m_ladattu; }

    QList<QLabel *> pnlAlkuperainen, pnlNykyinen;
    QList<QLineEdit *> txtUusi;  // property "Tag": the column position
    QList<QPushButton *> cmdVieAlkuperainen, cmdVieNykyinen;
    QPushButton *cmdSuorita, *cmdPeruuta;

    void cmdSuorita_Click();

private:
    bool m_ladattu = false;
};
