// The maintenance-contract invoicing of the maker's internal mode: the start-up switches, the queue
// file of a contracts database and its round trip through the invoice import, a customer's
// contract rows typed onto the screen, the code test, the contract year's references, and what
// the modes change in the import and the customer discount.
#include "text_import_fixture.h"

#include "foundation/internal_mode.h"
#include "foundation/numbers_money.h"
#include "invoice_print/print_globals.h"
#include "orders/maintenance_contract_commands.h"
#include "orders/maintenance_contracts.h"
#include "platform/text/textfiles.h"

#include <QMenu>
#include <QPushButton>

namespace {

using namespace LsGlobaalit;
using Tekstituonti::Laji;
namespace Yp = Yllapitosopimukset;

// One row of the table osokone, in the order of its columns. The members are bare pointers, so a
// converted text must stay alive until sopimukset returns.
struct Sopimusrivi {
    const char *avain, *nimi, *koodit, *alku, *numero, *yTunnus, *poikkeus;
};

// Sets up a company in which both modes are on and the contracts database is named but not yet
// created; a test fills it through sopimukset. The switches are globals, and tests that need
// another combination set them again.
class MaintenanceContracts : public TextImportFixture {
protected:
    void SetUp() override
    {
        TextImportFixture::SetUp();
        sopimuskanta = company + QStringLiteral("sopimukset.mdb");
        QmvAloitus::gSopimustietokanta = sopimuskanta;
        QmvAloitus::gSisainenTila = true;
        QmvAloitus::gYllapitoLaskutus = true;
        // A contract code is sold as the product with "Y" in front of it, so K1 in a contract
        // needs the product YK1. The price of 10 makes totals easy to follow: 11 months are 110.
        for (const char *koodi : {"K1", "K2"})
            tuote({{QStringLiteral("Tuotenumero"), QStringLiteral("Y") + QString::fromLatin1(koodi)},
                   {QStringLiteral("Nimike"), QStringLiteral("Ylläpito ") + QString::fromLatin1(koodi)},
                   {QStringLiteral("Myyntihinta"), 10.0}, {QStringLiteral("ALVkoodi"), 24.0}});
    }
    void TearDown() override
    {
        // The workstation name set for a test is global and would otherwise still be in force in
        // the tests that run after this one.
        QmvAloitus::asetaKoneenNimiKokeeseen(std::nullopt);
        TextImportFixture::TearDown();
    }

    void sopimukset(std::initializer_list<Sopimusrivi> rivit)
    {
        // An existing database is opened and its table kept, so a second call adds contracts to
        // the first ones.
        auto db = QFileInfo::exists(sopimuskanta) ? platform::dao::Database::open(sopimuskanta)
                                                  : platform::dao::Database::create(sopimuskanta);
        if (!db.TableDefs.Exists(QStringLiteral("osokone")))
            db.Execute(QStringLiteral("CREATE TABLE osokone (avain TEXT (20), Nimi TEXT (50), YP_OHJ MEMO, "
                                      "YP_PVM TEXT (50), YP_SOP_NRO TEXT (20), [Y-tunnus] TEXT (20), "
                                      "YP_laskupoikkeus TEXT (50))"));
        // The values are bound by position, so the order here must stay that of the columns in
        // CREATE TABLE.
        for (const Sopimusrivi &r : rivit)
            db.Execute(QStringLiteral("INSERT INTO osokone VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(r.avain), QString::fromUtf8(r.nimi), QString::fromUtf8(r.koodit),
                        QString::fromUtf8(r.alku), QString::fromUtf8(r.numero), QString::fromUtf8(r.yTunnus),
                        QString::fromUtf8(r.poikkeus)});
        db.Close();
    }

