/*
 * Builds the state a payment booking needs and reads back what it leaves behind. SetUp writes the
 * company's accounts and a counter file. A test then puts invoices in the ledger with lasku() and
 * passes payments to ehdota(), which fills the work table and makes the proposal in it. After
 * booking, rivit(), rekisteri() and laskuri() each read the stored result afresh from the database
 * or from disk.
 */
#pragma once
// Open invoices in the ledger, payments in the work table with their proposal made, and the
// booking's results read back.
#include "payment_file_fixture.h"

#include "bank_files/ktl_booking.h"
#include "bank_files/ktl_proposal.h"
#include "foundation/reference_numbers.h"
#include "company/ledger_settings.h"
#include "platform/text/textfiles.h"

class BookingFixture : public PaymentFileFixture {
protected:
    void SetUp() override
    {
        // The base goes first because it clears gKTLtiedosto, which is set below to the default
        // file name of tiedosto().
        PaymentFileFixture::SetUp();
        QmvAloitus::gNykyinenIstunto = QStringLiteral("6.3.2024 9:00:00");
        RsKTL::gKTLtiedosto = company + QStringLiteral("viite.ktl");
        QStringList rivit;
        // TILINUMERO0 is the account maksu() puts in its records: there 123456-785 is written
        // 12345600000785, the 785 padded to eight digits.
        for (const auto &[avain, arvo] : QList<std::pair<QString, QString>>{{"KASSA-ALETILI", "3050"},
                                                                             {"KORKOTILI", "7300"},
                                                                             {"MAKSUTILI", "1910"},
                                                                             {"TILINUMERO0", "123456-785"},
                                                                             {"KP-TILI0", "1920"}})
            rivit << RsTiedosto::rsRivi(avain, arvo);
        RsTiedosto::kirjoitaRsPerustiedot(rivit);
        platform::text::writeLines(company + QStringLiteral("suortosn.oma"), {QStringLiteral("120")});
    }
    static QString viite(const char *perus) { return SEPA::kansallinenViite(QString::fromLatin1(perus)); }
    // An open ('1') or partly paid ('2') invoice of customer 100.
    void lasku(const QString &tunniste, const QString &v, double avoinna, const QString &erapaiva = "31.3.2024",
               const QString &tila = "1", int numero = 0)
    {
        // The billed sum is fixed at 100, so a partly paid invoice has avoinna below that. A
        // numero of 0 leaves both the last payment number and its date null.
        rivi({{"Laskuntunniste", tunniste}, {"Reskontratunniste", tunniste}, {"Tila", tila}, {"Viitenumero", v},
              {"Laskunnumero", QStringLiteral("L") + tunniste}, {"Laskun pvm", "1.2.2024"}, {"Eräpäivä", erapaiva},
              {"Laskutettu mk", 100.0}, {"Avoinna mk", avoinna}, {"Asiakasnumero", "100"},
              {"Asiakkaan nimi", "Virtanen Matti"}, {"Asiakkaan osoite", "Kuja 1"},
              {"Viimeisin suoritus numero", numero ? QVariant(QString::number(numero)) : QVariant()},
              {"Viimeisin suorituspäivä", numero ? QVariant("1.3.2024") : QVariant()}});
    }
    // Payments of the file (archive ids A1, A2, … unless given) read into KTL and proposed.
    void ehdota(const QList<RsKTL::KTLtietue> &maksut, const RsKTL::KTLvalinnat &v = {})
    {
        // The order matters: luettu() recreates the work table, and the later steps work on its
        // rows. A failed ASSERT leaves only this helper, so the calling test runs on unless it
        // checks for a fatal failure.
        ASSERT_TRUE(luettu(tiedosto(maksut)));
        RsKTL::EriytaLoytymattomat();
        ASSERT_TRUE(RsKTL::KTLkirjausehdotus(v));
    }
    QList<RsKTL::KTLtietue> maksuina(const QList<std::pair<QString, double>> &viiteJaSumma)
    {
        QList<RsKTL::KTLtietue> t;
        // Rounding guards against binary fractions: 1.15 * 100 gives 114.99..., which truncation
        // would make 114 cents instead of 115. The size is taken before the append, so the first
        // payment is A1.
        for (const auto &[v, summa] : viiteJaSumma)
            t << maksu(v, qRound64(summa * 100), QStringLiteral("A%1").arg(t.size() + 1));
        return t;
    }
    // A field of every ledger row of the state, in table order.
    QStringList rivit(const QString &kentta, const QString &tila)
    {
        auto db = platform::dao::Database::open(database);
        // The field name goes in brackets because names such as "Avoinna mk" contain a space; the
        // state is bound as a parameter.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [") + kentta + QStringLiteral("] FROM Reskontra WHERE Tila = ?"),
                                   platform::dao::dbOpenSnapshot, {tila});
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }
    QStringList rekisteri(const QString &kentta = QStringLiteral("Arkistointitunnus"))
    {
        auto db = platform::dao::Database::open(database);
        // A missing table gives the same empty list as a table without rows.
        if (!db.TableDefs.Exists(QStringLiteral("KirjatutPankkitapahtumat")))
            return {};
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [") + kentta +
                                       QStringLiteral("] FROM KirjatutPankkitapahtumat ORDER BY rowid"),
                                   platform::dao::dbOpenSnapshot);
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString().trimmed();
        return t;
    }
    QStringList laskuri() { return platform::text::readLines(company + QStringLiteral("suortosn.oma")); }
    // Sets fields of one KTL row (by its place) as a review would have left them.
    void tarkastettu(int paikka, const QMap<QString, double> &arvot)
    {
        auto db = platform::dao::Database::open(RsKTL::gKTLapuDB);
        auto rs = db.OpenRecordset(QStringLiteral("KTL"), platform::dao::dbOpenDynaset);
        // Move counts from the current row, the first after opening, so paikka starts at zero.
        // Edit must come before the field writes, and Update stores them.
        rs.Move(paikka);
        rs.Edit();
        for (auto it = arvot.cbegin(); it != arvot.cend(); ++it)
            rs.Fields[it.key()] = it.value();
        rs.Update();
    }
};
