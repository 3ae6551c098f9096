#include "app/demo/demo_company.h"

#include "app/creation/create_company.h"
#include "app/demo/demo_bank_file.h"
#include "app/demo/demo_camt054.h"
#include "app/demo/demo_chart.h"
#include "app/demo/demo_finvoice.h"
#include "app/demo/demo_handoff.h"
#include "app/demo/demo_import_files.h"
#include "app/demo/demo_purchase_ledger.h"
#include "app/demo/demo_receiver_info.h"
#include "app/demo/demo_invoices.h"
#include "app/demo/demo_payments.h"
#include "app/demo/demo_registers.h"
#include "app/access/startup_password.h"
#include "foundation/settings_files.h"
#include "foundation/session_globals.h"
#include "company/vat_rates.h"
#include "foundation/bank_accounts.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "company/register_paths.h"
#include "documents/saving/save_database.h"
#include "platform/text/textfiles.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace luoyritys {

bool luoEsittelyaineisto(const QString &dataRoot)
{
    QString juuri = dataRoot;
    if (!juuri.endsWith(u'/'))
        juuri.append(u'/');
    if (QFileInfo::exists(juuri + QStringLiteral("esimerkki")))
        return false;
    VareZevYht2::gJuurenPolku = juuri;
    const QString tili = QStringLiteral("159030-776");
    const QHash<QString, QString> syotetyt = {
        {QStringLiteral("NIMI"), QStringLiteral("Esimerkki Oy")},
        {QStringLiteral("OSOITE"), QStringLiteral("Esimerkkikatu 1")},
        {QStringLiteral("PAIKKA"), QStringLiteral("00100 HELSINKI")},
        {QStringLiteral("PUH1"), QStringLiteral("09 123 4567")},
        {QStringLiteral("PANKKI1"), tili},
        {QStringLiteral("IBAN1"), SEPA::fe_IBAN(tili, 1)},
        {QStringLiteral("BIC1"), SEPA::fe_BIC(tili, 0)},
        {QStringLiteral("ALVREK"), QStringLiteral("ALV REK.")},
        {QStringLiteral("LY-TUNNUS"), QStringLiteral("1234567-1")},
        {QStringLiteral("YLÄOSANTEKSTI1"), QStringLiteral("Esimerkki Oy")},
        {QStringLiteral("YLÄOSANTEKSTI2"), QStringLiteral("Esimerkkikatu 1, 00100 HELSINKI")},
        {QStringLiteral("RAHAYKSIKKÖ"), QStringLiteral("EURO")},
    };
    if (!luoYritys(syotetyt, QStringLiteral("esimerkki")))
        return false;
    const QString kansio = QmvAloitus::gTyoHakemisto;
    const bool alv = VareZevYht2::trap({1, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelyaineisto")}, {},
                                       false, [&] {
                                           alvkannat::alustaAlvTilit(kansio);
                                           return true;
                                       });
    // The customer and product registers, so that invoice entry finds its payment terms.
    for (const char *laji : {"asiakas", "tuote"}) {
        KoAstuote::gKortistonLaji = QString::fromLatin1(laji);
        KoAstuote::AsetaSanat();
        const QString polku = QmvAloitus::kortistonPolku(
            KoAstuote::gKortistonLaji == QLatin1String("asiakas") ? QStringLiteral("ASIAKKAAT") : QStringLiteral("TUOTTEET"));
        if (!polku.isEmpty() && !QFileInfo::exists(polku))
            KoAstuote::LuoUusiTietokanta(polku);
    }
    KoAstuote::resetRegisterGlobals();
    taytaEsittelykortistot(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")),
                           QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")));
    // The bank barcode of the 2008 form on the demo invoices: version 4, at the foot of the sheet.
    VareZevYht2::ignoreErrors([&] {
        platform::text::writeLines(kansio + QStringLiteral("viivak08.oma"),
                                   {QStringLiteral("chkViivakoodi = 1"), QStringLiteral("txtViivakoodiY = 27,75"),
                                    QStringLiteral("txtViivakoodiX = 2"), QStringLiteral("chkYhteensopiva = 0")});
        platform::text::writeLines(kansio + QStringLiteral("viivaver.oma"),
                                   {QStringLiteral("optVersio5 = False"), QStringLiteral("optVersio4 = True"),
                                    QStringLiteral("optVersio2 = False")});
    });
    const QString laskutus = kansio + QStringLiteral("esimerkki.qas");
    const bool valmis =
        alv && LsLaskunSyotto::LuoSaveTietokanta(laskutus) && luoEsittelylaskut(laskutus) &&
        luoEsittelypankki(kansio, laskutus, tili) && luoEsittelytapahtumaraportti(kansio, laskutus, tili) &&
        luoMoniyrityspankki(juuri, laskutus, tili) &&
        // After the bank files, which pay the first demo invoices as they were saved.
        luoEsittelysuoritukset(laskutus) &&
        luoEsittelyFinvoice(kansio, juuri, syotetyt.value(QStringLiteral("LY-TUNNUS")), SEPA::fe_BIC(tili, 0)) &&
        // On the writer settings just written; after the payments, as the ledger then stands.
        luoEsittelyFinvoiceEra(laskutus);
    // After the biller settings: the notice is addressed from the biller's e-invoice address.
    luoEsittelyvastaanottoilmoitus(kansio);
    luoEsittelyCsv(kansio);
    luoEsittelyostoreskontra(kansio);
    luoEsittelytilikartta(kansio);
    return valmis;
}

bool valmisteleEsittelyjuuri(const QString &dataRoot)
{
    QString juuri = QDir(dataRoot).absolutePath();
    if (!juuri.endsWith(u'/'))
        juuri.append(u'/');
    const bool asetettu = VareZevYht2::trap({2, QStringLiteral("luoyritys"), QStringLiteral("valmisteleEsittelyjuuri")}, {},
                                            false, [&] {
        // A fresh demo root starts without a start-up password.
        if (!QFileInfo::exists(juuri + QStringLiteral("vewinqmv.oma")))
            QmvAloitus::kirjoitaSalasana(juuri + QStringLiteral("vewinqmv.oma"), QString());
        const auto asetaKerran = [&](const char *tiedosto, const char *avain, const QString &arvo) {
            const QString polku = juuri + QString::fromLatin1(tiedosto);
            if (VareZevYht2::fe_LueAsetus(polku, QString(), QString::fromLatin1(avain)).isEmpty())
                VareZevYht2::se_IniKirjoita(polku, QString(), QString::fromLatin1(avain), arvo);
        };
        // Folders whose names begin with a dot are not companies of the company list.
        const QString varmuus = juuri + QStringLiteral(".varmuuskopiot");
        asetaKerran("varmauto.oma", "chkTeeAutomaattinenVarmuuskopio", QStringLiteral("1"));
        asetaKerran("varmauto.oma", "txtHakemistoon", varmuus + QStringLiteral("/automaattiset"));
        asetaKerran("varmuusi.oma", "txtVarmuuspuunPolku", varmuus);
        asetaKerran("divuveza.oma", "optHakemistopolku", QStringLiteral("True"));
        asetaKerran("divuveza.oma", "cboHakemistopolku", juuri + QStringLiteral(".kayttaja"));
        return QDir().mkpath(juuri + QStringLiteral(".kayttaja"));
    });
    if (!asetettu)
        return false;
    luoEsittelyaineisto(juuri);
    // Also into a root made before the import files were part of the demo.
    luoEsittelytuonnit(juuri);
    luoEsittelykortistot(juuri);
    // Also into a root made before the purchase ledger was part of the demo.
    if (QFileInfo(juuri + QStringLiteral("esimerkki")).isDir())
        luoEsittelyostoreskontra(juuri + QStringLiteral("esimerkki/"));
    luoEsittelysiirto(juuri + QStringLiteral("esimerkki/"));
    // Also into a demo company made before it had a chart of accounts.
    luoEsittelytilikartta(juuri + QStringLiteral("esimerkki/"));
    return true;
}

}  // namespace luoyritys
