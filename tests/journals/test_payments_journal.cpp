// The payments journal: the vouchers of the ledger's payments of a period, made by the ledger's own
// row moves, balanced in cents; the selection; differences and advances; the per-account file; the
// printout; and failures that leave an earlier file as it was.
#include "reports/reports_fixture.h"

#include "documents/ledger_rows/ledger_row_moves.h"
#include "documents/saving/save_database.h"
#include "foundation/session_globals.h"
#include "journals/frmRuudullePvk.h"
#include "journals/payments_journal.h"
#include "journals/voucher_file.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"

#include <QDir>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

namespace hook = platform::forms::testhook;
using VareZevYht2::Raha;

namespace {

Raha euroa(double x) { return Raha::luvusta(x); }

// Fixture for the payments journal tests. SetUp makes an empty ledger database and the run's
// settings; the helpers book invoices, payments and advances into `laskut` through the ledger's
// own moves; aja() writes the journal to `polku`, and rivit(), viennit() and erotukset() read that
// file back. Tests change `a` or `polku` before the run to vary it.
class PaymentsJournal : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        neverAsk();
        laskut = company + QStringLiteral("laskut.mdb");
        // A fatal failure here keeps gtest from running the test body, so no test works against a
        // missing ledger.
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(laskut));
        // SuPvk::aja gets the settings and the output path but no ledger path, so the ledger has
        // to be set through this global before a run.
        QmvAloitus::gLaskutustietokanta = laskut;
        polku = company + QStringLiteral("_siirto2.qbp");
        // The company name the printout test looks for. The write also gives perus.oma some
        // content, which the test of a refused path needs.
        VareZevYht2::se_IniKirjoita(company + QStringLiteral("perus.oma"), {}, QStringLiteral("NIMI"),
                                    QStringLiteral("Esimerkki Oy"));
        // Both ends belong to the period: payments of 1.3. and 31.3. are taken, those of 29.2. and
        // 1.4. are not.
        a.alku = QDate(2012, 3, 1);
        a.loppu = QDate(2012, 3, 31);
        a.myyntisaamiset = QStringLiteral("1700");
        a.saadutEnnakot = QStringLiteral("2870");
        // Longer than the journal's column: the rows carry its first eight characters, SUORITUK.
        a.tositelaji = QStringLiteral("SUORITUKSET");
        // Debited for a hand-entered advance that has no bank account of its own, as voucher 7 of
        // the worked payments.
        a.maksutili = QStringLiteral("1730");
        a.perintakulutili = QStringLiteral("3300");
    }

    void TearDown() override
    {
        // The hook is static and outlives the test object. Clearing it here keeps a throwing hook
        // from reaching the next test when a test ends early.
        Paivakirja::Tositetiedosto::koeKoukku = {};
        ReportsFixture::TearDown();
    }

    // An open invoice (or credit note, when `summa` is negative) of customer `asno`.
    QString lasku(const QString &no, double summa, const QString &asno = QStringLiteral("5"))
    {
        // Takes the larger of the next counter value and the largest id in use + 1. On an empty
        // table the query gives 0, so the first invoice gets max(101, 1) = 101; with the counter
        // at 105 and 107 already in use the next one gets 108. Val makes the maximum numeric,
        // since as text "99" would come after "100".
        auto db = platform::dao::Database::open(laskut);
        // After the advances the moves numbered: ids are the largest in use + 1.
        const QString id = QString::number(
            qMax(++m_tunniste, db.ReadRows(QStringLiteral("SELECT Max(Val(Reskontratunniste)) FROM Reskontra"))
                                       .value(0).value(0).toInt() + 1));
        m_tunniste = id.toInt();
        // The sum goes in both as billed and as open, so nothing is paid yet. The invoice is dated
        // in January, outside the tested periods, and its session 's0' differs from the stamps
        // that kirjaa() gives.
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, "
                                  "Asiakasnumero, Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], "
                                  "[Avoinna mk], [Asiakkaan nimi]) VALUES ('s0', ?, ?, '1', ?, ?, '1.1.2012', "
                                  "'15.1.2012', ?, ?, ?)"),
                   {id, id, asno, no, summa, summa, QStringLiteral("Asiakas ") + asno});
        return id;
    }

    // One booking in a session of its own.
    void kirjaa(const std::function<void(platform::dao::Database &)> &runko)
    {
        // The stamp is set before the moves run and is new on each call. Rows that must share a
        // session, such as a payment and the advance from its overpayment, therefore have to be
        // written inside one `runko`. If `runko` throws, the commit is not reached.
        QmvAloitus::gNykyinenIstunto = QStringLiteral("istunto") + QString::number(++m_istunto);
        auto db = platform::dao::Database::open(laskut);
        db.BeginTrans();
        runko(db);
        db.CommitTrans();
    }

    // `p` is the money received and `s` the part of it that settles the invoice. maksu("5", 150,
    // 100) brings 150 to the bank account and takes 100 off the receivable; the journal has to
    // find an account for the other 50.
    static RsRivit::Suoritus maksu(const QString &tosno, double p, double s, const QString &paiva = "15.3.2012")
    {
        RsRivit::Suoritus m;
        m.paiva = paiva;
        m.summa = p;
        m.suoritusta = euroa(s);
        m.pankkitili = QStringLiteral("1910");
        m.tositenumero = tosno;
        return m;
    }

    void maksa(const QString &id, const RsRivit::Suoritus &m)
    {
        kirjaa([&](platform::dao::Database &db) { RsRivit::kirjaaSuoritus(db, id, m); });
    }

    // Books an advance in a session of its own and returns its id for maksaEnnakolla(). With
    // `kasin` set the advance gets an ENSU row in the journal of its month.
    QString ennakko(double summa, const QString &paiva, bool kasin, const QString &tosno,
                    const QString &pankkitili = QString(), const QString &asno = QStringLiteral("5"))
    {
        QString tunniste;
        kirjaa([&](platform::dao::Database &db) {
            RsRivit::Ennakko en;
            en.asiakasnumero = asno;
            en.asiakas = {QStringLiteral("Asiakas ") + asno};
            en.paiva = paiva;
            en.summa = euroa(summa);
            en.kasin = kasin;
            // A missing bank account is stored as null, not as an empty text; the journal then
            // debits `maksutili`.
            en.pankkitili = pankkitili.isEmpty() ? QVariant() : QVariant(pankkitili);
            en.tositenumero = tosno;
            tunniste = RsRivit::luoEnnakko(db, en);
        });
        return tunniste;
    }

    // An invoice paid with an advance: the advance used and the payment booked with the advance's text.
    void maksaEnnakolla(const QString &id, const QString &ennakko, double summa, const QString &tosno,
                        const QString &paiva)
    {
        // Both moves share one transaction and one session: first the advance is drawn down, then
        // the invoice is paid with the same sum, voucher and day.
        kirjaa([&](platform::dao::Database &db) {
            RsRivit::kaytaEnnakko(db, ennakko, euroa(summa), paiva);
            RsRivit::Suoritus m = maksu(tosno, summa, summa, paiva);
            // The payment still carries bank account 1910 from maksu(), and this text is what sets
            // it apart from an ordinary payment. The journal is expected to debit 2870 for it, as
            // no new money came in.
            m.vapaaTeksti = QStringLiteral("Kirjattu ensulla ") + QString::number(summa);
            RsRivit::kirjaaSuoritus(db, id, m);
        });
    }

    // The worked payments of the month, voucher numbers 1 to 9.
    void esimerkki()
    {
        maksa(lasku("1001", 100), maksu("1", 100, 100));
        // A part payment: 60 of the 100 is booked and the rest stays open.
        maksa(lasku("1002", 100), maksu("2", 60, 60));
        // Cash discount: 98 to the bank and 2 to account 8700 together clear 100 of the
        // receivable.
        RsRivit::Suoritus ale = maksu("3", 98, 98);
        ale.kassaAlea = 2;
        ale.kassaAleTili = QStringLiteral("8700");
        maksa(lasku("1003", 100), ale);
        // Interest on top: the bank gets 105, of which 100 clears the invoice and 5 is credited to
        // 9160.
        RsRivit::Suoritus korko = maksu("4", 105, 100);
        korko.ylikorkoa = 5;
        korko.korkotili = QStringLiteral("9160");
        maksa(lasku("1004", 100), korko);
        const QString yli = lasku("1005", 100, QStringLiteral("7"));
        // Overpaid by 50. The payment and its advance share customer, day, voucher and session,
        // which lets the journal credit the 50 to 2870 instead of treating it as a difference.
        kirjaa([&](platform::dao::Database &db) {
            RsRivit::kirjaaSuoritus(db, yli, maksu("5", 150, 100));
            RsRivit::Ennakko en;
            en.asiakasnumero = QStringLiteral("7");
            en.paiva = QStringLiteral("15.3.2012");
            en.summa = euroa(50);
            en.tositenumero = QStringLiteral("5");  // as the booking writes it
            RsRivit::luoEnnakko(db, en);
        });
        // Two hand-entered advances, one with a bank account and one without: the first is debited
        // to 1911, the second falls back to 1730.
        ennakko(50, "10.3.2012", true, "6", "1911");
        ennakko(30, "11.3.2012", true, "7");
        // Received in February, so its receipt is outside the period, while its use on 16.3. is
        // inside and gives 2870/1700 80.00.
        const QString helmikuu = ennakko(80, "20.2.2012", false, QString());
        maksaEnnakolla(lasku("1008", 80), helmikuu, 80, "8", "16.3.2012");
        const QString lasku9 = lasku("1009", 40);
        const QString hyvitys = lasku("1010", -40);
        // A credit note set off against an invoice. No money moves, so both rows have **** as bank
        // account: the invoice credits 1700 with 40, the credit note's -40 turns into a debit of
        // 40, and the voucher sums to zero.
        kirjaa([&](platform::dao::Database &db) {
            RsRivit::Suoritus v = maksu("9", -40, -40, "17.3.2012");
            v.pankkitili = QStringLiteral("****");
            RsRivit::kirjaaVastarivi(db, hyvitys, v);
            RsRivit::Suoritus s = maksu("9", 40, 40, "17.3.2012");
            s.pankkitili = QStringLiteral("****");
            RsRivit::kirjaaSuoritus(db, lasku9, s);
        });
    }

    void aja(bool tileittain = false, bool paperille = false)
    {
        // The form is modal and opens inside SuPvk::aja, so the click that ends it has to be
        // queued before the call. Runs that end in a message or an error call SuPvk::aja directly,
        // with no form queued.
        hook::queueModal<frmRuudullePvk>([paperille](frmRuudullePvk &r) {
            (paperille ? r.cmdPaperille : r.cmdPoistu)->click();
        });
        SuPvk::aja(a, polku, tileittain);
    }

    // The journal's rows in the order they were written. The tests use these columns: 0 voucher
    // number, 1 date, 2 voucher type, 4 invoice number, 5 customer, 7 debit account, 8 credit
    // account, 9 amount.
    QList<QVariantList> rivit()
    {
        auto db = platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly);
        return db.ReadRows(QStringLiteral("SELECT * FROM [pvk01_suorituspäiväkirja] ORDER BY rowid"));
    }

    // "n: Debet/Kredit Summa Laskunnumero" of every row.
    QStringList viennit()
    {
        QStringList t;
        // Rows without an invoice number would end in a space; trimming lets the expected texts
        // stop at the amount.
        for (const QVariantList &r : rivit())
            t << QStringLiteral("%1: %2/%3 %4 %5")
                     .arg(r[0].toString(), r[7].toString(), r[8].toString(), QString::number(r[9].toDouble(), 'f', 2),
                          r[4].toString())
                     .trimmed();
        return t;
    }

    // Debits less credits of every voucher number, in cents: a row with accounts on both sides
    // balances itself.
    QMap<qint64, qint64> erotukset()
    {
        QMap<qint64, qint64> ero;
        for (const QVariantList &r : rivit()) {
            // Amounts are turned into whole cents before summing, so the zero check is exact and
            // not subject to floating-point error.
            const qint64 sentit = euroa(r[9].toDouble()).sentit();
            EXPECT_GE(sentit, 0) << "no negative amount after the closing pass";
            const bool debet = r[7].toString() != "****", kredit = r[8].toString() != "****";
            // **** marks a side without an account. Voucher 3 of the worked payments gives -10000
            // + 9800 + 200 = 0. A row with both accounts adds 0 but still creates the voucher's
            // entry in the map.
            ero[r[0].toLongLong()] += (debet && !kredit) ? sentit : (kredit && !debet) ? -sentit : 0;
        }
        return ero;
    }

    QString laskut, polku;
    SuPvk::Asetukset a;
    // The last invoice id given out and the running number of the booking sessions; gtest makes a
    // new fixture object for each test, so both start afresh.
    int m_tunniste = 100, m_istunto = 0;
};

