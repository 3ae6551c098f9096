// Credit-transfer payment files: each kind read back line by line and checked against the
// published pain.001.001.02 schema; the values as the file holds them; failures that keep the
// older file; the merge of two files.
#include "foundation/session_globals.h"
#include "einvoice/xml_schemas.h"
#include "foundation/credit_transfer_file.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"
#include "platform/text/textfiles.h"
#include "reporter_fixture.h"

#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <functional>

using namespace SEPA;
using VareZevYht2::Raha;
namespace testhook = platform::forms::testhook;

namespace {

// Builds payment files with the SEPA_ routines and checks what reaches the disk. The routines add
// lines to a Tilisiirtotiedosto: first the file's head, then for a payment its opening, its
// reference or message and its closing, and last the file's end. Nothing is compared on disk until
// sulje() has accepted the lines; it refuses after an earlier failure, on a wrong transaction
// count or on a breach of the schema, and then leaves an older file alone. The merge tests take
// files made this way, join them or damage them first.
const QString kMaksajanIban = QStringLiteral("FI21 1234 5600 0007 85");
const QString kSaajanIban = QStringLiteral("FI55 8000 1500 0000 14");
const QString kRuotsalainenIban = QStringLiteral("SE45 5000 0000 0583 9825 7466");

// The lines between the counters' time parts, which change from run to run.
QStringList tilisiirtorivitYleistettyina(QStringList rivit)
{
    static const QRegularExpression aikaleima(QStringLiteral("^<CreDtTm>\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d</CreDtTm>$"));
    // The identifiers start with a hyphen here, followed by 14 digits in the message id and 8 in
    // the payment ids. The closing hyphen in both patterns keeps the shorter one from matching
    // part of the longer number.
    static const QRegularExpression hetki(QStringLiteral(">-\\d{14}-"));
    static const QRegularExpression paiva(QStringLiteral(">-\\d{8}-"));
    for (QString &rivi : rivit) {
        // The pattern covers the whole line, so a time stamp of the wrong shape is left as it is
        // and fails the comparison later.
        rivi.replace(aikaleima, QStringLiteral("<CreDtTm>AIKALEIMA</CreDtTm>"));
        rivi.replace(hetki, QStringLiteral(">-HETKI-"));
        // The counter after the date stays: ">-20240105-2" becomes ">-PVM-2", and the numbering is
        // still tested.
        rivi.replace(paiva, QStringLiteral(">-PVM-"));
    }
    return rivit;
}

QStringList tilisiirtoriveina(const char *teksti)
{
    QStringList rivit = QString::fromUtf8(teksti).split(QLatin1Char('\n'));
    // The raw texts end with a line break, which leaves an empty last item after the split. It
    // would match no line of the file.
    rivit.removeAll(QString());
    return rivit;
}

class TilisiirtoTest : public ReporterFixture {
protected:
    void SetUp() override
    {
        ReporterFixture::SetUp();
        // The folder ends with a slash because file names are joined to it directly.
        QmvAloitus::gTyoHakemisto = root + QStringLiteral("/Yritys/");
        QDir().mkpath(QmvAloitus::gTyoHakemisto);
        kansio = root + QStringLiteral("/maksut/");
        QDir().mkpath(kansio);
    }

    // The file's lines, after checking that every line ends CR LF.
    static QStringList luetut(const QString &polku)
    {
        // Read as bytes, so that the line ends are seen as they were written.
        const QByteArray tavut = readBytes(polku);
        EXPECT_TRUE(tavut.endsWith("\r\n")) << polku.toStdString();
        QStringList rivit = QString::fromUtf8(tavut).split(QStringLiteral("\r\n"));
        // A text that ends with CR LF leaves an empty item after its last split. With that
        // removed, a CR or LF still found inside a line is a stray one.
        rivit.removeLast();
        for (const QString &rivi : rivit)
            EXPECT_FALSE(rivi.contains(QLatin1Char('\n')) || rivi.contains(QLatin1Char('\r'))) << rivi.toStdString();
        return rivit;
    }

    static QString skeema() { return QStringLiteral(VELMOR_SOURCE_DIR "/tests/data/bank/xsd/pain.001.001.02_iso.xsd"); }
    static QString skeemanVirheet(const QString &polku) { return testikaytto::skeemanVirheet(readBytes(polku), skeema()); }
    // Many files in one run of xmllint; its complaints name the files.
    static QString skeemanVirheet(const QStringList &polut)
    {
        QProcess xmllint;
        // With --nonet xmllint fetches nothing from the network, and --noout keeps it from
        // printing the documents.
        xmllint.start(QStringLiteral("xmllint"), QStringList{"--noout", "--nonet", "--schema", skeema()} + polut);
        if (!xmllint.waitForFinished(60000) || xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
            return QString::fromLocal8Bit(xmllint.readAllStandardError()) + xmllint.errorString();
        // An empty text means that all the files passed. A failed start, a run over one minute, a
        // crash or a non-zero exit returns the tool's output with the process error added, so that
        // the text is not empty even if xmllint wrote nothing.
        return {};
    }

    // "maksut.xml" holding an older file, for a writer whose close is refused.
    QString vanhaMaksutiedosto() const
    {
        const QString polku = kansio + QStringLiteral("maksut.xml");
        writeBytes(polku, "<vanha/>\r\n");
        return polku;
    }
    // The close refused: the user told once (the message returned), and the older file as it was.
    QString hylatty(Tilisiirtotiedosto &f) const
    {
        // The answer must be queued first, since sulje() shows its message before it returns.
        testhook::queueMsgBoxAnswer(platform::forms::vbOK);
        EXPECT_FALSE(f.sulje());
        EXPECT_EQ(readBytes(f.polku()), "<vanha/>\r\n");
        // Hidden files are listed too, so a temporary file left behind by the refused close would
        // be found. The helper therefore fits only tests that have put nothing but maksut.xml in
        // the folder.
        EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Hidden), QStringList{"maksut.xml"});
        return testhook::lastShown().text;
    }

