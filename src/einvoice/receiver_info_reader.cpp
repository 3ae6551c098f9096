/*
 * Reads electronic invoicing notices from a folder and updates the customers' routing in the right
 * company's register. finv_LueReceiverInfoQK asks for the folder, and
 * finv_LueReceiverInfoKansiosta runs one Ajo inside an error trap and tells the outcome. The run
 * first cuts received files into parts, then takes each part through parsing, company search and
 * register update, and moves it to a subfolder that tells how it went. Problems go to a text
 * report that also prints the global company name and work folder, so those globals must be set as
 * the search proceeds.
 */
#include "einvoice/receiver_info_reader.h"

#include "company/register_paths.h"

#include "foundation/session_globals.h"
#include "einvoice/frmFinvoiceKysyReceiverInfoKansio.h"
#include "einvoice/receiver_info_parts.h"
#include "einvoice/receiver_info_print.h"
#include "einvoice/receiver_info_xml.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/notepad_opener.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/shell/privatefolder.h"
#include "platform/text/textfiles.h"
#include "report_engine/print_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace FinvoiceYhteiset {

namespace {

const QString kRiModuuli = QStringLiteral("FinvoiceYhteiset");
const QString kRaportinViiva = QString(69, u'-');
const QString kOtsikko = QStringLiteral("Vastaanottoilmoitusten (FinvoiceReceiverInfo) ");

QString hetkiTekstina()
{
    const QDateTime nyt = VareZevYht2::nykyhetki();
    return nyt.date().toString(QStringLiteral("d.M.yyyy")) + u' ' + nyt.time().toString(QStringLiteral("hh:mm:ss"));
}

// Copies the file into the folder under its bare name (replacing one there), then deletes it.
void siirra(const QString &polku, const QString &kansio)
{
    // mkpath also makes missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(kansio))
        throw platform::VbError(platform::err::PathNotFound, QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei voi luoda."));
    const QString kohde = kansio + QFileInfo(polku).fileName();
    // QFile::rename does not replace an existing file, so one with the same name is removed first.
    // The result is ignored because usually there is none.
    QFile::remove(kohde);
    // Copy and delete is the second attempt when renaming fails. If that fails too, the error ends
    // the whole run through the trap in finv_LueReceiverInfoKansiosta.
    if (!QFile::rename(polku, kohde) && !(QFile::copy(polku, kohde) && QFile::remove(polku)))
        throw platform::VbError(platform::err::PathFileAccessError,
                                QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi siirtää kansioon ") + kansio);
}

// A company folder of the data root, with what the reader needs of its settings.
struct Yritys {
    QString kansio;  // ending in "/"
    QString nimi;
    QString kortisto;
};

// One run over one folder. The counters and the last address read live in the object, so a new run
// needs a new object.
class Ajo {
public:
    // The folder is given a closing slash here, because every path below is built by plain
    // joining.
    explicit Ajo(const QString &kansio)
        : m_kansio(kansio.endsWith(u'/') ? kansio : kansio + u'/'), m_raportti(finv_ReceiverInfoRaportti())
    {
    }

    RiAjonTulos aja();

private:
    // Tells kasitteleOsa where the part belongs, not whether the register changed. Kasitelty means
    // that the company was found, even if the notice was then refused; successes are counted
    // separately in m_tulos.kasiteltyja.
    enum class Viestin { YritysEiLoytynyt, Kasitelty, Keskeytetty };

    // Problems are to be told through this method rather than by calling finv_PulmaReceiverInfo
    // directly, since the count decides whether the report is opened at the end.
    void pulma(const QString &tiedosto, const QString &teksti, const QString &tilanne)
    {
        finv_PulmaReceiverInfo(tiedosto, m_raportti, teksti, tilanne);
        ++m_tulos.pulmia;
    }
    void kasitteleOsa(const QString &osa);
    std::optional<Yritys> etsiYritys(const RiArvot &arvot);
    Viestin kasitteleViesti(const QString &osa, const RiArvot &arvot);
    void sovella(const QString &osa, const Yritys &yritys, const RiArvot &arvot);

    QString m_kansio;
    QString m_raportti;
    QString m_ajonKansio;
    QString m_apuPT;  // the sender address of the last biller settings read
    RiAjonTulos m_tulos;
    ReceiverInfoTuloste m_tuloste;
};

// Works in two passes: the first replaces every received file with its parts, the second lists the
// folder again and handles the parts. The valmis flag is set only when the run reaches its end, so
// a refused print start or an exception leaves it unset.
RiAjonTulos Ajo::aja()
{
    const QStringList ilmoitukset = finv_Vastaanottoilmoitukset(m_kansio);
    platform::text::writeLines(m_raportti, {kOtsikko + QStringLiteral("käsittelyn pulmat"),
                                            QStringLiteral("Käsittely aloitettu ") + hetkiTekstina(), kRaportinViiva});
    const QDateTime nyt = VareZevYht2::nykyhetki();
    // The stamp, exact to the second, gives each run a folder of its own. It lies under the read
    // folder, but the listing skips subfolders, so files moved there are not read again.
    const QString leima = nyt.date().toString(QStringLiteral("yyyy-MM-dd")) + u'_'
                          + nyt.time().toString(QStringLiteral("hhmmss"));
    m_ajonKansio = m_kansio + QStringLiteral("luetut/") + leima + u'/';
    if (!ilmoitukset.isEmpty()) {
        const QString kokonaiset = m_ajonKansio + QStringLiteral("kokonaiset/");
        QDir().mkpath(kokonaiset);
        // A part left by an interrupted run is cut again like any other file and gets a further
        // number, for example x_1.xml becomes x_1_1.xml.
        for (const QString &tiedosto : ilmoitukset) {
            const QString rivitetty = finv_RivitettyNimi(tiedosto);
            VareZevYht2::finv_RivinvaihdotKuntoon(tiedosto, rivitetty);
            finv_PilkoOsiin(tiedosto, rivitetty);
            // Both the received file and its line-broken copy hold the closing tag that marks a
            // notice. Left in place, they would be found by the second listing and their messages
            // handled again alongside the parts.
            siirra(tiedosto, kokonaiset);
            siirra(rivitetty, kokonaiset);
        }
    }
    const QStringList osat = finv_Vastaanottoilmoitukset(m_kansio);
    if (!osat.isEmpty()) {
        // Printing is started before any register is touched. If the user declines, the parts stay
        // in the folder for a later run and no closing summary is written.
        if (!VareZevYht2::fe_AloitaTulostus()) {
            m_tulos.tulostusPeruttu = true;
            return m_tulos;
        }
        QDir().mkpath(m_ajonKansio + QStringLiteral("osaset/"));
        for (const QString &osa : osat) {
            kasitteleOsa(osa);
            // After an interruption the remaining parts are left untouched, but the print job is
            // still ended and the summary written.
            if (m_tulos.keskeytetty)
                break;
        }
        m_tuloste.lopeta();
    }
    platform::text::appendLine(m_raportti, kOtsikko + QStringLiteral("käsittely päättynyt"));
    platform::text::appendLine(m_raportti, QStringLiteral("Käsittely päättynyt ") + hetkiTekstina());
    // This number counts messages that led to a saved change, not files, so one part can add
    // several.
    platform::text::appendLine(m_raportti, QStringLiteral("Onnistuneesti käsiteltyjä %1 kpl").arg(m_tulos.kasiteltyja));
    platform::text::appendLine(m_raportti, QStringLiteral("Virheitä %1 kpl").arg(m_tulos.pulmia));
    platform::text::appendLine(m_raportti, kRaportinViiva);
    m_tulos.valmis = true;
    return m_tulos;
}

// Gathers all the messages before handling any, so that a part that is refused for its form has
// changed nothing in a register.
void Ajo::kasitteleOsa(const QString &osa)
{
    const RiJasennys jasennys = finv_JasennaReceiverInfoTiedosto(osa);
    QList<RiArvot> viestit;
    for (const RiViesti &v : jasennys.viestit) {
        const RiArvot arvot = finv_ReceiverInfonArvot(v);
        if (arvot.receiverInfo)
            viestit.append(arvot);
    }
    // A parse fault anywhere refuses the whole part, even if some of its messages were read. A
    // part that parses but holds no RECEIVERINFO message is refused as well.
    if (!jasennys.ok() || viestit.isEmpty()) {
        QString teksti = QStringLiteral("Tiedosto ") + osa
                         + QStringLiteral(" ei ole muodoltaan vastaanottoilmoitustiedosto (FinvoiceReceiverInfo).");
        if (!jasennys.ok())
            teksti += QStringLiteral(" Rivi %1: ").arg(jasennys.virheRivi) + jasennys.virhe;
        pulma(osa, teksti, QStringLiteral("Jätettiin tiedosto käsittelemättä."));
        siirra(osa, m_ajonKansio + QStringLiteral("väärämuoto/"));
        return;
    }
    bool yritysLoytyi = false;
    for (const RiArvot &arvot : viestit) {
        const Viestin tulos = kasitteleViesti(osa, arvot);
        if (tulos == Viestin::Keskeytetty)
            return;  // the part stays in the read folder for the next run
        // One message with a known company is enough: if the first finds none and the second does,
        // the part goes to "osaset/". The message without a company is then seen only in the
        // report.
        yritysLoytyi = yritysLoytyi || tulos == Viestin::Kasitelty;
    }
    siirra(osa, m_ajonKansio + (yritysLoytyi ? QStringLiteral("osaset/") : QStringLiteral("yhtiöeilöydy/")));
    if (yritysLoytyi)
        m_tuloste.erotin();
}

// Goes through the company folders in name order and returns the first whose biller address equals
// the sender address and whose register holds the customer number. Both are needed because several
// companies may share an address; the number then decides between them.
std::optional<Yritys> Ajo::etsiYritys(const RiArvot &arvot)
{
    // An empty sender address never matches: a company without biller settings is no match.
    if (arvot.lahettajanOsoite.isEmpty())
        return std::nullopt;
    const QString juuri = VareZevYht2::gJuurenPolku.endsWith(u'/') ? VareZevYht2::gJuurenPolku
                                                                     : VareZevYht2::gJuurenPolku + u'/';
    QStringList kansiot = QDir(juuri).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &nimi : kansiot) {
        if (nimi.startsWith(u'.'))
            continue;
        const QString kansio = juuri + nimi + u'/';
        // The values are used by position in the order asked: 0 is the currency unit, 1 the name
        // and 2 the customer register. value() gives an empty string for a position the list
        // lacks.
        const QStringList perus = VareZevYht2::fe_LueAsetukset(
            kansio + QStringLiteral("perus.oma"),
            {QStringLiteral("RAHAYKSIKKÖ"), QStringLiteral("NIMI"), QStringLiteral("ASIAKKAAT")});
        // A company whose currency unit is mk is passed over before its biller settings are read,
        // so it does not change m_apuPT either.
        if (perus.value(0) == QLatin1String("mk"))
            continue;
        m_apuPT = VareZevYht2::fe_LueAsetus(kansio + QStringLiteral("finvlask.oma"), {},
                                            QStringLiteral("txtInvoiceSenderAddress"));
        if (m_apuPT != arvot.lahettajanOsoite)
            continue;
        // Set as soon as the address fits, before the customer number is looked for. A report of a
        // failed search therefore names the last company whose address matched in it.
        QmvAloitus::gYrityksenNimi = perus.value(1);
        const QString kortisto = QmvAloitus::kortistonPolkuKansiossa(kansio, perus.value(2));
        // A company without a register file is no match, and the search goes on to the next
        // folder.
        if (kortisto.isEmpty() || !QFileInfo(kortisto).isFile())
            continue;
        platform::dao::Database db = platform::dao::Database::open(kortisto);
        // The number is passed as a parameter, so a quote mark in it needs no escaping.
        platform::dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Numero FROM Asiakkaat WHERE Numero = ?"),
                                                       platform::dao::dbOpenSnapshot, {arvot.asiakasnumero});
        if (!rs.Eof())
            return Yritys{kansio, perus.value(1), kortisto};
    }
    return std::nullopt;
}

// Takes one message from company search to register change. The checks that concern the whole
// register come first, and the head is printed only after them, so a message stopped by them
// leaves nothing on paper.
Ajo::Viestin Ajo::kasitteleViesti(const QString &osa, const RiArvot &arvot)
{
    const std::optional<Yritys> yritys = etsiYritys(arvot);
    if (!yritys) {
        // The text shows the last biller address read beside the one sought, which helps when the
        // two differ by only a space or a letter.
        pulma(osa,
              QStringLiteral("Ei löydy yritystä, jonka Finvoice-laskuttajatietojen lähetysosoite on sama kuin "
                             "vastaanottoilmoitustiedostossa (FinvoiceReceiverInfo) oleva ")
                  + arvot.lahettajanOsoite + QStringLiteral(" ja josta löytyy asiakas numero ") + arvot.asiakasnumero
                  + QStringLiteral("\r\n\r\napuPT=") + m_apuPT + QStringLiteral(", tyIBAN=") + arvot.lahettajanOsoite
                  + QStringLiteral("\r\n"),
              QStringLiteral("Siirrettiin vastaanottoilmoitustiedosto ") + osa + QStringLiteral(" kansioon ")
                  + m_ajonKansio + QStringLiteral("yhtiöeilöydy/"));
        return Viestin::YritysEiLoytynyt;
    }
    // Set only once the company is certain; problems reported from here on carry this folder.
    QmvAloitus::gTyoHakemisto = yritys->kansio;
    platform::dao::Database db = platform::dao::Database::open(yritys->kortisto);
    const auto lukumaara = [&](const QString &sql) {
        platform::dao::Recordset rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot);
        return rs.Eof() ? 0 : rs.Fields[0].Value().toInt();
    };
    if (lukumaara(QStringLiteral("SELECT COUNT(*) FROM Asiakkaat")) == 0) {
        pulma(osa, QStringLiteral("Asiakaskortistossa ei yhtään asiakasta"),
              QStringLiteral("Jätettiin asiakaskortisto käsittelemättä"));
        return Viestin::Kasitelty;
    }
    // Looks for customers whose Koodirivi holds something other than a routing, which is
    // recognised by its plus sign: "A1+B2++" passes, "soita ensin" is counted. Joining with ''
    // turns a null into empty text. The question matters because sovella overwrites the field. It
    // is asked only when such rows exist, and again for each message; Yes stops the run, No
    // carries on.
    if (lukumaara(QStringLiteral("SELECT COUNT(*) FROM Asiakkaat WHERE TRIM('' & Koodirivi) <> '' "
                                 "AND NOT ('' & Koodirivi LIKE '*+*')"))
            > 0
        && platform::forms::MsgBox(QStringLiteral("Asiakaskortistossa ") + yritys->kortisto
                                       + QStringLiteral(" on Koodirivi-kentässä muutakin tietoa kuin verkkolaskuosoitteita.\n"
                                                        "Keskeytänkö, jotta pääset kopioimaan nuo tiedot turvaan johonkin "
                                                        "muuhun vapaaseen kenttään?"),
                                   platform::forms::vbYesNo | platform::forms::vbQuestion)
               == platform::forms::vbYes) {
        pulma(osa,
              QStringLiteral("Asiakaskortistossa ") + yritys->kortisto
                  + QStringLiteral(" on Koodirivi-kentässä muutakin tietoa kuin verkkolaskuosoitteita"),
              QStringLiteral("Käyttäjä keskeytti sisäänluvun, jotta päästään kopioimaan nuo tiedot turvaan johonkin "
                             "muuhun vapaaseen kenttään"));
        m_tulos.keskeytetty = true;
        return Viestin::Keskeytetty;
    }
    // The head comes before the change so that the change line falls under it. It is printed even
    // if sovella then refuses the notice.
    m_tuloste.otsikko(osa, yritys->kortisto, yritys->nimi);
    sovella(osa, *yritys, arvot);
    return Viestin::Kasitelty;
}

