// Collective invoicing that is killed midway, and two workstations running "Kaikki" over the same
// notes at once. Each run is a child process of this test program (the case CollectiveChild.Kaikki
// run again with the company folder in its environment), so that it has its own entry window and
// can be killed with SIGKILL like a workstation that loses its power.
#include "collective_fixture.h"

#include "documents/document/arithmetic_globals.h"

#include <QCoreApplication>
#include <cstdio>

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <csignal>
#include <random>
#include <unistd.h>

namespace {

const char *const kYritys = "VELMOR_KERAILY_YRITYS";
const char *const kTappo = "VELMOR_KERAILY_TAPPO";

// One workstation's run: "Kaikki" over the notes of the company named in the environment, killed
// at the save step named there (every writer of every invoice counts; 0: never).
using CollectiveChild = CollectiveFixture;

TEST_F(CollectiveChild, Kaikki)
{
    if (!qEnvironmentVariableIsSet(kYritys))
        GTEST_SKIP() << "a run of the workstation tests";
    const int tappo = qEnvironmentVariableIntValue(kTappo);
    int askelia = 0;
    window->tallennuksenKoe = [&](const QString &) {
        if (tappo > 0 && ++askelia == tappo)
            ::kill(::getpid(), SIGKILL);
    };
    hook::Scope vastaukset;
    // The other workstation may have invoiced every note before this one reads them: then the run
    // says so and asks nothing more. Otherwise its question, surcharges and closing message follow.
    hook::queueMsgBoxAnswer([](const hook::Shown &kysymys) {
        if (kysymys.text == QStringLiteral("Ei lähetteitä."))
            return int(platform::forms::vbOK);
        hook::queueModal<frmLaskutuslisa>([](frmLaskutuslisa &d) { d.cmdOK->click(); });
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        return int(platform::forms::vbYes);
    });
    window->mnuTiedostoKerailylaskuta->trigger();
    const QString viesti = hook::lastShown().text;
    EXPECT_TRUE(viesti.startsWith(QStringLiteral("Laskut on tallennettu.")) || viesti == QStringLiteral("Ei lähetteitä."))
        << viesti.toStdString();
}

class CollectiveWorkstations : public CollectiveFixture {
protected:
    void SetUp() override
    {
        CollectiveFixture::SetUp();
        if (qEnvironmentVariableIsSet(kYritys))
            GTEST_SKIP();
        // This process only prepares and checks: it holds no register open while the runs work.
        suljeIkkunat();
        window.reset();
        tiedosto("tilahriv.oma", {QStringLiteral("chkTilausLaheteTuoterivi = 1")});
        // Totals to the cent: no rounding to five cents.
        asetukset({{QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("e")}});
    }

    // `asiakkaita` customers (from 1001, in the register) with `kullakin` notes each, numbered 1 …,
    // of one to three rows of whole cents; the notes' total in cents.
    qint64 lahetteita(int asiakkaita, int kullakin, unsigned siemen)
    {
        std::mt19937 arpa(siemen);
        qint64 senteissa = 0;
        int numero = 0;
        for (int a = 0; a < asiakkaita; ++a) {
            const QString asno = QString::number(1001 + a);
            asiakas({{QStringLiteral("Numero"), asno}, {QStringLiteral("Nimi"), QStringLiteral("Asiakas ") + asno}});
            for (int k = 0; k < kullakin; ++k) {
                Uusi u{QString::number(++numero), asno, {}, {}};
                const int rivit = 1 + int(arpa() % 3);
                for (int r = 0; r < rivit; ++r) {
                    const qint64 sentit = 100 + qint64(arpa() % 50000);
                    senteissa += sentit;
                    u.rivit << Rivi{r % 2 ? "A2" : "A1", double(1 + arpa() % 5), double(sentit) / 100};
                }
                lahete(u);
            }
        }
        return senteissa;
    }

