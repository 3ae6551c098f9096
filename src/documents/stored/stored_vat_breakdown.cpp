/*
 * Breaks invoices down into one line per VAT rate with base, tax and gross, adjusted to follow the
 * invoice total, the amount still open or the payment received. The database engine groups the
 * rows; they are then sorted so that an invoice's lines stand together and scaled one invoice at a
 * time. The result goes back as a list, into a temporary work database or into a permanent table.
 * Payment-based lines take a separate path through the ledger. Both kinds of work result share one
 * database handle, so a new run closes the previous result, while building the permanent table
 * leaves it open.
 */
#include "documents/stored/stored_vat_breakdown.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "documents/stored/frmALVuusiLuodaan.h"
#include "documents/document/vat_table_values.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/shell/privatefolder.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

using platform::dao::Database;
using platform::dao::Recordset;

namespace ALV {

namespace {

// Serves both the work table and the permanent table, so the two have the same columns. A column
// added here must also go into kLisays and lisaaRivit. Permanent tables that already exist stay as
// they are, because a build leaves an existing table alone.
const QString kLuonti = QStringLiteral(
    "CREATE TABLE [%1] (Laskuntunniste TEXT(255), Lsno TEXT(255), LsPvm TEXT(255), Asno TEXT(255), "
    "alvPros DOUBLE, Peruste DOUBLE, Vero DOUBLE, Verollinen DOUBLE)");
const QString kLisays = QStringLiteral(
    "INSERT INTO [%1] (Laskuntunniste, Lsno, LsPvm, Asno, alvPros, Peruste, Vero, Verollinen) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

// A null or missing field becomes an empty text, so ids and numbers can be compared and used as
// hash keys without null checks.
QString teksti(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// The leading number of a text, as the old Val reads an invoice number ("57K" gives 57).
double alkuluku(const QString &s)
{
    QString luvut;
    for (QChar c : s.trimmed()) {
        // Spaces are skipped, so "12 345" gives 12345. A sign counts only before the first
        // collected character, and a second point ends the number ("1.2.3" gives 1.2). A text that
        // starts with a letter, such as "K12", collects nothing and gives 0.
        if (c.isDigit() || (c == u'.' && !luvut.contains(u'.')) || (luvut.isEmpty() && (c == u'-' || c == u'+')))
            luvut += c;
        else if (c != u' ')
            break;
    }
    return luvut.toDouble();
}

// The typed selection as a WHERE part with its bound values.
QString ehtoOsa(const std::optional<AlvValinta> &valinta, QVariantList &arvot)
{
    // Each part adds its text and its values together, since the question marks are filled by
    // position. An empty result means no restriction. The field names carry no table name because
    // the same text is used against both Tuoterivit and Laskuotsikot.
    QStringList osat;
    if (valinta) {
        if (!valinta->laskuntunniste.isEmpty()) {
            osat << QStringLiteral("Laskuntunniste = ?");
            arvot << valinta->laskuntunniste;
        }
        if (!valinta->istunto.isEmpty()) {
            osat << QStringLiteral("Istunto = ?");
            arvot << valinta->istunto;
        }
        // Receipts are told from invoices by a number ending in K. A row without a number compares
        // as null and is not a receipt; Nz turns it into an empty text so that it counts as an
        // invoice instead of falling out of both kinds.
        if (valinta->laji == AlvValinta::Laji::Kuitit)
            osat << QStringLiteral("Right([Laskunnumero],1) = 'K'");
        else if (valinta->laji == AlvValinta::Laji::Laskut)
            osat << QStringLiteral("Right(Nz([Laskunnumero],''),1) <> 'K'");
        // The range is looked up from the headers, so rows whose invoice has no header do not
        // match. Joining the number to an empty text keeps a null away from Val. Both ends belong
        // to the range, and "57K" is inside 50 to 60 because Val reads it as 57.
        if (valinta->numerovali) {
            osat << QStringLiteral("Laskuntunniste IN (SELECT Laskuntunniste FROM Laskuotsikot "
                                   "WHERE Val('' & Laskunnumero) BETWEEN ? AND ?)");
            arvot << valinta->numerovali->first << valinta->numerovali->second;
        }
    }
    return osat.join(QStringLiteral(" AND "));
}

// Both ends are included, and an invalid limit leaves that end open. A date text that cannot be
// read is outside the period even when neither limit is given.
bool jaksolla(const QString &pvm, const QDate &alku, const QDate &loppu)
{
    const QDate d = VareZevYht2::pvmTekstista(pvm);
    return d.isValid() && (!alku.isValid() || d >= alku) && (!loppu.isValid() || d <= loppu);
}

// Starts from an empty file: what an earlier run left is removed first, and a file that cannot be
// removed stops the run with error 75. A database of this process that has the file open must
// therefore be closed before the call.
Database uusiTyotietokanta(const QString &polku)
{
    if (QFileInfo::exists(polku) && !QFile::remove(polku))
        throw platform::VbError(75, QStringLiteral("Path/File access error"));
    Database db = Database::create(polku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
    db.Execute(kLuonti.arg(QStringLiteral("ALVerittely")));
    return db;
}

// The values are listed in the column order of kLisays. The table must exist already, and no
// transaction is opened here; the callers wrap the call in one.
void lisaaRivit(Database &db, const QString &taulu, const QList<AlvErittelyRivi> &rivit)
{
    QList<QVariantList> arvot;
    arvot.reserve(rivit.size());
    for (const AlvErittelyRivi &r : rivit)
        arvot.append({r.laskuntunniste, r.lsno, r.lsPvm, r.asno, r.rivi.alvPros, r.rivi.peruste, r.rivi.vero,
                      r.rivi.verollinen});
    db.ExecuteEach(kLisays.arg(taulu), arvot);
}

// The work database the caller reads the result from stays open until the next run.
Database &tulosTietokanta()
{
    static Database db;
    return db;
}

// Orders the lines by date, number, id and rate descending, keeping the order of equals; the date
// and the number of each line are read once, not at every comparison.
void jarjesta(QList<AlvErittelyRivi> &rivit)
{
    struct Avain {
        QDate pvm;
        double numero;
        qsizetype i;
    };
    // The keys point to the rows by index, and the comparison reads id and rate through it, so the
    // rows may be moved to their new places only after the sort is over.
    std::vector<Avain> avaimet;
    avaimet.reserve(rivit.size());
    for (qsizetype i = 0; i < rivit.size(); ++i)
        avaimet.push_back({VareZevYht2::pvmTekstista(rivit[i].lsPvm), alkuluku(rivit[i].lsno), i});
    std::stable_sort(avaimet.begin(), avaimet.end(), [&rivit](const Avain &a, const Avain &b) {
        if (a.pvm != b.pvm)
            return a.pvm < b.pvm;
        // Compared as numbers, 9 comes before 10, which a text comparison would reverse. Numbers
        // such as 57 and 57K are equal here, and on the same date the id then decides, so the
        // lines of the two invoices do not get mixed.
        if (a.numero != b.numero)
            return a.numero < b.numero;
        const AlvErittelyRivi &ra = rivit[a.i], &rb = rivit[b.i];
        if (ra.laskuntunniste != rb.laskuntunniste)
            return ra.laskuntunniste < rb.laskuntunniste;
        return ra.rivi.alvPros > rb.rivi.alvPros;
    });
    QList<AlvErittelyRivi> jarjestetty;
    jarjestetty.reserve(rivit.size());
    for (const Avain &a : avaimet)
        jarjestetty.append(std::move(rivit[a.i]));
    rivit = std::move(jarjestetty);
}

// Steps 1-5 of the breakdown: the lines of the invoices taking part, each invoice scaled. A build
// (`luonti`) reads `kohdeTietokanta` and shows its progress in `ikkuna`.
QList<AlvErittelyRivi> suhteutetut(const QDate &alku, const QDate &loppu, const std::optional<AlvValinta> &valinta,
                                   const QString &kohdeTietokanta, const std::optional<AvoimetPerPvm> &avoimet,
                                   std::unique_ptr<frmALVuusiLuodaan> &ikkuna)
{
    // Exactly one mode holds, in this order of precedence: open amounts, build, selection, period.
    // What belongs to a lower mode is ignored, so a selection given along with open amounts has no
    // effect, and a build takes in invoices of all dates, even those whose date cannot be read.
    const bool avoinTila = avoimet.has_value();
    const bool luonti = !avoinTila && !kohdeTietokanta.isEmpty();
    const bool ehdolla = !avoinTila && !luonti && valinta.has_value();
    const bool jaksotila = !avoinTila && !luonti && !ehdolla;
    // A selection may carry a period of its own (a period's invoices or receipts).
    const bool paivilla = jaksotila || (ehdolla && (alku.isValid() || loppu.isValid()));

    Database lahde = Database::open(luonti ? kohdeTietokanta : QmvAloitus::gLaskutustietokanta);
    QVariantList arvot;
    const QString ehto = ehdolla ? ehtoOsa(valinta, arvot) : QString();
    const QString where = ehto.isEmpty() ? QString() : QStringLiteral(" AND ") + ehto;

    // 1. Progress window of a build.
    int otsikoita = 0;
    if (luonti) {
        // Cleared so that a skip in an earlier build does not end this one at its first invoice.
        gAlvLuontiOhitettu = false;
        Recordset n = lahde.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM Laskuotsikot"),
                                          platform::dao::dbOpenSnapshot);
        // The total counts headers, while the progress below counts invoices that have lines, so
        // the two need not meet at the end.
        otsikoita = int(luku(n.Fields["N"]));
        ikkuna = std::make_unique<frmALVuusiLuodaan>();
        ikkuna->naytaMonesko(0, otsikoita);
        ikkuna->show();
        QApplication::processEvents();
    }

    // 2-3. Lines per invoice and rate, grouped by the database engine.
    QList<AlvErittelyRivi> rivit;
    {
        // Rows with a missing or zero gross amount are left out, so an invoice made up of such
        // rows alone gives no lines. An invoice with two rates gives two lines with the same id.
        Recordset rs = lahde.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste, Max(Laskunnumero) AS Lsno, Max([Päivämäärä]) AS LsPvm, "
                           "Max(Asiakasnumero) AS Asno, [alv %] AS alvPros, Sum([netto mk]) AS Peruste, "
                           "Sum([alv mk]) AS Vero, Sum([brutto mk]) AS Verollinen FROM Tuoterivit "
                           "WHERE Abs(Nz([brutto mk],0)) > 0.001") +
                where + QStringLiteral(" GROUP BY Laskuntunniste, [alv %]"),
            platform::dao::dbOpenSnapshot, arvot);
        for (; !rs.Eof(); rs.MoveNext()) {
            AlvErittelyRivi r{teksti(rs.Fields["Laskuntunniste"]), teksti(rs.Fields["Lsno"]),
                              teksti(rs.Fields["LsPvm"]), teksti(rs.Fields["Asno"]),
                              AlvRivi{luku(rs.Fields["alvPros"]), luku(rs.Fields["Peruste"]),
                                      luku(rs.Fields["Vero"]), luku(rs.Fields["Verollinen"])}};
            // The date is a text in the database, so the period is checked here on the parsed date
            // and not in the query.
            if (paivilla && !jaksolla(r.lsPvm, alku, loppu))
                continue;
            rivit.append(std::move(r));
        }
    }
    // The scaling loop below finds an invoice as a run of neighbouring lines with the same id and
    // depends on this order.
    jarjesta(rivit);

    // 4. Totals T of the headers and the row sums S of every invoice.
    QHash<QString, double> loppusummat;
    {
        // The condition is the same text as in the row query, so the same bound values fit it. If
        // an id has several headers, the first one read gives the total.
        Recordset rs = lahde.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste, Loppusumma FROM Laskuotsikot") +
                (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto),
            platform::dao::dbOpenSnapshot, arvot);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString id = teksti(rs.Fields["Laskuntunniste"]);
            if (!loppusummat.contains(id))
                loppusummat.insert(id, luku(rs.Fields["Loppusumma"]));
        }
    }
    QHash<QString, double> rivisummat;
    {
        // Summed without the condition: S covers the whole invoice even when the selection picks
        // just some of its rows.
        Recordset rs = lahde.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste, Sum([brutto mk]) AS S FROM Tuoterivit GROUP BY Laskuntunniste"),
            platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            rivisummat.insert(teksti(rs.Fields["Laskuntunniste"]), luku(rs.Fields["S"]));
    }
    // With a valid cut-off date, invoices dated later or without a readable date are left out;
    // without one, all listed invoices qualify. The first entry of an id wins.
    QHash<QString, AvoinLasku> avoinna;
    if (avoinTila)
        for (const AvoinLasku &a : avoimet->laskut)
            if (!avoinna.contains(a.laskuntunniste) &&
                (!avoimet->pvm.isValid() || (a.laskunPvm.isValid() && a.laskunPvm <= avoimet->pvm)))
                avoinna.insert(a.laskuntunniste, a);

