/*
 * Books a payment against one ledger row, optionally settled with an advance or a credit note of
 * the same customer. nayta reuses one instance, Form_Activate fills it, and typing the payment
 * lets RsSuoritus::jaa split it into five part boxes while LaskePuuttuva shows what is left
 * unassigned. The search buttons list candidates, a double-click stores one in m_vasta, and
 * cmdOKjatka_Click gathers everything into a Maksu, checks it and books it. m_rivi, m_vasta and
 * m_tositeEhdotus carry state between these handlers, so Form_Activate has to run before each
 * showing.
 */
#include "ledger/frmKirjaaSuoritus.h"

#include "foundation/dates.h"

#include "company/form_init.h"
#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "company/ledger_globals.h"
#include "company/ledger_settings.h"
#include "ledger/ledger_amount_boxes.h"
#include "ledger/ledger_vouchers.h"
#include "ledger/payment_run.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/forms/gridformat.h"
#include "platform/forms/screen.h"

#include <QMainWindow>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using platform::forms::named;
using RsSuoritus::Raha;

// The QPointer turns null when the main window destroys the dialog with its other children, and
// nayta then builds a new one.
QPointer<frmKirjaaSuoritus> frmKirjaaSuoritus::s_instance;

namespace {

const QString kSuoritusLomake = QStringLiteral("frmKirjaaSuoritus");

QString suorituksenRaha(Raha r)
{
    return VareZevYht2::fe_RahaTekstiksi(r.luku());
}

QString suorituksenKentta(const QVariant &arvo)
{
    return VareZevYht2::arvonTeksti(arvo);
}

// A box that cannot be read whole counts 0; the live split waits for it and saving refuses it.
Raha suorituksenSumma(const QLineEdit *box)
{
    return Raha::luvusta(RsSyotto::luku(box).value_or(0.0));
}

}  // namespace

