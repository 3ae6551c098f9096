// The moves of ledger rows: payments with history rows, the credit-note counter copy, advances made
// and used, return to open, deletions, and the check of the writers' rules.
#include "ledger_fixture.h"

#include "bank_files/ktl_booking.h"
#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_work_database.h"
#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "ledger/ledger_booking.h"
#include "ledger/ledger_edits.h"
#include "ledger/ledger_vouchers.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "ledger/ledger_tools.h"
#include "ledger/ledger_vouchers.h"
#include "platform/dao/Transactions.h"
#include "platform/text/textfiles.h"
#include "support/qt_print.h"
#include "support/vb_error.h"

#include <QFile>
#include <QSet>
#include <random>

namespace {

using RsRivit::Raha;
using RsRivit::Suoritus;

// Turns euros into the cent-exact type that the row moves calculate with.
Raha euroa(double x) { return Raha::luvusta(x); }

// A payment of `maara`, all of it reducing the open amount.
Suoritus maksu(double maara, const QString &paiva = QStringLiteral("10.3.2026"))
{
    // The amount is set twice: as the whole payment and as the share that goes to the invoice.
    // Tests add a discount, interest or text on top.
    Suoritus s;
    s.paiva = paiva;
    s.summa = maara;
    s.pankkitili = QStringLiteral("1730");
    s.suoritusta = euroa(maara);
    s.tositenumero = QStringLiteral("58");
    return s;
}

// The states met here: "1" open, "2" partly paid, "3" paid, "4" history, "5" receipt, "7" advance,
// "8" used advance. The helpers read the file anew after each booking, so they see what was really
// committed.
class RowMoves : public LedgerBookingFixture {
protected:
    // The booking's moves in one write transaction; gives what the last move gave.
    QString kirjaa(const std::function<QString(platform::dao::Database &)> &siirto)
    {
        // The booking takes a function without a result, so the move's result is carried out
        // through this variable.
        QString tulos;
        RsRivit::kirjaa([&](RsRivit::Kirjaus &k) { tulos = siirto(k.db); });
        return tulos;
    }
    QString maksa(const QString &tunniste, const Suoritus &s)
    {
        return kirjaa([&](auto &db) { return RsRivit::kirjaaSuoritus(db, tunniste, s); });
    }
    // "id:state:ordinal:open" of every row of an invoice, by id.
    QStringList rivit(const QString &laskuntunniste)
    {
        // Val sorts the ids as numbers; as text "100" would come before "20".
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste, Tila, [Viimeisin suoritus numero], "
                                                  "[Avoinna mk] FROM Reskontra WHERE Laskuntunniste = ? ORDER BY "
                                                  "Val(Reskontratunniste)"),
                                   platform::dao::dbOpenSnapshot, {laskuntunniste});
        QStringList tulos;
        for (; !rs.Eof(); rs.MoveNext())
            tulos << QStringLiteral("%1:%2:%3:%4")
                         .arg(rs.Fields[0].Value().toString(), rs.Fields[1].Value().toString(),
                              rs.Fields[2].Value().toString(), Raha::arvosta(rs.Fields[3].Value()).teksti());
        return tulos;
    }
    // The invoice's billed sum less every share and cash discount booked against it is what its one
    // current row shows open.
    void tasmaa(const QString &laskuntunniste)
    {
        // For the three instalments below: 100,10 - 30,03 - 30,03 - 40,04 = 0,00, the open amount
        // of the paid row.
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Tila, [Laskutettu mk], [Suoritusta mk], [Kassa-alea mk], "
                                                  "[Avoinna mk] FROM Reskontra WHERE Laskuntunniste = ?"),
                                   platform::dao::dbOpenSnapshot, {laskuntunniste});
        Raha laskutettu, kirjattu, avoinna;
        int nykyisia = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString tila = rs.Fields[0].Value().toString();
            // Each row of an invoice repeats the whole billed sum, so it is taken from whichever
            // row comes last and must not be added up.
            laskutettu = Raha::arvosta(rs.Fields[1].Value());
            // A history row keeps its own payment, so its share counts together with that of the
            // current row; a row in state "1" has no payment to count.
            if (tila == "2" || tila == "3" || tila == "4")
                kirjattu += Raha::arvosta(rs.Fields[2].Value()) + Raha::arvosta(rs.Fields[3].Value());
            if (tila == "1" || tila == "2" || tila == "3") {
                avoinna = Raha::arvosta(rs.Fields[4].Value());
                ++nykyisia;
            }
        }
        // Catches both an invoice left with no current row and one left with two, where the sums
        // alone might agree by chance.
        EXPECT_EQ(nykyisia, 1) << laskuntunniste.toStdString();
        EXPECT_EQ((laskutettu - kirjattu).teksti(), avoinna.teksti()) << laskuntunniste.toStdString();
    }
    // The id of the invoice's current row.
    QString nykyinen(const QString &laskuntunniste)
    {
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE Laskuntunniste = ? "
                                                  "AND Tila IN ('1', '2', '3')"),
                                   platform::dao::dbOpenSnapshot, {laskuntunniste});
        // An invoice without a current row, such as a deleted one, gives an empty id.
        return rs.Eof() ? QString() : rs.Fields[0].Value().toString();
    }
};

