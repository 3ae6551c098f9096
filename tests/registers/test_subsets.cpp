// The subset: filled by the condition builder and the stored conditions (one transaction: a refused
// condition keeps what was there), the menus by register kind, the drops, and emptying it.
#include "registers/registers_fixture.h"

#include "foundation/frmPulma.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/drag.h"
#include "registers/frmRajattu.h"
#include "registers/frmRajaus.h"
#include "registers/frmRajausSQL.h"
#include "registers/frmRivitila.h"
#include "registers/register_engine.h"
#include "registers/register_files.h"
#include "registers/subset_fill.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;
using platform::dao::Database;

namespace {

// Drives the subset through the dialogs' own widgets and reads the result back from the subset's
// rows. The register kind and the current row live in KoAstuote's globals, so a test changes those
// directly when it needs another kind or row.
class Subsets : public RegistersFixture {
protected:
    void asiakkaat(const QList<QVariantList> &rivit)
    {
        // Each row gives its values in the order of these four columns. The path is kept so that a
        // test can also read the register file itself, apart from the subset.
        polku = register_("asiakas", QStringLiteral("asiakas.wak"), {"Numero", "Nimi", "Paikka", "Alennus"}, rivit);
        KoTiedosto::OtaKortistoKayttoon(false);
    }

    static QStringList rajatut(const char *kentta = "Nimi")
    {
        // Values come in row order with repeats kept, so comparing the list checks the order and
        // the number of rows as well as their content.
        QStringList arvot;
        auto rs = KoAstuote::rajatutRivit();
        for (; !rs.Eof(); rs.MoveNext())
            arvot << rs.Fields[kentta].Value().toString();
        return arvot;
    }

    // The condition builder with its column, operator and value; `ainoaksi` replaces the rows.
    static void rajaa(const QString &kentta, const QString &operaattori, const QString &arvo, bool ainoaksi)
    {
        // The handler has to be queued before nayta(), because the modal dialog runs inside that
        // call and returns only when closed.
        testhook::queueModal<frmRajaus>([=](frmRajaus &d) {
            d.lstKentta->setCurrentText(kentta);
            d.lstOperaattori->setCurrentText(operaattori);
            d.txtEhto->setText(arvo);
            (ainoaksi ? d.optAinoa : d.optLiita)->setChecked(true);
            d.cmdOK->click();
        });
        frmRajaus::nayta();
    }

    // The stored condition of box 1 run, after it was typed; `refused`: reported.
    void suorita(const QString &ehto, bool ainoaksi, bool refused = false)
    {
        testhook::queueModal<frmRajausSQL>([=](frmRajausSQL &d) {
            d.txtSQL[0]->setText(ehto);
            (ainoaksi ? d.optAinoa : d.optLiita)->setChecked(true);
            d.cmdOK[0]->click();
        });
        // The report is raised while the dialog runs, so it must be announced before nayta().
        if (refused)
            expectReport();
        frmRajausSQL::nayta();
    }

