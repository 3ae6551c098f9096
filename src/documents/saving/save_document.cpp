#include "documents/saving/save_document.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/entry_document.h"
#include "documents/document/entry_rounding.h"
#include "documents/screen/entry_screen.h"
#include "documents/saving/free_numbers.h"
#include "documents/saving/number_checks.h"
#include "documents/saving/save_connection.h"
#include "documents/saving/save_database.h"
#include "documents/screen/register_windows.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "documents/saving/stored_numbers.h"
#include "documents/saving/document_numbers.h"
#include "documents/saving/saved_text_lengths.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/casepaths.h"
#include "platform/text/filelock.h"
#include "platform/text/read_once.h"
#include "platform/text/textfiles.h"

#include <QDate>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>

namespace LsLaskunSyotto {

using namespace LsGlobaalit;
using platform::dao::Database;
using platform::dao::dbOpenSnapshot;
namespace forms = platform::forms;

namespace {

const QString kModuuli = QStringLiteral("frmLasku");
const QString kOnJo = QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?");

QString tallennusteksti(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("d.M.yyyy"));
    return v.toString();
}

using VareZevYht2::ilmanLoppuvalilyonteja;

// A header value as the header row stores it: right-trimmed, within the column's 255 characters
// (a longer text was refused before the save).
QString kentta(const Otsikkotaulukko &t, int rivi)
{
    return ilmanLoppuvalilyonteja(tallennusteksti(t.GetUserData(rivi, 1))).left(kTekstisarakkeenPituus);
}

QString lomakeAsetus(const char *tiedosto, const char *avain)
{
    return yrityksenAsetus(tiedosto, QString::fromUtf8(avain));
}

bool kuittina()
{
    return gNykyinenVaihe == QLatin1String("kuitti");
}

QString asiakasnumero()
{
    Laskuruutu *ruutu = laskuruutu();
    return ruutu ? ruutu->asno() : QString();
}

QString toimitusasiakas()
{
    Laskuruutu *ruutu = laskuruutu();
    return ruutu ? ruutu->toimAsno() : QString();
}

// The correction guard: an invoice opened for correction must still be wholly open.
bool taysinAvoin()
{
    auto db = Database::open(QmvAloitus::gLaskutustietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Tila FROM Reskontra WHERE Laskuntunniste = ?"), dbOpenSnapshot,
                               {gAvattuLaskuntunniste});
    int n = 0;
    QString tila;
    for (; !rs.Eof(); rs.MoveNext(), ++n)
        tila = rs.Fields[0].Value().toString();
    return n == 0 || (n == 1 && (tila == QLatin1String("1") || tila == QLatin1String("5")));
}

bool numeroTallennettuKannassa(const QString &numero)
{
    auto db = tallennuksenLukuyhteys(QmvAloitus::gLaskutustietokanta);
    return numeroKannassa(db, numero);
}

bool tallessa(Database &db, const QString &tunniste)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskuntunniste FROM Laskuotsikot WHERE Laskuntunniste = ?"),
                               dbOpenSnapshot, {tunniste});
    return !rs.Eof();
}

using Lahde = Lahdeasiakirja;

}  // namespace

void poistaTunnisteella(Database &db, const QStringList &taulut, const QString &tunniste)
{
    poistaTunnisteilla(db, taulut, {tunniste});
}