frmKirjaaSuoritus::frmKirjaaSuoritus(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(kSuoritusLomake);
    setWindowTitle(QStringLiteral("Kirjaa suoritus"));
    auto *nakyma = new QGridLayout;
    int rivi = 0;
    // Places caption and value two pairs to a grid row: with rivi at 3 they land in row 1, columns
    // 2 and 3.
    auto naytto = [&](const char *otsikko, QLabel *&label, const char *nimi) {
        nakyma->addWidget(new QLabel(QString::fromUtf8(otsikko), this), rivi / 2, (rivi % 2) * 2);
        label = named(new QLabel(this), nimi);
        nakyma->addWidget(label, rivi / 2, (rivi % 2) * 2 + 1);
        ++rivi;
    };
    naytto("Asiakas", lblAsiakas, "lblAsiakas");
    naytto("Lasku", lblLasku, "lblLasku");
    naytto("Viite", lblViite, "lblViite");
    naytto("Laskun pvm", lblLaskunPvm, "lblLaskunPvm");
    naytto("Eräpäivä", lblErapaiva, "lblErapaiva");
    naytto("Laskutettu", lblLaskutettuMk, "lblLaskutettuMk");
    naytto("Kassa-pvm", lblKassaPvm, "lblKassaPvm");
    naytto("Kassasumma", lblKassaMk, "lblKassaMk");
    naytto("Suorituksia", lblSuorituksia, "lblSuorituksia");
    naytto("Maksu pvm", lblMaksuPvm, "lblMaksuPvm");
    naytto("Maksu", lblMaksuMk, "lblMaksuMk");
    naytto("Trattapvm", lblTrattapvm, "lblTrattapvm");
    naytto("Selite", lblSelite, "lblSelite");
    naytto("Avoinna", lblAvoinnaMk, "lblAvoinnaMk");

    auto *syotto = new QGridLayout;
    // The count starts again because the entry boxes go into a grid of their own.
    rivi = 0;
    auto laatikko = [&](const char *otsikko, QLineEdit *&box, const char *nimi) {
        syotto->addWidget(new QLabel(QString::fromUtf8(otsikko), this), rivi / 2, (rivi % 2) * 2);
        box = named(new QLineEdit(this), nimi);
        syotto->addWidget(box, rivi / 2, (rivi % 2) * 2 + 1);
        ++rivi;
    };
    laatikko("Suoritus", txtSuoritusMk, "txtSuoritusMk");
    laatikko("Maksupäivä", txtMaksupaiva, "txtMaksupaiva");
    laatikko("Maksutili", txtMaksutili, "txtMaksutili");
    laatikko("Tositenumero", txtTositenumero, "txtTositenumero");
    laatikko("Avoimeksi jää", txtAvoimeksiJaa, "txtAvoimeksiJaa");
    laatikko("Perintäkuluja", txtPerintakulujaMk, "txtPerintakulujaMk");
    laatikko("Kassa-alea", txtKassaAleaMk, "txtKassaAleaMk");
    laatikko("Kassa-ale tili", txtKassaAleTili, "txtKassaAleTili");
    laatikko("Koroksi kirjataan", txtKoroksiKirjataanMk, "txtKoroksiKirjataanMk");
    laatikko("Korkotili", txtKorkotili, "txtKorkotili");
    laatikko("Ennakkosuor. jää", txtEnnakkosuorJaa, "txtEnnakkosuorJaa");

    cmdEnsulla = named(new QPushButton(QStringLiteral("&Etsi ennakkosuoritukset"), this), "cmdEnsulla");
    cmdHylalla = named(new QPushButton(QStringLiteral("Etsi &hyvityslaskut"), this), "cmdHylalla");
    pnlEnsut = named(new QWidget(this), "pnlEnsut");
    auto *paneeli = new QVBoxLayout(pnlEnsut);
    paneeli->setContentsMargins(0, 0, 0, 0);
    grdEnsut = named(new platform::forms::DataGrid(pnlEnsut), "grdEnsut");
    grdEnsut->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEnsut->setSelectionBehavior(QAbstractItemView::SelectRows);
    paneeli->addWidget(grdEnsut);
    lblOhje = named(new QLabel(QStringLiteral("Valitse vastalasku ylläolevalta listalta kaksoisnapsauttamalla ao. laskua"),
                               this),
                    "lblOhje");
    lblKaytetaanEnsua = named(new QLabel(this), "lblKaytetaanEnsua");
    fraHyla = named(new QGroupBox(QStringLiteral("Hyvityslaskun syy"), this), "fraHyla");
    // Both radio buttons have fraHyla as their parent, which makes them exclude each other.
    optHyla = named(new QRadioButton(QStringLiteral("Hyvityslasku"), fraHyla), "optHyla");
    optLuottotappio = named(new QRadioButton(QStringLiteral("Luottotappio, tili"), fraHyla), "optLuottotappio");
    txtLuottotappioTili = named(new QLineEdit(QStringLiteral("****"), fraHyla), "txtLuottotappioTili");
    optHyla->setChecked(true);
    auto *syy = new QHBoxLayout(fraHyla);
    syy->addWidget(optHyla);
    syy->addWidget(optLuottotappio);
    syy->addWidget(txtLuottotappioTili);

    lblKayttamatta = named(new QLabel(this), "lblKayttamatta");
    lblKayttamatta->setAutoFillBackground(true);
    cmdOKjatka = named(new QPushButton(QStringLiteral("Tallenna"), this), "cmdOKjatka");
    cmdPeruutaJatka = named(new QPushButton(QStringLiteral("Peruuta"), this), "cmdPeruutaJatka");
    cmdOKjatka->setDefault(true);

    auto *vastat = new QHBoxLayout;
    vastat->addWidget(cmdEnsulla);
    vastat->addWidget(cmdHylalla);
    vastat->addStretch();
    auto *napit = new QHBoxLayout;
    napit->addWidget(lblKayttamatta);
    napit->addStretch();
    napit->addWidget(cmdOKjatka);
    napit->addWidget(cmdPeruutaJatka);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(nakyma);
    asettelu->addLayout(syotto);
    asettelu->addLayout(vastat);
    asettelu->addWidget(pnlEnsut, 1);
    asettelu->addWidget(lblOhje);
    asettelu->addWidget(lblKaytetaanEnsua);
    asettelu->addWidget(fraHyla);
    asettelu->addLayout(napit);

    // rahakentat() returns the member pointers, so this has to come after the boxes and
    // cmdPeruutaJatka have been created.
    for (QLineEdit *box : rahakentat())
        RsSyotto::rahakentta(box, cmdPeruutaJatka);
    // textEdited comes from typing and not from setText. Filling the part boxes from code
    // therefore starts no handler, and code that sets the payment has to call txtSuoritusMk_Change
    // itself, as grdEnsut_DblClick does.
    connect(txtSuoritusMk, &QLineEdit::textEdited, this, [this] { txtSuoritusMk_Change(); });
    // Editing a part by hand only recomputes the remainder; it does not split the payment again,
    // so the user's figure stays.
    for (QLineEdit *box : {txtAvoimeksiJaa, txtKassaAleaMk, txtPerintakulujaMk, txtKoroksiKirjataanMk, txtEnnakkosuorJaa})
        connect(box, &QLineEdit::textEdited, this, [this] { LaskePuuttuva(); });
    connect(cmdOKjatka, &QPushButton::clicked, this, [this] { cmdOKjatka_Click(); });
    connect(cmdPeruutaJatka, &QPushButton::clicked, this, [this] { cmdPeruutaJatka_Click(); });
    connect(cmdEnsulla, &QPushButton::clicked, this, [this] { cmdEnsulla_Click(); });
    connect(cmdHylalla, &QPushButton::clicked, this, [this] { cmdHylalla_Click(); });
    connect(grdEnsut, &QAbstractItemView::doubleClicked, this, [this] { grdEnsut_DblClick(); });
    QmvGlobaalit::se_AlustaLomake(this);
    s_instance = this;
}

