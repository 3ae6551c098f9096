#include "registers/search_results.h"

#include "foundation/session_globals.h"
#include "foundation/grid_columns.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "documents/search/frmHaku.h"
#include "documents/screen/customer_on_document.h"
#include "ledger/payment_run.h"
#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "registers/frmKoHakutulos.h"
#include "registers/frmRivitila.h"
#include "registers/register_globals.h"
#include "registers/search_backend.h"

namespace KoRajaus {

bool onKortistohaku(const QString &hakukohde)
{
    return hakukohde == QLatin1String("asiakas") || hakukohde == QLatin1String("tuote")
           || hakukohde == QLatin1String("pika");
}

void naytaKortistonHakutulos(const Ehto &ehto)
{
    platform::forms::HourGlass kello;
    platform::dao::Recordset &lahde = gAktiivinenRs;
    platform::dao::Database db = lahde.database();
    const QString taulu = KoAstuote::gKortistonTaulu.isEmpty() ? lahde.Name() : KoAstuote::gKortistonTaulu;
    const Sidottu ehdot = sidoTauluun(db, taulu, ehto);
    QString sql = QStringLiteral("SELECT * FROM ") + db.TableDefs.splicedName(taulu);
    if (!ehdot.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + ehdot.sql;
    naytaHakutulos(db, sql, ehdot.arvot);
}

void naytaHakutulos(platform::dao::Database db, const QString &sql, const QVariantList &arvot)
{
    platform::forms::HourGlass kello;
    // Read-only, and read as the grid is scrolled: a broad search costs its first screen.
    platform::dao::Recordset tulos = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot);
    if (tulos.Bof() && tulos.Eof()) {
        platform::forms::setMousePointer(platform::forms::vbDefault);
        platform::forms::MsgBox(QStringLiteral("Ei löytyneitä !"), platform::forms::vbOKOnly, QStringLiteral("Hakutulos"));
        return;
    }
    frmKoHakutulos::nayta(tulos);
}

bool onReskontrahaku(const QString &hakukohde)
{
    return hakukohde == QLatin1String("avoimet laskut") || hakukohde == RsMuokkaa::kKirjaaSuoritus;
}

void naytaReskontranHakutulos(const Ehto &ehto)
{
    platform::dao::Database db = gAktiivinenRs.database();
    const QString taulu = QStringLiteral("Avoimet laskut");
    const Sidottu ehdot = sidoTauluun(db, taulu, ehto);
    QString sql = QStringLiteral("SELECT * FROM [Avoimet laskut]");
    if (!ehdot.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + ehdot.sql;
    naytaHakutulos(db, sql, ehdot.arvot);
}

}  // namespace KoRajaus

namespace RsYleiset {

void NaytaHaku(const std::function<void()> &siirretty)
{
    // Loaded anew, so that the fields are those of the current source.
    delete frmHaku::loadedInstance();
    frmHaku::nayta(siirretty);
}

void SiirryHakutulokseen()
{
    frmKoHakutulos *w = frmKoHakutulos::ladattu();
    if (!w)
        return;
    platform::dao::Recordset &tulos = w->datHakutulos;
    if (!tulos.isOpen() || tulos.Eof() || tulos.Bof())
        throw platform::VbError(platform::err::NoCurrentRecord, QStringLiteral("Ei nykyistä tietuetta."));
    const QString kohde = LsLaskunSyotto::gHakukohde;
    if (RsMuokkaa::onSuoritushaku(kohde)) {
        const bool koko = kohde == RsMuokkaa::kKirjaaSuoritusPlus;
        const QString kentta = koko ? QStringLiteral("Reskontratunniste") : QStringLiteral("zReskontratunniste");
        const QString tunniste = tulos.Fields[kentta].Value().toString();
        if (const QString tiedosto = Hakutulos::asettelutiedosto(kohde); !tiedosto.isEmpty())
            VareZevYht2::se_TallennaGridLeveydet(w, QmvAloitus::gTyoHakemisto + tiedosto);
        frmKoHakutulos::sulje();
        RsMuokkaa::KirjaaSuoritus(tunniste);
        return;
    }
    platform::dao::Recordset &lahde = KoRajaus::gAktiivinenRs;
    // The row of the table itself: two cards of the same values are still two rows.
    lahde.FindRowIdentity(tulos.RowIdentity());
    if (lahde.NoMatch())
        throw platform::VbError(platform::err::NoCurrentRecord,
                                QStringLiteral("Riviä ei enää ole kortistossa."));
    const bool omaTaulu = KoAstuote::gKortistonTaulu == QLatin1String("Asiakkaat")
                          || KoAstuote::gKortistonTaulu == QLatin1String("Tuotteet");
    if (const QString tiedosto = Hakutulos::asettelutiedosto(kohde);
        !tiedosto.isEmpty() && (omaTaulu || KoRajaus::onReskontrahaku(kohde)))
        VareZevYht2::se_TallennaGridLeveydet(w, QmvAloitus::gTyoHakemisto + tiedosto);
    frmKoHakutulos::sulje();
    if (KoRajaus::onReskontrahaku(kohde)) {
        if (KoRajaus::gReskontraSiirretty)
            KoRajaus::gReskontraSiirretty();
        return;
    }
    if (frmRivitila *rivitila = frmRivitila::ladattu())
        rivitila->virkista();
}

}  // namespace RsYleiset

namespace Hakutulos {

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
    for (int i = 0; i < rivi.Fields.Count(); ++i)
        pisin = qMax(pisin, int(rivi.Fields[i].Name().size()));
    for (int i = 0; i < rivi.Fields.Count(); ++i)
        p.print(VareZevYhteinen::pi(rivi.Fields[i].Name(), pisin) + u' ' + VareZevYht2::arvonTeksti(rivi.Fields[i].Value()));
    p.endDoc();
}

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
    auto sarake = [&](double x, const std::function<QString(int)> &teksti) {
        p.setCurrentY(0);
        for (int i = 0; i < rivit.Fields.Count(); ++i) {
            p.setCurrentX(x);
            p.print(teksti(i));
        }
    };
    if (rivit.Bof() && rivit.Eof())
        return;
    sivunAlku();
    const double leveys = p.scaleWidth() / (n + 1);
    int sivulla = 0;
    for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext()) {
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
