/*
 * Stores the order or delivery note on the entry screen, with one routine serving both series. A
 * Sarja record holds what differs: table names, texts, globals and functions. tallennaSarja runs
 * tallenna inside the error trap, then either puts the old number back on screen or ties the
 * screen to the stored document. tallenna works in passes: each settles a number, opens the write
 * connection and checks the number again, and a pass that finds it newly taken rolls back and
 * starts over. tallennaSarja gives the globals their new number and date only once tallenna
 * reports the document stored.
 */
#include "orders/order_save.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/register_windows.h"
#include "documents/saving/free_numbers.h"
#include "documents/saving/save_connection.h"
#include "documents/saving/save_document.h"
#include "documents/saving/saved_text_lengths.h"
#include "documents/stored/stored_documents.h"
#include "documents/saving/free_order_numbers.h"
#include "orders/order_tables.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetFunctions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "documents/counters/product_counters.h"
#include "registers/register_settings_dialogs.h"
#include "company/dialog_settings.h"

#include <cmath>
#include <optional>

namespace {

using namespace LsGlobaalit;
using platform::dao::Database;
namespace forms = platform::forms;
using Tilaus::Silmukka;

// What tells the two series apart.
struct Sarja {
    // Besides naming the series, this decides two steps in tallenna: an order never has a source
    // document, and only an order raises its own outgoing quantities after its rows are written.
    bool tilaus;
    const char *laji;          // the kind of the product counters
    const char *otsikot, *rivit;
    const QString &merkit;     // the markers' name up to the slot
    const char *avaintiedosto, *avain;
    const char *kehote, *kehotteenOtsikko;
    const char *nimi;          // "Tilaus" / "Lähete"
    const char *hakuasetus;    // the free-number box of "vapaanum.oma"
    // A reference to the global itself: empty means the screen holds a new document, and an
    // assignment through it is seen wherever the global is read.
    QString &oma;              // the stored document the screen belongs to
    QString &paivays;          // and its date
    void (*luoTaulut)(Database &);
    void (*pura)(Database &, const QString &);
    std::optional<qint64> (*vapaa)(const QString &, const QString &);
    const char *rutiini;
};

const Sarja &tilaukset()
{
    static const Sarja s{true, "tilaus", "Tilausotsikot", "Tilausrivit", Tilaus::kTilausmerkit, "tilaus.oma",
                         "SUURIN KÄYTETTY TILAUSNUMERO", "Millä numerolla tilaus tallennetaan?", "Tallenna tilaus",
                         "Tilaus", "chkEtsiTilausnumero", gTilauksenLaskuntunniste, gTilauksenPvm,
                         &Tilaus::luoTilaustaulut, &Tilasto::PienennaTuotetilastoaTilaus,
                         &Tilaus::VerkossakinVapaaTilausnumero, "TallennaTilaus"};
    return s;
}

const Sarja &lahetteet()
{
    static const Sarja s{false, "lähete", "Laheteotsikot", "Laheterivit", Lahete::kLahetemerkit, "lahete.oma",
                         "SUURIN KÄYTETTY LÄHETENUMERO", "Millä nimellä lähete tallennetaan?", "Tallenna lähete",
                         "Lähete", "chkEtsiLahetenumero", gLahetteenLaskuntunniste, gLahetteenPvm,
                         &Lahete::luoLahetetaulut, &Tilasto::PienennaTuotetilastoaLahete,
                         &Lahete::VerkossakinVapaaLahetenumero, "TallennaLahete"};
    return s;
}

// The narrow literals hold letters such as ä as UTF-8 bytes. Read as Latin-1, "lähete" would
// become a counter kind that matches nothing.
QString u8(const char *teksti)
{
    return QString::fromUtf8(teksti);
}

// A missing header table counts as "not stored", so the test also works on a database where the
// series has never been saved. It serves both the early look on the read connection and the
// binding check on the write connection.
bool tallessa(Database &db, const Sarja &s, const QString &numero)
{
    if (!db.TableDefs.Exists(u8(s.otsikot)))
        return false;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskuntunniste FROM [") + u8(s.otsikot) +
                                   QStringLiteral("] WHERE Laskuntunniste = ?"),
                               platform::dao::dbOpenSnapshot, {numero});
    return !rs.Eof();
}

// The first number at or above the number's leading number that no stored document holds, under
// the write lock.
QString seuraavaVapaa(Database &db, const Sarja &s, const QString &numero)
{
    // vbVal takes the digits at the front and gives 0 when there are none. "120B" starts the
    // search at 120 itself, not 121; with 120 and 121 stored the result is 122.
    qint64 n = qint64(std::nearbyint(platform::dao::jet::detail::vbVal(numero)));
    while (tallessa(db, s, QString::number(n)))
        ++n;
    return QString::number(n);
}

void naytaNumero(const QString &numero)
{
    // Writing and refreshing only on a difference spares a redraw when the number on screen is
    // already the right one.
    if (UserDataOts1.arvo(0) != numero) {
        UserDataOts1(0, 1) = numero;
        UserDataOts1.Refresh();
    }
}

// Peruttu is only the Cancel answer to the overwrite question. An empty number box, too long
// texts, a failed search and an error all end as Keskeytetty, and the caller reports the two
// differently through gTallennusPeruttu.
enum class Tulos { Tallennettu, Peruttu, Keskeytetty };

// The overwrite question; Yes, No or Cancel.
int kysyKorvaus(const Sarja &s, const QString &numero)
{
    return forms::MsgBox(u8(s.nimi) + QStringLiteral(" '") + numero +
                             QStringLiteral("' on jo levyllä. Tallennetaanko vanhan päälle?"),
                         forms::vbYesNoCancel + forms::vbInformation, u8(s.nimi) + QStringLiteral(" on jo levyllä"));
}

// Returns Tallennettu only after the commit, and sets `tallennettu` only then. The number may
// differ from the one first proposed, so the caller must use `tallennettu` and not the screen's
// earlier value.
Tulos tallenna(const Sarja &s, const LsLaskunSyotto::Siirrot &siirrot, Silmukka silmukka, QString &tallennettu)
{
    const bool silmukassa = silmukka != Silmukka::Ei;
    // Checked before any question or marker, so the user is not asked for a number that could not
    // be used anyway.
    if (const QString hylkays = LsLaskunSyotto::liianPitkanTekstinViesti(); !hylkays.isEmpty()) {
        forms::MsgBox(hylkays, forms::vbExclamation);
        return Tulos::Keskeytetty;
    }
    const bool uusi = s.oma.isEmpty();
    // The search concerns new documents only; one that already has a number proposes that number.
    // The test does not look at `silmukka`, so a save without dialogues also starts from a
    // searched number when the box is ticked.
    const bool etsi = uusi && frmMaaritaNumerointiVerkkokaytossa::asetukset().valittu(u8(s.hakuasetus));
    // Separate from `etsi`: it is spent by one search and raised again only when the found number
    // turns out to be stored under the lock.
    bool haeVapaa = etsi;
    QString ehdotus;
    // An answer to ask the overwrite question about again, without the number box.
    std::optional<QString> kysyttava;
    // A number the user chose to write over, and whether a stored document held it when asked.
    struct Korvaus {
        QString numero;
        bool tallennettuna = false;
    };
    std::optional<Korvaus> korvaus;
    std::optional<LsLaskunSyotto::Tallennusmerkki> merkki;
    std::optional<LsLaskunSyotto::Lahdeasiakirja> lahde;
    for (int kierros = 0;; ++kierros) {
        // Bounds the retries: passes 0 to 1000 may run and the next one throws. A No to the
        // overwrite question uses up a pass too.
        if (kierros > 1000)
            throw platform::VbError(75, QStringLiteral("Vapaata numeroa ei saatu varattua."));
        if (haeVapaa) {
            haeVapaa = false;
            const std::optional<qint64> vapaa = s.vapaa(UserDataOts1.arvo(0), QString());
            if (!vapaa)
                return Tulos::Keskeytetty;  // the search has reported its failure
            naytaNumero(QString::number(*vapaa));
            // Emptying the proposal makes the test below take the newly found number from the
            // screen instead of the one proposed earlier.
            ehdotus.clear();
        }
        if (ehdotus.isEmpty())
            ehdotus = UserDataOts1.arvo(0);
        QString numero;
        if (silmukassa) {
            numero = VareZevYht2::ilmanLoppuvalilyonteja(ehdotus);
        } else {
            // Drops the marker of the previous pass before the number box waits, so a number the
            // user has turned down is not held meanwhile.
            merkki.reset();
            if (kysyttava) {
                // The exchange empties `kysyttava`, so the number skips the box once only. If the
                // user then answers No, the next pass opens the number box as usual.
                numero = *std::exchange(kysyttava, std::nullopt);
            } else {
                numero = VareZevYht2::ilmanLoppuvalilyonteja(forms::InputBox(u8(s.kehote), u8(s.kehotteenOtsikko), ehdotus));
                if (numero.isEmpty()) {
                    forms::MsgBox(QStringLiteral("Ei tallennettu."), forms::vbOKOnly);
                    return Tulos::Keskeytetty;
                }
            }
            // The marker is set before looking for the number in the database and among the
            // markers. Two workstations that give the same number at once would otherwise both
            // look first and find nothing.
            merkki.emplace(numero, s.merkit);
            bool levylla = false;
            {
                // The block closes the read connection before the overwrite question waits and
                // before the write connection is opened.
                auto db = LsLaskunSyotto::tallennuksenLukuyhteys(QmvAloitus::gLaskutustietokanta);
                levylla = tallessa(db, s, numero);
            }
            // The path of this save's own marker goes along so that it is not taken for another
            // save's.
            const bool merkitty = LsLaskunSyotto::tallennusmerkkienNumerot(merkki->polku(), s.merkit).contains(numero);
            // An earlier Yes still counts if the document was stored when asked, or is still not
            // stored. A Yes given to number 57 when only a marker held it does not cover a
            // document 57 stored since then, so the question comes again.
            const bool hyvaksytty = korvaus && korvaus->numero == numero && (korvaus->tallennettuna || !levylla);
            if ((levylla || merkitty) && !hyvaksytty) {
                const int vastaus = kysyKorvaus(s, numero);
                if (vastaus == forms::vbNo) {
                    continue;  // the number box again, with the first proposal
                }
                if (vastaus != forms::vbYes)
                    return Tulos::Peruttu;
                // Keeping `levylla` with the number records what the user agreed to: replacing a
                // stored document, or merely using a number someone else had marked.
                korvaus = Korvaus{numero, levylla};
            }
            // Asked once per save: later passes keep the first answer, so a collision does not
            // bring the question about the source order back.
            if (!lahde)
                lahde = s.tilaus ? LsLaskunSyotto::Lahdeasiakirja{} : LsLaskunSyotto::lahdeasiakirja(false);
        }
        // Reached without a value only in a save without dialogues. The empty source skips the
        // source order's step below, so such a save neither counts nor deletes an order.
        if (!lahde)
            lahde = LsLaskunSyotto::Lahdeasiakirja{};

        // Read before the write connection opens. The same list goes to the new products and to
        // the document's rows, so both see the same content.
        const QList<QVariantList> rivit = LsLaskunSyotto::ruudunRivit();
        siirrot.kokeile("lukitus");
        LsLaskunSyotto::Tallennusyhteys yhteys(QmvAloitus::gLaskutustietokanta, Tilasto::tilastonTiedostot());
        Database &db = yhteys.db();
        // Only the header table is tested, because the creator makes header and row table as a
        // pair and would fail on tables that exist.
        if (!db.TableDefs.Exists(u8(s.otsikot))) {
            siirrot.kokeile("taulut");
            s.luoTaulut(db);
        }
        bool korvataan = false;
        // The earlier look was made without the lock and may be out of date; this check decides.
        if (tallessa(db, s, numero)) {
            if (silmukka == Silmukka::HylkaaTallennettu || silmukka == Silmukka::OhitaTallennettu) {
                throw platform::VbError(Tilaus::kNumeroTallennettu, u8(s.nimi) + QStringLiteral(" '") + numero +
                                                  QStringLiteral("' on jo levyllä. Sitä ei tallennettu."));
            } else if (silmukka == Silmukka::SeuraavaVapaa) {
                // The search runs under the write lock, so the number found cannot be taken before
                // the commit. If the save fails later, tallennaSarja puts the old number back on
                // screen.
                numero = seuraavaVapaa(db, s, numero);
                naytaNumero(numero);
            } else if (korvaus && korvaus->numero == numero && korvaus->tallennettuna) {
                korvataan = true;
            } else {
                // Stored by another workstation since the questions.
                yhteys.rollback();
                // Only a save with dialogues gets here. The rollback comes first so the lock is
                // not held while the user thinks. With the search on, the next pass proposes a
                // fresh number; otherwise it asks about this same number, and the earlier consent
                // is dropped so that the question really appears.
                if (etsi) {
                    haeVapaa = true;
                } else {
                    kysyttava = numero;
                    korvaus.reset();
                }
                continue;
            }
        }
        // The reversal is given only the number and must find the old rows, so it runs before they
        // are removed. Removal precedes the new header and rows, which carry the same number and
        // would otherwise be deleted with the old ones.
        if (korvataan) {
            siirrot.kokeile("korvattava");
            s.pura(db, numero);
            LsLaskunSyotto::poistaTunnisteella(db, {u8(s.otsikot), u8(s.rivit)}, numero);
        }
        // The same order holds here: the quantities are settled from the stored order first, and
        // it is deleted only afterwards and only if `poistetaan` says so.
        if (!lahde->tunniste.isEmpty()) {
            siirrot.kokeile("tilaus");
            Tilasto::KasvataTuotetilastoaMenossaKpl(db, QStringLiteral("lähete tilauksesta"), lahde->tunniste);
            if (lahde->poistetaan)
                LsLaskunSyotto::poistaTunnisteella(db, lahde->taulut, lahde->tunniste);
        }
        siirrot.kokeile("uudet tuotteet");
        LsTiedosto::TallennaUudetTuotteet(db, silmukassa, rivit);
        const LsLaskunSyotto::Asiakirjataulut taulut{u8(s.otsikot), u8(s.rivit), false};
        siirrot.kokeile("otsikko");
        LsLaskunSyotto::TallennaOtsikkotiedot(db, numero, taulut);
        siirrot.kokeile("rivit");
        LsLaskunSyotto::TallennaTuoterivit(db, numero, rivit, taulut);
        siirrot.kokeile("tuotetilasto");
        // Works from the number alone, so it has to follow the writing of the rows.
        if (s.tilaus && !silmukassa)
            Tilasto::KasvataTuotetilastoaMenossaKpl(db, QStringLiteral("tilaus"), numero);
        {
            // The counting up takes a delivery note named in gLahetteenLaskuntunniste for one counted
            // before and releases its outgoing quantities: right exactly when the reversal of a
            // replaced note has put them back.
            const bool takaisin = !s.tilaus && korvataan && Tilasto::VarastoaVahentavaAsiakirja() == u8(s.laji);
            // Replacing note 57 when delivery notes reduce the stock puts "57" here for the call;
            // a new note or an order puts an empty string. The local `lahde` and `levylla` hide
            // the outer ones and hold the values to put back.
            const QString lahde = std::exchange(gLahetteenLaskuntunniste, takaisin ? numero : QString());
            const bool levylla = std::exchange(gDokumenttiLevylla, false);
            try {
                Tilasto::KasvataTuotetilastoa(db, u8(s.laji));
            } catch (...) {
                // The globals must be put back on this path too, since a failed save leaves the
                // screen with the document it had.
                gLahetteenLaskuntunniste = lahde;
                gDokumenttiLevylla = levylla;
                throw;
            }
            gLahetteenLaskuntunniste = lahde;
            gDokumenttiLevylla = levylla;
        }
        siirrot.kokeile("vahvistus");
        yhteys.commit();
        // Dropped after the commit: sooner, there would be a gap in which neither a marker nor a
        // stored document shows the number as taken.
        merkki.reset();
        tallennettu = numero;
        return Tulos::Tallennettu;
    }
}

// The key file after the commit: a failure is reported by the writer; the document is stored.
void kirjoitaAvain(const Sarja &s, const QString &numero)
{
    VareZevYht2::se_IniKirjoita(VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + u8(s.avaintiedosto)), QString(),
                                u8(s.avain), numero);
}

