/*
 * Builds the question dialog for a customer's purchases by product, with an optional limit to one
 * product group. The constructor exposes the form's widgets as public members and gives the base
 * class the two dates, the destinations and the buttons. One instance is kept by lomake() and
 * reused, so callers read the answers from its fields after the question.
 */
#include "statistics/frmTilastoAsTuotteittain.h"
#include "ui_frmTilastoAsTuotteittain.h"

#include "company/frame.h"
#include "registers/register_settings_dialogs.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

frmTilastoAsTuotteittain::frmTilastoAsTuotteittain(QWidget *parent)
    : TilastonKysely(QStringLiteral("tilasitu.oma"), parent), ui(std::make_unique<Ui::frmTilastoAsTuotteittain>())
{
    ui->setupUi(this);
    txtAsno = ui->txtAsno;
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
    // The lambda is tied to this dialog as its context, so the connection ends with it.
    connect(cmdVinkki, &QPushButton::clicked, this, [this] { avaaIkkuna(&frmVinkkiTuoteryhma::nayta); });
}

frmTilastoAsTuotteittain::~frmTilastoAsTuotteittain() = default;

frmTilastoAsTuotteittain &frmTilastoAsTuotteittain::lomake()
{
    static QPointer<frmTilastoAsTuotteittain> ladattu;
    if (!ladattu) {
        ladattu = new frmTilastoAsTuotteittain(Kehys::paaikkuna());
        // Closing must not destroy the dialog, because the next call returns the same object.
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}
