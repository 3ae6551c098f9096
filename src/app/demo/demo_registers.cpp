/*
 * Fills the demo company's customer and product registers with fixed rows from two tables in the
 * code. Each register is a database of its own, opened by path, and is filled only when its table
 * holds no rows. The rows are inserted with bound parameters, then a few are completed by updates
 * that find them by number, and the two steps share one transaction per register. Customers come
 * before products, and an error in either ends the call through the trap with false.
 */
#include "app/demo/demo_registers.h"

#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"

#include <QFileInfo>
#include <QVariantList>

namespace luoyritys {

namespace {

// One customer row as UTF-8 literals. An empty string means that the column is left NULL, and an
// `alennus` of 0 is stored as NULL too.
struct Asiakas {
    const char *numero, *nimi, *lisanimi, *osoite, *paikka, *puhelin, *sahkoposti, *maksuehto;
    double alennus;
    // `toimitusosoite` holds the number of another customer row, not an address: 1001 points to
    // 1002. `selite10` is stored as it is and also decides the country of the row.
    const char *toimitusosoite, *ryhma, *selite10, *muistio1;
};

// One product row. Unlike the customer's discount, the numbers here are stored also when they are
// 0, so a service gets a stock of 0 and not NULL.
struct Tuote {
    const char *numero, *ryhma, *nimike, *yksikko;
    double ostohinta, myyntihinta, myyntihinta2, myyntihinta3, alv, varastossa;
};

// A null pointer or an empty literal becomes a null QVariant, which is bound as NULL; other text
// is decoded as UTF-8, which names such as "Mäkinen" need.
QVariant teksti(const char *t)
{
    return t && *t ? QVariant(QString::fromUtf8(t)) : QVariant();
}

// The table name cannot be a bound parameter, so it is spliced into the statement. Count(*) gives
// one row also for an empty table, which is why Eof is not asked before reading N.
bool tyhja(platform::dao::Database &db, const QString &taulu)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM ") + db.TableDefs.splicedName(taulu),
                               platform::dao::dbOpenSnapshot);
    return rs.Fields["N"].Value().toInt() == 0;
}

void taytaAsiakkaat(const QString &polku)
{
    static const Asiakas asiakkaat[] = {
        {"1001", "Kaupan Kulma Oy", "Osto-osasto", "Kauppakatu 5", "00100 HELSINKI", "09 555 0101",
         "osto@kaupankulma.example", "1", 0, "1002", "", "", ""},
        {"1002", "Kaupan Kulma Oy", "Varasto", "Varastotie 12", "01510 VANTAA", "09 555 0102",
         "varasto@kaupankulma.example", "1", 0, "", "", "", ""},
        {"1003", "Rakennus Virtanen Ky", "", "Rakentajantie 3", "33100 TAMPERE", "03 555 0103",
         "toimisto@virtanenky.example", "3", 5, "", "", "", ""},
        {"1004", "Tukku-Lahtinen Oy", "Hankinnat", "Tukkutori 8", "20100 TURKU", "02 555 0104",
         "hankinnat@tukkulahtinen.example", "2", 0, "", "2", "", ""},
        {"1005", "Nordic Trade AB", "", "Storgatan 1", "111 22 STOCKHOLM", "+46 8 555 0105",
         "info@nordictrade.example", "3", 0, "", "", "alv0", ""},
        {"1006", "Maija Mäkinen", "", "Koivukuja 4 B 6", "40100 JYVÄSKYLÄ", "040 555 0106",
         "maija.makinen@posti.example", "2", 0, "", "", "",
         "Toimitus aina ovelle asti. Soita ennen tuloa."},
        // The customers of the demo invoices.
        {"1007", "Asiakas Oy", "", "Asiakaskatu 5", "00200 HELSINKI", "09 555 0107", "", "1", 0, "", "", "", ""},
        {"1008", "Toinen Tmi", "", "Kauppatie 2", "33100 TAMPERE", "03 555 0108", "", "1", 0, "", "", "", ""},
        // The e-mail and transfer-form runs' ways of invoicing.
        {"1009", "Verkkolasku Oy", "", "Verkkotie 1", "00500 HELSINKI", "09 555 0109", "laskut@verkkolasku.example",
         "1", 0, "", "", "", ""},
        {"1010", "Suoramaksu Ky", "", "Pankkikatu 7", "90100 OULU", "08 555 0110", "talous@suoramaksu.example", "1", 0,
         "", "", "", ""},
        // A direct-debit payer for the receiver proposals: its bank account in Laskutusosoite.
        {"1011", "Suoraveloitus Oy", "", "Tilitie 3", "15100 LAHTI", "03 555 0111", "", "1", 0, "", "", "", ""},
    };
    auto db = platform::dao::Database::open(polku);
    // A single existing row is enough to leave the register alone. The updates below choose rows
    // by numbers such as 1009, so without this check they could change a customer that the user
    // has entered.
    if (!tyhja(db, QStringLiteral("Asiakkaat")))
        return;
    // The inserts and the updates belong to one transaction: CommitTrans is reached only when
    // every statement has passed.
    db.BeginTrans();
    for (const Asiakas &a : asiakkaat) {
        // The 14 values follow the order of the column list, so a new column needs its name, its
        // question mark and its value at the same position. The country is derived from
        // `selite10`: customer 1005 with "alv0" gets "Ruotsi", the others "Suomi". The QByteArray
        // makes that comparison one of contents and not of pointers.
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Lisänimi, Osoite, Paikka, Puhelin, Sähköposti, "
                                  "Maksuehto, Alennus, Toimitusosoite, Ryhmä, Selite10, Muistio1, Maa) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {teksti(a.numero), teksti(a.nimi), teksti(a.lisanimi), teksti(a.osoite), teksti(a.paikka),
                    teksti(a.puhelin), teksti(a.sahkoposti), teksti(a.maksuehto),
                    a.alennus != 0 ? QVariant(a.alennus) : QVariant(), teksti(a.toimitusosoite), teksti(a.ryhma),
                    teksti(a.selite10), teksti(a.muistio1),
                    QString::fromUtf8(QByteArray(a.selite10) == "alv0" ? "Ruotsi" : "Suomi")});
    }
    // These columns are not in the insert above, so the rows must exist before the updates run.
    // Koodirivi joins the e-invoice address and the intermediator with a plus sign.
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET eLaskuVaiSuoramaksu = 'e-lasku', "
                              "Koodirivi = '003712345678+OKOYFIHH' WHERE Numero = '1009'"));
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET eLaskuVaiSuoramaksu = 'suoramaksu' WHERE Numero = '1010'"));
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Laskutusosoite = '800012-70150' WHERE Numero = '1011'"));
    // The demo invoices' customers receive e-invoices: a business id and an address with its intermediator.
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET [Y-tunnus] = '2345678-0', "
                              "Koodirivi = '003723456780+OKOYFIHH' WHERE Numero = '1007'"));
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET [Y-tunnus] = '1122334-9', "
                              "Koodirivi = '003711223349+NDEAFIHH' WHERE Numero = '1008'"));
    db.CommitTrans();
}

