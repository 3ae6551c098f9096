/*
 * Builds the question dialog for margins by invoice and hands out one shared instance through
 * lomake(). The constructor copies the form's widgets into public members before it registers the
 * dates, destinations and buttons with the base class. The seller field is not part of that
 * registration; the caller reads it together with its option.
 */
#include "statistics/frmTilastoKateLaskuittain.h"
#include "ui_frmTilastoKateLaskuittain.h"

#include "company/frame.h"

#include <QMainWindow>
#include <QPointer>

frmTilastoKateLaskuittain::frmTilastoKateLaskuittain(QWidget *parent)
    : TilastonKysely(QStringLiteral("tilakala.oma"), parent), ui(std::make_unique<Ui::frmTilastoKateLaskuittain>())
{
    ui->setupUi(this);
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtMyyja = ui->txtMyyja;
    optKaikkiLaskut = ui->optKaikkiLaskut;
    optMyyjanLaskut = ui->optMyyjanLaskut;
    optRuudulle = ui->optRuudulle;
    optKirjoittimelle = ui->optKirjoittimelle;
    optLevylle = ui->optLevylle;
    optLeikepoydalle = ui->optLeikepoydalle;
    cmdTulosta = ui->cmdTulosta;
    cmdPeruuta = ui->cmdPeruuta;
    kytke({{{txtAlkaen, QStringLiteral("Anna alkaen-päivä")}, {txtPaattyen, QStringLiteral("Anna päättyen-päivä")}},
           optRuudulle,
           optKirjoittimelle,
           optLevylle,
           optLeikepoydalle,
           cmdTulosta,
           cmdPeruuta});
}

frmTilastoKateLaskuittain::~frmTilastoKateLaskuittain() = default;

frmTilastoKateLaskuittain &frmTilastoKateLaskuittain::lomake()
{
    static QPointer<frmTilastoKateLaskuittain> ladattu;
    // The dialog is made again only if its parent window has deleted it.
    if (!ladattu) {
        ladattu = new frmTilastoKateLaskuittain(Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}