    QProcess *ajo(int tappo)
    {
        auto *p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kYritys), company);
        env.insert(QString::fromLatin1(kTappo), QString::number(tappo));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CollectiveChild.Kaikki")});
        return p;
    }
    // Waits for the run (within the test's time limit); how it ended.
    static QString odota(QProcess *p)
    {
        const bool loppui = p->waitForFinished(300000);
        if (loppui && p->exitCode() != 0)
            std::fprintf(stderr, "%s\n", p->readAllStandardOutput().constData());
        const QString tulos = !loppui ? QStringLiteral("hung")
                              : p->exitStatus() == QProcess::CrashExit ? QStringLiteral("killed")
                                                                       : QStringLiteral("exit %1").arg(p->exitCode());
        if (!loppui)
            p->kill(), p->waitForFinished();
        delete p;
        return tulos;
    }

    // Every note on exactly one invoice (by its title row), none left, each invoice's total in cents
    // the sum of its notes', no invoice number, id or ledger id twice; the invoices' total.
    qint64 tarkista(int lahetteita)
    {
        EXPECT_TRUE(lahetteet().isEmpty());
        const QStringList numerot = tekstit(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"));
        EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), numerot.size());
        for (const char *sql : {"SELECT Laskuntunniste FROM Laskuotsikot", "SELECT Reskontratunniste FROM Reskontra"}) {
            const QStringList t = tekstit(QString::fromLatin1(sql));
            EXPECT_EQ(QSet<QString>(t.begin(), t.end()).size(), t.size()) << sql;
            EXPECT_EQ(t.size(), numerot.size()) << sql;
        }
        QMap<QString, int> kerrat;
        qint64 yhteensa = 0;
        const QRegularExpression otsikko(QStringLiteral("^Lähete (\\d+) / [^/]+ / ([\\d ]+),(\\d\\d) €$"));
        for (const QString &tunniste : tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot"))) {
            qint64 lahteista = 0;
            for (const QString &nimike :
                 tekstit(QStringLiteral("SELECT Nimike FROM Tuoterivit WHERE Laskuntunniste = ? AND Tuotenumero IS NULL"),
                         {tunniste})) {
                const auto m = otsikko.match(nimike);
                if (!m.hasMatch()) {
                    ADD_FAILURE() << nimike.toStdString();
                    continue;
                }
                ++kerrat[m.captured(1)];
                lahteista += QString(m.captured(2)).remove(u' ').toLongLong() * 100 + m.captured(3).toLongLong();
            }
            const qint64 laskulla = qRound64(
                tekstit(QStringLiteral("SELECT Loppusumma FROM Laskuotsikot WHERE Laskuntunniste = ?"), {tunniste})
                    .value(0)
                    .toDouble() *
                100);
            EXPECT_EQ(laskulla, lahteista) << tunniste.toStdString();
            yhteensa += laskulla;
        }
        EXPECT_EQ(kerrat.size(), lahetteita);
        for (auto it = kerrat.cbegin(); it != kerrat.cend(); ++it)
            EXPECT_EQ(it.value(), 1) << "Lähete " << it.key().toStdString();
        return yhteensa;
    }
};

TEST_F(CollectiveWorkstations, RunsKilledAtRandomPointsLeaveEveryNoteOnExactlyOneInvoiceOnceAnotherRunFinishes)
{
    const qint64 sentit = lahetteita(60, 5, 72);
    // Ten save steps an invoice, sixty invoices: each seed kills within the first ten invoices
    // left, at any step of one.
    for (unsigned siemen : {1u, 2u, 3u, 4u}) {
        std::mt19937 arpa(siemen);
        const int tappo = 1 + int(arpa() % 100);
        SCOPED_TRACE(tappo);
        EXPECT_EQ(odota(ajo(tappo)), QStringLiteral("killed"));
    }
    EXPECT_EQ(odota(ajo(0)), QStringLiteral("exit 0"));
    EXPECT_EQ(tarkista(300), sentit);
}

// Two runs over the same notes: a note the other run invoices between this run's reads of it is
// passed over, never an error. The runs may take any order: the second may begin when the first has
// invoiced every note (it then finds none), or both work side by side; each note is invoiced once.
TEST_F(CollectiveWorkstations, TwoRunsAtOnceInvoiceEachNoteOnce)
{
    const qint64 sentit = lahetteita(80, 5, 73);
    QProcess *eka = ajo(0);
    QProcess *toka = ajo(0);
    EXPECT_EQ(odota(eka), QStringLiteral("exit 0"));
    EXPECT_EQ(odota(toka), QStringLiteral("exit 0"));
    EXPECT_EQ(tarkista(400), sentit);
}

}  // namespace
