/*
 * Builds a waiting window of two stacked labels and nothing more: it has no button and starts no
 * work, so the code that shows it must run the backup itself.
 */
#include "app/backup/frmVarmuusAutoOdota.h"
#include "platform/forms/controls.h"

#include "platform/forms/MsgBox.h"

#include <QLabel>
#include <QVBoxLayout>

using platform::forms::named;


frmVarmuusAutoOdota::frmVarmuusAutoOdota(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVarmuusAutoOdota"));
    setWindowTitle(platform::forms::AppTitle());
    Label1 = named(new QLabel(QStringLiteral("Teen automaattista varmuuskopiota."), this), "Label1");
    Label2 = named(new QLabel(QStringLiteral("Odota..."), this), "Label2");
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(Label1);
    asettelu->addWidget(Label2);
}