// Applies one notice to one customer. Customer, action code and routing are checked in that order
// before anything is written, and each refusal reports one problem and returns, so a message ends
// either as a problem or as a success.
void Ajo::sovella(const QString &osa, const Yritys &yritys, const RiArvot &arvot)
{
    const QString &toiminto = arvot.toiminto;
    const bool tunnettu = toiminto == QLatin1String("ADD") || toiminto == QLatin1String("CHANGE")
                          || toiminto == QLatin1String("DELETE");
    platform::dao::Database db = platform::dao::Database::open(yritys.kortisto);
    platform::dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ?"),
                                                   platform::dao::dbOpenDynaset, {arvot.asiakasnumero});
    // etsiYritys found this number a moment ago through its own opening of the register, so this
    // catches a customer removed in between. The report tells what the notice asked for, so that
    // it can be entered by hand.
    if (rs.Eof()) {
        QString jarjestely;
        if (toiminto == QLatin1String("ADD"))
            jarjestely = QStringLiteral("Uusi valtuutus. IBAN ");
        else if (toiminto == QLatin1String("CHANGE"))
            jarjestely = QStringLiteral("Valtuutuksen muutos. IBAN ");
        else if (toiminto == QLatin1String("DELETE"))
            jarjestely = QStringLiteral("Valtuutus irtisanottu. IBAN ");
        if (tunnettu)
            jarjestely += arvot.vastaanottajanOsoite + QStringLiteral(", BIC ") + arvot.valittaja;
        pulma(osa,
              (arvot.asiakasnumero.isEmpty() ? QStringLiteral("Asiakasnumero on tyhjä. ")
                                             : QStringLiteral("Asiakasnumeroa ") + arvot.asiakasnumero
                                                   + QStringLiteral(" ei löydy. "))
                  + jarjestely,
              QStringLiteral("Jätettiin ilmoitus huomiotta"));
        return;
    }
    if (!tunnettu) {
        pulma(osa, QStringLiteral("Tuntematon MessageActionCode '") + toiminto + u'\'',
              QStringLiteral("Ilmoitus jätettiin huomiotta"));
        return;
    }
    const RiReititysvirhe virhe = finv_ReitityksenVirhe(arvot);
    // An empty text means that the routing has no fault. The check applies to DELETE too, whose
    // routing is compared with the stored one below.
    if (!virhe.teksti.isEmpty()) {
        pulma(osa, QStringLiteral("Rivi %1: ").arg(virhe.rivi) + virhe.teksti,
              QStringLiteral("Asiakkaan tiedot jätettiin ennalleen"));
        return;
    }
    // The stored form of a routing: address A1 and intermediator B2 give "A1+B2++".
    const QString reititys = arvot.vastaanottajanOsoite + u'+' + arvot.valittaja + QStringLiteral("++");
    const QString nimi = rs.Fields[QStringLiteral("Nimi")].Value().toString();
    // Writes both fields in one update so that routing and service stay in step. False means the
    // row was not saved and the problem is already reported, so the caller must only return.
    const auto tallenna = [&](const QString &koodirivi, const QString &palvelu) {
        rs.Edit();
        rs.Fields[QStringLiteral("Koodirivi")] = koodirivi;
        rs.Fields[QStringLiteral("eLaskuVaiSuoramaksu")] = palvelu;
        try {
            rs.Update();
        } catch (const platform::VbError &e) {
            // This error is told as a change made by another workstation, and the run goes on with
            // the next message. Any other error is passed on and ends the run.
            if (e.number() != 3197)
                throw;
            pulma(osa, QStringLiteral("Toinen työasema muutti asiakkaan ") + nimi + QStringLiteral(" tietoja samaan aikaan"),
                  QStringLiteral("Jätettiin ilmoitus huomiotta"));
            return false;
        }
        return true;
    };
    if (toiminto == QLatin1String("DELETE")) {
        // Read before the update empties the field, because the printed line needs the old
        // routing.
        const QString vanha = rs.Fields[QStringLiteral("Koodirivi")].Value().toString().trimmed();
        const QString alku = arvot.vastaanottajanOsoite + u'+' + arvot.valittaja;
        // A cancellation counts only against the routing in use. With a notice for A1 and B2, a
        // stored "A1+B2++" is cleared, while "A1+C3++" is kept and reported. Only the start is
        // compared, so whatever follows the intermediator does not matter.
        if (vanha.left(alku.size()) != alku) {
            pulma(osa,
                  QStringLiteral("Tiedostossa on asiakkaalla ") + nimi
                      + QStringLiteral(" irtisanominen verkkolaskusoitteesta ") + reititys
                      + QStringLiteral(", mutta Velmorissa verkkolaskuosoitteena on ")
                      + rs.Fields[QStringLiteral("Koodirivi")].Value().toString(),
                  QStringLiteral("Ei merkitty irtisanomista"));
            return;
        }
        if (!tallenna(QString(), QString()))
            return;
        m_tuloste.irtisanominen(nimi, vanha);
    } else {
        const QString &koodi = arvot.palvelukoodi;
        // 00 is stored as e-lasku and 01 as suoramaksu; any other code empties the field. ADD and
        // CHANGE are written alike, so an ADD replaces an earlier routing, and only the printed
        // label differs.
        const QString palvelu = koodi == QLatin1String("00")   ? QStringLiteral("e-lasku")
                                : koodi == QLatin1String("01") ? QStringLiteral("suoramaksu")
                                                               : QString();
        if (!tallenna(reititys, palvelu))
            return;
        m_tuloste.valtuutus(toiminto == QLatin1String("ADD") ? QStringLiteral("Uusi valtuutus:")
                                                             : QStringLiteral("Valtuutuksen muutos:"),
                            nimi, reititys + QStringLiteral("      ") + palvelu);
    }
    // Reached only after a saved change, since every refusal above has returned.
    ++m_tulos.kasiteltyja;
}

}  // namespace

