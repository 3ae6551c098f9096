#pragma once
// "Vastaanottoehdotuksen muodostus": the first window of the receiver proposals. The user chooses
// the billers' bank and, optionally, the payers' bank; OK collects the companies under the data root
// that have direct-debit payers and opens frmReceiverProposalValinta for them.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmReceiverProposal : public QDialog {
    Q_OBJECT
public:
    explicit frmReceiverProposal(QWidget *parent = nullptr);

    QRadioButton *optKaikkiPankit, *Option1;
    QComboBox *lstPankki;
    QCheckBox *chkPankkiAsiakkaan;
    QComboBox *lstPankkiAsiakkaan;
    QListWidget *lstAakkostus;
    QPushButton *cmdOK, *cmdPeruuta;

    void cmdOK_Click();
};
