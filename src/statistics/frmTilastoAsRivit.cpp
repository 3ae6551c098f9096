/*
 * Builds the question dialog for a customer's recent purchases and hands out one shared instance.
 * The constructor copies the widget pointers from the generated form into public members and then
 * passes the dates, destinations and buttons to the base class. Callers get the dialog from
 * lomake().
 */
#include "statistics/frmTilastoAsRivit.h"
#include "ui_frmTilastoAsRivit.h"

#include "company/frame.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

frmTilastoAsRivit::frmTilastoAsRivit(QWidget *parent)
    : TilastonKysely(QStringLiteral("tilasiri.oma"), parent), ui(std::make_unique<Ui::frmTilastoAsRivit>())
{
    // The widgets exist only after setupUi(), so the pointers are copied after it.
    ui->setupUi(this);
    txtAsno = ui->txtAsno;
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtSivua = ui->txtSivua;
    optEnintaan = ui->optEnintaan;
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
    lisaaLukumaara(txtSivua, optEnintaan, QStringLiteral("Kirjoittimelle enintään … sivua"));
}

frmTilastoAsRivit::~frmTilastoAsRivit() = default;

frmTilastoAsRivit &frmTilastoAsRivit::lomake()
{
    static QPointer<frmTilastoAsRivit> ladattu;
    // QPointer becomes null when the main window deletes its child, so a later call makes a new
    // dialog.
    if (!ladattu) {
        ladattu = new frmTilastoAsRivit(Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}
