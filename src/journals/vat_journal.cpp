/*
 * Builds the journal in a temporary database and outputs it from there. The product rows of each
 * listed invoice are read from the invoicing database, scaled by the invoice's share and written
 * to AlvPvk, one posting with a debit and a credit account per row. Unless single events are asked
 * for, AlvPvk is then summed per account into AlvPvkYht. The chosen table goes to the printer or
 * the clipboard, so both outputs show the same rows.
 */
#include "journals/vat_journal.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "documents/document/vat_table_values.h"
#include "platform/dao/Database.h"
#include "platform/shell/privatefolder.h"
#include "report_engine/clipboard_output.h"
#include "journals/journal_reports.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <map>

using platform::dao::Database;
using platform::dao::Recordset;

namespace ALV {

namespace {

// Fills the account column of the side a total line does not concern; the summing does not treat
// it as an account.
const QString kTahdet = QStringLiteral("****");

}  // namespace

void alv_Paivakirja(AlvPaivakirjanIkkuna &ikkuna, const QString &tapa, const QString &tulostus)
{
    VareZevYht2::trap({0, QStringLiteral("alv"), QStringLiteral("alv_Paivakirja")}, {}, [&] {
        // A clone has its own current row, so walking it does not move the window's list.
        Recordset lista = ikkuna.lista.Clone();
        const bool suoritukset = ikkuna.laji == AlvPaivakirjanIkkuna::Laji::Suoritukset;

        const QString polku = platform::shell::privateWorkFolder() + QStringLiteral("/~alvpvk.tmp");
        // The file of an earlier run has to go before it is created anew; if it cannot be removed,
        // the run stops here with error 75.
        if (QFileInfo::exists(polku) && !QFile::remove(polku))
            throw platform::VbError(75, QStringLiteral("Path/File access error"));
        Database pvk = Database::create(polku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
        // Both tables share these columns and differ in the name of the amount column. The inserts
        // fill the accounts, the amount and, for events, Selite; the other columns stay Null.
        const QString sarakkeet = QStringLiteral(
            "Tositenumero TEXT(255), Paivamaara TEXT(255), Tositelaji TEXT(255), Kustannuspaikka TEXT(255), "
            "Laskunnumero TEXT(255), Selite TEXT(255), Selite2 TEXT(255), Debet TEXT(255), Kredit TEXT(255), ");
        pvk.Execute(QStringLiteral("CREATE TABLE [AlvPvk] (") + sarakkeet + QStringLiteral("Summa DOUBLE)"));
        const QString lisays = QStringLiteral("INSERT INTO AlvPvk (Selite, Debet, Kredit, Summa) VALUES (?, ?, ?, ?)");

        Database laskut = Database::open(QmvAloitus::gLaskutustietokanta);
        if (lista.RecordCount() > 0) {
            for (lista.MoveFirst(); !lista.Eof(); lista.MoveNext()) {
                const QString id = lista.Fields["zLaskuntunniste"].Value().toString();
                QString pankki;
                bool pankkiDebetiin = true;
                if (suoritukset) {
                    Recordset r = laskut.OpenRecordset(
                        QStringLiteral("SELECT Pankkitili, [Suoritusta mk] FROM Reskontra WHERE Laskuntunniste = ?"),
                        platform::dao::dbOpenSnapshot, {id});
                    // Without a ledger row pankki stays empty, and the postings then carry the
                    // product row's own account on both sides.
                    if (!r.Eof()) {
                        pankki = r.Fields[0].Value().toString();
                        // A received payment is booked on the bank's debit side.
                        pankkiDebetiin = luku(r.Fields[1]) > 0;
                    }
                }
                const double laskutettu = luku(lista.Fields["zLaskutettu mk"]);
                // The share stays 1 for an invoice of under half a cent, which avoids a division
                // by zero. Otherwise 50 open of 200 invoiced gives 0.25, and a product row of 80
                // gross is posted as 20.
                double osuus = 1;
                if (std::fabs(laskutettu) >= 0.005)
                    osuus = luku(lista.Fields[suoritukset ? "zSuoritusta mk" : "zAvoinna mk"]) / laskutettu;
                for (Recordset rivi = laskut.OpenRecordset(
                         QStringLiteral("SELECT Nimike, [kp-tili], [brutto mk] FROM Tuoterivit WHERE Laskuntunniste = ?"),
                         platform::dao::dbOpenSnapshot, {id});
                     !rivi.Eof(); rivi.MoveNext()) {
                    const QString tili = rivi.Fields[1].Value().toString();
                    QString debet = tili, kredit = tili;
                    // With row account 3000 and bank account 1910, a positive payment gives debit
                    // 1910 and credit 3000; a zero or negative one gives debit 3000 and credit
                    // 1910.
                    if (!pankki.isEmpty())
                        (pankkiDebetiin ? debet : kredit) = pankki;
                    pvk.Execute(lisays, {rivi.Fields[0].Value(), debet, kredit,
                                         VareZevYht2::fe_KaksDes(osuus * luku(rivi.Fields[2]))});
                }
            }
        }

        const bool tapahtumittain = tapa == QStringLiteral("tapahtumittain");
        QString taulu = QStringLiteral("AlvPvk");
        if (!tapahtumittain) {
            taulu = QStringLiteral("AlvPvkYht");
            pvk.Execute(QStringLiteral("CREATE TABLE [AlvPvkYht] (") + sarakkeet + QStringLiteral("[Rahamäärä] DOUBLE)"));
            // The maps keep the accounts in text order, so the debit totals are inserted sorted,
            // and the credit totals sorted after them.
            std::map<QString, double> debetit, kreditit;
            for (Recordset r = pvk.OpenRecordset(QStringLiteral("AlvPvk"), platform::dao::dbOpenSnapshot); !r.Eof();
                 r.MoveNext()) {
                const QString d = r.Fields["Debet"].Value().toString(), k = r.Fields["Kredit"].Value().toString();
                // A product row without an account adds to neither side's totals.
                if (d != kTahdet && !d.isEmpty())
                    debetit[d] += luku(r.Fields["Summa"]);
                if (k != kTahdet && !k.isEmpty())
                    kreditit[k] += luku(r.Fields["Summa"]);
            }
            const QString yht =
                QStringLiteral("INSERT INTO AlvPvkYht (Debet, Kredit, [Rahamäärä]) VALUES (?, ?, ?)");
            for (const auto &[tili, summa] : debetit)
                pvk.Execute(yht, {tili, kTahdet, VareZevYht2::fe_KaksDes(summa)});
            for (const auto &[tili, summa] : kreditit)
                pvk.Execute(yht, {kTahdet, tili, VareZevYht2::fe_KaksDes(summa)});
        }
        Recordset tulos = pvk.OpenRecordset(taulu, platform::dao::dbOpenDynaset);
        if (tulostus == QStringLiteral("paperi")) {
            QString leveydet, muodot;
            VareZevYhteinen::se_RsPaperilleSuorPvkQd(
                tulos,
                (tapahtumittain ? QStringLiteral("ALV-päiväkirja / ") : QStringLiteral("ALV-päiväkirja yhteissummin / ")) +
                    ikkuna.otsikko,
                QString(), QString(), QString(), leveydet, muodot, QString(), 10, QString());
        } else {
            VareZevYht2::se_RsLeikepoydalle(tulos);
        }
    });
}

}  // namespace ALV
