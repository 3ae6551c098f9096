/*
 * Lets the user define a ten-column list layout and gives the answers back as semicolon-separated
 * lists. The constructor ties the form's controls to public members, fills the choices and keeps a
 * running total of the column widths beside the printer's width. Every button, and reject() too,
 * ends in vastaa(), which stores the answer before the dialog is hidden. The opener then reads the
 * tag, gPeruttu and the lists from the object, which must therefore outlive the showing.
 */
#include "registers/frmOmatuloste.h"
#include "ui_frmOmatuloste.h"

#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Recordset.h"
#include "platform/printer/printers.h"
#include "report_engine/print_globals.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The number of column rows in the form. Each of the four control arrays must have the indexes 0
// to 9, as the loops below use them unchecked.
constexpr int kRiveja = 10;

// The format entries and the codes of the paper report they give.
const struct {
    // The order is part of the meaning: the entries go into the combo in this order and
    // muotolista() uses the combo's index to find the code. The captions are read as UTF-8, the
    // codes as Latin-1.
    const char *teksti, *koodi;
} kMuodot[] = {{"vasemmalle tasaus", "v"},
               {"oikealle tasaus", "o"},
               {"päivämäärämuoto", "p"},
               {"1 desim., ei yhteenlaskua", "y"},
               {"2 desim., ei yhteenlaskua", "r"},
               {"kokonaisluku, yhteenlasku", "0"},
               {"1 desim., yhteenlasku", "0.0"},
               {"2 desim., yhteenlasku", "0.00"},
               {"yhteenlasku", "."}};

// Up to 15 significant digits without trailing zeros and with a decimal comma: 12.50 gives "12,5".
QString yleinen(double x) { return QString::number(x, 'g', 15).replace(u'.', u','); }

}  // namespace

