/*
 * Edits the settings of two row discounts: a stepped one written in a text field of the row, and
 * one taken from an extra field of the document header. The constructor builds the controls in
 * code and passes the shared settings object to the base class, which the OK handler later saves
 * through. Field names come from the row table itself, with fixed names as a fallback. The static
 * readers only forward to LsLaskunSyotto, so callers need no open dialog.
 */
#include "invoice_entry/dialogs/frmPorrasAle.h"

#include "documents/document/option_dialog_settings.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

using platform::forms::named;

namespace {

const QString kModuuli = QStringLiteral("frmPorrasAle");

// The first, second, third and fifth field of the row buffer (the fourth, Määrä, is no text).
QStringList rivikentat()
{
    // These names stand if the database cannot be opened or the table has fewer than five fields,
    // so the list is not left empty.
    QStringList kentat{QStringLiteral("Tuotenumero"), QStringLiteral("Tuoteryhmä"), QStringLiteral("Nimike"),
                       QStringLiteral("Yksikkö")};
    VareZevYht2::ignoreErrors([&] {
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta(),
                                                platform::dao::OpenMode::ReadOnly);
        // The condition is false for every row: the query returns the field definitions without
        // reading data.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit WHERE 0 = 1"), platform::dao::dbOpenSnapshot);
        // Assigned in one step after the count check, so the result is either the full fallback or
        // the full set from the table.
        if (rs.Fields.Count() >= 5)
            kentat = {rs.Fields[0].Name(), rs.Fields[1].Name(), rs.Fields[2].Name(), rs.Fields[4].Name()};
    });
    return kentat;
}

}  // namespace

frmPorrasAle::frmPorrasAle(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmPorrasAle"));
    setWindowTitle(QStringLiteral("Moniportainen rivialennus, laskurivikohtainen alennus"));
    cmdOK->setObjectName(QStringLiteral("Command1"));
    cmdPeruuta->setObjectName(QStringLiteral("Command2"));
    chkLaske = named(new QCheckBox(QStringLiteral("Käytä moniportaista rivialennusta (esim. 50% 4% 3%)"), this),
                     "chkLaske");
    lstKentta = named(new QListWidget(this), "lstKentta");
    lstKentta->addItems(rivikentat());
    lstKentta->addItem(QStringLiteral("kp-tili"));
    // No row is current at first, which lets cmdOK_Click tell a missing choice from a real one.
    lstKentta->setCurrentRow(-1);
    lstKentta->setMaximumHeight(100);
    txtDesimaalit = named(new QLineEdit(this), "txtDesimaalit");
    txtDesimaalit->setMaximumWidth(50);
    chkRiviAle = named(new QCheckBox(QStringLiteral("Käytä laskukohtaista rivialennusta, joka poimitaan ao. valinnan "
                                                    "mukaisesta laskun yläosan lisätieto1-6 kentästä "),
                                     this),
                       "chkRiviAle");
    lstRiviAleLisatiedossa = named(new QListWidget(this), "lstRiviAleLisatiedossa");
    // List row 0 is Lisätieto1, so a field number is the row index plus one.
    for (int i = 1; i <= 6; ++i)
        lstRiviAleLisatiedossa->addItem(QStringLiteral("Lisätieto%1").arg(i));
    lstRiviAleLisatiedossa->setCurrentRow(-1);
    lstRiviAleLisatiedossa->setMaximumHeight(115);

    auto *ruudukko = new QGridLayout;
    ruudukko->addWidget(chkLaske, 0, 0, 1, 2);
    ruudukko->addWidget(new QLabel(QStringLiteral("Moniportainen alennus ilmoitetaan kentässä"), this), 1, 0);
    ruudukko->addWidget(lstKentta, 2, 0);
    ruudukko->addWidget(new QLabel(QStringLiteral("Todellisen ale% desimaalit"), this), 1, 1);
    ruudukko->addWidget(txtDesimaalit, 2, 1, Qt::AlignTop);
    ruudukko->addWidget(chkRiviAle, 3, 0, 1, 2);
    ruudukko->addWidget(new QLabel(QStringLiteral("Rivialennus ilmoitetaan laskun kentässä"), this), 4, 0);
    ruudukko->addWidget(lstRiviAleLisatiedossa, 5, 0);
    sisalto->addLayout(ruudukko);
    // Called last, when every control exists and has its object name.
    valmis();
}

Lomakeasetukset &frmPorrasAle::asetukset()
{
    return LsLaskunSyotto::porrasAlennuksenAsetukset();
}

void frmPorrasAle::run(QWidget *parent)
{
    // Errors are reported under the menu command that opens the dialog, not under the dialog's own
    // name.
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuPorrasAle_Click")}, {}, [&] {
        frmPorrasAle dlg(parent);
        platform::forms::showModal(dlg);
    });
}

QString frmPorrasAle::porrasAleKentta()
{
    return LsLaskunSyotto::porrasAleKentta();
}

int frmPorrasAle::riviAleLisatieto()
{
    return LsLaskunSyotto::riviAleLisatieto();
}

void frmPorrasAle::cmdOK_Click()
{
    VareZevYht2::trap({1, kModuuli, QStringLiteral("Command1_Click")}, {}, [&] {
        // The fraction is dropped before comparing: 15.9 counts as 15 and passes, while 16 is
        // refused. The text is then set to 15, but nothing is saved until OK is pressed again.
        if (std::floor(VareZevYht2::fe_yleisval(txtDesimaalit->text())) > 15) {
            platform::forms::MsgBox(QStringLiteral("Suurin sallittu desimaalien määrän määritys on 15."));
            txtDesimaalit->setText(QStringLiteral("15"));
            return;
        }
        // A field is demanded only while the stepped discount is on. The header-field discount has
        // no such check, as riviAleLisatieto() reports a missing choice as 0.
        if (chkLaske->isChecked() && !lstKentta->currentItem()) {
            platform::forms::MsgBox(QStringLiteral("Valitse kenttä, jossa moniportainen ale ilmoitetaan"));
            return;
        }
        if (!m_asetukset.tallenna(this))
            return;  // a value the settings file cannot hold: the dialog stays open
        accept();
    });
}
