// The SQL report window's menus and what they do with the result: quick lists, own printouts and
// forms, sheet labels, the clipboard copies, the column sums and the exports.
#include "statistics/frmSQLtilasto.h"

#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/grid_columns.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "foundation/settings_files.h"
#include "platform/dao/DaoErrors.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/printer/Printer.h"
#include "platform/printer/printers.h"
#include "platform/shell/privatefolder.h"
#include "registers/frmOmatuloste.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/csv_output.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"
#include "report_engine/report_engine.h"
#include "report_engine/report_own_layout.h"
#include "report_engine/tab_file.h"
#include "reports/frmOmalomake.h"
#include "reports/hintalaput.h"
#include "statistics/sql_report_outputs.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

using platform::forms::MsgBox;

namespace {

// The handlers below pass this to trap together with a number of their own, 21 to 27, and a
// procedure name, so an error can be traced to one handler. A new handler needs a number not yet
// taken.
const QString kValikkoModuuli = QStringLiteral("frmSQLtilasto");

// Gives the work folder ready for a file name to be appended: "C:/tyo" becomes "C:/tyo/", and
// "C:/tyo/" stays as it is. An empty folder stays empty, since a lone slash would turn the
// relative file name into one at the root.
QString sqlValikonKansio()
{
    QString k = QmvAloitus::gTyoHakemisto;
    if (!k.isEmpty() && !k.endsWith(u'/'))
        k += u'/';
    return k;
}

// The menu owns the action it creates, so callers keep plain pointers and never delete them. The
// object name is what findChild can look the action up by; the indexed names, such as mnuLista(3),
// are ordinary text to Qt.
QAction *sqlValikonKohta(QMenu *valikko, const QString &teksti, const QString &nimi)
{
    QAction *a = valikko->addAction(teksti);
    a->setObjectName(nimi);
    return a;
}

}  // namespace