    // The queue file's document of one contract.
    static QStringList jonossa(const QString &avain, const QString &numero, const QString &yTunnus,
                               const QStringList &koodit, int kuukausia)
    {
        // Thirteen lines of the billing customer come first, with the number alone on the sixth,
        // then thirteen empty ones for the delivery customer, three reference lines, fourteen
        // lines a product and the closing "*". A contract with two codes thus takes 13 + 13 + 3 +
        // 28 + 1 = 58 lines.
        QStringList r(13, QString());
        r[5] = avain;
        r << QStringList(13, QString()) << numero << QStringLiteral("Y-tunnus:") + yTunnus << QString();
        for (const QString &k : koodit) {
            QStringList rivi(14, QString());
            rivi[0] = QStringLiteral("Y") + k;
            rivi[3] = QString::number(kuukausia);
            r << rivi;
        }
        return r << QStringLiteral("*");
    }

    // The rows on screen: "Tuotenumero/Nimike/Määrä".
    static QStringList ruudunRivit()
    {
        QStringList t;
        // Reading goes through a clone, which has a position of its own, so the current row on the
        // screen doesn't move.
        platform::dao::Recordset rs = datTuoterivit().Recordset.Clone();
        // MoveFirst on an empty recordset is an error in DAO, hence the early return.
        if (rs.RecordCount() == 0)
            return t;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << VareZevYht2::arvonTeksti(rs.Fields["Tuotenumero"].Value()) + u'/' +
                     VareZevYht2::arvonTeksti(rs.Fields["Nimike"].Value()) + u'/' +
                     VareZevYht2::arvonTeksti(rs.Fields["Määrä"].Value());
        return t;
    }

    // The queue-file run answering its question; the messages shown and the captions it showed.
    QStringList teeJono(int testiajo, QStringList *otsikot = nullptr)
    {
        hook::Scope vastaukset;
        // The first answer chooses between a test run (vbYes) and the whole queue (vbNo), and the
        // second closes the final message. The order of the two must be that in which the boxes
        // appear.
        hook::queueMsgBoxAnswer(testiajo);
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        // The progress is shown in the window title, so each change of it is one step. The slot
        // refers to a local pointer of this call and is disconnected right after the run, before
        // later title changes could reach it.
        const auto yhteys = QObject::connect(window.get(), &QWidget::windowTitleChanged, [&](const QString &t) {
            if (otsikot)
                *otsikot << t;
        });
        window->mnuTzYpLsTee->trigger();
        QObject::disconnect(yhteys);
        QStringList t;
        for (const auto &s : hook::shown())
            t << s.title + u'|' + s.text;
        return t;
    }

