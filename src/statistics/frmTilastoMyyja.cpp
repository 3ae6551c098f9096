/*
 * Builds three seller statistics dialogs from one form, telling them apart by Laji. A small table
 * gives each its object name, title and form values file, and lomake() keeps one instance of each.
 * The seller option drives the choice of destinations through naytaKohteet(), while myyja() turns
 * the same option and the typed text into the search value.
 */
#include "statistics/frmTilastoMyyja.h"
#include "ui_frmTilastoMyyja.h"

#include "company/frame.h"

#include <QMainWindow>
#include <QPointer>

namespace {

struct MyyjanKysely {
    const char *nimi, *otsikko, *tiedosto;
};

// The rows must stand in the order of Laji, whose value is the index: Laskuittain is 1 and gives
// "tilmyyla.oma". A new kind needs a row here and a place in lomake()'s array.
const MyyjanKysely &kysely(frmTilastoMyyja::Laji laji)
{
    static const MyyjanKysely kyselyt[] = {
        {"frmTilastoMyyjaTuotteittain", "Myyjän myynti tuotteittain", "tilmyytu.oma"},
        {"frmTilastoMyyjaLaskuittain", "Myyjän myynti laskuittain", "tilmyyla.oma"},
        {"frmTilastoSuorituksetMyyjittain", "Suoritukset myyjittäin", "tilsumyy.oma"},
    };
    return kyselyt[static_cast<int>(laji)];
}

}  // namespace

// The base class is initialised before m_laji, so the file name is looked up with the parameter.
frmTilastoMyyja::frmTilastoMyyja(Laji laji, QWidget *parent)
    : TilastonKysely(QString::fromLatin1(kysely(laji).tiedosto), parent), ui(std::make_unique<Ui::frmTilastoMyyja>()),
      m_laji(laji)
{
    ui->setupUi(this);
    setObjectName(QString::fromLatin1(kysely(laji).nimi));
    // The titles hold letters such as "ä" and are read as UTF-8; names and file names are plain
    // ASCII.
    setWindowTitle(QString::fromUtf8(kysely(laji).otsikko));
    txtAlkaen = ui->txtAlkaen;
    txtPaattyen = ui->txtPaattyen;
    txtMyyja = ui->txtMyyja;
    txtTuoteryhma = ui->txtTuoteryhma;
    optKaikkiMyyjat = ui->optKaikkiMyyjat;
    optYksiMyyja = ui->optYksiMyyja;
    optKaikkiTuotteet = ui->optKaikkiTuotteet;
    optTuoteryhma = ui->optTuoteryhma;
    optTuoteryhmittain = ui->optTuoteryhmittain;
    optRuudulle = ui->optRuudulle;
    optKirjoittimelle = ui->optKirjoittimelle;
    optLevylle = ui->optLevylle;
    optLeikepoydalle = ui->optLeikepoydalle;
    fraTuotteet = ui->fraTuotteet;
    cmdHae = ui->cmdHae;
    cmdVinkki = ui->cmdVinkki;
    cmdTulosta = ui->cmdTulosta;
    cmdPeruuta = ui->cmdPeruuta;
    // The other two kinds have no use for the product frame. The window is cut at the frame's top
    // edge: a frame at y = 300 leaves a height of 300.
    if (laji != Laji::Tuotteittain) {
        fraTuotteet->hide();
        resize(width(), fraTuotteet->y());
    }
    kytke({{{txtAlkaen, QStringLiteral("Anna alkaen-päivä")}, {txtPaattyen, QStringLiteral("Anna päättyen-päivä")}},
           optRuudulle,
           optKirjoittimelle,
           optLevylle,
           optLeikepoydalle,
           cmdTulosta,
           cmdPeruuta});
    // Also when the form values file sets the option, so that the destinations always follow it.
    connect(optKaikkiMyyjat, &QRadioButton::toggled, this, [this] { naytaKohteet(); });
    // toggled fires only on a change, so the starting state has to be applied by hand.
    naytaKohteet();
}

frmTilastoMyyja::~frmTilastoMyyja() = default;

frmTilastoMyyja &frmTilastoMyyja::lomake(Laji laji)
{
    static QPointer<frmTilastoMyyja> ladatut[3];
    QPointer<frmTilastoMyyja> &ladattu = ladatut[static_cast<int>(laji)];
    if (!ladattu) {
        ladattu = new frmTilastoMyyja(laji, Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}

std::optional<QString> frmTilastoMyyja::myyja() const
{
    if (optKaikkiMyyjat->isChecked())
        return std::nullopt;
    // An empty field gives an empty string, which is not the same as nullopt for every seller.
    return txtMyyja->text().toLower();
}

void frmTilastoMyyja::naytaKohteet()
{
    const bool yksi = !optKaikkiMyyjat->isChecked();
    optRuudulle->setVisible(yksi);
    optLeikepoydalle->setVisible(yksi);
    // A hidden option must not stay chosen. Going back to one seller shows both options again but
    // does not restore the earlier choice.
    if (!yksi && (optRuudulle->isChecked() || optLeikepoydalle->isChecked()))
        optKirjoittimelle->setChecked(true);
}
