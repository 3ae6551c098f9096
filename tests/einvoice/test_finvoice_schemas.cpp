// Whole runs of the writer with the message body over a small invoicing database, in every version
// and form: a credit note, a direct-payment invoice and an invoice with every kind of row; each
// written document meets its schema, and an invoice without a due date is left out with a message.
#include "company/company_fixture.h"

#include "einvoice/finvoice_body.h"
#include "einvoice/finvoice_cancellation.h"
#include "einvoice/finvoice_run.h"
#include "documents/saving/save_database.h"
#include "einvoice_viewer/finvoice_page.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "xml_schemas.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <vector>
#include <gtest/gtest.h>
#include "support/qt_print.h"

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using namespace FinvoiceYhteiset;

namespace {

// Shared ground for the schema, page and cancellation tests. SetUp builds the customer register,
// four invoices and the settings a (the run) and b (the message body); a test then changes the
// version, form or range in them before it runs the writer. The expected sums in the tests come
// from the rows entered here, so a changed row changes them too.
class FinvoiceSchemas : public CompanyFixture {
protected:
    void SetUp() override
    {
        // Comes first, because the paths below are built on company and home of the base fixture.
        CompanyFixture::SetUp();
        tietokanta = company + QStringLiteral("laskut.qas");
        // A fatal failure here ends SetUp and keeps the test body from running, so no test works
        // on a missing database.
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(tietokanta));
        const QString rekisteri = company + QStringLiteral("asiakkaat.wrk");
        auto r = platform::dao::Database::create(rekisteri);
        r.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), [Y-tunnus] TEXT(20), "
                                 "[Sähköposti] TEXT(50), Koodirivi TEXT(255), Maa TEXT(20), eLaskuVaiSuoramaksu TEXT(20))"));
        // Customer 100 has a plain e-invoice address. Customer 300 has an IBAN in its place and is
        // marked suoramaksu, which makes invoice 2 the direct-payment one.
        r.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('100', 'Ostaja Oy', '8765432-1', '', "
                                 "'003787654321+OKOYFIHH', 'FI', 'e-lasku')"));
        r.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('300', 'Maksaja', '', '', "
                                 "'FI4950009420028730+OKOYFIHH', 'FI', 'suoramaksu')"));
        kansio = home + QStringLiteral("/ulos/");
        QDir().mkpath(kansio);
        // The double star gathers the whole range into one file, lasku-1-4.xml for the range set
        // below, which is the name aja() reads back.
        a.tiedosto = kansio + QStringLiteral("lasku-**.xml");
        a.tietokanta = tietokanta;
        a.asiakasrekisteri = rekisteri;
        a.eka = QStringLiteral("1");
        a.vika = QStringLiteral("4");
        Osapuolitiedot &o = a.osapuolet;
        o.perustietojenNimi = QStringLiteral("Myyjä Oy");
        o.sellerPartyIdentifier = o.lyTunnus = QStringLiteral("1234567-8");
        o.osoite = QStringLiteral("Katu 1");
        o.paikka = QStringLiteral("00100 Helsinki");
        o.fspid = QStringLiteral("003712345678");
        o.fipid = QStringLiteral("NDEAFIHH");
        o.tilit = {{QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH")}};

        b.nimi = QStringLiteral("Myyjä Oy");
        b.iban1 = QStringLiteral("FI2112345600000785");
        b.alvKannat = {24, 14, 0};
        b.invoiceClassification = b.tenderReference = QStringLiteral("Lisätieto1");
        b.orderIdentifier = b.agreementIdentifier = b.buyerReferenceIdentifier = QStringLiteral("Viitteenne");
        b.tyomaaAvain = b.tyomaanumero = b.accountDimensionText = b.invoiceUrlNameText = QStringLiteral("Viitteenne");
        b.invoiceUrlText = QStringLiteral("Lisätieto1");
        b.nollaKassaAle = true;
        b.epiBei = b.epiPaymentInstructionId = true;
        b.epiBeiTeksti = QStringLiteral("1234567-8");
        b.epiPaymentInstructionIdTeksti = QStringLiteral("1");
        Riviasetukset &r2 = b.rivit;
        r2.vainFreeText = true;
        // These values are read from subtitle rows, not from a column: the first row of invoice 3,
        // "Lähete 12 / 1.2.2024 / Viitteenne: 4455", is there to supply them.
        r2.rowIdentifier = r2.rowIdentifierDate = r2.waybill = r2.deliveryDate = r2.deliveryNote = Konteksti::Valiotsikko;
        r2.rowBuyerReference = true;
        r2.kolmenKertolasku = true;
        r2.sarake4 = QStringLiteral("Leveys");
        r2.unitPriceUnitCode = true;
        r2.erittelyt = {QStringLiteral("Työmaa Kauppakatu 1")};
        r2.buyerArticleIdentifier = Riviasetukset::Tuotekoodi::Rivilta;
        r2.ean = Riviasetukset::Lahde::Kentasta;
        // In invoice 3 the row "Ruuvi" has the code 6414893400016 in this field; it is the row
        // behind the EanCode element that the schema test looks for.
        r2.eanKentta = 1;  // Tuotenumero
        r2.rowFreeText = Riviasetukset::Lahde::Kentasta;
        r2.rowFreeTextKentta = 6;  // the first word of Nimike
        r2.tyomaaAvain = Konteksti::Kentta;
        r2.tyomaaAvainKentta = 7;  // the last word of Nimike
        // Taken from the subtitle "Työmaanumero 4321" of invoice 3, and expected later as a
        // RowDefinitionValue of 4321.
        r2.tyomaanumero = Konteksti::Valiotsikko;

        // The negative quantity makes this the credit note: -1 at 100 with 24 % VAT gives -124,00.
        lasku(1, "100", "15.3.2024", 0, {{"Palautus", -1, 100, 24, "kpl", "", 0}});
        lasku(2, "300", "15.3.2024", 0, {{"Työ", 1, 100, 24, "h", "", 0}});
        // The rows come to 50 + 20 + 24,80 + 55,80 = 150,60 with VAT, and the invoice discount of
        // 10 % leaves 135,54. Two of the rows are at 0 % under different codes, AE and Z, so the
        // invoice has three VAT groups though just two rates.
        lasku(3, "100", "31.3.2024", 10,
              {{"Lähete 12 / 1.2.2024 / Viitteenne: 4455", 0, 0, 0, "", "", 0},
               {"finv.AE Asennus", 1, 50, 0, "h", "", 0},
               {"finv.Z Kirja", 2, 10, 0, "kpl", "", 0},
               {"Levy", 2, 10, 24, "1,2", "", 0},
               {"Työmaanumero 4321", 0, 0, 0, "", "", 0},
               {"Ruuvi", 2.5, 20, 24, "kpl", "6414893400016", 10},
               {"Yhteensä", 0, 0, 0, "", "#", 0}});
        // The empty due date is the point of this invoice: it lies inside the range but must be
        // left out with a message.
        lasku(4, "100", "", 0, {{"Työ", 1, 100, 24, "h", "", 0}});
    }

    // The rows above are filled in by position, so the order of these members must match them. The
    // texts are read as UTF-8 when stored, which the Finnish letters need.
    struct Rivi {
        const char *nimike;
        double maara, hinta, alv;
        const char *yksikko, *tuotenumero;
        double ale;
    };
    // The total is the rows' gross sum less the invoice discount per cent.
    void lasku(int numero, const char *asiakas, const char *erapaiva, double alePros, const QList<Rivi> &rivit)
    {
        auto db = platform::dao::Database::open(tietokanta);
        // The id ties the rows, the header and the ledger entry together. It differs from the
        // invoice number, "T3" for invoice 3, so mixing the two up would show.
        const QString id = QStringLiteral("T%1").arg(numero);
        double brutto = 0;
        int jarjestys = 0;
        for (const Rivi &r : rivit) {
            // Multiplying by the percentage left gives the amount in cents, which is rounded and
            // then divided: 2.5 x 20 x 90 = 4500 gives 45,00. The VAT works the same way: 45 x 24
            // = 1080 gives 10,80.
            const double netto = std::round(r.maara * r.hinta * (100 - r.ale)) / 100;
            const double vero = std::round(netto * r.alv) / 100;
            brutto += netto + vero;
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Nimike, Määrä, Yksikkö, [a-hinta], [ale %], "
                                      "[ale mk], [netto mk], [alv %], [alv mk], [brutto mk], Tuotenumero, [Järjestys]) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {id, QString::fromUtf8(r.nimike), r.maara, QString::fromUtf8(r.yksikko), r.hinta, r.ale,
                        r.maara * r.hinta * r.ale / 100, netto, r.alv, vero, netto + vero,
                        QString::fromUtf8(r.tuotenumero), QString::number(++jarjestys)});
        }
        // The invoice discount is taken from the rounded gross sum of the rows: 150,60 x 90 =
        // 13554 gives 135,54. What was taken off, 15,06, goes to the column Ale mk.
        const double loppusumma = std::round(brutto * (100 - alePros)) / 100;
        // The date, buyer, reference number and terms are the same for every invoice, which lets
        // the page test look for one set of texts on all its pages. The customer number and due
        // date pass through fromLatin1, so they should stay plain ASCII.
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], Asiakasnumero, "
                                  "Laskutusnimi, Laskutusosoite, Laskutuspaikka, Eräpäivä, Viitenumero, Maksuehto, "
                                  "Huomautusaika, Viivekorko, Viitteenne, Lisätieto1, [Ale %], [Ale mk], Loppusumma) "
                                  "VALUES (?, ?, '1.3.2024', ?, 'Ostaja Oy', 'Tie 2', '33100 Tampere', ?, '1232', "
                                  "'14 pv netto', '8 pv', '7.5 %', 'T-77', 'LUOKKA*Rakennus', ?, ?, ?)"),
                   {id, QString::number(numero), QString::fromLatin1(asiakas), QString::fromLatin1(erapaiva), alePros,
                    brutto - loppusumma, loppusumma});
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, [Laskutettu mk]) "
                                  "VALUES (?, ?, '1', ?)"),
                   {id, QString::number(numero), loppusumma});
    }

    // Runs the writer once over invoices 1 to 4 with the settings as the test left them, and
    // returns the bytes of the file. The checks inside are tied to that range; a test with another
    // range has to run the writer itself.
    QByteArray aja()
    {
        // Built again on every call, after the test has changed b, so that the body follows the
        // version and row settings of this round.
        a.runko = runkokirjoitin(b);
        OperaattorinLahettaja lahettaja{QStringLiteral("003712345678")};
        // Without this the message checked below could be one left from an earlier round, since a
        // test calls this several times.
        hook::clearShown();
        hook::queueMsgBoxAnswer(vbOK);  // the invoice without a due date
        hook::queueMsgBoxAnswer(vbOK);  // the summary
        const Ajontulos t = TallennaFinvoicet(a, 1, lahettaja);
        EXPECT_TRUE(t.valmis);
        EXPECT_EQ(t.kpl, 3);
        // The credit note and the direct payment cancel out: -124,00 + 124,00 + 135,54.
        EXPECT_EQ(t.summa.teksti(), QStringLiteral("135,54"));
        EXPECT_EQ(hook::shown().value(0).text, QStringLiteral("Laskulla 4 ei ole eräpäivää: sitä ei viety Finvoice-tiedostoon."));
        // The name carries the range asked for, so it ends in 4 although invoice 4 is not in the
        // file. If the file can't be opened the result is empty, and the callers' checks on the
        // number of documents fail.
        QFile f(kansio + QStringLiteral("lasku-1-4.xml"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString tietokanta, kansio;
    Ajoasetukset a;
    Runkoasetukset b;
};

}  // namespace

TEST_F(FinvoiceSchemas, EveryVersionAndFormMeetsItsSchema)
{
    for (const auto &v : testikaytto::finvoiceVersiot()) {
        for (int muoto = 0; muoto < 3; ++muoto) {  // plain, framed, operator block
            SCOPED_TRACE(std::string(v.skeema) + " " + std::to_string(muoto));
            // The version is held in two places, the party details and the body settings, and both
            // must be changed together.
            a.osapuolet.versio = b.versio = v.versio;
            a.osapuolet.soapFrame = muoto == 1;
            a.osapuolet.messageTransmissionDetails = muoto == 2;
            // The subtitle and "#" rows are text rows under chkVainFreeText; one form writes them as
            // they are.
            b.rivit.vainFreeText = muoto != 2;
            const QByteArray tiedosto = aja();
            const QByteArrayList asiakirjat = testikaytto::xmlAsiakirjat(tiedosto);
            // Three invoices give three documents; framed, each has an envelope document before
            // it, which makes six. The file name is the same in every round, so a run that added
            // to the old file would fail here too.
            ASSERT_EQ(asiakirjat.size(), muoto == 1 ? 6 : 3);
            for (const QByteArray &asiakirja : asiakirjat) {
                // The envelope is a document of its own without an XML declaration, so its first
                // bytes tell which schema applies.
                const bool kirjekuori = asiakirja.startsWith("<SOAP-ENV:Envelope");
                EXPECT_EQ(testikaytto::skeemanVirheet(asiakirja, testikaytto::finvoiceSkeema(
                                                                    kirjekuori ? "envelope.xsd" : v.skeema)),
                          QString());
            }
            EXPECT_FALSE(tiedosto.contains("<InvoiceNumber>4</InvoiceNumber>"));
            // The one INV09 is the direct-payment invoice 2; version 1.3 is expected to have none.
            EXPECT_EQ(tiedosto.count("<InvoiceTypeCode>INV09</InvoiceTypeCode>"), v.versio == FinvoiceVersio::V13 ? 0 : 1);
            for (const char *osa : {"<EanCode>", "<BuyerArticleIdentifier>", "<DefinitionDetails>", "<RowDefinitionDetails>",
                                    "<RowDefinitionValue>4321</RowDefinitionValue>", "<EpiBei>", "<InvoiceUrlText>"})
                EXPECT_TRUE(tiedosto.contains(osa)) << osa;
            // Comparing with the version checks both ways: the elements must be there in 3.0 and
            // must be absent from the others.
            for (const char *uusi : {"<InvoiceClassification>", "<TenderReference>", "<RowBuyerReferenceIdentifier>"})
                EXPECT_EQ(tiedosto.contains(uusi), v.versio == FinvoiceVersio::V30) << uusi;
        }
    }
}

// The viewer's page of each written invoice in every version (a credit note, a direct payment, an
// invoice with a discount and three VAT rates): the parties, the rows, the total and the payment data
// as a reader sees them.
TEST_F(FinvoiceSchemas, EveryVersionShowsAsItsInvoicePage)
{
    // What one page must show. The row sum is before the invoice discount and the total after it,
    // which is why invoice 3 has 55,80 for its row "Ruuvi" but 135,54 in all.
    struct Odotus {
        const char *rivi, *riviSumma, *summa, *erapaiva;
        std::vector<const char *> muuta;
    };
    // In the order of the invoices in the file, 1 to 3. The two 0 % lines show the discount spread
    // over the groups: 50 less 10 % is 45,00 for AE, and 20 less 10 % is 18,00 for Z.
    const Odotus odotukset[] = {
        {"Palautus", "-124,00", "-124,00", "15.3.2024", {"HYVITYSLASKU"}},
        {"Työ", "124,00", "124,00", "15.3.2024", {}},
        {"Ruuvi", "55,80", "135,54", "31.3.2024",
         {"Asennus", "Kirja", "Levy", "Alv 0 % AE: 0,00 euroa (45,00 euroa)", "Alv 0 % Z: 0,00 euroa (18,00 euroa)"}},
    };
    for (const auto &v : testikaytto::finvoiceVersiot()) {
        SCOPED_TRACE(v.skeema);
        a.osapuolet.versio = b.versio = v.versio;
        const QByteArrayList asiakirjat = testikaytto::xmlAsiakirjat(aja());
        ASSERT_EQ(asiakirjat.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const Odotus &k = odotukset[i];
            const FinvoiceKatselu::FinvoiceSivu s = FinvoiceKatselu::finv_MuunnaSivuksi(asiakirjat[i]);
            ASSERT_TRUE(s.ok()) << qPrintable(s.virhe);
            QString t = QString::fromUtf8(s.html);
            // The head goes with its content, since removing tags alone would leave its text in
            // the page. The dot must match line breaks for this to work over several lines.
            t.remove(QRegularExpression(QStringLiteral("<head>.*</head>"), QRegularExpression::DotMatchesEverythingOption));
            // A tag becomes a space and not nothing, or the texts of neighbouring cells would run
            // together.
            t.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
            // Decoded after the tags are gone, so that a ">" from the text can't be taken for the
            // end of a tag. Non-breaking spaces become plain ones for the next step to join.
            t.replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&nbsp;"), QLatin1String(" "));
            // Runs of white space shrink to one space, so the expected texts can reach across
            // several elements.
            t = t.simplified();
            const QString summa = QString::fromLatin1(k.summa);
            QStringList osat = {QStringLiteral("Myyjä: Y-tunnus: 1234567-8 Myyjä Oy Katu 1 00100 Helsinki"),
                                QStringLiteral("Ostaja Oy Tie 2 33100 Tampere"),
                                QStringLiteral("Laskun päivä: 1.3.2024"),
                                QStringLiteral("Laskunro: %1").arg(i + 1),
                                QStringLiteral("Maksettava: ") + summa + QStringLiteral(" euroa"),
                                QStringLiteral("Eräpäivä: ") + QLatin1String(k.erapaiva),
                                QStringLiteral("IBAN: FI21 1234 5600 0007 85 BIC: NDEAFIHH Viitenumero: 1232"),
                                QStringLiteral("Kuvaus ") + QString::fromUtf8(k.rivi),
                                QStringLiteral("Yhteensä verollinen ") + QLatin1String(k.riviSumma),
                                QStringLiteral("LASKU YHTEENSÄ: ") + summa + QStringLiteral(" euroa")};
            for (const char *osa : k.muuta)
                osat << QString::fromUtf8(osa);
            for (const QString &osa : osat)
                EXPECT_TRUE(t.contains(osa)) << "invoice " << i + 1 << ": " << qPrintable(osa) << "\n" << qPrintable(t);
        }
    }
}

// The cancellation of the writer's own output: invoices of one, two and three VAT rates (and one with
// row and invoice discounts) in 2.01 and 3.0, plain, framed and with the operator block. Every
// document of the cancellation meets its schema, the text stands once in each message, and the
// totals are taken back.
TEST_F(FinvoiceSchemas, CancellationsOfTheWritersOwnMultiRateOutputMeetTheirSchemas)
{
    // The new invoices come to 124,00, 146,80 and 176,80, with one, two and three VAT rates. They
    // join invoice 3, which brings the row and invoice discounts.
    lasku(5, "100", "31.3.2024", 0, {{"Työ", 1, 100, 24, "h", "", 0}});
    lasku(6, "100", "31.3.2024", 0, {{"Työ", 1, 100, 24, "h", "", 0}, {"Ruoka", 2, 10, 14, "kpl", "", 0}});
    lasku(7, "100", "31.3.2024", 0,
          {{"Työ", 1, 100, 24, "h", "", 0}, {"Ruoka", 2, 10, 14, "kpl", "", 0}, {"Kirja", 1, 30, 0, "kpl", "", 0}});
    a.eka = QStringLiteral("3");
    a.vika = QStringLiteral("7");
    for (const FinvoiceVersio versio : {FinvoiceVersio::V201, FinvoiceVersio::V30}) {
        const QString skeema = versio == FinvoiceVersio::V30 ? QStringLiteral("Finvoice3.0.xsd") : QStringLiteral("Finvoice2.01.xsd");
        for (int muoto = 0; muoto < 3; ++muoto) {  // plain, framed, operator block
            SCOPED_TRACE(skeema.toStdString() + " " + std::to_string(muoto));
            a.osapuolet.versio = b.versio = versio;
            a.osapuolet.soapFrame = muoto == 1;
            a.osapuolet.messageTransmissionDetails = muoto == 2;
            a.runko = runkokirjoitin(b);
            OperaattorinLahettaja lahettaja{QStringLiteral("003712345678")};
            hook::clearShown();
            hook::queueMsgBoxAnswer(vbOK);  // the invoice without a due date
            hook::queueMsgBoxAnswer(vbOK);  // the summary
            const Ajontulos t = TallennaFinvoicet(a, 1, lahettaja);
            // The range 3 to 7 holds five invoices, but number 4 has no due date and is left out.
            ASSERT_EQ(t.kpl, 4);
            QFile f(kansio + QStringLiteral("lasku-3-7.xml"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray tiedosto = f.readAll();
            EXPECT_EQ(tiedosto.count("<VatSpecificationDetails>"), 3 + 1 + 2 + 3);  // lasku 3 has two codes at 0 %

            const Peruutus p = finv_Peruutus(tiedosto, QStringLiteral("lasku-3-7.xml"));
            ASSERT_EQ(p.virhe, QString());
            EXPECT_EQ(p.viesteja, 4);
            // The cancellation is split and checked like the original: in the framed form its
            // envelopes must still be valid as well.
            for (const QByteArray &asiakirja : testikaytto::xmlAsiakirjat(p.tavut)) {
                const bool kirjekuori = asiakirja.startsWith("<SOAP-ENV:Envelope");
                EXPECT_EQ(testikaytto::skeemanVirheet(asiakirja, testikaytto::finvoiceSkeema(kirjekuori ? QStringLiteral("envelope.xsd") : skeema)),
                          QString());
            }
            EXPECT_EQ(finv_PeruutuksenSkeemavirheet(p), QString());
            EXPECT_EQ(p.tavut.count("<InvoiceFreeText>LASKU PERUUTETTU LASKUTTAJAN TOIMESTA</InvoiceFreeText>"), 4);
            // Every total and charge taken back: each written amount element appears with its sign changed.
            for (const char *nimi : {"InvoiceTotalVatIncludedAmount", "InvoiceTotalVatAmount", "VatRateAmount", "RowVatAmount",
                                     "RowAmount", "EpiInstructedAmount", "RowDiscountAmount"}) {
                // Group 1 is the sign and group 2 the digits, so the sign can be turned without
                // reading the amount as a number.
                const QRegularExpression summa(QStringLiteral("<%1 AmountCurrencyIdentifier=\"EUR\">(-?)([0-9,]+)<").arg(QLatin1String(nimi)));
                QStringList alkuperaiset, peruutetut;
                for (auto m = summa.globalMatch(QString::fromLatin1(tiedosto)); m.hasNext();) {
                    const auto o = m.next();
                    // Builds the expected text: "124,00" becomes "-124,00", "-124,00" becomes
                    // "124,00", and "0,00" stays without a sign.
                    alkuperaiset << (o.captured(2) == QLatin1String("0,00") ? o.captured(2) : (o.captured(1).isEmpty() ? "-" : "") + o.captured(2));
                }
                for (auto m = summa.globalMatch(QString::fromLatin1(p.tavut)); m.hasNext();)
                    peruutetut << m.next().captured(0).section(u'>', 1).section(u'<', 0, 0);
                // Two empty lists would be equal, so a misspelt element name would pass the next
                // check unnoticed. That check compares the lists in order, so a lost, added or
                // moved amount fails as well.
                EXPECT_FALSE(alkuperaiset.isEmpty()) << nimi;
                EXPECT_EQ(peruutetut, alkuperaiset) << nimi;
            }

            // The window's write: checked, written, reported.
            const QString kohde = kansio + QStringLiteral("peruutus.xml");
            // The target is the same in every round; an old file left there would satisfy the
            // check that it exists.
            QFile::remove(kohde);
            hook::clearShown();
            EXPECT_TRUE(finv_KirjoitaPeruutus(f.fileName(), kohde));
            // A successful write is silent, so a message here means that something was reported.
            EXPECT_TRUE(hook::shown().isEmpty());
            EXPECT_TRUE(QFile::exists(kohde));
        }
    }
}