    QString sopimuskanta;
};

// Both ends are included: koodit(1, 3) gives "C1 C2 C3".
QString koodit(int alku, int loppu, const QString &erotin = QStringLiteral(" "))
{
    QStringList k;
    for (int i = alku; i <= loppu; ++i)
        k << QStringLiteral("C%1").arg(i);
    return k.join(erotin);
}

// The file alone turns on the internal mode, and contract invoicing also needs the workstation.
// The configured name may stand anywhere in the workstation's name and in any case, so "tesmalin"
// matches "laskutus-TesMalin-1". An empty name must be ruled out separately, because it is
// contained in every name.
TEST_F(MaintenanceContracts, StartUpSwitchesByTheFileAndTheWorkstationName)
{
    const QString tiedosto = VareZevYht2::gJuurenPolku + QStringLiteral("tzls.oma");
    const struct {
        const char *nimi;
        const char *sisalto;  // nullptr: no file
        const char *kone;
        bool sisainen, yp;
    } tapaukset[] = {
        {"no file", nullptr, "TESMALIN-PC", false, false},
        {"another workstation", "Sopimustietokanta = /x/sop.mdb\r\nTyoasema = tesmalin\r\n", "toinen", true, false},
        {"empty name matches nothing", "Tyoasema = \r\n", "tesmalin-pc", true, false},
        {"the workstation", "Sopimustietokanta = /x/sop.mdb\r\nTyoasema = tesmalin\r\n", "laskutus-TesMalin-1", true, true},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Each case starts without the file, so that the first one really has none and no case
        // reads the text of the one before.
        QFile::remove(tiedosto);
        if (t.sisalto)
            writeBytes(tiedosto, t.sisalto);
        QmvAloitus::asetaKoneenNimiKokeeseen(QString::fromLatin1(t.kone));
        hook::Scope vastaukset;
        // The confirmation comes only when contract invoicing is switched on, so an answer is
        // queued for that case alone.
        if (t.yp)
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        QmvAloitus::KytkeSisainenTila();
        EXPECT_EQ(QmvAloitus::gSisainenTila, t.sisainen);
        EXPECT_EQ(QmvAloitus::gYllapitoLaskutus, t.yp);
        EXPECT_EQ(LsTulosta::gYllapitoLaskutus, t.yp);  // one flag
        ASSERT_EQ(hook::shown().size(), t.yp ? 1 : 0);
        if (t.yp) {
            EXPECT_EQ(hook::shown()[0].title, QStringLiteral("KYTKETTY YP-LASKUTUS OK"));
            EXPECT_EQ(hook::shown()[0].text, QStringLiteral("Ylläpitosopimuslaskutus kytketty päälle"));
            EXPECT_EQ(QmvAloitus::gSopimustietokanta, QStringLiteral("/x/sop.mdb"));
        }
        // The submenu and the buttons as the entry window loads.
        if (QByteArray(t.nimi).startsWith("empty"))
            continue;
        // The menu and the buttons are set when the window loads, so the old window is dropped and
        // a new one opened under the switches of this case.
        window.reset();
        open();
        EXPECT_EQ(window->mnuTzYpLs->menuAction()->isVisible(), t.sisainen);
        // isHidden tells the button's own state, whereas isVisible would also depend on whether
        // its parents are shown. The submenu follows the internal mode and the buttons follow
        // contract invoicing.
        EXPECT_EQ(!window->cmdHaeYpRivit[0]->isHidden(), t.yp);
        EXPECT_EQ(!window->cmdHaeYpRivit[1]->isHidden(), t.yp);
    }
    QFile::remove(tiedosto);
}

TEST_F(MaintenanceContracts, TheQueueFileHoldsOneInvoiceAContractAndTheImportSavesThem)
{
    // The doubled blank makes an empty word that uses up one of the thirty places, so C30 to C32
    // fall outside the limit as well.
    QString pitka = koodit(1, 2) + u' ' + koodit(3, 32);  // a double blank: 30 words hold C1 … C29
    pitka.replace(QStringLiteral("C2 C3"), QStringLiteral("C2  C3"));
    // The bytes need a name of their own, because the contract row below holds just a pointer to
    // them.
    const QByteArray pitkaUtf = pitka.toUtf8();
    // Contract 1 is passed over for its exception text and contract 2 for its blank codes, which
    // leaves five invoices. A start in February, March or April bills 11, 10 or 9 months; the
    // December start and the empty one bill 12. Contract 6 carries a line break and a control
    // character that would otherwise break the line structure of the queue file.
    sopimukset({{"1", "A Poikkeus", "K1", "", "S1", "", "ei laskua"},
                {"2", "B Tyhjä", "  ", "", "S2", "", ""},
                {"3", "C Helmi", "K1 K2", "1.02-07", "S3", "111-1", ""},
                {"4", "D Maalis", "K1", "01.03-07", "S4", "", ""},
                {"5", "E Huhti", pitkaUtf.constData(), "04-07", "S5", "", ""},
                {"6", "F Muu", "K2", "12-07", "S6\r\n*", "6\x1A" "6", ""},
                {"7", "G Uusi", "K1", "", "S7", "", ""}});
    for (int i = 1; i <= 29; ++i)
        tuote({{QStringLiteral("Tuotenumero"), QStringLiteral("YC%1").arg(i)},
               {QStringLiteral("Nimike"), QStringLiteral("Osa %1").arg(i)}, {QStringLiteral("Myyntihinta"), 1.0}});
    // Customer 7 is left without a card to show what the import does then, and the discount of 5
    // must not reach the invoices.
    for (const char *n : {"3", "4", "5", "6"})
        asiakas({{"Numero", n}, {"Nimi", QStringLiteral("Asiakas ") + QString::fromLatin1(n)}, {"Alennus", 5.0}});
    const QString jono = company + QStringLiteral("ypjono.txt");

    // A test run stops after the fourth invoice; the progress counts every contract.
    QStringList otsikot;
    // The title is kept here because the run writes its progress over it and has to put it back.
    const QString otsikko = window->windowTitle();
    EXPECT_EQ(teeJono(platform::forms::vbYes, &otsikot),
              QStringList({"LUODAAN YLLÄPITOLASKUT LEVYLLE|Tulostetaanko testiajo",
                           "VALMIS !|Tallennettu 4 laskua tiedostoon " + jono}));
    EXPECT_EQ(otsikot.mid(0, 4), QStringList({"Tallennan laskua 1 / 7 odota...", "Tallennan laskua 2 / 7 odota...",
                                              "Tallennan laskua 3 / 7 odota...", "Tallennan laskua 4 / 7 odota..."}));
    EXPECT_EQ(window->windowTitle(), otsikko);
    // Four documents of 30 fixed lines each and 14 lines for each of the 2 + 1 + 29 + 1 = 33 codes
    // make 120 + 462 = 582 lines.
    EXPECT_EQ(platform::text::readLines(jono).size(), (13 + 13 + 3 + 1) * 4 + 14 * (2 + 1 + 29 + 1));

    // The second run writes to the same path as the test run. The comparison of the whole file
    // below would fail if the new invoices were added after the old ones.
    EXPECT_EQ(teeJono(platform::forms::vbNo)[1], "VALMIS !|Tallennettu 5 laskua tiedostoon " + jono);
    QStringList odotettu = jonossa("3", "S3", "111-1", {"K1", "K2"}, 11) + jonossa("4", "S4", {}, {"K1"}, 10);
    QStringList c;
    for (int i = 1; i <= 29; ++i)
        c << QStringLiteral("C%1").arg(i);
    // The line break in "S6\r\n*" has become two blanks, so its "*" can't stand alone on a line
    // and end the document early; the control character in the other field has become one blank.
    odotettu << jonossa("5", "S5", {}, c, 9) << jonossa("6", "S6  *", "6 6", {"K2"}, 12) << jonossa("7", "S7", {}, {"K1"}, 12);
    EXPECT_EQ(readBytes(jono), platform::text::encode(odotettu.join("\r\n") + "\r\n", platform::text::Codec::Ansi));

    // The import of the queue: the customers' cards as stored (the internal mode adds no missing
    // one), the contract products with their months, no customer discount.
    hook::Scope vastaukset;
    // Two boxes are answered: the advice about the remote connection before the import, and the
    // number of saved invoices after it.
    for (int i = 0; i < 2; ++i)
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
    hook::queueFileName(jono);
    window->mnuTuoLaskutTekstitiedostosta->trigger();
    QStringList viestit;
    for (const auto &s : hook::shown())
        if (s.kind == hook::Kind::MsgBox)
            viestit << s.text;
    EXPECT_EQ(viestit, QStringList({"Tuonti on nopeampi tällä koneella kuin etäyhteyden yli.", "Tallennettiin 5 laskua."}));
    // The names come from the cards, since the queue file holds only customer numbers. Customer 7
    // has no card, so invoice 5 is saved with the number and an empty name.
    EXPECT_EQ(laskut(), QStringList({"1/3/Asiakas 3///Y-tunnus:111-1/S3", "2/4/Asiakas 4///Y-tunnus:/S4",
                                     "3/5/Asiakas 5///Y-tunnus:/S5", "4/6/Asiakas 6///Y-tunnus:6 6/S6  *",
                                     "5/7////Y-tunnus:/S7"}));
    EXPECT_EQ(laskunRivit(QStringLiteral("1")), QStringList({"Ylläpito K1/11/10/110/3000", "Ylläpito K2/11/10/110/3000"}));
    EXPECT_EQ(laskunRivit(QStringLiteral("3")).size(), 29);
    EXPECT_EQ(laskunRivit(QStringLiteral("4")), QStringList({"Ylläpito K2/12/10/120/3000"}));
    // There is still no card for customer 7, and the four others are as they were before the
    // import.
    EXPECT_EQ(kortit(), QStringList({"3|Asiakas 3|", "4|Asiakas 4|", "5|Asiakas 5|", "6|Asiakas 6|"}));
    EXPECT_EQ(tekstit(database, QStringLiteral("SELECT DISTINCT [Ale %] FROM Laskuotsikot")), QStringList{"0"});
}

TEST_F(MaintenanceContracts, ACustomersContractRowsAreTypedAsTypedCodesAre)
{
    const QString kaukaa = QString(299, u' ') + QStringLiteral("K1 K2");  // word 300 is K1, word 301 K2
    sopimukset({{"10", "Aalto", "K1  ZZ K2", "15.02-05", "", "", ""},
                {"11", "Berg", "K2", "03-05", "", "", ""},
                {"12", "Kaukana", kaukaa.toUtf8().constData(), "", "", "", ""},
                {"13", "Tyhjä", " ", "", "", "", ""}});
    // kumpi chooses the number field: 0 and 1 read the billing number here and 2 the delivery
    // number. A missing billing number doesn't fall back on the delivery number, as the last case
    // shows. "010" finds contract 10 because the numbers are compared by value.
    const struct {
        const char *nimi, *asno, *toimAsno;
        int kumpi;
        QStringList rivit;
        double summa;
    } tapaukset[] = {
        {"billing, an unknown code kept", "10", "11", 1, {"YK1/Ylläpito K1/11", "YZZ//11", "YK2/Ylläpito K2/11"}, 220},
        {"delivery customer", "10", "11", 2, {"YK2/Ylläpito K2/10"}, 100},
        {"number as a value", "010", "", 0, {"YK1/Ylläpito K1/11", "YZZ//11", "YK2/Ylläpito K2/11"}, 220},
        {"up to 300 words", "12", "", 1, {"YK1/Ylläpito K1/12"}, 120},
        {"no codes", "13", "", 1, {}, 0},
        {"no contract", "99", "", 1, {}, 0},
        {"no number", "", "10", 1, {}, 0},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Each case begins with an empty document; otherwise the rows typed for the previous case
        // would still be on screen and in the total.
        window->UusiLasku();
        window->txtAsno->setText(QString::fromLatin1(t.asno));
        window->txtToimAsno->setText(QString::fromLatin1(t.toimAsno));
        Yp::TzYpLsHaeAsiakkaanKoodit(t.kumpi);
        // The code ZZ has no product, so its row keeps the code and the 11 months but has no name
        // and adds nothing to the total: 11 × 10 for K1 and for K2 make 220.
        EXPECT_EQ(ruudunRivit(), t.rivit);
        EXPECT_EQ(VareZevYht2::fe_yleisval(window->loppusummaPaneeli()), t.summa);
    }

    // With the fetch switched on, a customer fetched by its number brings its rows.
    asiakas({{"Numero", "11"}, {"Nimi", "Berg Oy"}});
    window->UusiLasku();
    QmvAloitus::gYpRivitAsiakkaanHaussa = true;
    window->txtAsno->setText(QStringLiteral("11"));
    // Pressing Enter in the number field is what starts the customer fetch; setting the text alone
    // isn't relied on. Contract 11 starts in March, so its row has 10 months and the total is 100.
    emit window->txtAsno->returnPressed();
    EXPECT_EQ(UserDataLaskOs.arvo(0), QStringLiteral("Berg Oy"));
    EXPECT_EQ(ruudunRivit(), QStringList{"YK2/Ylläpito K2/10"});
    EXPECT_EQ(VareZevYht2::fe_yleisval(window->loppusummaPaneeli()), 100.0);
}

TEST_F(MaintenanceContracts, TheCodeTestTypesEveryCodeOnceAndListsTheirCounts)
{
    // "k1" and "K1" count as one code, listed in capitals. The contract with an exception text
    // counts too, unlike in the queue file, and the one without codes adds nothing.
    sopimukset({{"1", "A", "k1 ZZ", "", "", "", ""}, {"2", "B", "K1  K2", "", "", "", "x"}, {"3", "C", "", "", "", "", ""}});
    hook::Scope vastaukset;
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    window->mnuTzYpLsTestaa->trigger();
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::shown()[0].text, QStringLiteral("Leikepöydälle tallennettu 3 koodia"));
    // The codes are listed in the order in which they first occur, not by name or count: ZZ from
    // the first contract comes before K2 from the second.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("K1 - 2\r\nZZ - 1\r\nK2 - 1\r\n"));
    EXPECT_EQ(ruudunRivit(), QStringList({"YK1/Ylläpito K1/1", "YZZ//1", "YK2/Ylläpito K2/1"}));

