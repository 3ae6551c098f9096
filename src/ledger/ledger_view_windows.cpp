/*
 * Opens the ledger's view windows and carries out the delete commands given in them. Some views
 * are filled into a work file: the old window is closed, the file is made and filled, its totals
 * are counted, and naytaTaulu shows a new window over it. Others go through naytaSuoraan, which
 * binds a query straight to the ledger and reuses an open window. The RsNayta entry points run
 * inside a trap, so their helpers simply throw, while the RsNakymaikkunat functions have no trap
 * of their own.
 */
#include "ledger/ledger_view_windows.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/run_later.h"
#include "company/frmJakso.h"
#include "ledger/customer_open_invoices.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmKysyAvointenPvm.h"
#include "ledger/frmRsNakyma.h"
#include "ledger/ledger_edits.h"
#include "company/ledger_globals.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "ledger/ledger_view_vat.h"
#include "ledger/ledger_open_at_date.h"
#include "ledger/ledger_views.h"
#include "ledger/open_invoices.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "report_engine/list_printer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace {

const QString kNakymaModuuli = QStringLiteral("RsNayta");

using Osoitin = RsNayta::Tiimalasi;
using RsNayta::suljeIkkuna;

// A new window of the form over a view table of a work file, with its totals, shown.
frmRsNakyma *naytaTaulu(const char *lomake, const QString &tiedosto, const QString &lahde, const QString &otsikko,
                        const QStringList &summat)
{
    // An open window of the same form is replaced, not reused, because its rows belong to the
    // earlier contents of the work file.
    suljeIkkuna(frmRsNakyma::ladattu(QString::fromLatin1(lomake)));
    auto *w = new frmRsNakyma(frmRsNakyma::maaritys(QString::fromLatin1(lomake)));
    w->dat.DatabaseName = tiedosto;
    w->dat.RecordSource = lahde;
    // Until Kehys::naytaLapsi gets the window nothing else owns it, so a failed open must delete
    // it here before the error goes on.
    try {
        w->dat.Refresh();
        w->sido();
    } catch (...) {
        delete w;
        throw;
    }
    // Panels take their totals by position. value() gives an empty text past the end, so a list
    // shorter than the panels leaves the rest blank.
    int i = 0;
    for (const auto &p : w->m.paneelit)
        w->paneeli(QString::fromLatin1(p.nimi))->setText(summat.value(i++));
    if (!otsikko.isEmpty())
        w->setWindowTitle(otsikko);
    Kehys::naytaLapsi(w)->show();
    w->Form_Resize();
    return w;
}

// The summed columns of the window's panels, in their order (a panel without a total: empty).
QStringList summat(platform::dao::Database &kanta, const QString &taulu, const QStringList &sarakkeet)
{
    // Empty names are left out of the query and put back as empty texts. With "", A, B, "", C
    // three sums are asked for, and the result is "", sum A, sum B, "", sum C, which keeps each
    // total at its own panel.
    QStringList tulos, oikeat;
    for (const QString &s : sarakkeet)
        if (!s.isEmpty())
            oikeat << s;
    const QStringList lasketut = RsNayta::nakymanSummat(kanta, taulu, oikeat);
    int i = 0;
    for (const QString &s : sarakkeet)
        tulos << (s.isEmpty() ? QString() : lasketut.value(i++));
    return tulos;
}

// A window bound straight to Reskontra: the open one is bound again, else a new one is shown.
frmRsNakyma *naytaSuoraan(const char *lomake, const RsNayta::Lahde &lahde, const QString &otsikko)
{
    frmRsNakyma *w = frmRsNakyma::ladattu(QString::fromLatin1(lomake));
    const bool uusi = !w;
    if (uusi)
        w = new frmRsNakyma(frmRsNakyma::maaritys(QString::fromLatin1(lomake)));
    // Only a window made in this call is deleted on failure; one that was already open stays.
    try {
        w->avaaLahde(lahde.sql, lahde.arvot);
    } catch (...) {
        if (uusi)
            delete w;
        throw;
    }
    if (!otsikko.isEmpty())
        w->setWindowTitle(otsikko);
    // A reused window is already in the frame, so it only gets new rows and perhaps a new caption.
    if (uusi) {
        Kehys::naytaLapsi(w)->show();
        w->Form_Resize();
    }
    return w;
}

