/*
 * Fills the ledger's list views by copying Reskontra rows into work tables, then computes the
 * columns a view adds with SQL updates there. A caller reads the settings, gets a work database
 * from luoNakymakanta, runs one filler on it and reads the result back with an order clause and
 * column sums. The fillers share column definition lists, and rows are copied by position, so
 * definitions and source lists must stay in step. Dates are kept as text, so rows are checked or
 * dropped with IsDate before CDate compares them. The last functions instead return statements
 * with bound values that read Reskontra directly.
 */
#include "ledger/ledger_views.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "foundation/money.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "company/ledger_settings.h"
#include "platform/core/VbError.h"
#include "report_engine/clipboard_output.h"

#include <QFile>
#include <QRegularExpression>

namespace RsNayta {

using platform::dao::Database;
using platform::dao::inClause;

// zYlipäiviä has to stay last: taytaAvoimet cuts the last name off before copying and computes
// that column afterwards.
const QStringList kAvoimetSarakkeet = {
    QStringLiteral("zLaskuntunniste TEXT (255)"),  QStringLiteral("zReskontratunniste TEXT (255)"),
    QStringLiteral("[zAsiakkaan nimi] TEXT (255)"), QStringLiteral("zAsiakasnumero TEXT (255)"),
    QStringLiteral("zLaskunnumero TEXT (255)"),     QStringLiteral("[zLaskun pvm] TEXT (255)"),
    QStringLiteral("zEräpäivä TEXT (255)"),         QStringLiteral("[zLaskutettu mk] DOUBLE"),
    QStringLiteral("[zAvoinna mk] DOUBLE"),         QStringLiteral("zYlipäiviä INTEGER")};

// zYlipäiviä sits at index 8, counted from 0, and taytaEraantyneet removes exactly that position
// from the copied columns. Adding or moving a column before it means changing that index and the
// source list too.
const QStringList kEraantyneetSarakkeet = {
    QStringLiteral("zLaskuntunniste TEXT (255)"),  QStringLiteral("zReskontratunniste TEXT (255)"),
    QStringLiteral("[zAsiakkaan nimi] TEXT (255)"), QStringLiteral("zAsiakasnumero TEXT (255)"),
    QStringLiteral("zLaskunnumero TEXT (255)"),     QStringLiteral("zEräpäivä TEXT (255)"),
    QStringLiteral("[zLaskutettu mk] DOUBLE"),      QStringLiteral("[zAvoinna mk] DOUBLE"),
    QStringLiteral("zYlipäiviä INTEGER"),           QStringLiteral("[zPeritty kertaa] TEXT (255)"),
    QStringLiteral("[zViimeisin perintäpäivä] TEXT (255)")};

// The first eleven columns are copied from the ledger; the last two, zYlipäiviä and [zKorko mk],
// are computed, and taytaMyohassaMaksetut cuts them off by position.
const QStringList kMaksetutSarakkeet = {
    QStringLiteral("zLaskuntunniste TEXT (255)"),  QStringLiteral("zReskontratunniste TEXT (255)"),
    QStringLiteral("[zAsiakkaan nimi] TEXT (255)"), QStringLiteral("zAsiakasnumero TEXT (255)"),
    QStringLiteral("zLaskunnumero TEXT (255)"),     QStringLiteral("zEräpäivä TEXT (255)"),
    QStringLiteral("[zLaskutettu mk] DOUBLE"),      QStringLiteral("zMaksupäivä TEXT (255)"),
    QStringLiteral("[zSuoritusta mk] DOUBLE"),      QStringLiteral("[zYlikorkoa mk] DOUBLE"),
    QStringLiteral("[zAvoinna mk] DOUBLE"),         QStringLiteral("zYlipäiviä INTEGER"),
    QStringLiteral("[zKorko mk] DOUBLE")};

// The order matches the source list in taytaSuoritukset, where index 6, [zMaksettu mk], gets a
// different source for advances.
const QStringList kSuorituksetSarakkeet = {
    QStringLiteral("zReskontratunniste TEXT (255)"), QStringLiteral("zTositenumero TEXT (255)"),
    QStringLiteral("zLaskunnumero TEXT (255)"),      QStringLiteral("[zAsiakkaan nimi] TEXT (255)"),
    QStringLiteral("[zLaskutettu mk] DOUBLE"),       QStringLiteral("zMaksupäivä TEXT (255)"),
    QStringLiteral("[zMaksettu mk] DOUBLE"),         QStringLiteral("[zSuoritusta mk] DOUBLE"),
    QStringLiteral("[zYlikorkoa mk] DOUBLE"),        QStringLiteral("[zKassa-alea mk] DOUBLE"),
    QStringLiteral("[zKpTili] TEXT (255)")};

// CDate can sort here because taytaMyohassaMaksetut has already deleted the rows whose payment
// date is no date.
const QString kMyohassaMaksetutLahde = QStringLiteral("SELECT * FROM [Myöhässä maksetut] ORDER BY CDate(zMaksupäivä)");

namespace {

// The column names of a table's definitions ("[zAvoinna mk] DOUBLE" gives "[zAvoinna mk]").
QStringList nimet(const QStringList &maaritykset)
{
    QStringList n;
    // A bracketed name may hold spaces, so it is cut at the closing bracket; a plain name ends at
    // its first space, as "zEräpäivä TEXT (255)" gives "zEräpäivä".
    for (const QString &m : maaritykset)
        n << m.left(m.startsWith(u'[') ? m.indexOf(u']') + 1 : m.indexOf(u' '));
    return n;
}

void luoTaulu(Database &kanta, const QString &taulu, const QStringList &sarakkeet)
{
    // The statement fails if the table already exists, so the fillers that call this need a work
    // file without their tables.
    kanta.Execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(taulu, sarakkeet.join(QStringLiteral(", "))));
}

// The copy of ledger rows into a view table: each source column into its z-named column.
void kopioi(Database &kanta, const QString &taulu, const QStringList &kohteet, const QStringList &lahteet,
            const QString &reskontra, const QString &ehto, const QVariantList &arvot)
{
    // Targets and sources pair up by position and must be equally long. The IN clause points the
    // SELECT at the ledger while the INSERT stays in the work database. The condition is pasted in
    // as SQL, so variable values belong in `arvot`, in the order of its question marks.
    kanta.Execute(QStringLiteral("INSERT INTO [%1] (%2) SELECT %3 FROM Reskontra%4 WHERE %5")
                      .arg(taulu, kohteet.join(QStringLiteral(", ")), lahteet.join(QStringLiteral(", ")),
                           inClause(reskontra), ehto),
                  arvot);
}

QDate paivaksi(const QString &teksti)
{
    // Accepts only day.month.year with a four-digit year; other text gives an invalid date, which
    // the callers test with isValid.
    return QDate::fromString(teksti.trimmed(), QStringLiteral("d.M.yyyy"));
}

int alkuluku(const QString &teksti)
{
    // Only digits at the start count: "14 pv" gives 14, while "pv 14", an empty text or a number
    // too large for an int gives 0.
    static const QRegularExpression luku(QStringLiteral("^\\s*(\\d+)"));
    const auto osuma = luku.match(teksti);
    return osuma.hasMatch() ? osuma.captured(1).toInt() : 0;
}

// Deletes the rows whose dates cannot be compared, then those paid outside the period.
void rajaaJaksoon(Database &kanta, const QString &taulu, const QStringList &paivat, const QString &alku,
                  const QString &loppu)
{
    // These deletions must come first, because CDate in the next statement cannot convert a text
    // that is no date. The list therefore has to include zMaksupäivä.
    for (const QString &p : paivat)
        kanta.Execute(QStringLiteral("DELETE FROM [%1] WHERE IsDate(%2) = False").arg(taulu, p));
    // Both end days are kept. If the start is later than the end, every date fails one of the two
    // tests and the table ends up empty.
    kanta.Execute(QStringLiteral("DELETE FROM [%1] WHERE CDate(zMaksupäivä) < CDate(?) OR CDate(zMaksupäivä) > CDate(?)")
                      .arg(taulu),
                  {alku, loppu});
}

void tarkistaJakso(const QString &alku, const QString &loppu)
{
    // Checks only that both ends are dates, not their order. The callers run it first, so a bad
    // period raises the error before a table is created or a statement built.
    if (!paivaksi(alku).isValid() || !paivaksi(loppu).isValid())
        throw platform::VbError(platform::err::TypeMismatch, QStringLiteral("Jakson alku tai loppu ei ole päivämäärä."));
}

}  // namespace

