#include "registers/frmAvaaTaulu.h"
#include "platform/forms/modal.h"

#include "registers/register_engine.h"
#include "registers/register_globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<frmAvaaTaulu> &ladattu()
{
    static QPointer<frmAvaaTaulu> dialogi;
    return dialogi;
}
}  // namespace

frmAvaaTaulu::frmAvaaTaulu(QWidget *parent)
    : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmAvaaTaulu"));
    setWindowTitle(QStringLiteral("Avaa kortisto"));
    Label1 = new QLabel(QStringLiteral("Valitse avattava taulu"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lstTaulut = new QListWidget(this);
    lstTaulut->setObjectName(QStringLiteral("lstTaulut"));
    auto *napit = platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(lstTaulut);
    layout->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmAvaaTaulu::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmAvaaTaulu::cmdPeruuta_Click);
    connect(lstTaulut, &QListWidget::itemDoubleClicked, this, &frmAvaaTaulu::cmdOK_Click);
    // Esc and the close box: the same as "&Peruuta".
    connect(this, &QDialog::rejected, this, [this] {
        if (cancelled())
            KoAstuote::gKortistonTietokanta.clear();
    });
}

frmAvaaTaulu &frmAvaaTaulu::instance()
{
    if (!ladattu())
        ladattu() = new frmAvaaTaulu();
    return *ladattu();
}

void frmAvaaTaulu::unload()
{
    delete ladattu().data();
}

void frmAvaaTaulu::cmdOK_Click()
{
    QListWidgetItem *valittu = lstTaulut->currentItem();
    if (!valittu)
        return;
    KoAstuote::gKortistonTaulu = valittu->text();
    ok();
    KoTiedosto::OtaKortistoKayttoon(false);
}

void frmAvaaTaulu::cmdPeruuta_Click()
{
    cancel();
}