// Creates the actions that the member pointers and vectors refer to, so it has to run before
// LueOmaLomakeValikot or any code that touches a menu item. The window is the parent of the bar
// and the receiver of the connections, which end with it.
void frmSQLtilasto::rakennaValikot()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // The bar is placed by hand with the width the window has at this moment. A later change of
    // the window's width does not reach it through this call.
    menuBar->setGeometry(0, 0, width(), 24);

    QMenu *tiedosto = menuBar->addMenu(QStringLiteral("&Tiedosto"));
    mnuCsvtiedostoksi = sqlValikonKohta(tiedosto, QStringLiteral("Tallenna &CSV tiedostoksi"), QStringLiteral("mnuCsvtiedostoksi"));
    mnuVieExceliin = sqlValikonKohta(tiedosto, QStringLiteral("Vie Exceliin"), QStringLiteral("mnuVieExceliin"));
    mnuPoistu = sqlValikonKohta(tiedosto, QStringLiteral("&Poistu"), QStringLiteral("mnuPoistu"));

    QMenu *tulosta = menuBar->addMenu(QStringLiteral("T&ulosta"));
    QMenu *pika = tulosta->addMenu(QStringLiteral("&Pikalistaus tulostimelle"));
    pika->menuAction()->setObjectName(QStringLiteral("mnuPikalistaus"));
    // The order matters, because the position is all that mnuLista_Click receives: 0 to 3 are
    // upright, 4 to 7 landscape, and pikalistanFonttikoko gets the same number for the font size.
    // Moving a caption without changing those would print something other than what it says.
    const QStringList listat{QStringLiteral("&Lista fonttikoolla 10"),        QStringLiteral("L&ista fonttikoolla  8"),
                             QStringLiteral("Li&sta fonttikoolla 12"),        QStringLiteral("Lis&ta fonttikoolla 14"),
                             QStringLiteral("Lista &vaakaan fonttikoolla 10"), QStringLiteral("Lista V&aakaan fonttikoolla 8"),
                             QStringLiteral("Lista Vaa&kaan fonttikoolla 12"), QStringLiteral("Lista vaakaa&n fonttikoolla 14")};
    mnuLista.resize(8);
    for (int i = 0; i < 8; ++i) {
        mnuLista[i] = sqlValikonKohta(pika, listat.at(i), QStringLiteral("mnuLista(%1)").arg(i));
        // The index is captured by value, as the loop variable no longer exists when the user
        // picks the item.
        connect(mnuLista[i], &QAction::triggered, this, [this, i] { mnuLista_Click(i); });
    }
    QMenu *oma = tulosta->addMenu(QStringLiteral("&Omatuloste"));
    oma->menuAction()->setObjectName(QStringLiteral("mnuOmatulosteMenu"));
    // 21 places so that the index equals the number in the caption and in the file name. Place 0
    // stays null, so loops over this vector must start from 1.
    mnuOmaTuloste.resize(21);
    for (int i = 1; i <= 20; ++i) {
        mnuOmaTuloste[i] = sqlValikonKohta(oma, QStringLiteral("Omatuloste %1").arg(i), QStringLiteral("mnuOmaTuloste(%1)").arg(i));
        connect(mnuOmaTuloste[i], &QAction::triggered, this, [this, i] { mnuOmaTuloste_Click(i); });
    }
    mnuArkkitarrat = sqlValikonKohta(tulosta, QStringLiteral("&Arkkitarrat"), QStringLiteral("mnuArkkitarrat"));
    QMenu *lomakkeet = tulosta->addMenu(QStringLiteral("Oma&lomakkeet"));
    lomakkeet->menuAction()->setObjectName(QStringLiteral("mnuSQLOmalomakkeet"));
    // Numbered from 1 like the own printouts, with a null at 0. The captions set here are defaults
    // that LueOmaLomakeValikot replaces with the saved headings of the selected report.
    mnuOmaLomakeSQL1.resize(21);
    for (int i = 1; i <= 20; ++i) {
        mnuOmaLomakeSQL1[i] =
            sqlValikonKohta(lomakkeet, QStringLiteral("Omalomake %1").arg(i), QStringLiteral("mnuOmaLomakeSQL1(%1)").arg(i));
        connect(mnuOmaLomakeSQL1[i], &QAction::triggered, this, [this, i] { mnuOmaLomakeSQL1_Click(i); });
    }

    QMenu *muokkaa = menuBar->addMenu(QStringLiteral("&Muokkaa"));
    mnuKopioiLeikepoydalle = sqlValikonKohta(muokkaa, QStringLiteral("&Kopioi leikepöydälle"), QStringLiteral("mnuKopioiLeikepoydalle"));
    mnuLeikepoydalleSummineen = sqlValikonKohta(muokkaa, QStringLiteral("Kopioi leikepöydälle laskien &Loppusummat"),
                                      QStringLiteral("mnuLeikepoydalleSummineen"));
    mnuLaskeSarakeSummat = sqlValikonKohta(muokkaa, QStringLiteral("Laske sarakkeiden &summat yhteen"), QStringLiteral("mnuLaskeSarakeSummat"));
    mnuAvaaKaikkiSarat = sqlValikonKohta(muokkaa, QStringLiteral("&Avaa kaikki sarat"), QStringLiteral("mnuAvaaKaikkiSarat"));
    // The position in this list is passed on as kohta: 0 gives one address per line, 1 gives them
    // separated by commas.
    mnuKopioiSposti = {
        sqlValikonKohta(muokkaa, QStringLiteral("Kopioi leikepöydälle sähköpostiosiotteet omille riveilleen"),
              QStringLiteral("mnuKopioiSposti(0)")),
        sqlValikonKohta(muokkaa, QStringLiteral("Kopioi leikepöydälle sähköpostiosiotteet pilkulla erotettuina"),
              QStringLiteral("mnuKopioiSposti(1)"))};

    QMenu *asetukset = menuBar->addMenu(QStringLiteral("&Asetukset"));
    mnuNaytaMaaritykset = sqlValikonKohta(asetukset, QStringLiteral("&Määritä tämä kysely"), QStringLiteral("mnuNaytaMaaritykset"));

    connect(mnuCsvtiedostoksi, &QAction::triggered, this, [this] { mnuCsvtiedostoksi_Click(); });
    connect(mnuVieExceliin, &QAction::triggered, this, [this] { mnuVieExceliin_Click(); });
    connect(mnuPoistu, &QAction::triggered, this, [this] { sulje(); });
    connect(mnuArkkitarrat, &QAction::triggered, this, [this] { mnuArkkitarrat_Click(); });
    connect(mnuKopioiLeikepoydalle, &QAction::triggered, this, [this] {
        if (tulos.isOpen())
            VareZevYht2::se_RsLeikepoydalle(tulos);
    });
    connect(mnuLeikepoydalleSummineen, &QAction::triggered, this, [this] {
        if (tulos.isOpen())
            VareZevYht2::se_RsLeikepoydalleSummineen(tulos);
    });
    connect(mnuLaskeSarakeSummat, &QAction::triggered, this, [this] { mnuLaskeSarakeSummat_Click(); });
    connect(mnuAvaaKaikkiSarat, &QAction::triggered, this, [this] { VareZevYht2::se_AvaaGridSarat(this); });
    for (int i = 0; i < 2; ++i)
        connect(mnuKopioiSposti[i], &QAction::triggered, this, [this, i] { mnuKopioiSposti_Click(i); });
    // One item works as a switch: it leaves maintenance mode if that is on and enters it
    // otherwise. The state is asked at the moment of the click, so no copy of it has to be kept in
    // step here.
    connect(mnuNaytaMaaritykset, &QAction::triggered, this, [this] {
        if (yllapitotilassa())
            SQLLoppukayttajatilaan();
        else
            SQLYllapitotilaan();
    });
}