QStringList sarakkeidenNimet(const QStringList &maaritykset)
{
    return nimet(maaritykset);
}

QString yleisValString(const QString &teksti)
{
    return VareZevYht2::fe_IlmanValilyonteja(teksti).replace(u',', u'.');
}

Nakymaasetukset lueNakymaasetukset(bool korko)
{
    Nakymaasetukset s;
    // The date stays text because the fillers bind it into CDate(?); the check here keeps a bad
    // one from reaching those statements.
    s.kasittelypaiva = RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")).trimmed();
    if (!paivaksi(s.kasittelypaiva).isValid())
        throw platform::VbError(platform::err::TypeMismatch,
                                QStringLiteral("Käsittelypäivä \"%1\" ei ole päivämäärä.").arg(s.kasittelypaiva));
    // Without `korko` the rate and the grace days stay 0 and are not read, so a bad rate does not
    // stop views that show no interest.
    if (korko) {
        bool ok = false;
        // An empty rate also fails the conversion and raises the error, unlike the grace days,
        // where text without a leading number counts as 0.
        s.korkoprosentti = yleisValString(RsTiedosto::RsPerustieto(QStringLiteral("KORKOPROSENTTI"))).toDouble(&ok);
        if (!ok)
            throw platform::VbError(platform::err::TypeMismatch, QStringLiteral("Korkoprosentti ei ole luku."));
        s.toleranssi = alkuluku(RsTiedosto::RsPerustieto(QStringLiteral("ERÄPÄIVÄTOLERANSSI")));
    }
    return s;
}

