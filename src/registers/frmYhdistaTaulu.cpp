/*
 * Keeps one dialog for choosing a table and passes the result through the global
 * gYhdistettavaTaulu. valitse() refills the list, clears the global, shows the dialog modally and
 * returns what the button handlers left there. The dialog is created on first use and reused until
 * unload(), so its list has to be emptied on each call.
 */
#include "registers/frmYhdistaTaulu.h"

#include "registers/register_globals.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {
// The QPointer turns null when the dialog is deleted, so instance() then builds a new one instead
// of returning a dangling reference.
QPointer<frmYhdistaTaulu> &ladattuYhdistamisdialogi()
{
    static QPointer<frmYhdistaTaulu> dialogi;
    return dialogi;
}
}  // namespace

frmYhdistaTaulu::frmYhdistaTaulu(QWidget *parent)
    : Taulunvalintadialogi(QStringLiteral("frmYhdistaTaulu"), QStringLiteral("Yhdistä kortisto"), QStringLiteral("Valitse yhdistettävä taulu"), parent)
{
    connect(cmdOK, &QPushButton::clicked, this, &frmYhdistaTaulu::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmYhdistaTaulu::cmdPeruuta_Click);
    connect(this, &QDialog::rejected, this, [this] {
        if (cancelled())
            KoAstuote::gYhdistettavaTaulu.clear();
    });
}

frmYhdistaTaulu &frmYhdistaTaulu::instance()
{
    if (!ladattuYhdistamisdialogi())
        ladattuYhdistamisdialogi() = new frmYhdistaTaulu();
    return *ladattuYhdistamisdialogi();
}

void frmYhdistaTaulu::unload()
{
    delete ladattuYhdistamisdialogi().data();
}

QString frmYhdistaTaulu::valitse(const QStringList &taulut)
{
    frmYhdistaTaulu &d = instance();
    d.lstTaulut->clear();
    for (const QString &t : taulut) {
        d.lstTaulut->addItem(t);
        if (t == KoAstuote::gKortistonOletustaulu)
            d.lstTaulut->setCurrentRow(d.lstTaulut->count() - 1);
    }
    if (d.lstTaulut->currentRow() < 0 && d.lstTaulut->count() > 0)
        d.lstTaulut->setCurrentRow(0);
    // Emptied before showing so that an earlier choice can't pass for the answer to this call.
    KoAstuote::gYhdistettavaTaulu.clear();
    platform::forms::showModal(d);
    return KoAstuote::gYhdistettavaTaulu;
}

void frmYhdistaTaulu::cmdOK_Click()
{
    QListWidgetItem *valittu = lstTaulut->currentItem();
    KoAstuote::gYhdistettavaTaulu = valittu ? valittu->text() : QString();
    ok();
}

void frmYhdistaTaulu::cmdPeruuta_Click()
{
    KoAstuote::gYhdistettavaTaulu.clear();
    cancel();
}