QString finv_ReceiverInfoRaportti()
{
    // The name is fixed, so the run that writes the report and the closing message that opens it
    // find the same file without passing the path along.
    return platform::shell::privateWorkFolder() + QStringLiteral("/~finrepu.tmp");
}

void finv_PulmaReceiverInfo(const QString &tiedosto, const QString &raportti, const QString &pulma,
                            const QString &tilanne)
{
    // The report has a trap of its own: a failure to write it is reported but does not stop the
    // run, and the problem is still counted by the caller.
    VareZevYht2::trap({8337, kRiModuuli, QStringLiteral("finv_PulmaReceiverInfo")}, {}, [&] {
        platform::text::appendLine(raportti, QStringLiteral("ReceiverInfo-tiedosto: ") + tiedosto);
        platform::text::appendLine(raportti, QStringLiteral("Yritys: ") + QmvAloitus::gYrityksenNimi);
        platform::text::appendLine(raportti, QStringLiteral("Työhakemisto: ") + QmvAloitus::gTyoHakemisto);
        platform::text::appendLine(raportti, QStringLiteral("Pulma: ") + pulma);
        platform::text::appendLine(raportti, QStringLiteral("Tilanne: ") + tilanne);
        platform::text::appendLine(raportti, kRaportinViiva);
    });
}

