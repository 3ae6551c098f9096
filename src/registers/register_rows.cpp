/*
 * Counts, stores and deletes rows through the recordset the register's views share. A new or
 * refilled row goes from AddNew or Edit through taydennaUusi to Update, inside one write
 * transaction. Deleting compares each row as the view holds it with the row Edit fetches, and
 * keeps it when they differ. MuokkaaPoista puts the user's question in front of that delete and
 * then finds the next current row.
 */
#include "registers/register_rows.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "documents/screen/product_rows.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/field_text.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"
#include "registers/csv_import.h"

namespace Kortistonakyma {

namespace {

bool onKentta(const platform::dao::Recordset &rs, const char *nimi)
{
    // The names are UTF-8 literals, and "Yksikkö" has a letter outside ASCII, hence fromUtf8.
    return rs.Fields.Exists(QString::fromUtf8(nimi));
}

bool tyhja(const platform::dao::Recordset &rs, const char *nimi)
{
    // Trimmed, so a field holding only spaces counts as empty and is filled.
    return kentanTeksti(rs, nimi).trimmed().isEmpty();
}

// The table behind the view: the register table, else the recordset's own source.
QString taulu(const platform::dao::Recordset &rs)
{
    return KoAstuote::gKortistonTaulu.isEmpty() ? rs.Name() : KoAstuote::gKortistonTaulu;
}

}  // namespace

int rivimaara(const platform::dao::Recordset &rs)
{
    // A closed recordset gives 0, which paikka turns into "0/0".
    if (!rs.isOpen())
        return 0;
    // The register table counted (again only after a write).
    if (rs.ReachesAnyPlace())
        return rs.CountedRecordCount();
    platform::dao::Database db = rs.database();
    auto maara = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS Rivit FROM ") + db.TableDefs.splicedName(taulu(rs)),
                                  platform::dao::dbOpenSnapshot);
    // An aggregate query returns one row even for an empty table, so the value is read without an
    // Eof test.
    const int rivit = maara.Fields["Rivit"].Value().toInt();
    maara.Close();
    return rivit;
}

QString paikka(const platform::dao::Recordset &rs)
{
    const int maara = rivimaara(rs);
    int kohta = 0;
    // AbsolutePosition counts from 0: on the third row of twelve it is 2 and the text becomes
    // "3/12".
    if (rs.isOpen() && !rs.Eof() && !rs.Bof())
        kohta = rs.AbsolutePosition() + 1;
    return QString::number(kohta) + u'/' + QString::number(maara);
}

void taydennaUusi(platform::dao::Recordset &rs)
{
    using namespace KoAstuote;
    // Registers of another kind than "asiakas" and "tuote" pass through with nothing filled.
    if (gKortistonLaji == QLatin1String("asiakas")) {
        // A card that a CSV merge adds keeps the number the file gave it, even an empty one.
        if (onKentta(rs, "Numero") && tyhja(rs, "Numero") && !VareZevYhteinen::gCsvTuontiKaynnissa) {
            // The caller's write transaction is already open here, so the search for the number
            // and the storing of the row belong together.
            platform::dao::Database db = rs.database();
            rs.Fields["Numero"] = SeuraavaVapaaNumero(db, taulu(rs), QStringLiteral("Numero"));
        }
    } else if (gKortistonLaji == QLatin1String("tuote")) {
        if (onKentta(rs, "ALVkoodi") && tyhja(rs, "ALVkoodi"))
            rs.Fields["ALVkoodi"] = VareZevYht2::fe_yleisval(LsLaskunSyotto::oletusAlvkoodi());
        if (onKentta(rs, "Yksikkö") && tyhja(rs, "Yksikkö"))
            rs.Fields["Yksikkö"] = LsLaskunSyotto::oletusYksikko();
    }
}

