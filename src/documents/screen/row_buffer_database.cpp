#include "documents/screen/row_buffer_database.h"

#include "foundation/error_reporter.h"
#include "foundation/data_root.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"

#include <QFileInfo>

namespace LsLaskunSyotto {

QString tuoteriviTaulunLuonti()
{
    return QStringLiteral("CREATE TABLE Tuoterivit (Tuotenumero TEXT (255), Tuoteryhmä TEXT (255), Nimike TEXT (255), "
                          "Määrä DOUBLE, Yksikkö TEXT (255), [a-hinta] DOUBLE, [yhteensä mk] DOUBLE, [ale %] DOUBLE, "
                          "[ale mk] DOUBLE, [netto mk] DOUBLE, [alv %] DOUBLE, [alv mk] DOUBLE, [brutto mk] DOUBLE, "
                          "[kp-tili] TEXT (255), [Järjestys] TEXT (255))");
}

QString tuoteriviApuTietokanta()
{
    return VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("trividb.tmp");
}

void LuoTuoteriviApuTietokanta()
{
    VareZevYht2::trap({4206, QStringLiteral("LsLaskunSyotto"), QStringLiteral("LuoTuoteriviApuTietokanta")}, {}, [&] {
        const QString polku = tuoteriviApuTietokanta();
        // The screen's rows are written at every edit and by every save of a batch; the file is
        // private and made anew at every start, so no write of it, through any open, waits for the disk.
        platform::dao::Database::treatAsWorkFile(polku);
        if (QFileInfo::exists(polku)) {
            auto db = platform::dao::Database::open(polku);
            db.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
            db.Close();
            return;
        }
        auto db = platform::dao::Database::create(polku, QString::fromLatin1(platform::dao::dbLangNordic));
        db.Execute(tuoteriviTaulunLuonti());
        db.Close();
    });
}

}  // namespace LsLaskunSyotto