QString nakymatiedosto(const QString &nimi)
{
    // Before the start-up has set the folder the private work folder is used all the same: a
    // relative name would land in whatever folder the process was started in.
    if (VareZevYht2::gTilapaisHakemisto.isEmpty())
        return VareZevYhteinen::fe_TempHakemisto() + nimi;
    // The name is appended without a separator, so the folder text must already end in one.
    return VareZevYht2::gTilapaisHakemisto + nimi;
}

Database luoNakymakanta(const QString &polku, const QString &taulu, const QStringList &sarakkeet, bool uudelleen)
{
    if (QFile::exists(polku)) {
        // The file is kept only if it already holds the named table. That table keeps the columns
        // it was created with, as `sarakkeet` is not compared with it. Otherwise the file is
        // closed, so that it can be removed, and made anew.
        if (uudelleen) {
            Database kanta = Database::openWorkFile(polku);
            if (!taulu.isEmpty() && kanta.TableDefs.Exists(taulu)) {
                kanta.Execute(QStringLiteral("DELETE FROM [%1]").arg(taulu));
                return kanta;
            }
            kanta.Close();
        }
        // A file that cannot be removed, for instance because it is still held open, stops the
        // build here instead of leaving old tables in the way of the new ones.
        if (!QFile::remove(polku))
            throw platform::VbError(platform::err::PermissionDenied,
                                    QStringLiteral("Työtiedostoa %1 ei voi poistaa.").arg(polku));
    }
    Database kanta = Database::createWorkFile(polku);
    if (!taulu.isEmpty())
        luoTaulu(kanta, taulu, sarakkeet);
    return kanta;
}

void taytaAvoimet(Database &kanta, const QString &reskontra, const Nakymaasetukset &s, bool nollasummaiset,
                  const std::optional<QString> &asiakas)
{
    // Unlike the other fillers, this one does not create its table: [Avoimet laskut] must already
    // exist and be empty, as luoNakymakanta leaves it when given the name.
    QString ehto = QStringLiteral("(Tila = '1' OR Tila = '2' OR Tila = '7')");
    QVariantList arvot;
    // A given customer turns the filter on even when `nollasummaiset` is true. A row whose open
    // amount is Null fails the comparison and drops out too.
    if (!nollasummaiset || asiakas)
        ehto += QStringLiteral(" AND [Avoinna mk] <> 0");
    if (asiakas) {
        ehto += QStringLiteral(" AND Asiakasnumero = ?");
        arvot << *asiakas;
    }
    QStringList kohteet = nimet(kAvoimetSarakkeet);
    kohteet.removeLast();
    kopioi(kanta, QStringLiteral("Avoimet laskut"), kohteet,
           {QStringLiteral("Laskuntunniste"), QStringLiteral("Reskontratunniste"), QStringLiteral("[Asiakkaan nimi]"),
            QStringLiteral("Asiakasnumero"), QStringLiteral("Laskunnumero"), QStringLiteral("[Laskun pvm]"),
            QStringLiteral("Eräpäivä"), QStringLiteral("[Laskutettu mk]"), QStringLiteral("[Avoinna mk]")},
           reskontra, ehto, arvot);
    // Due 1.3.2005 with processing date 11.3.2005 gives 10. Rows whose due date is no date are
    // skipped and keep Null.
    kanta.Execute(QStringLiteral("UPDATE [Avoimet laskut] SET zYlipäiviä = DateDiff('d', CDate(zEräpäivä), CDate(?)) "
                                 "WHERE IsDate(zEräpäivä)"),
                  {s.kasittelypaiva});
    // Invoices not yet due came out negative and are set to 0. Null is not below 0, so the rows
    // without a usable due date stay empty.
    kanta.Execute(QStringLiteral("UPDATE [Avoimet laskut] SET zYlipäiviä = 0 WHERE zYlipäiviä < 0"));
}

