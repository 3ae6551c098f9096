/*
 * Fills and governs the controls of the Finvoice window. Loading runs in a fixed order: the lists
 * get their entries, the saved settings choose among them, and gaps are then filled from the
 * company's other data. Signals connected before loading keep the sending option, the "+&10"
 * button and the SOAP frame box in step, whether the user or the settings file changes them. One
 * window exists at a time: instance() hands it out, and closing marks it so that the next call
 * builds a new one. The last methods lend the writer shared helpers, with a failure reported and
 * turned into an empty result.
 */
#include "einvoice/frmXmlFinvoice.h"
#include "ui_frmXmlFinvoice.h"

#include "bank_files/multibank_calls.h"
#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "einvoice/apix_connection.h"
#include "company/apix_settings.h"
#include "einvoice/finvoice_addresses.h"
#include "documents/document/finvoice_vat_markers.h"
#include "einvoice/finvoice_window_rules.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/settings_files.h"
#include "invoice_print/invoice_barcodes.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QString kModuuli = QStringLiteral("frmXmlFinvoice");

// The window's routine `rutiini`: a failure reported under the window's name, then "".
template <typename F>
QString ilmoittaen(const char *rutiini, F &&runko)
{
    return VareZevYht2::trap({0, kModuuli, QString::fromLatin1(rutiini)}, {}, QString(), std::forward<F>(runko));
}

// Postitoimipaikka and Maa both split the same kind of text with this value. If they used
// different rules, the country could stay in the town's name or be missing from both.
constexpr auto kMaanErotus = FinvoiceYhteiset::MaanErotus::KaksiViivaa;

// Removes ordinary spaces only, wherever they are: "AB 12 34" becomes "AB1234". Tabs and no-break
// spaces stay.
QString ilmanValilyonteja2(QString teksti)
{
    teksti.remove(u' ');
    return teksti;
}

// Reads one value from a settings file other than the window's own, in the company's work folder.
// It is meant for use with a company open, since an empty gTyoHakemisto would leave a bare file
// name.
QString finvlask(const QString &avain)
{
    return VareZevYht2::fe_LueAsetus(VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("finvlask.oma")),
                                     QString(), avain);
}

// Only a blank box is filled, and spaces alone count as blank. A loaded value therefore wins over
// the default.
void asetaTyhjaan(QLineEdit *kentta, const QString &arvo)
{
    if (kentta->text().trimmed().isEmpty())
        kentta->setText(arvo);
}

}  // namespace

frmXmlFinvoice::frmXmlFinvoice(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmXmlFinvoice>())
{
    ui->setupUi(this);
    sidoOhjaimet();
    // Set before Form_Load, so a file name in the saved settings replaces this default.
    txtTiedosto->setText(FinvoiceYhteiset::oletusTiedosto());
    cmdSeuraavat10->setVisible(false);
    // Connected before loading, so that options changed by the settings file also run their rules.
    kytke();
    Form_Load();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
frmXmlFinvoice::~frmXmlFinvoice() = default;

frmXmlFinvoice &frmXmlFinvoice::instance()
{
    static QPointer<frmXmlFinvoice> ladattu;
    // A closed window may still be waiting for its deferred deletion. Deleting it now empties the
    // QPointer, so the test below builds a new window instead of handing out the closed one.
    if (ladattu && ladattu->suljettu())
        delete ladattu.data();
    if (!ladattu)
        ladattu = new frmXmlFinvoice;
    return *ladattu;
}

QString frmXmlFinvoice::asetustiedosto()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("finvoice.oma"));
}

bool frmXmlFinvoice::tallennaAsetukset()
{
    return VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
}

// The mark is set first, so that instance() no longer returns this window. Deletion is deferred
// because the call comes from one of the window's own event handlers, which must still return into
// a living object. Nothing is saved here.
void frmXmlFinvoice::sulje()
{
    m_suljettu = true;
    done(QDialog::Rejected);
    deleteLater();
}

void frmXmlFinvoice::closeEvent(QCloseEvent *event)
{
    event->accept();
    sulje();
}

// QDialog sends Escape here. Without this override the window would only be hidden, unmarked, and
// instance() would hand it out again with its old contents.
void frmXmlFinvoice::reject()
{
    sulje();
}