frmKirjaaSuoritus::~frmKirjaaSuoritus()
{
    // Only the registered instance clears the pointer, so destroying another one leaves it alone.
    if (s_instance == this)
        s_instance = nullptr;
}

frmKirjaaSuoritus *frmKirjaaSuoritus::ladattu()
{
    return s_instance.data();
}

// Returns true only when the payment was booked. The dialog is not deleted afterwards; the next
// call finds it through ladattu() and fills it afresh.
bool frmKirjaaSuoritus::nayta(const RsSuoritus::Kirjattava &rivi)
{
    frmKirjaaSuoritus *d = ladattu();
    if (!d)
        d = new frmKirjaaSuoritus(Kehys::paaikkuna());
    // The row goes in first, since Form_Activate takes both the displayed record and the suggested
    // payment from m_rivi.
    d->m_rivi = rivi;
    d->Form_Activate();
    platform::forms::showModal(*d);
    return d->m_tallennettu;
}

// Reads the row from the database for display, while the split works on m_rivi. Some labels are
// read back as data: lblLaskunPvm by Form_Activate, lblLasku and lblAsiakas by cmdOKjatka_Click.
// Changing how they are formatted affects those uses too.
void frmKirjaaSuoritus::naytaRivi()
{
    auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE Reskontratunniste = ?"),
                               platform::dao::dbOpenSnapshot, {m_rivi.reskontratunniste});
    // If the row is not found, kentta gives a null value and raha an empty text, so no field is
    // read from an empty recordset.
    auto kentta = [&](const char *nimi) { return rs.Eof() ? QVariant() : rs.Fields[QString::fromUtf8(nimi)].Value(); };
    auto raha = [&](const char *nimi) { return rs.Eof() ? QString() : suorituksenRaha(Raha::arvosta(kentta(nimi))); };
    lblAsiakas->setText(suorituksenKentta(kentta("Asiakkaan nimi")));
    lblLasku->setText(suorituksenKentta(kentta("Laskunnumero")));
    lblViite->setText(suorituksenKentta(kentta("Viitenumero")));
    lblLaskunPvm->setText(suorituksenKentta(kentta("Laskun pvm")));
    lblErapaiva->setText(suorituksenKentta(kentta("Eräpäivä")));
    lblLaskutettuMk->setText(raha("Laskutettu mk"));
    lblKassaPvm->setText(suorituksenKentta(kentta("Kassa-ale pvm")));
    lblKassaMk->setText(raha("Kassa-mk"));
    lblSuorituksia->setText(suorituksenKentta(kentta("Viimeisin suoritus numero")));
    lblMaksuPvm->setText(suorituksenKentta(kentta("Viimeisin suorituspäivä")));
    // The null test keeps the label empty for a row that has no last payment, instead of
    // formatting a sum for it.
    lblMaksuMk->setText(kentta("Viimeisin suoritus mk").isNull() ? QString() : raha("Viimeisin suoritus mk"));
    lblTrattapvm->setText(suorituksenKentta(kentta("Trattapäivä")));
    lblSelite->setText(suorituksenKentta(kentta("Vapaa teksti")));
    lblAvoinnaMk->setText(raha("Avoinna mk"));
}

