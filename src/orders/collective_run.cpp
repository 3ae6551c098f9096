/*
 * Carries out a collective run: picks the notes for an invoice, puts customer, references and rows
 * on the entry screen, and saves the invoice while deleting its notes in the same transaction.
 * kaikki finds its groups in the database until none is left, valitut takes one customer's marked
 * notes, and both go through luettavat and tee. m_jatetyt joins the steps: a note set aside there
 * is not read again, and its reason goes to the closing text. aloita must come before them and
 * lopeta after them. A failed screen reset sets m_pysaytetty, which ends the run.
 */
#include "orders/collective_run.h"

#include "orders/frmValitseLahetteet.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/number_text.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/due_date.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/reference_number.h"
#include "documents/screen/register_windows.h"
#include "documents/screen/summary_totals.h"
#include "documents/saving/save_connection.h"
#include "documents/saving/save_document.h"
#include "documents/stored/stored_documents.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "documents/counters/product_counters.h"

#include <QCoreApplication>

namespace Kerailylaskutus {

using platform::dao::Database;
using platform::dao::dbOpenSnapshot;
using namespace LsGlobaalit;
namespace forms = platform::forms;

namespace {

// By number first, so that 9 comes before 10, which plain text order would turn round. The text
// settles ties between numbers with the same leading digits, such as 57 and 57A.
const QString kLahteidenJarjestys = QStringLiteral(" ORDER BY Val(Laskuntunniste), Laskuntunniste");

QStringList lahteidenTunnisteet(Database &db, const QString &ehto, const QVariantList &arvot)
{
    QStringList t;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM Laheteotsikot") + ehto + kLahteidenJarjestys,
                               dbOpenSnapshot, arvot);
    for (; !rs.Eof(); rs.MoveNext())
        t << VareZevYht2::arvonTeksti(rs.Fields[0].Value());
    return t;
}

// The run's reads go through the save's kept connection, so that the pages a save has just read or
// written need not be read again, in one read transaction at a time (LsLaskunSyotto::Lukutapahtuma),
// ended before an invoice is saved. Each read takes the connection afresh: a save may have replaced it.
Database lukuyhteys()
{
    return LsLaskunSyotto::tallennuksenLukuyhteys(QmvAloitus::gLaskutustietokanta);
}

}  // namespace

Ajo::Ajo(const Ruutu &ruutu, bool valitut) : m_ruutu(ruutu), m_valitut(valitut), m_asetukset(lueAsetukset())
{
    // Taken at construction, because the date question compares it with today before the run
    // starts.
    gOletuspaivays = UserDataOts1.arvo(1);
    // Set when the invoice is the document that reduces the stock, otherwise empty. It is global
    // state that outlives this object unless the destructor clears it.
    gLahetteistaLaskutus =
        Tilasto::VarastoaVahentavaAsiakirja() == QLatin1String("lasku") ? QStringLiteral("lähetteet") : QString();
}

Ajo::~Ajo()
{
    // The loop ends first, while the other globals of the run still hold. After lopeta there is no
    // loop left and this does nothing.
    m_silmukka.reset();
    gLahetteistaLaskutus.clear();
}