// The first payment changes the row itself. Each later one turns the current row into history and
// goes on in a new row with the next free id, which maksa returns for the following payment.
TEST_F(RowMoves, ThreeInstalmentsLeaveTwoHistoryRowsAndThePaidRow)
{
    lasku("5", "20", "1001", 100.10);
    EXPECT_EQ(maksa("20", maksu(30.03)), "20");  // the first payment on the row itself
    EXPECT_EQ(rivit("5"), (QStringList{"20:2:1:70,07"}));
    EXPECT_EQ(kentta("20", "Suorituksen istunto"), "10.3.2026 9:00:00");
    const QString toinen = maksa("20", maksu(30.03, "11.3.2026"));
    EXPECT_EQ(toinen, "21");
    const QString kolmas = maksa(toinen, maksu(40.04, "12.3.2026"));
    EXPECT_EQ(kolmas, "22");
    // A history row keeps the open amount left after its own payment: 100,10 - 30,03 = 70,07, then
    // 70,07 - 30,03 = 40,04.
    EXPECT_EQ(rivit("5"), (QStringList{"20:4:1:70,07", "21:4:2:40,04", "22:3:3:0,00"}));
    // Each history row keeps its own payment.
    EXPECT_EQ(kentta("20", "Viimeisin suorituspäivä"), "10.3.2026");
    EXPECT_EQ(kentta("21", "Viimeisin suorituspäivä"), "11.3.2026");
    EXPECT_EQ(kentta("22", "Laskunnumero"), "1001");
    tasmaa("5");
    auto db = platform::dao::Database::open(database);
    EXPECT_TRUE(RsRivit::tarkistaRivit(db).isEmpty());
}

TEST_F(RowMoves, AFullPaymentLeavesOnePaidRowUnderItsId)
{
    lasku("5", "20", "1001", 60);
    EXPECT_EQ(maksa("20", maksu(60)), "20");
    EXPECT_EQ(rivit("5"), QStringList{"20:3:1:0,00"});
    // A paid or history row takes no further payment.
    EXPECT_EQ(errorNumber([&] { maksa("20", maksu(1)); }), 5);
    // Error 5 refuses a move the rules forbid, while 3021, no current record, tells that the row
    // does not exist.
    EXPECT_EQ(errorNumber([&] { maksa("99", maksu(1)); }), 3021);  // no such row
}

// A payment posted on the row as the booking's check read it writes what a payment by the row's id
// writes: an open row with and without a fixed text (an earlier text and account kept or replaced),
// and a part-paid row, which is copied whole.
TEST_F(RowMoves, APaymentOnTheCheckedRowWritesWhatOneByItsIdWrites)
{
    // The row's columns but its ids, as text.
    const auto rivi = [&](const QString &tunniste) {
        auto db = platform::dao::Database::open(database);
        QStringList nimet;
        // The column names come along with the row, so a column added to the table later is
        // compared too.
        const auto rivit = db.ReadRows(QStringLiteral("SELECT * FROM Reskontra WHERE Reskontratunniste = ?"),
                                       {tunniste}, 1, &nimet);
        QStringList kentat;
        // The two ids differ between the pair by design and are left out. Null is written as
        // <Null> to keep it apart from an empty text.
        for (int i = 0; !rivit.isEmpty() && i < nimet.size(); ++i)
            if (nimet.at(i) != QLatin1String("Reskontratunniste") && nimet.at(i) != QLatin1String("Laskuntunniste"))
                kentat << nimet.at(i) + u'=' + (rivit.first().at(i).isValid() ? rivit.first().at(i).toString()
                                                                              : QStringLiteral("<Null>"));
        return kentat;
    };
    // The row is read and the payment posted in the same transaction, through the overload that
    // takes the row already read instead of its id.
    const auto tarkistettuna = [&](const QString &tunniste, const Suoritus &s) {
        return kirjaa([&](auto &db) { return RsRivit::kirjaaSuoritus(db, RsRivit::lueNykytila(db, tunniste), s); });
    };
    // This payment brings a text, an interest account and interest of its own, which must replace
    // the earlier ones on the row.
    Suoritus tekstilla = maksu(40);
    tekstilla.vapaaTeksti = QStringLiteral("Kirjattu KTL-tiedostosta a.ktl");
    tekstilla.korkotili = QStringLiteral("7300");
    tekstilla.ylikorkoa = 1.5;
    int n = 0;
    for (const Suoritus &ensin : {maksu(40), tekstilla}) {
        // The first round uses ids 1000 and 1001, the second 1100 and 1101. The gap leaves room
        // for the new rows that part payments add in between.
        const QString a = QString::number(1000 + 100 * n), b = QString::number(1001 + 100 * n);
        ++n;
        for (const QString &id : {a, b}) {
            lasku(id, id, QStringLiteral("2001"), 100);
            auto db = platform::dao::Database::open(database);
            // An earlier text and account are put on the open row, so that it shows whether a
            // payment keeps or replaces them.
            db.Execute(QStringLiteral("UPDATE Reskontra SET [Vapaa teksti] = 'vanha', Korkotili = '7310', "
                                      "[Asiakkaan nimi] = 'Oy Asiakas' WHERE Reskontratunniste = ?"),
                       {id});
        }
        EXPECT_EQ(maksa(a, ensin), a);
        EXPECT_EQ(tarkistettuna(b, ensin), b);
        EXPECT_EQ(rivi(b), rivi(a)) << n;
        // The part-paid row: its history row and the new current row.
        const QString jatkoA = maksa(a, tekstilla);
        // The second payment of 40 leaves 100 - 40 - 40 = 20 open, so the new current row is still
        // partly paid.
        const QString jatkoB = tarkistettuna(b, tekstilla);
        EXPECT_NE(jatkoB, b);
        EXPECT_EQ(rivi(b), rivi(a)) << n;
        EXPECT_EQ(rivi(jatkoB), rivi(jatkoA)) << n;
        EXPECT_EQ(kentta(jatkoB, "Tila"), "2");
    }
}

