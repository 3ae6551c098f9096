// Payment entry from two workstations at once: each books its payments, over- and part payments
// and offsets on the same invoices and advances. Every booking is whole or absent, nothing is used
// beyond what it holds, and the loser of a race gets the message; a workstation killed mid-run
// leaves no half booking.
#include "payment_fixture.h"

#include "ledger/ledger_vouchers.h"
#include "support/child_processes.h"

#include <csignal>
#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

using RsSuoritus::Raha;
using RsSuoritus::Vastalaji;

// Holds the ledger that the workstations share, the series of bookings each of them runs, and the
// check made when they are done. The bookings run in child processes, so results reach the parent
// only through the database and what the children return.
class PaymentProcesses : public PaymentFixture {
protected:
    void SetUp() override
    {
        PaymentFixture::SetUp();
        for (int i = 1; i <= 50; ++i) {
            // Rows 10, 20, 30, 40 and 50 are credit notes of -200; the other 45 are invoices of
            // 1000, large enough to take many small payments.
            const double summa = i % 10 == 0 ? -200.0 : 1000.0;
            lasku(QString::number(i), QString::number(i), QString::number(1000 + i), summa);
            laskutettu.insert(QString::number(i), summa);
        }
        for (int i = 0; i < 10; ++i)
            ennakko(QString::number(100 + i), 300);
    }
    // One workstation's bookings; gives how many were refused because the other was first.
    int kirjaa(int siemen, int maara, testsupport::ChildProgress *p = nullptr)
    {
        // Each caller passes its own seed, so workstations take different paths, though the same
        // seed draws the same numbers again.
        std::mt19937 arpa(siemen);
        int hylatty = 0;
        for (int n = 0; n < maara; ++n) {
            if (p)
                p->note(n, "booking");
            // Drawn by invoice and not by row, because a second payment leaves the old row as
            // history and moves the open sum to a new one. The query then finds the row still
            // open.
            const QString tunniste = QString::number(1 + arpa() % 50);
            auto db = platform::dao::Database::open(database);
            auto rs = db.OpenRecordset("SELECT Reskontratunniste FROM Reskontra WHERE Laskuntunniste = ? AND "
                                       "(Tila = '1' OR Tila = '2')",
                                       platform::dao::dbOpenSnapshot, {tunniste});
            // The invoice is already settled. The attempt still counts towards maara, so fewer
            // bookings than that may be made.
            if (rs.Eof())
                continue;
            RsSuoritus::Maksu m = maksu(rs.Fields[0].Value().toString(), 0);
            const bool hyvitys = m.rivi.avoinna < Raha();
            const int tapa = int(arpa() % 4);
            m.maksu = hyvitys ? e(-10) : e(std::min(40.0, m.rivi.avoinna.luku()));
            if (tapa == 1 && !hyvitys) {
                // 5 more than is open: 1005 on an untouched invoice, of which the 5 becomes an
                // advance further down.
                m.maksu = m.rivi.avoinna + e(5);
            } else if (tapa == 2 && !hyvitys) {
                auto ens = db.OpenRecordset("SELECT Reskontratunniste FROM Reskontra WHERE Tila = '7'",
                                            platform::dao::dbOpenSnapshot);
                QStringList ensut;
                for (; !ens.Eof(); ens.MoveNext())
                    ensut << ens.Fields[0].Value().toString();
                if (!ensut.isEmpty()) {
                    m.vasta = vasta(ensut.at(int(arpa() % ensut.size())), Vastalaji::Ennakko);
                    m.maksu = RsSuoritus::vastaEhdotus(m.rivi, *m.vasta);
                    // Capped so that an advance of 300 lasts for several bookings and both
                    // workstations keep drawing on it.
                    if (m.maksu > e(50))
                        m.maksu = e(50);
                }
            } else if (tapa == 3) {
                auto v = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE (Tila = '1' OR "
                                                         "Tila = '2') AND [Avoinna mk] ") +
                                              (hyvitys ? "> 0" : "< 0"),
                                          platform::dao::dbOpenSnapshot);
                if (!v.Eof()) {
                    m.vasta = vasta(v.Fields[0].Value().toString(), Vastalaji::Hyvityslasku);
                    m.maksu = RsSuoritus::vastaEhdotus(m.rivi, *m.vasta);
                }
            }
            if (m.maksu.onNolla())
                continue;
            m.jako = RsSuoritus::jaa(m.rivi, m.maksu, m.paiva);
            // jaa() proposes the excess as collection costs; it is moved to the advances, which
            // gives the other bookings new ones to use.
            m.jako.ennakoksi = m.jako.perintakuluja;
            m.jako.perintakuluja = Raha();
            // An excess on a credit note is not booked in this series.
            if (hyvitys && !m.jako.ennakoksi.onNolla())
                continue;
            m.tositeEhdotus = m.tositenumero = RsYleiset::VapaaSuorTosno();
            try {
                RsSuoritus::kirjaa(m);
            } catch (const RsSuoritus::Kieltaytyminen &) {
                // Expected when the other workstation has changed the row or the counter row
                // between reading and booking; the loser gives up this payment and goes on.
                ++hylatty;
            } catch (const platform::VbError &v) {
                // Printed before it is thrown on, so the number and text are on record even if the
                // child ends there.
                std::fprintf(stderr, "%d: %s\n", v.number(), qPrintable(v.description()));
                throw;
            }
        }
        return hylatty;
    }
    // Run after the children have ended, on whatever they left behind.
    void tarkista()
    {
        // The advances at the start: 10 times 300.
        tarkistaEhjyys(laskutettu, 3000);
        auto db = platform::dao::Database::open(database);
        auto kaksi = db.OpenRecordset("SELECT Reskontratunniste FROM Reskontra GROUP BY Reskontratunniste HAVING "
                                      "COUNT(*) > 1",
                                      platform::dao::dbOpenSnapshot);
        // The text after << is evaluated only when the check fails, so the field is not read from
        // an empty recordset.
        EXPECT_TRUE(kaksi.Eof()) << kaksi.Fields[0].Value().toString().toStdString();
        // A voucher number on one payment: the booked rows (a credit-note offset's counter row
        // carries the same payment's number).
        auto tositteet = db.OpenRecordset("SELECT [Suorituksen tositenumero] FROM Reskontra WHERE (Tila = '2' OR "
                                          "Tila = '3' OR Tila = '4') AND '' & [Vapaa teksti] NOT LIKE '*KUITATTU LASKUA *' "
                                          "GROUP BY [Suorituksen tositenumero] HAVING COUNT(*) > 1",
                                          platform::dao::dbOpenSnapshot);
        EXPECT_TRUE(tositteet.Eof()) << tositteet.Fields[0].Value().toString().toStdString();
        // Counts rows that went past zero: an advance above 0, an invoice below 0, a credit note
        // above 0. Any of them would mean that more was used than the row held.
        auto yli = db.OpenRecordset("SELECT COUNT(*) FROM Reskontra WHERE ((Tila = '7' OR Tila = '8') AND "
                                    "[Avoinna mk] > 0) OR (Laskunnumero <> 'ENSU' AND [Laskutettu mk] > 0 AND "
                                    "[Avoinna mk] < 0) OR ([Laskutettu mk] < 0 AND [Avoinna mk] > 0)",
                                    platform::dao::dbOpenSnapshot);
        EXPECT_EQ(yli.Fields[0].Value().toInt(), 0);
    }
    // What each invoice was billed, by its identifier, kept from SetUp() for the comparison at the
    // end.
    QMap<QString, double> laskutettu;
};

