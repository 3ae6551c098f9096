/*
 * Builds a camt.054 message in memory and, as a separate step, writes it into the company's bank
 * folder. Entries are made first, gathered under one account notification and put into a message,
 * which camt054Sanomana turns into bytes. The rows come from the same ledger as those of the KTL
 * file, and the second invoice is paid in full by the two files together only if both are made
 * from the same open amount.
 */
#include "app/demo/demo_camt054.h"

#include "app/demo/demo_bank_file.h"
#include "bank_files/camt054_writer.h"
#include "foundation/bank_accounts.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/reference_numbers.h"
#include "platform/text/textfiles.h"

#include <QDir>

namespace luoyritys {

QByteArray esittelytapahtumaraportti(const QString &laskutus, const QString &tili, const QDate &tanaan)
{
    using namespace RsKTL;
    const QList<AvoinEsittelylasku> laskut = esittelylaskutReskontrassa(laskutus, 5);
    const AvoinEsittelylasku &toinen = laskut[1], &viides = laskut[4];
    const QString paiva = tanaan.toString(QStringLiteral("yyMMdd"));
    const auto tunnus = [&](int n) { return paiva + QStringLiteral("CAMT") + QString::number(n).rightJustified(6, u'0'); };
    // Sets neither currency nor direction, so an entry keeps the defaults of Camt054vienti; the
    // crown entry and the fee change theirs afterwards.
    const auto hyvitys = [&](const QString &pankkiviite, const QString &summa, const QList<Camt054tapahtuma> &tapahtumat) {
        Camt054vienti v;
        v.pankkiviite = pankkiviite;
        v.summa = summa;
        v.kirjauspaiva = tanaan;
        v.arvopaiva = tanaan.addDays(-1);
        v.tapahtumat = tapahtumat;
        return v;
    };
    // Subtracting the rounded-down half puts an odd cent here: 12345 - 6172 = 6173.
    const qint64 loput = toinen.sentit - toinen.sentit / 2;
    Camt054tapahtuma vieras{QString(), QStringLiteral("1200.00"), QStringLiteral("SEK"), QStringLiteral("SVENSKA KUND AB"),
                            SEPA::kansallinenViite(QStringLiteral("99990")), QString()};
    Camt054vienti kruunut = hyvitys(tunnus(3), QStringLiteral("1200.00"), {vieras});
    kruunut.valuutta = QStringLiteral("SEK");
    Camt054vienti kulu = hyvitys(tunnus(4), QStringLiteral("4.50"), {});
    kulu.suunta = QStringLiteral("DBIT");

    Camt054ilmoitus ilmoitus;
    ilmoitus.tunnus = paiva + QStringLiteral("-1");
    ilmoitus.iban = SEPA::fe_IBAN(tili, 0);
    // The sum of an entry has to match its transactions. With 6173 cents left, the second entry is
    // 6173 + 5000 = 11173 cents, so the 5000 must change together with the text 50.00.
    ilmoitus.viennit = {
        hyvitys(tunnus(1), camt054Summa(viides.sentit),
                {{QString(), camt054Summa(viides.sentit), QStringLiteral("EUR"), viides.nimi, viides.viite, QString()}}),
        hyvitys(tunnus(2), camt054Summa(loput + 5000),
                {{QString(), camt054Summa(loput), QStringLiteral("EUR"), toinen.nimi, toinen.viite, QString()},
                 {QString(), QStringLiteral("50.00"), QStringLiteral("EUR"), QStringLiteral("MAKSAJA ILMAN VIITETTÄ"),
                  QString(), QStringLiteral("Lasku maaliskuu")}}),
        kruunut,
        kulu,
    };
    Camt054sanoma s;
    s.versio = 2;
    s.tunnus = QStringLiteral("ESIM") + paiva;
    // A fixed time of day: the dates and times set here depend on tanaan alone, not on the clock.
    s.luotu = QDateTime(tanaan, QTime(6, 0));
    s.ilmoitukset = {ilmoitus};
    return camt054Sanomana(s);
}

bool luoEsittelytapahtumaraportti(const QString &kansio, const QString &laskutus, const QString &tili)
{
    return VareZevYht2::trap({5, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelytapahtumaraportti")}, {}, false,
                             [&] {
                                 QDir().mkpath(kansio + QStringLiteral("pankki"));
                                 // The report is built before the write begins, so a ledger with
                                 // fewer than five invoices throws without touching a report
                                 // already there.
                                 platform::text::writeFileAtomic(
                                     kansio + QStringLiteral("pankki/tapahtumaraportti.xml"),
                                     esittelytapahtumaraportti(laskutus, tili, VareZevYht2::nykyhetki().date()));
                                 return true;
                             });
}

}  // namespace luoyritys
