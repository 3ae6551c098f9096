// The print run of the screen document: the run's print state, row clone and layout interpreter,
// its copies and pages, and the run suspended at @VAIHTO until the next call.
#include "invoice_print/print_run.h"

#include "company/company_settings.h"
#include "company/currency_routines.h"
#include "company/register_paths.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/settings_files.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "documents/screen/entry_screen.h"
#include "documents/saving/save_document.h"
#include "invoice_print/customer_rules.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/frmEraAjo.h"
#include "invoice_print/frmMaaritaViivakoodiLaskunTuoteriville.h"
#include "invoice_print/invoice_barcodes.h"
#include "invoice_print/layout_file.h"
#include "invoice_print/layout_interpreter.h"
#include "invoice_print/layout_variable_families.h"
#include "invoice_print/print_columns.h"
#include "invoice_print/print_globals.h"
#include "invoice_print/row_printers.h"
#include "invoice_print/total_and_copy_dialogs.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "platform/text/read_once.h"
#include "report_engine/print_start.h"

#include <QFileInfo>
#include <QObject>
#include <QRadioButton>
#include <optional>

namespace forms = platform::forms;

namespace LsTulosta {

// Any other stage, an empty one included, counts as an invoice.
Asiakirjalaji nykyinenAsiakirjalaji()
{
    const QString &v = LsGlobaalit::gNykyinenVaihe;
    if (v == QLatin1String("kuitti"))
        return Asiakirjalaji::Kuitti;
    if (v == QLatin1String("tilaus"))
        return Asiakirjalaji::Tilaus;
    if (v == QStringLiteral("lähete"))
        return Asiakirjalaji::Lahete;
    return Asiakirjalaji::Lasku;
}

namespace {

using Laji = Asiakirjalaji;

QString perustieto(const char *avain)
{
    return LsPerustiedot::Perustieto(QString::fromUtf8(avain));
}

// A copy count or a bin: the number the text begins with, whole.
int alkuluku(const QString &teksti)
{
    // "2 kpl" gives 2, while "kpl 2", "-1" and an empty text give 0. The ceiling 32767 is the
    // largest value that fits the qint16 the copy count is cast to; digits too many for an int
    // make toInt give 0.
    qsizetype n = 0;
    const QString t = teksti.trimmed();
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : qBound(0, t.left(n).toInt(), 32767);
}

// Only an empty KUITTEJAKPL falls back to TULOSTEITAKPL. A receipt setting of "0" stands, and the
// run then prints no copies.
int kopioita(Laji laji)
{
    switch (laji) {
    case Laji::Kuitti: {
        const QString k = perustieto("KUITTEJAKPL");
        return alkuluku(k.isEmpty() ? perustieto("TULOSTEITAKPL") : k);
    }
    case Laji::Tilaus:
        return alkuluku(perustieto("TILAUKSIAKPL"));
    case Laji::Lahete:
        return alkuluku(perustieto("LÄHETTEITÄKPL"));
    case Laji::Lasku:
        break;
    }
    return alkuluku(perustieto("TULOSTEITAKPL"));
}

// An own layout's copies: a receipt number's KUITTEJAKPL when set, else TULOSTEITAKPL.
int omanLomakkeenKopioita(LsLaskunSyotto::Laskuruutu &ruutu)
{
    // An own layout goes by the document number on the screen, not by the current stage as
    // kopioita does: "1005K" is a receipt, "1005" is not.
    const bool kuitti = ruutu.ots1(0).toString().trimmed().endsWith(u'K');
    if (kuitti && !perustieto("KUITTEJAKPL").isEmpty())
        return alkuluku(perustieto("KUITTEJAKPL"));
    return alkuluku(perustieto("TULOSTEITAKPL"));
}

QString sovitusasetus(Laji laji)
{
    switch (laji) {
    case Laji::Kuitti:
        return perustieto("KUITTISOVITUS");
    case Laji::Tilaus:
        return perustieto("TILAUSSOVITUS");
    case Laji::Lahete:
        return perustieto("LÄHETESOVITUS");
    case Laji::Lasku:
        break;
    }
    return perustieto("LOMAKESOVITUS");
}

// The table is indexed by the enumerator's value, so its order must follow that of Asiakirjalaji.
// A new kind needs its own box name here, or the index runs past the end.
bool eanRiveille(Laji laji)
{
    static const char *const laatikot[] = {"chkLaskuun", "chkKuittiin", "chkTilaukseen", "chkLahetteeseen"};
    return frmMaaritaViivakoodiLaskunTuoteriville::asetukset().valittu(
        QString::fromLatin1(laatikot[static_cast<int>(laji)]));
}

}  // namespace

// What a run reads once: the files' bytes, the case-ignoring look-ups and the settings' values; and
// the customer register, opened at the first document that asks it (a batch asks at every document).
struct Lukukerta {
    platform::text::ReadOnceScope tiedostot;
    LsPerustiedot::AsetustenLukuvalimuisti asetukset;
    QString asiakkaidenPolku;
    std::optional<Asiakasrekisteri> asiakkaat;

