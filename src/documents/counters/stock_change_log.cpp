/*
 * Creates the stock-change log when it is missing, appends its rows, and opens and closes the
 * shared handles gLokiKanta and gLoki. vml_Kansio works out the folder; vml_Polku adds the file
 * name and sees to it that the file exists. Kirjaus inserts through the caller's database,
 * reaching the log by its path, and numbers the rows from a counter of its own. It does not create
 * the log, so vml_Polku has to run before the first row.
 */
#include "documents/counters/stock_change_log.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/DatabaseFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Varastonmuutosloki {

namespace {

const QString kLoki = QStringLiteral("vamuutos.log");

// The text columns hold 255 characters, the length to which Kirjaus::kirjaa cuts its strings. A
// new column is filled only if that INSERT names it too.
const QString kTaulu = QStringLiteral(
    "CREATE TABLE Varastonmuutokset (ID LONG, Tuotenumero TEXT(255), Nimike TEXT(255), Ennen DOUBLE, "
    "Muutos DOUBLE, [Jälkeen] DOUBLE, Ohjelma TEXT(255), Numero TEXT(255), [Päiväys] TEXT(255), "
    "[Leimapäiväys] TEXT(255), Leimakellonaika TEXT(255), [Työvaihe] TEXT(255), Aliohjelma TEXT(255))");

}  // namespace

// Each new row takes the largest ID + 1: the index keeps that look-up short however long the log
// grows. A log made before the index existed gets it once per process.
const QString kIdIndeksi = QStringLiteral("ID");

