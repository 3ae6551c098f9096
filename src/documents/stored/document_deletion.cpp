#include "documents/stored/document_deletion.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "documents/screen/entry_document.h"
#include "documents/saving/free_numbers.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/register_windows.h"
#include "documents/saving/save_document.h"
#include "documents/saving/document_numbers.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/text/filelock.h"
#include "platform/text/textfiles.h"
#include "documents/counters/product_counters.h"

#include <QFileInfo>

namespace LsLaskunSyotto {

namespace {

using platform::dao::Database;

const QString kModuuli = QStringLiteral("frmPoistaLasku");

void poistonKoe(const QString &vaihe)
{
    if (poistonKoeKoukku)
        poistonKoeKoukku(vaihe);
}

void poistaLaskuTapahtumassa(const QString &tunniste, const QString &tietokanta = QString())
{
    PoistaTapahtumassa(tunniste,
                       {{QStringLiteral("tuotetilasto"),
                         [&](Database &db) { Tilasto::PienennaTuotetilastoa2(db, tunniste, QStringLiteral("lasku")); }},
                        {QStringLiteral("asiakastilasto"),
                         [&](Database &db) { Tilasto::PienennaAsiakastilastoa2(db, tunniste); }}},
                       {QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"),
                        QStringLiteral("ALV-erittely uusi"), QStringLiteral("Reskontra")},
                       tietokanta);
}

// The product window shows the returned stock, on the product it stood on. Failures are ignored:
// the deletion has been made.
void paivitaTuoteikkuna()
{
    if (QmvAloitus::gTyoVaihe != QLatin1String("ls"))
        return;
    LsLaskunSyotto::Kortistoruutu *ikkuna = LsLaskunSyotto::ladattuTuoteikkuna();
    if (!ikkuna)
        return;
    VareZevYht2::ignoreErrors([&] {
        platform::dao::Recordset &rs = LsLaskunSyotto::datTuote().Recordset;
        QString tuotenumero;
        if (rs.isOpen() && !rs.Eof() && !rs.Bof())
            tuotenumero = rs.Fields[QStringLiteral("Tuotenumero")].Value().toString();
        ikkuna->virkista();
        if (!tuotenumero.isEmpty()) {
            platform::dao::Recordset &uusi = LsLaskunSyotto::datTuote().Recordset;
            uusi.FindFirst(QStringLiteral("Tuotenumero = ?"), {tuotenumero});
            ikkuna->naytaNykyinen();
        }
    });
}

// When the deleted number is the one the number file holds, the file goes back to one below the
// first number that is free now. The file is changed under its lock and only while it still holds
// the deleted number (a save on another workstation may have moved it meanwhile).
void palautaNumero(const QString &numero)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdPoistaLasku_Click, numerotiedosto")}, {}, [&] {
        const bool kuitti = numero.endsWith(u'K', Qt::CaseInsensitive);
        const QString polku = VareZevYht2::foundPath(numerotiedosto(kuitti));
        if (!QFileInfo::exists(polku) || VareZevYht2::fe_LueRivi(polku).trimmed() != numero.trimmed())
            return;
        const std::optional<qint64> arvo = LsTiedosto::asiakirjanumeronArvo(numero);
        if (!arvo)
            return;  // no number of the series: nothing to give back
        const QString luku = QString::number(*arvo);
        QString uusi;
        if (kuitti) {
            const QString vapaa = VerkossakinVapaaKuitinnumero(luku);
            if (vapaa.isEmpty())
                return;  // the search has reported its failure; the file stays as it is
            uusi = QString::number(qint64(LsGlobaalit::Val(vapaa)) - 1) + u'K';
        } else {
            const qint64 vapaa = VerkossakinVapaaLaskunnumero(luku);
            if (vapaa <= 0)
                return;
            uusi = QString::number(vapaa - 1);
        }
        {
            platform::text::FileLock lukko(polku);
            if (VareZevYht2::fe_LueRivi(polku).trimmed() != numero.trimmed())
                return;
            platform::text::writeLines(polku, {uusi});
        }
        if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna())
            ikkuna->uusinLaskuPoistettu();
    });
}

}  // namespace

void PoistaTapahtumassa(const QString &tunniste, const QList<Poistovaihe> &laskurit, const QStringList &taulut,
                        const QString &tietokanta)
{
    Database db = Database::open(tietokanta.isEmpty() ? QmvAloitus::gLaskutustietokanta : tietokanta);
    for (const QString &tiedosto : Tilasto::tilastonTiedostot())
        db.AttachFile(tiedosto);
    {
        platform::dao::WriteTransaction tx(db);
        // The counters read the document's header and rows: before anything is deleted.
        for (const Poistovaihe &vaihe : laskurit) {
            poistonKoe(vaihe.nimi);
            vaihe.tee(db);
        }
        for (const QString &taulu : taulut) {
            poistonKoe(taulu);
            db.Execute(QStringLiteral("DELETE * FROM [%1] WHERE Laskuntunniste = ?").arg(taulu), {tunniste});
        }
        poistonKoe(QStringLiteral("vahvistus"));
        tx.commit();
    }
    db.DetachFiles();
    db.Close();
}

void PoistaTallennettuAsiakirja(const QString &laskuntunniste, const QString &laskunnumero)
{
    if (laskuntunniste.isEmpty())
        throw platform::VbError(3021, QStringLiteral("Poistettavaa laskua ei ole valittu."));
    poistaLaskuTapahtumassa(laskuntunniste);
    paivitaTuoteikkuna();
    palautaNumero(laskunnumero);
}

void PoistaTallennettuLasku(const QString &tietokanta, const QString &laskuntunniste, const QString &laskunnumero)
{
    if (laskuntunniste.isEmpty())
        throw platform::VbError(3021, QStringLiteral("Poistettavaa laskua ei ole valittu."));
    poistaLaskuTapahtumassa(laskuntunniste, tietokanta);
    paivitaTuoteikkuna();
    if (!laskunnumero.endsWith(u'K', Qt::CaseInsensitive))
        palautaNumero(laskunnumero);
}

}  // namespace LsLaskunSyotto
