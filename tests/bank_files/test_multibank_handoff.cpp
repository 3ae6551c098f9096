// The hand-off to the multibank program against a stand-in program: the call strings, the names of
// the exchange files, the waits and their limits, the nothing-found answer, the refusals, the send.
#include "multibank_fixture.h"

#include "bank_files/frmMonipankkiLahetaYksiYritys.h"
#include "bank_files/frmMonipankkiNouto.h"
#include "bank_files/multibank_calls.h"
#include "bank_files/multibank_handoff.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/codepages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace hook = platform::forms::testhook;
using platform::forms::vbOK;
using namespace monipankkiyhteys;

namespace {

// RefusedCallsStartNothing compares the whole text of the box with this, so the line break and the
// bar between the menu names count as well.
const QString kPuuttuu = QStringLiteral("Pulma:\nVelmor Monipankkia ei löydy.\n"
                                        "Tarkista Yritysluettelo-ikkunan Määritä|Velmor Monipankin sijainti.");

class MultibankHandoff : public MultibankFixture {
protected:
    // The open company's fetch dialog answered: the banks chosen (Nordea stays chosen), then `lisaksi`,
    // then OK.
    static void noutoOK(const QString &odotus, std::function<void(frmMonipankkiNoutoYksiYritys &)> lisaksi = {})
    {
        // The lambda runs only when the dialog opens, after this function has returned, so it
        // copies its values. A `lisaksi` that captures by reference needs its variables to live
        // until the fetch is over.
        hook::queueModal<frmMonipankkiNoutoYksiYritys>([=](frmMonipankkiNoutoYksiYritys &d) {
            d.txtMaksimiOdotusaika->setText(odotus);
            // The default is an empty std::function, and calling that would throw.
            if (lisaksi)
                lisaksi(d);
            d.cmdOK->click();
        });
    }
    static void valitsePankki(frmMonipankkiNouto &d, const QString &pankki)
    {
        // The name must match a list row exactly: first() needs a hit. Selecting adds the bank to
        // those already chosen, which the call then joins as "Nordea+OP".
        d.lstPankki->findItems(pankki, Qt::MatchExactly).first()->setSelected(true);
    }
    // The name is built from the business id, the kind of material and a time stamp, here 5 March
    // 2024 at 10:11:12, so the expected path holds only while the clock of the names stands at
    // that second.
    QString ktlKohde() const { return kohde(QStringLiteral("~1234567-8_ktl_20240305101112.txt")); }
};

TEST_F(MultibankHandoff, ATwoBankFetchCallsTheProgramWithNineFieldsAndReturnsTheTarget)
{
    hook::Scope scope;
    platform::shell::TestSeconds sekunnit(20);
    noutoOK(QStringLiteral("120"), [](frmMonipankkiNoutoYksiYritys &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("KTL-aineiston nouto Velmor Monipankilla"));
        valitsePankki(d, QStringLiteral("OP"));
    });
    EXPECT_EQ(NoudaMonipankilla(QStringLiteral("KTL")), ktlKohde());
    // The fields are the banks, the material, the status, the business id, the action, the target,
    // QA and the two dates. No dates were given, so the string ends in two empty fields, which
    // must still be there to make nine.
    EXPECT_EQ(monipankki->calls(),
              QStringList{QStringLiteral("Nordea+OP;saapuneet_viitemaksut_KTL;uudet;1234567-8;nouto;") + ktlKohde() +
                          QStringLiteral(";QA;;")});
    EXPECT_FALSE(RsKTL::gMonipankkiKeskeytys);
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    // first() below needs at least one entry, so an empty list ends the test here.
    ASSERT_FALSE(sekunnit.looks().isEmpty());
    EXPECT_EQ(sekunnit.looks().first(), 5);
}

