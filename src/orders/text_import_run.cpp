/*
 * Drives an import from the file dialog to the closing message. tuo() turns the file into a
 * checked list of documents and hands it to an Ajo object, which types each one into the shared
 * entry screen and saves it from there. The screen's tables, the current row of its recordset and
 * several global flags carry the data between steps, so the order of calls matters: customers,
 * references, header, extra fields, rows, totals, save. Ajo also gathers the saved count, skipped
 * documents, unknown product codes and largest number, which lopeta() turns into the key-file
 * entry, clipboard text and messages.
 */
#include "orders/text_import_run.h"

#include "orders/batch_loop.h"
#include "orders/order_save.h"
#include "orders/text_import_customers.h"

#include "foundation/internal_mode.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/due_date.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/reference_number.h"
#include "documents/screen/register_windows.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/screen/summary_totals.h"
#include "documents/saving/save_document.h"
#include "documents/stored/stored_documents.h"
#include "platform/core/VbError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cmath>
#include <optional>

namespace Tekstituonti {

using namespace LsGlobaalit;
using LsLaskunSyotto::Laskuruutu;
using platform::dao::Recordset;
namespace forms = platform::forms;

namespace {

// The fields of a row block's lines, in line order.
const char *const kRivikentat[] = {"Tuotenumero", "Tuoteryhmä", "Nimike",      "Määrä",     "Yksikkö",
                                   "a-hinta",     "yhteensä mk", "ale %",      "ale mk",    "netto mk",
                                   "alv %",       "alv mk",      "brutto mk",  "kp-tili"};

// Index into kRivikentat: quantity (3) and the prices, percentages and sums (5 to 12) are stored
// as numbers. The unit (4) and the account (13) stay text, as do the first three.
bool onLukusarake(int i) { return i == 3 || (i >= 5 && i <= 12); }

QString asiakirjanNimi(Laji laji)
{
    switch (laji) {
    case Laji::Lasku: return QStringLiteral("Lasku");
    case Laji::Tilaus: return QStringLiteral("Tilaus");
    case Laji::Lahete: return QStringLiteral("Lähete");
    }
    return {};
}

// The singular is for exactly 1; zero takes the other form, as in "0 laskua".
QString maara(Laji laji, int n)
{
    switch (laji) {
    case Laji::Lasku: return QString::number(n) + (n == 1 ? QStringLiteral(" lasku") : QStringLiteral(" laskua"));
    case Laji::Tilaus: return QString::number(n) + (n == 1 ? QStringLiteral(" tilaus") : QStringLiteral(" tilausta"));
    case Laji::Lahete: return QString::number(n) + (n == 1 ? QStringLiteral(" lähete") : QStringLiteral(" lähetettä"));
    }
    return {};
}

// The key file and key of the largest order or delivery-note number used.
struct Avain {
    const char *tiedosto, *avain;
};
// Every kind but Tilaus gets the delivery-note key, so a caller must rule out invoices first, as
// lopeta() does.
Avain avain(Laji laji)
{
    return laji == Laji::Tilaus ? Avain{"tilaus.oma", "SUURIN KÄYTETTY TILAUSNUMERO"}
                                : Avain{"lahete.oma", "SUURIN KÄYTETTY LÄHETENUMERO"};
}

// One run: construct, call aja() once, then lopeta() once, also after an error in aja(). The
// counters and lists grow through the whole run and are read only in lopeta().
class Ajo {
public:
    Ajo(Laji laji, const QString &polku, const Kerailylaskutus::Ruutu &ruutu, const QString &kortisto)
        : m_laji(laji), m_polku(polku), m_ruutu(ruutu), m_kortisto(kortisto)
    {
        LsLaskunSyotto::UudistaAsiakkaatIkkuna();
        const QString tuotteet = LsTiedosto::tuotekortisto();
        // The product register is bound again only when the screen has another database or a
        // closed recordset. An empty path leaves the present binding alone.
        if (!tuotteet.isEmpty() &&
            (LsLaskunSyotto::datTuote().DatabaseName != tuotteet || !LsLaskunSyotto::datTuote().Recordset.isOpen()))
            LsLaskunSyotto::sidoTuotekortisto();
        // Held in an optional so that lopeta() can end the loop before its messages instead of
        // waiting for the object to be destroyed.
        m_silmukka.emplace();
    }

