// The banks' error feedback: the plain-Finnish rendering, the look-up of the message it names in the
// sent material, the folder search, the refusals of files that do not parse, and the window.
#include "einvoice/error_feedback_fixture.h"
#include "einvoice/xml_schemas.h"
#include "company/company_fixture.h"

#include "bank_files/fake_multibank.h"
#include "bank_files/frmMonipankkiNouto.h"
#include "bank_files/ktl_globals.h"
#include "einvoice/error_feedback.h"
#include "einvoice/frmVirhepalaute.h"
#include "einvoice/xml_documents.h"
#include "foundation/installation_settings.h"
#include "foundation/text_fields.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace FinvoiceYhteiset;
using namespace platform::forms;
using palauteTesti::Kuittaus;

namespace {

class ErrorFeedback : public CompanyFixture {
protected:
    QString polku(const QString &nimi) const { return home + u'/' + nimi; }
    // Returns the full path, so that a file can be written and handed on in one expression.
    QString kirjoita(const QString &nimi, const QByteArray &tavut) const
    {
        palauteTesti::kirjoita(polku(nimi), tavut);
        return polku(nimi);
    }
};

// Builds an expected line: the label filled out to `leveys` characters, then " = " and the value.
// The label is read as UTF-8, so that ä counts as one character in the width.
QString rivi(const char *seloste, int leveys, const QString &arvo)
{
    return VareZevYht2::va(QString::fromUtf8(seloste), leveys) + QStringLiteral(" = ") + arvo;
}

// The rendering starts with three lines: a title, the path of the file and a rule of 26 dashes.
// Each acknowledgement then adds eight lines and a rule of 22 dashes, so two of them make 3 + 2 *
// 9 = 21 lines. A missing element keeps its line, and so the blocks stay equally long.
TEST_F(ErrorFeedback, EachAcknowledgementGivesItsBlockOfEightLines)
{
    Kuittaus a, b;
    b.viestiId = QStringLiteral("RP-2");
    b.koodi = QStringLiteral("<Code Lisatieto=\"x\">45</Code>");  // a code with an attribute
    b.aikaleima.clear();                                            // a missing element: an empty value
    Kuittaus c;
    c.viestiId = QStringLiteral("RP-3");
    // Makes sure that the test material itself follows the schema. The changed `b` is left out
    // here, as it lacks its time stamp on purpose.
    for (const QByteArray &asiakirja : testikaytto::xmlAsiakirjat(palauteTesti::palaute({a, c})))
        EXPECT_EQ(testikaytto::skeemanVirheet(asiakirja, testikaytto::finvoiceSkeema(QStringLiteral("Finvoiceack.xsd"))), QString());
    const QString f = kirjoita(QStringLiteral("Palaute.xml"), palauteTesti::palaute({a, b}));
    platform::shell::ShellRecorder shell;
    finv_NaytaVirhepalauteSelvakielisena(f);
    // Only the readable text is opened for the user; the copy broken into lines is written beside
    // the source without being opened.
    EXPECT_EQ(shell.opened, QStringList{finv_VirhepalauteSelvakielinenPolku()});
    EXPECT_TRUE(QFile::exists(polku(QStringLiteral("Palaute_rivitetty.xml"))));
    const QStringList r = platform::text::readLines(finv_VirhepalauteSelvakielinenPolku());
    const QStringList odotetut = {
        "Virhepalaute", f, QString(26, u'-'),
        rivi("Lähettäjän tunniste ", 25, "OKOYFIHH"), rivi("Lähettäjän välittäjä ", 25, "OKOYFIHH"),
        rivi("Vastaanottajan tunniste ", 25, "003712345678"), rivi("Vastaanottajan välittäjä ", 25, "NDEAFIHH"),
        rivi("MessageId ", 25, "RP-1"), rivi("Aikaleima ", 25, "2026-12-15T10:00:00+02:00"), rivi("Virhekoodi ", 25, "31"),
        rivi("Virheteksti ", 25, "Virheellinen tilinumero"), QString(22, u'-'),
        rivi("Lähettäjän tunniste ", 25, "OKOYFIHH"), rivi("Lähettäjän välittäjä ", 25, "OKOYFIHH"),
        rivi("Vastaanottajan tunniste ", 25, "003712345678"), rivi("Vastaanottajan välittäjä ", 25, "NDEAFIHH"),
        rivi("MessageId ", 25, "RP-2"), rivi("Aikaleima ", 25, ""), rivi("Virhekoodi ", 25, "45"),
        rivi("Virheteksti ", 25, "Virheellinen tilinumero"), QString(22, u'-')};
    EXPECT_EQ(r, odotetut);
    // 25 characters of label and one space put the equals sign at index 26, even for a label with
    // several ä letters.
    EXPECT_EQ(rivi("Vastaanottajan välittäjä ", 25, "x").indexOf(u'='), 26);

    // The same written on one line reads the same.
    const QString yksi = kirjoita(QStringLiteral("yksi.xml"), palauteTesti::palaute({a, b}, QString()));
    // The file read is the one-line version, but the name passed for the heading is that of the
    // first file, so that the same expected lines fit both.
    const Virhepalauteluettelo l = finv_VirhepalauteRivit(yksi, f);
    EXPECT_EQ(l.virhe, QString());
    EXPECT_EQ(l.rivit, odotetut);
}

// A blank name, a missing file and five files that can't be read each give one message, and no
// output is left behind.
TEST_F(ErrorFeedback, NamesAndHostileFilesAreToldAndNothingIsWritten)
{
    // 70 levels of nesting, past the limit of 64, though the XML is otherwise well formed.
    const QByteArray syva = "<?xml version=\"1.0\"?>" + QByteArray("<a>").repeated(70) + QByteArray("</a>").repeated(70);
    const struct {
        const char *nimi;
        QByteArray tavut;
        const char *viesti;
    } tiedostot[] = {
        {"entiteetti.xml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE Finvoiceack [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<Finvoiceack>&x;</Finvoiceack>",
         ": Asiakirjatyypin määrittely (DOCTYPE) ei ole sallittu."},
        {"pommi.xml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE l [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n<l>&b;</l>",
         ": Asiakirjatyypin määrittely (DOCTYPE) ei ole sallittu."},
        {"syva.xml", syva, ": Elementtejä on sisäkkäin yli 64 tasoa."},
        {"suuri.xml", QByteArray(kXmlSuurinKoko + 1, ' '), ": Tiedosto on suurempi kuin 20 Mt."},
        {"rikki.xml", "<?xml version=\"1.0\"?>\n<Finvoiceack>\n<Acknowledgement>\n</Finvoiceack>\n", ""},
    };
    // The messages are counted and picked by index below, so those of earlier steps must be gone.
    testhook::clearShown();
    testhook::queueMsgBoxAnswer(vbOK);
    finv_NaytaVirhepalauteSelvakielisena(QStringLiteral("  "));
    testhook::queueMsgBoxAnswer(vbOK);
    finv_NaytaVirhepalauteSelvakielisena(polku(QStringLiteral("ei.xml")));
    for (const auto &t : tiedostot) {
        testhook::queueMsgBoxAnswer(vbOK);
        finv_NaytaVirhepalauteSelvakielisena(kirjoita(QString::fromLatin1(t.nimi), t.tavut));
    }
    const auto shown = testhook::shown();
    // Two messages for the names and five for the files, seven in all. The assertion stops the
    // test before a missing one is read by index.
    ASSERT_EQ(shown.size(), 2 + std::size(tiedostot));
    EXPECT_EQ(shown[0].text, "Anna virhepalautetiedoston nimi");
    EXPECT_EQ(shown[1].text, "Tiedosto '" + polku(QStringLiteral("ei.xml")) + "' ei ole levyllä.");
    // The first two messages belong to the names, so file i has its message at index 2 + i.
    for (size_t i = 0; i < std::size(tiedostot); ++i) {
        EXPECT_TRUE(shown[2 + i].text.startsWith("Tiedostoa " + polku(QString::fromLatin1(tiedostot[i].nimi)) + " ei voi lukea (rivi "))
            << shown[2 + i].text.toStdString();
        EXPECT_TRUE(shown[2 + i].text.contains(QString::fromUtf8(tiedostot[i].viesti))) << shown[2 + i].text.toStdString();
    }
    // The output has a fixed path, so this one check covers all seven calls.
    EXPECT_FALSE(QFile::exists(finv_VirhepalauteSelvakielinenPolku()));
    // The copy broken into lines must not be written either when the file is refused.
    EXPECT_FALSE(QFile::exists(polku(QStringLiteral("pommi_rivitetty.xml"))));
}

TEST_F(ErrorFeedback, TheLookUpShowsTheTwelveFieldsOfTheMessageItsFrameNames)
{
    // The message wanted is the second one, so the first has to be passed over. It is made without
    // SellerInvoiceTypeText, to show that a missing element doesn't shift the lines after it.
    const QString ehdotus = kirjoita(QStringLiteral("ehdotus.xml"),
                                     palauteTesti::aineisto({palauteTesti::aineistonViesti("RP-0", false),
                                                             palauteTesti::aineistonViesti("RP-1", false, "SellerInvoiceTypeText")}));
    const Tietuehaku h = finv_VirhepalauteEtsiPulmallinenTietue(ehdotus, QStringLiteral("RP-1"));
    ASSERT_TRUE(h.loytyi);
    const QStringList r = h.teksti.split(QStringLiteral("\r\n"));
    // Twelve lines, each ended by \r\n, so the split gives a thirteenth, empty part. The assertion
    // guards the indexes used below.
    ASSERT_EQ(r.size(), 13);
    EXPECT_EQ(r[0], rivi("Viestin tyyppi", 31, "VASTAANOTTOEHDOTUS"));
    EXPECT_EQ(r[2], rivi("Päivämäärä", 31, "20261215"));
    EXPECT_EQ(r[3], rivi("Myyjän nimi", 31, "Myyjä Oy"));
    EXPECT_EQ(r[7], rivi("Laskun tyyppi", 31, ""));  // missing: an empty line, the next field still read
    EXPECT_EQ(r[8], rivi("Ostajan nimi", 31, "Ostaja Oy"));
    EXPECT_EQ(r[11], rivi("Ostajan suomalainen tilinumero", 31, "12345600000785"));

    const QString ilmoitus = kirjoita(QStringLiteral("ilmoitus.xml"),
                                      palauteTesti::aineisto({palauteTesti::aineistonViesti("SI-1", true),
                                                              palauteTesti::aineistonViesti("SI-1", true)}));
    const QStringList s = finv_VirhepalauteEtsiPulmallinenTietue(ilmoitus, QStringLiteral("SI-1")).teksti.split(QStringLiteral("\r\n"));
    // 2 * 12 lines and the empty part after the last line end.
    ASSERT_EQ(s.size(), 25);  // two frames with the id: twelve lines each
    EXPECT_EQ(s[3], rivi("Myyjän Y-tunnus", 31, "1234567-8"));
    EXPECT_EQ(s[7], rivi("Myyjän IBAN", 31, "FI2112345600000785"));
    EXPECT_EQ(s[8], rivi("Myyjän BIC", 31, "NDEAFIHH"));
    EXPECT_EQ(s[11], rivi("Myyjän palvelukoodi", 31, "00"));
    // Index 23 is the last line of the second block, the same as index 11 in the first.
    EXPECT_EQ(s[12 + 11], s[11]);

    // "RP-" is the beginning of both ids in the file; only a whole id may match.
    EXPECT_FALSE(finv_VirhepalauteEtsiPulmallinenTietue(ehdotus, QStringLiteral("RP-")).loytyi);
}

// The right file is /c/oikea.xml. The one in /a/syva also holds the message but lies one level
// deeper, and the files directly in /a are not accepted: one starts with a byte order mark, one is
// an error feedback that names the same id, and one is broken XML that merely contains the text.
TEST_F(ErrorFeedback, TheFolderSearchGoesBreadthFirstAndPassesOverWhatIsNoMaterial)
{
    const QString juuri = polku(QStringLiteral("haku"));
    for (const char *k : {"a/syva", "b", "c"})
        QDir().mkpath(juuri + u'/' + QString::fromLatin1(k));
    const QByteArray aineisto = palauteTesti::aineisto({palauteTesti::aineistonViesti("RP-9", false)});
    palauteTesti::kirjoita(juuri + QStringLiteral("/a/syva/loytyy.xml"), aineisto);  // deeper: found later
    palauteTesti::kirjoita(juuri + QStringLiteral("/a/bom.xml"), "\xEF\xBB\xBF" + aineisto);
    palauteTesti::kirjoita(juuri + QStringLiteral("/a/palaute.xml"), palauteTesti::palaute({Kuittaus{QStringLiteral("RP-9")}}));
    palauteTesti::kirjoita(juuri + QStringLiteral("/a/rikki.xml"), "<a>RP-9");
    palauteTesti::kirjoita(juuri + QStringLiteral("/c/oikea.xml"), aineisto);
    palauteTesti::kirjoita(juuri + QStringLiteral("/c/toinen.xml"), aineisto);
    QFile::link(juuri, juuri + QStringLiteral("/b/silmukka"));  // a link loop, not followed

    QStringList tutkitut;
    // The function is told of each step and decides whether the search goes on: true continues,
    // false stops it.
    const Kansiohaku h = finv_EtsiHakestonTstoistaMessageId(juuri, QStringLiteral("RP-9"), [&](const QString &t) {
        tutkitut << t;
        return true;
    });
    EXPECT_EQ(h.tila, Kansiohaku::Loytyi);
    EXPECT_EQ(h.tiedosto, juuri + QStringLiteral("/c/oikea.xml"));
    // Folders are gathered before files are examined, so /a/syva is reported although the search
    // ended before its file was needed.
    EXPECT_TRUE(tutkitut.contains("Kerätään hakemistoja: " + juuri + "/a/syva"));
    EXPECT_FALSE(tutkitut.join(u'\n').contains(QLatin1String("silmukka")));
    // The search stops at the first hit, so toinen.xml beside it is never reported.
    EXPECT_EQ(tutkitut.last(), "Tutkitaan tiedostoa: " + juuri + "/c/oikea.xml");

    EXPECT_EQ(finv_EtsiHakestonTstoistaMessageId(juuri, QStringLiteral("RP-8"), [](const QString &) { return true; }).tila,
              Kansiohaku::EiLoytynyt);
    // The first call returns true and the second false, which must end the search as interrupted
    // and not as finished without a result.
    int kutsuja = 0;
    EXPECT_EQ(finv_EtsiHakestonTstoistaMessageId(juuri, QStringLiteral("RP-9"), [&](const QString &) { return ++kutsuja < 2; }).tila,
              Kansiohaku::Keskeytetty);

    // /b is the first level below the root, so kHaunSuurinSyvyys more folders reach one level past
    // the limit. This comes last, because from here on a search of this root fails even for RP-9,
    // which was found before.
    QString syva = juuri + QStringLiteral("/b");
    for (int i = 0; i < kHaunSuurinSyvyys; ++i)
        syva += QStringLiteral("/t");
    QDir().mkpath(syva);
    const Kansiohaku liian = finv_EtsiHakestonTstoistaMessageId(juuri, QStringLiteral("RP-9"), [](const QString &) { return true; });
    EXPECT_EQ(liian.tila, Kansiohaku::LiianSuuri);
    EXPECT_EQ(liian.viesti, "Haku keskeytyi: kansion " + juuri + " alla on kansioita yli 20 tason syvyydessä.");
}

// Goes through the window as a user would: the help button, a folder search that succeeds, two
// searches that fail, and closing, after which a new window must show the saved values.
TEST_F(ErrorFeedback, TheWindowFindsTheMessageAndKeepsItsValues)
{
    // Written before the window is made, as the address decides which help buttons it offers. Only
    // the first bank has one here, so the button of the other is hidden.
    palauteTesti::kirjoita(root + QStringLiteral("/asennus.oma"), "Virhepalauteohje1 = https://pankki.invalid/ohje\r\n");
    const QString kansio = polku(QStringLiteral("lahetetyt"));
    QDir().mkpath(kansio + QStringLiteral("/2026"));
    palauteTesti::kirjoita(kansio + QStringLiteral("/2026/ehdotus.xml"),
                           palauteTesti::aineisto({palauteTesti::aineistonViesti("RP-1", false)}));
    {
        frmVirhepalaute w;
        // isHidden() tells a button that was hidden on purpose from one that is merely inside a
        // window not shown yet; isVisible() would be false for both.
        EXPECT_FALSE(w.cmdOP->isHidden());
        EXPECT_TRUE(w.cmdNordea->isHidden());
        platform::shell::ShellRecorder shell;
        w.cmdOP->click();
        EXPECT_EQ(shell.opened, QStringList{"https://pankki.invalid/ohje"});

        w.txtMessageId->setText(QStringLiteral("RP-1"));
        w.txtKansio->setText(kansio);
        w.cmdEtsiKansiosta->click();
        // During the search the buttons serve to interrupt it. Afterwards closing must be possible
        // again and interrupting must not.
        EXPECT_TRUE(w.cmdSulje->isEnabled());
        EXPECT_FALSE(w.cmdKeskeyta->isEnabled());
        // A hit in the folder search fills in the file name and shows the record straight away,
        // without a click on cmdEtsi.
        EXPECT_EQ(w.txtAineistotiedosto->text(), kansio + QStringLiteral("/2026/ehdotus.xml"));
        EXPECT_TRUE(w.txtTietue->toPlainText().startsWith(rivi("Viestin tyyppi", 31, "VASTAANOTTOEHDOTUS")));
        EXPECT_TRUE(w.lblTutkittava->text().isEmpty());

        testhook::clearShown();
        testhook::queueMsgBoxAnswer(vbOK);
        // cmdEtsi looks only in the file found by the search before, so its message names that
        // file. The folder search that follows fails too and clears the file name, so that no old
        // hit stays beside the new id.
        w.txtMessageId->setText(QStringLiteral("RP-7"));
        w.cmdEtsi->click();
        testhook::queueMsgBoxAnswer(vbOK);
        w.cmdEtsiKansiosta->click();
        ASSERT_EQ(testhook::shown().size(), 2);
        EXPECT_EQ(testhook::shown()[0].text,
                  "Aineistotiedostosta " + kansio + "/2026/ehdotus.xml ei löydy MessageId RP-7");
        EXPECT_EQ(testhook::shown()[1].text, "Ei löytynyt kansion " + kansio + " alta!");
        EXPECT_TRUE(w.txtAineistotiedosto->text().isEmpty());
        // The id put back here is the one that the new window is expected to show.
        w.txtMessageId->setText(QStringLiteral("RP-1"));
        // Closing with this button is what saves the fields to finvirhe.oma.
        w.cmdSulje->click();
    }
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/finvirhe.oma")));
    frmVirhepalaute uusi;
    EXPECT_EQ(uusi.txtMessageId->text(), "RP-1");
    EXPECT_EQ(uusi.txtKansio->text(), kansio);
}

// From the menu the fetch dialog comes first. When it is cancelled, the bank program must not be
// run.
TEST_F(ErrorFeedback, ACancelledFetchShowsNoWindow)
{
    FakeMultibank monipankki(home + QStringLiteral("/vodozeri"));
    palauteTesti::kirjoita(toolsFolder() + QStringLiteral("mpsijain.oma"),
                           (QStringLiteral("txtPolkuNimi = ") + monipankki.program() + QStringLiteral("\r\n")).toUtf8());
    testhook::queueModal<frmMonipankkiNoutoMontaYritysta>([](frmMonipankkiNoutoMontaYritysta &d) { d.cmdKeskeyta->click(); });
    frmVirhepalaute::naytaValikosta(nullptr);
    // Zero means that the fetch dialog did open and took the queued click; otherwise the empty
    // list of calls would prove nothing.
    EXPECT_EQ(testhook::pendingAnswers(), 0);
    EXPECT_TRUE(monipankki.calls().isEmpty());
    // This flag is global and outlives the test, so it is put back for those that follow.
    RsKTL::gMonipankkiKeskeytys = false;
}

}  // namespace