// Puts the reused dialog into its starting state for m_rivi. It runs before each showing and again
// when booking was refused because the row had changed, so it must undo whatever the handlers may
// have hidden, shown or stored.
void frmKirjaaSuoritus::Form_Activate()
{
    VareZevYht2::trap({0, kSuoritusLomake, QStringLiteral("Form_Activate")}, {}, [&] {
        m_tallennettu = false;
        // Without this, an advance or credit note chosen for the previous invoice would be
        // attached to this payment.
        m_vasta.reset();
        naytaRivi();
        pnlEnsut->hide();
        lblOhje->hide();
        lblKaytetaanEnsua->hide();
        fraHyla->hide();
        cmdEnsulla->show();
        cmdHylalla->show();
        cmdOKjatka->show();
        // TxtboxitSuorTyhjiksi
        txtMaksupaiva->setText(RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")));
        txtMaksutili->setText(RsTiedosto::RsPerustieto(QStringLiteral("MAKSUTILI")));
        // The suggestion is kept apart from the box, so that saving can tell whether the user
        // typed a smaller number.
        m_tositeEhdotus = RsYleiset::VapaaSuorTosno();
        txtTositenumero->setText(m_tositeEhdotus);
        for (QLineEdit *box : {txtAvoimeksiJaa, txtKassaAleaMk, txtPerintakulujaMk, txtKoroksiKirjataanMk,
                               txtEnnakkosuorJaa})
            box->clear();
        txtKassaAleTili->setText(RsTiedosto::RsPerustieto(QStringLiteral("KASSA-ALETILI")));
        txtKorkotili->setText(RsTiedosto::RsPerustieto(QStringLiteral("KORKOTILI")));
        // The whole open amount is offered with the part boxes empty. setText starts no split, so
        // the parts stay empty until the user types a payment or picks a counter item.
        txtSuoritusMk->setText(suorituksenRaha(m_rivi.avoinna));
        // The date of the last booked payment goes before the processing date, which helps when
        // several payments of one day are entered in a row.
        if (!RsMuokkaa::gMuistettuMaksupaiva.isEmpty())
            txtMaksupaiva->setText(RsMuokkaa::gMuistettuMaksupaiva);
        // The processing date is yesterday: an invoice of today is never offered a payment before it.
        const QDate laskulla = VareZevYht2::pvmTekstista(lblLaskunPvm->text());
        // With an invoice of 15.3. and a proposal of 14.3. the box gets 15.3. If either date does
        // not read, the proposal stays.
        const QDate ehdotus = VareZevYht2::pvmTekstista(txtMaksupaiva->text());
        if (laskulla.isValid() && ehdotus.isValid() && ehdotus < laskulla)
            txtMaksupaiva->setText(VareZevYht2::pvmTekstina(laskulla));
        LaskePuuttuva();
        txtMaksupaiva->setFocus();
        txtMaksupaiva->selectAll();
    });
}

// The boxes that get the money-box setup and that LaskePuuttuva wants readable. jako(),
// txtSuoritusMk_Change and cmdOKjatka_Click name their boxes themselves, so a new money box has to
// be added there as well.
QList<QLineEdit *> frmKirjaaSuoritus::rahakentat() const
{
    return {txtSuoritusMk, txtAvoimeksiJaa, txtKassaAleaMk, txtPerintakulujaMk, txtKoroksiKirjataanMk, txtEnnakkosuorJaa};
}

RsSuoritus::Raha frmKirjaaSuoritus::maksu() const
{
    return suorituksenSumma(txtSuoritusMk);
}

// Reads the parts as they stand in the boxes, so figures changed by hand replace those proposed by
// jaa. Unreadable text counts as 0 here, which is why both callers check the boxes first.
RsSuoritus::Jako frmKirjaaSuoritus::jako() const
{
    RsSuoritus::Jako j;
    j.avoimeksi = suorituksenSumma(txtAvoimeksiJaa);
    j.kassaAlea = suorituksenSumma(txtKassaAleaMk);
    j.perintakuluja = suorituksenSumma(txtPerintakulujaMk);
    j.koroksi = suorituksenSumma(txtKoroksiKirjataanMk);
    j.ennakoksi = suorituksenSumma(txtEnnakkosuorJaa);
    return j;
}

// Splits the payment anew and overwrites all five part boxes, including figures the user has
// changed by hand.
void frmKirjaaSuoritus::txtSuoritusMk_Change()
{
    VareZevYht2::trap({0, kSuoritusLomake, QStringLiteral("txtSuoritusMk_Change")}, {}, [&] {
        // Until the payment reads there is nothing to split.
        if (!RsSyotto::luku(txtSuoritusMk)) {
            for (QLineEdit *box : {txtAvoimeksiJaa, txtKassaAleaMk, txtPerintakulujaMk, txtKoroksiKirjataanMk,
                                   txtEnnakkosuorJaa})
                box->clear();
            // With the payment unreadable this call only clears a warning left from the earlier
            // figures.
            LaskePuuttuva();
            return;
        }
        const RsSuoritus::Jako j = RsSuoritus::jaa(m_rivi, maksu(), txtMaksupaiva->text());
        txtAvoimeksiJaa->setText(suorituksenRaha(j.avoimeksi));
        txtKassaAleaMk->setText(suorituksenRaha(j.kassaAlea));
        txtPerintakulujaMk->setText(suorituksenRaha(j.perintakuluja));
        txtKoroksiKirjataanMk->setText(suorituksenRaha(j.koroksi));
        txtEnnakkosuorJaa->setText(suorituksenRaha(j.ennakoksi));
        // The setText calls above do not start LaskePuuttuva, so it is called once here, when all
        // the parts are in place.
        LaskePuuttuva();
    });
}

void frmKirjaaSuoritus::LaskePuuttuva()
{
    const QList<QLineEdit *> kentat = rahakentat();
    // The test is whether the optional holds a value, so a typed 0 passes. One unreadable box is
    // enough to clear the warning, since a difference computed with it counted as 0 would mislead
    // while the user is still typing.
    if (!std::all_of(kentat.cbegin(), kentat.cend(), [](const QLineEdit *box) { return RsSyotto::luku(box); })) {
        lblKayttamatta->clear();
        lblKayttamatta->setStyleSheet(QString());
        return;
    }
    const Raha puuttuu = RsSuoritus::kayttamatta(m_rivi, maksu(), jako());
    if (puuttuu.onNolla()) {
        lblKayttamatta->clear();
        // The style is cleared with the text; otherwise an empty red label would remain.
        lblKayttamatta->setStyleSheet(QString());
    } else {
        lblKayttamatta->setText(platform::forms::formatNumberPattern(puuttuu.luku(), QStringLiteral("### ### ### ##0.00")));
        lblKayttamatta->setStyleSheet(QStringLiteral("color: white; background-color: red;"));
    }
}

// Reads, checks, asks, books and then remembers, in that order. Each early return leaves the
// dialog open with m_tallennettu false, so nayta reports a booking only after kirjaa has returned
// normally.
void frmKirjaaSuoritus::cmdOKjatka_Click()
{
    VareZevYht2::trap({0, kSuoritusLomake, QStringLiteral("TallennaSuoritus")}, {}, [&] {
        // This has to come before maksu() and jako(), which would turn unreadable text into 0
        // without notice.
        if (!RsSyotto::luvutKelpaavat({txtSuoritusMk, txtAvoimeksiJaa, txtKassaAleaMk, txtPerintakulujaMk,
                                       txtKoroksiKirjataanMk, txtEnnakkosuorJaa}))
            return;
        RsSuoritus::Maksu m;
        m.rivi = m_rivi;
        m.maksu = maksu();
        m.paiva = txtMaksupaiva->text().trimmed();
        m.maksutili = txtMaksutili->text();
        m.tositenumero = txtTositenumero->text().trimmed();
        m.tositeEhdotus = m_tositeEhdotus;
        m.jako = jako();
        m.kassaAleTili = txtKassaAleTili->text();
        m.korkotili = txtKorkotili->text();
        m.vasta = m_vasta;
        if (m.vasta) {
            // The write-off choice counts only for a credit note. Form_Activate does not reset the
            // radio buttons, so one checked in an earlier use could otherwise mark an advance as a
            // credit loss.
            m.vasta->luottotappio = m.vasta->laji == RsSuoritus::Vastalaji::Hyvityslasku && optLuottotappio->isChecked();
            m.vasta->luottotappioTili = txtLuottotappioTili->text();
        }
        if (const auto viesti = RsSuoritus::tarkista(m)) {
            platform::forms::MsgBox(*viesti, platform::forms::vbExclamation);
            return;
        }
        // The numbers are compared as integers, because as text "998" would sort after "1205".
        // With 1205 suggested, typing 1198 brings up the question and 1210 does not. The second
        // button is the default, so plain Enter answers No and leaves siirraLaskuriTaakse false.
        if (RsYleiset::onSuorTosno(m.tositenumero) && RsYleiset::onSuorTosno(m.tositeEhdotus) &&
            m.tositenumero.toLongLong() < m.tositeEhdotus.toLongLong())
            m.siirraLaskuriTaakse =
                platform::forms::MsgBox(QStringLiteral("Tositenumero ") + m.tositenumero +
                                            QStringLiteral(" on pienempi kuin ehdotettu ") + m.tositeEhdotus +
                                            QStringLiteral(".\nSiirretäänkö tositenumerolaskuri taaksepäin?"),
                                        platform::forms::vbYesNo | platform::forms::vbQuestion |
                                            platform::forms::vbDefaultButton2) == platform::forms::vbYes;
        try {
            platform::forms::HourGlass kello;
            RsSuoritus::kirjaa(m);
        } catch (const RsSuoritus::Kieltaytyminen &k) {
            // The pointer goes back to normal before the message box, which waits for the user.
            platform::forms::setMousePointer(platform::forms::vbDefault);
            platform::forms::MsgBox(k.viesti, platform::forms::vbExclamation);
            // The row has changed since it was read, so the form starts over from the fresh row
            // and drops the typed figures and the chosen counter item. If it can no longer be
            // read, m_rivi stays as it was. Other refusals keep the entries for correction.
            if (k.muuttunut) {
                if (const auto uusi = RsSuoritus::lueKirjattava(m_rivi.reskontratunniste))
                    m_rivi = *uusi;
                Form_Activate();
            }
            return;
        } catch (const platform::VbError &e) {
            // The row moves refuse what would break a ledger rule, with a message for the user.
            if (e.number() != platform::err::InvalidProcedureCall)
                throw;
            platform::forms::setMousePointer(platform::forms::vbDefault);
            platform::forms::MsgBox(e.description(), platform::forms::vbExclamation);
            return;
        }
        // Reached only after a successful booking. The next Form_Activate offers this date again.
        RsMuokkaa::gMuistettuMaksupaiva = m.paiva;
        RsMuokkaa::lisaaAiemminKirjattu(lblLasku->text(), lblAsiakas->text(), m.maksu, m.paiva);
        // Set before ok() ends the modal run, since nayta returns this value right after it.
        m_tallennettu = true;
        ok();
    });
}

void frmKirjaaSuoritus::cmdPeruutaJatka_Click()
{
    // m_tallennettu is still false from Form_Activate, so nayta returns false.
    cancel();
}

// Runs the query with its values bound to the placeholders and shows the result. The recordset is
// kept in the member datEnsut because grdEnsut_DblClick reads the chosen record from it later.
void frmKirjaaSuoritus::naytaEhdokkaat(const QString &sql, const QVariantList &arvot)
{
    auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
    datEnsut = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot);
    grdEnsut->setRecordset(datEnsut);
    pnlEnsut->show();
    lblOhje->show();
}