TEST_F(RowMoves, TheCashDiscountClosesTheRestAndAnOverpaymentIsRefused)
{
    lasku("5", "20", "1001", 100);
    lasku("6", "30", "1002", -50);
    const QStringList ennen = sisalto();
    // One cent over the open 100 is refused, and the same holds in the negative direction for the
    // credit note: -50,50 against -50.
    EXPECT_EQ(errorNumber([&] { maksa("20", maksu(100.01)); }), 5);
    EXPECT_EQ(errorNumber([&] { kirjaa([&](auto &db) { return RsRivit::kirjaaVastarivi(db, "30", maksu(-50.5)); }); }),
              5);
    // A refused payment must leave all the rows as they were.
    EXPECT_EQ(sisalto(), ennen);
    // 98 paid and a discount of 2 make up the whole 100, so the row is closed as paid.
    Suoritus s = maksu(98);
    s.kassaAlea = 2;
    s.kassaAleTili = QStringLiteral("3050");
    maksa("20", s);
    EXPECT_EQ(rivit("5"), QStringList{"20:3:1:0,00"});
    tasmaa("5");
}

// A payment of the bank-file booking on the current row of an invoice open by `avoinna`: a random
// split of share, cash discount, interest, collection costs and advance payment. The collection
// costs, kept in no ledger field, are the payment less its booked parts.
void pankista(std::mt19937 &arpa, const QString &rivi, Raha avoinna, int askel)
{
    // Draws from 0 to the limit, both included. A limit of zero or less gives 0 without a draw, so
    // nothing is divided by zero.
    auto osa = [&](qint64 enintaan) { return Raha::senteista(enintaan > 0 ? qint64(arpa() % quint64(enintaan + 1)) : 0); };
    // The discount is at most a quarter of what the share leaves open, so the two together cannot
    // exceed the open amount.
    const Raha suoritusta = osa(avoinna.sentit()), kassaAle = osa((avoinna - suoritusta).sentit() / 4);
    const Raha korko = osa(500), kulut = osa(300), ensu = osa(2000);
    const Raha maksettu = suoritusta + korko + kulut + ensu;
    QString tila;
    {
        // The inner block closes the ledger before the booking opens it.
        auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Tila FROM Reskontra WHERE Reskontratunniste = ?"),
                                   platform::dao::dbOpenSnapshot, {rivi});
        tila = rs.Fields[0].Value().toString();
    }
    RsKTL::gKTLapuDB = QmvAloitus::gTyoHakemisto + QStringLiteral("ktl.tmp");
    // The work file of the previous step must go first, as the KTL table is created anew in it.
    QFile::remove(RsKTL::gKTLapuDB);
    auto ktl = platform::dao::Database::createWorkFile(RsKTL::gKTLapuDB);
    ktl.Execute(RsKTL::ktlTaulunLuonti(QStringLiteral("KTL")));
    ktl.Execute(QStringLiteral("INSERT INTO KTL (Tilinumero, Kirjauspäivä, Maksupäivä, Arkistointitunnus, Markkaa, "
                               "Reskontratunniste, Tila, [Avoinna mk], [Suoritusta mk], [Kassa-aleksi mk], "
                               "[Ylikoroksi mk], [Perintäkuluksi mk], [Ensuksi mk], [Avoimeksi mk]) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {"12345600000785", QDate(2026, 3, 10), QDate(2026, 3, 9), QStringLiteral("R%1").arg(askel),
                 maksettu.luku(), rivi, tila, avoinna.luku(), suoritusta.luku(), kassaAle.luku(), korko.luku(),
                 kulut.luku(), ensu.luku(), (avoinna - suoritusta - kassaAle).luku()});
    ktl.Close();
    auto ennakot = [] {
        auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT SUM([Avoinna mk]) FROM Reskontra WHERE Tila = '7'"),
                                   platform::dao::dbOpenSnapshot);
        // Advances are stored with a negative open amount; the sign is turned so that a new
        // advance makes the result grow.
        return -Raha::arvosta(rs.Fields[0].Value());
    };
    const Raha ennakotEnnen = ennakot();
    const auto kirjattu = RsKTL::KirjaaKTL({});
    ASSERT_TRUE(kirjattu && kirjattu->size() == 1);
    // The advance part must appear as exactly that much more in unused advances.
    EXPECT_EQ(ennakot() - ennakotEnnen, ensu);
    auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Viimeisin suoritus mk], [Suoritusta mk], [Ylikorkoa mk] "
                                              "FROM Reskontra WHERE Reskontratunniste = ?"),
                               platform::dao::dbOpenSnapshot, {kirjattu->at(0).reskontratunniste});
    ASSERT_FALSE(rs.Eof());
    // With a payment of 50, a share of 40, interest of 3 and an advance of 5, the remainder of 2
    // is the collection costs.
    EXPECT_EQ(Raha::arvosta(rs.Fields[0].Value()) - Raha::arvosta(rs.Fields[1].Value()) -
                  Raha::arvosta(rs.Fields[2].Value()) - ensu,
              kulut);
}

