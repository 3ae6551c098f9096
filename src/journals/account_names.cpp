/*
 * Fills the description of voucher rows with the name of the account each row books to.
 * haetilinnimet picks one source by the chart setting, trying in turn an existing chart file, the
 * two keywords, and last the reverse-charge account together with the company's VAT rates. The
 * branches that give names find a row's account through the same helper, so debit and credit rows
 * are treated alike. Rows are changed in place, and a row for which no name is found keeps the
 * description it had.
 */
#include "journals/account_names.h"

#include "company/vat_rates.h"
#include "documents/document/entry_settings.h"
#include "foundation/session_globals.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"

#include <QFileInfo>
#include <QHash>
#include <optional>

using platform::dao::Database;

namespace LsTulosta {

namespace {

// The account a row names: Debet, or Kredit when Debet is "****" or empty; empty when neither.
QString rivinTili(const Paivakirja::Tositerivi &r)
{
    // With asterisks in Debet and 3042 in Kredit the account is 3042; with 1500 in Debet it is
    // 1500, whatever Kredit holds.
    const QString tili = r.debet == Paivakirja::kTahdet || r.debet.isEmpty() ? r.kredit : r.debet;
    // Kredit can hold the asterisks too; they must not pass for an account number, so the answer
    // is then empty and the row stays unnamed.
    return tili == Paivakirja::kTahdet ? QString() : tili;
}

QString tilikarttaEiKelpaa(const QString &polku)
{
    return QStringLiteral("Tilien nimiä ei haettu: tiedosto %1 ei ole kirjanpidon tilikausitietokanta, jonka "
                          "tilikartasta (taulu Tilikartta) tilien nimet poimitaan. Korjaa tiedoston nimi kohdassa "
                          "Määritä / Laskutuslistan tulostuminen.")
        .arg(polku);
}

// The names from the chart at `polku`, looked up one account at a time, the account bound; none
// when the file is no database with Tilikartta (tilinumero, Tilinnimi).
std::optional<QHash<QString, QString>> tilikartanNimet(const QString &polku, const QStringList &tilit)
{
    QHash<QString, QString> nimet;
    // A database error on opening, in the table check or in a lookup ends as no answer, which the
    // caller turns into its message. The names are handed out only after the whole loop has
    // succeeded, so a chart that fails midway names no row.
    try {
        Database kartta = Database::open(polku, platform::dao::OpenMode::ReadOnly);
        if (!kartta.TableDefs.Exists(QStringLiteral("Tilikartta")))
            return std::nullopt;
        for (const QString &tili : tilit) {
            // An account shared by several rows is queried once. One the chart lacks is stored
            // with an empty name, so it is not asked for again either.
            if (nimet.contains(tili))
                continue;
            const QList<QVariantList> rivi = kartta.ReadRows(
                QStringLiteral("SELECT Tilinnimi FROM Tilikartta WHERE CStr(tilinumero) = ?"), {tili}, 1);
            nimet.insert(tili, rivi.isEmpty() || rivi[0].value(0).isNull() ? QString() : rivi[0].value(0).toString());
        }
    } catch (const platform::VbError &) {
        return std::nullopt;
    }
    return nimet;
}

// The company's VAT rates and their default accounts, in table order.
QList<std::pair<double, QString>> oletustilit()
{
    QList<std::pair<double, QString>> tulos;
    const QString polku = alvkannat::alvTietokannanPolku(QmvAloitus::gTyoHakemisto);
    // Without the rate file the list is empty and only K, R and C can get names. An existing file
    // that cannot be read raises, unlike the chart above.
    if (!QFileInfo::exists(polku))
        return tulos;
    Database db = Database::open(polku, platform::dao::OpenMode::ReadOnly);
    for (const QVariantList &r : db.ReadRows(QStringLiteral("SELECT Prosentti, Oletustili FROM AlvTilit"))) {
        if (r.value(0).isValid() && !r.value(0).isNull() && r.value(1).isValid() && !r.value(1).isNull())
            tulos.append({r.value(0).toDouble(), r.value(1).toString()});
    }
    return tulos;
}

}  // namespace

QString tilikartanPolku()
{
    return VareZevYht2::fe_LueIni(QmvAloitus::gTyoHakemisto + QStringLiteral("lasklist.oma"), QString(),
                                  QStringLiteral("txtTilikartta"));
}

QString haetilinnimet(QList<Paivakirja::Tositerivi> &rivit, const QString &myyntisaamiset, const QString &kateismyynti)
{
    const QString p = tilikartanPolku();
    // The file test comes before the keywords, so an existing file of that name wins over them.
    if (!p.trimmed().isEmpty() && QFileInfo::exists(p)) {
        QStringList tilit;
        for (const Paivakirja::Tositerivi &r : rivit) {
            if (const QString tili = rivinTili(r); !tili.isEmpty())
                tilit << tili;
        }
        const auto nimet = tilikartanNimet(p, tilit);
        if (!nimet)
            return tilikarttaEiKelpaa(p);
        for (Paivakirja::Tositerivi &r : rivit) {
            const QString tili = rivinTili(r);
            // An unknown account and one with an empty name are both passed over, so the row's
            // earlier description is not blanked.
            if (!tili.isEmpty() && nimet->contains(tili) && !nimet->value(tili).isEmpty())
                r.selite1 = nimet->value(tili);
        }
        return QString();
    }
    if (p.compare(QLatin1String("ei"), Qt::CaseInsensitive) == 0)
        return QString();
    if (p.compare(QLatin1String("zab"), Qt::CaseInsensitive) == 0) {
        const QHash<QString, QString> omat = {{QStringLiteral("3042"), QStringLiteral("Rak.palvelun myynti")},
                                              {QStringLiteral("3304"), QStringLiteral("Muut myynnit (24%)")},
                                              {QStringLiteral("1500"), QStringLiteral("Myyntisaamiset")}};
        for (Paivakirja::Tositerivi &r : rivit) {
            if (const auto nimi = omat.constFind(rivinTili(r)); nimi != omat.constEnd())
                r.selite1 = *nimi;
        }
        return QString();
    }

    const QString asetukset = QStringLiteral("rakalvmu.oma");
    const QString k = LsLaskunSyotto::lomakkeenValinta(asetukset, QStringLiteral("optKpTiliksi"))
                          // The dialog shows its own default account when the file holds none.
                          ? LsLaskunSyotto::lomakkeenArvo(asetukset, QStringLiteral("txtKpTiliksi"),
                                                          QStringLiteral("3042"))
                                .trimmed()
                          : QString();
    if (k.isEmpty())
        return QString();
    const QList<std::pair<double, QString>> kannat = oletustilit();
    // The order of the tests decides when one account has several uses: K goes before R, R before
    // C, and the VAT default accounts come last.
    for (Paivakirja::Tositerivi &r : rivit) {
        const QString tili = rivinTili(r);
        if (tili.isEmpty())
            continue;
        if (tili == k) {
            r.selite1 = QStringLiteral("Rakentamispalvelun myynti");
        } else if (tili == myyntisaamiset) {
            r.selite1 = QStringLiteral("Myyntisaamiset");
        } else if (tili == kateismyynti) {
            r.selite1 = QStringLiteral("Käteismyynti");
        } else {
            // The first rate in table order wins when two rates share a default account. The
            // number format drops trailing zeros: 24.0 gives "Myynti alv 24%" and 25.5 gives
            // "Myynti alv 25.5%".
            for (const auto &[prosentti, oletustili] : kannat) {
                if (oletustili.compare(tili, Qt::CaseInsensitive) == 0) {
                    r.selite1 = QStringLiteral("Myynti alv ") + QString::number(prosentti, 'g', 15) + u'%';
                    break;
                }
            }
        }
    }
    return QString();
}

}  // namespace LsTulosta
