/*
 * Builds the menu bars of frmRivitila, frmSelaustila and frmRajattu and binds their items to the
 * commands they run. Which items show is settled when the menus are built, mostly from
 * gKortistonLaji, so the register kind must be set before that. A chosen command does not run
 * inside the menu's signal: komento queues it on the event loop and wraps it in an error trap. The
 * commands share state with the dialogs they open through globals such as gKortistonTietueet,
 * gAktiivinenRs and gMuokattavatTietueet, and several of them end by refreshing the views.
 */
#include "registers/register_window_menus.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/grid_columns.h"
#include "foundation/settings_files.h"
#include "foundation/window_layout.h"
#include "documents/screen/customer_on_document.h"
#include "platform/forms/MsgBox.h"
#include "registers/customer_statistics_dialogs.h"
#include "registers/field_text.h"
#include "registers/frmKorvaa.h"
#include "registers/frmMuutaRsTietoa.h"
#include "registers/frmMaksuehdot.h"
#include "registers/frmRajattu.h"
#include "registers/frmRajaus.h"
#include "registers/frmRajausSQL.h"
#include "registers/frmRivitila.h"
#include "registers/frmSelaustila.h"
#include "registers/own_card_layouts.h"
#include "registers/price_update.h"
#include "registers/register_bulk.h"
#include "registers/register_files.h"
#include "registers/register_globals.h"
#include "registers/register_import_commands.h"
#include "registers/register_labels.h"
#include "registers/register_lists.h"
#include "registers/register_rows.h"
#include "registers/register_sort.h"
#include "registers/register_tools.h"
#include "registers/sales_counter_check.h"
#include "documents/search/search_source.h"
#include "registers/search_results.h"
#include "registers/stock_dialogs.h"
#include "report_engine/clipboard_output.h"
#include "registers/csv_import.h"
#include "report_engine/csv_output.h"
#include "registers/register_duplicates.h"
#include "registers/frmTarrat.h"
#include "reports/hintalaput.h"
#include "report_engine/paste_rows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace KoTiedosto {

