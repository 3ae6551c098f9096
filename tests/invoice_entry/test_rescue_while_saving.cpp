// A database rebuilt while two workstations save into it and a third deletes stored invoices, as the
// delete window does: every copy is the database of one moment, each invoice whole (header, rows,
// VAT rows and ledger row) or absent, and the database itself stays so, no number or id twice.
#include "invoice_entry/saving_fixture.h"

#include "documents/stored/document_deletion.h"
#include "platform/core/VbError.h"
#include "documents/saving/database_rescue.h"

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

TEST_F(RescueWhileSaving, EveryCopyIsWholeWhileTwoWorkstationsSaveAndAThirdDeletes)
{
    constexpr int kierrokset = 25;
    // A number taken meanwhile moves to the next free one (as on the two-workstation road).
    asetus("vapaanum.oma", "chkEtsiLaskunnumero = 1");
    asiakas(QStringLiteral("7"));
    const QString valmis = company + QStringLiteral("kopiot_valmiit");
    ruutu.reset();
    const std::string tulos =
        testsupport::runChildren(4, std::chrono::seconds(90), [&](int i, testsupport::ChildProgress &progress) {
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
                QFile(valmis).open(QIODevice::WriteOnly);  // the others stop
                return tulos;
            }
            if (i == 3) {
                // The oldest stored invoice deleted, again and again.
                int poistettu = 0;
                for (int n = 0; n < 2000 && !QFile::exists(valmis); ++n) {
                    progress.note(n, "deleting an invoice");
                    const QVariantList vanhin = sarake(
                        database, QStringLiteral("SELECT TOP 1 Laskuntunniste & '/' & Laskunnumero FROM Laskuotsikot "
                                                 "ORDER BY Laskuntunniste"));
                    if (vanhin.isEmpty())
                        continue;
                    const QStringList osat = vanhin.value(0).toString().split(u'/');
                    try {
                        LsLaskunSyotto::PoistaTallennettuAsiakirja(osat.value(0), osat.value(1));
                        ++poistettu;
                    } catch (const platform::VbError &) {
                        // Busy beyond the timeout: nothing was deleted; the next round tries again.
                    }
                }
                return poistettu > 0 ? 0 : 4;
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
    EXPECT_EQ(repaleiset(database), 0);
    for (const char *kentta : {"Laskunnumero", "Laskuntunniste"})
        EXPECT_EQ(sarake(database, QStringLiteral("SELECT Count(*) FROM (SELECT %1 FROM Laskuotsikot GROUP BY %1 "
                                                  "HAVING Count(*) > 1)")
                                       .arg(QLatin1String(kentta)))
                      .value(0)
                      .toInt(),
                  0)
            << kentta;
}

}  // namespace
