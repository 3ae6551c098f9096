/*
 * Groups the product rows by VAT rate, scales the groups to the grand total and keeps them in a
 * one-table work database, with their sums in a second one. Printing computes and writes at once;
 * saving parks the lines in odottava(), and functions that use the work tables call
 * kirjoitaOdottava() first. kirjoitaALVerittely stores parked lines directly, or the work table's
 * lines when none are parked. The grand total is read from the summary grid, so the screen's
 * totals must be up to date before a breakdown is computed.
 */
#include "documents/screen/screen_vat_breakdown.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "documents/screen/entry_screen.h"
#include "documents/document/vat_table_values.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/dao/Recordset.h"
#include "platform/shell/privatefolder.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

using platform::dao::Database;
using platform::dao::Recordset;

namespace ALV {

namespace {

// The recordset reads through the connection beside it, so the two are opened database first and
// closed recordset first.
struct Tyotaulu {
    Database db;
    Recordset rs;
};

// Created closed at the first call and shared by the whole module; an open rs is the sign that a
// breakdown has been written since the last suljeRuudunErittely.
Tyotaulu &erittely()
{
    static Tyotaulu t;
    return t;
}

Tyotaulu &summat()
{
    static Tyotaulu t;
    return t;
}

// A work database of the private folder, created anew (an old file of the name is deleted). Only
// this module's one connection opens it, so the connection keeps its lock while the window lives.
Database uusiTyotietokanta(const QString &polku, const QString &luonti)
{
    // A file that exists but can't be deleted ends the attempt here with error 75, before a new
    // database is created over it.
    if (QFileInfo::exists(polku) && !QFile::remove(polku))
        throw platform::VbError(75, QStringLiteral("Path/File access error"));
    Database db = Database::createPrivateWorkFile(polku);
    db.Execute(luonti);
    return db;
}

// Dates get the program's own day-first form instead of QVariant's ISO text; null and invalid
// values become an empty text.
QString tekstina(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDate)
        return VareZevYhteinen::fe_PvmDDMMYYYY(v.toDate());
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// Puts the window's caption back however the computation ends.
struct OtsikonPalautus {
    LsLaskunSyotto::Laskuruutu &ruutu;
    QString vanha;
    // The caption is read at construction, so the object must be made before the first vaihe()
    // call, or a phase text would be restored as the caption.
    explicit OtsikonPalautus(LsLaskunSyotto::Laskuruutu &r) : ruutu(r), vanha(r.otsikko()) {}
    ~OtsikonPalautus() { ruutu.asetaOtsikko(vanha); }
    void vaihe(int n) { ruutu.asetaOtsikko(QStringLiteral("Vaihe %1").arg(n)); }
};

}  // namespace

QString ruudunErittelynTiedosto()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~alvrst.tmp");
}

QString ruudunSummienTiedosto()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~alvrsy.tmp");
}

QList<AlvRivi> ruudunAlvRyhmat(LsLaskunSyotto::Laskuruutu &ruutu, double *rivienSumma)
{
    Recordset rivit = ruutu.tuoterivit().Clone();
    // Keyed by rate in descending order, so copying the map out below needs no sort. Two rows at
    // 25.5 with gross 125.50 and 251.00 end as one line with a gross of 376.50.
    std::map<double, AlvRivi, std::greater<>> ryhmat;
    double s = 0;
    if (rivit.RecordCount() > 0) {
        // The fields looked up once: each gives the value of the current row.
        const platform::dao::FieldRef bruttoKentta = rivit.Fields["brutto mk"], kantaKentta = rivit.Fields["alv %"],
                                      nettoKentta = rivit.Fields["netto mk"], veroKentta = rivit.Fields["alv mk"];
        for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext()) {
            const double brutto = luku(bruttoKentta);
            // Added before the near-zero test, so the sum covers skipped rows too: gross 100 and
            // 0.0005 give 100.0005 here but a group of 100.
            s += brutto;
            // The absolute value keeps credit rows: a gross of -50 is grouped, while a row with
            // gross 0 is left out even if its net or VAT is not 0.
            if (std::fabs(brutto) <= 0.001)
                continue;
            const double kanta = luku(kantaKentta);
            AlvRivi &r = ryhmat[kanta];
            r.alvPros = kanta;
            r.peruste += luku(nettoKentta);
            r.vero += luku(veroKentta);
            r.verollinen += brutto;
        }
    }
    if (rivienSumma)
        *rivienSumma = s;
    QList<AlvRivi> tulos;
    for (const auto &[kanta, rivi] : ryhmat)
        tulos << rivi;
    return tulos;
}