void taytaTuotteet(const QString &polku)
{
    static const Tuote tuotteet[] = {
        {"100", "Työ", "Asennustyö", "h", 0, 58.00, 52.00, 48.00, 25.5, 0},
        {"101", "Työ", "Suunnittelu", "h", 0, 75.00, 70.00, 65.00, 25.5, 0},
        {"200", "Tarvikkeet", "Ruuvipakkaus 5x50", "pkt", 4.20, 9.90, 8.90, 7.90, 25.5, 120},
        {"201", "Tarvikkeet", "Kaapeli MMJ 3x1,5", "m", 0.45, 1.20, 1.05, 0.95, 25.5, 800},
        {"300", "Kirjat", "Asennusopas", "kpl", 18.00, 32.00, 30.00, 28.00, 13.5, 15},
        {"400", "Palvelut", "Huoltosopimus / kk", "kk", 0, 39.00, 35.00, 32.00, 25.5, 0},
        // The products of the demo invoices' later rows, with the purchase prices the margins need.
        {"500", "Kirjat", "Laskutuksen käsikirja", "kpl", 22.00, 39.00, 37.00, 35.00, 13.5, 25},
        {"510", "Tarjoilu", "Kahvitarjoilu", "hlö", 1.40, 3.50, 3.50, 3.50, 13.5, 0},
        {"520", "Tarjoilu", "Lounas", "hlö", 8.10, 12.90, 12.90, 12.90, 13.5, 0},
        {"600", "Palvelut", "Tukisopimus", "kk", 30.00, 95.00, 90.00, 85.00, 25.5, 0},
    };
    auto db = platform::dao::Database::open(polku);
    // The same rule as for the customers: a register with even one product is left as it is.
    if (!tyhja(db, QStringLiteral("Tuotteet")))
        return;
    db.BeginTrans();
    for (const Tuote &t : tuotteet) {
        // Ten columns and ten values in the same order. ALVkoodi receives the rate itself, such as
        // 25.5 or 13.5, and the stock column needs brackets because its name has a space.
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, Ostohinta, Myyntihinta, "
                                  "Myyntihinta2, Myyntihinta3, ALVkoodi, [Varastossa kpl]) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {teksti(t.numero), teksti(t.ryhma), teksti(t.nimike), teksti(t.yksikko), t.ostohinta, t.myyntihinta,
                    t.myyntihinta2, t.myyntihinta3, t.alv, t.varastossa});
    }
    // Reorder points, incoming quantities and shelves of the stocked goods: the guide is short.
    db.ExecuteEach(QStringLiteral("UPDATE Tuotteet SET [Tilauspiste kpl] = ?, [Tulossa kpl] = ?, Hyllypaikka = ? "
                                  "WHERE Tuotenumero = ?"),
                   {{100, 0, QStringLiteral("A1"), QStringLiteral("200")},
                    {500, 200, QStringLiteral("A2"), QStringLiteral("201")},
                    {20, 3, QStringLiteral("B2"), QStringLiteral("300")}});
    // The reorder points are committed with the products. Product 300 has 15 in stock and 3 on the
    // way, 18 against a reorder point of 20; product 200 has 120 against 100 and product 201 has
    // 800 against 500.
    db.CommitTrans();
}

}  // namespace

bool taytaEsittelykortistot(const QString &asiakkaat, const QString &tuotteet)
{
    // The third argument, false, is the answer when something inside throws. A failure in the
    // products does not undo the customers, whose transaction is already committed by then.
    return VareZevYht2::trap({3, QStringLiteral("luoyritys"), QStringLiteral("taytaEsittelykortistot")}, {}, false, [&] {
        if (!asiakkaat.isEmpty() && QFileInfo::exists(asiakkaat))
            taytaAsiakkaat(asiakkaat);
        if (!tuotteet.isEmpty() && QFileInfo::exists(tuotteet))
            taytaTuotteet(tuotteet);
        // True also when both paths were skipped or both registers already had rows, so it does
        // not tell that anything was added.
        return true;
    });
}

}  // namespace luoyritys
