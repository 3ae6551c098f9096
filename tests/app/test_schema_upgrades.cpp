// Schema upgrades of invoicing databases and customer registers written by older versions.
#include "company/company_fixture.h"

#include "company/company_settings.h"
#include "app/maintenance/schema_upgrades.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "registers/register_databases.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using platform::dao::Database;
using namespace platform::forms;

namespace {

// Bars separate the items, and each item later becomes one column definition. The literals hold
// Finnish letters, hence fromUtf8.
QStringList split(const char *text)
{
    return QString::fromUtf8(text).split(u'|');
}

// Column definitions of the tables as the current version makes them.
const QStringList kOtsikot = split(
    "Istunto TEXT (255)|Laskuntunniste TEXT (255)|Laskunnumero TEXT (255)|Päivämäärä TEXT (255)|"
    "Asiakasnumero TEXT (255)|Laskutusnimi TEXT (255)|Laskutuslisänimi TEXT (255)|Laskutusosoite TEXT (255)|"
    "Laskutuspaikka TEXT (255)|Laskutuspuhelin TEXT (255)|Toimitusasno TEXT (255)|Toimitusnimi TEXT (255)|"
    "Toimituslisänimi TEXT (255)|Toimitusosoite TEXT (255)|Toimituspaikka TEXT (255)|Toimituspuhelin TEXT (255)|"
    "Maksuehto TEXT (255)|Eräpäivä TEXT (255)|Viitenumero TEXT (255)|Huomautusaika TEXT (255)|Viivekorko TEXT (255)|"
    "Viitteenne TEXT (255)|Viitteemme TEXT (255)|Toimitus TEXT (255)|[Ale %] DOUBLE|[Ale mk] DOUBLE|Loppusumma DOUBLE|"
    "Lisätieto1 TEXT (255)|Lisätieto2 TEXT (255)|Lisätieto3 TEXT (255)|Lisätieto4 TEXT (255)|Lisätieto5 TEXT (255)|"
    "Lisätieto6 TEXT (255)");
// Twenty columns. The old layout in these tests is the first nineteen, up to [kp-tili], so an
// upgrade has to add [Järjestys].
const QStringList kRivit = split(
    "Istunto TEXT (255)|Laskuntunniste TEXT (255)|Laskunnumero TEXT (255)|Päivämäärä TEXT (255)|"
    "Asiakasnumero TEXT (255)|Tuotenumero TEXT (255)|Tuoteryhmä TEXT (255)|Nimike TEXT (255)|Määrä DOUBLE|"
    "Yksikkö TEXT (255)|[a-hinta] DOUBLE|[yhteensä mk] DOUBLE|[ale %] DOUBLE|[ale mk] DOUBLE|[netto mk] DOUBLE|"
    "[alv %] DOUBLE|[alv mk] DOUBLE|[brutto mk] DOUBLE|[kp-tili] TEXT (255)|[Järjestys] TEXT (255)");
// Forty-seven columns; the tests cut older layouts from the front. The first 13 end at Koodirivi,
// and the first 46 lack only eLaskuVaiSuoramaksu. Reordering the list would change what those cuts
// mean.
const QStringList kAsiakkaat = split(
    "Nimi TEXT (255)|Lisänimi TEXT (255)|Osoite TEXT (255)|Paikka TEXT (255)|Puhelin TEXT (255)|Numero TEXT (255)|"
    "Maksuehto TEXT (255)|Alennus DOUBLE|[Ostanut kpl] DOUBLE|[Ostanut mk] DOUBLE|Laskutusosoite TEXT (255)|"
    "Toimitusosoite TEXT (255)|Koodirivi TEXT (255)|Sähköposti TEXT (255)|Matkapuhelin TEXT (255)|Voip TEXT (255)|"
    "Fax TEXT (255)|Kotisivut TEXT (255)|Yhteyshenkilö1 TEXT (255)|Lisätieto1 TEXT (255)|Yhteyshenkilö2 TEXT (255)|"
    "Lisätieto2 TEXT (255)|Käyntiosoite TEXT (255)|[Y-tunnus] TEXT (255)|Tilinumero TEXT (255)|"
    "Verkkolaskuosoite TEXT (255)|Maa TEXT (255)|Perus TEXT (255)|Yksiköt TEXT (255)|Ryhmä TEXT (255)|"
    "Osasto TEXT (255)|Selite1 TEXT (255)|Selite2 TEXT (255)|Selite3 TEXT (255)|Selite4 TEXT (255)|"
    "Selite5 TEXT (255)|Selite6 TEXT (255)|Selite7 TEXT (255)|Selite8 TEXT (255)|Selite9 TEXT (255)|"
    "Selite10 TEXT (255)|Muistio1 MEMO|Muistio2 MEMO|Muistio3 MEMO|Muistio4 MEMO|Muistio5 MEMO|"
    "eLaskuVaiSuoramaksu TEXT (255)");

// The table name is bracketed here, because names such as "ALV-erittely uusi" hold a hyphen and a
// space; column definitions bring their own brackets where they need them. No index is made, which
// the index tests rely on.
void createTable(Database &db, const QString &table, const QStringList &columns)
{
    db.Execute(QStringLiteral("CREATE TABLE [") + table + QStringLiteral("] (") + columns.join(QStringLiteral(", ")) + u')');
}

// Twenty-six columns: four that identify the invoice, Sarake1 to Sarake21 and the gross sum.
QStringList oldAlvColumns()
{
    QStringList c = split("Laskuntunniste TEXT (255)|Laskunnumero TEXT (255)|Asiakasnumero TEXT (255)|Päivämäärä TEXT (255)");
    for (int i = 1; i <= 21; ++i)
        c << QStringLiteral("Sarake%1 DOUBLE").arg(i);
    c << QStringLiteral("[Yhteensä: brutto] DOUBLE");
    return c;
}

// Opens the whole table as a snapshot and takes its RecordCount, without moving to the last row
// first.
int count(Database &db, const QString &table)
{
    return db.OpenRecordset(QStringLiteral("[") + table + u']', platform::dao::dbOpenSnapshot).RecordCount();
}

// Field names in table order; the tests rely on that order when they look at last().
QStringList names(Database &db, const QString &table)
{
    return db.TableDefs[table].Fields.Names();
}

// Writes files of old layouts into the company folder, for the upgrades in KoMuokkaa to bring up
// to date. An invoicing database is handed over through the global gLaskutustietokanta, a register
// through the company's settings. The tests then read the files back: row counts and field names
// for an upgrade, raw bytes where nothing may change.
class SchemaUpgrades : public CompanyFixture {
protected:
    // An invoicing database of an older version: a 27-field Laskuotsikot, Tuoterivit ending in
    // [kp-tili], the per-invoice ALV-erittely and the ledger, with rows in each.
    void makeOldDatabase(const QString &path, bool orders = false, bool extraLedgerField = false)
    {
        Database db = Database::create(path);
        // The first 27 header columns end at Loppusumma, so Lisätieto1 to Lisätieto6 are missing.
        createTable(db, QStringLiteral("Laskuotsikot"), kOtsikot.mid(0, 27));
        createTable(db, QStringLiteral("Tuoterivit"), kRivit.mid(0, 19));
        createTable(db, QStringLiteral("ALV-erittely"), oldAlvColumns());
        // The extra field has no counterpart in the current ledger, which makes the copying of
        // this table fail when a test asks for that.
        createTable(db, QStringLiteral("Reskontra"),
                    extraLedgerField ? QStringList{"Laskuntunniste TEXT (255)", "Tila TEXT (255)", "Ylimääräinen TEXT (255)"}
                                     : QStringList{"Laskuntunniste TEXT (255)", "Tila TEXT (255)"});
        // Invoice i gets the number 1000 + i and the sum 100.5 * i, so invoice 2 is number 1002
        // with 201.0. With two lines each, Tuoterivit ends up with six rows.
        for (int i = 1; i <= 3; ++i) {
            const QString id = QString::number(i);
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Laskutusnimi, Loppusumma) "
                                      "VALUES (?, ?, ?, ?)"),
                       {id, QString::number(1000 + i), QStringLiteral("Asiakas %1 Oy").arg(i), 100.5 * i});
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Tila) VALUES (?, '1')"), {id});
            db.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste, [Yhteensä: brutto]) VALUES (?, ?)"),
                       {id, 124.0});
            for (int r = 0; r < 2; ++r)
                db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Nimike, [kp-tili]) VALUES (?, ?, '3000')"),
                           {id, QStringLiteral("Rivi %1").arg(r)});
        }
        if (orders) {
            // The order header has the current columns plus Vaihe, put in as the third, between
            // Laskuntunniste and Laskunnumero. Its line table is of the old kind with nineteen
            // columns.
            QStringList header = kOtsikot;
            header.insert(2, QStringLiteral("Vaihe TEXT (255)"));
            createTable(db, QStringLiteral("Tilausotsikot"), header);
            createTable(db, QStringLiteral("Tilausrivit"), kRivit.mid(0, 19));
            db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste) VALUES ('7')"));
            db.Execute(QStringLiteral("INSERT INTO Tilausrivit (Laskuntunniste, Nimike) VALUES ('7', 'Tilattu rivi')"));
        }
        // Closed so that the bytes a test reads next are the finished file.
        db.Close();
    }

    // Safety copies and work files both end in .tmp, so a test that wants the copy alone has to
    // filter further by name.
    QStringList tmpFiles(const QString &folder) const
    {
        return QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files);
    }

    void writeSettings(const QString &asiakkaat)
    {
        // The upgrade takes no path, so the register to start from is named in the settings file
        // under ASIAKKAAT.
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Testiyritys Oy")},
                                            {QStringLiteral("ASIAKKAAT"), asiakkaat}});
    }

    // A product register made before the index by number: two cards share number 100.
    void makeProductRegister(const QString &path)
    {
        Database db = Database::create(path);
        createTable(db, QStringLiteral("Tuotteet"), {"Tuotenumero TEXT (255)", "Nimike TEXT (255)"});
        for (const char *nimike : {"Eka", "Toka"})
            db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike) VALUES ('100', ?)"),
                       {QString::fromUtf8(nimike)});
        // Confirms the starting state: a register that already had the index would make the tests
        // pass without proving anything.
        EXPECT_TRUE(KoAstuote::TuotenumeroindeksiPuuttuu(db));
    }

    void writeProductSetting(const QString &tuotteet)
    {
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Testiyritys Oy")},
                                            {QStringLiteral("TUOTTEET"), tuotteet}});
    }

    // Read-only to this process: by its mode, and for the super-user by the immutable flag. False
    // when that cannot be set.
    static bool readOnlyForEveryone(const QString &path)
    {
        // Write permission is taken from the mode first. That is enough for an ordinary user; the
        // super-user passes over mode bits, which is why the flag is needed when the effective
        // user id is 0.
        if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
            return false;
        if (::geteuid() != 0)
            return true;
        return immutable(path, true);
    }
    static void writableAgain(const QString &path)
    {
        // The flag goes first: an immutable file refuses a change of its permissions, even from
        // the super-user.
        if (::geteuid() == 0)
            immutable(path, false);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Sets or clears the one flag and keeps the file's other flags as read. Gives false when the
    // file cannot be opened, when the file system does not support the flags or when the process
    // may not change them; the read-only test is then skipped.
    static bool immutable(const QString &path, bool on)
    {
        // Reading access is enough for these ioctl calls, and the file has no write permission by
        // now.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // Skipped when the flags could not be read; otherwise the zero that flags started from
        // would wipe out the file's real ones.
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    // Only Nimi and Numero are filled, so the given columns must include both. Row 2 becomes
    // Asiakas 2 with the number 1002, which later queries look for.
    void makeRegister(const QString &path, const QStringList &columns, int rows)
    {
        Database db = Database::create(path);
        createTable(db, QStringLiteral("Asiakkaat"), columns);
        for (int i = 1; i <= rows; ++i)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero) VALUES (?, ?)"),
                       {QStringLiteral("Asiakas %1").arg(i), QString::number(1000 + i)});
        db.Close();
    }
};

