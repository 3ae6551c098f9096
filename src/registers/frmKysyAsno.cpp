/*
 * Lets the user find a customer and leaves the number in txtAsno. The source option decides the
 * database in asetakanta, which runs etsi; etsi opens a snapshot, binds it to the grid and has
 * gridasno copy the current row's number into the box. Moving in the grid, clicking or
 * double-clicking goes through gridasno as well. Both sources deliver their columns in the same
 * order, which is what lets gridasno read the number by position.
 */
#include "registers/frmKysyAsno.h"

#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "company/ledger_globals.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/RowSource.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::forms::DataGrid;

namespace {

const QString kModuuli = QStringLiteral("frmKysyAsno");

}  // namespace

frmKysyAsno::frmKysyAsno(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmKysyAsno"));
    setWindowTitle(QStringLiteral("Syötä asiakasnumero"));
    auto *pysty = new QVBoxLayout(this);
    auto *yla = new QHBoxLayout;
    auto *nimiLbl = new QLabel(QStringLiteral("Asiakkaan &nimi:"), this);
    txtNimi = new QLineEdit(this);
    txtNimi->setObjectName(QStringLiteral("txtNimi"));
    nimiLbl->setBuddy(txtNimi);
    cmdEtsiAsiakas = new QPushButton(QStringLiteral("&Hae"), this);
    cmdEtsiAsiakas->setObjectName(QStringLiteral("cmdEtsiAsiakas"));
    // Without this, Enter in a dialog field could press the button as the dialog's automatic
    // default. Enter in the name box is handled by eventFilter instead.
    cmdEtsiAsiakas->setAutoDefault(false);
    fraHaku = new QGroupBox(QStringLiteral("Asiakkaat haetaan"), this);
    fraHaku->setObjectName(QStringLiteral("fraHaku"));
    auto *valinnat = new QHBoxLayout(fraHaku);
    optAk = new QRadioButton(QStringLiteral("&Asiakaskortistosta"), fraHaku);
    optAk->setObjectName(QStringLiteral("optAk"));
    optRs = new QRadioButton(QStringLiteral("&Reskontrasta"), fraHaku);
    optRs->setObjectName(QStringLiteral("optRs"));
    // Checked before the toggled signals are connected, so this does not start a search; the
    // asetakanta call at the end of the constructor makes the first one.
    optAk->setChecked(true);
    valinnat->addWidget(optAk);
    valinnat->addWidget(optRs);
    yla->addWidget(nimiLbl);
    yla->addWidget(txtNimi, 1);
    yla->addWidget(cmdEtsiAsiakas);
    yla->addWidget(fraHaku);
    pysty->addLayout(yla);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pysty->addWidget(grid, 1);
    auto *ala = new QHBoxLayout;
    ala->addWidget(new QLabel(QStringLiteral("Asiakasnumero"), this));
    txtAsno = new QLineEdit(this);
    txtAsno->setObjectName(QStringLiteral("txtAsno"));
    ala->addWidget(txtAsno);
    ala->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    for (QPushButton *b : {cmdOK, cmdPeruuta}) {
        b->setAutoDefault(false);
        ala->addWidget(b);
    }
    pysty->addLayout(ala);
    resize(640, 420);

    QmvGlobaalit::se_AlustaLomake(this);
    txtNimi->installEventFilter(this);
    connect(cmdEtsiAsiakas, &QPushButton::clicked, this, [this] { etsi(); });
    // Switching the source toggles both buttons, one off and one on. Testing the new state makes
    // the switch search once, through the button that was turned on.
    connect(optAk, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            asetakanta();
    });
    connect(optRs, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            asetakanta();
    });
    connect(grid, &QAbstractItemView::clicked, this, [this] { gridasno(); });
    connect(grid, &DataGrid::RowColChange, this, [this] { gridasno(); });
    // The number is copied first, then OK is pressed as if by hand, so the check for an empty
    // number also covers a double-click.
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        gridasno();
        cmdOK->click();
    });
    // An empty number keeps the dialog open. The box can also be typed into, and a typed number is
    // accepted without being looked up.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (!txtAsno->text().isEmpty())
            ok();
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
    asetakanta();
}

