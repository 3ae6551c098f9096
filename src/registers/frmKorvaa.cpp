/*
 * Builds the replace dialog and carries out one replacement. The constructor fills the column list
 * from the open register recordset, under euro names where the company's currency calls for it;
 * cmdOK_Click turns the choice back into the real column name, asks for confirmation and picks a
 * replacement routine by the column's type. The number of changed rows comes back through the
 * global gMuutettujaKpl, cleared before the routine runs and read after it. Database, table and
 * column types are taken from the KoAstuote globals, so they must describe the open register when
 * a replacement starts.
 */
#include "registers/frmKorvaa.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "registers/product_register_vat_backup.h"
#include "registers/register_globals.h"
#include "registers/register_window_menus.h"
#include "report_engine/table_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

// In a euro company a column "… mk" is offered as "… euro"; the update goes to the real name.
bool korvausEuroissa() { return QmvAloitus::gRahayksikko.compare(QLatin1String("mk"), Qt::CaseInsensitive) != 0; }

// Swaps the last two letters of a name ending in " mk": "Hinta mk" keeps its first 6 characters,
// "Hinta ", and becomes "Hinta euro". In an mk company, or with another ending, the name passes
// unchanged.
QString naytettava(const QString &nimi)
{
    if (korvausEuroissa() && nimi.endsWith(QLatin1String(" mk")))
        return nimi.left(nimi.size() - 2) + QStringLiteral("euro");
    return nimi;
}

// The way back from naytettava: "Hinta euro" loses its last 4 characters and becomes "Hinta mk".
// It looks at the ending alone and not at the currency, so a name shown unchanged also comes back
// unchanged unless it ends in " euro".
QString todellinen(const QString &nimi)
{
    if (nimi.endsWith(QLatin1String(" euro")))
        return nimi.left(nimi.size() - 4) + QStringLiteral("mk");
    return nimi;
}

QPushButton *korvauksenNappi(QWidget *parent, const char *nimi, const QString &teksti)
{
    auto *b = new QPushButton(teksti, parent);
    b->setObjectName(QString::fromLatin1(nimi));
    return b;
}

}  // namespace

