// The XML validator launcher and its window against stand-in validators: where it is looked for and
// in which order, the switch, the marker, the offer and its answers, and the settings mode.
#include "company/company_fixture.h"

#include "einvoice/frmXmlValidointi.h"
#include "einvoice/xml_validator.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/recorder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace hook = platform::forms::testhook;
using platform::forms::vbOK;

namespace {

// Points the search for place 2 at a folder of the test's own, so a validator really installed on
// the machine cannot affect a case.
class XmlValidator : public CompanyFixture {
protected:
    void SetUp() override
    {
        // levy() is built from root and tiedosto from company, both inherited, so the base has to
        // set up first.
        CompanyFixture::SetUp();
        XmlValidointi::asetaLevynJuuri(levy());
        tiedosto = company + QStringLiteral("lasku.xml");
    }
    void TearDown() override
    {
        // The root is set by a call without an object and would carry over into the next test if
        // it were left pointing at this one's folder.
        XmlValidointi::asetaLevynJuuri(QString());
        CompanyFixture::TearDown();
    }

    // Place 1 beside the program's folder, place 2 under the folder standing for the root.
    QString levy() const { return QFileInfo(root).absolutePath() + QStringLiteral("/levy"); }
    // With root /t/ohjelma, place 1 is /t/winqrud/VelmorXmlValidaattori and place 2 is
    // /t/levy/winqrud/VelmorXmlValidaattori, so the two never coincide.
    QString paikka1() const { return QFileInfo(root).absolutePath() + QStringLiteral("/winqrud/VelmorXmlValidaattori"); }
    QString paikka2() const { return levy() + QStringLiteral("/winqrud/VelmorXmlValidaattori"); }

