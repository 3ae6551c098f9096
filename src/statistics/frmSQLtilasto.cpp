// The SQL report window: loading, the report list, reading and saving a report, the two modes.
#include "statistics/frmSQLtilasto.h"
#include "ui_frmSQLtilasto.h"

#include "company/form_init.h"
#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/form_values.h"
#include "foundation/grid_columns.h"
#include "foundation/notepad_opener.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "foundation/settings_files.h"
#include "company/register_paths.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/modal.h"
#include "platform/text/textfiles.h"
#include "report_engine/frmRuudulle.h"
#include "statistics/sql_reports.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

const QString kSqlModuuli = QStringLiteral("frmSQLtilasto");

// The slash is added so that file names can be joined on directly; an empty path stays empty,
// since a lone slash would point to the root of the file system.
QString sqlJuurenKansio()
{
    QString k = VareZevYht2::gJuurenPolku;
    if (!k.isEmpty() && !k.endsWith(u'/'))
        k += u'/';
    return k;
}

QString sqlYrityksenKansio()
{
    QString k = QmvAloitus::gTyoHakemisto;
    if (!k.isEmpty() && !k.endsWith(u'/'))
        k += u'/';
    return k;
}

}  // namespace

// Loads in a fixed order: fields and menus, the report list, the signals, and last the first
// report. cboKysely gets its items before its signal is connected, so filling the list runs
// nothing. The window comes up in maintenance mode; avaa reaches the end-user mode through
// lblAction.
frmSQLtilasto::frmSQLtilasto(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmSQLtilasto>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmSQLtilasto"));
    cboKysely = ui->cboKysely;
    txtOtsikko = ui->txtOtsikko;
    lblKysymys = platform::forms::ControlArray<QLabel>::find(this, QStringLiteral("lblKysymys"));
    txtKysymys = platform::forms::ControlArray<QLineEdit>::find(this, QStringLiteral("txtKysymys"));
    txtVastaus = platform::forms::ControlArray<QLineEdit>::find(this, QStringLiteral("txtVastaus"));
    txtKysely = ui->txtKysely;
    lstFonttiKoko = ui->lstFonttiKoko;
    lblFonttiKoko = ui->lblFonttiKoko;
    lblOhje = ui->lblOhje;
    fraVastaukset = ui->fraVastaukset;
    optTallenna = ui->optTallenna;
    optSijoita = ui->optSijoita;
    optSailyta = ui->optSailyta;
    chkKorvaaPuolilainausmerkitHeittomerkeilla = ui->chkKorvaaPuolilainausmerkitHeittomerkeilla;
    cmdKorvaaPuolilainausmerkitHeittomerkeilla = ui->cmdKorvaaPuolilainausmerkitHeittomerkeilla;
    cmdSuorita = ui->cmdSuorita;
    cmdTallenna = ui->cmdTallenna;
    cmdLue = ui->cmdLue;
    cmdPoistu = ui->cmdPoistu;
    cmdKentatMuistioon = ui->cmdKentatMuistioon;
    cmdOheisetMuistioon = ui->cmdOheisetMuistioon;
    grid = ui->grid;
    pnlSaranSumma = platform::forms::ControlArray<QLabel>::find(this, QStringLiteral("pnlSaranSumma"));
    lblAction = ui->lblAction;

    rakennaValikot();

    VareZevYht2::trap({1, kSqlModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        QmvGlobaalit::se_AlustaLomake(this);
        AlustaFonttiKoko();
        m_kiireinen = true;
        for (int n = 0; n <= SQLTilasto::kViimeinenKysely; ++n)
            cboKysely->addItem(SQLTilasto::listanTeksti(n, SQLTilasto::kyselynNimi(n)));
        m_kiireinen = false;
    });

    connect(cboKysely, &QComboBox::currentIndexChanged, this, [this] { cboKysely_Click(); });
    connect(lblAction, &platform::forms::CommandLabel::changed, this, [this](const QString &t) { lblAction_Change(t); });
    connect(cmdSuorita, &QPushButton::clicked, this, [this] { cmdSuorita_Click(); });
    connect(cmdTallenna, &QPushButton::clicked, this, [this] { TallennaSQLLomake(); });
    connect(cmdLue, &QPushButton::clicked, this, [this] { LueSQLLomake(); });
    connect(cmdPoistu, &QPushButton::clicked, this, [this] { sulje(); });
    connect(cmdKentatMuistioon, &QPushButton::clicked, this,
            [this] { KentatMuistioon(QmvAloitus::gLaskutustietokanta); });
    connect(cmdOheisetMuistioon, &QPushButton::clicked, this, [this] { cmdOheisetMuistioon_Click(); });
    const auto puhdista = [this] {
        txtKysely->setPlainText(SQLTilasto::korvaaPuolilainausmerkit(txtKysely->toPlainText()));
    };
    connect(cmdKorvaaPuolilainausmerkitHeittomerkeilla, &QPushButton::clicked, this, puhdista);
    connect(chkKorvaaPuolilainausmerkitHeittomerkeilla, &QCheckBox::toggled, this, [puhdista](bool paalla) {
        if (paalla)
            puhdista();
    });
    connect(lstFonttiKoko, &QComboBox::currentIndexChanged, this, [this] {
        QFont f = txtKysely->font();
        // The list starts at 8 points, so index 4 is 12 points; an index of -1, no selection,
        // counts as 0.
        f.setPointSize(8 + std::max(0, lstFonttiKoko->currentIndex()));
        txtKysely->setFont(f);
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { PaivitaSarakkeidenSummaluukkujenSijainti(); });

    // The first report is selected (and loaded, not run); the window opens in maintenance mode.
    m_kiireinen = true;
    cboKysely->setCurrentIndex(0);
    m_kiireinen = false;
    // Called directly because the guarded selection above loads nothing. It returns at once while
    // m_kiireinen is set, so the flag has to be cleared first.
    LueSQLLomake();
    SQLYllapitotilaan();
    sijoitaGrid();
    m_ladataan = false;
}

frmSQLtilasto::~frmSQLtilasto() = default;

// The window lives on the stack for one modal showing. A kysely of 0 or more goes as text through
// lblAction, whose change loads that report, hides the definitions and runs it before the window
// is shown; a negative one leaves the maintenance mode.
void frmSQLtilasto::avaa(int kysely, std::function<void()> uudistaValikot)
{
    frmSQLtilasto ikkuna(Kehys::paaikkuna());
    ikkuna.m_uudistaValikot = std::move(uudistaValikot);
    if (kysely >= 0)
        ikkuna.lblAction->setText(QString::number(kysely));
    platform::forms::showModal(ikkuna);
}

int frmSQLtilasto::valittuKysely() const
{
    return std::max(0, cboKysely->currentIndex());
}

// The mode has no variable of its own: it is read from txtKysely. isHidden is used because
// isVisible stays false until the window itself is shown, and the constructor already lays out the
// grid by this answer.
bool frmSQLtilasto::yllapitotilassa() const
{
    return !txtKysely->isHidden();
}

// Sizes 8 to 40 make 33 entries, so the index is the size less 8: a stored 12 selects entry 4, a
// stored 50 is clamped to entry 32, and 0 to entry 0.
void frmSQLtilasto::AlustaFonttiKoko()
{
    for (int koko = 8; koko <= 40; ++koko)
        lstFonttiKoko->addItem(QString::number(koko));
    const int koko = int(VareZevYht2::fe_yleisval(VareZevYht2::fe_LueRivi(sqlJuurenKansio() + QStringLiteral("sqlfont.oma"))));
    lstFonttiKoko->setCurrentIndex(std::clamp(koko - 8, 0, 32));
}

void frmSQLtilasto::cboKysely_Click()
{
    // Text in lblAction means that lblAction_Change is choosing the report and will run it itself.
    if (m_kiireinen || !lblAction->text().isEmpty())
        return;
    VareZevYht2::trap({4, kSqlModuuli, QStringLiteral("cboKysely_Click")}, {}, [&] {
        LueOmaLomakeValikot();
        LueSQLLomake();
        if (!m_ladataan && !txtKysely->toPlainText().isEmpty())
            cmdSuorita_Click();
    });
}

// Runs the report whose number was set as the label's text, in the end-user mode. The number is
// clamped to the list, so one that is too large gives the last report.
void frmSQLtilasto::lblAction_Change(const QString &teksti)
{
    if (teksti.isEmpty())
        return;
    VareZevYht2::trap({5, kSqlModuuli, QStringLiteral("lblAction_Change")}, {}, [&] {
        const int n = int(VareZevYht2::fe_yleisval(teksti));
        m_kiireinen = true;
        cboKysely->setCurrentIndex(std::clamp(n, 0, SQLTilasto::kViimeinenKysely));
        m_kiireinen = false;
        LueSQLLomake();
        SQLLoppukayttajatilaan();
        // cmdSuorita_Click gets m_ladataan as false, and the old value is put back afterwards, so
        // that a call during loading leaves that state as it was.
        const bool ladataan = m_ladataan;
        m_ladataan = false;
        cmdSuorita_Click();
        m_ladataan = ladataan;
        LueOmaLomakeValikot();
    });
    // Emptied so that the same number can be set again and cboKysely_Click answers again. The
    // change calls this method once more, where the empty text returns at the top.
    if (!lblAction->text().isEmpty())
        lblAction->setText(QString());
}

void frmSQLtilasto::LueSQLLomake()
{
    if (m_kiireinen)
        return;
    VareZevYht2::trap({6, kSqlModuuli, QStringLiteral("LueSQLLomake")}, {}, [&] {
        const int n = valittuKysely();
        const QString tiedosto = SQLTilasto::kyselynTiedosto(n);
        // Cleared first, so that nothing of the previous report stays when the new one has no file
        // or its file lacks a field.
        txtOtsikko->clear();
        for (int i = 0; i < 3; ++i) {
            txtKysymys[i]->clear();
            txtVastaus[i]->clear();
        }
        txtKysely->clear();
        // Reading the file may change cboKysely too; the flag keeps that from starting another
        // load.
        m_kiireinen = true;
        if (QFileInfo::exists(tiedosto)) {
            VareZevYht2::se_LueLomakkeenArvot(tiedosto, this);
            cboKysely->setCurrentIndex(n);  // the file's own list entry may name another report
        }
        m_kiireinen = false;
        // Set after the file is read, so that each load starts with optTallenna whatever option
        // was stored.
        optTallenna->setChecked(true);
        if (!QFileInfo::exists(tiedosto))
            naytaLahde(QStringLiteral("SELECT * FROM Laskuotsikot"));  // without a definition: the invoices
        // For report 3, entry 2 reads txtMenuNimi from SQL3tuloste2.oma; without a name there it
        // is called "Omatuloste 2".
        for (int i = 1; i <= 20; ++i) {
            const QString nimi = VareZevYht2::fe_LueAsetus(
                sqlYrityksenKansio() + QStringLiteral("SQL%1tuloste%2.oma").arg(n).arg(i), QString(),
                QStringLiteral("txtMenuNimi"));
            mnuOmaTuloste[i]->setText(nimi.isEmpty() ? QStringLiteral("Omatuloste %1").arg(i) : nimi);
        }
    });
}

void frmSQLtilasto::TallennaSQLLomake()
{
    if (m_kiireinen)
        return;
    m_kiireinen = true;
    VareZevYht2::trap({7, kSqlModuuli, QStringLiteral("TallennaSQLLomake")}, {}, [&] {
        const int n = valittuKysely();
        // The list text takes the new title before the form is written, the column widths follow,
        // and the menus are refreshed last, after the files.
        cboKysely->setItemText(n, SQLTilasto::listanTeksti(n, txtOtsikko->text()));
        cboKysely->setCurrentIndex(n);
        VareZevYht2::se_TallennaLomakkeenArvot(SQLTilasto::kyselynTiedosto(n), this);
        TallennaSQLSarat();
        UudistaKyselyMenut();
    });
    // While the flag is set, LueSQLLomake and this method return at once, so it is cleared after
    // the trapped part and not inside it.
    m_kiireinen = false;
}

// Each report has its own file in each company folder: report 3 uses SQL3GridSarat.oma.
QString frmSQLtilasto::gridSaratTiedosto() const
{
    return sqlYrityksenKansio() + QStringLiteral("SQL%1GridSarat.oma").arg(valittuKysely());
}

void frmSQLtilasto::LueSQLSarat()
{
    VareZevYht2::trap({8, kSqlModuuli, QStringLiteral("LueSQLSarat")}, {},
                      [&] { VareZevYht2::se_LueGridLeveydet(this, gridSaratTiedosto()); });
}

void frmSQLtilasto::TallennaSQLSarat()
{
    VareZevYht2::trap({9, kSqlModuuli, QStringLiteral("TallennaSQLSarat")}, {}, [&] {
        // Without columns nothing is written, so saving a definition before any result is shown
        // keeps the earlier widths.
        if (grid->model() && grid->model()->columnCount() > 0)
            VareZevYht2::se_TallennaGridLeveydet(this, gridSaratTiedosto());
    });
}

void frmSQLtilasto::UudistaKyselyMenut()
{
    VareZevYht2::trap({10, kSqlModuuli, QStringLiteral("UudistaKyselyMenut")}, {}, [&] {
        if (m_uudistaValikot)
            m_uudistaValikot();
    });
}

void frmSQLtilasto::SQLYllapitotilaan()
{
    VareZevYht2::trap({11, kSqlModuuli, QStringLiteral("SQLYllapitotilaan")}, {}, [&] {
        mnuNaytaMaaritykset->setText(QStringLiteral("Piilota määritykset (siirry loppukäyttäjätilaan)"));
        // The same widgets as in SQLLoppukayttajatilaan; one missing from either list would keep
        // the visibility of the other mode.
        for (QWidget *w : std::initializer_list<QWidget *>{cmdLue, cmdTallenna, cmdKentatMuistioon, cmdOheisetMuistioon,
                                                           txtKysely, chkKorvaaPuolilainausmerkitHeittomerkeilla,
                                                           cmdKorvaaPuolilainausmerkitHeittomerkeilla, lblFonttiKoko,
                                                           lstFonttiKoko, fraVastaukset, lblOhje})
            w->setVisible(true);
        for (int i = 0; i < 3; ++i) {
            txtKysymys[i]->setEnabled(true);
            txtKysymys[i]->setStyleSheet(QString());
            // arg replaces both marks and leaves the spare per cent sign, so the second label
            // reads "Esitettävä kysymys 2 (%2) alle vastaus:".
            lblKysymys[i]->setText(QStringLiteral("Esitettävä kysymys %1 (%%1) alle vastaus:").arg(i + 1));
        }
        cmdSuorita->setDefault(false);
        sijoitaGrid();
    });
}

void frmSQLtilasto::SQLLoppukayttajatilaan()
{
    VareZevYht2::trap({12, kSqlModuuli, QStringLiteral("SQLLoppukayttajatilaan")}, {}, [&] {
        mnuNaytaMaaritykset->setText(QStringLiteral("Määritystilaan  (siirry ylläpitotilaan)"));
        for (QWidget *w : std::initializer_list<QWidget *>{cmdLue, cmdTallenna, cmdKentatMuistioon, cmdOheisetMuistioon,
                                                           txtKysely, chkKorvaaPuolilainausmerkitHeittomerkeilla,
                                                           cmdKorvaaPuolilainausmerkitHeittomerkeilla, lblFonttiKoko,
                                                           lstFonttiKoko, fraVastaukset, lblOhje})
            w->setVisible(false);
        for (int i = 0; i < 3; ++i) {
            txtKysymys[i]->setEnabled(false);
            txtKysymys[i]->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224)"));
            lblKysymys[i]->setText(QStringLiteral("Kysymys %1:").arg(i + 1));
        }
        // Enter then runs the report; SQLYllapitotilaan turns this default off.
        cmdSuorita->setDefault(true);
        // Comes last because the grid's top edge depends on txtKysely being hidden already.
        sijoitaGrid();
    });
}

