// The customer lookups of the entry screen and what a found customer brings to the document.
#include "documents/screen/customer_on_document.h"

#include "company/company_settings.h"
#include "foundation/internal_mode.h"
#include "foundation/session_globals.h"
#include "company/product_row_columns.h"
#include "company/register_paths.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "documents/screen/due_date.h"
#include "company/entry_vat_table.h"
#include "documents/screen/vat_row_accounts.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_document.h"
#include "documents/document/entry_settings.h"
#include "documents/screen/entry_settings_files.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/reference_number.h"
#include "documents/screen/register_windows.h"
#include "documents/screen/search_database.h"
#include "documents/screen/summary_totals.h"
#include "platform/core/twips.h"
#include "platform/dao/Database.h"
#include "platform/forms/gridformat.h"
#include "platform/forms/screen.h"
#include "platform/shell/casepaths.h"
#include "platform/text/read_once.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

using namespace LsGlobaalit;
using platform::dao::Recordset;
using Asiakaskentta = LsLaskunSyotto::Laskuruutu::Asiakaskentta;

namespace LsLaskunSyotto {

namespace {

const QString kModuuli = QStringLiteral("LsLaskunSyotto");
const char *const kOsoitekentat[] = {"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"};

Recordset &asiakkaat()
{
    return datAsiakas().Recordset;
}

// The register's cards have the memo field (the 42nd): the open cursor tells it without opening the
// register again, as LsPerustiedot::OnkoMuistio1kenttaa would.
bool muistio1Kortistossa()
{
    Recordset &rs = asiakkaat();
    return rs.isOpen() && rs.Fields.Count() > 41;
}

bool asiakasNykyinen()
{
    Recordset &rs = asiakkaat();
    return rs.isOpen() && !rs.Eof() && !rs.Bof();
}

QString teksti(const Recordset &rs, const QString &kentta)
{
    return VareZevYht2::arvonTeksti(rs.Fields[kentta].Value());
}

using VareZevYht2::ilmanLopunTyhjemerkkeja;

// toimos.oma: a fill is off only when its key holds "0".
bool toimosPaalla(const char *avain)
{
    return lomakkeenArvo(QStringLiteral("toimos.oma"), QString::fromLatin1(avain)).trimmed() != QLatin1String("0");
}

void tyhjennaOsoite(Otsikkotaulukko &t)
{
    for (int i = 0; i < 5; ++i)
        t(i, 1) = QVariant();
    t.Refresh();
}

// The mapped extra header fields and reference rows emptied, and the memo box.
void tyhjennaKartoitetut(Laskuruutu &w, bool muistio = true)
{
    if (muistio)
        w.asetaMuistio1(QString());
    for (int i = 0; i < 6; ++i) {
        if (lisakentanAsiakaskentta(i).isEmpty())
            continue;
        Otsikkotaulukko &t = i < 3 ? UserDataOts3 : UserDataOts4;
        t(i % 3, 1) = QVariant();
    }
    UserDataOts3.Refresh();
    UserDataOts4.Refresh();
    for (int i = 0; i < 3; ++i)
        if (!viitteenAsiakaskentta(i).isEmpty())
            UserDataOts2(i, 1) = QVariant();
    UserDataOts2.Refresh();
}

// A typed customer number that the register lacks empties the address but stays on the document with
// the reference built from it (saving may add the customer to the register): a note at the number box
// says so.
void kerroPuuttuvaAsiakas(const QString &numero, Viestikohta kohta)
{
    if (!numero.trimmed().isEmpty())
        Kenttaviesti(QStringLiteral("Asiakasnumeroa %1 ei löydy kortistosta. Numero ja sen viite jäävät laskulle; "
                                    "asiakkaan voi lisätä kortistoon tallennettaessa.")
                         .arg(numero.trimmed()),
                     kohta);
}

// A customer's other customer (its delivery or billing customer, named in `kentta` of its card)
// chained into that customer's empty number box once, and fetched as a typed number would be.
void ketjutaAsiakas(bool &haussa, const char *valinta, const QString &nykyinen, const QString &kentta,
                    const std::function<void(const QString &)> &asetaJaHae)
{
    if (haussa || !toimosPaalla(valinta) || !nykyinen.isEmpty())
        return;
    const QString numero = teksti(asiakkaat(), kentta);
    if (numero.isEmpty())
        return;
    haussa = true;
    asetaJaHae(numero);
    haussa = false;
}

void ketjutaToimitusasiakas(Laskuruutu &w)
{
    ketjutaAsiakas(gToimAsnoHaussa, "chkHaeToimOs", w.toimAsno(), QStringLiteral("Toimitusosoite"),
                   [&](const QString &numero) {
                       w.asetaToimAsno(numero);
                       w.kohdista(Asiakaskentta::ToimAsno);
                       ToimAsiakasNumerolla();
                   });
}

void ketjutaLaskutusasiakas(Laskuruutu &w)
{
    ketjutaAsiakas(gAsnoHaussa, "chkHaeLaskOs", w.asno(), QStringLiteral("Laskutusosoite"), [&](const QString &numero) {
        w.asetaAsno(numero);
        w.kohdista(Asiakaskentta::Asno);
        AsiakasNumerolla();
    });
}

// The address rows typed so far as a condition over the register's fields: every row contains
// its text; "*" and "?" typed in it are wildcards, every other character stands for itself.
struct Osoite_ehto {
    QString sql;
    QVariantList arvot;
};

QString likeKuvio(const QString &arvo)
{
    return QLatin1Char('*') + likeTekstina(arvo) + QLatin1Char('*');
}

Osoite_ehto osoiteehto(const Otsikkotaulukko &t)
{
    Osoite_ehto e;
    QStringList osat;
    for (int i = 0; i < 5; ++i) {
        const QVariant arvo = t.GetUserData(i, 1);
        if (!arvo.isValid() || arvo.toString().trimmed().isEmpty())
            continue;
        osat << QStringLiteral("[%1] LIKE ?").arg(QString::fromUtf8(kOsoitekentat[i]));
        e.arvot << likeKuvio(arvo.toString());
    }
    e.sql = osat.join(QStringLiteral(" AND "));
    return e;
}

}  // namespace

void osoitteeseen(Otsikkotaulukko &t, const Recordset &rs, bool trimmaa)
{
    for (int i = 0; i < 5; ++i) {
        const QString arvo = teksti(rs, QString::fromUtf8(kOsoitekentat[i]));
        t(i, 1) = trimmaa ? ilmanLopunTyhjemerkkeja(arvo) : arvo;
    }
    t.Refresh();
}

namespace {

// The customer fields mapped to the six extra header fields (lasots34.oma) or the three reference
// rows (maarvmme.oma). An Enter asks each of them several times: while a read-once scope keeps the
// forms as read (the same readOnceGeneration, the same company), each form is asked once.
template <size_t N>
struct KartoitetutKentat {
    quint64 sukupolvi = 0;  // 0: none kept
    QString kansio;
    std::array<QString, N> kentat;
};

QString asiakaskentta(const QString &lomake, int i)
{
    return lomakkeenArvo(lomake, QStringLiteral("cboAkKentta(%1)").arg(i)).trimmed();
}

template <size_t N>
QString kartoitettuKentta(KartoitetutKentat<N> &k, const QString &lomake, int i)
{
    const quint64 sukupolvi = platform::text::readOnceGeneration();
    if (sukupolvi == 0 || i < 0 || size_t(i) >= N)
        return asiakaskentta(lomake, i);
    if (k.sukupolvi != sukupolvi || k.kansio != QmvAloitus::gTyoHakemisto) {
        k.sukupolvi = 0;
        for (size_t j = 0; j < N; ++j)
            k.kentat[j] = asiakaskentta(lomake, int(j));
        // Kept under the scope as it stands after the reads.
        k.sukupolvi = platform::text::readOnceGeneration();
        k.kansio = QmvAloitus::gTyoHakemisto;
    }
    return k.kentat[size_t(i)];
}

}  // namespace

QString lisakentanAsiakaskentta(int i)
{
    thread_local KartoitetutKentat<6> kentat;
    return kartoitettuKentta(kentat, QStringLiteral("lasots34.oma"), i);
}

QString viitteenAsiakaskentta(int i)
{
    thread_local KartoitetutKentat<3> kentat;
    return kartoitettuKentta(kentat, QStringLiteral("maarvmme.oma"), i);
}

namespace {

// The customer register stays open between lookups, with the statements and column descriptions its
// connection has prepared, while the file at the path is the one it opened (a register restored or
// rebuilt in its place is opened anew); the cursor is opened anew over it, so it shows what is
// stored now. The payment terms are read over the same connection.
void avaaRekisteriAuki(Datakontrolli &d)
{
    if (!d.Database.isOpen() || d.Database.Name() != d.DatabaseName || d.Database.filesMoved()) {
        d.Refresh();
        return;
    }
    if (d.Recordset.isOpen())
        d.Recordset.Close();
    d.Recordset = Recordset();
    d.Recordset = d.Database.OpenRecordset(d.lahdeJarjestettyna(), platform::dao::dbOpenDynaset);
}

// What the last full reading left: the two cursors it opened, over which source, the register file as
// it then stood, and the customer window it bound (counted by asiakasikkunanKerta).
struct AsiakasrekisterinLukukerta {
    Recordset asiakkaat, maksuehdot;
    QString lahde;
    platform::dao::ContentStamp leima;
    quint64 ikkunanKerta = 0;
    QList<Maksuehto> ehtolista;  // gMaksuehdot as the reading left it
};

bool samatMaksuehdot(const QList<Maksuehto> &a, const QList<Maksuehto> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const Maksuehto &x, const Maksuehto &y) {
        return x.koodi == y.koodi && x.teksti == y.teksti;
    });
}

