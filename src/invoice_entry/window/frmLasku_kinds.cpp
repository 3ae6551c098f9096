// The four kinds of the document, the switch between them and the new document.
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "documents/saving/document_numbers.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_settings_files.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/saving/largest_invoice_number.h"
#include "documents/screen/row_order.h"
#include "documents/saving/save_document.h"
#include "documents/stored/stored_documents.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/geometry.h"
#include "platform/forms/screen.h"
#include "registers/frmTuote.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace LsGlobaalit;

void frmLasku::naytaLaji()
{
    m_lajiKoodista = true;
    QRadioButton *valittu = gNykyinenVaihe == QLatin1String("kuitti")   ? optKuitti
                            : gNykyinenVaihe == QLatin1String("tilaus") ? optTilaus
                            : gNykyinenVaihe == QStringLiteral("lähete") ? optLahete
                                                                         : optLasku;
    valittu->setChecked(true);
    m_lajiKoodista = false;
}

void frmLasku::asetaLajinNakyma(int pnlOts1Korkeus, Tallennuskomento komento)
{
    QAction *tallennus = komento == Tallennuskomento::Tilaus   ? mnuTiedostoTallennaTilaus
                         : komento == Tallennuskomento::Lahete ? mnuTiedostoTallennaLahete
                                                               : mnuTiedostoTallennaLasku;
    platform::forms::setHeightTwips(pnlOts1, pnlOts1Korkeus);
    grdOts1->resize(grdOts1->width(), qMax(0, pnlOts1->height() - 4));
    for (QAction *a : {mnuTiedostoTallennaLasku, mnuTiedostoTallennaTilaus, mnuTiedostoTallennaLahete})
        a->setEnabled(a == tallennus);
}

void frmLasku::vaihdaLaji(const QString &uusi)
{
    if (m_lajiKoodista)
        return;
    const QString routine = uusi == QLatin1String("kuitti") ? QStringLiteral("optKuitti_Click")
                            : uusi == QLatin1String("tilaus") ? QStringLiteral("optTilaus_Click")
                            : uusi == QStringLiteral("lähete") ? QStringLiteral("optLahete_Click")
                                                               : QStringLiteral("optLasku_Click");
    VareZevYht2::trap({4230, QStringLiteral("frmLasku"), routine}, {}, [&] {
        // The heading row of the order or delivery note being left, while the number and date on
        // screen are still its own: an order becoming anything else, a delivery note becoming an
        // invoice or a receipt.
        const QString vanha = gNykyinenVaihe;
        if (vanha == QLatin1String("tilaus") && uusi != QLatin1String("tilaus"))
            LsTiedosto::LisaaEkaksiTuoterivi(QStringLiteral("Tilaus "));
        else if (vanha == QStringLiteral("lähete") && (uusi == QLatin1String("lasku") || uusi == QLatin1String("kuitti")))
            LsTiedosto::LisaaEkaksiTuoterivi(QStringLiteral("Lähete "));
        gNykyinenVaihe = uusi;
        LsTiedosto::AsetaNumeroLajille(uusi);
        if (uusi == QLatin1String("lasku"))
            LsLaskunSyotto::kutsuMuodostaViitenumero();
        if (uusi != QLatin1String("tilaus")) {
            UserDataOts1(1, 1) = VareZevYhteinen::fe_Tanaan();
            UserDataOts1.Refresh();
            LsLaskunSyotto::kutsuLaskeErapaiva();
        }
        LsLaskunSyotto::kutsuLaskeLoppusummat(true);
        gLaskuMuuttunut = true;
    });
}

bool frmLasku::onkoTyhja() const
{
    if (grdTuoterivit->RowCount() > 0 || !txtAsno->text().trimmed().isEmpty())
        return false;
    for (int i = 0; i < LaskMR(); ++i) {
        if (!UserDataLaskOs.arvo(i).trimmed().isEmpty())
            return false;
    }
    return true;
}

void frmLasku::asetaKursori()
{
    switch (LsLaskunSyotto::kursorinPaikka()) {
    case LsLaskunSyotto::Kursorinpaikka::Laskutusosoite:
        grdLaskOs->setFocus();
        grdLaskOs->moveTo(0, 1);
        break;
    case LsLaskunSyotto::Kursorinpaikka::Tuoterivi:
        grdTuoterivit->setFocus();
        grdTuoterivit->moveTo(0, 0);
        break;
    default:
        txtAsno->setFocus();
        break;
    }
}

void frmLasku::UusiLasku(std::optional<bool> vaiheOnLasku, std::optional<QString> tuonnissaVaihe)
{
    uusiAsiakirja(vaiheOnLasku, tuonnissaVaihe);
}

