// A restore killed at any point (kill -9 of the process doing it): while the files are staged, at
// random, and after each rename of the swap. The next entry into the company leaves the set all old
// or all restored, nothing staged, and tells the user once.
#include "app/diskette_fixture.h"

#include "app/diskette_restore.h"
#include "company/restore_swap.h"
#include "platform/forms/MsgBox.h"
#include "support/child_processes.h"

#include <QMap>
#include <csignal>
#include <random>

using namespace platform::forms;
namespace hook = platform::forms::testhook;

namespace {

class RestoreKills : public DisketteFixture {
protected:
    void SetUp() override
    {
        DisketteFixture::SetUp();
        // Files of several pieces each, so that a kill can fall in the middle of one.
        tietokanta(company + QStringLiteral("kaud.qas"), QStringLiteral("Laskuotsikot"), QStringLiteral("1001"), 300000);
        vanha = tila();
        const QString tyo = root + QStringLiteral("/tyo.tmp");
        tietokanta(tyo, QStringLiteral("Laskuotsikot"), QStringLiteral("999"), 500000);
        palautettu = vanha;
        palautettu[QStringLiteral("kaud.qas")] = readBytes(tyo);
        writeBytes(levyke + QStringLiteral("KAUD.QA_"), pakattu(readBytes(tyo)));
        tietokanta(tyo, QStringLiteral("Asiakkaat"), QStringLiteral("Vanha Asiakas"), 200000);
        palautettu[QStringLiteral("asiakas.wak")] = readBytes(tyo);
        writeBytes(levyke + QStringLiteral("asiakas.wak"), readBytes(tyo));
        QFile::remove(tyo);
        writeBytes(levyke + QStringLiteral("PERUS.OMA"), "NIMI = Vanha Oy\r\n");
        palautettu[QStringLiteral("perus.oma")] = "NIMI = Vanha Oy\r\n";
    }

    void TearDown() override
    {
        palautusvaihto::asetaVaihtosauma({});
        DisketteFixture::TearDown();
    }

    // The company's files (hidden ones too) and their bytes; folders by name.
    QMap<QString, QByteArray> tila() const
    {
        QMap<QString, QByteArray> t;
        for (const QString &nimi : nimet(company))
            t.insert(nimi, QFileInfo(company + nimi).isDir() ? QByteArray("<kansio>") : readBytes(company + nimi));
        return t;
    }

    void yritysAlkuun()
    {
        QDir(company).removeRecursively();
        QDir().mkpath(company);
        for (auto it = vanha.cbegin(); it != vanha.cend(); ++it)
            writeBytes(company + it.key(), it.value());
    }

    // The restore in a child process, with `ennen` set up there first (a seam that kills it); the
    // runner's report ("" when the child ran to its end).
    std::string palautaLapsessa(const std::function<void()> &ennen)
    {
        return testsupport::runChildren(1, std::chrono::seconds(60), [&](int, testsupport::ChildProgress &edistys) {
            ennen();
            edistys.note(1, "staging");
            levykevarmuus::Palautus palautus(company);
            palautus.varaa(QStringLiteral("Testiyritys Oy"));
            if (!palautus.lavasta(levykevarmuus::palautettavat(levyke, {}), nullptr) || !palautus.palauttamattomat().isEmpty())
                return 3;
            edistys.note(2, "swap");
            palautus.vaihda(VareZevYht2::nykyhetki());
            return 0;
        });
    }

