// The list of the batch's invoices on paper, through a work database in the private work folder.
#include "einvoice_viewer/frmFinvoiceKatselu.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/shell/privatefolder.h"
#include "report_engine/report_engine.h"

#include <QFile>
#include <QLineEdit>
#include <cmath>

namespace FinvoiceKatselu {

Listarivi finv_Listarivi(const QString &merkinta)
{
    // Fields are counted from 1 and cut at ">", and each is trimmed here, so the emptiness test on
    // the amount below also treats a field of blanks as empty.
    auto kentta = [&merkinta](int n) { return VareZevYht2::fe_Kentta(merkinta, n, QStringLiteral(">")).trimmed(); };
    Listarivi r;
    r.asiakas = kentta(1);
    r.laskutyyppi = kentta(2);
    r.laskunnumero = kentta(3);
    const QString pvm = kentta(4);
    // The year is read from the left end and the day from the right end of the text, so the
    // reading holds for exactly eight characters: "20240315" gives 2024, 3 and 15. A day past the
    // month's end rolls forward, so "20240230" becomes 1 March 2024.
    const int vuosi = int(VareZevYht2::fe_yleisval(pvm.left(4)));
    // A year the calendar cannot hold (an empty or foreign field) leaves the date empty.
    if (vuosi >= 100 && vuosi <= 9999)
        r.pvm = VareZevYhteinen::fe_DateSerial(vuosi, int(VareZevYht2::fe_yleisval(pvm.mid(4, 2))),
                                           int(VareZevYht2::fe_yleisval(pvm.right(2))));
    const QString summa = kentta(5);
    // Keeps a missing amount apart from a real zero: both leave `summa` at 0, but only the missing
    // one is later stored as null.
    r.onSumma = !summa.isEmpty();
    r.summa = std::round(VareZevYht2::fe_yleisval(summa) * 100) / 100;
    return r;
}

}  // namespace FinvoiceKatselu

void frmFinvoiceKatselu::tulostaLista()
{
    VareZevYht2::trap({8801, QStringLiteral("frmFinvoiceKatselu, cmdPaperille_Click"), QString()}, {}, [&] {
        const QString polku = platform::shell::privateWorkFolder() + QStringLiteral("/~finvyr.tmp");
        // The file of an earlier print has to be gone before the table is created, or its rows
        // could mix with this list. A file that cannot be removed ends the print here, before the
        // database is touched.
        if (QFile::exists(polku) && !QFile::remove(polku))
            throw platform::VbError(75, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi poistaa."));
        auto db = platform::dao::Database::createWorkFile(polku);
        db.Execute(QStringLiteral("CREATE TABLE [Finvoice laskut] (Asiakas TEXT(255), Laskutyyppi TEXT(255), "
                                  "Laskunnumero TEXT(255), [Laskun pvm] DATETIME, Summa DOUBLE)"));
        for (const FinvoiceKatselu::Laskumerkinta &m : m_merkinnat) {
            const FinvoiceKatselu::Listarivi r = FinvoiceKatselu::finv_Listarivi(m.teksti);
            // The values bind by position, so their order must follow the columns of the CREATE
            // TABLE above. An invalid date or a missing amount goes in as a null, not as a made-up
            // date or 0.
            db.Execute(QStringLiteral("INSERT INTO [Finvoice laskut] VALUES (?, ?, ?, ?, ?)"),
                       {r.asiakas, r.laskutyyppi, r.laskunnumero, r.pvm.isValid() ? QVariant(r.pvm) : QVariant(),
                        r.onSumma ? QVariant(r.summa) : QVariant()});
        }
        // Opened only after the last insert, because a snapshot does not show rows added later.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [Finvoice laskut]"), platform::dao::dbOpenSnapshot);
        // An empty list prints its heading all the same.
        VareZevYht2::RaportinValinnat valinnat;
        valinnat.tyhjanaKin = true;
        VareZevYht2::se_RsPaperille(rs, QStringLiteral("Finvoice-verkkolaskut"), QStringLiteral("Velmor Laskutus"),
                                    txtFinvoicet->text(), QString(), QString(), QString(), QString(),
                                    QStringLiteral("7.2;2.5;2.7;2;3"), QString(), QString(), 0, QString(), valinnat);
    });
}
