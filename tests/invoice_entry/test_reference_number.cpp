// The reference number of the document on screen.
#include "invoice_entry/entry_screen_fixture.h"

#include "documents/saving/save_database.h"
#include "documents/screen/reference_number.h"
#include "foundation/reference_numbers.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/testhook.h"

using namespace LsLaskunSyotto;
namespace testhook = platform::forms::testhook;

namespace {

class ReferenceNumber : public EntryScreenFixture {
protected:
    QString viite() const { return ruutu.ots1Arvot[4].toString(); }
    void perus2(const char *etunollat)
    {
        tiedosto(QStringLiteral("perus2.oma"), {QStringLiteral("chkSailytaViitteenEtunollat = ") + etunollat});
    }
};

TEST_F(ReferenceNumber, BuiltFromThePatternWithTheCheckDigit)
{
    const struct {
        const char *kuvio;
        const char *muoto;
        const char *etunollat;
        const char *viite;
    } tapaukset[] = {
        {"BA", "FI", "0", "12340000567"},
        {"A", "FI", "0", "10566"},  // no customer number in the pattern
        {"A", "FI", "1", "10566"},  // a bank would read "0000563" as 563
        {"A", "RF", "0", "RF96 1056 6"},
        {"BA", "RF", "0", "RF38 1234 0000 567"},
        {"ba", "FI", "0", "12340000567"},
        {"9JCDE", "FI", "0", "910562503012"},  // "J" without a customer as "A"
        {"JxG", "FI", "0", "105675"},
    };
    ruutu.ots1Arvot[0] = QStringLiteral("56");
    ruutu.asnoArvo = QStringLiteral("1234");
    ruutu.ots2Arvot[0] = QStringLiteral("7");
    for (const auto &t : tapaukset) {
        perustiedot({{"VIITENUMERONMUODOSTUS", t.kuvio}, {"VIITEMUOTO", t.muoto}});
        perus2(t.etunollat);
        MuodostaViitenumero();
        EXPECT_EQ(viite(), QString::fromUtf8(t.viite)) << t.kuvio << " " << t.muoto;
    }
    EXPECT_GE(ruutu.ots1Paivityksia, 1);
}

// The banks take national references of 4 to 20 digits and read a leading zero away: a document
// without a customer has "10" before its number.
TEST_F(ReferenceNumber, InvoiceSevenWithoutACustomerGetsFourDigits)
{
    const struct {
        const char *asno;
        const char *muoto;
        const char *etunollat;
        const char *viite;
    } tapaukset[] = {
        {"", "FI", "0", "1070"},
        {"", "RF", "0", "RF20 1070"},
        {"", "FI", "1", "1070"},  // a bank reads "0000071" as 71
        {"1", "FI", "0", "10000074"},
    };
    ruutu.ots1Arvot[0] = QStringLiteral("7");
    for (const auto &t : tapaukset) {
        perustiedot({{"VIITEMUOTO", t.muoto}});
        perus2(t.etunollat);
        ruutu.asnoArvo = QString::fromUtf8(t.asno);
        MuodostaViitenumero();
        EXPECT_EQ(viite(), QString::fromUtf8(t.viite)) << t.asno << " " << t.muoto;
        const QString kansallinen = SEPA::rf_FIviitteena(viite().remove(u' '));
        EXPECT_GE(kansallinen.size(), 4);
        EXPECT_TRUE(VareZevYhteinen::fe_OnkoViiteOK(kansallinen)) << kansallinen.toStdString();
    }
}

// Documents without a customer: every formed reference differs from the others, has four
// significant digits at least, no leading zero and a right check digit, under the pattern "A" and
// "J" alike, whether the company keeps leading zeros or not.
TEST_F(ReferenceNumber, DocumentsWithoutACustomerGetDifferentReferencesWithoutLeadingZeros)
{
    ruutu.asnoArvo.clear();
    for (const char *kuvio : {"A", "J"})
        for (const char *etunollat : {"0", "1"}) {
            SCOPED_TRACE(std::string(kuvio) + " " + etunollat);
            perustiedot({{"VIITENUMERONMUODOSTUS", kuvio}});
            perus2(etunollat);
            QStringList viitteet;
            for (const char *numero : {"1", "7", "56", "99", "100", "107", "1007"}) {
                ruutu.ots1Arvot[0] = QString::fromLatin1(numero);
                MuodostaViitenumero();
                const QString v = viite();
                EXPECT_GE(v.size(), 4) << numero;
                EXPECT_FALSE(v.startsWith(u'0')) << numero;
                EXPECT_TRUE(VareZevYhteinen::fe_OnkoViiteOK(v)) << v.toStdString();
                EXPECT_FALSE(viitteet.contains(v)) << v.toStdString();
                viitteet << v;
            }
            EXPECT_EQ(viitteet, QStringList({"1012", "1070", "10566", "10993", "101006", "101077", "1010073"}));
        }
}

// An invoice saved before customer-less references had their prefix holds the plain form of its
// number: old invoice 10123 has the reference of "10" + 123, old invoice 107 the padded "0001070" a
// bank reads as invoice 7's 1070. The newer document takes the next free
// prefix; the old invoice itself keeps its own. The look-up reads only the references it may meet,
// not those of the customers' invoices.
TEST_F(ReferenceNumber, AReferenceAnOlderInvoiceCarriesIsNotGivenAgain)
{
    const QString kanta = company + QStringLiteral("kausi.qas");
    ASSERT_TRUE(LuoSaveTietokanta(kanta));
    QmvAloitus::gLaskutustietokanta = kanta;
    const int asiakkaidenLaskuja = 200;
    {
        auto db = platform::dao::Database::open(kanta);
        for (const auto &[numero, viite] : {std::pair{"10123", "101239"}, std::pair{"11123", "RF54 1112 32"},
                                            std::pair{"107", "0001070"}})
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Viitenumero) VALUES (?, ?, ?)"),
                       {QString::fromLatin1(numero), QString::fromLatin1(numero), QString::fromLatin1(viite)});
        for (int n = 1000; n < 1000 + asiakkaidenLaskuja; ++n)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Viitenumero) VALUES (?, ?, ?)"),
                       {QString::number(n), QString::number(n), SEPA::kansallinenViite(QStringLiteral("123") + QString::number(n))});
    }
    ruutu.asnoArvo.clear();
    const struct {
        const char *numero;
        const char *viite;
    } tapaukset[] = {{"123", "121235"}, {"10123", "10101232"}, {"124", "101242"},
                     {"7", "1177"}};  // "0001070" is read as 1070 at the bank
    for (const auto &t : tapaukset) {
        ruutu.ots1Arvot[0] = QString::fromLatin1(t.numero);
        platform::dao::resetWorkCounters();
        MuodostaViitenumero();
        EXPECT_LT(platform::dao::workCounters().rowsRead, asiakkaidenLaskuja) << t.numero;
        EXPECT_EQ(viite(), QString::fromLatin1(t.viite)) << t.numero;
        EXPECT_TRUE(VareZevYhteinen::fe_OnkoViiteOK(viite())) << viite().toStdString();
    }
    QmvAloitus::gLaskutustietokanta.clear();
}

