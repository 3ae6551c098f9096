// Creating customer and product register databases.
#include "company/company_fixture.h"

#include "platform/dao/Database.h"
#include "registers/register_databases.h"
#include "registers/register_engine.h"
#include "registers/register_globals.h"

using platform::dao::Database;

namespace {

// The kind of register reaches the engine through a global, so the tests create their files
// through uusi(). Where a test then opens the file by its path, it reads what was stored there,
// apart from the recordset the engine itself keeps open in gKortistonTietueet.
class RegisterDatabases : public CompanyFixture {
protected:
    // Neither AsetaSanat() nor LuoUusiTietokanta() is told the kind, so gKortistonLaji has to be
    // set before them. After the three steps gKortistonTaulu is Asiakkaat for asiakas and Tuotteet
    // for tuote.
    void uusi(const char *laji, const QString &polku)
    {
        KoAstuote::gKortistonLaji = QString::fromLatin1(laji);
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(polku);
    }
};

// The adjacent literals become one string before split(), so a literal followed by another must
// end in a bar; without it Laskutusosoite and Toimitusosoite would become one name. The tests
// compare whole lists, so a column moved to another place fails just like one left out.
const QStringList kAsiakkaat = QString::fromUtf8(
    "Nimi|Lisänimi|Osoite|Paikka|Puhelin|Numero|Maksuehto|Alennus|Ostanut kpl|Ostanut mk|Laskutusosoite|"
    "Toimitusosoite|Koodirivi|Sähköposti|Matkapuhelin|Voip|Fax|Kotisivut|Yhteyshenkilö1|Lisätieto1|Yhteyshenkilö2|"
    "Lisätieto2|Käyntiosoite|Y-tunnus|Tilinumero|Verkkolaskuosoite|Maa|Perus|Yksiköt|Ryhmä|Osasto|Selite1|Selite2|"
    "Selite3|Selite4|Selite5|Selite6|Selite7|Selite8|Selite9|Selite10|Muistio1|Muistio2|Muistio3|Muistio4|Muistio5|"
    "eLaskuVaiSuoramaksu")
                                   .split(u'|');
const QStringList kTuotteet = QString::fromUtf8(
    "Tuotenumero|Tuoteryhmä|Nimike|Nimike2|Yksikkö|Ostohinta|Myyntihinta|Myyntihinta2|Myyntihinta3|ALVkoodi|"
    "Koodirivi|Myyty kpl|Myyty mk|Ostettu kpl|Ostettu mk|Varastossa kpl|Tilauspiste kpl|Toimittaja|Tilausnumero|"
    "Tulossa kpl|Menossa kpl|Laskuttamatta kpl|Rinnakkaistuote|Hyllypaikka|Tiliöintikoodi")
                                  .split(u'|');

TEST_F(RegisterDatabases, CustomerRegisterHasItsTablesAndTheFourPaymentTerms)
{
    const QString polku = company + QStringLiteral("asiakas.wak");
    uusi("asiakas", polku);
    EXPECT_EQ(KoAstuote::gKortistonTaulu, QStringLiteral("Asiakkaat"));
    ASSERT_TRUE(KoAstuote::gKortistonTietueet.isOpen());
    EXPECT_EQ(KoAstuote::gKortistonTietueet.RecordCount(), 0);

    Database db = Database::open(polku);
    EXPECT_EQ(db.TableDefs.Names(), QStringList({"Asiakkaat", "zzRajattu", "Maksuehdot"}));
    EXPECT_EQ(db.TableDefs[QStringLiteral("Asiakkaat")].Fields.Names(), kAsiakkaat);
    EXPECT_EQ(db.TableDefs[QStringLiteral("zzRajattu")].Fields.Names(), kAsiakkaat);
    const auto asiakkaat = db.TableDefs[QStringLiteral("Asiakkaat")];
    EXPECT_EQ(asiakkaat.Fields[QStringLiteral("Muistio3")].type, platform::dao::dbMemo);
    EXPECT_EQ(asiakkaat.Fields[QStringLiteral("Alennus")].type, platform::dao::dbDouble);

    auto ehdot = db.OpenRecordset(QStringLiteral("Maksuehdot"), platform::dao::dbOpenSnapshot);
    QStringList rivit;
    // The terms are read in the order the table gives them, and each row becomes code=text, such
    // as 1=14 vrk netto, so one comparison covers the codes, the texts and their order.
    for (; !ehdot.Eof(); ehdot.MoveNext())
        rivit << ehdot.Fields["Koodi"].Value().toString() + u'=' + ehdot.Fields["Teksti"].Value().toString();
    EXPECT_EQ(rivit, QStringList({"1=14 vrk netto", "2=7 vrk netto", "3=30 vrk netto", "4=7 vrk -2%, 14 vrk netto"}));
}

TEST_F(RegisterDatabases, ProductRegisterHasNoPaymentTerms)
{
    const QString polku = company + QStringLiteral("tuote.wtk");
    uusi("tuote", polku);
    EXPECT_EQ(KoAstuote::gKortistonTaulu, QStringLiteral("Tuotteet"));
    Database db = Database::open(polku);
    // The list must match exactly, so a Maksuehdot table created for a product register would fail
    // here.
    EXPECT_EQ(db.TableDefs.Names(), QStringList({"Tuotteet", "zzRajattu"}));
    EXPECT_EQ(db.TableDefs[QStringLiteral("Tuotteet")].Fields.Names(), kTuotteet);
    EXPECT_EQ(db.TableDefs[QStringLiteral("zzRajattu")].Fields.Names(), kTuotteet);
}

// A new product register is indexed by number; the index takes one number on several cards.
TEST_F(RegisterDatabases, ProductRegisterIsIndexedByNumber)
{
    const QString polku = company + QStringLiteral("tuote.wtk");
    uusi("tuote", polku);
    Database db = Database::open(polku);
    EXPECT_FALSE(KoAstuote::TuotenumeroindeksiPuuttuu(db));
    // Both cards get the number 100. An index that demanded unique numbers would stop the second
    // insert, so the two rows counted below show that a repeated number is accepted.
    for (const char *nimike : {"Eka", "Toka"})
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike) VALUES ('100', ?)"), {QString::fromUtf8(nimike)});
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimike FROM Tuotteet WHERE Tuotenumero = '100'"),
                               platform::dao::dbOpenSnapshot);
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("Eka"));
}