    // Only the first one alive registers itself. The one that a document makes inside a batch
    // finds the place taken, so its look-ups go to the batch's register and the register stays
    // open from document to document.
    Lukukerta()
    {
        if (!uloin)
            uloin = this;
    }
    // An inner one must leave the pointer alone, since the outer one is still in use.
    ~Lukukerta()
    {
        if (uloin == this)
            uloin = nullptr;
    }
    // The static pointer holds the object's address, so a copy would have no place in this scheme.
    Lukukerta(const Lukukerta &) = delete;
    Lukukerta &operator=(const Lukukerta &) = delete;

    // The outermost that lives (a batch's, else the run's own).
    static inline Lukukerta *uloin = nullptr;
};

namespace {

// The customer on screen pays by direct payment (eLaskuVaiSuoramaksu of the customer register).
bool suoramaksuAsiakas(const QString &asno)
{
    std::optional<Laskutettava> asiakas;
    if (Lukukerta *kerta = Lukukerta::uloin) {
        const QString polku = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));
        // The register is opened at the first question and again when its path has changed, so
        // that a customer is not looked up in the register of the earlier path.
        if (!kerta->asiakkaat || kerta->asiakkaidenPolku != polku) {
            kerta->asiakkaat.reset();
            kerta->asiakkaat.emplace();
            // The path is stored only after the opening. If the opening throws, the register stays
            // empty and the next question tries again.
            kerta->asiakkaidenPolku = polku;
        }
        asiakas = kerta->asiakkaat->hae(asno);
    } else {
        // With no read-once scope alive, the register is opened for this one look-up.
        asiakas = Asiakasrekisteri().hae(asno);
    }
    return asiakas && asiakas->eLaskuVaiSuoramaksu == QLatin1String("suoramaksu");
}

}  // namespace

// Holding this for a whole batch makes it the outermost scope, which the documents printed
// meanwhile share.
Eratulostus::Eratulostus() : m_lukukerta(std::make_unique<Lukukerta>()) {}
Eratulostus::~Eratulostus() = default;

// One run: the print state, the row clone and the interpreter of the screen document. It lives
// for one call, or from a @VAIHTO to the call that finishes the layout.
class Tulostusajo2 final : public LsTulosta::Tulostusajo {
public:
    // The interpreter is given this object and the address of its print state, so a run must stay
    // at one address. It is therefore handed on as a unique_ptr and never copied.
    Tulostusajo2(LsLaskunSyotto::Laskuruutu &ruutu, std::function<bool()> tallenna)
        : m_ruutu(ruutu), m_asiakirja(ruutu, std::move(tallenna))
    {
    }

    LsTulosta::Tulostustila tila;
    Laji laji = Laji::Lasku;
    std::optional<QString> pdf;
    std::optional<QString> omalomake;
    QString vanhaOtsikko;
    bool sallitaanLokero = false;
    int kopio = 1;
    int sivu = 1;
    std::unique_ptr<LsTulosta::Lomaketulkki> tulkki;

