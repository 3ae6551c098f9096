#include "ledger/payment_search.h"

#include "documents/screen/customer_on_document.h"
#include "ledger/frmAvoimetLaskut.h"
#include "company/ledger_globals.h"
#include "ledger/payment_run.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "registers/search_backend.h"
#include "documents/search/search_conditions.h"
#include "registers/search_results.h"

namespace RsSuoritusHaku {

using platform::dao::Database;

namespace {

// The open-invoices view as the source of the search; false (after a message) when it is not shown.
bool avoimetLahteeksi()
{
    frmAvoimetLaskut *w = frmAvoimetLaskut::ladattu();
    if (!w || !w->datAvoimetLaskut.Recordset.isOpen()) {
        platform::forms::MsgBox(QStringLiteral("Avoimet laskut -ikkuna ei ole auki: hae laskun numerolla."),
                                platform::forms::vbExclamation);
        return false;
    }
    KoRajaus::gAktiivinenRs = w->datAvoimetLaskut.Recordset;
    LsLaskunSyotto::gHakukohde = RsMuokkaa::kKirjaaSuoritus;
    return true;
}

}  // namespace

bool onEtuliite(QChar c)
{
    return c == u'$' || c == u'\'' || c == u'"' || c == u'+';
}

void hae(QChar etuliite, const QString &loput)
{
    if (etuliite == u'+') {
        LsLaskunSyotto::gHakukohde = RsMuokkaa::kKirjaaSuoritusPlus;
        auto db = Database::open(RsYleiset::gReskontranTietokanta);
        KoRajaus::naytaHakutulos(db,
                                 QStringLiteral("SELECT * FROM Reskontra WHERE Viitenumero LIKE ? AND (Tila = '1' OR "
                                                "Tila = '2')"),
                                 {u'*' + KoRajaus::likeKuvio(loput)});
        return;
    }
    KoRajaus::Ehto ehto;
    QString sql;
    QVariantList arvot;
    if (etuliite == u'$') {
        const std::optional<double> summa = KoRajaus::luku(loput);
        if (!summa) {
            platform::forms::MsgBox(QStringLiteral("Kirjoita $-merkin jälkeen avoin summa numeroina (esimerkiksi $120,50)."),
                                    platform::forms::vbExclamation);
            return;
        }
        const double sentti = VareZevYht2::Raha::luvusta(*summa).luku();
        sql = QStringLiteral("[zAvoinna mk] > ? AND [zAvoinna mk] < ?");
        arvot = {sentti - 0.005, sentti + 0.005};
    } else if (etuliite == u'\'') {
        sql = QStringLiteral("[zAsiakasnumero] = ?");
        arvot = {loput};
    } else {
        sql = QStringLiteral("[zAsiakkaan nimi] LIKE ?");
        arvot = {KoRajaus::likeSisalla(loput)};
    }
    if (!avoimetLahteeksi())
        return;
    Database db = KoRajaus::gAktiivinenRs.database();
    KoRajaus::naytaHakutulos(db, QStringLiteral("SELECT * FROM [Avoimet laskut] WHERE ") + sql, arvot);
}

void etsi()
{
    if (avoimetLahteeksi())
        RsYleiset::NaytaHaku();
}

std::optional<RsSuoritus::Kirjattava> laskunRivi(const QString &laskunnumero)
{
    auto db = Database::open(RsYleiset::gReskontranTietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE Laskunnumero = ? AND "
                                              "(Tila = '1' OR Tila = '2')"),
                               platform::dao::dbOpenSnapshot, {laskunnumero});
    if (rs.Eof())
        return std::nullopt;
    return RsSuoritus::lueKirjattava(rs.Fields[0].Value().toString());
}

}  // namespace RsSuoritusHaku