// Must run before the first etsi, because etsi opens whatever DatabaseName holds.
void frmKysyAsno::asetakanta()
{
    VareZevYht2::trap({5140, kModuuli, QStringLiteral("asetakanta")}, {}, [&] {
        dat.DatabaseName = optAk->isChecked() ? QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"))
                                              : RsYleiset::gReskontranTietokanta;
        etsi();
    });
}

void frmKysyAsno::asetunimeen()
{
    VareZevYht2::trap({5141, kModuuli, QStringLiteral("asetunimeen")}, {}, [&] { txtNimi->selectAll(); });
}

void frmKysyAsno::etsi()
{
    VareZevYht2::trap({5142, kModuuli, QStringLiteral("etsi")}, {}, [&] {
        const bool kortisto = optAk->isChecked();
        // Both statements return six columns with the customer number last, at index 5; gridasno
        // depends on that position. The %1 takes the search condition or nothing: with an empty
        // name box the first reads "FROM Asiakkaat ORDER BY Nimi" and lists the whole register.
        const QString sql =
            kortisto ? QStringLiteral("SELECT DISTINCT Nimi, [Lisänimi], Osoite, Paikka, Puhelin, Numero AS Asiakasnumero "
                                      "FROM Asiakkaat%1 ORDER BY Nimi")
                     : QStringLiteral("SELECT DISTINCT [Asiakkaan Nimi], [Asiakkaan lisänimi], [Asiakkaan osoite], "
                                      "[Asiakkaan paikka], [Asiakkaan puhelin], Asiakasnumero FROM Reskontra%1 "
                                      "ORDER BY [Asiakkaan Nimi]");
        const QString nimi = kortisto ? QStringLiteral("Nimi") : QStringLiteral("[Asiakkaan Nimi]");
        const QString lisa = kortisto ? QStringLiteral("[Lisänimi]") : QStringLiteral("[Asiakkaan lisänimi]");
        QVariantList arvot;
        QString ehto;
        // The typed name is looked for as it is, anywhere in the name or the additional name.
        if (!txtNimi->text().isEmpty()) {
            // Joining '' to the column turns a Null into an empty text, so InStr yields a number
            // and not Null. InStr counts from 1 and gives 0 when nothing is found: "oy" in "Malli
            // oy" gives 7, so the row is kept. The typed text is bound to the two question marks,
            // one value for each, and never becomes part of the statement.
            ehto = QStringLiteral(" WHERE InStr(1, '' & %1, ?) > 0 OR InStr(1, '' & %2, ?) > 0").arg(nimi, lisa);
            arvot = {txtNimi->text(), txtNimi->text()};
        }
        // The previous search is closed before its database and recordset are replaced.
        dat.sulje();
        dat.Database = platform::dao::Database::open(dat.DatabaseName);
        dat.Recordset = dat.Database.OpenRecordset(sql.arg(ehto), platform::dao::dbOpenSnapshot, arvot);
        grid->setRecordset(dat.Recordset);
        if (dat.Recordset.RecordCount() > 0) {
            dat.Recordset.MoveFirst();
            grid->setRow(0);
        }
        // Called directly so that the number follows the new result even if the grid reports no
        // row change; with no hits it empties the box and OK does nothing.
        gridasno();
        // The searched name is left selected, so that typing in the box replaces it.
        asetunimeen();
    });
}

void frmKysyAsno::gridasno()
{
    VareZevYht2::trap({5143, kModuuli, QStringLiteral("gridasno")}, {}, [&] {
        const int rivi = grid->Row();
        // Covers a grid with no rows bound, no current row, and a row number beyond the end of a
        // shorter result.
        if (!grid->rowSource() || rivi < 0 || rivi >= grid->RowCount()) {
            txtAsno->clear();
            return;
        }
        txtAsno->setText(VareZevYht2::arvonTeksti(grid->rowSource()->value(rivi, 5)));
    });
}

bool frmKysyAsno::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtNimi && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            etsi();
            // Returning true consumes the key, so Enter searches and does not travel on to the
            // dialog.
            return true;
        }
    }
    return HiddenDialog::eventFilter(watched, event);
}

void frmKysyAsno::resizeEvent(QResizeEvent *event)
{
    HiddenDialog::resizeEvent(event);
}
