/*
 * Reprices a chosen set of products and shows the result in the open windows. Hinnoita collects
 * the choices in a dialog, makes the optional safety copy and hands the choices to hinnoittele,
 * which does all writing in one transaction. The rows come from hinnoiteltavat, either as a clone
 * of the register's rows or from a query whose condition ehdonTermi builds to suit the field's
 * type. Only after the commit are the register's rows read again and the windows refreshed.
 */
#include "registers/price_update.h"

#include "company/company_settings.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "documents/document/entry_rounding.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/FieldTypes.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "registers/frmHinnoittaminen.h"
#include "registers/frmRajattu.h"
#include "registers/product_register_vat_backup.h"
#include "registers/register_globals.h"
#include "registers/register_window_menus.h"
#include "documents/search/search_conditions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

namespace KoMuokkaa {

namespace {

using namespace platform::dao;

// Raised for an unknown operator as well as for a value that a numeric field cannot take.
constexpr int kHintaehtoEiKelpaa = 3464;

// The condition's term: text fields compared as text, "alkaa" and "sisältää" as patterns of the
// field's text, other operators on other fields as numbers.
KoRajaus::Termi ehdonTermi(DataType tyyppi, const Hinnoittelu &h)
{
    const bool teksti = tyyppi == dbText || tyyppi == dbMemo;
    const QString op = h.operaattori.trimmed();
    if (op == QLatin1String("alkaa"))
        return {h.kentta, KoRajaus::Vertailu::Like, KoRajaus::likeKuvio(h.arvo) + u'*', !teksti};
    if (op == QLatin1String("sisältää"))
        return {h.kentta, KoRajaus::Vertailu::Like, KoRajaus::likeSisalla(h.arvo), !teksti};
    const std::optional<KoRajaus::Vertailu> vertailu = KoRajaus::vertailu(op);
    // Like is refused here because patterns are reached only through the two words handled above.
    if (!vertailu || *vertailu == KoRajaus::Vertailu::Like)
        throw platform::VbError(kHintaehtoEiKelpaa, QStringLiteral("Tuntematon vertailu '%1'.").arg(op));
    if (teksti)
        return {h.kentta, *vertailu, h.arvo, false};
    // The value is turned into a number before any query is made, so "abc" against a numeric field
    // ends in a clear message.
    const std::optional<double> luku = KoRajaus::luku(h.arvo);
    if (!luku)
        throw platform::VbError(kHintaehtoEiKelpaa, KoRajaus::numerokentanViesti(h.kentta));
    return {h.kentta, *vertailu, *luku, false};
}

// The rows of the set, on the register's own connection so that the run's transaction covers them.
Recordset hinnoiteltavat(Database &db, const Hinnoittelu &h)
{
    // The clone has its own position, so the run does not move the current row of the register.
    if (h.joukko == Hinnoittelujoukko::Kaikki)
        return KoAstuote::gKortistonTietueet.Clone();
    const QString taulu = db.TableDefs.splicedName(KoAstuote::gKortistonTaulu);
    KoRajaus::Ehto ehto;
    if (h.joukko == Hinnoittelujoukko::Tuoteryhma) {
        ehto.termit << KoRajaus::Termi{QStringLiteral("Tuoteryhmä"), KoRajaus::Vertailu::Yhtasuuri, h.tuoteryhma, false};
    } else {
        const QString kentta = db.TableDefs.splicedName(KoAstuote::gKortistonTaulu, h.kentta);
        // The spliced name carries one delimiter at each end, while Fields is looked up by the
        // bare name. For a spliced name of five characters, mid(1, 3) keeps the three in the
        // middle.
        const DataType tyyppi = db.TableDefs[KoAstuote::gKortistonTaulu].Fields[kentta.mid(1, kentta.size() - 2)].type;
        ehto.termit << ehdonTermi(tyyppi, h);
    }
    const KoRajaus::Sidottu s = KoRajaus::sidoTauluun(db, KoAstuote::gKortistonTaulu, ehto);
    // A dynaset, because the caller edits the rows. The values go in s.arvot beside the SQL text,
    // not inside it.
    return db.OpenRecordset(QStringLiteral("SELECT * FROM ") + taulu + QStringLiteral(" WHERE ") + s.sql, dbOpenDynaset,
                            s.arvot);
}

}  // namespace

// ehdonTermi compares against these same words, so "alkaa" and "sisältää" must be changed in both
// places.
const QStringList &hinnoitteluOperaattorit()
{
    static const QStringList lista{QStringLiteral("="),  QStringLiteral("alkaa"), QStringLiteral("sisältää"),
                                   QStringLiteral(">"),  QStringLiteral(">="),    QStringLiteral("<"),
                                   QStringLiteral("<="), QStringLiteral("<>")};
    return lista;
}

double pyoristettyHinta(double x, int pyoristys)
{
    switch (pyoristys) {
    case 1: return LsLaskunSyotto::YksDes(x);
    // Halves go up: 12.5 becomes 13 and 12.49 becomes 12.
    case 2: return std::trunc(x + 0.5);
    case 3: return LsLaskunSyotto::KaksDes(x);
    default: return x;
    }
}

int hinnoittele(const Hinnoittelu &h)
{
    const double kerroin = VareZevYht2::fe_yleisvalEiRaha(h.kerroin);
    Database db = KoAstuote::gKortistonTietueet.database();
    // Opened before the rows are fetched, so reading and writing belong to one transaction. An
    // exception on the way leaves without the commit, and the prices written so far are undone.
    WriteTransaction tx(db);
    Recordset rivit = hinnoiteltavat(db, h);
    // Only the base price varies; the result goes into Myyntihinta in both cases.
    const QString perus = h.ostohinnasta ? QStringLiteral("Ostohinta") : QStringLiteral("Myyntihinta");
    int maara = 0;
    int kirjoitetut = 0;
    // Bof and Eof together mean an empty set, on which MoveFirst would fail.
    if (!(rivit.Bof() && rivit.Eof())) {
        for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext()) {
            ++maara;
            const double uusi = pyoristettyHinta(VareZevYhteinen::fe_NumeroArvo(rivit.Fields[perus].Value()) * kerroin,
                                                 h.pyoristys);
            // A zero result leaves the old sales price, though the row is already counted. Base 10
            // with factor 1,255 and rounding 2 gives 13; base 0.3 with factor 1 gives 0 and is not
            // written.
            if (uusi == 0)
                continue;
            rivit.Edit();
            rivit.Fields["Myyntihinta"] = uusi;
            rivit.Update();
            if (gHinnoiteltuRivi)
                gHinnoiteltuRivi(++kirjoitetut);
        }
    }
    tx.commit();
    return maara;
}

