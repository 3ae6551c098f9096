/*
 * Gives the customer table new column names by building the whole database file again.
 * nimeaKentat() puts the given names over the standard ones, has them checked, makes a backup copy
 * and then fills a new file from the old, which it replaces. Columns are matched by position
 * throughout: the list of standard names, the ranges of fixed and nameable columns and the copied
 * rows must keep the same order. Because the names go straight into SQL text, tarkistaNimet() must
 * accept them before a statement is built.
 */
#include "registers/field_naming.h"

#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "registers/register_databases.h"


namespace KoTiedosto {

namespace {

using namespace platform::dao;

constexpr int kNimenPituus = 64;

// The new file has just these three column types: a column that is neither memo nor double is
// created as text, whatever it was in the old table.
QString sarakkeenTyyppi(DataType tyyppi)
{
    if (tyyppi == dbMemo)
        return QStringLiteral("MEMO");
    if (tyyppi == dbDouble)
        return QStringLiteral("DOUBLE");
    return QStringLiteral("TEXT (255)");
}

// Column numbers start from 0. These are the columns whose standard names nobody else may take:
// Nimi to Kotisivut (0 to 17) and Y-tunnus to Maa (23 to 26). The ranges leave room for those in
// onNimettava() and have to be changed together with them.
bool onKiinteaNimi(int sarake) { return sarake <= 17 || (sarake >= 23 && sarake <= 26); }

// The table's rows, value by value in column order.
QList<QVariantList> taulunRivit(Database &db, const QString &taulu, int sarakkeita)
{
    // The whole table is held in memory and handed to the INSERT by position, so the column list
    // of that statement must follow the order of the table's fields.
    QList<QVariantList> kaikki;
    auto rs = db.OpenRecordset(db.TableDefs.splicedName(taulu), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList rivi;
        for (int i = 0; i < sarakkeita; ++i)
            rivi << rs.Fields[i].Value();
        kaikki << rivi;
    }
    rs.Close();
    return kaikki;
}

// One parameter mark for each column: 3 gives "?, ?, ?", and 0 an empty text.
QString kysymykset(int n)
{
    QStringList k;
    for (int i = 0; i < n; ++i)
        k << QStringLiteral("?");
    return k.join(QStringLiteral(", "));
}

}  // namespace

// The place in the list is the column number in the table: Yhteyshenkilö1 is 18, Perus 27, Selite1
// 31, Muistio1 41 and eLaskuVaiSuoramaksu 46. A name added in the middle would shift the ranges of
// onKiinteaNimi() and onNimettava(). The list is built at the first call and shared after that.
const QStringList &asiakkaidenVakionimet()
{
    static const QStringList nimet = [] {
        QStringList n{"Nimi",          "Lisänimi",       "Osoite",         "Paikka",     "Puhelin",
                      "Numero",        "Maksuehto",      "Alennus",        "Ostanut kpl", "Ostanut mk",
                      "Laskutusosoite", "Toimitusosoite", "Koodirivi",     "Sähköposti", "Matkapuhelin",
                      "Voip",          "Fax",            "Kotisivut",      "Yhteyshenkilö1", "Lisätieto1",
                      "Yhteyshenkilö2", "Lisätieto2",    "Käyntiosoite",   "Y-tunnus",   "Tilinumero",
                      "Verkkolaskuosoite", "Maa",        "Perus",          "Yksiköt",    "Ryhmä",
                      "Osasto"};
        for (int i = 1; i <= 10; ++i)
            n << QStringLiteral("Selite%1").arg(i);
        for (int i = 1; i <= 5; ++i)
            n << QStringLiteral("Muistio%1").arg(i);
        n << QStringLiteral("eLaskuVaiSuoramaksu");
        return n;
    }();
    return nimet;
}

// The columns the user may name: Yhteyshenkilö1 to Käyntiosoite (18 to 22) and Perus to Muistio5
// (27 to 45).
bool onNimettava(int sarake) { return (sarake >= 18 && sarake <= 22) || (sarake >= 27 && sarake <= 45); }

// Stops at the first fault and returns its place in rivit, which is not the column number, with
// the message and title to show. No value means that the names passed. Names are compared trimmed,
// as nimeaKentat() also stores them.
std::optional<Nimivirhe> tarkistaNimet(const QList<NimettavaSarake> &rivit)
{
    const QStringList &vakiot = asiakkaidenVakionimet();
    // The names are later written between [ and ] in SQL, where a bracket inside the name would
    // end it too early. The same characters are shown to the user in the message.
    static const QString erikoiset = QStringLiteral(".![]") + QChar(21);
    for (int r = 0; r < rivit.size(); ++r) {
        const QString nimi = rivit[r].nimi.trimmed();
        if (nimi.isEmpty())
            return Nimivirhe{r, QStringLiteral("Kentän nimi ei voi olla tyhjä"), {}};
        for (QChar c : erikoiset)
            if (nimi.contains(c))
                return Nimivirhe{r, QStringLiteral("Kentän nimessä ei saa olla erikoismerkkejä ") + erikoiset,
                                 QStringLiteral("Tarkista kentän nimi")};
        // The name becomes a column name: no control character, no quotation mark, a bounded length.
        for (QChar c : nimi)
            if (c == u'"' || c.category() == QChar::Other_Control)
                return Nimivirhe{r, QStringLiteral("Kentän nimessä ei saa olla ohjausmerkkejä eikä lainausmerkkiä (\")."),
                                 QStringLiteral("Tarkista kentän nimi")};
        if (nimi.size() > kNimenPituus)
            return Nimivirhe{r, QStringLiteral("Kentän nimi saa olla enintään %1 merkkiä pitkä.").arg(kNimenPituus),
                             QStringLiteral("Tarkista kentän nimi")};
        // The standard names of nameable columns are passed over, so that a column can keep its
        // own, such as Selite1.
        for (int s = 0; s < vakiot.size(); ++s)
            if (onKiinteaNimi(s) && nimi.compare(vakiot[s], Qt::CaseInsensitive) == 0)
                return Nimivirhe{r, QStringLiteral("Kentännimi ") + vakiot[s]
                                        + QStringLiteral(" on jo käytössä vakionimisessä kentässä. Määritä kentälle muu nimi."),
                                 {}};
        // Case and outer spaces make no difference: "Ryhmä" and "ryhmä " are the same name. The
        // fault is reported on the earlier of the two rows.
        for (int toinen = 0; toinen < rivit.size(); ++toinen)
            if (toinen != r && nimi.compare(rivit[toinen].nimi.trimmed(), Qt::CaseInsensitive) == 0)
                return Nimivirhe{r, QStringLiteral("Kentännimi ") + nimi
                                        + QStringLiteral(" esiintyy useammmin kuin kerran. Määritä kentille eri nimet."),
                                 {}};
    }
    return std::nullopt;
}

// Replaces the last three characters, so the path must end in an extension of that length:
// "asiakas.mdb" with "bak" gives "asiakas.bak".
QString vaihdaPaate(const QString &polku, const QString &paate)
{
    return polku.left(polku.size() - 3) + paate;
}

// Starts from the standard names and not from those now in the table. A nameable column missing
// from rivit therefore gets its standard name back, and the caller has to pass along the names
// that are to stay.
void nimeaKentat(const QString &kortisto, const QString &taulu, const QList<NimettavaSarake> &rivit)
{
    QStringList nimet = asiakkaidenVakionimet();
    for (const NimettavaSarake &r : rivit)
        if (r.sarake >= 0 && r.sarake < nimet.size())
            nimet[r.sarake] = r.nimi.trimmed();
    // Checked before a file is opened, so a refused name leaves both the register and the earlier
    // backup as they were.
    if (const std::optional<Nimivirhe> virhe = tarkistaNimet(rivit))
        throw platform::VbError(3125, virhe->viesti);

    // The copy first, consistent even while another workstation writes; a failed copy stops here.
    {
        // The block closes this connection before the building starts.
        Database vanha = Database::open(kortisto);
        vanha.backupTo(vaihdaPaate(kortisto, QStringLiteral("bak")));
    }
    buildDatabaseFile(kortisto, [&](Database &uusi) {
        Database vanha = Database::open(kortisto, OpenMode::ReadOnly);
        const TableDef maaritys = vanha.TableDefs[taulu];
        // The loop below reads this many fields by number, so a table with fewer is refused before
        // anything is created in the new file.
        if (maaritys.Fields.Count() < kAsiakassarakkeita)
            throw platform::VbError(3265, QStringLiteral("Taulussa %1 on vain %2 kenttää.")
                                              .arg(maaritys.Name())
                                              .arg(maaritys.Fields.Count()));
        QStringList sarakkeet, lista;
        for (int i = 0; i < kAsiakassarakkeita; ++i) {
            // The name comes from the new list and the type from the old field in the same
            // position: a text column 18 renamed Myyjä becomes "[Myyjä] TEXT (255)".
            sarakkeet << u'[' + nimet[i] + QStringLiteral("] ") + sarakkeenTyyppi(maaritys.Fields[i].type);
            lista << u'[' + nimet[i] + u']';
        }
        uusi.Execute(QStringLiteral("CREATE TABLE [") + maaritys.Name() + QStringLiteral("] (") + sarakkeet.join(QStringLiteral(", "))
                     + u')');
        uusi.ExecuteEach(QStringLiteral("INSERT INTO [") + maaritys.Name() + QStringLiteral("] (") + lista.join(QStringLiteral(", "))
                             + QStringLiteral(") VALUES (") + kysymykset(kAsiakassarakkeita) + u')',
                         taulunRivit(vanha, taulu, kAsiakassarakkeita));
        // The payment terms table is optional. It is copied with its own field names and however
        // many fields it has, as the renaming concerns the customer table.
        if (vanha.TableDefs.Exists(QStringLiteral("Maksuehdot"))) {
            const TableDef ehdot = vanha.TableDefs[QStringLiteral("Maksuehdot")];
            QStringList ehtoSarakkeet, ehtoLista;
            for (int i = 0; i < ehdot.Fields.Count(); ++i) {
                const Field f = ehdot.Fields[i];
                ehtoSarakkeet << u'[' + f.name + QStringLiteral("] ") + sarakkeenTyyppi(f.type);
                ehtoLista << u'[' + f.name + u']';
            }
            uusi.Execute(QStringLiteral("CREATE TABLE Maksuehdot (") + ehtoSarakkeet.join(QStringLiteral(", ")) + u')');
            uusi.ExecuteEach(QStringLiteral("INSERT INTO Maksuehdot (") + ehtoLista.join(QStringLiteral(", "))
                                 + QStringLiteral(") VALUES (") + kysymykset(ehdot.Fields.Count()) + u')',
                             taulunRivit(vanha, QStringLiteral("Maksuehdot"), ehdot.Fields.Count()));
        }
        // The old file is closed before the callback returns, because it is the one the new file
        // replaces.
        vanha.Close();
        KoAstuote::LuoNumeroindeksi(uusi);
        // The hook may be unset. When set, it runs with the new file filled and indexed but the
        // building not yet finished.
        if (gNimeaminenKesken)
            gNimeaminenKesken();
    }, BuildMode::Replace);
}

}  // namespace KoTiedosto