    // 5. Scale invoice by invoice.
    QList<AlvErittelyRivi> valmiit;
    valmiit.reserve(rivit.size());
    int tehty = 0;
    // Each round handles the lines from alku_i up to but not including loppu_i. Every path that
    // goes on must set alku_i to loppu_i, or the loop would stay on the same invoice.
    for (qsizetype alku_i = 0; alku_i < rivit.size();) {
        qsizetype loppu_i = alku_i;
        while (loppu_i < rivit.size() && rivit[loppu_i].laskuntunniste == rivit[alku_i].laskuntunniste)
            ++loppu_i;
        const QString id = rivit[alku_i].laskuntunniste;
        if (luonti) {
            ikkuna->naytaMonesko(++tehty, otsikoita);
            QApplication::processEvents();
            // The hook runs between two rounds of event handling, so events it causes in the
            // window are handled before the skip flag is read.
            if (luonninEdistymisKoukku)
                luonninEdistymisKoukku(*ikkuna, tehty);
            QApplication::processEvents();
            // Skipping ends the scaling, not the build: the lines are still returned and stored,
            // and later calls find the table and do not build it again.
            if (gAlvLuontiOhitettu) {
                // The invoices not reached keep their plain row sums.
                valmiit += rivit.mid(alku_i);
                break;
            }
        }
        // The amount to scale to: the open amount in the open mode, otherwise the header total. In
        // the open mode an invoice that is not among the open ones is dropped from the result
        // altogether.
        std::optional<double> tavoite;
        if (avoinTila) {
            if (!avoinna.contains(id)) {
                alku_i = loppu_i;
                continue;
            }
            tavoite = avoinna.value(id).avoinna;
        } else if (loppusummat.contains(id)) {
            tavoite = loppusummat.value(id);
        }
        QList<AlvRivi> laskun;
        for (qsizetype i = alku_i; i < loppu_i; ++i)
            laskun << rivit[i].rivi;
        // An invoice without a header among the selected keeps its plain row sums.
        if (tavoite)
            skaalaaLasku(laskun, *tavoite, rivisummat.value(id));
        // The scaled amounts go back by position, so the scaling must keep the number and order of
        // the lines. The moved lines are not read again, since the next round starts after them.
        for (qsizetype i = alku_i; i < loppu_i; ++i) {
            rivit[i].rivi = laskun[i - alku_i];
            valmiit.append(std::move(rivit[i]));
        }
        alku_i = loppu_i;
    }
    if (ikkuna)
        ikkuna->close();
    return valmiit;
}

}  // namespace