AsiakasrekisterinLukukerta &viimeisinLuku()
{
    static AsiakasrekisterinLukukerta luku;
    return luku;
}

// The cursors still show what is stored and the loaded window shows them: the same file, unmoved,
// nothing written to it since it was read (by this program or another workstation), no edit open.
// With `pidetty`, a register found unchanged is left read-locked in it, as its stamp told it.
bool asiakasrekisteriEnnallaan(Datakontrolli &d, Datakontrolli &m, platform::dao::ReadHold *pidetty = nullptr)
{
    const AsiakasrekisterinLukukerta &luku = viimeisinLuku();
    if (!luku.leima.valid() || luku.ikkunanKerta != asiakasikkunanKerta() ||
        !samatMaksuehdot(luku.ehtolista, gMaksuehdot))
        return false;
    if (!d.Recordset.isSameRecordset(luku.asiakkaat) || !m.Recordset.isSameRecordset(luku.maksuehdot) ||
        !d.Recordset.isOpen() || !m.Recordset.isOpen() || d.lahdeJarjestettyna() != luku.lahde)
        return false;
    if (d.Recordset.editMode() != platform::dao::dbEditNone || d.Database.transactionLevel() > 0)
        return false;
    if (!d.Database.isOpen() || d.Database.Name() != d.DatabaseName || d.Database.filesMoved())
        return false;
    if (!pidetty)
        return d.Database.contentStamp() == luku.leima;
    if (d.Database.contentStamp(*pidetty) == luku.leima)
        return true;
    pidetty->release();
    return false;
}

