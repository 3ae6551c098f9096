// The billing journal's voucher file: its table as SQLite sees it, the widths, the replacement
// of an earlier file, the refusal of other files, and failures that leave everything as it was.
#include "journals/billing_journal_fixture.h"

#include "foundation/frmPulma.h"
#include "journals/voucher_file.h"
#include "platform/core/VbError.h"

#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hook = platform::forms::testhook;
using platform::forms::vbOK;

class BillingJournalFile : public BillingJournalFixture {};

namespace {

// The rows of a statement run on the file by plain SQLite, as the bookkeeping program opens it:
// no collation or function of ours registered. Each row's values joined by "|".
QStringList plainSqliteRows(const QString &tiedosto, const char *sql)
{
    QStringList tulos;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(tiedosto.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return tulos;
    }
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList rivi;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                rivi << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            tulos << rivi.join(u'|');
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return tulos;
}

}  // namespace

TEST_F(BillingJournalFile, TheTableColumnsTypesAndWidths)
{
    alvTili(24, QStringLiteral("300012345678"), QStringLiteral("2939"));
    lasku("A", "123456789", "5.3.2012", "Asiakas jonka nimi on pidempi kuin kolmekymmentä", -124,
          {{"Tuote", -100, -24, -124, "", ""}});
    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti, [](frmLaskutusPvk &d) {
        d.txtTositelaji->setText("MYYNTILASKUT");
        d.txtMyyntisaamistili->setText("1500999999");
    });

    auto db = platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly);
    // The table as SQLite keeps it: one table, its columns in order with their declared types.
    const auto taulut = db.ReadRows("SELECT name, sql FROM sqlite_master WHERE type = 'table'");
    ASSERT_EQ(taulut.size(), 1);
    EXPECT_EQ(taulut[0][0].toString(), "pvk01_laskutuspäiväkirja");
    // The schema text exactly: the text columns name no collation, which plain SQLite would not know.
    EXPECT_EQ(taulut[0][1].toString(),
              "CREATE TABLE \"pvk01_laskutuspäiväkirja\" (\"Tositenumero\" LONG, \"Paivamaara\" TEXT(11), "
              "\"Tositelaji\" TEXT(8), \"Kustannuspaikka\" TEXT(6), \"Laskunnumero\" TEXT(8), "
              "\"Selite1\" TEXT(30), \"Selite2\" TEXT(30), \"Debet\" TEXT(8), \"Kredit\" TEXT(8), "
              "\"Summa\" DOUBLE, \"Tunniste\" TEXT(1))");
    EXPECT_TRUE(db.ReadRows("SELECT Summa FROM [pvk01_laskutuspäiväkirja] WHERE Summa < 0").isEmpty());
    db.Close();

    const auto r = rivit();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0][2].toString(), "MYYNTILA");
    EXPECT_EQ(r[0][4].toString(), "12345678");
    EXPECT_EQ(r[0][5].toString(), "Asiakas jonka nimi on pidempi ");
    EXPECT_EQ(r[0][8].toString(), "15009999");  // the credit note credits R, cut
    EXPECT_EQ(r[1][7].toString(), "30001234");  // its sales row is a debit, cut
    EXPECT_EQ(r[0][9].toDouble(), 124.0);
}

TEST_F(BillingJournalFile, PlainSqliteComparesAndGroupsTheTextColumns)
{
    esimerkki();
    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
    EXPECT_EQ(plainSqliteRows(polku, "SELECT Tositenumero, Summa FROM \"pvk01_laskutuspäiväkirja\" "
                                     "WHERE Debet = '1500'"),
              QStringList{"1|124.0"});
    EXPECT_EQ(plainSqliteRows(polku, "SELECT Kredit, Count(*), Sum(Summa) FROM \"pvk01_laskutuspäiväkirja\" "
                                     "GROUP BY Kredit ORDER BY Kredit"),
              (QStringList{"****|4|310.0", "1500|1|124.0", "2939|2|36.0", "3000|2|150.0"}));
}

