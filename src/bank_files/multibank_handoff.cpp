/*
 * Runs the external multibank program for one fetch or one sending and gives the caller the path
 * of the file it answered with. Both fetches take the same way: noudonAlku picks the material,
 * kysyJaNouda shows the dialog and builds the call, and noudaJaOdota checks the fields, starts the
 * program and looks at the answer. The sending uses the same field check and the same wait, but
 * follows its own status file. The global gPeruutettu tells how a dialog ended and is read right
 * after it; the hourglass is taken off before a message box or a details dialog shows.
 */
#include "bank_files/multibank_handoff.h"

#include "bank_files/frmMonipankinOdotusviesti.h"
#include "bank_files/frmMonipankkiLahetaYksiYritys.h"
#include "bank_files/frmMonipankkiNouto.h"
#include "bank_files/ktl_globals.h"
#include "bank_files/multibank_calls.h"
#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/screen_messages.h"
#include "foundation/settings_files.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/processes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <functional>

namespace monipankkiyhteys {

namespace {

using platform::forms::MsgBox;
using platform::forms::setMousePointer;
using platform::forms::vbDefault;
using platform::forms::vbHourglass;

const QString kModuuli = QStringLiteral("monipankkiyhteys");

// Folder and file name parted by a space, for the wait window's title and the time-out message:
// text to read, not a path to open.
QString ohjelmanKansioJaNimi()
{
    const QFileInfo tama(QCoreApplication::applicationFilePath());
    return tama.absolutePath() + u' ' + tama.fileName();
}

QString versio()
{
    return QmvAloitus::gVersio.trimmed() + u' ' + VareZevYht2::gVersioKlo;
}

// The callers come here with the hourglass on, so the pointer is put back before the message waits
// for the user.
void ohjelmaPuuttuu()
{
    setMousePointer(vbDefault);
    MsgBox(QStringLiteral("Pulma:\nVelmor Monipankkia ei löydy.\n"
                          "Tarkista Yritysluettelo-ikkunan Määritä|Velmor Monipankin sijainti."));
}

void aikaLoppui(const QString &ohjelma)
{
    // The message gathers what tells a wrong set-up apart: the calling program, its version and
    // the path that was to be started.
    setMousePointer(vbDefault);
    MsgBox(QStringLiteral("Pulma:\nVelmor Monipankin taustakäynnistys ei onnistu.\r\nKutsuja: ") +
           ohjelmanKansioJaNimi() + QStringLiteral("\r\nVersio: ") + QmvAloitus::gVersio + u' ' +
           VareZevYht2::gVersioKlo + QStringLiteral("\r\nMp sijainti :") + ohjelma);
}

// The company's own business id from its basic settings, cleaned; "" when none is set.
QString yrityksenYtunnus()
{
    const QString arvo = VareZevYht2::fe_LueAsetus(
        VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("perus.oma")), QString(),
        QStringLiteral("LY-TUNNUS"));
    // An unset id stays empty instead of going through the cleaning, so the callers can test
    // isEmpty() before they build a file name from it.
    return arvo.isEmpty() ? QString() : puhdistettuYtunnus(arvo);
}

// The longest wait of a dialog: its text as a whole number, 0 when it is none.
int odotusraja(const QLineEdit *kentta)
{
    // toInt gives 0 for text that is not a whole number; kaynnistaJaOdota then has 0 seconds left
    // after its fixed first wait.
    return kentta->text().trimmed().toInt();
}

// False, with a message naming the field, when a value cannot travel in the call string.
bool kentatKelpaavat(const QList<QPair<QString, QString>> &kentat)
{
    // kelvotonKentta gives the name of a refused field, which the message shows. The check comes
    // before the program is started, so a refused value starts nothing.
    if (const auto kentta = kelvotonKentta(kentat)) {
        setMousePointer(vbDefault);
        MsgBox(QStringLiteral("Velmor Monipankkia ei käynnistetty:\nkentässä \"") + *kentta +
                   QStringLiteral("\" on puolipiste tai ohjausmerkki, joita monipankin kutsu ei salli."),
               platform::forms::vbExclamation);
        return false;
    }
    return true;
}

// Starts the program with the call and waits for `odotettava`: a first look at 5 seconds, then one a
// second up to the limit. False (after the time-out message) when it did not come.
bool kaynnistaJaOdota(const QString &ohjelma, const QString &kutsu, const QString &odotettava, int raja)
{
    frmMonipankinOdotusviesti odotus(Kehys::paaikkuna());
    AsetaOdotusviestinTiedot(odotus, kutsu);
    // The calling windows take no input while the program works.
    odotus.setWindowModality(Qt::ApplicationModal);
    odotus.show();
    VareZevYht2::se_KeskitaLomake(&odotus);
    // The call is the only element of the argument list, so blanks in a path inside it do not
    // split it into several arguments.
    platform::shell::startProgram(VareZevYht2::foundPath(ohjelma.trimmed()), {kutsu});
    platform::shell::waitSeconds(5);
    // The limit counts from the start of the program, so the five seconds already spent are taken
    // off: a limit of 60 leaves 55, and a limit of 3 leaves 0 instead of -2.
    const bool tuli = platform::shell::waitForFile(odotettava, qMax(0, raja - 5), 1);
    if (!tuli)
        platform::shell::waitSeconds(1);
    // Closed before aikaLoppui, so that the application-modal wait window is not still up beside
    // the message.
    odotus.close();
    if (!tuli)
        aikaLoppui(ohjelma);
    return tuli;
}

// What the fetch needs after its dialog has closed: the target path, the finished call string and
// the longest wait in seconds.
struct Nouto {
    QString kohde;
    QString kutsu;
    int raja = 0;
};

// The common part of both fetches after the dialog: the call, the program, the wait and the
// nothing-found answer.
QString noudaJaOdota(const Nouto &n, const QList<QPair<QString, QString>> &kentat)
{
    if (!kentatKelpaavat(kentat))
        return QString();
    const QString ohjelma = monipankinPolku();
    if (!monipankkiKaynnistettavissa(ohjelma)) {
        ohjelmaPuuttuu();
        return QString();
    }
    // The wait looks for the target's name with ".valmis" added, not for the target itself, so a
    // target that exists but is still being written does not end it.
    if (!kaynnistaJaOdota(ohjelma, n.kutsu, n.kohde + QStringLiteral(".valmis"), n.raja))
        return QString();
    const QString kohde = VareZevYht2::foundPath(n.kohde);
    // An empty file has no line to compare, so the size is tested first. The nothing-found answer
    // only sets the flag; the path is returned as after a successful fetch.
    if (QFileInfo(kohde).size() > 0 && VareZevYht2::fe_LueRivi(kohde) == kEiLoytynyt)
        RsKTL::gMonipankkiKeskeytys = true;
    setMousePointer(vbDefault);
    return n.kohde;
}

Noutokutsu kutsuDialogista(const frmMonipankkiNouto &d, const Aineisto &a, const QString &ytunnukset)
{
    Noutokutsu k;
    k.pankit = d.valitutPankit();
    k.aineisto = a.nimi;
    k.status = d.lstStatus->currentText();
    // A checked box makes the dialog's own id replace the ids given by the caller, also when
    // several companies were chosen.
    k.ytunnukset = d.chkYtunnus->isChecked() ? d.txtYtunnus->text() : ytunnukset;
    k.kohde = d.txtTiedostonimi->text();
    k.alkaen = d.txtAlkaen->text();
    k.paattyen = d.txtPaattyen->text();
    return k;
}

// The first half of each pair is the name the refusal message shows. A new free-text value in the
// call needs a pair here too, or it goes out unchecked.
QList<QPair<QString, QString>> noudonKentat(const Noutokutsu &k)
{
    return {{QStringLiteral("Y-tunnus"), k.ytunnukset},
            {QStringLiteral("Noudetaan tiedosto nimelle"), k.kohde},
            {QStringLiteral("alkaen"), k.alkaen},
            {QStringLiteral("päättyen"), k.paattyen}};
}

// Fetched files have a subfolder of their own, while LahetaMonipankilla puts its status file
// straight into the exchange folder.
QString noudetut()
{
    return vaihtokansio(monipankinPolku()) + QStringLiteral("noudetut/");
}

// The start of both fetches: the busy pointer, the time stamp and the material; none (with the
// normal pointer) for a material the program does not know.
std::optional<Aineisto> noudonAlku(const QString &aineisto, QString &leima)
{
    setMousePointer(vbHourglass);
    // Taken once, before the dialog, so the proposed file name carries the moment the command was
    // given and not the moment the dialog was accepted.
    leima = aikaleima(VareZevYht2::nykyhetki());
    const auto a = noudettavaAineisto(aineisto);
    if (!a)
        setMousePointer(vbDefault);
    return a;
}

// Both fetches from their dialog on: the proposed target, the dialog, the call built from its
// values with the business ids `ytunnukset` gives, and the wait.
QString kysyJaNouda(frmMonipankkiNouto &d, const Aineisto &a, const QString &kohteenNimi,
                    const std::function<QString()> &ytunnukset)
{
    d.setWindowTitle(a.otsikko);
    d.txtTiedostonimi->setText(vapaaNimi(noudetut(), kohteenNimi, true));
    setMousePointer(vbDefault);
    platform::forms::showModal(d);
    // showModal returns in the same way however the dialog ended, so the global flag has to be
    // read here, before another dialog can change it.
    if (QmvAloitus::gPeruutettu)
        return QString();
    // The ids come from a function because those of the many-company fetch are known only after
    // the user has chosen in the dialog.
    const QString tunnukset = ytunnukset();
    // Without an id or a bank the fetch ends silently; the pointer is already normal and nothing
    // has been started.
    if (tunnukset.isEmpty() || d.valitutPankit().isEmpty())
        return QString();
    setMousePointer(vbHourglass);
    const Noutokutsu k = kutsuDialogista(d, a, tunnukset);
    // The values are taken out of the dialog before it is closed; from here on only k and n are
    // used.
    const Nouto n{k.kohde, noutokutsu(k, QmvAloitus::gQDProjekti), odotusraja(d.txtMaksimiOdotusaika)};
    d.close();
    return noudaJaOdota(n, noudonKentat(k));
}

}  // namespace

