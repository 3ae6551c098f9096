/*
 * Tests the start-up lock with two Ajolukko objects in one process that share a socket path in a
 * temporary directory. The object that holds the lock answers through the event loop of the test's
 * thread, so requests to it are made from a worker thread while odota keeps that loop turning.
 */
#include "app/access/single_instance.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <future>

using QmvAloitus::Ajolukko;

namespace {

// Runs the event loop until the future is ready, so the first copy can answer in this thread.
template <typename T>
T odota(std::future<T> &f)
{
    // Waiting and event handling alternate in turns of about 10 ms; a plain get() here would block
    // the thread that has to answer.
    while (f.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return f.get();
}

}  // namespace

TEST(SingleInstance, SecondLockIsDetectedAndRequestsReachTheFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nimi = dir.path() + QStringLiteral("/laskutus.sock");

    Ajolukko ensimmainen(nimi);
    EXPECT_FALSE(ensimmainen.toinenKaynnissa());
    ASSERT_TRUE(ensimmainen.lukitse());

    Ajolukko toinen(nimi);
    EXPECT_TRUE(toinen.toinenKaynnissa());
    EXPECT_FALSE(toinen.lukitse());

    int aktivoinnit = 0, lopetukset = 0;
    QObject::connect(&ensimmainen, &Ajolukko::aktivointiPyydetty, [&] { ++aktivoinnit; });
    QObject::connect(&ensimmainen, &Ajolukko::lopetusPyydetty, [&] { ++lopetukset; });

    auto lopetus = std::async(std::launch::async, [&] { return toinen.pyydaLopetus(); });
    EXPECT_TRUE(odota(lopetus));
    EXPECT_EQ(lopetukset, 1);
    EXPECT_EQ(aktivoinnit, 0);

    auto aktivointi = std::async(std::launch::async, [&] { return toinen.pyydaAktivointi(); });
    EXPECT_TRUE(odota(aktivointi));
    EXPECT_EQ(aktivoinnit, 1);
}

TEST(SingleInstance, AfterTheFirstEndsNobodyAnswersAndTheLockIsFree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nimi = dir.path() + QStringLiteral("/laskutus.sock");
    {
        // The inner scope destroys the first copy, so its lock is gone before the same path is
        // tried again.
        Ajolukko vanha(nimi);
        ASSERT_TRUE(vanha.lukitse());
    }
    Ajolukko lukko(nimi);
    EXPECT_FALSE(lukko.pyydaAktivointi(200));  // nobody answers: start-up goes on
    EXPECT_TRUE(lukko.lukitse());
}