TEST_F(ReferenceNumber, ALetterInTheBaseEmptiesTheReference)
{
    for (const char *muoto : {"FI", "RF"}) {
        perustiedot({{"VIITEMUOTO", muoto}});
        ruutu.ots1Arvot[0] = QStringLiteral("56");
        ruutu.ots1Arvot[4] = QStringLiteral("vanha");
        ruutu.asnoArvo = QStringLiteral("12A4");
        testhook::queueMsgBoxAnswer(platform::forms::vbOK);
        MuodostaViitenumero();
        EXPECT_EQ(testhook::lastShown().text,
                  QStringLiteral("Niissä kentissä, joista viitenumero muodostuu saa olla vain numeroita. Poista "
                                 "mahdolliset välilyönnit, kirjaimet jne."));
        EXPECT_EQ(viite(), QString()) << muoto;
    }
}

TEST_F(ReferenceNumber, ATooLongBaseIsCutTo19Digits)
{
    perustiedot({{"VIITENUMERONMUODOSTUS", "BBBBB"}});
    ruutu.asnoArvo = QStringLiteral("12345");
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    MuodostaViitenumero();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Viitenumero liian pitkä. Lyhennä viitteen määritelmää "
                                                         "kohdassa Määritä|Perustiedot|Syöttötoiminnot"));
    EXPECT_EQ(viite().size(), 20);
    EXPECT_TRUE(viite().startsWith(QStringLiteral("1234512345123451234")));
    EXPECT_EQ(viite().right(1), SEPA::ViitteenTarkiste(QStringLiteral("1234512345123451234")));
}