std::optional<QString> taytaEraantyneet(Database &kanta, const QString &reskontra, const Nakymaasetukset &s)
{
    const QString tyo = QStringLiteral("Avoimet laskut");
    // Both tables get the same columns because the later INSERT copies with SELECT * by position.
    // The work table shares its name with the main list's table, so this filler needs a work file
    // of its own.
    luoTaulu(kanta, tyo, kEraantyneetSarakkeet);
    const QStringList kohteet = nimet(kEraantyneetSarakkeet);
    QStringList ilmanPaivia = kohteet;
    ilmanPaivia.removeAt(8);
    kopioi(kanta, tyo, ilmanPaivia,
           {QStringLiteral("Laskuntunniste"), QStringLiteral("Reskontratunniste"), QStringLiteral("[Asiakkaan nimi]"),
            QStringLiteral("Asiakasnumero"), QStringLiteral("Laskunnumero"), QStringLiteral("Eräpäivä"),
            QStringLiteral("[Laskutettu mk]"), QStringLiteral("[Avoinna mk]"), QStringLiteral("[Monesko karhu]"),
            QStringLiteral("Karhupäivä")},
           reskontra, QStringLiteral("(Tila = '1' OR Tila = '2') AND [Avoinna mk] <> 0"), {});
    // Joining with '' turns Null into an empty text, so Null, empty and blank due dates are all
    // removed here. Done before the check below, so that a missing due date does not stop the
    // build.
    kanta.Execute(QStringLiteral("DELETE FROM [Avoimet laskut] WHERE Trim('' & zEräpäivä) = ''"));
    {
        // Reports one bad row at a time. On this return [Erääntyneet laskut] has not been created,
        // so the caller must look at the result before reading the table.
        auto huono = kanta.OpenRecordset(
            QStringLiteral("SELECT TOP 1 zEräpäivä, zReskontratunniste FROM [Avoimet laskut] WHERE IsDate(zEräpäivä) = False"),
            platform::dao::dbOpenSnapshot);
        if (!huono.Eof())
            return QStringLiteral("Epäkelpo eräpäivä \"%1\" rivillä, jonka reskontratunniste = %2\n"
                                  "Korjaa eräpäivä kaikkien reskontratapahtumien ikkunassa ja yritä uudelleen.")
                .arg(huono.Fields[0].Value().toString(), huono.Fields[1].Value().toString());
    }
    luoTaulu(kanta, QStringLiteral("Erääntyneet laskut"), kEraantyneetSarakkeet);
    // An invoice due on the processing date itself is not overdue, hence the strict comparison.
    // CDate can convert the remaining rows because the steps above removed or reported the others.
    kanta.Execute(QStringLiteral("INSERT INTO [Erääntyneet laskut] SELECT * FROM [Avoimet laskut] "
                                 "WHERE CDate(zEräpäivä) < CDate(?)"),
                  {s.kasittelypaiva});
    kanta.Execute(QStringLiteral("UPDATE [Erääntyneet laskut] SET zYlipäiviä = DateDiff('d', CDate(zEräpäivä), CDate(?))"),
                  {s.kasittelypaiva});
    return std::nullopt;
}

