#pragma once
// "Laskuttajailmoituksen teko (FinvoiceSenderInfo)": the biller notice of the open company for the
// ticked banks. OK checks everything first, then writes the file whole, archives a copy under the
// automatic backup's folder, hands it to the XML validator, opens it in the text editor and, when
// the multibank program is set up, sends it; the window keeps its choices in "sendinfo.oma".
#include "einvoice/sender_info.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmSenderInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmSenderInfo(QWidget *parent = nullptr);

    static QString asetustiedosto();  // sendinfo.oma in the company folder

    QRadioButton *optAdd, *optChange, *optDelete;
    QLineEdit *txtVanhaTiedosto;
    QPushButton *cmdSelaaVanhaTiedosto;
    QRadioButton *optSellerServiceCode00, *optSellerServiceCode01, *optSellerServiceCode02;
    QList<QCheckBox *> pankit;  // chkPOPFFI22 ... chkOKOYFIHH, in the window's order
    QLineEdit *txtTiedosto;
    QPushButton *cmdSelaa;
    QLabel *lblTiedostoOlemassa;
    QLineEdit *txtMessageId;
    QPushButton *cmdLaskuttajatiedot, *cmdOK, *cmdPeruuta;

    void cmdOK_Click();

private:
    void Form_Load();
    void cmdSelaa_Click();
    void cmdSelaaVanhaTiedosto_Click();
    void tiedostoMuuttui();
    // The run of OK; false when it stopped (the user has been told).
    bool teeIlmoitus();
    FinvoiceYhteiset::IlmoituksenToiminto toiminto() const;
    QStringList valitutPankit() const;
};