void poistaTunnisteilla(Database &db, const QStringList &taulut, const QVariantList &tunnisteet, bool taulutOlemassa)
{
    if (tunnisteet.isEmpty())
        return;
    const QString ehto = tunnisteet.size() == 1
                             ? QStringLiteral(" WHERE Laskuntunniste = ?")
                             : QStringLiteral(" WHERE Laskuntunniste IN (") +
                                   QStringList(tunnisteet.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    for (const QString &taulu : taulut) {
        if (taulutOlemassa || db.TableDefs.Exists(taulu))
            db.Execute(QStringLiteral("DELETE FROM [") + taulu + QStringLiteral("]") + ehto, tunnisteet);
    }
}

Lahdeasiakirja lahdeasiakirja(bool lahetteesta)
{
    Lahde l;
    if (!gTilauksenLaskuntunniste.isEmpty()) {
        l.tunniste = gTilauksenLaskuntunniste;
        l.taulut = {QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit")};
        l.poistetaan = lomakeAsetus("tilapoky.oma", "chkTilausPoisKysymatta") == QLatin1String("1") ||
                       forms::MsgBox(QStringLiteral("Poistetaanko tilaus '") + l.tunniste + QStringLiteral("' levyltä?"),
                                     forms::vbYesNo, QStringLiteral("Tallenna lasku")) == forms::vbYes;
    } else if (lahetteesta && !gLahetteenLaskuntunniste.isEmpty()) {
        l.tunniste = gLahetteenLaskuntunniste;
        l.taulut = {QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit")};
        l.poistetaan = lomakeAsetus("tilapoky.oma", "chkLahetePoisKysymatta") == QLatin1String("1") ||
                       forms::MsgBox(QStringLiteral("Poistetaanko lähete '") + l.tunniste + QStringLiteral("' levyltä?"),
                                     forms::vbYesNo, QStringLiteral("Tallenna lasku")) == forms::vbYes;
    }
    return l;
}

namespace {

// The number file after the commit: rewritten whole under its lock. It only suggests the next
// number (the stored documents decide), so the save does not wait for the disk: after a power cut
// the file may hold the number before or nothing, never a part of one. The next save's number checks
// find a number suggested again taken, and an empty "lsno.oma" gives the largest stored number.
// `polku`: the file as the save found it at its start.
void kirjoitaNumerotiedosto(const QString &polku, const QString &numero)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("TallennaLasku, numerotiedosto")}, {}, [&] {
        platform::text::FileLock lukko(polku);
        platform::text::writeLines(polku, {numero}, platform::text::Codec::Ansi,
                                   platform::text::Durability::Deferred);
    });
}

// The settings the locked part of the save uses, read before the write lock is taken (and kept
// while `valimuisti` lives), so that other workstations wait for no file reads. The settings files
// are read once per save, with the number file's state at its start: again only when the save
// starts over (`uudelleen`).
// While the settings files are read, each name is looked up once and a folder is listed at most
// once for the names missing in their exact spelling (most of them are: an unset setting has no file).
struct Asetushaku {
    platform::shell::LookupScope haut;
    platform::shell::ListingScope listaus;
};

void lueTallennuksenAsetukset(std::optional<LsPerustiedot::AsetustenLukuvalimuisti> &valimuisti, bool uudelleen)
{
    if (uudelleen)
        valimuisti.reset();
    if (!valimuisti)
        valimuisti.emplace();
    Asetushaku haku;
    asiakaskortisto();
    LsTiedosto::tuotekortisto();
    nettotilastointi();
    lomakeAsetus("talltuot.oma", "chkTallenna");
}

enum class Tulos { Tallennettu, Peruttu, Keskeytetty };

Tulos tallenna(const Siirrot &siirrot, bool silmukassa, bool kerailylaskutus, QString &tallennettuTunniste)
{
    const bool kuitti = kuittina();
    // 1. A corrected invoice must still be wholly open.
    if (gAvattuKorjattavaksi && gDokumenttiLevylla && gTilauksenLaskuntunniste.isEmpty() &&
        gLahetteenLaskuntunniste.isEmpty() && !taysinAvoin()) {
        forms::MsgBox(QStringLiteral("Lasku ei ole enää täysin avoin. En voi tallentaa muutoksia."));
        return Tulos::Keskeytetty;
    }
    if (Laskuruutu *ikkuna = syottoikkuna())
        ikkuna->VarmistaGriditiedot();
    // A number out of the series' range, or a text too long for its column, is refused before
    // anything is asked or written.
    for (const QString &hylkays :
         {LsTiedosto::asiakirjanumeronHylkays(UserDataOts1.arvo(0), kuitti), liianPitkanTekstinViesti()}) {
        if (!hylkays.isEmpty()) {
            forms::MsgBox(hylkays, forms::vbExclamation);
            return Tulos::Keskeytetty;
        }
    }

    std::optional<LsPerustiedot::AsetustenLukuvalimuisti> asetukset;
    asetukset.emplace();
    std::optional<Asetushaku> haku;
    haku.emplace();
    // 2. The number file's state before the number may move.
    const QString numerotiedostonPolku = VareZevYht2::foundPath(numerotiedosto(kuitti));
    const double tiedostonNumero = Val(VareZevYht2::fe_LueRivi(numerotiedostonPolku));
    const bool tiedostoJaljessa = tiedostonNumero < Val(UserDataOts1.arvo(0));
    const bool etsiVapaa = !silmukassa && !gDokumenttiLevylla && lomakeAsetus("vapaanum.oma", "chkEtsiLaskunnumero") == QLatin1String("1");
    lueTallennuksenAsetukset(asetukset, false);  // through the same look-ups and listing
    haku.reset();

    std::optional<Tallennusmerkki> merkki;
    QString hyvaksyttyKaksoisnumero;  // a number the user chose to store although it is in use
    std::optional<Lahde> lahde;
    for (int kierros = 0;; ++kierros) {
        if (kierros > 1000)
            throw platform::VbError(75, QStringLiteral("Vapaata numeroa ei saatu varattua."));
        std::optional<Kysymysvaihe> kysymykset;  // again after a question the user answered
        kysymykset.emplace();
        // 3. The free number, skipping stored numbers and other saves' markers.
        if (etsiVapaa) {
            const QString omaMerkki = merkki ? merkki->polku() : QString();
            const QString vapaa = kuitti ? VerkossakinVapaaKuitinnumero(UserDataOts1.arvo(0), omaMerkki)
                                         : QString::number(VerkossakinVapaaLaskunnumero(UserDataOts1.arvo(0), omaMerkki));
            if (vapaa.isEmpty() || vapaa == QLatin1String("0"))
                return Tulos::Keskeytetty;  // the search has reported its failure
            if (vapaa != UserDataOts1.arvo(0)) {
                UserDataOts1(0, 1) = vapaa;
                UserDataOts1.Refresh();
            }
        }
        QString numero = UserDataOts1.arvo(0);
        // 7. The marker holds the number while the user answers and the save runs.
        if (!silmukassa) {
            merkki.reset();
            merkki.emplace(numero);
        }
        // 8, 9. The questions, all before the write lock, their reads in one read transaction that
        // ends before the user is asked anything.
        std::optional<Lukutapahtuma> luku(std::in_place);
        const bool tarkista = !gDokumenttiLevylla && !kerailylaskutus && numero != hyvaksyttyKaksoisnumero;
        if (tarkista && etsiVapaa) {
            // Stored meanwhile, or chosen at the same time by a save of an earlier marker slot: the
            // free-number step again.
            if (aiempiMerkki(numero, merkki->polku()) || numeroTallennettuKannassa(numero))
                continue;
        } else if (tarkista && LaskunnumeroJoKaytossa(silmukassa, kerailylaskutus, merkki ? merkki->polku() : QString())) {
            luku->lopeta();
            if (forms::MsgBox(kOnJo, forms::vbYesNo + forms::vbExclamation + forms::vbDefaultButton2) != forms::vbYes)
                return Tulos::Peruttu;
            hyvaksyttyKaksoisnumero = numero;
            kysymykset.reset();
            kysymykset.emplace();
        }
        const std::optional<QString> edeltava = hypattyaEdeltava(silmukassa, kerailylaskutus);
        luku.reset();
        if (edeltava && hyppyKielletty(*edeltava))
            return Tulos::Peruttu;
        if (!lahde)
            lahde = lahdeasiakirja();
        if (!gVastarahaTulostus)
            LaskeALVerittelyTallennukseen();

        kysymykset.reset();
        lueTallennuksenAsetukset(asetukset, kierros > 0);
        const QList<QVariantList> rivit = ruudunRivit();
        // The transaction: the registers attached first, so that BEGIN IMMEDIATE locks them too.
        siirrot.kokeile("lukitus");
        QStringList liitetyt;
        for (const QString &polku : {asiakaskortisto(), LsTiedosto::tuotekortisto()}) {
            if (!polku.isEmpty())
                liitetyt << polku;
        }
        if (siirrot.liitettavat)
            liitetyt += siirrot.liitettavat();
        Tallennusyhteys yhteys(QmvAloitus::gLaskutustietokanta, liitetyt);
        Database &db = yhteys.db();
        const platform::dao::ContentStamp lukittaessa =
            kerailylaskutus && siirrot.keraily ? db.contentStamp() : platform::dao::ContentStamp();
        platform::dao::ChangeStamp tarkistettu;  // the number checked free on the live table at this stamp
        if (!gDokumenttiLevylla && !kerailylaskutus && numero != hyvaksyttyKaksoisnumero &&
            numeroTallennettu(db, numero, &tarkistettu)) {
            // Another workstation stored the number meanwhile.
            yhteys.rollback();
            if (etsiVapaa)
                continue;
            if (forms::MsgBox(kOnJo, forms::vbYesNo + forms::vbExclamation + forms::vbDefaultButton2) != forms::vbYes)
                return Tulos::Peruttu;
            hyvaksyttyKaksoisnumero = numero;
            continue;
        }
        if (kerailylaskutus && !gDokumenttiLevylla && numeroTallennettu(db, numero, &tarkistettu)) {
            // A collective run asks nothing: a number stored meanwhile (the number file lagging, another
            // workstation's run) moves up to the next free one.
            QString vapaa = numero;
            do
                vapaa = QString::number(static_cast<qint64>(Val(vapaa)) + 1);
            while (numeroTallennettu(db, vapaa, &tarkistettu));
            UserDataOts1(0, 1) = vapaa;
            UserDataOts1.Refresh();
            numero = vapaa;
        }
        if (gDokumenttiLevylla && !silmukassa && !tallessa(db, gAvattuLaskuntunniste)) {
            // Another workstation deleted the document meanwhile: stored again only as a new one.
            yhteys.rollback();
            if (forms::MsgBox(QStringLiteral("Laskua ") + numero.trimmed() +
                                  QStringLiteral(" ei enää ole tallennettuna (se on poistettu). Tallennetaanko se uutena "
                                                 "laskuna?"),
                              forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2) != forms::vbYes)
                return Tulos::Peruttu;
            gDokumenttiLevylla = false;
            continue;
        }
        siirrot.kokeile("uudet tuotteet");
        LsTiedosto::TallennaUudetTuotteet(db, silmukassa, rivit);

        Tuotetilastointi tilasto;
        tilasto.silmukassa = silmukassa;
        tilasto.korvattava = gDokumenttiLevylla && !silmukassa;
        QString tunniste;
        qint64 uusiTunniste = -1;  // a new document's id, one above the highest
        qint64 reskontratunniste = -1;
        if (tilasto.korvattava) {
            siirrot.kokeile("korvattava");
            tunniste = gAvattuLaskuntunniste;
            PienennaAsiakastilastoa(db);
            if (siirrot.korvattavanPurku)
                siirrot.korvattavanPurku(db, {tunniste, silmukassa, true});
            poistaTunnisteella(db, {QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"),
                                    QStringLiteral("ALV-erittely uusi"), QStringLiteral("Reskontra")},
                               tunniste);
        } else {
            // Both ids of a new document before anything is written: while nothing has changed the
            // file since the last save on this connection, neither needs the tables read.
            uusiTunniste = RsYleiset::suurinLaskuntunniste(db) + 1;
            reskontratunniste = RsYleiset::suurinReskontratunniste(db) + 1;
            tunniste = QString::number(uusiTunniste);
        }
        if (tunniste.isEmpty() || tunniste == QLatin1String("0"))
            throw platform::VbError(3021, QStringLiteral("Asiakirjan tunnistetta ei saatu."));
        tilasto.tunniste = tunniste;

        if (!silmukassa && siirrot.lahteenMenossa && !lahde->tunniste.isEmpty())
            siirrot.lahteenMenossa(db, tilasto);
        if (lahde->poistetaan) {
            siirrot.kokeile("tilaus");
            poistaTunnisteella(db, lahde->taulut, lahde->tunniste);
        }
        siirrot.kokeile("otsikko");
        TallennaOtsikkotiedot(db, tunniste);
        siirrot.kokeile("rivit");
        TallennaTuoterivit(db, tunniste, rivit);
        siirrot.kokeile("alv");
        kirjoitaALVerittely(db, tunniste);
        siirrot.kokeile("reskontra");
        if (reskontratunniste < 0)  // a replaced document: above what is left after its removal
            reskontratunniste = RsYleiset::suurinReskontratunniste(db) + 1;
        TallennaReskontra(db, tunniste, QString::number(reskontratunniste));
        siirrot.kokeile("asiakastilasto");
        KasvataAsiakastilastoa(db);
        siirrot.kokeile("tuotetilasto");
        if (siirrot.laskuritYlos)
            siirrot.laskuritYlos(db, tilasto);
        if (kerailylaskutus && siirrot.keraily) {
            siirrot.kokeile("lähetteet");
            siirrot.keraily(db, lukittaessa);
        }
        siirrot.kokeile("vahvistus");
        const platform::dao::ChangeStamp leima = db.changeStamp();
        yhteys.commit();
        RsYleiset::muistaSuurimmat(leima, uusiTunniste, reskontratunniste);
        muistaTallennettuNumero(tarkistettu, leima, kentta(UserDataOts1, 0));
        merkki.reset();

        // 4. The number file, after the commit.
        if (!gTilauksenLaskuntunniste.isEmpty() || !gLahetteenLaskuntunniste.isEmpty() || tiedostoJaljessa ||
            !gAvattuKorjattavaksi)
            kirjoitaNumerotiedosto(numerotiedostonPolku, numero);
        tallennettuTunniste = tunniste;
        return Tulos::Tallennettu;
    }
}

}  // namespace

