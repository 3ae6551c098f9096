#pragma once
// "Kopioi laskutusaineisto euroiksi": the name of the new company folder of the euro copy, in the
// data root shown above it. OK accepts a name that is one new folder of the data root (QmvAloitus::
// gPeruutettu false); Peruuta sets gPeruutettu.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmKysyEuroHakemisto : public QDialog {
    Q_OBJECT
public:
    frmKysyEuroHakemisto(const QString &juuri, const QString &ehdotus, QWidget *parent = nullptr);

    QLabel *lblAppPath;
    QLineEdit *txtEuroHakemisto;
    QPushButton *cmdOK, *cmdPeruuta;

    void cmdOK_Click();

private:
    QString m_juuri;
};
