/*
 * Connects the contract data to the entry window: it asks the user, puts rows and references on
 * the screen, or writes the queue file. Reading contracts and the rules for months and codes are
 * left to maintenance_contracts. The contract commands run inside trap, which gets the routine's
 * name from paikka. The two switches set global flags that nothing here turns off again.
 */
#include "orders/maintenance_contract_commands.h"

#include "orders/maintenance_contracts.h"

#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/summary_totals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/internal_mode.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace Yllapitosopimukset {

namespace {

namespace forms = platform::forms;
using LsLaskunSyotto::Laskuruutu;

// Gives trap the place to name in an error report; the module is the same for all commands.
VareZevYht2::Paikka paikka(const char *rutiini)
{
    return {0, QStringLiteral("frmLasku"), QString::fromLatin1(rutiini)};
}

// Each code typed as a product row "Y" + code with the quantity, then the totals.
void kirjoitaRivit(Laskuruutu &ruutu, const QStringList &koodit, const std::function<double(int)> &maara)
{
    // The quantity is asked by row index, though both callers give the same one for every row.
    for (int i = 0; i < koodit.size(); ++i)
        ruutu.kirjoitaTuoterivi(QStringLiteral("Y") + koodit[i], maara(i));
    // Once after all the rows, and before the totals, which are summed from them.
    ruutu.tuoterivitUudelleen();
    LsLaskunSyotto::LaskeSummat();
}

}  // namespace

void TzYpLs()
{
    VareZevYht2::trap(paikka("TzYpLs"), {}, [&] {
        const std::optional<QList<Sopimus>> sopimukset = kaikkiSopimukset();
        // No value means the contracts could not be read and the user has already been told; an
        // empty list ends without a word.
        if (!sopimukset || sopimukset->isEmpty())
            return;
        // Yes limits the queue to the first four invoices.
        const bool testiajo = forms::MsgBox(QStringLiteral("Tulostetaanko testiajo"), forms::vbYesNo + forms::vbQuestion,
                                            QStringLiteral("LUODAAN YLLÄPITOLASKUT LEVYLLE")) == forms::vbYes;
        Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna();
        // Kept because the progress text replaces the caption during the run.
        const QString otsikko = ikkuna ? ikkuna->otsikko() : QString();
        const qsizetype kaikki = sopimukset->size();
        const Jono jono = jononRivit(*sopimukset, testiajo, [&](int i) {
            if (!ikkuna)
                return;
            // The first figure counts invoices made and the second all contracts, so with two of
            // ten contracts skipped the count ends at 8 / 10.
            ikkuna->asetaOtsikko(QStringLiteral("Tallennan laskua %1 / %2 odota...").arg(i).arg(kaikki));
            QCoreApplication::processEvents();
        });
        const QString polku = jononPolku();
        // The queue is complete in memory before the file is touched, so an error while building
        // it leaves an earlier file as it was.
        kirjoitaJono(polku, jono);
        // processEvents can let the window close during the run, so the caption is put back only
        // if the same window is still there.
        if (ikkuna && LsLaskunSyotto::syottoikkuna() == ikkuna)
            ikkuna->asetaOtsikko(otsikko);
        forms::MsgBox(QStringLiteral("Tallennettu %1 laskua tiedostoon ").arg(jono.laskuja) + polku,
                      forms::vbInformation, QStringLiteral("VALMIS !"));
    });
}

void TzYpLsKoodiTestaus()
{
    VareZevYht2::trap(paikka("TzYpLsKoodiTestaus"), {}, [&] {
        Laskuruutu *ruutu = LsLaskunSyotto::syottoikkuna();
        if (!ruutu)
            return;
        Koodilista lista;
        {
            // The block ends the hourglass before the message box opens.
            forms::HourGlass kello;
            const std::optional<QList<Sopimus>> sopimukset = kaikkiSopimukset();
            if (!sopimukset)
                return;
            lista = koodilista(*sopimukset);
        }
        QStringList koodit;
        // Only the codes go to the screen, one row each with quantity 1; their counts go to the
        // clipboard text.
        for (const auto &k : lista.koodit)
            koodit << k.first;
        kirjoitaRivit(*ruutu, koodit, [](int) { return 1.0; });
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setText(leikepoydanTeksti(lista));
        // With 130 different codes this reports 100 on the clipboard and adds that 30 were left
        // out.
        QString viesti = QStringLiteral("Leikepöydälle tallennettu %1 koodia").arg(lista.koodit.size());
        if (lista.poisjaaneet > 0)
            viesti += QStringLiteral("\r\nKoodeja on yli 100: %1 koodia jäi pois.").arg(lista.poisjaaneet);
        forms::MsgBox(viesti, forms::vbOKOnly, QString());
    });
}

void TzYpLsHaeAsiakkaanKoodit(int kumpi)
{
    VareZevYht2::trap(paikka("TzYpLsHaeAsiakkaanKoodit"), {}, [&] {
        Laskuruutu *ruutu = LsLaskunSyotto::syottoikkuna();
        if (!ruutu)
            return;
        const QString numero = (kumpi == 2 ? ruutu->toimAsno() : ruutu->asno()).trimmed();
        if (numero.isEmpty())
            return;
        const std::optional<Sopimus> sopimus = asiakkaanSopimus(numero);
        // A customer without a contract and a contract without codes both leave the rows as they
        // are.
        if (!sopimus || sopimus->koodit.trimmed().isEmpty())
            return;
        // One month count serves every code of the contract: a start containing "03-05" gives each
        // row the quantity 10.
        const double maara = kuukaudet(sopimus->alku, Kuukausitaulu::Rivihaku);
        kirjoitaRivit(*ruutu, sanat(sopimus->koodit, 300), [maara](int) { return maara; });
    });
}

void TzYpLsHaeAsiakkaanKoodit2(int kumpi) { TzYpLsHaeAsiakkaanKoodit(kumpi); }

void asetaYpLsViitteemmeToimitus()
{
    VareZevYht2::trap(paikka("asetaYpLsViitteemmeToimitus"), {}, [&] {
        // The contract year follows today's date, not a date on the screen.
        const auto [viitteemme, toimitus] = sopimusvuodenViitteet(VareZevYht2::nykyhetki().date());
        LsGlobaalit::UserDataOts2(1, 1) = viitteemme;
        LsGlobaalit::UserDataOts2(2, 1) = toimitus;
        LsGlobaalit::UserDataOts2.Refresh();
    });
}

void kytkeYpLaskutus()
{
    QmvAloitus::gYllapitoLaskutus = true;
    QmvAloitus::gSisainenTila = true;
    forms::MsgBox(QStringLiteral("Ylläpitosopimuslaskutus kytketty päälle"), forms::vbOKOnly,
                  QStringLiteral("KYTKETTY YP-LASKUTUS OK"));
}

// Sets the same two flags as kytkeYpLaskutus and the one for the customer fetch, shows no message,
// and fills in the references at once.
void kytkeYpRivienHaku()
{
    QmvAloitus::gYllapitoLaskutus = true;
    QmvAloitus::gSisainenTila = true;
    QmvAloitus::gYpRivitAsiakkaanHaussa = true;
    asetaYpLsViitteemmeToimitus();
}

}  // namespace Yllapitosopimukset