// Rereads frmKaikki in place and gives the focus back to its grid. When the window is closed
// nothing happens, so a refresh does not open it.
void uudistaKaikki()
{
    frmRsNakyma *w = frmRsNakyma::ladattu(QStringLiteral("frmKaikki"));
    if (!w)
        return;
    w->avaaUudelleen();
    w->activateWindow();
    w->grd->setFocus();
}

}  // namespace

namespace RsNayta {

void NaytaEraantyneetLaskut()
{
    VareZevYht2::trap({333, kNakymaModuuli, QStringLiteral("NaytaEraantyneetLaskut")}, {}, [&] {
        Osoitin osoitin;
        // Registered before the file is filled, so the refresh is set even when the filling ends
        // in a message and no window is shown.
        asetaNakymanUudistus(QStringLiteral("Erääntyneet"), [] { NaytaEraantyneetLaskut(); });
        const QString polku = nakymatiedosto(QStringLiteral("rserdb.tmp"));
        suljeIkkuna(frmRsNakyma::ladattu(QStringLiteral("frmEraantyneetLaskut")));
        QStringList s;
        {
            // The block ends the life of kanta before naytaTaulu opens the same file by its name.
            platform::dao::Database kanta = luoNakymakanta(polku);
            // A returned message means there is nothing to show. The old window has already been
            // closed by then, so the user is left without one.
            if (const auto viesti = taytaEraantyneet(kanta, RsYleiset::gReskontranTietokanta, lueNakymaasetukset())) {
                platform::forms::MsgBox(*viesti, platform::forms::vbExclamation);
                return;
            }
            s = summat(kanta, QStringLiteral("Erääntyneet laskut"), {"[zLaskutettu mk]", "[zAvoinna mk]"});
        }
        naytaTaulu("frmEraantyneetLaskut", polku, QStringLiteral("SELECT * FROM [Erääntyneet laskut]"), QString(), s);
    });
}

namespace {

// The common part of the two late-payment windows. An asiakas without a value means no customer
// limit, and an empty otsikko keeps the form's own caption. Errors go to the caller's trap.
void myohassa(const char *lomake, const char *tiedosto, const QString &alku, const QString &loppu,
              const std::optional<QString> &asiakas, const QString &otsikko)
{
    Osoitin osoitin;
    const QString polku = nakymatiedosto(QString::fromLatin1(tiedosto));
    suljeIkkuna(frmRsNakyma::ladattu(QString::fromLatin1(lomake)));
    QStringList s;
    {
        platform::dao::Database kanta = luoNakymakanta(polku);
        taytaMyohassaMaksetut(kanta, RsYleiset::gReskontranTietokanta, lueNakymaasetukset(true), alku, loppu, asiakas);
        // The form has five panels of which the first and the fourth carry no total; the empty
        // names keep the other three in place.
        s = summat(kanta, QStringLiteral("Myöhässä maksetut"),
                   {QString(), "[zSuoritusta mk]", "[zYlikorkoa mk]", QString(), "[zKorko mk]"});
    }
    naytaTaulu(lomake, polku, kMyohassaMaksetutLahde, otsikko, s);
}

}  // namespace

// Asks for the period and passes it as text to the overload below. The registered refresh calls
// this version, so refreshing asks for the period again.
void NaytaMyohassaMaksetut()
{
    VareZevYht2::trap({333, kNakymaModuuli, QStringLiteral("NaytaMyohassaMaksetut")}, {}, [&] {
        const QString otsikko = QStringLiteral("Myöhässä maksetut");
        asetaNakymanUudistus(otsikko, [] { NaytaMyohassaMaksetut(); });
        suljeIkkuna(frmRsNakyma::ladattu(QStringLiteral("frmMyohassaMaksetut")));
        frmJakso &jakso = frmJakso::instance();
        jakso.setWindowTitle(QStringLiteral("Myöhässä maksetut jaksolta"));
        LsGlobaalit::gJaksonTarkoitus = otsikko;
        jakso.txtOtsikko->setText(otsikko);
        QmvAloitus::gPeruutettu = true;  // the close box cancels too
        platform::forms::showModal(jakso);
        if (QmvAloitus::gPeruutettu)
            return;
        NaytaMyohassaMaksetut(jakso.txtAlku->text(), jakso.txtLoppu->text());
    });
}

void NaytaMyohassaMaksetut(const QString &alku, const QString &loppu)
{
    VareZevYht2::trap({334, kNakymaModuuli, QStringLiteral("NaytaMyohassaMaksetut")}, {}, [&] {
        myohassa("frmMyohassaMaksetut", "rsmydb.tmp", alku, loppu, std::nullopt, QString());
    });
}

// Uses its own form and work file, so it can be open beside the window of all customers without
// either disturbing the other's rows.
void NaytaMyMaAsJakso(const QString &asiakasnumero, const QString &alku, const QString &loppu)
{
    VareZevYht2::trap({336, kNakymaModuuli, QStringLiteral("NaytaMyMaAsJakso")}, {}, [&] {
        myohassa("frmMyMaAsJakso", "rsmadb.tmp", alku, loppu, asiakasnumero,
                 QStringLiteral("Myöhässä maksetut - asiakas ") + asiakasnumero);
    });
}

void NaytaKaikkiReskontratapahtumat()
{
    VareZevYht2::trap({331, kNakymaModuuli, QStringLiteral("NaytaKaikkiReskontratapahtumat")}, {}, [&] {
        Osoitin osoitin;
        // The refresh is uudistaKaikki and not this function, so it rereads an open window and
        // never creates one.
        asetaNakymanUudistus(QStringLiteral("Kaikki"), [] { uudistaKaikki(); });
        naytaSuoraan("frmKaikki", kaikkiLahde(), QString());
    });
}

void NaytaAsKaikki()
{
    VareZevYht2::trap({325, kNakymaModuuli, QStringLiteral("NaytaAsKaikki")}, {}, [&] {
        // No value from the question ends the command without touching any window.
        if (const auto numero = kysyAsiakasnumero(QStringLiteral("Näytä asiakkaan reskontratapahtumat"), false))
            NaytaAsKaikki(*numero);
    });
}

void NaytaAsKaikki(const QString &asiakasnumero)
{
    VareZevYht2::trap({325, kNakymaModuuli, QStringLiteral("NaytaAsKaikki")}, {}, [&] {
        Osoitin osoitin;
        naytaSuoraan("frmAsKaikki", asiakkaanKaikkiLahde(asiakasnumero),
                     QStringLiteral("Asiakkaan ") + asiakasnumero + QStringLiteral(" reskontratapahtumat"));
    });
}

// The rows are chosen by laskuntunniste; laskunnumero appears only in the caption.
void NaytaLaskunTapahtumat(const QString &laskuntunniste, const QString &laskunnumero)
{
    VareZevYht2::trap({332, kNakymaModuuli, QStringLiteral("NaytaLaskunTapahtumat")}, {}, [&] {
        Osoitin osoitin;
        naytaSuoraan("frmLaskunTapahtumat", laskunTapahtumatLahde(laskuntunniste),
                     QStringLiteral("Laskun ") + laskunnumero + QStringLiteral(" tapahtumat"));
    });
}

// Shows the payments of a period. A tili limits them to one account, is added to the caption and
// hides the journal menus.
void NaytaSuoritukset(const QString &alku, const QString &loppu, const QString &asiakas, const std::optional<QString> &tili)
{
    VareZevYht2::trap({337, kNakymaModuuli, QStringLiteral("NaytaSuoritukset")}, {}, [&] {
        Osoitin osoitin;
        const QString polku = nakymatiedosto(QStringLiteral("rssudb.tmp"));
        suljeIkkuna(frmRsNakyma::ladattu(QStringLiteral("frmSuoritukset")));
        QStringList s;
        {
            platform::dao::Database kanta = luoNakymakanta(polku);
            taytaSuoritukset(kanta, RsYleiset::gReskontranTietokanta, alku, loppu, asiakas, tili);
            s = summat(kanta, QStringLiteral("Suoritukset"),
                       {"[zMaksettu mk]", "[zSuoritusta mk]", "[zYlikorkoa mk]", "[zKassa-alea mk]"});
        }
        QString otsikko = QStringLiteral("Suoritukset ") + alku + QStringLiteral(" - ") + loppu;
        if (tili)
            otsikko += QStringLiteral(" tilille ") + *tili;
        frmRsNakyma *w = naytaTaulu("frmSuoritukset", polku, QStringLiteral("SELECT * FROM [Suoritukset]"), otsikko, s);
        // Must follow naytaTaulu, since the menus are looked up in the new window. Each call makes
        // a new window, so the visibility is set every time.
        RsNakymanAlv::naytaPaivakirjat(*w, !tili);
    });
}

namespace {

// Shows a work file that is already filled; here it is opened only to count the totals. kohta may
// be empty, so it is tested before it is called.
void naytaAvoimetPerPvm(const QString &tiedosto, const QString &paiva, const PerPvmKohta &kohta = {})
{
    QStringList s;
    {
        auto kanta = platform::dao::Database::openWorkFile(tiedosto);
        if (kohta)
            kohta(QStringLiteral("deb = 14; "));
        s = summat(kanta, QStringLiteral("Avoimet-per-pvm"), {"[zLaskutettu mk]", "[zAvoinna mk]"});
    }
    naytaTaulu("frmAvoimetPerPvm", tiedosto, QStringLiteral("SELECT * FROM [Avoimet-per-pvm]"),
               QStringLiteral("Avoimet laskut per ") + paiva, s);
}

// A limit of the invoice date: none when empty, else the date the text names.
QDate rajapaiva(const QString &teksti)
{
    // Blank text gives a null date, which stands for no limit. Text that is not a date throws, so
    // a mistyped limit is not quietly taken as none.
    if (teksti.trimmed().isEmpty())
        return {};
    const QDate d = VareZevYht2::pvmTekstista(teksti);
    if (!d.isValid())
        throw platform::VbError(platform::err::TypeMismatch, QStringLiteral("\"%1\" ei ole päivämäärä.").arg(teksti));
    return d;
}

}  // namespace

void NaytaAvoimetPerPvm(const QString &tiedosto, const QString &paiva)
{
    VareZevYht2::trap({338, kNakymaModuuli, QStringLiteral("NaytaAvoimetPerPvm")}, {}, [&] {
        Osoitin osoitin;
        naytaAvoimetPerPvm(tiedosto, paiva);
    });
}

// Fills the work file for the given day and limits, then shows it. The limits are checked before
// the open window is closed, so a bad date leaves the earlier view on the screen.
void NaytaAvoimetPerPvm(const QString &paiva, const QString &alkaen, const QString &asti, const QString &asiakas,
                        const std::optional<QString> &tapa)
{
    const QString rutiini = QStringLiteral("NaytaAvoimetPerPvm, ");
    VareZevYht2::trap({3289, kNakymaModuuli, rutiini + QStringLiteral("deb = 1; ")}, {}, [&](VareZevYht2::Paikka &p) {
        Osoitin osoitin;
        // Rewrites the routine name held by the trap as the work goes on, so an error tells the
        // step it happened in. While the totals are counted it reads "NaytaAvoimetPerPvm, deb =
        // 14; ".
        const PerPvmKohta kohta = [&](const QString &k) { p.routine = rutiini + k; };
        AvoimetPerPvmRajaus rajaus;
        rajaus.paiva = rajapaiva(paiva);
        // rajapaiva accepts blank text, which suits the two invoice date limits, but the view
        // cannot be made without its day.
        if (!rajaus.paiva.isValid())
            throw platform::VbError(platform::err::TypeMismatch, QStringLiteral("Päivä puuttuu."));
        rajaus.laskutettuAlkaen = rajapaiva(alkaen);
        rajaus.laskutettuAsti = rajapaiva(asti);
        rajaus.asiakas = asiakas.trimmed();
        // Only the presence of tapa counts here; its text is not read.
        rajaus.uusiTapa = tapa.has_value();
        // This choice is not a parameter: it is read from the check box of the dialog form,
        // whichever way the call came.
        rajaus.poisNollat = frmKysyAvointenPvm::lomake().chkPoisNollat->isChecked();
        const QString polku = nakymatiedosto(QStringLiteral("rsapdb.tmp"));
        suljeIkkuna(frmRsNakyma::ladattu(QStringLiteral("frmAvoimetPerPvm")));
        {
            kohta(QStringLiteral("deb = 2; "));
            platform::dao::Database kanta =
                luoNakymakanta(polku, QStringLiteral("Avoimet-per-pvm"), kAvoimetPerPvmSarakkeet);
            taytaAvoimetPerPvm(kanta, RsYleiset::gReskontranTietokanta, nakymatiedosto(QStringLiteral("rsapdb2.tmp")),
                               rajaus, kohta);
        }
        naytaAvoimetPerPvm(polku, paiva, kohta);
    });
}

}  // namespace RsNayta