bool frmLasku::UusiLaskuSilmukassa(std::optional<bool> vaiheOnLasku, std::optional<QString> tuonnissaVaihe)
{
    // The loop reads its files once, the number files anew for every document.
    LsLaskunSyotto::unohdaNumerotiedostot();
    m_silmukassa = true;
    const bool tyhjennetty = uusiAsiakirja(vaiheOnLasku, tuonnissaVaihe);
    m_silmukassa = false;
    return tyhjennetty;
}

bool frmLasku::uusiAsiakirja(std::optional<bool> vaiheOnLasku, std::optional<QString> tuonnissaVaihe)
{
    piilotaKenttaviesti();
    bool tyhjennetty = false;
    const VareZevYht2::Paikka paikka = m_silmukassa
                                           ? VareZevYht2::Paikka{5933, QStringLiteral("frmLasku"), QStringLiteral("UusiLaskuSilmukassa")}
                                           : VareZevYht2::Paikka{4231, QStringLiteral("frmLasku"), QStringLiteral("UusiLasku")};
    VareZevYht2::trap(paikka, {}, [&] {
        try {
            // A batch run leaves the open-ledger label alone.
            if (!m_silmukassa)
                lblAvoimet->hide();
            m_kirjoitettuViite.clear();
            gAvattuKorjattavaksi = false;
            // Only a document discarded unsaved hands its date on to the next one; every document of
            // a batch run takes the date on screen.
            if (m_silmukassa ||
                (gTilauksenLaskuntunniste.isEmpty() && gLahetteenLaskuntunniste.isEmpty() && !gDokumenttiLevylla))
                gOletuspaivays = UserDataOts1.arvo(1);
            gTilauksenLaskuntunniste.clear();
            gLahetteenLaskuntunniste.clear();
            gDokumenttiLevylla = false;
            gViimeisinLaskunnumero = LsTiedosto::ViimeisinLaskunnumero();
            gEdellinenViitteemme = UserDataOts2.arvo(1);
            gEdellinenToimitus = UserDataOts2.arvo(2);
            TyhjennaTekstikentat();
            TyhjennaTuoterivit();
            AlustaOts1Gridi(m_silmukassa);
            // A batch run's payment term instead of opening the register for every document.
            if (m_silmukassa && !gSilmukanMaksuehto.isEmpty()) {
                UserDataOts1(2, 1) = gSilmukanMaksuehto;
                UserDataOts1.Refresh();
                LsLaskunSyotto::kutsuLaskeErapaiva();
            }
            AlustaOts2Gridi();
            LsLaskunSyotto::AlustaOts3Gridi();
            LsLaskunSyotto::AlustaOts4Gridi();
            AlustaLaskOsGridi();
            AlustaToimOsGridi();
            AlustaSummaGridi();
            asetaUudenLaji(vaiheOnLasku, tuonnissaVaihe);
            // A customer's own product register left from the previous document gives way to the
            // company's. Bound to the company's already, the window keeps its rows (a re-read of a
            // large register would slow every new document). A batch run leaves the window alone.
            if (!m_silmukassa && frmTuote::ladattuIkkuna()) {
                const QString yrityksen = QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET"));
                if (frmTuote::datTuote().DatabaseName != yrityksen || !frmTuote::datTuote().Recordset.isOpen())
                    frmTuote::sidoKortisto();
                else
                    frmTuote::ladattuIkkuna()->paivitaOtsikko();
            }
            gKohdistusKesken = true;
            if (!riviruudukkoAjonLopussa)
                asetaKursori();
            gLaskuMuuttunut = false;
        } catch (...) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
        tyhjennetty = true;
    });
    return tyhjennetty;
}

void frmLasku::asetaUudenLaji(std::optional<bool> vaiheOnLasku, const std::optional<QString> &tuonnissaVaihe)
{
    if (vaiheOnLasku) {
        gNykyinenVaihe = QStringLiteral("lasku");
    } else if (tuonnissaVaihe) {
        // Only the four kinds as written; any other text leaves the kind as it was.
        for (const char *laji : {"kuitti", "tilaus", "lähete", "lasku"}) {
            if (*tuonnissaVaihe == QString::fromUtf8(laji))
                gNykyinenVaihe = *tuonnissaVaihe;
        }
    } else {
        gNykyinenVaihe = LsLaskunSyotto::oletusLaji();
    }
    naytaLaji();
    LsTiedosto::AsetaNumeroLajille(gNykyinenVaihe);
}