// The captions depend on the selected report, so this has to be called again when the selection
// changes. For report 3 and item 2 the heading comes from omalomake-sql3-2.oma. An exception part
// way ends the loop, and the remaining items keep the captions they had.
void frmSQLtilasto::LueOmaLomakeValikot()
{
    VareZevYht2::ignoreErrors([&] {
        const int n = valittuKysely();
        for (int i = 1; i <= 20; ++i) {
            const QString nimi = VareZevYht2::fe_LueAsetus(
                sqlValikonKansio() + QStringLiteral("omalomake-sql%1-%2.oma").arg(n).arg(i), QString(), QStringLiteral("txtOtsikko"));
            // The default has to be written back when no heading is found; otherwise the caption
            // of the previously selected report would stay on the item.
            mnuOmaLomakeSQL1[i]->setText(nimi.isEmpty() ? QStringLiteral("Omalomake %1").arg(i) : nimi);
        }
    });
}

void frmSQLtilasto::mnuLaskeSarakeSummat_Click()
{
    VareZevYht2::trap({21, kValikkoModuuli, QStringLiteral("mnuLaskeSarakeSummat_Click")}, {}, [&] {
        if (!tulos.isOpen())
            return;
        // The sums are calculated from the result at this click and not read from the labels under
        // the grid.
        MsgBox(SQLTilasto::sarakesummienTeksti(SQLTilasto::laskeSummat(tulos, true)), platform::forms::vbOKOnly,
               QStringLiteral("SARAKKEIDEN SUMMAT"));
    });
}

// Prints the result as a quick list. The printer is started and turned first, because the column
// widths are fitted to the page it then reports; the heading is asked last. Both exits after the
// turn put the earlier orientation back.
void frmSQLtilasto::mnuLista_Click(int kohta)
{
    VareZevYht2::trap({22, kValikkoModuuli, QStringLiteral("mnuLista_Click")}, {}, [&] {
        if (!tulos.isOpen())
            return;
        // When printing cannot start, the handler ends here, before the orientation has been
        // touched. The start is done once: tulostinAloitettu below tells the print routine that it
        // has already happened.
        if (!VareZevYht2::fe_AloitaTulostus())
            return;
        const bool vaaka = kohta >= 4;
        printer::Printer &p = printer::current();
        const int suunta = p.orientation();
        // Orientation and unit must both be set before scaleWidth is read below. The width is then
        // in centimetres and belongs to the page as it will be printed, so a landscape list gets
        // the longer side to share among its columns.
        p.setOrientation(vaaka ? printer::orientation::Landscape : printer::orientation::Portrait);
        p.setScaleMode(printer::ScaleMode::Centimeters);
        QList<int> leveydet;
        // Column i of the grid is taken as field i of the result, so the two must have the same
        // order and count. The widths are those on the screen now, so the list follows the
        // proportions the user has set.
        for (int i = 0; i < tulos.Fields.Count(); ++i)
            leveydet << grid->Columns(i).Width();
        QString leveyslista = SQLTilasto::pikalistanLeveydet(leveydet, p.scaleWidth());
        QString muodot = SQLTilasto::pikalistanMuodot(tulos);

        // The heading proposes the questions answered: "Alkupäivä = 1.1.2025, Loppupäivä = 31.12.2025".
        QStringList ehdot;
        // A question without an answer, or an answer without a question, is left out. If the first
        // question is answered and the second is not, the proposal is just "Alkupäivä = 1.1.2025",
        // with no comma after it.
        for (int i = 0; i < 3; ++i)
            if (!txtKysymys[i]->text().isEmpty() && !txtVastaus[i]->text().isEmpty())
                ehdot << txtKysymys[i]->text() + QStringLiteral(" = ") + txtVastaus[i]->text();
        const QString otsikko =
            platform::forms::InputBox(QStringLiteral("TULOSTETAAN"), QStringLiteral("Anna tulosteelle otsikko"),
                                      ehdot.join(QStringLiteral(", ")));
        // An empty heading means that nothing is printed. This also holds when no question was
        // answered and the empty proposal is accepted unchanged, so such a report needs a typed
        // heading.
        if (otsikko.isEmpty()) {
            p.setOrientation(suunta);
            return;
        }
        // The clone has a current record of its own, so going through the rows for the printout
        // does not move the row selected in the window.
        platform::dao::Recordset kopio = tulos.Clone();
        VareZevYht2::RaportinValinnat valinnat;
        valinnat.tulostinAloitettu = true;
        valinnat.vaaka = vaaka;
        VareZevYht2::se_RsPaperille(kopio, txtOtsikko->text(), otsikko, QString(), QString(), QString(), QString(),
                                    QString(), leveyslista, muodot, QString(),
                                    SQLTilasto::pikalistanFonttikoko(kohta), QString(), valinnat);
        p.setOrientation(suunta);
    });
}

