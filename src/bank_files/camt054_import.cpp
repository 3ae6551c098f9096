/*
 * Loads one bank statement into the payment run's work database. The reader parses the whole file
 * first, and a refused statement ends the run before the database is opened. The parsed payments
 * are then split by whether they carry a reason against booking: those without one go as text rows
 * into a freshly made table and, converted, to lisaaKTLriveille over the same connection; the
 * others become lines of a list file shown at the end.
 */
#include "bank_files/camt054_import.h"

#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_run.h"
#include "bank_files/ktl_work_database.h"
#include "foundation/error_reporter.h"
#include "foundation/notepad_opener.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/text/textfiles.h"

#include <QFile>

namespace RsKTL {

namespace {

const QString kSaapuneet = QStringLiteral("Saapuneet");

QString pvm(const QDate &d)
{
    // An invalid date gives empty text, so the list line of a payment without a booking date
    // starts with the two separating spaces.
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

// The run's own table of the statement's payments, made anew for every statement.
void kirjoitaSaapuneet(platform::dao::Database &db, const QList<CamtMaksu> &maksut)
{
    // The drop, the create and the inserts share one transaction, and the commit comes after the
    // last row.
    platform::dao::WriteTransaction tx(db);
    if (db.TableDefs.Exists(kSaapuneet))
        db.Execute(QStringLiteral("DROP TABLE [") + kSaapuneet + u']');
    db.Execute(QStringLiteral("CREATE TABLE [") + kSaapuneet +
               QStringLiteral("] (IBAN TEXT (255), Kirjauspäivä TEXT (255), Arvopäivä TEXT (255), "
                              "MaksajanNimi TEXT (255), Viite TEXT (255), Summa DOUBLE, Pankkitunnus TEXT (255))"));
    QList<QVariantList> rivit;
    for (const CamtMaksu &m : maksut)
        rivit << QVariantList{m.iban, m.kirjauspaiva.toString(Qt::ISODate), m.arvopaiva.toString(Qt::ISODate),
                              m.maksaja, m.viite, m.summa.luku(), m.pankkitunnus};
    // The placeholders are filled by position, so the values in each row must keep the order of
    // this column list.
    db.ExecuteEach(QStringLiteral("INSERT INTO [") + kSaapuneet +
                       QStringLiteral("] (IBAN, Kirjauspäivä, Arvopäivä, MaksajanNimi, Viite, Summa, Pankkitunnus) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   rivit);
    tx.commit();
}

}  // namespace

KTLsuoritus ktlRiviksi(const CamtMaksu &m)
{
    KTLsuoritus s;
    s.tietuetunnus.clear();
    // Drops the first four characters: "FI00123456" gives "123456". A text of four characters or
    // fewer, such as the empty IBAN of an account given otherwise, gives an empty account.
    s.tilinumero = m.iban.size() > 4 ? m.iban.mid(4) : QString();
    s.kirjauspaiva = m.kirjauspaiva;
    s.maksupaiva = m.arvopaiva;
    s.arkistointitunnus = m.pankkitunnus;
    s.viitenumero = m.viite;
    s.asiakas = m.maksaja;
    s.summa = m.summa;
    return s;
}

QString lukemattomanRivi(const CamtMaksu &m)
{
    return pvm(m.kirjauspaiva) + QStringLiteral("  ") + m.maksaja + QStringLiteral("  ") + m.summaTekstina +
           QStringLiteral("  ") + m.lukematon;
}

bool PoimiISOsaapuvat(const QString &polku)
{
    return VareZevYht2::trap({9605, QStringLiteral("RsKTL"), QStringLiteral("PoimiISOsaapuvat")}, {}, false, [&] {
        const QString lista = epaonnistuneidenLista();
        // Emptied before anything can fail, so lines of an earlier run do not remain when this
        // statement is refused or has no unreadable payments.
        platform::text::writeText(lista, QString());
        QFile tiedosto(polku);
        if (!tiedosto.open(QIODevice::ReadOnly))
            throw platform::VbError(53, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi avata."));
        const CamtLuku luku = lueCamt054(tiedosto, polku);
        tiedosto.close();
        if (luku.hylatty()) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            platform::forms::MsgBox(luku.hylkays, platform::forms::vbOKOnly + platform::forms::vbExclamation,
                                    QStringLiteral("Tapahtumaraportti hylätty"));
            return false;
        }
        QList<CamtMaksu> kirjattavat;
        QStringList lukemattomat;
        for (const CamtMaksu &m : luku.maksut) {
            if (m.lukematon.isEmpty())
                kirjattavat << m;
            else
                lukemattomat << lukemattomanRivi(m);
        }
        auto db = platform::dao::Database::openWorkFile(gKTLapuDB);
        kirjoitaSaapuneet(db, kirjattavat);
        QList<KTLsuoritus> rivit;
        for (const CamtMaksu &m : kirjattavat)
            rivit << ktlRiviksi(m);
        lisaaKTLriveille(db, rivit);
        db.Close();
        if (!lukemattomat.isEmpty()) {
            platform::text::writeLines(
                lista, QStringList{QStringLiteral("Seuraavia tapahtumia ei voitu lukea eikä kirjata:")} + lukemattomat);
            VareZevYht2::se_AvaaTiedostoMuistioon(lista);
        }
        // Also reached when not one payment could be booked: Saapuneet is then made without rows
        // and the list tells why.
        return true;
    });
}

}  // namespace RsKTL
