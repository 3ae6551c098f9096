// The payment run's work tables and text files. Every value goes through bound parameters; the
// rows are copied in code from the run's work database.
#include "bank_files/ktl_reports.h"

#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_report_paper.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/screen.h"
#include "platform/shell/privatefolder.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QCoreApplication>
#include <QFile>

namespace RsKTL {

namespace {

using platform::dao::Database;
using VareZevYht2::Raha;

// Names this code in each trap of the reporting, so an error report shows which part of the run it
// came from.
const QString kModuuli = QStringLiteral("RsKTL");
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kKirjattujenVali = 2;
constexpr int kLoytymattomienVali = 1;
// A category line is built from these widths without gaps: caption, count and sum take 50 + 10 +
// 15 = 75 characters.
constexpr int kLuokanOtsikko = 50, kLuokanLkm = 10, kLuokanSumma = 15;

KTLraportinSarake teksti(const char *kentta, const char *lahde, const char *otsikko, double cm, int merkit)
{
    return {QString::fromUtf8(kentta), QString::fromUtf8(lahde), QString::fromUtf8(otsikko), cm, merkit, false, false};
}
KTLraportinSarake rahaa(const char *kentta, const char *lahde, const char *otsikko, double cm)
{
    return {QString::fromUtf8(kentta), QString::fromUtf8(lahde), QString::fromUtf8(otsikko), cm, 15, true, false};
}
// The source field is left empty because lahderivit picks it for each run: the payment date or the
// booking date, by the run's setting.
KTLraportinSarake paiva(double cm)
{
    return {QStringLiteral("zMaksupäivä"), QString(), QStringLiteral("Maksupäivä"), cm, 10, false, true};
}

// Each column becomes a field in list order, whatever its paper width; raha is tested before pvm.
// The not-found list starts as CREATE TABLE [TulostaKTLlöytymättömät] ([zAsiakas] TEXT (255),
// [zViitenumero] TEXT (255), [zMaksupäivä] DATETIME, and so on.
QString taulunLuonti(const QString &taulu, const QList<KTLraportinSarake> &sarakkeet)
{
    QStringList kentat;
    for (const KTLraportinSarake &s : sarakkeet)
        kentat << QStringLiteral("[") + s.kentta + (s.raha ? QStringLiteral("] DOUBLE")
                                                     : s.pvm  ? QStringLiteral("] DATETIME")
                                                              : QStringLiteral("] TEXT (255)"));
    return QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] (") + kentat.join(QStringLiteral(", ")) +
           QStringLiteral(")");
}

// The source rows of a table of the run's work database, each as the report columns' values.
QList<QVariantList> lahderivit(Database &db, const QString &taulu, const QList<KTLraportinSarake> &sarakkeet,
                               bool maksupaivana)
{
    QList<QVariantList> rivit;
    // A missing source table counts as one without rows, so the report's work table is still made,
    // only empty.
    if (!db.TableDefs.Exists(taulu))
        return rivit;
    auto rs = db.OpenRecordset(QStringLiteral("[") + taulu + QStringLiteral("]"), platform::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList rivi;
        for (const KTLraportinSarake &s : sarakkeet) {
            // A date column takes its source from the setting and ignores s.lahde; the values land
            // in zMaksupäivä and under its caption in both cases.
            const QString lahde = s.pvm ? (maksupaivana ? QStringLiteral("Maksupäivä") : QStringLiteral("Kirjauspäivä"))
                                        : s.lahde;
            rivi << rs.Fields[lahde].Value();
        }
        rivit << rivi;
    }
    return rivit;
}

// Makes the work database from nothing on each run: the old file is removed, the table created and
// the rows inserted. Each row in `rivit` must hold its values in the order of `sarakkeet`, since
// the INSERT binds them by position; lahderivit builds them so.
void luoTyotaulu(const QString &polku, const QString &taulu, const QList<KTLraportinSarake> &sarakkeet,
                 const QList<QVariantList> &rivit)
{
    // An old file that cannot be removed stops the reporting: the error reaches the trap in
    // TulostaKTLraportti, and no list is made from an earlier run's rows.
    if (QFile::exists(polku) && !QFile::remove(polku))
        throw platform::VbError(75, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi poistaa."));
    auto db = Database::createWorkFile(polku);
    db.Execute(taulunLuonti(taulu, sarakkeet));
    // Without rows the INSERT is skipped but the table already exists, so the readers that open it
    // by name find an empty list and not an error.
    if (!rivit.isEmpty()) {
        QStringList kentat, merkit;
        for (const KTLraportinSarake &s : sarakkeet) {
            kentat << QStringLiteral("[") + s.kentta + QStringLiteral("]");
            merkit << QStringLiteral("?");
        }
        // One transaction holds the whole batch, so the rows are committed together after the last
        // insert.
        platform::dao::WriteTransaction tx(db);
        db.ExecuteEach(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] (") + kentat.join(u',') +
                           QStringLiteral(") VALUES (") + merkit.join(u',') + QStringLiteral(")"),
                       rivit);
        tx.commit();
    }
    db.Close();
}

// A cell of the text files: a text longer than the width keeps its first characters (its last in
// a right-aligned column); an amount is never cut, its line grows instead.
QString solu(const QString &arvo, const KTLraportinSarake &s, int vali)
{
    // The blanks of `vali` come after the padded cell and are not part of its width. With width 15
    // and vali 2, the amount 12,50 becomes ten blanks, the five characters and two blanks, 17 in
    // all.
    QString t = arvo;
    if (t.size() > s.merkit && !s.raha)
        t = t.left(s.merkit);
    t = s.raha ? t.rightJustified(s.merkit) : t.leftJustified(s.merkit);
    return t + QString(vali, u' ');
}

// The rule is as long as a row whose cells all fit: the not-found list gives 15 + 20 + 10 + 15
// plus four gaps of 1 = 64, the booked list 193 plus fourteen gaps of 2 = 221.
QString viiva(const QList<KTLraportinSarake> &sarakkeet, int vali)
{
    int pituus = 0;
    for (const KTLraportinSarake &s : sarakkeet)
        pituus += s.merkit + vali;
    return QString(pituus, u'-');
}

// Captions, rows, rule and sums of a list; the rows' values greater than zero are also counted by
// category when `luokat` is given.
QString luettelonRungot(platform::dao::Recordset &rs, const QList<KTLraportinSarake> &sarakkeet, int vali,
                        QList<KTLsumma> *luokat)
{
    // The recordset is read from where it stands to its end and left there; a caller that needs
    // the rows again must move back first. Sums build up while the rows are written, so the sum
    // line and `luokat` are ready only after the loop.
    const QString rule = viiva(sarakkeet, vali);
    QString t = rule + kCrLf;
    for (const KTLraportinSarake &s : sarakkeet)
        t += solu(s.otsikko, s, vali);
    t += kCrLf + rule + kCrLf;
    QList<Raha> summat(sarakkeet.size());
    for (; !rs.Eof(); rs.MoveNext()) {
        for (int i = 0; i < sarakkeet.size(); ++i) {
            const KTLraportinSarake &s = sarakkeet[i];
            // The raw value goes to the sums and its text form only to the cell, so adding up
            // never depends on how an amount is written.
            const QVariant arvo = rs.Fields[s.kentta].Value();
            lisaaSummiin(s, arvo, summat[i], luokat);
            t += solu(raporttiArvo(arvo, s.raha, s.pvm), s, vali);
        }
        t += kCrLf;
    }
    t += rule + kCrLf;
    // Columns that are not amounts get a blank cell of full width, which keeps each sum under its
    // own column.
    for (int i = 0; i < sarakkeet.size(); ++i)
        t += solu(sarakkeet[i].raha ? summat[i].teksti() : QString(), sarakkeet[i], vali);
    return t + kCrLf;
}

void kirjoita(const QString &polku, const QString &teksti)
{
    platform::text::writeFileAtomic(polku, platform::text::encode(teksti, platform::text::Codec::Ansi));
}

// Blanks are inserted from the right, so positions further left stay valid: 1234567,50 becomes
// 1234 567,50 and then 1 234 567,50. The sign is taken off first and put back last; left in, the
// minus of -123,45 would count as a digit and give "- 123,45".
QString ryhmiteltyna(Raha summa)
{
    const QString t = Raha::senteista(summa.sentit() < 0 ? -summa.sentit() : summa.sentit()).teksti();
    const qsizetype pilkku = t.indexOf(u',');
    QString kokonaiset = t.left(pilkku);
    for (qsizetype i = kokonaiset.size() - 3; i > 0; i -= 3)
        kokonaiset.insert(i, u' ');
    return (summa.sentit() < 0 ? QStringLiteral("-") : QString()) + kokonaiset + t.mid(pilkku);
}

}  // namespace

// The order here is the order of the work table's fields, of the copied values and of the text
// file's columns, so a column is added or moved in this list alone. The two last columns have no
// paper width but still appear in the text file.
const QList<KTLraportinSarake> &kirjattujenSarakkeet()
{
    static const QList<KTLraportinSarake> s{
        teksti("zAsiakas", "Asiakas", "Asiakas", 1.5, 13),
        teksti("zLsno", "Laskunnumero", "Lsno", 1.0, 10),
        rahaa("zAvoinna", "Avoinna mk", "Avoin", 1.5),
        paiva(1.3),
        rahaa("zMaksettu", "Markkaa", "Maksettu", 1.5),
        rahaa("zSuoritusta", "Suoritusta mk", "Suoritusta", 1.5),
        rahaa("zKassaAle", "Kassa-aleksi mk", "K-ale", 0.9),
        rahaa("zKorko", "Ylikoroksi mk", "Korko", 0.9),
        rahaa("zPerintäkulu", "Perintäkuluksi mk", "Per.kulu", 0.9),
        rahaa("zEnsu", "Ensuksi mk", "Ensu", 1.5),
        rahaa("zAvoimeksi", "Avoimeksi mk", "Avoimeksi", 1.5),
        teksti("zViitenumero", "Viitenumero", "Viite", 3.3, 20),
        teksti("zKassaPvm", "Kassa-ale pvm", "KassaPvm", 0, 10),
        teksti("zEräpäivä", "Eräpäivä", "Eräpäivä", 0, 10),
    };
    return s;
}

// These are the columns of the printed and written list. The reason field is kept out of it and
// added only for the work table, since a further entry here would become a column of ktlrapo2.txt.
const QList<KTLraportinSarake> &loytymattomienSarakkeet()
{
    static const QList<KTLraportinSarake> s{
        teksti("zAsiakas", "Asiakas", "Asiakas", 3.5, 15),
        teksti("zViitenumero", "Viitenumero", "Viitenumero", 5, 20),
        paiva(2),
        rahaa("zMaksettu", "Markkaa", "Maksettu", 3),
    };
    return s;
}

// Each field name must match an amount column of kirjattujenSarakkeet exactly, or its category
// stays at zero. A category's position also ties it to its counter in the `luokat` lists, which
// must therefore be as long as this one.
const QList<KTLluokka> &ktlLuokat()
{
    static const QList<KTLluokka> l{
        {QStringLiteral("Reskontraan kirjattu suorituksia"), QStringLiteral("zMaksettu")},
        {QStringLiteral("- joista suorituksiksi kirjattu"), QStringLiteral("zSuoritusta")},
        {QStringLiteral("- kassa-alennuksia hyväksytty"), QStringLiteral("zKassaAle")},
        {QStringLiteral("- korkoja kirjattu"), QStringLiteral("zKorko")},
        {QStringLiteral("- ennakkosuorituksia kirjattu"), QStringLiteral("zEnsu")},
    };
    return l;
}

// A column's sum takes negative amounts too, while a category takes only those above zero.
// Interest of 5,00 and -2,00 gives the column 3,00 but the category one payment and 5,00. `luokat`
// may be null, as for the not-found list.
void lisaaSummiin(const KTLraportinSarake &s, const QVariant &arvo, Raha &sarakkeenSumma, QList<KTLsumma> *luokat)
{
    if (!s.raha || arvo.isNull())
        return;
    const Raha r = Raha::arvosta(arvo);
    sarakkeenSumma += r;
    for (int l = 0; luokat && l < ktlLuokat().size(); ++l)
        if (ktlLuokat()[l].kentta == s.kentta && r > Raha()) {
            ++(*luokat)[l].kpl;
            (*luokat)[l].summa += r;
        }
}

// TuhoaKTLapuDBt asks for this path and the next through the same functions, so a changed name or
// folder is followed by the deletion too.
QString ktlTulo1() { return platform::shell::privateWorkFolder() + QStringLiteral("/ktltulo1.tmp"); }
QString ktlTulo2() { return platform::shell::privateWorkFolder() + QStringLiteral("/ktltulo2.tmp"); }

QString kirjattujenOtsikko(bool camt)
{
    return camt ? QStringLiteral("Saapuvien viitemaksujen kirjausraportti myyntireskontraan")
                : QStringLiteral("Konekielisen tapahtumaluettelon kirjausraportti myyntireskontraan");
}

// Null is answered first, so an empty amount shows as a blank cell and not as zero. `raha` goes
// before `pvm` if both are set.
QString raporttiArvo(const QVariant &arvo, bool raha, bool pvm)
{
    if (arvo.isNull())
        return QString();
    if (raha)
        return Raha::arvosta(arvo).teksti();
    if (pvm) {
        const QDate d = VareZevYht2::pvmArvosta(arvo);
        // A value that cannot be read as a date is shown as it is stored, so that the row does not
        // lose it.
        return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : arvo.toString();
    }
    return arvo.toString();
}

QString luokanLkmTeksti(int kpl) { return QString::number(kpl) + QStringLiteral(" kpl"); }

// With the unit "euro", 1 234 567,50 euro takes 17 characters, more than 15, so the blanks are
// dropped and 1234567,50 euro fits exactly.
QString luokanSummaTeksti(Raha summa)
{
    const QString yksikko = QStringLiteral(" ") + VareZevYht2::fe_Rahayksikko();
    const QString t = ryhmiteltyna(summa) + yksikko;
    return t.size() <= kLuokanSumma ? t : summa.teksti() + yksikko;
}

// The caption is cut to its width so that the count and sum keep their places. The sum is only
// padded: a longer one makes the line longer but keeps its digits.
QString luokkarivi(const QString &otsikko, int kpl, Raha summa)
{
    return otsikko.left(kLuokanOtsikko).leftJustified(kLuokanOtsikko) +
           luokanLkmTeksti(kpl).right(kLuokanLkm).rightJustified(kLuokanLkm) +
           luokanSummaTeksti(summa).rightJustified(kLuokanSumma);
}

KTLsumma loytymattomienSumma()
{
    KTLsumma s;
    if (!QFile::exists(ktlTulo2()))
        return s;
    auto db = Database::openWorkFile(ktlTulo2());
    auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*), SUM([zMaksettu]) FROM [") + kLoytymattomatTyotaulu +
                                   QStringLiteral("]"),
                               platform::dao::dbOpenSnapshot);
    s.kpl = rs.Fields[0].Value().toInt();
    s.summa = Raha::arvosta(rs.Fields[1].Value());
    return s;
}

// luettelonRungot has to run before the category lines are written, because it fills `luokat` as
// it passes the rows. It also uses up `rs`, which is not read again here.
QString kirjattujenTeksti(platform::dao::Recordset &rs, bool camt, const QString &tiedosto, KTLsumma loytymattomat)
{
    QList<KTLsumma> luokat(ktlLuokat().size());
    QString t = kirjattujenOtsikko(camt) + kCrLf + QStringLiteral("Yritys: ") + QmvAloitus::gYrityksenNimi +
                QStringLiteral(" / Tiedosto: ") + tiedosto + kCrLf;
    t += luettelonRungot(rs, kirjattujenSarakkeet(), kKirjattujenVali, &luokat);
    t += kCrLf + kCrLf + kCrLf;
    for (int l = 0; l < luokat.size(); ++l)
        t += luokkarivi(ktlLuokat()[l].otsikko, luokat[l].kpl, luokat[l].summa) + kCrLf;
    // This line stands apart from the categories because its figures come from the other work
    // table, not from the rows listed above.
    t += kCrLf + luokkarivi(kLoytymattomienRivi, loytymattomat.kpl, loytymattomat.summa) + kCrLf;
    return t;
}

// The not-found work table also keeps each payment's reason, listed under the columns.
static const QList<KTLraportinSarake> &loytymattomienTyotaulunSarakkeet()
{
    // The paper width of 0 keeps the reason off the printed columns. The text is read back by
    // field name when the remarks are written.
    static const QList<KTLraportinSarake> s = loytymattomienSarakkeet() + QList<KTLraportinSarake>{
        teksti("zHuomautus", "Huomautus", "Syy", 0, 255)};
    return s;
}

// Reads the rows twice: luettelonRungot writes the columns, then a second pass collects the
// reasons, one line for each payment that has its own.
QString loytymattomienTeksti(platform::dao::Recordset &rs)
{
    QString t = kLoytymattomienOtsikko + kCrLf + luettelonRungot(rs, loytymattomienSarakkeet(), kLoytymattomienVali, nullptr);
    QStringList syyt;
    // The first pass left the recordset at its end, hence the MoveFirst. The Bof and Eof test
    // keeps that move away from an empty recordset, and the field test lets a table without
    // reasons be listed too.
    if (rs.Fields.Exists(QStringLiteral("zHuomautus")) && !(rs.Bof() && rs.Eof())) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // The list's title already gives the common reason; the others are named.
            const QString syy = rs.Fields["zHuomautus"].Value().toString().trimmed();
            if (syy.isEmpty() || syy == kEiAvointaLaskua)
                continue;
            const QString viite = rs.Fields["zViitenumero"].Value().toString().trimmed();
            syyt << (viite.isEmpty() ? QStringLiteral("(ei viitettä)") : viite) + QStringLiteral(": ") + syy;
        }
    }
    if (!syyt.isEmpty())
        t += kCrLf + QStringLiteral("Huomautukset:") + kCrLf + syyt.join(kCrLf) + kCrLf;
    return t;
}