TEST_F(PaymentsJournal, WorkedPaymentsBalanceInCents)
{
    esimerkki();
    aja();
    // A payment with one debit and one credit becomes a single row with both accounts. When
    // discount, interest or an advance splits it, each part gets its own row with **** on the
    // other side.
    EXPECT_EQ(viennit(), QStringList({
                             "1: 1910/1700 100.00 1001",
                             "2: 1910/1700 60.00 1002",
                             "3: ****/1700 100.00 1003", "3: 1910/**** 98.00", "3: 8700/**** 2.00",
                             "4: 1910/**** 105.00", "4: ****/1700 100.00 1004", "4: ****/9160 5.00",
                             "5: 1910/**** 150.00", "5: ****/1700 100.00 1005", "5: ****/2870 50.00",
                             "6: 1911/2870 50.00 ENSU",
                             "7: 1730/2870 30.00 ENSU",
                             "8: 2870/1700 80.00 1008",
                             "9: ****/1700 40.00 1009", "9: 1700/**** 40.00 1010",
                         }));
    for (auto [numero, ero] : erotukset().asKeyValueRange())
        EXPECT_EQ(ero, 0) << "voucher " << numero;
    const QVariantList eka = rivit().first();
    EXPECT_EQ(eka[1].toString(), "15.3.2012");
    EXPECT_EQ(eka[2].toString(), "SUORITUK");
    EXPECT_EQ(eka[5].toString(), "Asiakas 5");
    // Index 11 is the first row after the eleven rows of vouchers 1 to 5, that is the advance of
    // voucher 6, which shows its own date and not the 15.3. of the payments before it.
    EXPECT_EQ(rivit()[11][1].toString(), "10.3.2012");
}

