#pragma once
// Fixture of the company list's, entering's and database list's tests: the foundations' fixture (a
// fresh data root, home and configuration folder, the forms test hook) with a private runtime
// folder of its own, helpers to make company folders, and the two windows unloaded afterwards.
#include "app/start/frmVuodet.h"
#include "app/start/frmYritykset.h"
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "foundation/reporter_fixture.h"
#include "platform/forms/DataGrid.h"
#include "platform/text/codepages.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <utility>

class CompanyListFixture : public ReporterFixture {
protected:
    void SetUp() override
    {
        ReporterFixture::SetUp();
        runtime = home + QStringLiteral("/ajo");
        ASSERT_TRUE(QDir().mkpath(runtime));
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    }

    void TearDown() override
    {
        frmVuodet::pura();
        frmYritykset::pura();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QmvAloitus::resetGlobals();
        ReporterFixture::TearDown();
    }

    using Settings = QList<std::pair<QString, QString>>;

    // A settings key file in the ANSI code page with CR LF line ends.
    static void writeSettings(const QString &path, const Settings &lines)
    {
        QByteArray bytes;
        for (const auto &[key, value] : lines)
            bytes += platform::text::encode(key + QStringLiteral(" = ") + value, platform::text::Codec::Ansi) + "\r\n";
        writeBytes(path, bytes);
    }

    // A company folder in `parent` (default: the data root) with its "perus.oma" (none when `perus`
    // is empty) and, when `tila` is given, a "muunnett.oma" with that TILA. The folder, without "/".
    QString makeCompany(const QString &name, const Settings &perus, const QString &tila = {},
                        const QString &parent = {})
    {
        const QString folder = (parent.isEmpty() ? root : parent) + u'/' + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        if (!perus.isEmpty())
            writeSettings(folder + QStringLiteral("/perus.oma"), perus);
        if (!tila.isEmpty())
            writeSettings(folder + QStringLiteral("/muunnett.oma"), {{QStringLiteral("TILA"), tila}});
        return folder;
    }

    // The per-user private folder of this test.
    QString privateFolder() const { return runtime + QStringLiteral("/velmor-laskutus"); }

    QString runtime;
};
