// A payment file of which nothing can be booked, on the road: from the ledger "&Kirjaa KTL..." with
// the demo bank and a file of a payment with an unknown reference and one with no reference at
// all: after the file is shown as read and ready, the run says on screen, payment by payment, why
// its proposal is empty, writes the not-booked list with the reasons and keeps the file.
#include "road/demo_road.h"
#include "road/payment_run_road.h"
#include "road/road.h"

#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmValitsePankki.h"
#include "bank_files/ktl_records.h"
#include "foundation/dates.h"
#include "foundation/reference_numbers.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmRsPerustiedot.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace platform::forms;

namespace {

// Both tests write their own payment file, open the ledger from invoice entry and start the
// booking run with one menu command. That command goes through bank choice, file choice, messages
// and the disposal dialog, so the answers to all of them are queued beforehand in the order they
// are expected. The disposal dialog comes last and its handler's counter tells the test that the
// run is over. The first file is consistent but holds nothing bookable; the second contradicts its
// own sum record and is stopped by a question.
class LedgerEmptyProposalRoad : public DemoRoad {};

TEST_F(LedgerEmptyProposalRoad, AnEmptyProposalTellsWhyForEachPaymentOnScreen)
{
    platform::shell::ShellRecorder shell;
    const QString yritys = root + QStringLiteral("/esimerkki/");
    const QString tiedosto = yritys + QStringLiteral("pankki/tuntemattomat.ktl");
    const QString tuntematon = SEPA::kansallinenViite(QStringLiteral("99990"));
    {
        const QDate tanaan = VareZevYht2::nykyhetki().date();
        // The records go in file order: the batch record first, then the payments, then the sum
        // record.
        QStringList rivit{RsKTL::ktlEratietue(tanaan)};
        int n = 0;
        // The first round gives a payment of 1000 cents with the unknown reference, the second one
        // of 2000 cents with no reference. These are the 10,00 € and 20,00 € looked for in the
        // message.
        for (const QString &viite : {tuntematon, QString()}) {
            RsKTL::KTLtietue t;
            t.tilinumero = QStringLiteral("99999900000001");
            t.kirjauspaiva = tanaan;
            t.maksupaiva = tanaan;
            // The increment happens here, so the name and the amount set after it use the same
            // number as the archive identifier; moving it would shift them apart.
            t.arkistointitunnus = QStringLiteral("TYHJA") + QString::number(++n);
            t.viitenumero = viite;
            t.nimi = QStringLiteral("MAKSAJA ") + QString::number(n);
            t.sentit = 1000 * n;
            rivit << RsKTL::ktlTietue(t);
        }
        // Two payments and 1000 + 2000 = 3000 cents agree with the records above. With other
        // totals the question about differing sums would come first and take the OK queued for the
        // empty proposal.
        rivit << RsKTL::ktlSummatietue(2, 3000);
        QDir().mkpath(yritys + QStringLiteral("pankki"));
        platform::text::writeFileAtomic(tiedosto, RsKTL::ktlTiedostona(rivit));
    }
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    QString ilmoitus;
    QStringList rapo2;
    // Zero rows is the expected result, so the starting value of -1 shows when the handler that
    // counts them never ran.
    int poistot = 0, valmiit = -1;
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        Road::answerNextDialog<frmRsPerustiedot>([](frmRsPerustiedot &d) { d.cmdOK->click(); });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuTyovaiheMyyntireskontra")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmAvoimetLaskut")); },
                                   QStringLiteral("the ledger's open invoices")));
        auto *w = frmAvoimetLaskut::ladattu();
        ASSERT_TRUE(w);

        Road::answerNextDialog<frmValitsePankki>([](frmValitsePankki &d) { d.cmdOK->click(); });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = tiedosto;
            return true;
        });
        // The file window is shown twice, first for the payments as read and then for those ready
        // to book, so it needs two handlers; only the second counts the rows.
        Road::answerNextDialog<frmKTLtiedosto>([](frmKTLtiedosto &d) { d.cmdJatka->click(); });
        Road::answerNextDialog<frmKTLtiedosto>([&](frmKTLtiedosto &d) {
            valmiit = d.grdKTLtiedosto->RowCount();
            d.cmdJatka->click();
        });
        Road::answerNextMessageBox(vbOK);
        maksuajo::pdfTulostimelle(2, yritys + QStringLiteral("tyhja"));
        Road::answerNextDialog<frmKTLpoisto>([&](frmKTLpoisto &d) {
            ++poistot;
            // Keeping the file is the preselected choice, and OK is pressed without touching it.
            // The check that the file still exists at the end rests on this.
            EXPECT_TRUE(d.optSailyta->isChecked());
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoKTL")));
        ASSERT_TRUE(road.waitUntil([&] { return poistot == 1; }, QStringLiteral("the disposal of the file")));
        // value(0) yields an empty string when no message was shown, so the text checks below fail
        // with a report instead of reading past the end of the list.
        ilmoitus = Road::takeMessagesShown().value(0);
        rapo2 = platform::text::readLines(yritys + QStringLiteral("ktlrapo2.txt"));
        // Nothing left in the queue means that each dialog and message prepared for did appear.
        EXPECT_EQ(testhook::pendingAnswers(), 0);

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(valmiit, 0);  // both moved to the not-found payments
    EXPECT_TRUE(ilmoitus.startsWith(QStringLiteral("Kirjausehdotus on tyhjä: yhtään suoritusta ei voi kirjata.")))
        << ilmoitus.toStdString();
    EXPECT_TRUE(ilmoitus.contains(tuntematon + QStringLiteral("  10,00 €: viitettä vastaavaa avointa laskua ei ole")))
        << ilmoitus.toStdString();
    EXPECT_TRUE(ilmoitus.contains(QStringLiteral("(ei viitettä)  20,00 €: ei viitenumeroa"))) << ilmoitus.toStdString();
    EXPECT_TRUE(rapo2.join(u'\n').contains(QStringLiteral("(ei viitettä): ei viitenumeroa")))
        << rapo2.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(tiedosto));
}

