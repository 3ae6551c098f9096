/*
 * Builds the common window of the table choosing dialogs, with the guidance text above the list
 * and the button row below; the list starts empty and the buttons unconnected, both left to the
 * derived dialog.
 */
#include "registers/table_choice_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Taulunvalintadialogi::Taulunvalintadialogi(const QString &nimi, const QString &otsikko, const QString &ohje,
                                           QWidget *parent)
    : HiddenDialog(parent)
{
    setObjectName(nimi);
    setWindowTitle(otsikko);
    Label1 = new QLabel(ohje, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Created before the buttons, so that it precedes them in Qt's default tab order.
    lstTaulut = new QListWidget(this);
    lstTaulut->setObjectName(QStringLiteral("lstTaulut"));
    auto *napit = platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lstTaulut);
    layout->addLayout(napit);
}