namespace {

// A breakdown a save computed and did not yet write into the work files. To every reader it is
// their content: each reader writes it in first (most often none comes before the next
// computation replaces it). A save needs only the lines it stores.
std::optional<QList<AlvRivi>> &odottava()
{
    // An empty optional means nothing is waiting. A waiting empty list is different: it still
    // clears the work table when written, and stores no lines with the document.
    static std::optional<QList<AlvRivi>> rivit;
    return rivit;
}

void avaaErittely()
{
    Tyotaulu &t = erittely();
    // The file is made at the first use and then reused; later computations replace its rows, not
    // the file.
    if (!t.rs.isOpen()) {
        t.db = uusiTyotietokanta(ruudunErittelynTiedosto(),
                                 QStringLiteral("CREATE TABLE [ALVerittely] (alvPros DOUBLE, Peruste DOUBLE, "
                                                "Vero DOUBLE, Verollinen DOUBLE)"));
        t.rs = t.db.OpenRecordset(QStringLiteral("ALVerittely"), platform::dao::dbOpenTable);
    }
}

// The screen's lines scaled to its grand total.
QList<AlvRivi> lasketutRivit(LsLaskunSyotto::Laskuruutu &ruutu, OtsikonPalautus &otsikko)
{
    otsikko.vaihe(2);
    double s = 0;
    QList<AlvRivi> rivit = ruudunAlvRyhmat(ruutu, &s);
    otsikko.vaihe(3);
    // Row 5 of the summary grid is the final total after invoice discount and rounding. Rows of
    // 200.00 with a 10 % discount and no rounding give a target of 180.00 against a sum of 200.00.
    const double tavoite = VareZevYht2::fe_yleisval(tekstina(ruutu.summat(5)));
    skaalaaLasku(rivit, tavoite, s);
    otsikko.vaihe(4);
    return rivit;
}

// Replaces the whole content of the table. The delete and the inserts share one transaction, so
// the old lines are not given up before the new ones are all in.
void kirjoitaErittely(const QList<AlvRivi> &rivit)
{
    Tyotaulu &t = erittely();
    {
        // One write of the work file, not one a row.
        platform::dao::WriteTransaction tx(t.db);
        t.db.Execute(QStringLiteral("DELETE FROM ALVerittely"));
        for (const AlvRivi &r : rivit)
            t.db.Execute(QStringLiteral("INSERT INTO ALVerittely (alvPros, Peruste, Vero, Verollinen) VALUES (?, ?, ?, ?)"),
                         {r.alvPros, r.peruste, r.vero, r.verollinen});
        tx.commit();
    }
    // The rows were changed through the connection, not through this recordset, so it has to be
    // queried again to show them. The transaction's block has ended by then.
    t.rs.Requery();
}

// Shared by the direct computation and the delayed write, so an error in either is reported under
// the same place.
const VareZevYht2::Paikka &erittelynPaikka()
{
    static const VareZevYht2::Paikka paikka{0, QStringLiteral("alv"), QStringLiteral("alv_RsTamaLaskuSuhteutettuna")};
    return paikka;
}

// Writes a save's breakdown into the work files, as the computation would have.
void kirjoitaOdottava()
{
    if (!odottava())
        return;
    // The slot is emptied before anything is written. The totals function called below comes back
    // into kirjoitaOdottava, and would recurse without end if the lines were still waiting.
    const QList<AlvRivi> rivit = *std::exchange(odottava(), std::nullopt);
    VareZevYht2::trap(erittelynPaikka(), {}, [&] {
        avaaErittely();
        kirjoitaErittely(rivit);
    });
    alv_RsTamaLaskuSuhteutettunaYhteissummat();
}

}  // namespace

void alv_RsTamaLaskuSuhteutettuna()
{
    // Lines still waiting must go in before the new computation. Left in the slot, they would be
    // written by the next reader over the newer result.
    kirjoitaOdottava();
    VareZevYht2::trap(erittelynPaikka(), {}, [&] {
        LsLaskunSyotto::Laskuruutu *ruutu = LsLaskunSyotto::laskuruutu();
        // Without a registered screen the work table keeps the lines it had.
        if (!ruutu)
            return;
        OtsikonPalautus otsikko(*ruutu);
        otsikko.vaihe(1);
        avaaErittely();
        // Computed in full before the table is touched, so a failure while reading the screen
        // leaves the earlier lines in place.
        const QList<AlvRivi> rivit = lasketutRivit(*ruutu, otsikko);
        otsikko.vaihe(10);
        kirjoitaErittely(rivit);
    });
}

