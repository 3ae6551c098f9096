#pragma once
// "Määritä tuoterivien sarakkeet paperille": the heading, width (cm) and place of each of the
// thirteen printed product-row columns ("sarat.oma" through app/product_row_columns.h), with an
// example of the printed row in a grid that stands for 15.8 cm of paper.
//
// A place must be 1 … 13 and every place used once; the file is not written otherwise. The
// "Päi&vitä järjestys" button shows when a place has been edited.
#include "platform/forms/ControlArray.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmMaaritaTuoterivit : public QDialog {
    Q_OBJECT
public:
    explicit frmMaaritaTuoterivit(QWidget *parent = nullptr);
    // Opens the dialog modally (the menu command "&Tuoterivit paperille...").
    static void run(QWidget *parent = nullptr);

    platform::forms::ControlArray<QLabel> lblKentta{"lblKentta"};
    platform::forms::ControlArray<QLineEdit> txtOtsikko{"txtOtsikko"};
    platform::forms::ControlArray<QLineEdit> txtLeveys{"txtLeveys"};
    platform::forms::ControlArray<QLineEdit> txtJarjestys{"txtJarjestys"};
    QTableWidget *grdMaaritaTuoterivit;
    QPushButton *cmdPaivitaJarjestys;
    QPushButton *cmdOletusarvot;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

    void AsetaSaratiedotLuukkuihin();
    void PaivitaEsimerkkiGridi();
    bool JarjestysViallinen();
    void TallennaSaratiedot();

    // The focus handlers of the boxes, also run by the focus events. A place box that is left
    // empty or outside 1 … 13 gets its old text back; the answer tells whether it was accepted.
    void txtJarjestys_GotFocus(int n);
    bool txtJarjestys_LostFocus(int n);
    void txtLeveys_LostFocus(int n);
    // A column edge dragged in the example grid.
    void grdMaaritaTuoterivit_ColResize(int sarake, int leveys);

    // Grid units per centimetre of paper.
    double asteikko() const;

protected:
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdOletusarvot_Click();
    void cmdPaivitaJarjestys_Click();
    void txtJarjestys_Change(int n);
    void txtLeveys_Change(int n);
    void txtOtsikko_Change(int n);
    void asetaSarake(int n);

    bool m_ladattu = false;
    bool m_gridiaPaivitetaan = false;
    int m_fokusJarjestys = -1;
    QString m_muistettu[13];
};