    // More than 100 distinct codes: the first 100 kept, the rest counted.
    QList<Yp::Sopimus> monta{{}, {}};
    // The lists overlap from C50 to C60, so there are 101 distinct codes. C50, at index 49, is
    // counted twice, C100 takes the hundredth place, and C101 is the one left over.
    monta[0].koodit = koodit(1, 60);
    monta[1].koodit = koodit(50, 101);
    const Yp::Koodilista lista = Yp::koodilista(monta);
    ASSERT_EQ(lista.koodit.size(), 100);
    EXPECT_EQ(lista.koodit[49], (std::pair<QString, int>{QStringLiteral("C50"), 2}));
    EXPECT_EQ(lista.koodit[99].first, QStringLiteral("C100"));
    EXPECT_EQ(lista.poisjaaneet, 1);
}

// Until the end of March the references name the current year, and from 1 April the next one.
// After 2099 the expected text is 2000, since the century in it stays at 20.
TEST_F(MaintenanceContracts, TheContractYearTurnsInApril)
{
    const struct {
        QDate paiva;
        const char *viitteemme, *toimitus;
    } tapaukset[] = {
        {QDate(2024, 3, 15), "Ylläpitosopimus v.2024", "ajalle 1.1.-31.12.2024"},
        {QDate(2024, 4, 1), "Ylläpitosopimus v.2025", "ajalle 1.1.-31.12.2025"},
        {QDate(2099, 12, 31), "Ylläpitosopimus v.2000", "ajalle 1.1.-31.12.2000"},
    };
    for (const auto &t : tapaukset) {
        // The program's clock is set for each case, so the result doesn't depend on the day the
        // test is run.
        VareZevYht2::asetaNykyhetki(QDateTime(t.paiva, QTime(12, 0)));
        window->mnuTzYpRivit->trigger();
        EXPECT_EQ(UserDataOts2.arvo(1), QString::fromUtf8(t.viitteemme));
        EXPECT_EQ(UserDataOts2.arvo(2), QString::fromUtf8(t.toimitus));
    }
    // The same command also switches on the fetching of contract rows, so the next customer
    // fetched by number brings them along.
    EXPECT_TRUE(QmvAloitus::gYpRivitAsiakkaanHaussa);
}

