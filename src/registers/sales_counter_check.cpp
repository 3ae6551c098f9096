/*
 * Recounts the sold quantity and amount of the register's products from the invoicing database's
 * product rows and sets them beside the stored counters. The command first makes an empty work
 * database, then laske copies sales rows and products into it, joins them there and collects the
 * products that differ. That result exists twice: as a table, which the printout reads, and as a
 * list in memory, which the repair writes to the register. The work database must therefore stay
 * open until the printing is done, while the repair no longer needs it. A flag shared by the whole
 * run keeps a second run from starting inside the first.
 */
#include "registers/sales_counter_check.h"

#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "documents/saving/number_checks.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/privatefolder.h"
#include "registers/register_globals.h"
#include "report_engine/report_engine.h"

#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <cmath>

namespace Tilasto {

using platform::dao::Database;
using platform::dao::dbOpenSnapshot;
using platform::dao::OpenMode;
namespace forms = platform::forms;

namespace {

const QString kTarkistuksenOtsikko = QStringLiteral("Myyntitilaston tarkistus");

// True while a run is in progress. The recount lets pending events be handled at each progress
// step, so without this flag the command could start again in the middle and try to replace the
// work file the first run is using.
bool gTarkistusKaynnissa = false;

// A product whose counters differ from the recount. An empty counter stays an invalid QVariant.
struct Ero {
    QString numero;
    QVariant vanhaKpl;
    // Stays 0 for a product without sales rows, so a stored quantity of 5 with no sales is listed
    // as 5 against 0.
    double tarkKpl = 0;
    QVariant vanhaSumma;
    double tarkSumma = 0;
};

// "n / total" in the main window's caption, one step per header and per product; the caption
// the window had is put back at the end.
class Edistyminen {
public:
    explicit Edistyminen(int yhteensa) : m_yhteensa(yhteensa)
    {
        // Without a main window the pointer stays null, and the steps are counted but not shown.
        if (QMainWindow *paa = Kehys::paaikkuna()) {
            m_ikkuna = paa;
            m_otsikko = paa->windowTitle();
        }
    }
    ~Edistyminen()
    {
        // The destructor also runs when an error leaves the recount, so the caption comes back
        // then too. The guarded pointer covers a window destroyed while events were handled.
        if (m_ikkuna)
            m_ikkuna->setWindowTitle(m_otsikko);
    }
    Edistyminen(const Edistyminen &) = delete;
    Edistyminen &operator=(const Edistyminen &) = delete;