void frmKirjaaSuoritus::cmdEnsulla_Click()
{
    VareZevYht2::trap({0, kSuoritusLomake, QStringLiteral("cmdEnsulla_Click")}, {}, [&] {
        // Remembered for grdEnsut_DblClick, which cannot tell from the grid which kind of row it
        // lists.
        m_laji = RsSuoritus::Vastalaji::Ennakko;
        // The button goes away whether or not anything is found; Form_Activate brings it back.
        cmdEnsulla->hide();
        const QString sql = QStringLiteral("SELECT * FROM Reskontra WHERE Tila = '7' AND Asiakasnumero = ?");
        auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
        // Looked up once beforehand, so that a customer without advances gets a message instead of
        // an empty list, and the credit-note search stays available.
        if (db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, {m_rivi.asiakasnumero}).Eof()) {
            platform::forms::MsgBox(QStringLiteral("Asiakkaalla ei käyttämättömiä ennakkosuorituksia!"));
            return;
        }
        // Once a list is open the other search is closed, since a payment takes one counter item.
        cmdHylalla->hide();
        naytaEhdokkaat(sql, {m_rivi.asiakasnumero});
    });
}

void frmKirjaaSuoritus::cmdHylalla_Click()
{
    VareZevYht2::trap({0, kSuoritusLomake, QStringLiteral("cmdHylalla_Click")}, {}, [&] {
        m_laji = RsSuoritus::Vastalaji::Hyvityslasku;
        cmdHylalla->hide();
        // A credit note looks for open invoices, an invoice for credit notes.
        const QString vertailu = m_rivi.avoinna < Raha() ? QStringLiteral(">") : QStringLiteral("<");
        // Only the comparison sign is joined into the text; the customer number is bound. An open
        // amount of -50 gives "> 0" and one of 200 gives "< 0".
        const QString sql = QStringLiteral("SELECT * FROM Reskontra WHERE (Tila = '1' OR Tila = '2') AND "
                                           "Asiakasnumero = ? AND [Avoinna mk] ") + vertailu + QStringLiteral(" 0");
        auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
        if (db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, {m_rivi.asiakasnumero}).Eof()) {
            platform::forms::MsgBox(QStringLiteral("Asiakkaalla ei käyttämättömiä hyvityslaskuja!"));
            return;
        }
        // Saving is withheld until grdEnsut_DblClick has stored a choice and shows the button
        // again.
        cmdOKjatka->hide();
        cmdEnsulla->hide();
        fraHyla->show();
        naytaEhdokkaat(sql, {m_rivi.asiakasnumero});
    });
}

