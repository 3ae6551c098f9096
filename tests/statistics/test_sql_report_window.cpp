// The SQL report window: stored reports run read-only with their answers bound, their questions,
// codes and failures, saving, and what the window makes of a result (sums, quick list, e-mail
// copies, exports, the field list).
#include "statistics_fixture.h"

#include "app/creation/default_sql_reports.h"
#include "documents/saving/save_database.h"
#include "platform/dao/DaoErrors.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/progress.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"
#include "registers/frmOmatuloste.h"
#include "statistics/frmSQLtilasto.h"
#include "statistics/sql_report_outputs.h"
#include "statistics/sql_reports.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace testhook = platform::forms::testhook;
using platform::forms::vbOK;
using platform::forms::vbNo;
using platform::forms::vbYes;

namespace {

// A hash of the whole file, so that comparing it before and after shows a change in any byte. A
// file that cannot be opened fails the test here, although a hash is still returned.
QByteArray sqlTiiviste(const QString &polku)
{
    QFile f(polku);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The last box of that kind shown.
testhook::Shown viimeisin(testhook::Kind laji)
{
    // Walks backwards from the newest box. The condition tests i before decreasing it, so the loop
    // ends after index 0 and an empty list is skipped altogether.
    const auto &kaikki = testhook::shown();
    for (auto i = kaikki.size(); i-- > 0;)
        if (kaikki.at(i).kind == laji)
            return kaikki.at(i);
    // Marks the test as failed but lets it go on: the caller gets an empty box, and its own
    // comparisons then fail as well.
    ADD_FAILURE() << "no such box shown";
    return {};
}

}  // namespace

// Each test starts with three invoices and a customer register of one customer. Reports are run
// either in a window the test creates or through frmSQLtilasto::avaa, as from the menu, and the
// results are read from the window's recordset.
class SqlReportWindow : public StatisticsFixture {
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        asiakkaat = company + QStringLiteral("asiakas.wak");
        // Names the customer register in the company's settings; the file itself is created on the
        // next line. The code %91 in a report leads to it.
        kirjoitaPerus(QStringLiteral("ASIAKKAAT = asiakas.wak\r\n"));
        auto a = platform::dao::Database::create(asiakkaat);
        a.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Asiakasnumero TEXT(20), Nimi TEXT(80), Sähköposti TEXT(80))"));
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('1001', 'Alfa Oy', 'a@alfa.fi')"));
        a.Close();
        // The three totals add up to 305.30, which the sum tests expect. The third invoice number
        // is itself a piece of SQL: pasted into a quoted condition it would match every invoice,
        // bound as a value it matches only its own.
        lasku(QStringLiteral("1"), QStringLiteral("2.1.2025"), 0, 100.10, {});
        lasku(QStringLiteral("2"), QStringLiteral("3.1.2025"), 0, 200.20, {});
        lasku(QStringLiteral("x' OR '1'='1"), QStringLiteral("4.1.2025"), 0, 5, {});
        // Keeps the progress window away from the short runs. The setting is static and one test
        // sets it to 0, so it is put back before each test.
        platform::forms::Edistyminen::setShowDelay(1000);
    }

    // Report n's definition file.
    void raportti(int n, const QString &nimi, const QString &sql, const QString &kysymys = QString(),
                  const QString &vastaus = QString())
    {
        // Writes the lines "field = value" that the window reads as a report. Only the first
        // question and answer are filled; index 0 belongs to the code %1 in the query.
        platform::text::writeLines(SQLTilasto::kyselynTiedosto(n),
                                   {QStringLiteral("txtOtsikko = ") + nimi, QStringLiteral("txtKysely = ") + sql,
                                    QStringLiteral("txtKysymys(0) = ") + kysymys,
                                    QStringLiteral("txtVastaus(0) = ") + vastaus});
    }

    // Collects one column of the window's current result as text, top to bottom. It moves through
    // a clone and leaves the window's own recordset alone.
    static QStringList sarake(frmSQLtilasto &w, int kentta)
    {
        QStringList out;
        auto rs = w.tulos.Clone();
        // Returns before MoveFirst, since an empty result has no first row to move to.
        if (rs.RecordCount() == 0)
            return out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            out << rs.Fields[kentta].Value().toString();
        return out;
    }

    // Selects report n in the window's list as a user does (which runs it).
    static void valitse(frmSQLtilasto &w, int n) { w.cboKysely->setCurrentIndex(n); }

    // Path of the customer register, also given to the field list test.
    QString asiakkaat;
};

