// Working-time stamps in "aikleima.oma", the worker's name, its question at start, and the pause.
#include "company/company_fixture.h"

#include "app/session/frmTauko.h"
#include "app/session/frmTyontekijanNimenKysyminen.h"
#include "app/session/frmTyontekijanNimi.h"
#include "app/session/time_stamps.h"
#include "platform/dao/Database.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace VareZevYht2;
using namespace platform::forms;
using platform::dao::Database;

namespace {

// One row of the Aikaleima table as read back for the checks. The times stay QVariant so that an
// open row can be told from a finished one: paattyi.isValid() is false until an end time is
// stored.
struct Stamp {
    QString ohjelma, yritys, hakemisto, tekija;
    QVariant alkoi, paattyi;
};

// Gives the tests the paths and the start and end stamps of one company. The stamp database lies
// in the company's folder, but the name file and the asking switch lie in the tools folder, so
// they are not tied to a company.
class TimeStamps : public CompanyFixture {
protected:
    QString database() const { return company + QStringLiteral("aikleima.oma"); }
    QString nameFile() const { return toolsFolder() + QStringLiteral("ttnimi.oma"); }
    QString askFile() const { return toolsFolder() + QStringLiteral("ttkysymi.oma"); }

    // The tools folder may not exist yet, so it is made before the file is written; mkpath also
    // succeeds when the folder is already there.
    void writeTool(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(toolsFolder());
        writeBytes(path, bytes);
    }

    // Opens its own connection at each call and reads a snapshot, so it shows what has reached the
    // file. The tests index the result by the order in which the rows were added; a table without
    // rows gives an empty list.
    QList<Stamp> stamps() const
    {
        QList<Stamp> rows;
        Database db = Database::open(database());
        auto rs = db.OpenRecordset(QStringLiteral("Aikaleima"), platform::dao::dbOpenSnapshot);
        while (!rs.Eof()) {
            // The values are placed by position, so their order must follow the fields of Stamp.
            rows.append({rs.Fields["Ohjelma"].Value().toString(), rs.Fields["Yritys"].Value().toString(),
                         rs.Fields["Hakemisto"].Value().toString(), rs.Fields["Tekijä"].Value().toString(),
                         rs.Fields["Alkoi"].Value(), rs.Fields["Päättyi"].Value()});
            rs.MoveNext();
        }
        return rows;
    }

    // enter() and leave() pass the same name and folder and differ in the last word alone, which
    // selects the start or the end stamp. leave() depends on what an earlier enter() left behind
    // in the process.
    void enter() { se_Aikaleima(QStringLiteral("Testiyritys Oy"), company, QStringLiteral("alkoi")); }
    void leave() { se_Aikaleima(QStringLiteral("Testiyritys Oy"), company, QStringLiteral("päättyi")); }
};

TEST_F(TimeStamps, StartAndEndStampMakeOneRow)
{
    writeTool(nameFile(), "MV\r\n");
    // One second is taken off so that a start time stored without fractions still passes:
    // 10:00:00.7 stored as 10:00:00 would otherwise be earlier than the moment noted here.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    enter();

    // The table as the maker's other programs expect it.
    {
        Database db = Database::open(database());
        const auto table = db.TableDefs[QStringLiteral("Aikaleima")];
        const QStringList names = {"Ohjelma", "Yritys", "Hakemisto", "Tekijä", "Alkoi", "Päättyi"};
        // The loop below indexes the table's fields by the length of `names`, so a wrong count has
        // to stop the test here.
        ASSERT_EQ(table.Fields.Count(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i].toStdString());
            EXPECT_EQ(table.Fields[i].name, names[i]);
            // The first four fields are texts of 255 characters and the last two are dates.
            EXPECT_EQ(table.Fields[i].type, i < 4 ? platform::dao::dbText : platform::dao::dbDate);
            if (i < 4) {
                EXPECT_EQ(table.Fields[i].size, 255);
            }
        }
    }

    QList<Stamp> rows = stamps();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].ohjelma, QStringLiteral("QA"));
    EXPECT_EQ(rows[0].yritys, QStringLiteral("Testiyritys Oy"));
    EXPECT_EQ(rows[0].hakemisto, company);
    EXPECT_EQ(rows[0].tekija, QStringLiteral("MV"));
    EXPECT_GE(rows[0].alkoi.toDateTime(), before);
    EXPECT_FALSE(rows[0].paattyi.isValid());

    leave();
    rows = stamps();
    ASSERT_EQ(rows.size(), 1);
    ASSERT_TRUE(rows[0].paattyi.isValid());
    EXPECT_GE(rows[0].paattyi.toDateTime(), rows[0].alkoi.toDateTime());
    EXPECT_TRUE(testhook::shown().isEmpty());
    EXPECT_TRUE(logBytes().isEmpty());
}