void taydennaNykyinen(platform::dao::Recordset &rs)
{
    platform::dao::Database db = rs.database();
    platform::dao::WriteTransaction tx(db);
    // Outside the try: when Edit itself fails there is no pending edit to cancel.
    rs.Edit();
    try {
        taydennaUusi(rs);
        rs.Update();
    } catch (...) {
        // The half-filled edit is dropped before the exception goes on; tx then ends without its
        // commit.
        rs.CancelUpdate();
        throw;
    }
    tx.commit();
}

void lisaaRivi(platform::dao::Recordset &rs, const QList<QPair<int, QVariant>> &arvot)
{
    platform::dao::Database db = rs.database();
    platform::dao::WriteTransaction tx(db);
    rs.AddNew();
    try {
        // The given values go in first, so taydennaUusi fills only what they leave empty: a typed
        // Yksikkö stays as typed.
        for (const auto &[sarake, arvo] : arvot)
            rs.Fields[sarake] = arvo;
        taydennaUusi(rs);
        rs.Update();
    } catch (...) {
        rs.CancelUpdate();
        throw;
    }
    tx.commit();
    // In DAO, Update after AddNew leaves the current row where it was before; the LastModified
    // bookmark moves to the stored row.
    rs.setBookmark(rs.LastModified());
}

Poisto poistaRivit(platform::dao::Recordset &rs, const QList<QByteArray> &kirjanmerkit,
                   const std::function<void(int poistettu)> &poistettu)
{
    Poisto tulos;
    platform::dao::Database db = rs.database();
    try {
        // tx lives inside the try block, so it is destroyed before the catch below reads the rows
        // again.
        platform::dao::WriteTransaction tx(db);
        for (const QByteArray &kirjanmerkki : kirjanmerkit) {
            rs.setBookmark(kirjanmerkki);
            // The values as the recordset gives them before Edit; they are the measure for the
            // comparison below.
            QVariantList luettu;
            for (int i = 0; i < rs.Fields.Count(); ++i)
                luettu << rs.Fields[i].Value();
            // Edit reads the row as it is now; inside the transaction nobody changes it before the delete.
            try {
                rs.Edit();
            } catch (const platform::VbError &e) {
                if (e.number() != platform::dao::err::RecordDeleted)
                    throw;
                // A row already gone counts as kept, and the loop goes on. Other errors end the
                // whole run. With three bookmarks of which the second was changed elsewhere, the
                // result is poistettu 2 and pidetty 1.
                ++tulos.pidetty;
                continue;
            }
            bool sama = true;
            for (int i = 0; i < rs.Fields.Count() && sama; ++i)
                sama = rs.Fields[i].Value() == luettu.at(i);
            // Edit served only to fetch the row, so the edit is ended before the delete or the
            // move to the next bookmark.
            rs.CancelUpdate();
            if (!sama) {
                ++tulos.pidetty;
                continue;
            }
            rs.Delete();
            ++tulos.poistettu;
            // Called before the commit, so an exception from the callback leaves the earlier
            // deletes uncommitted too.
            if (poistettu)
                poistettu(tulos.poistettu);
        }
        tx.commit();
    } catch (...) {
        // An error from Requery is swallowed so that the caller gets the exception that stopped
        // the deleting.
        VareZevYht2::ignoreErrors([&] { rs.Requery(); });
        throw;
    }
    return tulos;
}

void siirryPoistonJalkeen(platform::dao::Recordset &rs)
{
    VareZevYht2::ignoreErrors([&] { rs.MoveNext(); });
    if (rs.Eof()) {
        // On a table that has become empty MoveLast fails as well; that is ignored and the
        // recordset stays without a current row.
        VareZevYht2::ignoreErrors([&] { rs.MoveLast(); });
    }
}

