/*
 * Routes a print request to the right drawing and supplies the drawings with captions, offsets and
 * document values. A request leaves its state in two labels and in gPsLomakeKoodi; the dispatcher
 * reads the code to pick the part and the generation, and the drawings read the labels, so that
 * state must be set before dispatch. Document values come from sources that callers can install,
 * otherwise from the entry screen. The sign of the total decides whether credit-note captions are
 * used.
 */
#include "invoice_print/frmPsLomakePiirto.h"

#include "company/company_settings.h"
#include "company/barcode_settings.h"
#include "foundation/bank_barcode.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "invoice_print/frmLomAlku.h"
#include "invoice_print/frmLomAlku2008.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "invoice_print/print_globals.h"
#include "platform/forms/controls.h"
#include "platform/printer/printers.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <memory>

using platform::forms::named;

namespace {

// Built at the first call and handed out by reference, so the setter and the readers share one
// function. While it is empty, no source is installed.
std::function<double()> &loppusummanLahde()
{
    static std::function<double()> lahde;
    return lahde;
}

std::function<PsLomakkeenTiedot()> &tietojenLahde()
{
    static std::function<PsLomakkeenTiedot()> lahde;
    return lahde;
}

QString soluTekstina(const QVariant &arvo)
{
    // A date of 5 March 2024 becomes "5.3.2024", without leading zeros.
    if (arvo.typeId() == QMetaType::QDate)
        return arvo.toDate().toString(QStringLiteral("d.M.yyyy"));
    return arvo.toString();
}

// The document on the entry screen as the form parts read it.
PsLomakkeenTiedot ruudunTiedot()
{
    PsLomakkeenTiedot t;
    LsLaskunSyotto::Laskuruutu *ruutu = LsLaskunSyotto::laskuruutu();
    // With no registered screen the lists stay empty, the total is 0 and the page is 1; rivi()
    // then gives "" for every row.
    if (!ruutu)
        return t;
    for (int i = 0; i < 9; ++i)
        t.ots1.append(soluTekstina(ruutu->ots1(i)));
    for (int i = 0; i < 3; ++i)
        t.ots2.append(soluTekstina(ruutu->ots2(i)));
    for (int i = 0; i < 5; ++i)
        t.laskOs.append(LsGlobaalit::UserDataLaskOs.arvo(i));  // the payer block
    t.asno = ruutu->asno();
    t.loppusumma = VareZevYht2::fe_yleisvalEiRaha(soluTekstina(ruutu->summat(5)));
    return t;
}

bool hyvityslasku()
{
    // Strictly below zero: a total of 0 gets the ordinary captions.
    return frmPsLomakePiirto::loppusumma() < 0;
}

// The caption box of the loaded dialog of the generation, else the saved or default text.
QString kehysteksti(bool sarja2008, bool yla, int i)
{
    // Text boxes of a loaded dialog win over the settings, so edits not yet saved are printed.
    // Captions count from 1 and boxes from 0: caption 3 reads box 2, or the key txtYo(2). A
    // missing box gives "" without falling back to the settings.
    if (LomakekehysDialogi *d = LomakekehysDialogi::ladattu(sarja2008)) {
        const auto &laatikot = yla ? d->txtYo : d->txtTs;
        return laatikot.exists(i - 1) ? laatikot[i - 1]->text() : QString();
    }
    Lomakeasetukset &a = sarja2008 ? frmLomAlku2008::asetukset() : frmLomAlku::asetukset();
    return a.arvo((yla ? QStringLiteral("txtYo(%1)") : QStringLiteral("txtTs(%1)")).arg(i - 1));
}

QString hyvityslaskuteksti()
{
    return LsPerustiedot::Perustieto(QStringLiteral("HYVITYSLASKUTEKSTI"));
}

}  // namespace

frmPsLomakePiirto::frmPsLomakePiirto(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPsLomakePiirto"));
    setWindowTitle(QStringLiteral("Tilisiirtolomakkeen piirto-osa"));
    lblTapa = named(new QLabel(this), "lblTapa");
    lblYotAlatiedot = named(new QLabel(this), "lblYotAlatiedot");
}

frmPsLomakePiirto::~frmPsLomakePiirto() = default;

frmPsLomakePiirto &frmPsLomakePiirto::lomake()
{
    static std::unique_ptr<frmPsLomakePiirto> lomake;
    if (!lomake)
        lomake = std::make_unique<frmPsLomakePiirto>();
    return *lomake;
}

void frmPsLomakePiirto::pyynto(const QString &tapa, const QString &koodi, bool yotAlatiedot)
{
    lblTapa->setText(tapa);
    LsTulosta::gPsLomakeKoodi = koodi;
    // Only set here, never cleared by a false argument; tulostaYlaRaamit empties it when it draws
    // the footer lines.
    if (yotAlatiedot)
        lblYotAlatiedot->setText(QStringLiteral("1"));
    lblAction_Change();
}