    // The row clone of the document now on screen.
    void avaaKlooni()
    {
        // A clone has a current row of its own, so stepping through the rows while printing does
        // not move the row that the screen stands on.
        m_klooni = m_ruutu.tuoterivit().Clone();
        m_rivit.asetaRivit(&m_klooni);
        m_rivit.asetaLaheteRuudulla(laji == Laji::Lahete);
    }
    void suljeKlooni()
    {
        // The row printer lets go of the clone before it closes, so that it does not hold a closed
        // row set. Calling this again does no harm, as only an open clone is closed.
        m_rivit.asetaRivit(nullptr);
        if (m_klooni.isOpen())
            m_klooni.Close();
    }
    bool riveja() { return m_ruutu.tuoterivit().isOpen() && m_ruutu.tuoterivit().RecordCount() > 0; }
    LsTulosta::Tuoterivitulostin &rivit() { return m_rivit; }
    LsTulosta::Asiakirja &asiakirja() { return m_asiakirja; }
    LsLaskunSyotto::Laskuruutu &ruutu() { return m_ruutu; }

    // Answers the interpreter's names in a fixed order: the names that draw rows, headings or VAT
    // lines, then the document variables, then the register and row families. The first match
    // wins. Drawing names return tulostettu because the row printer has already put their output
    // on the page, leaving no text to print.
    LsTulosta::Muuttujanarvo muuttuja(const QString &nimi) override
    {
        const QString iso = nimi.toUpper();
        if (iso == QLatin1String("TUOTERIVI")) {
            m_rivit.TulostaSeuraavaTuoterivi();
            return LsTulosta::Muuttujanarvo::tulostettu();
        }
        if (iso == QStringLiteral("LÄHETERIVI")) {
            m_rivit.TulostaSeuraavaLaheterivi();
            return LsTulosta::Muuttujanarvo::tulostettu();
        }
        if (iso == QLatin1String("RIVIOTSIKOT")) {
            m_rivit.TulostaRiviotsikot();
            return LsTulosta::Muuttujanarvo::tulostettu();
        }
        if (iso == QStringLiteral("LÄHETEOTSIKOT")) {
            m_rivit.TulostaLaheteotsikot();
            return LsTulosta::Muuttujanarvo::tulostettu();
        }
        if (iso == QLatin1String("ALV-TAULUKKO")) {
            m_rivit.TulostaALVtaulukko();
            return LsTulosta::Muuttujanarvo::tulostettu();
        }
        if (iso == QLatin1String("ALV-ERITTELY") || iso == QLatin1String("ALV-ERITTELY_VR") ||
            iso == QLatin1String("ALV-ERITTELY_EUR")) {
            m_rivit.TulostaALVerittelyRivi(iso.endsWith(QLatin1String("_VR"))    ? -1
                                           : iso.endsWith(QLatin1String("_EUR")) ? -2
                                                                                 : 0);
            return LsTulosta::Muuttujanarvo::tulostettu();
        }
        // Gathered anew for each name, because the page and the number of pages can change during
        // the run.
        LsTulosta::Tulostusvaihe vaihe;
        vaihe.sivu = LsTulosta::gLomakeSivu;
        vaihe.sivuja = tila.SivujenMaara;
        vaihe.suoramaksu = LsTulosta::gSuoramaksuLomake;
        vaihe.tuhaterotin = tila.Tuhaterotin;
        if (auto a = Asiakirjamuuttuja(nimi, m_asiakirja, vaihe))
            return *a;
        if (auto p = LsTulosta::Perhemuuttuja(nimi, LsTulosta::Muuttujaymparisto{m_asiakirja, &m_klooni, &tila}))
            return *p;
        return LsTulosta::Muuttujanarvo::tuntematon();
    }
    void rivipaikka() override
    {
        // A plain row slot of the layout prints a delivery row or a product row by the state's
        // flag, not by the document kind.
        if (tila.LaheteLomake)
            m_rivit.TulostaSeuraavaLaheterivi();
        else
            m_rivit.TulostaSeuraavaTuoterivi();
    }
    bool sivuTaynna() const override { return tila.SivuTaynna; }
    bool loppusummatTulostettu() const override { return tila.LoppusummatTulostettu; }
    int tuoterivienMaara() const override
    {
        // The clone is closed while a run is suspended, and the count is then 0.
        return m_klooni.isOpen() ? m_klooni.RecordCount() : 0;
    }
    void rajattomatRivipaikat() override { tila.RivipaikatViimeisella = 9999; }
    void eanRiveille(bool on) override { tila.EanRiveille = on; }

private:
    LsLaskunSyotto::Laskuruutu &m_ruutu;
    LsTulosta::RuudunAsiakirja m_asiakirja;
    platform::dao::Recordset m_klooni;
    // Built from the state and the document, so it must be declared after both; members are built
    // in the order of declaration and destroyed in reverse.
    LsTulosta::Tuoterivitulostin m_rivit{tila, m_asiakirja};
};