    QString kansio;
};

TEST_F(TilisiirtoTest, PaymentsWithAReferenceAndWithAMessage)
{
    const QString polku = kansio + QStringLiteral("maksut.xml");
    Tilisiirtotiedosto f(polku);
    SEPA_Tilisiirto_Aloita(f, 2, QStringLiteral("Velmor Oy"), QStringLiteral("12345678"), true);
    // The BIC goes in and out through this variable. Empty, it is filled from the Finnish IBAN;
    // filled, it comes back without its outer blanks, as the second payment shows.
    QString bic;
    SEPA_Tilisiirto_KotimaanMaksuAloita(f, QStringLiteral("5.1.2024"), QStringLiteral("12345678"), kMaksajanIban,
                                        QStringLiteral("NDEAFIHH"), Raha::senteista(12345), bic,
                                        QStringLiteral("Åke Öberg"), kSaajanIban);
    EXPECT_EQ(bic, "DABAFIHH");  // the creditor's BIC, derived from the IBAN, back to the caller
    SEPA_Tilisiirto_KotimaanViite(f, QStringLiteral("1232"));
    SEPA_Tilisiirto_KotimaanMaksuLopeta(f);
    bic = QStringLiteral(" ESSESESS ");
    // The empty second text is the payer's identifier; without it the Dbtr element below is
    // written with nothing inside.
    SEPA_Tilisiirto_KotimaanMaksuAloita(f, QStringLiteral("8.1.2024"), QString(), kMaksajanIban,
                                        QStringLiteral("NDEAFIHH"), Raha::senteista(100000), bic,
                                        QStringLiteral("Smith & Sons"), kRuotsalainenIban);
    EXPECT_EQ(bic, "ESSESESS");
    SEPA_Tilisiirto_Viesti(f, QStringLiteral("Laskut 1001 ja 1002"));
    SEPA_Tilisiirto_KotimaanMaksuLopeta(f);
    SEPA_Tilisiirto_Lopeta(f);
    ASSERT_TRUE(f.sulje());

    // The Finnish creditor gets no CdtrAgt although its BIC was derived, while the Swedish one
    // does. A payment opened and closed by itself uses one number for both PmtInfId and
    // EndToEndId, so the two payments have 1 and 2. Letters lose their marks, Åke Öberg becoming
    // Ake Oberg, and 12345 cents are written 123.45.
    EXPECT_EQ(tilisiirtorivitYleistettyina(luetut(polku)), tilisiirtoriveina(R"(<?xml version="1.0" encoding="UTF-8"?>
<Document  xmlns = "urn:iso:std:iso:20022:tech:xsd:pain.001.001.02" xmlns:xsi = "http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation = "urn:iso:std:iso:20022:tech:xsd:pain.001.001.02 pain.001.001.02.xsd">
<pain.001.001.02>
<GrpHdr>
<MsgId>-HETKI-1</MsgId>
<CreDtTm>AIKALEIMA</CreDtTm>
<BtchBookg>true</BtchBookg>
<NbOfTxs>2</NbOfTxs>
<Grpg>MIXD</Grpg>
<InitgPty>
<Nm>Velmor Oy</Nm>
<Id>
<OrgId>
<BkPtyId>12345678</BkPtyId>
</OrgId>
</Id>
</InitgPty>
</GrpHdr>
<PmtInf>
<PmtInfId>-PVM-1</PmtInfId>
<PmtMtd>TRF</PmtMtd>
<ReqdExctnDt>2024-01-05</ReqdExctnDt>
<Dbtr>
<Id>
<OrgId>
<BkPtyId>12345678</BkPtyId>
</OrgId>
</Id>
</Dbtr>
<DbtrAcct>
<Id>
<IBAN>FI2112345600000785</IBAN>
</Id>
</DbtrAcct>
<DbtrAgt>
<FinInstnId>
<BIC>NDEAFIHH</BIC>
</FinInstnId>
</DbtrAgt>
<CdtTrfTxInf>
<PmtId>
<EndToEndId>-PVM-1</EndToEndId>
</PmtId>
<Amt>
<InstdAmt Ccy="EUR">123.45</InstdAmt>
</Amt>
<Cdtr>
<Nm>Ake Oberg</Nm>
</Cdtr>
<CdtrAcct>
<Id>
<IBAN>FI5580001500000014</IBAN>
</Id>
</CdtrAcct>
<RmtInf>
<Strd>
<CdtrRefInf>
<CdtrRefTp>
<Cd>SCOR</Cd>
</CdtrRefTp>
<CdtrRef>1232</CdtrRef>
</CdtrRefInf>
</Strd>
</RmtInf>
</CdtTrfTxInf>
</PmtInf>
<PmtInf>
<PmtInfId>-PVM-2</PmtInfId>
<PmtMtd>TRF</PmtMtd>
<ReqdExctnDt>2024-01-08</ReqdExctnDt>
<Dbtr>
</Dbtr>
<DbtrAcct>
<Id>
<IBAN>FI2112345600000785</IBAN>
</Id>
</DbtrAcct>
<DbtrAgt>
<FinInstnId>
<BIC>NDEAFIHH</BIC>
</FinInstnId>
</DbtrAgt>
<CdtTrfTxInf>
<PmtId>
<EndToEndId>-PVM-2</EndToEndId>
</PmtId>
<Amt>
<InstdAmt Ccy="EUR">1000.00</InstdAmt>
</Amt>
<CdtrAgt>
<FinInstnId>
<BIC>ESSESESS</BIC>
</FinInstnId>
</CdtrAgt>
<Cdtr>
<Nm>Smith &amp; Sons</Nm>
</Cdtr>
<CdtrAcct>
<Id>
<IBAN>SE4550000000058398257466</IBAN>
</Id>
</CdtrAcct>
<RmtInf>
<Ustrd>Laskut 1001 ja 1002</Ustrd>
</RmtInf>
</CdtTrfTxInf>
</PmtInf>
</pain.001.001.02>
</Document>
)"));
    // The comparison above shows that the lines are the expected ones; this shows that the
    // expected lines themselves meet the schema.
    EXPECT_EQ(skeemanVirheet(polku), "");
}

TEST_F(TilisiirtoTest, SalaryBatchOfWholeTransactions)
{
    const QString polku = kansio + QStringLiteral("palkat.xml");
    Tilisiirtotiedosto f(polku);
    SEPA_Tilisiirto_Aloita(f, 2, QStringLiteral("Velmor Oy"), QStringLiteral("12345678"), false);
    // Opens one PmtInf that both salaries share, so the payer, the account and the date are
    // written once. The batch takes number 1, and the payments after it take 2 and 3.
    SEPA_Tilisiirto_MaksueraAloita(f, QStringLiteral("25.1.2024"), QStringLiteral("Velmor Oy"), QStringLiteral("12345678"),
                                   kMaksajanIban, QStringLiteral("NDEAFIHH"), true);
    QString bic;
    // Both a message and a reference are given, and the reference wins: "Tammikuun palkka" does
    // not appear in the file. The empty country is written as FI because a street and a town are
    // present.
    SEPA_Tilisiirto_Maksu(f, Raha::senteista(250000), bic, QStringLiteral("Matti Meikäläinen"), QStringLiteral("Kotikatu 1 A 2"),
                          QStringLiteral("Hämeenlinna"), QString(), kSaajanIban, QStringLiteral("Tammikuun palkka"),
                          QStringLiteral("010190-123A"), QStringLiteral("RF11 1232"));
    // The variable is shared by the two calls, so it is set again before the Swedish payment.
    bic = QStringLiteral("ESSESESS");
    SEPA_Tilisiirto_Maksu(f, Raha::senteista(180050), bic, QStringLiteral("Sven Svensson"), QString(),
                          QStringLiteral("Göteborg"), QStringLiteral("SE"), kRuotsalainenIban,
                          QStringLiteral("Lön januari"));
    SEPA_Tilisiirto_KotimaanMaksuLopetaEra(f);
    SEPA_Tilisiirto_Lopeta(f);
    ASSERT_TRUE(f.sulje());

    const QStringList rivit = tilisiirtorivitYleistettyina(luetut(polku));
    // The head is left out here, since the test above compares it line by line; the one value that
    // differs by choice, BtchBookg, is checked on its own below.
    const QStringList pain = rivit.mid(rivit.indexOf("<PmtInf>"));
    EXPECT_EQ(pain, tilisiirtoriveina(R"(<PmtInf>
<PmtInfId>-PVM-1</PmtInfId>
<PmtMtd>TRF</PmtMtd>
<PmtTpInf>
<SvcLvl>
<Cd>SEPA</Cd>
</SvcLvl>
<CtgyPurp>SALA</CtgyPurp>
</PmtTpInf>
<ReqdExctnDt>2024-01-25</ReqdExctnDt>
<Dbtr>
<Nm>Velmor Oy</Nm>
<Id>
<OrgId>
<BkPtyId>12345678</BkPtyId>
</OrgId>
</Id>
</Dbtr>
<DbtrAcct>
<Id>
<IBAN>FI2112345600000785</IBAN>
</Id>
</DbtrAcct>
<DbtrAgt>
<FinInstnId>
<BIC>NDEAFIHH</BIC>
</FinInstnId>
</DbtrAgt>
<CdtTrfTxInf>
<PmtId>
<EndToEndId>-PVM-2</EndToEndId>
</PmtId>
<Amt>
<InstdAmt Ccy="EUR">2500.00</InstdAmt>
</Amt>
<ChrgBr>SLEV</ChrgBr>
<Cdtr>
<Nm>Matti Meikalainen</Nm>
<PstlAdr>
<StrtNm>Kotikatu 1 A 2</StrtNm>
<TwnNm>Hameenlinna</TwnNm>
<Ctry>FI</Ctry>
</PstlAdr>
<Id>
<PrvtId>
<SclSctyNb>010190-123A</SclSctyNb>
</PrvtId>
</Id>
</Cdtr>
<CdtrAcct>
<Id>
<IBAN>FI5580001500000014</IBAN>
</Id>
</CdtrAcct>
<RmtInf>
<Strd>
<CdtrRefInf>
<CdtrRefTp>
<Cd>SCOR</Cd>
<Issr>ISO</Issr>
</CdtrRefTp>
<CdtrRef>RF11 1232</CdtrRef>
</CdtrRefInf>
</Strd>
</RmtInf>
</CdtTrfTxInf>
<CdtTrfTxInf>
<PmtId>
<EndToEndId>-PVM-3</EndToEndId>
</PmtId>
<Amt>
<InstdAmt Ccy="EUR">1800.50</InstdAmt>
</Amt>
<ChrgBr>SLEV</ChrgBr>
<CdtrAgt>
<FinInstnId>
<BIC>ESSESESS</BIC>
</FinInstnId>
</CdtrAgt>
<Cdtr>
<Nm>Sven Svensson</Nm>
<PstlAdr>
<TwnNm>Goteborg</TwnNm>
<Ctry>SE</Ctry>
</PstlAdr>
</Cdtr>
<CdtrAcct>
<Id>
<IBAN>SE4550000000058398257466</IBAN>
</Id>
</CdtrAcct>
<RmtInf>
<Ustrd>Lon januari</Ustrd>
</RmtInf>
</CdtTrfTxInf>
</PmtInf>
</pain.001.001.02>
</Document>
)"));
    EXPECT_TRUE(rivit.contains("<BtchBookg>false</BtchBookg>"));
    EXPECT_EQ(skeemanVirheet(polku), "");
}

TEST_F(TilisiirtoTest, TaxPayment)
{
    const QString polku = kansio + QStringLiteral("vero.xml");
    Tilisiirtotiedosto f(polku);
    SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("Velmor Oy"), QStringLiteral("12345678"), false);
    // This opens the batch alone and takes number 1; the payment that follows is a separate call
    // and takes number 2.
    SEPA_Tilisiirto_KotimaanMaksu_YksiMaksuAloita(f, QStringLiteral("12.2.2024"), QStringLiteral("12345678"), kMaksajanIban,
                                                  QStringLiteral("NDEAFIHH"));
    QString bic;
    SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu(f, Raha::senteista(31415), bic, QStringLiteral("Verohallinto"),
                                            QStringLiteral("FI65 5000 0120 2535 04"));
    // Here the reference and the text are both kept: the reference goes to CdtrRef and the text
    // beside it to AddtlRmtInf, inside the same Strd element. The TAXS purpose comes before them.
    SEPA_Tilisiirto_Veromaksu(f, QStringLiteral("1234567890"), QStringLiteral("Oma-aloitteiset verot 1/2024"));
    // The payment is closed before its batch; the other way round the end tags would not nest.
    SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu(f);
    SEPA_Tilisiirto_KotimaanMaksuLopetaEra(f);
    SEPA_Tilisiirto_Lopeta(f);
    ASSERT_TRUE(f.sulje());

    const QStringList rivit = tilisiirtorivitYleistettyina(luetut(polku));
    EXPECT_EQ(rivit.mid(rivit.indexOf("<CdtTrfTxInf>")), tilisiirtoriveina(R"(<CdtTrfTxInf>
<PmtId>
<EndToEndId>-PVM-2</EndToEndId>
</PmtId>
<Amt>
<InstdAmt Ccy="EUR">314.15</InstdAmt>
</Amt>
<Cdtr>
<Nm>Verohallinto</Nm>
</Cdtr>
<CdtrAcct>
<Id>
<IBAN>FI6550000120253504</IBAN>
</Id>
</CdtrAcct>
<Purp>
<Cd>TAXS</Cd>
</Purp>
<RmtInf>
<Strd>
<CdtrRefInf>
<CdtrRefTp>
<Cd>SCOR</Cd>
</CdtrRefTp>
<CdtrRef>1234567890</CdtrRef>
</CdtrRefInf>
<AddtlRmtInf>Oma-aloitteiset verot 1/2024</AddtlRmtInf>
</Strd>
</RmtInf>
</CdtTrfTxInf>
</PmtInf>
</pain.001.001.02>
</Document>
)"));
    EXPECT_EQ(skeemanVirheet(polku), "");
}

// One payment with a remittance, each case changing one value; every file must meet the schema.
struct Yksittaismaksu {
    QString pvm = QStringLiteral("5.1.2024");
    Raha summa = Raha::senteista(1000);
    QString nimi = QStringLiteral("Saaja Oy");
    QString iban = kSaajanIban;
    QString bic;
    // While this is empty the loop below writes viesti instead, so a case that sets viite replaces
    // the message.
    QString viite;
    QString viesti = QStringLiteral("Lasku 1");
};

// A file of one domestic payment whose group header counts `tapahtumia` transactions.
void yksiMaksu(Tilisiirtotiedosto &f, int tapahtumia)
{
    // The count is passed on unchecked, which lets a test give a wrong one: 1 agrees with the
    // single payment written here, 5 does not. The caller still has to call sulje().
    SEPA_Tilisiirto_Aloita(f, tapahtumia, QStringLiteral("Velmor Oy"), QStringLiteral("12345678"), false);
    // Not const, because the BIC is passed by reference and may be changed by the call.
    Yksittaismaksu m;
    SEPA_Tilisiirto_KotimaanMaksuAloita(f, m.pvm, QStringLiteral("12345678"), kMaksajanIban, QStringLiteral("NDEAFIHH"),
                                        m.summa, m.bic, m.nimi, m.iban);
    SEPA_Tilisiirto_KotimaanMaksuLopeta(f);
    SEPA_Tilisiirto_Lopeta(f);
}

TEST_F(TilisiirtoTest, ValuesAsTheFileHoldsThem)
{
    // A Finnish default locale writes decimals with a comma, so an amount formatted through the
    // locale would come out as 1234,50 and fail.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    // The default locale belongs to the whole process. The guard puts the C locale back even when
    // a failed ASSERT_TRUE leaves the test early.
    const auto palauta = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    const QString pitka = QString(80, QLatin1Char('N'));
    struct {
        const char *tapaus;
        // Changes a fresh set of default values, so a case names just what it is about. It may
        // change two of them, as the Swedish IBAN with its BIC does.
        std::function<void(Yksittaismaksu &)> muuta;
        // Compared with whole lines of the file, not with parts of them. In the case with 69 x and
        // "&&" the name has 71 characters; the cut to 70 is counted before escaping, so one
        // ampersand stays and is written whole as &amp;. A CR LF in a message becomes two blanks.
        QString rivi;
        // False means that the line must be missing: no CdtrAgt for a Finnish IBAN even with a
        // BIC, and no empty Nm or RmtInf for a value of blanks.
        bool loytyy;
    } tapaukset[] = {
        {"1234,5 in a Finnish locale", [](auto &m) { m.summa = Raha::luvusta(1234.5); },
         QStringLiteral("<InstdAmt Ccy=\"EUR\">1234.50</InstdAmt>"), true},
        {"date", [](auto &m) { m.pvm = QStringLiteral("5.1.2024"); }, QStringLiteral("<ReqdExctnDt>2024-01-05</ReqdExctnDt>"), true},
        {"Nordic letters", [](auto &m) { m.nimi = QStringLiteral("Åke Öberg"); }, QStringLiteral("<Nm>Ake Oberg</Nm>"), true},
        {"ampersand", [](auto &m) { m.nimi = QStringLiteral("Smith & Sons"); }, QStringLiteral("<Nm>Smith &amp; Sons</Nm>"), true},
        {"accent mark and markup", [](auto &m) { m.nimi = QStringLiteral("O´Neil <Ltd>"); },
         QStringLiteral("<Nm>O&apos;Neil &lt;Ltd&gt;</Nm>"), true},
        {"FI IBAN with a BIC", [](auto &m) { m.bic = QStringLiteral("NDEAFIHH"); }, QStringLiteral("<CdtrAgt>"), false},
        {"Swedish IBAN with a BIC", [](auto &m) { m.iban = kRuotsalainenIban; m.bic = QStringLiteral("ESSESESS"); },
         QStringLiteral("<CdtrAgt>"), true},
        {"Swedish IBAN without a BIC", [](auto &m) { m.iban = kRuotsalainenIban; }, QStringLiteral("<CdtrAgt>"), false},
        {"RF reference", [](auto &m) { m.viite = QStringLiteral("RF11 1232"); }, QStringLiteral("<Issr>ISO</Issr>"), true},
        {"rf reference", [](auto &m) { m.viite = QStringLiteral("rf11 1232"); }, QStringLiteral("<Issr>ISO</Issr>"), true},
        {"Finnish reference", [](auto &m) { m.viite = QStringLiteral("1232"); }, QStringLiteral("<Issr>ISO</Issr>"), false},
        {"80-character name", [&](auto &m) { m.nimi = pitka; }, QStringLiteral("<Nm>") + pitka.left(70) + QStringLiteral("</Nm>"), true},
        {"cut keeps an entity whole", [](auto &m) { m.nimi = QString(69, QLatin1Char('x')) + QStringLiteral("&&"); },
         QStringLiteral("<Nm>") + QString(69, QLatin1Char('x')) + QStringLiteral("&amp;</Nm>"), true},
        {"line break in a message", [](auto &m) { m.viesti = QStringLiteral("Rivi 1\r\nRivi 2"); },
         QStringLiteral("<Ustrd>Rivi 1  Rivi 2</Ustrd>"), true},
        {"message of blanks", [](auto &m) { m.viesti = QStringLiteral("   "); }, QStringLiteral("<RmtInf>"), false},
        {"empty name", [](auto &m) { m.nimi = QStringLiteral(" "); }, QStringLiteral("<Nm></Nm>"), false},
    };
    QStringList polut;
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.tapaus);
        Yksittaismaksu m;
        t.muuta(m);
        // A number makes the names differ, tapaus1.xml, tapaus2.xml and so on, so that the files
        // remain for the one schema run after the loop.
        const QString polku = kansio + QStringLiteral("tapaus%1.xml").arg(polut.size() + 1);
        polut << polku;
        Tilisiirtotiedosto f(polku);
        SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("Velmor Oy"), QStringLiteral("12345678"), false);
        SEPA_Tilisiirto_KotimaanMaksuAloita(f, m.pvm, QStringLiteral("12345678"), kMaksajanIban, QStringLiteral("NDEAFIHH"),
                                            m.summa, m.bic, m.nimi, m.iban);
        if (!m.viite.isEmpty())
            SEPA_Tilisiirto_KotimaanViite(f, m.viite);
        else
            SEPA_Tilisiirto_Viesti2(f, m.viesti);
        SEPA_Tilisiirto_KotimaanMaksuLopeta(f);
        SEPA_Tilisiirto_Lopeta(f);
        ASSERT_TRUE(f.sulje());
        // The case's truth value is compared with the search result, so one check serves both the
        // lines that must be there and those that must not.
        EXPECT_EQ(luetut(polku).contains(t.rivi), t.loytyy) << t.rivi.toStdString();
    }
    EXPECT_EQ(skeemanVirheet(polut), "");
    // Still under the Finnish locale: two decimals and a point, also for 5 cents and for a default
    // amount of zero.
    EXPECT_EQ(SEPA_Tilisiirto_Raha(Raha::luvusta(1234.5)), "1234.50");
    EXPECT_EQ(SEPA_Tilisiirto_Raha(Raha::senteista(5)), "0.05");
    EXPECT_EQ(SEPA_Tilisiirto_Raha(Raha()), "0.00");
    EXPECT_EQ(SEPA_Tilisiirto_Pvm("5.1.2024"), "2024-01-05");
    // A date with leading zeros and a two-digit year gives the same result as the full form.
    EXPECT_EQ(SEPA_Tilisiirto_Pvm("05.01.24"), "2024-01-05");
}

