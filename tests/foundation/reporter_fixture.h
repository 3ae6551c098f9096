#pragma once
// Fixture of the error reporter's, settings files', data root's and file routines' tests: a fresh
// program folder that is the data root, a home and configuration folder of its own, the forms
// test hook (a box or dialog without a queued answer fails the test) and helpers to answer the
// problem dialog and read the error log.
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/frmPulma.h"
#include "foundation/globals.h"
#include "platform/forms/testhook.h"
#include "platform/text/codepages.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include "support/qt_print.h"

class ReporterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.path() + QStringLiteral("/ohjelma");
        home = m_dir.path() + QStringLiteral("/koti");
        config = m_dir.path() + QStringLiteral("/asetukset");
        for (const QString &f : {root, home, config})
            QDir().mkpath(f);
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        VareZevYht2::resetGlobals();
        QmvAloitus::resetGlobals();
        VareZevYht2::setProgramFolder(root);
        VareZevYht2::gJuurenPolku = root + u'/';
        frmPulma::setLopetusHook([this] { ++lopetukset; });
        frmPulma::setNettiNeuvotHook([this](const QString &q) { nettiNeuvot.append(q); });
        platform::forms::testhook::setFailureHandler([this](const QString &m) { m_failures.append(m); });
        m_hook.emplace();
    }

    void TearDown() override
    {
        m_hook.reset();
        platform::forms::testhook::setFailureHandler({});
        EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join(QLatin1Char('\n')).toStdString();
        VareZevYht2::resetGlobals();
        frmPulma::setLopetusHook({});
        frmPulma::setNettiNeuvotHook({});
    }

    // The next problem dialog runs `answer` (default: presses OK).
    void expectReport(std::function<void(frmPulma &)> answer = {})
    {
        platform::forms::testhook::queueModal<frmPulma>([answer](frmPulma &d) {
            if (answer)
                answer(d);
            if (d.isVisible())
                d.cmdOK->click();
        });
    }

    QString logPath() const { return root + QStringLiteral("/virhelog.txt"); }
    QByteArray logBytes() const
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString logText() const { return platform::text::decode(logBytes(), platform::text::Codec::Ansi); }

    static QByteArray readBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }

    QStringList takeFailures() { return std::exchange(m_failures, {}); }

    QString root;    // program folder = data root, without "/"
    QString home;    // $HOME
    QString config;  // $XDG_CONFIG_HOME
    int lopetukset = 0;
    QStringList nettiNeuvot;

private:
    QTemporaryDir m_dir;
    QStringList m_failures;
    std::optional<platform::forms::testhook::Scope> m_hook;
};
