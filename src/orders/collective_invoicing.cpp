/*
 * Holds the entry points of the two collective runs and the pieces they are built from: reading
 * the settings, reading a stored note, checking that it is unchanged, and putting together the
 * rows of an invoice. An entry point creates an Ajo, goes through the checks, questions and
 * windows, and then starts the loop with aloita. Ajo reads notes with lueLahete, builds rows with
 * laskunRivit and calls ennallaan inside the save. Refusing a question ends the run before loop
 * mode is on.
 */
#include "orders/collective_invoicing.h"

#include "orders/batch_loop.h"
#include "orders/collective_run.h"
#include "orders/frmLaskutuslisa.h"
#include "orders/frmValitseLahAsiakas.h"
#include "orders/frmValitseLahetteet.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/number_text.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "documents/screen/entry_document.h"
#include "documents/saving/save_connection.h"
#include "documents/saving/save_database.h"
#include "documents/screen/row_order.h"
#include "documents/stored/field_places.h"
#include "documents/stored/stored_documents.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/gridformat.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "documents/counters/product_counters.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

namespace Kerailylaskutus {

using platform::dao::Database;
using platform::dao::dbOpenSnapshot;
namespace forms = platform::forms;

namespace {

const QString kKerailyModuuli = QStringLiteral("frmLasku");
const QString kKerailyOtsikko = QStringLiteral("Keräilylaskutus");

QString kerailyAsetus(const char *tiedosto, const char *avain)
{
    return VareZevYht2::fe_LueAsetus(VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QString::fromLatin1(tiedosto)),
                                     QString(), QString::fromUtf8(avain))
        .trimmed();
}

bool kerailyPaalla(const char *tiedosto, const char *avain)
{
    // An empty value, or one other than 1 or True in some letter case, counts as off.
    const QString arvo = kerailyAsetus(tiedosto, avain);
    return arvo == QLatin1String("1") || arvo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString kerailyTeksti(const QVariant &v)
{
    return VareZevYht2::ilmanLoppuvalilyonteja(VareZevYht2::arvonTeksti(v));
}

}  // namespace

Asetukset lueAsetukset()
{
    Asetukset a;
    a.omaLaskuKaikki = kerailyPaalla("keraily.oma", "chkOmaLaskuKaikki");
    a.omaLasku = kerailyPaalla("keraily.oma", "chkOmalasku");
    a.akKentta = kerailyAsetus("keraily.oma", "cboAkKentta");
    // With the file present its value replaces the default "y", even when it is empty. Empty has a
    // meaning of its own in Ajo::omaLaskuJokaLahetteesta: a customer field with some content is
    // then enough.
    if (QFileInfo::exists(VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("keraily.oma"))))
        a.omaLaskuTeksti = kerailyAsetus("keraily.oma", "txtOmaLasku");
    a.viitteet = kerailyPaalla("keraily.oma", "chkViitteet");
    a.tyhjatViitteetUseasta = kerailyPaalla("keraily.oma", "chkhJataVnneVmmeTyhjiksiUseanLahetteenLaskuissa");
    // The title rows are on until the settings dialog has stored its choice, as on a single note.
    a.otsikkorivi = !QFileInfo::exists(VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("tilahriv.oma")))
                    || kerailyPaalla("tilahriv.oma", "chkTilausLaheteTuoterivi");
    a.eiLoppusummaa = kerailyPaalla("tilahriv.oma", "chkEiLahetteenLoppusummaa");
    a.myosViitteenne = kerailyPaalla("tilahriv.oma", "chkMyosViitteenne");
    a.laskutuslisa = kerailyAsetus("lasklisa.oma", "chkKaytetaan") == QLatin1String("1");
    return a;
}

namespace {

// The note's headers and rows as stored, every field.
struct Tallennettuna {
    QList<QVariantList> otsikot, rivit;
    QStringList otsikonNimet, rivienNimet;

    // The header fields and then every field of every row: what the claim compares.
    QVariantList arvot() const
    {
        QVariantList a;
        for (const QVariantList &otsikko : otsikot)
            a << otsikko;
        for (const QVariantList &rivi : rivit)
            a << rivi;
        return a;
    }
};

// The rows only when one header holds the number.
Tallennettuna tallennettuna(Database &db, const QString &tunniste)
{
    Tallennettuna t;
    t.otsikot = db.ReadRows(QStringLiteral("SELECT * FROM Laheteotsikot WHERE Laskuntunniste = ?"), {tunniste}, -1,
                            &t.otsikonNimet);
    if (t.otsikot.size() == 1)
        t.rivit = db.ReadRows(QStringLiteral("SELECT * FROM Laheterivit WHERE Laskuntunniste = ?"), {tunniste}, -1,
                              &t.rivienNimet);
    return t;
}

}  // namespace

