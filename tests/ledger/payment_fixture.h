#pragma once
// A ledger with open invoices, credit notes and advances of one customer, and payments as the
// payment dialog gives them.
#include "ledger_fixture.h"

#include "foundation/session_globals.h"
#include "documents/ledger_rows/ledger_amounts.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "ledger/payment_entry.h"

#include <QFile>
#include <QMap>

class PaymentFixture : public LedgerBookingFixture {
protected:
    static RsSuoritus::Raha e(double x) { return RsSuoritus::Raha::luvusta(x); }
    // An advance payment ("7") of `summa` of customer 100.
    void ennakko(const QString &reskontratunniste, double summa)
    {
        rivi({{"Laskuntunniste", "0"}, {"Reskontratunniste", reskontratunniste}, {"Tila", "7"},
              {"Asiakasnumero", "100"}, {"Laskunnumero", "ENSU"}, {"Laskun pvm", "1.3.2026"},
              {"Avoinna mk", -summa}, {"Vapaa teksti", QString::number(-summa)}});
    }
    // The payment dialog's payment of `summa` on the row, split as the dialog proposes.
    RsSuoritus::Maksu maksu(const QString &reskontratunniste, double summa,
                            const QString &paiva = QStringLiteral("10.3.2026"))
    {
        return maksu(*RsSuoritus::lueKirjattava(reskontratunniste), summa, paiva);
    }
    RsSuoritus::Maksu maksu(const RsSuoritus::Kirjattava &rivi, double summa,
                            const QString &paiva = QStringLiteral("10.3.2026"))
    {
        RsSuoritus::Maksu m;
        m.rivi = rivi;
        m.maksu = e(summa);
        m.paiva = paiva;
        m.maksutili = QStringLiteral("1910");
        m.tositeEhdotus = m.tositenumero = QStringLiteral("1");
        m.jako = RsSuoritus::jaa(m.rivi, m.maksu, paiva);
        m.kassaAleTili = QStringLiteral("8500");
        m.korkotili = QStringLiteral("9160");
        return m;
    }
    // The counter row as the offset list shows it.
    RsSuoritus::Vastarivi vasta(const QString &reskontratunniste, RsSuoritus::Vastalaji laji)
    {
        return vasta(*RsSuoritus::lueKirjattava(reskontratunniste), laji);
    }
    static RsSuoritus::Vastarivi vasta(const RsSuoritus::Kirjattava &k, RsSuoritus::Vastalaji laji)
    {
        return {laji, k.reskontratunniste, k.tila, k.laskunnumero, k.avoinna, false, {}};
    }
    // "state:open" of the rows of the condition, by id.
    QStringList tilat(const QString &ehto, const QVariantList &arvot = {})
    {
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Tila, [Avoinna mk] FROM Reskontra WHERE ") + ehto +
                                       QStringLiteral(" ORDER BY Val(Reskontratunniste)"),
                                   platform::dao::dbOpenSnapshot, arvot);
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString() + u':' + RsSuoritus::Raha::arvosta(rs.Fields[1].Value()).teksti();
        return t;
    }
    // An invoice's open amount is what was billed less the principal and discounts of its payment
    // rows, each invoice has one current row, and each advance's used and available parts add up.
    void tarkistaEhjyys(const QMap<QString, double> &laskutettu, double ennakot)
    {
        auto db = platform::dao::Database::open(database);
        EXPECT_TRUE(RsRivit::tarkistaRivit(db).isEmpty());
        for (auto it = laskutettu.cbegin(); it != laskutettu.cend(); ++it) {
            auto rs = db.OpenRecordset("SELECT Tila, [Avoinna mk], [Suoritusta mk], [Kassa-alea mk] FROM Reskontra "
                                       "WHERE Laskuntunniste = ?",
                                       platform::dao::dbOpenSnapshot, {it.key()});
            RsSuoritus::Raha maksettu, avoinna;
            int nykyisia = 0;
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString tila = rs.Fields[0].Value().toString();
                if (tila != "4") {
                    ++nykyisia;
                    avoinna = RsSuoritus::Raha::arvosta(rs.Fields[1].Value());
                }
                if (tila == "2" || tila == "3" || tila == "4")
                    maksettu += RsSuoritus::Raha::arvosta(rs.Fields[2].Value()) + RsSuoritus::Raha::arvosta(rs.Fields[3].Value());
            }
            EXPECT_EQ(nykyisia, 1) << it.key().toStdString();
            EXPECT_EQ(avoinna, e(it.value()) - maksettu) << it.key().toStdString();
        }
        // What the advances were made with: the first rows' texts; what is left of them: "7" rows, and
        // what was used: the invoices paid with "Kirjattu ensulla".
        auto rs = db.OpenRecordset("SELECT SUM([Avoinna mk]) FROM Reskontra WHERE Tila = '7'", platform::dao::dbOpenSnapshot);
        const RsSuoritus::Raha kaytettavissa = -RsSuoritus::Raha::arvosta(rs.Fields[0].Value());
        auto k = db.OpenRecordset("SELECT [Vapaa teksti] FROM Reskontra WHERE [Vapaa teksti] LIKE 'Kirjattu ensulla *'",
                                  platform::dao::dbOpenSnapshot);
        RsSuoritus::Raha kaytetty;
        for (; !k.Eof(); k.MoveNext())
            kaytetty += RsYleiset::ennakonSumma(k.Fields[0].Value().toString().mid(17));
        auto uudet = db.OpenRecordset("SELECT SUM([Viimeisin suoritus mk] - [Suoritusta mk]) FROM Reskontra WHERE "
                                      "Laskunnumero <> 'ENSU' AND (Tila = '2' OR Tila = '3' OR Tila = '4') AND "
                                      "'' & [Vapaa teksti] NOT LIKE 'Kirjattu ensulla *' AND [Viimeisin suoritus mk] > 0",
                                      platform::dao::dbOpenSnapshot);
        EXPECT_EQ(kaytettavissa + kaytetty, e(ennakot) + RsSuoritus::Raha::arvosta(uudet.Fields[0].Value()));
    }
    QString laskuri() const
    {
        QFile f(company + QStringLiteral("suortosn.oma"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
    }
};