TEST_F(TilisiirtoTest, EmptyEndToEndIdIsNotProvided)
{
    // The payment-information counter cannot open its database: it reports and gives no id.
    QDir().mkpath(QmvAloitus::gTyoHakemisto + QStringLiteral("sepapmt.oma"));
    // Announced before the payment is written, because the report comes from inside yksiMaksu.
    expectReport();
    const QString polku = kansio + QStringLiteral("maksu.xml");
    Tilisiirtotiedosto f(polku);
    yksiMaksu(f, 1);
    ASSERT_TRUE(f.sulje());
    const QStringList rivit = luetut(polku);
    // Without a number the two identifiers are treated differently: EndToEndId gets a fixed word,
    // while PmtInfId is left out altogether. The file is still accepted by sulje() and meets the
    // schema.
    EXPECT_TRUE(rivit.contains("<EndToEndId>NOTPROVIDED</EndToEndId>"));
    EXPECT_FALSE(rivit.join(QString()).contains("<PmtInfId>"));
    EXPECT_EQ(skeemanVirheet(polku), "");
}

TEST_F(TilisiirtoTest, FailureInTheThirdRoutineKeepsTheOlderFile)
{
    const QString polku = vanhaMaksutiedosto();
    Tilisiirtotiedosto f(polku);
    SEPA_Tilisiirto_Aloita(f, 2, QStringLiteral("Velmor Oy"), QStringLiteral("12345678"), false);
    SEPA_Tilisiirto_MaksueraAloita(f, QStringLiteral("5.1.2024"), QStringLiteral("Velmor Oy"), QStringLiteral("12345678"),
                                   kMaksajanIban, QStringLiteral("NDEAFIHH"));
    QString bic;
    try {
        // The negative amount makes this routine throw to its caller, unlike the opening of a
        // domestic payment, which reports a bad date itself.
        SEPA_Tilisiirto_Maksu(f, -Raha::senteista(500), bic, QStringLiteral("Saaja Oy"), {}, {}, {}, kSaajanIban, {});
        ADD_FAILURE() << "a negative amount was written";
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), platform::err::InvalidProcedureCall);
    }
    // The failure is remembered in the file object, not in the routine, which is how the calls
    // that follow know of it.
    EXPECT_TRUE(f.epaonnistunut());
    // Counted after the failure, since lines may have been added before it. The payment of 500
    // cents below would be valid by itself, so an unchanged count shows that the remembered
    // failure stops it.
    const qsizetype rivejaVirheenJalkeen = f.rivit().size();
    SEPA_Tilisiirto_Maksu(f, Raha::senteista(500), bic, QStringLiteral("Saaja Oy"), {}, {}, {}, kSaajanIban, {});
    SEPA_Tilisiirto_KotimaanMaksuLopetaEra(f);
    SEPA_Tilisiirto_Lopeta(f);
    EXPECT_EQ(f.rivit().size(), rivejaVirheenJalkeen);  // nothing more after the failure

    EXPECT_EQ(hylatty(f), QStringLiteral("Maksutiedostoa ") + polku
                              + QStringLiteral(" ei kirjoitettu, koska sen muodostaminen keskeytyi virheeseen.\n"
                                               "Aiempi samanniminen tiedosto jäi ennalleen."));
}