frmOmatuloste::frmOmatuloste(const platform::dao::Recordset &rivit, QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmOmatuloste>())
{
    ui->setupUi(this);
    using platform::forms::ControlArray;
    // The controls exist only after setupUi, so the arrays are looked up after it.
    lstKentta = ControlArray<QComboBox>::find(this, QStringLiteral("lstKentta"));
    lstTabOhje = ControlArray<QComboBox>::find(this, QStringLiteral("lstTabOhje"));
    txtOtsikko = ControlArray<QLineEdit>::find(this, QStringLiteral("txtOtsikko"));
    txtLeveys = ControlArray<QLineEdit>::find(this, QStringLiteral("txtLeveys"));
    txtMenuNimi = ui->txtMenuNimi;
    txtPaaotsikko = ui->txtPaaotsikko;
    txtOtsikko2 = ui->txtOtsikko2;
    txtOtsikko3 = ui->txtOtsikko3;
    txtFonttikoko = ui->txtFonttikoko;
    pnlLeveysYhteensa = ui->pnlLeveysYhteensa;
    pnlKirjoittimenLeveys = ui->pnlKirjoittimenLeveys;
    cmdTulosta = ui->cmdTulosta;
    cmdTestituloste = ui->cmdTestituloste;
    cmdTallenna = ui->cmdTallenna;
    cmdPeruuta = ui->cmdPeruuta;

    // The empty first entry is what an unused column keeps, and it also lets the user clear a
    // choice.
    QStringList kentat{QString()};
    for (int i = 0; i < rivit.Fields.Count(); ++i)
        kentat << rivit.Fields[i].Name();
    for (int i = 0; i < kRiveja; ++i) {
        lstKentta[i]->addItems(kentat);
        for (const auto &m : kMuodot)
            lstTabOhje[i]->addItem(QString::fromUtf8(m.teksti));
        // Adding the first item to an empty combo selects it, so the selection is removed to make
        // "no format chosen" the starting state.
        lstTabOhje[i]->setCurrentIndex(-1);
        // A chosen field fills only an empty caption.
        connect(lstKentta[i], &QComboBox::currentTextChanged, this, [this, i](const QString &kentta) {
            if (txtOtsikko[i]->text().isEmpty())
                txtOtsikko[i]->setText(kentta);
        });
        connect(txtLeveys[i], &QLineEdit::textChanged, this, [this] { LaskeLeveysYhteensa(); });
    }
    // The default printer's width; with no printer installed yet the panel stays empty (the print
    // itself asks for a printer).
    VareZevYht2::ignoreErrors([&] {
        printer::Printer &p = printer::current();
        // The scale mode must be set before scaleWidth() is read, since the width comes in the
        // units of the mode. The panel shows the width less 1.5 cm.
        p.setScaleMode(7);  // centimetres
        pnlKirjoittimenLeveys->setText(QStringLiteral("/ ") + yleinen(VareZevYht2::fe_KaksDes(p.scaleWidth() - 1.5)));
    });
    txtFonttikoko->setText(QStringLiteral("10"));
    // Textbox signals come only from later changes, so the total is calculated once here for the
    // initial state.
    LaskeLeveysYhteensa();

    connect(cmdTulosta, &QPushButton::clicked, this, [this] { vastaa(QString(), false); });
    connect(cmdTestituloste, &QPushButton::clicked, this, [this] { vastaa(QStringLiteral("testituloste"), false); });
    connect(cmdTallenna, &QPushButton::clicked, this, [this] { vastaa(QStringLiteral("tallenna"), false); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
frmOmatuloste::~frmOmatuloste() = default;

// The tag and gPeruttu are set before ok() or cancel() ends the showing, so the opener finds both
// in place when it continues.
void frmOmatuloste::vastaa(const QString &tagi, bool peruttu)
{
    m_tagi = tagi;
    VareZevYht2::gPeruttu = peruttu;
    if (peruttu)
        cancel();
    else
        ok();
}

// Escape and the close box arrive here through QDialog, so they give the same answer as the cancel
// button. vastaa() must go on using cancel(), as a call to reject() from there would come back
// here without end.
void frmOmatuloste::reject() { vastaa(QString(), true); }

void frmOmatuloste::LaskeLeveysYhteensa()
{
    double summa = 0;
    for (int i = 0; i < kRiveja; ++i) {
        const double leveys = VareZevYht2::fe_yleisval(txtLeveys[i]->text());
        // Columns with no width or a negative one are left out. Each counted column adds a 0.1 cm
        // gap: widths 3 and 4,5 give 3.1 + 4.6 = 7.7.
        if (leveys > 0)
            summa += leveys + 0.1;
    }
    pnlLeveysYhteensa->setText(yleinen(VareZevYht2::fe_KaksDes(summa)));
}

// Unused rows still give their ";", so the position in the list tells the column and the four
// lists match item by item. With fields A and B chosen the result is "A;B;" followed by eight more
// ";".
QString frmOmatuloste::kenttalista() const
{
    QString t;
    for (int i = 0; i < kRiveja; ++i)
        t += lstKentta[i]->currentText() + u';';
    return t;
}

QString frmOmatuloste::otsikkolista() const
{
    QString t;
    for (int i = 0; i < kRiveja; ++i)
        t += txtOtsikko[i]->text() + u';';
    return t;
}

QString frmOmatuloste::leveyslista() const
{
    QString t;
    for (int i = 0; i < kRiveja; ++i)
        t += txtLeveys[i]->text() + u';';
    return t;
}

QString frmOmatuloste::muotolista() const
{
    QString t;
    for (int i = 0; i < kRiveja; ++i) {
        const int valinta = lstTabOhje[i]->currentIndex();
        // The index is -1 when nothing is chosen, and the item then stays empty. Index 1,
        // "oikealle tasaus", gives "o;".
        if (valinta >= 0 && valinta < int(std::size(kMuodot)))
            t += QString::fromLatin1(kMuodot[valinta].koodi);
        t += u';';
    }
    return t;
}