TEST_F(PaymentProcesses, TwoWorkstationsBookingTheSameInvoicesKeepTheLedgerWhole)
{
    const std::string virheet = testsupport::runChildren(2, std::chrono::seconds(300), [&](int i, testsupport::ChildProgress &p) {
        kirjaa(62 + i, 200, &p);
        // A failed expectation in a child is not seen by the parent's test run, so it is passed on
        // as the exit code.
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(virheet, "");
    tarkista();
}

// Kills a child at three depths of its run and checks the ledger after each. The rounds share one
// ledger, so a later child starts from what the killed one left.
TEST_F(PaymentProcesses, AWorkstationKilledMidRunLeavesEachBookingWholeOrAbsent)
{
    for (int kaatuu : {3, 17, 40}) {
        SCOPED_TRACE(kaatuu);
        testsupport::runChildren(1, std::chrono::seconds(120), [&](int, testsupport::ChildProgress &p) {
            int n = 0;
            RsRivit::kirjauksenKoeKoukku = [&](const QString &) {
                // Counted from zero: with 3 the fourth call of the hook kills the process. SIGKILL
                // cannot be caught, so no destructor or handler gets to roll anything back.
                if (n++ == kaatuu)
                    ::kill(::getpid(), SIGKILL);
            };
            kirjaa(kaatuu, 30, &p);
            return 0;
        });
        tarkista();
    }
    // Booking must still work after the kills, this time in the test's own process, where the hook
    // was never set.
    kirjaa(7, 20);
    tarkista();
}

}  // namespace