TEST_F(SqlReportWindow, WithoutADefinitionTheInvoicesShowAndTheListHoldsZeroToForty)
{
    frmSQLtilasto w;
    // The numbers 0 to 40 make 41 entries, so an entry's index is also its report number.
    EXPECT_EQ(w.cboKysely->count(), 41);
    EXPECT_EQ(w.cboKysely->itemText(0), QStringLiteral(" 0 - (määrittämättä)"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Raportointi - SQLTilasto"));
    EXPECT_EQ(sarake(w, 1).size(), 3);  // Laskuotsikot
    // The window is not shown here, and a child of an unshown window is not visible even when it
    // has not been hidden. The second half therefore decides: the query field must not have been
    // hidden, as it is in end-user mode.
    EXPECT_TRUE(w.txtKysely->isVisible() || !w.txtKysely->isHidden());
}

TEST_F(SqlReportWindow, AnswersAreBoundValuesAskedFromTheMenuOrWhenEmpty)
{
    // The code stands inside quotes in the query, as users write it, and its answer still has to
    // arrive as a bound value.
    raportti(3, QStringLiteral("Laskut"), QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = '%1'"),
             QStringLiteral("Numero?"), QStringLiteral("1"));
    frmSQLtilasto w;
    // From the list: the filled answer runs without a question.
    valitse(w, 3);
    EXPECT_EQ(sarake(w, 0), QStringList{QStringLiteral("1")});
    // The answer "x' OR '1'='1" selects only the row equal to it.
    w.txtVastaus[0]->setText(QStringLiteral("x' OR '1'='1"));
    w.cmdSuorita->click();
    EXPECT_EQ(sarake(w, 0), QStringList{QStringLiteral("x' OR '1'='1")});
    // An empty answer asks; a cancelled question leaves the grid as it was.
    w.txtVastaus[0]->clear();
    // Queued before the click, as the question opens while the report is being started.
    testhook::queueInputBoxCancel();
    w.cmdSuorita->click();
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Laskut (KYSYMYS  1)"));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Numero?"));
    EXPECT_EQ(sarake(w, 0), QStringList{QStringLiteral("x' OR '1'='1")});

    // From the entry window's menu: asked with the stored answer as default, then saved ("tallentaen").
    w.txtVastaus[0]->setText(QStringLiteral("1"));
    // Saving puts the answer 1 into the definition file, from where the menu run below takes it as
    // the default of its question.
    w.cmdTallenna->click();
    testhook::queueInputBoxAnswer(QStringLiteral("2"));
    int uudistettu = 0;
    // Both the answer 2 and this handler must be waiting before avaa is called. The handler also
    // closes the window, which lets the call return.
    testhook::queueModal<frmSQLtilasto>([&](frmSQLtilasto &d) {
        EXPECT_EQ(sarake(d, 0), QStringList{QStringLiteral("2")});
        EXPECT_TRUE(d.txtKysely->isHidden());  // end-user mode
        d.close();
    });
    frmSQLtilasto::avaa(3, [&] { ++uudistettu; });
    // Looks for the last input box in particular, whatever other boxes have been shown.
    EXPECT_EQ(viimeisin(testhook::Kind::InputBox).defaultText, QStringLiteral("1"));
    // The answer given in the question has replaced the stored 1 in the definition file.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(SQLTilasto::kyselynTiedosto(3), QString(), QStringLiteral("txtVastaus(0)")),
              QStringLiteral("2"));
    // The callback handed to avaa runs exactly once for a menu run that saves its answer.
    EXPECT_EQ(uudistettu, 1);
}

TEST_F(SqlReportWindow, AnswerTenReadsAsAnswerOneFollowedByZero)
{
    // There is no answer ten, so %10 is the code %1 followed by a zero: the answer 5 gives 50.
    // This holds both inside quotes, as text, and outside them, as a number. The condition limits
    // the result to one row.
    raportti(4, QStringLiteral("Kymppi"), QStringLiteral("SELECT '%10' AS a, %10 AS b FROM Laskuotsikot WHERE Laskunnumero = '1'"),
             QStringLiteral("?"), QStringLiteral("5"));
    frmSQLtilasto w;
    valitse(w, 4);
    EXPECT_EQ(sarake(w, 0), QStringList{QStringLiteral("50")});
    EXPECT_EQ(sarake(w, 1), QStringList{QStringLiteral("50")});
}

