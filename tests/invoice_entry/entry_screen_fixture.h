/*
 * Runs the invoice arithmetic against a screen without widgets. A test puts its input into the
 * arrays of MuistiRuutu and into the row table, calls the code under test, and reads the results
 * back from the same places. That code reaches the object through the pointer registered with
 * asetaLaskuruutu, so it must stay registered while the arithmetic runs. Storing a value and
 * asking for a refresh are separate calls, and refreshes are only counted.
 */
#pragma once
// Fixture of the invoice-entry arithmetic's tests: a company folder with its basic settings, the
// entry screen kept in memory (header arrays, the row table in "trividb.tmp", the six panels) and
// the day fixed at 1.3.2025.
#include "company/company_fixture.h"

#include "foundation/dates.h"
#include "foundation/number_text.h"
#include "foundation/reference_numbers.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/entry_globals.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/text/codepages.h"

#include <QDate>
#include <QHash>
#include <initializer_list>
#include <utility>

// Values stored through the interface are returned as they are, without formatting or checks.
// Indexes go straight to the arrays: 0–8 for ots1, 0–2 for ots2, 0–5 for summat and 0–7 for ots4.
class MuistiRuutu : public LsLaskunSyotto::Laskuruutu {
public:
    QVariant ots1Arvot[9];
    // Has no setter among the overrides, so a test fills it directly.
    QVariant ots2Arvot[3];
    QVariant summatArvot[6];
    QString asnoArvo;
    QString toimAsnoArvo;
    bool kuittiArvo = false;
    bool eraAjoArvo = false;
    LsLaskunSyotto::Sarakesummat paneelit;
    // The counters start from zero in each test, because the framework builds a new fixture object
    // for every one.
    int ots1Paivityksia = 0;
    int summatPaivityksia = 0;
    int riviMuutoksia = 0;
    // Declared before rivit, so the recordset is destroyed before its database.
    platform::dao::Database db;
    platform::dao::Recordset rivit;

    QVariant ots1(int r) const override { return ots1Arvot[r]; }
    void asetaOts1(int r, const QVariant &a) override { ots1Arvot[r] = a; }
    QVariant ots2(int r) const override { return ots2Arvot[r]; }
    QVariant summat(int r) const override { return summatArvot[r]; }
    void asetaSummat(int r, const QVariant &a) override { summatArvot[r] = a; }
    void paivitaOts1() override { ++ots1Paivityksia; }
    void paivitaSummat() override { ++summatPaivityksia; }
    // The reference cell is row 4 of ots1, not a value of its own.
    QString viitesolu() override { return ots1Arvot[4].toString(); }
    QString asno() const override { return asnoArvo; }
    QString toimAsno() const override { return toimAsnoArvo; }
    bool kuitti() const override { return kuittiArvo; }
    // Handed out by reference: when the arithmetic moves to another row, kentta and luku read that
    // row too.
    platform::dao::Recordset &tuoterivit() override { return rivit; }
    void tuoteriviMuuttui() override { ++riviMuutoksia; }
    // Comes from the sums last given to naytaSarakesummat, so it follows the arithmetic and is not
    // set separately.
    QString loppusummaPaneeli() const override { return paneelit.brutto; }
    void naytaSarakesummat(const LsLaskunSyotto::Sarakesummat &s) override { paneelit = s; }
    bool eraAjo() const override { return eraAjoArvo; }

    QVariant ots4Arvot[8];
    QString otsikkoArvo;
    QString kortisto;
    bool alvNolla = false;
    int ots4Paivityksia = 0;
    int uudelleenAsetteluja = 0;
    QString otsikko() const override { return otsikkoArvo; }
    void asetaOtsikko(const QString &o) override { otsikkoArvo = o; }
    QVariant ots4(int r) const override { return ots4Arvot[r]; }
    void asetaOts4(int r, const QVariant &a) override { ots4Arvot[r] = a; }
    void paivitaOts4() override { ++ots4Paivityksia; }
    void tuoterivitUudelleen() override { ++uudelleenAsetteluja; }
    // The argument is ignored; every product gets the same register.
    QString valittuTuotekortisto(const QString &) const override { return kortisto; }
    bool asiakkaanAlvNolla() const override { return alvNolla; }
};