TEST_F(PaymentsJournal, SelectionOrderSignsAndWidths)
{
    auto db = platform::dao::Database::open(laskut);
    // Tositenumero, Tila, Laskunnumero, payment date, P, S, bank account.
    const QList<QVariantList> rivit0 = {
        {"10", "3", "2001", "1.3.2012", 10.0, 10.0, "1910"},
        {"9", "3", "2002", "31.3.2012", 9.0, 9.0, "191012345678"},
        {"9", "3", "2003", "20.3.2012", -20.0, -20.0, "1910"},
        {"8", "3", "2004", "", 8.0, 8.0, "1910"},
        {"8", "3", "2005", "   ", 8.0, 8.0, "1910"},
        {"8", "3", "2006", "1.4.2012", 8.0, 8.0, "1910"},
        {"8", "3", "2007", "29.2.2012", 8.0, 8.0, "1910"},
        {"8", "5", "2008K", "10.3.2012", 8.0, 8.0, "1910"},
        {"8", "7", "ENSU", "10.3.2012", 0.0, 0.0, "1910"},
        {"", "3", "2009", "10.3.2012", 1.0, 1.0, "1910"},
    };
    int id = 0;
    for (const QVariantList &r : rivit0) {
        // Written straight to the table, because the cases need blank dates and voucher numbers
        // and overlong accounts that the booking helpers do not produce.
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, [Suorituksen tositenumero], Tila, "
                                  "Laskunnumero, [Viimeisin suorituspäivä], [Viimeisin suoritus mk], "
                                  "[Suoritusta mk], Pankkitili, [Laskun pvm], [Vapaa teksti]) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '10.3.2012', '-5')"),
                   QVariantList{QString::number(++id)} + r);
    }
    // Nine characters, to show that accounts are cut to eight: this becomes 17000000, and
    // 191012345678 becomes 19101234.
    a.myyntisaamiset = QStringLiteral("170000001");
    aja();
    // Voucher numbers sort as numbers, so 10 follows 9 and an empty one counts as 0 and comes
    // first. The payment of -20 appears as a positive 20 with its debit and credit accounts
    // exchanged.
    EXPECT_EQ(viennit(), QStringList({"0: 1910/17000000 1.00 2009", "9: 19101234/17000000 9.00 2002",
                                      "9: 17000000/1910 20.00 2003", "10: 1910/17000000 10.00 2001"}));
}