namespace {

// The three tests read the global at every call, so a later change of register does not alter
// menus already built. With a kind outside these three all of them are false, and items shown on
// !tuotteet() or !pika() still appear.
bool asiakkaat() { return KoAstuote::gKortistonLaji == QLatin1String("asiakas"); }
bool tuotteet() { return KoAstuote::gKortistonLaji == QLatin1String("tuote"); }
bool pika() { return KoAstuote::gKortistonLaji == QLatin1String("pika"); }

// The name goes on the menu and on its action, because asetaOhjeaiheet looks both up by name and
// the builders hide a whole menu through its action. The bar owns the menu, so the caller must not
// delete it.
QMenu *valikko(QMenuBar *rivi, const char *nimi, const QString &teksti)
{
    QMenu *m = rivi->addMenu(teksti);
    m->setObjectName(QString::fromLatin1(nimi));
    m->menuAction()->setObjectName(QString::fromLatin1(nimi));
    return m;
}

// Same naming as in valikko, for a menu inside another menu; here the upper menu is the owner.
QMenu *alavalikko(QMenu *ylempi, const char *nimi, const QString &teksti)
{
    QMenu *m = ylempi->addMenu(teksti);
    m->setObjectName(QString::fromLatin1(nimi));
    m->menuAction()->setObjectName(QString::fromLatin1(nimi));
    return m;
}

// The command runs from the event loop after the menu has closed: some of them close the window
// whose menu ran them.
QAction *komento(QMenu *m, const QString &nimi, const QString &teksti, const QString &ikkuna,
                 std::function<void()> tee, bool nakyvissa = true)
{
    QAction *a = m->addAction(teksti);
    a->setObjectName(nimi);
    a->setVisible(nakyvissa);
    // The trap gets the window's name and this handler name, so a failure can be told by its
    // place: "mnuTiedostoUusi" becomes "mnuTiedostoUusi_Click", and an indexed item gives
    // "mnuOmatulosteTk1(0)_Click".
    const QString kasittelija = nimi + QStringLiteral("_Click");
    // Both the connection and the queued call take qApp as context, since Qt drops a queued call
    // whose context object is destroyed first. The inner lambda copies the command and the names
    // because it runs after this handler has returned.
    QObject::connect(a, &QAction::triggered, qApp, [tee = std::move(tee), ikkuna, kasittelija] {
        QMetaObject::invokeMethod(
            qApp,
            [tee, ikkuna, kasittelija] { VareZevYht2::trap({5121, ikkuna, kasittelija}, {}, [&] { tee(); }); },
            Qt::QueuedConnection);
    });
    return a;
}

// Takes the fixed names written as literals; the QString form above serves names put together at
// run time, such as those with an index.
QAction *komento(QMenu *m, const char *nimi, const QString &teksti, const QString &ikkuna, std::function<void()> tee,
                 bool nakyvissa = true)
{
    return komento(m, QString::fromLatin1(nimi), teksti, ikkuna, std::move(tee), nakyvissa);
}

// The file of the child windows' places in the register phases; "" in others.
QString paikkatiedosto()
{
    // The phase is read at each call, so the commands that save and restore the places follow the
    // phase in force when they are chosen. The callers test for the empty name and then do
    // nothing.
    if (QmvAloitus::gTyoVaihe == QLatin1String("tk"))
        return QStringLiteral("tkmdikk.oma");
    if (QmvAloitus::gTyoVaihe == QLatin1String("ak"))
        return QStringLiteral("akmdikk.oma");
    return {};
}

// The company folder's files by their names in lower case (the printout files are found ignoring
// case), listed once for the thirty captions.
QHash<QString, QString> yrityksenTiedostot()
{
    QHash<QString, QString> nimet;
    // An empty path would make QDir list the current directory, and files from there would be
    // taken for the company's. With the empty table each caption falls back to its default.
    if (QmvAloitus::gTyoHakemisto.isEmpty())
        return nimet;
    // The key is the lower-case name and the value the name as it stands on the disk, which is
    // needed to open the file where case matters. If two names differ only in case, the one listed
    // later wins.
    for (const QString &nimi : QDir(QmvAloitus::gTyoHakemisto).entryList(QDir::Files))
        nimet.insert(nimi.toLower(), nimi);
    return nimet;
}

// The own printout's caption from its file; the design caption when the file gives none.
QString omaOtsikko(const QHash<QString, QString> &tiedostot, const QString &tiedosto, const QString &avain,
                   const QString &oletus)
{
    const QString nimi = tiedostot.value(tiedosto.toLower());
    if (nimi.isEmpty())
        return oletus;
    // Folder and name are joined as they stand, so gTyoHakemisto has to end in a separator.
    const QString otsikko = VareZevYht2::fe_LueAsetus(QmvAloitus::gTyoHakemisto + nimi, QString(), avain);
    return otsikko.isEmpty() ? oletus : otsikko;
}

void lisaaOmatTulosteet(QMenuBar *rivi, const QString &ikkuna)
{
    // The kind is read once and captured by value, so an item keeps running the command it was
    // built for, together with the window's name.
    const bool tk = tuotteet();
    const QHash<QString, QString> tiedostot = yrityksenTiedostot();
    QMenu *oma = valikko(rivi, tk ? "mnuOmatulosteTk" : "mnuOmatulosteAk", QStringLiteral("Om&atuloste"));
    QMenu *listat = alavalikko(oma, tk ? "mnuTkListatulosteet" : "mnuOmaListaAk", QStringLiteral("&Listatulosteet"));
    // Start of the file name; the index and ".oma" are added in the loop. Item 0 of the product
    // register reads its caption from tktulos0.oma, and item 9 of the quick register from
    // pktulos9.oma.
    const QString listanTiedosto = tk ? QStringLiteral("tktulos") : pika() ? QStringLiteral("pktulos") : QStringLiteral("aktulos");
    for (int i = 0; i <= 9; ++i) {
        // The index starts from 0 and the caption from 1: i = 0 gives "Tuloste &1" and i = 8
        // "Tuloste &9". For i = 9 the access key moves to the last digit, "Tuloste 1&0", because 1
        // is taken by the first item.
        const QString oletus = i < 9 ? QStringLiteral("Tuloste &%1").arg(i + 1) : QStringLiteral("Tuloste 1&0");
        // The object name carries the index in brackets, for example "mnuOmatulosteAk1(4)", and
        // the same index is passed to the print command, so name, file and command must stay in
        // step.
        komento(listat, QStringLiteral("%1(%2)").arg(tk ? QStringLiteral("mnuOmatulosteTk1") : QStringLiteral("mnuOmatulosteAk1")).arg(i),
                omaOtsikko(tiedostot, listanTiedosto + QString::number(i) + QStringLiteral(".oma"),
                           QStringLiteral("txtMenuNimi"), oletus),
                ikkuna, [tk, ikkuna, i] { tk ? KoRsTulosta::OmatulosteTk(ikkuna, i) : KoRsTulosta::OmatulosteAk(ikkuna, i); });
    }
    QMenu *lomakkeet = alavalikko(oma, tk ? "mnuOmalomaketk" : "mnuAkOmaLomake",
                                  tk ? QStringLiteral("&Omalomake tulosteet") : QStringLiteral("&Omalomaketulosteet"));
    // Unlike the list printouts, the forms count from 1 in names, files and captions alike: i = 3
    // in the product register reads omalomake-tk3.oma and falls back to "Omalomake 3". The quick
    // register has no prefix of its own here and uses the omalomake-ak files.
    for (int i = 1; i <= 20; ++i) {
        komento(lomakkeet,
                QStringLiteral("%1(%2)").arg(tk ? QStringLiteral("mnuOmaLomakeTk1") : QStringLiteral("mnuOmaLomakeAk1")).arg(i),
                omaOtsikko(tiedostot, (tk ? QStringLiteral("omalomake-tk") : QStringLiteral("omalomake-ak")) + QString::number(i)
                               + QStringLiteral(".oma"),
                           QStringLiteral("txtOtsikko"), QStringLiteral("Omalomake %1").arg(i)),
                ikkuna, [ikkuna, i] { KoRsTulosta::Omalomake(ikkuna, i); });
    }
}

// The product register's list commands of the row view or the subset window; "Varaston arvo
// &ruudulle" only in the row view.
void lisaaTuotelistat(QMenu *m, const char *myyntitilasto, const QString &ikkuna)
{
    // The caller gives this item's name, because each window also has a customer item for the same
    // statistics: the row view names the product one mnuMyyntitilasto and the customer one
    // mnuMyyntitilasto2, and the subset window has them the other way round.
    komento(m, myyntitilasto, QStringLiteral("&Myyntitilasto"), ikkuna, [ikkuna] { KoRsTulosta::TkMyyntitilastoPaperille(ikkuna); });
    komento(m, "mnuHinnasto", QStringLiteral("&Hinnasto"), ikkuna, [ikkuna] { KoRsTulosta::HinnastoPaperille(ikkuna); });
    komento(m, "mnuVarastotilanne", QStringLiteral("&Varastotilanne"), ikkuna,
            [ikkuna] { KoRsTulosta::VarastotilannePaperille(ikkuna); });
    komento(m, "mnuVarastonArvo", QStringLiteral("Varaston &arvo"), ikkuna, [ikkuna] { KoRsTulosta::VarastonArvoPaperille(ikkuna); });
    if (ikkuna == QLatin1String("frmRivitila"))
        komento(m, "mnuVarastonArvoRuudulle", QStringLiteral("Varaston arvo &ruudulle"), ikkuna,
                [ikkuna] { KoRsTulosta::VarastonArvoRuudulle(ikkuna); });
    komento(m, "mnuInventaario", QStringLiteral("&Inventaario"), ikkuna, [ikkuna] { KoRsTulosta::InventaarioPaperille(ikkuna); });
    komento(m, "mnuPuutelista", QStringLiteral("&Puutelista"), ikkuna, [ikkuna] { KoRsTulosta::PuutelistaPaperille(ikkuna); });
}

// "Yhdistä erotintiedosto (csv) ...": the merge, then the views show the rows again.
void csvTuonti()
{
    VareZevYhteinen::se_RsCsvTiedostosta(KoAstuote::gKortistonTietueet);
    virkistaNakymat();
}

// The duplicate commands work on the row view's rows; the views show what is left.
void tuplat(void (*komento)())
{
    // The command takes no arguments and so gets its rows through gAktiivinenRs, which must be set
    // before the call. It stays set afterwards.
    KoRajaus::gAktiivinenRs = KoAstuote::gKortistonTietueet;
    komento();
    virkistaNakymat();
}

// "Li&sää osto varastoon": only for a product that has a number.
void ostoVarastoon()
{
    // A reference and not a clone, since the command concerns the row the user stands on.
    platform::dao::Recordset &rs = KoAstuote::gKortistonTietueet;
    // The order matters: the position is asked only of an open recordset. With no current row the
    // command ends without a message.
    if (!rs.isOpen() || rs.Eof() || rs.Bof())
        return;
    const QString numero = kentanTeksti(rs, "Tuotenumero");
    // A number of blanks only counts as missing, but a real one is passed on untrimmed, just as
    // the row holds it.
    if (numero.trimmed().isEmpty()) {
        platform::forms::MsgBox(QStringLiteral("Kohdalla olevalla tuotteella ei ole tuotenumeroa.\nSiirry sellaisen tuotteen "
                                               "kohdalle, jolla on tuotenumero,\ntai syötä tälle tuotteelle tuotenumero."));
        return;
    }
    // The dialog gets the database and the product number, not the recordset. That is why rs goes
    // through luePaikalleen before the views are refreshed.
    frmLisaaVarastoon::nayta(KoAstuote::gKortistonTietokanta, numero, kentanTeksti(rs, "Nimike"));
    Kortistonakyma::luePaikalleen(rs);
    virkistaNakymat();
}

void asetaOhjeaihe(QObject &kohde, int aihe)
{
    kohde.setProperty(kOhjeaihe, aihe);
}

// The window's topic and the items' topics of its register kind; the quick register keeps none.
void asetaOhjeaiheet(QMainWindow &ikkuna)
{
    // Returning here leaves both the window and its items without a topic.
    if (pika())
        return;
    const bool tk = tuotteet();
    asetaOhjeaihe(ikkuna, tk ? 41 : 26);
    // One row per item with its topic for customers and for products: mnuRajaus gets 37 or 52.
    // mnuTiedostoYhdistaDOS has 0 for customers, so there it is skipped and the property is not
    // set.
    const struct {
        const char *nimi;
        int asiakkaat, tuotteet;  // 0: none
    } aiheet[] = {{"mnuTiedostoYhdista", 33, 48},
                  {"mnuTiedostoYhdistaDOS", 0, 49},
                  {"mnuTiedostoYhdistaPellaroKortisto", 25, 25},
                  {"mnuRajaus", 37, 52},
                  {"mnuMuokkaaPoista", 31, 46}};
    // findChildren searches the whole tree under the window, so items inside submenus are found
    // too. A name that is not there gives an empty list and does no harm, but the menus must exist
    // before this runs.
    for (const auto &a : aiheet) {
        const int aihe = tk ? a.tuotteet : a.asiakkaat;
        if (aihe == 0)
            continue;
        // A menu and its action both carry its name.
        for (QObject *kohde : ikkuna.findChildren<QObject *>(QString::fromLatin1(a.nimi)))
            asetaOhjeaihe(*kohde, aihe);
    }
}

}  // namespace

