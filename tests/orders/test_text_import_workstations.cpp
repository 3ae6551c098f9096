// Two workstations importing order files into one company at once. Each import is a child process
// of this test program (the case TextImportChild.Tilaukset run again with the company folder and
// the file in its environment), with its own entry window.
#include "text_import_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>

namespace {

using Tekstituonti::Laji;

const char *const kTiedosto = "VELMOR_TUONTI_TIEDOSTO";

// One workstation's import: the order file named in the environment; its closing message is left
// beside the file, in "<file>.tulos".
using TextImportChild = TextImportFixture;

TEST_F(TextImportChild, Tilaukset)
{
    if (!qEnvironmentVariableIsSet(kYritys))
        GTEST_SKIP() << "a run of the workstation test";
    const QString polku = qEnvironmentVariable(kTiedosto);
    const QStringList viestit = tuo(Laji::Tilaus, polku);
    ASSERT_EQ(viestit.size(), 1);
    writeBytes(polku + QStringLiteral(".tulos"), viestit[0].toUtf8());
}

class TextImportWorkstations : public TextImportFixture {
protected:
    void SetUp() override
    {
        TextImportFixture::SetUp();
        if (qEnvironmentVariableIsSet(kYritys))
            GTEST_SKIP();
        asiakas({{QStringLiteral("Numero"), QStringLiteral("7")}, {QStringLiteral("Nimi"), QStringLiteral("Asiakas 7")}});
        // This process only prepares and checks: it holds no register open while the runs work.
        suljeIkkunat();
        window.reset();
    }

    // An order file: orders numbered `numerot` (an empty one takes the next free number), each of
    // customer 7 with a look-up row.
    QString tilaukset(const char *nimi, const QStringList &numerot)
    {
        QStringList f{QStringLiteral("tilaus versio 1.2"), QStringLiteral("*")};
        for (const QString &n : numerot)
            f << otsikolla(n, asiakirja(asiakasLohko({}, QStringLiteral("7")), haettava(QStringLiteral("A1"), QStringLiteral("1"))));
        return tiedosto(ansi(f), nimi);
    }

    QProcess *ajo(const QString &tiedosto)
    {
        auto *p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kYritys), company);
        env.insert(QString::fromLatin1(kTiedosto), tiedosto);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TextImportChild.Tilaukset")});
        return p;
    }
    static int odota(QProcess *p)
    {
        const bool loppui = p->waitForFinished(300000);
        if (loppui && p->exitCode() != 0)
            std::fprintf(stderr, "%s\n", p->readAllStandardOutput().constData());
        const int tulos = loppui && p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
        if (!loppui)
            p->kill(), p->waitForFinished();
        delete p;
        return tulos;
    }
};

TEST_F(TextImportWorkstations, NoOrderNumberIsStoredTwiceAndEachSkippedOrderIsNamed)
{
    QStringList numerot, numerottomat;
    for (int i = 1; i <= 25; ++i)
        numerot << QString::number(i);
    for (int i = 0; i < 10; ++i)
        numerottomat << QString();
    const QString eka = tilaukset("eka.txt", numerot + numerottomat);
    const QString toka = tilaukset("toka.txt", numerottomat + numerot);
    QProcess *a = ajo(eka);
    QProcess *b = ajo(toka);
    EXPECT_EQ(odota(a), 0);
    EXPECT_EQ(odota(b), 0);

    const QStringList tallessa =
        tekstit(database, QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot ORDER BY Val(Laskuntunniste)"));
    EXPECT_EQ(QSet<QString>(tallessa.begin(), tallessa.end()).size(), tallessa.size());
    // What each run says it saved and skipped adds up to its file and to what is stored.
    const QRegularExpression tallennettiin(QStringLiteral("^Tallennettiin (\\d+) tilausta\\."));
    const QRegularExpression ohitettu(QStringLiteral("^Tilaus (\\d+) \\(tiedoston rivi \\d+\\): numero on jo tallennettu"),
                                      QRegularExpression::MultilineOption);
    int tallennettuja = 0;
    for (const QString &t : {eka, toka}) {
        const QString viesti = QString::fromUtf8(readBytes(t + QStringLiteral(".tulos")));
        SCOPED_TRACE(viesti.toStdString());
        const auto m = tallennettiin.match(viesti);
        ASSERT_TRUE(m.hasMatch());
        int ohitettuja = 0;
        for (auto it = ohitettu.globalMatch(viesti); it.hasNext(); ++ohitettuja)
            EXPECT_TRUE(tallessa.contains(it.next().captured(1)));
        EXPECT_EQ(m.captured(1).toInt() + ohitettuja, 35);
        EXPECT_EQ(viesti.count(QStringLiteral("(tiedoston rivi")), ohitettuja);
        tallennettuja += m.captured(1).toInt();
    }
    EXPECT_EQ(tallessa.size(), tallennettuja);
    for (const QString &n : numerot)
        EXPECT_TRUE(tallessa.contains(n)) << n.toStdString();
}

}  // namespace