// The card's discount of 5 is dropped only while both switches are on; with either one alone it
// still reaches the totals table.
TEST_F(MaintenanceContracts, BothFlagsTakeTheCustomersDiscountAway)
{
    asiakas({{"Numero", "5"}, {"Nimi", "Alennus Oy"}, {"Alennus", 5.0}});
    const struct {
        bool sisainen, yp;
        double ale;
    } tapaukset[] = {{true, true, 0}, {true, false, 5}, {false, true, 5}};
    for (const auto &t : tapaukset) {
        QmvAloitus::gSisainenTila = t.sisainen;
        QmvAloitus::gYllapitoLaskutus = t.yp;
        window->UusiLasku();
        window->txtAsno->setText(QStringLiteral("5"));
        LsLaskunSyotto::AsiakasNumerolla();
        EXPECT_EQ(VareZevYht2::fe_yleisval(UserDataSummat.arvo(1)), t.ale);
    }
}

// In the internal mode the invoice import neither changes card 7 nor adds card 8. With contract
// invoicing the order import leaves card 7 alone but does add card 8. Without a mode card 7 takes
// the imported name and card 8 is added.
TEST_F(MaintenanceContracts, TheModesKeepTheBillingCardOfTheImports)
{
    const struct {
        const char *nimi;
        Laji laji;
        bool sisainen, yp;
        QStringList kortit;
    } tapaukset[] = {
        {"invoices, internal mode", Laji::Lasku, true, false, {"7|Vanha|Katu 1"}},
        {"orders, contract invoicing", Laji::Tilaus, false, true, {"7|Vanha|Katu 1", "8|Uusi 8|Katu 1"}},
        {"invoices, no mode", Laji::Lasku, false, false, {"7|Uusi 7|Katu 1", "8|Uusi 8|Katu 1"}},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The cases share one customer register, so it is emptied and card 7 written anew;
        // otherwise a card 8 added by one case would be found by the next.
        auto ak = platform::dao::Database::open(asiakkaat);
        ak.Execute(QStringLiteral("DELETE FROM Asiakkaat"));
        ak.Close();
        asiakas({{"Numero", "7"}, {"Nimi", "Vanha"}, {"Osoite", "Katu 1"}});
        QmvAloitus::gSisainenTila = t.sisainen;
        QmvAloitus::gYllapitoLaskutus = t.yp;
        // Invoices in the version-less layout, orders in version 1.1: neither has extra-field lines.
        QStringList f;
        if (t.laji == Laji::Tilaus)
            f << QStringLiteral("tilaus versio 1.1") << QStringLiteral("*");
        for (const char *n : {"7", "8"})
            f << asiakirja(asiakasLohko(QStringLiteral("Uusi ") + QString::fromLatin1(n), QString::fromLatin1(n)),
                           haettava(QStringLiteral("A1"), QStringLiteral("1")));
        tuo(t.laji, tiedosto(ansi(f)), t.yp && t.laji == Laji::Lasku ? 2 : 1);
        EXPECT_EQ(kortit(), t.kortit);
    }
}