void Hinnoita(int tapa)
{
    using namespace platform::forms;
    VareZevYht2::trap({5112, QStringLiteral("KoMuokkaa"), QStringLiteral("Hinnoita")}, {}, [&] {
        frmHinnoittaminen d;
        if (tapa == 2)
            d.asetaAlvMuutos(LsPerustiedot::Perustieto(QStringLiteral("HINNOITTELUTAPA")).trimmed()
                             == QLatin1String("netto"));
        showModal(d);
        if (!d.hyvaksytty())
            return;
        int maara = 0;
        {
            HourGlass kello;
            if (d.chkTeevarmuuskopio->isChecked())
                QmvAloitus::varmuuskopioituotekortistoalv255(0);  // a failed copy is reported; the update goes on
            maara = hinnoittele(d.hinnoittelu());
        }
        const QString n = QString::number(maara);
        MsgBox(QStringLiteral("Hinnoiteltu ") + n + QStringLiteral(" tuotetta"), vbOKOnly,
               QStringLiteral("HINNOITELTIIN ") + n + QStringLiteral(" KPL"));
        // The rows are read again before the windows are refreshed, since they would otherwise
        // show the old prices.
        KoAstuote::gKortistonTietueet.Requery();
        KoTiedosto::virkistaNakymat();
        if (frmRajattu *r = frmRajattu::ladattu())
            r->virkista();
    });
}

}  // namespace KoMuokkaa
