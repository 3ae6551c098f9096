/*
 * Builds the window that stands open during a pause, with a label over one button, and accepts the
 * dialog once the user confirms that the pause is over.
 */
#include "app/session/frmTauko.h"

#include "foundation/error_reporter.h"
#include "platform/forms/MsgBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTauko::frmTauko(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTauko"));
    setModal(true);

    lblTauko = new QLabel(QStringLiteral("Olet kirjautunut tauolle."), this);
    lblTauko->setObjectName(QStringLiteral("lblTauko"));
    lblTauko->setAlignment(Qt::AlignCenter);
    cmdLopetaTauko = new QPushButton(QStringLiteral("Lopeta tauko"), this);
    cmdLopetaTauko->setObjectName(QStringLiteral("cmdLopetaTauko"));
    cmdLopetaTauko->setDefault(true);

    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblTauko);
    asettelu->addWidget(cmdLopetaTauko);
    setMinimumWidth(320);

    connect(cmdLopetaTauko, &QPushButton::clicked, this, &frmTauko::cmdLopetaTauko_Click);
    VareZevYht2::se_OtsikkoonVersio(this);
}

void frmTauko::cmdLopetaTauko_Click()
{
    using namespace platform::forms;
    // The second button, No, is the default, so pressing Enter by habit does not end the pause.
    // Any answer but Yes leaves the window open.
    if (MsgBox(QStringLiteral("Leimaanko tauon päättyneeksi?"), vbYesNo + vbDefaultButton2,
               QStringLiteral("Aikaleima tauolta"))
        == vbYes)
        accept();
}