// Lets the user edit the layout of own printout i for the selected report and then saves or prints
// it. Each report and number has its own file, for example SQL3tuloste2.oma for report 3 and
// printout 2.
void frmSQLtilasto::mnuOmaTuloste_Click(int i)
{
    VareZevYht2::trap({23, kValikkoModuuli, QStringLiteral("Omatuloste")}, {}, [&] {
        if (!tulos.isOpen())
            return;
        const QString tiedosto = sqlValikonKansio() + QStringLiteral("SQL%1tuloste%2.oma").arg(valittuKysely()).arg(i);
        // A test print comes back to the dialog for further adjustment. Each round builds a new
        // dialog and fills it from the file, so the values carry over because they were saved
        // before the print.
        for (;;) {
            frmOmatuloste d(tulos.Clone(), this);
            VareZevYht2::se_LueLomakkeenArvot(tiedosto, &d);
            platform::forms::showModal(d);
            // Checked before the save, so a cancelled dialog leaves the file as it was. The flag
            // is a global, so it must be read before anything else can show another dialog.
            if (VareZevYht2::gPeruttu)
                return;
            // If the values cannot be saved, nothing is printed, and the file and the printout do
            // not drift apart.
            if (!VareZevYht2::se_TallennaLomakkeenArvot(tiedosto, &d))
                return;
            const QString tagi = d.tagi();
            // The choice to save without printing ends here; the values are already in the file.
            if (tagi == QLatin1String("tallenna"))
                return;
            mnuOmaTuloste[i]->setText(d.txtMenuNimi->text());
            const bool testi = tagi == VareZevYht2::kTestituloste;
            // The page limit is a global and has to be set before the print call below. An
            // ordinary print does not touch it.
            if (testi)
                VareZevYht2::gTulosteenSivuraja = 1;
            platform::dao::Recordset kopio = tulos.Clone();
            // The font size field is text, so it is turned into a number and rounded to a whole
            // one; 9.5 becomes 10.
            VareZevYht2::se_RsOmaPaperille(kopio, d.txtPaaotsikko->text(), d.txtOtsikko2->text(), d.txtOtsikko3->text(),
                                           d.kenttalista(), d.otsikkolista(), d.leveyslista(), d.muotolista(), tagi,
                                           int(std::lround(VareZevYht2::fe_yleisval(d.txtFonttikoko->text()))), QString());
            if (!testi)
                return;
        }
    });
}

