/*
 * Fills the entry screen from a stored order, a stored delivery note or a hand-off file. Every
 * entry point ends in lataa, where lue first collects the header, rows and memo into a Luettu, and
 * only then are the screen and the shared document globals changed. Laji carries what differs
 * between orders and delivery notes, and Avaustapa decides how much of the header is used. The
 * steps in lataa depend on their order, because later ones overwrite values that earlier ones set.
 */
#include "orders/order_loading.h"

#include "foundation/session_globals.h"
#include "company/product_row_columns.h"
#include "foundation/dates.h"
#include "foundation/number_text.h"
#include "foundation/error_reporter.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/due_date.h"
#include "documents/screen/entry_document.h"
#include "documents/document/entry_rounding.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/reference_number.h"
#include "documents/screen/register_windows.h"
#include "documents/screen/summary_totals.h"
#include "documents/saving/document_numbers.h"
#include "documents/stored/stored_documents.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoErrors.h"
#include "platform/forms/screen.h"

#include <QHash>
#include <optional>

namespace {

using namespace LsGlobaalit;
using platform::dao::Database;
using Tilaus::Avaustapa;
namespace forms = platform::forms;

// The QString references are bound to globals, so assigning through them changes the document's
// state even though the Laji itself is const.
struct Laji {
    const char *moduuli, *rutiini;
    const char *otsikot, *rivit;
    const char *vaihe;          // gNykyinenVaihe
    QString &lahde, &muuLahde;  // the source id this kind sets and the other one, emptied
    QString &paivays;           // the date the heading row of a later kind change names
};

const Laji &tilaus()
{
    static const Laji l{"Tilaus", "PohjaksiTilaus", "Tilausotsikot", "Tilausrivit", "tilaus",
                        gTilauksenLaskuntunniste, gLahetteenLaskuntunniste, gTilauksenPvm};
    return l;
}

const Laji &lahete()
{
    // The two source ids are the same globals as for orders, in swapped places.
    static const Laji l{"Lahete", "PohjaksiLahete", "Laheteotsikot", "Laheterivit", "lähete",
                        gLahetteenLaskuntunniste, gTilauksenLaskuntunniste, gLahetteenPvm};
    return l;
}

// What is read before anything changes.
struct Luettu {
    QHash<QString, QVariant> otsikko;
    QList<QVariantList> rivit;
    std::optional<QString> muistio;  // the customer's memo, when the customer and the field exist
};

// The first delivery note of a hand-off file: its header and its rows, read from the file as it
// is (never written), after it is found a sound database.
void lueTiedostosta(const Laji &l, const QString &tiedosto, Luettu &luettu)
{
    // Checked before the file is opened for reading; only the first fault found goes into the
    // message.
    const QStringList viat = platform::dao::checkIntegrity(tiedosto);
    if (!viat.isEmpty())
        throw platform::VbError(platform::dao::err::Corrupted,
                                QStringLiteral("Tiedosto '%1' on vioittunut: %2").arg(tiedosto, viat.first()));
    auto db = Database::open(tiedosto, platform::dao::OpenMode::ReadOnly);
    QStringList nimet;
    // At most one row is read and the query has no ORDER BY, so the "first" note is whichever the
    // database returns first.
    const auto otsikot = db.ReadRows(QStringLiteral("SELECT * FROM [") + QString::fromUtf8(l.otsikot) + u']', {}, 1, &nimet);
    if (otsikot.isEmpty())
        throw platform::VbError(3021, QStringLiteral("Tiedostossa ") + tiedosto + QStringLiteral(" ei ole lähetettä."));
    // Names and values are paired by position, which gives the same name-keyed header as the
    // branch for stored documents.
    for (int i = 0; i < nimet.size(); ++i)
        luettu.otsikko.insert(nimet[i], otsikot.first().value(i));
    const QString tunniste = luettu.otsikko.value(QStringLiteral("Laskuntunniste")).toString();
    luettu.rivit = LsTiedosto::tallennetutTuoterivit(db, QString::fromUtf8(l.rivit), tunniste);
    db.Close();
}

// A non-empty `tiedosto` decides the source, and `tunniste` is then not used. Both sources fill
// the same Luettu, so the later steps need not know where the document came from.
Luettu lue(const Laji &l, const QString &tunniste, Avaustapa tapa, const QString &tiedosto)
{
    Luettu luettu;
    if (!tiedosto.isEmpty()) {
        lueTiedostosta(l, tiedosto, luettu);
    } else {
        auto db = Database::open(QmvAloitus::gLaskutustietokanta);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + QString::fromUtf8(l.otsikot) +
                                       QStringLiteral("] WHERE Laskuntunniste = ?"),
                                   platform::dao::dbOpenSnapshot, {tunniste});
        // The document may have been deleted after its list was read; the throw comes before
        // anything on screen has changed.
        if (rs.Eof())
            throw platform::VbError(3021, QString::fromUtf8(l.moduuli) + QStringLiteral(" ") + tunniste +
                                              QStringLiteral(" ei ole enää levyllä."));
        for (int i = 0; i < rs.Fields.Count(); ++i)
            luettu.otsikko.insert(rs.Fields[i].Name(), rs.Fields[i].Value());
        rs.Close();
        luettu.rivit = LsTiedosto::tallennetutTuoterivit(db, QString::fromUtf8(l.rivit), tunniste);
        db.Close();
    }
    // The memo is looked up only when a header will be shown and the entry window is open. The
    // customer window is moved to the customer's number first, because Muistio1 is read from its
    // current record. If either check fails the optional stays unset, which is not the same as an
    // empty memo.
    if (tapa != Avaustapa::VainRivit && LsLaskunSyotto::syottoikkuna()) {
        LsLaskunSyotto::UudistaAsiakkaatIkkuna();
        const QString asno = luettu.otsikko.value(QStringLiteral("Asiakasnumero")).toString();
        if (LsLaskunSyotto::asiakasikkunaNumerolle(asno) && LsPerustiedot::OnkoMuistio1kenttaa())
            luettu.muistio = VareZevYht2::arvonTeksti(
                LsLaskunSyotto::datAsiakas().Recordset.Fields[QStringLiteral("Muistio1")].Value());
    }
    return luettu;
}

