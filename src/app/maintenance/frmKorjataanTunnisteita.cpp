/*
 * Builds the window from two labels, one above the other: a fixed first text and lblLaskuri, which
 * starts empty. It has no button or timer; its texts change when other code sets the labels.
 */
#include "app/maintenance/frmKorjataanTunnisteita.h"

#include "platform/forms/controls.h"

#include <QLabel>
#include <QVBoxLayout>

using platform::forms::named;

frmKorjataanTunnisteita::frmKorjataanTunnisteita(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKorjataanTunnisteita"));
    setWindowTitle(QStringLiteral("Korjataan tunnisteita"));
    Label1 = named(new QLabel(QStringLiteral("Korjataan tunnisteita, odota ..."), this), "Label1");
    lblLaskuri = named(new QLabel(this), "lblLaskuri");
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(Label1);
    asettelu->addWidget(lblLaskuri);
    resize(420, 110);
}
