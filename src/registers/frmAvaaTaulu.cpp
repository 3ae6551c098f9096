/*
 * Lets the user pick a table and passes the choice on through the globals of KoAstuote. One dialog
 * is built at the first instance() and reused until unload(). OK stores the table name and opens
 * the register; a cancelled dialog clears the database name instead.
 */
#include "registers/frmAvaaTaulu.h"

#include "registers/register_engine.h"
#include "registers/register_globals.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<frmAvaaTaulu> &ladattu()
{
    static QPointer<frmAvaaTaulu> dialogi;
    return dialogi;
}
}  // namespace

frmAvaaTaulu::frmAvaaTaulu(QWidget *parent)
    : Taulunvalintadialogi(QStringLiteral("frmAvaaTaulu"), QStringLiteral("Avaa kortisto"), QStringLiteral("Valitse avattava taulu"), parent)
{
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
    // Deleting null does nothing, and the QPointer turns null by itself, so the next instance()
    // builds a new dialog.
    delete ladattu().data();
}

void frmAvaaTaulu::cmdOK_Click()
{
    QListWidgetItem *valittu = lstTaulut->currentItem();
    if (!valittu)
        return;
    // The name must be stored before OtaKortistoKayttoon(), which isn't given it as an argument.
    KoAstuote::gKortistonTaulu = valittu->text();
    ok();
    KoTiedosto::OtaKortistoKayttoon(false);
}

void frmAvaaTaulu::cmdPeruuta_Click()
{
    cancel();
}
