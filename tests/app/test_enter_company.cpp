// Entering a company from the list: globals, print date, SQL report files, start stamp, the
// database list's caption, and the repair of settings paths that point to a moved company's old place.
#include "company_list_fixture.h"

#include "app/start/enter_company.h"
#include "app/session/time_stamps.h"
#include "company/register_paths.h"
#include "foundation/dates.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/text/codepages.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>
#include <utime.h>

namespace {

// Each test starts with the company Firma Oy on disk and the clock held at 5 March 2025, 9:30, so
// dates written on entry can be compared with fixed text.
class EnterCompany : public CompanyListFixture {
protected:
    void SetUp() override
    {
        CompanyListFixture::SetUp();
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 5), QTime(9, 30)));
        // The two registers are given as bare file names, so they resolve inside the company's
        // folder. The copy tests below use absolute paths instead.
        company = makeCompany("Firma", {{"NIMI", "Firma Oy"}, {"ASIAKKAAT", "asiakas.wak"}, {"TUOTTEET", "tuote.wtk"}})
                  + u'/';
    }

    void TearDown() override
    {
        // The pinned clock and the time stamp live outside the fixture object, so they are reset
        // here or the next test would inherit them.
        VareZevYht2::asetaNykyhetki(QDateTime());
        VareZevYht2::resetAikaleima();
        CompanyListFixture::TearDown();
    }

    // The literals are UTF-8 in the source but the settings files are ANSI, so each line is
    // re-encoded before it is written or compared. Every line gets CRLF, the last one too; a test
    // that needs an unfinished last line must append it itself.
    static QByteArray lines(std::initializer_list<const char *> ls)
    {
        QByteArray out;
        for (const char *l : ls)
            out += platform::text::encode(QString::fromUtf8(l), platform::text::Codec::Ansi) + "\r\n";
        return out;
    }

    QString company;  // ends in "/"
};

TEST_F(EnterCompany, SetsTheCompanyAndOpensItsDatabaseList)
{
    // Values from a previous company are planted here, since the checks for empty globals below
    // would prove nothing if they had been empty from the start.
    QmvAloitus::gMuistettuViitteemme = "Matti";
    QmvAloitus::gMuistettuToimitus = "Nouto";
    // One stale date and one unrelated key: entering must replace the first and leave the second,
    // in the same order.
    writeBytes(company + "tulpvm.oma", lines({"txtTulostuspaiva = 1.1.2020", "chkMuu = 1"}));
    writeBytes(company + ".perus.oma.0badf00d~", "puolikas");  // left by a killed write

    frmYritykset *list = frmYritykset::nayta();
    // The click acts on the selected row, so the test stops here if another company is selected.
    ASSERT_EQ(list->valittuNimi(), "Firma Oy");
    list->cmdSiirryYritykseen->click();

    EXPECT_EQ(QmvAloitus::gTyoHakemisto, root + "/Firma/");
    EXPECT_EQ(QmvAloitus::gYrityksenNimi, "Firma Oy");
    EXPECT_TRUE(QmvAloitus::gMuistettuViitteemme.isEmpty());
    EXPECT_TRUE(QmvAloitus::gMuistettuToimitus.isEmpty());
    // The pinned date appears as 5.3.2025, without leading zeros.
    EXPECT_EQ(readBytes(company + "tulpvm.oma"), lines({"txtTulostuspaiva = 5.3.2025", "chkMuu = 1"}));
    EXPECT_FALSE(QFileInfo::exists(company + ".perus.oma.0badf00d~"));
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(QFileInfo::exists(company + QStringLiteral("sqlkysely%1.oma").arg(i))) << i;

    // The start stamp: a row with no end time yet.
    {
        // The inner block closes the database before the test goes back to the list, because that
        // step writes the end time to the same file.
        auto db = platform::dao::Database::open(company + "aikleima.oma");
        auto rs = db.OpenRecordset("Aikaleima", platform::dao::dbOpenSnapshot);
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.Fields["Yritys"].Value().toString(), "Firma Oy");
        EXPECT_EQ(rs.Fields["Hakemisto"].Value().toString(), company);
        EXPECT_TRUE(rs.Fields["Päättyi"].isNull());
    }

    EXPECT_EQ(frmYritykset::ladattu(), nullptr);
    frmVuodet *vuodet = frmVuodet::ladattu();
    // Entering swaps the forms: the company list is unloaded and the year list takes its place.
    // The assertion stops the test before a null form is used.
    ASSERT_NE(vuodet, nullptr);
    EXPECT_TRUE(vuodet->isVisible());
    EXPECT_EQ(vuodet->windowTitle(), "YRITYS:Firma Oy");

    // Back to the company list: the end stamp, and a fresh list.
    vuodet->mnuYritysVaihdaYritys->trigger();
    EXPECT_EQ(frmVuodet::ladattu(), nullptr);
    ASSERT_NE(frmYritykset::ladattu(), nullptr);
    EXPECT_TRUE(frmYritykset::ladattu()->isVisible());
    VareZevYht2::resetAikaleima();
    {
        auto db = platform::dao::Database::open(company + "aikleima.oma");
        auto rs = db.OpenRecordset("Aikaleima", platform::dao::dbOpenSnapshot);
        // There is still one row, so leaving the company fills in the end time of the existing
        // stamp and does not add a second one.
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_FALSE(rs.Fields["Päättyi"].isNull());
    }
}

