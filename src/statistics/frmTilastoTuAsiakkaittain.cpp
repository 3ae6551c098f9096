/*
 * Builds the question dialog for a product's sales by customer and reuses one instance. The
 * constructor publishes the form's widgets, then hands the dates, destinations and buttons to the
 * base class. Product number and group are left for the caller to read according to the chosen
 * option.
 */
#include "statistics/frmTilastoTuAsiakkaittain.h"
#include "ui_frmTilastoTuAsiakkaittain.h"

#include "company/frame.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

frmTilastoTuAsiakkaittain::frmTilastoTuAsiakkaittain(QWidget *parent)
    : TilastonKysely(QStringLiteral("tiltuasi.oma"), parent), ui(std::make_unique<Ui::frmTilastoTuAsiakkaittain>())
{
    ui->setupUi(this);
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtTuotenumero = ui->txtTuotenumero;
    txtTuoteryhma = ui->txtTuoteryhma;
    optTuote = ui->optTuote;
    optTuoteryhma = ui->optTuoteryhma;
    optRuudulle = ui->optRuudulle;
    optKirjoittimelle = ui->optKirjoittimelle;
    optLevylle = ui->optLevylle;
    optLeikepoydalle = ui->optLeikepoydalle;
    cmdHae = ui->cmdHae;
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
    // Any typed product number is overwritten, and the choice between product and group stays as
    // it was.
    connect(cmdHae, &QPushButton::clicked, this, [this] { txtTuotenumero->setText(QStringLiteral("1001")); });
}

frmTilastoTuAsiakkaittain::~frmTilastoTuAsiakkaittain() = default;

frmTilastoTuAsiakkaittain &frmTilastoTuAsiakkaittain::lomake()
{
    static QPointer<frmTilastoTuAsiakkaittain> ladattu;
    // The static pointer clears itself when the main window deletes the dialog, so no dangling
    // object is returned.
    if (!ladattu) {
        ladattu = new frmTilastoTuAsiakkaittain(Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}