namespace RsNakymaikkunat {

// Deletes a whole invoice after a question. An empty laskuntunniste returns at once, so no
// question is asked for a row without one.
void poistaKokoLasku(frmRsNakyma *ikkuna, const QString &laskuntunniste, const QString &reskontratunniste,
                     const QString &uudistus)
{
    if (laskuntunniste.isEmpty())
        return;
    if (platform::forms::MsgBox(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), platform::forms::vbYesNo) !=
        platform::forms::vbYes)
        return;
    {
        Osoitin osoitin;
        RsMuokkaa::PoistaLasku(laskuntunniste, reskontratunniste);
    }
    Q_UNUSED(ikkuna);
    // The refresh is put off until later, so the text is captured by value: the parameter is gone
    // when it runs.
    myohemmin([uudistus] { RsNayta::UudistaNakyvatTiedot(uudistus); });
}

// Deletes one row after a question and rereads the window. The values read by the view go along
// with the id, so that poistaRivi can compare them with the stored row.
void poistaTapahtuma(frmRsNakyma *ikkuna)
{
    // The row as the view read it: one another workstation changed since is kept, not deleted.
    const RsMuokkaa::Rivi luettu = ikkuna->nykyinenLuettuRivi();
    const QString id = luettu.value(QStringLiteral("Reskontratunniste")).toString();
    if (id.isEmpty())
        return;
    if (platform::forms::MsgBox(QStringLiteral("Haluatko varmasti poistaa tapahtuman?"), platform::forms::vbYesNo) !=
        platform::forms::vbYes)
        return;
    try {
        RsMuokkaa::poistaRivi(id, luettu);
    } catch (const platform::VbError &v) {
        // This error number is taken as the refusal to delete a changed row: the window is reread
        // first, so the current values are behind the message. Other errors go on to the caller.
        if (v.number() != platform::err::InvalidProcedureCall)
            throw;
        ikkuna->avaaUudelleen();
        platform::forms::MsgBox(v.description(), platform::forms::vbExclamation);
        return;
    }
    ikkuna->avaaUudelleen();
}

// Refreshes "Kaikki" later and then returns to the given row and column. The window is looked up
// by name only after the refresh, so no pointer is held over the wait, and a closed window is
// skipped.
void uudistaJaPalaa(const QString &reskontratunniste, int sarake)
{
    myohemmin([reskontratunniste, sarake] {
        RsNayta::UudistaNakyvatTiedot(QStringLiteral("Kaikki"));
        if (frmRsNakyma *w = frmRsNakyma::ladattu(QStringLiteral("frmKaikki")))
            w->etsiRivi(QStringLiteral("Reskontratunniste"), reskontratunniste, sarake);
    });
}

// Opens the ledger database just for this one question; the handle is released on return.
qint64 suurinReskontratunniste()
{
    auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
    return RsYleiset::suurinReskontratunniste(db);
}

}  // namespace RsNakymaikkunat
