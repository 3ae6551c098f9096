/*
 * Puts the ledger's manual edits behind dialogs and questions. Each command runs its body through
 * VareZevYht2::trap under the module name and a routine name. The adding and correcting commands
 * share one editor, opened in different modes, while the mass edits ask for consent first and then
 * call the function in ledger_edits that does the work. The result tells the caller whether the
 * command went through, so the ways out on a refusal return false.
 */
#include "ledger/ledger_edit_commands.h"

#include "company/frame.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/notepad_opener.h"
#include "ledger/frmMuutaTietoja.h"
#include "ledger/frmPalautaAvoimeksi.h"
#include "ledger/ledger_edits.h"
#include "ledger/open_invoices.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"


namespace RsMuokkaa {

namespace {

const QString kMuokkaaModuuli = QStringLiteral("RsMuokkaa");
const QString kPoistetaanOtsikko = QStringLiteral("Poistetaan maksettuja");

// Blocks until the dialog closes; the result is true unless it was cancelled. The dialog does its
// own saving, so nothing is written here.
bool naytaEditori(frmMuutaTietoja &d)
{
    platform::forms::showModal(d);
    return !d.cancelled();
}

}  // namespace

bool LisaaLaskuKasin()
{
    return VareZevYht2::trap({0, kMuokkaaModuuli, QStringLiteral("LisaaLaskuKasin")}, {}, false, [&] {
        frmMuutaTietoja d(frmMuutaTietoja::Kaytto::LisaaLasku);
        return naytaEditori(d);
    });
}

bool LisaaTapahtuma()
{
    return VareZevYht2::trap({0, kMuokkaaModuuli, QStringLiteral("LisaaTapahtuma")}, {}, false, [&] {
        frmMuutaTietoja d(frmMuutaTietoja::Kaytto::Lisaa);
        return naytaEditori(d);
    });
}

bool MuutaTietoja(const QString &reskontratunniste)
{
    return VareZevYht2::trap({0, kMuokkaaModuuli, QStringLiteral("MuutaTietoja")}, {}, false, [&] {
        frmMuutaTietoja d(frmMuutaTietoja::Kaytto::Korjaa);
        // The row is loaded before the editor is shown. If it can't be loaded, the user gets the
        // message and the editor never opens.
        if (!d.lataa(reskontratunniste)) {
            platform::forms::MsgBox(QStringLiteral("Reskontratapahtumaa ") + reskontratunniste +
                                        QStringLiteral(" ei enää ole reskontrassa."),
                                    platform::forms::vbExclamation);
            return false;
        }
        return naytaEditori(d);
    });
}

bool PalautaAvoimeksi()
{
    return VareZevYht2::trap({0, kMuokkaaModuuli, QStringLiteral("PalautaAvoimeksiLasku")}, {}, false, [&] {
        frmPalautaAvoimeksi d;
        platform::forms::showModal(d);
        // The all-events window shows the rows as they were: it closes.
        if (d.palautettu())
            RsNayta::suljeIkkuna(Kehys::paaikkunanLapsi(QStringLiteral("frmKaikki")));
        return d.palautettu();
    });
}

// Goes through a warning, a date and a last confirmation before poistaMaksetut is called; leaving
// at one of them deletes nothing.
bool PoistaMaksettuja()
{
    return VareZevYht2::trap({0, kMuokkaaModuuli, QStringLiteral("PoistaMaksettuja")}, {}, false, [&] {
        using namespace platform::forms;
        if (MsgBox(QStringLiteral("Tämä toiminto poistaa reskontrasta vanhoja laskuja. "
                                  "Huomaa, että poistetulta jaksolta et enää saa "
                                  "myöhässä maksettujen listaa (korkolaskun liitteeksi) "
                                  "etkä avoimet-per-pvm-listaa. Haluatko jatkaa?"),
                   vbYesNo, kPoistetaanOtsikko) != vbYes)
            return false;
        const QDate tanaan = VareZevYht2::nykyhetki().date();
        // In 2024 the proposal is 31.12.2023. The deletion takes only payments before the given
        // day, so one made on 31.12.2023 itself stays.
        const QString oletus = QStringLiteral("31.12.%1").arg(tanaan.year() - 1);
        QDate ennen;
        // Asks again until the text parses as a date; an empty answer is the way out.
        while (!ennen.isValid()) {
            const QString vastaus = InputBox(QStringLiteral("Poistetaan reskontrasta vanhat, kokonaan maksetut laskut.\n"
                                                            "Anna päivämäärä, jota vanhemmat poistetaan.\n"
                                                            "(Huom: avoimia ei poisteta)"),
                                             kPoistetaanOtsikko, oletus);
            if (vastaus.isEmpty())
                return false;
            ennen = VareZevYht2::pvmTekstista(vastaus);
            if (!ennen.isValid())
                MsgBox(QStringLiteral("Anna päivämäärä muodossa pp.kk.vvvv"));
        }
        // Spelled from the parsed date, not from the typed text, so the user confirms the day that
        // was understood.
        const QString paiva = QStringLiteral("%1.%2.%3").arg(ennen.day()).arg(ennen.month()).arg(ennen.year());
        if (MsgBox(QStringLiteral("Poistetaan laskut, jotka on maksettu ennen ") + paiva + QStringLiteral("\nPoistetaanko?"),
                   vbYesNo + vbInformation) != vbYes) {
            MsgBox(QStringLiteral("Ei poisteta"));
            return false;
        }
        setMousePointer(vbHourglass);
        Poistetut p;
        // The pointer is restored on failure too, before the exception goes on to trap; otherwise
        // the hourglass would stay.
        try {
            p = poistaMaksetut(ennen);
        } catch (...) {
            setMousePointer(vbDefault);
            throw;
        }
        setMousePointer(vbDefault);
        // Rows skipped for an unreadable payment date are listed even when others were deleted, as
        // they stay in the ledger until the date is corrected.
        if (!p.ohitetut.isEmpty())
            MsgBox(QStringLiteral("Näiden rivien maksupäivä ei ole päivämäärä, joten niitä ei poistettu:\n") +
                       p.ohitetut.join(u'\n'),
                   vbExclamation, kPoistetaanOtsikko);
        // Skipped rows alone don't count: with nothing deleted the result is false.
        return p.laskuja > 0;
    });
}

// True means that the repair ran, not that it changed something; the count korjaa2Pvm returns
// isn't used.
bool Korjaa2Pvm()
{
    return VareZevYht2::trap({0, kMuokkaaModuuli, QStringLiteral("Korjaa2Pvm")}, {}, false, [&] {
        using namespace platform::forms;
        if (MsgBox(QStringLiteral("Muunnetaan PP-KK-VV muotoiset päiväykset muotoon PP-KK-VVVV"), vbYesNo,
                   QStringLiteral("Vuosi kaksinumeroisesta nelinumeroiseksi (VV->VVVV)")) != vbYes)
            return false;
        korjaa2Pvm();
        return true;
    });
}

void KorjaaReskontra()
{
    VareZevYht2::trap({0, kMuokkaaModuuli, QStringLiteral("KorjaaReskontra")}, {}, [&] {
        // An empty path stands for a check that found nothing, so there is no report to open.
        const QString raportti = kirjoitaTarkistusraportti();
        if (raportti.isEmpty())
            platform::forms::MsgBox(QStringLiteral("Virheitä ei löytynyt."));
        else
            VareZevVemu::se_AvaaMuistioon(raportti);
    });
}

}  // namespace RsMuokkaa