TEST_F(TilisiirtoTest, HeadWithoutADateIsReportedOnceAndNothingIsWritten)
{
    const QString polku = kansio + QStringLiteral("uusi.xml");
    Tilisiirtotiedosto f(polku);
    SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("Velmor Oy"), QStringLiteral("12345678"), false);
    // One report is announced, although two payments with unusable dates follow. The second finds
    // the file already failed and adds no report of its own.
    expectReport();
    Yksittaismaksu m;
    // February has no 31st day, so the text has the form of a date and still cannot be converted.
    SEPA_Tilisiirto_KotimaanMaksuAloita(f, QStringLiteral("31.2.2024"), QStringLiteral("12345678"), kMaksajanIban,
                                        QStringLiteral("NDEAFIHH"), m.summa, m.bic, m.nimi, m.iban);
    const QString pulma = VareZevYht2::viimeisinRaportti().problemText;
    // The report carries the error number and the routine's name, so the error was caught inside
    // that routine and did not reach the test.
    EXPECT_TRUE(pulma.contains("(virhe 13)") && pulma.contains("SEPA_Tilisiirto_KotimaanMaksuAloita")) << pulma.toStdString();
    SEPA_Tilisiirto_KotimaanMaksuAloita(f, QStringLiteral("ei päivä"), QStringLiteral("12345678"), kMaksajanIban,
                                        QStringLiteral("NDEAFIHH"), m.summa, m.bic, m.nimi, m.iban);
    SEPA_Tilisiirto_KotimaanMaksuLopeta(f);
    SEPA_Tilisiirto_Lopeta(f);
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(f.sulje());
    // No file of this name existed, so the message lacks the sentence about the older file that
    // the test above expects.
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Maksutiedostoa ") + polku
                  + QStringLiteral(" ei kirjoitettu, koska sen muodostaminen keskeytyi virheeseen."));
    EXPECT_FALSE(QFile::exists(polku));
    // The conversion itself throws; it is the payment routine around it that turns the error into
    // a report.
    EXPECT_THROW(SEPA_Tilisiirto_Pvm("31.2.2024"), platform::VbError);
}