TEST_F(BillingJournalFile, ASecondRunReplacesTheFirstAndFailuresLeaveBothFilesAsTheyWere)
{
    esimerkki();
    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
    EXPECT_EQ(rivit().size(), 9);  // only the second run's rows
    EXPECT_EQ(viennit().first().left(2), "4:");
    const QByteArray tiedosto = readBytes(polku);
    const QByteArray asetukset = readBytes(frmLaskutusPvk::asetustiedosto());

    for (const QString vaihe : {"taulu", "rivit", "käännös", "valmis", "korvaus"}) {
        Paivakirja::Tositetiedosto::koeKoukku = [vaihe](const QString &v) {
            if (v == vaihe)
                throw platform::VbError(3051, "Levy on täynnä");
        };
        // The dialog saves its controls as they stand at OK; the run must not go further.
        vastaaDialogiin(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
        expectReport();
        LsTulosta::Laskutuspaivakirja();
        Paivakirja::Tositetiedosto::koeKoukku = {};
        EXPECT_EQ(readBytes(polku), tiedosto) << vaihe.toStdString();
        EXPECT_EQ(readBytes(frmLaskutusPvk::asetustiedosto()), asetukset) << vaihe.toStdString();
        EXPECT_TRUE(logText().contains("Laskutuspaivakirja")) << vaihe.toStdString();
        EXPECT_EQ(QDir(company).entryList(QDir::Hidden | QDir::Files).filter(".tmp").size(), 0);
    }
}

TEST_F(BillingJournalFile, AnotherFileAtThePathIsRefusedUntouched)
{
    esimerkki();
    const QByteArray ennen = readBytes(laskut);
    polku = laskut;
    hook::queueMsgBoxAnswer([this](const hook::Shown &s) {
        EXPECT_TRUE(s.text.contains(laskut)) << s.text.toStdString();
        EXPECT_EQ(s.title, "Laskutuspäiväkirja");
        return vbOK;
    });
    vastaaDialogiin(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
    LsTulosta::Laskutuspaivakirja();
    EXPECT_EQ(readBytes(laskut), ennen);
}

// Runs killed in a child process: each case forks, in a process of its own.
class BillingJournalKills : public BillingJournalFixture {
protected:
    // The hidden files of the company folder.
    QStringList piilotetut() const
    {
        QStringList t = QDir(company).entryList(QDir::Hidden | QDir::Files | QDir::System);
        return t.filter(QRegularExpression(QStringLiteral("^\\.")));
    }
    // A run of the journal killed (SIGKILL) at the writing step `vaihe`.
    void tapaAjo(const QString &vaihe)
    {
        const pid_t lapsi = ::fork();
        ASSERT_GE(lapsi, 0);
        if (lapsi == 0) {
            Paivakirja::Tositetiedosto::koeKoukku = [vaihe](const QString &v) {
                if (v == vaihe)
                    ::kill(::getpid(), SIGKILL);
            };
            vastaaDialogiin(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
            vastaaRuutuun();
            LsTulosta::Laskutuspaivakirja();
            ::_exit(0);
        }
        int tila = 0;
        ASSERT_EQ(::waitpid(lapsi, &tila, 0), lapsi);
        ASSERT_TRUE(WIFSIGNALED(tila)) << vaihe.toStdString();
    }
};

// A run killed while it writes, or with its file complete but not yet in place, leaves the voucher
// file and the next voucher number as they were; the next run clears what the killed ones left.
TEST_F(BillingJournalKills, AKilledRunLeavesNoGapAndTheNextRunClearsItsLeftovers)
{
    esimerkki();
    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
    const QByteArray tiedosto = readBytes(polku);
    const QStringList piilossa = piilotetut();
    ASSERT_EQ(tallennettuNumero(), "4");
    for (const QString vaihe : {"rivit", "käännös", "valmis", "korvaus"}) {
        tapaAjo(vaihe);
        EXPECT_EQ(readBytes(polku), tiedosto) << vaihe.toStdString();
        EXPECT_EQ(tallennettuNumero(), "4") << vaihe.toStdString();
    }
    EXPECT_NE(piilotetut(), piilossa);  // what the killed runs left
    aja(&frmLaskutusPvk::optTapaALVlaskukohtaisesti);
    EXPECT_EQ(viennit().first().left(2), "4:");
    EXPECT_EQ(tallennettuNumero(), "7");
    EXPECT_EQ(piilotetut(), piilossa);
}
