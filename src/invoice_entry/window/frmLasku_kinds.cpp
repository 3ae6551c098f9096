// The four kinds of the document, the switch between them and the new document.
#include "company/globals.h"
#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "invoice_entry/saving/document_numbers.h"
#include "invoice_entry/document/entry_calculation_hooks.h"
#include "invoice_entry/document/entry_document.h"
#include "invoice_entry/document/entry_settings_files.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_entry/saving/largest_invoice_number.h"
#include "invoice_entry/document/row_order.h"
#include "invoice_entry/stored/stored_documents.h"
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
    VareZevYht2::trap({4231, QStringLiteral("frmLasku"), QStringLiteral("UusiLasku")}, {}, [&] {
        lblAvoimet->hide();
        m_kirjoitettuViite.clear();
        gAvattuKorjattavaksi = false;
        // Only a document discarded unsaved hands its date on to the next one.
        if (gTilauksenLaskuntunniste.isEmpty() && gLahetteenLaskuntunniste.isEmpty() && !gDokumenttiLevylla)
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
        AlustaOts2Gridi();
        LsLaskunSyotto::AlustaOts3Gridi();
        LsLaskunSyotto::AlustaOts4Gridi();
        AlustaLaskOsGridi();
        AlustaToimOsGridi();
        AlustaSummaGridi();
        asetaUudenLaji(vaiheOnLasku, tuonnissaVaihe);
        // A customer's own product register left from the previous document gives way to the
        // company's. Bound to the company's already, the window keeps its rows (a re-read of a
        // large register would slow every new document).
        if (!m_silmukassa && frmTuote::ladattuIkkuna()) {
            const QString yrityksen = QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET"));
            if (frmTuote::datTuote().DatabaseName != yrityksen || !frmTuote::datTuote().Recordset.isOpen())
                frmTuote::sidoKortisto();
            else
                frmTuote::ladattuIkkuna()->paivitaOtsikko();
        }
        gKohdistusKesken = true;
        if (!m_silmukassa)
            asetaKursori();
        gLaskuMuuttunut = false;
    });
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

bool frmLasku::UusiLaskuSilmukassa(std::optional<bool> vaiheOnLasku, std::optional<QString> tuonnissaVaihe)
{
    bool tyhjennetty = false;
    VareZevYht2::trap({5933, QStringLiteral("frmLasku"), QStringLiteral("UusiLaskuSilmukassa")}, {}, [&] {
        m_silmukassa = true;
        try {
            gAvattuKorjattavaksi = false;
            gTilauksenLaskuntunniste.clear();
            gLahetteenLaskuntunniste.clear();
            gDokumenttiLevylla = false;
            gViimeisinLaskunnumero = LsTiedosto::ViimeisinLaskunnumero();
            // Every document of a run takes the date on screen.
            gOletuspaivays = UserDataOts1.arvo(1);
            gEdellinenViitteemme = UserDataOts2.arvo(1);
            gEdellinenToimitus = UserDataOts2.arvo(2);
            TyhjennaTekstikentat();
            TyhjennaTuoterivit();
            AlustaOts1Gridi(true);
            // The run's payment term instead of opening the register for every document.
            if (!gSilmukanMaksuehto.isEmpty()) {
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
            gKohdistusKesken = true;
            asetaKursori();
            gLaskuMuuttunut = false;
        } catch (...) {
            m_silmukassa = false;
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
        m_silmukassa = false;
        tyhjennetty = true;
    });
    return tyhjennetty;
}
