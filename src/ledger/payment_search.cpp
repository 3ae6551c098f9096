/*
 * Turns what is typed in the next-to-book dialog into a query and connects its hits to the payment
 * dialog. `hae` picks the condition by the prefix, and the "+" search reads the ledger database
 * while the others query the open-invoices view through `avoimetLahteeksi`. Both `hae` and `etsi`
 * pass the result window the callbacks of `suoritettavanValinta`. The context in `gHakukohde` must
 * be set before the hits are shown, because the callbacks and `KirjaaSuoritus` decide by it
 * whether a run is waiting. `laskunRivi` bypasses the result window and finds a row directly by
 * invoice number.
 */
#include "ledger/payment_search.h"

#include "company/ledger_globals.h"
#include "documents/search/search_conditions.h"
#include "documents/search/search_source.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/payment_run.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "registers/frmKoHakutulos.h"
#include "registers/search_results.h"

namespace RsSuoritusHaku {

using platform::dao::Database;

namespace {

// The open-invoices view as the source of the search; false (after a message) when it is not shown.
bool avoimetLahteeksi()
{
    frmAvoimetLaskut *w = frmAvoimetLaskut::ladattu();
    // Checked before either global is touched, so a failed call leaves the previous source and
    // search context as they were.
    if (!w || !w->datAvoimetLaskut.Recordset.isOpen()) {
        platform::forms::MsgBox(QStringLiteral("Avoimet laskut -ikkuna ei ole auki: hae laskun numerolla."),
                                platform::forms::vbExclamation);
        return false;
    }
    KoRajaus::gAktiivinenRs = w->datAvoimetLaskut.Recordset;
    LsLaskunSyotto::gHakukohde = RsMuokkaa::kKirjaaSuoritus;
    return true;
}

// The hits of a search of the context `kohde`: "&Valitse" opens the payment dialog on the hit's
// ledger row (zReskontratunniste of the view, or Reskontratunniste of the ledger after a "+"
// search); "&Peruuta" ends the run waiting for the choice.
Hakutulos::Valinta suoritettavanValinta(const QString &kohde)
{
    Hakutulos::Valinta v;
    // `kohde` is captured by value because the callback runs after this function has returned,
    // when the reference would no longer be valid.
    v.valitse = [kohde](frmKoHakutulos &w) {
        const bool koko = kohde == RsMuokkaa::kKirjaaSuoritusPlus;
        const QString kentta = koko ? QStringLiteral("Reskontratunniste") : QStringLiteral("zReskontratunniste");
        // The id and the layout are taken from the window before `sulje`; after that `w` must not
        // be used. The window is closed before the payment dialog opens.
        const QString tunniste = w.datHakutulos.Fields[kentta].Value().toString();
        Hakutulos::tallennaAsettelu(w, kohde);
        frmKoHakutulos::sulje();
        RsMuokkaa::KirjaaSuoritus(tunniste);
    };
    v.peruuta = [] {
        // `KirjaaSuoritus` clears the context once a hit has been handled, so a cancel ends the
        // run only while a payment search is still pending.
        if (RsMuokkaa::onSuoritushaku(LsLaskunSyotto::gHakukohde)) {
            LsLaskunSyotto::gHakukohde.clear();
            RsMuokkaa::lopetaAjo();
        }
    };
    return v;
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
        // The leading "*" matches any beginning: typing +123 finds a reference such as 4560123,
        // but not 1234.
        KoRajaus::naytaHakutulos(db,
                                 QStringLiteral("SELECT * FROM Reskontra WHERE Viitenumero LIKE ? AND (Tila = '1' OR "
                                                "Tila = '2')"),
                                 {u'*' + KoRajaus::likeKuvio(loput)}, suoritettavanValinta(RsMuokkaa::kKirjaaSuoritusPlus));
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
            // Returns before `avoimetLahteeksi`, so an unreadable amount starts no search and
            // leaves the context unchanged.
            return;
        }
        // The view's amounts are compared as floating-point numbers, so an exact match could miss
        // one. $120,50 gives the open range 120.495 to 120.505, which takes in a tiny binary error
        // but neither 120.49 nor 120.51.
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
    // The query runs on the database the view's own rows came from, where [Avoimet laskut] is
    // found.
    Database db = KoRajaus::gAktiivinenRs.database();
    KoRajaus::naytaHakutulos(db, QStringLiteral("SELECT * FROM [Avoimet laskut] WHERE ") + sql, arvot,
                             suoritettavanValinta(RsMuokkaa::kKirjaaSuoritus));
}

void etsi()
{
    if (avoimetLahteeksi())
        RsYleiset::NaytaHaku({}, [](const KoRajaus::Ehto &ehto) {
            KoRajaus::naytaReskontranHakutulos(ehto, suoritettavanValinta(RsMuokkaa::kKirjaaSuoritus));
        });
}

std::optional<RsSuoritus::Kirjattava> laskunRivi(const QString &laskunnumero)
{
    auto db = Database::open(RsYleiset::gReskontranTietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE Laskunnumero = ? AND "
                                              "(Tila = '1' OR Tila = '2')"),
                               platform::dao::dbOpenSnapshot, {laskunnumero});
    // No match gives nullopt. Otherwise the first row delivered supplies the id, and
    // `lueKirjattava` reads the full row, which may itself give nullopt if the row has gone in
    // between.
    if (rs.Eof())
        return std::nullopt;
    return RsSuoritus::lueKirjattava(rs.Fields[0].Value().toString());
}

}  // namespace RsSuoritusHaku
