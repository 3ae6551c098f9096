/*
 * Builds the question dialog for sales and margins by product and keeps one instance. The
 * constructor publishes the widgets, registers the period, destinations and buttons with the base
 * class, and connects the hint button to the product group window. Callers get the dialog from
 * lomake(), ask, and then read the public fields.
 */
#include "statistics/frmTilastoKysy.h"
#include "ui_frmTilastoKysy.h"

#include "company/frame.h"
#include "registers/register_settings_dialogs.h"

#include <QMainWindow>
#include <QPointer>

frmTilastoKysy::frmTilastoKysy(QWidget *parent)
    : TilastonKysely(QStringLiteral("tilastok.oma"), parent), ui(std::make_unique<Ui::frmTilastoKysy>())
{
    ui->setupUi(this);
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtTuoteryhma = ui->txtTuoteryhma;
    optKaikki = ui->optKaikki;
    optTuoteryhma = ui->optTuoteryhma;
    optRuudulle = ui->optRuudulle;
    optKirjoittimelle = ui->optKirjoittimelle;
    optLevylle = ui->optLevylle;
    optLeikepoydalle = ui->optLeikepoydalle;
    cmdVinkki = ui->cmdVinkki;
    cmdTulosta = ui->cmdTulosta;
    cmdPeruuta = ui->cmdPeruuta;
    kytke({{{txtAlkaen, QStringLiteral("Anna alkaen-päivä")}, {txtPaattyen, QStringLiteral("Anna päättyen-päivä")}},
           optRuudulle,
           optKirjoittimelle,
           optLevylle,
           optLeikepoydalle,
           cmdTulosta,
           cmdPeruuta});
    connect(cmdVinkki, &QPushButton::clicked, this, [this] { avaaIkkuna(&frmVinkkiTuoteryhma::nayta); });
}

frmTilastoKysy::~frmTilastoKysy() = default;

frmTilastoKysy &frmTilastoKysy::lomake()
{
    static QPointer<frmTilastoKysy> ladattu;
    if (!ladattu) {
        ladattu = new frmTilastoKysy(Kehys::paaikkuna());
        // The statistics that share this dialog get the same object, so closing must leave it
        // alive.
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}