void taytaMyohassaMaksetut(Database &kanta, const QString &reskontra, const Nakymaasetukset &s, const QString &alku,
                           const QString &loppu, const std::optional<QString> &asiakas)
{
    // The settings must have been read with `korko` true; otherwise the rate is 0 and all interest
    // comes out as 0.
    tarkistaJakso(alku, loppu);
    const QString tyo = QStringLiteral("Maksetut");
    luoTaulu(kanta, tyo, kMaksetutSarakkeet);
    QStringList kohteet = nimet(kMaksetutSarakkeet);
    kohteet.removeLast();
    kohteet.removeLast();
    QString ehto = QStringLiteral("(Tila = '4' OR Tila = '3' OR Tila = '2')");
    QVariantList arvot;
    if (asiakas) {
        ehto += QStringLiteral(" AND Asiakasnumero = ?");
        arvot << *asiakas;
    }
    kopioi(kanta, tyo, kohteet,
           {QStringLiteral("Laskuntunniste"), QStringLiteral("Reskontratunniste"), QStringLiteral("[Asiakkaan nimi]"),
            QStringLiteral("Asiakasnumero"), QStringLiteral("Laskunnumero"), QStringLiteral("Eräpäivä"),
            QStringLiteral("[Laskutettu mk]"), QStringLiteral("[Viimeisin suorituspäivä]"),
            QStringLiteral("[Suoritusta mk]"), QStringLiteral("[Ylikorkoa mk]"), QStringLiteral("[Avoinna mk]")},
           reskontra, ehto, arvot);
    // Both date columns are checked, since the next step compares them with each other; a row
    // without a valid due date cannot be judged late.
    rajaaJaksoon(kanta, tyo, {QStringLiteral("zEräpäivä"), QStringLiteral("zMaksupäivä")}, alku, loppu);

    const QString taulu = QStringLiteral("Myöhässä maksetut");
    luoTaulu(kanta, taulu, kMaksetutSarakkeet);
    kanta.Execute(QStringLiteral("INSERT INTO [Myöhässä maksetut] SELECT * FROM Maksetut "
                                 "WHERE CDate(zEräpäivä) < CDate(zMaksupäivä)"));
    kanta.Execute(QStringLiteral("UPDATE [Myöhässä maksetut] SET zYlipäiviä = DateDiff('d', CDate(zEräpäivä), CDate(zMaksupäivä))"));
    // At a rate of 7.3, a payment of 1000 made 10 days late gives 7.3 * 1000 * 10 / 36500 = 2.00.
    // Nz makes a missing payment count as 0. The days must already be set by the statement above.
    kanta.Execute(QStringLiteral("UPDATE [Myöhässä maksetut] SET [zKorko mk] = ? * Nz([zSuoritusta mk], 0) * zYlipäiviä / 36500"),
                  {s.korkoprosentti});
    // With 7 grace days, a payment 7 days late bears no interest, while one 8 days late bears it
    // for all 8 days, not just the one beyond the grace.
    kanta.Execute(QStringLiteral("UPDATE [Myöhässä maksetut] SET [zKorko mk] = 0 WHERE [zKorko mk] < 0 OR zYlipäiviä <= ?"),
                  {s.toleranssi});
}

void taytaSuoritukset(Database &kanta, const QString &reskontra, const QString &alku, const QString &loppu,
                      const QString &asiakas, const std::optional<QString> &tili)
{
    tarkistaJakso(alku, loppu);
    QStringList maaritykset = kSuorituksetSarakkeet;
    // The extra column must be matched by the extra source added further down under the same
    // condition, or the two lists differ in length.
    if (!tili)
        maaritykset << QStringLiteral("zLaskuntunniste TEXT (255)");
    const QString taulu = QStringLiteral("Suoritukset");
    luoTaulu(kanta, taulu, maaritykset);

    QString rajaus;
    QVariantList arvot;
    // An account takes precedence over a customer when both are given. An account that is present
    // but empty still filters, whereas an empty customer means no restriction.
    if (tili) {
        rajaus = QStringLiteral(" AND Pankkitili = ?");
        arvot << *tili;
    } else if (!asiakas.isEmpty()) {
        rajaus = QStringLiteral(" AND Asiakasnumero = ?");
        arvot << asiakas;
    }
    const QStringList kohteet = nimet(maaritykset);
    QStringList lahteet = {QStringLiteral("Reskontratunniste"),       QStringLiteral("[Suorituksen tositenumero]"),
                           QStringLiteral("Laskunnumero"),            QStringLiteral("[Asiakkaan nimi]"),
                           QStringLiteral("[Laskutettu mk]"),         QStringLiteral("[Viimeisin suorituspäivä]"),
                           QStringLiteral("[Viimeisin suoritus mk]"), QStringLiteral("[Suoritusta mk]"),
                           QStringLiteral("[Ylikorkoa mk]"),          QStringLiteral("[Kassa-alea mk]"),
                           QStringLiteral("Pankkitili")};
    if (!tili)
        lahteet << QStringLiteral("Laskuntunniste");
    kopioi(kanta, taulu, kohteet, lahteet, reskontra, QStringLiteral("(Tila = '4' OR Tila = '3' OR Tila = '2')") + rajaus,
           arvot);
    // For advances the paid amount comes from the open amount with its sign turned: an open amount
    // of -250 shows as a payment of 250. The other sources, the restriction and its bound values
    // serve both copies.
    lahteet[6] = QStringLiteral("-1 * [Avoinna mk]");
    kopioi(kanta, taulu, kohteet, lahteet, reskontra,
           QStringLiteral("Tila = '7' AND [Laskutettu mk] IS NOT NULL") + rajaus, arvot);
    // Only the payment date is checked, so a payment stays even if its invoice has no valid due
    // date. Runs after both copies so that advances are limited to the period as well.
    rajaaJaksoon(kanta, taulu, {QStringLiteral("zMaksupäivä")}, alku, loppu);
}

