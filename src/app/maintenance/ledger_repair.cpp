/*
 * Repairs the ledger rows of one database and collects a report line for each correction.
 * KorjaaReskontra opens the database, starts the write transaction, reads the highest numbers in
 * use and then walks Reskontra and, where it exists, ALV-erittely. Both walks share one
 * SeuraavatVapaat, so a number given in the first table is not given again in the second, and one
 * Reskontrakorjaus, which gathers the lines and their count. The highest numbers must be read
 * before the walks, as they are counted up in memory from there.
 */
#include "app/maintenance/ledger_repair.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"

#include <QVariant>
#include <cmath>

namespace tietokantakorjaus {

namespace {

using namespace platform::dao;

// "Laskun pvm" must stay first: korjaaReskontranRivit compares with first() to tell the invoice
// date, the one date here that is replaced instead of being left NULL.
const QStringList kReskontranPaivamaarat = {
    QStringLiteral("Laskun pvm"),  QStringLiteral("Kassa-ale pvm"), QStringLiteral("Eräpäivä"),
    QStringLiteral("Viimeisin suorituspäivä"), QStringLiteral("Karhupäivä"), QStringLiteral("Trattapäivä"),
    QStringLiteral("Korkolaskutettu pvm")};

// The largest value (as Val reads it) of a SELECT Max(...), 0 when none.
qint64 suurinKaytossaOleva(Database &db, const QString &kysely)
{
    // Max over no rows still gives one row, whose value is Null, so the value has to be checked as
    // well as the row count.
    const QList<QVariantList> rivit = db.ReadRows(kysely, {}, 1);
    if (rivit.isEmpty() || rivit.first().isEmpty() || !rivit.first().first().isValid())
        return 0;
    return qint64(std::floor(rivit.first().first().toDouble()));
}

QString oikealtaTrimmattu(const QString &teksti)
{
    qsizetype n = teksti.size();
    while (n > 0 && teksti.at(n - 1) == u' ')
        --n;
    return teksti.left(n);
}

bool onPaivamaara(const QVariant &arvo)
{
    return VareZevYht2::pvmArvosta(arvo).isValid();
}

// A stored date that is no date: a text that is not a date, or blanks. The empty text stays in
// the ledger (`tyhjaKelpaa`); the old VAT breakdown counts it as a bad date.
bool virheellinenPaivamaara(const QVariant &arvo, bool tyhjaKelpaa)
{
    // NULL is a missing date, not a bad one. For the invoice date in Reskontra a separate check
    // catches it; in ALV-erittely it stays NULL.
    if (!arvo.isValid())
        return false;
    const QString teksti = arvo.toString();
    const QString trimmattu = oikealtaTrimmattu(teksti);
    if (!trimmattu.isEmpty())
        return !onPaivamaara(arvo);
    // Only blanks are left at this point. With tyhjaKelpaa true "" passes and "  " is bad; with
    // false both are bad.
    return !tyhjaKelpaa || !teksti.isEmpty();
}

QString virheellinenPvmRivi(const QString &alku, const QVariant &arvo, const QString &kentta)
{
    return alku + QStringLiteral(": Päivämäärä (") + arvo.toString() + QStringLiteral(") virheellinen kentässä ")
           + kentta;
}

// The next free values, each taken once: every row that lacks one gets a value of its own.
struct SeuraavatVapaat {
    // Each counter holds the highest value in use, not the next one, and is raised before it is
    // returned: with 1041 in use the first row gets "1042" and the second "1043".
    qint64 laskunnumero = 0;
    qint64 laskuntunniste = 0;
    qint64 reskontratunniste = 0;
    QString istunto;