// The looks run once a second from 5 to the larger of 5 and the limit, and the wait gives up one
// second after the last. A limit of 120 gives looks 5 to 120 and an end at 121. Limits of 0, 3 and
// the unreadable "abc" all give one look at 5 and an end at 6.
TEST_F(MultibankHandoff, TheMarkerIsLookedForFromTheFifthSecondUpToTheLimit)
{
    struct Tapaus {
        const char *raja;
        int viimeinen;
        int loppu;
    };
    for (const Tapaus &t : {Tapaus{"120", 120, 121}, Tapaus{"0", 5, 6}, Tapaus{"3", 5, 6}, Tapaus{"abc", 5, 6}}) {
        SCOPED_TRACE(t.raja);
        hook::Scope scope;
        // With this way of answering no marker turns up, so the wait runs to its limit.
        monipankki->answer("ei");
        platform::shell::TestSeconds sekunnit(1);
        noutoOK(QString::fromLatin1(t.raja));
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_EQ(NoudaMonipankilla(QStringLiteral("KTL")), QString());
        QList<int> odotetut;
        // Both ends are included: the limit's own second still gets a look.
        for (int s = 5; s <= t.viimeinen; ++s)
            odotetut << s;
        EXPECT_EQ(sekunnit.looks(), odotetut);
        EXPECT_EQ(sekunnit.elapsedSeconds(), t.loppu);
        // The text is checked from its two ends, because the caller named in between is not fixed
        // by this test.
        EXPECT_TRUE(hook::lastShown().text.startsWith(
            QStringLiteral("Pulma:\nVelmor Monipankin taustakäynnistys ei onnistu.\r\nKutsuja: ")));
        EXPECT_TRUE(hook::lastShown().text.endsWith(QStringLiteral("Mp sijainti :") + monipankki->program()));
        // A wait that ran out returns an empty path but does not ask the caller to stop. The flag
        // is what separates the two.
        EXPECT_FALSE(RsKTL::gMonipankkiKeskeytys);
    }
}

// The flag follows from the content of the fetched file, and the path comes back in all three
// cases, so a caller that looks only at the path would take the nothing-found line for material.
TEST_F(MultibankHandoff, OnlyTheExactNothingFoundLineStopsTheCaller)
{
    // The line has letters outside ASCII, so it must be in the ANSI code page to match what the
    // fetch compares it with.
    const QByteArray eiLoytynyt = platform::text::encode(kEiLoytynyt, platform::text::Codec::Ansi);
    struct Tapaus {
        const char *tapa;
        QByteArray sisalto;
        bool keskeytys;
    };
    // The bare line with its line end sets the flag. The same line followed by a date does not,
    // nor does an empty file.
    const QList<Tapaus> tapaukset = {{"nouto", eiLoytynyt + "\r\n", true},
                                     {"nouto", eiLoytynyt + " 5.3.2024\r\n", false},
                                     {"tyhja", {}, false}};
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.sisalto.constData());
        hook::Scope scope;
        platform::shell::TestSeconds sekunnit(20);
        monipankki->answer(t.tapa, t.sisalto);
        noutoOK(QStringLiteral("120"));
        const QString polku = NoudaMonipankilla(QStringLiteral("KTL"));
        // Only the start is compared: the rounds share the folder and the time stamp, so a later
        // one may get a number such as _2 after the stamp.
        EXPECT_TRUE(polku.startsWith(kohde(QStringLiteral("~1234567-8_ktl_20240305101112"))));
        EXPECT_EQ(RsKTL::gMonipankkiKeskeytys, t.keskeytys);
    }
}

// With true as its last argument vapaaNimi passes over a name whose target or whose .valmis marker
// exists. Here the plain name is taken by a marker alone and _2 by a target, so _3 is the first
// free one. With false it returns the plain name in spite of the marker.
TEST_F(MultibankHandoff, AnOldTargetOrMarkerNeverEndsANewWait)
{
    // An empty name gives the exchange folder itself, which must exist before the files are
    // written into it.
    QDir().mkpath(kohde(QString()));
    kirjoita(ktlKohde() + QStringLiteral(".valmis"), {});
    kirjoita(kohde(QStringLiteral("~1234567-8_ktl_20240305101112_2.txt")), "vanha");
    EXPECT_EQ(vapaaNimi(kohde(QString()), QStringLiteral("~1234567-8_ktl_20240305101112"), true),
              kohde(QStringLiteral("~1234567-8_ktl_20240305101112_3.txt")));
    EXPECT_EQ(vapaaNimi(kohde(QString()), QStringLiteral("~1234567-8_ktl_20240305101112"), false),
              ktlKohde());
}

