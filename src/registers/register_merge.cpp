/*
 * Appends the rows of a table in another register file to the open register. Both commands run
 * yhdistaToisesta, which asks for the file and its table, reads the table whole into memory, turns
 * its rows into Tuontitietue records and gives them to lisaaTietueet. By name, kentatNimittain
 * must first find a register field for each source column; by position, column i simply goes to
 * field i. The source is opened read-only and closed before the first record is written.
 */
#include "registers/register_merge.h"
#include "registers/register_import_commands.h"

#include "foundation/number_text.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/frmYhdistaTaulu.h"
#include "registers/register_globals.h"

namespace KoTiedosto {

namespace {

// Counter fields are left out of the records so that the register numbers the new rows itself and
// the source's numbers do not come along.
bool onKortistonLaskuri(const platform::dao::FieldDefs &kohde, int i)
{
    return kohde[i].isCounter();
}

// Both merges: the file asked, its table chosen and read whole, the rows paired and appended.
void yhdistaToisesta(bool nimittain)
{
    const QString otsikko = nimittain ? QStringLiteral("Yhdistä kortisto") : QStringLiteral("Yhdistä kortisto sarajärjestyksessä");
    const QString &paate = KoAstuote::gKortistonTiedostopaate;
    // For the kind "asiakas" the filter reads "asiakaskortisto (*.wak)|*.wak||".
    const QString polku = kysyTuotava(otsikko,
                                      KoAstuote::gKortistoSana + QStringLiteral("kortisto (*.") + paate
                                          + QStringLiteral(")|*.") + paate + QStringLiteral("||"),
                                      QString());
    // Cancel returns before tuoKortistoon, so the rows are not even read again.
    if (polku.isEmpty())
        return;
    tuoKortistoon(nimittain ? 5144 : 5145, nimittain ? QStringLiteral("YhdistaKortisto") : QStringLiteral("YhdistaKortistoNavigoiden"),
                  [&] {
        platform::dao::Database db;
        QString taulu;
        if (!avoinKortisto(db, taulu))
            return;
        // The other file is foreign: whatever it holds reaches the user as a message.
        const auto luettava = [&](const auto &lue) {
            // Record 0 and an empty field make the message show the cause alone. Wrap reads of the
            // other file in this; a VbError from the register's own definitions passes by it to
            // the trap in tuoKortistoon.
            try {
                return lue();
            } catch (const platform::VbError &e) {
                throw Kortistotuontivirhe{0, QString(), QStringLiteral("Kortistoa ") + polku
                                                            + QStringLiteral(" ei voi lukea: ") + e.description()};
            }
        };
        platform::dao::Database lahde =
            luettava([&] { return platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly); });
        const QStringList taulut = luettava([&] { return yhdistettavatTaulut(lahde); });
        // This return, like the others in the lambda, adds nothing, but tuoKortistoon still
        // refreshes the views.
        if (taulut.isEmpty()) {
            platform::forms::MsgBox(QStringLiteral("En voi avata. Tietokannassa ei tauluja."), platform::forms::vbInformation);
            return;
        }
        const QString valittu = frmYhdistaTaulu::valitse(taulut);
        if (valittu.isEmpty())
            return;
        // Created after the table has been chosen, so the dialog is used with the normal pointer.
        platform::forms::HourGlass odota;
        const platform::dao::FieldDefs kohde = db.TableDefs[taulu].Fields;
        QList<Tuontitietue> tietueet;
        if (nimittain) {
            // Only the column names are read for the pairing; the rows follow once the names
            // match, so a mismatch is found without reading a large table.
            const std::optional<QList<int>> kohteet =
                kentatNimittain(luettava([&] { return lahteenKentat(lahde, valittu); }), kohde);
            if (!kohteet) {
                // The HourGlass object is still alive here, so the pointer is set back by hand
                // before the message.
                platform::forms::setMousePointer(platform::forms::vbDefault);
                platform::forms::MsgBox(QStringLiteral("Kenttien nimet eivät täsmää. Kokeile yhdistämistä toiminnolla "
                                                       "Tiedosto|Yhdistä kortisto sarajärjestyksessä"));
                return;
            }
            tietueet = tietueetNimittain(luettava([&] { return lueLahdetaulu(lahde, valittu); }), *kohteet, kohde);
        } else {
            tietueet = tietueetSarakkeittain(luettava([&] { return lueLahdetaulu(lahde, valittu); }), kohde);
        }
        // The records are already in memory, so the other file need not stay open during the write
        // transaction.
        lahde.Close();
        lisaaTietueet(db, taulu, tietueet);
    });
}

}  // namespace