TEST_F(MaintenanceContracts, AContractsDatabaseThatCannotBeReadIsNamedAndTheCommandEnds)
{
    // The three files that exist fail at different points: a folder can't be read at all, a text
    // file isn't a database, and vieras.mdb is a real database without the contracts table. The
    // last two get the same wording.
    const QString teksti = company + QStringLiteral("muistio.txt");
    writeBytes(teksti, "ei tietokanta\r\n");
    const QString vieras = company + QStringLiteral("vieras.mdb");
    platform::dao::Database::create(vieras).Close();
    const struct {
        QString polku, viesti;
    } tapaukset[] = {
        {QString(), QStringLiteral("Ylläpitosopimusten tietokantaa ei ole annettu (tzls.oma, avain Sopimustietokanta).")},
        {company + QStringLiteral("puuttuu.mdb"),
         QStringLiteral("Ylläpitosopimusten tietokantaa ") + company + QStringLiteral("puuttuu.mdb ei löydy.")},
        {company, QStringLiteral("Ylläpitosopimusten tietokantaa ") + company + QStringLiteral(" ei voi lukea.")},
        {teksti, QStringLiteral("Tiedosto ") + teksti + QStringLiteral(" ei ole ylläpitosopimusten tietokanta.")},
        {vieras, QStringLiteral("Tiedosto ") + vieras + QStringLiteral(" ei ole ylläpitosopimusten tietokanta.")},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.polku.toStdString());
        QmvAloitus::gSopimustietokanta = t.polku;
        // Both commands must stop at the same check: one message each and no further question, so
        // a single answer is enough.
        for (QAction *komento : {window->mnuTzYpLsTee, window->mnuTzYpLsTestaa}) {
            hook::Scope vastaukset;
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
            komento->trigger();
            ASSERT_EQ(hook::shown().size(), 1);
            EXPECT_EQ(hook::shown()[0].text, t.viesti);
        }
    }
    // The check comes before anything is produced: no queue file is left in the company folder and
    // no rows are typed on the screen.
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("ypjono.txt")));
    EXPECT_TRUE(ruudunRivit().isEmpty());
}

}  // namespace