TEST_F(SchemaUpgrades, OldInvoicingDatabaseIsRebuiltKeepingEveryRow)
{
    // An apostrophe in the file name must not break the copy statements.
    const QString path = company + QStringLiteral("vanha'kausi.qas");
    makeOldDatabase(path);
    // The old bytes are kept to prove later that the safety copy is the file as it was before the
    // upgrade.
    const QByteArray before = readBytes(path);
    QmvAloitus::gLaskutustietokanta = path;

    EXPECT_TRUE(KoMuokkaa::LisaaKentatOtsikoihin());

    Database db = Database::open(path);
    // The per-invoice ALV-erittely is gone and "ALV-erittely uusi" stands in its place, empty: the
    // old tax rows are not carried over, unlike the rows of the other three tables.
    EXPECT_EQ(db.TableDefs.Names(), QStringList({"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra"}));
    EXPECT_EQ(names(db, QStringLiteral("Laskuotsikot")).size(), 33);
    EXPECT_EQ(names(db, QStringLiteral("Laskuotsikot")).last(), QStringLiteral("Lisätieto6"));
    EXPECT_EQ(names(db, QStringLiteral("Tuoterivit")).size(), 20);
    EXPECT_EQ(names(db, QStringLiteral("Tuoterivit")).last(), QStringLiteral("Järjestys"));
    EXPECT_EQ(count(db, QStringLiteral("Laskuotsikot")), 3);
    EXPECT_EQ(count(db, QStringLiteral("Tuoterivit")), 6);
    EXPECT_EQ(count(db, QStringLiteral("Reskontra")), 3);
    EXPECT_EQ(count(db, QStringLiteral("ALV-erittely uusi")), 0);

    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot WHERE Laskuntunniste = '2'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields["Laskutusnimi"].Value().toString(), QStringLiteral("Asiakas 2 Oy"));
    EXPECT_DOUBLE_EQ(rs.Fields["Loppusumma"].Value().toDouble(), 201.0);
    // Added columns hold null in old rows, not an empty string.
    EXPECT_TRUE(rs.Fields["Lisätieto1"].isNull());
    EXPECT_TRUE(rs.Fields["Lisätieto6"].isNull());
    db.Close();

    // The safety copy lies beside the database and holds the old file.
    const QStringList copies = tmpFiles(company).filter(QRegularExpression(QStringLiteral("^\\d{14}-\\d+-\\d{2}-\\d{2}-\\d{3}\\.tmp$")));
    // The pattern of fourteen digits and four further digit groups picks out the safety copy, so a
    // work file with the same ending is not counted.
    ASSERT_EQ(copies.size(), 1) << tmpFiles(company).join(u' ').toStdString();
    EXPECT_EQ(readBytes(company + copies.first()), before);

    // Now current: a second opening changes nothing.
    const QByteArray upgraded = readBytes(path);
    EXPECT_TRUE(KoMuokkaa::LisaaKentatOtsikoihin());
    EXPECT_EQ(readBytes(path), upgraded);
    // Still the single copy from the first run: a database found current is not copied again.
    EXPECT_EQ(tmpFiles(company).filter(QRegularExpression(QStringLiteral("^\\d{14}"))).size(), 1);
}

