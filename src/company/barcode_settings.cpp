/*
 * Chooses the form in which a transfer form shows its reference number and prints it. The printing
 * function asks for the form, and that choice asks which settings file applies, which depends on
 * the company's transfer setting, its account data and the form code. A missing form is passed up
 * as an empty optional, so the printing can still finish its line.
 */
#include "company/barcode_settings.h"

#include "company/company_settings.h"
#include "foundation/bank_accounts.h"
#include "foundation/error_reporter.h"
#include "foundation/reference_numbers.h"
#include "foundation/session_globals.h"
#include "foundation/settings_files.h"
#include "platform/printer/printers.h"

namespace SEPA_QA {

bool fe_OnkoIBANtaiBIC()
{
    for (const char *avain : {"IBAN1", "IBAN2", "IBAN3", "IBAN4", "BIC1", "BIC2", "BIC3", "BIC4"})
        if (!LsPerustiedot::Perustieto(QString::fromLatin1(avain)).trimmed().isEmpty())
            return true;
    return false;
}

QString fe_ViivakoodinAsetustiedosto(const QString &lomakeKoodi)
{
    const QString tilisiirto = LsPerustiedot::Perustieto(QStringLiteral("TILISIIRTO"));
    // A plain IBAN setting decides alone; "valiten" or no setting leaves it to the company's
    // account data. The form codes "5" to "8" take the IBAN file whatever the setting says, even
    // "kansallinen".
    const bool iban = tilisiirto == QLatin1String("vainIBANjaBIC") || tilisiirto == QLatin1String("IBAN")
                      || ((tilisiirto == QLatin1String("valiten") || tilisiirto.isEmpty()) && fe_OnkoIBANtaiBIC())
                      || QStringList({"5", "6", "7", "8"}).contains(lomakeKoodi);
    return QmvAloitus::gTyoHakemisto + (iban ? QStringLiteral("viivak08.oma") : QStringLiteral("viivakdi.oma"));
}

std::optional<QString> fe_ViivakoodinViitemuoto(const QString &lomakeKoodi, const QString &viite)
{
    const auto kansallisena = [&] { return SEPA::rf_ViiteRyhmina(SEPA::rf_FIviitteena(viite)); };
    const auto rfMuodossa = [&] { return SEPA::fe_ryhmittele(SEPA::rf_RFviitteena(viite), 4); };

    const QString asetukset = fe_ViivakoodinAsetustiedosto(lomakeKoodi);
    // Without a barcode the company settings decide: the reference stays untouched when references
    // are not in use, and otherwise only the exact value "RF" gives the RF form.
    if (VareZevYht2::fe_LueIni(asetukset, QString(), QStringLiteral("chkViivakoodi")) != QLatin1String("1")) {
        if (!LsPerustiedot::Perustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ")).startsWith(QLatin1Char('k')))
            return viite;
        if (LsPerustiedot::Perustieto(QStringLiteral("VIITEMUOTO")) != QLatin1String("RF"))
            return kansallisena();
        return rfMuodossa();
    }
    const QString versiot = QmvAloitus::gTyoHakemisto + QStringLiteral("viivaver.oma");
    const auto valittu = [&](const char *optio) {
        // The choice may be stored as an English or a Finnish word, so both count.
        const QString arvo = VareZevYht2::fe_LueIni(versiot, QString(), QString::fromLatin1(optio));
        return arvo == QLatin1String("True") || arvo == QLatin1String("Tosi");
    };
    // Asks whether anything is stored, not whether it is chosen: a stored "False" counts here but
    // not in valittu.
    const auto tallennettu = [&](const char *optio) {
        return !VareZevYht2::fe_LueIni(versiot, QString(), QString::fromLatin1(optio)).isEmpty();
    };
    // A company that never opened the version dialog has its default, version 4.
    const bool eiValintaa = !tallennettu("optVersio2") && !tallennettu("optVersio4") && !tallennettu("optVersio5");
    if (eiValintaa || valittu("optVersio2") || valittu("optVersio4"))
        return kansallisena();
    if (valittu("optVersio5"))
        return rfMuodossa();
    // Reached when options have been stored but none of the three reads as chosen.
    return std::nullopt;
}

void rf_QA_TulostaKaytettavaViivakoodimuoto(const QString &lomakeKoodi, const QString &viite, const QString &merkki)
{
    const VareZevYht2::Paikka paikka{0, QStringLiteral("SEPA_QA.bas"),
                                     QStringLiteral("rf_QA_TulostaKaytettavaViivakoodimuoto"), std::nullopt};
    VareZevYht2::trap(paikka, {}, [&] {
        printer::Printer &p = printer::current();
        // Only the text depends on there being a form; the line end below does not, so a missing
        // reference still uses up its line when no marker is given.
        if (const auto teksti = fe_ViivakoodinViitemuoto(lomakeKoodi, viite))
            p.print(*teksti, true);
        if (merkki.isEmpty())
            p.print();
    });
}

}  // namespace SEPA_QA