QString avointenJarjestys()
{
    // Maps the stored field name to a fixed expression, so text from the settings file never
    // enters the SQL. Val sorts numbers held as text by value, 9 before 10, and CDate sorts dates
    // by time; customer numbers sort as text.
    static const QList<std::pair<QString, QString>> kJarjestykset = {
        {QStringLiteral("Laskuntunniste"), QStringLiteral("Val([zLaskuntunniste])")},
        {QStringLiteral("Reskontratunniste"), QStringLiteral("Val([zReskontratunniste])")},
        {QStringLiteral("Asiakkaan nimi"), QStringLiteral("[zAsiakkaan nimi]")},
        {QStringLiteral("Asiakasnumero"), QStringLiteral("zAsiakasnumero")},
        {QStringLiteral("Laskunnumero"), QStringLiteral("Val([zLaskunnumero])")},
        {QStringLiteral("Laskun pvm"), QStringLiteral("CDate([zLaskun pvm])")},
        {QStringLiteral("Eräpäivä"), QStringLiteral("CDate([zEräpäivä])")},
        {QStringLiteral("Laskutettu"), QStringLiteral("[zLaskutettu mk]")},
        {QStringLiteral("Avoinna"), QStringLiteral("[zAvoinna mk]")},
        {QStringLiteral("Ylipäiviä"), QStringLiteral("zYlipäiviä")}};
    const QString tiedosto = QmvAloitus::gTyoHakemisto + QStringLiteral("avjarj.oma");
    const QStringList arvot =
        VareZevYht2::fe_LueAsetukset(tiedosto, {QStringLiteral("lstKentta"), QStringLiteral("optLaskeva")});
    // Stays in force when the stored field matches no entry. The descending choice is applied to
    // this default as well.
    QString lauseke = QStringLiteral("CDate([zEräpäivä])");
    for (const auto &[kentta, jarjestys] : kJarjestykset)
        if (kentta == arvot.value(0))
            lauseke = jarjestys;
    const bool laskeva = arvot.value(1).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    return QStringLiteral("ORDER BY ") + lauseke + (laskeva ? QStringLiteral(" DESC") : QString());
}

bool nollasummaisetAvoimiin()
{
    const QString arvo = VareZevYht2::fe_LueAsetus(QmvAloitus::gTyoHakemisto + QStringLiteral("nollavoi.oma"), QString(),
                                                  QStringLiteral("chkNollasummaisetAvoimiinRuudulle"));
    // Any other text, an empty one or "-1" included, counts as no.
    return arvo == QLatin1String("1") || arvo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           arvo.compare(QLatin1String("Tosi"), Qt::CaseInsensitive) == 0;
}

QString kaytettavaJarjestys(Database &kanta, const QString &taulu, const QString &jarjestys)
{
    // Catches a column only when it stands in brackets inside CDate: "ORDER BY CDate([zEräpäivä])
    // DESC" gives "[zEräpäivä]". Clauses without such a part are returned unchanged.
    static const QRegularExpression paivajarjestys(QStringLiteral("CDate\\((\\[[^\\]]+\\])\\)"));
    const auto osuma = paivajarjestys.match(jarjestys);
    if (!osuma.hasMatch())
        return jarjestys;
    // One unconvertible date anywhere in the table is enough to drop the whole clause, DESC
    // included. Call this after the table is filled, since the answer depends on its rows.
    auto rs = kanta.OpenRecordset(
        QStringLiteral("SELECT TOP 1 * FROM [%1] WHERE IsDate(%2) = False").arg(taulu, osuma.captured(1)),
        platform::dao::dbOpenSnapshot);
    return rs.Eof() ? jarjestys : QString();
}