    static void ohjelma(const QString &polku)
    {
        QDir().mkpath(QFileInfo(polku).absolutePath());
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\n");
        f.close();
        // The execute bit is what makes the file count as a validator; a plain file in the same
        // place is passed over.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void asetukset(const QByteArray &rivit) { writeBytes(root + QStringLiteral("/xmlvalid.oma"), rivit); }
    void osoite() { writeBytes(root + QStringLiteral("/asennus.oma"), "XmlValidaattorinLataus = https://esimerkki.fi/xv\r\n"); }
    // Has the file name of the settings but lies in the tools folder; it stops the offer, not the
    // validation.
    QString merkki() const { return toolsFolder() + QStringLiteral("xmlvalid.oma"); }

    // Joins program and arguments with bars, so a start without arguments ends in a bare bar:
    // "/t/validaattori|".
    static QStringList kaynnistetyt(const platform::shell::ShellRecorder &r)
    {
        QStringList t;
        for (const auto &k : r.started)
            t << k.program + u'|' + k.arguments.join(u'|');
        return t;
    }

    QString tiedosto;
};

// Both places hold a runnable program throughout, so a start from place 1 shows the order of the
// search. The switch outranks a configured path, and a configured path outranks place 1 as long as
// its file exists.
TEST_F(XmlValidator, TheFirstSearchStartsTheConfiguredPathThenPlaceOne)
{
    ohjelma(paikka1());
    ohjelma(paikka2());
    const QString oma = root + QStringLiteral("/oma/validaattori");
    struct Tapaus {
        const char *nimi;
        QByteArray asetukset;
        QStringList odotettu;
    };
    const QList<Tapaus> tapaukset = {
        {"switched off", "chkAlaValidoi = 1\r\n", {}},
        {"switched off, a path set", "txtXmlValidaattorinSijainti = " + oma.toUtf8() + "\r\nchkAlaValidoi = 1\r\n", {}},
        {"no settings", {}, {paikka1() + u'|' + tiedosto}},
        {"a configured path now gone", "txtXmlValidaattorinSijainti = " + (oma + "x").toUtf8() + "\r\n",
         {paikka1() + u'|' + tiedosto}},
        {"a configured path", "txtXmlValidaattorinSijainti = " + oma.toUtf8() + "\r\nchkAlaValidoi = 0\r\n",
         {oma + u'|' + tiedosto}},
    };
    ohjelma(oma);
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Without this the "no settings" case would read what the case before it wrote.
        QFile::remove(root + QStringLiteral("/xmlvalid.oma"));
        if (!t.asetukset.isEmpty())
            asetukset(t.asetukset);
        hook::Scope scope;
        platform::shell::ShellRecorder r;
        XmlValidointi::ValidoiXml(tiedosto);
        EXPECT_EQ(kaynnistetyt(r), t.odotettu);
        EXPECT_TRUE(hook::shown().isEmpty());
    }
}

// Round one has neither address nor marker and round two has both, so each is silent for its own
// reason: nothing to download from, then an offer declined for good.
TEST_F(XmlValidator, WithoutAValidatorTheOfferComesOnlyWithAnAddressAndNoMarker)
{
    // A file that is no executable counts as no validator.
    QDir().mkpath(QFileInfo(paikka1()).absolutePath());
    QDir().mkpath(toolsFolder());
    writeBytes(paikka1(), "ei ohjelma");
    for (bool osoitteella : {false, true}) {
        SCOPED_TRACE(osoitteella);
        if (osoitteella) {
            osoite();
            writeBytes(merkki(), "Ei tarjota Velmor Xml-validaattorin asennusta uudelleen\r\n");
        }
        hook::Scope scope;
        platform::shell::ShellRecorder r;
        XmlValidointi::ValidoiXml(tiedosto);
        EXPECT_TRUE(r.started.isEmpty());
        EXPECT_TRUE(r.opened.isEmpty());
        EXPECT_TRUE(hook::shown().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/xmlvalid.oma")));
}

// The first search must find nothing for the offer to appear, so the programs are created from
// inside the open window. The second search then picks place 2 although place 1 is filled too.
TEST_F(XmlValidator, AfterTheOfferPlaceTwoIsTriedFirst)
{
    osoite();
    hook::Scope scope;
    platform::shell::ShellRecorder r;
    QString otsikko;
    // Both start as the opposite of what is expected, so the test fails if the window never opens.
    bool kysymysNakyi = false, tallennaNakyi = true;
    hook::queueModal<frmXmlValidointi>([&](frmXmlValidointi &d) {
        otsikko = d.windowTitle();
        kysymysNakyi = !d.Label1->isHidden() && !d.cmdKylla->isHidden() && !d.cmdEiIkina->isHidden();
        tallennaNakyi = !d.cmdTallenna->isHidden();
        // The installation puts validators in both places.
        ohjelma(paikka1());
        ohjelma(paikka2());
        d.cmdKylla->click();
    });
    // The message box comes up inside ValidoiXml, after the window's answer, so its reply has to
    // be queued beforehand.
    hook::queueMsgBoxAnswer(vbOK);
    XmlValidointi::ValidoiXml(tiedosto);
    EXPECT_EQ(otsikko, QStringLiteral("Velmor Xml-validaattorin asennus"));
    EXPECT_TRUE(kysymysNakyi);
    EXPECT_FALSE(tallennaNakyi);
    EXPECT_EQ(r.opened, QStringList{QStringLiteral("https://esimerkki.fi/xv")});
    EXPECT_EQ(hook::lastShown().text,
              QStringLiteral("Kun olet loppuunsaattanut Velmor Xml-validaattorin asennuksen, paina OK."));
    EXPECT_EQ(kaynnistetyt(r), QStringList{paikka2() + u'|' + tiedosto});
    // "&Kyllä" writes nothing.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/xmlvalid.oma")));
    EXPECT_FALSE(QFileInfo::exists(merkki()));
}

// Closing the window is no refusal: the search is repeated and nothing is stored. "Ei" stores the
// switch, the third answer the switch and the marker. The marker is not removed between rounds, so
// the case that writes it has to stay last.
TEST_F(XmlValidator, TheOffersAnswersWriteTheSwitchAndTheMarker)
{
    osoite();
    struct Tapaus {
        const char *nimi;
        std::function<void(frmXmlValidointi &)> vastaus;
        bool pois;
        bool merkitty;
    };
    const QList<Tapaus> tapaukset = {
        {"the close box", [](frmXmlValidointi &d) { d.reject(); }, false, false},
        {"Ei", [](frmXmlValidointi &d) { d.cmdEiNyt->click(); }, true, false},
        {"Ei, älä kysy myöhemminkään", [](frmXmlValidointi &d) { d.cmdEiIkina->click(); }, true, true},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // A switch left on would end the next call before the offer; the program is removed so
        // that it again appears only while the window is open.
        QFile::remove(root + QStringLiteral("/xmlvalid.oma"));
        QFile::remove(paikka2());
        hook::Scope scope;
        platform::shell::ShellRecorder r;
        hook::queueModal<frmXmlValidointi>([&](frmXmlValidointi &d) {
            // With a program in place, an empty list of starts proves the switch and not a failed
            // search.
            ohjelma(paikka2());
            t.vastaus(d);
        });
        XmlValidointi::ValidoiXml(tiedosto);
        EXPECT_EQ(kaynnistetyt(r), t.pois ? QStringList() : QStringList{paikka2() + u'|' + tiedosto});
        EXPECT_EQ(readBytes(root + QStringLiteral("/xmlvalid.oma")).contains("chkAlaValidoi = 1"), t.pois);
        EXPECT_EQ(readBytes(merkki()), t.merkitty ? QByteArray("Ei tarjota Velmor Xml-validaattorin asennusta uudelleen\r\n")
                                                  : QByteArray());
    }
    // Switched off, nothing is started even with a validator in place.
    hook::Scope scope;
    platform::shell::ShellRecorder r;
    XmlValidointi::ValidoiXml(tiedosto);
    EXPECT_TRUE(r.started.isEmpty());
    EXPECT_TRUE(hook::shown().isEmpty());
}

// One recorder spans the whole test, so the lists at the end also prove that the first window,
// with no validator and no address, started and opened nothing.
TEST_F(XmlValidator, TheSettingsModeShowsOnlyWhatCanBeDone)
{
    hook::Scope scope;
    platform::shell::ShellRecorder r;
    {
        frmXmlValidointi d(frmXmlValidointi::Tila::Asetukset);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("XML-validaattorin sijainti ja käyttäminen"));
        EXPECT_TRUE(d.Label1->isHidden());
        EXPECT_TRUE(d.cmdKylla->isHidden());
        EXPECT_FALSE(d.cmdTallenna->isHidden());
        EXPECT_FALSE(d.txtXmlValidaattorinSijainti->isHidden());
        EXPECT_TRUE(d.cmdKaynnistaXMLValidaattori->isHidden());
        EXPECT_TRUE(d.cmdAsennaXMLValidaattori->isHidden());
        hook::queueMsgBoxAnswer(vbOK);
        // click() works on a hidden button as well, which reaches the message for a missing
        // validator.
        d.cmdKaynnistaXMLValidaattori->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Velmor XML validaattoria ei löytynyt"));
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("XML validaattorin sijaintia ei tunnistettu"));
        d.chkAlaValidoi->setChecked(true);
        d.cmdPeruuta->click();
    }
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/xmlvalid.oma")));
    osoite();
    ohjelma(paikka2());
    {
        frmXmlValidointi d(frmXmlValidointi::Tila::Asetukset);
        EXPECT_FALSE(d.cmdKaynnistaXMLValidaattori->isHidden());
        EXPECT_FALSE(d.cmdAsennaXMLValidaattori->isHidden());
        d.cmdKaynnistaXMLValidaattori->click();
        d.cmdAsennaXMLValidaattori->click();
        hook::queueFileName(root + QStringLiteral("/Oma/Validaattori"));
        d.cmdSelaa->click();
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("Valitse VelmorXMLValidaattorin sijainti"));
        EXPECT_EQ(hook::lastShown().initDir, QFileInfo(root).absolutePath() + QStringLiteral("/winqrud"));
        EXPECT_EQ(d.txtXmlValidaattorinSijainti->text(), root + QStringLiteral("/Oma/Validaattori"));
        d.chkAlaValidoi->setChecked(true);
        d.cmdTallenna->click();
    }
    // From the settings there is no file to check, so the validator starts without arguments and
    // only the bar follows its path.
    EXPECT_EQ(kaynnistetyt(r), QStringList{paikka2() + u'|'});
    EXPECT_EQ(r.opened, QStringList{QStringLiteral("https://esimerkki.fi/xv")});
    frmXmlValidointi luettu(frmXmlValidointi::Tila::Asetukset);
    EXPECT_EQ(luettu.txtXmlValidaattorinSijainti->text(), root + QStringLiteral("/Oma/Validaattori"));
    EXPECT_TRUE(luettu.chkAlaValidoi->isChecked());
}

}  // namespace