TEST_F(ReferenceNumber, TheReferenceOnScreenIsKept)
{
    ruutu.ots1Arvot[0] = QStringLiteral("56");
    ruutu.asnoArvo = QStringLiteral("1234");

    // Not in use: the typed text stays, converted only in the RF form.
    perustiedot({{"VIITENUMEROKÄYTÖSSÄ", "ei"}});
    ruutu.ots1Arvot[4] = QStringLiteral("563");
    MuodostaViitenumero();
    EXPECT_EQ(viite(), QStringLiteral("563"));
    perustiedot({{"VIITENUMEROKÄYTÖSSÄ", "ei"}, {"VIITEMUOTO", "RF"}});
    MuodostaViitenumero();
    EXPECT_EQ(viite(), QStringLiteral("RF32 563"));
    MuodostaViitenumero();
    EXPECT_EQ(viite(), QStringLiteral("RF32 563"));

    // A stored document not changed since, and a re-print run.
    perustiedot({});
    ruutu.ots1Arvot[4] = QStringLiteral("12345672");
    LsGlobaalit::gDokumenttiLevylla = true;
    MuodostaViitenumero();
    EXPECT_EQ(viite(), QStringLiteral("12345672"));
    LsGlobaalit::gLaskuMuuttunut = true;
    MuodostaViitenumero();
    EXPECT_EQ(viite(), QStringLiteral("12340000567"));

    ruutu.ots1Arvot[4] = QStringLiteral("12345672");
    LsGlobaalit::gUudelleentulostus = true;
    MuodostaViitenumero();
    EXPECT_EQ(viite(), QStringLiteral("12345672"));
}

TEST_F(ReferenceNumber, AReceiptIsAlwaysBuiltAndItsKCountsAsZero)
{
    perustiedot({{"VIITENUMERONMUODOSTUS", "A"}, {"VIITENUMEROKÄYTÖSSÄ", "ei"}});
    ruutu.kuittiArvo = true;
    ruutu.ots1Arvot[0] = QStringLiteral("56K");
    ruutu.ots1Arvot[4] = QStringLiteral("vanha");
    MuodostaViitenumero();
    EXPECT_EQ(viite(), QStringLiteral("56K") + SEPA::ViitteenTarkiste(QStringLiteral("560")));
    EXPECT_EQ(viite(), QStringLiteral("56K7"));
}

TEST_F(ReferenceNumber, APatternWithTheDateNeedsADate)
{
    perustiedot({{"VIITENUMERONMUODOSTUS", "CDEA"}});
    ruutu.ots1Arvot[1] = QVariant();
    ruutu.ots1Arvot[4] = QStringLiteral("vanha");
    expectReport();
    MuodostaViitenumero();
    EXPECT_EQ(viite(), QStringLiteral("vanha"));
    EXPECT_TRUE(logText().contains(QStringLiteral("MuodostaViitenumero")));
}

}  // namespace