// A file whose sum record counts a payment more than the file holds: the run names the difference
// before anything is read for booking; Ei (the preselected answer) books nothing and the file,
// read into nothing, is not offered for destruction.
TEST_F(LedgerEmptyProposalRoad, AFileWhoseSumRecordDisagreesIsShownAndNothingBooked)
{
    const QString yritys = root + QStringLiteral("/esimerkki/");
    const QString tiedosto = yritys + QStringLiteral("pankki/vajaa.ktl");
    {
        const QDate tanaan = VareZevYht2::nykyhetki().date();
        RsKTL::KTLtietue t;
        t.tilinumero = QStringLiteral("99999900000001");
        t.kirjauspaiva = tanaan;
        t.maksupaiva = tanaan;
        t.arkistointitunnus = QStringLiteral("VAJAA1");
        t.viitenumero = SEPA::kansallinenViite(QStringLiteral("99990"));
        t.nimi = QStringLiteral("MAKSAJA");
        t.sentit = 1000;
        QDir().mkpath(yritys + QStringLiteral("pankki"));
        // One payment of 1000 cents stands against a sum record of 2 payments and 3000 cents,
        // which gives the question its "2 kpl 30,00 €" and "1 kpl 10,00 €".
        platform::text::writeFileAtomic(tiedosto, RsKTL::ktlTiedostona({RsKTL::ktlEratietue(tanaan), RsKTL::ktlTietue(t),
                                                                        RsKTL::ktlSummatietue(2, 3000)}));
    }
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    QString kysymys;
    // Starts as true, so the final expectation of false holds only if the disposal dialog was
    // really shown with its destroy option disabled.
    bool tuhottavissa = true;
    int luetut = 0;
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        Road::answerNextDialog<frmRsPerustiedot>([](frmRsPerustiedot &d) { d.cmdOK->click(); });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuTyovaiheMyyntireskontra")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmAvoimetLaskut")); },
                                   QStringLiteral("the ledger's open invoices")));
        auto *w = frmAvoimetLaskut::ladattu();
        ASSERT_TRUE(w);

        Road::answerNextDialog<frmValitsePankki>([](frmValitsePankki &d) { d.cmdOK->click(); });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = tiedosto;
            return true;
        });
        // The answer follows the box's own default: No if the second button is preselected,
        // otherwise Yes. If the default moved to Yes the run would continue towards booking, so
        // this checks the preselection as well as the text.
        testhook::queueMsgBoxAnswer([&](const testhook::Shown &s) {
            kysymys = s.title + u'|' + s.text;
            return (s.style & vbDefaultButton2) ? vbNo : vbYes;
        });
        // The disposal dialog appears even after the No. No handlers are queued for the file
        // window here, because the run must not get that far.
        Road::answerNextDialog<frmKTLpoisto>([&](frmKTLpoisto &d) {
            tuhottavissa = d.optTuhoa->isEnabled();
            ++luetut;
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoKTL")));
        ASSERT_TRUE(road.waitUntil([&] { return luetut == 1; }, QStringLiteral("the disposal of the file")));
        EXPECT_EQ(testhook::pendingAnswers(), 0);

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(kysymys.startsWith(QStringLiteral("KTL-tiedoston summat eivät täsmää|"))) << kysymys.toStdString();
    EXPECT_TRUE(kysymys.contains(QStringLiteral("summatietueessa maksuja 2 kpl 30,00 €, maksutietueissa maksuja 1 kpl 10,00 €")))
        << kysymys.toStdString();
    EXPECT_FALSE(tuhottavissa);
    EXPECT_TRUE(QFileInfo::exists(tiedosto));
}

}  // namespace