class EntryScreenFixture : public CompanyFixture {
protected:
    void SetUp() override
    {
        // The base goes first, as the settings file below is written to its company folder.
        CompanyFixture::SetUp();
        LsGlobaalit::resetEntryGlobals();
        LsGlobaalit::resetArithmeticGlobals();
        LsGlobaalit::gNykyinenVaihe = QStringLiteral("lasku");
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
        perustiedot({});
        // The row table must exist before it is opened on the next lines.
        LsLaskunSyotto::LuoTuoteriviApuTietokanta();
        ruutu.db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        ruutu.rivit = ruutu.db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"));
        ruutu.ots1Arvot[1] = QStringLiteral("1.3.2025");
        // Only a pointer is passed on, and the object belongs to this fixture. It is registered
        // last, when its rows are open.
        LsLaskunSyotto::asetaLaskuruutu(&ruutu);
    }

    void TearDown() override
    {
        // The pointer is withdrawn first, so that nothing reaches the screen while its recordset
        // and database are being closed.
        LsLaskunSyotto::asetaLaskuruutu(nullptr);
        ruutu.rivit.Close();
        ruutu.db.Close();
        VareZevYht2::asetaNykyhetki(QDateTime());
        LsGlobaalit::resetEntryGlobals();
        LsGlobaalit::resetArithmeticGlobals();
        CompanyFixture::TearDown();
    }

    // perus.oma with these keys over the defaults of the tests (VAT 24 %, unit "kpl", VAT in prices).
    void perustiedot(const QHash<QString, QString> &muutokset)
    {
        // Built anew on each call, so changes given to an earlier call are not carried over.
        QHash<QString, QString> arvot = {{"OLETUSALVKOODI", "24%"},      {"OLETUSYKSIKKÖKOODI", "kpl"},
                                         {"HINNOITTELUTAPA", "brutto"},  {"PENNINPYÖRISTYS", "e"},
                                         {"KUITINPYÖRISTYS", "5"},       {"VIITENUMEROKÄYTÖSSÄ", "kyllä"},
                                         {"VIITENUMERONMUODOSTUS", "BA"}, {"VIITEMUOTO", "FI"}};
        // A known key replaces its default and a new one is added. With OLETUSALVKOODI given as
        // "14%" the file has the line "OLETUSALVKOODI = 14%" and the other seven defaults.
        for (auto i = muutokset.begin(); i != muutokset.end(); ++i)
            arvot[i.key()] = i.value();
        QStringList rivit;
        // QHash has no fixed order, so the order of the lines in the file can vary.
        for (auto i = arvot.begin(); i != arvot.end(); ++i)
            rivit << i.key() + QStringLiteral(" = ") + i.value();
        tiedosto(QStringLiteral("perus.oma"), rivit);
    }

    // A settings or form values file of the company folder.
    void tiedosto(const QString &nimi, const QStringList &rivit)
    {
        // The keys contain letters such as Ö, so the encoding matters. The last line gets its line
        // end too.
        writeBytes(company + nimi, platform::text::encode(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                                          platform::text::Codec::Ansi));
    }

    // Adds a row to the row table and makes it the current one.
    void lisaaRivi(std::initializer_list<std::pair<int, QVariant>> arvot)
    {
        ruutu.rivit.AddNew();
        // Columns are given by their position in the table, not by name.
        for (const auto &[sarake, arvo] : arvot)
            ruutu.rivit.Fields[sarake] = arvo;
        ruutu.rivit.Update();
        // In DAO, Update does not leave the added record current; the bookmark moves to it, so
        // that kentta reads the new row.
        ruutu.rivit.setBookmark(ruutu.rivit.LastModified());
    }

    // A value of the current row.
    QVariant kentta(int sarake) const { return ruutu.rivit.Fields[sarake].Value(); }
    // Null and text that is not a number both give 0; use kentta where the difference matters.
    double luku(int sarake) const { return kentta(sarake).toDouble(); }

    MuistiRuutu ruutu;
};
