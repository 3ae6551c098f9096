// A database rebuilt while two workstations save into it: every copy is the database of one moment,
// each invoice whole (header, rows, VAT rows and ledger row) or absent.
#include "invoice_entry/saving_fixture.h"

#include "reports/database_rescue.h"

#include <QFile>

namespace {

class RescueWhileSaving : public SavingFixture {
protected:
    // Counts in the copy at `kanta` of what makes an invoice torn; 0 when every invoice is whole.
    static int repaleiset(const QString &kanta)
    {
        int n = 0;
        for (const char *sql : {
                 "SELECT Count(*) FROM Laskuotsikot AS o WHERE NOT EXISTS "
                 "(SELECT * FROM Tuoterivit AS r WHERE r.Laskuntunniste = o.Laskuntunniste)",
                 "SELECT Count(*) FROM Laskuotsikot AS o WHERE NOT EXISTS "
                 "(SELECT * FROM [ALV-erittely uusi] AS a WHERE a.Laskuntunniste = o.Laskuntunniste)",
                 "SELECT Count(*) FROM Laskuotsikot AS o WHERE NOT EXISTS "
                 "(SELECT * FROM Reskontra AS k WHERE k.Laskuntunniste = o.Laskuntunniste)",
                 "SELECT Count(*) FROM Tuoterivit AS r WHERE NOT EXISTS "
                 "(SELECT * FROM Laskuotsikot AS o WHERE o.Laskuntunniste = r.Laskuntunniste)",
                 "SELECT Count(*) FROM [ALV-erittely uusi] AS a WHERE NOT EXISTS "
                 "(SELECT * FROM Laskuotsikot AS o WHERE o.Laskuntunniste = a.Laskuntunniste)",
                 "SELECT Count(*) FROM Reskontra AS k WHERE NOT EXISTS "
                 "(SELECT * FROM Laskuotsikot AS o WHERE o.Laskuntunniste = k.Laskuntunniste)"})
            n += sarake(kanta, QString::fromLatin1(sql)).value(0).toInt();
        return n;
    }
};

TEST_F(RescueWhileSaving, EveryCopyIsWholeWhileTwoWorkstationsSave)
{
    constexpr int kierrokset = 25;
    asiakas(QStringLiteral("7"));
    const QString valmis = company + QStringLiteral("kopiot_valmiit");
    ruutu.reset();
    const std::string tulos =
        testsupport::runChildren(3, std::chrono::seconds(90), [&](int i, testsupport::ChildProgress &progress) {
            hook::setFailureHandler([](const QString &) {});
            if (i == 2) {
                int tulos = 0;
                for (int k = 0; k < kierrokset && tulos == 0; ++k) {
                    progress.note(k, "rebuilding the database");
                    const QString kopio = company + QStringLiteral("kopio%1.qas").arg(k);
                    if (!VareZevYhteinen::se_PelastaTietokanta(database, kopio))
                        tulos = 2;
                    else if (repaleiset(kopio) != 0)
                        tulos = 3;  // a torn copy
                }
                QFile(valmis).open(QIODevice::WriteOnly);  // the savers stop
                return tulos;
            }
            for (int n = 0; n < 2000 && !QFile::exists(valmis); ++n) {
                progress.note(n, "saving an invoice");
                if (!tallennaKilpaillen())
                    return 1;
            }
            ruutu.reset();
            return 0;
        });
    EXPECT_EQ(tulos, "");
}

}  // namespace
