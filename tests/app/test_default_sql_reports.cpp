// The nine default SQL report files of a company folder.
#include "company/company_fixture.h"

#include "app/creation/default_sql_reports.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QDate>
#include <QFileInfo>

using namespace QmvAloitus;
using platform::dao::Database;
using namespace platform::forms;

namespace {

// The files as they must be, byte for byte; "<Y>" stands for the current year.
const char *const kExpected[9] = {
        // sqlkysely1.oma
        "optTallenna = False\r\n"
        "optSijoita = False\r\n"
        "optSailyta = True\r\n"
        "txtOtsikko = Asiakkaan laskut\r\n"
        "txtVastaus(2) = 31.12.<Y>\r\n"
        "txtKysymys(2) = Loppup\xe4iv\xe4\r\n"
        "txtVastaus(1) = 1.1.<Y>\r\n"
        "txtKysymys(1) = Alkup\xe4iv\xe4\r\n"
        "txtKysely = SELECT Laskunnumero, P\xe4iv\xe4m\xe4\xe4r\xe4, Loppusumma FROM Laskuotsikot WHERE Asiakasnumero = '%1' AND CDate([P\xe4iv\xe4m\xe4\xe4r\xe4]) BETWEEN DateValue('%2') AND DateValue('%3')\r\n"
        "cboKysely =  1 - Asiakkaan laskut\r\n"
        "txtVastaus(0) = 1001\r\n"
        "txtKysymys(0) = Asiakasnumero\r\n",
        // sqlkysely2.oma
        "optTallenna = False\r\n"
        "optSijoita = False\r\n"
        "optSailyta = True\r\n"
        "txtOtsikko = Laskutuslista 2\r\n"
        "txtVastaus(2) = \r\n"
        "txtKysymys(2) = \r\n"
        "txtVastaus(1) = 31.12.<Y>\r\n"
        "txtKysymys(1) = Loppup\xe4iv\xe4\r\n"
        "txtKysely = SELECT Laskunnumero, P\xe4iv\xe4m\xe4\xe4r\xe4, Asiakasnumero, Laskutusnimi, Viitenumero, Er\xe4p\xe4iv\xe4, Loppusumma FROM Laskuotsikot WHERE CDate([P\xe4iv\xe4m\xe4\xe4r\xe4]) BETWEEN DateValue('%1') AND DateValue('%2')\r\n"
        "cboKysely =  2 - Laskutuslista 2\r\n"
        "txtVastaus(0) = 1.1.<Y>\r\n"
        "txtKysymys(0) = Alkup\xe4iv\xe4\r\n",
        // sqlkysely3.oma
        "optTallenna = False\r\n"
        "optSijoita = False\r\n"
        "optSailyta = True\r\n"
        "txtOtsikko = Pankkikorttimyynnit\r\n"
        "txtVastaus(2) = \r\n"
        "txtKysymys(2) = \r\n"
        "txtVastaus(1) = 31.12.<Y>\r\n"
        "txtKysymys(1) = Loppup\xe4iv\xe4\r\n"
        "txtKysely = SELECT Laskunnumero, P\xe4iv\xe4m\xe4\xe4r\xe4, Asiakasnumero, Laskutusnimi, Loppusumma FROM Laskuotsikot WHERE Right([Laskunnumero],1) = 'K' AND Viitteemme = 'PK' AND CDate([P\xe4iv\xe4m\xe4\xe4r\xe4]) BETWEEN DateValue('%1') AND DateValue('%2')\r\n"
        "cboKysely =  3 - Pankkikorttimyynnit\r\n"
        "txtVastaus(0) = 1.1.<Y>\r\n"
        "txtKysymys(0) = Alkup\xe4iv\xe4\r\n",
        // sqlkysely4.oma
        "optTallenna = False\r\n"
        "optSijoita = False\r\n"
        "optSailyta = True\r\n"
        "txtOtsikko = Tuotteen myynti\r\n"
        "txtVastaus(2) = 31.12.<Y>\r\n"
        "txtKysymys(2) = Loppup\xe4iv\xe4\r\n"
        "txtVastaus(1) = 1.1.<Y>\r\n"
        "txtKysymys(1) = Alkup\xe4iv\xe4\r\n"
        "txtKysely = SELECT [Tuoterivit].P\xe4iv\xe4m\xe4\xe4r\xe4, [Tuoterivit].Asiakasnumero, [Laskuotsikot].Laskutusnimi AS [Asiakkaan nimi], [Tuoterivit].M\xe4\xe4r\xe4, [Tuoterivit].Yksikk\xf6, [Tuoterivit].[a-hinta], [Tuoterivit].[yhteens\xe4 mk] AS yhteens\xe4, [Tuoterivit].[alv mk] AS alv, [Tuoterivit].[brutto mk] AS brutto FROM Tuoterivit INNER JOIN Laskuotsikot ON Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE Tuoterivit.Tuotenumero = '%1' AND CDate(Tuoterivit.[P\xe4iv\xe4m\xe4\xe4r\xe4]) BETWEEN DateValue('%2') AND DateValue('%3')\r\n"
        "cboKysely =  4 - Tuotteen myynti\r\n"
        "txtVastaus(0) = 1001\r\n"
        "txtKysymys(0) = Tuotenumero\r\n",
        // sqlkysely5.oma
        "chkKorvaaPuolilainausmerkitHeittomerkeilla = 1\r\n"
        "lstFonttiKoko = 8\r\n"
        "optTallenna = True\r\n"
        "optSijoita = False\r\n"
        "optSailyta = False\r\n"
        "txtOtsikko = Laskutuslista\r\n"
        "txtVastaus(2) = \r\n"
        "txtKysymys(2) = \r\n"
        "txtVastaus(1) = \r\n"
        "txtKysymys(1) = \r\n"
        "txtKysely = SELECT\xbf[Laskunnumero] AS Lsno,\xbf[P\xe4iv\xe4m\xe4\xe4r\xe4] AS Pvm,\xbf[Laskutusnimi] AS Asiakas,\xbf[Viitenumero],\xbf[Er\xe4p\xe4iv\xe4],\xbf[Loppusumma] AS Euroa,\xbfIIF( TRIM('' & [Lis\xe4tieto3]) <> \"\" , \"e-Lasku\" , IIF( TRIM('' & [Lis\xe4tieto4]) <> \"\" , \"pdf\" , \"\") ) AS LsToim\xbf" "FROM [Laskuotsikot]\xbfWHERE\xbf" "CDate([P\xe4iv\xe4m\xe4\xe4r\xe4]) BETWEEN DateValue('%1') AND DateValue('%1') \xbfORDER BY val([Laskunnumero]) ASC\r\n"
        "cboKysely =  5 - Laskutuslista\r\n"
        "txtVastaus(0) = 9.2.2024\r\n"
        "txtKysymys(0) = P\xe4iv\xe4m\xe4\xe4r\xe4\r\n",
        // sqlkysely6.oma
        "optTallenna = False\r\n"
        "optSijoita = False\r\n"
        "optSailyta = True\r\n"
        "txtOtsikko = Myynti tuoteryhmitt\xe4in\r\n"
        "txtVastaus(2) = \r\n"
        "txtKysymys(2) = \r\n"
        "txtVastaus(1) = 31.12.<Y>\r\n"
        "txtKysymys(1) = Loppup\xe4iv\xe4\r\n"
        "txtKysely = SELECT Tuoteryhm\xe4, Sum([brutto mk]) AS [Verollinen myynti] FROM Tuoterivit WHERE CDate([P\xe4iv\xe4m\xe4\xe4r\xe4]) BETWEEN DateValue('%1') AND DateValue('%2') GROUP BY Tuoteryhm\xe4 ORDER BY Tuoteryhm\xe4\r\n"
        "cboKysely =  6 - Myynti tuoteryhmitt\xe4in\r\n"
        "txtVastaus(0) = 1.1.<Y>\r\n"
        "txtKysymys(0) = Alkup\xe4iv\xe4\r\n",
        // sqlkysely7.oma
        "optTallenna = False\r\n"
        "optSijoita = False\r\n"
        "optSailyta = True\r\n"
        "txtOtsikko = Myyj\xe4n avoimet\r\n"
        "txtVastaus(2) = \r\n"
        "txtKysymys(2) = \r\n"
        "txtVastaus(1) = \r\n"
        "txtKysymys(1) = \r\n"
        "txtKysely = SELECT Laskuotsikot.Laskunnumero, Laskuotsikot.P\xe4iv\xe4m\xe4\xe4r\xe4, Laskuotsikot.Asiakasnumero, Laskuotsikot.Laskutusnimi AS [Asiakkaan nimi], Reskontra.[Laskutettu mk] AS Laskutettu, Reskontra.[Avoinna mk] AS Avoinna FROM Laskuotsikot INNER JOIN Reskontra ON Laskuotsikot.Laskuntunniste = Reskontra.Laskuntunniste WHERE Laskuotsikot.Viitteemme = '%1' AND Reskontra.[Avoinna mk] > 0 AND (Reskontra.Tila = '1' OR Reskontra.Tila = '2')\r\n"
        "cboKysely =  7 - Myyj\xe4n avoimet\r\n"
        "txtVastaus(0) = NN\r\n"
        "txtKysymys(0) = Myyj\xe4\r\n",
        // sqlkysely8.oma
        "optTallenna = False\r\n"
        "optSijoita = False\r\n"
        "optSailyta = True\r\n"
        "txtOtsikko = Myyjien avoimet\r\n"
        "txtVastaus(2) = \r\n"
        "txtKysymys(2) = \r\n"
        "txtVastaus(1) = \r\n"
        "txtKysymys(1) = \r\n"
        "txtKysely = SELECT Laskuotsikot.Viitteemme AS Myyj\xe4, Sum(Reskontra.[Avoinna mk]) AS Avoinna FROM Laskuotsikot INNER JOIN Reskontra ON Laskuotsikot.Laskuntunniste = Reskontra.Laskuntunniste WHERE Reskontra.[Avoinna mk] > 0 AND (Reskontra.Tila = '1' OR Reskontra.Tila = '2') GROUP BY Laskuotsikot.Viitteemme ORDER BY Laskuotsikot.Viitteemme\r\n"
        "cboKysely =  8 - Myyjien avoimet\r\n"
        "txtVastaus(0) = \r\n"
        "txtKysymys(0) = \r\n",
        // sqlkysely9.oma
        "optTallenna = False\r\n"
        "optSijoita = False\r\n"
        "optSailyta = True\r\n"
        "txtOtsikko = Tuoteryhmien kuukausimyynnit\r\n"
        "txtVastaus(2) = \r\n"
        "txtKysymys(2) = \r\n"
        "txtVastaus(1) = \r\n"
        "txtKysymys(1) = \r\n"
        "txtKysely = TRANSFORM Sum([netto mk]) AS Myynti SELECT Tuoteryhm\xe4 FROM Tuoterivit WHERE DatePart('yyyy',P\xe4iv\xe4m\xe4\xe4r\xe4) = %1 GROUP BY Tuoteryhm\xe4 ORDER BY Tuoteryhm\xe4 PIVOT DatePart('m',P\xe4iv\xe4m\xe4\xe4r\xe4)\r\n"
        "cboKysely =  9 - Tuoteryhmien kuukausimyynnit\r\n"
        "txtVastaus(0) = <Y>\r\n"
        "txtKysymys(0) = Vuosi\r\n"
};

// Takes n from 1 to 9 and puts the current year in each "<Y>"; report 5 has none and keeps its
// fixed date. The texts are single-byte, with \xe4 for ä and \xf6 for ö, so they are handled as
// bytes, not as QString. In report 5 the literal is broken before FROM and CDate because F and C
// would otherwise be read as further hex digits of \xbf.
QByteArray expectedFile(int n)
{
    return QByteArray(kExpected[n - 1]).replace("<Y>", QByteArray::number(QDate::currentDate().year()));
}

// Reads the queries back from the files in the company folder rather than from kExpected, so a
// test must call AlustaSQLkysely1 before it asks for a query.
class DefaultSqlReports : public CompanyFixture {
protected:
    QString file(int n) const { return company + QStringLiteral("sqlkysely%1.oma").arg(n); }