void frmPsLomakePiirto::lblAction_Change()
{
    const QString &koodi = LsTulosta::gPsLomakeKoodi;
    // "3" and "4" follow the company's generation, while "9" and "10" force the 2008 frames. Every
    // other code, an unknown one included, draws a transfer form.
    if (koodi == QLatin1String("3") || koodi == QLatin1String("4")) {
        if (fe_OnkoTilisiirto2008())
            tulostaYlaRaamit(QStringLiteral("siirtymävaihe"));
        else
            tulostaYlaRaamit();
    } else if (koodi == QLatin1String("9") || koodi == QLatin1String("10")) {
        tulostaYlaRaamit(QStringLiteral("siirtymävaihe"));
    } else {
        tulostaTslomake();
    }
}

void frmPsLomakePiirto::tulostaTslomake()
{
    if (fe_Tilisiirto2008Koodilla(LsTulosta::gPsLomakeKoodi))
        TulostaTsLomake2008();
    else
        tulostaKansallinenTslomake();
}

bool frmPsLomakePiirto::fe_OnkoTilisiirto2008()
{
    // Compares only the end of the path, and case-sensitively, so the directory has no effect.
    return SEPA_QA::fe_ViivakoodinAsetustiedosto(QString()).endsWith(QLatin1String("viivak08.oma"));
}

bool frmPsLomakePiirto::fe_Tilisiirto2008Koodilla(const QString &koodi)
{
    return fe_OnkoTilisiirto2008() || QStringList({"5", "6", "7", "8"}).contains(koodi);
}

QString frmPsLomakePiirto::TulostaYoTeksti(int i, const QString &siirtymavaihe)
{
    if (i == 1 && hyvityslasku()) {
        const QString teksti = hyvityslaskuteksti();
        // Blankness is tested on the trimmed text, but the text itself is returned untrimmed.
        return teksti.trimmed().isEmpty() ? QStringLiteral("HYVITYSLASKU") : teksti;
    }
    return kehysteksti(!siirtymavaihe.isEmpty(), true, i);
}

QString frmPsLomakePiirto::TulostaTsTeksti(int i)
{
    if (i == 1 && hyvityslasku())
        return hyvityslaskuteksti();
    return kehysteksti(false, false, i);
}

QString frmPsLomakePiirto::TulostaTsTeksti2008(int i)
{
    return kehysteksti(true, false, i);
}

double frmPsLomakePiirto::fe_YoAlkuMm(bool siirtymavaihe)
{
    Lomakeasetukset &a = siirtymavaihe ? frmLomAlku2008::asetukset() : frmLomAlku::asetukset();
    // Read from the settings file even while the dialog is loaded, unlike the captions. A stored 2
    // gives 20 mm.
    return VareZevYht2::fe_yleisval(VareZevYht2::fe_LueAsetus(a.lukupolku(), QString(), QStringLiteral("txtYoAlku")))
           * 10;
}

double frmPsLomakePiirto::fe_TsAlkuMm(bool siirtymavaihe)
{
    Lomakeasetukset &a = siirtymavaihe ? frmLomAlku2008::asetukset() : frmLomAlku::asetukset();
    return VareZevYht2::fe_yleisval(VareZevYht2::fe_LueAsetus(a.lukupolku(), QString(), QStringLiteral("txtTsAlku")))
           * 10;
}

void frmPsLomakePiirto::setLoppusummanLahde(std::function<double()> lahde)
{
    loppusummanLahde() = std::move(lahde);
}

void frmPsLomakePiirto::setTietojenLahde(std::function<PsLomakkeenTiedot()> lahde)
{
    tietojenLahde() = std::move(lahde);
}

PsLomakkeenTiedot frmPsLomakePiirto::tiedot()
{
    PsLomakkeenTiedot t = tietojenLahde() ? tietojenLahde()() : ruudunTiedot();
    // An installed total source overrides the total that came with the document values.
    if (loppusummanLahde())
        t.loppusumma = loppusummanLahde()();
    return t;
}

double frmPsLomakePiirto::loppusumma()
{
    if (loppusummanLahde())
        return loppusummanLahde()();
    return tiedot().loppusumma;
}

void frmPsLomakePiirto::se_proi(const QString &teksti, double x)
{
    printer::Printer &p = printer::current();
    // Measured in the current font, so the font must be set first. A text 9 mm wide with x = 15
    // starts at 6.
    p.setCurrentX(x - p.textWidth(teksti));
    p.print(teksti);
}

void frmPsLomakePiirto::se_prViiva(double x1, double y1, double x2, double y2, double kyna, double dx, double dy)
{
    printer::Printer &p = printer::current();
    // 567 twips make a centimetre. At 2.4 twips per pixel a 0.5 mm pen gives 28.35 / 2.4 = 11.8,
    // so 11 pixels; at 15 twips a 0.13 mm pen gives 0.49, which is raised to 1.
    p.setDrawWidth(std::max(1, int(std::floor(567.0 * kyna / 10.0 / p.twipsPerPixelX()))));
    p.line(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
}