    // The documents one by one; the window's caption tells how far the run is.
    void aja(const QList<Asiakirja> &asiakirjat)
    {
        Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna();
        const QString otsikko = ikkuna ? ikkuna->otsikko() : QString();
        // Puts the caption back on every way out of aja(), an exception included. The window is
        // compared with the current entry window first, so a caption is not set on one that has
        // since been closed or replaced.
        struct Palautus {
            Laskuruutu *ikkuna;
            QString otsikko;
            ~Palautus()
            {
                if (ikkuna && LsLaskunSyotto::syottoikkuna() == ikkuna)
                    ikkuna->asetaOtsikko(otsikko);
            }
        } palautus{ikkuna, otsikko};
        for (qsizetype i = 0; i < asiakirjat.size(); ++i) {
            if (ikkuna)
                ikkuna->asetaOtsikko(otsikko + QStringLiteral(" - tuodaan %1/%2").arg(i + 1).arg(asiakirjat.size()));
            // Lets the new caption be painted before the long work on the document begins.
            QCoreApplication::processEvents();
            if (!tee(asiakirjat[i])) {
                // The document that failed is listed too: with five documents and a failure at
                // index 2, the entries are those of 2, 3 and 4. Their numbers come from the file,
                // since none of them reached the screen.
                for (qsizetype j = i; j < asiakirjat.size(); ++j)
                    jata(asiakirjat[j], asiakirjat[j].numero.value_or(QString()),
                         QStringLiteral("syöttöikkunaa ei saatu tyhjennettyä, ajo keskeytyi"));
                return;
            }
        }
    }

    // The loop's end, the key file, the default kind on screen; with `keskeytyi` the error has been
    // reported and the clipboard stays as it was.
    void lopeta(bool keskeytyi)
    {
        // The loop ends before anything else here, so the default document and the message boxes
        // below are handled outside loop mode.
        m_silmukka.reset();
        if (m_laji != Laji::Lasku && m_suurin > 0) {
            const Avain a = avain(m_laji);
            const QString polku = VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QString::fromUtf8(a.tiedosto));
            const QString avain = QString::fromUtf8(a.avain);
            // The stored number is only raised. With 120 in the file, a run whose largest is 118
            // writes nothing, and one that reached 125 writes 125.
            if (Val(VareZevYht2::fe_LueAsetus(polku, QString(), avain)) < double(m_suurin))
                VareZevYht2::se_IniKirjoita(polku, QString(), avain, QString::number(m_suurin));
        }
        m_ruutu.uusiOletus();
        forms::setMousePointer(forms::vbDefault);
        if (!keskeytyi && !m_tunnistamattomat.isEmpty()) {
            QGuiApplication::clipboard()->clear();
            QGuiApplication::clipboard()->setText(m_tunnistamattomat);
            forms::MsgBox(QStringLiteral("Tunnistamattomat tuotekoodit kopioitu leikepöydälle"), forms::vbOKOnly,
                          otsikko(m_laji));
        }
        // The count is given even when it is 0. A run stopped because the screen could not be
        // cleared does not count as an error here; its remaining documents appear in the list
        // instead.
        QString viesti = QStringLiteral("Tallennettiin ") + maara(m_laji, m_tallennettu) + u'.';
        if (keskeytyi)
            viesti += QStringLiteral("\r\nTuonti keskeytyi virheeseen; loppuja asiakirjoja ei tuotu.");
        if (!m_jaaneet.isEmpty())
            viesti += QStringLiteral("\r\n\r\nTallentamatta jäi:\r\n") + m_jaaneet.join(QStringLiteral("\r\n"));
        forms::MsgBox(viesti, forms::vbOKOnly, otsikko(m_laji));
    }

private:
    // False when the screen could not be cleared (the run stops).
    bool tee(const Asiakirja &a)
    {
        if (!m_ruutu.uusiLasku())
            return false;
        Laskuruutu *ruutu = LsLaskunSyotto::syottoikkuna();
        // The exception passes through aja() to the trap in tuo(), which ends the run there.
        if (!ruutu)
            throw platform::VbError(91, QStringLiteral("Laskun syöttöikkuna ei ole auki."));
        // The customer fetches come before the file's own values, so whatever a fetch puts on the
        // screen is overwritten by what the file gives. The totals need the finished rows, and the
        // save reads the screen as it then stands.
        asiakkaat(*ruutu, a);
        viitteet(a);
        otsikkotiedot(a);
        lisatiedot(a);
        rivit(*ruutu, a);
        LsLaskunSyotto::LaskeSummat();
        QCoreApplication::processEvents();
        tallenna(a);
        return true;
    }