void luePaikalleen(platform::dao::Recordset &rs)
{
    // -1 stands for no current row. Neither -1 nor 0 needs a move afterwards, because Requery
    // starts from the first row.
    const int paikka = rs.Eof() || rs.Bof() ? -1 : rs.AbsolutePosition();
    rs.Requery();
    bool paikallaan = paikka <= 0;
    if (!paikallaan && !rs.Eof())
        VareZevYht2::ignoreErrors([&] {
            // Set only when the move succeeds. If the place was 4 and just three rows remain, the
            // move fails, paikallaan stays false and the last row is taken below.
            rs.setAbsolutePosition(paikka);
            paikallaan = true;
        });
    if ((!paikallaan || rs.Eof()) && !rs.Bof())
        VareZevYht2::ignoreErrors([&] { rs.MoveLast(); });
}

QString pidettyjenViesti(int pidetty)
{
    if (pidetty == 0)
        return {};
    return QString::number(pidetty)
           + QStringLiteral(" riviä jäi poistamatta, koska toinen käyttäjä oli muuttanut tai poistanut ne. "
                            "Rivit luetaan uudelleen.");
}

int Rivilahde::addRow(int column, const QVariant &value)
{
    platform::dao::Recordset &rs = recordset();
    // Tested before AddNew; -1 tells the caller that no row was made.
    if (!rs.Updatable())
        return -1;
    lisaaRivi(rs, {{column, value}});
    // The rows are read again first, so that rowCount includes the new one, which is reported as
    // the last.
    refresh();
    return rowCount() - 1;
}

}  // namespace Kortistonakyma

namespace KoMuokkaa {

void MuokkaaPoista()
{
    using namespace KoAstuote;
    VareZevYht2::trap({5114, QStringLiteral("KoMuokkaa"), QStringLiteral("MuokkaaPoista")}, {}, [&] {
        platform::dao::Recordset &rs = gKortistonTietueet;
        // Bookmark and the field values below need a current row.
        if (!rs.isOpen() || rs.Eof() || rs.Bof())
            return;
        QString teksti = QStringLiteral("Poistan tämän rivin/kortin?");
        QString otsikko;
        const QString kohta = Kortistonakyma::paikka(rs);
        if (QmvAloitus::gTyoVaihe == QLatin1String("ak") && gKortistonLaji == QLatin1String("asiakas")) {
            // The fields are taken by position, so the question depends on the column order of the
            // customer table: 0 and 5 here, 0 and 2 for products.
            teksti = QStringLiteral("Poistetaan asiakas\n") + VareZevYht2::arvonTeksti(rs.Fields[0].Value())
                     + QStringLiteral("\nasno: ") + VareZevYht2::arvonTeksti(rs.Fields[5].Value());
            otsikko = QStringLiteral("POISTETAAN ASIAKAS ") + kohta;
        } else if (QmvAloitus::gTyoVaihe == QLatin1String("tk") && gKortistonLaji == QLatin1String("tuote")) {
            teksti = QStringLiteral("Poistetaan tuote\n") + VareZevYht2::arvonTeksti(rs.Fields[0].Value()) + u'\n'
                     + VareZevYht2::arvonTeksti(rs.Fields[2].Value());
            otsikko = QStringLiteral("POISTETAAN TUOTE ") + kohta;
        }
        if (platform::forms::MsgBox(teksti, platform::forms::vbOKCancel, otsikko) != platform::forms::vbOK)
            return;
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        // Restores the pointer at each way out of the lambda from here on, an exception included.
        struct Osoitin {
            ~Osoitin() { platform::forms::setMousePointer(platform::forms::vbDefault); }
        } osoitin;
        // Only one bookmark is passed, so pidetty is 0 or 1.
        const Kortistonakyma::Poisto tulos = Kortistonakyma::poistaRivit(rs, {rs.Bookmark()});
        if (tulos.pidetty > 0) {
            rs.Requery();
            platform::forms::MsgBox(Kortistonakyma::pidettyjenViesti(tulos.pidetty), platform::forms::vbExclamation);
            return;
        }
        Kortistonakyma::siirryPoistonJalkeen(rs);
    });
}

}  // namespace KoMuokkaa