    QString uusiLaskunnumero() { return QString::number(++laskunnumero); }
    QString uusiLaskuntunniste() { return QString::number(++laskuntunniste); }
    QString uusiReskontratunniste() { return QString::number(++reskontratunniste); }
};

SeuraavatVapaat suurimmatKaytossa(Database &db)
{
    SeuraavatVapaat s;
    const bool vanhaAlv = db.TableDefs.Exists(QStringLiteral("ALV-erittely"));
    // Receipts ("…K") are numbered apart from invoices.
    QStringList numerolliset = {QStringLiteral("Laskuotsikot"), QStringLiteral("Reskontra")};
    if (vanhaAlv)
        numerolliset << QStringLiteral("ALV-erittely");
    // The highest of the tables counts, as a number may occur in only one of them: 1041 in
    // Laskuotsikot and 1050 in Reskontra make 1051 the first new number. A receipt "2000K" does
    // not raise it.
    for (const QString &taulu : numerolliset)
        s.laskunnumero = qMax(s.laskunnumero,
                              suurinKaytossaOleva(db, QStringLiteral("SELECT Max(Val([Laskunnumero])) FROM [%1] "
                                                            "WHERE Right([Laskunnumero], 1) <> 'K'")
                                                 .arg(taulu)));
    // Ids are searched in the row tables too, so that a new id does not tie a ledger row to the
    // rows of some other invoice. A table the database lacks is skipped, as a query on it would
    // fail.
    for (const QString &taulu : {QStringLiteral("Reskontra"), QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"),
                                 QStringLiteral("ALV-erittely uusi"), QStringLiteral("ALV-erittely")}) {
        if (db.TableDefs.Exists(taulu))
            s.laskuntunniste = qMax(s.laskuntunniste,
                                    suurinKaytossaOleva(db, QStringLiteral("SELECT Max(Val([Laskuntunniste])) FROM [%1]").arg(taulu)));
    }
    s.reskontratunniste = suurinKaytossaOleva(db, QStringLiteral("SELECT Max(Val([Reskontratunniste])) FROM Reskontra"));
    s.istunto = VareZevYht2::nykyhetki().toString(QStringLiteral("d.M.yyyy H:mm:ss"));
    return s;
}

// One row's edit, begun at its first change.
class Muokkaus {
public:
    // Make a new one for each row: tallenna does not reset m_kesken, so an object carried over to
    // the next row would skip Edit there.
    explicit Muokkaus(Recordset &rs) : m_rs(rs) {}
    void aseta(const QString &kentta, const QVariant &arvo)
    {
        if (!m_kesken) {
            m_rs.Edit();
            m_kesken = true;
        }
        m_rs.Fields[kentta] = arvo;
    }
    void tallenna()
    {
        if (m_kesken)
            m_rs.Update();
    }

private:
    Recordset &m_rs;
    bool m_kesken = false;
};

void korjaaReskontranRivit(Database &db, SeuraavatVapaat &seuraavat, Reskontrakorjaus &k)
{
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra"), dbOpenDynaset);
    const auto rivi = [&k](const QString &teksti) {
        k.raportti << teksti;
        ++k.korjauksia;
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString alku = QStringLiteral("Reskontratunniste ") + rs.Fields["Reskontratunniste"].Value().toString();
        QVariant laskunPvm = rs.Fields["Laskun pvm"].Value();
        const bool ilmanNumeroa = rs.Fields["Laskunnumero"].isNull();
        const bool ilmanLaskuntunnistetta = rs.Fields["Laskuntunniste"].isNull();
        const bool ilmanReskontratunnistetta = rs.Fields["Reskontratunniste"].isNull();
        const bool ilmanIstuntoa = rs.Fields["Istunto"].isNull();
        QList<QPair<QString, QVariant>> paivamaarat;
        for (const QString &kentta : kReskontranPaivamaarat)
            paivamaarat.append({kentta, rs.Fields[kentta].Value()});

        Muokkaus muokkaus(rs);
        for (const auto &[kentta, arvo] : std::as_const(paivamaarat)) {
            if (!virheellinenPaivamaara(arvo, true))
                continue;
            rivi(virheellinenPvmRivi(alku, arvo, kentta));
            muokkaus.aseta(kentta, QVariant());
            // The local copy is emptied too, so that the check after the loop sees a missing date.
            // An invoice date "abc" thus gives two report lines and ends as 1.1.1980, while "abc"
            // in Eräpäivä gives one line and ends as NULL.
            if (kentta == kReskontranPaivamaarat.first())
                laskunPvm = QVariant();
        }
        if (!onPaivamaara(laskunPvm)) {
            rivi(alku + QStringLiteral(": Laskun pvm oli NULL"));
            muokkaus.aseta(QStringLiteral("Laskun pvm"), korvaavaLaskunPaivamaara());
        }
        if (ilmanNumeroa) {
            rivi(alku + QStringLiteral(":Laskunnumero NULL"));
            muokkaus.aseta(QStringLiteral("Laskunnumero"), seuraavat.uusiLaskunnumero());
        }
        if (ilmanLaskuntunnistetta) {
            rivi(alku + QStringLiteral(":Laskuntunniste NULL"));
            muokkaus.aseta(QStringLiteral("Laskuntunniste"), seuraavat.uusiLaskuntunniste());
        }
        if (ilmanReskontratunnistetta) {
            rivi(alku + QStringLiteral(":Reskontratunniste NULL"));
            muokkaus.aseta(QStringLiteral("Reskontratunniste"), seuraavat.uusiReskontratunniste());
        }
        if (ilmanIstuntoa) {
            rivi(alku + QStringLiteral(":istunto NULL"));
            muokkaus.aseta(QStringLiteral("Istunto"), seuraavat.istunto);
        }
        muokkaus.tallenna();
    }
    rs.Close();
}

// Unlike in Reskontra, a bad date is replaced at once, with one report line and no NULL in
// between.
void korjaaVanhaAlvErittely(Database &db, SeuraavatVapaat &seuraavat, Reskontrakorjaus &k)
{
    const QString taulu = QStringLiteral("ALV-erittely");
    if (!db.TableDefs.Exists(taulu))
        return;
    // Added whenever the table exists, even if its rows are in order, and not counted as a
    // correction.
    k.raportti << QStringLiteral("---- ALV-Erittely: ----");
    // The date field is found by its position, fourth in the table; its name is fetched for the
    // report and for the write.
    const QString pvmKentta = db.TableDefs[taulu].Fields[3].name;
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [ALV-erittely]"), dbOpenDynaset);
    const auto rivi = [&k](const QString &teksti) {
        k.raportti << teksti;
        ++k.korjauksia;
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString alku = QStringLiteral("Laskuntunniste ") + rs.Fields["Laskuntunniste"].Value().toString();
        const QVariant pvm = rs.Fields[3].Value();
        const bool ilmanNumeroa = rs.Fields["Laskunnumero"].isNull();
        const bool ilmanTunnistetta = rs.Fields["Laskuntunniste"].isNull();
        Muokkaus muokkaus(rs);
        if (virheellinenPaivamaara(pvm, false)) {
            rivi(virheellinenPvmRivi(alku, pvm, pvmKentta));
            muokkaus.aseta(pvmKentta, korvaavaLaskunPaivamaara());
        }
        if (ilmanNumeroa) {
            rivi(alku + QStringLiteral(": Laskunnumero NULL"));
            muokkaus.aseta(QStringLiteral("Laskunnumero"), seuraavat.uusiLaskunnumero());
        }
        if (ilmanTunnistetta) {
            rivi(alku + QStringLiteral(": Laskuntunniste NULL"));
            muokkaus.aseta(QStringLiteral("Laskuntunniste"), seuraavat.uusiLaskuntunniste());
        }
        muokkaus.tallenna();
    }
    rs.Close();
}

}  // namespace

QString korvaavaLaskunPaivamaara()
{
    return QStringLiteral("1.1.1980");
}

QString reskontrakorjauksenRaportti()
{
    // Joined without a separator, so gTyoHakemisto has to end with one.
    return QmvAloitus::gTyoHakemisto + QStringLiteral("~reskvir.tmp");
}

Reskontrakorjaus KorjaaReskontra(const QString &polku)
{
    Reskontrakorjaus k;
    const QDateTime nyt = VareZevYht2::nykyhetki();
    k.raportti << QStringLiteral("TARKISTUSRAPORTTI ") + VareZevYht2::pvmTekstina(nyt.date()) + u' '
                      + nyt.time().toString(QStringLiteral("H:mm:ss"))
               << QString() << QStringLiteral("Tietokanta = ") + polku << QString()
               << QStringLiteral("Reskontrasta löytynyt seuraavat päivämäärävirheet, jotka korjattu:")
               << QString(66, u'-');

    Database db = Database::open(polku);
    // Declared after db, so on an exception it is destroyed first, before the database object.
    // Both walks come before the commit, so an error in either of them means that nothing is
    // committed.
    WriteTransaction tx(db);
    SeuraavatVapaat seuraavat = suurimmatKaytossa(db);
    korjaaReskontranRivit(db, seuraavat, k);
    korjaaVanhaAlvErittely(db, seuraavat, k);
    tx.commit();
    db.Close();

    // Decided by the count and not by the lines: the heading, and perhaps the title of the
    // ALV-erittely part, are in the report already.
    if (k.korjauksia == 0) {
        k.raportti.clear();
        return k;
    }
    k.raportti << QString() << QStringLiteral("Rivin alussa oleva numero (esim 48:) on reskontratunniste,")
               << QStringLiteral("jonka perusteella löydät tapahtuman reskontran valinnalla")
               << QStringLiteral("Näytä|KaikkiReskontratapahtumat");
    return k;
}

}  // namespace tietokantakorjaus
