/*
 * Lays out one row per register field at run time, a name label beside a drop-down list, and turns
 * the lists' selections back into numbers. asetaKentat creates these controls inside fraKentat and
 * has to run before the dialog is shown, since the constructor makes no rows. The buttons end the
 * dialog through ok() and cancel() of the base class, and pari() can then read the lists, which
 * live as long as the dialog.
 */
#include "registers/frmYhdistaPellaroKortisto.h"
#include "ui_frmYhdistaPellaroKortisto.h"

#include "platform/core/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// In twips: a row every 350 below the headings, 13 rows to the first column; the label and the
// list of each column.
constexpr int kEnsimmainenPellaroRivi = 450;
constexpr int kPellaroRivivali = 350;
constexpr int kPellaroRivejaEnsimmaisessa = 13;
constexpr int kPellaroSarakkeet[2][2] = {{120, 1720}, {3900, 5500}};
constexpr int kPellaroNimenLeveys = 1550;
constexpr int kListanLeveys = 2000;

int pellaroPikseleina(int twips) { return platform::twips::toPixels(twips); }

}  // namespace

frmYhdistaPellaroKortisto::frmYhdistaPellaroKortisto(QWidget *parent)
    : HiddenDialog(parent), lblWinKentta(QStringLiteral("lblWinKentta")),
      lstPellaroKentat(QStringLiteral("lstPellaroKentat")), ui(std::make_unique<Ui::frmYhdistaPellaroKortisto>())
{
    ui->setupUi(this);
    lblWinOtsake1 = ui->lblWinOtsake1;
    lblPellaroOtsake1 = ui->lblPellaroOtsake1;
    lblWinOtsake2 = ui->lblWinOtsake2;
    lblPellaroOtsake2 = ui->lblPellaroOtsake2;
    fraKentat = ui->fraKentat;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
}

frmYhdistaPellaroKortisto::~frmYhdistaPellaroKortisto() = default;

void frmYhdistaPellaroKortisto::asetaKentat(const QStringList &kortistonKentat, const QStringList &pellaronKentat)
{
    int oikea = 0;
    int ala = 0;
    for (int i = 0; i < kortistonKentat.size(); ++i) {
        const int sarake = i < kPellaroRivejaEnsimmaisessa ? 0 : 1;
        // Row 12 is the last of the first column, at 450 + 350 * 12 = 4650 twips; row 13 starts
        // the second column back at 450.
        const int yla = kEnsimmainenPellaroRivi + kPellaroRivivali * (sarake == 0 ? i : i - kPellaroRivejaEnsimmaisessa);
        const int *x = kPellaroSarakkeet[sarake];
        auto *nimi = lblWinKentta.add(i, new QLabel(kortistonKentat.at(i), fraKentat));
        nimi->setGeometry(pellaroPikseleina(x[0]), pellaroPikseleina(yla), pellaroPikseleina(kPellaroNimenLeveys),
                          pellaroPikseleina(300));
        nimi->show();
        auto *lista = lstPellaroKentat.add(i, new QComboBox(fraKentat));
        // The empty entry takes index 0, so a list index is also the Pellaro field's number
        // counted from 1, which pari() relies on.
        lista->addItem(QString());
        lista->addItems(pellaronKentat);
        lista->setCurrentIndex(0);
        lista->setGeometry(pellaroPikseleina(x[1]), pellaroPikseleina(yla - 40), pellaroPikseleina(kListanLeveys),
                           pellaroPikseleina(320));
        lista->show();
        oikea = std::max(oikea, pellaroPikseleina(x[1] + kListanLeveys + 120));
        ala = std::max(ala, pellaroPikseleina(yla + kPellaroRivivali));
    }
    const bool toinenSarake = kortistonKentat.size() > kPellaroRivejaEnsimmaisessa;
    lblWinOtsake2->setVisible(toinenSarake);
    lblPellaroOtsake2->setVisible(toinenSarake);
    // The frame only grows: a short field list leaves it at its present size.
    fraKentat->resize(std::max(oikea, fraKentat->width()), std::max(ala, fraKentat->height()));
}

QList<int> frmYhdistaPellaroKortisto::pari() const
{
    QList<int> p;
    // A list with no current entry answers -1, which is counted as the empty entry, 0.
    for (int i : lstPellaroKentat.indices())
        p << std::max(0, lstPellaroKentat[i]->currentIndex());
    return p;
}