    // The customers into the register first (each change its own transaction), then fetched onto
    // the screen as typed numbers are; neither fetch chains the other customer of a card: the file
    // names both.
    void asiakkaat(Laskuruutu &ruutu, const Asiakirja &a)
    {
        const QString asno = asiakasKortistoon(m_kortisto, a.laskutus, false, laskutusasiakkaanRajaus(m_laji));
        ruutu.asetaAsno(asno);
        // The flag raised is the one of the opposite customer: the delivery flag around the
        // billing fetch, and the billing flag around the delivery fetch below. It must be lowered
        // again before the next fetch starts.
        LsLaskunSyotto::gToimAsnoHaussa = true;
        LsLaskunSyotto::AsiakasNumerolla();
        LsLaskunSyotto::gToimAsnoHaussa = false;
        QCoreApplication::processEvents();
        const QString toimAsno = asiakasKortistoon(m_kortisto, a.toimitus, true);
        ruutu.asetaToimAsno(toimAsno);
        LsLaskunSyotto::gAsnoHaussa = true;
        LsLaskunSyotto::ToimAsiakasNumerolla();
        LsLaskunSyotto::gAsnoHaussa = false;
        QCoreApplication::processEvents();
    }

    static void viitteet(const Asiakirja &a)
    {
        UserDataOts2(1, 1) = a.viitteemme;
        UserDataOts2(0, 1) = a.viitteenne;
        UserDataOts2(2, 1) = a.toimitusehto;
        UserDataOts2.Refresh();
    }

    // Number, date and due date where the file gives them. The due date of a given date without
    // one is computed again from the term, and an invoice's reference number from its number.
    void otsikkotiedot(const Asiakirja &a) const
    {
        if (a.numero)
            UserDataOts1(0, 1) = *a.numero;
        if (a.paivamaara)
            UserDataOts1(1, 1) = *a.paivamaara;
        // The due date fills two cells, one with "per " in front and one with the bare date, and
        // both must change together.
        if (a.erapaiva) {
            UserDataOts1(2, 1) = QStringLiteral("per ") + *a.erapaiva;
            UserDataOts1(3, 1) = *a.erapaiva;
        }
        UserDataOts1.Refresh();
        // Runs after the date has been set above, as the computation starts from it. When the file
        // gives both dates its due date stands; when it gives neither, the cells stay as they
        // were.
        if (a.paivamaara && !a.erapaiva)
            LsLaskunSyotto::LaskeErapaiva();
        if (a.numero && m_laji == Laji::Lasku)
            LsLaskunSyotto::MuodostaViitenumero();
    }