// Either view may be closed, and ladattu() then gives null, so a command can call this whichever
// of them is open. The subset window is not among them; its own commands call its virkista.
void virkistaNakymat()
{
    if (frmRivitila *r = frmRivitila::ladattu())
        r->virkista();
    if (frmSelaustila *s = frmSelaustila::ladattu())
        s->naytaNykyinen();
}

void lisaaYhteisetValikot(QMainWindow &ikkuna, bool kaikkiNakyvissa)
{
    using namespace QmvAloitus;
    // The object name is what the trap reports as the window, so it must be set on the window
    // before the menus are built.
    const QString nimi = ikkuna.objectName();
    QMenuBar *rivi = ikkuna.menuBar();
    // The work-phase and company menus need an open company and invoicing database.
    const bool yritysAvoinna = kaikkiNakyvissa || (!gTyoHakemisto.isEmpty() && !gLaskutustietokanta.isEmpty());
    QMenu *vaihe = valikko(rivi, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    // The item of the phase in force is hidden: in "ak" this one, in "tk" the next one. With
    // kaikkiNakyvissa both show whatever the phase.
    komento(vaihe, "mnuTyovaiheAsiakaskortisto", QStringLiteral("&Asiakaskortisto"), nimi,
            [] { Kehys::VaihdaTyovaihe(QStringLiteral("ak")); }, kaikkiNakyvissa || gTyoVaihe != QLatin1String("ak"));
    komento(vaihe, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"), nimi,
            [] { Kehys::VaihdaTyovaihe(QStringLiteral("tk")); }, kaikkiNakyvissa || gTyoVaihe != QLatin1String("tk"));
    komento(vaihe, "mnuTyovaiheLaskunsyotto", QStringLiteral("&Laskunsyöttö"), nimi,
            [] { Kehys::VaihdaTyovaihe(QStringLiteral("ls")); });
    komento(vaihe, "mnuTyovaiheMyyntireskontra", QStringLiteral("&Myyntireskontra"), nimi,
            [] { Kehys::VaihdaTyovaihe(QStringLiteral("rs")); });
    QMenu *pikavalikko = alavalikko(vaihe, "mnuTyovaihePikakortisto", QStringLiteral("&Pikakortisto"));
    komento(pikavalikko, "mnuPikakortistoTasta", QStringLiteral("&Tästä laskutustietokannasta..."), nimi,
            [] { Kehys::VaihdaTyovaihe(QStringLiteral("pk")); });
    komento(pikavalikko, "mnuPikakortistoValitusta", QStringLiteral("&Valitusta tietokannasta..."), nimi,
            [] { Kehys::VaihdaPikakortistoValitusta(); });
    // Hiding the menu's action takes the whole menu off the bar, while the items keep their own
    // visibility.
    vaihe->menuAction()->setVisible(yritysAvoinna);

    QMenu *yritys = valikko(rivi, "mnuYritys", QStringLiteral("&Yritys"));
    komento(yritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"), nimi, [] { Kehys::VaihdaTietokanta(); });
    komento(yritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), nimi, [] { Kehys::VaihdaYritys(); });
    yritys->menuAction()->setVisible(yritysAvoinna);

    QMenu *ikkunat = valikko(rivi, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    // The area is asked for when a command runs, not when the menu is built, and the commands do
    // nothing if there is none.
    const auto alue = [] { return Kehys::paaikkunanMdiAlue(); };
    komento(ikkunat, "mnuIkkunaLimittain", QStringLiteral("&Limittäin"), nimi, [alue] {
        if (QMdiArea *a = alue())
            a->cascadeSubWindows();
    });
    komento(ikkunat, "mnuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), nimi, [alue] {
        if (QMdiArea *a = alue())
            a->tileSubWindows();
    });
    // Only windows already minimized are touched; the others keep their size and state.
    komento(ikkunat, "mnuIkkunaJarjesta", QStringLiteral("&Järjestä kuvakkeet"), nimi, [alue] {
        if (QMdiArea *a = alue())
            for (QMdiSubWindow *s : a->subWindowList())
                if (s->isMinimized())
                    s->showMinimized();
    });
    ikkunat->addSeparator();
    // This item and the next use the same file name, so what one saves the other reads. Outside
    // the two register phases the name is empty and both do nothing.
    komento(ikkunat, "mnuIkkunatTallenna", QStringLiteral("Tallenna ikkunoiden paikat"), nimi, [] {
        if (const QString t = paikkatiedosto(); !t.isEmpty())
            VareZevYht2::se_TallennaIkkunoidenPaikat(t);
    });
    komento(ikkunat, "mnuLueIkkunoidenPaikat", QStringLiteral("Lue ikkunoiden paikat"), nimi, [] {
        if (const QString t = paikkatiedosto(); !t.isEmpty())
            VareZevYht2::se_PalautaIkkunoidenPaikat(t);
    });
    Kehys::lisaaOhjevalikko(rivi, &ikkuna);
}

// The menus come on the bar in the order they are added here, with the common ones last. Items
// that do not suit the register kind are still created and only hidden, so a search by name finds
// them in every kind.
void lisaaRivitilanValikot(frmRivitila &ikkuna)
{
    const QString nimi = QStringLiteral("frmRivitila");
    QMenuBar *rivi = ikkuna.menuBar();
    // The commands capture this pointer by value, as they run long after this function and its
    // locals are gone.
    frmRivitila *w = &ikkuna;
    QMenu *tiedosto = valikko(rivi, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    komento(tiedosto, "mnuTiedostoUusi", QStringLiteral("&Uusi kortisto..."), nimi, TiedostoUusi, !pika());
    komento(tiedosto, "mnuTiedostoAvaa", QStringLiteral("&Avaa kortisto..."), nimi, TiedostoAvaa);
    komento(tiedosto, "mnuTiedostoYhdista", QStringLiteral("&Yhdistä kortisto..."), nimi, YhdistaKortisto);
    komento(tiedosto, "mnuTiedostoYhdistaKortistoSarajarjestyksessa", QStringLiteral("Yhdistä kortisto &sarajärjestyksessä..."),
            nimi, YhdistaKortistoNavigoiden);
    komento(tiedosto, "mnuTiedostoYhdistaDOS", QStringLiteral("Yhdistä &DOS-kortisto..."), nimi, YhdistaDOSkortisto, !pika());
    komento(tiedosto, "mnuTiedostoTallennaDOS", QStringLiteral("&Tallenna DOS-kortistoksi..."), nimi,
            [] { TallennaDOSkortistoksi(QStringLiteral("rivitila")); }, asiakkaat());
    komento(tiedosto, "mnuTiedostoYhdistaPellaroKortisto", QStringLiteral("Yhdistä &Pellaro-kortisto..."), nimi,
            YhdistaPellaroKortisto);
    komento(tiedosto, "mnuCSV", QStringLiteral("Yhdistä erotintiedosto (csv) ..."), nimi, csvTuonti);
    // Writing the file walks through the rows, so it gets a clone; otherwise the window's current
    // row would move. Copying to the clipboard below does the same.
    komento(tiedosto, "mnuTallennacsv", QStringLiteral("Tallenna csv (erotintiedosto)"), nimi, [] {
        platform::dao::Recordset kopio = KoAstuote::gKortistonTietueet.Clone();
        VareZevYhteinen::se_RsLevylleCsv(kopio);
    });
    tiedosto->addSeparator();
    komento(tiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), nimi, TiedostoLopeta);

    QMenu *muokkaa = valikko(rivi, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    komento(muokkaa, "mnuKopioiLeikepoydalle", QStringLiteral("&Kopioi leikepöydälle"), nimi, [] {
        platform::dao::Recordset kopio = KoAstuote::gKortistonTietueet.Clone();
        VareZevYht2::se_RsLeikepoydalleSummineen(kopio);
    });
    // Here the recordset itself is passed and not a clone, because the rows are to be added to the
    // register; the views are refreshed afterwards to show them.
    komento(muokkaa, "mnuLiitaLeikepoydalta", QStringLiteral("&Liitä leikepöydältä"), nimi, [] {
        VareZevYht2::se_RsLeikepoydalta(KoAstuote::gKortistonTietueet);
        virkistaNakymat();
    });
    // The search reads its rows and its target from globals, so both are set before NaytaHaku. The
    // target is the register kind itself, for example "asiakas". The first callback refreshes this
    // window and the second shows the result.
    komento(muokkaa, "mnuEtsiEtsi", QStringLiteral("&Etsi"), nimi, [w] {
        KoRajaus::gAktiivinenRs = KoAstuote::gKortistonTietueet;
        LsLaskunSyotto::gHakukohde = KoAstuote::gKortistonLaji;
        RsYleiset::NaytaHaku([w] { w->virkista(); }, KoRajaus::naytaKortistonHakutulos);
    });
    komento(muokkaa, "mnuKorvaaALV", QStringLiteral("Muuta ALV 24% -> 25,5%"), nimi, [] { frmKorvaa::nayta(true); },
            tuotteet());
    // Runs the same function as "&Hinnoita..." further down, which passes 0 where this one passes
    // 2.
    komento(muokkaa, "mnuHiinnoitteleALV255", QStringLiteral("Hinnoittele ALV 24% -> 25,5%"), nimi,
            [] { KoMuokkaa::Hinnoita(2); }, tuotteet());
    komento(muokkaa, "mnuMuokkaaKorvaa", QStringLiteral("Ko&rvaa..."), nimi, [] { frmKorvaa::nayta(); });
    komento(muokkaa, "mnuMuokkaaEnterPois", QStringLiteral("Korvaa enter ja sarkain tyhjällä..."), nimi, [] {
        KoMuokkaa::KorvaaRivinvaihdot(KoAstuote::gKortistonTietueet);
        virkistaNakymat();
    });
    // The dialog takes no rows as argument: they must be in gMuokattavatTietueet before it opens.
    // The subset window fills the same global with its own rows.
    komento(muokkaa, "mnuMuutaTietoa", QStringLiteral("M&uuta tietoa"), nimi, [] {
        KoMuokkaa::gMuokattavatTietueet = KoAstuote::gKortistonTietueet.Clone();
        frmMuutaRsTietoa::nayta();
    });
    komento(muokkaa, "mnuMuokkaaLisaaEteen", QStringLiteral("Lisää e&teen"), nimi, [w] { w->mnuMuokkaaLisaaEteen_Click(); });
    // The 2 selects the register's rows; the subset window passes 1 for its own.
    komento(muokkaa, "mnuSahkopostitLeikepoydalle", QStringLiteral("Kopioi &sähköpostiosoitteet leikepöydälle"), nimi,
            [] { KoAstuote::KopioiSahkopostiosoitteetLeikepoydalle(2); }, asiakkaat());
    muokkaa->addSeparator();
    komento(muokkaa, "mnuOstettuVarastoon", QStringLiteral("Li&sää osto varastoon"), nimi, ostoVarastoon, tuotteet());
    komento(muokkaa, "mnuHinnoita", QStringLiteral("&Hinnoita..."), nimi, [] { KoMuokkaa::Hinnoita(0); }, tuotteet());
    // One item name with two commands. The product register updates directly and refreshes the
    // views through the callback, while the customer register opens a dialog; in the quick
    // register the item is built but hidden.
    if (tuotteet())
        komento(muokkaa, "mnuPaivitaMyyntitilasto", QStringLiteral("P&äivitä myyntitilasto"), nimi, [] {
            Tilasto::PaivitaMyyntitilastoTuote(KoAstuote::gKortistonTietokanta, QmvAloitus::gLaskutustietokanta,
                                               [] { virkistaNakymat(); });
        });
    else
        komento(muokkaa, "mnuPaivitaMyyntitilasto", QStringLiteral("P&äivitä myyntitilasto"), nimi,
                [] { frmAkTilastoi::nayta(); }, !pika());
    komento(muokkaa, "mnuNollaaMyyntitilasto", QStringLiteral("N&ollaa myyntitilasto..."), nimi,
            [] { KoMuokkaa::NollaaMyyntitilasto(); }, !pika());
    komento(muokkaa, "mnuNollaaVarasto", QStringLiteral("Nollaa &varasto..."), nimi,
            [] { KoMuokkaa::NollaaVarasto(QStringLiteral("frmRivitila")); }, tuotteet());
    komento(muokkaa, "mnuMuokkaaPoista", QStringLiteral("&Poista"), nimi, [w] { w->mnuMuokkaaPoista_Click(); });
    // The sort closes the caller's windows, this one included, so it relies on komento running it
    // only after the menu has closed.
    komento(muokkaa, "mnuJarjestaPysyvasti", QStringLiteral("&Järjestä..."), nimi,
            [w] { KoMuokkaa::AakkostaPysyvasti(w); });
    // Hidden for products, where the terms of payment item below it is hidden as well.
    muokkaa->addSeparator()->setVisible(!tuotteet());
    komento(muokkaa, "mnuMuokkaaMaksuehdot", QStringLiteral("&Maksuehdot..."), nimi, [] { frmMaksuehdot::nayta(); },
            asiakkaat());
    muokkaa->addSeparator();
    komento(muokkaa, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"), nimi,
            [w] { VareZevYht2::se_AvaaGridSarat(w); });
    muokkaa->addSeparator();
    // The three duplicate commands go through tuplat, which hands them the rows and refreshes the
    // views. The quick register shows only this first one.
    komento(muokkaa, "mnuPoistaTuplat", QStringLiteral("Poista tuplaesiintymät"), nimi,
            [] { tuplat(QmvAloitus::PoistaTuplaesiintymat); });
    komento(muokkaa, "mnuPoistaTuplatNimiAsno", QStringLiteral("Poista tuplat (nimi ja numero)"), nimi,
            [] { tuplat(QmvAloitus::PoistaTuplanimet); }, !pika());
    // Only the caption follows the register kind; the command is the same for both.
    komento(muokkaa, "mnuTulostaTuplanumerot",
            asiakkaat() ? QStringLiteral("Tulosta tuplanimet") : QStringLiteral("Tulosta tuplanumerot"), nimi,
            [] { tuplat(QmvAloitus::TuplanumerotLeikepoydalle); }, !pika());
    komento(muokkaa, "mnuTaydennaAsno", QStringLiteral("Täydennä asiakasnumero (jos puuttuu)"), nimi, [] {
        KoMuokkaa::TaydennaAsiakasnumerot(KoAstuote::gKortistonTietueet);
        virkistaNakymat();
    }, !tuotteet());
    komento(muokkaa, "mnuKopioiViitteemmeTuoteryhmaksi", QStringLiteral("Kopioi Viitteemme Tuoteryhmäksi..."), nimi,
            [] { KoMuokkaa::KopioiViitteemmeTuoteryhmaksi(KoAstuote::gKortistonTietokanta); });

    // Two menus with the same caption are built, and their conditions are opposite, so just one of
    // them shows: this one for products, mnuTulostaAk for the other kinds.
    QMenu *tulostaTk = valikko(rivi, "mnuTulosta", QStringLiteral("T&ulosta"));
    lisaaTuotelistat(tulostaTk, "mnuMyyntitilasto", nimi);
    komento(tulostaTk, "mnuHintaLaput", QStringLiteral("Hinta&laput"), nimi,
            [] { hintalaput::nayta(KoAstuote::gKortistonTietueet, QmvAloitus::gTyoVaihe); });
    tulostaTk->menuAction()->setVisible(tuotteet());

    QMenu *tulosta = valikko(rivi, "mnuTulostaAk", QStringLiteral("T&ulosta"));
    komento(tulosta, "mnuMyyntitilasto2", QStringLiteral("&Myyntitilasto"), nimi,
            [nimi] { KoRsTulosta::AkMyyntitilastoPaperille(nimi); }, asiakkaat());
    komento(tulosta, "mnuTarrat", QStringLiteral("&Tarrat..."), nimi, [] { frmTarrat::nayta(QStringLiteral("frmRivitila")); });
    // The labels are printed from a clone, so the row the user stands on stays current.
    komento(tulosta, "mnuTarma", QStringLiteral("tarrat &matriisille ..."), nimi,
            [] { RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone()); });
    komento(tulosta, "mnuTarratArkille", QStringLiteral("tarrat &arkille"), nimi,
            [] { hintalaput::nayta(KoAstuote::gKortistonTietueet, QmvAloitus::gTyoVaihe); });
    komento(tulosta, "mnuOsoitteisto", QStringLiteral("&Osoitteisto"), nimi,
            [nimi] { KoRsTulosta::AkOsoiteluetteloPaperille(nimi); }, asiakkaat());
    tulosta->menuAction()->setVisible(!tuotteet());

    lisaaOmatTulosteet(rivi, nimi);

    QMenu *rajaus = valikko(rivi, "mnuRajaus", QStringLiteral("&Osakortisto"));
    komento(rajaus, "mnuRajausValitse", QStringLiteral("&Valitse joukko..."), nimi, [] { frmRajaus::nayta(); });
    komento(rajaus, "mnuRajausValitseSQL", QStringLiteral("Valitse joukko (S&QL)..."), nimi, [] { frmRajausSQL::nayta(); });
    komento(rajaus, "mnuOsakortistoonOstaneet", QStringLiteral("Valitse &ostaneet"), nimi, [] { frmAkOstaneet::nayta(); },
            asiakkaat());

    lisaaYhteisetValikot(ikkuna, false);
    // Last, because the topics are set on items found by name and these must already be in the
    // window.
    asetaOhjeaiheet(ikkuna);
}

void lisaaSelaustilanValikot(frmSelaustila &ikkuna)
{
    QMenu *tiedosto = valikko(ikkuna.menuBar(), "mnuTiedosto", QStringLiteral("&Tiedosto"));
    komento(tiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), QStringLiteral("frmSelaustila"), TiedostoLopeta);
    // The true keeps the phase and company menus visible even with no company open, and shows the
    // item of the current phase too.
    lisaaYhteisetValikot(ikkuna, true);
    // Only the window gets a topic here, not its items. Every kind but products gets 26, so the
    // quick register has one too, unlike in asetaOhjeaiheet.
    asetaOhjeaihe(ikkuna, tuotteet() ? 41 : 26);
}

