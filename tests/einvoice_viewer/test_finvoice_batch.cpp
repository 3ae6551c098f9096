// The batch file read line by line: the list of its invoices and one message copied out with the
// prolog its way of showing asks for.
#include "company/company_fixture.h"

#include "einvoice_viewer/finvoice_batch.h"
#include "einvoice_viewer/finvoice_page.h"
#include "einvoice_viewer/frmFinvoiceKatselu.h"
#include "einvoice_viewer/written_batch.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include "support/qt_print.h"

namespace hook = platform::forms::testhook;
using namespace FinvoiceKatselu;

namespace {

// A message as the writer lays it out: the buyer, then type, number, date and total.
QByteArray lasku(const QByteArray &ostaja, const QByteArray &numero, const QByteArray &summa,
                 const QByteArray &pvm = "20250301")
{
    // Each element stands on a line of its own, and the cases below alter messages by replacing
    // these exact texts, so a change in the layout here would turn those replacements into no-ops.
    // Values go in as raw bytes; the caller decides their encoding.
    return "<Finvoice Version=\"3.0\">\r\n<BuyerPartyDetails>\r\n<BuyerOrganisationName>" + ostaja +
           "</BuyerOrganisationName>\r\n</BuyerPartyDetails>\r\n<InvoiceDetails>\r\n"
           "<InvoiceTypeText>LASKU</InvoiceTypeText>\r\n<InvoiceNumber>" + numero + "</InvoiceNumber>\r\n"
           "<InvoiceDate Format=\"CCYYMMDD\">" + pvm + "</InvoiceDate>\r\n<InvoiceTotalVatIncludedAmount AmountCurrencyIdentifier=\"EUR\">" +
           summa + "</InvoiceTotalVatIncludedAmount>\r\n</InvoiceDetails>\r\n</Finvoice>\r\n";
}

const QByteArray kProlog = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<!-- kirjoittajan kommentti -->\r\n"
                           "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>\r\n";

QStringList tekstit(const QList<Laskumerkinta> &m)
{
    QStringList t;
    for (const Laskumerkinta &x : m)
        t << x.teksti + QStringLiteral(" #") + QString::number(x.monesko);
    return t;
}

}  // namespace

TEST(FinvoiceBatchListing, CasesOfTheLineOrientedList)
{
    const QByteArray a = lasku("Ostaja Oy", "12", "124,00");
    const QByteArray b = lasku("Toinen Oy", "13", "10,50");
    QByteArray kaksiNimea = a;
    // Two names of one buyer make one field, "Ostaja Oy, Osasto 2", and not an additional one, so
    // the later fields keep their places.
    kaksiNimea.replace("</BuyerOrganisationName>\r\n", "</BuyerOrganisationName>\r\n<BuyerOrganisationName>Osasto 2</BuyerOrganisationName>\r\n");
    QByteArray tyhjaJaPuuttuva = a;
    // The empty type keeps its field and the missing number loses its own, so "Ostaja Oy >  >
    // 20250301 > 124,00" has four fields in place of five.
    tyhjaJaPuuttuva.replace("<InvoiceTypeText>LASKU</InvoiceTypeText>", "<InvoiceTypeText></InvoiceTypeText>");
    tyhjaJaPuuttuva.replace("<InvoiceNumber>12</InvoiceNumber>\r\n", "");
    // Gets no entry but still takes an ordinal: between a and b it is the second message, so b is
    // listed as 3. Extraction counts messages, not entries, and a renumbered list would open the
    // wrong one.
    const QByteArray eiListattavia = "<Finvoice>\r\n<InvoiceDetails>\r\n</InvoiceDetails>\r\n</Finvoice>\r\n";
    QByteArray seuraavallaRivilla = a;
    // The value moves to the line after its start tag, and only the rest of the tag's own line is
    // read, so the field comes out empty.
    seuraavallaRivilla.replace("<InvoiceNumber>12</InvoiceNumber>", "<InvoiceNumber>\r\n12</InvoiceNumber>");
    QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + lasku("Pää Öljy Oy", "1", "1,00");
    // The escapes are the single bytes of Ä and ä in ISO-8859-15; the letters m and r after them
    // are no hex digits and so end them.
    const QByteArray latin9 = kProlog + lasku("\xC4mp\xE4ri Oy", "2", "2,00");

    const struct {
        const char *tapaus;
        QByteArray tiedosto;
        QStringList odotettu;
    } tapaukset[] = {
        {"empty file", QByteArray(), {}},
        {"two messages", kProlog + a + kProlog + b,
         {"Ostaja Oy > LASKU > 12 > 20250301 > 124,00 #1", "Toinen Oy > LASKU > 13 > 20250301 > 10,50 #2"}},
        {"LF-only lines are lines", QByteArray(a + b).replace("\r\n", "\n"),
         {"Ostaja Oy > LASKU > 12 > 20250301 > 124,00 #1", "Toinen Oy > LASKU > 13 > 20250301 > 10,50 #2"}},
        {"two organisation names", kaksiNimea, {"Ostaja Oy, Osasto 2 > LASKU > 12 > 20250301 > 124,00 #1"}},
        {"an empty and a missing element", tyhjaJaPuuttuva, {"Ostaja Oy >  > 20250301 > 124,00 #1"}},
        {"a message without listed elements keeps the later ordinals", a + eiListattavia + b,
         {"Ostaja Oy > LASKU > 12 > 20250301 > 124,00 #1", "Toinen Oy > LASKU > 13 > 20250301 > 10,50 #3"}},
        {"a value on the next line is empty", seuraavallaRivilla, {"Ostaja Oy > LASKU >  > 20250301 > 124,00 #1"}},
        {"values as written, entities undecoded", lasku("A &amp; B", "7", "1.234,50"),
         {"A &amp; B > LASKU > 7 > 20250301 > 1.234,50 #1"}},
        {"UTF-8 letters in the declared encoding", utf8, {QStringLiteral("Pää Öljy Oy > LASKU > 1 > 20250301 > 1,00 #1")}},
        {"ISO-8859-15 letters", latin9, {QStringLiteral("Ämpäri Oy > LASKU > 2 > 20250301 > 2,00 #1")}},
        {"no end line and no next message: dropped", a.left(a.indexOf("</Finvoice>")), {}},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.tapaus);
        EXPECT_EQ(tekstit(finv_ListaaLaskut(t.tiedosto)), t.odotettu);
    }
}

