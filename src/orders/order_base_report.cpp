/*
 * Sums stored order or delivery-note rows per product and uses the sums in two ways: as a report,
 * and as the "Menossa kpl" counts written back to the product register. For a report, tulostaKanta
 * takes the filter and the destination from the option dialog, kannanKysely turns the filter into
 * SQL with its values in a separate list, and kannanRivit runs it. The count rebuild takes no
 * filter and gathers its sums in a work file before it writes. Both paths first check that the row
 * table exists, and both run inside the error trap.
 */
#include "orders/order_base_report.h"

#include "company/register_paths.h"
#include "documents/screen/register_windows.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "orders/order_base_dialogs.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/privatefolder.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/report_engine.h"
#include "report_engine/report_text_file.h"
#include "report_engine/table_helpers.h"

#include <QFile>
#include <QLineEdit>

namespace Tilaus {

namespace {

using platform::dao::Database;
using platform::dao::inClause;

const QString kKannanModuuli = QStringLiteral("Tilaus");
constexpr int kKannanVirhepaikka = 4025;

// What tells the delivery-note base from the order base.
struct Kannanlaji {
    // rivit is the row table summed, eiMitaan the message shown when that table is missing, and
    // rutiini the routine name errors are reported under.
    QString rivit, eiMitaan, rutiini;
};

Kannanlaji kannanlaji(Kanta kanta)
{
    if (kanta == Kanta::Tilaukset)
        return {QStringLiteral("Tilausrivit"), QStringLiteral("Ei tilauksia."), QStringLiteral("TulostaTilauskanta")};
    return {QStringLiteral("Laheterivit"), QStringLiteral("Ei lähetteitä."), QStringLiteral("TulostaLahetekanta")};
}

// The throw is the only way out, so callers need no else branch: past the call their value is
// known to be good.
[[noreturn]] void kannanRajaEiKelpaa()
{
    throw platform::VbError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
}

// A typed number bound: blanks around it dropped, a decimal comma or point.
double rajanNumero(const QString &teksti)
{
    bool ok = false;
    // trimmed() returns a copy, so the replacement leaves the caller's text alone. " 12,5 " gives
    // 12.5, while "1.234,5" becomes "1.234.5" and is refused. An empty bound is refused too; it
    // does not mean an open end.
    const double n = teksti.trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        kannanRajaEiKelpaa();
    return n;
}

// A typed date bound in the stored date form, which CDate reads.
QString rajanPaiva(const QString &teksti)
{
    // The text is parsed and written out again instead of being passed on, so the query gets only
    // a date that has proved valid, in a single form.
    const QDate pvm = VareZevYht2::pvmTekstista(teksti.trimmed());
    if (!pvm.isValid())
        kannanRajaEiKelpaa();
    return VareZevYht2::pvmTekstina(pvm);
}

}  // namespace

// Values are appended to `arvot` in the order of the question marks, so a new condition must add
// its text and its values at the same place in the sequence. Numbers 100 to 200 with customer 15
// give three conditions joined by AND and the values 100, 200, 15. The list is not emptied here,
// so the caller passes an empty one. Product numbers missing from the register drop out in the
// inner join.
QString kannanKysely(Kanta kanta, const KannanRajaus &rajaus, const QString &laskutustietokanta, QVariantList &arvot)
{
    QStringList ehdot;
    switch (rajaus.dokumentit) {
    case KannanRajaus::Dokumentit::Kaikki:
        break;
    case KannanRajaus::Dokumentit::Numerot:
        // Val makes the comparison numeric; as text, "9" would come after "10". Both bounds belong
        // to the range.
        ehdot << QStringLiteral("Val(Laskuntunniste) >= ? AND Val(Laskuntunniste) <= ?");
        arvot << rajanNumero(rajaus.alku) << rajanNumero(rajaus.loppu);
        break;
    case KannanRajaus::Dokumentit::Paivat:
        // Both sides pass through CDate so that days are compared in calendar order, not as text.
        // The first and the last day are included.
        ehdot << QStringLiteral("CDate(Päivämäärä) >= CDate(?) AND CDate(Päivämäärä) <= CDate(?)");
        arvot << rajanPaiva(rajaus.alku) << rajanPaiva(rajaus.loppu);
        break;
    }
    // Only an unset optional means all customers; one holding an empty string still filters, on an
    // empty customer number.
    if (rajaus.asiakas) {
        ehdot << QStringLiteral("Asiakasnumero = ?");
        arvot << *rajaus.asiakas;
    }
    const QString ehto = ehdot.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehdot.join(QStringLiteral(" AND "));
    // The rows summed per product number first, so that each product of the register that matches
    // gets the whole sums of its number.
    return QStringLiteral(
               "SELECT t.Tuotenumero AS Koodi, t.Tuoteryhmä AS Ryhmä, t.Nimike, z.zMääräYht AS [m kpl], t.Yksikkö, "
               "t.Myyntihinta AS [a-hinta], z.zYhteensäYht AS yhteensä, z.zAleYht AS ale, z.zNettoYht AS [veroton yht], "
               "t.ALVkoodi AS [alv%], z.zAlvYht AS vero, z.zBruttoYht AS [veroll yht] "
               "FROM (SELECT Tuotenumero AS zTuotenumero, Sum(Määrä) AS zMääräYht, Sum([yhteensä mk]) AS zYhteensäYht, "
               "Sum([ale mk]) AS zAleYht, Sum([netto mk]) AS zNettoYht, Sum([alv mk]) AS zAlvYht, "
               "Sum([brutto mk]) AS zBruttoYht FROM ")
           + kannanlaji(kanta).rivit + inClause(laskutustietokanta) + ehto
           + QStringLiteral(" GROUP BY Tuotenumero) AS z INNER JOIN Tuotteet AS t ON t.Tuotenumero = z.zTuotenumero "
                            "ORDER BY t.Tuotenumero");
}

platform::dao::Recordset kannanRivit(Kanta kanta, const KannanRajaus &rajaus, const QString &laskutustietokanta,
                                     const QString &tuotteet)
{
    QVariantList arvot;
    const QString sql = kannanKysely(kanta, rajaus, laskutustietokanta, arvot);
    auto db = Database::open(tuotteet, platform::dao::OpenMode::ReadOnly);
    // The SQL refers to the invoicing database through inClause, so the attachment is made before
    // the recordset is opened.
    db.AttachFile(laskutustietokanta, Database::Attach::ReadOnly);
    return db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot);
}