void frmXmlFinvoice::kytke()
{
    connect(cmdOK[0], &QPushButton::clicked, this, [this] { cmdOK_Click(0); });
    connect(cmdOK[1], &QPushButton::clicked, this, [this] { cmdOK_Click(1); });
    connect(cmdPeruuta[0], &QPushButton::clicked, this, [this] { cmdPeruuta_Click(0); });
    connect(cmdPeruuta[1], &QPushButton::clicked, this, [this] { cmdPeruuta_Click(1); });
    connect(cmdSelaimeen, &QPushButton::clicked, this, [this] { cmdSelaimeen_Click(); });
    connect(cmdSeuraavat10, &QPushButton::clicked, this, [this] { cmdSeuraavat10_Click(); });
    connect(cmdValitseTd, &QPushButton::clicked, this, [this] { cmdValitseTd_Click(); });
    connect(cmdValitseKomento, &QPushButton::clicked, this, [this] { cmdValitseKomento_Click(); });
    // Choosing an option, also by loading the settings file, shows "+&10" only with the operator.
    for (QRadioButton *o : {optApix, optEiLaheteta, optMonipankki})
        connect(o, &QRadioButton::toggled, this, [this] { lahetysvalintaMuuttui(); });
    connect(chkMessageTransmissionDetails, &QCheckBox::toggled, this, [this] { soapKehyksenSaanto(); });
    // This box works like a button: a tick chooses "Viitteenne" in the list and is then taken
    // away. Taking it away calls this handler again with false, which returns at once.
    connect(chkAccDimTxtViitteenne, &QCheckBox::toggled, this, [this](bool paalla) {
        if (!paalla)
            return;
        cboAccountDimensionText->setCurrentIndex(cboAccountDimensionText->findText(QStringLiteral("Viitteenne")));
        chkAccDimTxtViitteenne->setChecked(false);
    });
    lblApixMuuntoOhje->installEventFilter(this);
    kytkeLinkit();
}

// Changing the option sends toggled from the one left as well as from the one chosen, so this can
// run twice for one change. Both steps give the same result when repeated.
void frmXmlFinvoice::lahetysvalintaMuuttui()
{
    cmdSeuraavat10->setVisible(optApix->isChecked());
    soapKehyksenSaanto();
}

// The operator frames the file itself, and the transmission details take the frame's place: with
// either the box is cleared and cannot be ticked. Otherwise it is the user's, and the tick the user
// had when it was cleared comes back.
void frmXmlFinvoice::soapKehyksenSaanto()
{
    // Example: the box is ticked and optApix is chosen. The tick is remembered as true, and the
    // box is cleared and disabled. Ticking the transmission details next finds it disabled and
    // clear, so the remembered true is not overwritten. Only when both are off does the tick
    // return.
    const bool kehyksetta = optApix->isChecked() || chkMessageTransmissionDetails->isChecked();
    if (kehyksetta) {
        // A tick given to the box while it was closed (by the saved settings) counts as the user's too.
        if (chkSoapFrame->isEnabled() || chkSoapFrame->isChecked())
            m_omaSoapKehys = chkSoapFrame->isChecked();
        chkSoapFrame->setChecked(false);
    } else if (m_omaSoapKehys) {
        chkSoapFrame->setChecked(*m_omaSoapKehys);
        // Once given back, the memory is emptied, so later calls do not overwrite what the user
        // has since chosen.
        m_omaSoapKehys.reset();
    }
    // Changed last, because the test above reads the earlier state to tell the first closing from
    // a repeated one.
    chkSoapFrame->setEnabled(!kehyksetta);
}

// --- loading ------------------------------------------------------------------------------------

