/*
 * Gives database tests a fixture that hands out throwaway databases, a macro that checks the
 * number of a thrown VbError, and a row-count probe. A test builds its database through the
 * fixture, runs statements against it and then checks the error or the reading cost. Paths made by
 * the fixture lie in one temporary folder, which lives exactly as long as the fixture object.
 */
#pragma once
// Shared by the database layer's tests: a temporary folder and an error expectation.
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/WorkCounters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// An exception of another type is not caught here and leaves the test body. The do-while makes the
// macro a single statement, so it can stand unbraced under an if.
#define EXPECT_VB_ERROR(statement, errorNumber)                                                              \
    do {                                                                                                     \
        try {                                                                                                \
            statement;                                                                                       \
            ADD_FAILURE() << "no error from: " #statement;                                                   \
        } catch (const platform::VbError &e) {                                                               \
            EXPECT_EQ(e.number(), errorNumber) << e.description().toStdString();                             \
        }                                                                                                    \
    } while (0)

class DaoTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A new database with one table of customers: Numero TEXT(20), Nimi TEXT(50), Saldo DOUBLE.
    platform::dao::Database customers(const QString &name = QStringLiteral("asiakas.wak"))
    {
        auto db = platform::dao::Database::create(path(name));
        db.Execute(QStringLiteral("CREATE TABLE [Asiakkaat] (Numero TEXT(20), Nimi TEXT(50), Saldo DOUBLE)"));
        // Saldo is Null for 2 but zero for 3, so tests can tell the two apart. The names are out
        // of alphabetical order: sorted the Finnish way the rows run 1, 3, 4, 2.
        const QList<QVariantList> rows = {{"1", "Aalto", 10.5}, {"2", "Öhman", QVariant()}, {"3", "bergman", 0.0},
                                          {"4", "Ärmänen", 7.25}};
        for (const auto &r : rows)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Saldo) VALUES (?, ?, ?)"), r);
        return db;
    }

    QTemporaryDir m_dir;
};

// The rows the database layer read from SQLite while `work` ran.
inline qint64 rowsReadBy(const std::function<void()> &work)
{
    // Only the difference counts, so rows read earlier do not disturb the result.
    const qint64 before = platform::dao::workCounters().rowsRead;
    work();
    return platform::dao::workCounters().rowsRead - before;
}
