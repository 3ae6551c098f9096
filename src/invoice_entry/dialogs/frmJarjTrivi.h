#pragma once
// "Järjestä tuoterivit": sorts the rows of the document on screen by one field of the row buffer,
// ascending or descending, and numbers them 1 … n in the new order.
#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

class frmJarjTrivi : public QDialog {
    Q_OBJECT
public:
    explicit frmJarjTrivi(QWidget *parent = nullptr);

    QListWidget *lstKentat;
    QRadioButton *optNouseva, *optLaskeva;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    void cmdOK_Click();
};

namespace LsLaskunSyotto {

// Copies the row buffer's Tuoterivit into zzTuoterivit and writes Tuoterivit again from it in the
// order of the field ("ASC" or "DESC"; Järjestys by its number), in one transaction: a failure
// leaves the rows as they were. The field must be one of the table's. Errors reach the caller.
void JarjestaTuoterivit(const QString &kentta, const QString &suunta);

}  // namespace LsLaskunSyotto