    static void lisatiedot(const Asiakirja &a)
    {
        // Fields 0 to 2 go to the first table and 3 to 5 to the second, so field 4 lands on row 1
        // of UserDataOts4. Rows at or beyond MR() are skipped, and an empty string is written
        // while nullopt leaves the cell.
        for (qsizetype i = 0; i < a.lisatiedot.size(); ++i) {
            Otsikkotaulukko &t = i < 3 ? UserDataOts3 : UserDataOts4;
            const int rivi = int(i % 3);
            if (a.lisatiedot[i] && rivi < t.MR())
                t(rivi, 1) = *a.lisatiedot[i];
        }
        UserDataOts3.Refresh();
        UserDataOts4.Refresh();
    }

    // Full rows as the file gives them; look-up rows by their code from the product register with
    // the file's quantity (and, in invoices, its account). Every row computed as after a price edit.
    void rivit(Laskuruutu &ruutu, const Asiakirja &a)
    {
        Recordset &rs = ruutu.tuoterivit();
        int jarjestys = 0;
        for (const Tuoterivi &r : a.rivit) {
            const bool haettava = r.haettava();
            rs.AddNew();
            for (int i = 0; i < kTuoterivinRivit; ++i) {
                // A look-up row is added with its product code alone; the rest is left for the
                // register fetch to fill.
                if (haettava && i != 0)
                    continue;
                rs.Fields[kRivikentat[i]] =
                    onLukusarake(i) ? QVariant(VareZevYht2::fe_yleisval(r.kentat[i])) : QVariant(r.kentat[i]);
            }
            // Numbering starts from 1 in each document and keeps the file's order.
            rs.Fields["Järjestys"] = QString::number(++jarjestys);
            rs.Update();
            // After AddNew and Update the new record is not the current one in DAO, so its
            // bookmark is taken and made current. The fetch and the row arithmetic below work on
            // the current row.
            const QByteArray rivi = rs.LastModified();
            rs.setBookmark(rivi);
            if (haettava) {
                ruutu.haeRivinTuote();
                // Returns to the row whatever position the fetch left, before it is edited.
                rs.setBookmark(rivi);
                rs.Edit();
                // Written after the fetch so that the file's quantity stands over anything the
                // fetch set. An empty account line keeps the account already on the row.
                rs.Fields["Määrä"] = VareZevYht2::fe_yleisval(r.kentat[3]);
                if (m_laji == Laji::Lasku && !r.kentat[13].isEmpty())
                    rs.Fields["kp-tili"] = r.kentat[13];
                rs.Update();
            }
            LsLaskunSyotto::LaskeTuoterivinLuvut(ruutu, LsLaskunSyotto::sarAhinta);
            // A name still blank after the fetch means the code was not found. The row stays in
            // the document and the document is still saved; the code is only reported.
            if (haettava && m_laji == Laji::Lasku &&
                VareZevYht2::arvonTeksti(rs.Fields["Nimike"].Value()).trimmed().isEmpty())
                tunnistamaton(r.kentat[0], a);
        }
        ruutu.tuoterivitUudelleen();
    }

    // Tells of the code at once and also collects it for the clipboard text of lopeta(). The
    // heading with the file's path is added only before the first code.
    void tunnistamaton(const QString &koodi, const Asiakirja &a)
    {
        const QString rivit = QStringLiteral("Lasku nro ") + UserDataOts1.arvo(0) + QStringLiteral("\r\nasno: ") +
                              a.laskutus.numero() + QStringLiteral("\r\n") + UserDataLaskOs.arvo(0) +
                              QStringLiteral("\r\n") + a.viitteenne;
        forms::MsgBox(QStringLiteral("Tuotekortistosta ei löytynyt tuotekoodia: ") + koodi + QStringLiteral("\r\n") + rivit,
                      forms::vbExclamation, QStringLiteral("TARKISTA TUNNISTAMATON TUOTEKOODI"));
        if (m_tunnistamattomat.isEmpty())
            m_tunnistamattomat = QStringLiteral("Tunnistamattomat tuotekoodit tiedostossa: ") + m_polku +
                                 QStringLiteral("\r\n") + QString(35, u'-') + QStringLiteral("\r\n");
        m_tunnistamattomat += koodi + QStringLiteral("\r\n") + rivit + QStringLiteral("\r\n") + QString(18, u'-') +
                              QStringLiteral("\r\n");
    }

