/*
 * Builds the question dialog of the customer summary and keeps one instance for reuse. The
 * constructor publishes the form's widgets and then registers with the base class the date fields,
 * the destinations, the buttons and the two number fields. The chosen order and limits stay in the
 * radio buttons for the caller to read.
 */
#include "statistics/frmTilastoAsYv.h"
#include "ui_frmTilastoAsYv.h"

#include "company/frame.h"

#include <QMainWindow>
#include <QPointer>

frmTilastoAsYv::frmTilastoAsYv(QWidget *parent)
    : TilastonKysely(QStringLiteral("tilasiyv.oma"), parent), ui(std::make_unique<Ui::frmTilastoAsYv>())
{
    ui->setupUi(this);
    txtAsnoAla = ui->txtAsnoAla;
    txtAsnoYla = ui->txtAsnoYla;
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtEraantynytPvm = ui->txtEraantynytPvm;
    txtSivua = ui->txtSivua;
    txtAsiakasta = ui->txtAsiakasta;
    optAsnoKaikki = ui->optAsnoKaikki;
    optAsnoVali = ui->optAsnoVali;
    optAakkos = ui->optAakkos;
    optOstos = ui->optOstos;
    optKate = ui->optKate;
    optAvoinna = ui->optAvoinna;
    optEraantynyt = ui->optEraantynyt;
    optKaikki = ui->optKaikki;
    optSivua = ui->optSivua;
    optAsiakasta = ui->optAsiakasta;
    optRuudulle = ui->optRuudulle;
    optKirjoittimelle = ui->optKirjoittimelle;
    optLevylle = ui->optLevylle;
    optLeikepoydalle = ui->optLeikepoydalle;
    cmdTulosta = ui->cmdTulosta;
    cmdPeruuta = ui->cmdPeruuta;
    // Three dates are registered here, each with its own prompt: besides the period there is the
    // due-date limit.
    kytke({{{txtAlkaen, QStringLiteral("Anna alkaen-päivä")},
            {txtPaattyen, QStringLiteral("Anna päättyen-päivä")},
            {txtEraantynytPvm, QStringLiteral("Anna erääntymispäivä")}},
           optRuudulle,
           optKirjoittimelle,
           optLevylle,
           optLeikepoydalle,
           cmdTulosta,
           cmdPeruuta});
    // Each number field is registered with the option it belongs to, so pages and customers must
    // not be swapped between these two calls.
    lisaaLukumaara(txtSivua, optSivua, QStringLiteral("enintään … sivua"));
    lisaaLukumaara(txtAsiakasta, optAsiakasta, QStringLiteral("enintään … asiakasta"));
}

frmTilastoAsYv::~frmTilastoAsYv() = default;

frmTilastoAsYv &frmTilastoAsYv::lomake()
{
    static QPointer<frmTilastoAsYv> ladattu;
    if (!ladattu) {
        ladattu = new frmTilastoAsYv(Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}
