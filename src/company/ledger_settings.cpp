/*
 * Keeps the sales ledger's settings as "key = value" lines in rsperus.oma in the current working
 * folder. A read looks one key up by scanning the file, and if the file is missing it first writes
 * a default set, so even the first read finds values. Defaults are paired with the key list purely
 * by position, which makes the order of that list part of the contract. Nothing is cached between
 * reads, so a change of folder or file shows at the next call.
 */
#include "company/ledger_settings.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "platform/text/filelock.h"
#include "platform/text/textfiles.h"

#include <QDate>
#include <QStringList>

namespace RsTiedosto {

namespace {

// Joined without a separator, so gTyoHakemisto must already end in one.
QString tiedosto() { return QmvAloitus::gTyoHakemisto + QStringLiteral("rsperus.oma"); }

}  // namespace

// The list is built once, on first use, and holds 49 keys. LuoOletusRsPerustiedot matches the
// first 21 by index, so a key inserted among them shifts every default after it; new keys belong
// after TILIOTETEKSTI.
const QStringList &rsAvaimet()
{
    static const QStringList avaimet = [] {
        QStringList a = {
            QStringLiteral("KÄSITTELYPÄIVÄ"),     QStringLiteral("KORKOPROSENTTI"),    QStringLiteral("SUORITUSTENPÄIVÄ"),
            QStringLiteral("PERINTÄKULUT"),       QStringLiteral("PIENINPERITTÄVÄ"),   QStringLiteral("MAKSUTILI"),
            QStringLiteral("KASSA-ALETILI"),      QStringLiteral("KORKOTILI"),         QStringLiteral("PERINTÄKULUTILI"),
            QStringLiteral("SUORTOSNOVAIHTUU"),   QStringLiteral("MAKSUMUISTUTUS"),
        };
        for (int i = 1; i <= 8; ++i)
            a << QStringLiteral("PERINTÄTEKSTI") + QString::number(i);
        a << QStringLiteral("TILIOTE") << QStringLiteral("TILIOTETEKSTI") << QStringLiteral("RAJAEURO")
          << QStringLiteral("RAJAPROS") << QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ") << QStringLiteral("ERÄPÄIVÄTOLERANSSI")
          << QStringLiteral("KASSAPÄIVÄTOLERANSSI") << QStringLiteral("KORKOPERITÄÄN")
          << QStringLiteral("chkKoroksiSilti") << QStringLiteral("txtKoroksiJosMax");
        // Grouped by number: the four keys ending in 0 come first, then the four ending in 1, up
        // to 4.
        for (int n = 0; n <= 4; ++n)
            for (const char *pankki : {"PANKINNIMI", "TILINUMERO", "KP-TILI", "OLETUSHAKEMISTO"})
                a << QString::fromUtf8(pankki) + QString::number(n);
        return a;
    }();
    return avaimet;
}

void LuoOletusRsPerustiedot()
{
    VareZevYht2::trap({7110, QStringLiteral("RsTiedosto"), QStringLiteral("LuoOletusRsPerustiedot")}, {}, [] {
        const QString kansio = QmvAloitus::gTyoHakemisto;
        const QString eilen = QDate::currentDate().addDays(-1).toString(QStringLiteral("d.M.yyyy"));
        // One value for each key from KÄSITTELYPÄIVÄ to TILIOTETEKSTI, in key order.
        // PERINTÄTEKSTI4 to PERINTÄTEKSTI8 all start with perint4.lom. The other 28 keys get no
        // line and read as empty until something writes them.
        const QStringList oletukset = {
            eilen, QStringLiteral("10"), eilen, QStringLiteral("0.00"), QStringLiteral("20.00"),
            QStringLiteral("1730"), QStringLiteral("3050"), QStringLiteral("7300"), QStringLiteral("3300"),
            QStringLiteral("1"), kansio + QStringLiteral("maksumui.lom"), kansio + QStringLiteral("perint1.lom"),
            kansio + QStringLiteral("perint2.lom"), kansio + QStringLiteral("perint3.lom"),
            kansio + QStringLiteral("perint4.lom"), kansio + QStringLiteral("perint4.lom"),
            kansio + QStringLiteral("perint4.lom"), kansio + QStringLiteral("perint4.lom"),
            kansio + QStringLiteral("perint4.lom"), kansio + QStringLiteral("tiliote.lom"),
            kansio + QStringLiteral("tiliotxt.lom"),
        };
        QStringList rivit;
        for (qsizetype i = 0; i < oletukset.size(); ++i)
            rivit << rsRivi(rsAvaimet().at(i), oletukset.at(i));
        kirjoitaRsPerustiedot(rivit);
    });
}

QString rsRivi(const QString &avain, const QString &arvo)
{
    return avain + VareZevYht2::kKeyValueSeparator + arvo;
}

// Takes the complete set of lines: nothing is merged here with what the file already holds.
void kirjoitaRsPerustiedot(const QStringList &rivit)
{
    const QString polku = VareZevYht2::foundPath(tiedosto());
    // Checked before the lock and the write, so that text the file can't hold is refused while the
    // old contents are still intact.
    VareZevYht2::refuseUnencodable(rivit.join(QStringLiteral("\r\n")), polku);
    // Held until the function returns, and so throughout the write.
    platform::text::FileLock lukko(polku);
    platform::text::writeLines(polku, rivit);
}

QString RsPerustieto(const QString &avain)
{
    return VareZevYht2::trap({7111, QStringLiteral("RsTiedosto"), QStringLiteral("RsPerustieto")}, {}, QString(), [&] {
        if (!VareZevYht2::fe_OnkoTiedosto(tiedosto()))
            LuoOletusRsPerustiedot();
        // The separator is part of the match, otherwise a search for TILIOTE would also hit the
        // TILIOTETEKSTI line.
        const QString alku = avain + QStringLiteral(" = ");
        for (const QString &rivi : platform::text::readLines(VareZevYht2::foundPath(tiedosto()))) {
            // A line with nothing after the separator is passed over and the search goes on, so a
            // key with no value gives the same empty string as a missing key. With "KORKOPROSENTTI
            // = 10" the 17-character prefix is cut off and "10" is returned.
            if (rivi.startsWith(alku) && rivi.size() > alku.size())
                return rivi.mid(alku.size());
        }
        return QString();
    });
}

}  // namespace RsTiedosto