    // The kind's own save in loop mode. An order or delivery note numbered by the file is skipped
    // when that number is stored; one without takes the next free number under the save's lock.
    void tallenna(const Asiakirja &a)
    {
        // Read before the save, so that a failure is listed under the number with which the save
        // was tried.
        const QString numero = VareZevYht2::ilmanLoppuvalilyonteja(UserDataOts1.arvo(0));
        // Clears any earlier error, since the error number tested below must come from this save.
        VareZevYht2::clearErr();
        bool tallennettu = false;
        const Tilaus::Silmukka tapa = a.numero ? Tilaus::Silmukka::OhitaTallennettu : Tilaus::Silmukka::SeuraavaVapaa;
        switch (m_laji) {
        case Laji::Lasku:
            tallennettu = LsLaskunSyotto::TallennaLasku(m_ruutu.siirrot, true);
            break;
        case Laji::Tilaus:
            tallennettu = Tilaus::TallennaTilaus(m_ruutu.siirrot, tapa);
            break;
        case Laji::Lahete:
            tallennettu = Lahete::TallennaLahete(m_ruutu.siirrot, tapa);
            break;
        }
        if (tallennettu) {
            ++m_tallennettu;
            if (m_laji != Laji::Lasku) {
                // The number is taken from the save's own global and not from the screen, because
                // a document without a number in the file gets its number during the save.
                const QString &oma = m_laji == Laji::Tilaus ? gTilauksenLaskuntunniste : gLahetteenLaskuntunniste;
                m_suurin = std::max(m_suurin, qint64(std::nearbyint(Val(oma))));
            }
            return;
        }
        // The kinds tell of a number already in use in different ways: the invoice save through
        // the cancel flag, the other two through the error number.
        const bool kaytossa =
            m_laji == Laji::Lasku ? gTallennusPeruttu : VareZevYht2::Err().number == Tilaus::kNumeroTallennettu;
        // Left set, the flag could make a later invoice that fails for another reason look like
        // one already stored.
        gTallennusPeruttu = false;
        jata(a, numero, kaytossa ? QStringLiteral("numero on jo tallennettu") : QStringLiteral("tallennus ei onnistunut"));
    }

    // Builds one line of the closing list, for example "Lasku 1001 (tiedoston rivi 30): numero on
    // jo tallennettu". Without a number the kind is followed directly by the line in the file,
    // which then identifies the document.
    void jata(const Asiakirja &a, const QString &numero, const QString &syy)
    {
        m_jaaneet << asiakirjanNimi(m_laji) + (numero.isEmpty() ? QString() : u' ' + numero) +
                         QStringLiteral(" (tiedoston rivi %1): ").arg(a.alkurivi) + syy;
    }

    Laji m_laji;
    QString m_polku;
    Kerailylaskutus::Ruutu m_ruutu;
    QString m_kortisto;
    // Engaged from the constructor until lopeta() begins.
    std::optional<Eraajo::Silmukka> m_silmukka;
    QStringList m_jaaneet;
    QString m_tunnistamattomat;
    int m_tallennettu = 0;
    qint64 m_suurin = 0;  // the largest order or delivery-note number stored
};

}  // namespace

QString lajinTeksti(Laji laji)
{
    switch (laji) {
    case Laji::Lasku: return QStringLiteral("lasku");
    case Laji::Tilaus: return QStringLiteral("tilaus");
    case Laji::Lahete: return QStringLiteral("lähete");
    }
    return {};
}

QString rutiini(Laji laji)
{
    switch (laji) {
    case Laji::Lasku: return QStringLiteral("mnuTuoLaskutTekstitiedostosta");
    case Laji::Tilaus: return QStringLiteral("mnuTuoTilauksetTekstitiedostosta");
    case Laji::Lahete: return QStringLiteral("mnuTuoLahetteetTekstitiedostosta");
    }
    return {};
}