    // The query of report file n as the SQL report window runs it: the multi-line text with its
    // line breaks back, the answers in place of %1, %2 and %3.
    QString runnableQuery(int n) const
    {
        QHash<QString, QString> values;
        for (const QString &line : platform::text::readLines(file(n))) {
            // Cuts at the first " = ", since the SQL text has more of them, as in "Asiakasnumero =
            // '%1'". For "txtVastaus(2) = " the cut is at 13 and the value starts at 16, the end
            // of the line, so an unused answer comes out empty.
            const qsizetype at = line.indexOf(QStringLiteral(" = "));
            values.insert(line.left(at), line.mid(at + 3));
        }
        QString sql = values.value(QStringLiteral("txtKysely"));
        // The file keeps each report on single lines, so a line break inside the query is stored
        // as byte 0xBF, read here as U+00BF. Of the nine, report 5 uses it.
        sql.replace(u'\u00bf', QStringLiteral("\r\n"));
        // Answers count from 0 and placeholders from 1: in report 1, txtVastaus(2) goes to %3,
        // txtVastaus(1) to %2 and txtVastaus(0), 1001, to %1. All occurrences are replaced, so the
        // date of report 5 fills both ends of its BETWEEN. A placeholder the query lacks changes
        // nothing.
        for (int i = 2; i >= 0; --i)
            sql.replace(u'%' + QString::number(i + 1), values.value(QStringLiteral("txtVastaus(%1)").arg(i)));
        return sql;
    }
};

// One call must create all nine files in an empty folder without showing a message box.
TEST_F(DefaultSqlReports, AllNineAreWrittenByteExact)
{
    AlustaSQLkysely1();
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        // Compared as bytes, so the encoding, the CR LF line ends, the order of the lines and the
        // trailing spaces of empty values all count.
        EXPECT_EQ(readBytes(file(n)), expectedFile(n));
    }
    EXPECT_TRUE(testhook::shown().isEmpty());
}

