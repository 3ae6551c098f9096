// The booking as workstations meet it: a booking killed at any of its writes and then run again,
// and two workstations booking one file at once. Every bank payment ends up booked exactly once and
// the ledger agrees with the register of booked payments.
#include "booking_fixture.h"

#include "bank_files/ktl_run.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "platform/forms/testhook.h"
#include "support/child_processes.h"

#include <QFile>
#include <QRegularExpression>
#include <csignal>
#include <random>
#include <unistd.h>

namespace hook = platform::forms::testhook;

namespace {

class KTLbookingProcesses : public BookingFixture {
protected:
    void SetUp() override
    {
        BookingFixture::SetUp();
        lasku("1", viite("123"), 100);
        lasku("2", viite("555"), 50, "31.3.2024", "2", 3);
        lasku("3", viite("777"), 80);
        polku = tiedosto(maksuina({{viite("123"), 60}, {viite("123"), 60}, {viite("555"), 50}, {viite("777"), 30},
                                   {viite("999"), 5}}));
        alku = sisalto();
    }
    void TearDown() override
    {
        RsRivit::kirjauksenKoeKoukku = nullptr;
        BookingFixture::TearDown();
    }
    // One workstation's whole run from the file on, without its windows; its own work table.
    bool aja(const QString &tyotaulu)
    {
        RsKTL::gKTLapuDB = tyotaulu;
        QFile::remove(tyotaulu);
        platform::dao::Database::createWorkFile(tyotaulu).Execute(RsKTL::ktlTaulunLuonti(QStringLiteral("KTL")));
        if (!RsKTL::PoimiKTLtiedot(polku))
            return false;
        const QStringList kirjatut = RsKTL::PoistaKirjatutKTLsta();
        RsKTL::OikaiseKTLtiedot();
        if (!RsKTL::IlmoitaKirjatut(kirjatut))
            return false;
        return RsKTL::KTLkirjausehdotus({}) && RsKTL::KirjaaKTL({}).has_value();
    }
    // Every payment that can be booked is in the register once, and the ledger holds what one
    // uninterrupted booking leaves (the voucher numbers aside, which a crash may skip).
    void kirjattuKerran(const QStringList &odotettu)
    {
        QStringList r = rekisteri();
        EXPECT_EQ(r, QStringList({"A1", "A2", "A3", "A4"}));
        EXPECT_EQ(ilmanTositteita(sisalto()), ilmanTositteita(odotettu));
        auto db = platform::dao::Database::open(database);
        EXPECT_TRUE(RsRivit::tarkistaRivit(db).isEmpty());
        // Each voucher of the register is on the one ledger row that took its payment.
        for (const QString &tosite : rekisteri(QStringLiteral("Tositenumero"))) {
            if (tosite.isEmpty())
                continue;
            auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Reskontra WHERE [Suorituksen tositenumero] = ? "
                                                      "AND (Tila = '2' OR Tila = '3' OR Tila = '4')"),
                                       platform::dao::dbOpenSnapshot, {tosite});
            EXPECT_EQ(rs.Fields[0].Value().toInt(), 1) << tosite.toStdString();
        }
    }
    static QStringList ilmanTositteita(QStringList rivit)
    {
        static const QRegularExpression tosite(QStringLiteral("\\|1[2-9][0-9]\\|"));
        for (QString &r : rivit)
            r.replace(tosite, QStringLiteral("|#|"));
        rivit.sort();
        return rivit;
    }
    void palautaAlku(const QStringList &tiedostot)
    {
        for (const QString &t : tiedostot) {
            QFile::remove(t);
            QFile::copy(t + QStringLiteral(".alku"), t);
        }
    }
    QString polku;
    QStringList alku;
};

TEST_F(KTLbookingProcesses, ABookingKilledAtAnyWriteAndRunAgainBooksEachPaymentOnce)
{
    const QString tyo = company + QStringLiteral("tyo.tmp");
    const QString laskuri = company + QStringLiteral("suortosn.oma");
    // The writes of one booking, and what an uninterrupted one leaves.
    QStringList kirjoitukset;
    RsRivit::kirjauksenKoeKoukku = [&](const QString &k) { kirjoitukset << k; };
    for (const QString &t : {database, laskuri})
        ASSERT_TRUE(QFile::copy(t, t + QStringLiteral(".alku")));
    ASSERT_TRUE(aja(tyo));
    RsRivit::kirjauksenKoeKoukku = nullptr;
    const QStringList odotettu = sisalto();
    ASSERT_NE(odotettu, alku);
    ASSERT_GE(kirjoitukset.size(), 8);

    for (int kaatuu = 0; kaatuu < kirjoitukset.size(); ++kaatuu) {
        SCOPED_TRACE(kirjoitukset.at(kaatuu).toStdString());
        palautaAlku({database, laskuri});
        testsupport::runChildren(1, std::chrono::seconds(60), [&](int, testsupport::ChildProgress &p) {
            p.note(kaatuu, "booking, killed at a write");
            int n = 0;
            RsRivit::kirjauksenKoeKoukku = [&](const QString &) {
                if (n++ == kaatuu)
                    ::kill(::getpid(), SIGKILL);
            };
            aja(tyo);
            return 0;
        });
        // The run again: what the killed one committed is refused, the rest booked.
        const bool kirjattiin = !rekisteri().isEmpty();
        EXPECT_EQ(kirjattiin, kirjoitukset.at(kaatuu) == QLatin1String("tositetiedosto"));
        if (kirjattiin)
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        EXPECT_NE(aja(tyo), kirjattiin);
        kirjattuKerran(odotettu);
    }
}

TEST_F(KTLbookingProcesses, TwoWorkstationsBookingOneFileAtOnceBookItOnce)
{
    const QStringList alkuTila = sisalto();
    ASSERT_TRUE(aja(company + QStringLiteral("vertailu.tmp")));
    const QStringList odotettu = sisalto();
    {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("DELETE FROM Reskontra"));
        db.Execute(QStringLiteral("DROP TABLE KirjatutPankkitapahtumat"));
    }
    lasku("1", viite("123"), 100);
    lasku("2", viite("555"), 50, "31.3.2024", "2", 3);
    lasku("3", viite("777"), 80);
    ASSERT_EQ(sisalto(), alkuTila);
    const QString kansio = company;
    const std::string virheet = testsupport::runChildren(2, std::chrono::seconds(120), [&](int i, testsupport::ChildProgress &p) {
        p.note(1, "the run of one workstation");
        for (int n = 0; n < 4; ++n)
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        aja(kansio + QStringLiteral("tyo%1.tmp").arg(i));
        return 0;
    });
    EXPECT_EQ(virheet, "");
    kirjattuKerran(odotettu);
}

}  // namespace
