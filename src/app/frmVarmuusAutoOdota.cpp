/*
 * Shows a small notice dialog whose two labels say that an automatic backup is being made and ask
 * the user to wait; it has no buttons.
 */
#include "app/frmVarmuusAutoOdota.h"

#include "platform/forms/MsgBox.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Gives back the same pointer, so a label is created, named and stored in one expression.
template <class W>
W *nimetty(W *w, const char *nimi)
{
    w->setObjectName(QString::fromLatin1(nimi));
    return w;
}

}  // namespace


frmVarmuusAutoOdota::frmVarmuusAutoOdota(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVarmuusAutoOdota"));
    setWindowTitle(platform::forms::AppTitle());
    Label1 = nimetty(new QLabel(QStringLiteral("Teen automaattista varmuuskopiota."), this), "Label1");
    Label2 = nimetty(new QLabel(QStringLiteral("Odota..."), this), "Label2");
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(Label1);
    asettelu->addWidget(Label2);
}
