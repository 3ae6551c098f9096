/*
 * Collects open sales and purchases from two databases into one list by due date and turns it into
 * a forecast with a running balance for paper, screen or clipboard. A run goes from
 * TulostaRahoitusennuste through valmisteleTyokanta, which reads with lueAvoimet and writes the
 * chosen view into a work database; the output reads that table, not the lists. Purchases carry a
 * reversed sign in the document list, so the balance is a plain sum, while the summary rows turn
 * the sign back. The day and week sums look at the last row alone, so they need the order
 * lueAvoimet gives.
 */
#include "letters/financing_forecast.h"

#include "foundation/data_root.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/with_hourglass.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/report_engine.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace Rahoitusennuste {

namespace {

using VareZevYht2::Raha;
namespace dao = platform::dao;

// The open rows of one source, appended in the order the source returns them.
void lueLahde(const QString &polku, const QString &kuvaus, const QString &kysely, bool myynti,
              QList<Asiakirja> &asiakirjat)
{
    if (polku.trimmed().isEmpty() || !QFileInfo(polku).isFile())
        return;
    // A forecast has many documents and few due dates: each date text is read once.
    QHash<QString, QDate> paivat;
    // Rows appended before a failure stay in the list, but the exception leaves lueAvoimet as
    // well, so its caller never gets half a source. A failed opening and a failed query end in the
    // same message.
    try {
        dao::Database kanta = dao::Database::open(polku, dao::OpenMode::ReadOnly);
        kanta.ForEachRow(kysely, {}, [&](const QVariantList &r) {
            Asiakirja a;
            const QVariant &erapaiva = r.value(0);
            if (erapaiva.typeId() == QMetaType::QString) {
                auto p = paivat.constFind(erapaiva.toString());
                if (p == paivat.cend())
                    p = paivat.insert(erapaiva.toString(), VareZevYht2::pvmArvosta(erapaiva));
                a.pvm = *p;
            } else {
                a.pvm = VareZevYht2::pvmArvosta(erapaiva);
            }
            a.myynti = myynti;
            a.selite = r.value(1).toString();
            const Raha avoinna = Raha::arvosta(r.value(2));
            // The sign lets the balance be a plain sum: an open purchase of 250 is stored as -250,
            // a supplier's credit of -40 as 40.
            a.summa = myynti ? avoinna : -avoinna;
            asiakirjat.append(a);
        });
    } catch (const platform::VbError &) {
        throw LukukelvotonLahde(QStringLiteral("Tiedostoa %1 ei voi lukea %2na.").arg(polku, kuvaus));
    }
}

// Subtracting turns the stored sign back: a purchase held as -250 adds 250 to `ostot`.
void lisaa(Summarivi &s, const Asiakirja &a)
{
    if (a.myynti)
        s.myynti += a.summa;
    else
        s.ostot -= a.summa;
}

// Each row's sales less its purchases.
void kirjaaErotukset(QList<Summarivi> &rivit)
{
    for (Summarivi &r : rivit)
        r.erotus = r.myynti - r.ostot;
}

// Needs `erotus` filled in, so it runs after kirjaaErotukset. Differences of 100, -30 and 0 give
// balances of 100, 70 and 70.
void kirjaaSaldot(QList<Summarivi> &rivit)
{
    Raha saldo;
    for (Summarivi &r : rivit) {
        saldo += r.erotus;
        r.ennuste = saldo;
    }
}

// Each date's value, made once per date. Its clock time is taken as it stands (UTC has no
// daylight-saving rules to look up for every row); the date stored is the same.
class Pvmarvot {
public:
    // The reference points into the hash and may not outlive the next insertion, so a caller must
    // copy the value at once, as the row lists in rakennaTyokanta do. A missing date gives the
    // null value.
    const QVariant &arvo(const QDate &pvm)
    {
        if (!pvm.isValid())
            return m_tyhja;
        auto p = m_arvot.constFind(pvm);
        if (p == m_arvot.cend())
            p = m_arvot.insert(pvm, QVariant(QDateTime(pvm, QTime(0, 0), Qt::UTC)));
        return *p;
    }

private:
    QHash<QDate, QVariant> m_arvot;
    // Kept as a member because arvo returns it by reference.
    QVariant m_tyhja;
};

const char *const kRaportinOtsikko = "Rahoitusennuste";

// Semicolon-separated lists for the paper output, with one entry per table column in the table's
// order; a column added to a table needs an entry in all three. The headings hold letters outside
// ASCII and are read as UTF-8.
struct Sarakkeet {
    const char *otsikot, *leveydet, *muodot;
};

// Builds the work database with the view's table; the table's name.
QString rakennaTyokanta(dao::Database &kanta, const QList<Asiakirja> &asiakirjat, Nakyma nakyma)
{
    // The table of single documents is made for each view, even when the list is empty; the day
    // and week views add a second table beside it.
    kanta.Execute(QStringLiteral("CREATE TABLE Rahoitusennuste (Pvm DATETIME, Tyyppi TEXT(255), Selite TEXT(255), "
                                 "Summa DOUBLE, Ennuste DOUBLE)"));
    // One balance per document at the same index, which the loop below relies on.
    const QList<Raha> saldot = juoksevaSaldo(asiakirjat);
    Pvmarvot pvmArvona;
    QList<QVariantList> rivit;
    rivit.reserve(asiakirjat.size());
    for (qsizetype i = 0; i < asiakirjat.size(); ++i) {
        const Asiakirja &a = asiakirjat[i];
        rivit.append({pvmArvona.arvo(a.pvm), a.myynti ? QStringLiteral("myynti") : QStringLiteral("osto"), a.selite,
                      a.summa.luku(), saldot[i].luku()});
    }
    // One transaction spans all the inserts, so the rows are not committed one by one.
    kanta.BeginTrans();
    kanta.ExecuteEach(QStringLiteral("INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Selite, Summa, Ennuste) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      rivit);
    kanta.CommitTrans();
    if (nakyma == Nakyma::Laskuittain)
        return QStringLiteral("Rahoitusennuste");
    const bool paivat = nakyma == Nakyma::Paivittain;
    const QString taulu = paivat ? QStringLiteral("Päiväennuste") : QStringLiteral("Viikkoennuste");
    kanta.Execute(QStringLiteral("CREATE TABLE [%1] (%2, Myynti DOUBLE, Ostot DOUBLE, Erotus DOUBLE, Ennuste DOUBLE)")
                      .arg(taulu, paivat ? QStringLiteral("Pvm DATETIME") : QStringLiteral("Jakso TEXT(255)")));
    QList<QVariantList> summarivit;
    // The INSERT below names no columns, so these five values must keep the order of the CREATE
    // TABLE above. The first is a date in the day view and the period text in the week view.
    for (const Summarivi &s : paivat ? paivasummat(asiakirjat) : viikkosummat(asiakirjat))
        summarivit.append({paivat ? pvmArvona.arvo(s.pvm) : QVariant(s.jakso), s.myynti.luku(), s.ostot.luku(),
                           s.erotus.luku(), s.ennuste.luku()});
    kanta.BeginTrans();
    kanta.ExecuteEach(QStringLiteral("INSERT INTO [%1] VALUES (?, ?, ?, ?, ?)").arg(taulu), summarivit);
    kanta.CommitTrans();
    return taulu;
}

// `Ei` does not get here, because the run ends on the empty table name first; the default branch
// is the week view.
Sarakkeet sarakkeet(Nakyma nakyma)
{
    switch (nakyma) {
    case Nakyma::Laskuittain:
        return {"Pvm;Myynti/Osto;Asiakas/Myyjä;Avoinna;Ennuste", "2;2;6;3;3", "v;v;v;0.00;r"};
    case Nakyma::Paivittain:
        return {"Pvm;Myynti;Ostot;Erotus;Ennuste", "2;3;3;3;3", "v;0.00;0.00;0.00;r"};
    default:
        return {"Viikko;Myynti;Ostot;Erotus;Ennuste", "4;3;3;3;3", "v;0.00;0.00;0.00;r"};
    }
}

}  // namespace

QList<Asiakirja> lueAvoimet(const QString &laskutustietokanta, const QString &ostoreskontra)
{
    QList<Asiakirja> asiakirjat;
    // lueLahde reads the columns by position: due date, name, open amount. Sales are read first,
    // and the stable sort then keeps them ahead of purchases of the same date.
    lueLahde(laskutustietokanta, QStringLiteral("laskutustietokanta"),
             QStringLiteral("SELECT Eräpäivä, [Asiakkaan nimi], [Avoinna mk] FROM Reskontra "
                            "WHERE Tila IN ('1', '2', '7')"),
             true, asiakirjat);
    lueLahde(ostoreskontra, QStringLiteral("ostoreskontra-aineisto"),
             QStringLiteral("SELECT Eräpäivä, [Myyjän nimi], Avoinna FROM Ostolaskut WHERE Tila IN ('1', '2')"), false,
             asiakirjat);
    // A null date sorts before every valid one.
    std::stable_sort(asiakirjat.begin(), asiakirjat.end(),
                     [](const Asiakirja &a, const Asiakirja &b) { return a.pvm < b.pvm; });
    return asiakirjat;
}

// Starts from zero, with no opening balance: amounts of 100, -30 and 50 give 100, 70 and 120.
QList<VareZevYht2::Raha> juoksevaSaldo(const QList<Asiakirja> &asiakirjat)
{
    QList<Raha> saldot;
    Raha saldo;
    for (const Asiakirja &a : asiakirjat) {
        saldo += a.summa;
        saldot.append(saldo);
    }
    return saldot;
}

// A new row starts when the date differs from the last row's, so an unsorted list would give one
// date several rows. Missing dates equal each other and share a row.
QList<Summarivi> paivasummat(const QList<Asiakirja> &asiakirjat)
{
    QList<Summarivi> rivit;
    for (const Asiakirja &a : asiakirjat) {
        if (rivit.isEmpty() || rivit.last().pvm != a.pvm) {
            rivit.append(Summarivi());
            rivit.last().pvm = a.pvm;
        }
        lisaa(rivit.last(), a);
    }
    kirjaaErotukset(rivit);
    kirjaaSaldot(rivit);
    return rivit;
}

QList<Summarivi> viikkosummat(const QList<Asiakirja> &asiakirjat)
{
    QList<Summarivi> rivit;
    if (asiakirjat.isEmpty())
        return rivit;
    // Missing dates sort first, so when the last date is missing, all of them are.
    const QDate viimeinen = asiakirjat.last().pvm;
    if (!viimeinen.isValid()) {
        // No due date at all: one row of every document.
        rivit.append(Summarivi());
        for (const Asiakirja &a : asiakirjat)
            lisaa(rivit.last(), a);
    } else {
        // The first period ends on the Sunday of the first due date's week and takes the documents
        // without a date too; each next one ends a week later, the last on the last due date.
        const QDate ensimmainen = std::find_if(asiakirjat.cbegin(), asiakirjat.cend(), [](const Asiakirja &a) {
                                      return a.pvm.isValid();
                                  })->pvm;
        // dayOfWeek runs from 1 on Monday to 7 on Sunday: a Wednesday moves on by 4 days, a Sunday
        // by none.
        QDate loppu = ensimmainen.addDays(7 - ensimmainen.dayOfWeek());
        rivit.append(Summarivi());
        rivit.last().jakso = QStringLiteral(" ... ") + VareZevYht2::pvmTekstina(loppu);
        for (const Asiakirja &a : asiakirjat) {
            // Weeks without documents get rows too. If the first period ends on Sunday 7 January
            // 2024 and the next document, also the last, is due on the 24th, the loop adds 8-14,
            // 15-21 and 22-24 January. The cap cannot stall the loop, as no date in the sorted
            // list is later than `viimeinen`.
            while (a.pvm.isValid() && a.pvm > loppu) {
                const QDate alku = loppu.addDays(1);
                loppu = std::min(loppu.addDays(7), viimeinen);
                rivit.append(Summarivi());
                rivit.last().jakso =
                    VareZevYht2::pvmTekstina(alku) + QStringLiteral(" ... ") + VareZevYht2::pvmTekstina(loppu);
            }
            lisaa(rivit.last(), a);
        }
    }
    kirjaaErotukset(rivit);
    kirjaaSaldot(rivit);
    return rivit;
}

QString tyotiedosto()
{
    return VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("~rahenn.tmp");
}

QString valmisteleTyokanta(platform::dao::Database &kanta, const QString &laskutustietokanta,
                          const QString &ostoreskontra, Nakyma nakyma)
{
    const QList<Asiakirja> asiakirjat = lueAvoimet(laskutustietokanta, ostoreskontra);
    // The empty name tells the caller to show nothing, yet the document table is still built, so
    // the work file left on disk matches this run.
    if (asiakirjat.isEmpty() || nakyma == Nakyma::Ei) {
        rakennaTyokanta(kanta, asiakirjat, Nakyma::Laskuittain);
        return QString();
    }
    return rakennaTyokanta(kanta, asiakirjat, nakyma);
}

void TulostaRahoitusennuste(const QString &laskutustietokanta, const QString &ostoreskontra, Nakyma nakyma,
                            Kohde kohde, const std::function<void()> &ennenRuutua)
{
    VareZevYht2::trap({0, "frmRahoitusennuste", "TulostaRahoitusennuste"}, {}, [&] {
        LsTiedosto::tiimalasilla([&] {
            const QString polku = tyotiedosto();
            // The tables of the previous run would collide with the CREATE TABLE statements, so
            // the old file must go first.
            if (QFile::exists(polku) && !QFile::remove(polku))
                throw platform::VbError(70, QStringLiteral("Työtiedostoa %1 ei voi poistaa.").arg(polku));
            dao::Database kanta = dao::Database::createPrivateWorkFile(polku);
            QString taulu;
            // An unreadable source is told to the user here in its own words and ends the run;
            // other errors pass on to the trap around it.
            try {
                taulu = valmisteleTyokanta(kanta, laskutustietokanta, ostoreskontra, nakyma);
            } catch (const LukukelvotonLahde &e) {
                platform::forms::setMousePointer(platform::forms::vbDefault);
                platform::forms::MsgBox(QString::fromUtf8(e.what()), platform::forms::vbExclamation,
                                        QString::fromLatin1(kRaportinOtsikko));
                return;
            }
            if (taulu.isEmpty())
                return;
            // The rows were written in their order.
            dao::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(taulu), dao::dbOpenSnapshot);
            const QString otsikko = QString::fromLatin1(kRaportinOtsikko);
            const Sarakkeet s = sarakkeet(nakyma);
            switch (kohde) {
            case Kohde::Paperille:
                VareZevYht2::se_RsPaperilleOletuksin(rs, otsikko, QString(), QString(), QString::fromUtf8(s.otsikot),
                                                     QString::fromLatin1(s.leveydet), QString::fromLatin1(s.muodot),
                                                     QString(), 0, QString());
                break;
            case Kohde::Ruudulle:
                // Called when the table is built and open, so a run that fails earlier or has
                // nothing to show leaves the starting window alone.
                if (ennenRuutua)
                    ennenRuutua();
                VareZevYht2::se_RsRuudulle(rs, false, otsikko);
                break;
            case Kohde::Leikepoydalle:
                VareZevYht2::se_RsLeikepoydalle(rs);
                break;
            }
        });
    });
}

}  // namespace Rahoitusennuste