// Bookings, credit-note offsets, returns to open and bank-file bookings in a random order on a few
// invoices and credit notes: every one stays balanced and no writer rule is broken.
TEST_F(RowMoves, RandomBookingsKeepEveryInvoiceBalanced)
{
    // A fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 arpa(60);
    const int laskuja = 6;
    for (int i = 1; i <= laskuja; ++i) {
        // Amounts run from 1,00 to 200,99; invoices 3 and 6 are negative, which makes them credit
        // notes.
        const double summa = (i % 3 == 0 ? -1 : 1) * double(arpa() % 20000 + 100) / 100.0;
        lasku(QString::number(i), QString::number(i), QString::number(1000 + i), summa);
    }
    for (int askel = 0; askel < 60; ++askel) {
        const QString tunniste = QString::number(arpa() % laskuja + 1);
        const QString rivi = nykyinen(tunniste);
        const Raha avoinna = Raha::arvosta(kentta(rivi, "Avoinna mk"));
        // 0 and 1 are ordinary payments of a random size, 2 a counter row, 3 a payment of the
        // whole open amount, 4 a return to open and 5 a booking from the bank file.
        const int toimi = int(arpa() % 6);
        if (toimi == 5) {
            // The bank-file step splits a positive open amount, so credit notes and paid invoices
            // are passed over.
            if (avoinna > Raha())
                pankista(arpa, rivi, avoinna, askel);
        } else if (toimi == 4) {
            kirjaa([&](auto &db) { RsRivit::palautaAvoimeksi(db, tunniste); return QString(); });
        } else if (!avoinna.onNolla()) {
            // The draws are made on the amount without its sign, and the sign is put back when the
            // payment is built; this way credit notes take the same path.
            const qint64 sentit = avoinna.sentit() < 0 ? -avoinna.sentit() : avoinna.sentit();
            const qint64 osuus = toimi == 3 ? sentit : qint64(arpa() % quint64(sentit)) + 1;
            // With 10,00 open and a share of 6,00, the rest is 400 cents and the discount comes to
            // at most 100.
            const qint64 ale = qint64(arpa() % quint64(sentit - osuus + 1)) / 4;
            const int etumerkki = avoinna < Raha() ? -1 : 1;
            Suoritus s = maksu(etumerkki * double(osuus) / 100.0);
            s.kassaAlea = etumerkki * double(ale) / 100.0;
            if (toimi == 2)
                kirjaa([&](auto &db) { return RsRivit::kirjaaVastarivi(db, rivi, s); });
            else
                maksa(rivi, s);
        }
        tasmaa(tunniste);
        // After steps 19, 39 and 59; here all the invoices are checked, not just the one drawn,
        // because the tool touches many at once.
        if (askel % 20 == 19) {  // every invoice fully open marked paid at once
            RsTyokalut::kirjaaAvoimetMaksetuiksi(QStringLiteral("10.3.2026"), QStringLiteral("1730"), RsYleiset::VapaaSuorTosno());
            for (int i = 1; i <= laskuja; ++i)
                tasmaa(QString::number(i));
        }
    }
    auto db = platform::dao::Database::open(database);
    auto pankista = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM KirjatutPankkitapahtumat"),
                                     platform::dao::dbOpenSnapshot);
    // Makes sure that the random order really included bank bookings; without them the test would
    // prove nothing about that path.
    EXPECT_GE(pankista.Fields[0].Value().toInt(), 3);
    for (const RsRivit::Rikkomus &r : RsRivit::tarkistaRivit(db))
        ADD_FAILURE() << r.reskontratunniste.toStdString() << ": " << r.syy.toStdString();
}