QList<QVariantList> ruudunRivit()
{
    QList<QVariantList> rivit;
    auto lue = [&](platform::dao::Recordset &rs) {
        if (rs.RecordCount() == 0)
            return;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QVariantList r;
            for (int i = 0; i < 15; ++i)
                r << rs.Fields[i].Value();
            rivit << r;
        }
    };
    Laskuruutu *ruutu = laskuruutu();
    if (ruutu && ruutu->tuoterivit().isOpen()) {
        platform::dao::Recordset rs = ruutu->tuoterivit().Clone();
        lue(rs);
    } else if (QFileInfo::exists(tuoteriviApuTietokanta())) {
        auto db = Database::open(tuoteriviApuTietokanta());
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"), dbOpenSnapshot);
        lue(rs);
    }
    return rivit;
}

QString numerotiedosto(bool kuitti)
{
    return QmvAloitus::gTyoHakemisto + (kuitti ? QStringLiteral("kuino.oma") : QStringLiteral("lsno.oma"));
}

void unohdaNumerotiedostot()
{
    // In whatever letter case they were found: the names are not looked for on the disk here.
    for (const QString &polku : {numerotiedosto(false), numerotiedosto(true),
                                 QmvAloitus::gTyoHakemisto + QStringLiteral("tilaus.oma"),
                                 QmvAloitus::gTyoHakemisto + QStringLiteral("lahete.oma")})
        platform::text::forgetWrittenInAnyCase(polku);
}

