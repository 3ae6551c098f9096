#pragma once
// The period dialog: a start date, an end date and the title of a list. The caller sets the
// caption and gJaksonTarkoitus, shows the dialog modally and goes on when gPeruutettu is not set,
// reading txtAlku, txtLoppu and txtOtsikko. The dialog hides on OK and cancel, so the next use in
// the same run starts from the dates of the last one.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace LsGlobaalit {

// What the period is for: "Laskujen ALV", "Suoritusten ALV", "Kuittien ALV", "Laskujen käsiresk",
// "Kuittien käsiresk" give the list a default title ending in the dates; "Myöhässä maksetut" that
// title alone; anything else none.
inline QString gJaksonTarkoitus;

// True when both texts are dates; else the period dialogs' message "Anna alkaen- ja
// päättyen-kohtiin päivämäärät" is shown.
bool jaksonPaivatAnnettu(const QString &alku, const QString &loppu);

}  // namespace LsGlobaalit

class frmJakso : public QDialog {
    Q_OBJECT
public:
    explicit frmJakso(QWidget *parent = nullptr);

    // The dialog of this run (made at the first call).
    static frmJakso &instance();

    // The default title of gJaksonTarkoitus for the dates in the boxes; "" for a purpose without one.
    QString oletusotsikko() const;

    QLineEdit *txtAlku, *txtLoppu, *txtOtsikko;
    QPushButton *cmdAlkaen, *cmdPaattyen, *cmdOK, *cmdPeruuta;
    QLabel *lblEsimAlku, *lblEsimLoppu;

public slots:
    // Escape and the close box cancel as "&Peruuta" does.
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;  // the list kind's title from the first moment
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void kirjoitaOtsikko(bool tyhjennaIlman);
    void cmdOK_Click();
};
