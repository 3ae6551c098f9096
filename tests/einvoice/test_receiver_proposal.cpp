// The receiver proposals: the companies and payers they are made for, the banks compared by the
// national account form, the file against its schemas, and the two windows' run.
#include "company/company_fixture.h"

#include "biller_notice_fixture.h"
#include "validation_recorder.h"
#include "einvoice/finvoice_run.h"
#include "einvoice/frmReceiverProposal.h"
#include "einvoice/frmReceiverProposalValinta.h"
#include "einvoice/receiver_proposal.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeZone>
#include <gtest/gtest.h>
#include "support/qt_print.h"

namespace hook = platform::forms::testhook;
using namespace FinvoiceYhteiset;
using namespace testikaytto;

namespace {

// One row for the customer register, given in the order number, name, account. The account ends up
// in the Laskutusosoite column, and the texts are read as UTF-8, so Finnish letters in the
// literals survive.
struct Maksaja {
    const char *numero, *nimi, *tili;
};

// Each company of a test is a folder under root with its own biller values and register, so
// several can stand side by side. The clock is pinned for the whole test.
class ReceiverProposal : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9), QTimeZone(QByteArrayLiteral("Europe/Helsinki"))));
    }
    void TearDown() override
    {
        // The pinned moment is shared by the whole program, so it is replaced with a null
        // QDateTime here and does not stay for the next test.
        VareZevYht2::asetaNykyhetki(QDateTime());
        CompanyFixture::TearDown();
    }

    // A biller company "<root>/<kansio>/" with its first account and its customer register.
    SuoraYritys yritys(const QString &kansio, const QString &nimi, const QString &pankki1, const QList<Maksaja> &maksajat)
    {
        const QString polku = root + u'/' + kansio + u'/';
        // The folder has to exist before the biller values and the register are written into it.
        // mkpath also succeeds when the folder is already there.
        QDir().mkpath(polku);
        kirjoitaLaskuttaja(polku, {QStringLiteral("NIMI = ") + nimi, QStringLiteral("PANKKI1 = ") + pankki1});
        // The kind of register is a global, so it is set before the words and the new database are
        // asked for. The globals are reset afterwards, so that one company's set-up does not carry
        // over to the next.
        KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(polku + QStringLiteral("asiakkaat.mdb"));
        KoAstuote::resetRegisterGlobals();
        auto db = platform::dao::Database::open(polku + QStringLiteral("asiakkaat.mdb"));
        // The values are bound as parameters, so a name such as "Maksaja & Yksi" needs no quoting,
        // and an empty number or name goes in as an empty text.
        for (const Maksaja &m : maksajat)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Laskutusosoite) VALUES (?, ?, ?)"),
                       {QString::fromUtf8(m.numero), QString::fromUtf8(m.nimi), QString::fromUtf8(m.tili)});
        // The folder is returned without the closing slash that polku has, while the register is
        // given with its full path.
        return {nimi, root + u'/' + kansio, polku + QStringLiteral("asiakkaat.mdb")};
    }

    // Builds a run with a fixed message id, so that the tests can compare ids letter by letter.
    // The payer's bank filter is not set here; a test that needs it sets maksajienPankki and
    // vainPankinMaksajat itself.
    Ehdotusajo ajo(const QList<SuoraYritys> &yritykset) const
    {
        Ehdotusajo a;
        a.yritykset = yritykset;
        a.viestiId = QStringLiteral("VelmorL-20250303-20000007");
        a.hetki = VareZevYht2::nykyhetki();
        return a;
    }

    // Keeps the order of the list, so comparing the names also checks how the companies are
    // sorted.
    static QStringList nimet(const QList<SuoraYritys> &yritykset)
    {
        QStringList t;
        for (const SuoraYritys &y : yritykset)
            t << y.yritys;
        return t;
    }
};

}  // namespace