TEST_F(SchemaUpgrades, OrderTablesAreRebuiltOnlyWhenTheOldDatabaseHasThem)
{
    const QString path = company + QStringLiteral("tilaukset.qas");
    // Asks for the order tables too; the delivery tables stay absent, so the test can tell that
    // the upgrade does not create what the old file lacked.
    makeOldDatabase(path, true);
    QmvAloitus::gLaskutustietokanta = path;
    EXPECT_TRUE(KoMuokkaa::LisaaKentatOtsikoihin());

    Database db = Database::open(path);
    EXPECT_TRUE(db.TableDefs.Exists(QStringLiteral("Tilausotsikot")));
    EXPECT_FALSE(db.TableDefs.Exists(QStringLiteral("Laheteotsikot")));
    EXPECT_EQ(names(db, QStringLiteral("Tilausrivit")).last(), QStringLiteral("Järjestys"));
    EXPECT_EQ(count(db, QStringLiteral("Tilausotsikot")), 1);
    EXPECT_EQ(count(db, QStringLiteral("Tilausrivit")), 1);
}

TEST_F(SchemaUpgrades, CurrentDatabaseIsNeitherChangedNorCopied)
{
    const QString path = company + QStringLiteral("uusi.qas");
    // A database from LuoSaveTietokanta is the reference for current: the upgrade must find
    // neither a missing column nor a missing index in it.
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(path));
    const QByteArray before = readBytes(path);
    QmvAloitus::gLaskutustietokanta = path;
    EXPECT_TRUE(KoMuokkaa::LisaaKentatOtsikoihin());
    EXPECT_EQ(readBytes(path), before);
    EXPECT_TRUE(tmpFiles(company).isEmpty());
}