int otsikoita(Database &db, const QString &tunniste)
{
    // If no row came back, value(0) gives an empty list and then an empty variant, which toInt
    // turns into 0.
    return db.ReadRows(QStringLiteral("SELECT Count(*) FROM Laheteotsikot WHERE Laskuntunniste = ?"), {tunniste}, 1)
        .value(0)
        .value(0)
        .toInt();
}

bool ennallaan(Database &db, const Lahete &l, const platform::dao::ContentStamp &lukittaessa)
{
    // Equal stamps spare a second read, but an invalid stamp proves nothing. Differing stamps do
    // not yet mean that this note changed, since the write may have concerned something else in
    // the file, so the stored values decide below.
    if (l.leima.valid() && l.leima == lukittaessa)
        return true;
    const Tallennettuna nyt = tallennettuna(db, l.tunniste);
    // The header count is tested first, because tallennettuna leaves the rows unread unless there
    // is exactly one header. The lists are compared by length and place, so an added or removed
    // row fails the check as surely as a changed field.
    return nyt.otsikot.size() == 1 && nyt.arvot() == l.luettu;
}

namespace {

// The header fields the run takes from a note, in this order.
const char *const kOtsikonKentat[] = {"Päivämäärä",      "Asiakasnumero",    "Toimitusasno",   "Viitteenne",
                                      "Viitteemme",      "Laskutusnimi",     "Laskutuslisänimi", "Laskutusosoite",
                                      "Laskutuspaikka",  "Laskutuspuhelin",  "Toimitusnimi",   "Toimituslisänimi",
                                      "Toimitusosoite",  "Toimituspaikka",   "Toimituspuhelin", "Loppusumma"};
// The places of kOtsikonKentat among the header's field names (-1: missing), kept for the same names.
const QList<qsizetype> &otsikonSarakkeet(const QStringList &nimet)
{
    // The caller gets a reference into this per-thread object. It stays valid after the return,
    // but a later call on the same thread with other field names may change what it refers to.
    thread_local LsTiedosto::Kenttapaikat paikat(kOtsikonKentat);
    return paikat.paikat(nimet);
}

}  // namespace

bool lueLahete(Database &db, const QString &tunniste, Lahete &l)
{
    const Tallennettuna luettu = tallennettuna(db, tunniste);
    if (luettu.otsikot.size() != 1)
        return false;  // gone, or two headers share the number: their rows cannot be told apart
    const QVariantList &otsikko = luettu.otsikot[0];
    const QList<qsizetype> &sarakkeet = otsikonSarakkeet(luettu.otsikonNimet);
    qsizetype seuraava = 0;  // the fields are taken in kOtsikonKentat's order
    auto kentta = [&] {
        // A missing column still uses up its place and gives an empty value, so the fields after
        // it do not shift. The calls below must therefore match kOtsikonKentat one for one: five
        // single fields, five billing, five delivery and the total, sixteen in all.
        const qsizetype i = sarakkeet[seuraava++];
        return i < 0 ? QVariant() : otsikko.value(i);
    };
    auto f = [&] { return kerailyTeksti(kentta()); };
    // Emptied first, since the address lists below are appended to and a reused object would end
    // up with ten entries. This also clears the stamp, so the caller sets leima after this call.
    l = Lahete();
    l.tunniste = tunniste;
    l.paivays = f();
    l.asno = f();
    l.toimAsno = f();
    l.viitteenne = f();
    l.viitteemme = f();
    for (int i = 0; i < 5; ++i)
        l.laskOs << f();
    for (int i = 0; i < 5; ++i)
        l.toimOs << f();
    // Taken as a number straight from the field, not through text; an empty field gives 0.
    l.loppusumma = kentta().toDouble();
    // The claim compares raw field values, so they are kept here as read and not in the form f
    // gives them.
    l.luettu = luettu.arvot();
    // The rows just read, put in the entry screen's order; read again in that order only when two
    // rows share a place.
    if (auto rivit = LsTiedosto::tuoterivitJarjestyksessa(luettu.rivit, luettu.rivienNimet))
        l.rivit = std::move(*rivit);
    else
        l.rivit = LsTiedosto::tallennetutTuoterivit(db, QStringLiteral("Laheterivit"), tunniste);
    return true;
}

