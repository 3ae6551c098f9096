// The Finvoice writer window: what its load puts in, the checks of "&OK" and "&Testaa", what its
// buttons keep or leave, and the rules behind them; the biller settings and the question dialog.
#include "company/company_fixture.h"

#include "bank_files/frmMonipankkiLahetaYksiYritys.h"
#include "einvoice/finvoice_body.h"
#include "einvoice/finvoice_run.h"
#include "einvoice/finvoice_window_rules.h"
#include "einvoice/frmFinvoiceLaskuttajatiedot.h"
#include "einvoice/frmFinvoiceMaksetusta.h"
#include "einvoice/frmXmlFinvoice.h"
#include "foundation/numbers_money.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QListWidget>
#include <gtest/gtest.h>
#include "support/qt_print.h"

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using FinvoiceYhteiset::Laskuvali;

namespace {

// Replaces the whole file. The file is closed when f goes out of scope, so the content is on disk
// before the caller opens a window that reads it. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void kirjoita(const QString &polku, const QByteArray &tavut)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tavut);
}

// A missing file gives an empty array, the same as an empty file. Tests that care about the
// difference ask QFile::exists() separately.
QByteArray lue(const QString &polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList kohdat(const QComboBox *c)
{
    QStringList t;
    for (int i = 0; i < c->count(); ++i)
        t << c->itemText(i);
    return t;
}

// Returns the texts of the boxes shown since the last call and clears the list, so each
// expectation sees only its own boxes. A test that also wants a box's title or style must read
// hook::shown() before it calls this.
QStringList viestit()
{
    QStringList t;
    for (const hook::Shown &s : hook::shown())
        t << s.text;
    hook::clearShown();
    return t;
}

// The user answers the next n boxes with OK.
void kuittaa(int n = 1)
{
    // The answers are queued before the action, because the call that shows a box does not come
    // back until the box has been answered.
    for (int i = 0; i < n; ++i)
        hook::queueMsgBoxAnswer(vbOK);
}

// The 18-character account with right check digits. SetUp() writes the same account with blanks as
// IBAN1. The refused accounts in the tests are a 14-character one and one that differs from this
// only in its check digits, 22 for 21.
const char kHyvaIban[] = "FI2112345600000785";

// Gives each test a company with basic settings, a product register and an empty invoice table.
// The window is not opened here: a test first writes the files its load should find and then calls
// avaa(), because the load reads them.
class FinvoiceWriterWindow : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        // IBAN1 and BIC1 carry blanks that the window must drop, so "NDEA FIHH" is expected as
        // "NDEAFIHH". IBAN5 and BIC5 are here to show that the fifth account is not carried into
        // its box.
        kirjoita(company + QStringLiteral("perus.oma"),
                 "NIMI = Testiyritys Oy\r\nLY-TUNNUS = 1234567-8\r\nTUOTTEET = tuotteet.wtk\r\n"
                 "IBAN1 = FI21 1234 5600 0007 85\r\nBIC1 = NDEA FIHH\r\nIBAN2 = FI4250001510000023\r\n"
                 "BIC2 = OKOYFIHH\r\nIBAN5 = FI4250001510000023\r\nBIC5 = OKOYFIHH\r\n");
        {
            // The inner block closes this handle before a window opens the register. The column
            // names matter: the product-card lists of the window offer them, in this order, after
            // an empty entry.
            auto tuotteet = platform::dao::Database::create(company + QStringLiteral("tuotteet.wtk"));
            tuotteet.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT(20), Nimike TEXT(50), "
                                            "Nimike2 TEXT(50), Hinta DOUBLE)"));
        }
        // The path is a global that the window reads at load, so it has to point to this test's
        // file before avaa(). These three columns are enough for finding the latest day's range
        // and for a run that finds no invoices.
        QmvAloitus::gLaskutustietokanta = company + QStringLiteral("laskut.mdb");
        auto db = platform::dao::Database::create(QmvAloitus::gLaskutustietokanta);
        db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskuntunniste TEXT(20), Laskunnumero TEXT(20), "
                                  "[Päivämäärä] TEXT(20))"));
        // Starts the test with no boxes on the list, so a later viestit() holds only what the test
        // itself caused.
        hook::clearShown();
    }
    void TearDown() override
    {
        // The window goes before the base fixture takes down the company it works on. If the test
        // opened none, the pointer is null and delete does nothing.
        delete ikkuna;
        CompanyFixture::TearDown();
    }

    // Adds invoices as pairs of number and date, both kept as text. The identifiers start from 1
    // on each call, so a test gives all its invoices in one call.
    void laskut(const QList<std::pair<const char *, const char *>> &rivit)
    {
        auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
        int id = 0;
        for (const auto &[numero, paiva] : rivit)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES (?, ?, ?)"), {QString::number(++id),
                       QString::fromUtf8(numero), QString::fromUtf8(paiva)});
    }
    // One stored invoice, number 6 of 124,00, in a full invoicing database.
    void yksiTallennettuLasku()
    {
        // Moves the global to a second database with the full set of tables, so this has to be
        // called before avaa(). The three-column table of SetUp() cannot hold the invoice lines a
        // written invoice needs.
        QmvAloitus::gLaskutustietokanta = company + QStringLiteral("laskut.qas");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(QmvAloitus::gLaskutustietokanta));
        auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], Eräpäivä, "
                                  "Viitenumero, Laskutusnimi, Loppusumma) VALUES ('6', '6', '1.3.2024', '15.3.2024', "
                                  "'1232', 'Ostaja Oy', 124)"));
        // One unit at 100 net and 24 % tax gives 24 tax and 124 gross, the same as Loppusumma
        // above. The tests look for "124,00" in the summary, the file and the viewer, so these
        // figures must change together.
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Nimike, Määrä, [a-hinta], [netto mk], [alv %], "
                                  "[alv mk], [brutto mk], [Järjestys]) VALUES ('6', 'Työ', 1, 100, 100, 24, 24, 124, '1')"));
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila) VALUES ('6', '6', '1')"));
    }
    QString asetukset() const { return company + QStringLiteral("finvoice.oma"); }
    // Replaces the settings file as a whole: a key not given here is absent at the next load, and
    // that control starts from its default.
    void asetuksiin(const QByteArray &rivit) { kirjoita(asetukset(), rivit); }
    QString apixOhjelma() const { return home + QStringLiteral("/apix-yhteys"); }
    QString monipankki() const { return home + QStringLiteral("/monipankki"); }
    // Sets up which of the two sending programs exist. The location files name both programs each
    // time, so the cases differ only in whether the program itself is there.
    void ohjelmat(bool apix, bool mp)
    {
        QDir().mkpath(toolsFolder());
        kirjoita(toolsFolder() + QStringLiteral("apixsija.oma"), "txtPolkuNimi = " + apixOhjelma().toUtf8() + "\r\n");
        kirjoita(toolsFolder() + QStringLiteral("mpsijain.oma"), "txtPolkuNimi = " + monipankki().toUtf8() + "\r\n");
        // Both programs are removed first, so a call with false undoes an earlier call with true
        // in the same test.
        QFile::remove(apixOhjelma());
        QFile::remove(monipankki());
        for (const auto &[ohjelma, on] : {std::pair{apixOhjelma(), apix}, std::pair{monipankki(), mp}}) {
            if (!on)
                continue;
            kirjoita(ohjelma, "#!/bin/sh\n");
            // kirjoita() makes a plain file. The owner's right to run it is added to the rights it
            // already has.
            QFile(ohjelma).setPermissions(QFile::permissions(ohjelma) | QFileDevice::ExeOwner);
        }
    }

    // A window loaded afresh, as the next use after a close loads it.
    frmXmlFinvoice &avaa()
    {
        // Destroys the previous window, so a reference from an earlier avaa() must not be used
        // after this. Values needed for a later comparison are copied out first, as with the map
        // "ennen" in the reload test.
        delete ikkuna;
        ikkuna = new frmXmlFinvoice;
        return *ikkuna;
    }

    // Every value control of the window: its name and value as the settings file keeps it.
    static QMap<QString, QString> arvot(frmXmlFinvoice &w)
    {
        // Keyed by the name in the settings file, so members of a control array stay apart, as in
        // "txtSellerAccountIBAN(6)". Ticks and options become "1" or "0", as the file keeps them.
        // The map is sorted by key, so two windows compare equal whatever order their controls
        // come in.
        QMap<QString, QString> t;
        for (const Control &c : valueControls(&w)) {
            QString arvo;
            if (auto *e = qobject_cast<QLineEdit *>(c.widget))
                arvo = e->text();
            else if (auto *k = qobject_cast<QCheckBox *>(c.widget))
                arvo = QString::number(k->isChecked());
            else if (auto *o = qobject_cast<QRadioButton *>(c.widget))
                arvo = QString::number(o->isChecked());
            else if (auto *b = qobject_cast<QComboBox *>(c.widget))
                arvo = b->currentText();
            t.insert(c.settingsName(), arvo);
        }
        return t;
    }

    // Becomes null by itself if the window is destroyed elsewhere, so the delete in avaa() and in
    // TearDown() cannot hit the same window twice.
    QPointer<frmXmlFinvoice> ikkuna;
};

}  // namespace