TEST_F(SchemaUpgrades, CurrentDatabaseWithoutSearchIndexesGetsThemOnce)
{
    const QString path = company + QStringLiteral("ilman.qas");
    {
        // Current columns in the header and line tables but no indexes, since createTable makes
        // none. The block ends the Database object's life before the upgrade opens the file.
        Database db = Database::create(path);
        createTable(db, QStringLiteral("Laskuotsikot"), kOtsikot);
        createTable(db, QStringLiteral("Tuoterivit"), kRivit);
        createTable(db, QStringLiteral("ALV-erittely uusi"), split("Laskuntunniste TEXT (255)|alvPros DOUBLE"));
        createTable(db, QStringLiteral("Reskontra"), split("Laskuntunniste TEXT (255)|Tila TEXT (255)"));
        createTable(db, QStringLiteral("Laheteotsikot"), split("Laskuntunniste TEXT (255)|Vaihe TEXT (255)"));
        createTable(db, QStringLiteral("Laheterivit"), split("Laskuntunniste TEXT (255)|Määrä DOUBLE"));
        for (const char *n : {"12", "abc", "13K"})
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
                       {QString::fromLatin1(n), QString::fromLatin1(n)});
        EXPECT_TRUE(LsLaskunSyotto::HakuindeksitPuuttuvat(db));
    }
    QmvAloitus::gLaskutustietokanta = path;
    EXPECT_TRUE(KoMuokkaa::LisaaKentatOtsikoihin());
    {
        Database db = Database::open(path);
        EXPECT_FALSE(LsLaskunSyotto::HakuindeksitPuuttuvat(db));
        // All six tables get the identifier index; the header table gets a second one by
        // Laskunnumero.
        for (const char *t : {"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra", "Laheteotsikot", "Laheterivit"})
            EXPECT_TRUE(db.TableDefs[QString::fromUtf8(t)].Indexes.Exists(QStringLiteral("Laskuntunniste"))) << t;
        EXPECT_TRUE(db.TableDefs[QStringLiteral("Laskuotsikot")].Indexes.Exists(QStringLiteral("Laskunnumero")));
        EXPECT_EQ(count(db, QStringLiteral("Laskuotsikot")), 3);
        EXPECT_TRUE(db.checkIntegrity().isEmpty());
        // The number is still found under the Finnish comparison, as before the index.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = 'ABC'"),
                                   platform::dao::dbOpenSnapshot);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("abc"));
    }
    const QByteArray indexed = readBytes(path);
    EXPECT_TRUE(KoMuokkaa::LisaaKentatOtsikoihin());
    EXPECT_EQ(readBytes(path), indexed);
    // Adding indexes leaves no safety copy behind, unlike a rebuild.
    EXPECT_TRUE(tmpFiles(company).isEmpty());
}