// The end stamp must go by the row remembered from the start, not by the company's name or by a
// missing end time. Before the last leave() there are a closed row, this process's open row and a
// foreign open row, and the middle one alone may change.
TEST_F(TimeStamps, EndStampEditsOnlyTheRowThisProcessStarted)
{
    enter();
    leave();
    enter();  // the same company again: a second row
    {
        // Another workstation adds its row and an old end time is set on the first row by hand.
        Database other = Database::open(database());
        // Päättyi is left out, so this row looks open just like the process's own.
        other.Execute(QStringLiteral("INSERT INTO Aikaleima (Ohjelma, Yritys, Tekijä, Alkoi) VALUES ('QA', 'Toinen', 'TT', ?)"),
                      {QDateTime(QDate(2024, 5, 6), QTime(8, 0))});
        // The second row has no end time yet, so the condition hits the first row alone. The 2024
        // time cannot come from a stamp made now, which would reveal an overwrite.
        other.Execute(QStringLiteral("UPDATE Aikaleima SET Päättyi = ? WHERE Yritys = 'Testiyritys Oy' AND Päättyi IS NOT NULL"),
                      {QDateTime(QDate(2024, 5, 6), QTime(9, 0))});
    }
    leave();

    const QList<Stamp> rows = stamps();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].paattyi.toDateTime(), QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
    EXPECT_TRUE(rows[1].paattyi.isValid());
    EXPECT_EQ(rows[2].yritys, QStringLiteral("Toinen"));
    EXPECT_FALSE(rows[2].paattyi.isValid());
    EXPECT_EQ(rows[0].tekija, QString()) << "no worker-name file: an empty name";
}

TEST_F(TimeStamps, EndStampWithoutStartWritesNothing)
{
    // Without a start stamp there is no row to end, and the database file is not even created for
    // the attempt.
    leave();
    EXPECT_FALSE(QFileInfo::exists(database()));
    EXPECT_TRUE(logBytes().isEmpty());
}

TEST_F(TimeStamps, FailuresAreLoggedWithoutADialog)
{
    enter();  // a row for the first company stays open
    // Two ways to fail follow: a folder whose database file is plain text, and a folder that was
    // never made.
    const QString other = root + QStringLiteral("/Rikki/");
    QDir().mkpath(other);
    writeBytes(other + QStringLiteral("aikleima.oma"), "ei tietokanta\r\n");

    se_Aikaleima(QStringLiteral("Rikki Oy"), other, QStringLiteral("alkoi"));
    se_Aikaleima(QStringLiteral("Puuttuu Oy"), root + QStringLiteral("/Puuttuu/"), QStringLiteral("alkoi"));
    leave();

    EXPECT_TRUE(testhook::shown().isEmpty());
    const QString log = logText();
    // Two entries stand for the two failed starts; the end stamp after them adds no third.
    EXPECT_EQ(log.count(QStringLiteral("Rutiinista     se_Aikaleima")), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Moduulista   VareZevYht2"))) << log.toStdString();
    // The unreadable file keeps its bytes and is not replaced by a new database.
    EXPECT_EQ(readBytes(other + QStringLiteral("aikleima.oma")), QByteArray("ei tietokanta\r\n"));

    // The failed start stamps left no row open: the end stamp did not touch the first company's row.
    const QList<Stamp> rows = stamps();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].paattyi.isValid());
}

TEST_F(TimeStamps, FirstStartOfAWorkstationWritesXxWithoutAsking)
{
    // The switch is on but there is no name file yet. The missing file decides first, so "xx" is
    // written without an input box.
    writeTool(askFile(), "chkKysyAinaUudelleen = 1\r\n");
    se_AikaleimaKysyTyontekijamaaritys();
    EXPECT_EQ(readBytes(nameFile()), QByteArray("xx\r\n"));
    EXPECT_TRUE(testhook::shown().isEmpty());

    // Asking switched off: nothing is asked and the name stays.
    writeTool(askFile(), "chkKysyAinaUudelleen = 0\r\n");
    se_AikaleimaKysyTyontekijamaaritys();
    EXPECT_EQ(readBytes(nameFile()), QByteArray("xx\r\n"));
    EXPECT_TRUE(testhook::shown().isEmpty());
}

