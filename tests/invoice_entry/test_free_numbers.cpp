// The free-number search, the save markers and the number checks asked before saving.
#include "saving_fixture.h"

#include "documents/saving/free_numbers.h"
#include "documents/saving/number_checks.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <unistd.h>
#include <ctime>
#include <optional>
#include <utime.h>

using namespace LsGlobaalit;
using namespace LsLaskunSyotto;

namespace {

// Adds one helper to the saving fixture, whose company folder, database path and UserDataOts1
// fields the tests below share. The production functions take much of their input from that shared
// state, so each case sets the table rows, the marker files and the number field before it asks
// anything.
class FreeNumbers : public SavingFixture {
protected:
    // Writes a marker by hand into a chosen slot. Tallennusmerkki would always put this process on
    // the owner line, so markers of other hosts, of dead processes or with no owner at all can
    // only be made this way.
    void merkki(int paikka, const QByteArray &sisalto)
    {
        writeBytes(company + QStringLiteral("kesken_laskuntallennus_%1.tmp").arg(paikka), sisalto);
    }
};

TEST_F(FreeNumbers, SearchSkipsStoredNumbersAndMarkersOfItsOwnSeries)
{
    // The starting number is itself a candidate, and the first one that is neither stored nor held
    // by a marker wins. From 5 with 5, 6 and 8 stored, the result is 7 and the 8 is not reached.
    // From 12K with 12K and 13K stored and 14K marked, it is 15K.
    const struct {
        QStringList stored;
        QList<QByteArray> markers;
        const char *from, *expected;
    } cases[] = {
        {{"5", "6", "8"}, {}, "5", "7"},
        {{"5"}, {"6\r\n"}, "5", "7"},
        {{"7"}, {"4\r\n"}, "4", "5"},
        {{}, {"1\r\n"}, "1", "2"},
        {{}, {"12K\r\n"}, "12", "12"},    // a receipt's marker does not hold an invoice number
        {{"12K"}, {}, "12", "12"},
        {{"0012"}, {}, "12", "13"},       // stored "0012" is 12
        {{"12"}, {"12\r\n"}, "12K", "12K"},
        {{"12K", "13K"}, {"14K\r\n"}, "12K", "15K"},
    };
    for (const auto &c : cases) {
        // Both sources of taken numbers are emptied before each case, since a row or marker left
        // by the previous one would push the result further up.
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
        db.Close();
        for (const QString &m : tallennusmerkit())
            QFile::remove(m);
        tallennetut(c.stored);
        int paikka = 0;
        for (const QByteArray &m : c.markers)
            merkki(++paikka, m);
        const QString from = QString::fromLatin1(c.from);
        // The last letter picks the series. The receipt search answers with text that keeps its K,
        // the invoice search with a plain number, so the latter is turned into text for one common
        // comparison.
        const QString tulos = from.endsWith(u'K') ? VerkossakinVapaaKuitinnumero(from)
                                                  : QString::number(VerkossakinVapaaLaskunnumero(from));
        EXPECT_EQ(tulos, QString::fromLatin1(c.expected)) << c.from << " " << c.stored.join(u',').toStdString();
    }
}

TEST_F(FreeNumbers, MarkersAreReservationsOfTheirOwnersOnly)
{
    {
        // The inner block sets the lifetime of both markers: their files exist until its closing
        // brace, and the later half of the test needs the slots empty again.
        Tallennusmerkki oma(QStringLiteral("15"));
        EXPECT_TRUE(oma.polku().endsWith(QStringLiteral("kesken_laskuntallennus_1.tmp")));
        // The first line holds the reserved number, the second the host and process id. The owner
        // line is what lets a later reader tell a running save from one that died.
        const QByteArray sisalto = readBytes(oma.polku());
        EXPECT_EQ(sisalto, "15\r\n" + QSysInfo::machineHostName().toLatin1() + ' ' +
                               QByteArray::number(QCoreApplication::applicationPid()) + "\r\n");
        Tallennusmerkki toinen(QStringLiteral("16"));  // the next free slot
        EXPECT_TRUE(toinen.polku().endsWith(QStringLiteral("kesken_laskuntallennus_2.tmp")));

        // Field (0, 1) holds the number about to be saved, and the path argument names the marker
        // to leave out. With the path of the first marker only 16 remains, so 15 is free; with the
        // path of the second, the first one's 15 counts as taken.
        UserDataOts1(0, 1) = QStringLiteral("15");
        EXPECT_FALSE(LaskunnumeroJoKaytossa(false, false, oma.polku()));  // the own marker
        EXPECT_TRUE(LaskunnumeroJoKaytossa(false, false, toinen.polku()));
        EXPECT_FALSE(LaskunnumeroJoKaytossa(true, false, QString()));      // a batch reads no markers
        EXPECT_FALSE(LaskunnumeroJoKaytossa(false, true, toinen.polku()));  // collective invoicing checks nothing
        UserDataOts1(0, 1) = QStringLiteral("15K");
        EXPECT_FALSE(LaskunnumeroJoKaytossa(false, false, toinen.polku()));
    }
    EXPECT_TRUE(merkit().isEmpty());  // gone with their owners

    // A marker of a process of this host that no longer runs (a pid above the kernel's limit) was left
    // by a crash: removed and logged.
    merkki(1, "20\r\n" + QSysInfo::machineHostName().toLatin1() + ' ' + QByteArray::number(4194304 + 7) + "\r\n");
    merkki(2, "21\r\nmuu-kone 1\r\n");  // another host: kept
    merkki(3, "22\r\n");                 // no owner line: kept
    // No sweep is called explicitly here: slot 1 has to be gone as a result of reading the
    // numbers, so this line must stay ahead of the directory check.
    EXPECT_EQ(tallennusmerkkienNumerot(), QStringList({QStringLiteral("21"), QStringLiteral("22")}));
    EXPECT_EQ(merkit(), QStringList({QStringLiteral("kesken_laskuntallennus_2.tmp"),
                                     QStringLiteral("kesken_laskuntallennus_3.tmp")}));
    EXPECT_TRUE(logText().contains(QStringLiteral("kesken_laskuntallennus_1.tmp (numero 20)")));
}

TEST_F(FreeNumbers, CrashLeftoversUnderMarkerNamesAreSweptAndLiveMarkersKept)
{
    const auto nimi = [](int paikka) { return QStringLiteral("kesken_laskuntallennus_%1.tmp").arg(paikka); };
    // Sets both file times two minutes back. An ASSERT returns only from this lambda, so a failure
    // is recorded but the test itself goes on. As utime follows links, use it on plain files only.
    const auto vanhaksi = [&](int paikka) {
        const struct utimbuf ajat{::time(nullptr) - 120, ::time(nullptr) - 120};
        ASSERT_EQ(::utime(QFile::encodeName(company + nimi(paikka)).constData(), &ajat), 0);
    };
    const QString kohde = company + QStringLiteral("poissa.txt");
    // 1: a link to nothing; 2: a link to a file, which stays; 3: empty and old; 4: empty and new
    // (its save may be about to write it); 5: another workstation's marker, however old.
    ASSERT_EQ(::symlink(QFile::encodeName(kohde).constData(), QFile::encodeName(company + nimi(1)).constData()), 0);
    // The content would pass for an ownerless marker, a kind that is kept elsewhere. Slot 2 is
    // still swept, so being a link decides, not what can be read through it.
    writeBytes(company + QStringLiteral("pidettava.txt"), "9\r\n");
    ASSERT_EQ(::symlink(QFile::encodeName(company + QStringLiteral("pidettava.txt")).constData(),
                        QFile::encodeName(company + nimi(2)).constData()),
              0);
    merkki(3, {});
    vanhaksi(3);
    merkki(4, {});
    // Aged exactly like the empty file in slot 3, which shows that age alone does not condemn a
    // marker that names an owner on another host.
    merkki(5, "42\r\ntoinen-kone 123\r\n");
    vanhaksi(5);

    EXPECT_EQ(siivoaTallennusmerkit(), QStringList({nimi(1), nimi(2), nimi(3)}));
    // QDir::System is needed because Qt lists a broken link under that filter. Without it, a link
    // left behind in slot 1 would go unnoticed.
    QStringList jaljella = QDir(company).entryList({QStringLiteral("kesken_*")}, QDir::Files | QDir::System);
    EXPECT_EQ(jaljella, QStringList({nimi(4), nimi(5)}));
    EXPECT_FALSE(QFile::exists(kohde));
    EXPECT_EQ(readBytes(company + QStringLiteral("pidettava.txt")), "9\r\n");
}

TEST_F(FreeNumbers, ALinkInAMarkersPlaceDoesNotBlockTheSave)
{
    const QString linkki = company + QStringLiteral("kesken_laskuntallennus_1.tmp");
    // QFile::exists follows links and would report this name as absent, although the directory
    // entry is there and the name cannot be created anew.
    ASSERT_EQ(::symlink("/nonexistent/velmor", QFile::encodeName(linkki).constData()), 0);
    // The optional lets the constructor run inside the no-throw check while the marker outlives
    // that statement and can be examined afterwards.
    std::optional<Tallennusmerkki> merkki;
    ASSERT_NO_THROW(merkki.emplace(QStringLiteral("7")));
    EXPECT_EQ(merkki->polku(), company + QStringLiteral("kesken_laskuntallennus_2.tmp"));
    // The constructor passes over the occupied slot and leaves the link where it was.
    EXPECT_TRUE(QFileInfo(linkki).isSymLink());
}

TEST_F(FreeNumbers, NumberInUseComparesTheWholeText)
{
    // Unlike the free-number search, which takes a stored "0012" as 12, this check does not match
    // 13 with a stored "0013".
    tallennetut({QStringLiteral("12"), QStringLiteral("0013")});
    const struct {
        const char *numero;
        bool kaytossa;
    } cases[] = {{"12", true}, {"12K", false}, {"13", false}, {"0013", true}};
    for (const auto &c : cases) {
        UserDataOts1(0, 1) = QString::fromLatin1(c.numero);
        EXPECT_EQ(LaskunnumeroJoKaytossa(false, false, QString()), c.kaytossa) << c.numero;
    }
}

TEST_F(FreeNumbers, SkippedNumbersAreAskedInTheWordingOfTheSeries)
{
    // The 40 shows that only numbers below the one being saved count: for 12 the question names
    // 10. With 6K as the highest receipt, 7K follows directly and 8K leaves a gap.
    tallennetut({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                 QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                 QStringLiteral("40"), QStringLiteral("6K")});
    const struct {
        const char *numero;
        // The answer is queued only when a question is expected, so that no unused answer is left
        // for a later case.
        int vastaus;  // 0: no question
        bool peruttu;
        const char *teksti;
    } cases[] = {
        {"11", 0, false, nullptr},
        {"1", 0, false, nullptr},
        {"12", platform::forms::vbYes, false,
         "Välistä on jäänyt laskunnumeroita käyttämättä.\nSuurin aiemmin käytetty laskunnumero on 10\n"
         "Tallennetaanko silti laskunnumerolla 12 ?"},
        {"12", platform::forms::vbNo, true, nullptr},
        {"8K", platform::forms::vbNo, true,
         "Välistä on jäänyt kuitinnnumeroita käyttämättä.\nSuurin aiemmin käytetty kuitinnumero on 6K\n"
         "Tallennetaanko silti kuitinnumerolla 8K ?"},
        {"7K", 0, false, nullptr},
        {"A12", 0, false, nullptr},
    };
    for (const auto &c : cases) {
        hook::clearShown();
        UserDataOts1(0, 1) = QString::fromLatin1(c.numero);
        if (c.vastaus)
            hook::queueMsgBoxAnswer(c.vastaus);
        // True means the user declined and the save must stop; false means go on, whether the user
        // agreed or nothing was asked.
        EXPECT_EQ(LaskunnumeroHypannyt(false, false), c.peruttu) << c.numero;
        EXPECT_EQ(hook::shown().size(), c.vastaus ? 1 : 0) << c.numero;
        if (c.teksti) {
            EXPECT_EQ(hook::lastShown().text, QString::fromUtf8(c.teksti));
            // The second button is No, so pressing Enter without reading does not accept the gap.
            EXPECT_EQ(hook::lastShown().style, platform::forms::vbYesNo + platform::forms::vbDefaultButton2);
        }
    }
    // Batch runs and collective invoicing ask nothing.
    UserDataOts1(0, 1) = QStringLiteral("30");
    // In an ordinary save 30 would leave a gap after 10, so it is the flags that keep these two
    // calls silent.
    EXPECT_FALSE(LaskunnumeroHypannyt(true, false));
    EXPECT_FALSE(LaskunnumeroHypannyt(false, true));
    // The first invoice of an empty database asks nothing.
    auto db = platform::dao::Database::open(database);
    db.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
    db.Close();
    UserDataOts1(0, 1) = QStringLiteral("500");
    EXPECT_FALSE(LaskunnumeroHypannyt(false, false));
}

// The gap question names the number a look at every row names: the largest value Val reads below
// the number, of the same series (a last letter "K" in any case), the first stored of that value.
TEST_F(FreeNumbers, GapQuestionNamesWhatAScanOfEveryRowNames)
{
    // Val skips blanks, stops at the first character it cannot use and understands hexadecimal and
    // exponents: "1 6" is 16, "&H14" is 20, "1e1" is 10. Three rows share the value 12, which
    // makes the order of storing matter.
    tallennetut({QStringLiteral("A12"), QStringLiteral("0012"), QStringLiteral("12a"), QStringLiteral("12"),
                 QStringLiteral(" 15"), QStringLiteral("1 6"), QStringLiteral("16.5"), QStringLiteral("&H14"),
                 QStringLiteral("17k"), QStringLiteral("3K"), QStringLiteral("-4"), QStringLiteral(""),
                 QStringLiteral("1e1"), QStringLiteral("30"), QStringLiteral("30")});
    // The slow reference answer. The series condition appears in both the outer and the inner
    // query, each with its own placeholder, hence the value bound twice. For 14 the largest value
    // below is 12 and the first row holding it is "0012"; for 19K it is "17k".
    auto kaikkiaLukien = [&](const QString &numero) {
        const bool kuitti = numero.endsWith(u'K');
        const QString sarja = QStringLiteral(" FROM Laskuotsikot WHERE Right([Laskunnumero],1) ") +
                              (kuitti ? QStringLiteral("= 'K'") : QStringLiteral("<> 'K'")) +
                              QStringLiteral(" AND Val([Laskunnumero]) < ?");
        const double arvo = Val(numero);
        const QStringList t = tekstit(QStringLiteral("SELECT TOP 1 Laskunnumero") + sarja +
                                          QStringLiteral(" AND Val([Laskunnumero]) = (SELECT Max(Val([Laskunnumero]))") +
                                          sarja + u')',
                                      {arvo, arvo});
        return t.value(0);
    };
    for (const char *numero : {"10", "12", "13", "14", "16", "17", "18", "21", "40", "5K", "19K", "2", "11"}) {
        hook::clearShown();
        // Whether a number leads to a question is not known beforehand, so one answer is kept
        // ready. If it goes unused it serves the next number, and answers do not pile up.
        if (hook::pendingAnswers() == 0)
            hook::queueMsgBoxAnswer(platform::forms::vbYes);
        UserDataOts1(0, 1) = QString::fromLatin1(numero);
        LaskunnumeroHypannyt(false, false);
        const QString odotettu = kaikkiaLukien(QString::fromLatin1(numero));
        if (hook::shown().isEmpty())
            continue;
        const QString teksti = hook::lastShown().text;
        // Takes the second line of the message and keeps what follows the first " on ", so "Suurin
        // aiemmin käytetty laskunnumero on 10" gives "10".
        const QString suurin = teksti.section(u'\n', 1, 1).section(QStringLiteral(" on "), 1);
        EXPECT_EQ(suurin, odotettu) << numero;
    }
    // The cases above do ask (so the comparison is not empty).
    UserDataOts1(0, 1) = QStringLiteral("40");
    hook::clearShown();
    if (hook::pendingAnswers() == 0)
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
    LaskunnumeroHypannyt(false, false);
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("laskunnumero on 30\n")));
}