void frmSQLtilasto::sijoitaGrid()
{
    // The grid fills the window below the definitions, a strip for the sum panels under it.
    const int yla = yllapitotilassa() ? 422 : 154;
    // In a window 700 high the maintenance mode leaves 700 - 422 - 28 = 250 for the grid and the
    // end-user mode 518; at 400 high the maintenance mode would give -50, and the minimum of 60
    // holds.
    const int ala = 28;
    grid->setGeometry(8, yla, std::max(100, width() - 16), std::max(60, height() - yla - ala));
    PaivitaSarakkeidenSummaluukkujenSijainti();
}

void frmSQLtilasto::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    menuBar->setGeometry(0, 0, width(), 24);
    sijoitaGrid();
}

void frmSQLtilasto::PaivitaSarakkeidenSummaluukkujenSijainti()
{
    VareZevYht2::trap({13, kSqlModuuli, QStringLiteral("PaivitaSarakkeidenSummaluukkujenSijainti")}, {}, [&] {
        // The constructor lays out the grid before any report has been run, so a result that is
        // not open is a normal case here.
        if (!tulos.isOpen())
            return;
        const int kentat = tulos.Fields.Count();
        for (int i = 0; i < kentat; ++i) {
            // Panel i belongs to column i, and dbDouble columns alone have their panels placed; a
            // column without a panel of its number is passed over.
            if (tulos.Fields[i].Type() != platform::dao::dbDouble || !pnlSaranSumma.exists(i))
                continue;
            VareZevYhteinen::sijoitaSarakkeenAlle(*grid, i, pnlSaranSumma[i], grid->geometry().bottom() + 4, 20);
        }
    });
}