TEST_F(SqlReportWindow, AReportThatWouldChangeDataFailsAndTheFileStaysAsItWas)
{
    raportti(5, QStringLiteral("Poisto"), QStringLiteral("DELETE FROM Laskuotsikot"));
    // Taken before any window has opened the database, so that opening it is covered by the
    // comparison too.
    const QByteArray ennen = sqlTiiviste(laskutus);
    frmSQLtilasto w;
    const QStringList aiemmat = sarake(w, 1);
    testhook::queueMsgBoxAnswer(vbOK);
    // The window opens even though its report fails, so a handler has to be there to close it.
    testhook::queueModal<frmSQLtilasto>([&](frmSQLtilasto &d) { d.close(); });
    frmSQLtilasto::avaa(5);
    const auto viesti = viimeisin(testhook::Kind::MsgBox);
    EXPECT_TRUE(viesti.text.startsWith(QStringLiteral(
        "Virhe kyselyssä: Raportin kysely saa vain lukea tietoja (yksi SELECT-lause). (virhe 3219)\r\n\r\nDELETE")))
        << viesti.text.toStdString();
    // Only the beginning is compared, because the title goes on with the step in which the run
    // failed.
    EXPECT_TRUE(viesti.title.startsWith(QStringLiteral("PULMA KYSELYÄ SUORITETTAESSA (Virhe 3219), vaihe ")));

    // In the window: the earlier result stays.
    w.txtKysely->setPlainText(QStringLiteral("SELECT 1; DELETE FROM Laskuotsikot"));
    // The text begins with an acceptable SELECT, but a second statement after the semicolon is
    // enough for the refusal.
    testhook::queueMsgBoxAnswer(vbOK);
    w.cmdSuorita->click();
    EXPECT_EQ(sarake(w, 1), aiemmat);
    // Closed before the second hash, so that anything written on closing would show as well.
    w.close();
    EXPECT_EQ(sqlTiiviste(laskutus), ennen);
}

TEST_F(SqlReportWindow, CodesNameTheRegistersAndThePayRunTablesFail)
{
    frmSQLtilasto w;
    // The code %91 is replaced by the path of the customer register, and IN then reads the table
    // from that other file.
    w.txtKysely->setPlainText(QStringLiteral("SELECT Nimi FROM Asiakkaat IN '%91'"));
    w.cmdSuorita->click();
    EXPECT_EQ(sarake(w, 0), QStringList{QStringLiteral("Alfa Oy")});

    w.txtKysely->setPlainText(QStringLiteral("SELECT 1 AS a FROM Laskuotsikot %93"));
    testhook::queueMsgBoxAnswer(vbOK);
    w.cmdSuorita->click();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("SQL-lauseessa muuttuja %93, joka viittaa Velmor Kirjanpidon "
                                                         "tilikausitietokannan avoinna olevaan päiväkirjaan."));
    // Three rows, one per invoice, although the previous result had only the single customer: the
    // query was run after the message about %93.
    EXPECT_EQ(sarake(w, 0).size(), 3);

    w.txtKysely->setPlainText(QStringLiteral("SELECT * FROM %94"));
    testhook::queueMsgBoxAnswer(vbOK);
    w.cmdSuorita->click();
    EXPECT_TRUE(testhook::lastShown().title.startsWith(QStringLiteral("PULMA KYSELYÄ SUORITETTAESSA (Virhe 3078), vaihe ")))
        << testhook::lastShown().title.toStdString();

    // Another file than the company's own is refused.
    w.txtKysely->setPlainText(QStringLiteral("SELECT Nimi FROM Asiakkaat IN '") + root + QStringLiteral("/muu.mdb'"));
    // The other database is really created, so the refusal cannot come from a missing file. The
    // error is 3219, the one given for statements that are not allowed, and not the 3078 of an
    // unknown table.
    platform::dao::Database::create(root + QStringLiteral("/muu.mdb")).Close();
    testhook::queueMsgBoxAnswer(vbOK);
    w.cmdSuorita->click();
    EXPECT_TRUE(testhook::lastShown().title.contains(QStringLiteral("(Virhe 3219)")));
}