QString otsikkorivinNimike(const Lahete &l, const Asetukset &a)
{
    // Which parts follow depends on two settings of opposite sense: the total is there unless
    // eiLoppusummaa is set, the reference when myosViitteenne is set. With both off, note 57 gives
    // "Lähete 57 / 3.2.2025 / 1 234,50 €".
    QString nimike = QStringLiteral("Lähete ") + l.tunniste + QStringLiteral(" / ") + l.paivays;
    if (!a.eiLoppusummaa)
        nimike += QStringLiteral(" / ") +
                  forms::formatNumberPattern(l.loppusumma, QStringLiteral("### ### ### ##0.00")).trimmed() +
                  QStringLiteral(" €");
    if (a.myosViitteenne)
        nimike += QStringLiteral(" / viitteenne ") + l.viitteenne;
    return nimike;
}

QList<QVariantList> laskunRivit(const QList<Lahete> &lahetteet, const Asetukset &a, const QList<QVariantList> &lisarivit)
{
    QList<QVariantList> rivit;
    for (const Lahete &l : lahetteet) {
        // A title row carries just the text in the third field. Its numeric fields are zero, so it
        // adds nothing to the sums, and the last field waits for the numbering below.
        if (a.otsikkorivi)
            rivit << QVariantList{QVariant(), QVariant(), otsikkorivinNimike(l, a), 0.0, QString(), 0.0, 0.0, 0.0, 0.0,
                                  0.0, 0.0, 0.0, 0.0, QString(), QVariant()};
        rivit += l.rivit;
    }
    rivit += lisarivit;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        // Surcharge rows can come shorter than fifteen fields, see laskutuslisanRivit; without the
        // filling, index 14 would not exist.
        while (rivit[i].size() < 15)
            rivit[i] << QVariant();
        // The numbers stored with the notes are overwritten, as rows from several notes would
        // repeat them. Two notes of two rows and one row, with title rows on and one surcharge
        // row, give 1 to 6: titles at 1 and 4, the surcharge at 6.
        rivit[i][14] = QString::number(i + 1);
    }
    return rivit;
}

namespace {

// The rows of "lasklisa.tmp" (all fifteen fields, in stored order), read through `db` when it is
// open on the file (the surcharge window's own connection), else through a connection of their own.
QList<QVariantList> laskutuslisanRivit(Database db = {})
{
    QList<QVariantList> rivit;
    // The parameter is a copy, so opening the file here leaves the caller's own object as it was.
    if (!db.isOpen()) {
        LsLaskunSyotto::LuoLaskutuslisaApuTietokanta();
        db = Database::open(QmvAloitus::gTyoHakemisto + QStringLiteral("lasklisa.tmp"));
    }
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList r;
        // Stops at the table's own field count when that is below fifteen; laskunRivit fills such
        // a row out.
        for (int i = 0; i < 15 && i < rs.Fields.Count(); ++i)
            r << rs.Fields[i].Value();
        rivit << r;
    }
    return rivit;
}

bool samaPaiva(const QString &a, const QString &b)
{
    const QDate da = VareZevYht2::pvmTekstista(a), db = VareZevYht2::pvmTekstista(b);
    // Dates are compared as dates when both texts can be read as one, so two spellings of the same
    // day match. Otherwise the trimmed texts decide, and two empty ones count as the same day.
    return da.isValid() && db.isValid() ? da == db : a.trimmed() == b.trimmed();
}

// The date question: false when the user does not want the invoices dated as the screen is.
bool paivaysHyvaksytaan()
{
    const QString tanaan = VareZevYhteinen::fe_Tanaan();
    // Set by the constructor of Ajo from the entry screen, so an Ajo must exist before this
    // question is asked.
    const QString ruudulla = LsGlobaalit::gOletuspaivays;
    if (samaPaiva(tanaan, ruudulla))
        return true;
    // The second button is the default, so plain Enter answers no and makes no invoices.
    return forms::MsgBox(QStringLiteral("Koneen kalenterin päiväys on ") + tanaan + QStringLiteral("\r\n") +
                             QStringLiteral("mutta laskunsyöttöikkunassa on päiväys ") + ruudulla +
                             QStringLiteral("\r\n") + QStringLiteral("Tehdäänkö laskut päivälle ") + ruudulla +
                             QStringLiteral("?"),
                         forms::vbYesNo + forms::vbDefaultButton2) == forms::vbYes;
}