QStringList nakymanSummat(Database &kanta, const QString &taulu, const QStringList &sarakkeet)
{
    auto rs = kanta.OpenRecordset(QStringLiteral("SELECT %1 FROM [%2]").arg(sarakkeet.join(QStringLiteral(", ")), taulu),
                                  platform::dao::dbOpenSnapshot);
    std::vector<VareZevYht2::Raha> summat(size_t(sarakkeet.size()));
    // Tells an empty table, whose sums are shown blank, from rows that add up to zero, which show
    // a formatted zero.
    bool riveja = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        riveja = true;
        // Fields are read by position, which follows the SELECT list, so the sums come back in the
        // order of `sarakkeet`.
        for (int i = 0; i < sarakkeet.size(); ++i)
            summat[size_t(i)] += VareZevYht2::Raha::arvosta(rs.Fields[i].Value());
    }
    QStringList tekstit;
    for (const auto &summa : summat)
        tekstit << (riveja ? VareZevYht2::summaTekstina(summa.luku()) : QString());
    return tekstit;
}

QString nakymanSumma(Database &kanta, const QString &taulu, const QString &sarake)
{
    // Reads the whole table for one column; for several, one call to nakymanSummat saves the
    // repeated readings.
    return nakymanSummat(kanta, taulu, {sarake}).value(0);
}

Lahde kaikkiLahde()
{
    // Val compares the ids as numbers, so 10 comes before 9; as text, 9 would come first.
    return {QStringLiteral("SELECT * FROM Reskontra ORDER BY Val([Laskuntunniste]) DESC"), {}};
}

Lahde asiakkaanKaikkiLahde(const QString &asiakasnumero)
{
    return {QStringLiteral("SELECT * FROM Reskontra WHERE Asiakasnumero = ? ORDER BY Val([Laskuntunniste]) DESC"),
            {asiakasnumero}};
}

Lahde laskunTapahtumatLahde(const QString &laskuntunniste)
{
    return {QStringLiteral("SELECT * FROM Reskontra WHERE Laskuntunniste = ?"), {laskuntunniste}};
}

Lahde laskutetutLahde(const QString &alku, const QString &loppu, bool saldot, bool postiennakot)
{
    tarkistaJakso(alku, loppu);
    // IIf replaces an invoice date that is no date with Null before CDate sees the text, so such
    // an invoice falls outside the period instead of breaking the query.
    QString ehto = QStringLiteral("(Tila = '1' OR Tila = '2' OR Tila = '3') "
                                  "AND CDate(IIf(IsDate([Laskun pvm]), [Laskun pvm], Null)) BETWEEN CDate(?) AND CDate(?)");
    QVariantList arvot = {alku, loppu};
    if (postiennakot) {
        // The due date is compared as text, so only this exact spelling matches. Its value is
        // bound after the two period ends because its question mark comes last.
        ehto += QStringLiteral(" AND Eräpäivä = ?");
        arvot << QStringLiteral("31.12.2900");
    }
    // Rows are grouped by customer number alone; Max picks a single name when a customer's
    // invoices carry different spellings.
    if (saldot)
        return {QStringLiteral("SELECT Max([Asiakkaan nimi]) AS Asiakas, Asiakasnumero, Sum([Laskutettu mk]) AS Laskutettu "
                               "FROM Reskontra WHERE %1 GROUP BY Asiakasnumero ORDER BY Sum([Laskutettu mk]) DESC")
                    .arg(ehto),
                arvot};
    // Joining with '' gives Val a text even when the invoice number is Null; such rows sort as 0,
    // ahead of the positive numbers.
    return {QStringLiteral("SELECT [Asiakkaan nimi], Asiakasnumero, Laskunnumero, Viitenumero, [Laskun pvm], Eräpäivä, "
                           "[Laskutettu mk] FROM Reskontra WHERE %1 ORDER BY Val('' & [Laskunnumero])")
                .arg(ehto),
            arvot};
}

}  // namespace RsNayta
