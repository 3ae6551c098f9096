#include "app/demo/demo_invoices.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "documents/screen/array_screen.h"
#include "documents/screen/customer_on_document.h"
#include "documents/saving/document_numbers.h"
#include "documents/screen/entry_document.h"
#include "documents/document/entry_rounding.h"
#include "documents/screen/reference_number.h"
#include "documents/saving/save_document.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "orders/order_save.h"
#include "platform/dao/Database.h"
#include "documents/counters/product_counters.h"

#include <QByteArray>
#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <functional>

namespace luoyritys {

namespace {

struct Esittelyrivi {
    const char *numero, *nimike;
    double maara, ahinta;
    double alv = 25.5;
};

// The customer's name and address come from the customer register by the number. The seller goes
// into Viitteemme, a unit's identifier (a car's registration) into Viitteenne; an invoice discount in per cent is taken off the rows' total as invoice entry
// does. A credit note names the invoice it credits (by its place among the saved invoices): a
// heading row as invoice entry writes it, then its rows with negative quantities.
struct Esittelylasku {
    const char *asno, *pvm;
    QList<Esittelyrivi> rivit;
    const char *myyja = "";
    double aleProsentti = 0;
    int hyvitettava = -1;
    const char *viitteenne = "";  // the customer's reference: here the identifier of one unit
};

QString raha(double x)
{
    return LsLaskunSyotto::rahaTekstina(x);
}

// The document of the demo on the entry screen's arrays (the kind's number first), saved by `tallenna`.
bool tallennaEsittelyasiakirja(const Esittelylasku &l, const QString &laji, const QString &asiakkaat,
                               const std::function<bool()> &tallenna, const QHash<QString, QString> &ryhmat = {},
                               const QString &hyvitysteksti = {})
{
    using namespace LsGlobaalit;
    resetEntryDocument();
    resetEntryGlobals();
    gNykyinenVaihe = laji;
    LsLaskunSyotto::Taulukkoruutu ruutu;
    ruutu.asnoArvo = QString::fromUtf8(l.asno);
    LsTiedosto::AsetaNumeroLajille(laji);
    const QDate pvm = QDate::fromString(QString::fromUtf8(l.pvm), QStringLiteral("d.M.yyyy"));
    UserDataOts1(1, 1) = QString::fromUtf8(l.pvm);
    UserDataOts1(2, 1) = QStringLiteral("14 pv netto");
    UserDataOts1(3, 1) = pvm.addDays(14).toString(QStringLiteral("d.M.yyyy"));
    UserDataOts1(5, 1) = QStringLiteral("8 vrk");
    UserDataOts1(6, 1) = QStringLiteral("11,5");
    if (*l.viitteenne)
        UserDataOts2(0, 1) = QString::fromUtf8(l.viitteenne);
    if (*l.myyja)
        UserDataOts2(1, 1) = QString::fromUtf8(l.myyja);
    if (!asiakkaat.isEmpty()) {
        auto kortisto = platform::dao::Database::open(asiakkaat);
        auto asiakas = kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ?"),
                                              platform::dao::dbOpenSnapshot, {ruutu.asnoArvo});
        if (!asiakas.Eof())
            LsLaskunSyotto::osoitteeseen(UserDataLaskOs, asiakas, true);
    }
    // The reference as invoice entry forms it from the company's pattern.
    LsLaskunSyotto::MuodostaViitenumero(ruutu);
    double summa = 0;
    int n = 0;
    if (!hyvitysteksti.isEmpty())
        ruutu.lisaaRivi({QVariant(), QVariant(), hyvitysteksti, 0.0, QVariant(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                         QVariant(), QString::number(++n)});
    for (const Esittelyrivi &r : l.rivit) {
        const double netto = LsLaskunSyotto::KaksDes(r.maara * r.ahinta);
        const double alv = LsLaskunSyotto::KaksDes(netto * r.alv / 100);
        summa += netto + alv;
        // The row carries the product's group from the register, as invoice entry fills it.
        const QString ryhma = ryhmat.value(QString::fromUtf8(r.numero));
        ruutu.lisaaRivi({QString::fromUtf8(r.numero), ryhma.isEmpty() ? QVariant() : QVariant(ryhma),
                         QString::fromUtf8(r.nimike), r.maara, QStringLiteral("kpl"), r.ahinta, netto, 0.0, 0.0, netto,
                         r.alv, alv, netto + alv, QVariant(), QString::number(++n)});
    }
    summa = LsLaskunSyotto::KaksDes(summa);
    const double ale = LsLaskunSyotto::KaksDes(summa * l.aleProsentti / 100);
    LsGlobaalit::gLaskunAleProsentti = l.aleProsentti;
    UserDataSummat(0, 1) = raha(summa);
    if (l.aleProsentti != 0) {
        UserDataSummat(1, 1) = LsLaskunSyotto::prosenttiTekstina(l.aleProsentti);
        UserDataSummat(3, 1) = raha(summa - ale);
    }
    UserDataSummat(2, 1) = raha(ale);
    UserDataSummat(5, 1) = raha(summa - ale);
    return tallenna();
}

// One invoice dated today (`pvm`, "d.m.yyyy"), due in 14 days: open in the ledger and not yet
// overdue. Its row names no product, so no counter of the product register moves.
Esittelylasku tamanPaivanLasku(const QByteArray &pvm)
{
    return {"1007", pvm.constData(), {{"", "Ylläpitopalvelu", 1, 95}}};
}

// The product groups of the product register by product number.
QHash<QString, QString> tuoteryhmat(const QString &tuotteet)
{
    QHash<QString, QString> ryhmat;
    if (tuotteet.isEmpty() || !QFileInfo::exists(tuotteet))
        return ryhmat;
    auto kortisto = platform::dao::Database::open(tuotteet);
    auto rs = kortisto.OpenRecordset(QStringLiteral("SELECT Tuotenumero, Tuoteryhmä FROM Tuotteet"),
                                     platform::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        ryhmat.insert(rs.Fields[0].Value().toString(), rs.Fields[1].Value().toString());
    return ryhmat;
}

}  // namespace

bool luoEsittelylaskut(const QString &tietokanta)
{
    return VareZevYht2::trap({3, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelylaskut")}, {}, false, [&] {
        using namespace LsGlobaalit;
        const QList<Esittelylasku> laskut = {
            {"1007", "2.1.2025", {{"100", "Konsultointi", 4, 80}, {"200", "Matkakulut", 1, 45.5}}},
            {"1008", "15.1.2025", {{"300", "Ohjelmistolisenssi", 2, 120}}},
            {"1007", "3.2.2025", {{"100", "Konsultointi", 2.5, 80}, {"400", "Koulutuspäivä", 1, 600}}},
            // One page of the shipped layout: two VAT rates and the bank barcode.
            {"1008", "10.3.2025",
             {{"100", "Konsultointi", 3, 80},
              {"200", "Matkakulut", 1, 45.5},
              {"300", "Ohjelmistolisenssi", 1, 120},
              {"400", "Koulutuspäivä", 1, 600},
              {"500", "Laskutuksen käsikirja", 2, 39, 13.5},
              {"510", "Kahvitarjoilu", 12, 3.5, 13.5},
              {"520", "Lounas", 10, 12.9, 13.5},
              {"600", "Tukisopimus", 1, 95}},
             "Mikko Salo", 0, -1, "ABC-123"},
        };
        // Saved after today's invoice, so that the first five keep their numbers: the rest of the
        // demo month, with an invoice discount of 10 % and a credit note of two lunches of the
        // fourth invoice, by the two sellers of the month. The fourth invoice and its credit note are for
// one unit, whose identifier the customer gives as Viitteenne.
        const QList<Esittelylasku> maaliskuu = {
            {"1007", "17.3.2025", {{"100", "Konsultointi", 4, 80}, {"500", "Laskutuksen käsikirja", 4, 39, 13.5}},
             "Anna Laine", 10},
            {"1008", "24.3.2025", {{"520", "Lounas", -2, 12.9, 13.5}}, "Mikko Salo", 0, 3, "ABC-123"},
        };
        // The invoices bill the register's customers (whose counters then follow the invoices).
        const QString asiakkaat = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));
        const QHash<QString, QString> ryhmat = tuoteryhmat(QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")));
        // The demo invoices move the product counters and write the stock-change log as a save in
        // the program does.
        const LsLaskunSyotto::Siirrot siirrot = Tilasto::laskunSiirrot();
        const QString kanta = QmvAloitus::gLaskutustietokanta;
        const QString istunto = QmvAloitus::gNykyinenIstunto;
        QmvAloitus::gLaskutustietokanta = tietokanta;
        if (QmvAloitus::gNykyinenIstunto.isEmpty())
            QmvAloitus::gNykyinenIstunto = QStringLiteral("1.1.2025 8:00:00");
        bool kaikki = true;
        QStringList numerot;
        const auto tallennaLasku = [&](const Esittelylasku &l) {
            const QString hyvitys = l.hyvitettava >= 0 && l.hyvitettava < numerot.size()
                                        ? QStringLiteral("Tämä on hyvityslasku laskuun no ") + numerot.at(l.hyvitettava)
                                        : QString();
            kaikki = tallennaEsittelyasiakirja(l, QStringLiteral("lasku"), asiakkaat,
                                               [&] {
                                                   const bool tallennettu = LsLaskunSyotto::TallennaLasku(siirrot);
                                                   numerot << UserDataOts1.arvo(0).trimmed();
                                                   return tallennettu;
                                               },
                                               ryhmat, hyvitys) &&
                     kaikki;
        };
        for (const Esittelylasku &l : laskut)
            tallennaLasku(l);
        const QByteArray tanaan = QDate::currentDate().toString(QStringLiteral("d.M.yyyy")).toUtf8();
        tallennaLasku(tamanPaivanLasku(tanaan));
        for (const Esittelylasku &l : maaliskuu)
            tallennaLasku(l);
        // Two orders and three delivery notes waiting to be invoiced.
        const QList<Esittelylasku> tilaukset = {
            {"1007", "20.3.2025", {{"600", "Tukisopimus", 1, 95}, {"520", "Lounas", 4, 12.9, 13.5}}},
            {"1008", "25.3.2025", {{"600", "Tukisopimus", 2, 95}}},
        };
        for (const Esittelylasku &l : tilaukset)
            kaikki = tallennaEsittelyasiakirja(l, QStringLiteral("tilaus"), asiakkaat,
                                               [&] { return Tilaus::TallennaTilaus(siirrot, Tilaus::Silmukka::SeuraavaVapaa); },
                                               ryhmat) &&
                     kaikki;
        const QList<Esittelylasku> lahetteet = {
            {"1007", "21.3.2025", {{"400", "Koulutuspäivä", 1, 600}}},
            {"1008", "26.3.2025", {{"510", "Kahvitarjoilu", 10, 3.5, 13.5}}},
            {"1007", "27.3.2025", {{"500", "Laskutuksen käsikirja", 3, 39, 13.5}, {"200", "Matkakulut", 1, 45.5}}},
        };
        for (const Esittelylasku &l : lahetteet)
            kaikki = tallennaEsittelyasiakirja(l, QStringLiteral("lähete"), asiakkaat,
                                               [&] { return Lahete::TallennaLahete(siirrot, Tilaus::Silmukka::SeuraavaVapaa); },
                                               ryhmat) &&
                     kaikki;
        resetEntryDocument();
        resetEntryGlobals();
        VareZevYht2::ignoreErrors([] { ALV::suljeRuudunErittely(); });
        QmvAloitus::gLaskutustietokanta = kanta;
        QmvAloitus::gNykyinenIstunto = istunto;
        return kaikki;
    });
}

}  // namespace luoyritys