// The header's count is the caller's word: a file whose count differs from the transactions written
// is not written, and the older file stays.
TEST_F(TilisiirtoTest, ACountUnlikeTheTransactionsWrittenKeepsTheOlderFile)
{
    const QString polku = vanhaMaksutiedosto();
    Tilisiirtotiedosto f(polku);
    // Five transactions are promised in the head and one is written.
    yksiMaksu(f, 5);
    // The message gives both numbers, and the noun follows the count: "1 tilisiirto" here, "3
    // tilisiirtoa" in the merge test.
    EXPECT_EQ(hylatty(f), QStringLiteral("Maksutiedostoa ") + polku
                              + QStringLiteral(" ei kirjoitettu: ryhmäotsikon tapahtumamäärä (NbOfTxs) on 5, mutta "
                                               "tiedostossa on 1 tilisiirto.\nAiempi samanniminen tiedosto jäi ennalleen."));
}

// Routines called out of their order make a well-formed file that is no payment file: it is not
// written, and neither is it merged.
TEST_F(TilisiirtoTest, AFileAgainstTheSchemaIsNeitherWrittenNorMerged)
{
    const QString polku = vanhaMaksutiedosto();
    Tilisiirtotiedosto f(polku);
    SEPA_Tilisiirto_Aloita(f, 1, QStringLiteral("Velmor Oy"), QStringLiteral("12345678"), false);
    QString bic;
    // No batch has been opened, so CdtTrfTxInf lands outside a PmtInf. The call does not fail and
    // the count of 1 is right, which leaves the schema as the check that must refuse the file.
    SEPA_Tilisiirto_Maksu(f, Raha::senteista(500), bic, QStringLiteral("Saaja Oy"), {}, {}, {}, kSaajanIban, {});
    SEPA_Tilisiirto_Lopeta(f);
    const QString viesti = hylatty(f);
    // The middle of the message comes from the validator, so the test fixes its beginning and end
    // and looks between them just for the name of the misplaced element.
    EXPECT_TRUE(viesti.startsWith(QStringLiteral("Maksutiedostoa ") + polku +
                                  QStringLiteral(" ei kirjoitettu, koska se ei kelpaa pain.001.001.02-skeemaan:\n")))
        << viesti.toStdString();
    EXPECT_TRUE(viesti.contains(QStringLiteral("CdtTrfTxInf"))) << viesti.toStdString();
    EXPECT_TRUE(viesti.endsWith(QStringLiteral("\nAiempi samanniminen tiedosto jäi ennalleen."))) << viesti.toStdString();

    // The same lines as a file of their own, to merge.
    const QString kelvoton = kansio + QStringLiteral("kelvoton.xml");
    // The lines can still be read after the refused close. Writing them directly goes round the
    // checks in sulje(), which is the way to get such a file on disk.
    platform::text::writeLines(kelvoton, f.rivit(), platform::text::Codec::Utf8);
    const QString kohde = kansio + QStringLiteral("yhdessa.xml");
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The same file is given twice, so the refusal cannot depend on which of the two is looked at.
    // The target did not exist before and must not appear.
    EXPECT_FALSE(SEPA_YhdisteleMaksutiedostot(kelvoton, kelvoton, kohde));
    const QString yhdistamaton = testhook::lastShown().text;
    EXPECT_TRUE(yhdistamaton.startsWith(QStringLiteral("Tiedosto ") + kelvoton +
                                        QStringLiteral(" ei kelpaa pain.001.001.02-skeemaan:\n")))
        << yhdistamaton.toStdString();
    EXPECT_TRUE(yhdistamaton.endsWith(QStringLiteral("\nMaksutiedostoja ei yhdistetty."))) << yhdistamaton.toStdString();
    EXPECT_FALSE(QFile::exists(kohde));
}