TEST_F(EnterCompany, CrashLeftoversOfSavesAndCommitsAreSwept)
{
    // Four leftovers with different fates: an empty marker, a marker that is a dangling link and a
    // journal without its partner must go, while a marker with contents must stay.
    const QString tyhja = company + "kesken_laskuntallennus_1.tmp";
    const QString linkki = company + "kesken_laskuntallennus_2.tmp";
    const QString elava = company + "kesken_laskuntallennus_3.tmp";
    const QString orpo = company + "kausi.qas-mj0A1B2C93F";
    writeBytes(tyhja, {});
    // The link's target does not exist. QFileInfo::exists follows links and would report false
    // even with the link in place, so the check below asks isSymLink.
    ASSERT_EQ(::symlink("/nonexistent/velmor", QFile::encodeName(linkki).constData()), 0);
    writeBytes(elava, "12\r\ntoinen-kone 77\r\n");
    // The name and contents follow SQLite's super-journal, which lists the journals of one commit,
    // each ended by a zero byte. The journal named here is never created, so nothing depends on
    // this file any more.
    writeBytes(orpo, QFile::encodeName(company + "kausi.qas-journal") + '\0');
    for (const QString &f : {tyhja, elava, orpo}) {
        // Access and modification times are set an hour back so that the files do not look freshly
        // written. The link is left out of the loop because utime follows it and would fail on the
        // missing target.
        const struct utimbuf ajat{::time(nullptr) - 3600, ::time(nullptr) - 3600};
        ASSERT_EQ(::utime(QFile::encodeName(f).constData(), &ajat), 0);
    }

    frmYritykset *list = frmYritykset::nayta();
    list->cmdSiirryYritykseen->click();

    EXPECT_EQ(QmvAloitus::gTyoHakemisto, company);
    EXPECT_FALSE(QFileInfo::exists(tyhja));
    EXPECT_FALSE(QFileInfo(linkki).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(orpo));
    // This marker is as old as the swept ones and differs by its contents, so age alone must not
    // be a reason to delete.
    EXPECT_EQ(readBytes(elava), "12\r\ntoinen-kone 77\r\n");
}