TEST_F(ReceiverProposal, CompaniesOfTwoNoneAndOnePayerGiveThreeNumberedProposals)
{
    // One payer has the old account form with a dash, the other an IBAN, so both ways to the
    // 14-digit national form are run. The "&" in the first name tests the XML escaping.
    const SuoraYritys a = yritys("a", "Alfa Oy", "123456-785",
                                 {{"1", "Maksaja & Yksi", "800012-70150"}, {"2", "Maksaja Kaksi", "FI2112345600000785"}});
    const SuoraYritys b = yritys("b", "Beta Oy", "123456-785", {{"3", "Ei suoraveloitettava", "123456-78"}});
    const SuoraYritys c = yritys("c", "Gamma Oy", "123456-785", {{"4", "Maksaja Kolme", "332211-12346"}});
    const Ehdotukset e = vastaanottoehdotukset(ajo({a, b, c}));
    // Two from Alfa, none from Beta and one from Gamma. Beta's customer is passed over without a
    // line in ohitetut, since an account that is not for direct debit is no error.
    EXPECT_EQ(e.kpl, 3);
    EXPECT_TRUE(e.ohitetut.isEmpty()) << e.ohitetut.join(u'\n').toStdString();
    tarkistaSkeemat(e.tavut, QStringLiteral("ReceiverProposal.xsd"));
    const QByteArrayList osat = kehyksetJaViestit(e.tavut);
    ASSERT_EQ(osat.size(), 6);
    // Each proposal gives two parts, its frame and then its message. Proposal n has its frame at
    // 2(n-1) and its message at 2n-1, so the third has parts 4 and 5. The number runs on over the
    // companies and stands in the frame's MessageId alone; the ConversionID is the bare id.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(osat[2 * (n - 1)].contains("<eb:MessageId>VelmorL-20250303-20000007/" + QByteArray::number(n) +
                                               "</eb:MessageId>"));
        EXPECT_TRUE(osat[2 * n - 1].contains("<ConversionID>VelmorL-20250303-20000007</ConversionID>"));
    }
    const QByteArray &kehys = osat[0];
    // Some of the texts span several lines joined by CR LF, so they check that a role follows its
    // own PartyId. DABAFIHH is the bank of the payer's account 800012-70150, not of the biller's.
    for (const char *rivi :
         {"<eb:PartyId>003712345678</eb:PartyId>\r\n<eb:Role>Sender</eb:Role>",
          "<eb:PartyId>PROPOSAL</eb:PartyId>\r\n<eb:Role>Receiver</eb:Role>",
          "<eb:PartyId>DABAFIHH</eb:PartyId>\r\n<eb:Role>Intermediator</eb:Role>\r\n</eb:To>",
          "<eb:ConversationId/>",
          "<eb:Reference eb:id=\"ReceiverProposal\" xlink:href=\"VelmorL-20250303-20000007\">",
          "<eb:schema eb:location=\"http://www.pankkiyhdistys.fi/verkkolasku/yrityksen_verkkolasku/ladattavat/"
          "Tekniset%20tiedostot/ilmoittamispalvelu/ReceiverProposal.xsd\" eb:version=\"2.0\"/>"})
        EXPECT_TRUE(kehys.contains(rivi)) << rivi;
    const QByteArray &eka = osat[1];
    // The account 800012-70150 becomes 80001200070150: the six digits before the dash, then 70150
    // filled with zeros from the left to eight digits.
    for (const char *rivi :
         {"<ReceiverProposal xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
          "xsi:noNamespaceSchemaLocation=\"ReceiverProposal.xsd\" Version=\"1.0\">",
          "<MessageActionCodeIdentifier>01</MessageActionCodeIdentifier>",
          "<SellerOrganisationName>Alfa Oy</SellerOrganisationName>",
          "<BuyerOrganisationName>Maksaja &amp; Yksi</BuyerOrganisationName>",
          "<InvoiceRecipientIntermediatorAddress>DABAFIHH</InvoiceRecipientIntermediatorAddress>",
          "<SellerInvoiceIdentifier SellerInvoiceIdentifierType=\"99\">1</SellerInvoiceIdentifier>",
          "<BuyerDDAccountId>80001200070150</BuyerDDAccountId>"})
        EXPECT_TRUE(eka.contains(rivi)) << rivi;
    EXPECT_FALSE(eka.contains("SellerAccountDetails"));
    EXPECT_FALSE(eka.contains("SellerServiceCode"));
    EXPECT_FALSE(eka.contains("xml-stylesheet"));
    // From an IBAN the national form is what remains without its first four characters:
    // FI2112345600000785 gives 12345600000785.
    EXPECT_TRUE(osat[3].contains("<BuyerDDAccountId>12345600000785</BuyerDDAccountId>"));
    EXPECT_TRUE(osat[5].contains("<SellerOrganisationName>Gamma Oy</SellerOrganisationName>"));

    // Beta's only customer has nine characters: it is no direct-debit company.
    EXPECT_EQ(nimet(suoraveloittavatYritykset(root, true, QString())), QStringList({"Alfa Oy", "Gamma Oy"}));
    // The two accounts stand on either side of the limit: nine characters with the dash are
    // refused, ten are accepted.
    EXPECT_FALSE(suoraveloitettava(QStringLiteral("123456-78")));
    EXPECT_TRUE(suoraveloitettava(QStringLiteral("123456-785")));
}