// Operators convert messages onto one line: a message ends at its own end tag wherever it stands,
// and each entry opens its own invoice.
TEST(FinvoiceBatchListing, MessagesOnOneLineListAndOpenEachItsOwnInvoice)
{
    const auto yhdelleRiville = [](QByteArray t) { return t.replace("\r\n", ""); };
    const QByteArray a = lasku("Ostaja Oy", "12", "124,00"), b = lasku("Toinen Oy", "13", "10,50"),
                     c = lasku("Kolmas Oy", "14", "1,00");
    const QByteArray kuori = "<SOAP-ENV:Envelope>\r\n<eb:MessageId>1</eb:MessageId>\r\n</SOAP-ENV:Envelope>\r\n";
    const QByteArray ostajaKuoressa = "<BuyerOrganisationName>Kuori Oy</BuyerOrganisationName>\r\n";
    const struct {
        const char *tapaus;
        QByteArray tiedosto;
        QStringList numerot;
    } tapaukset[] = {
        {"a one-line message", yhdelleRiville(kProlog + a), {"12"}},
        {"three one-line messages", yhdelleRiville(a) + "\r\n" + yhdelleRiville(b) + "\r\n" + yhdelleRiville(c) + "\r\n",
         {"12", "13", "14"}},
        {"three messages on one line", yhdelleRiville(a + b + c), {"12", "13", "14"}},
        {"the whole file on one line, in UTF-8",
         yhdelleRiville("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + kuori + lasku("Pää Oy", "15", "2,00")), {"15"}},
        {"values outside a message", ostajaKuoressa + a + ostajaKuoressa, {"12"}},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.tapaus);
        const QList<Laskumerkinta> merkinnat = finv_ListaaLaskut(t.tiedosto);
        QStringList numerot;
        // Each entry's ordinal is used to fetch its message from the same bytes, and the number
        // and the customer of the entry are looked up in the result. A list and an extraction that
        // count differently would fail here.
        for (const Laskumerkinta &m : merkinnat) {
            numerot << finv_Listarivi(m.teksti).laskunnumero;
            const QByteArray viesti = finv_ErotaViesti(t.tiedosto, m.monesko, kTapaOmaProlog);
            // With several messages on one line, copying by whole lines would bring the neighbours
            // along; exactly one start and one end tag rules that out.
            EXPECT_EQ(viesti.count("<Finvoice"), 1) << viesti.constData();
            EXPECT_EQ(viesti.count("</Finvoice>"), 1) << viesti.constData();
            EXPECT_TRUE(viesti.contains("<InvoiceNumber>" + numerot.last().toLatin1() + "</InvoiceNumber>"));
            const FinvoiceSivu sivu = finv_MuunnaSivuksi(viesti);
            EXPECT_TRUE(sivu.ok()) << qPrintable(sivu.virhe) << viesti.constData();
            EXPECT_TRUE(QString::fromUtf8(sivu.html).contains(finv_Listarivi(m.teksti).asiakas)) << qPrintable(m.teksti);
        }
        EXPECT_EQ(numerot, t.numerot);
    }
}

// The number after the ordinal is the way of showing. 0 copies the message's own prolog but gives
// a fresh header when an envelope stands before it, 2 gives a fresh header in each case here, and
// 3 copies the prolog but adds no header after an envelope. With nothing before the message, 0
// copies it bare.
TEST(FinvoiceBatchExtraction, PrologByWayOfShowing)
{
    const QByteArray a = lasku("Ostaja Oy", "12", "124,00");
    const QByteArray b = lasku("Toinen Oy", "13", "10,50");
    const QByteArray kirjoittajan = kProlog + a + kProlog + b;
    const QByteArray kuori = "<SOAP-ENV:Envelope>\r\n<eb:MessageId>1</eb:MessageId>\r\n</SOAP-ENV:Envelope>\r\n";
    const QByteArray kuorella = kuori + a + kuori + b;
    QByteArray yksitoista;
    for (int i = 0; i < 11; ++i)
        yksitoista += "<!-- " + QByteArray::number(i) + " -->\r\n";
    // Has to match the produced header byte for byte, the double space in the comment included.
    const QByteArray tuore = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<!-- Velmor Finvoice-katselijan irroittama  -->\r\n"
                             "<!DOCTYPE Finvoice SYSTEM \"Finvoice.dtd\">\r\n<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>\r\n";
    QByteArray kymmenen;
    for (int i = 1; i < 11; ++i)
        kymmenen += "<!-- " + QByteArray::number(i) + " -->\r\n";
    // Its end tag is gone, so copying runs on to the next one, at the end of b, and both messages
    // come out.
    QByteArray ilmanLoppua = a;
    ilmanLoppua.replace("</Finvoice>\r\n", "");
    // Holds just an XML declaration, no envelope; the encoding it names has to turn up in the
    // fresh header.
    const QByteArray utf8Kuori = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

    const struct {
        const char *tapaus;
        QByteArray tiedosto;
        int monesko, tapa;
        QByteArray odotettu;
    } tapaukset[] = {
        {"own prolog copied, comment included", kirjoittajan, 2, 0, kProlog + b},
        {"own prolog with the editor", kirjoittajan, 2, 3, kProlog + b},
        {"fresh header always with 2", kirjoittajan, 2, 2, tuore + b},
        {"envelope before: fresh header", kuorella, 2, 0, tuore + b},
        {"envelope before, editor: no header", kuorella, 2, 3, b},
        {"message on the first line: nothing before it", a + b, 1, 0, a},
        {"message on the first line with 2", a + b, 1, 2, tuore + a},
        {"more than ten prolog lines: the last ten", yksitoista + a, 1, 0, kymmenen + a},
        {"a missing end line copies two messages", ilmanLoppua + b, 1, 3, ilmanLoppua + b},
        {"LF-only lines come out CR LF", QByteArray(kuori + a).replace("\r\n", "\n"), 1, 0, tuore + a},
        {"the fresh header names the message's own encoding", utf8Kuori + a, 1, 2,
         QByteArray(tuore).replace("ISO-8859-15", "UTF-8") + a},
        {"past the last message: nothing", kirjoittajan, 3, 0, QByteArray()},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.tapaus);
        EXPECT_EQ(finv_ErotaViesti(t.tiedosto, t.monesko, t.tapa), t.odotettu);
    }
}