TEST_F(EnterCompany, MovedPathsPointToTheSameFilesInTheCompanyFolder)
{
    // Only files present here can be repair targets. tuote.wtk is missing on purpose, and
    // Kuitti.LOM differs in case from the name in the settings.
    for (const char *f : {"asiakas.wak", "lasku.lom", "tiliote.txt", "Kuitti.LOM"})
        writeBytes(company + f, "x");
    // A stale path is replaced only if its file name is found in the company folder: ASIAKKAAT is,
    // TUOTTEET is not and keeps its old path. LOMAKESOVITUS is already relative and stays. TILIOTE
    // stays although tiliote.txt exists, because in this file that key is not among the repaired
    // ones.
    const QByteArray perus = lines({
        "NIMI = Firma Öy",
        "ASIAKKAAT = C:\\velmor\\vanha firma\\asiakas.wak",
        "TUOTTEET = D:\\ei\\missään\\tuote.wtk",
        "LOMAKESOVITUS = lasku.lom",
        "KUITTISOVITUS = /vanha/paikka/kuitti.lom",
        "TILIOTE = C:\\velmor\\tiliote.txt",
        "PANKKI = Nordea",
    });
    writeBytes(company + "perus.oma", perus);
    // The same TILIOTE key is repaired in this file, so which keys count as paths depends on the
    // file they are in.
    writeBytes(company + "RSPERUS.OMA", lines({"TILIOTE = C:\\vanha\\tiliote.txt", "PERINTÄTEKSTI1 = periaika.txt"}));
    // The search ignores case, and the repaired path takes the spelling on disk: ASIAKAS.WAK
    // becomes asiakas.wak.
    writeBytes(company + "perus2.oma", lines({"txtAsiakaskortisto = x:\\toinen\\ASIAKAS.WAK", "txtNimi = Firma"}));

    yrityksenAvaus::tarkistaHakemistopolut(company);

    // The temporary byte arrays behind constData() live until the end of the whole expression, so
    // the pointers are valid while lines() reads them. Storing such a pointer in a variable first
    // would leave it dangling.
    EXPECT_EQ(readBytes(company + "perus.oma"), lines({
                                                    "NIMI = Firma Öy",
                                                    ("ASIAKKAAT = " + company + "asiakas.wak").toUtf8().constData(),
                                                    "TUOTTEET = D:\\ei\\missään\\tuote.wtk",
                                                    "LOMAKESOVITUS = lasku.lom",
                                                    ("KUITTISOVITUS = " + company + "Kuitti.LOM").toUtf8().constData(),
                                                    "TILIOTE = C:\\velmor\\tiliote.txt",
                                                    "PANKKI = Nordea",
                                                }));
    EXPECT_EQ(readBytes(company + "RSPERUS.OMA"),
              lines({("TILIOTE = " + company + "tiliote.txt").toUtf8().constData(), "PERINTÄTEKSTI1 = periaika.txt"}));
    EXPECT_EQ(readBytes(company + "perus2.oma"),
              lines({("txtAsiakaskortisto = " + company + "asiakas.wak").toUtf8().constData(), "txtNimi = Firma"}));
    // The work files are gone: each was renamed over its settings file.
    EXPECT_EQ(QDir(company).entryList({"*.TMP", ".*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(EnterCompany, FileWithNothingToRepairIsNotRewritten)
{
    writeBytes(company + "lasku.lom", "x");
    // No line gives cause for a repair: a relative name, a file found nowhere and an empty value.
    // The blank line and the last line without a line end would show up a rewrite that tidied the
    // text.
    const QByteArray perus = lines({"LOMAKESOVITUS = lasku.lom", "TUOTTEET = C:\\ei\\ole\\tuote.wtk", "ASIAKKAAT = "})
                             + "\r\nLOPPU = ilman rivinvaihtoa";
    writeBytes(company + "perus.oma", perus);
    // A repair renames a work file over the settings file, which gives it a new inode. Comparing
    // inodes therefore reveals a rewrite even when the bytes come out the same.
    const auto inode = [&] {
        struct stat st {};
        ::stat(QFile::encodeName(company + "perus.oma").constData(), &st);
        return st.st_ino;
    };
    const auto before = inode();

    yrityksenAvaus::tarkistaHakemistopolut(company);

    EXPECT_EQ(readBytes(company + "perus.oma"), perus);
    EXPECT_EQ(inode(), before);
}

// A company copied to another folder keeps the original's absolute register paths: entering the
// copy asks, for each register that both folders hold, whether to use its own, and logs the
// choice; a register in a shared folder that is no company's stays.
TEST_F(EnterCompany, ACopiedCompanyIsAskedToUseItsOwnRegistersNotTheOriginals)
{
    // The original's files and the copy's get different contents, so a register overwritten from
    // the wrong folder would show.
    for (const char *f : {"asiakas.wak", "tuote.wtk"})
        writeBytes(company + f, "alkuperäinen");
    // This folder gets no settings file, so it is not a company. The copy has its own lasku.lom as
    // well, which shows that a local file of the same name is not enough to raise the question.
    const QString yhteinen = root + QStringLiteral("/yhteiset/");
    QDir().mkpath(yhteinen);
    writeBytes(yhteinen + "lasku.lom", "yhteinen");
    const QString kopio = makeCompany("Kopio", {{"NIMI", "Kopio Oy"},
                                                {"ASIAKKAAT", company + "asiakas.wak"},
                                                {"TUOTTEET", company + "tuote.wtk"},
                                                {"LOMAKESOVITUS", yhteinen + "lasku.lom"}}) + u'/';
    for (const char *f : {"asiakas.wak", "tuote.wtk", "lasku.lom"})
        writeBytes(kopio + f, "kopio");

    namespace hook = platform::forms::testhook;
    hook::clearShown();
    // Answers are used up in the order the questions come, here ASIAKKAAT before TUOTTEET.
    hook::queueMsgBoxAnswer(platform::forms::vbYes);  // the customers: its own
    hook::queueMsgBoxAnswer(platform::forms::vbNo);   // the products: kept
    yrityksenAvaus::tarkistaHakemistopolut(kopio);

    // Three registers lie outside the copy but only two are asked about, as the shared one raises
    // no question. The assertion also guards the indexing below.
    ASSERT_EQ(hook::shown().size(), 2);
    EXPECT_EQ(hook::shown()[0].title, QStringLiteral("Rekisteri toisen yrityksen kansiossa"));
    EXPECT_TRUE(hook::shown()[0].text.startsWith(QStringLiteral("Rekisteri ASIAKKAAT on toisen yrityksen kansiossa:\n") +
                                                 company + QStringLiteral("asiakas.wak")));
    const QString perus = QString::fromUtf8(readBytes(kopio + "perus.oma"));
    EXPECT_TRUE(perus.contains(QStringLiteral("ASIAKKAAT = ") + kopio + QStringLiteral("asiakas.wak"))) << perus.toStdString();
    EXPECT_TRUE(perus.contains(company + QStringLiteral("tuote.wtk"))) << perus.toStdString();
    EXPECT_TRUE(perus.contains(yhteinen + QStringLiteral("lasku.lom"))) << perus.toStdString();
    const QString loki = platform::text::decode(readBytes(kopio + "rekisteripolut.txt"), platform::text::Codec::Ansi);
    EXPECT_TRUE(loki.contains(QStringLiteral("ASIAKKAAT: ") + company + QStringLiteral("asiakas.wak -> ") + kopio +
                              QStringLiteral("asiakas.wak  (oma valittu)")))
        << loki.toStdString();
    // A refusal is logged too. The path after the arrow is then the one that was offered, not the
    // one in use.
    EXPECT_TRUE(loki.contains(QStringLiteral("TUOTTEET: ") + company + QStringLiteral("tuote.wtk -> ") + kopio +
                              QStringLiteral("tuote.wtk  (toisen yrityksen pidetty)")));
    // The original is as it was.
    EXPECT_EQ(readBytes(company + "asiakas.wak"), "alkuperäinen");
    EXPECT_FALSE(QFileInfo::exists(company + "rekisteripolut.txt"));

    // Entering the copy again asks only about the register kept in the other folder.
    hook::clearShown();
    // ASIAKKAAT now points into the copy itself and is settled. The earlier No for TUOTTEET is not
    // remembered, so the question returns and can be answered differently.
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    yrityksenAvaus::tarkistaHakemistopolut(kopio);
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_TRUE(hook::shown()[0].text.startsWith(QStringLiteral("Rekisteri TUOTTEET")));
    EXPECT_TRUE(QString::fromUtf8(readBytes(kopio + "perus.oma")).contains(QStringLiteral("TUOTTEET = ") + kopio + QStringLiteral("tuote.wtk")));
}

}  // namespace

namespace {

// The copy chosen in the company list and entered: from then on the program's registers are the
// copy's own, and the original company's files stay as they were.
TEST_F(EnterCompany, ACopiedCompanyEnteredFromTheListUsesOnlyItsOwnRegisters)
{
    for (const char *f : {"asiakas.wak", "tuote.wtk"})
        writeBytes(company + f, "alkuperäinen");
    const QString kopio = makeCompany("Kopio", {{"NIMI", "Kopio Oy"},
                                                {"ASIAKKAAT", company + "asiakas.wak"},
                                                {"TUOTTEET", company + "tuote.wtk"}}) + u'/';
    for (const char *f : {"asiakas.wak", "tuote.wtk"})
        writeBytes(kopio + f, "kopio");

    frmYritykset *list = frmYritykset::nayta();
    // The row is looked up by name so that the test does not depend on the list's sort order; -1
    // means not found and stops the test.
    int rivi = -1;
    for (int r = 0; r < list->grdYritykset->model()->rowCount(); ++r)
        if (list->grdYritykset->Text(r, 0) == QStringLiteral("Kopio Oy"))
            rivi = r;
    ASSERT_GE(rivi, 0);
    list->grdYritykset->setRow(rivi);
    ASSERT_EQ(list->valittuNimi(), QStringLiteral("Kopio Oy"));
    namespace hook = platform::forms::testhook;
    // One answer for each of the two registers. That none is left afterwards proves that entering
    // from the list asks both questions.
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    list->cmdSiirryYritykseen->click();
    EXPECT_EQ(hook::pendingAnswers(), 0);

    EXPECT_EQ(QmvAloitus::gTyoHakemisto, kopio);
    // This asks the running program for its register paths, so it also covers the settings being
    // read after the repair and not before it.
    EXPECT_EQ(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")), kopio + QStringLiteral("asiakas.wak"));
    EXPECT_EQ(QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")), kopio + QStringLiteral("tuote.wtk"));
    for (const char *f : {"asiakas.wak", "tuote.wtk"})
        EXPECT_EQ(readBytes(company + f), "alkuperäinen") << f;
    EXPECT_FALSE(QFileInfo::exists(company + "rekisteripolut.txt"));
}

}  // namespace