TEST_F(SchemaUpgrades, AFailedCopyLeavesTheOldDatabaseAndTellsTheUser)
{
    const QString path = company + QStringLiteral("vanha.qas");
    makeOldDatabase(path, false, true);  // a ledger field the current layout does not know
    const QByteArray before = readBytes(path);
    QmvAloitus::gLaskutustietokanta = path;

    // The answer must wait in the queue before the call, as the upgrade reports the failure in a
    // message box.
    testhook::queueMsgBoxAnswer(vbOK);
    EXPECT_FALSE(KoMuokkaa::LisaaKentatOtsikoihin());
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("TIETOKANNAN PÄIVITYS EI ONNISTUNUT"));
    EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("Reskontra")));
    EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("jätetty ennalleen")));
    EXPECT_EQ(readBytes(path), before);

    Database db = Database::open(path);
    // Laskuotsikot has no unknown column itself, yet it keeps its 27 columns: one table that fails
    // holds back the whole upgrade.
    EXPECT_EQ(names(db, QStringLiteral("Laskuotsikot")).size(), 27);
    EXPECT_EQ(count(db, QStringLiteral("Laskuotsikot")), 3);
}

TEST_F(SchemaUpgrades, CustomerRegistersOfTheCompanyAreBroughtToTheCurrentLayout)
{
    const QString asiakas = company + QStringLiteral("asiakas.wak");
    const QString muu = company + QStringLiteral("muu.wak");
    const QString uusi = company + QStringLiteral("uusi.wak");
    // Three starting points: 13 columns, 46 columns, and a current register that also has its
    // number index. Without the index the last one would be changed too, and the comparison of its
    // bytes would fail.
    makeRegister(asiakas, kAsiakkaat.mid(0, 13), 2);
    makeRegister(muu, kAsiakkaat.mid(0, 46), 1);
    makeRegister(uusi, kAsiakkaat, 1);
    {
        Database db = Database::open(uusi);
        KoAstuote::LuoNumeroindeksi(db);
    }
    const QByteArray uusiBefore = readBytes(uusi);
    // Only asiakas.wak is named; muu.wak is upgraded because it lies in the same folder.
    writeSettings(asiakas);

    KoMuokkaa::LisaaKentatAsiakaskortistoihin();

    {
        Database db = Database::open(asiakas);
        EXPECT_EQ(names(db, QStringLiteral("Asiakkaat")).size(), 47);
        EXPECT_EQ(names(db, QStringLiteral("Asiakkaat")).last(), QStringLiteral("eLaskuVaiSuoramaksu"));
        EXPECT_EQ(count(db, QStringLiteral("Asiakkaat")), 2);
        // The rebuild of the oldest layout also adds an empty table of payment terms with Koodi
        // and Teksti.
        EXPECT_EQ(names(db, QStringLiteral("Maksuehdot")), QStringList({"Koodi", "Teksti"}));
        EXPECT_EQ(count(db, QStringLiteral("Maksuehdot")), 0);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = '1002'"));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields["Nimi"].Value().toString(), QStringLiteral("Asiakas 2"));
        EXPECT_FALSE(KoAstuote::NumeroindeksiPuuttuu(db));
    }
    {
        Database db = Database::open(muu);
        EXPECT_FALSE(KoAstuote::NumeroindeksiPuuttuu(db));
        // Equal lists mean that both the names and their order match a register made with the
        // current layout.
        EXPECT_EQ(names(db, QStringLiteral("Asiakkaat")), Database::open(uusi).TableDefs[QStringLiteral("Asiakkaat")].Fields.Names());
        EXPECT_EQ(count(db, QStringLiteral("Asiakkaat")), 1);
    }
    EXPECT_EQ(readBytes(uusi), uusiBefore);
}