void muistaLuku(Datakontrolli &d, Datakontrolli &m)
{
    AsiakasrekisterinLukukerta &luku = viimeisinLuku();
    luku = {d.Recordset, m.Recordset, d.lahdeJarjestettyna(), d.Database.contentStamp(), asiakasikkunanKerta(),
            gMaksuehdot};
}

void unohdaLuku()
{
    viimeisinLuku() = {};
}

// `naytaEnsimmainen` false: the caller moves the cursor on at once and shows the window where it
// stands then, so that a window already on that card is left as it is (not repainted). With
// `pidetty`, a register kept as read is left read-locked in it for the caller's find.
void uudistaAsiakkaat(bool aina, bool naytaEnsimmainen = true, platform::dao::ReadHold *pidetty = nullptr)
{
    VareZevYht2::trap({4220, kModuuli, QStringLiteral("UudistaAsiakkaatIkkuna")}, {}, [&] {
        QWidget *fokus = QApplication::focusWidget();
        asetaAsiakasikkunanTietueet([] {
            Datakontrolli &d = datAsiakas();
            return d.Recordset.isOpen() && !d.Recordset.Eof() && !d.Recordset.Bof() ? &d.Recordset : nullptr;
        });
        Datakontrolli &d = datAsiakas();
        d.DatabaseName = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));
        d.RecordSource = QStringLiteral("Asiakkaat");
        // A register that is missing has been told about when the entry window loaded. The path is
        // the one kortistonPolku found: a look-up scope answers as it did there, without another look.
        if (platform::shell::existingPathIgnoringCase(d.DatabaseName).isEmpty()) {
            unohdaLuku();
            datMaksuehto().sulje();
            d.sulje();
            if (Kortistoruutu *w = ladattuAsiakasikkuna())
                w->sidottu();
            return;
        }
        Datakontrolli &m = datMaksuehto();
        if (!aina && asiakasrekisteriEnnallaan(d, m, pidetty)) {
            // As a cursor opened anew stands; the payment terms and the window's rows are as read.
            if (!(d.Recordset.Bof() && d.Recordset.Eof()))
                d.Recordset.MoveFirst();
            if (Kortistoruutu *w = ladattuAsiakasikkuna(); w && naytaEnsimmainen)
                w->naytaNykyinen();
            if (fokus && QApplication::focusWidget() != fokus)
                fokus->setFocus();
            return;
        }
        unohdaLuku();
        // The cursor is read as far as it is used: a card is found by asking the register.
        avaaRekisteriAuki(d);
        m.DatabaseName = d.DatabaseName;
        m.RecordSource = QStringLiteral("Maksuehdot");
        if (m.Recordset.isOpen())
            m.Recordset.Close();
        m.Recordset = Recordset();
        m.Database = d.Database;
        m.Recordset = m.Database.OpenRecordset(m.RecordSource);
        if (m.Recordset.RecordCount() > 0) {
            gMaksuehdot.clear();
            Recordset ehdot = m.Recordset.Clone();
            for (ehdot.MoveFirst(); !ehdot.Eof(); ehdot.MoveNext())
                gMaksuehdot.append({teksti(ehdot, QStringLiteral("Koodi")), teksti(ehdot, QStringLiteral("Teksti"))});
        }
        if (Kortistoruutu *w = ladattuAsiakasikkuna())
            w->sidottu();
        muistaLuku(d, m);
        if (fokus && QApplication::focusWidget() != fokus)
            fokus->setFocus();
    });
}

}  // namespace

void UudistaAsiakkaatIkkuna()
{
    uudistaAsiakkaat(false);
}

void UudistaAsiakkaatIkkunaAina()
{
    uudistaAsiakkaat(true);
}

namespace {

// As asiakasikkunaNumerolle; the read hold, if any, is released once the find has read.
bool numerolleLukien(const QString &numero, platform::dao::ReadHold *pidetty)
{
    Recordset &rs = asiakkaat();
    if (!rs.isOpen())
        return false;
    rs.FindFirst(QStringLiteral("[Numero] = ?"), {numero});
    if (pidetty)
        pidetty->release();
    if (Kortistoruutu *w = ladattuAsiakasikkuna())
        w->naytaNykyinen();
    return !rs.NoMatch();
}

}  // namespace

bool asiakasikkunaNumerolle(const QString &numero)
{
    return numerolleLukien(numero, nullptr);
}

bool asiakasikkunaNumerolleUudistaen(const QString &numero)
{
    if (numero.isEmpty()) {
        UudistaAsiakkaatIkkuna();
        return false;
    }
    // The register found unchanged stays read-locked until the find has read it: the file is
    // locked and checked once, and the find sees it as the check did.
    platform::dao::ReadHold luku;
    uudistaAsiakkaat(false, false, &luku);
    try {
        return numerolleLukien(numero, &luku);
    } catch (...) {
        if (Kortistoruutu *w = ladattuAsiakasikkuna())
            w->naytaNykyinen();
        throw;
    }
}

