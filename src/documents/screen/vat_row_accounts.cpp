#include "documents/screen/vat_row_accounts.h"

#include "foundation/session_globals.h"
#include "company/vat_rates.h"
#include "foundation/error_reporter.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/register_windows.h"
#include "company/entry_vat_table.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/shell/casepaths.h"

#include <QCoreApplication>
#include <optional>

using platform::dao::Database;
using platform::dao::Recordset;

namespace LsLaskunSyotto {

namespace {

// The account code of the first card of the number in the register's order, found through the
// register's index by number.
QString tiliointikoodiKannasta(Database &db, const QString &tuotenumero)
{
    const QList<QVariantList> rivit =
        db.ReadRows(QStringLiteral("SELECT [Tiliöintikoodi] FROM Tuotteet WHERE Tuotenumero = ?"), {tuotenumero}, 1);
    return rivit.isEmpty() ? QString() : rivit.first().value(0).toString();
}

// The same read through the product cursor's connection when that holds the register (no second
// opening of the file for every row).
QString tuotteenTiliointikoodi(const QString &kortisto, const QString &tuotenumero)
{
    const Datakontrolli &tuotteet = datTuote();
    Database db = tuotteet.DatabaseName == kortisto && tuotteet.Database.isOpen() ? tuotteet.Database
                                                                                   : Database::open(kortisto);
    return tiliointikoodiKannasta(db, tuotenumero);
}

// The default account of the rate from the rows of AlvTilit as `db` holds them now.
QString oletustiliTaulusta(Database &db, double kanta)
{
    QString tili;
    for (const QVariantList &rivi : db.ReadRows(QStringLiteral("SELECT Prosentti, Oletustili FROM AlvTilit"))) {
        const QVariant p = rivi.value(0);
        if (!p.isValid() || p.toDouble() != kanta)
            continue;
        tili = rivi.value(1).toString();
        if (kanta == 0)
            break;  // the first zero row
    }
    return tili;
}

// The connection of the entry window's VAT table when it holds the company's VAT database as it
// stands at its path, with no transaction of its own open: a statement over it reads what is stored
// now, as a connection opened anew would, without opening the file for every row.
Database *sidottuAlvTietokanta()
{
    Datakontrolli &alv = datALV();
    if (!alv.Database.isOpen() || alv.DatabaseName != alvkannat::alvTietokannanPolku(QmvAloitus::gTyoHakemisto) ||
        alv.Database.Name() != alv.DatabaseName || alv.Database.transactionLevel() > 0 || alv.Database.filesMoved())
        return nullptr;
    return &alv.Database;
}

}  // namespace

QString KannanOletustili(double kanta)
{
    return VareZevYht2::trap({1829, QStringLiteral("LsLaskunSyotto"), QStringLiteral("KannanOletustili")}, {},
                             QString(), [&] {
                                 if (Database *sidottu = sidottuAlvTietokanta()) {
                                     try {
                                         return oletustiliTaulusta(*sidottu, kanta);
                                     } catch (const platform::VbError &) {
                                         // A table gone since the binding is made by the opening below.
                                         if (sidottu->TableDefs.Exists(QStringLiteral("AlvTilit")))
                                             throw;
                                     }
                                 }
                                 Database db = alvkannat::avaaAlvTietokanta(QmvAloitus::gTyoHakemisto);
                                 return oletustiliTaulusta(db, kanta);
                             });
}

void KpTiliksiKannanOletustili(Laskuruutu &ruutu)
{
    VareZevYht2::trap({5002, QStringLiteral("LsLaskunSyotto"), QStringLiteral("KpTiliksiKannanOletustili")}, {}, [&] {
        Recordset &rivit = ruutu.tuoterivit();
        const QVariant kanta = rivit.Fields["alv %"].Value();
        if (!kanta.isValid() || kanta.isNull())
            return;
        const QString tili = KannanOletustili(kanta.toDouble());
        if (tili.isEmpty())
            return;
        platform::dao::RowWrite kirjoitus(rivit);
        rivit.Edit();
        rivit.Fields["kp-tili"] = tili;
        rivit.Update();
        kirjoitus.commit();
        ruutu.tuoteriviMuuttui();
    });
}

void KpTiliksiKannanOletustili()
{
    if (Laskuruutu *r = laskuruutu())
        KpTiliksiKannanOletustili(*r);
}

namespace {

// The customer's VAT exemption matters only for a 0 % row: it is asked then, unless the caller gave it.
void tiliointikoodiRiville(Laskuruutu &ruutu, const QString &tuotenumero, std::optional<bool> alvNolla,
                          const std::optional<LuettuTiliointikoodi> &luettu = std::nullopt)
{
    VareZevYht2::trap({5003, QStringLiteral("LsLaskunSyotto"), QStringLiteral("KpTiliksiTuotteenTiliointikoodi")}, {},
                      [&] {
                          QString koodi;
                          const QString kortisto = ruutu.valittuTuotekortisto(tuotenumero);
                          // The register's look-up as the Enter's scope keeps it (the path itself when it exists).
                          if (!kortisto.isEmpty() && platform::shell::existingPathIgnoringCase(kortisto) == kortisto)
                              koodi = luettu && luettu->kortisto == kortisto && luettu->tuotenumero == tuotenumero
                                          ? luettu->koodi
                                          : tuotteenTiliointikoodi(kortisto, tuotenumero);
                          Recordset &rivit = ruutu.tuoterivit();
                          const QVariant kanta = rivit.Fields["alv %"].Value();
                          const bool nollarivi = kanta.isValid() && !kanta.isNull() && kanta.toDouble() == 0;
                          if ((nollarivi && (alvNolla ? *alvNolla : ruutu.asiakkaanAlvNolla())) || koodi.isEmpty()) {
                              KpTiliksiKannanOletustili(ruutu);
                              return;
                          }
                          platform::dao::RowWrite kirjoitus(rivit);
                          rivit.Edit();
                          rivit.Fields["kp-tili"] = koodi;
                          rivit.Update();
                          kirjoitus.commit();
                          ruutu.tuoteriviMuuttui();
                      });
}

}  // namespace

void KpTiliksiTuotteenTiliointikoodi(Laskuruutu &ruutu, const QString &tuotenumero)
{
    tiliointikoodiRiville(ruutu, tuotenumero, std::nullopt);
}

std::optional<LuettuTiliointikoodi> lueTuotteenTiliointikoodi(const QString &tuotenumero)
{
    Datakontrolli &tuotteet = datTuote();
    if (tuotteet.DatabaseName.isEmpty() || !tuotteet.Database.isOpen())
        return std::nullopt;
    try {
        return LuettuTiliointikoodi{tuotteet.DatabaseName, tuotenumero,
                                    tiliointikoodiKannasta(tuotteet.Database, tuotenumero)};
    } catch (const platform::VbError &) {
        // The look-up itself reads again and reports it.
        return std::nullopt;
    }
}

void KpTiliksiTuotteenTiliointikoodi(Laskuruutu &ruutu, const QString &tuotenumero, bool alvNolla,
                                     const std::optional<LuettuTiliointikoodi> &luettu)
{
    tiliointikoodiRiville(ruutu, tuotenumero, alvNolla, luettu);
}

void KpTiliksiTuotteenTiliointikoodi(const QString &tuotenumero)
{
    if (Laskuruutu *r = laskuruutu())
        KpTiliksiTuotteenTiliointikoodi(*r, tuotenumero);
}

}  // namespace LsLaskunSyotto

namespace ALV {

void alv_AlustaPerusAlv()
{
    VareZevYht2::trap({6602, QStringLiteral("alv"), QStringLiteral("alv_AlustaPerusAlv")}, {},
                      [&] { alvkannat::alustaAlvTilit(QmvAloitus::gTyoHakemisto); });
}

}  // namespace ALV