TEST(FinvoiceWindowRules, RangeOfTheLatestDayComparesDatesAndNumbersByValue)
{
    // In the first case all invoices are from one day and only the numbers decide. As text "1000"
    // sorts before "998", so the range 998–1002 comes out only when the numbers are compared by
    // value.
    const struct {
        const char *kuvaus;
        QList<QPair<QString, QString>> laskut;
        // No value means there is no range to offer: the list is empty or holds nothing but
        // receipts.
        std::optional<Laskuvali> odotettu;
    } tapaukset[] = {
        {"998…1002",
         {{"3.3.2025", "998"}, {"3.3.2025", "1002"}, {"3.3.2025", "999"}, {"3.3.2025", "1000"}, {"3.3.2025", "1001"}},
         Laskuvali{"998", "1002"}},
        // 10.2. is later than 3.2. although its text sorts first; a receipt and a non-date are left out.
        {"päivä arvona",
         {{"3.2.2025", "5"}, {"10.2.2025", "7"}, {"10.2.2025", "8K"}, {"x", "99"}, {"10.2.2025", "6"}},
         Laskuvali{"6", "7"}},
        {"vain kuitteja", {{"3.2.2025", "1K"}}, std::nullopt},
        {"tyhjä", {}, std::nullopt},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(FinvoiceYhteiset::viimeisenPaivanVali(t.laskut), t.odotettu) << t.kuvaus;
    // The next range starts one above the given last number and holds ten numbers: 105 gives
    // 106–115.
    EXPECT_EQ(FinvoiceYhteiset::seuraavatKymmenen(QStringLiteral("105")), (Laskuvali{"106", "115"}));
}

TEST(FinvoiceWindowRules, OutputNamesAndAccounts)
{
    // An empty name and a name with a Windows drive letter both turn into this default under the
    // home folder. A path such as /tmp/a-*.xml is kept as it is.
    const QString oletus = QDir::homePath() + QStringLiteral("/finvoice/lasku-**.xml");
    EXPECT_EQ(FinvoiceYhteiset::kaytettavaTiedosto(QString()), oletus);
    EXPECT_EQ(FinvoiceYhteiset::kaytettavaTiedosto(QStringLiteral("c:\\finvoice\\lasku-**.xml")), oletus);
    EXPECT_EQ(FinvoiceYhteiset::kaytettavaTiedosto(QStringLiteral("/tmp/a-*.xml")), QStringLiteral("/tmp/a-*.xml"));
    // Only a name that has both "**" and a separate "*" counts as mixed. The two stars of "**"
    // alone do not.
    EXPECT_TRUE(FinvoiceYhteiset::tahdetSekaisin(QStringLiteral("a-**-*.xml")));
    EXPECT_FALSE(FinvoiceYhteiset::tahdetSekaisin(QStringLiteral("a-**.xml")));
    EXPECT_FALSE(FinvoiceYhteiset::tahdetSekaisin(QStringLiteral("a-*.xml")));
    // The blanks around the numbers are dropped, and the stars are replaced by the range: " 5" and
    // "7 " give "5-7". A single star, on the next line, is replaced by the same text as a double
    // one.
    EXPECT_EQ(FinvoiceYhteiset::valiNimeen(QStringLiteral("/f/lasku-**.xml"), QStringLiteral(" 5"), QStringLiteral("7 ")),
              QStringLiteral("/f/lasku-5-7.xml"));
    EXPECT_EQ(FinvoiceYhteiset::valiNimeen(QStringLiteral("/f/l*.xml"), "5", "7"), QStringLiteral("/f/l5-7.xml"));
    EXPECT_TRUE(FinvoiceYhteiset::kelvotonLaskuttajanTili(QStringLiteral("FI211234560000")));    // 14
    EXPECT_TRUE(FinvoiceYhteiset::kelvotonLaskuttajanTili(QStringLiteral("FI2212345600000785")));  // check digits
    EXPECT_FALSE(FinvoiceYhteiset::kelvotonLaskuttajanTili(QString::fromLatin1(kHyvaIban)));
}

TEST_F(FinvoiceWriterWindow, CommandAfterWritingMustBeAnExecutableFile)
{
    // Collects the programs started while it lives, so it has to exist before the first
    // suoritaKomento() call.
    platform::shell::ShellRecorder kuori;
    const QString ohjelma = home + QStringLiteral("/komento");
    kirjoita(ohjelma, "#!/bin/sh\n");
    // One OK for each of the two refusals below. A file that exists but may not be run gets the
    // same message as one that is missing.
    kuittaa(2);
    EXPECT_FALSE(FinvoiceYhteiset::suoritaKomento(ohjelma, QStringLiteral("/tmp/a b.xml")));  // not executable
    EXPECT_FALSE(FinvoiceYhteiset::suoritaKomento(home + QStringLiteral("/puuttuu"), QStringLiteral("/tmp/a.xml")));
    EXPECT_EQ(viestit(), QStringList({"Komentoa " + ohjelma + " ei löydy.",
                                      "Komentoa " + home + "/puuttuu ei löydy."}));
    QFile::setPermissions(ohjelma, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(FinvoiceYhteiset::suoritaKomento(ohjelma, QStringLiteral("/tmp/a b.xml")));
    ASSERT_EQ(kuori.started.size(), 1);
    EXPECT_EQ(kuori.started[0].program, ohjelma);
    // The path has a blank in it and must still arrive as one argument.
    EXPECT_EQ(kuori.started[0].arguments, QStringList{QStringLiteral("/tmp/a b.xml")});
}

TEST_F(FinvoiceWriterWindow, LoadFillsListsFieldsAndBlanksInOrder)
{
    // Written before the window is opened, because the load fills its blank boxes from these
    // biller settings. The blanks in "0037 1234 5678" are dropped on the way. The value 7 is not
    // taken here, as the box for it already has the default 1; the second window below, whose
    // saved text is blank, takes it.
    kirjoita(company + QStringLiteral("finvlask.oma"),
             "txtInvoiceSenderAddress = 0037 1234 5678\r\ntxtInvoiceSenderIntermediatorAddress = NDEAFIHH\r\n"
             "txtPaymentInstructionIdentifier = 7\r\n");
    // The latest day, 3.3.2025, has the invoices 42 and 43, which become the range offered. Number
    // 41 is from the day before and is left out.
    laskut({{"41", "2.3.2025"}, {"42", "3.3.2025"}, {"43", "3.3.2025"}});
    frmXmlFinvoice &w = avaa();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tallennetaan laskut Finvoice muotoon"));
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(kohdat(w.cboVerkkolaskuosoitteeksi), QStringList({"", "TULOSTUSPALVELU", "TULOSTUSPALVELUT"}));
    EXPECT_EQ(w.cboVerkkolaskuosoitteeksi->currentText(), QStringLiteral("TULOSTUSPALVELU"));
    EXPECT_EQ(kohdat(w.cboVastaanottajanValittajaksi),
              QStringList({"", "OKOYFIHH", "NDEAFIHH", "PSPBFIHH", "DABAFIHH", "HELSFIHH"}));
    // The expected list for the six header-field lists below. The two buyer lists use the variant
    // made with true, which has "Laskutuslisänimi" at position 1.
    const QStringList otsikko = FinvoiceYhteiset::otsikkokentat(false);
    EXPECT_EQ(otsikko.size(), 19);
    EXPECT_EQ(otsikko.value(7), QStringLiteral("Viitteenne"));
    for (QComboBox *c : {w.cboOrderIdentifier, w.cboInvoiceUrlNameText, w.cboRowIdentifierKentasta,
                         w.CboRowDeliveryDateKentasta, w.cboTyomaanumeroYlaosanKentasta, w.cboAgreementIdentifier})
        EXPECT_EQ(kohdat(c), otsikko) << c->objectName().toStdString();
    for (QComboBox *c : {w.cboBuyerContactPersonName, w.cboBuyerOrganisationDepartment})
        EXPECT_EQ(kohdat(c), FinvoiceYhteiset::otsikkokentat(true)) << c->objectName().toStdString();
    EXPECT_EQ(FinvoiceYhteiset::otsikkokentat(true).value(1), QStringLiteral("Laskutuslisänimi"));
    // The order counts, not just the entries: the body settings receive the position. "Nimikkeen
    // alussa" is 6 and "Nimikkeen lopussa" is 7, the numbers that the test of the body settings
    // uses.
    for (QComboBox *c : {w.cboTArivikohtainenKentasta, w.cboTyomaanumeroRivikohtainenKentasta,
                         w.CboRowFreeTextKentasta, w.CboEANCodeKentasta})
        EXPECT_EQ(kohdat(c), QStringList({"", "Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö", "kp-tili",
                                          "Nimikkeen alussa", "Nimikkeen lopussa"}))
            << c->objectName().toStdString();
    EXPECT_EQ(w.cboOrderIdentifier->currentText(), QStringLiteral("Viitteenne"));
    // An empty entry and then the columns of the Tuotteet table made in SetUp(). "Nimike2" is
    // chosen below because nothing has been saved yet; in the second window the saved "Hinta"
    // wins.
    for (QComboBox *c : {w.cboArticleIdentifierTuotekortinKentasta, w.cboEANCodeTuotekortissa})
        EXPECT_EQ(kohdat(c), QStringList({"", "Tuotenumero", "Nimike", "Nimike2", "Hinta"}));
    EXPECT_EQ(w.cboEANCodeTuotekortissa->currentText(), QStringLiteral("Nimike2"));
    EXPECT_EQ(w.cboRowFreeTextTuotekortissa->currentText(), QStringLiteral("Nimike2"));
    EXPECT_EQ(w.cboArticleIdentifierTuotekortinKentasta->currentText(), QString());

    EXPECT_EQ(w.txtPerustietojenSellerOrganisationName->text(), QStringLiteral("Testiyritys Oy"));
    EXPECT_EQ(w.txtfspid->text(), QStringLiteral("003712345678"));
    EXPECT_EQ(w.txtfipid->text(), QStringLiteral("NDEAFIHH"));
    EXPECT_EQ(w.txtEpiPaymentInstructionId->text(), QStringLiteral("1"));  // the design default is not blank
    EXPECT_TRUE(w.optEpiPaymentInstructionId->isChecked());
    EXPECT_EQ(w.txtSellerPartyIdentifier->text(), QStringLiteral("1234567-8"));
    EXPECT_EQ(w.txtEpiBei->text(), QStringLiteral("1234567-8"));
    EXPECT_EQ(w.txtSellerAccountIBAN[1]->text(), QString::fromLatin1(kHyvaIban));
    EXPECT_EQ(w.txtSellerAccountBIC[1]->text(), QStringLiteral("NDEAFIHH"));
    EXPECT_EQ(w.txtSellerAccountIBAN[2]->text(), QStringLiteral("FI4250001510000023"));
    EXPECT_EQ(w.txtSellerAccountIBAN[5]->text(), QString());  // accounts 5 and 6 never
    EXPECT_EQ(w.txtSellerAccountBIC[5]->text(), QString());
    EXPECT_EQ(w.txtTiedosto->text(), QDir::homePath() + QStringLiteral("/finvoice/lasku-**.xml"));
    EXPECT_EQ(w.txtEkaLsno->text(), QStringLiteral("42"));
    EXPECT_EQ(w.txtVikaLsno->text(), QStringLiteral("43"));
    EXPECT_TRUE(viestit().isEmpty());

    // A saved first IBAN keeps every account box as saved; saved boxes are not overwritten; an
    // empty invoice table keeps the saved range; a list text not in the list chooses the empty entry.
    asetuksiin("txtSellerAccountIBAN(1) = FI4250001510000023\r\ntxtEpiPaymentInstructionId = \r\n"
               "txtfipid = OKOYFIHH\r\ntxtEkaLsno = 5\r\ntxtVikaLsno = 9\r\ncboOrderIdentifier = Nimi; DROP\r\n"
               "cboEANCodeTuotekortissa = Hinta\r\ntxtTiedosto = C:\\finvoice\\x.xml\r\n"
               "optEiEpiPaymentInstructionId = True\r\noptEpiPaymentInstructionId = False\r\n");
    // With no invoices left there is no latest day, so the saved range 5–9 must stay. The handle
    // is closed before the window is loaded and reads the same database.
    auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
    db.Execute(QStringLiteral("DELETE FROM Laskuotsikot"));
    db.Close();
    frmXmlFinvoice &v = avaa();
    EXPECT_EQ(v.txtSellerAccountIBAN[1]->text(), QStringLiteral("FI4250001510000023"));
    EXPECT_EQ(v.txtSellerAccountIBAN[2]->text(), QString());
    // The saved text was blank, so it is filled with 7 from the biller settings. The option for
    // giving the number is on as well, although the settings file had saved the opposite option as
    // True.
    EXPECT_EQ(v.txtEpiPaymentInstructionId->text(), QStringLiteral("7"));
    EXPECT_TRUE(v.optEpiPaymentInstructionId->isChecked());
    EXPECT_EQ(v.txtfipid->text(), QStringLiteral("OKOYFIHH"));
    EXPECT_EQ(v.txtEkaLsno->text(), QStringLiteral("5"));
    EXPECT_EQ(v.txtVikaLsno->text(), QStringLiteral("9"));
    EXPECT_EQ(v.cboOrderIdentifier->currentIndex(), 0);
    EXPECT_EQ(v.cboEANCodeTuotekortissa->currentText(), QStringLiteral("Hinta"));
    EXPECT_EQ(v.txtTiedosto->text(), QDir::homePath() + QStringLiteral("/finvoice/lasku-**.xml"));
}

TEST_F(FinvoiceWriterWindow, SendOptionFallsBackWhenItsProgramIsMissing)
{
    // A missing operator program falls to the multibank if that is there, otherwise to not
    // sending. A missing multibank program goes straight to not sending, even when the operator
    // program exists.
    const struct {
        const char *tallennettu;
        bool apix, mp;
        const char *valittu;
    } tapaukset[] = {
        {"optApix", true, true, "optApix"},
        {"optApix", false, true, "optMonipankki"},
        {"optApix", false, false, "optEiLaheteta"},
        {"optMonipankki", true, false, "optEiLaheteta"},
        {"optEiLaheteta", true, true, "optEiLaheteta"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(std::string(t.tallennettu) + " " + std::to_string(t.apix) + std::to_string(t.mp));
        ohjelmat(t.apix, t.mp);
        // All three options are first written as False and the saved one is then added as True.
        // Its key is thus in the file twice, and the later line has to win.
        asetuksiin("optEiLaheteta = False\r\noptApix = False\r\noptMonipankki = False\r\n" +
                   QByteArray(t.tallennettu) + " = True\r\n");
        frmXmlFinvoice &w = avaa();
        EXPECT_TRUE(w.findChild<QRadioButton *>(QString::fromLatin1(t.valittu))->isChecked());
        // The button that moves the range on belongs to the operator only, so it is hidden with
        // the other two choices.
        EXPECT_EQ(w.cmdSeuraavat10->isHidden(), QByteArray(t.valittu) != "optApix");
    }
    // "+&10" follows the choice and moves the range on.
    frmXmlFinvoice &w = avaa();
    // The last case above left both programs in place, so either option can be chosen here.
    w.optApix->setChecked(true);
    EXPECT_FALSE(w.cmdSeuraavat10->isHidden());
    w.txtEkaLsno->setText(QStringLiteral("101"));
    w.txtVikaLsno->setText(QStringLiteral("105"));
    // The new range follows from the old end only: 105 gives 106–115, ten numbers, although the
    // old range 101–105 had five.
    w.cmdSeuraavat10->click();
    EXPECT_EQ(w.txtEkaLsno->text(), QStringLiteral("106"));
    EXPECT_EQ(w.txtVikaLsno->text(), QStringLiteral("115"));
    w.optMonipankki->setChecked(true);
    EXPECT_TRUE(w.cmdSeuraavat10->isHidden());
}

TEST_F(FinvoiceWriterWindow, ChecksStopWithTheirMessageAndFocus)
{
    // Both programs exist and the sender address of the biller settings is blank, so neither of
    // those checks stops the cases that come first. The last cases take the programs away again.
    ohjelmat(true, true);
    kirjoita(company + QStringLiteral("finvlask.oma"), "txtInvoiceSenderAddress = \r\n");
    frmXmlFinvoice &w = avaa();
    w.show();
    // The test does not make the folder "ulos". The first check that passes has to create it,
    // which is looked at after the loop.
    const QString tiedosto = home + QStringLiteral("/ulos/lasku-**.xml");
    w.txtTiedosto->setText(tiedosto);

    // chkSoapFrame: cleared and disabled with the operator or the transmission details; with the
    // multibank an empty box asks whether to add the frame; "ei lähetetä" keeps the user's box.
    const struct {
        // A pointer to a member, so the table can name a button before it is tied to a window.
        QRadioButton *frmXmlFinvoice::*laheta;
        bool siirto, ruutu;
        int vastaus;  // 0: nothing asked
        // What is expected: whether the box can be used, whether tarkistukset() lets the run go
        // on, and whether the box is ticked after it.
        bool kaytossa, jatketaan, kehys;
    } kehykset[] = {{&frmXmlFinvoice::optApix, false, true, 0, false, true, false},
                    {&frmXmlFinvoice::optApix, true, false, 0, false, true, false},
                    {&frmXmlFinvoice::optMonipankki, true, true, 0, false, true, false},
                    {&frmXmlFinvoice::optMonipankki, false, true, 0, true, true, true},
                    {&frmXmlFinvoice::optMonipankki, false, false, vbYes, true, true, true},
                    {&frmXmlFinvoice::optMonipankki, false, false, vbNo, true, false, false},
                    {&frmXmlFinvoice::optEiLaheteta, false, false, 0, true, true, false},
                    {&frmXmlFinvoice::optEiLaheteta, false, true, 0, true, true, true},
                    {&frmXmlFinvoice::optEiLaheteta, true, true, 0, false, true, false}};
    // The rows use the same window one after another. The send option and the transmission details
    // are set first, because they decide whether the box can be used at all.
    for (const auto &k : kehykset) {
        SCOPED_TRACE(&k - kehykset);
        (w.*k.laheta)->setChecked(true);
        w.chkMessageTransmissionDetails->setChecked(k.siirto);
        // A user cannot tick a closed box, so the wanted tick is set only when the box is open.
        // The first row's tick is therefore never made.
        if (w.chkSoapFrame->isEnabled())
            w.chkSoapFrame->setChecked(k.ruutu);
        EXPECT_EQ(w.chkSoapFrame->isEnabled(), k.kaytossa);
        // An answer is queued only in the rows where the question is expected, which are the
        // multibank ones with an open and empty box.
        if (k.vastaus)
            hook::queueMsgBoxAnswer(k.vastaus);
        EXPECT_EQ(w.tarkistukset(), k.jatketaan);
        EXPECT_EQ(w.chkSoapFrame->isChecked(), k.kehys);
        EXPECT_EQ(viestit(), k.vastaus ? QStringList{QStringLiteral("Pankille lähetettävä aineisto tarvitsee SOAP-kehyksen. "
                                                                    "Lisätäänkö kehys?")}
                                       : QStringList());
    }
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/ulos")).isDir());
    EXPECT_TRUE(viestit().isEmpty());

    // The accounts: 14 characters or a wrong check digit refused, with the Seller tab in front.
    const QString viesti = QStringLiteral("Laskuttajan tilin pitää olla IBAN-muodossa. \n%1\nei kelpaa.");
    // The last row gives the same 14-character account that the first refuses, and it passes
    // because chkItselaskutus is ticked.
    const struct {
        const char *iban;
        bool itselaskutus, kelpaa;
    } tilit[] = {{"FI211234560000", false, false}, {"FI2212345600000785", false, false},
                 {kHyvaIban, false, true}, {"FI211234560000", true, true}};
    for (const auto &t : tilit) {
        // Back to the first tab, so that finding tab 2 in front afterwards proves the check moved
        // there. The fourth account box is used to show that the check goes beyond the first.
        w.SSTab1->setCurrentIndex(0);
        w.txtSellerAccountIBAN[4]->setText(QString::fromLatin1(t.iban));
        w.chkItselaskutus->setChecked(t.itselaskutus);
        if (!t.kelpaa)
            kuittaa();
        EXPECT_EQ(w.tarkistukset(), t.kelpaa) << t.iban;
        if (!t.kelpaa) {
            EXPECT_EQ(viestit(), QStringList{viesti.arg(QString::fromLatin1(t.iban))});
            EXPECT_EQ(w.SSTab1->currentIndex(), 2);
            EXPECT_EQ(w.focusWidget(), w.txtSellerAccountIBAN[4]);
        }
    }
    // The last account would be refused once this tick is gone, so the box is emptied too.
    // Otherwise the checks below would stop at the account.
    w.chkItselaskutus->setChecked(false);
    w.txtSellerAccountIBAN[4]->clear();

    // The biller settings: a blank one never asks, a difference in case does; No stops.
    w.txtfspid->setText(QStringLiteral("anything"));
    EXPECT_TRUE(w.tarkistukset());
    EXPECT_TRUE(viestit().isEmpty());
    // The file changes while the window is open and the next check already follows it, so
    // tarkistukset() reads it at the time of the check and not only at load.
    kirjoita(company + QStringLiteral("finvlask.oma"), "txtInvoiceSenderAddress = ANYTHING\r\n");
    hook::queueMsgBoxAnswer(vbNo);
    EXPECT_FALSE(w.tarkistukset());
    // The style has to be read here, because viestit() below clears the list of shown boxes. The
    // default button is the second one, No.
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::shown()[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(viestit(), QStringList{"soap-env -välilehdellä tieto 'From Sender partyID' on eri kuin "
                                     "laskuttajailmoitustietojen 'InvoiceSenderAddress'.\nJatketaanko silti?"});
    // The same difference with the answer Yes lets the run go on. The texts now made equal, two
    // lines down, keep the question away from the rest of the test.
    hook::queueMsgBoxAnswer(vbYes);
    EXPECT_TRUE(w.tarkistukset());
    viestit();
    w.txtfspid->setText(QStringLiteral("ANYTHING"));

    // The file name and the due dates.
    const struct {
        // A null name means the valid path from the start of the test, so that a row about the due
        // dates is not stopped by the file name.
        const char *nimi;
        bool rajaus;
        const char *eka, *vika;
        const char *viesti;
        bool tiedostoon;  // the focus goes to the file name
    } tapaukset[] = {
        {" ", false, "", "", "Syötä tiedoston polku ja nimi.", true},
        {"/tmp/a-**-*.xml", false, "", "", "Käytä tiedostonimessä joko ** tai *, ei molempia.", true},
        {nullptr, true, "", "1.1.2025", "Syötä eräpäivä 'alkaen'", false},
        {nullptr, true, "32.1.2025", "1.1.2025", "Eräpäivä 32.1.2025 ei ole päivämäärämuotoinen.", false},
        {nullptr, true, "1.1.2025", "", "Syötä eräpäivä 'päättyen'", false},
        {nullptr, true, "1.1.2025", "x", "Eräpäivä x ei ole päivämäärämuotoinen.", false},
    };
    for (const auto &t : tapaukset) {
        w.txtTiedosto->setText(t.nimi ? QString::fromUtf8(t.nimi) : tiedosto);
        w.chkErapaivarajaus->setChecked(t.rajaus);
        w.txtEkaErapaiva->setText(QString::fromUtf8(t.eka));
        w.txtVikaErapaiva->setText(QString::fromUtf8(t.vika));
        // The focus is first put on the OK button. Finding it on the file name afterwards then
        // shows that the check moved it, and in the due date rows that it did not.
        w.cmdOK[0]->setFocus();
        kuittaa();
        EXPECT_FALSE(w.tarkistukset()) << t.viesti;
        EXPECT_EQ(viestit(), QStringList{QString::fromUtf8(t.viesti)});
        EXPECT_EQ(w.focusWidget() == w.txtTiedosto, t.tiedostoon) << t.viesti;
    }

    // The invoice-number range: read whole or refused with the entry's message, the focus on the box.
    w.chkErapaivarajaus->setChecked(false);
    // The last row above left "x" as a due date, so the limit is off again and the valid path is
    // back before the numbers are tried.
    w.txtTiedosto->setText(tiedosto);
    // "1e400" gets the same message as letters do, while 400 nines are a number and get the
    // message about size.
    const struct {
        QLineEdit *frmXmlFinvoice::*laatikko;
        QString teksti;
        const char *viesti;
    } rajat[] = {
        {&frmXmlFinvoice::txtEkaLsno, "abc", "Syötä vain numeroita ja , tai ."},
        {&frmXmlFinvoice::txtVikaLsno, "9x5", "Syötä vain numeroita ja , tai ."},
        {&frmXmlFinvoice::txtEkaLsno, "1e400", "Syötä vain numeroita ja , tai ."},
        {&frmXmlFinvoice::txtVikaLsno, QString(400, u'9'), "Luku on liian suuri. Syötä enintään 15 numeroa ennen desimaalipilkkua."},
    };
    // Both ends are set back to 1 and 5 in each round, so only the box under test can be at fault
    // and the focus must land on that one.
    for (const auto &r : rajat) {
        w.txtEkaLsno->setText("1");
        w.txtVikaLsno->setText("5");
        (w.*r.laatikko)->setText(r.teksti);
        kuittaa();
        EXPECT_FALSE(w.tarkistukset()) << r.viesti;
        EXPECT_EQ(viestit(), QStringList{QString::fromUtf8(r.viesti)});
        EXPECT_EQ(w.focusWidget(), w.*r.laatikko);
    }
    // The same window passes once the range is right again, so a refusal leaves nothing behind
    // that blocks the next try.
    w.txtEkaLsno->setText("1");
    w.txtVikaLsno->setText("5");
    EXPECT_TRUE(w.tarkistukset());
    EXPECT_TRUE(viestit().isEmpty());

    // A folder that cannot be made: a warning with its title.
    w.chkErapaivarajaus->setChecked(false);
    // Neither "ei" nor "ole" exists under the home folder. The folder "ulos" above lacked only its
    // last level and was made.
    w.txtTiedosto->setText(home + QStringLiteral("/ei/ole/lasku.xml"));
    kuittaa();
    EXPECT_FALSE(w.tarkistukset());
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::shown()[0].title, QStringLiteral("Hakemistopolkua ei voi luoda. Valitse toinen hakemisto"));
    EXPECT_EQ(hook::shown()[0].style, vbExclamation);
    EXPECT_EQ(viestit(), QStringList{"Hakemistoa " + home + "/ei/ole ei ole eikä voida luoda. Syötä tiedostonimeen "
                                     "sellainen polku, joka on olemassa."});

    // The programs' settings first: nothing else is looked at.
    w.optApix->setChecked(true);
    // The program is taken away while the window is open, and the check notices it. It therefore
    // looks for the program anew instead of trusting what the load found.
    ohjelmat(false, true);
    kuittaa();
    EXPECT_FALSE(w.tarkistukset());
    EXPECT_EQ(viestit(),
              QStringList{"Käy ensin Yritysluettelo-ikkunan Määritä|VelmorApixYhteys-ohjelman sijainti -kohdassa"});
    w.optMonipankki->setChecked(true);
    ohjelmat(true, false);
    kuittaa();
    EXPECT_FALSE(w.tarkistukset());
    EXPECT_EQ(viestit(), QStringList{"Käy ensin Yritysluettelo-ikkunan Määritä|Velmor Monipankin sijainti -kohdassa"});
}

// Sets the controls away from their defaults, leaves the window both ways and loads it again. What
// comes back must be the same map of names and values, apart from the few values that the load
// decides itself.
TEST_F(FinvoiceWriterWindow, EveryControlSurvivesCancelAndReload)
{
    frmXmlFinvoice &w = avaa();
    // Each control away from its default: texts, ticks, the last option of each group, the last
    // entry of each list.
    for (QLineEdit *e : w.findChildren<QLineEdit *>())
        e->setText(QStringLiteral("x") + e->objectName().left(20));
    for (QCheckBox *k : w.findChildren<QCheckBox *>()) {
        if (k != w.chkAccDimTxtViitteenne)
            k->setChecked(true);
    }
    for (QGroupBox *g : w.findChildren<QGroupBox *>()) {
        // Direct children only, so the options of a group inside another group are not taken for
        // the outer group's own.
        const QList<QRadioButton *> optiot = g->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
        if (!optiot.isEmpty())
            optiot.last()->setChecked(true);
    }
    for (QComboBox *c : w.findChildren<QComboBox *>())
        c->setCurrentIndex(c->count() - 1);
    // The values are copied now, because the next avaa() destroys this window.
    const QMap<QString, QString> ennen = arvot(w);
    // Guards the comparison at the end: with an empty or much smaller map, two equal maps would
    // prove little.
    EXPECT_GT(ennen.size(), 190);

    // Without writing: nothing written, by the button and by the close box.
    w.cmdPeruuta[1]->click();
    EXPECT_TRUE(w.suljettu());
    EXPECT_FALSE(QFile::exists(asetukset()));
    frmXmlFinvoice &suljettava = avaa();
    suljettava.close();
    EXPECT_FALSE(QFile::exists(asetukset()));

    frmXmlFinvoice &toinen = avaa();
    // The map holds all kinds of controls. A name that is not a text box finds no QLineEdit and is
    // passed over; ticks, options and lists are set in the loops that follow.
    for (const auto &[nimi, arvo] : ennen.asKeyValueRange()) {
        if (auto *e = toinen.findChild<QLineEdit *>(nimi))
            e->setText(arvo);
    }
    for (QCheckBox *k : toinen.findChildren<QCheckBox *>())
        k->setChecked(ennen.value(k->objectName()) == QLatin1String("1"));
    // Only the chosen options are set. The others of the same group go off by themselves.
    for (QRadioButton *o : toinen.findChildren<QRadioButton *>()) {
        if (ennen.value(o->objectName()) == QLatin1String("1"))
            o->setChecked(true);
    }
    for (QComboBox *c : toinen.findChildren<QComboBox *>())
        c->setCurrentIndex(c->count() - 1);
    toinen.cmdPeruuta[0]->click();
    EXPECT_TRUE(toinen.suljettu());
    ASSERT_TRUE(QFile::exists(asetukset()));
    // Shows both the key and the text. The member's number is part of the key, and the text is "x"
    // with the first 20 characters of the name, which ends just before "(6)".
    EXPECT_TRUE(lue(asetukset()).contains("txtSellerAccountIBAN(6) = xtxtSellerAccountIBAN"));

    QMap<QString, QString> jalkeen = arvot(avaa());
    // The load's own values: the company name, and the range of the (empty) invoice table kept.
    EXPECT_EQ(jalkeen.take(QStringLiteral("txtPerustietojenSellerOrganisationName")), QStringLiteral("Testiyritys Oy"));
    // The company name was taken out of the loaded map above, so it is removed here as well and
    // the rest can be compared as a whole.
    QMap<QString, QString> odotettu = ennen;
    odotettu.remove(QStringLiteral("txtPerustietojenSellerOrganisationName"));
    // The loaded send option falls back: no operator or multibank program here.
    odotettu[QStringLiteral("optMonipankki")] = QStringLiteral("0");
    // The last option, the multibank, was saved. Its program does not exist in this test, so the
    // load chooses not sending instead, and the two options swap their values.
    odotettu[QStringLiteral("optEiLaheteta")] = QStringLiteral("1");
    EXPECT_EQ(jalkeen, odotettu);
}

TEST_F(FinvoiceWriterWindow, ButtonsAfterTheChecksRunTheWriter)
{
    // Has to come before avaa(), because it changes the invoice database that the window uses.
    yksiTallennettuLasku();
    frmXmlFinvoice &w = avaa();
    w.txtTiedosto->setText(home + QStringLiteral("/f/lasku-**.xml"));
    // The range 5–7 holds only the stored invoice 6, so the summary says one invoice and 124,00.
    // The blank before the 5 must not show in the file name, lasku-5-7.xml.
    w.txtEkaLsno->setText(QStringLiteral(" 5"));
    w.txtVikaLsno->setText(QStringLiteral("7"));
    // "&Testaa" writes and stays; "&OK" writes and closes.
    kuittaa();
    // cmdOK[1] is "&Testaa" and cmdOK[0] is "&OK". The folder "f" is not made by the test; the
    // checks make it before the run writes.
    w.cmdOK[1]->click();
    EXPECT_EQ(viestit(), QStringList{QStringLiteral("Finvoice-laskujen yhteissumma = 124,00 ") + VareZevYht2::fe_RahaSana() +
                                     "\nFinvoice-laskujen lukumäärä = 1 kpl"});
    const QByteArray kirjoitettu = lue(home + QStringLiteral("/f/lasku-5-7.xml"));
    EXPECT_TRUE(kirjoitettu.contains("<EpiInstructedAmount AmountCurrencyIdentifier=\"EUR\">124,00</EpiInstructedAmount>"));
    EXPECT_FALSE(w.suljettu());
    // The file goes away before the second button, so finding it again proves that "&OK" wrote it
    // too.
    QFile::remove(home + QStringLiteral("/f/lasku-5-7.xml"));
    kuittaa();
    w.cmdOK[0]->click();
    viestit();
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/f/lasku-5-7.xml")));
    EXPECT_TRUE(w.suljettu());
}

// The written file is framed exactly as "SOAP-kehys (soap-env)" finally says, and the box is kept so.
TEST_F(FinvoiceWriterWindow, TheFileIsFramedExactlyAsTheSoapBoxFinallySays)
{
    yksiTallennettuLasku();
    ohjelmat(true, true);
    const QString kirjoitettu = home + QStringLiteral("/f/lasku-6-6.xml");
    const struct {
        QRadioButton *frmXmlFinvoice::*laheta;
        bool siirto, ruutu;
        int vastaus;
        bool kirjoitetaan, kehys;
    } tapaukset[] = {{&frmXmlFinvoice::optApix, false, true, 0, true, false},
                     {&frmXmlFinvoice::optMonipankki, false, false, vbYes, true, true},
                     {&frmXmlFinvoice::optMonipankki, false, false, vbNo, false, false},
                     {&frmXmlFinvoice::optEiLaheteta, false, false, 0, true, false},
                     {&frmXmlFinvoice::optEiLaheteta, false, true, 0, true, true},
                     {&frmXmlFinvoice::optEiLaheteta, true, true, 0, true, false}};
    // The settings file of one round is there when the next window is loaded, so each round sets
    // all the controls its result depends on.
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(&t - tapaukset);
        // Without this the file of an earlier round would pass for one written now. The row
        // answered with No expects that there is none.
        QFile::remove(kirjoitettu);
        frmXmlFinvoice &w = avaa();
        w.txtTiedosto->setText(home + QStringLiteral("/f/lasku-**.xml"));
        w.txtEkaLsno->setText(QStringLiteral("6"));
        w.txtVikaLsno->setText(QStringLiteral("6"));
        w.txtfspid->setText(QStringLiteral("003712345678"));
        w.txtfipid->setText(QStringLiteral("OKOYFIHH"));
        (w.*t.laheta)->setChecked(true);
        // In the first row the operator has already closed the box, but setChecked() ticks a
        // disabled box all the same. The run must still end with an empty box and a file without
        // the frame.
        w.chkSoapFrame->setChecked(t.ruutu);
        w.chkMessageTransmissionDetails->setChecked(t.siirto);
        // The question about the frame comes before the writing and the summary after it, so the
        // answers are queued in that order. When No stops the run there is no summary, and no OK
        // is queued for it.
        if (t.vastaus)
            hook::queueMsgBoxAnswer(t.vastaus);
        if (t.kirjoitetaan)
            kuittaa();
        w.cmdOK[1]->click();
        viestit();
        // No answers left over means that each expected box was really shown.
        EXPECT_EQ(hook::pendingAnswers(), 0);
        ASSERT_EQ(QFile::exists(kirjoitettu), t.kirjoitetaan);
        EXPECT_EQ(w.chkSoapFrame->isChecked(), t.kehys);
        if (!t.kirjoitetaan)
            continue;
        EXPECT_EQ(lue(kirjoitettu).contains("<SOAP-ENV:Envelope"), t.kehys);
        // "&Testaa" keeps the settings as well, and what it keeps is the tick after the checks: a
        // Yes to the question is saved as 1 although the user had left the box empty.
        EXPECT_TRUE(lue(asetukset()).contains(t.kehys ? "chkSoapFrame = 1" : "chkSoapFrame = 0")) << lue(asetukset()).constData();
    }
}

// While the operator or the transmission details close the SOAP box, the user's own tick is kept,
// and it comes back when neither closes the box any more.
TEST_F(FinvoiceWriterWindow, TheSoapBoxGivesTheUsersTickBackWhenItIsTheirsAgain)
{
    ohjelmat(true, true);
    // Both ticks are tried. With only true, a box that always comes back ticked would pass.
    for (const bool oma : {true, false}) {
        SCOPED_TRACE(oma);
        frmXmlFinvoice &w = avaa();
        w.optEiLaheteta->setChecked(true);
        w.chkMessageTransmissionDetails->setChecked(false);
        w.chkSoapFrame->setChecked(oma);
        // Closed means both: the tick is cleared and the box cannot be used.
        const auto suljettu = [&] { return !w.chkSoapFrame->isChecked() && !w.chkSoapFrame->isEnabled(); };
        w.optApix->setChecked(true);
        EXPECT_TRUE(suljettu());
        // The transmission details close the box before the operator choice lets go of it, so it
        // goes from one reason to the other without opening. The user's tick must survive that and
        // not be replaced by the cleared one.
        w.chkMessageTransmissionDetails->setChecked(true);
        w.optMonipankki->setChecked(true);
        EXPECT_TRUE(suljettu());
        w.chkMessageTransmissionDetails->setChecked(false);
        EXPECT_EQ(w.chkSoapFrame->isChecked(), oma);
        EXPECT_TRUE(w.chkSoapFrame->isEnabled());
        // A second time with the transmission details alone, to show that the tick can be kept and
        // given back more than once.
        w.chkMessageTransmissionDetails->setChecked(true);
        EXPECT_TRUE(suljettu());
        w.chkMessageTransmissionDetails->setChecked(false);
        EXPECT_EQ(w.chkSoapFrame->isChecked(), oma);
    }
}

TEST_F(FinvoiceWriterWindow, TheViewerButtonWritesTheRangeAndListsItInTheViewer)
{
    yksiTallennettuLasku();
    frmXmlFinvoice &w = avaa();
    w.txtTiedosto->setText(home + QStringLiteral("/f/lasku-**.xml"));
    w.txtEkaLsno->setText(QStringLiteral(" 5"));
    w.txtVikaLsno->setText(QStringLiteral("7"));
    // For the summary of the run, which is written before the viewer opens.
    kuittaa();
    // Filled in while the viewer is open and compared after it has closed, because the dialog can
    // be read only inside the handler.
    QString nimiAvoinna;
    QStringList listattu;
    hook::queueModal(
        [&](QDialog &d) {
            // While the viewer is open the file name box holds the name of the written file.
            // Further down the pattern with the stars is expected back in it.
            nimiAvoinna = w.txtTiedosto->text();
            // If the list is not found, the loop does nothing and the size check after the dialog
            // fails instead of the handler crashing here.
            auto *lista = d.findChild<QListWidget *>(QStringLiteral("lstLaskut"));
            for (int i = 0; lista && i < lista->count(); ++i)
                listattu << lista->item(i)->text();
            // The handler has to close the viewer itself, otherwise the click that opened it would
            // not come back.
            auto *poistu = d.findChild<QPushButton *>(QStringLiteral("cmdPoistu"));
            ASSERT_NE(poistu, nullptr);
            poistu->click();
        },
        QStringLiteral("frmFinvoiceKatselu"));
    w.cmdSelaimeen->click();
    viestit();
    const QString kirjoitettu = home + QStringLiteral("/f/lasku-5-7.xml");
    EXPECT_TRUE(QFile::exists(kirjoitettu));
    EXPECT_EQ(nimiAvoinna, kirjoitettu);
    ASSERT_EQ(listattu.size(), 1);
    EXPECT_TRUE(listattu[0].contains(QStringLiteral("124,00")));
    EXPECT_EQ(w.txtTiedosto->text(), home + QStringLiteral("/f/lasku-**.xml"));
    EXPECT_TRUE(w.cmdSelaimeen->isEnabled());
    EXPECT_EQ(hook::pendingAnswers(), 0);
    // A check that stops opens nothing.
    w.txtTiedosto->setText(QStringLiteral(" "));
    kuittaa();
    // Only an OK for the message is queued and no handler for a viewer. The message must be the
    // only box, as the name made of a blank stops the checks.
    w.cmdSelaimeen->click();
    EXPECT_EQ(viestit(), QStringList{"Syötä tiedoston polku ja nimi."});
}

TEST_F(FinvoiceWriterWindow, LinkButtonsFollowTheInstallationSettings)
{
    // Set before avaa(), because the load decides from the installation settings which link
    // buttons to show. Two addresses are given: three buttons have theirs and stay visible, while
    // the two without one are hidden.
    VareZevYht2::gJuurenPolku = root + u'/';
    kirjoita(root + QStringLiteral("/asennus.oma"),
             "Finvoicesivu = https://esimerkki.invalid/finvoice\r\nVerkkolaskuosoiteohje = https://esimerkki.invalid/ohje\r\n");
    frmXmlFinvoice &w = avaa();
    for (QPushButton *p : {w.cmdPankkiyhdistyksenNettisivu, w.cmdTeknisetKuvaukset, w.cmdXslDtdXsdLinkitNettiselaimeen})
        EXPECT_FALSE(p->isHidden()) << p->objectName().toStdString();
    EXPECT_TRUE(w.cmdAvaaTeappsFinvoiceKorrelaatiotaulukko->isHidden());
    EXPECT_TRUE(w.cmdTzFinvoiceNettisivu->isHidden());
    platform::shell::ShellRecorder kuori;
    w.cmdTeknisetKuvaukset->click();
    w.lblApixMuuntoOhje_Click();
    // The addresses come in the order of the clicks: the technical descriptions button opens
    // Finvoicesivu, and the label opens Verkkolaskuosoiteohje.
    EXPECT_EQ(kuori.opened, QStringList({"https://esimerkki.invalid/finvoice", "https://esimerkki.invalid/ohje"}));
}

TEST_F(FinvoiceWriterWindow, BillerSettingsKeepTheirFileAndMarkLongSubjects)
{
    {
        // The first dialog lives in a block of its own, so the second one below can get its values
        // only from the file.
        frmFinvoiceLaskuttajatiedot d;
        EXPECT_EQ(d.txtPaymentInstructionIdentifier->text(), QStringLiteral("1"));
        EXPECT_EQ(d.txtCountryName->text(), QStringLiteral("Suomi"));
        // The colour before anything is too long, kept for checking that the label really goes
        // back to it.
        const QColor normaali = d.lblMax35->palette().color(QPalette::Window);
        auto punainen = [](const QWidget *w, QPalette::ColorRole rooli) { return w->palette().color(rooli) == Qt::red; };
        // 36 characters is one over the limit and 35 is the longest that is accepted. Each box is
        // marked by its own length, but the label stays red as long as one of them is too long.
        d.txtSellerInvoiceTypeTextSV->setText(QString(36, u'a'));
        d.txtSellerInvoiceTypeTextEN->setText(QString(36, u'b'));
        EXPECT_TRUE(punainen(d.txtSellerInvoiceTypeTextSV, QPalette::Base));
        EXPECT_FALSE(punainen(d.txtSellerInvoiceTypeText, QPalette::Base));
        EXPECT_TRUE(punainen(d.lblMax35, QPalette::Window));
        d.txtSellerInvoiceTypeTextSV->setText(QString(35, u'a'));
        EXPECT_FALSE(punainen(d.txtSellerInvoiceTypeTextSV, QPalette::Base));
        EXPECT_EQ(d.txtSellerInvoiceTypeTextSV->palette().color(QPalette::Text), QColor(Qt::black));
        EXPECT_TRUE(punainen(d.lblMax35, QPalette::Window));  // the English one is still long
        d.txtSellerInvoiceTypeTextEN->setText(QString(35, u'b'));
        EXPECT_EQ(d.lblMax35->palette().color(QPalette::Window), normaali);
        d.txtInvoiceSenderAddress->setText(QStringLiteral("003712345678"));
        // Cancel must leave no file. The same dialog object is then used for OK, which writes the
        // values still in its boxes.
        d.cmdPeruuta->click();
        EXPECT_FALSE(QFile::exists(frmFinvoiceLaskuttajatiedot::asetustiedosto()));
        d.cmdOK->click();
    }
    frmFinvoiceLaskuttajatiedot d;
    EXPECT_EQ(d.txtInvoiceSenderAddress->text(), QStringLiteral("003712345678"));
    EXPECT_EQ(d.txtSellerInvoiceTypeTextEN->text(), QString(35, u'b'));
}

TEST_F(FinvoiceWriterWindow, PaidQuestionSetsTheAnswerOrKeepsIt)
{
    using FinvoiceYhteiset::gFinvoiceMaksetustaVastaus;
    // Pairs each button with the text it must leave in the global answer. The last row matters
    // after the loop too, because its answer is the one that closing the dialog must keep.
    const std::pair<QPushButton *frmFinvoiceMaksetusta::*, const char *> painikkeet[] = {
        {&frmFinvoiceMaksetusta::cmdKylla, "kyllä"},
        {&frmFinvoiceMaksetusta::cmdKyllaKaikkiin, "kyllä kaikkiin"},
        {&frmFinvoiceMaksetusta::cmdEi, "ei"},
        {&frmFinvoiceMaksetusta::cmdEiKaikkiin, "ei kaikkiin"},
    };
    for (const auto &[painike, vastaus] : painikkeet) {
        // Cleared each round, so the answer of the button before cannot pass for this one.
        gFinvoiceMaksetustaVastaus.clear();
        frmFinvoiceMaksetusta d;
        // Queued before showModal(), which does not come back until a button has closed the
        // dialog.
        hook::queueModal<frmFinvoiceMaksetusta>([&](frmFinvoiceMaksetusta &k) { (k.*painike)->click(); });
        showModal(d);
        EXPECT_EQ(gFinvoiceMaksetustaVastaus, QString::fromUtf8(vastaus));
    }
    frmFinvoiceMaksetusta d;
    d.show();
    EXPECT_EQ(d.focusWidget(), d.cmdEi);
    // Closing without a button leaves the answer as it was, "ei kaikkiin" from the last round
    // above.
    d.close();
    EXPECT_EQ(gFinvoiceMaksetustaVastaus, QStringLiteral("ei kaikkiin"));
    // The answer is a global, so it is emptied for the tests that run after this one.
    gFinvoiceMaksetustaVastaus.clear();
}

TEST_F(FinvoiceWriterWindow, RunFromTheWindowKeepsItsSettingsFirst)
{
    frmXmlFinvoice &w = avaa();
    w.txtTiedosto->setText(home + QStringLiteral("/f/lasku-**.xml"));
    // TallennaFinvoicet() is called directly here, past tarkistukset(), which would otherwise have
    // made the folder.
    QDir().mkpath(home + QStringLiteral("/f"));
    w.txtEkaLsno->setText(QStringLiteral("50"));
    w.txtVikaLsno->setText(QStringLiteral("51"));
    w.txtSellerAccountIBAN[3]->setText(QStringLiteral("FI42 5000 1510 0000 23"));
    w.txtfspid->setText(QStringLiteral("0037 1234 5678"));
    kuittaa();  // the summary of a run that found nothing
    // The argument is the number of the button: 1 as "&Testaa", which leaves the window open.
    w.TallennaFinvoicet(1);
    // The blanks are gone from the boxes themselves, and the settings file has the id without them
    // too. The clean-up is therefore done before the settings are kept.
    EXPECT_EQ(w.txtSellerAccountIBAN[3]->text(), QStringLiteral("FI4250001510000023"));
    EXPECT_EQ(w.txtfspid->text(), QStringLiteral("003712345678"));
    EXPECT_TRUE(lue(asetukset()).contains("txtfspid = 003712345678"));
    // The file is written even though the range 50–51 matches no invoice.
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/f/lasku-50-51.xml")));
    EXPECT_FALSE(w.suljettu());
    const FinvoiceYhteiset::Ajoasetukset a = w.ajonAsetukset();
    // All six accounts and four names are passed on, blank ones included, so a position in the
    // list still tells which box it came from.
    EXPECT_EQ(a.osapuolet.tilit.size(), 6);
    EXPECT_EQ(a.osapuolet.nimet.size(), 4);
    EXPECT_EQ(a.osapuolet.versio, FinvoiceYhteiset::FinvoiceVersio::V201);
    EXPECT_EQ(a.lahetys, FinvoiceYhteiset::Lahetys::EiLaheteta);
}

TEST_F(FinvoiceWriterWindow, TestaaNeitherClosesNorSendsOkClosesAndSends)
{
    ohjelmat(false, true);
    frmXmlFinvoice &w = avaa();
    w.txtTiedosto->setText(home + QStringLiteral("/f/lasku-**.xml"));
    QDir().mkpath(home + QStringLiteral("/f"));
    w.txtEkaLsno->setText(QStringLiteral("50"));
    w.txtVikaLsno->setText(QStringLiteral("51"));
    w.txtfipid->setText(QStringLiteral("OKOYFIHH"));
    w.optMonipankki->setChecked(true);
    kuittaa();
    w.TallennaFinvoicet(1);  // a send dialog here would find no queued answer
    EXPECT_FALSE(w.suljettu());
    viestit();

    QString tarjottu;
    // The handler is queued only now, after the run with 1. The run with 0 must open the dialog
    // for sending, and the handler notes what it offers and cancels it.
    hook::queueModal<frmMonipankkiLahetaYksiYritys>([&](frmMonipankkiLahetaYksiYritys &d) {
        tarjottu = d.lblLahetettava->text();
        d.cmdPeruuta->click();
    });
    kuittaa();
    w.TallennaFinvoicet(0);
    EXPECT_TRUE(w.suljettu());
    // The dialog is offered the file that was written, with the range 50-51 in place of the stars.
    EXPECT_EQ(tarjottu, QStringLiteral("Lähetettävä tiedosto: ") + home + QStringLiteral("/f/lasku-50-51.xml"));
}

TEST_F(FinvoiceWriterWindow, ContentControlsBecomeTheBodySettings)
{
    using namespace FinvoiceYhteiset;
    frmXmlFinvoice &w = avaa();
    // Chosen here without its check box, so the first reading of the settings must leave the
    // agreement empty. The tick at the end of the test brings the same choice in.
    w.cboAgreementIdentifier->setCurrentIndex(w.cboAgreementIdentifier->findText(QStringLiteral("Lisätieto2")));
    w.optTAlaskukohtainenKylla->setChecked(true);
    w.cboTAylaosanKentasta->setCurrentIndex(w.cboTAylaosanKentasta->findText(QStringLiteral("Lisätieto3")));
    w.optRowIdentifierKentasta->setChecked(true);
    w.cboRowIdentifierKentasta->setCurrentIndex(w.cboRowIdentifierKentasta->findText(QStringLiteral("Viitteenne")));
    w.optRowDeliveryDateRyhma->setChecked(true);
    w.optTyomaanumeroRivikohtainenKentasta->setChecked(true);
    // Position 7 is "Nimikkeen lopussa" and position 6, two lines down, is "Nimikkeen alussa".
    // These lists pass on the position, while the header-field lists pass on the name of the
    // field.
    w.cboTyomaanumeroRivikohtainenKentasta->setCurrentIndex(7);
    w.optEANCodeKentasta->setChecked(true);
    w.CboEANCodeKentasta->setCurrentIndex(6);
    w.optArticleIdentifierTuotekortistosta->setChecked(true);
    w.cboArticleIdentifierTuotekortinKentasta->setCurrentIndex(w.cboArticleIdentifierTuotekortinKentasta->findText("Nimike2"));
    w.chkSpecificationFreeText[3]->setChecked(true);
    w.txtSpecificationFreeText[3]->setText(QStringLiteral("Erittely"));
    w.chkSpecificationFreeText[4]->setChecked(true);  // checked without a text: left out

    Runkoasetukset a = w.runkoasetukset(FinvoiceVersio::V30);
    // The agreement needs its own check box.
    EXPECT_EQ(a.agreementIdentifier, QString());
    EXPECT_EQ(a.tyomaaAvain, QStringLiteral("Lisätieto3"));
    EXPECT_EQ(a.nimi, QStringLiteral("Testiyritys Oy"));
    EXPECT_EQ(a.rivit.rowIdentifier, Konteksti::Kentta);
    EXPECT_EQ(a.rivit.rowIdentifierKentta, QStringLiteral("Viitteenne"));
    EXPECT_EQ(a.rivit.deliveryDate, Konteksti::Ryhma);
    EXPECT_EQ(a.rivit.tyomaanumero, Konteksti::Kentta);
    EXPECT_EQ(a.rivit.tyomaanumeroKentta, 7);
    EXPECT_EQ(a.rivit.ean, Riviasetukset::Lahde::Kentasta);
    EXPECT_EQ(a.rivit.eanKentta, 6);
    EXPECT_EQ(a.rivit.articleIdentifier, Riviasetukset::Tuotekoodi::Tuotekortista);
    EXPECT_EQ(a.rivit.articleIdentifierTuotekentta, QStringLiteral("Nimike2"));
    // Only the third text is there. The fourth box is ticked but has no text, and it must not
    // leave an empty entry in the list.
    EXPECT_EQ(a.rivit.erittelyt, QStringList{"Erittely"});
    // The file name comes from TUOTTEET in the company's basic settings and gets the company
    // folder in front of it.
    EXPECT_EQ(a.rivit.tuoterekisteri, company + QStringLiteral("tuotteet.wtk"));
    w.chkAgreementIdentifier->setChecked(true);
    EXPECT_EQ(w.runkoasetukset(FinvoiceVersio::V30).agreementIdentifier, QStringLiteral("Lisätieto2"));
}