// Writes all nine, then changes the folder and runs again: files 1 and 9 have other contents, 3 is
// gone and 7 is there under an upper case name. Of these, 3 alone may be written.
TEST_F(DefaultSqlReports, OnlyMissingFilesAreWritten)
{
    AlustaSQLkysely1();
    // The first and the last report get contents of the user's own, so that overwriting at either
    // end of the run would show.
    writeBytes(file(1), "txtOtsikko = Oma kysely\r\n");
    writeBytes(file(9), "txtOtsikko = Vuoden 2019 kysely\r\n");
    QFile::remove(file(3));
    // Written before the lower case file is removed; where the file system tells upper from lower
    // case, the two exist side by side until then.
    writeBytes(company + QStringLiteral("SQLKYSELY7.OMA"), "txtOtsikko = Isolla\r\n");
    QFile::remove(file(7));

    AlustaSQLkysely1();
    EXPECT_EQ(readBytes(file(1)), QByteArray("txtOtsikko = Oma kysely\r\n"));
    EXPECT_EQ(readBytes(file(3)), expectedFile(3));
    EXPECT_FALSE(QFileInfo::exists(file(7))) << "a file in another spelling counts as present";
    EXPECT_EQ(readBytes(file(9)), QByteArray("txtOtsikko = Vuoden 2019 kysely\r\n"));
}