namespace {

void tulostaKanta(Kanta kanta)
{
    const Kannanlaji laji = kannanlaji(kanta);
    // The casts give both branches the common base type, without which the conditional expression
    // could not yield one reference for two form classes.
    Kantakysely &kysely = kanta == Kanta::Tilaukset ? static_cast<Kantakysely &>(frmTilauskanta::lomake())
                                                    : static_cast<Kantakysely &>(frmLahetekanta::lomake());
    if (!kysely.kysy())
        return;
    const KannanRajaus rajaus = kysely.rajaus();
    const std::optional<KannanKohde> kohde = kysely.kohde();
    const QString otsikko = kysely.txtOtsikko->text();

    VareZevYht2::trap({kKannanVirhepaikka, kKannanModuuli, laji.rutiini}, {}, [&] {
        // The rows on screen of an earlier report go first.
        frmRuudulle::suljeNykyinen();
        const QString laskutus = QmvAloitus::gLaskutustietokanta;
        // Only a missing table stops here. A table that exists but has no row within the filter
        // goes on and gives an empty result.
        if (!VareZevYht2::fe_OnkoTaulu(laskutus, laji.rivit)) {
            platform::forms::MsgBox(laji.eiMitaan, platform::forms::vbOKOnly);
            return;
        }
        platform::forms::HourGlass odota;
        auto rs = kannanRivit(kanta, rajaus, laskutus, QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")));
        // Each list has twelve entries separated by semicolons, one per column of the query in its
        // order, so a column added or moved there needs the same change in both lists.
        QString leveydet = QString::fromLatin1(kKannanLeveydet), muodot = QString::fromLatin1(kKannanMuodot);
        if (!kohde)
            return;
        switch (*kohde) {
        case KannanKohde::Ruudulle:
            VareZevYht2::se_RsRuudulle(rs, false, otsikko + QStringLiteral(" / Rajaus = "));
            break;
        case KannanKohde::Kirjoittimelle:
            VareZevYht2::se_RsPaperilleOletuksin(rs, otsikko, QString(), QString(), QString(), leveydet, muodot,
                                                 QString(), 0, QString());
            break;
        case KannanKohde::Levylle:
            VareZevYht2::se_RsLevylleTxt(rs, otsikko, QString(), QString(), QString(), leveydet, muodot, 0, QString());
            break;
        case KannanKohde::Leikepoydalle:
            VareZevYht2::se_RsLeikepoydalle(rs);
            break;
        }
        // The screen window holds its own copy of the rows and the connection under them.
    });
}

QString menossaTyotiedosto()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~menossa.tmp");
}

}  // namespace