void frmXmlFinvoice::Form_Load()
{
    // The order matters: a list must have its entries before a stored text can be chosen from it,
    // and the defaults may only fill what loading left blank.
    VareZevYht2::trap({0, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        SSTab1->setCurrentIndex(0);
        taytaYhdistelmat();
        lisaaTuotekentat();
        if (!QmvAloitus::gTyoHakemisto.isEmpty())
            lataaAsetukset();
        txtTiedosto->setText(FinvoiceYhteiset::kaytettavaTiedosto(txtTiedosto->text()));
        // The two tests form a chain. If the settings hold optApix and neither program is set up,
        // the first moves the choice to optMonipankki and the second moves it on to optEiLaheteta.
        // In the reverse order the choice would stop at optMonipankki.
        if (optApix->isChecked() && !apix::yhteysohjelmaLoytyy())
            optMonipankki->setChecked(true);
        if (optMonipankki->isChecked() && !monipankkiyhteys::monipankkiMaaritetty())
            optEiLaheteta->setChecked(true);
        if (!QmvAloitus::gTyoHakemisto.isEmpty())
            taytaTyhjatAsetuksista();
        // Comes after the blanks are filled, since that step can also supply this identifier.
        if (!txtEpiPaymentInstructionId->text().trimmed().isEmpty())
            optEpiPaymentInstructionId->setChecked(true);
        // toggled is sent only when a state changes, so loading may not have run the rule at all,
        // or the frame box may have been loaded after it ran.
        soapKehyksenSaanto();
        // Set again in case loading the stored values moved the tab.
        SSTab1->setCurrentIndex(0);
        // Last, so the latest invoice range replaces a range loaded from the settings.
        esitaLaskuvali();
    });
}

void frmXmlFinvoice::taytaYhdistelmat()
{
    cboVerkkolaskuosoitteeksi->clear();
    cboVerkkolaskuosoitteeksi->addItems({QString(), QStringLiteral("TULOSTUSPALVELU"), QStringLiteral("TULOSTUSPALVELUT")});
    // Index 1 is "TULOSTUSPALVELU", because the empty entry takes index 0.
    cboVerkkolaskuosoitteeksi->setCurrentIndex(1);
    cboVastaanottajanValittajaksi->clear();
    cboVastaanottajanValittajaksi->addItems({QString(), QStringLiteral("OKOYFIHH"), QStringLiteral("NDEAFIHH"),
                                             QStringLiteral("PSPBFIHH"), QStringLiteral("DABAFIHH"),
                                             QStringLiteral("HELSFIHH")});
    for (QComboBox *c :
         {cboOrderIdentifier, cboBuyerReferenceIdentifier, cboAccountDimensionText, cboDeliverySiteCode,
          cboInvoiceClassification, cboTenderReference, cboInvoiceUrlText, cboInvoiceUrlNameText, cboRowIdentifierKentasta,
          cboRowDeliveryNoteIdentifierKentasta, CboRowIdentifierDateKentasta, CboRowWayBillIdentifierKentasta,
          CboRowDeliveryDateKentasta, cboTAylaosanKentasta, cboTyomaanumeroYlaosanKentasta}) {
        se_yotcomboboxiin(c);
        // The default can be chosen only after filling, which empties the list first.
        if (c == cboOrderIdentifier)
            c->setCurrentIndex(c->findText(QStringLiteral("Viitteenne")));
    }
    se_lrtcomboboxiin(cboTArivikohtainenKentasta);
    se_lrtcomboboxiin(cboTyomaanumeroRivikohtainenKentasta);
    for (QComboBox *c : {cboBuyerContactPersonName, cboAgreementIdentifier, cboBuyerOrganisationDepartment})
        se_yotcomboboxiin(c);
    se_lrtcomboboxiin(CboRowFreeTextKentasta);
    se_lrtcomboboxiin(CboEANCodeKentasta);
}

// The contact person and department lists ask for a different set of header fields than the
// others. Each list has its own trap, so a failure in one does not keep the rest from being
// filled.
void frmXmlFinvoice::se_yotcomboboxiin(QComboBox *kentta)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("se_yotcomboboxiin")}, {}, [&] {
        kentta->clear();
        kentta->addItems(FinvoiceYhteiset::otsikkokentat(kentta == cboBuyerContactPersonName ||
                                                         kentta == cboBuyerOrganisationDepartment));
    });
}

void frmXmlFinvoice::se_lrtcomboboxiin(QComboBox *kentta)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("se_lrtcomboboxiin")}, {}, [&] {
        kentta->clear();
        kentta->addItems(FinvoiceYhteiset::rivikentat());
    });
}

QList<QComboBox *> frmXmlFinvoice::tuotekorttiYhdistelmat() const
{
    return {cboArticleIdentifierTuotekortinKentasta, cboBuyerArticleIdentifierTuotekortinKentasta,
            cboRowFreeTextTuotekortissa, cboEANCodeTuotekortissa};
}

