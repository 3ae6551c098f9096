// Three transfer forms a sheet: the run over stored invoices (range, receipts, customer rules,
// questions) and the drawing of one form in its third of the page.
#include "pdf_reading.h"
#include "stored_runs_fixture.h"

#include "documents/stored/stored_documents.h"
#include "platform/forms/gridformat.h"

#include <QRegularExpression>
#include <QTemporaryDir>


namespace {

class ThreeForms : public StoredRunsFixture {
protected:
    // The run through the menu with the dialog set by `aseta`, then the answers to the questions
    // of the additional name and of the invoice heading.
    void aja(const QString &eka, const QString &vika, std::function<void(frmEraAjo &)> aseta = {},
             bool lisanimi = false, bool erittely = true)
    {
        frmLasku &w = window ? *window : open();
        hook::Scope vastaukset;
        hook::queueModal<frmEraAjo>([=](frmEraAjo &d) {
            d.txtEkaLsno->setText(eka);
            d.txtVikaLsno->setText(vika);
            if (aseta)
                aseta(d);
            d.cmdOK->click();
        });
        hook::queueMsgBoxAnswer(lisanimi ? platform::forms::vbYes : platform::forms::vbNo);
        hook::queueMsgBoxAnswer(erittely ? platform::forms::vbYes : platform::forms::vbNo);
        w.mnuTiedostoTulosta3ps->trigger();
    }

