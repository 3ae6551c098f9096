// The reference-payment file read into the work table KTL: the whole file is read and checked
// first, so that a damaged file leaves KTL empty, and the failed direct debits are listed in
// "ktlepaon.tmp", which opens in the user's editor.
#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_multi_company.h"
#include "bank_files/ktl_multi_run.h"
#include "bank_files/ktl_records.h"
#include "bank_files/ktl_run.h"
#include "bank_files/ktl_work_database.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/notepad_opener.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/text/textfiles.h"

namespace RsKTL {

namespace {

// Far beyond any bank's file of a day (a million payments): a larger file is no payment file.
constexpr qint64 kSuurinTiedosto = 128LL * 1024 * 1024;

void hylkaa(const QString &viesti)
{
    platform::forms::setMousePointer(platform::forms::vbDefault);
    platform::forms::MsgBox(viesti, platform::forms::vbOKOnly + platform::forms::vbExclamation,
                            QStringLiteral("KTL-tiedosto hylätty"));
}

// The file read into KTL; with an account, only the payment records of that account are read.
bool poimiKTL(const QString &polku, const QString &tili, const QString &rutiini)
{
    return VareZevYht2::trap({364, rutiini, polku}, {}, false, [&] {
        const QString lista = epaonnistuneidenLista();
        platform::text::writeText(lista, QString());
        if (VareZevYht2::fe_TiedostonPituus(polku) > kSuurinTiedosto) {
            hylkaa(QStringLiteral("Tiedostoa ei voitu lukea, eikä siitä kirjattu mitään.\n\nTiedosto: ") + polku +
                   QStringLiteral("\nTiedosto on liian suuri viitesiirtojen KTL-tiedostoksi."));
            return false;
        }
        QByteArray tavut = platform::text::readBytes(polku);
        // A company's piece of a shared file was checked whole before the pieces were cut.
        if (tili.isEmpty() && !KTLsummatKelpaavat(ktlRivit(tavut)))
            return false;
        if (!tili.isEmpty())
            tavut = ktlTiedostona(tilinRivit(ktlRivit(tavut), tili));
        const KTLluku luku = lueKTL(tavut, polku,
                                    QmvAloitus::gRahayksikko != QLatin1String("mk"),
                                    VareZevYht2::nykyhetki().date(), QmvAloitus::gEuroKerroin);
        if (luku.hylatty()) {
            hylkaa(luku.hylkays);
            return false;
        }
        auto db = platform::dao::Database::openWorkFile(gKTLapuDB);
        lisaaKTLriveille(db, luku.suoritukset);
        db.Close();
        if (!luku.epaonnistuneet.isEmpty()) {
            platform::text::writeLines(
                lista, QStringList{QStringLiteral("Seuraavat tapahtumat ovat epäonnistuneet eivätkä kirjautuneet "
                                                  "pankkitilille:")} +
                           luku.epaonnistuneet);
            VareZevYht2::se_AvaaTiedostoMuistioon(lista);
        }
        return true;
    });
}

}  // namespace

QString epaonnistuneidenLista()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("ktlepaon.tmp");
}

bool KTLsummatKelpaavat(const QStringList &rivit)
{
    const QStringList ristiriidat = ktlSummaristiriidat(rivit);
    if (ristiriidat.isEmpty())
        return true;
    platform::forms::setMousePointer(platform::forms::vbDefault);
    const QString kysymys =
        QStringLiteral("Tiedoston summatietue ei täsmää sen maksutietueisiin:\n\n") + ristiriidat.join(u'\n') +
        QStringLiteral("\n\nTiedosto voi olla vajaa tai muokattu. Kirjataanko tiedoston maksut silti?");
    const bool kirjataan =
        platform::forms::MsgBox(kysymys,
                                platform::forms::vbYesNo + platform::forms::vbExclamation +
                                    platform::forms::vbDefaultButton2,
                                QStringLiteral("KTL-tiedoston summat eivät täsmää")) == platform::forms::vbYes;
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    return kirjataan;
}

bool PoimiKTLtiedot(const QString &polku)
{
    return poimiKTL(polku, QString(), QStringLiteral("RsKTL:PoimiKTLtiedot"));
}

bool MoniPoimiKTLtiedot(const QString &polku, const QString &tili)
{
    return poimiKTL(polku, tili, QStringLiteral("RsKTL:MoniPoimiKTLtiedot"));
}

}  // namespace RsKTL