void AsiakasNumerolla()
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    platform::forms::HourGlass kello;
    // The settings files the lookup asks many times (forms, basic settings) are read once per Enter,
    // and the company folder is listed once: the listing tells which of them are there.
    platform::text::ReadOnceScope asetuksetKerran;
    platform::shell::ListingScope kansioKerran{platform::shell::ListingScope::ExactNames::FromListing};
    VareZevYht2::trap({4221, QStringLiteral("frmLasku"), QStringLiteral("txtAsno_KeyPress")}, {}, [&] {
        // The customer window is shown once, on the card found (or the first), not first and then found.
        const QString numero = w->asno();
        bool loytyi = false;
        if (numero.isEmpty()) {
            UudistaAsiakkaatIkkuna();
            loytyi = asiakasikkunaNumerolle(numero);
        } else {
            loytyi = asiakasikkunaNumerolleUudistaen(numero);
        }
        if (!loytyi) {
            kerroPuuttuvaAsiakas(w->asno(), Viestikohta::Asno);
            tyhjennaOsoite(UserDataLaskOs);
            tyhjennaKartoitetut(*w);
        } else {
            osoitteeseen(UserDataLaskOs, asiakkaat(), false);
            MaksuehtoAsiakkaalta();
            AsiakkaanAlennusLaskulle();
            ketjutaToimitusasiakas(*w);
        }
        MuodostaViitenumero();
        w->kohdista(Asiakaskentta::LaskOs);
    });
}

void ToimAsiakasNumerolla()
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    platform::forms::HourGlass kello;
    platform::text::ReadOnceScope asetuksetKerran;
    platform::shell::ListingScope kansioKerran{platform::shell::ListingScope::ExactNames::FromListing};
    VareZevYht2::trap({4222, QStringLiteral("frmLasku"), QStringLiteral("txtToimAsno_KeyPress")}, {}, [&] {
        // A customer that is its own delivery customer, reached from a billing lookup: it stays the
        // delivery customer and the customer it names for billing becomes the billing customer.
        QString p;
        if (gToimAsnoHaussa && asiakasNykyinen() &&
            lomakkeenValinta(QStringLiteral("toimos.oma"), QStringLiteral("chkPidaToimitusosoitteena")) &&
            teksti(asiakkaat(), QStringLiteral("Toimitusosoite")) == teksti(asiakkaat(), QStringLiteral("Numero")))
            p = teksti(asiakkaat(), QStringLiteral("Laskutusosoite"));
        UudistaAsiakkaatIkkuna();
        if (!asiakasikkunaNumerolle(w->toimAsno())) {
            kerroPuuttuvaAsiakas(w->toimAsno(), Viestikohta::ToimAsno);
            tyhjennaOsoite(UserDataToimOs);
        } else {
            osoitteeseen(UserDataToimOs, asiakkaat(), false);
            if (!p.isEmpty()) {
                gAsnoHaussa = true;
                w->asetaAsno(p);
                w->kohdista(Asiakaskentta::Asno);
                AsiakasNumerolla();
                gAsnoHaussa = false;
            } else {
                ketjutaLaskutusasiakas(*w);
            }
        }
        MuodostaViitenumero();
        w->kohdista(Asiakaskentta::ToimOs);
    });
}

namespace {

// The search database of the customer searches, made anew with the matches.
QString luoHakutulos(const Osoite_ehto &ehto)
{
    return luoHakutietokanta([&](platform::dao::Database &db) {
        db.Execute(QStringLiteral("CREATE TABLE Hakutulos (Pikavalinta TEXT (255), Numero TEXT (255), Nimi TEXT "
                                  "(255), [Lisänimi] TEXT (255), Osoite TEXT (255), Paikka TEXT (255), Puhelin "
                                  "TEXT (255))"));
        Recordset osumat = datAsiakas().Database.OpenRecordset(
            QStringLiteral("SELECT Numero, Nimi, [Lisänimi], Osoite, Paikka, Puhelin FROM Asiakkaat WHERE ") + ehto.sql,
            platform::dao::dbOpenSnapshot, ehto.arvot);
        db.BeginTrans();
        int n = 0;
        for (; !osumat.Eof(); osumat.MoveNext(), ++n) {
            QVariantList arvot{n < 26 ? QVariant(QStringLiteral("Ctrl ") + QChar(u'A' + n)) : QVariant()};
            for (int i = 0; i < 6; ++i)
                arvot << osumat.Fields[i].Value();
            db.Execute(QStringLiteral("INSERT INTO Hakutulos VALUES (?, ?, ?, ?, ?, ?, ?)"), arvot);
        }
        db.CommitTrans();
    });
}

// One side of the document for an address search: where it reports, its address array, its
// number box and grid, the search target it names, how it finds the one matching customer, and
// what the found customer brings to the document after its number, address and chained customer.
struct Osoitehaku {
    int paikka;
    const char *rutiini;
    Otsikkotaulukko &osoite;
    void (Laskuruutu::*asetaNumero)(const QString &);
    Asiakaskentta gridi;
    const char *hakukohde;
    // Calls `ota` with the one match; with none it returns, with several it shows them to pick from.
    void (*etsi)(Laskuruutu &w, const Osoite_ehto &ehto, const std::function<void(const Recordset &)> &ota);
    void (*ketjuta)(Laskuruutu &w);
    void (*lopuksi)(const QString &numero);
};

// Enter in an address grid: the customers whose fields contain every typed address row; the one
// match taken onto that side, several shown in frmLsHakutulos.
void haeOsoitteella(const Osoitehaku &h)
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    platform::forms::HourGlass kello;
    VareZevYht2::trap({h.paikka, QStringLiteral("frmLasku"), QString::fromLatin1(h.rutiini)}, {}, [&] {
        UudistaAsiakkaatIkkuna();
        w->vahvistaOsoite(h.gridi);
        h.osoite.Refresh();
        const Osoite_ehto ehto = osoiteehto(h.osoite);
        if (ehto.sql.isEmpty())
            return;
        gHakukohde = QString::fromLatin1(h.hakukohde);
        std::optional<QString> numero;
        h.etsi(*w, ehto, [&](const Recordset &osuma) {
            numero = ilmanLopunTyhjemerkkeja(teksti(osuma, QStringLiteral("Numero")));
            (w->*h.asetaNumero)(*numero);
            osoitteeseen(h.osoite, osuma, true);
        });
        if (!numero)
            return;
        asiakasikkunaNumerolle(*numero);
        h.ketjuta(*w);
        h.lopuksi(*numero);
        w->kohdista(h.gridi);
    });
}