RiAjonTulos finv_LueReceiverInfoKansiosta(const QString &kansio)
{
    RiAjonTulos tulos;
    // If the run throws, the assignment never happens and tulos keeps its initial state, so the
    // counts gathered so far are not shown.
    VareZevYht2::trap({9357, kRiModuuli, QStringLiteral("finv_LueReceiverInfoQK")}, {}, [&] {
        tulos = Ajo(kansio).aja();
    });
    // Outside the trap, so the pointer is restored after an error as well.
    platform::forms::setMousePointer(platform::forms::vbDefault);
    if (!tulos.valmis)
        return tulos;
    const QString alku = kOtsikko + QStringLiteral("käsittely on päättynyt.\nOnnistuneesti käsiteltyjä ")
                         + QString::number(tulos.kasiteltyja) + QStringLiteral(" kpl.\n");
    const QString loppu = QStringLiteral("Käsitellyt ReceiverInfo-tiedostot siirretty luetut-kansioon.");
    // The report is opened only when there are problems to read; otherwise the message box is all
    // the user sees.
    if (tulos.pulmia > 0) {
        platform::forms::MsgBox(alku + QStringLiteral("Pulmia ") + QString::number(tulos.pulmia)
                                + QStringLiteral(" kpl.\nPulmat on selostettu tiedostossa ")
                                + finv_ReceiverInfoRaportti() + u'\n' + loppu);
        VareZevVemu::se_AvaaMuistioon(finv_ReceiverInfoRaportti());
    } else {
        platform::forms::MsgBox(alku + QStringLiteral("Ei pulmia. \n") + loppu);
    }
    return tulos;
}

void finv_LueReceiverInfoQK()
{
    frmFinvoiceKysyReceiverInfoKansio kysely;
    platform::forms::showModal(kysely);
    // Set on both outcomes, so that a cancellation from an earlier dialog does not linger in the
    // global. The dialog object still exists after it closes, which is why its folder box can be
    // read below.
    QmvAloitus::gPeruutettu = kysely.cancelled();
    if (QmvAloitus::gPeruutettu)
        return;
    finv_LueReceiverInfoKansiosta(kysely.txtKansio->text());
}

}  // namespace FinvoiceYhteiset