bool ostajatonLaskuHyvaksytaan()
{
    if (gEraAjo || !UserDataLaskOs.arvo(0).trimmed().isEmpty())
        return true;
    QString asiakirjalla;
    if (gNykyinenVaihe == QLatin1String("lasku"))
        asiakirjalla = QStringLiteral("Laskulla");
    else if (gNykyinenVaihe == QLatin1String("tilaus"))
        asiakirjalla = QStringLiteral("Tilauksella");
    else if (gNykyinenVaihe == QStringLiteral("lähete"))
        asiakirjalla = QStringLiteral("Lähetteellä");
    else
        return true;  // a receipt is not asked about
    return forms::MsgBox(asiakirjalla + QStringLiteral(" ei ole asiakkaan nimeä. Tallennetaanko silti?"),
                         forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2) == forms::vbYes;
}

bool TallennaLasku(const Siirrot &siirrot, bool silmukassa, bool kerailylaskutus)
{
    gTallennusPeruttu = false;
    const QVariant numeroEnnen = UserDataOts1.GetUserData(0, 1);
    // A document found deleted under the lock is saved as a new one only when the save succeeds.
    const bool levyllaEnnen = gDokumenttiLevylla;
    auto palautaNumero = [&] {
        if (UserDataOts1.GetUserData(0, 1) != numeroEnnen) {
            UserDataOts1.StoreUserData(0, 1, numeroEnnen);
            UserDataOts1.Refresh();
        }
    };
    Tulos tulos = Tulos::Keskeytetty;
    QString tunniste;
    VareZevYht2::trap({0, kModuuli, QStringLiteral("TallennaLasku")}, {kLahdeMuuttunut}, [&] {
        try {
            tulos = tallenna(siirrot, silmukassa, kerailylaskutus, tunniste);
        } catch (...) {
            tulos = Tulos::Keskeytetty;
            palautaNumero();
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
    if (tulos == Tulos::Peruttu)
        gTallennusPeruttu = true;
    if (tulos != Tulos::Tallennettu) {
        if (tulos == Tulos::Keskeytetty)
            palautaNumero();
        gDokumenttiLevylla = levyllaEnnen;
        return false;
    }
    if (!silmukassa) {
        gDokumenttiLevylla = true;
        gAvattuIstunto = QmvAloitus::gNykyinenIstunto;
        gAvattuLaskuntunniste = tunniste;
    }
    gLaskuMuuttunut = false;
    // The source order or delivery note has been dealt with: a later save of this document neither
    // moves its outgoing quantities again nor asks about it again.
    gTilauksenLaskuntunniste.clear();
    gLahetteenLaskuntunniste.clear();
    // Outside a batch run the register windows show at once the counters the save moved.
    if (!silmukassa) {
        Kortistoikkunat::virkistaTallennuksenJalkeen();
        Tilaviesti((kuittina() ? QStringLiteral("Kuitti ") : QStringLiteral("Lasku ")) + UserDataOts1.arvo(0).trimmed() +
                   QStringLiteral(" tallennettu."));
    }
    return true;
}

void TallennaOtsikkotiedot(Database &db, const QString &tunniste, const Asiakirjataulut &taulut)
{
    const bool lasku = !kuittina();
    auto laskulle = [&](int rivi) { return lasku ? QVariant(kentta(UserDataOts1, rivi)) : QVariant(); };
    db.Execute(
        QStringLiteral("INSERT INTO [") + taulut.otsikot + QStringLiteral("] (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                       "Laskutusnimi, Laskutuslisänimi, Laskutusosoite, Laskutuspaikka, Laskutuspuhelin, Toimitusasno, "
                       "Toimitusnimi, Toimituslisänimi, Toimitusosoite, Toimituspaikka, Toimituspuhelin, Maksuehto, "
                       "Eräpäivä, Viitenumero, Huomautusaika, Viivekorko, Viitteenne, Viitteemme, Toimitus, [Ale %], "
                       "[Ale mk], Loppusumma, Lisätieto1, Lisätieto2, Lisätieto3, Lisätieto4, Lisätieto5, Lisätieto6) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?)"),
        {ilmanLoppuvalilyonteja(QmvAloitus::gNykyinenIstunto).left(255), ilmanLoppuvalilyonteja(tunniste).left(255),
         taulut.lasku ? QVariant(kentta(UserDataOts1, 0)) : QVariant(), kentta(UserDataOts1, 1), ilmanLoppuvalilyonteja(asiakasnumero()).left(255),
         kentta(UserDataLaskOs, 0), kentta(UserDataLaskOs, 1), kentta(UserDataLaskOs, 2), kentta(UserDataLaskOs, 3),
         kentta(UserDataLaskOs, 4), ilmanLoppuvalilyonteja(toimitusasiakas()).left(255), kentta(UserDataToimOs, 0),
         kentta(UserDataToimOs, 1), kentta(UserDataToimOs, 2), kentta(UserDataToimOs, 3), kentta(UserDataToimOs, 4),
         laskulle(2), laskulle(3), laskulle(4), laskulle(5), laskulle(6), kentta(UserDataOts2, 0),
         kentta(UserDataOts2, 1), kentta(UserDataOts2, 2), gLaskunAleProsentti,
         yleisVal(ilmanLoppuvalilyonteja(UserDataSummat.arvo(2))),
         yleisVal(ilmanLoppuvalilyonteja(UserDataSummat.arvo(5))), kentta(UserDataOts3, 0), kentta(UserDataOts3, 1),
         kentta(UserDataOts3, 2), kentta(UserDataOts4, 0), kentta(UserDataOts4, 1), kentta(UserDataOts4, 2)});
}

void TallennaTuoterivit(Database &db, const QString &tunniste, const QList<QVariantList> &rivit,
                        const Asiakirjataulut &taulut)
{
    const QVariant numero = taulut.lasku ? QVariant(kentta(UserDataOts1, 0)) : QVariant();
    const QString pvm = kentta(UserDataOts1, 1);
    const QString asno = ilmanLoppuvalilyonteja(asiakasnumero()).left(255);
    const QString istunto = ilmanLoppuvalilyonteja(QmvAloitus::gNykyinenIstunto).left(255);
    QList<QVariantList> arvot;
    arvot.reserve(rivit.size());
    int laskuri = 0;
    for (QVariantList rivi : rivit) {
        ++laskuri;
        const QVariant jarjestys = rivi.at(14);
        if (!taulut.lasku || !jarjestys.isValid() || jarjestys.toString().trimmed().isEmpty() || Val(jarjestys) < 1)
            rivi[14] = QString::number(laskuri);
        QVariantList r{istunto, tunniste, numero, pvm, asno};
        r += rivi;
        arvot << r;
    }
    db.ExecuteEach(QStringLiteral("INSERT INTO [") + taulut.rivit + QStringLiteral("] (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, "
                                  "Asiakasnumero, Tuotenumero, Tuoteryhmä, Nimike, Määrä, Yksikkö, [a-hinta], "
                                  "[yhteensä mk], [ale %], [ale mk], [netto mk], [alv %], [alv mk], [brutto mk], "
                                  "[kp-tili], [Järjestys]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?)"),
                   arvot);
}

void TallennaReskontra(Database &db, const QString &tunniste, const QString &reskontratunniste)
{
    const bool lasku = !kuittina();
    const double loppusumma = gVastarahaTulostus ? yleisVal(gVastarahaLoppusumma)
                                                 : yleisVal(ilmanLoppuvalilyonteja(UserDataSummat.arvo(5)));
    auto ots1 = [](int rivi) { return tallennusteksti(UserDataOts1.GetUserData(rivi, 1)).left(255); };
    QVariant vapaaTeksti = gVastarahaTulostus ? QVariant(QStringLiteral("Tulostettu vastarahassa")) : QVariant();
    QVariant korkoprosentti = lasku ? QVariant(ots1(6)) : QVariant();
    QVariant karhu, karhupvm, trattapvm, protestoitu, korkolasku, korkolaskutettu, korkolaskuNumero;
    if (gDokumenttiLevylla) {
        QVariantList v = gVanhatReskontratiedot;
        while (v.size() < 9)
            v << QVariant();
        karhu = v[0], karhupvm = v[1], trattapvm = v[2], protestoitu = v[3], vapaaTeksti = v[4];
        korkolasku = v[5], korkolaskutettu = v[6], korkolaskuNumero = v[7], korkoprosentti = v[8];
    }
    db.Execute(QStringLiteral("INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                              "Laskunnumero, Viitenumero, [Laskun pvm], [Kassa-ale pvm], [Kassa-mk], Eräpäivä, "
                              "[Laskutettu mk], [Avoinna mk], [Monesko karhu], Karhupäivä, Trattapäivä, Protestoitu, "
                              "[Vapaa teksti], [Asiakkaan nimi], [Asiakkaan lisänimi], [Asiakkaan osoite], "
                              "[Asiakkaan paikka], [Asiakkaan puhelin], Korkolasku, [Korkolaskutettu pvm], "
                              "[Korkolasku numero], Korkoprosentti) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QmvAloitus::gNykyinenIstunto.left(255), tunniste, reskontratunniste,
                lasku ? QStringLiteral("1") : QStringLiteral("5"), asiakasnumero().left(255), ots1(0),
                lasku ? QVariant(ots1(4)) : QVariant(), ots1(1), lasku ? QVariant(ots1(7)) : QVariant(),
                lasku ? QVariant(yleisVal(UserDataOts1.arvo(8))) : QVariant(), lasku ? QVariant(ots1(3)) : QVariant(),
                loppusumma, lasku ? loppusumma : 0.0, karhu, karhupvm, trattapvm, protestoitu, vapaaTeksti,
                tallennusteksti(UserDataLaskOs.GetUserData(0, 1)).left(255),
                tallennusteksti(UserDataLaskOs.GetUserData(1, 1)).left(255),
                tallennusteksti(UserDataLaskOs.GetUserData(2, 1)).left(255),
                tallennusteksti(UserDataLaskOs.GetUserData(3, 1)).left(255),
                tallennusteksti(UserDataLaskOs.GetUserData(4, 1)).left(255), korkolasku, korkolaskutettu,
                korkolaskuNumero, korkoprosentti});
}

}  // namespace LsLaskunSyotto

namespace LsTiedosto {

using platform::dao::Database;
using platform::dao::dbOpenSnapshot;

QString tuotekortisto()
{
    return QmvAloitus::olemassaOlevaKortisto(QStringLiteral("TUOTTEET"));
}

void TallennaUudetTuotteet(Database &db, bool silmukassa, const QList<QVariantList> &rivit)
{
    Q_UNUSED(silmukassa);
    if (LsLaskunSyotto::lomakeAsetus("talltuot.oma", "chkTallenna") == QLatin1String("0"))
        return;
    const QString kortisto = tuotekortisto();
    if (kortisto.isEmpty())
        return;
    if (rivit.isEmpty())
        return;
    const QString in = platform::dao::inClause(kortisto);
    // The register's numbers among the rows' in one look-up (the register has no index: each look-up
    // reads it whole), compared as the register compares them: a row whose number the register or an
    // earlier row already holds, in any letter case, adds nothing.
    QVariantList numerot;
    for (const QVariantList &r : rivit) {
        if (r.at(0).isValid() && !r.at(0).toString().isEmpty())
            numerot << r.at(0);
    }
    // Each number asked once, however many rows name it.
    QVariantList kysyttavat;
    QSet<std::pair<int, QString>> kysytyt;
    for (const QVariant &numero : std::as_const(numerot)) {
        if (!kysytyt.contains({numero.typeId(), numero.toString()})) {
            kysytyt.insert({numero.typeId(), numero.toString()});
            kysyttavat << numero;
        }
    }
    QStringList tunnetut;
    constexpr qsizetype kErassa = 200;
    for (qsizetype alku = 0; alku < kysyttavat.size(); alku += kErassa) {
        const QVariantList era = kysyttavat.mid(alku, kErassa);
        QStringList merkit(era.size(), QStringLiteral("?"));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Tuotenumero FROM Tuotteet") + in +
                                       QStringLiteral(" WHERE Tuotenumero IN (") + merkit.join(QStringLiteral(", ")) + u')',
                                   dbOpenSnapshot, era);
        for (; !rs.Eof(); rs.MoveNext())
            tunnetut << rs.Fields[0].Value().toString();
    }
    auto tunnettu = [&](const QVariant &numero) {
        return std::any_of(tunnetut.cbegin(), tunnetut.cend(), [&](const QString &t) {
            return platform::dao::jet::compareFinnish(t, numero.toString()) == 0;
        });
    };
    if (std::all_of(numerot.cbegin(), numerot.cend(), tunnettu))
        return;
    {
        // An empty register is not filled from invoices.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Tuotenumero FROM Tuotteet") + in, dbOpenSnapshot);
        if (rs.Eof())
            return;
    }
    for (const QVariantList &r : rivit) {
        const QVariant numero = r.at(0);
        if (!numero.isValid() || numero.toString().isEmpty() || tunnettu(numero))
            continue;
        db.Execute(QStringLiteral("INSERT INTO Tuotteet") + in +
                       QStringLiteral(" (Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, Myyntihinta, ALVkoodi, "
                                      "Tiliöintikoodi) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {numero, r.at(1), r.at(2), r.at(4), r.at(5), r.at(10), r.at(13)});
        tunnetut << numero.toString();
    }
}

}  // namespace LsTiedosto