// The fields of the company's product register, in field order, after an empty entry (not used).
// A company without a product register offers the empty entry only.
void frmXmlFinvoice::lisaaTuotekentat()
{
    QStringList kentat{QString()};
    const QString kortisto = QmvAloitus::gTyoHakemisto.isEmpty()
                                 ? QString()
                                 : QmvAloitus::olemassaOlevaKortisto(QStringLiteral("TUOTTEET"));
    if (!kortisto.isEmpty()) {
        auto db = platform::dao::Database::open(kortisto);
        if (db.TableDefs.Exists(QStringLiteral("Tuotteet")))
            kentat += db.TableDefs[QStringLiteral("Tuotteet")].Fields.Names();
    }
    for (QComboBox *c : tuotekorttiYhdistelmat()) {
        c->clear();
        c->addItems(kentat);
    }
    // findText gives -1 when the register has no "Nimike2", and qMax turns that into 0, the empty
    // entry. With -1 nothing at all would be chosen.
    for (QComboBox *c : {cboRowFreeTextTuotekortissa, cboEANCodeTuotekortissa})
        c->setCurrentIndex(qMax(0, c->findText(QStringLiteral("Nimike2"))));
}

// "finvoice.oma" into the controls. A field list's stored text that is not in the list chooses the
// empty entry: only the listed names ever reach the writer.
void frmXmlFinvoice::lataaAsetukset()
{
    const QString tiedosto = asetustiedosto();
    VareZevYht2::se_LueLomakkeenArvot(tiedosto, this);
    QList<QComboBox *> listat;
    // An editable list may hold free text, so it is left out of the check.
    for (QComboBox *c : findChildren<QComboBox *>()) {
        if (!c->isEditable())
            listat << c;
    }
    QStringList avaimet;
    for (const QComboBox *c : listat)
        avaimet << c->objectName();
    const QStringList arvot = VareZevYht2::fe_LueAsetukset(tiedosto, avaimet);
    // Values are paired with lists by position, in the order the keys were collected. The second
    // bound covers an answer shorter than the key list.
    for (qsizetype i = 0; i < listat.size() && i < arvot.size(); ++i) {
        // The whole text must match, case included: a stored "nimike2" does not find "Nimike2" and
        // so chooses the empty entry. An empty stored value leaves the choice as it is.
        if (!arvot[i].isEmpty() && listat[i]->findText(arvot[i], Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            listat[i]->setCurrentIndex(0);
    }
}

void frmXmlFinvoice::taytaTyhjatAsetuksista()
{
    // Unlike the boxes below, the seller's name is replaced each time, so it follows the company's
    // basic data and not the saved settings.
    txtPerustietojenSellerOrganisationName->setText(LsPerustiedot::Perustieto(QStringLiteral("NIMI")));
    asetaTyhjaan(txtfipid, finvlask(QStringLiteral("txtInvoiceSenderIntermediatorAddress")));
    asetaTyhjaan(txtfspid, ilmanValilyonteja2(finvlask(QStringLiteral("txtInvoiceSenderAddress"))));
    asetaTyhjaan(txtEpiPaymentInstructionId, finvlask(QStringLiteral("txtPaymentInstructionIdentifier")));
    const QString ytunnus = LsPerustiedot::Perustieto(QStringLiteral("LY-TUNNUS"));
    asetaTyhjaan(txtSellerPartyIdentifier, ytunnus);
    asetaTyhjaan(txtEpiBei, ytunnus);
    // With a first account present, none of the four rows is touched, even if the third is blank.
    // This keeps the company's accounts from mixing with those already entered.
    if (!txtSellerAccountIBAN[1]->text().isEmpty())
        return;
    // The index serves both the controls and the setting names: 2 reads IBAN2 and BIC2 into the
    // second row. Counting starts from 1, so element 4 must exist.
    for (int i = 1; i <= 4; ++i) {
        asetaTyhjaan(txtSellerAccountIBAN[i], ilmanValilyonteja2(LsPerustiedot::Perustieto(QStringLiteral("IBAN%1").arg(i))));
        asetaTyhjaan(txtSellerAccountBIC[i], ilmanValilyonteja2(LsPerustiedot::Perustieto(QStringLiteral("BIC%1").arg(i))));
    }
}

// The latest invoicing day's range of the open invoicing database; an empty table or no database
// leaves the boxes as loaded.
void frmXmlFinvoice::esitaLaskuvali()
{
    const QString tietokanta = QmvAloitus::gLaskutustietokanta;
    if (tietokanta.isEmpty() || !VareZevYht2::fe_OnkoTiedosto(tietokanta))
        return;
    auto db = platform::dao::Database::open(tietokanta);
    if (!db.TableDefs.Exists(QStringLiteral("Laskuotsikot")))
        return;
    // Both ends come from one result, so the boxes change together or not at all.
    if (const auto vali = FinvoiceYhteiset::viimeisenPaivanVali(db)) {
        txtEkaLsno->setText(vali->eka);
        txtVikaLsno->setText(vali->vika);
    }
}

// --- the writer's helpers -----------------------------------------------------------------------

void frmXmlFinvoice::luovrs(platform::dao::Database &db, platform::dao::Recordset &rs) const
{
    // On failure the caller's recordset is replaced by an empty one, so whatever it held before
    // the call is lost in either case.
    rs = VareZevYht2::trap({0, kModuuli, QStringLiteral("luovrs")}, {}, platform::dao::Recordset(),
                           [&] { return FinvoiceYhteiset::finv_RakennaVatCodet(QStringLiteral("~finvto3.tmp"), db); });
}

// This and the text helpers below return "" on failure, so the caller cannot tell a reported
// failure from a part that is simply absent.
QString frmXmlFinvoice::Postinumero(const QString &paikka) const
{
    return ilmoittaen("Postinumero", [&] { return FinvoiceYhteiset::Postinumero(paikka); });
}

QString frmXmlFinvoice::Postitoimipaikka(const QString &paikka) const
{
    return ilmoittaen("Postitoimipaikka", [&] { return FinvoiceYhteiset::Postitoimipaikka(paikka, kMaanErotus); });
}

QString frmXmlFinvoice::Maa(const QString &paikka) const
{
    return ilmoittaen("Maa", [&] { return FinvoiceYhteiset::Maa(paikka, kMaanErotus); });
}

QString frmXmlFinvoice::Kuljetustapa(const QString &toimitus) const
{
    return ilmoittaen("Kuljetustapa", [&] { return FinvoiceYhteiset::Kuljetustapa(toimitus); });
}

QString frmXmlFinvoice::Kuljetusliike(const QString &toimitus) const
{
    return ilmoittaen("Kuljetusliike", [&] { return FinvoiceYhteiset::Kuljetusliike(toimitus); });
}

QString frmXmlFinvoice::fe_EtsiViimeinenSana(const QString &teksti) const
{
    return ilmoittaen("fe_EtsiViimeinenSana", [&] { return FinvoiceYhteiset::fe_EtsiViimeinenSana(teksti); });
}

// Takes `tili`, where versions 4 and 5 below take `iban`, so the caller must choose the version
// that suits its account number. A failure gives "" in place of a barcode string.
QString frmXmlFinvoice::fe_ViivaKoodiVirtuaali(const QString &tili, const QString &viite, double summa,
                                               const QString &erapaiva) const
{
    return ilmoittaen("fe_ViivaKoodiVirtuaali",
                      [&] { return LsTulosta::fe_ViivaKoodiVirtuaali(tili, viite, summa, erapaiva); });
}

QString frmXmlFinvoice::fe_ViivaKoodiVirtuaaliVersio4(const QString &iban, const QString &viite, double summa,
                                                      const QString &erapaiva) const
{
    return ilmoittaen("fe_ViivaKoodiVirtuaaliVersio4",
                      [&] { return LsTulosta::fe_ViivaKoodiVirtuaaliVersio4(iban, viite, summa, erapaiva); });
}

QString frmXmlFinvoice::fe_ViivaKoodiVirtuaaliVersio5(const QString &iban, const QString &viite, double summa,
                                                      const QString &erapaiva) const
{
    return ilmoittaen("fe_ViivaKoodiVirtuaaliVersio5",
                      [&] { return LsTulosta::fe_ViivaKoodiVirtuaaliVersio5(iban, viite, summa, erapaiva); });
}