void varmistaIdIndeksi(platform::dao::Database &db)
{
    auto taulu = db.TableDefs[QStringLiteral("Varastonmuutokset")];
    for (int i = 0; i < taulu.Indexes.Count(); ++i) {
        const QStringList kentat = taulu.Indexes[i].fields;
        // An index under another name will do as long as ID is its first field; with ID further
        // back it would not give Max(ID) directly.
        if (!kentat.isEmpty() && kentat.first().compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
            return;
    }
    taulu.Indexes.Append({kIdIndeksi, {QStringLiteral("ID")}});
}

QString vml_Polku()
{
    static QSet<QString> tarkistetut;
    const QString polku = vml_Kansio() + kLoki;
    if (!QFileInfo::exists(polku)) {
        // Built aside and moved into place whole: another workstation making it at the same moment
        // never opens a half-made log.
        try {
            platform::dao::buildDatabaseFile(polku, [](platform::dao::Database &db) {
                db.Execute(kTaulu);
                varmistaIdIndeksi(db);
            });
        } catch (const platform::VbError &e) {
            // Another workstation finished its log first and that one is used; other errors reach
            // the caller.
            if (e.number() != platform::dao::err::DatabaseAlreadyExists)
                throw;
        }
        tarkistetut.insert(polku);
    } else if (!tarkistetut.contains(polku)) {
        try {
            auto db = platform::dao::Database::open(polku);
            if (db.TableDefs.Exists(QStringLiteral("Varastonmuutokset")))
                varmistaIdIndeksi(db);
        } catch (const platform::VbError &) {
            // Only the look-up stays slower: a log that cannot be used fails, and is reported, where
            // a change is written to it.
        }
        // Entered after a failed check too, so an existing log is opened for this at most once per
        // path in a process.
        tarkistetut.insert(polku);
    }
    return polku;
}

void vml_KirjaaTapahtuma(platform::dao::Database &db, const QString &tuotenumero, const QString &nimike, double ennen,
                         double muutos, double jalkeen, const QString &numero, const QString &paivays,
                         const QString &tyovaihe, const QString &aliohjelma)
{
    // This Kirjaus lives for one row, so the path and the largest ID are worked out again at each
    // call; many rows in one transaction are better given to one Kirjaus.
    Kirjaus(db).kirjaa(tuotenumero, nimike, ennen, muutos, jalkeen, numero, paivays, tyovaihe, aliohjelma);
}

void Kirjaus::kirjaa(const QString &tuotenumero, const QString &nimike, double ennen, double muutos, double jalkeen,
                     const QString &numero, const QString &paivays, const QString &tyovaihe, const QString &aliohjelma)
{
    if (m_seuraava == 0) {
        const QString polku = vml_Kansio() + kLoki;
        // The same file, also under another name (a link): the same device and file number.
        std::error_code virhe;
        // With the error code passed in, a path that cannot be examined gives false instead of
        // throwing, and the log is then addressed through the IN clause.
        const bool lokiItse = std::filesystem::equivalent(QFile::encodeName(m_db.Name()).toStdString(),
                                                          QFile::encodeName(polku).toStdString(), virhe);
        const QString in = lokiItse ? QString() : platform::dao::inClause(polku);
        m_lisays = QStringLiteral("INSERT INTO Varastonmuutokset") + in +
                   QStringLiteral(" (ID, Tuotenumero, Nimike, Ennen, Muutos, [Jälkeen], Ohjelma, Numero, [Päiväys], "
                                  "[Leimapäiväys], Leimakellonaika, [Työvaihe], Aliohjelma) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The largest ID from the end of its index.
        const QVariant suurin =
            m_db.ReadRows(QStringLiteral("SELECT Max(ID) FROM Varastonmuutokset") + in, {}, 1).value(0).value(0);
        // Max over an empty table is Null and gives 1; a largest ID of 41 gives 42.
        m_seuraava = static_cast<qint64>(suurin.isNull() ? 0.0 : suurin.toDouble()) + 1;
    }
    // Written out again only when the second has changed.
    const qint64 sekunti = QDateTime::currentSecsSinceEpoch();
    if (sekunti != m_leimanSekunti || m_leimapaiva.isEmpty()) {
        // Date and time come from the same instant, so a row written at midnight cannot pair the
        // old date with the new time.
        const QDateTime nyt = QDateTime::fromSecsSinceEpoch(sekunti);
        m_leimapaiva = nyt.date().toString(QStringLiteral("d.M.yyyy"));
        m_leimaaika = nyt.time().toString(QStringLiteral("HH:mm:ss"));
        m_leimanSekunti = sekunti;
    }
    // The values are matched to the INSERT's thirteen columns by position alone, so both lists
    // must change together.
    QVariantList rivi{m_seuraava, tuotenumero.left(255), nimike.left(255), ennen, muutos, jalkeen,
                      QStringLiteral("Velmor Laskutus"), numero.left(255), paivays.left(255),
                      m_leimapaiva, m_leimaaika, tyovaihe.left(255), aliohjelma.left(255)};
    // Counted on here and not read from the table, because rows kept in m_odottavat are not there
    // yet.
    ++m_seuraava;
    if (m_kerralla)
        m_odottavat.append(std::move(rivi));
    else
        m_db.Execute(m_lisays, rivi);
}

void Kirjaus::kirjoita()
{
    // Before the first kirjaa there is no INSERT statement to run either.
    if (m_odottavat.isEmpty())
        return;
    // The list is emptied before the write, so a second call cannot insert the same rows again.
    const QList<QVariantList> rivit = std::exchange(m_odottavat, {});
    m_db.ExecuteEach(m_lisays, rivit);
}

QString vml_Kansio()
{
    const QString tuotteet = VareZevYht2::localPath(LsPerustiedot::Perustieto(QStringLiteral("TUOTTEET")).trimmed());
    QString kansio = tuotteet.contains(u'/') ? VareZevYht2::fe_PolunHakemisto(tuotteet) : QmvAloitus::gTyoHakemisto;
    // The file name is appended directly to the folder, hence the slash; an empty folder stays
    // empty, as "/" would mean the root.
    if (!kansio.isEmpty() && !kansio.endsWith(u'/'))
        kansio.append(u'/');
    return kansio;
}

void vml_Sulje()
{
    VareZevYht2::ignoreErrors([] {
        if (gLoki.isOpen())
            gLoki.Close();
        if (gLokiKanta.isOpen())
            gLokiKanta.Close();
    });
}

void vml_AlustaVarastonmuutosloki()
{
    vml_Sulje();
    VareZevYht2::trap({1, QStringLiteral("Varastonmuutosloki"), QStringLiteral("vml_AlustaVarastonmuutosloki")}, {},
                      [] {
                          gLokiKanta = platform::dao::Database::open(vml_Polku());
                          gLoki = gLokiKanta.OpenRecordset(QStringLiteral("Varastonmuutokset"));
                      });
}

}  // namespace Varastonmuutosloki