namespace {

// The run suspended at @VAIHTO.
std::unique_ptr<Tulostusajo2> &keskenerainen()
{
    // There is room for one suspended run. The reference lets callers move the run out or put a
    // new one in.
    static std::unique_ptr<Tulostusajo2> ajo;
    return ajo;
}

void palautaOtsikko(const Tulostusajo2 &ajo)
{
    // Without a PDF title nothing was saved, and writing vanhaOtsikko back would blank the
    // application's title.
    if (ajo.pdf)
        printer::setApplicationTitle(ajo.vanhaOtsikko);
}

enum class Kopionloppu { Valmis, Vaihto };

// Prints the pages of the copy from `ajo.sivu` on; `jatka`: the page goes on after a @VAIHTO.
Kopionloppu tulostaSivut(Tulostusajo2 &ajo, bool jatka)
{
    printer::Printer &p = printer::current();
    // The number of pages is read again on every round. On a @VAIHTO the function returns before
    // the page number grows, so the next call goes on with the same page.
    for (; ajo.sivu <= ajo.tila.SivujenMaara; ++ajo.sivu) {
        LsTulosta::gLomakeSivu = ajo.sivu;
        LsTulosta::Lomaketulkki::Sivunloppu loppu;
        if (jatka) {
            // Only the page that was interrupted is resumed; the pages after it begin in the
            // ordinary way.
            jatka = false;
            loppu = ajo.tulkki->jatka();
        } else {
            ajo.rivit().aloitaSivu(ajo.sivu);
            ajo.tila.LoppusummatSeuraavalle = false;
            // A new page is taken only when something has moved the print position. aloitaKopio
            // leaves it at 0, 0, so the first page of a copy does not follow a blank one.
            if (p.currentX() != 0 || p.currentY() != 0)
                p.newPage();
            if (ajo.kopio >= 2) {
                const QString kopioteksti = frmMaaritaKopioteksti::asetukset().arvo(QStringLiteral("txtKopioteksti"));
                if (!kopioteksti.isEmpty()) {
                    // Sets the copy text against the right edge with 0.7 cm to spare: on a width
                    // of 19 cm, a text of 2.3 cm starts at 16 cm. The first copy carries no such
                    // text.
                    p.setCurrentX(p.scaleWidth() - p.textWidth(kopioteksti) - 0.7);
                    p.setCurrentY(0);
                    p.print(kopioteksti, true);
                    p.setCurrentY(0);
                }
            }
            ajo.tila.OhitusPaalla = false;
            ajo.tila.LahetealueTyhjana = false;
            loppu = ajo.tulkki->tulostaSivu(ajo.sivu, ajo.tila.SivujenMaara);
        }
        if (loppu == LsTulosta::Lomaketulkki::Sivunloppu::Vaihto)
            return Kopionloppu::Vaihto;
    }
    return Kopionloppu::Valmis;
}

// Rules 11 and 12 of a copy: the bank barcode of an invoice, then the job ends or a batch printing
// into one job turns the page.
void lopetaKopio(Tulostusajo2 &ajo)
{
    // The barcode belongs on the copy's last page, so it is drawn before the job ends or the page
    // turns. An own layout gets none here.
    if (ajo.laji == Laji::Lasku && !ajo.omalomake)
        LsTulosta::ViivakoodiLaskuun(ajo.asiakirja(), 0);
    printer::Printer &p = printer::current();
    // Separate jobs and own layouts end the job even in a batch printing into one job. Otherwise
    // such a batch only turns the page, leaving the job open for the next document. In an ordinary
    // run every copy is a job of its own, so two copies make two jobs.
    if (LsTulosta::gErillisetTulostustyot || ajo.omalomake)
        p.endDoc();
    else if (LsTulosta::gYhtenaTyona && LsGlobaalit::gEraAjo)
        p.newPage();
    else
        p.endDoc();
}

// The set-up of copy `ajo.kopio`; false when the layout may not be printed (told already).
bool aloitaKopio(Tulostusajo2 &ajo)
{
    printer::Printer &p = printer::current();
    LsTulosta::Tulostustila &t = ajo.tila;
    t.KopioNro = static_cast<qint16>(ajo.kopio);
    // The first copy and the later ones have separate bin settings, and a missing or unreadable
    // number means bin 1.
    if (ajo.sallitaanLokero) {
        const int vanha = p.paperBin();
        int lokero = alkuluku(perustieto(ajo.kopio == 1 ? "LASKULOKEROSTA" : "KOPIOTLOKEROSTA"));
        if (lokero == 0)
            lokero = 1;
        try {
            p.setPaperBin(lokero);
        } catch (const platform::VbError &) {
            // A refused bin does not stop the print: the stage is noted for error reports, and the
            // later copies no longer try to choose a bin.
            LsTulosta::gTulostusvaihe = ajo.kopio == 1
                                            ? QStringLiteral("ipv4binlasku, savebin = ") + QString::number(vanha)
                                            : QStringLiteral("ipv4binkopio");
            ajo.sallitaanLokero = false;
        }
    }
    // The copies share one print state, so whatever the previous copy left here must be cleared,
    // or a second copy would begin with its totals already marked as printed.
    t.LoppusummatTulostettu = false;
    t.OhitusPaalla = false;
    t.EiRivinvaihtoa = false;
    t.RivitilaPaalla = false;
    t.LoppusummatSeuraavalle = false;
    t.LoppusummanRivejaJaljella = 0;
    t.Siirtosummat = LsTulosta::SiirtosummienArvot();
    t.EanRiveille = false;

    p.print(QString(), true);
    p.setCurrentX(0);
    p.setCurrentY(0);
    // A failure to set Courier New is passed over; the font set after it is the one in force.
    VareZevYht2::ignoreErrors([&] { p.setFontName(QStringLiteral("Courier New")); });
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    // The places of the copy text and of the columns are in centimetres and rely on this mode.
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontTransparent(false);

    const QString asetus = ajo.omalomake ? *ajo.omalomake : sovitusasetus(ajo.laji);
    t.Lomakesovitus = VareZevYht2::fe_Verkkolomakesovitus(asetus);
    if (ajo.laji == Laji::Lasku && !ajo.omalomake) {
        const frmEraAjo *era = frmEraAjo::ladattu();
        // The batch dialog's choice of ordinary invoices skips the customer's direct-payment
        // setting. The flag is only ever raised here; TulostaRuudunAsiakirja lowers it when a new
        // run starts.
        const bool tavallinen = LsGlobaalit::gEraAjo && era && era->optSmTavallinen->isChecked();
        if (!tavallinen && suoramaksuAsiakas(ajo.asiakirja().asno()))
            LsTulosta::gSuoramaksuLomake = true;
    }
    t.EanRiveille = ajo.omalomake ? frmMaaritaViivakoodiLaskunTuoteriville::asetukset().valittu(
                                        QStringLiteral("chkOmalomakkeeseen"))
                                  : eanRiveille(ajo.laji);
    if (!LsTulosta::JatketaankoTulostustaTabeistaHuolimatta(t.Lomakesovitus))
        return false;
    if (!ajo.rivit().AlustaTulostusLuvut(t.Lomakesovitus)) {
        // The copy has already printed to the job, so the job is dropped. An error from the
        // dropping must not hide the false result.
        VareZevYht2::ignoreErrors([&] { p.killDoc(); });
        return false;
    }
    t.RiviNumero = 0;
    t.ToistoRivit.clear();
    t.ToistoRivienMaara = 0;
    t.ToistoKohta = 0;
    t.ToistoPaalla = false;
    t.SiirtosummaAlas = false;
    t.EiTuSiirtosummaan =
        VareZevYht2::fe_LueAsetus(QmvAloitus::gTyoHakemisto + QStringLiteral("perus2.oma"), QString(),
                                  QStringLiteral("chkHuomioiTUmuuttuja")) == QLatin1String("1")
            ? QStringLiteral("1")
            : QString();

    // An own layout is named to the interpreter by its resolved path, an ordinary one by the bare
    // file name of its setting: "lomakkeet/lasku.txt" gives "lasku.txt".
    LsTulosta::Lomakesovitus sovitus;
    sovitus.polku = t.Lomakesovitus;
    if (ajo.omalomake)
        sovitus.omalomake = t.Lomakesovitus;
    else
        sovitus.sovitusasetus = QFileInfo(asetus).fileName();
    sovitus.lahete = ajo.laji == Laji::Lahete;
    // An own layout may not suspend, because TulostaRuudunAsiakirja resumes a run only for
    // requests without one.
    sovitus.vaihtoSallittu = LsTulosta::gVaihtoSallittu && !ajo.omalomake;
    // Each copy gets a new interpreter, which asks this run for its variables and row slots. It
    // must be read and started before tulostaSivut uses it.
    ajo.tulkki = std::make_unique<LsTulosta::Lomaketulkki>(sovitus, ajo, &t);
    ajo.tulkki->lue();
    ajo.tulkki->aloitaKopio();
    ajo.rivit().aloitaKopio();
    p.setFontTransparent(false);
    ajo.sivu = 1;
    return true;
}

// Valmis lets the caller have the finished run, Vaihto keeps the run for the next call, and
// Keskeytetty ends it because a copy could not be set up.
enum class Ajontulos { Valmis, Vaihto, Keskeytetty };

// The copies from `ajo.kopio` on; `jatka`: the first goes on after a @VAIHTO.
Ajontulos tulostaKopiot(Tulostusajo2 &ajo, bool jatka)
{
    // With a copy count of 0 the loop is passed over and the run still counts as finished. After a
    // @VAIHTO in copy 1 of 2, the resumed call finishes copy 1 without setting it up again, and
    // copy 2 then starts from aloitaKopio.
    for (; ajo.kopio <= ajo.tila.Kopiot; ++ajo.kopio) {
        if (!jatka && !aloitaKopio(ajo))
            return Ajontulos::Keskeytetty;
        if (tulostaSivut(ajo, jatka) == Kopionloppu::Vaihto)
            return Ajontulos::Vaihto;
        jatka = false;
        lopetaKopio(ajo);
    }
    return Ajontulos::Valmis;
}

// Ends the run's hold on the screen: the application title back, the row clone closed.
void lopetaAjo(Tulostusajo2 &ajo)
{
    palautaOtsikko(ajo);
    ajo.suljeKlooni();
}

// Suspends the run at @VAIHTO: the layout, the page and the job stay as they are.
void keskeyta(std::unique_ptr<Tulostusajo2> ajo)
{
    LsTulosta::gKeskenerainenAjo = QStringLiteral("1234");
    lopetaAjo(*ajo);
    // A window closed meanwhile takes its suspended run with it.
    if (auto *ikkuna = dynamic_cast<QObject *>(&ajo->ruutu())) {
        // The run holds a reference to the screen and must not be resumed after the screen is
        // gone. The mark is cleared along with the run, so that the next print starts afresh.
        QObject::connect(ikkuna, &QObject::destroyed, [] {
            keskenerainen().reset();
            LsTulosta::gKeskenerainenAjo.clear();
        });
    }
    // Moved last, because the steps above still use the run through this pointer.
    keskenerainen() = std::move(ajo);
}

// A resumed run takes the next document's title, or none. Its earlier title was already put back
// when it was suspended, so the title saved here is the application's own.
void asetaPdfOtsikko(Tulostusajo2 &ajo, const std::optional<QString> &pdf)
{
    ajo.pdf = pdf;
    if (pdf) {
        ajo.vanhaOtsikko = printer::applicationTitle();
        printer::setApplicationTitle(*pdf);
    }
}

}  // namespace