TEST_F(PaymentsJournal, DifferencesAndAdvancesOfOneBooking)
{
    // Overpaid without an advance: the difference to the collection costs.
    RsRivit::Suoritus yli = maksu("1", 100.5, 100);
    // 100.50 received against 100 settled, with no advance booked: 0.50 is credited to 3300.
    maksa(lasku("3001", 100), yli);
    // Half a cent short of nothing is nothing.
    maksa(lasku("3002", 100), maksu("2", 100.004, 100));
    // A cash discount with interest: the interest stays in the receivables row.
    RsRivit::Suoritus ale = maksu("3", 103, 100);
    ale.ylikorkoa = 5;
    ale.korkotili = QStringLiteral("9160");
    ale.kassaAlea = 2;
    ale.kassaAleTili = QStringLiteral("8700");
    maksa(lasku("3003", 107), ale);
    // Two invoices of one booking, each overpaid: the advances written in the other order.
    const QString x = lasku("3004", 100, QStringLiteral("7")), y = lasku("3005", 100, QStringLiteral("7"));
    kirjaa([&](platform::dao::Database &db) {
        RsRivit::kirjaaSuoritus(db, x, maksu("4", 130, 100));
        RsRivit::kirjaaSuoritus(db, y, maksu("4", 120, 100));
        // Invoice 3004 is overpaid by 30 and 3005 by 20, yet the advance of 20 is written first.
        // Pairing them by order would give 3004 the wrong sum; the expected rows need them paired
        // by amount.
        for (double summa : {20.0, 30.0}) {
            RsRivit::Ennakko en;
            en.asiakasnumero = QStringLiteral("7");
            en.paiva = QStringLiteral("15.3.2012");
            en.summa = euroa(summa);
            en.tositenumero = QStringLiteral("4");  // as the booking writes it
            RsRivit::luoEnnakko(db, en);
        }
    });
    aja();
    EXPECT_EQ(viennit(), QStringList({
                             "1: 1910/**** 100.50", "1: ****/1700 100.00 3001", "1: ****/3300 0.50",
                             "2: 1910/1700 100.00 3002",
                             "3: ****/1700 105.00 3003", "3: 1910/**** 103.00", "3: 8700/**** 2.00",
                             "4: 1910/**** 130.00", "4: ****/1700 100.00 3004", "4: ****/2870 30.00",
                             "4: 1910/**** 120.00", "4: ****/1700 100.00 3005", "4: ****/2870 20.00",
                         }));
    for (auto [numero, ero] : erotukset().asKeyValueRange())
        EXPECT_EQ(ero, 0) << "voucher " << numero;
}

