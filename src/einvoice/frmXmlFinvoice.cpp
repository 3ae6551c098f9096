#include "einvoice/frmXmlFinvoice.h"

#include <QLineEdit>
#include <QPointer>

frmXmlFinvoice::frmXmlFinvoice(QWidget *parent)
    : Sijaisdialogi(QStringLiteral("frmXmlFinvoice"), QStringLiteral("Tallennetaan laskut Finvoice muotoon"), parent)
{
    txtEkaLsno = lisaaTekstikentta(QStringLiteral("txtEkaLsno"), QStringLiteral("alkaen laskunnumerosta"));
    txtVikaLsno = lisaaTekstikentta(QStringLiteral("txtVikaLsno"), QStringLiteral("päättyen laskunnumeroon"));
}

frmXmlFinvoice &frmXmlFinvoice::instance()
{
    static QPointer<frmXmlFinvoice> ladattu;
    if (!ladattu) {
        ladattu = new frmXmlFinvoice;
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}