// The billing side finds its one match in the register itself and makes the search database only
// for several.
void etsiLaskutusasiakas(Laskuruutu &w, const Osoite_ehto &ehto, const std::function<void(const Recordset &)> &ota)
{
    Recordset kopio = asiakkaat().Clone();
    kopio.FindFirst(ehto.sql, ehto.arvot);
    if (kopio.NoMatch())
        return;
    const QByteArray ensimmainen = kopio.Bookmark();
    kopio.FindNext(ehto.sql, ehto.arvot);
    if (kopio.NoMatch()) {
        kopio.setBookmark(ensimmainen);
        ota(kopio);
        return;
    }
    w.suljeHakutulos();
    const QString polku = luoHakutulos(ehto);
    w.naytaHakutulos(polku, QStringLiteral("lsasha.oma"));
}

// The delivery side closes the search-result window and counts in the search database.
void etsiToimitusasiakas(Laskuruutu &w, const Osoite_ehto &ehto, const std::function<void(const Recordset &)> &ota)
{
    w.suljeHakutulos();
    const QString polku = luoHakutulos(ehto);
    auto db = platform::dao::Database::open(polku);
    Recordset tulos = db.OpenRecordset(QStringLiteral("Hakutulos"), platform::dao::dbOpenSnapshot);
    const int rivit = tulos.RecordCount();
    if (rivit == 0)
        return;
    if (rivit > 1) {
        tulos.Close();
        db.Close();
        w.naytaHakutulos(polku, QString());
        return;
    }
    tulos.MoveFirst();
    ota(tulos);
    tulos.Close();
    db.Close();
}

}  // namespace

void HaeLaskOsOsoitteella()
{
    haeOsoitteella({4223, "grdLaskOs_KeyPress", UserDataLaskOs, &Laskuruutu::asetaAsno, Asiakaskentta::LaskOs,
                    "lask.os.", etsiLaskutusasiakas, ketjutaToimitusasiakas, [](const QString &numero) {
                        asiakasikkunaNumerolle(numero);
                        MaksuehtoAsiakkaalta();
                        MuodostaViitenumero();
                        AsiakkaanAlennusLaskulle();
                    }});
}

void HaeToimOsOsoitteella()
{
    haeOsoitteella({4224, "grdToimOs_KeyPress", UserDataToimOs, &Laskuruutu::asetaToimAsno, Asiakaskentta::ToimOs,
                    "toim.os.", etsiToimitusasiakas, ketjutaLaskutusasiakas,
                    [](const QString &) { MuodostaViitenumero(); }});
}

void HakutulosLaskOsGridiin(const Recordset &valittu)
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    VareZevYht2::trap({4225, kModuuli, QStringLiteral("HakutulosLaskOsGridiin")}, {}, [&] {
        w->asetaAsno(ilmanLopunTyhjemerkkeja(teksti(valittu, QStringLiteral("Numero"))));
        if (toimosPaalla("chkHaeToimOs")) {
            if (!asiakasikkunaNumerolle(w->asno())) {
                tyhjennaKartoitetut(*w);
            } else {
                const QString toim = teksti(asiakkaat(), QStringLiteral("Toimitusosoite"));
                if (!toim.isEmpty() && w->toimAsno().isEmpty()) {
                    w->asetaToimAsno(toim);
                    if (asiakasikkunaNumerolle(toim))
                        osoitteeseen(UserDataToimOs, asiakkaat(), false);
                    else
                        tyhjennaOsoite(UserDataToimOs);
                    MuodostaViitenumero();
                }
            }
        }
        osoitteeseen(UserDataLaskOs, valittu, true);
        asiakasikkunaNumerolle(w->asno());
        MaksuehtoAsiakkaalta();
        MuodostaViitenumero();
        AsiakkaanAlennusLaskulle();
        w->kohdista(Asiakaskentta::LaskOs);
    });
}

void HakutulosToimOsGridiin(const Recordset &valittu)
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    VareZevYht2::trap({4226, kModuuli, QStringLiteral("HakutulosToimOsGridiin")}, {}, [&] {
        const QString numero = ilmanLopunTyhjemerkkeja(teksti(valittu, QStringLiteral("Numero")));
        if (toimosPaalla("chkHaeLaskOs") && asiakasikkunaNumerolle(numero)) {
            const QString lask = teksti(asiakkaat(), QStringLiteral("Laskutusosoite"));
            if (!lask.isEmpty() && w->asno().isEmpty()) {
                w->asetaAsno(lask);
                if (!asiakasikkunaNumerolle(lask)) {
                    tyhjennaOsoite(UserDataLaskOs);
                    tyhjennaKartoitetut(*w);
                } else {
                    osoitteeseen(UserDataLaskOs, asiakkaat(), false);
                    if (muistio1Kortistossa())
                        w->asetaMuistio1(teksti(asiakkaat(), QStringLiteral("Muistio1")));
                    MaksuehtoAsiakkaalta();
                    MuodostaViitenumero();
                    AsiakkaanAlennusLaskulle();
                }
                MuodostaViitenumero();
            }
        }
        w->asetaToimAsno(numero);
        osoitteeseen(UserDataToimOs, valittu, true);
        asiakasikkunaNumerolle(numero);
        MuodostaViitenumero();
        w->kohdista(Asiakaskentta::ToimOs);
    });
}

