/*
 * Finds, creates, opens and appends to the stock-change log, a database file of its own.
 * vml_Kansio decides the folder and everything else builds the path from it, so all of the
 * functions here agree on one file. There are two ways in: vml_AlustaVarastonmuutosloki keeps the
 * log open in gLokiKanta and gLoki, while vml_KirjaaTapahtuma writes through the caller's
 * database, so that the log row can belong to the caller's transaction.
 */
#include "registers/stock_change_log.h"

#include "app/company_settings.h"
#include "app/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"

#include <QDateTime>
#include <QFileInfo>

namespace Varastonmuutosloki {

namespace {

const QString kLoki = QStringLiteral("vamuutos.log");

const QString kTaulu = QStringLiteral(
    "CREATE TABLE Varastonmuutokset (ID LONG, Tuotenumero TEXT(255), Nimike TEXT(255), Ennen DOUBLE, "
    "Muutos DOUBLE, [Jälkeen] DOUBLE, Ohjelma TEXT(255), Numero TEXT(255), [Päiväys] TEXT(255), "
    "[Leimapäiväys] TEXT(255), Leimakellonaika TEXT(255), [Työvaihe] TEXT(255), Aliohjelma TEXT(255))");

// Builds the clause that points a statement at a table in another file. Apostrophes are doubled so
// that a folder such as /o'k/ does not end the quoted path early: it becomes IN
// '/o''k/vamuutos.log'.
QString inLause(const QString &polku)
{
    return QStringLiteral(" IN '") + QString(polku).replace(u'\'', QStringLiteral("''")) + u'\'';
}

}  // namespace

// Makes sure the file and its table exist before the path is handed out, and leaves no connection
// of its own open, so the caller can attach the file at once.
QString vml_Polku()
{
    const QString polku = vml_Kansio() + kLoki;
    if (!QFileInfo::exists(polku)) {
        auto db = platform::dao::Database::create(polku);
        db.Execute(kTaulu);
        db.Close();
    }
    return polku;
}

void vml_KirjaaTapahtuma(platform::dao::Database &db, const QString &tuotenumero, const QString &nimike, double ennen,
                         double muutos, double jalkeen, const QString &numero, const QString &paivays,
                         const QString &tyovaihe, const QString &aliohjelma)
{
    const QString polku = vml_Kansio() + kLoki;
    // When the register itself is the log file, the table is in db already and the statements need
    // no IN clause. Canonical paths are compared so that links or different spellings of one path
    // still count as the same file.
    const bool lokiItse = QFileInfo(db.Name()).canonicalFilePath() == QFileInfo(polku).canonicalFilePath();
    const QString in = lokiItse ? QString() : inLause(polku);
    double suurin = 0;
    {
        // The inner block ends the recordset's life before the insert into the same table. Max(ID)
        // is Null for an empty table, so suurin stays 0 and the first row gets ID 1; with 41 as
        // the largest the next is 42.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Max(ID) FROM Varastonmuutokset") + in,
                                   platform::dao::dbOpenSnapshot);
        if (!rs.Eof() && !rs.Fields[0].Value().isNull())
            suurin = rs.Fields[0].Value().toDouble();
    }
    const QDateTime nyt = QDateTime::currentDateTime();
    // Texts are cut to 255 characters to fit the TEXT(255) columns.
    db.Execute(QStringLiteral("INSERT INTO Varastonmuutokset") + in +
                   QStringLiteral(" (ID, Tuotenumero, Nimike, Ennen, Muutos, [Jälkeen], Ohjelma, Numero, [Päiväys], "
                                  "[Leimapäiväys], Leimakellonaika, [Työvaihe], Aliohjelma) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {static_cast<qint64>(suurin) + 1, tuotenumero.left(255), nimike.left(255), ennen, muutos, jalkeen,
                QStringLiteral("Velmor Laskutus"), numero.left(255), paivays.left(255),
                nyt.date().toString(QStringLiteral("d.M.yyyy")), nyt.time().toString(QStringLiteral("HH:mm:ss")),
                tyovaihe.left(255), aliohjelma.left(255)});
}

QString vml_Kansio()
{
    const QString tuotteet = VareZevYht2::localPath(LsPerustiedot::Perustieto(QStringLiteral("TUOTTEET")).trimmed());
    QString kansio = tuotteet.contains(u'/') ? VareZevYht2::fe_PolunHakemisto(tuotteet) : QmvAloitus::gTyoHakemisto;
    // An empty folder is left empty, because a lone "/" would turn the bare file name into a path
    // at the root.
    if (!kansio.isEmpty() && !kansio.endsWith(u'/'))
        kansio.append(u'/');
    return kansio;
}

void vml_Sulje()
{
    // The recordset is closed before the database it was opened from.
    VareZevYht2::ignoreErrors([] {
        if (gLoki.isOpen())
            gLoki.Close();
        if (gLokiKanta.isOpen())
            gLokiKanta.Close();
    });
}

void vml_AlustaVarastonmuutosloki()
{
    // Closing first makes the call repeatable, for example when another company's folder comes
    // into use.
    vml_Sulje();
    VareZevYht2::trap({1, QStringLiteral("Varastonmuutosloki"), QStringLiteral("vml_AlustaVarastonmuutosloki")}, {},
                      [] {
                          const QString polku = vml_Kansio() + kLoki;
                          if (QFileInfo::exists(polku)) {
                              gLokiKanta = platform::dao::Database::open(polku);
                          } else {
                              gLokiKanta = platform::dao::Database::create(polku);
                              gLokiKanta.Execute(kTaulu);
                          }
                          gLoki = gLokiKanta.OpenRecordset(QStringLiteral("Varastonmuutokset"));
                      });
}

}  // namespace Varastonmuutosloki