// No error trap is set here or in suhteutetut, so a failure reaches the caller as an exception,
// unlike in the recordset functions below.
QList<AlvErittelyRivi> alv_SuhteutetutRivit(const QDate &alku, const QDate &loppu)
{
    std::unique_ptr<frmALVuusiLuodaan> eiIkkunaa;
    return suhteutetut(alku, loppu, std::nullopt, QString(), std::nullopt, eiIkkunaa);
}

QList<AlvErittelyRivi> alv_SuhteutetutRivit(const AlvValinta &valinta)
{
    std::unique_ptr<frmALVuusiLuodaan> eiIkkunaa;
    return suhteutetut(QDate(), QDate(), valinta, QString(), std::nullopt, eiIkkunaa);
}

Recordset alv_RsSuhteutettuna(const QDate &alku, const QDate &loppu, bool yhteenveto,
                              const std::optional<AlvValinta> &valinta, const QString &kohdeTietokanta,
                              const std::optional<AvoimetPerPvm> &avoimet)
{
    // Kept outside the trapped block so that the progress window can still be reached and closed
    // after it, also when the work stopped before suhteutetut closed it.
    std::unique_ptr<frmALVuusiLuodaan> ikkuna;
    Recordset tulos = VareZevYht2::trap(
        {0, QStringLiteral("alv"), QStringLiteral("alv_RsSuhteutettuna")}, {}, Recordset(), [&]() -> Recordset {
            const bool luonti = !avoimet.has_value() && !kohdeTietokanta.isEmpty();
            const QList<AlvErittelyRivi> valmiit = suhteutetut(alku, loppu, valinta, kohdeTietokanta, avoimet, ikkuna);
            Database lahde;
            if (luonti)
                lahde = Database::open(kohdeTietokanta);

            // 7. Finish by mode.
            const QString tyo = platform::shell::privateWorkFolder() +
                                (luonti ? QStringLiteral("/~alvluo.tmp") : QStringLiteral("/~alvrs.tmp"));
            // The shared result has its own file name, apart from that of a build, so a build does
            // not disturb a result still being read. An ordinary run replaces the file and has to
            // let go of it first.
            if (!luonti)
                tulosTietokanta().Close();
            Database tyodb = uusiTyotietokanta(tyo);
            {
                // One transaction: a commit per row would sync the file to disk once for every row.
                platform::dao::WriteTransaction tx(tyodb);
                lisaaRivit(tyodb, QStringLiteral("ALVerittely"), valmiit);
                tx.commit();
            }
            // A build returns an empty recordset even when it succeeds; its result is the table in
            // the target database. The summary choice has no effect on it.
            if (luonti) {
                tyodb.Close();
                // Another workstation may have built it meanwhile: look again under the write lock.
                platform::dao::WriteTransaction tx(lahde);
                if (!lahde.TableDefs.Exists(QStringLiteral("ALV-erittely uusi"))) {
                    lahde.Execute(kLuonti.arg(QStringLiteral("ALV-erittely uusi")));
                    lisaaRivit(lahde, QStringLiteral("ALV-erittely uusi"), valmiit);
                }
                tx.commit();
                return Recordset();
            }
            tulosTietokanta() = tyodb;
            // The summary gives one row per rate with the gross total alone, highest rate first;
            // otherwise all lines come back with their invoice data.
            if (yhteenveto)
                return tyodb.OpenRecordset(QStringLiteral("SELECT alvPros, Sum(Verollinen) AS bruttosumma FROM "
                                                          "ALVerittely GROUP BY alvPros ORDER BY alvPros DESC"),
                                           platform::dao::dbOpenSnapshot);
            return tyodb.OpenRecordset(QStringLiteral("ALVerittely"), platform::dao::dbOpenDynaset);
        });
    if (ikkuna)
        ikkuna->close();
    return tulos;
}