class MaksutiedostojenYhdistaminenTest : public TilisiirtoTest {
protected:
    void SetUp() override
    {
        TilisiirtoTest::SetUp();
        eka = kansio + QStringLiteral("eka.xml");
        toka = kansio + QStringLiteral("toka.xml");
        kohde = kansio + QStringLiteral("yhdessa.xml");

        // The first file holds three transactions in one batch, the second two payments with a
        // batch each. The merged file must then have 1 + 2 = 3 batches and 3 + 2 = 5 transactions,
        // so that a mix-up of the two counts shows.
        Tilisiirtotiedosto a(eka);
        SEPA_Tilisiirto_Aloita(a, 3, QStringLiteral("Velmor Oy"), QStringLiteral("12345678"), true);
        SEPA_Tilisiirto_MaksueraAloita(a, QStringLiteral("5.1.2024"), QStringLiteral("Velmor Oy"), QStringLiteral("12345678"),
                                       kMaksajanIban, QStringLiteral("NDEAFIHH"));
        for (int i = 1; i <= 3; ++i) {
            QString bic;
            SEPA_Tilisiirto_Maksu(a, Raha::senteista(100 * i), bic, QStringLiteral("Saaja %1").arg(i), {}, {}, {},
                                  kSaajanIban, QStringLiteral("Lasku %1").arg(i));
        }
        SEPA_Tilisiirto_KotimaanMaksuLopetaEra(a);
        SEPA_Tilisiirto_Lopeta(a);
        // Both files must be closed before a test runs, since the merge reads them from disk.
        ASSERT_TRUE(a.sulje());

        Tilisiirtotiedosto b(toka);
        SEPA_Tilisiirto_Aloita(b, 2, QStringLiteral("Velmor Oy"), QStringLiteral("12345678"), true);
        // The creditors are numbered on from the first file, 4 and 5 after 1 to 3, so a name tells
        // which file a transaction came from.
        for (int i = 4; i <= 5; ++i) {
            QString bic;
            SEPA_Tilisiirto_KotimaanMaksuAloita(b, QStringLiteral("8.1.2024"), QStringLiteral("12345678"), kMaksajanIban,
                                                QStringLiteral("NDEAFIHH"), Raha::senteista(100 * i), bic,
                                                QStringLiteral("Saaja %1").arg(i), kSaajanIban);
            SEPA_Tilisiirto_KotimaanMaksuLopeta(b);
        }
        SEPA_Tilisiirto_Lopeta(b);
        ASSERT_TRUE(b.sulje());
    }