// Blocks report 4 and checks both sides of it: the files are written in the order of their
// numbers, those before the failure stay complete, and those after it are not begun.
TEST_F(DefaultSqlReports, FailureIsReportedAndStopsTheRest)
{
    // The folder must not pass for an existing report, or number 4 would be skipped and there
    // would be no failure to report.
    ASSERT_TRUE(QDir().mkpath(file(4)));  // a folder where report 4 should be written
    expectReport();
    AlustaSQLkysely1();

    // Files 1 to 3 must be whole, not merely present, so their contents are compared.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(readBytes(file(n)), expectedFile(n)) << n;
    for (int n = 5; n <= 9; ++n)
        EXPECT_FALSE(QFileInfo::exists(file(n))) << n;
    const QString log = logText();
    // The log names the module and the routine on two lines; the padding between the columns and
    // the CR LF are part of the expected text.
    EXPECT_TRUE(log.contains(QStringLiteral("Moduulista   QmvAloitus\r\nRutiinista     AlustaSQLkysely1")))
        << log.toStdString();
}

// The translator takes reports 1 … 8 as the report window runs them, and they give the rows
// they promise on a small invoicing database. Report 9 is a crosstab (TRANSFORM … PIVOT), which
// the translator leaves to the SQL report window.
TEST_F(DefaultSqlReports, QueriesRunThroughTheTranslator)
{
    // The queries are read from the written files below, so these must exist first.
    AlustaSQLkysely1();
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        // Caught inside the loop, so that one query the translator refuses is reported with its
        // number and text while the remaining ones are still tried.
        try {
            const auto t = platform::dao::jet::translate(runnableQuery(n));
            EXPECT_TRUE(t.returnsRows);
        } catch (const platform::VbError &e) {
            ADD_FAILURE() << e.number() << " " << e.description().toStdString();
        }
    }

    const int y = QDate::currentDate().year();
    // Builds dates as day, month and year without leading zeros, such as 9.2. and the year, the
    // form the default answers 1.1. and 31.12. use. The current year keeps the invoices inside
    // those default ranges.
    const auto day = [y](int d, int m) { return QStringLiteral("%1.%2.%3").arg(d).arg(m).arg(y); };
    Database db = Database::create(root + QStringLiteral("/kysely.qas"));
    // The dates are text columns, as the queries expect: they turn them into dates with CDate
    // before comparing. Ten characters hold the longest form, such as 31.12.2024.
    db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskuntunniste LONG, Laskunnumero TEXT(20), "
                              "[Päivämäärä] TEXT(10), Asiakasnumero TEXT(20), Laskutusnimi TEXT(50), "
                              "Viitenumero TEXT(30), [Eräpäivä] TEXT(10), Loppusumma DOUBLE, Viitteemme TEXT(50), "
                              "[Lisätieto3] TEXT(255), [Lisätieto4] TEXT(255))"));
    db.Execute(QStringLiteral("CREATE TABLE Tuoterivit (Laskuntunniste LONG, [Päivämäärä] TEXT(10), "
                              "Asiakasnumero TEXT(20), Tuotenumero TEXT(20), [Määrä] DOUBLE, [Yksikkö] TEXT(10), "
                              "[a-hinta] DOUBLE, [yhteensä mk] DOUBLE, [alv mk] DOUBLE, [brutto mk] DOUBLE, "
                              "[netto mk] DOUBLE, [Tuoteryhmä] TEXT(20))"));
    db.Execute(QStringLiteral("CREATE TABLE Reskontra (Laskuntunniste LONG, [Laskutettu mk] DOUBLE, "
                              "[Avoinna mk] DOUBLE, Tila TEXT(1))"));
    // Each invoice tests a condition. 10 has text in Lisätieto3, 11 in Lisätieto4. 11 and 12K
    // share the seller PK, but just 12K ends in K. 9 is dated last year, so it falls outside the
    // default date ranges although its customer is 1001.
    const QList<QVariantList> invoices = {
        {1, "10", day(9, 2), "1001", "Aalto", "12", day(23, 2), 124.0, "NN", "003712345678", ""},
        {2, "11", day(9, 2), "1002", "Berg", "24", day(23, 2), 50.0, "PK", "", "berg@example.fi"},
        {3, "12K", day(10, 2), "1001", "Aalto", "36", day(10, 2), 10.0, "PK", "", ""},
        {4, "9", QStringLiteral("31.12.%1").arg(y - 1), "1001", "Aalto", "48", day(14, 1), 99.0, "NN", "", ""},
    };
    for (const QVariantList &r : invoices)
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), r);
    // Belongs to invoice 1 and has product number 1001, the default answer of report 4, so that
    // report finds it without a changed answer.
    db.Execute(QStringLiteral("INSERT INTO Tuoterivit VALUES (1, ?, '1001', '1001', 2, 'kpl', 50, 100, 24, 124, 100, 'A')"),
               {day(9, 2)});
    // Invoice 1 is wholly open and invoice 2 has nothing open, so the condition on [Avoinna mk]
    // has one row to keep and one to drop. Invoices 3 and 4 have no ledger row at all.
    db.Execute(QStringLiteral("INSERT INTO Reskontra VALUES (1, 124, 124, '1')"));
    db.Execute(QStringLiteral("INSERT INTO Reskontra VALUES (2, 50, 0, '2')"));

    // Runs report n and returns one text per row, the fields joined with bars in the order of the
    // SELECT list. A given answer0 takes the place of the date 9.2.2024 in the finished query,
    // which is how report 5, whose stored date is fixed, finds invoices of the current year.
    const auto rows = [&](int n, const QString &answer0 = QString()) {
        QString sql = runnableQuery(n);
        if (!answer0.isEmpty())
            sql.replace(QStringLiteral("9.2.2024"), answer0);
        auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot);
        QStringList out;
        while (!rs.Eof()) {
            QStringList fields;
            // Values go through toString, so the amount 124.0 is compared as "124".
            for (int i = 0; i < rs.Fields.Count(); ++i)
                fields << rs.Fields[i].Value().toString();
            out << fields.join(u'|');
            rs.MoveNext();
        }
        return out;
    };
    try {
        // Customer 1001 within this year: 11 belongs to 1002 and 9 is from last year, so 10 and
        // 12K remain.
        EXPECT_EQ(rows(1), QStringList({"10|" + day(9, 2) + "|124", "12K|" + day(10, 2) + "|10"}));
        // Needs both a number ending in K and the seller PK; 11 has the seller but not the ending.
        EXPECT_EQ(rows(3), QStringList({"12K|" + day(10, 2) + "|1001|Aalto|10"}));
        EXPECT_EQ(rows(4).size(), 1);
        // Both ends of the range are the same day, so 12K, dated a day later, stays out. The inner
        // IIF is reached when Lisätieto3 is blank: 10 gives e-Lasku at once, 11 falls through to
        // pdf. The sorting by Val puts 10 before 11.
        EXPECT_EQ(rows(5, day(9, 2)), QStringList({"10|" + day(9, 2) + "|Aalto|12|" + day(23, 2) + "|124|e-Lasku",
                                                   "11|" + day(9, 2) + "|Berg|24|" + day(23, 2) + "|50|pdf"}));
        // The default answer is the seller NN, who has invoices 10 and 9; the inner join drops 9
        // because it has no ledger row.
        EXPECT_EQ(rows(7), QStringList({"10|" + day(9, 2) + "|1001|Aalto|124|124"}));
        // Rows with nothing open are dropped before grouping, so PK, whose one ledger row has 0
        // open, gets no line instead of a line with 0.
        EXPECT_EQ(rows(8), QStringList({"NN|124"}));
    } catch (const platform::VbError &e) {
        // An error from any report ends the remaining row checks, but it is reported as a failure
        // with its number and description instead of leaving the test as an exception.
        ADD_FAILURE() << e.number() << " " << e.description().toStdString();
    }
}

}  // namespace