TEST_F(ReceiverProposal, BillersAreTakenByTheBankOfTheirFirstAccount)
{
    // Every company gets the same payer, whose account would pass, so only the biller's own first
    // account can decide the results.
    const QList<Maksaja> yksi = {{"1", "Maksaja", "123456-785"}};
    yritys("n1", "Nordea Yksi", "123456-785", yksi);
    yritys("n2", "Nordea Kaksi", "212345-6002", yksi);
    yritys("op", "Osuus Iban", "FI49 5000 0120 2530 19", yksi);
    yritys("tyhja", "Tyhjä Tili", "", yksi);
    // The company without an account is left out even when all banks are asked for. The order is
    // by company name, as "Nordea Kaksi" comes before "Nordea Yksi" though its folder is n2.
    EXPECT_EQ(nimet(suoraveloittavatYritykset(root, true, QString())),
              QStringList({"Nordea Kaksi", "Nordea Yksi", "Osuus Iban"}));
    // One choice can stand for two first digits: 123456-785 begins with 1 and 212345-6002 with 2.
    EXPECT_EQ(nimet(suoraveloittavatYritykset(root, false, QStringLiteral("1 tai 2 / Nordea"))),
              QStringList({"Nordea Kaksi", "Nordea Yksi"}));
    // The IBAN's check digits 49 are no savings bank: its national form begins with 5.
    EXPECT_EQ(nimet(suoraveloittavatYritykset(root, false, QStringLiteral("5 / Op, OKO"))), QStringList{"Osuus Iban"});
    EXPECT_TRUE(suoraveloittavatYritykset(root, false, QStringLiteral("4 / Sp, Pop, Aktia")).isEmpty());
    // The prefix is taken whole from the text before the slash, so SEB is 33 and not every account
    // that begins with 3.
    EXPECT_EQ(pankinEtuliitteet(QStringLiteral("33 / SEB")), QStringList{"33"});
    EXPECT_EQ(ehdotuksenPankit().size(), 13);
}

TEST_F(ReceiverProposal, PayersByTheirBankAndThoseLeftOut)
{
    // The last three rows each fail for one reason: an account of an unknown bank, no name, no
    // number. The latter two have a good account, so the account cannot be what drops them.
    const SuoraYritys y = yritys("y", "Yritys Oy", "123456-785",
                                 {{"1", "Seb Maksaja", "332211-12346"},
                                  {"2", "Danske Maksaja", "800012-70150"},
                                  {"3", "Tuntematon Pankki", "320001-12345"},
                                  {"4", "", "123456-785"},
                                  {"", "Numeroton", "123456-785"}});
    Ehdotusajo a = ajo({y});
    a.vainPankinMaksajat = true;
    for (const auto &[pankki, maksaja] : {std::pair{"33 / SEB", "Seb Maksaja"}, std::pair{"8 / Danske Bank", "Danske Maksaja"}}) {
        SCOPED_TRACE(pankki);
        a.maksajienPankki = QString::fromUtf8(pankki);
        const Ehdotukset e = vastaanottoehdotukset(a);
        // With the filter on, only the payer at the chosen bank is left of the five rows.
        EXPECT_EQ(e.kpl, 1);
        EXPECT_TRUE(e.tavut.contains(QByteArray("<BuyerOrganisationName>") + maksaja));
    }
    // maksajienPankki still holds the Danske Bank choice from the loop, but it has no effect while
    // the flag is off, so both good payers come through.
    a.vainPankinMaksajat = false;
    const Ehdotukset kaikki = vastaanottoehdotukset(a);
    EXPECT_EQ(kaikki.kpl, 2);
    tarkistaSkeemat(kaikki.tavut, QStringLiteral("ReceiverProposal.xsd"));
    // An empty name or number leaves its place empty in the line, hence the blank before the colon
    // for customer 4 and the two blanks before "Numeroton".
    EXPECT_EQ(kaikki.ohitetut,
              QStringList({"Yritys Oy, asiakas 3 Tuntematon Pankki: tilin 320001-12345 pankkia ei tunneta",
                           "Yritys Oy, asiakas 4 : nimi puuttuu", "Yritys Oy, asiakas  Numeroton: asiakasnumero puuttuu"}));

    // A company without its biller values gets no proposal and is named.
    kirjoitaLaskuttaja(root + QStringLiteral("/y/"), {QStringLiteral("NIMI = Yritys Oy")},
                       {QStringLiteral("txtSenderInfoIdentifier = ")});
    // The same run is used again after the biller file was rewritten, so the biller values are
    // read at each run. One line names the company in place of a line for each payer.
    const Ehdotukset vajaa = vastaanottoehdotukset(a);
    EXPECT_EQ(vajaa.kpl, 0);
    ASSERT_EQ(vajaa.ohitetut.size(), 1);
    EXPECT_TRUE(vajaa.ohitetut[0].startsWith(QStringLiteral("Yritys Oy: puuttuu Yksilöivä tunniste")));
}