bool Ajo::kenttaKelpaa() const
{
    // The two runs have separate switches but share the field name. With the switch off or no
    // field chosen, the register is not needed for this decision.
    const bool kaytossa = m_valitut ? m_asetukset.omaLasku : m_asetukset.omaLaskuKaikki;
    if (!kaytossa || m_asetukset.akKentta.isEmpty())
        return true;
    const QString kortisto = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
    if (!kortisto.isEmpty()) {
        auto db = Database::open(kortisto);
        // The condition matches no row: the field list is wanted, not customers. Names are
        // compared without regard to letter case.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE 0 = 1"), dbOpenSnapshot);
        for (int i = 0; i < rs.Fields.Count(); ++i) {
            if (rs.Fields[i].Name().compare(m_asetukset.akKentta, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    // Also reached when no customer register was found, since the chosen field cannot be confirmed
    // then.
    forms::MsgBox(QStringLiteral("Keräilylaskutuksen asetuksissa valittua kenttää \"") + m_asetukset.akKentta +
                      QStringLiteral("\" ei ole asiakaskortistossa. Laskuja ei tehty.\r\n"
                                     "Valitse kenttä uudelleen kohdassa Keräilylaskuta | Asetukset."),
                  forms::vbExclamation);
    return false;
}

void Ajo::aloita(const QList<QVariantList> &lisarivit)
{
    // The surcharge window is shown whatever the setting says; with the setting off its rows are
    // dropped here.
    m_lisarivit = m_asetukset.laskutuslisa ? lisarivit : QList<QVariantList>();
    LsLaskunSyotto::UudistaAsiakkaatIkkuna();
    // The loop object is created here and not with the Ajo, so a run refused in the questions does
    // not enter loop mode.
    m_silmukka.emplace();
}

void Ajo::jata(const QString &tunniste, const QString &syy)
{
    // The first reason stands. tee may already have told why an invoice failed, and the later
    // check in kaikki must not add a second line for the same note.
    if (m_jatetyt.contains(tunniste))
        return;
    m_jatetyt.insert(tunniste);
    m_syyt << QStringLiteral("Lähete ") + tunniste + QStringLiteral(": ") + syy;
}

QString Ajo::yhteenveto() const
{
    QString teksti;
    // Each part begins with an empty line, so the text can follow the closing message directly; an
    // empty result means there is nothing to tell.
    if (m_pysaytetty)
        teksti += QStringLiteral("\r\n\r\nAjo keskeytyi: syöttöikkunaa ei saatu tyhjennettyä seuraavaa laskua varten.");
    if (!m_syyt.isEmpty())
        teksti += QStringLiteral("\r\n\r\nLaskuttamatta jäi:\r\n") + m_syyt.join(QStringLiteral("\r\n"));
    if (!m_puuttuvat.isEmpty())
        teksti += QStringLiteral("\r\n\r\nAsiakaskortistosta puuttuvat asiakkaat (ensimmäinen maksuehto, ei "
                                 "alennusta): ") +
                  m_puuttuvat.join(QStringLiteral(", "));
    return teksti;
}

void Ajo::lopeta(const QString &viesti)
{
    if (m_silmukka)
        m_silmukka->paata();
    m_ruutu.uusiOletus();
    m_silmukka.reset();
    // The loop has ended by now, so loop mode is not on while the message waits for the user.
    forms::MsgBox(viesti + yhteenveto(), forms::vbOKOnly);
}

bool Ajo::omaLaskuJokaLahetteesta(const QString &asno, bool valinta)
{
    // Without the switch the customer is invoiced collectively; with the switch but no field
    // chosen, each note gets its own invoice.
    if (!valinta)
        return false;
    if (m_asetukset.akKentta.isEmpty())
        return true;
    // This call also brings the customer's record into datAsiakas, which the next statement reads,
    // so it has to come first.
    if (!LsLaskunSyotto::asiakasikkunaNumerolle(asno))
        return false;  // a customer missing from the register is invoiced collectively
    const QString arvo =
        VareZevYht2::arvonTeksti(LsLaskunSyotto::datAsiakas().Recordset.Fields[m_asetukset.akKentta].Value()).trimmed().toLower();
    const QString haettu = m_asetukset.omaLaskuTeksti.trimmed().toLower();
    // A part of the value is enough, without regard to letter case: the sought text "y" matches
    // "Kyllä" but not "Ei". An empty sought text accepts a field that has some content.
    return haettu.isEmpty() ? !arvo.isEmpty() : arvo.contains(haettu);
}

QList<Lahete> Ajo::luettavat(Database &db, const QStringList &tunnisteet)
{
    QList<Lahete> lahetteet;
    // Before the reads: a write between the stamp and a read makes the stamps differ at the claim.
    const platform::dao::ContentStamp leima = db.contentStamp();
    for (const QString &t : tunnisteet) {
        if (m_jatetyt.contains(t))
            continue;
        Lahete l;
        // lueLahete refuses both a missing note and a shared number, and the count below tells
        // them apart. The result can thus be shorter than the list asked for, or empty, which the
        // callers test.
        if (lueLahete(db, t, l)) {
            // Set after lueLahete, which resets the whole object.
            l.leima = leima;
            lahetteet << l;
        }
        else if (otsikoita(db, t) > 1)
            jata(t, QStringLiteral("kahdella lähetteellä on sama numero, niiden rivejä ei voi erottaa"));
        // a note gone meanwhile was invoiced elsewhere
    }
    return lahetteet;
}

void Ajo::kirjaaViitteet(const QList<Lahete> &lahetteet, Viitteet viitteet)
{
    // The reference fields then keep what the reset and the customer steps left in them.
    if (viitteet == Viitteet::Ennallaan)
        return;
    QString viitteenne, viitteemme;
    for (const Lahete &l : lahetteet) {
        // A space follows each reference, so two notes with PO-9 and PO-10 give "PO-9 PO-10 ".
        viitteenne += l.viitteenne + u' ';
        viitteemme += l.viitteemme + u' ';
    }
    // Concerns invoices of several notes; an invoice made of a single note keeps its references
    // even with this setting on.
    if (viitteet == Viitteet::Kootut && m_asetukset.tyhjatViitteetUseasta && lahetteet.size() > 1)
        viitteenne.clear(), viitteemme.clear();
    // The note's own references replace the joined text, without the added space, and the third
    // reference field is emptied.
    if (viitteet == Viitteet::Lahteen) {
        viitteenne = lahetteet.value(0).viitteenne;
        viitteemme = lahetteet.value(0).viitteemme;
        UserDataOts2(2, 1) = QString();
    }
    UserDataOts2(0, 1) = viitteenne;
    UserDataOts2(1, 1) = viitteemme;
    UserDataOts2.Refresh();
}

bool Ajo::tee(const QList<Lahete> &lahetteet, const Lasku &lasku)
{
    // No notes is not a failure: the screen is left alone and the run goes on.
    if (lahetteet.isEmpty())
        return true;
    if (!m_ruutu.uusiLasku()) {
        // Just returning false would look like one failed invoice. This flag is what makes kaikki
        // and valitut stop.
        m_pysaytetty = true;
        return false;
    }
    // Until the rows are in place an invoice that fails leaves none: the reset may have left them.
    try {
        // There may be no entry window registered; the numbers are then not shown, but the invoice
        // is still built.
        if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::laskuruutu()) {
            ikkuna->asetaAsno(lasku.asno);
            ikkuna->asetaToimAsno(lasku.toimAsno);
        }
        for (int i = 0; i < 5; ++i) {
            // value(i) gives an empty entry past the end of the list, so a shorter list cannot
            // leave the previous invoice's address on the screen.
            UserDataLaskOs(i, 1) = lasku.laskOs.value(i);
            UserDataToimOs(i, 1) = lasku.toimOs.value(i);
        }
        UserDataLaskOs.Refresh();
        UserDataToimOs.Refresh();
        // Finding the customer comes before the payment term, reference number and discount, which
        // are taken from the record it finds.
        if (LsLaskunSyotto::asiakasikkunaNumerolle(lasku.asno)) {
            LsLaskunSyotto::MaksuehtoAsiakkaalta();
            LsLaskunSyotto::MuodostaViitenumero();
            LsLaskunSyotto::AsiakkaanAlennusLaskulle();
        } else {
            // Not in the register: the run's first payment term (from the reset) and no discount.
            if (!m_puuttuvat.contains(lasku.asno))
                m_puuttuvat << lasku.asno;
            UserDataSummat(1, 1) = 0.0;
            UserDataSummat.Refresh();
            LsLaskunSyotto::MuodostaViitenumero();
        }
        kirjaaViitteet(lahetteet, lasku.viitteet);
        // The last step that can leave the rows unfinished. If it or an earlier step throws, the
        // rows are emptied and the error goes on to the trap around the run, which ends there.
        LsTiedosto::rivitPuskuriin(laskunRivit(lahetteet, m_asetukset, m_lisarivit));
    } catch (...) {
        if (m_ruutu.tyhjennaRivit)
            m_ruutu.tyhjennaRivit();
        throw;
    }
    LsTiedosto::naytaLadattu();
    // Summed after the new rows are in place and before the save, so the stored totals belong to
    // this invoice.
    LsLaskunSyotto::LaskeSummat();
    // Lets the window repaint between invoices; other waiting events are handled at this point
    // too.
    QCoreApplication::processEvents();

    // The save answers just yes or no. This variable, set inside the claim, tells afterwards
    // whether a changed note was the cause.
    bool muuttunut = false;
    // A copy, because the claim below refers to local variables of this call and must not stay in
    // m_ruutu for the next invoice.
    LsLaskunSyotto::Siirrot siirrot = m_ruutu.siirrot;
    siirrot.keraily = [&](Database &db, const platform::dao::ContentStamp &lukittaessa) {
        // The notes are checked before the first deletion. One changed note is enough to throw,
        // which undoes the whole invoice with what the save had written.
        for (const Lahete &l : lahetteet) {
            if (!ennallaan(db, l, lukittaessa)) {
                muuttunut = true;
                throw platform::VbError(LsLaskunSyotto::kLahdeMuuttunut,
                                        QStringLiteral("Lähete ") + l.tunniste + QStringLiteral(" on muuttunut."));
            }
        }
        QVariantList tunnisteet;
        for (const Lahete &l : lahetteet)
            tunnisteet << l.tunniste;
        // Both tables were read for each note: in this transaction, or as the file still is.
        LsLaskunSyotto::poistaTunnisteilla(db, {QStringLiteral("Laheterivit"), QStringLiteral("Laheteotsikot")},
                                           tunnisteet, true);
    };
    const bool tallennettu = LsLaskunSyotto::TallennaLasku(siirrot, true, true);
    if (tallennettu) {
        ++m_tallennettu;
    } else {
        // The notes of a failed invoice share its fate: if one of three had changed, the three are
        // set aside with the same reason. Being set aside, they are not tried again in this run.
        for (const Lahete &l : lahetteet)
            jata(l.tunniste, muuttunut ? QStringLiteral("muuttui tai laskutettiin toisaalla ajon aikana")
                                       : QStringLiteral("laskua ei saatu tallennettua"));
    }
    if (laskunJalkeenKoukku)
        laskunJalkeenKoukku(m_tallennettu);
    QCoreApplication::processEvents();
    return tallennettu;
}

void Ajo::kaikki()
{
    // No statement of the run's reads stays open while an invoice is saved.
    LsLaskunSyotto::Lukutapahtuma luku;
    {
        // Shared numbers are set aside before the loop, so their notes are not picked as the start
        // of a group.
        auto rs = lukuyhteys().OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste FROM Laheteotsikot GROUP BY Laskuntunniste HAVING Count(*) > 1"),
            dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            jata(VareZevYht2::arvonTeksti(rs.Fields[0].Value()),
                 QStringLiteral("kahdella lähetteellä on sama numero, niiden rivejä ei voi erottaa"));
    }
    // A pass deletes the notes of its group or sets them aside. That is what moves the search
    // forward; a note left in neither state would be found again endlessly.
    while (!m_pysaytetty) {
        // The first note still to invoice; the notes are read again after every group, so notes stored
        // meanwhile elsewhere are invoiced by this run too.
        QString asno, toimAsno;
        bool loytyi = false;
        Database db = lukuyhteys();  // in the read transaction of the last group's check
        // The first rows only, one more than the notes the run passes over; all of them when those
        // were all passed over (a number two headers share is there twice).
        for (int enintaan = int(m_jatetyt.size()) + 1;; enintaan = -1) {
            const QList<QVariantList> rivit = db.ReadRows(
                QStringLiteral("SELECT Laskuntunniste, Nz(Asiakasnumero, ''), Nz(Toimitusasno, '') FROM Laheteotsikot") +
                    kLahteidenJarjestys,
                {}, enintaan);
            for (const QVariantList &r : rivit) {
                if (m_jatetyt.contains(VareZevYht2::arvonTeksti(r.value(0))))
                    continue;
                asno = VareZevYht2::arvonTeksti(r.value(1));
                toimAsno = VareZevYht2::arvonTeksti(r.value(2));
                loytyi = true;
                break;
            }
            // Ends on a find, after an unlimited read, or when fewer rows came than asked for, as
            // the table has then been seen to its end. Example: two numbers set aside give a limit
            // of 3, but if one of them is stored twice, the three rows may be passed over, and the
            // second round reads without a limit.
            if (loytyi || enintaan < 0 || rivit.size() < enintaan)
                break;
        }
        if (!loytyi)
            return;
        const bool omaLasku = omaLaskuJokaLahetteesta(asno, m_asetukset.omaLaskuKaikki);
        // For own invoices the group is the customer's notes whatever the delivery customer; a
        // collective invoice needs both numbers to match. Nz makes a null number equal to the
        // empty text that was picked above.
        const QStringList ryhma =
            omaLasku ? lahteidenTunnisteet(db, QStringLiteral(" WHERE Nz(Asiakasnumero, '') = ?"), {asno})
                     : lahteidenTunnisteet(db, QStringLiteral(" WHERE Nz(Asiakasnumero, '') = ? AND Nz(Toimitusasno, '') = ?"),
                                           {asno, toimAsno});
        if (omaLasku) {
            for (const QString &t : ryhma) {
                db = lukuyhteys();
                const QList<Lahete> l = luettavat(db, {t});
                // The read transaction ends before tee, which saves and so needs to write.
                luku.lopeta();
                if (!l.isEmpty())
                    tee(l, {l[0].asno, l[0].toimAsno, l[0].laskOs, l[0].toimOs, Viitteet::Lahteen});
                // After a failed reset the remaining notes are left as they are, without a reason
                // of their own; the closing text tells that the run stopped.
                if (m_pysaytetty)
                    return;
            }
        } else {
            const QList<Lahete> l = luettavat(db, ryhma);
            luku.lopeta();
            // The customer and address fields come from the first note, the lowest number of the
            // group.
            if (!l.isEmpty())
                tee(l, {l[0].asno, l[0].toimAsno, l[0].laskOs, l[0].toimOs,
                        m_asetukset.viitteet ? Viitteet::Kootut : Viitteet::Ennallaan});
        }
        // A note of the group still stored (written again meanwhile elsewhere) is not taken up again.
        db = lukuyhteys();
        for (const QString &t : ryhma) {
            if (!m_jatetyt.contains(t) && otsikoita(db, t) > 0)
                jata(t, QStringLiteral("jäi tallennetuksi"));
        }
    }
}

bool Ajo::valitut(const Asiakasrivi &asiakas)
{
    frmValitseLahetteet ikkuna;
    ikkuna.naytaLahetteet(asiakas.asno);
    forms::showModal(ikkuna);
    if (gPeruttu) {
        // The notes window closes in two cancelling ways: "keskeytä" ends the run, while the other
        // one skips this customer and lets the next one come.
        if (gOhita == QStringLiteral("keskeytä")) {
            m_silmukka.reset();
            // Shown when there is something to tell from the customers already handled. The text
            // starts with line breaks meant for lopeta, which trimmed removes.
            if (const QString teksti = yhteenveto(); !teksti.isEmpty())
                forms::MsgBox(teksti.trimmed(), forms::vbOKOnly);
            return false;
        }
        return true;
    }
    const QStringList merkityt = ikkuna.merkityt();
    if (merkityt.isEmpty())
        return true;  // nothing marked: no invoice
    const bool omaLasku = omaLaskuJokaLahetteesta(asiakas.asno, m_asetukset.omaLasku);
    auto db = Database::open(QmvAloitus::gLaskutustietokanta);
    // The marked notes are read together under one stamp. Once the first own invoice has been
    // saved, the file differs from that stamp, and ennallaan then compares the later notes field
    // by field.
    const QList<Lahete> lahetteet = luettavat(db, merkityt);
    const Viitteet viitteet = m_asetukset.viitteet ? Viitteet::Kootut : Viitteet::Ennallaan;
    if (omaLasku) {
        for (const Lahete &l : lahetteet) {
            // The billing fields are those of the customer row for the whole selection, while the
            // delivery fields follow the note.
            tee({l}, {asiakas.asno, l.toimAsno, asiakas.laskOs, l.toimOs, viitteet});
            if (m_pysaytetty)
                return false;
        }
    } else if (!lahetteet.isEmpty()) {
        // Here the last marked note gives the delivery customer and address, unlike in kaikki,
        // where the first one does. The list is known to be non-empty.
        const Lahete &viimeinen = lahetteet.last();
        tee(lahetteet, {asiakas.asno, viimeinen.toimAsno, asiakas.laskOs, viimeinen.toimOs, viitteet});
    }
    // An invoice that merely failed to save still gives true, so the next customer is taken up.
    return !m_pysaytetty;
}

}  // namespace Kerailylaskutus
