/*
 * Leaves a ready-made order hand-off, one header with two lines, in the folder of the company's
 * customer register. The small database is built under a working name in that same folder and
 * takes its final name only when it is complete. A hand-off already waiting there is kept, so
 * repeated calls do not add a second one.
 */
#include "app/demo/demo_handoff.h"

#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "orders/order_tables.h"
#include "platform/dao/Database.h"

#include <QFile>
#include <QFileInfo>

namespace luoyritys {

// Answers false for a missing company folder or when the tables can't be made, and true both for a
// new hand-off and for one that was already there.
bool luoEsittelysiirto(const QString &kansio)
{
    if (!QFileInfo(kansio).isDir())
        return false;
    return VareZevYht2::trap({3, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelysiirto")}, {}, false, [&] {
        const QString asiakkaat = QmvAloitus::kortistonPolkuKansiossa(
            kansio, VareZevYht2::fe_LueAsetus(VareZevYht2::foundPath(kansio + QStringLiteral("perus.oma")), QString(),
                                              QStringLiteral("ASIAKKAAT")));
        // The register may lie outside the company folder, so its own folder is used; kansio
        // serves when the path has no folder part.
        QString hakemisto = VareZevYht2::fe_PolunHakemisto(asiakkaat);
        if (hakemisto.isEmpty())
            hakemisto = kansio;
        const QString polku = VareZevYht2::foundPath(hakemisto + QStringLiteral("~qg2qa.tmp"));
        if (QFileInfo::exists(polku))
            return true;
        // Made aside and renamed, so that a failed write leaves no half-made hand-off.
        const QString tyo = hakemisto + QStringLiteral("~qg2qa.tmp.uusi");
        // A working file left by an interrupted run would otherwise be in the way of the new one.
        QFile::remove(tyo);
        platform::dao::Database::create(tyo).Close();
        if (!Lahete::LuoLahetetaulut(tyo)) {
            QFile::remove(tyo);
            return false;
        }
        const QDate tanaan = VareZevYht2::nykyhetki().date();
        const QString pvm = tanaan.toString(QStringLiteral("d.M.yyyy"));
        {
            // The block ends the use of the database before the file is renamed; the rename must
            // not meet an open file.
            auto db = platform::dao::Database::open(tyo);
            db.BeginTrans();
            // The three placeholders are the session stamp, the date and the due date, which is 14
            // days on to agree with the term "14 pv netto". The total 316.01 is the sum of the two
            // lines below, 291.16 + 24.85, and has to follow them if they change.
            db.Execute(QStringLiteral(
                           "INSERT INTO Laheteotsikot (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, Laskutusnimi, "
                           "Laskutusosoite, Laskutuspaikka, Laskutuspuhelin, Toimitusasno, Toimitusnimi, Toimitusosoite, "
                           "Toimituspaikka, Maksuehto, Eräpäivä, Huomautusaika, Viivekorko, Viitteenne, Viitteemme, "
                           "Toimitus, Lisätieto1, [Ale %], [Ale mk], Loppusumma) VALUES (?, '9001', ?, '1003', "
                           "'Rakennus Virtanen Ky', 'Rakentajantie 3', '33100 TAMPERE', '03 555 0103', '1003', "
                           "'Rakennus Virtanen Ky', 'Työmaa Hervannan koulu', '33720 TAMPERE', '14 pv netto', ?, "
                           "'8 vrk', '11,5', 'Työmaa Hervanta', 'Tilaustenkäsittely', 'Toimitettu', "
                           "'Tilaustenkäsittelystä', 0, 0, 316.01)"),
                       {VareZevYht2::fe_NytDDMMYYYYHHNNSS(), pvm, tanaan.addDays(14).toString(QStringLiteral("d.M.yyyy"))});
            const QString rivi = QStringLiteral(
                "INSERT INTO Laheterivit (Laskuntunniste, Päivämäärä, Asiakasnumero, Tuotenumero, Tuoteryhmä, Nimike, "
                "Määrä, Yksikkö, [a-hinta], [yhteensä mk], [ale %], [ale mk], [netto mk], [alv %], [alv mk], "
                "[brutto mk], [Järjestys]) VALUES ('9001', ?, '1003', ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 25.5, ?, ?, ?)");
            // The lines belong to the header through the same Laskuntunniste, 9001. Amounts are
            // worked out beforehand: 4 x 58.00 = 232.00, with 25.5 % VAT 59.16, gives 291.16.
            db.Execute(rivi, {pvm, QStringLiteral("100"), QStringLiteral("Työ"), QStringLiteral("Asennustyö"), 4.0,
                              QStringLiteral("h"), 58.0, 232.0, 232.0, 59.16, 291.16, QStringLiteral("1")});
            // Here 2 x 9.90 = 19.80, and the VAT of 5.049 is rounded to 5.05.
            db.Execute(rivi, {pvm, QStringLiteral("200"), QStringLiteral("Tarvikkeet"), QStringLiteral("Ruuvipakkaus 5x50"),
                              2.0, QStringLiteral("pkt"), 9.9, 19.8, 19.8, 5.05, 24.85, QStringLiteral("2")});
            db.CommitTrans();
        }
        // QFile::rename does not overwrite, so it fails if the final name has been taken
        // meanwhile. The working file is then removed before the error is raised.
        if (!QFile::rename(tyo, hakemisto + QStringLiteral("~qg2qa.tmp"))) {
            QFile::remove(tyo);
            throw platform::VbError(75, QStringLiteral("Tiedostoa ~qg2qa.tmp ei voi kirjoittaa kansioon ") + hakemisto);
        }
        return true;
    });
}

}  // namespace luoyritys
