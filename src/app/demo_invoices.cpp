#include "app/demo_invoices.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "documents/screen/array_screen.h"
#include "documents/screen/customer_on_document.h"
#include "documents/saving/document_numbers.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_rounding.h"
#include "documents/screen/reference_number.h"
#include "documents/saving/save_document.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "orders/order_save.h"
#include "platform/dao/Database.h"
#include "documents/counters/product_counters.h"

#include <QByteArray>
#include <QDate>
#include <functional>

namespace luoyritys {

namespace {

struct Esittelyrivi {
    const char *numero, *nimike;
    double maara, ahinta;
    double alv = 25.5;
};

// The customer's name and address come from the customer register by the number.
struct Esittelylasku {
    const char *asno, *pvm;
    QList<Esittelyrivi> rivit;
};

QString raha(double x)
{
    return LsLaskunSyotto::rahaTekstina(x);
}

// The document of the demo on the entry screen's arrays (the kind's number first), saved by `tallenna`.
bool tallennaEsittelyasiakirja(const Esittelylasku &l, const QString &laji, const QString &asiakkaat,
                               const std::function<bool()> &tallenna)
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
    for (const Esittelyrivi &r : l.rivit) {
        const double netto = LsLaskunSyotto::KaksDes(r.maara * r.ahinta);
        const double alv = LsLaskunSyotto::KaksDes(netto * r.alv / 100);
        summa += netto + alv;
        ruutu.lisaaRivi({QString::fromUtf8(r.numero), QVariant(), QString::fromUtf8(r.nimike), r.maara,
                         QStringLiteral("kpl"), r.ahinta, netto, 0.0, 0.0, netto, r.alv, alv, netto + alv, QVariant(),
                         QString::number(++n)});
    }
    UserDataSummat(0, 1) = raha(summa);
    UserDataSummat(2, 1) = raha(0);
    UserDataSummat(5, 1) = raha(summa);
    return tallenna();
}

// One invoice dated today (`pvm`, "d.m.yyyy"), due in 14 days: open in the ledger and not yet
// overdue. Its row names no product, so no counter of the product register moves.
Esittelylasku tamanPaivanLasku(const QByteArray &pvm)
{
    return {"1007", pvm.constData(), {{"", "Ylläpitopalvelu", 1, 95}}};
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
              {"600", "Tukisopimus", 1, 95}}},
        };
        // The invoices bill the register's customers (whose counters then follow the invoices).
        const QString asiakkaat = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));
        // The demo invoices move the product counters and write the stock-change log as a save in
        // the program does, also when nothing has set the save up yet (the demo data tool).
        Tilasto::asennaTallennukseen();
        const QString kanta = QmvAloitus::gLaskutustietokanta;
        const QString istunto = QmvAloitus::gNykyinenIstunto;
        QmvAloitus::gLaskutustietokanta = tietokanta;
        if (QmvAloitus::gNykyinenIstunto.isEmpty())
            QmvAloitus::gNykyinenIstunto = QStringLiteral("1.1.2025 8:00:00");
        bool kaikki = true;
        for (const Esittelylasku &l : laskut)
            kaikki = tallennaEsittelyasiakirja(l, QStringLiteral("lasku"), asiakkaat,
                                               [] { return LsLaskunSyotto::TallennaLasku(); }) &&
                     kaikki;
        const QByteArray tanaan = QDate::currentDate().toString(QStringLiteral("d.M.yyyy")).toUtf8();
        kaikki = tallennaEsittelyasiakirja(tamanPaivanLasku(tanaan), QStringLiteral("lasku"), asiakkaat,
                                           [] { return LsLaskunSyotto::TallennaLasku(); }) &&
                 kaikki;
        // Two orders and three delivery notes waiting to be invoiced.
        const QList<Esittelylasku> tilaukset = {
            {"1007", "20.3.2025", {{"600", "Tukisopimus", 1, 95}, {"520", "Lounas", 4, 12.9, 13.5}}},
            {"1008", "25.3.2025", {{"600", "Tukisopimus", 2, 95}}},
        };
        for (const Esittelylasku &l : tilaukset)
            kaikki = tallennaEsittelyasiakirja(l, QStringLiteral("tilaus"), asiakkaat,
                                               [] { return Tilaus::TallennaTilaus(Tilaus::Silmukka::SeuraavaVapaa); }) &&
                     kaikki;
        const QList<Esittelylasku> lahetteet = {
            {"1007", "21.3.2025", {{"400", "Koulutuspäivä", 1, 600}}},
            {"1008", "26.3.2025", {{"510", "Kahvitarjoilu", 10, 3.5, 13.5}}},
            {"1007", "27.3.2025", {{"500", "Laskutuksen käsikirja", 3, 39, 13.5}, {"200", "Matkakulut", 1, 45.5}}},
        };
        for (const Esittelylasku &l : lahetteet)
            kaikki = tallennaEsittelyasiakirja(l, QStringLiteral("lähete"), asiakkaat,
                                               [] { return Lahete::TallennaLahete(Tilaus::Silmukka::SeuraavaVapaa); }) &&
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
