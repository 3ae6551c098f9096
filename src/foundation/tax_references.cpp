/*
 * Looks up a tax reference number by year in a database file that is created on first use. The
 * lookup first makes sure the file exists, then asks the user if the table has no rows at all, and
 * otherwise reads the year's row or falls back to the greatest year stored. The whole lookup runs
 * inside trap, with the empty text as its fallback value.
 */
#include "foundation/tax_references.h"

#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/number_text.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"

namespace {

using platform::dao::Database;

// No rows give an empty text, so callers can pass a query result without checking it first.
QString ensimmainenArvo(const QList<QVariantList> &rivit)
{
    return rivit.isEmpty() ? QString() : VareZevYht2::arvonTeksti(rivit.first().value(0));
}

}  // namespace

namespace VareZevYht2 {

void se_LuoViitetietokanta(const QString &tietokanta)
{
    platform::dao::buildDatabaseFile(tietokanta, [](Database &db) {
        db.Execute(QStringLiteral("CREATE TABLE [Viitteet] (Vuosi TEXT(255),Viitenumero TEXT(255))"));
    });
}

QString fe_ViitenumeroVuodelle(qint16 vuosi, const QString &tietokanta)
{
    return trap({0, QStringLiteral("VareZevYht2"), QStringLiteral("fe_ViitenumeroVuodelle")}, {}, QString(), [&] {
        if (!fe_OnkoTiedosto(tietokanta)) {
            // Another workstation may have made it meanwhile: its file is used.
            passOver({platform::dao::err::DatabaseAlreadyExists}, [&] { se_LuoViitetietokanta(tietokanta); });
        }
        Database db = Database::open(tietokanta);
        // The year column is text, so the year is compared and stored as text.
        const QString vuosiTekstina = QString::number(vuosi);
        if (db.ReadRows(QStringLiteral("SELECT Vuosi FROM Viitteet"), {}, 1).isEmpty()) {
            const QString kehote = tietokanta.contains(QLatin1String("viiteta"))
                ? QStringLiteral("Syötä oma-aloitteisten verojen viitenumero")
                : QStringLiteral("Syötä oma-aloitteisten verojen viitenumero ");
            const QString vastaus = platform::forms::InputBox(kehote);
            // An empty answer (also a cancel) is not kept, so that the number is asked again next time.
            if (!vastaus.isEmpty()) {
                // The prompt may stay open for long, and another workstation may store the year
                // meanwhile. The check is therefore repeated inside the write transaction, and a
                // row already there is left as it is.
                platform::dao::WriteTransaction kirjoitus(db);
                if (db.ReadRows(QStringLiteral("SELECT Vuosi FROM Viitteet WHERE Vuosi = ?"), {vuosiTekstina}, 1)
                        .isEmpty())
                    db.Execute(QStringLiteral("INSERT INTO Viitteet (Vuosi, Viitenumero) VALUES (?, ?)"),
                               {vuosiTekstina, vastaus});
                kirjoitus.commit();
            }
            return vastaus;
        }
        const auto vuoden
            = db.ReadRows(QStringLiteral("SELECT Viitenumero FROM Viitteet WHERE Vuosi = ?"), {vuosiTekstina}, 1);
        if (!vuoden.isEmpty())
            return ensimmainenArvo(vuoden);
        // Text order equals number order for four-digit years. The greatest year wins even when it
        // is later than the one asked: with 2022 and 2023 stored, 2020 gives the number of 2023.
        return ensimmainenArvo(
            db.ReadRows(QStringLiteral("SELECT Viitenumero FROM Viitteet ORDER BY Vuosi DESC"), {}, 1));
    });
}

}  // namespace VareZevYht2
