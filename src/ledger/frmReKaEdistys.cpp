/*
 * Builds a small window with a fixed text and a counter label, which the running report updates
 * through naytaAsiakas().
 */
#include "ledger/frmReKaEdistys.h"

#include "platform/forms/controls.h"

#include <QHBoxLayout>
#include <QLabel>

using platform::forms::named;

frmReKaEdistys::frmReKaEdistys(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReKaEdistys"));
    setWindowTitle(QStringLiteral("Reskontran kausituloste"));
    auto *rivi = new QHBoxLayout(this);
    lblLasken = named(new QLabel(QStringLiteral("Lasken asiakasta"), this), "lblLasken");
    lblAsiakas = named(new QLabel(this), "lblAsiakas");
    lblAsiakas->setMinimumWidth(120);
    rivi->addWidget(lblLasken);
    rivi->addWidget(lblAsiakas);
}

void frmReKaEdistys::naytaAsiakas(int i, int n)
{
    lblAsiakas->setText(QString::number(i) + QStringLiteral(" / ") + QString::number(n));
    // setText() only queues a paint, while repaint() draws before it returns; in a hidden window
    // the text simply waits until it is shown.
    if (isVisible())
        lblAsiakas->repaint();
}