// The surcharge window: false when it was cancelled or closed; else `rivit` its rows as OK left them.
bool laskutuslisaHyvaksytaan(QList<QVariantList> &rivit)
{
    frmLaskutuslisa ikkuna;
    forms::showModal(ikkuna);
    // The flag is shared by the windows of the run and tells about the last one closed. On cancel
    // the caller's rows stay untouched.
    if (gPeruttu)
        return false;
    // Read while ikkuna still exists, because the rows come through the window's own connection.
    rivit = laskutuslisanRivit(ikkuna.dat.Database);
    return true;
}

}  // namespace

void Kerailylaskuta(const Ruutu &ruutu)
{
    // Created outside the trapped block, so its destructor runs after trap has returned, whether
    // the run finished, was refused or failed, and clears the run's global state.
    Ajo ajo(ruutu, false);
    VareZevYht2::trap({4099, kKerailyModuuli, QStringLiteral("Kerailylaskuta")}, {}, [&] {
        {
            // Through the save's kept connection, which the run's reads and saves then use.
            auto db = LsLaskunSyotto::tallennuksenLukuyhteys(QmvAloitus::gLaskutustietokanta);
            // The table is looked for first, so a database without it gives the plain message and
            // not a failed query. The inner block ends before the questions, so this handle is not
            // held while the user thinks.
            if (!db.TableDefs.Exists(QStringLiteral("Laheteotsikot")) ||
                db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskuntunniste FROM Laheteotsikot"), dbOpenSnapshot).Eof()) {
                forms::MsgBox(QStringLiteral("Ei lähetteitä."));
                return;
            }
        }
        // Tested before the questions: a chosen customer field that the register lacks would
        // otherwise come up in the middle of the run, when the field is read for a customer.
        if (!ajo.kenttaKelpaa())
            return;
        if (forms::MsgBox(QStringLiteral("Luonko kaikista lähetteistä asiakaskohtaiset laskut kovalevylle?"),
                          forms::vbYesNo + forms::vbInformation, kKerailyOtsikko) != forms::vbYes)
            return;
        QList<QVariantList> lisarivit;
        // The order matters: the surcharge window opens after the date has been accepted, and
        // lisarivit is filled when both have said yes.
        if (!paivaysHyvaksytaan() || !laskutuslisaHyvaksytaan(lisarivit))
            return;
        // Loop mode starts here, after the last question. An error thrown from here on skips
        // lopeta, and the destructor of ajo then ends the loop.
        ajo.aloita(lisarivit);
        ajo.kaikki();
        ajo.lopeta(QStringLiteral("Laskut on tallennettu. Voit tarkastella niitä toiminnolla Tiedosto|Avaa vanha lasku "
                                  "ja tulostaa niitä yksitellen tai kerralla toiminnolla Tiedosto|Tulostaeräajona."));
    });
}

void KerailylaskutaValitut(const Ruutu &ruutu)
{
    Ajo ajo(ruutu, true);
    VareZevYht2::trap({4100, kKerailyModuuli, QStringLiteral("KerailylaskutaValitut")}, {}, [&] {
        frmValitseLahAsiakas asiakasikkuna;
        if (!asiakasikkuna.naytaAsiakkaat())
            return;  // "Ei laskuttamattomia lähetteitä." was said
        // The customer window is filled already but not yet shown, so a refusal here spares the
        // user the choosing.
        if (!ajo.kenttaKelpaa() || !paivaysHyvaksytaan())
            return;
        forms::showModal(asiakasikkuna);
        // Has to be read before the surcharge window opens, as that window sets the same flag.
        if (gPeruttu)
            return;
        // The marked customers are copied out now and then handled one by one; a customer without
        // marked notes is passed over by Ajo::valitut.
        const QList<Asiakasrivi> asiakkaat = asiakasikkuna.merkityt();
        QList<QVariantList> lisarivit;
        if (!laskutuslisaHyvaksytaan(lisarivit))
            return;
        ajo.aloita(lisarivit);
        for (const Asiakasrivi &asiakas : asiakkaat) {
            if (!ajo.valitut(asiakas))
                return;  // "&Keskeytä": no closing message, the screen as it is
        }
        // Reached after the last customer, also when some invoices failed; lopeta adds the notes
        // left over to this text.
        ajo.lopeta(QStringLiteral("Laskut on tallennettu. Voit tarkastella niitä toiminnolla Tiedosto|Avaa vanha lasku "
                                  "ja tulostaa niitä yksitellen tai kerralla toiminnolla Tiedosto|Tulosta eräajona."));
    });
}

}  // namespace Kerailylaskutus