TEST_F(SqlReportWindow, ASyntaxErrorOffersTheQuoteCleaning)
{
    frmSQLtilasto w;
    w.txtKysely->setPlainText(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = ’1’"));
    // The answers are used in the order they are queued: Yes to the offer of cleaning, then OK to
    // the notice that the characters were changed.
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbOK);
    w.cmdSuorita->click();
    EXPECT_TRUE(w.chkKorvaaPuolilainausmerkitHeittomerkeilla->isChecked());
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("MUUTETTU PUOLILAINUSMERKIT JA MUSTAT LAATIKOT"));
    // The first click ticked the replacement option, and this second one runs the query with plain
    // quotes and finds invoice 1.
    w.cmdSuorita->click();
    EXPECT_EQ(sarake(w, 0), QStringList{QStringLiteral("1")});
}

TEST_F(SqlReportWindow, ASaveRenamesTheListEntryAndTheMenu)
{
    frmSQLtilasto w;
    // Report 12 has no definition file yet. Saving creates its name in two places: the list entry,
    // which begins with a space, and the menu text, which does not. Report 13 shows that its
    // neighbour stays undefined.
    w.cboKysely->setCurrentIndex(12);
    w.txtOtsikko->setText(QStringLiteral("Uusi raportti"));
    w.txtKysely->setPlainText(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"));
    w.cmdTallenna->click();
    EXPECT_EQ(w.cboKysely->itemText(12), QStringLiteral(" 12 - Uusi raportti"));
    EXPECT_EQ(SQLTilasto::valikonTeksti(12), QStringLiteral("12 - Uusi raportti"));
    EXPECT_EQ(SQLTilasto::valikonTeksti(13), QStringLiteral("Kysely 13 (määrittämättä)"));
}

TEST_F(SqlReportWindow, KeskeytaStopsALongRunAndTheEarlierResultIsBack)
{
    auto db = platform::dao::Database::open(laskutus);
    db.Execute(QStringLiteral("CREATE TABLE Luvut (i LONG)"));
    QList<QVariantList> luvut;
    // Joined to itself without a condition, the table gives 450 x 450 rows, enough to keep the
    // query running until it is interrupted.
    for (int i = 0; i < 450; ++i)
        luvut << QVariantList{i};
    db.BeginTrans();
    db.ExecuteEach(QStringLiteral("INSERT INTO Luvut VALUES (?)"), luvut);
    db.CommitTrans();
    db.Close();
    frmSQLtilasto w;
    const QStringList aiemmat = sarake(w, 1);
    // Shows the progress window at once, so that its button exists when the timer below looks for
    // it.
    platform::forms::Edistyminen::setShowDelay(0);
    w.txtKysely->setPlainText(QStringLiteral("SELECT a.i, b.i FROM Luvut AS a, Luvut AS b"));  // 202 500 rows
    QString teksti;
    // The number of boxes before the run; the same number afterwards means that an interruption
    // brings up no message.
    const auto laatikoita = testhook::shown().size();
    // Has to be set before the click, which does not return until the run is over. The timer fires
    // when events are processed during the run, finds the progress window by its object name and
    // presses its button.
    QTimer::singleShot(0, [&] {
        for (QWidget *ikkuna : QApplication::topLevelWidgets())
            if (ikkuna->objectName() == QLatin1String("frmEdistyminen") && ikkuna->isVisible()) {
                teksti = ikkuna->findChild<QLabel *>(QStringLiteral("lblTeksti"))->text();
                ikkuna->findChild<QPushButton *>(QStringLiteral("cmdKeskeyta"))->click();
            }
    });
    w.cmdSuorita->click();
    // Also proves that the timer found the window: otherwise the text would still be empty.
    EXPECT_EQ(teksti, QStringLiteral("Kysely on käynnissä..."));
    EXPECT_EQ(sarake(w, 1), aiemmat);
    EXPECT_EQ(testhook::shown().size(), laatikoita);
}

TEST_F(SqlReportWindow, OnlyAQueryWithDoubleQuotesIsAskedAboutThemOtherStatementsAreRefused)
{
    frmSQLtilasto w;
    const QStringList aiemmat = sarake(w, 1);
    // Both outcomes are told apart by the box: the question has two buttons and mentions the
    // double quotes, the others have OK alone. The WITH statement only reads, yet it is refused
    // because a report has to be a SELECT.
    const struct {
        const char *sql;
        bool kysytaan;  // the question of the double quotes, else the refusal with OK alone
    } tapaukset[] = {
        {"ATTACH DATABASE 'x.db' AS x", false},
        {"PRAGMA table_info(Laskuotsikot)", false},
        {"VACUUM", false},
        {"WITH t AS (SELECT 1 AS a) SELECT a FROM t", false},
        {"SELECT * FROM Laskuotsikot WHERE (", false},
        {"SELECT * FROM Laskuotsikot WHERE Laskutusnimi = \"Alfa", true},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.sql);
        w.txtKysely->setPlainText(QString::fromUtf8(t.sql));
        // The queued answer must suit the box that comes: No declines the cleaning, OK closes a
        // plain message.
        testhook::queueMsgBoxAnswer(t.kysytaan ? vbNo : vbOK);
        w.cmdSuorita->click();
        const auto viesti = viimeisin(testhook::Kind::MsgBox);
        EXPECT_EQ(viesti.text.contains(QStringLiteral("puolilainausmerkkejä")), t.kysytaan) << viesti.text.toStdString();
        EXPECT_EQ(viesti.buttons.size(), t.kysytaan ? 2 : 1) << viesti.text.toStdString();
        // The two SELECT cases fail on their syntax and not on the refusal, so the wording below
        // does not concern them.
        if (QString::fromUtf8(t.sql).startsWith(QStringLiteral("SELECT")))
            continue;
        EXPECT_TRUE(viesti.text.startsWith(QStringLiteral("Virhe kyselyssä: Raportin kysely saa vain lukea tietoja "
                                                          "(yksi SELECT-lause). (virhe 3219)")))
            << viesti.text.toStdString();
    }
    // None of the six cases has replaced the result the window opened with, and after the answer
    // No the replacement option is still unticked.
    EXPECT_EQ(sarake(w, 1), aiemmat);
    EXPECT_FALSE(w.chkKorvaaPuolilainausmerkitHeittomerkeilla->isChecked());
    w.close();
}