// Selecting the kind's option: the entry window's kind switch when the screen held another kind.
void valitseLaji(const Laji &l)
{
    const QString vaihe = QString::fromUtf8(l.vaihe);
    // When the screen already shows this kind, its number and date are left alone and no change is
    // flagged here.
    if (gNykyinenVaihe != vaihe) {
        gNykyinenVaihe = vaihe;
        LsTiedosto::AsetaNumeroLajille(vaihe);
        // Switching to a delivery note puts today's date on the screen before the due date is
        // calculated; switching to an order does neither.
        if (vaihe != QLatin1String("tilaus")) {
            UserDataOts1(1, 1) = VareZevYhteinen::fe_Tanaan();
            LsLaskunSyotto::LaskeErapaiva();
        }
        LsLaskunSyotto::LaskeLoppusummat(true);
        // Provisional when called from lataa, which sets the flag again at its end.
        gLaskuMuuttunut = true;
    }
    if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna())
        ikkuna->naytaLaji();
    UserDataOts1(0, 0) = vaihe == QLatin1String("tilaus") ? QStringLiteral("Tilausnumero") : QStringLiteral("Lähetenumero");
}

void naytaOtsikko(const Luettu &luettu)
{
    // A column the header lacks gives an invalid QVariant, not an error.
    auto f = [&](const char *nimi) { return luettu.otsikko.value(QString::fromUtf8(nimi)); };
    if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna()) {
        ikkuna->asetaAsno(f("Asiakasnumero").toString());
        ikkuna->asetaToimAsno(f("Toimitusasno").toString());
        if (luettu.muistio)
            ikkuna->asetaMuistio1(*luettu.muistio);
    }
    const char *laskOs[] = {"Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite", "Laskutuspaikka", "Laskutuspuhelin"};
    const char *toimOs[] = {"Toimitusnimi", "Toimituslisänimi", "Toimitusosoite", "Toimituspaikka", "Toimituspuhelin"};
    // The index picks both the column name and the screen row, so the two name lists must follow
    // the order of the rows.
    for (int i = 0; i < 5; ++i) {
        LsTiedosto::asetaTallennettu(UserDataLaskOs, i, f(laskOs[i]));
        LsTiedosto::asetaTallennettu(UserDataToimOs, i, f(toimOs[i]));
    }
}

// Must run after valitseLaji, whose number and date it replaces when a document is opened for
// editing.
void naytaOtsikonArvot(const Laji &l, const Luettu &luettu, Avaustapa tapa)
{
    auto f = [&](const char *nimi) { return luettu.otsikko.value(QString::fromUtf8(nimi)); };
    if (tapa == Avaustapa::Korjattavaksi) {
        LsTiedosto::asetaTallennettu(UserDataOts1, 0, f("Laskuntunniste"));
        l.paivays = f("Päivämäärä").toString();
        LsTiedosto::asetaTallennettu(UserDataOts1, 1, f("Päivämäärä"));
        LsTiedosto::asetaTallennettu(UserDataOts1, 3, f("Eräpäivä"));
    } else {
        // Only Pohjaksi gets here, since lataa skips this function for VainRivit. The date on
        // screen is kept, and the stored number is not taken: the field is emptied until lataa
        // assigns a new one.
        l.paivays = UserDataOts1.arvo(1);
        UserDataOts1(0, 1) = QVariant();
    }
    LsTiedosto::asetaTallennettu(UserDataOts1, 2, f("Maksuehto"));
    LsTiedosto::asetaTallennettu(UserDataOts1, 5, f("Huomautusaika"));
    LsTiedosto::asetaTallennettu(UserDataOts1, 6, f("Viivekorko"));
    const char *ots2[] = {"Viitteenne", "Viitteemme", "Toimitus"};
    for (int i = 0; i < 3; ++i) {
        LsTiedosto::asetaTallennettu(UserDataOts2, i, f(ots2[i]));
        // Lisätieto1 to 3 go to UserDataOts3 and 4 to 6 to UserDataOts4; i = 2 reads Lisätieto3
        // and Lisätieto6. The temporary byte array lives until the end of the full statement, so
        // the pointer is valid while f uses it.
        LsTiedosto::asetaTallennettu(UserDataOts3, i, f(QStringLiteral("Lisätieto%1").arg(i + 1).toUtf8().constData()));
        LsTiedosto::asetaTallennettu(UserDataOts4, i, f(QStringLiteral("Lisätieto%1").arg(i + 4).toUtf8().constData()));
    }
    auto luku = [&](const char *nimi, QString (*teksti)(double)) {
        const QVariant v = f(nimi);
        return v.isValid() && !v.isNull() ? QVariant(teksti(v.toDouble())) : QVariant();
    };
    LsTiedosto::asetaTallennettu(UserDataSummat, 1, luku("Ale %", &LsLaskunSyotto::prosenttiTekstina));
    LsTiedosto::asetaTallennettu(UserDataSummat, 2, luku("Ale mk", &LsLaskunSyotto::rahaTekstina));
    LsTiedosto::asetaTallennettu(UserDataSummat, 5, luku("Loppusumma", &LsLaskunSyotto::rahaTekstina));
}