bool tallennaSarja(const Sarja &s, const LsLaskunSyotto::Siirrot &siirrot, Silmukka silmukka)
{
    gTallennusPeruttu = false;
    // Taken before the save starts, because the free-number search and the move to the next free
    // number both write to this field.
    const QVariant numeroEnnen = UserDataOts1.GetUserData(0, 1);
    Tulos tulos = Tulos::Keskeytetty;
    QString numero;
    const auto runko = [&] {
        // Closes the write connection and resets the pointer before the error goes on to the trap,
        // which does the reporting. `tulos` stays Keskeytetty, so the code below sees a failure.
        try {
            tulos = tallenna(s, siirrot, silmukka, numero);
        } catch (...) {
            tulos = Tulos::Keskeytetty;
            LsLaskunSyotto::suljeTallennusyhteys();
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    };
    // A stored number an import skips is named by the import, not reported.
    if (silmukka == Silmukka::OhitaTallennettu)
        VareZevYht2::trap({0, u8(s.nimi), u8(s.rutiini)}, {Tilaus::kNumeroTallennettu}, runko);
    else
        VareZevYht2::trap({0, u8(s.nimi), u8(s.rutiini)}, {}, runko);
    if (tulos != Tulos::Tallennettu) {
        // Nothing stored: the number the search may have moved comes back.
        if (UserDataOts1.GetUserData(0, 1) != numeroEnnen) {
            UserDataOts1.StoreUserData(0, 1, numeroEnnen);
            UserDataOts1.Refresh();
        }
        // Lets a caller tell a deliberate Cancel from a failure, since the result is false for
        // both.
        gTallennusPeruttu = tulos == Tulos::Peruttu;
        return false;
    }
    const bool silmukassa = silmukka != Silmukka::Ei;
    // Must come before `s.oma` is assigned, as its emptiness is what marks the document as new.
    if (!silmukassa && s.oma.isEmpty())
        kirjoitaAvain(s, numero);
    naytaNumero(numero);
    // For an order this is gTilauksenLaskuntunniste, which is why the clearing below is limited to
    // delivery notes: it would wipe out the number just set.
    s.oma = numero;
    s.paivays = VareZevYht2::ilmanLoppuvalilyonteja(UserDataOts1.arvo(1));
    // The source order has been dealt with.
    if (!s.tilaus)
        gTilauksenLaskuntunniste.clear();
    gLaskuMuuttunut = false;
    // A save in a loop leaves the register windows and the status message alone.
    if (!silmukassa) {
        Kortistoikkunat::virkistaTallennuksenJalkeen();
        LsLaskunSyotto::Tilaviesti(u8(s.nimi) + u' ' + numero + QStringLiteral(" tallennettu."));
    }
    return true;
}

}  // namespace

