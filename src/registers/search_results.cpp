/*
 * Runs searches whose matches appear in the result window, and acts on the row chosen there. A
 * search builds its SQL from the bound condition and shows the rows together with a choice
 * callback, which SiirryHakutulokseen later calls. The callback moves the shared source recordset
 * to the chosen row, saves the grid layout, closes the window and then lets the caller refresh, in
 * that order. The rest serves the same windows with layout file names, currency headings and two
 * printouts of records.
 */
#include "registers/search_results.h"

#include "documents/search/frmHaku.h"
#include "documents/search/search_source.h"
#include "foundation/session_globals.h"
#include "foundation/grid_columns.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "registers/frmKoHakutulos.h"
#include "registers/frmRivitila.h"
#include "registers/register_globals.h"

namespace {

// The source of the search (gAktiivinenRs) moved to the result's current row: the row of the table
// itself, so that two cards of the same values are still two rows.
void siirraLahdeHakutulokseen(const frmKoHakutulos &w)
{
    platform::dao::Recordset &lahde = KoRajaus::gAktiivinenRs;
    lahde.FindRowIdentity(w.datHakutulos.RowIdentity());
    // The row can have been deleted since the search. The throw comes before the layout is saved
    // or the window closed, so the result stays on screen.
    if (lahde.NoMatch())
        throw platform::VbError(platform::err::NoCurrentRecord,
                                QStringLiteral("Riviä ei enää ole kortistossa."));
}

// "&Valitse" of the register search: the row view shows the row. The layout is the register's own
// only over its own table.
void valitseKortistosta(frmKoHakutulos &w)
{
    siirraLahdeHakutulokseen(w);
    const bool omaTaulu = KoAstuote::gKortistonTaulu == QLatin1String("Asiakkaat")
                          || KoAstuote::gKortistonTaulu == QLatin1String("Tuotteet");
    // The layout is read from the window, so it has to be saved before the window is closed.
    // Nothing uses w after that.
    if (omaTaulu)
        Hakutulos::tallennaAsettelu(w, LsLaskunSyotto::gHakukohde);
    frmKoHakutulos::sulje();
    if (frmRivitila *rivitila = frmRivitila::ladattu())
        rivitila->virkista();
}

}  // namespace