frmKorvaa::frmKorvaa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKorvaa"));
    setWindowTitle(QStringLiteral("Korvaa"));
    auto *a = new QGridLayout(this);
    lstKentta = new QComboBox(this);
    lstKentta->setObjectName(QStringLiteral("lstKentta"));
    txtVanha = new QLineEdit(this);
    txtVanha->setObjectName(QStringLiteral("txtVanha"));
    txtUusi = new QLineEdit(this);
    txtUusi->setObjectName(QStringLiteral("txtUusi"));
    chkTeevarmuuskopio = new QCheckBox(QStringLiteral("Tee automaattinen varmuuskopio juuri ennen korvaamista"), this);
    chkTeevarmuuskopio->setObjectName(QStringLiteral("chkTeevarmuuskopio"));
    cmdTeeVarmuuskopioNyt = korvauksenNappi(this, "cmdTeeVarmuuskopioNyt", QStringLiteral("Varmuuskopioi tuotekortisto nyt"));
    cmdAsetaALV255 = korvauksenNappi(this, "cmdAsetaALV255", QStringLiteral("Aseta korvattavaksi ALV 24% -> 25,5% arvot"));
    cmdOK = korvauksenNappi(this, "cmdOK", QStringLiteral("&OK, suoritetaan korvaus"));
    cmdPeruuta = korvauksenNappi(this, "cmdPeruuta", QStringLiteral("&Peruuta, ei tehdä mitään"));
    a->addWidget(new QLabel(QStringLiteral("Kentässä"), this), 0, 0);
    a->addWidget(lstKentta, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Vanha teksti"), this), 1, 0);
    a->addWidget(txtVanha, 1, 1);
    a->addWidget(new QLabel(QStringLiteral("Uusi teksti"), this), 2, 0);
    a->addWidget(txtUusi, 2, 1);
    a->addWidget(chkTeevarmuuskopio, 3, 0, 1, 2);
    a->addWidget(cmdTeeVarmuuskopioNyt, 4, 0, 1, 2);
    a->addWidget(cmdAsetaALV255, 5, 0, 1, 2);
    a->addWidget(cmdOK, 6, 0);
    a->addWidget(cmdPeruuta, 6, 1);

    const platform::dao::Recordset &rs = KoAstuote::gKortistonTietueet;
    if (rs.isOpen())
        for (int i = 0; i < rs.Fields.Count(); ++i)
            lstKentta->addItem(naytettava(rs.Fields[i].Name()));
    // Adding items to an empty combo box selects the first one, so the selection is taken away
    // again. The user has to choose a column, and cmdOK_Click relies on index -1 to see that none
    // was chosen.
    lstKentta->setCurrentIndex(-1);
    cmdAsetaALV255->setVisible(KoAstuote::gKortistonLaji == QLatin1String("tuote"));

    connect(cmdTeeVarmuuskopioNyt, &QPushButton::clicked, this, [] { QmvAloitus::varmuuskopioituotekortistoalv255(2); });
    connect(cmdAsetaALV255, &QPushButton::clicked, this, [this] { cmdAsetaALV255_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog lives on the stack for one call, so the column list is read afresh from the current
// recordset at each opening. The VAT values are filled in before the dialog is shown, and the user
// still has to press OK.
void frmKorvaa::nayta(bool alv255)
{
    frmKorvaa d;
    if (alv255)
        d.cmdAsetaALV255_Click();
    showModal(d);
}

void frmKorvaa::cmdAsetaALV255_Click()
{
    txtVanha->setText(QStringLiteral("24"));
    txtUusi->setText(QStringLiteral("25,5"));
    // findText gives -1 when the register has no ALVkoodi column. The list is then left without a
    // selection, and OK asks for a column instead of replacing anything.
    lstKentta->setCurrentIndex(lstKentta->findText(QStringLiteral("ALVkoodi")));
}

void frmKorvaa::cmdOK_Click()
{
    VareZevYht2::trap({5109, QStringLiteral("frmKorvaa"), QStringLiteral("cmdOK_Click")}, {}, [&] {
        const QString nakyva = lstKentta->currentText();
        if (lstKentta->currentIndex() < 0 || nakyva.isEmpty()) {
            MsgBox(QStringLiteral("Valitse kenttä, jossa korvataan."));
            return;
        }
        const QString vanha = txtVanha->text();
        const QString uusi = txtUusi->text();
        // The question names the column as the user sees it, not by its real name. No is the
        // default button, so a stray Enter does not start the replacement; answering No closes the
        // whole dialog, while a missing column above leaves it open.
        if (MsgBox(QStringLiteral("Korvaan tekstin '") + vanha + QStringLiteral("'\ntekstillä '") + uusi
                       + QStringLiteral("'\nkentässä '") + nakyva + QStringLiteral("'.\nKorvataanko?"),
                   vbYesNo | vbDefaultButton2, QStringLiteral("Korvaa teksti"))
            != vbYes) {
            reject();
            return;
        }
        {
            // The inner block ends the life of the HourGlass before the result boxes below are
            // shown.
            HourGlass kello;
            if (chkTeevarmuuskopio->isChecked())
                QmvAloitus::varmuuskopioituotekortistoalv255(0);  // a failed copy is reported; the replace goes on
            // From here on the real name is needed: both the Fields lookup and the update work on
            // the table's own column names.
            const QString kentta = todellinen(nakyva);
            const QString &db = KoAstuote::gKortistonTietokanta;
            const QString &taulu = KoAstuote::gKortistonTaulu;
            // Cleared so that a count left from an earlier replacement cannot be taken for the
            // result of this one.
            VareZevYht2::gMuutettujaKpl.clear();
            switch (KoAstuote::gKortistonTietueet.Fields[kentta].Type()) {
            case platform::dao::dbInteger:
            case platform::dao::dbLong:
                VareZevYht2::se_RsMuutaInteger(db, taulu, kentta, vanha, uusi);
                break;
            case platform::dao::dbDouble:
                VareZevYht2::se_RsMuutaDouble(db, taulu, kentta, vanha, uusi);
                break;
            case platform::dao::dbDate:
                VareZevYhteinen::se_RsMuutaDate(db, taulu, kentta, vanha, uusi);
                break;
            case platform::dao::dbText:
            case platform::dao::dbMemo:
                VareZevYhteinen::se_RsMuutaString(db, taulu, kentta, vanha, uusi);
                break;
            default:
                break;
            }
        }
        // Empty: another type, or a refused statement (reported by the replacement): nothing changed.
        const QString kpl = VareZevYht2::gMuutettujaKpl;
        if (!kpl.isEmpty()) {
            if (kpl == QLatin1String("0"))
                MsgBox(QStringLiteral("EI MUUTETTU LAINKAAN"), vbOKOnly, QStringLiteral("MUUTETTU 0 KPL"));
            else
                MsgBox(QStringLiteral("Muutettiin ") + kpl + QStringLiteral(" tietoa"), vbOKOnly,
                       QStringLiteral("MUUTETTU ") + kpl + QStringLiteral("  KPL"));
        }
        // accept() only hides the dialog, which belongs to nayta's stack, so the members stay
        // usable. The recordset is queried again before the views are refreshed, so that they draw
        // the replaced values.
        accept();
        if (KoAstuote::gKortistonTietueet.isOpen())
            KoAstuote::gKortistonTietueet.Requery();
        KoTiedosto::virkistaNakymat();
    });
}