Recordset alv_RsSuhteutettunaSuor(const QDate &suorAlku, const QDate &suorLoppu,
                                  const std::optional<AlvValinta> &valinta, const QString &pvmAlku,
                                  const QString &pvmLoppu)
{
    return VareZevYht2::trap(
        {0, QStringLiteral("alv"), QStringLiteral("alv_RsSuhteutettunaSuor")}, {}, Recordset(), [&]() -> Recordset {
            Database lahde = Database::open(QmvAloitus::gLaskutustietokanta);
            QVariantList arvot;
            QString ehto = valinta ? ehtoOsa(valinta, arvot) : QString();
            ehto.replace(QStringLiteral("Laskuntunniste ="), QStringLiteral("T.Laskuntunniste ="))
                .replace(QStringLiteral("Istunto ="), QStringLiteral("T.Istunto ="))
                .replace(QStringLiteral("[Laskunnumero]"), QStringLiteral("T.[Laskunnumero]"));
            const QDate pa = VareZevYht2::pvmTekstista(pvmAlku), pl = VareZevYht2::pvmTekstista(pvmLoppu);
            // Invoice dates limit the result only when both ends are given and readable, so one
            // end alone does nothing. A selection switches off this limit and the payment period
            // below as well.
            const bool laskupvmRajattu = !valinta && !pvmAlku.trimmed().isEmpty() && !pvmLoppu.trimmed().isEmpty() &&
                                         pa.isValid() && pl.isValid();
            struct Ryhma {
                AlvErittelyRivi r;
                QString suorPvm;
                double suoritus;
            };
            QList<Ryhma> ryhmat;
            // The inner join leaves out invoices without a ledger record. Payment amount and date
            // are part of the grouping, so ledger records with different payments give lines of
            // their own.
            Recordset rs = lahde.OpenRecordset(
                QStringLiteral("SELECT T.Laskuntunniste AS Laskuntunniste, Max(T.Laskunnumero) AS Lsno, "
                               "Max(T.[Päivämäärä]) AS LsPvm, R.[Viimeisin suorituspäivä] AS SuorPvm, "
                               "Max(T.Asiakasnumero) AS Asno, R.[Viimeisin suoritus mk] AS Suoritus, "
                               "T.[alv %] AS alvPros, Sum(T.[netto mk]) AS Peruste, Sum(T.[alv mk]) AS Vero, "
                               "Sum(T.[brutto mk]) AS Verollinen FROM Tuoterivit AS T INNER JOIN Reskontra AS R "
                               "ON T.Laskuntunniste = R.Laskuntunniste WHERE Abs(Nz(T.[brutto mk],0)) > 0.001") +
                    (ehto.isEmpty() ? QString() : QStringLiteral(" AND ") + ehto) +
                    QStringLiteral(" GROUP BY T.Laskuntunniste, R.[Viimeisin suoritus mk], "
                                   "R.[Viimeisin suorituspäivä], T.[alv %]"),
                platform::dao::dbOpenSnapshot, arvot);
            for (; !rs.Eof(); rs.MoveNext()) {
                Ryhma g{{teksti(rs.Fields["Laskuntunniste"]), teksti(rs.Fields["Lsno"]), teksti(rs.Fields["LsPvm"]),
                         teksti(rs.Fields["Asno"]),
                         AlvRivi{luku(rs.Fields["alvPros"]), luku(rs.Fields["Peruste"]), luku(rs.Fields["Vero"]),
                                 luku(rs.Fields["Verollinen"])}},
                        teksti(rs.Fields["SuorPvm"]), luku(rs.Fields["Suoritus"])};
                // Without a selection, an invoice with no payment date cannot belong to a payment
                // period and is left out.
                if (!valinta && (g.suorPvm.trimmed().isEmpty() || !jaksolla(g.suorPvm, suorAlku, suorLoppu)))
                    continue;
                if (laskupvmRajattu && (g.r.lsPvm.trimmed().isEmpty() || !jaksolla(g.r.lsPvm, pa, pl)))
                    continue;
                ryhmat << g;
            }
            rs.Close();
            // Payment date comes first; after it the order is the same as in jarjesta: invoice
            // number, id and rate descending.
            std::stable_sort(ryhmat.begin(), ryhmat.end(), [](const Ryhma &a, const Ryhma &b) {
                const QDate da = VareZevYht2::pvmTekstista(a.suorPvm), db = VareZevYht2::pvmTekstista(b.suorPvm);
                if (da != db)
                    return da < db;
                const double na = alkuluku(a.r.lsno), nb = alkuluku(b.r.lsno);
                if (na != nb)
                    return na < nb;
                if (a.r.laskuntunniste != b.r.laskuntunniste)
                    return a.r.laskuntunniste < b.r.laskuntunniste;
                return a.r.rivi.alvPros > b.r.rivi.alvPros;
            });
            // As in suhteutetut, the sum covers all rows of the invoice, so the payment is set
            // against the whole invoice and not against the line of one rate.
            QHash<QString, double> rivisummat;
            for (Recordset s = lahde.OpenRecordset(
                     QStringLiteral("SELECT Laskuntunniste, Sum([brutto mk]) AS S FROM Tuoterivit GROUP BY Laskuntunniste"),
                     platform::dao::dbOpenSnapshot);
                 !s.Eof(); s.MoveNext())
                rivisummat.insert(teksti(s.Fields["Laskuntunniste"]), luku(s.Fields["S"]));

            const QString polku = platform::shell::privateWorkFolder() + QStringLiteral("/~alvsuor.tmp");
            // The handle is shared with alv_RsSuhteutettuna although the file differs, so this
            // also closes a result that function returned earlier.
            tulosTietokanta().Close();
            if (QFileInfo::exists(polku) && !QFile::remove(polku))
                throw platform::VbError(75, QStringLiteral("Path/File access error"));
            Database tyo = Database::create(polku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
            tyo.Execute(QStringLiteral("CREATE TABLE [zz_SuorALVerittely] (Laskuntunniste TEXT(255), Lsno TEXT(255), "
                                       "LsPvm TEXT(255), SuorPvm TEXT(255), Asno TEXT(255), Suoritus DOUBLE, "
                                       "alvPros DOUBLE, Peruste DOUBLE, Vero DOUBLE, Verollinen DOUBLE)"));
            for (const Ryhma &g : ryhmat) {
                // All lines of an invoice with the same payment get the same ratio. The payment
                // itself is stored whole on each line: 124 paid on an invoice with two rates shows
                // on two lines, so adding up Suoritus over the lines would give 248.
                const double r = suhde(g.suoritus, rivisummat.value(g.r.laskuntunniste));
                // No column names are given, so the values must follow the column order of the
                // CREATE TABLE above.
                tyo.Execute(QStringLiteral("INSERT INTO zz_SuorALVerittely VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {g.r.laskuntunniste, g.r.lsno, g.r.lsPvm, g.suorPvm, g.r.asno, g.suoritus, g.r.rivi.alvPros,
                             VareZevYht2::fe_KaksDes(g.r.rivi.peruste * r), VareZevYht2::fe_KaksDes(g.r.rivi.vero * r),
                             VareZevYht2::fe_KaksDes(g.r.rivi.verollinen * r)});
            }
            tulosTietokanta() = tyo;
            return tyo.OpenRecordset(QStringLiteral("zz_SuorALVerittely"), platform::dao::dbOpenDynaset);
        });
}

// Makes the permanent table when the open invoicing database lacks it, and does nothing when no
// database is open or the table is there. Passing the path as the target is what turns the call
// below into a build.
void alv_LuoAlvErittelyUusiTaulukko()
{
    VareZevYht2::trap({6604, QStringLiteral("alv"), QStringLiteral("alv_LuoAlvErittelyUusiTaulukko")}, {}, [&] {
        const QString polku = QmvAloitus::gLaskutustietokanta;
        if (polku.isEmpty())
            return;
        {
            // Opened in a block of its own so that this handle is gone before the build opens the
            // same database.
            Database db = Database::open(polku);
            if (db.TableDefs.Exists(QStringLiteral("ALV-erittely uusi")))
                return;
        }
        alv_RsSuhteutettuna(QDate(), QDate(), false, std::nullopt, polku);
    });
}

}  // namespace ALV
