#pragma once
// Fixture of the database repairs' and checks' tests: a company folder with one invoicing database
// of the current layout ("kausi.qas"), and helpers to fill it, read it back and make it fail.
#include "company_list_fixture.h"

#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommonDialog.h"

#include <sqlite3.h>

class RepairsFixture : public CompanyListFixture {
protected:
    void SetUp() override
    {
        CompanyListFixture::SetUp();
        company = makeCompany(QStringLiteral("Firma"), {{QStringLiteral("NIMI"), QStringLiteral("Firma Oy")}}) + u'/';
        QmvAloitus::gTyoHakemisto = company;
        QmvAloitus::gYrityksenNimi = QStringLiteral("Firma Oy");
        path = company + QStringLiteral("kausi.qas");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(path));
    }

    void exec(const QString &sql, const QVariantList &params = {}, const QString &file = QString())
    {
        platform::dao::Database db = platform::dao::Database::open(file.isEmpty() ? path : file);
        db.Execute(sql, params);
    }

    // Every row of a query, its values joined by "|" (NULL as "<null>").
    QStringList rows(const QString &sql, const QString &file = QString())
    {
        platform::dao::Database db = platform::dao::Database::open(file.isEmpty() ? path : file);
        platform::dao::Recordset rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.Fields.Count(); ++i) {
                const QVariant v = rs.Fields[i].Value();
                values << (v.isValid() ? v.toString() : QStringLiteral("<null>"));
            }
            out << values.join(u'|');
        }
        return out;
    }

    // The old per-invoice VAT breakdown of old databases (26 fields, the fourth a date).
    void addOldVatBreakdown()
    {
        QStringList columns = {QStringLiteral("Laskuntunniste TEXT (255)"), QStringLiteral("Laskunnumero TEXT (255)"),
                               QStringLiteral("Asiakasnumero TEXT (255)"), QStringLiteral("Päivämäärä TEXT (255)")};
        for (int i = 1; i <= 21; ++i)
            columns << QStringLiteral("Sarake%1 DOUBLE").arg(i);
        columns << QStringLiteral("[Yhteensä: brutto] DOUBLE");
        exec(QStringLiteral("CREATE TABLE [ALV-erittely] (") + columns.join(QStringLiteral(", ")) + u')');
    }

    // Makes the table refuse changes (all of them, or those of rows where `when` holds), as a
    // damaged or locked file does half-way.
    void failUpdatesOf(const QString &table, const QString &when = QString())
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        const QString condition = when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when;
        const QByteArray sql = QStringLiteral("CREATE TRIGGER hairio BEFORE UPDATE ON [%1]%2 BEGIN SELECT "
                                              "RAISE(ABORT, 'häiriö'); END")
                                   .arg(table, condition)
                                   .toUtf8();
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The next file dialog must be the shared one of the repairs with this title and filter; it
    // answers with the file.
    static void chooseFile(const QString &file, const QString &title,
                           const QString &filter = QStringLiteral("Laskutustietokannat (*.qas)|*.qas||"))
    {
        platform::forms::testhook::queueCommonDialog([=](platform::forms::CommonDialog &d) {
            EXPECT_EQ(d.DialogTitle, title);
            EXPECT_EQ(d.Filter, filter);
            EXPECT_EQ(d.Flags, 4100);
            EXPECT_EQ(d.DefaultExt, QStringLiteral("qas"));
            EXPECT_EQ(d.InitDir, VareZevYht2::gJuurenPolku);
            EXPECT_TRUE(d.FileName.isEmpty());
            d.FileName = file;
            return true;
        });
    }

    static QString text(const QByteArray &ansi) { return platform::text::decode(ansi, platform::text::Codec::Ansi); }

    QString company;  // with "/"
    QString path;     // company + "kausi.qas"
};