// Sums the breakdown lines as stored, after scaling. Lines of 100 / 25.5 / 125.5 and 50 / 7 / 57
// give the one row 150 / 32.5 / 182.5.
void alv_RsTamaLaskuSuhteutettunaYhteissummat(const QString &)
{
    kirjoitaOdottava();
    VareZevYht2::trap({9556, QStringLiteral("alv"), QStringLiteral("alv_RsTamaLaskuSuhteutettunaYhteissummat")}, {},
                      [&] {
                          Tyotaulu &y = summat();
                          if (!y.rs.isOpen()) {
                              // This table has the same name as the breakdown's but other columns;
                              // the two are kept apart by being in separate files.
                              y.db = uusiTyotietokanta(ruudunSummienTiedosto(),
                                                       QStringLiteral("CREATE TABLE [ALVerittely] (") +
                                                           QStringLiteral("Perusteet DOUBLE,") +
                                                           QStringLiteral("Verot DOUBLE,") +
                                                           QStringLiteral("Verolliset DOUBLE)"));
                              y.rs = y.db.OpenRecordset(QStringLiteral("ALVerittely"), platform::dao::dbOpenTable);
                          }
                          platform::dao::WriteTransaction tx(y.db);
                          y.db.Execute(QStringLiteral("DELETE FROM ALVerittely"));
                          double p = 0, v = 0, b = 0;
                          // With no breakdown open the sums stay 0 and a row of zeros is still
                          // inserted, so the recordset has a row to stand on.
                          if (erittely().rs.isOpen()) {
                              Recordset e = erittely().rs.Clone();
                              if (e.RecordCount() > 0)
                                  for (e.MoveFirst(); !e.Eof(); e.MoveNext()) {
                                      p += luku(e.Fields["Peruste"]);
                                      v += luku(e.Fields["Vero"]);
                                      b += luku(e.Fields["Verollinen"]);
                                  }
                          }
                          y.db.Execute(QStringLiteral("INSERT INTO ALVerittely (Perusteet, Verot, Verolliset) VALUES (?, ?, ?)"),
                                       {p, v, b});
                          tx.commit();
                          y.rs.Requery();
                          y.rs.MoveLast();
                      });
}

QString alv_KannanArvo(const QString &kanta, const QString &kentta)
{
    kirjoitaOdottava();
    return VareZevYht2::trap({9555, QStringLiteral("alv"), QStringLiteral("alv_KannanArvo")}, {}, QString(), [&] {
        // Answered before the rate is parsed or looked up, so the text comes back exactly as
        // given, even when no breakdown exists.
        if (kentta == QStringLiteral("alvPros"))
            return kanta;
        // "25,5" becomes "25.5" and then the number 25.5. An empty rate is looked up as 0, which
        // is also where rows without a rate were grouped; a text such as "25,5 %" doesn't parse
        // and gives an empty result.
        QString avain = kanta;
        avain.remove(u' ');
        avain.replace(u',', u'.');
        if (avain.isEmpty())
            avain = QStringLiteral("0");
        bool ok = false;
        const double arvo = avain.toDouble(&ok);
        if (!ok || !erittely().rs.isOpen())
            return QString();
        Recordset e = erittely().rs.Clone();
        if (e.RecordCount() == 0)
            return QString();
        // Grouping leaves one line per rate, so the first match is the answer. The clone keeps the
        // shared recordset's position, and 1234.5 is returned as "1234,50".
        for (e.MoveFirst(); !e.Eof(); e.MoveNext())
            if (luku(e.Fields["alvPros"]) == arvo)
                return QString::number(luku(e.Fields[kentta]), 'f', 2).replace(u'.', u',');
        return QString();
    });
}

// Hands out the shared recordset itself, not a clone: moving it moves it for other users, and
// suljeRuudunErittely closes it under a reference still held.
Recordset &tamanLaskunAlvErittely()
{
    kirjoitaOdottava();
    if (!erittely().rs.isOpen())
        throw platform::VbError(3021, QStringLiteral("No current record."));
    return erittely().rs;
}