    // "Lasku nro" of each form, by page and place: "1:1:1001" is page 1, top third, invoice 1001.
    QStringList paikat() const
    {
        QStringList t;
        if (jobs->empty())
            return t;
        const auto &sivut = jobs->back().pages;
        for (size_t s = 0; s < sivut.size(); ++s) {
            for (const auto &op : sivut[s].ops) {
                if (op.kind != printer::DrawOp::Kind::Text || !op.text.startsWith(QStringLiteral("Lasku nro ")))
                    continue;
                const int paikka = int(op.scaledAt.y() / (korkeus() / 3)) + 1;
                t << QStringLiteral("%1:%2:%3").arg(s + 1).arg(paikka).arg(op.text.section(u' ', 2, 2).chopped(1));
            }
        }
        return t;
    }
    // The bars and boxes drawn in every job: the bank barcode's.
    int palkkeja() const
    {
        int n = 0;
        for (const auto &job : *jobs)
            for (const auto &sivu : job.pages)
                for (const auto &op : sivu.ops)
                    n += op.kind == printer::DrawOp::Kind::FilledBox || op.kind == printer::DrawOp::Kind::Box;
        return n;
    }
    static double korkeus()
    {
        printer::Printer &p = printer::current();
        const auto vanha = p.scaleMode();
        p.setScaleMode(printer::ScaleMode::Millimeters);
        const double h = std::floor(p.scaleHeight());
        p.setScaleMode(vanha);
        return h;
    }
};

TEST_F(ThreeForms, SevenInvoicesFillThreeSheetsAndReceiptsAreSkipped)
{
    for (int n = 1001; n <= 1007; ++n)
        tallennettu(QString::number(n), QString(), {{"Tuote", 124}});
    tallennettu(QStringLiteral("1003K"), QString(), {{"Kuitti", 10}});
    aja(QStringLiteral("1001"), QStringLiteral("1007"));
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_EQ(paikat(), QStringList({"1:1:1001", "1:2:1002", "1:3:1003", "2:1:1004", "2:2:1005", "2:3:1006",
                                     "3:1:1007"}));
    EXPECT_FALSE(kaikkiTekstit().contains(QStringLiteral("Kuitti")));
    EXPECT_FALSE(LsGlobaalit::gEraAjo);
    EXPECT_FALSE(LsGlobaalit::gUudelleentulostus);
    EXPECT_TRUE(LsGlobaalit::gDokumenttiLevylla);
    EXPECT_EQ(LsGlobaalit::UserDataOts1(0, 1).toString(), QStringLiteral("1007"));
}

// Which invoices the customer rules print, and in which form: number, invoicing way of its
// customer, the dialog's choices, printed, and the amount box's text.
TEST_F(ThreeForms, CustomerRulesChooseTheInvoicesAndTheirForm)
{
    asiakas("1", "e-lasku");
    asiakas("2", "suoramaksu");
    asiakas("3", "");
    tallennettu("101", "1", {{"Tuote", 124}});
    tallennettu("102", "2", {{"Tuote", 124}});
    tallennettu("103", "3", {{"Tuote", 124}});
    tallennettu("104", "9", {{"Tuote", 124}});  // not in the register: printed
    const struct {
        const char *nimi;
        std::function<void(frmEraAjo &)> aseta;
        QStringList painetut;
        const char *suoramaksulle;  // the amount box of invoice 102; "" when not printed
        int ilmoituksia = 0;        // forms with the direct-debit advance notice
    } tapaukset[] = {
        {"vanha tyyli", [](frmEraAjo &d) { d.optTyyliSv->setChecked(true); }, {"101", "102", "103", "104"}, "124,00"},
        {"vanha tyyli, ennakkoilmoitukset", [](frmEraAjo &d) {
             d.optTyyliSv->setChecked(true);
             d.chkSuoraveloitus->setChecked(true);
         }, {"101", "102", "103", "104"}, "Suoraveloitus", 4},
        {"uusi tyyli: ei ennakkoilmoituksia", [](frmEraAjo &d) {
             d.optTyyliElasku->setChecked(true);
             d.chkSuoraveloitus->setChecked(true);
             d.optSmTavallinen->setChecked(true);
             d.chkMuille->setChecked(true);
         }, {"102", "103", "104"}, "124,00"},
        {"ei tulosteta", [](frmEraAjo &d) {
             d.optTyyliElasku->setChecked(true);
             d.optSmEi->setChecked(true);
             d.chkMuille->setChecked(true);
         }, {"103", "104"}, ""},
        {"suoramaksulomake", [](frmEraAjo &d) {
             d.optTyyliElasku->setChecked(true);
             d.optSmSuora->setChecked(true);
             d.chkElaskulaisille->setChecked(true);
         }, {"101", "102", "104"}, "Suoramaksu"},
        {"peruutus", [](frmEraAjo &d) {
             d.optTyyliElasku->setChecked(true);
             d.optSmPeruutus->setChecked(true);
         }, {"102", "104"}, "Peruutettu"},
        {"tavallinen", [](frmEraAjo &d) {
             d.optTyyliElasku->setChecked(true);
             d.optSmTavallinen->setChecked(true);
         }, {"102", "104"}, "124,00"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        jobs->clear();
        aja("101", "104", [&](frmEraAjo &d) {
            d.chkElaskulaisille->setChecked(false);
            d.chkMuille->setChecked(false);
            d.chkSuoraveloitus->setChecked(false);
            t.aseta(d);
        });
        QStringList painetut;
        for (const QString &p : paikat())
            painetut << p.section(u':', 2);
        EXPECT_EQ(painetut, t.painetut);
        const QStringList tekstit = kaikkiTekstit();
        if (*t.suoramaksulle)
            EXPECT_TRUE(tekstit.contains(QString::fromUtf8(t.suoramaksulle))) << tekstit.join(u'|').toStdString();
        EXPECT_EQ(tekstit.filter(QRegularExpression(QStringLiteral("^Suoraveloituksen ennakkoilmoitus: 124,00 "))).size(),
                  t.ilmoituksia);
        EXPECT_FALSE(LsTulosta::gSuoraveloitusEnnakkoilmoitus);
        EXPECT_FALSE(LsTulosta::gSuoramaksuLomake);
        EXPECT_FALSE(LsTulosta::gSuoramaksuPeruutus);
    }
}

TEST_F(ThreeForms, MessageFieldShowsSixRowsOrFourAndTheDiscount)
{
    tallennettu("201", "", {{"R1", 10}, {"R2", 10}, {"R3", 10}, {"R4", 10}, {"R5", 10}, {"R6", 10}, {"R7", 10},
                            {"R8", 10}});
    tallennettu("202", "", {{"S1", 10}, {"S2", 10}, {"S3", 10}, {"S4", 10}, {"S5", 10}}, 5);
    tallennettu("203", "", {{"Vapaa teksti", 0}, {"T1", 12.5}});
    // The amount box prints although loppusum.oma says not to.
    platform::text::writeLines(company + "loppusum.oma", {"chkEiLoppusummaa = 1"});
    aja("201", "203");
    const QStringList t = kaikkiTekstit();
    for (const char *n : {"R1", "R6", "S1", "S4", "alennus", "Vapaa teksti", "T1", "12,50", "80,00", "45,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(n))) << n;
    // The discount negated, in the rows' format, after its line.
    const qsizetype alennus = t.indexOf(QStringLiteral("alennus"));
    ASSERT_GE(alennus, 0);
    EXPECT_EQ(t.value(alennus + 1), platform::forms::formatNumberPattern(-5, QStringLiteral("### ### ##0.00")).trimmed());
    for (const char *n : {"R7", "R8", "S5"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(n))) << n;
    // The free-text row prints no amount of its own.
    EXPECT_EQ(t.count(QStringLiteral("0,00")), 0);
}

// A free-text row (no amount) is fitted into 90 mm, the name of a priced row into 50 mm.
TEST_F(ThreeForms, AFreeTextRowIsFittedIntoNinetyMillimetres)
{
    const QByteArray pitka = QByteArray("Pitka vapaa tekstirivi ").repeated(8).trimmed();
    tallennettu("701", "", {{pitka.constData(), 0}, {pitka.constData(), 10}});
    aja("701", "701");
    ASSERT_EQ(jobs->size(), 1u);
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Millimeters);
    QList<double> leveydet;
    for (const auto &op : jobs->back().pages.at(0).ops) {
        if (op.kind != printer::DrawOp::Kind::Text || op.text.size() < 10 || !QString::fromLatin1(pitka).startsWith(op.text))
            continue;
        p.setFont(op.font);
        leveydet << p.textWidth(op.text);
    }
    ASSERT_EQ(leveydet.size(), 2);
    EXPECT_GT(leveydet[0], 85);
    EXPECT_LE(leveydet[0], 90.01);
    EXPECT_GT(leveydet[1], 45);
    EXPECT_LE(leveydet[1], 50.01);
}

// The run starts with no layout request left over: a 2008 request code of the last layout printed
// does not bring in the 2008 barcode settings of a company on the older form.
TEST_F(ThreeForms, TheFormsFollowTheCompanyNotTheLastLayoutPrinted)
{
    tallennettu("801", "", {{"Tuote", 124}});
    platform::text::writeLines(company + "viivakdi.oma", {"chkViivakoodi = 0"});
    platform::text::writeLines(company + "viivak08.oma", {"chkViivakoodi = 1"});
    LsTulosta::gPsLomakeKoodi = QStringLiteral("5");
    aja("801", "801");
    EXPECT_TRUE(kaikkiTekstit().contains(QStringLiteral("TILISIIRTO GIRERING")));
    EXPECT_EQ(palkkeja(), 0);
}

TEST_F(ThreeForms, AdditionalNameOnlyAfterYes)
{
    tallennettu("301", "", {{"Tuote", 124}}, 0, QStringLiteral("Lisänimi Oy"));
    aja("301", "301", {}, false);
    EXPECT_FALSE(kaikkiTekstit().contains(QStringLiteral("Lisänimi Oy")));
    jobs->clear();
    aja("301", "301", {}, true);
    EXPECT_TRUE(kaikkiTekstit().contains(QStringLiteral("Lisänimi Oy")));
}

// Positions in millimetres of the printable area, to a hundredth: the cut rules under the top and
// middle forms only, and the form's title at (102.4, U + 1) of its third.
TEST_F(ThreeForms, GeometryOfTheThirdsAndTheCutRules)
{
    for (int n = 401; n <= 404; ++n)
        tallennettu(QString::number(n), QString(), {{"Tuote", 124}});
    aja("401", "404");
    ASSERT_EQ(jobs->size(), 1u);
    const auto &sivut = jobs->back().pages;
    ASSERT_EQ(sivut.size(), 2u);
    const double H = korkeus();
    const auto leikkuut = [H](const printer::Page &sivu) {
        QList<double> y;
        for (const auto &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Line && op.scaleMode == printer::ScaleMode::Millimeters &&
                op.scaledAt.x() == 0 && op.scaledAt.y() == op.scaledTo.y() && op.scaledTo.x() > 150 &&
                std::abs(std::fmod(op.scaledAt.y() + 1, H / 3)) < 0.01)
                y << op.scaledAt.y();
        return y;
    };
    const QList<double> eka = leikkuut(sivut[0]);
    ASSERT_EQ(eka.size(), 2);
    EXPECT_NEAR(eka[0], H / 3 - 1, 0.01);
    EXPECT_NEAR(eka[1], 2 * H / 3 - 1, 0.01);
    EXPECT_EQ(leikkuut(sivut[1]).size(), 1);
    QList<QPointF> otsikot;
    for (const auto &op : sivut[0].ops)
        if (op.kind == printer::DrawOp::Kind::Text && op.text == QStringLiteral("TILISIIRTO GIRERING"))
            otsikot << op.scaledAt;
    ASSERT_EQ(otsikot.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(otsikot[i].x(), 102.4, 0.01);
        EXPECT_NEAR(otsikot[i].y(), i * H / 3 + 1, 0.01);
    }
}

// "IBAN" forms are of the 2008 generation, with the captions of their own dialog; the barcode
// follows its settings file.
TEST_F(ThreeForms, IbanGivesThe2008FormAndTheBarcodeFollowsItsSetting)
{
    asetukset({{"TILISIIRTO", "IBAN"}, {"IBAN1", "FI21 1234 5600 0007 85"}, {"BIC1", "NDEAFIHH"}});
    tallennettu("501", "", {{"Tuote", 124}});
    platform::text::writeLines(company + "viivak08.oma", {"chkViivakoodi = 0"});
    aja("501", "501");
    const QStringList t = kaikkiTekstit();
    EXPECT_FALSE(t.contains(QStringLiteral("TILISIIRTO GIRERING")));
    EXPECT_TRUE(t.contains(QStringLiteral("FI21 1234 5600 0007 85")));
    EXPECT_EQ(palkkeja(), 0);
    jobs->clear();
    platform::text::writeLines(company + "viivak08.oma", {"chkViivakoodi = 1"});
    aja("501", "501");
    EXPECT_GT(palkkeja(), 20);
}

// A credit note on the sheet asks for nothing: no payee, account, reference or barcode.
TEST_F(ThreeForms, ACreditNoteLeavesThePayeesBoxesEmpty)
{
    asetukset({{"TILISIIRTO", "IBAN"}, {"IBAN1", "FI21 1234 5600 0007 85"}, {"BIC1", "NDEAFIHH"}});
    tallennettu("502", "", {{"Hyvitys", -124}});
    aja("502", "502");
    const QStringList t = kaikkiTekstit();
    ASSERT_TRUE(t.contains(QStringLiteral("Lasku nro 502.")) || !t.filter(QStringLiteral("502")).isEmpty());
    EXPECT_FALSE(t.contains(QStringLiteral("FI21 1234 5600 0007 85"))) << t.join(u'|').toStdString();
    EXPECT_TRUE(t.filter(QStringLiteral("NDEAFIHH")).isEmpty());
    EXPECT_EQ(palkkeja(), 0);
}

// On the PDF printer: the sheet names its payers and a scanner reads its three barcodes.
TEST_F(ThreeForms, PdfSheetNamesThePayersAndItsBarcodesScan)
{
    if (!pdfTyokalut())
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed (scripts/install-deps.sh)";
    asetukset({{"TILISIIRTO", "IBAN"}, {"IBAN1", "FI21 1234 5600 0007 85"}, {"BIC1", "NDEAFIHH"}});
    platform::text::writeLines(company + "viivak08.oma", {"chkViivakoodi = 1"});
    for (int n = 601; n <= 603; ++n)
        tallennettu(QString::number(n), QString(), {{"Tuote", 100.0 + n}});
    QTemporaryDir kansio;
    printer::setPdfSettings({kansio.path(), {}});
    printer::setDefaultPrinterName(printer::PdfPrinterName);
    printer::setApplicationTitle(QStringLiteral("kolme"));
    aja("601", "603");
    printer::setPdfSettings({});
    const QString pdf = kansio.filePath(QStringLiteral("kolme.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString teksti = pdfTeksti(pdf);
    for (const char *n : {"Maksaja 601", "Maksaja 602", "Maksaja 603"})
        EXPECT_TRUE(teksti.contains(QString::fromUtf8(n))) << n;
    const QString kuva = QDir(kansio.path()).filePath(QStringLiteral("sivu"));
    ajaOhjelma(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
               {"-r", "600", "-gray", "-png", "-aa", "no", "-aaVector", "no", "-singlefile", pdf, kuva});
    const QStringList koodit = luettuViivakoodi(kuva + QStringLiteral(".png")).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(koodit.size(), 3) << koodit.join(u' ').toStdString();
    for (const QString &k : koodit)
        EXPECT_TRUE(k.startsWith(QStringLiteral("4211234560000078"))) << k.toStdString();
}

}  // namespace
namespace {

// The entry window keeps its bound rows open while a batch runs: a stored invoice loaded then
// shows its own rows and totals, not the previous document's.
TEST_F(ThreeForms, AStoredInvoiceLoadedInABatchShowsItsRows)
{
    tallennettu("101", "", {{"Tuote", 124}, {"Toinen", 24.8}});
    tallennettu("102", "", {{"Kolmas", 62}});
    open();
    LsGlobaalit::gEraAjo = true;
    LsGlobaalit::gUudelleentulostus = true;
    LsTiedosto::PohjaksiVanhaLasku(QStringLiteral("5001"), false);
    EXPECT_EQ(ruudunRiveja(), 2);
    LsTiedosto::PohjaksiVanhaLasku(QStringLiteral("5002"), false);
    EXPECT_EQ(ruudunRiveja(), 1);
    EXPECT_EQ(boundRows(), QStringList({QStringLiteral("Kolmas/1")}));
    EXPECT_EQ(LsGlobaalit::UserDataSummat(5, 1).toString(), QStringLiteral("62,00"));
    LsGlobaalit::gEraAjo = false;
}

}  // namespace