// Payments under vouchers of their own, returns to open and whole-invoice deletions in a random
// order: every invoice stays balanced, no writer rule is broken, no voucher is shared by two
// invoices' payments, and the voucher file holds at least the highest voucher in use.
TEST_F(RowMoves, RandomBookingsReturnsAndDeletionsKeepEveryInvoiceBalancedAndVouchersApart)
{
    // A global that the deletion and return commands need set here; it is cleared again at the end
    // for the tests that follow.
    QmvAloitus::gLaskutustietokanta = database;
    LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"), {{QStringLiteral("NIMI"), QStringLiteral("Oy")}});
    std::mt19937 arpa(63);
    const int laskuja = 8;
    // A deleted invoice has no current row left, so later draws of its id are skipped.
    QSet<QString> poistetut;
    // The sums are all positive here, so the open amount can serve directly as the limit of a
    // random payment.
    for (int i = 1; i <= laskuja; ++i)
        lasku(QString::number(i), QString::number(i), QString::number(2000 + i), double(arpa() % 20000 + 100) / 100.0);
    for (int askel = 0; askel < 80; ++askel) {
        const QString tunniste = QString::number(arpa() % laskuja + 1);
        if (poistetut.contains(tunniste))
            continue;
        const QString rivi = nykyinen(tunniste);
        const Raha avoinna = Raha::arvosta(kentta(rivi, "Avoinna mk"));
        // Of ten values 0 deletes the invoice, 1 to 3 return it to open, and the rest pay a part
        // or all of it.
        const int toimi = int(arpa() % 10);
        if (toimi == 0) {
            RsMuokkaa::PoistaLasku(tunniste, rivi);
            poistetut << tunniste;
            continue;
        }
        if (toimi <= 3) {
            RsMuokkaa::PalautaAvoimeksiLasku(tunniste);
        } else if (!avoinna.onNolla()) {
            Suoritus s = maksu(double(qint64(arpa() % quint64(avoinna.sentit())) + 1) / 100.0);
            RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
                // The voucher is proposed and taken inside the booking, so the number in the file
                // and the payment that uses it are saved together.
                const QString ehdotus = RsYleiset::VapaaSuorTosno();
                s.tositenumero = k.suorTosno(ehdotus, ehdotus);
                RsRivit::kirjaaSuoritus(k.db, rivi, s);
            });
        }
        tasmaa(tunniste);
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Suorituksen tositenumero], Laskuntunniste FROM Reskontra "
                                                  "WHERE [Suorituksen tositenumero] IS NOT NULL"),
                                   platform::dao::dbOpenSnapshot);
        // Which invoice holds each voucher. On first sight the lookup falls back to the row's own
        // invoice and passes; a later row with the same voucher must belong to that same invoice.
        QHash<QString, QString> haltija;
        qint64 suurin = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString tosite = rs.Fields[0].Value().toString(), lasku = rs.Fields[1].Value().toString();
            EXPECT_EQ(haltija.value(tosite, lasku), lasku) << "tosite " << tosite.toStdString();
            haltija.insert(tosite, lasku);
            suurin = std::max(suurin, tosite.toLongLong());
        }
        // The file is read after each booking step: if it fell behind the highest voucher in use,
        // a later proposal could repeat a number. A missing line counts as 0.
        EXPECT_GE(platform::text::readLines(company + "suortosn.oma").value(0).toLongLong(), suurin);
    }
    // Guards the test itself: the sequence must have included at least one deletion.
    EXPECT_FALSE(poistetut.isEmpty());
    auto db = platform::dao::Database::open(database);
    for (const RsRivit::Rikkomus &r : RsRivit::tarkistaRivit(db))
        ADD_FAILURE() << r.reskontratunniste.toStdString() << ": " << r.syy.toStdString();
    QmvAloitus::gLaskutustietokanta.clear();
}

