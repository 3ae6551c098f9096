#pragma once
// "Suoraveloituksen muunto e-laskuksi: ReceiverProposal-tiedoston luonti": the companies found by
// frmReceiverProposal (table SuoraYritykset of "recprodb.tmp"), marked in the grid. OK writes the
// proposals of the marked companies into the named file whole, hands it to the XML validator, opens
// it in the text editor and lists whoever got no proposal; the window keeps its values in
// "recprval.oma" of the data root.
#include "foundation/data_control.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::forms {
class DataGrid;
}

class frmReceiverProposalValinta : public QDialog {
    Q_OBJECT
public:
    // The payers' bank of the first window and whether only its payers are taken.
    frmReceiverProposalValinta(const QString &maksajienPankki, bool vainPankinMaksajat, QWidget *parent = nullptr);

    static QString asetustiedosto();  // recprval.oma in the data root

    platform::forms::DataGrid *grdValinta;
    Datakontrolli datValinta;
    QLabel *lblOhje;
    QPushButton *cmdMustaaKaikki, *cmdValkaiseKaikki;
    QLineEdit *txtHakemisto;
    QPushButton *cmdSelaa;
    QLineEdit *txtMessageId;
    QPushButton *cmdOK, *cmdPeruuta;

    void MustaaKaikki();
    void cmdOK_Click();

private:
    void Form_Load();
    void cmdValkaiseKaikki_Click();
    void cmdSelaa_Click();
    // The run of OK; false when it stopped (the window stays open).
    bool kirjoitaEhdotukset();

    QString m_maksajienPankki;
    bool m_vainPankinMaksajat;
};