QStringList yhdistettavatTaulut(platform::dao::Database &lahde)
{
    QStringList taulut;
    for (const QString &t : lahde.TableDefs.Names())
        if (!t.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
            taulut << t;
    return taulut;
}

QStringList lahteenKentat(platform::dao::Database &lahde, const QString &taulu)
{
    return lahde.TableDefs[lahde.TableDefs.splicedName(taulu)].Fields.Names();
}

// Each row gets exactly one value per column, in the order of kentat; the pairing functions rely
// on this when they use one index for both.
Lahdetaulu lueLahdetaulu(platform::dao::Database &lahde, const QString &taulu)
{
    Lahdetaulu t;
    auto rs = lahde.OpenRecordset(QStringLiteral("SELECT * FROM ") + lahde.TableDefs.splicedName(taulu),
                                  platform::dao::dbOpenSnapshot);
    const int n = rs.Fields.Count();
    for (int i = 0; i < n; ++i)
        t.kentat << rs.Fields[i].Name();
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList rivi;
        rivi.reserve(n);
        for (int i = 0; i < n; ++i)
            rivi << rs.Fields[i].Value();
        t.rivit << rivi;
    }
    rs.Close();
    return t;
}

// All or nothing: one unmatched source column rejects the whole pairing, while extra register
// fields do not matter. Source columns Nimi, Puh against register fields Nro, PUH, nimi give the
// list 2, 1.
std::optional<QList<int>> kentatNimittain(const QStringList &lahteenKentat, const platform::dao::FieldDefs &kohde)
{
    QList<int> kohteet;
    for (const QString &nimi : lahteenKentat) {
        int loydetty = -1;
        for (int i = 0; i < kohde.Count() && loydetty < 0; ++i)
            if (kohde[i].name.compare(nimi, Qt::CaseInsensitive) == 0)
                loydetty = i;
        if (loydetty < 0)
            return std::nullopt;
        kohteet << loydetty;
    }
    return kohteet;
}

// The list kohteet is indexed by source column and holds register positions, so it must come from
// the same table as the rows. An empty text is a valid value and is carried over, unlike in the
// merge by position.
QList<Tuontitietue> tietueetNimittain(const Lahdetaulu &lahde, const QList<int> &kohteet,
                                      const platform::dao::FieldDefs &kohde)
{
    QList<Tuontitietue> tietueet;
    tietueet.reserve(lahde.rivit.size());
    for (const QVariantList &rivi : lahde.rivit) {
        Tuontitietue t;
        for (int s = 0; s < rivi.size() && s < kohteet.size(); ++s)
            if (rivi.at(s).isValid() && !onKortistonLaskuri(kohde, kohteet.at(s)))
                t.append({kohteet.at(s), rivi.at(s)});
        // A row whose values were all skipped is still appended, and becomes a card holding the
        // defaults.
        tietueet << t;
    }
    return tietueet;
}

// With 12 source columns and 9 register fields, the first 9 are paired and the rest dropped. A
// skipped counter does not shift the others: if field 0 is a counter, column 0 is left out and
// column 1 still goes to field 1.
QList<Tuontitietue> tietueetSarakkeittain(const Lahdetaulu &lahde, const platform::dao::FieldDefs &kohde)
{
    const int c = std::min(int(lahde.kentat.size()), kohde.Count());
    QList<Tuontitietue> tietueet;
    tietueet.reserve(lahde.rivit.size());
    for (const QVariantList &rivi : lahde.rivit) {
        Tuontitietue t;
        // A value of spaces alone counts as blank here, so it does not overwrite the field's
        // default.
        for (int i = 0; i < c && i < rivi.size(); ++i)
            if (!VareZevYht2::arvonTeksti(rivi.at(i)).trimmed().isEmpty() && !onKortistonLaskuri(kohde, i))
                t.append({i, rivi.at(i)});
        tietueet << t;
    }
    return tietueet;
}

void YhdistaKortisto()
{
    yhdistaToisesta(true);
}

// Names are not compared on this path, so it also serves files whose column names differ; the user
// must know that the order of the columns agrees.
void YhdistaKortistoNavigoiden()
{
    yhdistaToisesta(false);
}

}  // namespace KoTiedosto
