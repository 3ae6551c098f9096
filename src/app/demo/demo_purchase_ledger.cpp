/*
 * Creates a small purchase invoice database and a settings file pointing to it. The two are
 * checked separately, so a missing one is made again while the other keeps its content. The
 * database path is built first because the settings line stores it in full.
 */
#include "app/demo/demo_purchase_ledger.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>

namespace luoyritys {

bool luoEsittelyostoreskontra(const QString &kansio)
{
    return VareZevYht2::trap({1, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelyostoreskontra")}, {}, false, [&] {
        const QString polku = kansio + QStringLiteral("esimerkki.qcr");
        if (!QFileInfo::exists(polku)) {
            auto kanta = platform::dao::Database::create(polku);
            kanta.Execute(QStringLiteral("CREATE TABLE Ostolaskut (Laskunnumero TEXT(20), Eräpäivä TEXT(10), "
                                         "[Myyjän nimi] TEXT(80), Summa DOUBLE, Avoinna DOUBLE, Tila TEXT(1))"));
            const QDate tanaan = QDate::currentDate();
            // `paivia` counts days from the day the database is created, so the due dates lie
            // ahead then but are not renewed on later runs. The rows show three cases: wholly
            // open, partly open (O-103, 450 of 900) and nothing open (O-104).
            const struct {
                const char *numero, *myyja, *tila;
                int paivia;
                double summa, avoinna;
            } ostot[] = {
                {"O-101", "Tukkuliike Oy", "1", 3, 480.00, 480.00},
                {"O-102", "Sähkö Oy", "1", 10, 126.40, 126.40},
                {"O-103", "Vuokranantaja Oy", "2", 17, 900.00, 450.00},
                {"O-104", "Tukkuliike Oy", "3", 1, 220.00, 0.00},
            };
            QList<QVariantList> rivit;
            // The values are bound by position, so their order here must follow the columns of
            // CREATE TABLE.
            for (const auto &o : ostot)
                rivit.append({QString::fromLatin1(o.numero), VareZevYht2::pvmTekstina(tanaan.addDays(o.paivia)),
                              QString::fromUtf8(o.myyja), o.summa, o.avoinna, QString::fromLatin1(o.tila)});
            kanta.ExecuteEach(QStringLiteral("INSERT INTO Ostolaskut VALUES (?, ?, ?, ?, ?, ?)"), rivit);
        }
        const QString asetukset = kansio + QStringLiteral("rahoienn.oma");
        if (!QFileInfo::exists(asetukset))
            platform::text::writeLines(asetukset, {QStringLiteral("txtDbQcr = ") + polku,
                                                   QStringLiteral("optPaivittain = True"),
                                                   QStringLiteral("optRuudulle = True")});
        return true;
    });
}

}  // namespace luoyritys
