/*
 * Makes a small chart of accounts and points the company's invoice-list settings to it. Each of
 * the two steps first looks at what is already there, so the routine can be run again on an
 * existing company.
 */
#include "app/demo/demo_chart.h"

#include "foundation/error_reporter.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"

#include <QFileInfo>

namespace luoyritys {

bool luoEsittelytilikartta(const QString &kansio)
{
    return VareZevYht2::trap({5, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelytilikartta")}, {}, false, [&] {
        // Without a company folder there is nothing to fill in, and that counts as success.
        if (!QFileInfo(kansio).isDir())
            return true;
        const QString kartta = kansio + QStringLiteral("kirjanpito_2025.qbp");
        if (!QFileInfo::exists(kartta)) {
            // As the bookkeeping program keeps it: plain SQLite, no collation of this program.
            platform::dao::Database db = platform::dao::Database::create(kartta);
            platform::dao::TableDef taulu(QStringLiteral("Tilikartta"), platform::dao::TextCollation::Binary);
            taulu.Fields.Append(platform::dao::Field(QStringLiteral("tilinumero"), platform::dao::dbText, 10));
            taulu.Fields.Append(platform::dao::Field(QStringLiteral("Tilinnimi"), platform::dao::dbText, 60));
            db.TableDefs.Append(taulu);
            QList<QVariantList> tilit;
            // The explicit std::pair of the first row gives the list its element type; the other
            // rows convert to it. The names hold letters outside ASCII, hence fromUtf8.
            for (const auto &[numero, nimi] : {std::pair{"1500", "Myyntisaamiset kotimaa"},
                                               {"1700", "Kassa"},
                                               {"2939", "Arvonlisäverovelka"},
                                               {"3000", "Myynti 25,5 %"},
                                               {"3010", "Myynti 13,5 %"},
                                               {"3042", "Rakentamispalvelun myynti"}})
                tilit.append({QString::fromUtf8(numero), QString::fromUtf8(nimi)});
            // The accounts go in under one transaction, each row giving number and name in the
            // order of the two placeholders.
            db.BeginTrans();
            db.ExecuteEach(QStringLiteral("INSERT INTO Tilikartta (tilinumero, Tilinnimi) VALUES (?, ?)"), tilit);
            db.CommitTrans();
            db.Close();
        }
        const QString asetukset = kansio + QStringLiteral("lasklist.oma");
        // Reached also when the chart file already existed, so an empty setting is filled in
        // later, while a chart named by the user stays.
        if (VareZevYht2::fe_LueAsetus(asetukset, QString(), QStringLiteral("txtTilikartta")).isEmpty())
            VareZevYht2::se_IniKirjoita(asetukset, QString(), QStringLiteral("txtTilikartta"), kartta);
        return true;
    });
}

}  // namespace luoyritys
