// The biller's messages to the banks on the road: invoice entry's "Laskuttajailmoitus
// (SenderInfo)...", its "Laskuttajatiedot..." and "&OK" write the demo company's ADD notice; the
// company list's "Muodosta vastaanottoehdotukset (Receiver&Proposal)..." with a marked company and
// "&OK" write the proposal for the demo's direct-debit customer.
#include "road/demo_road.h"
#include "road/road.h"

#include "einvoice/validation_recorder.h"
#include "einvoice/frmFinvoiceLaskuttajatiedot.h"
#include "einvoice/frmReceiverProposal.h"
#include "einvoice/frmReceiverProposalValinta.h"
#include "einvoice/frmSenderInfo.h"
#include "foundation/notepad_opener.h"
#include "platform/forms/testhook.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

class BillerNoticeRoad : public DemoRoad {
protected:
    // A file that cannot be opened reads as empty, so a notice that was not written fails the
    // content checks after the run.
    static QByteArray tavut(const QString &polku)
    {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Does nothing when there is no such window; the close is direct, not queued through the road.
    static void suljeMuistio()
    {
        if (QWidget *m = VareZevVemu::viimeksiAvattuMuistio())
            m->close();
    }

    testikaytto::ValidoinninTallennin validoinnit;
    // Refers into the recorder, so it must stay declared after it: members are initialised in
    // declaration order.
    QStringList &validoidut = validoinnit.tiedostot;
};

TEST_F(BillerNoticeRoad, InvoiceEntryWritesTheAddNotice)
{
    const QString tiedosto = home + QStringLiteral("/si.xml");
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    bool tiedotNahty = false, kirjoitettu = false;
    // An ASSERT inside this lambda leaves only the lambda: run then returns 1 and the checks below
    // still run. The flags live outside it so that they can be read there.
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        Road::answerNextDialog<frmSenderInfo>([&](frmSenderInfo &d) {
            // Queued from within the outer answer, just before the click that opens the inner
            // dialog; the inner answer closes it, and the outer one goes on to the file name.
            Road::answerNextDialog<frmFinvoiceLaskuttajatiedot>([&](frmFinvoiceLaskuttajatiedot &t) {
                tiedotNahty = !t.txtSenderInfoIdentifier->text().isEmpty();
                t.cmdOK->click();
            });
            d.cmdLaskuttajatiedot->click();
            d.txtTiedosto->setText(tiedosto);
            d.cmdOK->click();
            // Read after the OK click: a dialog that refused its input would not be Accepted, and
            // the wait below would time out.
            kirjoitettu = d.result() == QDialog::Accepted;
        });
        ASSERT_TRUE(road.chooseMenu(frmLasku::loadedInstance(), QStringLiteral("mnuSenderInfo")));
        ASSERT_TRUE(road.waitUntil([&] { return kirjoitettu; }, QStringLiteral("the biller notice")));
        suljeMuistio();
        Road::answerNextMessageBox(vbNo);  // no backup on leaving
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(tiedotNahty);
    const QByteArray ilmoitus = tavut(tiedosto);
    EXPECT_TRUE(ilmoitus.contains("<MessageActionCode>ADD</MessageActionCode>"));
    EXPECT_TRUE(ilmoitus.contains("<eb:PartyId>SENDERINFO</eb:PartyId>"));
    // The whole list is compared, so exactly one validation, of this file, is expected.
    EXPECT_EQ(validoidut, QStringList{tiedosto});
}

TEST_F(BillerNoticeRoad, TheCompanyListWritesTheProposals)
{
    const QString tiedosto = home + QStringLiteral("/ehdotukset.xml");
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    bool kirjoitettu = false;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        Road::answerNextDialog<frmReceiverProposal>([](frmReceiverProposal &d) { d.cmdOK->click(); });
        // Both dialogs get their answers before the menu command is chosen; the flag is set by the
        // second, so the wait below covers both.
        Road::answerNextDialog<frmReceiverProposalValinta>([&](frmReceiverProposalValinta &d) {
            d.cmdMustaaKaikki->click();
            d.txtHakemisto->setText(tiedosto);
            d.cmdOK->click();
            kirjoitettu = d.result() == QDialog::Accepted;
        });
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuReceiverProposal")));
        ASSERT_TRUE(road.waitUntil([&] { return kirjoitettu; }, QStringLiteral("the proposals")));
        suljeMuistio();
        // No message-box answer is queued for this way out, so a box shown on leaving would fail
        // the test.
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    const QByteArray ehdotukset = tavut(tiedosto);
    // The trailing space matches an opening tag that has attributes; one match means one envelope
    // in the file.
    EXPECT_EQ(ehdotukset.count("<SOAP-ENV:Envelope "), 1);
    EXPECT_TRUE(ehdotukset.contains("<BuyerOrganisationName>Suoraveloitus Oy</BuyerOrganisationName>"));
    EXPECT_TRUE(ehdotukset.contains("<InvoiceRecipientIntermediatorAddress>DABAFIHH</InvoiceRecipientIntermediatorAddress>"));
}

}  // namespace