TEST_F(RowMoves, AnAdvanceOfHundredUsedForSixtyAndThenExactly)
{
    lasku("5", "20", "1001", 60);
    RsRivit::Ennakko e;
    e.asiakasnumero = QStringLiteral("100");
    e.asiakas = QStringList{QStringLiteral("Asiakas Oy")};
    e.paiva = QStringLiteral("2.3.2026");
    e.summa = euroa(100);
    const QString ensu = kirjaa([&](auto &db) { return RsRivit::luoEnnakko(db, e); });
    EXPECT_EQ(ensu, "21");
    // Advances belong to no invoice and share the invoice id "0", so rivit("0") lists them all.
    // The amount is negative and there is no payment ordinal.
    EXPECT_EQ(rivit("0"), QStringList{"21:7::-100,00"});
    EXPECT_EQ(kentta(ensu, "Laskunnumero"), "ENSU");
    EXPECT_EQ(kentta(ensu, "Vapaa teksti"), "-100");
    EXPECT_EQ(kentta(ensu, "Asiakkaan nimi"), "Asiakas Oy");

    Suoritus s = maksu(60);
    s.vapaaTeksti = QStringLiteral("Kirjattu ensulla 60");
    QString jaljella;
    kirjaa([&](auto &db) {
        // Using the advance and paying the invoice are two moves in one transaction, so the
        // advance cannot be spent without the payment being booked.
        jaljella = RsRivit::kaytaEnnakko(db, ensu, euroa(60), s.paiva);
        return RsRivit::kirjaaSuoritus(db, "20", s);
    });
    EXPECT_EQ(jaljella, "22");
    // 100 - 60 leaves 40. The old row is marked used and shows the rest, and a new row 22 carries
    // that rest on as an available advance.
    EXPECT_EQ(rivit("0"), (QStringList{"21:8::-40,00", "22:7::-40,00"}));
    EXPECT_EQ(kentta("22", "Viimeisin suorituspäivä"), "10.3.2026");
    EXPECT_EQ(rivit("5"), QStringList{"20:3:1:0,00"});
    EXPECT_EQ(kentta("20", "Vapaa teksti"), "Kirjattu ensulla 60");

    // The rest used exactly: no new advance row.
    lasku("6", "30", "1002", 40);
    EXPECT_EQ(kirjaa([&](auto &db) { return RsRivit::kaytaEnnakko(db, "22", euroa(40), "11.3.2026"); }), "");
    EXPECT_EQ(rivit("0"), (QStringList{"21:8::-40,00", "22:8::0,00"}));
    // A used advance, or more than is left, is refused.
    EXPECT_EQ(errorNumber([&] { kirjaa([&](auto &db) { return RsRivit::kaytaEnnakko(db, "22", euroa(1), "11.3.2026"); }); }),
              5);
    const QString toinen = kirjaa([&](auto &db) { return RsRivit::luoEnnakko(db, e); });
    EXPECT_EQ(errorNumber([&] { kirjaa([&](auto &db) { return RsRivit::kaytaEnnakko(db, toinen, euroa(100.01), "11.3.2026"); }); }),
              5);
    // After the refusal the advance still has its whole 100.
    EXPECT_EQ(Raha::arvosta(kentta(toinen, "Avoinna mk")), euroa(-100));
}

TEST_F(RowMoves, AdvanceTextIsLeftOnTheContinuingRowOnly)
{
    lasku("5", "20", "1001", 150);
    maksa("20", maksu(50));
    Suoritus s = maksu(100);
    s.vapaaTeksti = QStringLiteral("Kirjattu ensulla 100");
    // The first payment of 50 had no text. The second makes row 20 history and goes on in row 21,
    // which alone gets the new text.
    EXPECT_EQ(maksa("20", s), "21");
    EXPECT_TRUE(kentta("20", "Vapaa teksti").toString().isEmpty());
    EXPECT_EQ(kentta("21", "Vapaa teksti"), "Kirjattu ensulla 100");
    // A further payment without a fixed form starts its row with no text; the earlier one keeps its own.
    lasku("6", "30", "1002", 150);
    s = maksu(50);
    s.vapaaTeksti = QStringLiteral("Kirjattu ensulla 50");
    maksa("30", s);
    EXPECT_EQ(maksa("30", maksu(100)), "31");
    EXPECT_EQ(kentta("30", "Vapaa teksti"), "Kirjattu ensulla 50");
    EXPECT_TRUE(kentta("31", "Vapaa teksti").toString().isEmpty());
}

// Here the ids go the other way than in a payment: the current row keeps id 40, and the history
// copy gets the new id 41.
TEST_F(RowMoves, TheCreditNotesCounterCopyGetsTheNewId)
{
    lasku("7", "40", "1003", -100);
    Suoritus s = maksu(-60);
    s.pankkitili = QStringLiteral("****");
    s.vapaaTeksti = QStringLiteral("KUITATTU LASKUA 1001");
    EXPECT_EQ(kirjaa([&](auto &db) { return RsRivit::kirjaaVastarivi(db, "40", s); }), "40");
    EXPECT_EQ(rivit("7"), QStringList{"40:2:1:-40,00"});
    s = maksu(-40);
    // Without a text in the second move, the current row's text is cleared, while the earlier text
    // goes with the history copy.
    s.vapaaTeksti.reset();
    EXPECT_EQ(kirjaa([&](auto &db) { return RsRivit::kirjaaVastarivi(db, "40", s); }), "40");
    // The copy holds the first offset with 40 still open; row 40 holds the second, which brings
    // the open amount to zero.
    EXPECT_EQ(rivit("7"), (QStringList{"40:3:2:0,00", "41:4:1:-40,00"}));
    EXPECT_EQ(kentta("41", "Vapaa teksti"), "KUITATTU LASKUA 1001");
    EXPECT_TRUE(kentta("40", "Vapaa teksti").toString().isEmpty());
}

