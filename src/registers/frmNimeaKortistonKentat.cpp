/*
 * Builds a dialog with one row for each customer column that may be renamed, and hands the
 * accepted names to KoTiedosto::nimeaKentat. NimeaAsiakaskortistonKentat is the way in: it fills
 * the gNimettava globals from the company's settings, and the constructor then reads the table's
 * structure through them, so the globals must be set before the dialog is created. The row lists
 * run in parallel by row index, while the column position travels in each edit box's "Tag"
 * property. The click handler reads the boxes back, checks the names, asks for confirmation and
 * then writes.
 */
#include "registers/frmNimeaKortistonKentat.h"

#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/in_use_refusal.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "registers/field_naming.h"
#include "registers/register_globals.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace platform::forms;

namespace {

// Serves both as the dialog's object name and as the module name in its error reports.
const QString kNimeamisenModuuli = QStringLiteral("frmNimeaKortistonKentat");

// The object name carries the row index in the form "pnlNykyinen(3)", the same pattern the edit
// boxes and buttons of the row use.
QLabel *nimipaneeli(QWidget *parent, const QString &nimi, int i, const QString &teksti)
{
    auto *l = new QLabel(teksti, parent);
    l->setObjectName(QStringLiteral("%1(%2)").arg(nimi).arg(i));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

frmNimeaKortistonKentat::frmNimeaKortistonKentat(QWidget *parent) : QDialog(parent)
{
    setObjectName(kNimeamisenModuuli);
    auto *asettelu = new QVBoxLayout(this);
    auto *vieritys = new QScrollArea(this);
    vieritys->setWidgetResizable(true);
    auto *alue = new QWidget(vieritys);
    auto *ruudukko = new QGridLayout(alue);
    ruudukko->setVerticalSpacing(2);
    ruudukko->addWidget(new QLabel(QStringLiteral("Alkuperäinen nimi"), alue), 0, 0);
    ruudukko->addWidget(new QLabel(QStringLiteral("Nykyinen nimi"), alue), 0, 2);
    ruudukko->addWidget(new QLabel(QStringLiteral("Uusi nimi"), alue), 0, 4);
    vieritys->setWidget(alue);
    asettelu->addWidget(vieritys, 1);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    cmdSuorita = new QPushButton(QStringLiteral("&Suorita nimeäminen"), this);
    cmdSuorita->setObjectName(QStringLiteral("cmdSuorita"));
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    napit->addWidget(cmdSuorita);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit);
    connect(cmdSuorita, &QPushButton::clicked, this, [this] { cmdSuorita_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 640);

    // The value of the lambda becomes m_ladattu. The `false` passed before it is the result when
    // the body throws, and that is what tells the opener not to show the dialog.
    m_ladattu = VareZevYht2::trap({1, kNimeamisenModuuli, QStringLiteral("Form_Load")}, {}, false, [&] {
        auto db = platform::dao::Database::open(KoAstuote::gNimettavaKortisto, platform::dao::OpenMode::ReadOnly);
        const platform::dao::TableDef taulu = db.TableDefs[KoAstuote::gNimettavaTaulu];
        // A table of another name is no failure: the dialog counts as loaded but has no rows,
        // since the standard names below belong to Asiakkaat.
        if (taulu.Name().compare(QLatin1String("Asiakkaat"), Qt::CaseInsensitive) != 0)
            return true;  // no rows
        // Checked before the loop because both the table's fields and the standard names are
        // indexed by column position up to this count.
        if (taulu.Fields.Count() < KoTiedosto::kAsiakassarakkeita)
            throw platform::VbError(3265, QStringLiteral("Asiakkaat-taulussa on vain %1 kenttää.").arg(taulu.Fields.Count()));
        const QStringList &vakiot = KoTiedosto::asiakkaidenVakionimet();
        for (int sarake = 0; sarake < KoTiedosto::kAsiakassarakkeita; ++sarake) {
            // The last column passes even when it is not renamable, so that its present name goes
            // along in the list given to the check and the renaming.
            if (!KoTiedosto::onNimettava(sarake) && sarake != KoTiedosto::kAsiakassarakkeita - 1)
                continue;
            // Taken before the box is appended, so it is the index this row will have in all the
            // lists. Grid row 0 holds the headings, so the first renamable column gets i = 0,
            // "txtUusi(0)" and grid row 1.
            const int i = txtUusi.size();
            const int r = i + 1;
            const QString nykyinen = taulu.Fields[sarake].name;
            pnlAlkuperainen << nimipaneeli(alue, QStringLiteral("pnlAlkuperainen"), i, vakiot[sarake]);
            pnlNykyinen << nimipaneeli(alue, QStringLiteral("pnlNykyinen"), i, nykyinen);
            auto *uusi = new QLineEdit(nykyinen, alue);
            uusi->setObjectName(QStringLiteral("txtUusi(%1)").arg(i));
            // Skipped columns make the row index and the column position differ, so the position
            // is stored with the box. cmdSuorita_Click reads it back from here.
            uusi->setProperty("Tag", sarake);
            txtUusi << uusi;
            auto *alkuperainen = new QPushButton(QStringLiteral(">"), alue);
            alkuperainen->setObjectName(QStringLiteral("cmdVieAlkuperainen(%1)").arg(i));
            auto *nykyiseen = new QPushButton(QStringLiteral(">"), alue);
            nykyiseen->setObjectName(QStringLiteral("cmdVieNykyinen(%1)").arg(i));
            cmdVieAlkuperainen << alkuperainen;
            cmdVieNykyinen << nykyiseen;
            // The names are captured by value, as `nykyinen` is gone once this pass of the loop
            // ends. The buttons just overwrite the box, and nothing is written to the register
            // before cmdSuorita.
            connect(alkuperainen, &QPushButton::clicked, this, [uusi, nimi = vakiot[sarake]] { uusi->setText(nimi); });
            connect(nykyiseen, &QPushButton::clicked, this, [uusi, nykyinen] { uusi->setText(nykyinen); });
            ruudukko->addWidget(pnlAlkuperainen.last(), r, 0);
            ruudukko->addWidget(alkuperainen, r, 1);
            ruudukko->addWidget(pnlNykyinen.last(), r, 2);
            ruudukko->addWidget(nykyiseen, r, 3);
            ruudukko->addWidget(uusi, r, 4);
            // The last column keeps whatever name it has: its row is there, hidden.
            const bool nakyva = sarake != KoTiedosto::kAsiakassarakkeita - 1;
            for (QWidget *w : {static_cast<QWidget *>(pnlAlkuperainen.last()), static_cast<QWidget *>(alkuperainen),
                               static_cast<QWidget *>(pnlNykyinen.last()), static_cast<QWidget *>(nykyiseen),
                               static_cast<QWidget *>(uusi)})
                w->setVisible(nakyva);
        }
        return true;
    });
}

// Goes from the cheapest step to the irreversible one: collect, check, confirm, rename. Each early
// return leaves the dialog open with the typed names in place.
void frmNimeaKortistonKentat::cmdSuorita_Click()
{
    VareZevYht2::trap({2, kNimeamisenModuuli, QStringLiteral("cmdSuorita")}, {}, [&] {
        QList<KoTiedosto::NimettavaSarake> rivit;
        for (QLineEdit *uusi : txtUusi) {
            // The trimmed text is put back in the box, so the user sees exactly the name that is
            // checked and written.
            uusi->setText(uusi->text().trimmed());
            rivit.append({uusi->property("Tag").toInt(), uusi->text()});
        }
        // `rivit` is built in the order of txtUusi, which is why the row number in the error can
        // be used directly as an index to the box that gets the focus.
        if (const auto virhe = KoTiedosto::tarkistaNimet(rivit)) {
            MsgBox(virhe->viesti, virhe->otsikko.isEmpty() ? vbOKOnly : vbExclamation, virhe->otsikko);
            txtUusi[virhe->rivi]->setFocus();
            return;
        }
        // "No" is the default button, so a stray Enter does not start the renaming.
        if (MsgBox(QStringLiteral("Nimetäänkö yrityksen ") + KoAstuote::gNimettavanYrityksenNimi
                       + QStringLiteral(" asiakaskortiston kentät uudelleen?"),
                   vbYesNo | vbDefaultButton2, QStringLiteral("Asiakaskortiston kenttien nimeäminen"))
            != vbYes)
            return;
        // The inner try separates the register being in use from other errors. The hourglass lives
        // inside it and is therefore destroyed before the handler runs and shows its message.
        try {
            HourGlass kello;
            KoTiedosto::nimeaKentat(KoAstuote::gNimettavaKortisto, KoAstuote::gNimettavaTaulu, rivit);
        } catch (const platform::VbError &e) {
            // The register is not replaced while another workstation has it open: the dialog stays.
            if (!VareZevYht2::kerroKaytossa(e, QStringLiteral("Asiakaskortiston kenttien nimeäminen")))
                throw;
            return;
        }
        // Reached after a successful renaming. The dialog is closed first, and then the window it
        // was opened from is brought to the front.
        accept();
        if (parentWidget())
            parentWidget()->activateWindow();
    });
}

namespace KoTiedosto {

// The order matters here: the path is resolved and the globals are filled, then the dialog is
// constructed from them, and its title is set once loading has succeeded.
void NimeaAsiakaskortistonKentat(const QString &yrityksenHakemisto)
{
    VareZevYht2::trap({5102, QStringLiteral("KoTiedosto"), QStringLiteral("NimeaAsiakaskortistonKentat")}, {}, [&] {
        QString kansio = yrityksenHakemisto;
        if (!kansio.endsWith(u'/'))
            kansio += u'/';
        const QString perus = VareZevYht2::foundPath(kansio + QStringLiteral("perus.oma"));
        KoAstuote::gNimettavanYrityksenNimi = VareZevYht2::fe_LueAsetus(perus, QString(), QStringLiteral("NIMI"));
        QString kortisto = VareZevYht2::localPath(VareZevYht2::fe_LueAsetus(perus, QString(), QStringLiteral("ASIAKKAAT")).trimmed());
        // A bare file name is taken to lie in the company folder: "asiakas.mdb" with the folder
        // "/data/yritys/" becomes "/data/yritys/asiakas.mdb". A value with a "/" is used as it is,
        // and an empty one stays empty instead of turning into the folder itself.
        if (!kortisto.isEmpty() && !kortisto.contains(u'/'))
            kortisto = kansio + kortisto;
        KoAstuote::gNimettavaKortisto = VareZevYht2::foundPath(kortisto);
        KoAstuote::gNimettavaTaulu = QStringLiteral("Asiakkaat");
        frmNimeaKortistonKentat dialogi(QApplication::activeWindow());
        // The constructor has already reported the failure through its trap, so nothing more is
        // said here.
        if (!dialogi.ladattu())
            return;
        dialogi.setWindowTitle(QStringLiteral("Nimeä asiakaskortiston kentät - ") + KoAstuote::gNimettavanYrityksenNimi
                               + QStringLiteral(" - ") + KoAstuote::gNimettavaKortisto);
        showModal(dialogi);
    });
}

}  // namespace KoTiedosto