QString komento(Laji laji)
{
    switch (laji) {
    case Laji::Lasku: return QStringLiteral("Tuo laskut tekstitiedostosta...");
    case Laji::Tilaus: return QStringLiteral("Tuo tilaukset tekstitiedostosta...");
    case Laji::Lahete: return QStringLiteral("Tuo lähetteet tekstitiedostosta...");
    }
    return {};
}

QString valitseTiedosto(Laji laji)
{
    if (laji == Laji::Lasku && QmvAloitus::gYllapitoLaskutus)
        forms::MsgBox(QStringLiteral("Tuonti on nopeampi tällä koneella kuin etäyhteyden yli."), forms::vbInformation,
                      otsikko(laji));
    forms::CommonDialog dialogi;
    dialogi.InitDir = VareZevYht2::gJuurenPolku;
    dialogi.FileName = QString();
    dialogi.DefaultExt = QString();
    // Drops the three dots of the menu text, so every text of komento() must end in exactly three
    // characters that the title can lose.
    dialogi.DialogTitle = komento(laji).chopped(3);
    dialogi.Filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*||");
    dialogi.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
    if (!dialogi.ShowOpen())
        return {};
    return dialogi.FileName;
}

// Every check comes before the first change: size, opening, kind of file, bad lines, customer
// register. Each failure shows one message and returns, so an Ajo is created only for a file that
// passed them all.
void tuo(Laji laji, const QString &polku, const Kerailylaskutus::Ruutu &ruutu)
{
    const QString lopuksi = QStringLiteral("\r\nEn tuo aineistoa.");
    // Tested before readAll() takes the whole file into memory. Exactly 104857600 bytes still
    // passes. A missing file has size 0 here and is caught by the open below.
    if (QFileInfo(polku).size() > kSuurinTiedosto) {
        forms::MsgBox(QStringLiteral("Tiedosto ") + polku + QStringLiteral(" on yli 100 Mt.") + lopuksi,
                      forms::vbExclamation, otsikko(laji));
        return;
    }
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) {
        forms::MsgBox(QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi lukea: ") + f.errorString() + lopuksi,
                      forms::vbExclamation, otsikko(laji));
        return;
    }
    const Tuontitiedosto tiedosto = lueTuontitiedosto(f.readAll(), laji);
    f.close();
    if (!tiedosto.hylatty.isEmpty()) {
        forms::MsgBox(tiedosto.hylatty, forms::vbExclamation, otsikko(laji));
        return;
    }
    if (!tiedosto.virheet.isEmpty()) {
        forms::MsgBox(virheilmoitus(polku, tiedosto.virheet), forms::vbExclamation, otsikko(laji));
        return;
    }
    const QString kortisto = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
    if (kortisto.isEmpty()) {
        forms::MsgBox(QStringLiteral("Asiakaskortistoa ei löydy.") + lopuksi, forms::vbExclamation, otsikko(laji));
        return;
    }

    forms::setMousePointer(forms::vbHourglass);
    Ajo ajo(laji, polku, ruutu, kortisto);
    // Starts as true and is cleared only when aja() returns, so an exception inside the trap
    // leaves it set for lopeta().
    bool keskeytyi = true;
    // An error ends the run: it is reported, the documents saved so far stay, the one being read is
    // dropped (its customers stay as updated).
    VareZevYht2::trap({147, QStringLiteral("frmLasku"), rutiini(laji)}, {}, [&] {
        ajo.aja(tiedosto.asiakirjat);
        keskeytyi = false;
    });
    // Reached after a completed run and after a trapped error alike, since the loop, the mouse
    // pointer and the key file need their ending in both cases.
    ajo.lopeta(keskeytyi);
}

}  // namespace Tekstituonti