TEST_F(FreeNumbers, NumbersHeldBySavesInProgressElsewhereAreNoGap)
{
    tallennetut({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                 QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                 QStringLiteral("6K")});
    const QByteArray kone = QSysInfo::machineHostName().toLatin1();
    // The parent process outlives the test in normal use and has a different id from this one, so
    // its marker looks like a live save by someone else on the same host.
    const QByteArray elossa = kone + ' ' + QByteArray::number(qint64(::getppid()));  // a process that runs
    const QByteArray kuollut = kone + ' ' + QByteArray::number(4194304 + 7);          // one that cannot
    // A gap is excused only if every missing number is held. For 13 after a stored 10, markers for
    // 11 and 12 suffice in either slot order, while 11 alone leaves 12 open and the question
    // comes.
    const struct {
        const char *numero;
        QList<QByteArray> markers;
        bool kysytaan;
    } cases[] = {
        {"12", {"11\r\n" + elossa + "\r\n"}, false},
        {"13", {"12\r\n" + elossa + "\r\n", "11\r\n" + elossa + "\r\n"}, false},
        {"12", {"11\r\nmuu-kone 1\r\n"}, false},  // another host's save: held
        {"8K", {"7K\r\n" + elossa + "\r\n"}, false},
        {"12", {"11\r\n" + kuollut + "\r\n"}, true},  // left by a crash: the gap is real
        {"13", {"11\r\n" + elossa + "\r\n"}, true},    // 12 is held by nobody
        {"12", {"11K\r\n" + elossa + "\r\n"}, true},   // a receipt does not hold invoice 11
        {"12", {}, true},
    };
    for (const auto &c : cases) {
        // Only the markers are reset between cases; the stored rows are the same for all of them.
        for (const QString &m : tallennusmerkit())
            QFile::remove(m);
        int paikka = 0;
        for (const QByteArray &m : c.markers)
            merkki(++paikka, m);
        hook::clearShown();
        UserDataOts1(0, 1) = QString::fromLatin1(c.numero);
        // The answer is always No, which makes the function return true. One flag can therefore
        // state both the expected result and whether a question appears.
        if (c.kysytaan)
            hook::queueMsgBoxAnswer(platform::forms::vbNo);
        EXPECT_EQ(LaskunnumeroHypannyt(false, false), c.kysytaan) << c.numero << " " << c.markers.value(0).constData();
        EXPECT_EQ(hook::shown().size(), c.kysytaan ? 1 : 0) << c.numero;
        if (c.kysytaan)
            EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Välistä on jäänyt"))) << c.numero;
    }
}

}  // namespace