TEST_F(RowMoves, ReturnToOpenAndDeletions)
{
    lasku("5", "20", "1001", 100);
    maksa("20", maksu(30));
    Suoritus s = maksu(70);
    s.vapaaTeksti = QStringLiteral("Kirjattu KTL-tiedostosta 11.3.2026");
    maksa("20", s);
    kirjaa([&](auto &db) {
        RsRivit::palautaAvoimeksi(db, "5");
        return QString();
    });
    // The history row 20 is gone, and row 21, the current one, is open again by the full 100.
    EXPECT_EQ(rivit("5"), QStringList{"21:1::100,00"});
    // The payment fields must be null again, not zero or empty text, as in a row that has had no
    // payment.
    for (const char *kentan : {"Viimeisin suorituspäivä", "Viimeisin suoritus mk", "Pankkitili", "Suoritusta mk",
                               "Suorituksen tositenumero", "Suorituksen istunto", "Vapaa teksti"})
        EXPECT_TRUE(kentta("21", kentan).isNull()) << kentan;
    EXPECT_EQ(kentta("21", "Laskunnumero"), "1001");

    RsRivit::Ennakko e;
    e.paiva = QStringLiteral("2.3.2026");
    e.summa = euroa(10);
    e.kasin = true;
    const QString ensu = kirjaa([&](auto &db) { return RsRivit::luoEnnakko(db, e); });
    EXPECT_EQ(kentta(ensu, "Vapaa teksti"), "-10  käsin");
    // "0" would be every advance: refused, nothing deleted.
    EXPECT_EQ(errorNumber([&] { kirjaa([&](auto &db) { RsRivit::poistaLasku(db, "0"); return QString(); }); }), 5);
    kirjaa([&](auto &db) {
        RsRivit::poistaEnnakko(db, "21");  // an invoice's row: not an advance, stays
        RsRivit::poistaLasku(db, "5");
        return QString();
    });
    EXPECT_TRUE(rivit("5").isEmpty());
    // Deleting the invoice and trying to delete its row as an advance both leave the real advance
    // untouched.
    EXPECT_EQ(rivit("0").size(), 1);
    kirjaa([&](auto &db) { RsRivit::poistaEnnakko(db, ensu); return QString(); });
    EXPECT_TRUE(rivit("0").isEmpty());
}

TEST_F(RowMoves, APaymentBeforeTheInvoiceOrWithoutADateIsRefused)
{
    lasku("5", "20", "1001", 100);
    const QStringList ennen = sisalto();
    // The day before the invoice's date, no date at all, and a text that is no date are all
    // refused with the same error.
    for (const char *paiva : {"28.2.2026", "", "ei päivä"})
        EXPECT_EQ(errorNumber([&] { maksa("20", maksu(10, QString::fromUtf8(paiva))); }), 5) << paiva;
    EXPECT_EQ(sisalto(), ennen);
}

TEST_F(RowMoves, TheCheckerReportsEachBrokenRule)
{
    const QString ok = QStringLiteral("1.3.2026");
    // Gives each broken rule as the row's id and the reason, in the order the checker reports
    // them.
    auto tarkista = [&] {
        auto db = platform::dao::Database::open(database);
        QStringList tulos;
        for (const RsRivit::Rikkomus &r : RsRivit::tarkistaRivit(db))
            tulos << r.reskontratunniste + u' ' + r.syy;
        return tulos;
    };
    // Sound when written; row 7 further down gives the same invoice a second current row, and the
    // checker reports that on row 7 and not here.
    lasku("1", "1", "1001", 100);  // sound
    rivi({{"Laskuntunniste", "2"}, {"Reskontratunniste", "2"}, {"Tila", "5"}, {"Laskunnumero", "77"}});
    rivi({{"Laskuntunniste", "0"}, {"Reskontratunniste", "3"}, {"Tila", "7"}, {"Laskunnumero", "1003"}});
    rivi({{"Laskuntunniste", "4"}, {"Reskontratunniste", "4"}, {"Tila", "1"}, {"Laskunnumero", "1004"},
          {"Laskun pvm", ok}, {"Eräpäivä", ok}, {"Viimeisin suorituspäivä", ok}});
    // The payment is dated 28.2. and the invoice 1.3., so the payment comes one day too early.
    rivi({{"Laskuntunniste", "5"}, {"Reskontratunniste", "5"}, {"Tila", "3"}, {"Laskunnumero", "1005"},
          {"Laskun pvm", ok}, {"Eräpäivä", ok}, {"Viimeisin suorituspäivä", "28.2.2026"}});
    // The number ends in K as a receipt's should, which leaves the missing invoice id as the one
    // broken rule of this row.
    rivi({{"Reskontratunniste", "6"}, {"Tila", "5"}, {"Laskunnumero", "6K"}});
    lasku("1", "7", "1001", 100);  // a second current row of invoice 1
    rivi({{"Laskuntunniste", "8"}, {"Reskontratunniste", "8"}, {"Tila", "1"}, {"Laskunnumero", "1008"},
          {"Laskun pvm", ok}, {"Eräpäivä", "1.2.2026"}});
    EXPECT_EQ(tarkista(), (QStringList{"2 Kuitin numero ei pääty K-kirjaimeen.",
                                       "3 Ennakkosuorituksen numero ei ole ENSU.",
                                       "4 Avoimella laskulla on suorituspäivä.",
                                       "5 Suorituspäivä on ennen laskun päivää.",
                                       "6 Laskuntunniste puuttuu.",
                                       "7 Laskulla on useampi kuin yksi voimassa oleva rivi (myös rivi 1).",
                                       "8 Eräpäivä on ennen laskun päivää."}));
}