void frmSQLtilasto::KentatMuistioon(const QString &polku)
{
    VareZevYht2::trap({14, kSqlModuuli, QStringLiteral("KentatMuistioon")}, {}, [&] {
        const QString tiedosto = SQLTilasto::kenttaluettelonTiedosto(polku);
        platform::text::writeText(tiedosto, SQLTilasto::kenttaluettelo(polku), platform::text::Codec::Ansi);
        VareZevVemu::se_AvaaMuistioon(tiedosto);
    });
}

void frmSQLtilasto::cmdOheisetMuistioon_Click()
{
    VareZevYht2::trap({15, kSqlModuuli, QStringLiteral("cmdOheisetMuistioon_Click")}, {}, [&] {
        QString pika = VareZevYht2::fe_LueAsetus(sqlYrityksenKansio() + QStringLiteral("mykort.oma"), QString(),
                                                 QStringLiteral("txtPolku"));
        // A relative path is taken from the company folder, not from the working directory of the
        // program; an empty one stays empty and is passed over below.
        if (!pika.isEmpty() && !QDir::isAbsolutePath(pika))
            pika = sqlYrityksenKansio() + pika;
        for (const QString &polku : {QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")),
                                     QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")), pika})
            if (!polku.isEmpty())
                KentatMuistioon(polku);
    });
}

void frmSQLtilasto::sulje()
{
    close();
}

void frmSQLtilasto::closeEvent(QCloseEvent *event)
{
    // Errors are ignored so that a font size that cannot be stored does not keep the window open;
    // AlustaFonttiKoko reads the value back at the next opening.
    VareZevYht2::ignoreErrors([&] {
        platform::text::writeText(sqlJuurenKansio() + QStringLiteral("sqlfont.oma"), lstFonttiKoko->currentText(),
                                  platform::text::Codec::Ansi);
    });
    QDialog::closeEvent(event);
    hide();
}