namespace Tilaus {

bool TallennaTilaus(const LsLaskunSyotto::Siirrot &siirrot, Silmukka silmukka)
{
    return tallennaSarja(tilaukset(), siirrot, silmukka);
}

bool TallennaRuudunAsiakirja(const LsLaskunSyotto::Siirrot &siirrot, bool silmukassa)
{
    // A save in a loop through this function always refuses a stored number with a report. The
    // skipping and next-free modes need a direct call of the series' own function.
    if (gNykyinenVaihe == QLatin1String("tilaus"))
        return TallennaTilaus(siirrot, silmukassa ? Silmukka::HylkaaTallennettu : Silmukka::Ei);
    // The ä rules out QLatin1String here: the UTF-8 bytes read as Latin-1 would never equal the
    // phase name.
    if (gNykyinenVaihe == QStringLiteral("lähete"))
        return Lahete::TallennaLahete(siirrot, silmukassa ? Silmukka::HylkaaTallennettu : Silmukka::Ei);
    return LsLaskunSyotto::TallennaLasku(siirrot, silmukassa);
}

}  // namespace Tilaus

namespace Lahete {

bool TallennaLahete(const LsLaskunSyotto::Siirrot &siirrot, Tilaus::Silmukka silmukka)
{
    return tallennaSarja(lahetteet(), siirrot, silmukka);
}

}  // namespace Lahete