// The id typed in the dialog replaces only the fourth field of the call. The name suggested for
// the target is already there when the dialog opens and carries the company's own id.
TEST_F(MultibankHandoff, TheMasterIdGoesInTheCallWhileTheNamesKeepTheCompanysOwn)
{
    hook::Scope scope;
    platform::shell::TestSeconds sekunnit(20);
    const QString oma = vaihto() + QStringLiteral("oma nouto.txt");
    noutoOK(QStringLiteral("120"), [&](frmMonipankkiNoutoYksiYritys &d) {
        // The name has "camt054" without the dot, while the material field of the call keeps
        // "camt.054".
        EXPECT_EQ(d.txtTiedostonimi->text(), kohde(QStringLiteral("~1234567-8_camt054_20240305101112.txt")));
        d.chkYtunnus->setChecked(true);
        d.txtYtunnus->setText(QStringLiteral("7654321-0"));
        // The third choice of the list is the one that goes out as "kaikki" in place of "uudet".
        d.lstStatus->setCurrentIndex(2);
        d.txtAlkaen->setText(QStringLiteral("1.3.2024"));
        d.txtPaattyen->setText(QStringLiteral("5.3.2024"));
        d.txtTiedostonimi->setText(oma);
    });
    // The name typed in the dialog is both the target in the call and the path returned, and its
    // space goes through unquoted.
    EXPECT_EQ(NoudaMonipankilla(QStringLiteral("camt.054")), oma);
    EXPECT_EQ(monipankki->calls(),
              QStringList{QStringLiteral("Nordea;saapuneet_viitemaksut_camt.054;kaikki;7654321-0;nouto;") + oma +
                          QStringLiteral(";QA;1.3.2024;5.3.2024")});
}

TEST_F(MultibankHandoff, TheSeveralCompaniesFetchJoinsTheChosenIdsAndNamesNoCompany)
{
    hook::Scope scope;
    platform::shell::TestSeconds sekunnit(20);
    // The second company is only a folder with a perus.oma in it, and it must be on disk before
    // the dialog lists the companies.
    QDir().mkpath(root + QStringLiteral("/Toinen"));
    kirjoita(root + QStringLiteral("/Toinen/perus.oma"), "NIMI = Toinen Oy\r\nLY-TUNNUS = 2222222-2\r\n");
    const QString polku = kohde(QStringLiteral("~hyl_20240305101112.txt"));
    hook::queueModal<frmMonipankkiNoutoMontaYritysta>([](frmMonipankkiNoutoMontaYritysta &d) {
        for (int i = 0; i < d.lstTaloyhtio->count(); ++i)
            d.lstTaloyhtio->item(i)->setSelected(true);
        d.cmdOK->click();
    });
    EXPECT_EQ(NoudaMonipankillaMoneenYritykseen(QStringLiteral("HYLLASKUT")), polku);
    // The ids as the companies' settings hold them.
    EXPECT_EQ(monipankki->calls(), QStringList{QStringLiteral("Nordea;Finvoicen_virhepalaute;uudet;"
                                                              "FI1234567-8+2222222-2;nouto;") +
                                               polku + QStringLiteral(";QA;;")});
}