    QString eka, toka, kohde;
};

TEST_F(MaksutiedostojenYhdistaminenTest, ThreeAndTwoTransactionsMakeFive)
{
    ASSERT_TRUE(SEPA_YhdisteleMaksutiedostot(eka, toka, kohde));

    // Read without replacing times and numbers: the merged file has to repeat the lines of its
    // sources exactly.
    const QStringList a = luetut(eka), b = luetut(toka), yhdessa = luetut(kohde);
    const qsizetype aPmt = a.indexOf("<PmtInf>"), aLoppu = a.indexOf("</pain.001.001.02>");
    const qsizetype bPmt = b.indexOf("<PmtInf>");
    // The expected file is the head of the first one with 3 changed to 5, then its batches up to
    // but not including the end tag, then the second file from its first batch to the end. The end
    // tags thus come once, from the second file.
    QStringList odotettu = a.mid(0, aPmt);
    odotettu[odotettu.indexOf("<NbOfTxs>3</NbOfTxs>")] = QStringLiteral("<NbOfTxs>5</NbOfTxs>");
    odotettu << a.mid(aPmt, aLoppu - aPmt) << b.mid(bPmt);
    EXPECT_EQ(yhdessa, odotettu);

    const auto msgId = [](const QStringList &rivit) {
        for (const QString &rivi : rivit)
            if (rivi.startsWith("<MsgId>"))
                return rivi;
        // An empty text if there is no MsgId line.
        return QString();
    };
    EXPECT_EQ(msgId(yhdessa), msgId(a));
    // If the two sources had the same id, the line above could not tell whose was kept.
    EXPECT_NE(msgId(a), msgId(b));
    EXPECT_EQ(yhdessa.count("<PmtInf>"), 3);
    EXPECT_EQ(yhdessa.count("<CdtTrfTxInf>"), 5);
    EXPECT_LT(yhdessa.indexOf("<Nm>Saaja 3</Nm>"), yhdessa.indexOf("<Nm>Saaja 4</Nm>"));
    EXPECT_EQ(skeemanVirheet(kohde), "");
}