void NaytaAsiakkaanAvoimetLaskut()
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    if (gEraAjo || !lomakkeenValinta(QStringLiteral("resnaytt.oma"), QStringLiteral("chkNaytetaan"))) {
        w->piilotaAvoimetLaskut();
        return;
    }
    VareZevYht2::ignoreErrors([&] {
        w->piilotaAvoimetLaskut();
        auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [Avoinna mk], [Eräpäivä] FROM Reskontra WHERE "
                                                       "Asiakasnumero = ? AND (Tila = '1' OR Tila = '2')"),
                                        platform::dao::dbOpenSnapshot, {w->asno()});
        const QDate tanaan = QDate::currentDate();
        double avoinna = 0, erantynyt = 0;
        int kpl = 0, eraKpl = 0;
        bool eraPuuttuu = false;
        for (; !rs.Eof(); rs.MoveNext()) {
            const double summa = rs.Fields[0].Value().toDouble();
            avoinna += summa;
            ++kpl;
            const QDate era = QDate::fromString(rs.Fields[1].Value().toString().trimmed(), QStringLiteral("d.M.yyyy"));
            if (!era.isValid()) {
                eraPuuttuu = true;
            } else if (era < tanaan) {
                erantynyt += summa;
                ++eraKpl;
            }
        }
        rs.Close();
        db.Close();
        if (avoinna <= 0)
            return;
        const QString muoto = QStringLiteral("### ### ### ##0.00");
        QString teksti = QStringLiteral("Avoimia laskuja %1 kpl, yhteensä %2 euroa\n")
                             .arg(kpl)
                             .arg(platform::forms::formatNumberPattern(avoinna, muoto).trimmed());
        const bool piilossa = lisakentatPiilossa();
        int vasen = piilossa ? 1815 : 10320;
        const int yla = piilossa ? 3240 : 3465;
        bool punainen = erantynyt > 0;
        if (eraPuuttuu) {
            teksti += QStringLiteral("Erääntyneitä en voi laskea, koska jokin eräpäivä puuttuu");
            punainen = true;
            if (!piilossa)
                vasen = 8190;
        } else {
            teksti += QStringLiteral("joista erääntyneitä %1 kpl, yhteensä %2 euroa")
                          .arg(eraKpl)
                          .arg(platform::forms::formatNumberPattern(erantynyt, muoto).trimmed());
        }
        w->naytaAvoimetLaskut(teksti, punainen, vasen, yla);
    });
}

namespace {

// The mapped extra header fields and reference rows from the customer on which `rs` stands.
void kentatLisatietoihin(Laskuruutu &w, const Recordset &rs, bool asiakasLoytyi)
{
    if (w.asno().trimmed().isEmpty() || !asiakasLoytyi) {
        tyhjennaKartoitetut(w, false);
    } else {
        for (int i = 0; i < 6; ++i) {
            const QString kentta = lisakentanAsiakaskentta(i);
            if (kentta.isEmpty())
                continue;
            Otsikkotaulukko &t = i < 3 ? UserDataOts3 : UserDataOts4;
            t(i % 3, 1) = teksti(rs, kentta);
        }
        UserDataOts3.Refresh();
        UserDataOts4.Refresh();
        w.pyydaRiviAleLisatiedosta();
        for (int i = 0; i < 3; ++i) {
            const QString kentta = viitteenAsiakaskentta(i);
            if (!kentta.isEmpty())
                UserDataOts2(i, 1) = teksti(rs, kentta);
        }
    }
    UserDataOts2.Refresh();
    MuodostaViitenumero();
}

// The invoice discount, the memo and the mapped fields of the customer on which `rs` stands.
void alennusLaskulle(Laskuruutu &w, const Recordset &rs)
{
    const QVariant ale = rs.Fields["Alennus"].Value();
    // Maintenance contracts are invoiced without the customers' own discounts.
    const bool ilmanAlennusta = QmvAloitus::gSisainenTila && QmvAloitus::gYllapitoLaskutus;
    UserDataSummat(1, 1) = ale.isValid() && !ilmanAlennusta ? ale.toDouble() : 0.0;
    UserDataSummat.Refresh();
    kutsuLaskeLoppusummat(true);
    if (rs.isOpen() && rs.Fields.Count() > 41)
        w.asetaMuistio1(VareZevYht2::arvonTeksti(rs.Fields[41].Value()));
    kentatLisatietoihin(w, rs, true);
    NaytaAsiakkaanAvoimetLaskut();
}

}  // namespace

void AsiakkaanAlennusLaskulle()
{
    Laskuruutu *w = syottoikkuna();
    if (!w || !asiakasNykyinen())
        return;
    VareZevYht2::trap({5001, kModuuli, QStringLiteral("AsiakkaanAlennusLaskulle")}, {},
                      [&] { alennusLaskulle(*w, asiakkaat()); });
}