    static void aja(QAction *a)
    {
        a->trigger();
        // Delivers what the action left in the event queue, so that the caller sees its finished
        // effect.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QString polku;
};

TEST_F(Subsets, TheConditionBuilderAppendsReplacesAndMatchesAsTyped)
{
    asiakkaat({{"1", "Mari", "90100 Oulu", 0.0}, {"2", "Karinen", "00100 Helsinki", 5.0}, {"3", "Maria", "90100 Oulu", 2.5},
               {"4", "O'Brien", "90100 Oulu", 0.0}});
    frmRajattu *w = frmRajattu::ladattu();
    ASSERT_TRUE(w);
    rajaa(QStringLiteral("Paikka"), QStringLiteral("="), QStringLiteral("90100 Oulu"), false);
    rajaa(QStringLiteral("Paikka"), QStringLiteral("="), QStringLiteral("90100 Oulu"), false);
    // Appending the same condition twice gives 3 + 3 rows: the subset does not weed out
    // duplicates, and the title counts all 6.
    EXPECT_EQ(rajatut(), QStringList({"Mari", "Maria", "O'Brien", "Mari", "Maria", "O'Brien"}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rajattu osakortisto - rivi 1/6"));

    // "?" takes exactly one character and "*" any number, so M-ari, K-ari-nen and M-ari-a match
    // while O'Brien does not.
    rajaa(QStringLiteral("Nimi"), QStringLiteral("LIKE"), QStringLiteral("?ari*"), true);
    EXPECT_EQ(rajatut(), QStringList({"Mari", "Karinen", "Maria"}));
    // The apostrophe in the value must not end the text literal of the criterion.
    rajaa(QStringLiteral("Nimi"), QStringLiteral("="), QStringLiteral("O'Brien"), true);
    EXPECT_EQ(rajatut(), QStringList({"O'Brien"}));
    // The value is typed with a decimal comma: 2,5 is compared as 2.5, which lets in 5.0 and 2.5
    // and leaves out both 0.0 rows.
    rajaa(QStringLiteral("Alennus"), QStringLiteral(">="), QStringLiteral("2,5"), true);
    EXPECT_EQ(rajatut(), QStringList({"Karinen", "Maria"}));

    // A number that is no number is told and the subset kept; no match replaces it with nothing.
    testhook::queueModal<frmRajaus>([](frmRajaus &d) {
        d.lstKentta->setCurrentText(QStringLiteral("Alennus"));
        d.lstOperaattori->setCurrentText(QStringLiteral(">"));
        d.txtEhto->setText(QStringLiteral("viisi"));
        // The answer is queued before the click, since the message box opens inside it. The dialog
        // stays open after the refusal, so the handler has to cancel it.
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_EQ(testhook::lastShown().text, KoRajaus::numerokentanViesti(QStringLiteral("Alennus")));
        d.cmdPeruuta->click();
    });
    frmRajaus::nayta();
    EXPECT_EQ(rajatut(), QStringList({"Karinen", "Maria"}));
    // A valid condition without matches still replaces the subset, unlike the refused number
    // above.
    rajaa(QStringLiteral("Nimi"), QStringLiteral("="), QStringLiteral("Ei ketään"), true);
    EXPECT_TRUE(rajatut().isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rajattu osakortisto - rivi 0/0"));
    EXPECT_EQ(KoRajaus::rajatunRivimaara(), 0);
}

TEST_F(Subsets, StoredConditionsRunAsOneCriterionAndARefusedOneKeepsTheSubset)
{
    asiakkaat({{"1", "Mari", "90100 Oulu", 0.0}, {"2", "Karinen", "00100 Helsinki", 5.0}});
    // Each half of the OR brings one row: Mari by the town, Karinen by 5.0 > 4. If only the first
    // half were applied, Karinen would be missing.
    suorita(QStringLiteral("[Paikka] LIKE '*Oulu*' OR Alennus > 4"), true);
    EXPECT_EQ(rajatut(), QStringList({"Mari", "Karinen"}));
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("sqlasiak.oma")));

    // The table names are taken before the refused runs and compared after them, to show that a
    // failed fill leaves no table behind or missing.
    const QString taulu = Database::open(polku).TableDefs.Names().join(u',');
    // In turn: a second statement, a subquery, a column the register lacks, a parenthesis closed
    // before it is opened, and nothing but spaces.
    for (const QString &ehto :
         {QStringLiteral("Nimi = 'Mari'; DELETE FROM Asiakkaat"), QStringLiteral("Nimi IN (SELECT Nimi FROM Asiakkaat)"),
          QStringLiteral("Kaupunki = 'Oulu'"), QStringLiteral("Nimi = 'Mari') OR (1 = 1"), QStringLiteral("   ")}) {
        SCOPED_TRACE(ehto.toStdString());
        // Run as a replacement, the harder case: the old rows must survive although the fill was
        // meant to take their place.
        suorita(ehto, true, true);
        EXPECT_EQ(rajatut(), QStringList({"Mari", "Karinen"}));
    }
    EXPECT_EQ(Database::open(polku).TableDefs.Names().join(u','), taulu);
    EXPECT_EQ(taulunArvot(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")), QStringList({"Mari", "Karinen"}));
}

TEST_F(Subsets, DraggedListTextsBuildAConditionAndEachKindHasItsOwnFile)
{
    asiakkaat({{"1", "Mari", "90100 Oulu", 0.0}});
    frmRajausSQL *d = new frmRajausSQL;
    d->lstKentta->setCurrentRow(0);  // [Nimi]
    // The handler is called directly with the source list, whose current row supplies the text.
    // Successive drops are joined by one space, so [Nimi] and = become "[Nimi] =".
    d->txtSQL_DragDrop(3, d->lstKentta);
    d->lstOperaattori->setCurrentRow(0);
    d->txtSQL_DragDrop(3, d->lstOperaattori);
    d->txtSQL_DragDrop(3, d->cmdTallenna);  // not a list: ignored
    EXPECT_EQ(d->txtSQL[3]->text(), QStringLiteral("[Nimi] ="));
    // A box holding only spaces counts as empty: the dropped word gets no blank before it.
    d->txtSQL[4]->setText(QStringLiteral("   "));
    d->txtSQL_DragDrop(4, d->lstConcat);
    EXPECT_EQ(d->txtSQL[4]->text(), QStringLiteral("AND"));
    EXPECT_EQ(d->asetustiedosto(), company + QStringLiteral("sqlasiak.oma"));
    // The kind is read at each call, so the open dialog follows the global. "pika" shares the
    // customers' file, while "tuote" has its own.
    KoAstuote::gKortistonLaji = QStringLiteral("pika");
    EXPECT_EQ(d->asetustiedosto(), company + QStringLiteral("sqlasiak.oma"));
    KoAstuote::gKortistonLaji = QStringLiteral("tuote");
    EXPECT_EQ(d->asetustiedosto(), company + QStringLiteral("sqltuote.oma"));
    delete d;
}

TEST_F(Subsets, DroppingAddsTheRowViewsRowAndEmptyingAsksFirst)
{
    asiakkaat({{"1", "Mari", "90100 Oulu", 0.0}, {"2", "Karinen", "00100 Helsinki", 5.0}});
    frmRajattu *w = frmRajattu::ladattu();
    // The drop takes the current row of gKortistonTietueet, here the last one, Karinen.
    KoAstuote::gKortistonTietueet.MoveLast();
    w->grdRajattu_DragDrop();
    EXPECT_EQ(rajatut(), QStringList({"Karinen"}));
    KoAstuote::gKortistonTietueet.MoveNext();  // past the end: no current row
    expectReport();
    w->grdRajattu_DragDrop();
    EXPECT_EQ(rajatut(), QStringList({"Karinen"}));

    // Cancel must leave the row in place and only OK empties the subset. The register file keeps
    // both its customers either way.
    testhook::queueMsgBoxAnswer(vbCancel);
    w->mnuMuokkaaTyhjenna_Click();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Tyhjennän koko osakortiston."));
    EXPECT_EQ(rajatut(), QStringList({"Karinen"}));
    testhook::queueMsgBoxAnswer(vbOK);
    w->mnuMuokkaaTyhjenna_Click();
    EXPECT_TRUE(rajatut().isEmpty());
    EXPECT_EQ(taulunArvot(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")), QStringList({"Mari", "Karinen"}));
}

TEST_F(Subsets, ARowDraggedByItsSelectorAndListTextsDraggedOntoABoxLandWhereDropped)
{
    asiakkaat({{"1", "Mari", "90100 Oulu", 0.0}, {"2", "Karinen", "00100 Helsinki", 5.0}});
    // The left button pressed on the second row's selector and moved: that row goes to the subset.
    QHeaderView *valitsimet = frmRivitila::ladattu()->grdRivitila->verticalHeader();
    // A point inside the selector column, halfway down section 1. Sections count from zero, so
    // this is the second row, Karinen.
    const QPoint kohta(2, valitsimet->sectionViewportPosition(1) + valitsimet->sectionSize(1) / 2);
    // Sends a mouse event to the header's viewport. As Qt has it, a move names no button of its
    // own and carries the held ones in `napit`, whereas a press or release names the left button.
    const auto hiiri = [&](QEvent::Type tyyppi, QPoint paikka, Qt::MouseButtons napit, Qt::KeyboardModifiers muut = {}) {
        QMouseEvent e(tyyppi, paikka, valitsimet->viewport()->mapToGlobal(paikka),
                      tyyppi == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, napit, muut);
        QCoreApplication::sendEvent(valitsimet->viewport(), &e);
    };
    hiiri(QEvent::MouseButtonPress, kohta, Qt::LeftButton);
    // One pixel is below the distance that starts a drag, and the 40 pixels further down are
    // beyond it.
    hiiri(QEvent::MouseMove, kohta + QPoint(1, 0), Qt::LeftButton);  // not yet a drag
    EXPECT_EQ(testhook::takeDraggedData(), nullptr);
    hiiri(QEvent::MouseMove, kohta + QPoint(40, 0), Qt::LeftButton);
    std::unique_ptr<QMimeData> rivi = testhook::takeDraggedData();
    ASSERT_NE(rivi, nullptr);
    // Ends the first gesture, so that the Shift press below starts from a clean state.
    hiiri(QEvent::MouseButtonRelease, kohta + QPoint(40, 0), Qt::NoButton);
    frmRajattu *w = frmRajattu::ladattu();
    EXPECT_TRUE(testhook::dropOn(w->grdRajattu->viewport(), *rivi));
    EXPECT_EQ(rajatut(), QStringList({"Karinen"}));
    // With Shift the press selects a range: no drag.
    hiiri(QEvent::MouseButtonPress, kohta, Qt::LeftButton, Qt::ShiftModifier);
    hiiri(QEvent::MouseMove, kohta + QPoint(40, 0), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(testhook::takeDraggedData(), nullptr);
    hiiri(QEvent::MouseButtonRelease, kohta, Qt::NoButton);

    // A field pressed in the stored conditions' list and dropped on a box; a foreign drop is ignored.
    frmRajausSQL *d = new frmRajausSQL;
    d->lstKentta->setCurrentRow(0);
    // No press is sent first: the current row and a move with the left button held are enough to
    // start this list's drag.
    QMouseEvent veto(QEvent::MouseMove, QPointF(3, 3), d->lstKentta->viewport()->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d->lstKentta->viewport(), &veto);
    std::unique_ptr<QMimeData> kentta = testhook::takeDraggedData();
    ASSERT_NE(kentta, nullptr);
    EXPECT_TRUE(testhook::dropOn(d->txtSQL[2], *kentta));
    // The row's data, still held from the first drag, is refused by the box, whose text stays as
    // the field drop left it.
    EXPECT_FALSE(testhook::dropOn(d->txtSQL[2], *rivi));
    EXPECT_EQ(d->txtSQL[2]->text(), QStringLiteral("[Nimi]"));
    delete d;
}

TEST_F(Subsets, TheMenusFollowTheRegisterKind)
{
    asiakkaat({{"1", "Mari", "90100 Oulu", 0.0}, {"2", "Karinen", "00100 Helsinki", 5.0}});
    // An action inside a hidden menu can still call itself visible, so the menus above it are
    // checked too. A name that is not found counts as not visible.
    const auto nakyy = [](const char *nimi) {
        QAction *a = frmRajattu::ladattu()->findChild<QAction *>(QString::fromLatin1(nimi));
        if (!a || !a->isVisible())
            return false;
        for (QObject *o = a->parent(); o; o = o->parent())
            if (auto *m = qobject_cast<QMenu *>(o); m && !m->menuAction()->isVisible())
                return false;
        return true;
    };
    const struct {
        const char *laji;
        bool tuotteet, asiakkaat, sahkoposti, dos, uusi, myyntitilasto, osoitteisto, lakana;
    } lajit[] = {{"asiakas", false, true, true, true, true, true, true, true},
                 {"tuote", true, false, false, false, true, false, false, false},
                 {"pika", false, true, true, false, false, false, false, false}};
    for (const auto &l : lajit) {
        SCOPED_TRACE(l.laji);
        KoAstuote::gKortistonLaji = QString::fromLatin1(l.laji);
        // The windows are removed and shown again after the kind is set, so that the menus are
        // built for it. The lambda asks for the window on each call and so keeps no pointer to a
        // removed one.
        KoTiedosto::KoPoistaLapsiIkkunat();
        KoTiedosto::NaytaLapsiIkkunat();
        EXPECT_EQ(nakyy("mnuHinnasto"), l.tuotteet);
        EXPECT_EQ(nakyy("mnuTarrat"), l.asiakkaat);
        EXPECT_EQ(nakyy("mnuKopioiSahkopostiosoitteetlposak"), l.sahkoposti);
        EXPECT_EQ(nakyy("mnuTiedostoTallennaOsaDOS"), l.dos);
        EXPECT_EQ(nakyy("mnuTiedostoUusi"), l.uusi);
        EXPECT_EQ(nakyy("mnuMyyntitilasto"), l.myyntitilasto);
        EXPECT_EQ(nakyy("mnuOsoitteisto"), l.osoitteisto);
        EXPECT_EQ(nakyy("mnuLakana"), l.lakana);
        EXPECT_TRUE(nakyy("mnuMuokkaaTyhjenna"));
    }
    // "&DOS-muotoon..." writes the subset's customers as DOS cards.
    KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
    KoTiedosto::KoPoistaLapsiIkkunat();
    KoTiedosto::NaytaLapsiIkkunat();
    rajaa(QStringLiteral("Paikka"), QStringLiteral("="), QStringLiteral("90100 Oulu"), true);
    const QString ulos = company + QStringLiteral("osa.kto");
    // The name must be waiting before the action runs, because the file dialog is opened during
    // it.
    testhook::queueFileName(ulos);
    aja(frmRajattu::ladattu()->findChild<QAction *>(QStringLiteral("mnuTiedostoTallennaOsaDOS")));
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Tallenna DOS-kortistoksi (Velmor 6-tietoinen)"));
    QFile f(ulos);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> rivit = f.readAll().split('\n');
    // One customer makes six lines, and the split adds the piece after the last line end: 6 + 1 =
    // 7.
    ASSERT_EQ(rivit.size(), 7);
    // Text lines are padded to 30 characters: 4 + 26 here and 10 + 20 for the town, each followed
    // by the carriage return that the split leaves.
    EXPECT_EQ(rivit.at(0), QByteArray("Mari") + QByteArray(26, ' ') + '\r');
    EXPECT_EQ(rivit.at(3), QByteArray("90100 Oulu") + QByteArray(20, ' ') + '\r');
    EXPECT_EQ(rivit.at(5), QByteArray("1     0\r"));
}

}  // namespace