TEST_F(SqlReportWindow, TheNineDefaultReportsRun)
{
    // On the program's own invoicing tables.
    const QString oikea = company + QStringLiteral("laskut.mdb");
    // The simplified tables of the fixture are not enough for the default reports, so the
    // program's own creation routine makes a database. Without it the rest would be pointless,
    // hence ASSERT.
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(oikea));
    // The path is switched before the default reports are set up and the window is created, so
    // both work on the new database.
    QmvAloitus::gLaskutustietokanta = oikea;
    QmvAloitus::AlustaSQLkysely1();
    frmSQLtilasto w;
    const auto laatikoita = testhook::shown().size();
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        valitse(w, n);
        EXPECT_TRUE(w.tulos.isOpen());
        // A failing report would raise a box, so an unchanged number of boxes means success; its
        // text is printed if there is one. The number of rows is not checked.
        EXPECT_EQ(testhook::shown().size(), laatikoita) << viimeisin(testhook::Kind::MsgBox).text.toStdString();
        EXPECT_EQ(w.cboKysely->itemText(n), SQLTilasto::listanTeksti(n, SQLTilasto::kyselynNimi(n)));
    }
}

TEST_F(SqlReportWindow, SumPanelsColumnSumsAndEmailCopies)
{
    frmSQLtilasto w;
    // Four kinds of column: text, a sum, a column that is null on each row, and an address built
    // from the invoice number. The order by total puts the invoice of 5 first, which fixes the
    // order of the copied addresses.
    w.txtKysely->setPlainText(QStringLiteral(
        "SELECT Laskunnumero, Loppusumma, [Ale mk] * Null AS Tyhja, 'x' & Laskunnumero & '@a.fi' AS Sähköposti "
        "FROM Laskuotsikot ORDER BY Loppusumma"));
    w.cmdSuorita->click();
    ASSERT_TRUE(w.pnlSaranSumma.exists(1));
    EXPECT_EQ(w.pnlSaranSumma[1]->text(), QStringLiteral("305,30"));
    // Column 0 is text and must show no sum; either having no panel or having a hidden one will
    // do.
    EXPECT_TRUE(!w.pnlSaranSumma.exists(0) || w.pnlSaranSumma[0]->isHidden());

    testhook::queueMsgBoxAnswer(vbOK);
    w.mnuLaskeSarakeSummat->trigger();
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("SARAKKEIDEN SUMMAT"));
    // The message numbers the columns from 1, while the panels are indexed from 0, so panel 1 is
    // column 2 here. The average is 305.30 / 3 = 101.77.
    EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral(" 2 - Loppusumma: 305,30 (Keskiarvo: 101,77)")))
        << testhook::lastShown().text.toStdString();
    EXPECT_TRUE(testhook::lastShown().text.endsWith(QStringLiteral("\r\n\r\nRivejä yhteensä  3 kpl")));

    testhook::queueMsgBoxAnswer(vbOK);
    // Item 1 joins the addresses with commas and leaves none at the end; item 0 below puts each on
    // its own line, with a line break after the last one too.
    w.mnuKopioiSposti[1]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("xx' OR '1'='1@a.fi,x1@a.fi,x2@a.fi"));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Kopioitu leikepöydälle 3/3 osoitetta"));
    testhook::queueMsgBoxAnswer(vbOK);
    w.mnuKopioiSposti[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("xx' OR '1'='1@a.fi\r\nx1@a.fi\r\nx2@a.fi\r\n"));

    // No address in any row: an empty text and 0 of n, with either option.
    w.txtKysely->setPlainText(QStringLiteral("SELECT Laskunnumero AS email FROM Laskuotsikot"));
    w.cmdSuorita->click();
    testhook::queueMsgBoxAnswer(vbOK);
    w.mnuKopioiSposti[1]->trigger();
    // The clipboard is emptied and does not keep the addresses copied earlier.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Kopioitu leikepöydälle 0/3 osoitetta"));
}