TEST_F(MultibankHandoff, RefusedCallsStartNothing)
{
    // A field that would split the call string.
    {
        hook::Scope scope;
        noutoOK(QStringLiteral("120"), [&](frmMonipankkiNoutoYksiYritys &d) {
            // The semicolon separates the fields, so this name would turn nine fields into ten and
            // shift all that follow it.
            d.txtTiedostonimi->setText(vaihto() + QStringLiteral("a;b.txt"));
        });
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_EQ(NoudaMonipankilla(QStringLiteral("KTL")), QString());
        EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("\"Noudetaan tiedosto nimelle\"")));
    }
    // A folder, and a file that is not executable, as the program.
    QDir().mkpath(vaihto() + QStringLiteral("kansio"));
    // The content looks like a script, so only the missing right to execute can be the ground for
    // refusing it.
    kirjoita(vaihto() + QStringLiteral("ohjelma.txt"), "#!/bin/sh\n");
    for (const QString &ohjelma : {vaihto() + QStringLiteral("kansio"), vaihto() + QStringLiteral("ohjelma.txt")}) {
        SCOPED_TRACE(ohjelma.toStdString());
        asetaSijainti(ohjelma);
        hook::Scope scope;
        noutoOK(QStringLiteral("120"));
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_EQ(NoudaMonipankilla(QStringLiteral("KTL")), QString());
        EXPECT_EQ(hook::lastShown().text, kPuuttuu);
    }
    // Checked once after the refused field, the folder and the file, so a call made in one of them
    // would show here.
    EXPECT_TRUE(monipankki->calls().isEmpty());
}

// The three ways out all return an empty path, and the flags tell them apart. A skip sets only
// gPeruutettu, closing the dialog sets gMonipankkiKeskeytys too, and a missing id leaves the
// latter false.
TEST_F(MultibankHandoff, SkipStopAndAMissingBusinessIdReturnNothing)
{
    {
        hook::Scope scope;
        hook::queueModal<frmMonipankkiNoutoYksiYritys>([](frmMonipankkiNoutoYksiYritys &d) { d.cmdOhita->click(); });
        EXPECT_EQ(NoudaMonipankilla(QStringLiteral("KTL")), QString());
        EXPECT_TRUE(QmvAloitus::gPeruutettu);
        EXPECT_FALSE(RsKTL::gMonipankkiKeskeytys);
    }
    {
        hook::Scope scope;
        hook::queueModal<frmMonipankkiNoutoYksiYritys>([](frmMonipankkiNoutoYksiYritys &d) { d.reject(); });
        EXPECT_EQ(NoudaMonipankilla(QStringLiteral("KTL")), QString());
        EXPECT_TRUE(QmvAloitus::gPeruutettu);
        EXPECT_TRUE(RsKTL::gMonipankkiKeskeytys);
    }
    {
        hook::Scope scope;
        // The settings are rewritten without the LY-TUNNUS line. Only a message box is queued,
        // because the refusal comes in place of the dialog.
        kirjoita(company + QStringLiteral("perus.oma"), "NIMI = Testiyritys Oy\r\n");
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_EQ(NoudaMonipankilla(QStringLiteral("KTL")), QString());
        EXPECT_EQ(hook::lastShown().text,
                  QStringLiteral("Nouto monipankilla peruutettu\nY-tunnus puuttuu\nMääritä perustietoihin Y-tunnus"));
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("Monipankkinouto peruutettu"));
        EXPECT_FALSE(RsKTL::gMonipankkiKeskeytys);
    }
    EXPECT_TRUE(monipankki->calls().isEmpty());
}

// The seven fields are the bank, the material, the file to send, the business id, the action, the
// status file and QA. Unlike the fetch there are no date fields after QA. The path returned is
// that of the status file, not of the file sent.
TEST_F(MultibankHandoff, ASendCallsWithSevenFieldsAndWaitsForTheStatusFile)
{
    hook::Scope scope;
    platform::shell::TestSeconds sekunnit(20);
    monipankki->answer("tila");
    const QString lasku = company + QStringLiteral("lasku.xml");
    const QString tila = vaihto() + QStringLiteral("~1234567-8_finv_20240305101112.txt");
    hook::queueModal<frmMonipankkiLahetaYksiYritys>([&](frmMonipankkiLahetaYksiYritys &d) {
        EXPECT_EQ(d.lstPankki->currentText(), QStringLiteral("Nordea"));
        EXPECT_EQ(d.lblLahetettava->text(), QStringLiteral("Lähetettävä tiedosto: ") + lasku);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Finvoice-verkkolaskun lähetys Velmor Monipankilla"));
        d.cmdOK->click();
    });
    // The kind stands before the star and the bank's BIC after it. The kind also gives the "finv"
    // in the name of the status file.
    EXPECT_EQ(LahetaMonipankilla(QStringLiteral("finv*ndeafihh"), lasku), tila);
    EXPECT_EQ(monipankki->calls(),
              QStringList{QStringLiteral("Nordea;finvoice;") + lasku + QStringLiteral(";1234567-8;lähetys;") + tila +
                          QStringLiteral(";QA")});
}