// Follows the row view's structure, but most commands work on the window's own recordset,
// datRajattu.Recordset. They read it through w when they run, so they use the recordset the window
// holds at that moment.
void lisaaRajatunValikot(frmRajattu &ikkuna)
{
    const QString nimi = QStringLiteral("frmRajattu");
    QMenuBar *rivi = ikkuna.menuBar();
    frmRajattu *w = &ikkuna;
    QMenu *tiedosto = valikko(rivi, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    komento(tiedosto, "mnuTiedostoUusi", QStringLiteral("&Uusi kortisto..."), nimi, TiedostoUusi, !pika());
    komento(tiedosto, "mnuTiedostoAvaa", QStringLiteral("&Avaa kortisto..."), nimi, TiedostoAvaa);
    QMenu *tallenna = alavalikko(tiedosto, "mnuTiedostoTallennaOsa", QStringLiteral("&Tallenna osakortisto"));
    komento(tallenna, "mnuTiedostoTallennaOsaToiseksi", QStringLiteral("&Toiseksi kortistoksi..."), nimi,
            TallennaToiseksiKortistoksi);
    komento(tallenna, "mnuCsvLet", QStringLiteral("&Csv luetteloerotintiedostoksi"), nimi, [w] {
        platform::dao::Recordset kopio = w->datRajattu.Recordset.Clone();
        VareZevYhteinen::se_RsLevylleCsv(kopio);
    });
    komento(tallenna, "mnuTiedostoTallennaOsaDOS", QStringLiteral("&DOS-muotoon..."), nimi,
            [] { TallennaDOSkortistoksi(QStringLiteral("rajattu")); }, asiakkaat());
    tiedosto->addSeparator();
    komento(tiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), nimi, TiedostoLopeta);

    QMenu *muokkaa = valikko(rivi, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    // The row view's item of the same name calls se_RsLeikepoydalleSummineen instead, so the two
    // are not interchangeable. The clone keeps the window's position.
    komento(muokkaa, "mnuKopioiLeikepoydalle", QStringLiteral("&Kopioi leikepöydälle"), nimi, [w] {
        platform::dao::Recordset kopio = w->datRajattu.Recordset.Clone();
        VareZevYht2::se_RsLeikepoydalle(kopio);
    });
    // The rows are pasted into the subset only, so refreshing this window is enough and
    // virkistaNakymat is not called.
    komento(muokkaa, "mnuLiitaLeikepoydalta", QStringLiteral("&Liitä leikepöydältä"), nimi, [w] {
        VareZevYht2::se_RsLeikepoydalta(w->datRajattu.Recordset);
        w->virkista();
    });
    // Shown in the quick register too, while the row view offers it for customers only. If the
    // rows have no such column, the command says so and copies nothing.
    komento(muokkaa, "mnuKopioiSahkopostiosoitteetlposak", QStringLiteral("Kopioi &sähköpostiosoitteet leikepöydälle"),
            nimi, [] { KoAstuote::KopioiSahkopostiosoitteetLeikepoydalle(1); }, !tuotteet());
    muokkaa->addSeparator();
    komento(muokkaa, "mnuMuokkaaPoista", QStringLiteral("&Poista osakortistosta..."), nimi,
            [] { KoMuokkaa::RajatutMuokkaaPoista(); });
    komento(muokkaa, "mnuMuokkaaTyhjenna", QStringLiteral("&Tyhjennä osakortisto..."), nimi,
            [w] { w->mnuMuokkaaTyhjenna_Click(); });
    // Uses the same global and dialog as the row view, here with a clone of the subset's rows, so
    // the global must be set before the dialog opens.
    komento(muokkaa, "mnuMuutatietoa", QStringLiteral("M&uuta tietoa"), nimi, [w] {
        KoMuokkaa::gMuokattavatTietueet = w->datRajattu.Recordset.Clone();
        frmMuutaRsTietoa::nayta();
    });
    komento(muokkaa, "mnuMuokkaaJarjesta", QStringLiteral("&Järjestä osakortisto..."), nimi,
            [] { KoMuokkaa::JarjestaOsakortisto(); });
    muokkaa->addSeparator();
    komento(muokkaa, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"), nimi,
            [w] { VareZevYht2::se_AvaaGridSarat(w); });

    // As in the row view, two menus share the caption, and the register kind decides which of them
    // is visible.
    QMenu *tulostaTk = valikko(rivi, "mnuTulosta", QStringLiteral("T&ulosta"));
    lisaaTuotelistat(tulostaTk, "mnuMyyntitilasto2", nimi);
    komento(tulostaTk, "mnuHintaLaputOsakortistosta", QStringLiteral("H&intalaput"), nimi,
            [w] { hintalaput::nayta(w->datRajattu.Recordset, QmvAloitus::gTyoVaihe); });
    tulostaTk->menuAction()->setVisible(tuotteet());

    QMenu *tulosta = valikko(rivi, "mnuTulostaAk", QStringLiteral("T&ulosta"));
    komento(tulosta, "mnuMyyntitilasto", QStringLiteral("&Myyntitilasto"), nimi,
            [nimi] { KoRsTulosta::AkMyyntitilastoPaperille(nimi); }, asiakkaat());
    komento(tulosta, "mnuTarrat", QStringLiteral("&Tarrat..."), nimi, [] { frmTarrat::nayta(QStringLiteral("frmRajattu")); });
    // Takes a fresh recordset of zzRajattu from the work database instead of the window's, so
    // printing does not move the window's current row.
    komento(tulosta, "mnu_koTarma", QStringLiteral("Tarrat &matriisille ..."), nimi,
            [] { RsTiedosto::TulostaOsoitetarrat(KoAstuote::rajatutRivit()); });
    komento(tulosta, "mnuRajattuTarratArkille", QStringLiteral("Tarrat &arkille"), nimi,
            [w] { hintalaput::nayta(w->datRajattu.Recordset, QmvAloitus::gTyoVaihe); });
    komento(tulosta, "mnuOsoitteisto", QStringLiteral("&Osoitteisto"), nimi,
            [nimi] { KoRsTulosta::AkOsoiteluetteloPaperille(nimi); }, asiakkaat());
    tulosta->menuAction()->setVisible(!tuotteet());

    // The menu is built in every kind but shown for customers only.
    QMenu *erikoisuudet = valikko(rivi, "mnuErikoisuudet", QStringLiteral("&Erikoisuudet"));
    komento(erikoisuudet, "mnuLakana", QStringLiteral("&Lehtitalo"), nimi,
            [w] { VareZevYhteinen::se_rsTallennaLakana(w->datRajattu.Recordset); });
    erikoisuudet->menuAction()->setVisible(asiakkaat());

    lisaaOmatTulosteet(rivi, nimi);
    lisaaYhteisetValikot(ikkuna, false);
}

}  // namespace KoTiedosto