// A current register made before the index by number gets it once; a card is still found by its
// number in any letter case.
TEST_F(SchemaUpgrades, CurrentRegisterWithoutTheNumberIndexGetsItOnce)
{
    const QString asiakas = company + QStringLiteral("asiakas.wak");
    makeRegister(asiakas, kAsiakkaat, 3);
    {
        Database db = Database::open(asiakas);
        // The number is stored in small letters and looked up below as 'AB12', so the index must
        // not make the search case-sensitive.
        db.Execute(QStringLiteral("UPDATE Asiakkaat SET Numero = 'ab12' WHERE Numero = '1002'"));
        EXPECT_TRUE(KoAstuote::NumeroindeksiPuuttuu(db));
    }
    writeSettings(asiakas);

    KoMuokkaa::LisaaKentatAsiakaskortistoihin();
    {
        Database db = Database::open(asiakas);
        EXPECT_FALSE(KoAstuote::NumeroindeksiPuuttuu(db));
        EXPECT_TRUE(db.checkIntegrity().isEmpty());
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = 'AB12'"),
                                   platform::dao::dbOpenSnapshot);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("Asiakas 2"));
    }
    // A second run on an indexed register must leave the bytes alone, or entering the company
    // would keep rewriting it.
    const QByteArray indexed = readBytes(asiakas);
    KoMuokkaa::LisaaKentatAsiakaskortistoihin();
    EXPECT_EQ(readBytes(asiakas), indexed);
}