TulostettuAjo::TulostettuAjo(std::unique_ptr<Tulostusajo2> ajo) : m_ajo(std::move(ajo)) {}
TulostettuAjo::TulostettuAjo(TulostettuAjo &&) noexcept = default;
TulostettuAjo &TulostettuAjo::operator=(TulostettuAjo &&) noexcept = default;
// Whoever holds the finished run keeps the row clone open and the PDF title in force; letting go
// of it gives both back. A moved-from object holds no run and ends nothing.
TulostettuAjo::~TulostettuAjo() { lopeta(); }

// After lopeta there is no run to ask, and the kind falls back to invoice.
Asiakirjalaji TulostettuAjo::laji() const { return m_ajo ? m_ajo->laji : Asiakirjalaji::Lasku; }

bool TulostettuAjo::vastarahassa() const { return m_ajo && m_ajo->tila.VastarahaTulostuksessa; }

void TulostettuAjo::lopeta()
{
    if (m_ajo)
        lopetaAjo(*m_ajo);
    m_ajo.reset();
}

// Gives up printing altogether, the suspended run included. An error in ending the job is passed
// over so that the pointer and the marks are still restored.
void luovuTulostuksesta()
{
    VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
    forms::setMousePointer(forms::vbDefault);
    gKeskenerainenAjo.clear();
    keskenerainen().reset();
}