void AsiakkaanAlennusLaskulleSarjalaskutus(const Recordset &asiakas)
{
    Laskuruutu *w = syottoikkuna();
    if (!w || !asiakas.isOpen() || asiakas.Eof() || asiakas.Bof())
        return;
    // Errors reach the run, which names them and stops.
    alennusLaskulle(*w, asiakas);
}

void AsiakkaanKentatLisatietoihin()
{
    if (Laskuruutu *w = syottoikkuna())
        kentatLisatietoihin(*w, asiakkaat(), asiakasNykyinen());
}

namespace {

// Where the last bringing back of the customer window to the invoice's customer (a product's price)
// left the customer cursor: the number found, the register's path and the row reached, the first
// card of the number or, without one, the first card.
struct LaskunAsiakasIkkunassa {
    QString numero, kortisto;
    qint64 rivi = -1;
    bool loytyi = false;
    quint64 ikkunanKerta = 0;
    // The read-once scope (one Enter) in which the register was last seen unchanged: within it the
    // register is not asked again.
    quint64 tarkistettu = 0;
};

LaskunAsiakasIkkunassa &viimeksiPalautettu()
{
    static LaskunAsiakasIkkunassa p;
    return p;
}

// Whether the number's first card was found, when the cursor still stands where the last bringing
// back of the number left it and the register and its reading are as they were (the same file and
// window, nothing written since): the same find would reach the same row.
std::optional<bool> palautusVoimassa(const QString &numero)
{
    LaskunAsiakasIkkunassa &p = viimeksiPalautettu();
    Datakontrolli &d = datAsiakas();
    if (numero.isEmpty() || p.numero != numero || !asiakasNykyinen() || d.DatabaseName != p.kortisto ||
        asiakasikkunanKerta() != p.ikkunanKerta)
        return std::nullopt;
    try {
        if (asiakkaat().RowIdentity() != p.rivi)
            return std::nullopt;
    } catch (const platform::VbError &) {
        return std::nullopt;
    }
    const quint64 kerta = platform::text::readOnceGeneration();
    if (kerta != 0 && kerta == p.tarkistettu)
        return p.loytyi;
    if (QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")) != p.kortisto ||
        platform::shell::existingPathIgnoringCase(p.kortisto).isEmpty() || !asiakasrekisteriEnnallaan(d, datMaksuehto()))
        return std::nullopt;
    p.tarkistettu = kerta;
    return p.loytyi;
}

// The customer window brought back to the invoice's customer as asiakasikkunaNumerolleUudistaen
// brings it, unless it stands there already (palautusVoimassa).
bool laskunAsiakasIkkunaan(const QString &numero)
{
    if (const std::optional<bool> loytyi = palautusVoimassa(numero))
        return *loytyi;
    LaskunAsiakasIkkunassa &p = viimeksiPalautettu();
    p = {};
    const bool loytyi = asiakasikkunaNumerolleUudistaen(numero);
    if (!numero.isEmpty() && asiakasNykyinen()) {
        try {
            p = {numero, datAsiakas().DatabaseName, asiakkaat().RowIdentity(), loytyi, asiakasikkunanKerta(),
                 platform::text::readOnceGeneration()};
        } catch (const platform::VbError &) {
        }
    }
    return loytyi;
}

}  // namespace

double AsiakasryhmanAhinta()
{
    Recordset &tuote = datTuote().Recordset;
    if (!tuote.isOpen() || tuote.Eof() || tuote.Bof())
        return 0;
    const double oletus = tuote.Fields["Myyntihinta"].Value().toDouble();
    double hinta = oletus;
    try {
        Laskuruutu *w = syottoikkuna();
        const QString asno = w ? w->asno() : QString();
        const bool loytyi = laskunAsiakasIkkunaan(asno);
        const QString tiedosto = QStringLiteral("ahinta.oma");
        if (!platform::shell::existingPathIgnoringCase(QmvAloitus::gTyoHakemisto + tiedosto).isEmpty()) {
            const QString tkKentta = lomakkeenArvo(tiedosto, QStringLiteral("lstTkKentta")).trimmed();
            QString kentta = tkKentta;
            if (loytyi) {
                const QString ryhmaKentta = lomakkeenArvo(tiedosto, QStringLiteral("lstAkKentta")).trimmed();
                if (!ryhmaKentta.isEmpty()) {
                    kentta = teksti(asiakkaat(), ryhmaKentta).trimmed();
                    static const QStringList lyhyet{QStringLiteral("Myyntihinta"), QStringLiteral("Myyntihinta2"),
                                                    QStringLiteral("Myyntihinta3"), QStringLiteral("OVH")};
                    bool ok = false;
                    const int n = kentta.toInt(&ok);
                    if (ok && n >= 1 && n <= 4)
                        kentta = lyhyet[n - 1];
                    bool olemassa = false;
                    for (int i = 0; i < tuote.Fields.Count(); ++i)
                        olemassa = olemassa || tuote.Fields[i].Name() == kentta;
                    if (!olemassa)
                        kentta = tkKentta;
                }
            }
            const QString arvo = teksti(tuote, kentta);
            if (!arvo.isEmpty())
                hinta = VareZevYht2::fe_yleisval(arvo);
        }
    } catch (const platform::VbError &) {
        return oletus;
    }
    return hinta;
}