TEST_F(TimeStamps, NameIsAskedAtStartWhenSwitchedOn)
{
    // With a name file present and the switch on, the question comes up; its default is the name
    // stored so far.
    writeTool(askFile(), "chkKysyAinaUudelleen = 1\r\n");
    writeTool(nameFile(), "MV\r\n");
    testhook::queueInputBoxAnswer(QStringLiteral("Äijä"));
    se_AikaleimaKysyTyontekijamaaritys();

    const testhook::Shown box = testhook::lastShown();
    EXPECT_EQ(box.kind, testhook::Kind::InputBox);
    EXPECT_EQ(box.text, QStringLiteral("Mitä käytetään tämän koneen työntekijän nimenä aikaleimassa (esim. tyhjä tai "
                                       "nimikirjaimesi, Velmor Tehtäväseuranta -ohjelmaa varten)"));
    EXPECT_EQ(box.title, QStringLiteral("Aikaleiman työntekijä"));
    EXPECT_EQ(box.defaultText, QStringLiteral("MV"));
    // Ä and ä take one byte each here; in UTF-8 they would take two. Writing the file in another
    // encoding would change these bytes.
    EXPECT_EQ(readBytes(nameFile()), QByteArray("\xc4ij\xe4\r\n"));
}

TEST_F(TimeStamps, AnEmptyNameIsStoredOnlyWhenConfirmed)
{
    writeTool(askFile(), "chkKysyAinaUudelleen = 1\r\n");
    writeTool(nameFile(), "MV\r\n");
    // The answers are used in this order: empty, No to the empty name, cancel, then Yes. A refused
    // confirmation leads back to the question, so two input boxes and two message boxes are shown.
    testhook::queueInputBoxAnswer(QString());
    testhook::queueMsgBoxAnswer(vbNo);
    testhook::queueInputBoxCancel();  // cancel counts as an empty answer
    testhook::queueMsgBoxAnswer(vbYes);
    se_AikaleimaKysyTyontekijamaaritys();

    const QList<testhook::Shown> boxes = testhook::shown();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0].defaultText, QStringLiteral("MV"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Haluatko työntekijän nimen tyhjäksi?"));
    // The second button, No, is the default, so a plain Enter does not wipe the name.
    EXPECT_EQ(boxes[1].style, vbYesNo + vbDefaultButton2);
    EXPECT_EQ(boxes[2].kind, testhook::Kind::InputBox);
    EXPECT_EQ(boxes[2].defaultText, QString()) << "asked again with an empty default";
    // A confirmed empty name leaves a file with a bare line end. The file still exists, unlike at
    // a workstation's first start, where "xx" would be written.
    EXPECT_EQ(readBytes(nameFile()), QByteArray("\r\n"));
}

TEST_F(TimeStamps, NameDialogReadsAndWritesTheNameFile)
{
    writeTool(nameFile(), "MV\r\n");
    // The queued handlers serve the dialogs in the order they are shown: the first types a new
    // name and cancels, the second types the same name and accepts. The file may change after the
    // second alone.
    testhook::queueModal<frmTyontekijanNimi>([](frmTyontekijanNimi &d) {
        EXPECT_EQ(d.txtTyontekijanNimi->text(), QStringLiteral("MV"));
        d.txtTyontekijanNimi->setText(QStringLiteral("Matti V"));
        d.cmdPeruuta->click();
    });
    testhook::queueModal<frmTyontekijanNimi>([](frmTyontekijanNimi &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Aikaleiman työntekijännimen syöttäminen"));
        d.txtTyontekijanNimi->setText(QStringLiteral("Matti V"));
        d.cmdOK->click();
    });
    {
        frmTyontekijanNimi cancelled;
        showModal(cancelled);
    }
    EXPECT_EQ(readBytes(nameFile()), QByteArray("MV\r\n"));
    {
        frmTyontekijanNimi accepted;
        showModal(accepted);
    }
    EXPECT_EQ(readBytes(nameFile()), QByteArray("Matti V\r\n"));

    // The next start stamp carries the new name.
    enter();
    EXPECT_EQ(stamps().value(0).tekija, QStringLiteral("Matti V"));
}