// Adds nothing to the company fixture; it is for the cases that need folders on disk, while those
// above work on bytes in memory.
class FinvoiceBatchFile : public CompanyFixture {};

// One successful call, then two that fail for different reasons: a number beyond the batch and a
// batch file that is missing. Each failure returns false, tells the user why and leaves no message
// file behind.
TEST_F(FinvoiceBatchFile, ExtractionWritesWholeOrNothingAndSaysWhy)
{
    const QString era = home + QStringLiteral("/era.xml");
    {
        QFile f(era);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kProlog + lasku("Ostaja Oy", "12", "124,00"));
    }
    const QString kansio = home + QStringLiteral("/katselu");
    hook::clearShown();
    ASSERT_TRUE(ErotaFinvoice(1, QStringLiteral("~tmp-velmor.xml"), kansio, era, 0));
    EXPECT_TRUE(QFile::exists(kansio + QStringLiteral("/~tmp-velmor.xml")));
    // The exact list matters: the message's prolog names Finvoice.xsl without a path, so the
    // stylesheet must lie in the same folder, and a leftover extra file would fail as well.
    EXPECT_EQ(QDir(kansio).entryList(QDir::Files),
              (QStringList{"Finvoice.css", "Finvoice.dtd", "Finvoice.xsl", "~tmp-velmor.xml"}));

    // Removed so that its absence at the end speaks for the two failing calls below.
    QFile::remove(kansio + QStringLiteral("/~tmp-velmor.xml"));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(ErotaFinvoice(2, QStringLiteral("~tmp-velmor.xml"), kansio, era, 0));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tiedostossa ") + era + QStringLiteral(" ei ole laskua numero 2."));
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(ErotaFinvoice(1, QStringLiteral("~tmp-velmor.xml"), kansio, home + QStringLiteral("/puuttuu.xml"), 0));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tiedostoa ") + home + QStringLiteral("/puuttuu.xml ei löydy."));
    EXPECT_FALSE(QFile::exists(kansio + QStringLiteral("/~tmp-velmor.xml")));
}

