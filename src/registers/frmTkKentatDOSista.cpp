/*
 * Shows an editable map from the lines of a DOS product card to the fields of the product
 * register. The caller fills the rows with asetaKentat, shows the dialog and reads the result with
 * kartta. A row is held together by one index shared by the four control arrays, and that index is
 * also the field's place in the list and in the map. The buttons only end the dialog; no map is
 * stored here.
 */
#include "registers/frmTkKentatDOSista.h"
#include "ui_frmTkKentatDOSista.h"

#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "platform/core/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// In twips: a row every 350 below the headings, 13 rows to the first column; the label and the
// three boxes of each column.
constexpr int kEnsimmainenRivi = 600;
constexpr int kDosKenttarivinVali = 350;
constexpr int kRivejaEnsimmaisessa = 13;
// Left edges of the label, the line box, the first-character box and the count box. The second
// column is the first one moved 4580 twips to the right (4700 - 120).
constexpr int kSarakkeet[2][4] = {{120, 1520, 2420, 3420}, {4700, 6100, 7000, 8000}};
constexpr int kNimenLeveys = 1350;
constexpr int kLaatikonLeveys = 800;

int dosPikseleina(int twips) { return platform::twips::toPixels(twips); }

// show() is needed because Qt keeps a child hidden when it is added to a parent that is already
// visible.
void sijoitaDosRivi(QWidget *w, int vasen, int yla, int leveys)
{
    w->setGeometry(dosPikseleina(vasen), dosPikseleina(yla), dosPikseleina(leveys), dosPikseleina(300));
    w->show();
}

// 0 stands for "not mapped" and is shown as an empty box, so an unmapped field does not fill its
// row with zeros.
QString dosLaatikonTeksti(int arvo) { return arvo == 0 ? QString() : QString::number(arvo); }

int dosLaatikonArvo(const QLineEdit *laatikko) { return int(VareZevYht2::lueLuku(laatikko->text())); }

}  // namespace

frmTkKentatDOSista::frmTkKentatDOSista(QWidget *parent)
    : HiddenDialog(parent), lblWinKentta(QStringLiteral("lblWinKentta")), txtDOSkentta(QStringLiteral("txtDOSkentta")),
      txtAlkaen(QStringLiteral("txtAlkaen")), txtMerkkia(QStringLiteral("txtMerkkia")),
      ui(std::make_unique<Ui::frmTkKentatDOSista>())
{
    ui->setupUi(this);
    fraKentat = ui->fraKentat;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
}

frmTkKentatDOSista::~frmTkKentatDOSista() = default;

void frmTkKentatDOSista::asetaKentat(const QStringList &kentat, const QList<KoTiedosto::DosKentta> &kartta)
{
    int oikea = 0;
    int ala = 0;
    for (int i = 0; i < kentat.size(); ++i) {
        const int sarake = i < kRivejaEnsimmaisessa ? 0 : 1;
        // Field 12 is the last of the first column, at 600 + 350 * 12 = 4800; field 13 starts the
        // second column at 600 again.
        const int yla = kEnsimmainenRivi + kDosKenttarivinVali * (sarake == 0 ? i : i - kRivejaEnsimmaisessa);
        const int *x = kSarakkeet[sarake];
        // value() gives a default entry past the end of the list, so the map may be shorter than
        // the field list.
        const KoTiedosto::DosKentta m = kartta.value(i);
        sijoitaDosRivi(lblWinKentta.add(i, new QLabel(VareZevYht2::fe_RahayksikkoNimeen(kentat.at(i)), fraKentat)), x[0], yla,
                    kNimenLeveys);
        sijoitaDosRivi(txtDOSkentta.add(i, new QLineEdit(dosLaatikonTeksti(m.rivi), fraKentat)), x[1], yla - 40, kLaatikonLeveys);
        sijoitaDosRivi(txtAlkaen.add(i, new QLineEdit(dosLaatikonTeksti(m.alkaen), fraKentat)), x[2], yla - 40, kLaatikonLeveys);
        sijoitaDosRivi(txtMerkkia.add(i, new QLineEdit(dosLaatikonTeksti(m.merkkia), fraKentat)), x[3], yla - 40,
                    kLaatikonLeveys);
        // Right edge of the last box plus a margin of 120: in the second column 8000 + 800 + 120 =
        // 8920 twips.
        oikea = std::max(oikea, dosPikseleina(x[3] + kLaatikonLeveys + 120));
        ala = std::max(ala, dosPikseleina(yla + kDosKenttarivinVali));
    }
    // The frame is never made narrower than it already is, and with no fields it still keeps the
    // height of the headings.
    fraKentat->resize(std::max(oikea, fraKentat->width()), std::max(ala, dosPikseleina(kEnsimmainenRivi)));
}

QList<KoTiedosto::DosKentta> frmTkKentatDOSista::kartta() const
{
    QList<KoTiedosto::DosKentta> k;
    // The indices of one array serve all three, because asetaKentat adds a row's boxes to each
    // array under the same index.
    for (int i : txtDOSkentta.indices())
        k << KoTiedosto::DosKentta{dosLaatikonArvo(txtDOSkentta[i]), dosLaatikonArvo(txtAlkaen[i]), dosLaatikonArvo(txtMerkkia[i])};
    return k;
}