    void askel()
    {
        ++m_laskuri;
        if (m_ikkuna)
            m_ikkuna->setWindowTitle(QString::number(m_laskuri) + QStringLiteral(" / ") + QString::number(m_yhteensa));
        // The recount runs in one go without returning to the event loop, so the new caption can
        // be painted only if events are handled here.
        forms::DoEvents();
    }

private:
    QPointer<QMainWindow> m_ikkuna;
    QString m_otsikko;
    int m_yhteensa = 0;
    int m_laskuri = 0;
};

bool tyhja(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Amounts are compared and summed as whole cents, which drops the noise of binary fractions: 0.1 +
// 0.2 and 0.3 both give 30.
qint64 sentit(double arvo)
{
    return std::llround(arvo * 100);
}

// The table name goes into the SQL as it is, without brackets, so pass only fixed, plain names.
int riveja(Database &db, const QString &taulu)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + taulu, dbOpenSnapshot);
    return rs.Fields[0].Value().toInt();
}

// Does nothing when no hook is set. A throw from the hook passes straight on to the calling step,
// as a real failure there would.
void koe(const QString &vaihe)
{
    if (tarkistuksenKoeKoukku)
        tarkistuksenKoeKoukku(vaihe);
}

Database luoTarkistustietokanta()
{
    const QString polku = tarkistustietokanta();
    // A file left by an earlier run has to go first. If it can't be removed, the run stops here,
    // before anything has been read or counted.
    if (QFile::exists(polku) && !QFile::remove(polku))
        throw platform::VbError(75, QStringLiteral("Path/File access error"));
    Database db = Database::createWorkFile(polku);
    db.Execute(QStringLiteral("CREATE TABLE Tilastontarkistus (Numero TEXT(255), [vanha kpl] DOUBLE, "
                              "[tark kpl] DOUBLE, [vanha summa] DOUBLE, [tark summa] DOUBLE)"));
    db.Execute(QStringLiteral("CREATE TABLE Myynnit (Tuotenumero TEXT(255), Määrä DOUBLE, Arvo DOUBLE)"));
    // Jarjestys is the product's position in the register as read. It keeps two cards with the
    // same product number apart in the join, where the number alone would merge them.
    db.Execute(QStringLiteral("CREATE TABLE Tuotteet (Jarjestys LONG, Tuotenumero TEXT(255), [Myyty kpl] DOUBLE, "
                              "[Myyty mk] DOUBLE)"));
    return db;
}

// Every header must have its final sum: the rows' amounts are spread by it.
void tarkistaOtsikot(Database &lasku, Edistyminen &edistyminen)
{
    auto rs = lasku.OpenRecordset(QStringLiteral("SELECT Loppusumma FROM Laskuotsikot"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        edistyminen.askel();
        // The query in myyntirivit would take such a document's rows at their own amounts,
        // unspread, so the whole run stops instead.
        if (tyhja(rs.Fields[0].Value()))
            throw platform::VbError(94, QStringLiteral("Invalid use of Null"));
    }
}

// The product rows of the invoicing database, each with its counted amount spread by its
// document's final sum over the sum of the document's gross amounts, rounded to the cent.
QList<QVariantList> myyntirivit(Database &lasku)
{
    // The setting chooses which amount of the row is spread, net or gross. The ratio comes from
    // the final sum and the gross sum in both cases.
    const QString sarake = LsLaskunSyotto::nettotilastointi() ? QStringLiteral("Nz(r.[netto mk], 0)")
                                                              : QStringLiteral("Nz(r.[brutto mk], 0)");
    // With a final sum of 190 and a gross sum of 200, a row of 10.01 becomes 9.5095; Int(0.5 +
    // 950.95) is 951, so 9.51 is counted. Rows without a header, or whose document's gross sum is
    // 0, keep their own amount, which also avoids dividing by zero. The WHERE clause drops rows
    // whose product number is empty or Null.
    auto rs = lasku.OpenRecordset(
        QStringLiteral("SELECT r.Tuotenumero, Nz(r.Määrä, 0), IIf(o.Loppusumma Is Null Or Nz(b.Brutto, 0) = 0, ") +
            sarake + QStringLiteral(", Int(0.5 + 100 * ") + sarake +
            QStringLiteral(" * (o.Loppusumma / b.Brutto)) / 100) "
                           "FROM (Tuoterivit AS r LEFT JOIN Laskuotsikot AS o ON o.Laskuntunniste = r.Laskuntunniste) "
                           "LEFT JOIN (SELECT Laskuntunniste, Sum([brutto mk]) AS Brutto FROM Tuoterivit "
                           "GROUP BY Laskuntunniste) AS b ON b.Laskuntunniste = r.Laskuntunniste "
                           "WHERE r.Tuotenumero <> ''"),
        dbOpenSnapshot);
    QList<QVariantList> rivit;
    for (; !rs.Eof(); rs.MoveNext())
        rivit.append({rs.Fields[0].Value(), rs.Fields[1].Value(), rs.Fields[2].Value()});
    return rivit;
}

QList<QVariantList> tuotteet(Database &rekisteri)
{
    auto rs = rekisteri.OpenRecordset(QStringLiteral("SELECT Tuotenumero, [Myyty kpl], [Myyty mk] FROM Tuotteet"),
                                      dbOpenSnapshot);
    QList<QVariantList> rivit;
    // The list's size before the append is the running number: 0 for the first product, 1 for the
    // second.
    for (; !rs.Eof(); rs.MoveNext())
        rivit.append({int(rivit.size()), rs.Fields[0].Value(), rs.Fields[1].Value(), rs.Fields[2].Value()});
    return rivit;
}

// A counter differs by a cent (money) or by what the counters' sum leaves (quantity); an empty one
// is unknown and never differs.
bool eroaa(const Ero &e)
{
    const bool kpl = !tyhja(e.vanhaKpl) &&
                     VareZevYhteinen::fe_LiukulukuYhteenlasku(VareZevYhteinen::fe_NumeroArvo(e.vanhaKpl), -e.tarkKpl) != 0;
    // Stored 10.004 and counted 10.00 are both 1000 cents and agree; 10.01 is 1001 and differs.
    const bool summa = !tyhja(e.vanhaSumma) && sentit(VareZevYhteinen::fe_NumeroArvo(e.vanhaSumma)) != sentit(e.tarkSumma);
    // One differing counter is enough to list the product, and the repair then writes both
    // counters, even one that was empty.
    return kpl || summa;
}

// The recount: the products matched to the rows by the comparison the counters' updates use.
QList<Ero> laske(Database &tarkistus, const QString &kortisto, const QString &laskutus)
{
    auto lasku = Database::open(laskutus, OpenMode::ReadOnly);
    auto rekisteri = Database::open(kortisto, OpenMode::ReadOnly);
    // The total matches the steps taken: one for each header in tarkistaOtsikot and one for each
    // product in the loop below. With 40 headers and 10 products the caption runs from "1 / 50" to
    // "50 / 50".
    Edistyminen edistyminen(riveja(lasku, QStringLiteral("Laskuotsikot")) + riveja(rekisteri, QStringLiteral("Tuotteet")));
    tarkistaOtsikot(lasku, edistyminen);
    const QList<QVariantList> rivit = myyntirivit(lasku);
    lasku.Close();
    koe(QStringLiteral("laskenta"));
    tarkistus.ExecuteEach(QStringLiteral("INSERT INTO Myynnit (Tuotenumero, Määrä, Arvo) VALUES (?, ?, ?)"), rivit);
    // The join below looks the sales rows up by product number, so the index is made once they are
    // all in.
    tarkistus.Execute(QStringLiteral("CREATE INDEX Tuotenumero ON Myynnit (Tuotenumero)"));
    tarkistus.ExecuteEach(QStringLiteral("INSERT INTO Tuotteet (Jarjestys, Tuotenumero, [Myyty kpl], [Myyty mk]) "
                                         "VALUES (?, ?, ?, ?)"),
                          tuotteet(rekisteri));
    rekisteri.Close();

    // The left join keeps a product without sales as a single row with empty sales fields. The
    // ordering puts all rows of one product next to each other, which the loop below depends on.
    auto rs = tarkistus.OpenRecordset(
        QStringLiteral("SELECT t.Jarjestys, t.Tuotenumero, t.[Myyty kpl], t.[Myyty mk], m.Määrä, m.Arvo "
                       "FROM Tuotteet AS t LEFT JOIN Myynnit AS m ON m.Tuotenumero = t.Tuotenumero "
                       "ORDER BY t.Jarjestys"),
        dbOpenSnapshot);
    QList<Ero> erot;
    // Each pass handles one product. The inner loop moves the recordset on to the next product's
    // first row, so the outer loop must not move it as well.
    while (!rs.Eof()) {
        const QVariant jarjestys = rs.Fields[0].Value();
        Ero e{rs.Fields[1].Value().toString(), rs.Fields[2].Value(), 0, rs.Fields[3].Value(), 0};
        qint64 summa = 0;
        for (; !rs.Eof() && rs.Fields[0].Value() == jarjestys; rs.MoveNext()) {
            // Quantities were stored with Nz, so an empty one here means that the join found no
            // sales row for the product.
            if (tyhja(rs.Fields[4].Value()))
                continue;
            e.tarkKpl = VareZevYhteinen::fe_LiukulukuYhteenlasku(e.tarkKpl, rs.Fields[4].Value().toDouble());
            // Adding cents as integers keeps the total exact: 9.51 and 0.49 give 951 + 49 = 1000,
            // that is 10.00.
            summa += sentit(rs.Fields[5].Value().toDouble());
        }
        e.tarkSumma = double(summa) / 100;
        edistyminen.askel();
        // A product without a number takes its progress step but is not listed, since the repair
        // finds products by their number.
        if (!e.numero.isEmpty() && eroaa(e))
            erot.append(e);
    }
    rs.Close();

    QList<QVariantList> lista;
    for (const Ero &e : std::as_const(erot))
        lista.append({e.numero, e.vanhaKpl, e.tarkKpl, e.vanhaSumma, e.tarkSumma});
    tarkistus.ExecuteEach(QStringLiteral("INSERT INTO Tilastontarkistus (Numero, [vanha kpl], [tark kpl], "
                                         "[vanha summa], [tark summa]) VALUES (?, ?, ?, ?, ?)"),
                          lista);
    return erot;
}

void tulosta(Database &tarkistus)
{
    auto rs = tarkistus.OpenRecordset(QStringLiteral("SELECT * FROM Tilastontarkistus"), dbOpenSnapshot);
    QString leveydet;
    QString muodot;
    VareZevYht2::se_RsPaperilleOletuksin(rs, QString(), QString(), QString(), QString(), leveydet, muodot, QString(), 0,
                                         QString());
}

// Every listed product repaired, or none.
void korjaa(const QString &kortisto, const QList<Ero> &erot)
{
    auto db = Database::open(kortisto);
    // The commit comes after the last update, so an error in the loop leaves before it and no
    // product is changed.
    platform::dao::WriteTransaction tx(db);
    for (const Ero &e : erot) {
        koe(QStringLiteral("korjaus"));
        // Writes the counted totals themselves, not a correction to the old ones. Cards that share
        // a number are all updated, with the same totals, because the join gave each of them the
        // same sales rows.
        db.Execute(QStringLiteral("UPDATE Tuotteet SET [Myyty kpl] = ?, [Myyty mk] = ? WHERE Tuotenumero = ?"),
                   {e.tarkKpl, e.tarkSumma, e.numero});
    }
    tx.commit();
}

bool kylla(const QString &kysymys, const QString &otsikko = QString())
{
    return forms::MsgBox(kysymys, forms::vbYesNo | forms::vbQuestion, otsikko) == forms::vbYes;
}

}  // namespace

QString tarkistustietokanta()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/tiltark.tmp");
}