// The batch the writer itself writes (framed messages), as written and converted onto one line:
// one entry per invoice, its five fields in order, and each entry's message extracted with the
// fresh header and shown as its own page.
TEST_F(FinvoiceBatchFile, TheWritersOwnBatchListsAndExtractsEachInvoice)
{
    const QString era = kirjoitettuEra::kirjoita(company, 3);
    ASSERT_FALSE(era.isEmpty());
    QByteArray kirjoitettu;
    ASSERT_TRUE(finv_LueEra(era, kirjoitettu));
    // The second round has the same bytes with the CR LF pairs removed, so a difference in the
    // result can only come from the line breaks.
    for (const QByteArray &tavut : {kirjoitettu, QByteArray(kirjoitettu).replace("\r\n", "")}) {
        const QList<Laskumerkinta> merkinnat = finv_ListaaLaskut(tavut);
        // An assertion, since the loop below indexes three entries and would run past a shorter
        // list.
        ASSERT_EQ(merkinnat.size(), 3);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(std::to_string(n) + (tavut.contains('\n') ? " riveittäin" : " yhdellä rivillä"));
            const Laskumerkinta &m = merkinnat[n - 1];
            EXPECT_EQ(m.monesko, n);
            // Four separators make five fields; a missing field or a " > " inside a value would
            // change the count.
            EXPECT_EQ(m.teksti.count(QStringLiteral(" > ")), 4) << qPrintable(m.teksti);
            const Listarivi r = finv_Listarivi(m.teksti);
            EXPECT_EQ(r.asiakas, kirjoitettuEra::ostaja(n));
            EXPECT_EQ(r.laskunnumero, QString::number(n));
            EXPECT_EQ(r.pvm, QDate(2025, 3, 1));
            EXPECT_EQ(r.summa, kirjoitettuEra::summa(n));

            const QByteArray viesti = finv_ErotaViesti(tavut, m.monesko, kTapaOmaProlog);
            // The own prolog was asked for, yet the fresh header is expected, because in this
            // batch an envelope stands before each message.
            EXPECT_TRUE(viesti.startsWith(finv_TuoreOtsake("ISO-8859-15").first())) << viesti.left(200).constData();
            EXPECT_EQ(viesti.count("<Finvoice "), 1);
            EXPECT_TRUE(viesti.contains("<InvoiceNumber>" + QByteArray::number(n) + "</InvoiceNumber>"));
            const FinvoiceSivu sivu = finv_MuunnaSivuksi(viesti);
            ASSERT_TRUE(sivu.ok()) << qPrintable(sivu.virhe);
            // The buyer comes from the writer's side and not from the entry, so the same mistake
            // in list and page cannot cancel out.
            EXPECT_TRUE(QString::fromUtf8(sivu.html).contains(kirjoitettuEra::ostaja(n)));
        }
    }
}