void AsetaOdotusviestinTiedot(frmMonipankinOdotusviesti &ikkuna, const QString &kutsu)
{
    ikkuna.setWindowTitle(ikkuna.suunniteltuOtsikko() + QStringLiteral(" / ") + ohjelmanKansioJaNimi() +
                          QStringLiteral(" Versio: ") + versio());
    ikkuna.lblParametrit->setText(kutsu);
    ikkuna.lblMoniPankinSijainti->setText(monipankinPolku());
}

QString NoudaMonipankilla(const QString &aineisto)
{
    // Cleared before anything can fail, so a flag left by an earlier fetch is not read as the
    // result of this one.
    RsKTL::gMonipankkiKeskeytys = false;
    return VareZevYht2::trap({1, kModuuli, QStringLiteral("NoudaMonipankilla")}, {}, QString(), [&] {
        QString leima;
        const auto a = noudonAlku(aineisto, leima);
        if (!a)
            return QString();
        // Needed before the dialog, because the proposed file name contains the id.
        const QString ytunnus = yrityksenYtunnus();
        if (ytunnus.isEmpty()) {
            setMousePointer(vbDefault);
            MsgBox(QStringLiteral("Nouto monipankilla peruutettu\nY-tunnus puuttuu\nMääritä perustietoihin Y-tunnus"),
                   platform::forms::vbOKOnly, QStringLiteral("Monipankkinouto peruutettu"));
            return QString();
        }
        frmMonipankkiNoutoYksiYritys d(Kehys::paaikkuna());
        return kysyJaNouda(d, *a, u'~' + ytunnus + u'_' + a->tagi + u'_' + leima, [&] { return ytunnus; });
    });
}