// `tiedosto` not empty: the first delivery note of that hand-off file, shown as a new document
// numbered by its id (it belongs to no stored document) and counted as changed.
bool lataa(const Laji &l, const QString &tunniste, bool tallennettu, Avaustapa tapa, const VareZevYht2::Paikka &paikka,
           const QString &tiedosto = QString())
{
    // The false is the result when an error is trapped.
    return VareZevYht2::trap(paikka, {}, false, [&] {
        try {
            const Luettu luettu = lue(l, tunniste, tapa, tiedosto);
            const bool otsikko = tapa != Avaustapa::VainRivit;
            l.muuLahde.clear();
            // An id is kept only when the header came from the invoicing database. With rows only,
            // or with a hand-off file, both source ids end up empty, so the screen is tied to no
            // stored document.
            l.lahde = otsikko && tiedosto.isEmpty() ? tunniste : QString();
            if (otsikko)
                naytaOtsikko(luettu);
            gDokumenttiLevylla = tallennettu;
            gAvattuIstunto = luettu.otsikko.value(QStringLiteral("Istunto")).toString();
            gAvattuLaskuntunniste = luettu.otsikko.value(QStringLiteral("Laskuntunniste")).toString();
            // The kind comes before the header values, because changing it sets a number and
            // perhaps a date that would otherwise overwrite the stored ones.
            valitseLaji(l);
            if (otsikko)
                naytaOtsikonArvot(l, luettu, tapa);
            // The rows must be in the buffer before they are shown and summed.
            LsTiedosto::rivitPuskuriin(luettu.rivit);
            LsTiedosto::naytaLadattu();
            LsLaskunSyotto::LaskeSummat();
            LsLaskunSyotto::MuodostaViitenumero();
            // A new document gets its number in place of the emptied one, and its due date is
            // worked out once the stored Maksuehto is on screen.
            if (tapa == Avaustapa::Pohjaksi) {
                LsTiedosto::AsetaNumeroLajille(QString::fromUtf8(l.vaihe));
                LsLaskunSyotto::LaskeErapaiva();
            } else if (tapa == Avaustapa::VainRivit) {
                // With rows only, no stored totals were loaded, so the final totals are
                // recalculated for the new rows.
                LsLaskunSyotto::LaskeLoppusummat(true);
            }
            UserDataOts1.Refresh();
            // Overrides whatever valitseLaji set. Only a stored document opened for editing ends
            // as unchanged; a hand-off file counts as changed although it is loaded with
            // Korjattavaksi.
            gLaskuMuuttunut = tapa != Avaustapa::Korjattavaksi || !tiedosto.isEmpty();
            forms::setMousePointer(forms::vbDefault);
            return true;
        } catch (...) {
            // Resets the pointer on failure too, then rethrows so that the trap can report the
            // error.
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

VareZevYht2::Paikka paikka(const Laji &l)
{
    return {5006, QString::fromUtf8(l.moduuli), QString::fromUtf8(l.rutiini)};
}

}  // namespace

namespace Tilaus {

void PohjaksiTilaus(const QString &tunniste, bool tallennettu, Avaustapa tapa)
{
    lataa(tilaus(), tunniste, tallennettu, tapa, paikka(tilaus()));
}

}  // namespace Tilaus

namespace Lahete {

void PohjaksiLahete(const QString &tunniste, bool tallennettu, Tilaus::Avaustapa tapa)
{
    lataa(lahete(), tunniste, tallennettu, tapa, paikka(lahete()));
}

bool PohjaksiLaheteTiedostosta(const QString &tiedosto, const VareZevYht2::Paikka &virhepaikka)
{
    // The id is empty because it comes from the header in the file. Korjattavaksi makes the file's
    // own number, date and due date appear instead of newly assigned ones.
    return lataa(lahete(), QString(), false, Tilaus::Avaustapa::Korjattavaksi, virhepaikka, tiedosto);
}

}  // namespace Lahete