TEST_F(SqlReportWindow, AllEmptyDoubleColumnShowsZero)
{
    frmSQLtilasto w;
    w.txtKysely->setPlainText(QStringLiteral("SELECT Laskunnumero, [Ale mk] FROM Laskuotsikot WHERE [Ale mk] Is Null"));
    auto db = platform::dao::Database::open(laskutus);
    // Empties the discounts after the window has been created but before the query is run, so all
    // three invoices match. There is no number to add up, and the panel still has to exist and
    // show 0,00.
    db.Execute(QStringLiteral("UPDATE Laskuotsikot SET [Ale mk] = Null"));
    db.Close();
    w.cmdSuorita->click();
    ASSERT_TRUE(w.pnlSaranSumma.exists(1));
    EXPECT_EQ(w.pnlSaranSumma[1]->text(), QStringLiteral("0,00"));
}

TEST_F(SqlReportWindow, ExportsOpenThroughTheDesktopAndTheFieldList)
{
    // Must exist before the export: it records the files that would be opened on the desktop.
    platform::shell::ShellRecorder shell;
    frmSQLtilasto w;
    w.txtKysely->setPlainText(QStringLiteral("SELECT Laskunnumero, Loppusumma FROM Laskuotsikot WHERE Laskunnumero = '1'"));
    w.cmdSuorita->click();
    w.mnuVieExceliin->trigger();
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened.first().endsWith(QStringLiteral("/sqltulos.xls")));
    // The export goes outside the company's folder, so no spreadsheet file is left among the
    // company's data.
    EXPECT_FALSE(shell.opened.first().startsWith(company));
    // The text starts with an empty line, and each heading is followed by a tab, the last one
    // included. The comparison stops at 100, before the decimals of the total.
    EXPECT_TRUE(platform::text::readText(shell.opened.first())
                    .startsWith(QStringLiteral("\r\nLaskunnumero\tLoppusumma\t\r\n1\t100")));

    // The list gives the path, the tables and then, for each table, a SELECT with all its fields
    // that can be copied into a report.
    const QString teksti = SQLTilasto::kenttaluettelo(asiakkaat);
    EXPECT_TRUE(teksti.startsWith(QStringLiteral("Tietokanta = ") + asiakkaat
                                  + QStringLiteral("\r\n\r\nTaulukot:\r\n[Asiakkaat]\r\n\r\nAsiakkaat:\r\nSELECT\r\n"
                                                   "[Asiakasnumero],\r\n[Nimi],\r\n[Sähköposti],\r\nFROM [Asiakkaat]\r\n")))
        << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("Tietotyypit:\r\n[Asiakkaat].[Asiakasnumero] TEXT (20)\r\n")));
    EXPECT_TRUE(SQLTilasto::kenttaluettelonTiedosto(asiakkaat).endsWith(QStringLiteral("/~sqlwak.tmp")));
}

