#pragma once
// The voucher file that the journals hand to the bookkeeping program: an SQLite database holding
// one voucher table (pvk01_laskutuspäiväkirja or pvk01_suorituspäiväkirja) of eleven columns,
// Tositenumero LONG, Paivamaara TEXT(11), Tositelaji TEXT(8), Kustannuspaikka TEXT(6),
// Laskunnumero TEXT(8), Selite1 TEXT(30), Selite2 TEXT(30), Debet TEXT(8), Kredit TEXT(8),
// Summa DOUBLE and Tunniste TEXT(1), its text columns without the program's own collation so
// that plain SQLite can compare and group them.
//
// A file is written whole or not at all:
//
//   if (!Paivakirja::Tositetiedosto::polkuKelpaa(polku, otsikko))   // refused and told
//       return;
//   Paivakirja::Tositetiedosto::kirjoita(polku, Paivakirja::Taulu::Laskutus, [&](Tositetiedosto &t) {
//       t.lisaa(rivit);                     // texts cut to their columns
//   }, [&] { tallennaSeuraavaNumero(); });  // once the file has taken the name
//
// The file is built beside the path under a hidden name, every negative Summa turned to the other
// side, checked, and only then renamed over the path, so that a failure (or a kill) at any step
// leaves an earlier file at the path as it was. Only an earlier voucher file (one holding a "pvk01_"
// table) is replaced; any other file at the path is refused. The writers of one path take turns
// under its lock (platform/text/filelock.h), and each removes what killed runs left beside it.
#include "foundation/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform::dao {
class Database;
}

namespace Paivakirja {

inline const QString kTahdet = QStringLiteral("****");

enum class Taulu { Laskutus, Suoritus };

// "pvk01_laskutuspäiväkirja" or "pvk01_suorituspäiväkirja".
QString taulunNimi(Taulu taulu);

// One row of the voucher table. A text left without a value (nullopt) is stored as Null.
struct Tositerivi {
    qint64 tositenumero = 0;
    std::optional<QString> paivamaara;
    std::optional<QString> tositelaji;
    std::optional<QString> kustannuspaikka;
    std::optional<QString> laskunnumero;
    std::optional<QString> selite1;
    std::optional<QString> selite2;
    QString debet = kTahdet;
    QString kredit = kTahdet;
    VareZevYht2::Raha summa;
    std::optional<QString> tunniste;

    bool onDebet() const { return debet != kTahdet; }
    bool onKredit() const { return kredit != kTahdet; }
};

}  // namespace Paivakirja

// Moved by memory copy when a list of rows grows: the journals build lists of hundreds of thousands.
Q_DECLARE_TYPEINFO(Paivakirja::Tositerivi, Q_RELOCATABLE_TYPE);

namespace Paivakirja {

// A row debiting or crediting `tili` by `summa`, the other side "****".
Tositerivi debetRivi(const QString &tili, VareZevYht2::Raha summa);
Tositerivi kreditRivi(const QString &tili, VareZevYht2::Raha summa);
// A row booked by the sign of v: a debit row of |v| when v is negative, else a credit row of v.
Tositerivi merkinMukaan(const QString &tili, VareZevYht2::Raha v);

// The text as its column keeps it: the first `leveys` characters.
inline QString leikattu(const QString &teksti, int leveys) { return teksti.left(leveys); }

class Tositetiedosto {
public:
    // Why the path may not take a voucher file (a Finnish sentence naming it), or empty when it may:
    // no file there, or an earlier voucher file.
    static QString hylkayksenSyy(const QString &polku);
    // False, after the reason is shown in a box titled `otsikko`, when the path is refused.
    static bool polkuKelpaa(const QString &polku, const QString &otsikko);

    // Builds the file at `polku` as told above: `tayta` adds the rows (and may make work tables
    // through tietokanta()); `paikallaan`, when given, runs once the file has been renamed over the
    // path (what is saved with the file, such as the next voucher number, is saved then, so that a
    // run stopped before leaves no gap). A failure before the rename raises with the path holding
    // what it held before. A refused path raises 75 with the reason; a path another run is writing
    // raises 70 after the lock's wait. `luettavat`: files that `tayta` reads with IN '<path>',
    // attached read-only before the file's transaction begins.
    static void kirjoita(const QString &polku, Taulu taulu, const std::function<void(Tositetiedosto &)> &tayta,
                         const std::function<void()> &paikallaan = {}, const QStringList &luettavat = {});

    void lisaa(const Tositerivi &rivi);
    void lisaa(const QList<Tositerivi> &rivit);
    // The new file, the rows added so far written into it.
    platform::dao::Database &tietokanta();
    QString taulu() const { return taulunNimi(m_taulu); }

    // Tests: runs at each writing step ("taulu", "rivit", "käännös", "valmis", "korvaus", the last
    // just before the rename); a throw there is a failure of that step.
    static inline std::function<void(const QString &vaihe)> koeKoukku;

private:
    Tositetiedosto(platform::dao::Database &db, Taulu taulu);
    void kirjoitaOdottavat();
    void kaannaNegatiiviset();

    platform::dao::Database &m_db;
    Taulu m_taulu;
    QList<QVariantList> m_odottavat;
};

}  // namespace Paivakirja
