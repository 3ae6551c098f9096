// The open-invoices (".res") and paid-invoices (".mak") files of an older DOS ledger.
#include "ledger/ledger_imports.h"
#include "ledger/ledger_import_files.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "documents/screen/entry_document.h"
#include "ledger/ledger_booking.h"
#include "company/ledger_globals.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "company/ledger_settings.h"
#include "ledger/ledger_vouchers.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/text/codepages.h"

#include <cmath>
#include <optional>

namespace RsTuonti {

namespace {

// The last field riviksi reads ends at character 61, so the limit leaves ample room for trailing
// text while still catching a file that has no line breaks of this kind.
constexpr int kPisinRivi = 200;

// Cuts a fixed-width row by position: characters 0-3 are the customer number, 4-9 the invoice
// number, 26-34 the billed amount, 43-51 the paid amount and 52-60 the cash discount. QString::mid
// past the end gives empty text, so a short line yields empty trailing fields instead of failing
// here. The dates are taken as they stand, without parsing.
DosRivi riviksi(const QString &r, const QString &kohta)
{
    DosRivi d;
    d.asiakasnumero = r.mid(0, 4);
    // The number as the old Val reads it: "000123" and "   123" give "123", "12a" "12", no number "0".
    d.laskunnumero = VareZevYht2::lukuTekstina(LsGlobaalit::Val(r.mid(4, 6)));
    d.laskunPvm = r.mid(10, 8);
    d.erapaiva = r.mid(18, 8);
    d.laskutettu = tuontiSumma(r.mid(26, 9), kohta);
    d.maksupaiva = r.mid(35, 8);
    d.maksettu = tuontiSumma(r.mid(43, 9), kohta);
    d.kassaAle = tuontiSumma(r.mid(52, 9), kohta);
    return d;
}

}  // namespace

// Turns the whole file into rows before the caller writes anything. The end-of-file mark has to go
// first, because it would otherwise stay behind as a last line of one character.
QList<DosRivi> lueDosTiedosto(const QString &polku)
{
    QByteArray tavut = lueTuotavaTiedosto(polku);
    if (tavut.endsWith('\x1a'))
        tavut.chop(1);  // a DOS end-of-file mark
    // Splitting "a\nb\n" gives "a", "b" and an empty third part.
    QList<QByteArray> rivit = tavut.split('\n');
    if (!rivit.isEmpty() && rivit.last().isEmpty())
        rivit.removeLast();  // the end of the last line, not a line
    QList<DosRivi> tulos;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        QByteArray rivi = rivit.at(i);
        // The split leaves the carriage return of a DOS line ending in place; it is dropped before
        // the length check so that it doesn't count towards the limit.
        if (rivi.endsWith('\r'))
            rivi.chop(1);
        // Blank lines are counted as well, so the number matches the line a text editor shows.
        const QString kohta = QStringLiteral("Tiedoston ") + polku + QStringLiteral(" rivi ") + QString::number(i + 1);
        if (rivi.contains('\0'))
            hylkaa(kohta + QStringLiteral(" sisältää NUL-merkin: tiedosto ei ole DOS-reskontran tekstitiedosto."));
        if (rivi.size() > kPisinRivi)
            hylkaa(kohta + QStringLiteral(" on ") + QString::number(rivi.size()) +
                   QStringLiteral(" merkkiä pitkä (enintään ") + QString::number(kPisinRivi) +
                   QStringLiteral("): tiedosto ei ole DOS-reskontran tiedosto."));
        // The length limit above counts bytes; the column positions in riviksi count the decoded
        // characters.
        const QString teksti = platform::text::decode(rivi, platform::text::Codec::Ansi);
        if (teksti.trimmed().isEmpty())
            continue;
        tulos << riviksi(teksti, kohta);
    }
    return tulos;
}

// The mark tuoDosRivit writes to [Vapaa teksti] of each imported row. The path is lowercased, so
// its letter case makes no difference, but the folder is part of it: the same file read from
// another folder gets another mark.
QString dosMerkinta(const QString &polku)
{
    return QStringLiteral("Luettu DOS-tiedostosta ") + polku.toLower();
}

bool dosJoLuettu(const QString &polku)
{
    auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Reskontra WHERE LCase(Nz([Vapaa teksti], '')) = ?"),
                               platform::dao::dbOpenSnapshot, {dosMerkinta(polku)});
    return rs.Fields[0].Value().toInt() > 0;
}