// These functions need no database or window, so the test runs without the fixture.
TEST(SqlReportOutputs, QuickListWidthsAndFormats)
{
    // Landscape A4: (29.7 - 1.5) / 4 = 7.05, cut to 7.0, less 0.1.
    EXPECT_EQ(SQLTilasto::pikalistanLeveydet({1500, 1500, 1500, 1500}, 29.7), QStringLiteral("6.9;6.9;6.9;6.9;"));
    // Here the width is shared in proportion 1 to 3: 21.0 - 1.5 = 19.5 gives 4.875 and 14.625, cut
    // to 4.8 and 14.6, less 0.1 each.
    EXPECT_EQ(SQLTilasto::pikalistanLeveydet({1000, 3000}, 21.0), QStringLiteral("4.7;14.5;"));
    EXPECT_EQ(SQLTilasto::pikalistanFonttikoko(5), 8);
}

TEST_F(SqlReportWindow, QuickListFormatsReadTheFirstRow)
{
    auto rs = table(QStringLiteral("CREATE TABLE Muodot (a TEXT(20), b TEXT(20), c TEXT(20), d DOUBLE, e LONG)"),
                    QStringLiteral("INSERT INTO Muodot VALUES (?, ?, ?, ?, ?)"),
                    {{QStringLiteral("12,34"), QStringLiteral("1,2"), QStringLiteral("abcde"), 1.5, 3}});
    // One format per column. "12,34" is text but looks like an amount with two decimals and gets
    // 0.00; "1,2" with one decimal and "abcde" of the same length do not. The DOUBLE column gets
    // 0.00 even for 1.5, the LONG column does not.
    EXPECT_EQ(SQLTilasto::pikalistanMuodot(rs), QStringLiteral("0.00;v;v;0.00;v;"));
}

TEST_F(SqlReportWindow, QuickListAndOwnPrintoutOnTheRecordingPrinter)
{
    neverAsk();
    frmSQLtilasto w;
    w.txtOtsikko->setText(QStringLiteral("Laskut"));
    w.txtKysely->setPlainText(QStringLiteral("SELECT Laskunnumero, Loppusumma FROM Laskuotsikot ORDER BY Loppusumma"));
    w.cmdSuorita->click();

    // The quick list asks its heading; Cancel prints nothing.
    testhook::queueInputBoxCancel();
    // The cancelled question comes first, so that the empty job list proves that nothing was
    // printed; the same menu item then prints once a heading is given.
    w.mnuLista[4]->trigger();
    EXPECT_TRUE(jobs->empty());
    testhook::queueInputBoxAnswer(QStringLiteral("Kaikki laskut"));
    w.mnuLista[4]->trigger();
    EXPECT_EQ(viimeisin(testhook::Kind::InputBox).title, QStringLiteral("Anna tulosteelle otsikko"));
    ASSERT_EQ(jobs->size(), 1u);
    const QStringList lista = texts(jobs->at(0).pages.at(0));
    // The page carries both titles: the report's own name and the heading typed in the question.
    EXPECT_TRUE(lista.contains(QStringLiteral("Laskut")) && lista.contains(QStringLiteral("Kaikki laskut")))
        << lista.join(u'|').toStdString();

    // Own printout 1: its layout stored per report, the menu item renamed, printed.
    testhook::queueModal<frmOmatuloste>([](frmOmatuloste &d) {
        // Only the first column of the layout is filled, which is enough for a printout with one
        // field.
        d.lstKentta[0]->setCurrentText(QStringLiteral("Laskunnumero"));
        d.txtOtsikko[0]->setText(QStringLiteral("Numero"));
        d.txtLeveys[0]->setText(QStringLiteral("3"));
        d.txtMenuNimi->setText(QStringLiteral("Numerot"));
        d.txtPaaotsikko->setText(QStringLiteral("Laskujen numerot"));
        d.cmdTulosta->click();
    });
    w.mnuOmaTuloste[1]->trigger();
    EXPECT_EQ(w.mnuOmaTuloste[1]->text(), QStringLiteral("Numerot"));
    // The file name holds the report number and the printout number. No report was selected in the
    // window, so the first is 0.
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("SQL0tuloste1.oma")));
    ASSERT_EQ(jobs->size(), 2u);
    const QStringList oma = texts(jobs->at(1).pages.at(0));
    // The invoice number with quotes in it comes out on paper unchanged.
    EXPECT_TRUE(oma.contains(QStringLiteral("Laskujen numerot")) && oma.contains(QStringLiteral("x' OR '1'='1")))
        << oma.join(u'|').toStdString();
}