// An overpayment's advance is the customer's advance of the payment's voucher and day that was not
// entered by hand, whether or not the booking was stamped with a session; a stamp on both sides
// must agree.
TEST_F(PaymentsJournal, AnOverpaymentsAdvanceIsFoundByItsVoucherAndDay)
{
    const QString x = lasku("5001", 100, QStringLiteral("8")), y = lasku("5002", 100, QStringLiteral("8"));
    // Does the work of kirjaa() with a session chosen by the caller, because kirjaa() always sets
    // a stamp and the first case needs an empty one. The advance is the excess over the 100
    // settled: 50 for 150 paid, 25 for 125.
    const auto yli = [&](const QString &id, const QString &tosno, double maksettu, const QString &paiva,
                         const QString &istunto) {
        QmvAloitus::gNykyinenIstunto = istunto;
        auto db = platform::dao::Database::open(laskut);
        db.BeginTrans();
        RsRivit::kirjaaSuoritus(db, id, maksu(tosno, maksettu, 100, paiva));
        RsRivit::Ennakko en;
        en.asiakasnumero = QStringLiteral("8");
        en.paiva = paiva;
        en.summa = euroa(maksettu - 100);
        en.tositenumero = tosno;
        RsRivit::luoEnnakko(db, en);
        db.CommitTrans();
    };
    // Booked without a stamp, as a tool outside the work phases books; beside it an advance entered
    // by hand under the same voucher on the same day.
    yli(x, "5", 150, "15.3.2012", QString());
    // Matches the overpayment's advance in customer, day, voucher and sum, and differs by being
    // entered by hand. It must keep its own ENSU row against 1911 and not be taken as the
    // overpayment's 50.
    ennakko(50, "15.3.2012", true, "5", "1911", QStringLiteral("8"));
    // Stamped.
    yli(y, "6", 125, "16.3.2012", QStringLiteral("istunto-y"));
    aja();
    // Were an advance not found, its sum would go to 3300 as an unexplained difference; here both
    // overpayments end in 2870.
    EXPECT_EQ(viennit(), QStringList({"5: 1910/**** 150.00", "5: ****/1700 100.00 5001", "5: ****/2870 50.00",
                                      "5: 1911/2870 50.00 ENSU", "6: 1910/**** 125.00", "6: ****/1700 100.00 5002",
                                      "6: ****/2870 25.00"}));
    for (auto [numero, ero] : erotukset().asKeyValueRange())
        EXPECT_EQ(ero, 0) << "voucher " << numero;
}