// A BIC after the star decides the bank. Without one the PANKKI element of the customer file does,
// and Nordea is left when neither gives a bank that the dialog has.
TEST_F(MultibankHandoff, TheSendsBankComesFromTheBicOrTheCustomerFile)
{
    struct Tapaus {
        const char *laji;
        QByteArray asiakastiedot;  // empty: no customer file
        const char *pankki;
    };
    const QList<Tapaus> tapaukset = {
        {"finv*okoyfihh", {}, "OP"},
        {"si", "<Asiakas>\r\n  <PANKKI>Aktia</PANKKI>\r\n</Asiakas>\r\n", "Aktia"},
        {"si", {}, "Nordea"},
        {"finv*SWEDFIHH", {}, "Nordea"},  // Swedbank is not among the dialog's banks
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.laji);
        // The rounds share the folder: the file of the "Aktia" round would otherwise give Aktia to
        // the next round, which expects Nordea.
        QFile::remove(vaihto() + QStringLiteral("asiakastiedot.xml"));
        if (!t.asiakastiedot.isEmpty())
            kirjoita(vaihto() + QStringLiteral("asiakastiedot.xml"), t.asiakastiedot);
        hook::Scope scope;
        QString pankki;
        hook::queueModal<frmMonipankkiLahetaYksiYritys>([&](frmMonipankkiLahetaYksiYritys &d) {
            pankki = d.lstPankki->currentText();
            // The bank is read first and the dialog then cancelled, so the choice is seen without
            // any call going out.
            d.cmdPeruuta->click();
        });
        EXPECT_EQ(LahetaMonipankilla(QString::fromLatin1(t.laji), company + QStringLiteral("si.xml")), QString());
        EXPECT_EQ(pankki, QString::fromUtf8(t.pankki));
        EXPECT_TRUE(QmvAloitus::gPeruutettu);
    }
    EXPECT_TRUE(monipankki->calls().isEmpty());
}

TEST(MultibankCalls, NamesAndValuesOfTheCalls)
{
    // The FI prefix and spaces in front are dropped, and a bare "FI" leaves nothing, which counts
    // as no id.
    EXPECT_EQ(puhdistettuYtunnus(QStringLiteral("FI1234567-8")), QStringLiteral("1234567-8"));
    EXPECT_EQ(puhdistettuYtunnus(QStringLiteral(" 1234567-8")), QStringLiteral("1234567-8"));
    EXPECT_EQ(puhdistettuYtunnus(QStringLiteral("FI")), QString());
    // Each part is padded to its full width, so 3:04:05 gives 030405 and the stamps sort by time.
    EXPECT_EQ(aikaleima(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))), QStringLiteral("20240102030405"));
    // The space at the end belongs to the bank's name and must not be trimmed.
    EXPECT_EQ(pankkiBicista(QStringLiteral("DNBAFIHX")), QStringLiteral("DnB NOR Bank "));
    EXPECT_EQ(pankkiBicista(QStringLiteral("ndeafihh")), QString());
    // The answer is the label of the field that cannot go into the call, here the one whose date
    // ends in a tab. An empty value is accepted, as the checks below show, since a date may be
    // left open.
    EXPECT_EQ(kelvotonKentta({{QStringLiteral("alkaen"), QStringLiteral("1.3.2024")},
                              {QStringLiteral("päättyen"), QStringLiteral("5.3.2024\t")}}),
              QStringLiteral("päättyen"));
    EXPECT_FALSE(kelvotonKentta({{QStringLiteral("alkaen"), QString()}}));
}

}  // namespace