Recordset &tamanLaskunYhteissummat()
{
    kirjoitaOdottava();
    if (!summat().rs.isOpen())
        throw platform::VbError(3021, QStringLiteral("No current record."));
    return summat().rs;
}

void suljeRuudunErittely()
{
    // Waiting lines are dropped, not written; otherwise a later reader would create the files
    // again with the closed window's lines.
    odottava().reset();
    for (Tyotaulu *t : {&erittely(), &summat()}) {
        if (t->rs.isOpen())
            t->rs.Close();
        if (t->db.isOpen())
            t->db.Close();
        // Fresh empty objects put the statics back to their first state, so the next use creates
        // the files anew. The files are deleted below, after both connections are closed.
        t->rs = Recordset();
        t->db = Database();
    }
    QFile::remove(ruudunErittelynTiedosto());
    QFile::remove(ruudunSummienTiedosto());
}

}  // namespace ALV

namespace LsLaskunSyotto {

void LaskeALVerittely()
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("LaskeALVerittely"), QStringLiteral("3")}, {},
                      [&](VareZevYht2::Paikka &p) {
                          // The breakdown comes first because the totals are summed from its
                          // table. The phase text moves on after each step, so a reported error
                          // tells how far the run got.
                          ALV::alv_RsTamaLaskuSuhteutettuna();
                          p.phase = QStringLiteral("4");
                          ALV::alv_RsTamaLaskuSuhteutettunaYhteissummat(QStringLiteral("yhteissummat"));
                          p.phase = QStringLiteral("5");
                      });
}

void LaskeALVerittelyTallennukseen()
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("LaskeALVerittely"), QStringLiteral("3")}, {},
                      [&](VareZevYht2::Paikka &p) {
                          Laskuruutu *ruutu = laskuruutu();
                          if (!ruutu)
                              return;
                          ALV::OtsikonPalautus otsikko(*ruutu);
                          otsikko.vaihe(1);
                          // Replaces lines still waiting from an earlier save without writing
                          // them. The work tables keep their older content until a reader brings
                          // them up to date.
                          ALV::odottava() = ALV::lasketutRivit(*ruutu, otsikko);
                          p.phase = QStringLiteral("5");
                      });
}

void kirjoitaALVerittely(Database &db, const QString &tunniste)
{
    Laskuruutu *ruutu = laskuruutu();
    if (!ruutu)
        return;
    // The lines: a save's breakdown not yet in the work file, else the work file's.
    QList<QVariantList> rivit;
    // Reads the waiting lines without taking them out, so they remain for a later reader of the
    // work files.
    if (const std::optional<QList<ALV::AlvRivi>> &odottava = ALV::odottava()) {
        for (const ALV::AlvRivi &r : *odottava)
            rivit.append({r.alvPros, r.peruste, r.vero, r.verollinen});
    } else if (ALV::erittely().rs.isOpen()) {
        Recordset e = ALV::erittely().rs.Clone();
        if (e.RecordCount() > 0)
            for (e.MoveFirst(); !e.Eof(); e.MoveNext())
                rivit.append({e.Fields[0].Value(), e.Fields[1].Value(), e.Fields[2].Value(), e.Fields[3].Value()});
    }
    if (rivit.isEmpty())
        return;
    const QString lsno = VareZevYht2::ilmanLoppuvalilyonteja(ALV::tekstina(ruutu->ots1(0)));
    const QString pvm = VareZevYht2::ilmanLoppuvalilyonteja(ALV::tekstina(ruutu->ots1(1)));
    const QString asno = VareZevYht2::ilmanLoppuvalilyonteja(ruutu->asno());
    // One insert per rate, with no transaction of its own: a failure midway leaves the earlier
    // inserts to the caller's rollback.
    for (const QVariantList &r : std::as_const(rivit))
        db.Execute(QStringLiteral("INSERT INTO [ALV-erittely uusi] (Laskuntunniste, Lsno, LsPvm, Asno, alvPros, "
                                  "Peruste, Vero, Verollinen) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {tunniste, lsno, pvm, asno, r[0], r[1], r[2], r[3]});
}

void TallennaALVerittely(Database &db, const QString &tunniste)
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("TallennaALVerittely")}, {},
                      [&] { kirjoitaALVerittely(db, tunniste); });
}

}  // namespace LsLaskunSyotto