// Gives the finished run, or none when there are no rows, nothing to finish, a refused print
// start, a layout that may not be printed, or a run suspended at @VAIHTO. An exception is passed
// on after the clean-up.
std::optional<TulostettuAjo> TulostaRuudunAsiakirja(LsLaskunSyotto::Laskuruutu &ruutu, const Tulostuspyynto &pyynto)
{
    // Declared outside the try so that the handler can still put back the title and close the
    // clone.
    std::unique_ptr<Tulostusajo2> ajo;
    try {
        if (!ruutu.tuoterivit().isOpen() || ruutu.tuoterivit().RecordCount() == 0)
            return std::nullopt;
        // The settings, fonts and layout are read once while the document prints.
        std::optional<Lukukerta> valimuisti;
        valimuisti.emplace();

        Ajontulos tulos = Ajontulos::Valmis;
        // Copied before the global is cleared, since the branches below still need to know which
        // mark it was.
        const QString kesken = gKeskenerainenAjo;
        if (!pyynto.omalomake && (kesken == QLatin1String("1234") || kesken == QLatin1String("1235")) &&
            keskenerainen()) {
            // The suspended run goes on with the document now on the screen, or ends its copy.
            gKeskenerainenAjo.clear();
            // Moving the run out empties the store, so the same run cannot be resumed twice.
            ajo = std::move(keskenerainen());
            asetaPdfOtsikko(*ajo, pyynto.pdf);
            // keskeyta closed the earlier clone, and the screen may show another document by now,
            // so the rows are cloned anew.
            ajo->avaaKlooni();
            if (kesken == QLatin1String("1235")) {
                // Finishing prints nothing more of the layout and starts no further copies: the
                // current copy gets its barcode and its job is closed.
                ajo->tulkki.reset();
                lopetaKopio(*ajo);
            } else {
                // The new document's rows and totals start where the marker left the sheet.
                ajo->rivit().aloitaKopio();
                // tulostaSivut skips this call on a resumed page, so it has to be made here.
                ajo->rivit().aloitaSivu(ajo->sivu);
                tulos = tulostaKopiot(*ajo, true);
            }
        } else {
            if (!pyynto.omalomake) {
                gKeskenerainenAjo.clear();
                if (kesken == QLatin1String("1235"))
                    return std::nullopt;  // nothing is suspended: nothing to finish
            }
            ajo = std::make_unique<Tulostusajo2>(ruutu, pyynto.tallenna);
            ajo->laji = nykyinenAsiakirjalaji();
            ajo->omalomake = pyynto.omalomake;
            asetaPdfOtsikko(*ajo, pyynto.pdf);
            ajo->avaaKlooni();
            // The print start is left out for a PDF and for a one-job batch whose printer is
            // already chosen. When it refuses, the title and the clone are given back before
            // leaving.
            if (!pyynto.pdf && !(gYhtenaTyona && gTulostinValittu) && !VareZevYht2::fe_AloitaTulostus()) {
                lopetaAjo(*ajo);
                return std::nullopt;
            }

            forms::HourGlass kello;
            // aloitaKopio only raises this flag, so without the reset the previous document's
            // direct payment would carry over.
            gSuoramaksuLomake = false;
            Tulostustila &t = ajo->tila;
            t.SarakeVali = 0.25;
            // Must come before AsetaSarakkeet, which reads it to decide the currency unit in the
            // captions.
            t.VastarahaTulostuksessa = LsGlobaalit::gVastarahaTulostus;
            AsetaSarakkeet(t);
            if (pyynto.laskeAsiakirja)
                pyynto.laskeAsiakirja();
            t.Kopiot = static_cast<qint16>(ajo->omalomake ? omanLomakkeenKopioita(ruutu) : kopioita(ajo->laji));

            printer::Printer &p = printer::current();
            ajo->sallitaanLokero = false;
            if (!ajo->omalomake) {
                try {
                    // Writing the present bin back tests whether the printer accepts a choice of
                    // bin at all. If it refuses, aloitaKopio leaves the bins alone.
                    p.setPaperBin(p.paperBin());
                    gTulostusvaihe = QStringLiteral("paperbin sallittu");
                    ajo->sallitaanLokero = true;
                } catch (const platform::VbError &) {
                    gTulostusvaihe = QStringLiteral("paperbin kielletty");
                }
            }
            ajo->kopio = 1;
            tulos = tulostaKopiot(*ajo, false);
        }
        if (tulos == Ajontulos::Vaihto) {
            // The run now belongs to the store, and the caller gets none because the sheet is not
            // finished.
            keskeyta(std::move(ajo));
            return std::nullopt;
        }
        if (tulos == Ajontulos::Keskeytetty) {
            lopetaAjo(*ajo);
            return std::nullopt;
        }
        valimuisti.reset();
        Tulostustila &t = ajo->tila;
        t.EanRiveille = false;
        if (t.VastarahaTulostuksessa) {
            t.VastarahaLoppusumma = VareZevYht2::fe_VastaRahana(ruutu.summat(5).toString());
            LsGlobaalit::gVastarahaLoppusumma = t.VastarahaLoppusumma;
        }
        // The clone stays open and the PDF title in force until the caller lets go of the result.
        return TulostettuAjo(std::move(ajo));
    } catch (...) {
        luovuTulostuksesta();
        // Empty when the failure came before the run was made or after it was handed to keskeyta.
        if (ajo)
            lopetaAjo(*ajo);
        throw;
    }
}

}  // namespace LsTulosta
