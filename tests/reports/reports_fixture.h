#pragma once
// Fixture of the report engine's tests: a company folder in a fresh data root (CompanyFixture),
// recording printers under names of their own in the printer list, "Testitulostin" the system's
// default and current, and helpers for a small database and for the printed texts.
#include "company/company_fixture.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/printer/printers.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <QDir>
#include <QVariantList>
#include <memory>
#include <vector>

class ReportsFixture : public CompanyFixture {
protected:
    using Jobs = printer::RecordingBackend::Jobs;

    void SetUp() override
    {
        CompanyFixture::SetUp();
        VareZevYht2::resetPrintGlobals();
        VareZevYhteinen::resetPrinterSwitch();
        printer::clearAddedPrinters();
        jobs = addRecordingPrinter(QStringLiteral("Testitulostin"));
        printer::setDefaultPrinterName(QStringLiteral("Testitulostin"));
        printer::selectDefaultPrinter();
        QmvAloitus::gRahayksikko = QStringLiteral("EURO");
    }

    void TearDown() override
    {
        printer::clearAddedPrinters();
        printer::installRecordingPrinter();
        VareZevYht2::resetPrintGlobals();
        CompanyFixture::TearDown();
    }

    // A recording printer in the list; its ended jobs go to the list returned. `setUp` may make
    // it refuse copies or fail.
    std::shared_ptr<Jobs> addRecordingPrinter(const QString &name,
                                              std::function<void(printer::RecordingBackend &)> setUp = {})
    {
        auto list = std::make_shared<Jobs>();
        printer::addPrinter(name, [name, list, setUp] {
            auto backend = std::make_unique<printer::RecordingBackend>(name, list);
            if (setUp)
                setUp(*backend);
            return backend;
        });
        return list;
    }

    // The print start asks nothing ("chkKysyTulostin = 0").
    void neverAsk() { VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"), QStringLiteral("0")); }

    // A database in the company folder with one table made by `create` and the rows given.
    platform::dao::Recordset table(const QString &create, const QString &insert, const QList<QVariantList> &rows,
                                   const QString &select = QString())
    {
        dbPath = company + QStringLiteral("raportti.mdb");
        if (!db.isOpen())
            db = QFile::exists(dbPath) ? platform::dao::Database::open(dbPath) : platform::dao::Database::create(dbPath);
        db.Execute(create);
        db.BeginTrans();
        for (const QVariantList &row : rows)
            db.Execute(insert, row);
        db.CommitTrans();
        const QString table = create.section(u' ', 2, 2);
        return db.OpenRecordset(select.isEmpty() ? QStringLiteral("SELECT * FROM ") + table : select);
    }

    // The texts of a page, in drawing order.
    static QStringList texts(const printer::Page &page)
    {
        QStringList out;
        for (const printer::DrawOp &op : page.ops) {
            if (op.kind == printer::DrawOp::Kind::Text)
                out << op.text;
        }
        return out;
    }
    // The first text op with that text on the page; nullptr when none.
    static const printer::DrawOp *find(const printer::Page &page, const QString &text)
    {
        for (const printer::DrawOp &op : page.ops) {
            if (op.kind == printer::DrawOp::Kind::Text && op.text == text)
                return &op;
        }
        return nullptr;
    }
    static std::vector<const printer::DrawOp *> lines(const printer::Page &page)
    {
        std::vector<const printer::DrawOp *> out;
        for (const printer::DrawOp &op : page.ops) {
            if (op.kind == printer::DrawOp::Kind::Line)
                out.push_back(&op);
        }
        return out;
    }

    std::shared_ptr<Jobs> jobs;  // the jobs of "Testitulostin"
    platform::dao::Database db;
    QString dbPath;
};