TEST_F(PaymentsJournal, HandEnteredAdvanceIsBookedOnceInItsMonth)
{
    const QString ensu = ennakko(50, "10.3.2012", true, "1", "1911");
    aja();
    const QStringList maaliskuu = {"1: 1911/2870 50.00 ENSU"};
    EXPECT_EQ(viennit(), maaliskuu);

    // Uses 20 of the 50 in April, leaving 30. The March journal, run again over the same file,
    // must still show one receipt of the full 50.
    maksaEnnakolla(lasku("4001", 20), ensu, 20, "2", "15.4.2012");
    aja();
    EXPECT_EQ(viennit(), maaliskuu) << "the rest kept on a copy is not received again";
    // April shows the use of the advance and no receipt, since the money came in March.
    a.alku = QDate(2012, 4, 1);
    a.loppu = QDate(2012, 4, 30);
    aja();
    EXPECT_EQ(viennit(), QStringList({"2: 2870/1700 20.00 4001"}));
}

TEST_F(PaymentsJournal, PerAccountTotalsOneRowPerAccountAndSide)
{
    esimerkki();
    // With `tileittain` the same vouchers are added up by account and side. A total belongs to no
    // single voucher, so number, date and invoice number are null.
    aja(true);
    QStringList t;
    for (const QVariantList &r : rivit()) {
        t << QStringLiteral("%1/%2 %3").arg(r[7].toString(), r[8].toString(), QString::number(r[9].toDouble(), 'f', 2));
        EXPECT_TRUE(r[0].isNull() && r[1].isNull() && r[4].isNull());
    }
    // Debits come first, then credits, with no row for ****. For 1910 the sum is 100 + 60 + 98 +
    // 105 + 150 = 513. Both sides add up to 715.
    EXPECT_EQ(t, QStringList({"1700/ 40.00", "1730/ 30.00", "1910/ 513.00", "1911/ 50.00", "2870/ 80.00",
                              "8700/ 2.00", "/1700 580.00", "/2870 130.00", "/9160 5.00"}));
    // Hidden files are listed too, so a leftover temporary file is noticed even if its name starts
    // with a dot.
    EXPECT_TRUE(QDir(company).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
}

TEST_F(PaymentsJournal, PrintoutTitlesAndReceivablesDecrease)
{
    esimerkki();
    aja(false, true);
    ASSERT_EQ(jobs->size(), 1u);
    QStringList t;
    for (const printer::Page &p : jobs->back().pages)
        t << texts(p);
    EXPECT_TRUE(t.contains("Myyntireskontran suorituspäiväkirja jaksolta 1.3.2012 - 31.3.2012")) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("Esimerkki Oy"));
    const int i = t.indexOf("Saamiset vähenivät");
    // Without this stop a missing label would give index -1, and the check below would compare the
    // first text of the printout.
    ASSERT_GE(i, 0);
    // Credited 580, debited 40 on 1700.
    EXPECT_EQ(t.value(i + 1), "540,00");
}