TEST_F(MaksutiedostojenYhdistaminenTest, AFileThatIsNotAWholePaymentFileIsRefused)
{
    const QByteArray ekanTavut = readBytes(eka);
    const QString katkennut = kansio + QStringLiteral("katkennut.xml");
    // Cut just before the end tag: the three payments are whole, but the document is not closed.
    writeBytes(katkennut, ekanTavut.left(ekanTavut.indexOf("</pain.001.001.02>")));
    const QString finvoice = kansio + QStringLiteral("finvoice.xml");
    // Another kind of document that does contain a PmtInf line, so finding that line must not be
    // enough to accept a file.
    writeBytes(finvoice, "<?xml version=\"1.0\"?>\r\n<Finvoice>\r\n<PmtInf>\r\n</Finvoice>\r\n");
    const QString oem = kansio + QStringLiteral("oem.xml");
    QByteArray oemTavut = ekanTavut;
    // The byte 0x8E cannot begin a character in UTF-8, so the file contradicts its own
    // declaration.
    oemTavut.replace("Saaja 1", "S\x8e\x8e" "ja 1");  // cp850 letters under a UTF-8 declaration
    writeBytes(oem, oemTavut);
    const QString vioittunut = kansio + QStringLiteral("vioittunut.xml");
    // The end tag loses its ">", which breaks the XML in the middle while the head and the end
    // stay intact. The copy is needed because replace() changes the array it is called on.
    writeBytes(vioittunut, QByteArray(ekanTavut).replace("<Nm>Saaja 2</Nm>", "<Nm>Saaja 2</Nm"));
    const QString vaaraMaara = kansio + QStringLiteral("vaara-maara.xml");
    // Well formed and in the right order; just the count is wrong, so this case has a message of
    // its own.
    writeBytes(vaaraMaara, QByteArray(ekanTavut).replace("<NbOfTxs>3</NbOfTxs>", "<NbOfTxs>4</NbOfTxs>"));
    // The target exists beforehand, so that a refused merge can be shown to leave it alone.
    writeBytes(kohde, "<vanha/>\r\n");

    const QString eiKokonainen = QStringLiteral(" ei ole kokonainen tilisiirtojen maksutiedosto (pain.001.001.02).");
    struct {
        // The third text is the file that the message must name. The cut file is tried in both
        // places, so the message has to point to the faulty file and not simply to the first.
        QString ensimmainen, toinen, nimetty, syy;
    } tapaukset[] = {
        {katkennut, toka, katkennut, eiKokonainen},
        {eka, katkennut, katkennut, eiKokonainen},
        {eka, finvoice, finvoice, eiKokonainen},
        {oem, toka, oem, eiKokonainen},
        {eka, vioittunut, vioittunut, eiKokonainen},
        {vaaraMaara, toka, vaaraMaara,
         QStringLiteral(": ryhmäotsikon tapahtumamäärä (NbOfTxs) on 4, mutta tiedostossa on 3 tilisiirtoa.")},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimetty.toStdString());
        testhook::queueMsgBoxAnswer(platform::forms::vbOK);
        EXPECT_FALSE(SEPA_YhdisteleMaksutiedostot(t.ensimmainen, t.toinen, kohde));
        EXPECT_EQ(testhook::lastShown().text,
                  QStringLiteral("Tiedosto ") + t.nimetty + t.syy + QStringLiteral("\nMaksutiedostoja ei yhdistetty."));
        EXPECT_EQ(readBytes(kohde), "<vanha/>\r\n");
    }

    try {
        // A missing file is not a refusal with a message box but an error thrown to the caller, so
        // no answer is queued here.
        SEPA_YhdisteleMaksutiedostot(eka, kansio + QStringLiteral("puuttuu.xml"), kohde);
        ADD_FAILURE() << "a missing file was merged";
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), platform::err::FileNotFound);
    }
    // The target is untouched after the thrown error too.
    EXPECT_EQ(readBytes(kohde), "<vanha/>\r\n");
}

}  // namespace