QString ValittuTuotekortisto(const QString &tuotenumero)
{
    return VareZevYht2::trap({8102, kModuuli, QStringLiteral("ValittuTuotekortisto")}, {}, QString(), [&] {
        const QString yhtion = QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET"));
        Laskuruutu *w = syottoikkuna();
        const QString asno = w ? w->asno() : QString();
        // Only a number that is one plain file name names a file.
        if (asno.isEmpty() || asno.contains(u'/') || asno.contains(u'\\') || asno == QLatin1String(".") ||
            asno == QLatin1String("..") || asno.contains(QChar(0)))
            return yhtion;
        // No entry of the name in any letter case is no file: it needs no second look.
        const QString polku =
            platform::shell::existingPathIgnoringCase(QmvAloitus::gTyoHakemisto + asno + QStringLiteral(".wtk"));
        if (polku.isEmpty() || !QFileInfo(polku).isFile())
            return yhtion;
        auto db = platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly);
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Tuotenumero FROM Tuotteet WHERE Tuotenumero = ?"),
                                        platform::dao::dbOpenSnapshot, {tuotenumero});
        const bool on = !rs.Eof();
        rs.Close();
        db.Close();
        return on ? polku : yhtion;
    });
}

void AsiakaskohtainenTuotekortistoKayttoon(const QString &tuotenumero)
{
    if (gSilmukassa)
        return;
    VareZevYht2::trap({8101, kModuuli, QStringLiteral("AsiakaskohtainenTuotekortistoKayttoon")}, {}, [&] {
        // A product cursor already on that register stays bound (binding reads the whole table).
        const QString polku = ValittuTuotekortisto(tuotenumero);
        Datakontrolli &tuotteet = datTuote();
        if (tuotteet.DatabaseName == polku && tuotteet.Recordset.isOpen())
            return;
        sidoTuotekortisto(polku);
    });
}

bool OnkoAsiakkaanAlvNolla()
{
    return VareZevYht2::trap({8999, kModuuli, QStringLiteral("OnkoAsiakkaanAlvNolla")}, {}, false, [&] {
        Laskuruutu *w = syottoikkuna();
        if (!w || !asiakkaat().isOpen())
            return false;
        // The cursor on the number's first card as the last price left it: that card tells.
        if (const std::optional<bool> loytyi = palautusVoimassa(w->asno()))
            return *loytyi && teksti(asiakkaat(), QStringLiteral("Selite10")).contains(QLatin1String("alv0"));
        Recordset kopio = asiakkaat().Clone();
        kopio.FindFirst(QStringLiteral("[Numero] = ?"), {w->asno()});
        return !kopio.NoMatch() && teksti(kopio, QStringLiteral("Selite10")).contains(QLatin1String("alv0"));
    });
}

QString poimitunTuotteenTili(const QString &alvkoodi, bool alvNolla)
{
    const double kanta = VareZevYht2::fe_yleisval(alvkoodi);
    if (alvNolla || alvkoodi.trimmed() == QLatin1String("0") || kanta == 0)
        return KannanOletustili(0);
    QString tili = KannanOletustili(kanta);
    if (tili.isEmpty() && datALV().Recordset.isOpen()) {
        Recordset alv = datALV().Recordset.Clone();
        if (alv.RecordCount() > 0) {
            alv.MoveFirst();
            tili = VareZevYht2::arvonTeksti(alv.Fields["Oletustili"].Value());
        }
    }
    return tili;
}

QVariant TyhjaNulliksi(const QString &teksti)
{
    const QString t = teksti.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

void TyhjennaLaskutusasiakas()
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    VareZevYht2::trap({4227, QStringLiteral("frmLasku"), QStringLiteral("cmdTyhjennaLaskOs_Click")}, {}, [&] {
        if (!gMaksuehdot.isEmpty()) {
            UserDataOts1(2, 1) = gMaksuehdot.first().teksti;
            UserDataOts1.Refresh();
        }
        w->asetaAsno(QString());
        tyhjennaOsoite(UserDataLaskOs);
        for (int i = 0; i < 6; ++i) {
            if (lisakentanAsiakaskentta(i).isEmpty())
                continue;
            Otsikkotaulukko &t = i < 3 ? UserDataOts3 : UserDataOts4;
            t(i % 3, 1) = QVariant();
        }
        UserDataOts3.Refresh();
        UserDataOts4.Refresh();
        // The removed customer's number leaves the reference.
        MuodostaViitenumero();
        QCoreApplication::processEvents();
        w->kohdista(Asiakaskentta::LaskOs);
    });
}

void TyhjennaToimitusasiakas()
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    VareZevYht2::trap({4228, QStringLiteral("frmLasku"), QStringLiteral("cmdTyhjennaToimOs_Click")}, {}, [&] {
        if (!w->toimAsno().isEmpty())
            gLaskuMuuttunut = true;
        w->asetaToimAsno(QString());
        tyhjennaOsoite(UserDataToimOs);
        MuodostaViitenumero();
        w->kohdista(Asiakaskentta::ToimOs);
    });
}

void TallennaMuistio1()
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    VareZevYht2::ignoreErrors([&] {
        if (!LsPerustiedot::OnkoMuistio1kenttaa())
            return;
        UudistaAsiakkaatIkkuna();
        if (!asiakasikkunaNumerolle(w->asno()))
            return;
        Recordset &rs = asiakkaat();
        rs.Edit();
        rs.Fields["Muistio1"] = w->muistio1();
        rs.Update();
    });
}

void LaskOsPoistuttu()
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    VareZevYht2::trap({4229, QStringLiteral("frmLasku"), QStringLiteral("grdLaskOs_LostFocus")}, {}, [&] {
        if (!alaVarmistaOsoitegrideja())
            w->vahvistaOsoite(Asiakaskentta::LaskOs);
        w->poistaFokusmerkki(Asiakaskentta::LaskOs);
        MuodostaViitenumero();
    });
}

}  // namespace LsLaskunSyotto