void TulostaTilauskanta()
{
    tulostaKanta(Kanta::Tilaukset);
}

void TulostaLahetekanta()
{
    tulostaKanta(Kanta::Lahetteet);
}

// Works in two steps: sums into zzMenossa, then two updates of the register. With order rows of 2
// and 3 for product A and none for B, zzMenossa holds A = 5; the first update sets A and B to 0
// and the second sets A to 5.
void rakennaMenossaKpl(const QString &laskutustietokanta, const QString &tuotteet)
{
    // The sums go into a work file of this running copy, indexed by product, so that one update
    // finds each product's sum at once.
    const QString tyo = menossaTyotiedosto();
    QFile::remove(tyo);
    auto db = Database::createPrivateWorkFile(tyo);
    // Cleans up on every way out of the function, exceptions included. Locals are destroyed in
    // reverse order, so the transaction declared further down ends before this closes the
    // connection, and `db`, declared earlier, is still alive when it is used here.
    struct Siivous {
        Database &db;
        QString polku;
        ~Siivous()
        {
            // An exception leaving a destructor would end the program, so a failed close is
            // swallowed and the file removal is still tried.
            try {
                db.Close();
            } catch (...) {
            }
            QFile::remove(polku);
        }
    } siivous{db, tyo};
    // The register is attached without the read-only flag because the updates below write to it;
    // the invoicing database is only read.
    db.AttachFile(tuotteet);
    db.AttachFile(laskutustietokanta, Database::Attach::ReadOnly);
    const QString kortisto = QStringLiteral("Tuotteet") + inClause(tuotteet);

    platform::dao::WriteTransaction tx(db);
    // Rows without a product number would otherwise form a group of their own with a Null key.
    db.Execute(QStringLiteral("SELECT Tuotenumero AS zTuotenumero, Sum(Määrä) AS zMääräYht INTO zzMenossa FROM Tilausrivit")
               + inClause(laskutustietokanta) + QStringLiteral(" WHERE Tuotenumero Is Not Null GROUP BY Tuotenumero"));
    // The grouping leaves one row per product number, so the unique index can be built.
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX zzMenossaTuote ON zzMenossa (zTuotenumero)"));
    // Zeroing comes first because the next update touches only products that have order rows; the
    // others would keep their old count.
    db.Execute(QStringLiteral("UPDATE ") + kortisto + QStringLiteral(" SET [Menossa kpl] = 0"));
    // Nz covers a product whose quantities are all Null, since their Sum is Null. The IN condition
    // keeps out products with no row in zzMenossa, for which the subquery would give Null and wipe
    // the zero just set.
    db.Execute(QStringLiteral("UPDATE ") + kortisto
               + QStringLiteral(" SET [Menossa kpl] = (SELECT Nz(z.zMääräYht, 0) FROM zzMenossa AS z "
                                "WHERE z.zTuotenumero = Tuotteet.Tuotenumero) "
                                "WHERE Tuotenumero IN (SELECT zTuotenumero FROM zzMenossa)"));
    tx.commit();
}

void PaivitaMenossaKpl()
{
    VareZevYht2::trap({kKannanVirhepaikka, kKannanModuuli, QStringLiteral("PaivitaMenossaKpl")}, {}, [&] {
        const QString laskutus = QmvAloitus::gLaskutustietokanta;
        if (!VareZevYht2::fe_OnkoTaulu(laskutus, QStringLiteral("Tilausrivit"))) {
            platform::forms::MsgBox(QStringLiteral("Ei tilauksia."), platform::forms::vbOKOnly);
            return;
        }
        platform::forms::HourGlass odota;
        rakennaMenossaKpl(laskutus, QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")));
        // The pointer is null when no product window is loaded. The refresh follows the rebuild,
        // so the window reads committed counts.
        if (LsLaskunSyotto::Kortistoruutu *ikkuna = LsLaskunSyotto::ladattuTuoteikkuna())
            ikkuna->virkista();
    });
}

}  // namespace Tilaus