TEST_F(TimeStamps, AskingDialogKeepsItsCheckBoxInItsValuesFile)
{
    // Without a values file the box starts unchecked; OK then creates the file with the box's
    // state.
    testhook::queueModal<frmTyontekijanNimenKysyminen>([](frmTyontekijanNimenKysyminen &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Aikaleiman työntekijännimen kysymisen määritys"));
        EXPECT_FALSE(d.chkKysyAinaUudelleen->isChecked());
        d.chkKysyAinaUudelleen->setChecked(true);
        d.cmdOK->click();
    });
    {
        frmTyontekijanNimenKysyminen d;
        showModal(d);
    }
    EXPECT_EQ(readBytes(askFile()), QByteArray("chkKysyAinaUudelleen = 1\r\n"));

    struct Case {
        const char *value;
        bool checked;
    };
    // The value is compared as exact text: "1", "True" and "Tosi" tick the box, while "2" and the
    // lower-case "true" do not.
    for (const Case &c : {Case{"1", true}, Case{"True", true}, Case{"Tosi", true}, Case{"0", false},
                          Case{"2", false}, Case{"true", false}}) {
        SCOPED_TRACE(c.value);
        writeTool(askFile(), QByteArray("chkKysyAinaUudelleen = ") + c.value + "\r\n");
        // The dialog is not shown here, so its constructor must already have read the file.
        frmTyontekijanNimenKysyminen loaded;
        EXPECT_EQ(loaded.chkKysyAinaUudelleen->isChecked(), c.checked);
    }
}

TEST_F(TimeStamps, PauseEndsTheRowAndStartsANewOne)
{
    // The pause ends an open row, so a start stamp has to come first.
    enter();
    testhook::queueMsgBoxAnswer(vbYes);
    // The answers to the closing question are queued inside the handler, each just before its
    // click, because that question is asked while the pause window is still open.
    testhook::queueModal<frmTauko>([](frmTauko &d) {
        EXPECT_EQ(d.windowTitle(), AppTitle() + QStringLiteral(" - Testiyritys Oy - Tauko"));
        testhook::queueMsgBoxAnswer(vbNo);
        d.cmdLopetaTauko->click();
        EXPECT_TRUE(d.isVisible()) << "the pause goes on after No";
        testhook::queueMsgBoxAnswer(vbYes);
        d.cmdLopetaTauko->click();
    });
    se_Tauko();

    const QList<testhook::Shown> boxes = testhook::shown();
    ASSERT_GE(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Leimaanko tauon alkaneeksi?"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Aikaleima tauolle"));
    EXPECT_EQ(boxes[0].style, vbYesNo + vbDefaultButton2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Leimaanko tauon päättyneeksi?"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Aikaleima tauolta"));

    const QList<Stamp> rows = stamps();
    // The pause itself gets no row: it is the gap between the end time of the first row and the
    // start time of the second.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].paattyi.isValid());
    EXPECT_FALSE(rows[1].paattyi.isValid());

    // Declining the pause changes nothing.
    testhook::queueMsgBoxAnswer(vbNo);
    se_Tauko();
    EXPECT_EQ(stamps().size(), 2);
    EXPECT_FALSE(stamps()[1].paattyi.isValid());
}

}  // namespace

TEST_F(TimeStamps, AStampReadsNoneOfTheRowsOfALongLog)
{
    writeTool(nameFile(), "MV\r\n");
    enter();
    // This first pair creates the database with its table, which the inserts below need.
    leave();
    {
        Database db = Database::open(database());
        // One transaction holds all the inserts, so the 3000 rows are not committed one by one.
        db.BeginTrans();
        for (int i = 0; i < 3000; ++i)
            db.Execute(QStringLiteral("INSERT INTO Aikaleima (Ohjelma, Alkoi) VALUES ('vanha', #1.1.2020#)"));
        db.CommitTrans();
    }
    // The start stamp finds its new row by its bookmark and the end stamp writes it: the rows read
    // are a few for the table's description, not the 3000 of the log.
    const qint64 before = platform::dao::workCounters().rowsRead;
    enter();
    leave();
    // The counter runs on through the whole process, so the difference is what counts. The limit
    // of 100 leaves room for the table's description but not for a pass over the log.
    EXPECT_LT(platform::dao::workCounters().rowsRead - before, 100);
    const QList<Stamp> rows = stamps();
    // 3002 is the first pair's row, the 3000 inserted ones and the row of the measured pair.
    ASSERT_EQ(rows.size(), 3002);
    EXPECT_EQ(rows.last().tekija, QStringLiteral("MV"));
    EXPECT_TRUE(rows.last().paattyi.isValid());
}