    // The next entry: the set is whole one way or the other, nothing staged is left, the user is
    // told once (when anything was left), and the entry after it says nothing.
    void seuraavaSisaantulo(const std::string &raportti, const char *odotettu)
    {
        const bool tapettu = raportti.find("signal 9") != std::string::npos;
        EXPECT_TRUE(tapettu || raportti.empty()) << raportti;
        hook::clearShown();
        if (tapettu)
            hook::queueMsgBoxAnswer(vbOK);
        EXPECT_TRUE(palautusvaihto::tarkistaKeskenjaanyt(company, QStringLiteral("Testiyritys Oy")));
        ASSERT_EQ(hook::shown().size(), tapettu ? 1 : 0);
        QMap<QString, QByteArray> nyt = tila();
        QString turvakansio;
        for (const QString &nimi : nyt.keys())
            if (nimi.startsWith(QStringLiteral("vanhat-ennen-palautusta-")))
                turvakansio = nimi;
        if (nyt.value(QStringLiteral("kaud.qas")) == palautettu.value(QStringLiteral("kaud.qas"))) {
            if (tapettu) {
                EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("palautus vietiin loppuun"))) << hook::lastShown().text.toStdString();
            }
            ASSERT_FALSE(turvakansio.isEmpty());
            nyt.remove(turvakansio);
            EXPECT_EQ(nyt, palautettu) << odotettu;
            // The replaced files wait in the safety folder as they were.
            for (const char *nimi : {"kaud.qas", "asiakas.wak", "perus.oma"})
                EXPECT_EQ(readBytes(company + turvakansio + u'/' + QString::fromLatin1(nimi)), vanha.value(QString::fromLatin1(nimi)))
                    << nimi;
        } else {
            EXPECT_TRUE(tapettu);
            EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("yritys on ennallaan"))) << hook::lastShown().text.toStdString();
            EXPECT_EQ(nyt, vanha) << odotettu;  // no staging folder, marker or safety folder either
        }
        hook::clearShown();
        EXPECT_TRUE(palautusvaihto::tarkistaKeskenjaanyt(company, QStringLiteral("Testiyritys Oy")));
        EXPECT_TRUE(hook::shown().isEmpty());
    }

    QMap<QString, QByteArray> vanha;
    QMap<QString, QByteArray> palautettu;
};

TEST_F(RestoreKills, KilledWhileStagingLeavesTheOldCompany)
{
    // How many pieces the whole staging writes.
    int kirjoituksia = 0;
    levykevarmuus::asetaKirjoitussauma([&](const QString &, qint64, qint64) {
        ++kirjoituksia;
        return 0;
    });
    {
        levykevarmuus::Palautus palautus(company);
        ASSERT_TRUE(palautus.lavasta(levykevarmuus::palautettavat(levyke, {}), nullptr));
    }
    levykevarmuus::asetaKirjoitussauma({});
    ASSERT_GE(kirjoituksia, 10);

    std::mt19937 arpa(147);
    std::uniform_int_distribution<int> kohta(1, kirjoituksia);
    for (int kerta = 0; kerta < 30; ++kerta) {
        const int tappokohta = kohta(arpa);
        SCOPED_TRACE(testing::Message() << "killed at piece " << tappokohta << " of " << kirjoituksia);
        yritysAlkuun();
        const std::string raportti = palautaLapsessa([&] {
            auto kutsuja = std::make_shared<int>(0);
            levykevarmuus::asetaKirjoitussauma([kutsuja, tappokohta](const QString &, qint64, qint64) {
                if (++*kutsuja == tappokohta)
                    std::raise(SIGKILL);
                return 0;
            });
        });
        EXPECT_NE(raportti.find("signal 9"), std::string::npos) << raportti;
        seuraavaSisaantulo(raportti, "killed while staging");
    }
}

TEST_F(RestoreKills, KilledAfterEachRenameOfTheSwapIsFinishedOrUndone)
{
    // Three files replaced: each old one moved aside and the staged one renamed in, six renames;
    // 0 is the moment the marker is written.
    for (int kohta = 0; kohta <= 6; ++kohta) {
        for (const bool vaihdettavaPuuttuu : {false, true}) {
            SCOPED_TRACE(testing::Message() << "killed after rename " << kohta
                                            << (vaihdettavaPuuttuu ? ", a staged file lost afterwards" : ""));
            yritysAlkuun();
            const std::string raportti = palautaLapsessa([kohta] {
                palautusvaihto::asetaVaihtosauma([kohta](int k) {
                    if (k == kohta)
                        std::raise(SIGKILL);
                });
            });
            ASSERT_NE(raportti.find("signal 9"), std::string::npos) << raportti;
            if (vaihdettavaPuuttuu) {
                // A staged file that has not reached its place is gone: the old files come back.
                const QString vaihto = palautusvaihto::vaihtokansio(company);
                const QStringList jaljella = QDir(vaihto).entryList(QDir::Files);
                if (jaljella.isEmpty())
                    continue;  // every staged file was in place already
                ASSERT_TRUE(QFile::remove(vaihto + jaljella.first()));
            }
            seuraavaSisaantulo(raportti, vaihdettavaPuuttuu ? "a staged file lost" : "killed in the swap");
            if (vaihdettavaPuuttuu) {
                EXPECT_EQ(tila(), vanha);
            }
        }
    }
}

}  // namespace
