#pragma once
// Fixture of the forms layer's tests: an active test hook whose failures are collected, so that a test
// can check that a box without an answer fails instead of blocking. Unchecked failures fail the test.
#include "platform/forms/testhook.h"

#include <QStringList>
#include <ostream>
#include <gtest/gtest.h>
#include "support/qt_print.h"
#include <optional>

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::forms::testhook::setFailureHandler([this](const QString &m) { m_failures.append(m); });
        m_hook.emplace();
    }

    void TearDown() override
    {
        m_hook.reset();
        platform::forms::testhook::setFailureHandler({});
        EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join(QLatin1Char('\n')).toStdString();
    }

    QStringList takeFailures() { return std::exchange(m_failures, {}); }

private:
    QStringList m_failures;
    std::optional<platform::forms::testhook::Scope> m_hook;
};