namespace KoRajaus {

void naytaKortistonHakutulos(const Ehto &ehto)
{
    platform::forms::HourGlass kello;
    platform::dao::Recordset &lahde = gAktiivinenRs;
    platform::dao::Database db = lahde.database();
    // With no register table set, the search runs over the table the source recordset names.
    const QString taulu = KoAstuote::gKortistonTaulu.isEmpty() ? lahde.Name() : KoAstuote::gKortistonTaulu;
    const Sidottu ehdot = sidoTauluun(db, taulu, ehto);
    QString sql = QStringLiteral("SELECT * FROM ") + db.TableDefs.splicedName(taulu);
    if (!ehdot.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + ehdot.sql;
    naytaHakutulos(db, sql, ehdot.arvot, {valitseKortistosta, {}});
}

void naytaHakutulos(platform::dao::Database db, const QString &sql, const QVariantList &arvot,
                    const Hakutulos::Valinta &valinta)
{
    platform::forms::HourGlass kello;
    // Read-only, and read as the grid is scrolled: a broad search costs its first screen.
    platform::dao::Recordset tulos = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot);
    // Both ends at once mean an empty result. The result window is then left as it was.
    if (tulos.Bof() && tulos.Eof()) {
        // The hourglass object lives until the function ends, so the pointer is set back by hand
        // for the message.
        platform::forms::setMousePointer(platform::forms::vbDefault);
        platform::forms::MsgBox(QStringLiteral("Ei löytyneitä !"), platform::forms::vbOKOnly, QStringLiteral("Hakutulos"));
        return;
    }
    frmKoHakutulos::nayta(tulos, valinta);
}

void naytaReskontranHakutulos(const Ehto &ehto, const Hakutulos::Valinta &valinta)
{
    // The search uses the source's own database, because the chosen row is later looked up in that
    // source by its identity.
    platform::dao::Database db = gAktiivinenRs.database();
    const QString taulu = QStringLiteral("Avoimet laskut");
    const Sidottu ehdot = sidoTauluun(db, taulu, ehto);
    QString sql = QStringLiteral("SELECT * FROM [Avoimet laskut]");
    if (!ehdot.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + ehdot.sql;
    naytaHakutulos(db, sql, ehdot.arvot, valinta);
}

}  // namespace KoRajaus

namespace RsYleiset {

void NaytaHaku(const std::function<void()> &siirretty,
               const std::function<void(const KoRajaus::Ehto &)> &tulosjoukko)
{
    // Loaded anew, so that the fields are those of the current source.
    delete frmHaku::loadedInstance();
    frmHaku::nayta(siirretty, tulosjoukko);
}

void SiirryHakutulokseen()
{
    frmKoHakutulos *w = frmKoHakutulos::ladattu();
    if (!w)
        return;
    platform::dao::Recordset &tulos = w->datHakutulos;
    // A choice needs a current row; without one the callback must not run, as it would have no row
    // to move the source to.
    if (!tulos.isOpen() || tulos.Eof() || tulos.Bof())
        throw platform::VbError(platform::err::NoCurrentRecord, QStringLiteral("Ei nykyistä tietuetta."));
    // A copy: the choice may start another search, which binds the window anew.
    const std::function<void(frmKoHakutulos &)> valitse = w->valinta().valitse;
    if (valitse)
        valitse(*w);
}

}  // namespace RsYleiset

namespace Hakutulos {

// Builds the choice for windows that only need their source moved. `siirretty` is called last,
// with the result window already closed, and not at all if the row is gone from the source. It may
// be empty.
Valinta lahteenSiirto(std::function<void()> siirretty)
{
    Valinta v;
    v.valitse = [siirretty = std::move(siirretty)](frmKoHakutulos &w) {
        siirraLahdeHakutulokseen(w);
        tallennaAsettelu(w, LsLaskunSyotto::gHakukohde);
        frmKoHakutulos::sulje();
        if (siirretty)
            siirretty();
    };
    return v;
}

void tallennaAsettelu(frmKoHakutulos &w, const QString &hakukohde)
{
    // A target without a layout file saves nothing.
    if (const QString tiedosto = asettelutiedosto(hakukohde); !tiedosto.isEmpty())
        VareZevYht2::se_TallennaGridLeveydet(&w, QmvAloitus::gTyoHakemisto + tiedosto);
}

QString asettelutiedosto(const QString &hakukohde)
{
    if (hakukohde == QLatin1String("avoimet laskut"))
        return QStringLiteral("haersav");
    if (hakukohde == QLatin1String("kirjaa suoritus"))
        return QStringLiteral("rssuorh");
    if (hakukohde == QLatin1String("kirjaa suoritus+"))
        return QStringLiteral("rssuorv");
    if (hakukohde == QLatin1String("rsKaikki"))
        return QStringLiteral("rskaikki");
    // A target of at most 8 characters is its own file name: "asiakas" gives "asiakas", while
    // "poistilaus", with 10, gives none. Longer targets that need a layout have to be mapped
    // above.
    if (hakukohde.isEmpty() || hakukohde.size() >= 9)
        return {};
    return hakukohde;
}

QString rahaOtsikko(const QString &otsikko, const QString &rahayksikko)
{
    if (rahayksikko == QLatin1String("mk"))
        return otsikko;
    const qsizetype kohta = otsikko.indexOf(QLatin1String(" mk"));
    if (kohta < 0)
        return otsikko;
    // Everything from " mk" on is replaced, not just the unit: "Summa mk" becomes "Summa €", and
    // "Summa mk yht" does too.
    return otsikko.left(kohta) + QStringLiteral(" €");
}

void korttiPaperille(const platform::dao::Recordset &rivi, const QString &otsikko)
{
    printer::Printer &p = printer::current();
    p.print();
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(12);
    p.setFontBold(true);
    p.print(otsikko);
    p.setFontBold(false);
    p.print();
    int pisin = 0;
    // The longest field name has to be known before the first line is printed, hence a separate
    // pass over the fields.
    for (int i = 0; i < rivi.Fields.Count(); ++i)
        pisin = qMax(pisin, int(rivi.Fields[i].Name().size()));
    for (int i = 0; i < rivi.Fields.Count(); ++i)
        p.print(VareZevYhteinen::pi(rivi.Fields[i].Name(), pisin) + u' ' + VareZevYht2::arvonTeksti(rivi.Fields[i].Value()));
    p.endDoc();
}

// Prints the records as columns, n to a page, with the field names in a column of their own at the
// left. n must be at least 1: with 0 the records' column would begin at the right edge of the
// page.
void rivitVierekkain(platform::dao::Recordset &rivit, int n)
{
    printer::Printer &p = printer::current();
    auto sivunAlku = [&] {
        p.setOrientation(printer::orientation::Landscape);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        p.setScaleMode(printer::ScaleMode::Centimeters);
        p.setFontTransparent(false);
    };
    // Each column starts again from the top, and field i is the i-th line in all of them, so names
    // and values stand side by side. The horizontal position is set anew for each line.
    auto sarake = [&](double x, const std::function<QString(int)> &teksti) {
        p.setCurrentY(0);
        for (int i = 0; i < rivit.Fields.Count(); ++i) {
            p.setCurrentX(x);
            p.print(teksti(i));
        }
    };
    // Returns before the printer is touched, so an empty recordset prints no page.
    if (rivit.Bof() && rivit.Eof())
        return;
    sivunAlku();
    // The page has to be set up first, since the width depends on the orientation and the unit. A
    // width of 25 cm and n = 4 give columns of 5 cm: names at 0, records at 5, 10, 15 and 20.
    const double leveys = p.scaleWidth() / (n + 1);
    int sivulla = 0;
    for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext()) {
        // The page is changed when a further record needs room, not when the page fills up. With n
        // = 4 the fifth record starts page two, and exactly four records leave no blank page
        // behind.
        if (sivulla == n) {
            p.newPage();
            sivunAlku();
            sivulla = 0;
        }
        if (sivulla == 0)
            sarake(0, [&](int i) { return rivit.Fields[i].Name(); });
        ++sivulla;
        sarake(leveys * sivulla, [&](int i) { return VareZevYht2::arvonTeksti(rivit.Fields[i].Value()); });
    }
    p.endDoc();
}

}  // namespace Hakutulos