QString NoudaMonipankillaMoneenYritykseen(const QString &aineisto)
{
    RsKTL::gMonipankkiKeskeytys = false;
    return VareZevYht2::trap({2, kModuuli, QStringLiteral("NoudaMonipankillaMoneenYritykseen")}, {}, QString(), [&] {
        QString leima;
        const auto a = noudonAlku(aineisto, leima);
        if (!a)
            return QString();
        frmMonipankkiNoutoMontaYritysta d(Kehys::paaikkuna());
        // The proposed name leaves out the business id, which the one-company fetch puts first,
        // since several companies share this file.
        return kysyJaNouda(d, *a, u'~' + a->tagi + u'_' + leima, [&] {
            QStringList ytunnukset;
            // The id is the part before the first slash, so "1234567-8 / Malli" gives "1234567-8".
            // Two companies give "id1+id2"; no choice gives an empty string, on which kysyJaNouda
            // stops.
            for (const QString &yritys : d.valitutYritykset())
                ytunnukset << yritys.section(u'/', 0, 0).trimmed();
            return ytunnukset.join(u'+');
        });
    });
}

QString LahetaMonipankilla(const QString &laji, const QString &tiedosto)
{
    return VareZevYht2::trap({3, kModuuli, QStringLiteral("LahetaMonipankilla")}, {}, QString(), [&] {
        setMousePointer(vbHourglass);
        const QString leima = aikaleima(VareZevYht2::nykyhetki());
        const QString ohjelma = monipankinPolku();
        // The kind is what stands before the first star and the bank code what follows it:
        // "si*abcdfihh" gives "si" and "ABCDFIHH", while "finv" alone gives an empty code.
        const QString perus = laji.section(u'*', 0, 0);
        QString pankki = pankkiBicista(laji.contains(u'*') ? laji.section(u'*', 1).toUpper() : QString());
        // When the code gives no bank, the one named in the program's own customer file is
        // proposed instead.
        if (pankki.isEmpty())
            pankki = fe_TaginArvoTiedostosta(vaihtokansio(ohjelma) + QStringLiteral("asiakastiedot.xml"),
                                             QStringLiteral("Pankki"));
        const auto a = lahetettavaLaji(perus);
        if (!a) {
            setMousePointer(vbDefault);
            return QString();
        }
        const QString ytunnus = yrityksenYtunnus();
        if (ytunnus.isEmpty()) {
            setMousePointer(vbDefault);
            MsgBox(QStringLiteral("Määritä perustietoihin Y-tunnus"));
            return QString();
        }
        // The name is fixed before the dialog and goes both into the call and into the wait, so
        // the two agree. Here the wait ends on this file itself, not on a ".valmis" file.
        const QString tilatiedosto =
            vapaaNimi(vaihtokansio(ohjelma), u'~' + ytunnus + u'_' + a->tagi + u'_' + leima, false);
        frmMonipankkiLahetaYksiYritys d(Kehys::paaikkuna());
        // Only an exact match selects a row; a bank that is not in the list leaves the dialog's
        // own selection.
        const int rivi = d.lstPankki->findText(pankki, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!pankki.isEmpty() && rivi >= 0)
            d.lstPankki->setCurrentIndex(rivi);
        d.lblLahetettava->setText(QStringLiteral("Lähetettävä tiedosto: ") + tiedosto);
        d.setWindowTitle(a->otsikko);
        setMousePointer(vbDefault);
        platform::forms::showModal(d);
        if (QmvAloitus::gPeruutettu)
            return QString();
        setMousePointer(vbHourglass);
        Lahetyskutsu k;
        k.pankki = d.lstPankki->currentText();
        k.aineisto = a->nimi;
        k.tiedosto = tiedosto;
        k.ytunnus = d.chkYtunnus->isChecked() ? d.txtYtunnus->text() : ytunnus;
        k.tilatiedosto = tilatiedosto;
        const int raja = odotusraja(d.txtMaksimiOdotusaika);
        d.close();
        // Checked after the dialog because the id may have been typed there; the file path comes
        // unchanged from the caller.
        if (!kentatKelpaavat({{QStringLiteral("Y-tunnus"), k.ytunnus},
                              {QStringLiteral("Lähetettävä tiedosto"), k.tiedosto}}))
            return QString();
        if (!monipankkiKaynnistettavissa(ohjelma)) {
            ohjelmaPuuttuu();
            return QString();
        }
        if (!kaynnistaJaOdota(ohjelma, lahetyskutsu(k, QmvAloitus::gQDProjekti), tilatiedosto, raja))
            return QString();
        setMousePointer(vbDefault);
        return tilatiedosto;
    });
}

}  // namespace monipankkiyhteys