// Adds all the rows in one kirjaa call. An open row gets its billed amount as the open amount, a
// paid row gets 0 there and the payment columns besides.
int tuoDosRivit(const QList<DosRivi> &rivit, const QString &polku, bool maksetut)
{
    QString kassaAleTili, maksutili;
    if (maksetut) {
        kassaAleTili = RsTiedosto::RsPerustieto(QStringLiteral("KASSA-ALETILI"));
        maksutili = RsTiedosto::RsPerustieto(QStringLiteral("MAKSUTILI"));
    }
    const QString merkinta = dosMerkinta(polku);
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
        // The highest ids are read once and counted up in memory: with 500 as the highest invoice
        // id, the first row gets 501 and the second 502.
        qint64 laskuntunniste = RsYleiset::suurinLaskuntunniste(k.db);
        qint64 reskontratunniste = RsYleiset::suurinReskontratunniste(k.db);
        // The voucher series is set up just for paid rows, so an import of open invoices or of an
        // empty file starts none.
        std::optional<RsYleiset::SuorTosnoSarja> tositteet;
        if (maksetut && !rivit.isEmpty())
            tositteet.emplace(k.db);
        for (const DosRivi &d : rivit) {
            // The values follow the order of the names in sarakkeet below; a column added to one
            // must be added at the same place in the other.
            QVariantList arvot{maksetut ? RsRivit::TilaMaksettu : RsRivit::TilaAvoin,
                               QString::number(++laskuntunniste),
                               QString::number(++reskontratunniste),
                               merkinta,
                               d.asiakasnumero,
                               d.laskunnumero,
                               d.laskunPvm,
                               d.erapaiva,
                               d.laskutettu,
                               maksetut ? 0.0 : d.laskutettu};
            QString sarakkeet = QStringLiteral("Tila, Laskuntunniste, Reskontratunniste, [Vapaa teksti], Asiakasnumero, "
                                               "Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk]");
            if (maksetut) {
                // Each paid row takes the next voucher, so after the loop this field holds the
                // last one used.
                k.kaytettySuorTosno = tositteet->seuraava();
                // A paid row is booked as a single payment with number 1, which is why the paid
                // amount goes both to the latest payment and to the payment total.
                arvot << QStringLiteral("1") << d.maksupaiva << d.maksettu << d.maksettu << d.kassaAle << kassaAleTili
                      << maksutili << k.kaytettySuorTosno;
                sarakkeet += QStringLiteral(", [Viimeisin suoritus numero], [Viimeisin suorituspäivä], "
                                            "[Viimeisin suoritus mk], [Suoritusta mk], [Kassa-alea mk], "
                                            "[Kassa-ale tili], Pankkitili, [Suorituksen tositenumero]");
            }
            lisaaTuotuRivi(k.db, sarakkeet, arvot);
        }
    });
    return int(rivit.size());
}

// Asks for the file, reads it whole, asks about a repeated import and only then writes. An empty
// path ends the command before any of this.
bool YhdistaDOS(bool maksetut)
{
    const QString polku = kysyTuotava(
        maksetut ? QStringLiteral("mak") : QStringLiteral("res"),
        maksetut ? QStringLiteral("Avaa maksettujen DOS-tiedosto") : QStringLiteral("Avaa DOS-reskontratiedosto"),
        maksetut ? QStringLiteral("Maksettujen DOS-tiedostot (*.mak)|*.mak||")
                 : QStringLiteral("DOS-reskontratiedostot (*.res)|*.res||"),
        QString());
    if (polku.isEmpty())
        return false;
    const QString rutiini = maksetut ? QStringLiteral("mnuTiedostoYhdistaDOSmak_Click")
                                     : QStringLiteral("mnuTiedostoYhdistaDOSres_Click");
    return tuoTarkistettuna(QStringLiteral("frmAvoimetLaskut"), rutiini, [&] {
        const QList<DosRivi> rivit = lueDosTiedosto(polku);
        // No is the default button, and an answer other than Yes leaves the ledger as it was.
        if (dosJoLuettu(polku) &&
            platform::forms::MsgBox(QStringLiteral("Tiedosto ") + polku +
                                        QStringLiteral(" on jo luettu reskontraan. Luetaanko se uudelleen?"),
                                    platform::forms::vbYesNo + platform::forms::vbQuestion +
                                        platform::forms::vbDefaultButton2) != platform::forms::vbYes)
            return false;
        // Created after the question, and it lives until the lambda ends, so it spans the writing
        // alone.
        platform::forms::HourGlass odota;
        tuoDosRivit(rivit, polku, maksetut);
        return true;
    });
}

}  // namespace RsTuonti