// --- the windows ----------------------------------------------------------------------------------

namespace {

class ReceiverProposalWindows : public ReceiverProposal {
protected:
    ValidoinninTallennin validoinnit;
    // Bound to the recorder's own list, so the recorder is declared first: members are initialised
    // in the order of their declaration.
    QStringList &validoidut = validoinnit.tiedostot;
};

// A file that cannot be opened reads as empty, so the callers' checks on the number of parts also
// fail when nothing was written.
QByteArray tiedostonTavut(const QString &polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(ReceiverProposalWindows, TheMarkedCompaniesGoIntoTheNamedFile)
{
    yritys("a", "Alfa Oy", "123456-785", {{"1", "Maksaja Yksi", "800012-70150"}});
    yritys("c", "Gamma Oy", "500001-20253019", {{"4", "Maksaja Kolme", "332211-12346"}});
    // The test does not make the folder "ehdotukset" itself.
    const QString tiedosto = root + QStringLiteral("/ehdotukset/uusi.xml");
    hook::Scope scope;
    // The steps are queued before the click that opens the selection window, since that click does
    // not return until the window is done. The lambda uses tiedosto by reference, so the name must
    // outlive the click.
    hook::queueModal<frmReceiverProposalValinta>([&](frmReceiverProposalValinta &w) {
        EXPECT_EQ(w.txtHakemisto->text(), VareZevYht2::gJuurenPolku + QStringLiteral("recpropo.xml"));
        EXPECT_EQ(w.grdValinta->RowCount(), 1);  // Gamma's bank is OP
        // The first OK is pressed with no row marked. The answer must be waiting before the click,
        // and the window stays open after the message, so the same steps can go on to mark the
        // rows.
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        w.cmdOK->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Valitse mustaamalla haluamasi yritykset."));
        w.cmdMustaaKaikki->click();
        w.txtHakemisto->setText(tiedosto);
        w.cmdOK->click();
    });
    frmReceiverProposal ikkuna;
    EXPECT_TRUE(ikkuna.optKaikkiPankit->isChecked());
    // Takes the billers of one bank. The bank list is left at its default, which lets in Alfa,
    // whose account begins with 1.
    ikkuna.Option1->setChecked(true);
    ikkuna.cmdOK->click();
    EXPECT_EQ(ikkuna.lstAakkostus->count(), 1);
    const QByteArray tavut = tiedostonTavut(tiedosto);
    EXPECT_EQ(kehyksetJaViestit(tavut).size(), 2);
    tarkistaSkeemat(tavut, QStringLiteral("ReceiverProposal.xsd"));
    EXPECT_EQ(validoidut, QStringList{tiedosto});

    // Once more for all billers: the Yes to the overwrite replaces the file whole.
    hook::queueModal<frmReceiverProposalValinta>([&](frmReceiverProposalValinta &w) {
        // The file name of the previous run is offered, though this is a new window.
        EXPECT_EQ(w.txtHakemisto->text(), tiedosto);
        w.MustaaKaikki();
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        w.cmdOK->click();
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("Tiedosto on jo levyllä"));
    });
    frmReceiverProposal toinen;
    toinen.cmdOK->click();
    // Two proposals give four parts. Had the new ones been added to the old file, there would be
    // six.
    EXPECT_EQ(kehyksetJaViestit(tiedostonTavut(tiedosto)).size(), 4);
    tarkistaSkeemat(tiedostonTavut(tiedosto), QStringLiteral("ReceiverProposal.xsd"));

    // No direct-debit company at the chosen bank.
    frmReceiverProposal kolmas;
    kolmas.Option1->setChecked(true);
    // Alfa has a payer at this bank but its own account is elsewhere, so the choice is compared
    // with the biller's account. No steps are queued for the selection window, as the run must
    // stop at the message.
    kolmas.lstPankki->setCurrentIndex(kolmas.lstPankki->findText(QStringLiteral("8 / Danske Bank")));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    kolmas.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei suoraveloitettavia ko. pankin laskuttajayrityksillä."));
}
