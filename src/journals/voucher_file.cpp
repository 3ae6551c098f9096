/*
 * Writes a journal as a new database beside the target and swaps it in when it is complete.
 * kirjoita checks the path, takes the lock, creates the table and lets the caller's tayta add
 * rows, which collect in m_odottavat and go to the table in batches. Negative amounts are turned
 * at the end of the same transaction. A failure before or during the swap removes the new file and
 * is passed on to the caller.
 */
#include "journals/voucher_file.h"

#include "journals/aside_files.h"

#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/filelock.h"

#include <QFileInfo>

using platform::dao::Database;

namespace Paivakirja {

namespace {

// Rows written into the file at a time: the journal stays in memory only a batch at a time.
constexpr int kErakoko = 2000;

// The table as the bookkeeping program reads it. It opens the file with plain SQLite, so the text
// columns carry no collation of ours.
platform::dao::TableDef tositetaulu(Taulu taulu)
{
    using platform::dao::Field;
    platform::dao::TableDef t(taulunNimi(taulu), platform::dao::TextCollation::Binary);
    // The widths given here are repeated in lisaa, which cuts the texts to them; change both
    // together.
    const auto teksti = [&t](const char *nimi, int leveys) {
        t.Fields.Append(Field(QString::fromLatin1(nimi), platform::dao::dbText, leveys));
    };
    t.Fields.Append(Field(QStringLiteral("Tositenumero"), platform::dao::dbLong));
    teksti("Paivamaara", 11);
    teksti("Tositelaji", 8);
    teksti("Kustannuspaikka", 6);
    teksti("Laskunnumero", 8);
    teksti("Selite1", 30);
    teksti("Selite2", 30);
    teksti("Debet", 8);
    teksti("Kredit", 8);
    t.Fields.Append(Field(QStringLiteral("Summa"), platform::dao::dbDouble));
    teksti("Tunniste", 1);
    return t;
}

// Within kirjoita the steps lie inside its try block, so a hook that throws takes the same path as
// a real failure at that step.
void koe(const QString &vaihe)
{
    if (Tositetiedosto::koeKoukku)
        Tositetiedosto::koeKoukku(vaihe);
}

QVariant teksti(const std::optional<QString> &arvo, int leveys)
{
    return arvo ? QVariant(leikattu(*arvo, leveys)) : QVariant();
}

}  // namespace

// Both names have to start with pvk01_, the mark by which hylkayksenSyy knows a journal file.
QString taulunNimi(Taulu taulu)
{
    return taulu == Taulu::Laskutus ? QStringLiteral("pvk01_laskutuspäiväkirja")
                                    : QStringLiteral("pvk01_suorituspäiväkirja");
}

Tositerivi debetRivi(const QString &tili, VareZevYht2::Raha summa)
{
    Tositerivi r;
    r.debet = tili;
    r.summa = summa;
    return r;
}

Tositerivi kreditRivi(const QString &tili, VareZevYht2::Raha summa)
{
    Tositerivi r;
    r.kredit = tili;
    r.summa = summa;
    return r;
}

// The amount comes out non-negative: -5 becomes a debit of 5, 5 a credit of 5, and zero goes to
// credit.
Tositerivi merkinMukaan(const QString &tili, VareZevYht2::Raha v)
{
    return v < VareZevYht2::Raha() ? debetRivi(tili, -v) : kreditRivi(tili, v);
}

// The result is empty when the path may be written: nothing is there yet, or it is a database with
// at least one pvk01_ table.
QString Tositetiedosto::hylkayksenSyy(const QString &polku)
{
    const QString kieltaytyminen =
        QStringLiteral("Tiedosto %1 ei ole päiväkirjatiedosto, eikä sen paikalle kirjoiteta. "
                       "Anna päiväkirjalle toinen tiedostonimi.")
            .arg(polku);
    if (polku.trimmed().isEmpty())
        return QStringLiteral("Anna päiväkirjatiedoston nimi.");
    const QFileInfo info(polku);
    // exists follows a link, so a link to a missing file needs the second test; it then fails
    // isFile and is refused.
    if (!info.exists() && !info.isSymLink())
        return QString();
    if (!info.isFile())
        return kieltaytyminen;
    try {
        Database db = Database::open(polku, platform::dao::OpenMode::ReadOnly);
        for (const QString &nimi : db.TableDefs.Names()) {
            if (nimi.startsWith(QLatin1String("pvk01_"), Qt::CaseInsensitive))
                return QString();
        }
    } catch (const platform::VbError &) {
        // Not a database of ours: perus.oma, a text file, an old Jet file.
    }
    return kieltaytyminen;
}

bool Tositetiedosto::polkuKelpaa(const QString &polku, const QString &otsikko)
{
    const QString syy = hylkayksenSyy(polku);
    if (syy.isEmpty())
        return true;
    platform::forms::MsgBox(syy, platform::forms::vbExclamation, otsikko);
    return false;
}

Tositetiedosto::Tositetiedosto(Database &db, Taulu taulu) : m_db(db), m_taulu(taulu) {}

void Tositetiedosto::kirjoita(const QString &polku, Taulu taulu, const std::function<void(Tositetiedosto &)> &tayta,
                              const std::function<void()> &paikallaan, const QStringList &luettavat)
{
    if (const QString syy = hylkayksenSyy(polku); !syy.isEmpty())
        throw platform::VbError(platform::err::PathFileAccessError, syy);
    if (!QFileInfo(QFileInfo(polku).absolutePath()).isDir())
        throw platform::VbError(platform::err::NotValidPath,
                                QStringLiteral("Kansiota %1 ei löydy.").arg(QFileInfo(polku).absolutePath()));
    // One run at a time writes the file, on every workstation; under its lock whatever a killed run
    // left beside the file is no one's.
    const platform::text::FileLock lukko(polku);
    poistaKeskeytyneet(polku);
    // Everything is built under this second name, so the old journal stays as it was until the
    // replacement.
    const QString uusi = rinnakkainenNimi(polku);
    try {
        {
            Database db = Database::create(uusi);
            db.TableDefs.Append(tositetaulu(taulu));
            koe(QStringLiteral("taulu"));
            for (const QString &luettava : luettavat)
                db.AttachFile(luettava, Database::Attach::ReadOnly);
            Tositetiedosto t(db, taulu);
            db.BeginTrans();
            try {
                tayta(t);
                // Rows still waiting are written before the turn, which reaches only what is
                // already in the table.
                t.kirjoitaOdottavat();
                t.kaannaNegatiiviset();
                db.CommitTrans();
            } catch (...) {
                // The transaction may have ended before the exception arrives, so Rollback is
                // called only while one is open.
                if (db.transactionLevel() > 0)
                    db.Rollback();
                throw;
            }
            db.Close();
        }
        // Checked after Close and before the replacement, so a damaged file does not displace the
        // old journal.
        const QStringList pulmat = platform::dao::checkIntegrity(uusi);
        if (!pulmat.isEmpty())
            throw platform::VbError(3049, QStringLiteral("Päiväkirjatiedosto %1 ei ole eheä: %2").arg(polku, pulmat.first()));
        koe(QStringLiteral("valmis"));
        koe(QStringLiteral("korvaus"));
        platform::dao::replaceDatabaseFile(uusi, polku);
    } catch (...) {
        poistaRinnakkainen(uusi);
        throw;
    }
    // Runs outside the try, so a failure in it leaves the new file in place; the lock is still
    // held here.
    if (paikallaan)
        paikallaan();
}

void Tositetiedosto::lisaa(const Tositerivi &r)
{
    m_odottavat.append({r.tositenumero, teksti(r.paivamaara, 11), teksti(r.tositelaji, 8),
                        teksti(r.kustannuspaikka, 6), teksti(r.laskunnumero, 8), teksti(r.selite1, 30),
                        teksti(r.selite2, 30), leikattu(r.debet, 8), leikattu(r.kredit, 8), r.summa.luku(),
                        teksti(r.tunniste, 1)});
    // If nothing writes them earlier, 4500 rows go in as two batches of 2000 from here and 500
    // from the closing call in kirjoita.
    if (m_odottavat.size() >= kErakoko)
        kirjoitaOdottavat();
}

void Tositetiedosto::lisaa(const QList<Tositerivi> &rivit)
{
    for (const Tositerivi &r : rivit)
        lisaa(r);
}

// Waiting rows are written first so that a query through the returned database finds them.
Database &Tositetiedosto::tietokanta()
{
    kirjoitaOdottavat();
    return m_db;
}

void Tositetiedosto::kirjoitaOdottavat()
{
    if (m_odottavat.isEmpty())
        return;
    koe(QStringLiteral("rivit"));
    m_db.ExecuteEach(QStringLiteral("INSERT INTO [") + taulunNimi(m_taulu) +
                         QStringLiteral("] (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, "
                                        "Selite1, Selite2, Debet, Kredit, Summa, Tunniste) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     m_odottavat);
    m_odottavat.clear();
}

void Tositetiedosto::kaannaNegatiiviset()
{
    // The closing pass of every journal: a negative amount goes to the other side as positive.
    // SQLite reads the old values on the right of every assignment, so the texts swap.
    koe(QStringLiteral("käännös"));
    // A row with Debet 1910, Kredit 3000 and Summa -50 becomes Debet 3000, Kredit 1910 and Summa
    // 50.
    m_db.Execute(QStringLiteral("UPDATE [") + taulunNimi(m_taulu) +
                 QStringLiteral("] SET Debet = Kredit, Kredit = Debet, Summa = -Summa WHERE Summa < 0"));
}

}  // namespace Paivakirja