// Every write of each move, and the commit, failing in turn: the database and the voucher file stay
// as they were.
TEST_F(RowMoves, AFailureAtAnyWriteLeavesTheFileAsBefore)
{
    lasku("5", "20", "1001", 100);
    maksa("20", maksu(30));  // "2": the next payment makes a history row
    lasku("6", "30", "1002", 60);
    lasku("7", "40", "1003", -100);
    // The credit note is partly settled too, so its next counter row has to write a history copy.
    maksa("40", maksu(-10));
    RsRivit::Ennakko e;
    e.paiva = QStringLiteral("2.3.2026");
    e.summa = euroa(100);
    const QString ensu = kirjaa([&](auto &db) { return RsRivit::luoEnnakko(db, e); });
    // The payments take voucher 58, which would change this file; its content tells whether a
    // failed booking undid that as well.
    platform::text::writeLines(company + "suortosn.oma", {"57"});

    const QList<std::function<void(RsRivit::Kirjaus &)>> kirjaukset = {
        [](RsRivit::Kirjaus &k) {
            Suoritus s = maksu(70);
            s.tositenumero = k.suorTosno("58", "58");
            RsRivit::kirjaaSuoritus(k.db, "20", s);
        },
        [&](RsRivit::Kirjaus &k) {
            Suoritus s = maksu(60);
            s.tositenumero = k.suorTosno("58", "58");
            s.vapaaTeksti = QStringLiteral("Kirjattu ensulla 60");
            // This case spends the advance first and pays the invoice after it, so a failure
            // between the two moves is also tried.
            RsRivit::kaytaEnnakko(k.db, ensu, euroa(60), s.paiva);
            RsRivit::kirjaaSuoritus(k.db, "30", s);
        },
        [](RsRivit::Kirjaus &k) { RsRivit::kirjaaVastarivi(k.db, "40", maksu(-50)); },
        [&](RsRivit::Kirjaus &k) { RsRivit::luoEnnakko(k.db, e); },
        [](RsRivit::Kirjaus &k) { RsRivit::palautaAvoimeksi(k.db, "5"); },
        [](RsRivit::Kirjaus &k) { RsRivit::poistaLasku(k.db, "6"); },
    };
    const QStringList ennen = sisalto();
    for (int i = 0; i < kirjaukset.size(); ++i) {
        QStringList kirjoitukset;
        // The hook is called at each write with its description; this first pass just collects
        // them to learn how many places can fail.
        RsRivit::kirjauksenKoeKoukku = [&](const QString &kirjoitus) { kirjoitukset << kirjoitus; };
        {
            // Counted on a copy: every run starts from the same file.
            auto db = platform::dao::Database::open(database);
            // This transaction is not committed, so its writes are undone when the block ends.
            platform::dao::WriteTransaction tx(db);
            RsRivit::Kirjaus k(db);
            kirjaukset[i](k);
        }
        // The commit is not reached in the counting pass and is added by hand as the last place to
        // fail.
        kirjoitukset << QStringLiteral("vahvistus");
        ASSERT_GE(kirjoitukset.size(), 2) << i;
        for (int kaatuu = 0; kaatuu < kirjoitukset.size(); ++kaatuu) {
            int n = 0;
            RsRivit::kirjauksenKoeKoukku = [&](const QString &kirjoitus) {
                // The call whose turn it is throws. With two writes and the commit, kaatuu runs
                // from 0 to 2 and each place fails once.
                if (n++ == kaatuu)
                    throw platform::VbError(3022, QStringLiteral("kaatui: ") + kirjoitus);
            };
            EXPECT_EQ(errorNumber([&] { RsRivit::kirjaa(kirjaukset[i]); }), 3022) << i << " " << kaatuu;
            EXPECT_EQ(sisalto(), ennen) << i << " " << kirjoitukset.value(kaatuu).toStdString();
            // The voucher file lies outside the database, so the transaction alone does not
            // restore it and it needs a check of its own.
            EXPECT_EQ(platform::text::readLines(company + "suortosn.oma"), QStringList{"57"});
        }
        // The hook refers to local variables of the loop and is global, so it must be taken off
        // before they go out of scope.
        RsRivit::kirjauksenKoeKoukku = nullptr;
    }
}

}  // namespace
