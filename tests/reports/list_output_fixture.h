/*
 * Gives each test a new database in the company folder and a known text on the clipboard, so a
 * test can tell whether the code it runs has written there. The base SetUp() comes first because
 * the path is built from the company folder, and teardown goes the opposite way. table() and
 * column() work through the same open database.
 */
#pragma once
// Fixture of the list outputs' and table helpers' tests: a company (CompanyFixture) with a database
// file of its own, and the clipboard emptied.
#include "company/company_fixture.h"

#include "platform/dao/Database.h"

#include <QClipboard>
#include <QGuiApplication>

class ListOutputFixture : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        dbPath = company + QStringLiteral("lista.mdb");
        db = platform::dao::Database::create(dbPath);
        QGuiApplication::clipboard()->setText(QStringLiteral("ennallaan"));
    }

    void TearDown() override
    {
        // A test may have closed the database itself.
        if (db.isOpen())
            db.Close();
        CompanyFixture::TearDown();
    }

    void table(const QString &createSql, const QList<QVariantList> &rows = {})
    {
        db.Execute(createSql);
        // The first bracketed name must be the table's: "CREATE TABLE [Rivit] ([A] ...)" gives
        // "Rivit] (" and then "Rivit".
        const QString name = createSql.section(QLatin1Char('['), 1, 1).section(QLatin1Char(']'), 0, 0);
        for (const QVariantList &row : rows) {
            QStringList marks;
            for (int i = 0; i < row.size(); ++i)
                marks << QStringLiteral("?");
            // A row shorter than the table fills its leading columns and leaves the rest out of
            // the INSERT.
            const auto fields = db.TableDefs[name].Fields.Names().mid(0, row.size());
            QStringList names;
            for (const QString &f : fields)
                names << QLatin1Char('[') + f + QLatin1Char(']');
            db.Execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                           .arg(name, names.join(u','), marks.join(u',')),
                       row);
        }
    }

    // One column of a table, in its rows' order, as text.
    QStringList column(const QString &table, const QString &field, const QString &order = QString())
    {
        QStringList values;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2] %3").arg(field, table, order),
                                   platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant v = rs.Fields[0].Value();
            // Marks a null so that it differs from an empty text.
            values << (v.isValid() ? v.toString() : QStringLiteral("<null>"));
        }
        return values;
    }

    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    static void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

    QString dbPath;
    platform::dao::Database db;
};
