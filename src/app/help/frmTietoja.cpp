/*
 * Builds the modal about box in its constructor: the labels and buttons first, then the parts that
 * depend on the running program, namely the build text and whether remote support is offered. The
 * support button hands over to Remoteus, and the close button only hides the box, so its creator
 * still owns it.
 */
#include "app/help/frmTietoja.h"
#include "platform/forms/controls.h"

#include "foundation/session_globals.h"
#include "app/help/remote_support.h"
#include "foundation/error_reporter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kModuuli = QStringLiteral("frmTietoja");
const QString kVersio = QStringLiteral("Versio 6.0");

}  // namespace

using platform::forms::named;

frmTietoja::frmTietoja(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTietoja"));
    setWindowTitle(QStringLiteral("Tietoja Velmor Laskutuksesta"));
    setModal(true);
    lblOtsikko = named(new QLabel(QStringLiteral("VELMOR LASKUTUS"), this), "lblOtsikko");
    QFont f = lblOtsikko->font();
    f.setBold(true);
    // Scaled from the current font instead of a fixed size, so a 10 point font gives a 16 point
    // title.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    lblOtsikko->setFont(f);
    lblYmparisto = named(new QLabel(QStringLiteral("Linux-ympäristöön"), this), "lblYmparisto");
    lblVersio = named(new QLabel(kVersio, this), "lblVersio");
    cmdEtatuki = named(new QPushButton(QStringLiteral("&etäVelmor"), this), "cmdEtatuki");
    cmdOK = named(new QPushButton(QStringLiteral("&Sulje"), this), "cmdOK");
    cmdOK->setDefault(true);

    auto *asettelu = new QVBoxLayout(this);
    for (QLabel *l : {lblOtsikko, lblYmparisto, lblVersio})
        asettelu->addWidget(l);
    auto *napit = new QHBoxLayout;
    napit->addWidget(cmdEtatuki);
    napit->addStretch();
    napit->addWidget(cmdOK);
    asettelu->addLayout(napit);

    connect(cmdEtatuki, &QPushButton::clicked, this, &frmTietoja::cmdEtatuki_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTietoja::cmdOK_Click);

    VareZevYht2::trap({210620, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        // With gVersio empty the label keeps "Versio 6.0"; with "abc" it reads "Versio 6.0 (abc)".
        if (!QmvAloitus::gVersio.isEmpty())
            lblVersio->setText(kVersio + QStringLiteral(" (") + QmvAloitus::gVersio + u')');
        // Checked once per box; the help menu makes a new box at each opening, so changed settings
        // show next time.
        cmdEtatuki->setVisible(Remoteus::etatukiKaytettavissa());
    });
}

void frmTietoja::cmdEtatuki_Click()
{
    Remoteus::sremo_KaynnistaAsenna();
}

void frmTietoja::cmdOK_Click()
{
    VareZevYht2::trap({210621, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] { hide(); });
}