void frmKirjaaSuoritus::grdEnsut_DblClick()
{
    VareZevYht2::trap({0, kSuoritusLomake, QStringLiteral("grdEnsut_DblClick")}, {}, [&] {
        // Without a selected row or a record source there is nothing to choose.
        if (grdEnsut->Row() < 0 || !grdEnsut->rowSource())
            return;
        // datEnsut.Fields reads the current record, so the source is moved to the clicked row
        // first; otherwise the values could come from another row.
        grdEnsut->rowSource()->setCurrentRow(grdEnsut->Row());
        RsSuoritus::Vastarivi v;
        v.laji = m_laji;
        v.reskontratunniste = datEnsut.Fields[QStringLiteral("Reskontratunniste")].Value().toString();
        v.tila = datEnsut.Fields[QStringLiteral("Tila")].Value().toString();
        v.laskunnumero = datEnsut.Fields[QStringLiteral("Laskunnumero")].Value().toString();
        v.avoinna = Raha::arvosta(datEnsut.Fields[QStringLiteral("Avoinna mk")].Value());
        m_vasta = v;
        // Both search buttons are hidden whenever the list is open, so once it closes the choice
        // stands until Form_Activate resets it.
        pnlEnsut->hide();
        lblKaytetaanEnsua->setText((m_laji == RsSuoritus::Vastalaji::Ennakko
                                        ? QStringLiteral("Kirjataan laskua suoritetuksi ennakkosuorituksella, enintään ")
                                        : QStringLiteral("Kirjataan laskua suoritetuksi hyvityslaskulla, enintään ")) +
                                   suorituksenRaha(RsSuoritus::kaytettavissa(v)) + u' ' + VareZevYht2::fe_RahaSana());
        lblKaytetaanEnsua->show();
        txtSuoritusMk->setText(suorituksenRaha(RsSuoritus::vastaEhdotus(m_rivi, v)));
        // Called directly because setText does not emit textEdited; the part boxes then match the
        // proposed sum.
        txtSuoritusMk_Change();
        lblOhje->hide();
        // Needed after the credit-note search, which hid the button; after the advance search it
        // changes nothing.
        cmdOKjatka->show();
    });
}