// Reads everything from the run's database first, closes it, and then writes the two work tables.
// KTL is read twice, once for the columns of each list, so ktl[i], ohitetutLahde[i] and
// kirjatut[i] must mean the same payment; changing the order of any of them would put payments on
// the wrong list.
void rakennaKTLtyotaulut(const QList<KTLkirjattu> &kirjatut, bool maksupaivana)
{
    auto db = Database::openWorkFile(gKTLapuDB);
    const QList<QVariantList> ktl = lahderivit(db, QStringLiteral("KTL"), kirjattujenSarakkeet(), maksupaivana);
    QList<QVariantList> loytymattomat =
        lahderivit(db, QStringLiteral("Löytymättömät"), loytymattomienTyotaulunSarakkeet(), maksupaivana);
    // A payment the booking passed over is listed with the ones that found no invoice. KTL holds
    // the payments in the booking's order.
    const QList<QVariantList> ohitetutLahde =
        lahderivit(db, QStringLiteral("KTL"), loytymattomienTyotaulunSarakkeet(), maksupaivana);
    db.Close();
    QList<QVariantList> kirjatutRivit;
    for (int i = 0; i < ktl.size(); ++i) {
        // A row beyond the end of `kirjatut` counts as booked. If the second of three results is
        // Ohitettu, rows 0 and 2 go to the booked list, and row 1, in the not-found columns, goes
        // after the rows of [Löytymättömät].
        const bool ohitettu = i < kirjatut.size() && kirjatut[i].tulos == KTLkirjattu::Tulos::Ohitettu;
        if (ohitettu)
            loytymattomat << ohitetutLahde[i];
        else
            kirjatutRivit << ktl[i];
    }
    luoTyotaulu(ktlTulo1(), kKirjatutTyotaulu, kirjattujenSarakkeet(), kirjatutRivit);
    luoTyotaulu(ktlTulo2(), kLoytymattomatTyotaulu, loytymattomienTyotaulunSarakkeet(), loytymattomat);
}