// Product registers made before the index by number get it once on entry, duplicate numbers and all.
TEST_F(SchemaUpgrades, ProductRegistersWithoutTheNumberIndexGetItOnce)
{
    const QString tuote = company + QStringLiteral("tuote.wtk");
    const QString muu = company + QStringLiteral("muu.wtk");
    for (const QString &polku : {tuote, muu})
        makeProductRegister(polku);
    // Only tuote.wtk is named in the settings; the other is found beside it.
    writeProductSetting(tuote);

    KoMuokkaa::LisaaIndeksiTuotekortistoihin();

    for (const QString &polku : {tuote, muu}) {
        Database db = Database::open(polku);
        EXPECT_FALSE(KoAstuote::TuotenumeroindeksiPuuttuu(db)) << polku.toStdString();
        EXPECT_TRUE(db.checkIntegrity().isEmpty());
        // Both cards numbered 100 are still there, so the index cannot be a unique one.
        EXPECT_EQ(count(db, QStringLiteral("Tuotteet")), 2);
    }
    const QByteArray indexed = readBytes(tuote);
    KoMuokkaa::LisaaIndeksiTuotekortistoihin();
    EXPECT_EQ(readBytes(tuote), indexed);
    EXPECT_TRUE(testhook::shown().isEmpty());
}

// A read-only product register is left as it was, without a word, and is read as before.
TEST_F(SchemaUpgrades, AReadOnlyProductRegisterIsLeftWithoutTheIndexAndStaysReadable)
{
    const QString suojattu = company + QStringLiteral("suojattu.wtk");
    makeProductRegister(suojattu);
    writeProductSetting(suojattu);
    const QByteArray before = readBytes(suojattu);
    // Skipped rather than failed where the flag cannot be set, because a super-user's upgrade
    // would then be able to write the file.
    if (!readOnlyForEveryone(suojattu))
        GTEST_SKIP() << "the file system cannot keep the super-user from writing";

    KoMuokkaa::LisaaIndeksiTuotekortistoihin();
    EXPECT_TRUE(testhook::shown().isEmpty());
    EXPECT_EQ(readBytes(suojattu), before);
    {
        // Opened as the entry window's product cursor opens it.
        Database db = Database::open(suojattu);
        EXPECT_TRUE(KoAstuote::TuotenumeroindeksiPuuttuu(db));
        auto rs = db.OpenRecordset(QStringLiteral("Tuotteet"), platform::dao::dbOpenDynaset);
        // Two cards share the number 100; without the index the search still stops at the first
        // one entered, Eka.
        rs.FindFirst(QStringLiteral("[Tuotenumero] = ?"), {QStringLiteral("100")});
        ASSERT_FALSE(rs.NoMatch());
        EXPECT_EQ(rs.Fields["Nimike"].Value().toString(), QStringLiteral("Eka"));
    }
    // An immutable file cannot be deleted, so the protection is lifted before the folder is
    // cleared away.
    writableAgain(suojattu);
}

TEST_F(SchemaUpgrades, SiblingRegisterNamedInCapitalsGetsTheFieldAppended)
{
    const QString sisar = company + QStringLiteral("TILAUKSET.WZE");
    // 46 known columns, four extra ones and Kieli make 51. The missing field must become the 52nd
    // and last column.
    QStringList sarakkeet = kAsiakkaat.mid(0, 46);
    for (int i = 1; i <= 4; ++i)
        sarakkeet << QStringLiteral("Muu%1 TEXT (255)").arg(i);
    sarakkeet << QStringLiteral("Kieli TEXT (255)");
    makeRegister(sisar, sarakkeet, 1);
    writeSettings(sisar);

    KoMuokkaa::LisaaKentatAsiakaskortistoihin();

    Database db = Database::open(sisar);
    EXPECT_EQ(names(db, QStringLiteral("Asiakkaat")).size(), 52);
    EXPECT_EQ(names(db, QStringLiteral("Asiakkaat")).last(), QStringLiteral("eLaskuVaiSuoramaksu"));
}

TEST_F(SchemaUpgrades, AFailedRegisterRebuildLeavesTheOldRegister)
{
    const QString asiakas = company + QStringLiteral("asiakas.wak");
    QStringList vanhat = kAsiakkaat.mid(0, 13);
    // Index 1 is Lisänimi, which makeRegister does not fill, so the rows can still be inserted.
    vanhat[1] = QStringLiteral("Toinennimi TEXT (255)");  // a field the current layout does not know
    makeRegister(asiakas, vanhat, 2);
    const QByteArray before = readBytes(asiakas);
    writeSettings(asiakas);

    testhook::queueMsgBoxAnswer(vbOK);
    KoMuokkaa::LisaaKentatAsiakaskortistoihin();
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("TIETOKANNAN PÄIVITYS EI ONNISTUNUT"));
    EXPECT_EQ(readBytes(asiakas), before);
}

}  // namespace