TEST_F(RegisterDatabases, AnExistingFileIsReportedAndTheOpenRowsStay)
{
    const QString ensimmainen = company + QStringLiteral("asiakas.wak");
    uusi("asiakas", ensimmainen);
    const QString polku = company + QStringLiteral("toinen.wak");
    // The target holds seven bytes that are no database. Reading them back unchanged shows that
    // the failed creation left the file alone.
    writeBytes(polku, "varattu");
    expectReport();
    uusi("asiakas", polku);
    EXPECT_EQ(readBytes(polku), QByteArray("varattu"));
    // The recordset still comes from the first uusi() call. A failed creation must not close it,
    // or the user would lose the register that was open before.
    ASSERT_TRUE(KoAstuote::gKortistonTietueet.isOpen());
    EXPECT_EQ(KoAstuote::gKortistonTietueet.Name(), QStringLiteral("Asiakkaat"));
    EXPECT_TRUE(logText().contains(QStringLiteral("LuoUusiTietokanta")));
}

TEST_F(RegisterDatabases, ATableNameThatCouldLeaveItsBracketsIsRefused)
{
    const QString polku = company + QStringLiteral("asiakas.wak");
    uusi("asiakas", polku);
    {
        // The inner block ends this handle before the register is taken into use below.
        Database db = Database::open(polku);
        db.Execute(QStringLiteral("INSERT INTO Maksuehdot (Koodi, Teksti) VALUES ('9', 'salainen')"));
    }
    // Set between brackets, the table name given next would read [Asiakkaat] UNION SELECT * FROM
    // [Maksuehdot], which is two tables where the statement means one.
    KoAstuote::gKortistonTietokanta = polku;
    // A table name from a settings file, made to copy another table's rows into zzRajattu.
    KoAstuote::gKortistonTaulu = QStringLiteral("Asiakkaat] UNION SELECT * FROM [Maksuehdot");
    expectReport();
    KoTiedosto::OtaKortistoKayttoon(true);
    EXPECT_TRUE(logText().contains(QStringLiteral("(virhe 3125)"))) << logText().toStdString();
    // A new customer register already has zzRajattu, as the first test shows. Its absence here
    // means that the old subset was removed and that no new one was built from the refused name.
    EXPECT_FALSE(Database::open(polku).TableDefs.Exists(QStringLiteral("zzRajattu")));
}

}  // namespace