void LevylleKirjatut(bool camt, const QString &tiedosto)
{
    VareZevYht2::trap({341, kModuuli, QStringLiteral("LevylleKirjatut")}, {}, [&] {
        // Read from the other work table before the booked one is opened, since the text needs
        // both: the rows here and this count and sum for its last line.
        const KTLsumma loytymattomat = loytymattomienSumma();
        if (loytymattomat.kpl > 0)
            QCoreApplication::processEvents();
        auto db = Database::openWorkFile(ktlTulo1());
        auto rs = db.OpenRecordset(QStringLiteral("[") + kKirjatutTyotaulu + QStringLiteral("]"), platform::dao::dbOpenSnapshot);
        kirjoita(QmvAloitus::gTyoHakemisto + QStringLiteral("ktlrapo.txt"), kirjattujenTeksti(rs, camt, tiedosto, loytymattomat));
    });
}

void LevylleLoytymattomat()
{
    VareZevYht2::trap({339, kModuuli, QStringLiteral("LevylleLoytymattomat")}, {}, [&] {
        const QString polku = QmvAloitus::gTyoHakemisto + QStringLiteral("ktlrapo2.txt");
        auto db = Database::openWorkFile(ktlTulo2());
        auto rs = db.OpenRecordset(QStringLiteral("[") + kLoytymattomatTyotaulu + QStringLiteral("]"),
                                   platform::dao::dbOpenSnapshot);
        // Ends without writing a file when there are no rows, so an existing ktlrapo2.txt means
        // that this run left payments unbooked.
        if (rs.Eof()) {
            // The list of an earlier run must not pass for this run's.
            if (QFile::exists(polku) && !QFile::remove(polku))
                throw platform::VbError(75, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi poistaa."));
            return;
        }
        kirjoita(polku, loytymattomienTeksti(rs));
    });
}

// Runs the reporting in its required order: the work tables first, then the text files and the
// paper lists, which read those tables.
void TulostaKTLraportti(const QList<KTLkirjattu> &kirjatut, const KTLvalinnat &valinnat)
{
    // The kind of run and the file name are copied at the start, so the text file and the paper
    // list carry the same title even if the globals change while window events are handled in
    // between.
    const bool camt = gCamtTila;
    const QString tiedosto = gKTLtiedosto;
    const bool rakennettu = VareZevYht2::trap({366, kModuuli, QStringLiteral("TulostaKTLraportti")}, {}, false, [&] {
        rakennaKTLtyotaulut(kirjatut, valinnat.maksupaivana);
        return true;
    });
    // Without fresh work tables nothing is listed, as the files could be missing or hold another
    // run's rows. The pointer is reset here because the caller may have left the hourglass on.
    if (!rakennettu) {
        platform::forms::setMousePointer(platform::forms::vbDefault);
        return;
    }
    // The two file writers trap their own errors, so a text file that cannot be written does not
    // keep the paper lists from being made.
    LevylleKirjatut(camt, tiedosto);
    LevylleLoytymattomat();
    PaperilleKirjatut(camt, tiedosto);
    PaperilleLoytymattomat();
}

}  // namespace RsKTL