void PaivitaMyyntitilastoTuote(const QString &tuotekortisto, const QString &laskutustietokanta,
                               const std::function<void()> &luettavaUudelleen)
{
    if (gTarkistusKaynnissa)
        return;
    // Tied to the scope, so the flag is cleared on each way out: a "no" to a question, an error or
    // a finished run.
    struct Kaynnissa {
        Kaynnissa() { gTarkistusKaynnissa = true; }
        ~Kaynnissa() { gTarkistusKaynnissa = false; }
    } kaynnissa;
    VareZevYht2::trap({1, QStringLiteral("Tilasto"), QStringLiteral("PaivitaMyyntitilastoTuote")}, {}, [&] {
        if (!kylla(QStringLiteral("Tämän toiminnon suorittaminen saattaa kestää useita minuutteja. Etenemistä voit "
                                  "seurata otsikkopalkkiin ilmestyvästä laskurista. Jatketaanko?"),
                   kTarkistuksenOtsikko))
            return;
        Database tarkistus;
        QList<Ero> erot;
        {
            // The block ends the hourglass before the next question is shown. The work database
            // and the list are declared outside it because the later steps use them.
            forms::HourGlass odota;
            tarkistus = luoTarkistustietokanta();
            erot = laske(tarkistus, tuotekortisto, laskutustietokanta);
        }
        if (kylla(QStringLiteral("Tulostetaanko paperille?")))
            tulosta(tarkistus);
        tarkistus.Close();
        if (!kylla(QStringLiteral("Korjataanko tuotekortisto automaattisesti?")))
            return;
        korjaa(tuotekortisto, erot);
        // An open register recordset may still hold the old counters, so it is read again before
        // the callback shows the rows.
        if (KoAstuote::gKortistonTietueet.isOpen())
            KoAstuote::gKortistonTietueet.Requery();
        if (luettavaUudelleen)
            luettavaUudelleen();
    });
}

}  // namespace Tilasto