// Opens own form i on the current result. show returns at once, so the form lives on the heap and
// deletes itself when closed. An empty result opens nothing, and errors are passed over without a
// message.
void frmSQLtilasto::mnuOmaLomakeSQL1_Click(int i)
{
    VareZevYht2::ignoreErrors([&] {
        if (!tulos.isOpen() || tulos.RecordCount() == 0)
            return;
        auto *ikkuna = new frmOmalomake(this);
        ikkuna->setAttribute(Qt::WA_DeleteOnClose);
        ikkuna->dat.Recordset = tulos.Clone();
        // A clone starts without a current record, and the bookmarks of a recordset are valid in
        // its clones, so this puts the form on the row selected in the window. Before the first
        // row or past the last there is no bookmark to read, hence the test.
        if (!tulos.Eof() && !tulos.Bof())
            ikkuna->dat.Recordset.setBookmark(tulos.Bookmark());
        // The same two numbers as in the caption lookup of LueOmaLomakeValikot: sql3-2 here
        // corresponds to omalomake-sql3-2.oma there. The two patterns have to be changed together.
        ikkuna->lblTiedosto->setText(QStringLiteral("sql%1-%2").arg(valittuKysely()).arg(i));
        ikkuna->lblAction->setText(QStringLiteral("a"));
        ikkuna->lblExecute->setText(QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy h:mm:ss.zzz")));
        // Must come before show, since Qt does not apply a new modality to a window that is
        // already visible.
        ikkuna->setWindowModality(Qt::ApplicationModal);
        ikkuna->show();
    });
}

// The labels get the result itself, not a clone, and a key of their own for each report, such as
// SQL3.
void frmSQLtilasto::mnuArkkitarrat_Click()
{
    VareZevYht2::trap({24, kValikkoModuuli, QStringLiteral("mnuArkkitarrat_Click")}, {}, [&] {
        if (tulos.isOpen())
            hintalaput::nayta(tulos, QStringLiteral("SQL%1").arg(valittuKysely()));
    });
}

void frmSQLtilasto::mnuKopioiSposti_Click(int kohta)
{
    VareZevYht2::trap({25, kValikkoModuuli, QStringLiteral("mnuKopioiSposti_Click")}, {}, [&] {
        if (!tulos.isOpen())
            return;
        const SQLTilasto::Osoitteet o = SQLTilasto::sahkopostiosoitteet(tulos, kohta == 1);
        // A missing field is kept apart from a field without addresses. Without the field, the
        // user is told to name a column with AS and the clipboard keeps its content; with it, the
        // clipboard is replaced even if the count is 0.
        if (!o.kenttaLoytyi) {
            MsgBox(QStringLiteral("Ei kopoioitu. En löytänyt Sähköposti -kenttää. Nimeä kenttä tarvittaessa 'AS "
                                  "Sähköposti', esim 'email AS Sähköposti'"),
                   platform::forms::vbOKOnly, QStringLiteral("EI KOPIOITU"));
            return;
        }
        QClipboard *leikepoyta = QGuiApplication::clipboard();
        leikepoyta->clear();
        leikepoyta->setText(o.teksti);
        // Shows the copied addresses against the rows, for example 12/15, so the user sees when
        // some rows gave none.
        MsgBox(QStringLiteral("Kopioitu leikepöydälle %1/%2 osoitetta").arg(o.kopioitu).arg(o.rivit),
               platform::forms::vbOKOnly, QStringLiteral("KOPIOITU LEIKEPÖYDÄLLE"));
    });
}

void frmSQLtilasto::mnuVieExceliin_Click()
{
    VareZevYht2::trap({26, kValikkoModuuli, QStringLiteral("mnuVieExceliin_Click")}, {}, [&] {
        if (!tulos.isOpen())
            return;
        platform::dao::Recordset kopio = tulos.Clone();
        VareZevYht2::TabTiedostonOtsikot otsikot;
        otsikot.otsikko2 = QString();  // the empty first line
        QStringList nimet;
        for (int i = 0; i < kopio.Fields.Count(); ++i)
            nimet << kopio.Fields[i].Name();
        // The headings are the field names in field order, so an AS name in the SELECT becomes the
        // column heading in the exported table.
        otsikot.sarakeotsikot = nimet;
        // The file name is fixed, so every export goes to the same path in the private work
        // folder.
        VareZevYht2::se_RsRuudulleMuistioonTab(kopio, platform::shell::privateWorkFolder() + QStringLiteral("/sqltulos.xls"),
                                               otsikot, QStringLiteral("EXCEL"));
    });
}

void frmSQLtilasto::mnuCsvtiedostoksi_Click()
{
    VareZevYht2::trap({27, kValikkoModuuli, QStringLiteral("mnuCsvtiedostoksi_Click")}, {}, [&] {
        if (!tulos.isOpen())
            return;
        // The export reads a clone, so the current row of the window's own result stays where it
        // is.
        platform::dao::Recordset kopio = tulos.Clone();
        VareZevYhteinen::se_RsLevylleCsv(kopio);
    });
}