TEST_F(PaymentsJournal, EmptyPeriodSaysSoTwiceAndPrintsNothing)
{
    QStringList viestit;
    // Two answers are queued because the run shows two messages, one for the screen and one for
    // the printout. No form is queued, as none is expected without rows.
    for (int k = 0; k < 2; ++k)
        hook::queueMsgBoxAnswer([&](const hook::Shown &s) {
            viestit << s.title + ": " + s.text;
            return platform::forms::vbOK;
        });
    SuPvk::aja(a, polku, false);
    EXPECT_EQ(viestit, QStringList({"Tulostus ruudulle: Ei tulostettavia rivejä.",
                                    "Myyntireskontran suorituspäiväkirja jaksolta 1.3.2012 - 31.3.2012: "
                                    "Ei tulostettavia rivejä."}));
    EXPECT_TRUE(jobs->empty());
    // The journal file is still written for an empty period: its table can be read and has no
    // rows.
    EXPECT_TRUE(rivit().isEmpty());
}

TEST_F(PaymentsJournal, AFailureAtAnyStepLeavesTheEarlierFile)
{
    esimerkki();
    aja();
    const QByteArray ennen = readBytes(polku);
    // The new start date and the per-account form would give a different file, so unchanged bytes
    // prove that the failed run did not replace the earlier one.
    a.alku = QDate(2012, 3, 16);
    for (const QString vaihe : {"taulu", "rivit", "käännös", "valmis", "korvaus"}) {
        // The hook is called with the name of the step being reached and throws at the chosen one,
        // so each round breaks the run at a different point.
        Paivakirja::Tositetiedosto::koeKoukku = [vaihe](const QString &v) {
            if (v == vaihe)
                throw platform::VbError(3051, "Levy on täynnä");
        };
        // The error report has to be expected before the run that raises it.
        expectReport();
        SuPvk::aja(a, polku, true);
        Paivakirja::Tositetiedosto::koeKoukku = {};
        EXPECT_EQ(readBytes(polku), ennen) << vaihe.toStdString();
        EXPECT_TRUE(logText().contains("SuorituspaivakirjaTileittain: ")) << vaihe.toStdString();
        EXPECT_TRUE(QDir(company).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
    }
}

TEST_F(PaymentsJournal, AnotherFileAtThePathIsRefusedUntouched)
{
    esimerkki();
    // The invoicing database the run reads, and a settings text file of the company.
    for (const QString &toinen : {laskut, company + QStringLiteral("perus.oma")}) {
        const QByteArray ennen = readBytes(toinen);
        // An empty or unreadable file would make the comparison of bytes below pass without
        // proving anything.
        ASSERT_FALSE(ennen.isEmpty());
        polku = toinen;
        QStringList viestit;
        hook::queueMsgBoxAnswer([&](const hook::Shown &s) {
            viestit << s.title + ": " + s.text;
            return platform::forms::vbOK;
        });
        SuPvk::aja(a, polku, false);
        EXPECT_EQ(viestit, QStringList({QStringLiteral("Suorituspäiväkirja: Tiedosto %1 ei ole päiväkirjatiedosto, "
                                                       "eikä sen paikalle kirjoiteta. Anna päiväkirjalle toinen "
                                                       "tiedostonimi.")
                                            .arg(toinen)}));
        EXPECT_EQ(readBytes(toinen), ennen) << toinen.toStdString();
        // The refusal is told to the user in a message and is not logged as an error.
        EXPECT_TRUE(logText().isEmpty()) << logText().toStdString();
        EXPECT_TRUE(jobs->empty());
        EXPECT_TRUE(QDir(company).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
    }
}

}  // namespace
