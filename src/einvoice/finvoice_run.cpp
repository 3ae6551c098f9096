/*
 * Turns the stored invoices of a number range into Finvoice messages held in memory, then writes
 * the files in one go. TallennaFinvoicet runs an Ajo: aja opens the databases and passes each
 * invoice of the range to lasku, which filters it, asks the user where needed, routes it and
 * appends its bytes to the last entry of tiedostot. A Keskeytys thrown anywhere below lasku
 * unwinds to aja before kirjoitaKaikki is reached. The answer about invoices no longer fully open
 * is shared through the global gFinvoiceMaksetustaVastaus, and the sender through the caller's
 * OperaattorinLahettaja. lahetaTiedostot is a separate, later step working from the file names in
 * the result.
 */
#include "einvoice/finvoice_run.h"

#include "einvoice/apix_handoff.h"
#include "einvoice/xml_validator.h"

#include "bank_files/multibank_handoff.h"
#include "einvoice/finvoice_empty_elements.h"
#include "einvoice/finvoice_soap_frame.h"
#include "einvoice/finvoice_window_rules.h"
#include "einvoice/finvoice_writer.h"
#include "einvoice/frmFinvoiceMaksetusta.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/not_in_use.h"
#include "foundation/notepad_opener.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/text/codepages.h"
#include "platform/core/VbError.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <cmath>
#include <optional>

namespace FinvoiceYhteiset {

namespace {

using namespace platform::forms;
using platform::dao::Database;
using platform::dao::Recordset;

struct Tiedosto {
    QString nimi;
    QByteArray tavut;
};

// Both helper names only add a suffix, so "lasku.xml" gives "lasku.xml.~uusi" in the same folder
// and the later rename never has to cross a volume.
QString valiaikainen(const QString &nimi) { return nimi + QStringLiteral(".~uusi"); }
QString varalla(const QString &nimi) { return nimi + QStringLiteral(".~vanha"); }

// The run's files as one write: every file first beside its final name, then each old file put
// aside and the new one renamed in its place. A failure at any step puts every old file back and
// removes the new ones, and is raised for the run's report.
void kirjoitaKaikki(const QList<Tiedosto> &tiedostot)
{
    // Three progress lists tell the rollback how far each file came: temporary file created, old
    // file put aside, new file in place. A name goes into a list right after its step succeeds.
    QStringList kirjoitetut, siirretyt, vaihdetut;
    auto peru = [&] {
        // The new files must go first: QFile::rename does not overwrite, so an old file could not
        // return to a name still taken.
        for (const QString &nimi : vaihdetut)
            QFile::remove(nimi);
        for (const QString &nimi : siirretyt)
            QFile::rename(varalla(nimi), nimi);
        // A temporary file that was already renamed is no longer there, and removing it again does
        // nothing.
        for (const QString &nimi : kirjoitetut)
            QFile::remove(valiaikainen(nimi));
    };
    try {
        // The first loop only creates temporary files, so a full disk or a bad path shows up
        // before an existing file is touched. Each QFile closes at the end of its round, ahead of
        // the renames.
        for (const Tiedosto &t : tiedostot) {
            QFile f(valiaikainen(t.nimi));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw platform::VbError(76, QStringLiteral("Tiedostoa ") + t.nimi + QStringLiteral(" ei voi kirjoittaa."));
            // Noted before the write, so that a half-written temporary file is removed as well.
            kirjoitetut << t.nimi;
            // QFile buffers its writes, so some disk errors appear first at flush; both results
            // are needed.
            if (f.write(t.tavut) != t.tavut.size() || !f.flush())
                throw platform::VbError(75, QStringLiteral("Tiedostoa ") + t.nimi + QStringLiteral(" ei voi kirjoittaa."));
        }
        for (const Tiedosto &t : tiedostot) {
            if (QFile::exists(t.nimi)) {
                // A backup left behind under this name would make the next rename fail.
                QFile::remove(varalla(t.nimi));
                if (!QFile::rename(t.nimi, varalla(t.nimi)))
                    throw platform::VbError(75, QStringLiteral("Tiedostoa ") + t.nimi + QStringLiteral(" ei voi korvata."));
                // Noted before the new file is renamed in: if that rename fails, peru still brings
                // this old file back.
                siirretyt << t.nimi;
            }
            if (!QFile::rename(valiaikainen(t.nimi), t.nimi))
                throw platform::VbError(75, QStringLiteral("Tiedostoa ") + t.nimi + QStringLiteral(" ei voi korvata."));
            vaihdetut << t.nimi;
        }
    } catch (...) {
        peru();
        throw;
    }
    // The backups are dropped only after the last file is in place, because until then a failure
    // needs them.
    for (const QString &nimi : siirretyt)
        QFile::remove(varalla(nimi));
}

// The run's stop: the user has been told; nothing goes to disk.
struct Keskeytys {};

// Copies the current row as text, keyed by field name, so the values outlive a later MoveNext. The
// recordset must stand on a row; it is not moved here.
QHash<QString, QString> kentat(Recordset &rs)
{
    QHash<QString, QString> t;
    for (int i = 0; i < rs.Fields.Count(); ++i)
        t.insert(rs.Fields[i].Name(), rs.Fields[i].Value().toString());
    return t;
}

// The customer of that number in the register, or none.
std::optional<QHash<QString, QString>> asiakas(Database *rekisteri, const QString &numero)
{
    if (!rekisteri || numero.trimmed().isEmpty())
        return std::nullopt;
    auto rs = rekisteri->OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ?"),
                                       platform::dao::dbOpenSnapshot, {numero});
    if (rs.Eof())
        return std::nullopt;
    return kentat(rs);
}

// Does not return: it tells the user and then throws, so callers need no return after it.
void kaksoistunniste(const QString &tunniste)
{
    MsgBox(QStringLiteral("Usealla eri laskulla on sama laskuntunniste '") + tunniste +
           QStringLiteral("'. Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet"));
    throw Keskeytys{};
}

// Both end dates are included. An empty or unreadable due date counts as outside, so such an
// invoice is left out when the limit is on.
bool paivaValilla(const QString &erapaiva, const QDate &eka, const QDate &vika)
{
    const QDate pvm = VareZevYht2::pvmTekstista(erapaiva.trimmed());
    return pvm.isValid() && pvm >= eka && pvm <= vika;
}

// The operator-mode sender: the unit number, a "0037" sender address (which becomes the unit
// number too), or asked, proposing the business id's digits; a 12-character "0037" answer becomes
// both. An empty answer or Cancel ends the run: an empty FromIdentifier is invalid; so does a run
// with nobody to ask.
void asetaOperaattorinLahettaja(const Osapuolitiedot &o, OperaattorinLahettaja &l, bool kysymatta)
{
    if (!o.unitNumber.trimmed().isEmpty()) {
        l.tunnus = o.unitNumber.trimmed();
        return;
    }
    if (o.fspid.startsWith(QLatin1String("0037"))) {
        l.tunnus = l.yksikkonumero = o.fspid.trimmed();
        return;
    }
    const QString y = o.sellerPartyIdentifier;
    // Only the shape "1234567-8" gives a proposal: nine characters with the dash at index 7 become
    // "0037" + "1234567" + "8" = "003712345678", which has the 12 characters tested below. Other
    // shapes leave the input box empty.
    const QString ehdotus = y.size() == 9 && y.at(7) == u'-' ? QStringLiteral("0037") + y.left(7) + y.at(8) : QString();
    if (kysymatta)
        throw Keskeytys{};
    const QString vastaus = InputBox(QStringLiteral("Syötä lähettäjän OVT-tunnus 0037..."),
                                     QStringLiteral("LÄHETTÄJÄN OVT-tunnus"), ehdotus)
                                .trimmed();
    if (vastaus.isEmpty())
        throw Keskeytys{};
    l.tunnus = vastaus;
    if (vastaus.startsWith(QLatin1String("0037")) && vastaus.size() == 12)
        l.yksikkonumero = l.fspid = vastaus;
}

// The state of one run. It keeps references to the settings and the sender, so both must outlive
// it, and its files and totals are not reset, so a new run needs a new object.
class Ajo {
public:
    Ajo(const Ajoasetukset &a, OperaattorinLahettaja &lahettaja) : a(a), lahettaja(lahettaja) {}

    Ajontulos aja();

private:
    void lasku(const RangeInvoice &l, Database &db, Database *rekisteri);
    bool runko(FinvoiceKirjoitin &k, const Laskunrunko &lasku) const;
    bool avoimuusSallii(const QString &numero);

    const Ajoasetukset &a;
    OperaattorinLahettaja &lahettaja;
    Ajontulos tulos;
    QList<Tiedosto> tiedostot;
    // Set once the user accepts a missing delivery address; later invoices are then not asked
    // about.
    bool ilmanToimitusta = false;
    qint64 eka = 0, vika = 0;
};

Ajontulos Ajo::aja()
{
    // The answer is global and would otherwise carry over a "kaikkiin" choice from the previous
    // run.
    gFinvoiceMaksetustaVastaus.clear();
    // Nobody to ask: every invoice no longer fully open is written, as "Kyllä kaikkiin" would.
    if (a.kysymatta)
        gFinvoiceMaksetustaVastaus = QStringLiteral("kyllä kaikkiin");
    eka = qint64(std::llround(VareZevYht2::fe_yleisval(a.eka)));
    vika = qint64(std::llround(VareZevYht2::fe_yleisval(a.vika)));
    // Equal bounds pass: 7 to 7 is a run for a single invoice number.
    if (vika < eka) {
        MsgBox(QStringLiteral("Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron."));
        return tulos;
    }
    Database db = Database::open(a.tietokanta);
    std::optional<Database> rekisteri;
    if (!a.asiakasrekisteri.isEmpty())
        rekisteri = Database::open(a.asiakasrekisteri);
    const QString nimi = a.tiedosto.trimmed();
    const bool laskuittain = laskukohtainenTiedosto(nimi);
    // With one common file its entry must exist before the first invoice, since lasku appends to
    // tiedostot.last(). The number 0 is never used: a name that gets here has "**" or no star at
    // all.
    if (!laskuittain)
        tiedostot.append({laskunTiedosto(nimi, eka, vika, 0), {}});
    try {
        for (const RangeInvoice &l : valinLaskut(db, eka, vika))
            lasku(l, db, rekisteri ? &*rekisteri : nullptr);
    } catch (const Keskeytys &) {
        // valmis is still false and no file names are listed, but kpl and summa may hold the
        // invoices handled before the stop.
        return tulos;
    }

    const int vastaus = a.kysymatta ? vbOK :
        MsgBox(QStringLiteral("Finvoice-laskujen yhteissumma = ") + tulos.summa.teksti() + u' ' +
                   VareZevYht2::fe_RahaSana() + QStringLiteral("\nFinvoice-laskujen lukumäärä = ") +
                   QString::number(tulos.kpl) + QStringLiteral(" kpl"),
               vbOKCancel + vbQuestion, QStringLiteral("JATKETAAN"));
    kirjoitaKaikki(tiedostot);
    for (const Tiedosto &t : tiedostot)
        tulos.tiedostot << t.nimi;
    tulos.valmis = vastaus != vbCancel;
    return tulos;
}

bool Ajo::avoimuusSallii(const QString &numero)
{
    // A reference, not a copy, so the value read after the dialog is the one current then. The two
    // "kaikkiin" answers settle the question for later invoices without a dialog.
    QString &vastaus = gFinvoiceMaksetustaVastaus;
    if (vastaus == QLatin1String("ei kaikkiin"))
        return false;
    if (vastaus == QStringLiteral("kyllä kaikkiin"))
        return true;
    frmFinvoiceMaksetusta kysymys;
    kysymys.setWindowTitle(QStringLiteral("Lasku numero ") + numero + QStringLiteral(" ei enää avoin"));
    kysymys.Label1->setText(QStringLiteral("Lasku numero ") + numero +
                            QStringLiteral(" ei ole enää täysin avoin.\nTeenkö siitä silti Finvoicen?"));
    showModal(kysymys);
    return vastaus != QLatin1String("ei kaikkiin") && vastaus != QLatin1String("ei");
}

void Ajo::lasku(const RangeInvoice &l, Database &db, Database *rekisteri)
{
    const QString numero = QString::number(l.numero);
    auto otsikot = db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot WHERE Laskuntunniste = ?"),
                                    platform::dao::dbOpenSnapshot, {l.laskuntunniste});
    if (otsikot.Eof())
        return;
    const QHash<QString, QString> otsikko = kentat(otsikot);
    // Read while the recordset still stands on the header; the duplicate check below moves past
    // it, and the sum is needed only at the very end.
    const QVariant loppusumma = otsikot.Fields[QStringLiteral("Loppusumma")].Value();
    if (a.erapaivarajaus &&
        !paivaValilla(otsikko.value(QStringLiteral("Eräpäivä")), VareZevYht2::pvmTekstista(a.ekaErapaiva),
                      VareZevYht2::pvmTekstista(a.vikaErapaiva)))
        return;
    // In per-invoice mode this makes tiedostot.last() the file of this invoice before its message
    // is built.
    if (laskukohtainenTiedosto(a.tiedosto.trimmed()))
        tiedostot.append({laskunTiedosto(a.tiedosto, eka, vika, l.numero), {}});
    // A second header row under the same id means rows and ledger data cannot be told apart
    // between the invoices, so the whole run stops.
    otsikot.MoveNext();
    if (!otsikot.Eof())
        kaksoistunniste(l.laskuntunniste);

    auto rivit = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Tuoterivit WHERE Laskuntunniste = ?"),
                                  platform::dao::dbOpenSnapshot, {l.laskuntunniste});
    // An invoice without product rows is left out without a question.
    if (rivit.Fields[0].Value().toInt() == 0)
        return;

    auto reskontra = db.OpenRecordset(QStringLiteral("SELECT Tila FROM Reskontra WHERE Laskuntunniste = ?"),
                                      platform::dao::dbOpenSnapshot, {l.laskuntunniste});
    int reskontrarivit = 0;
    QString tila;
    // Counts all ledger rows but keeps the Tila of the first one; the count feeds the duplicate
    // check further down.
    for (; !reskontra.Eof(); reskontra.MoveNext()) {
        if (reskontrarivit++ == 0)
            tila = reskontra.Fields[0].Value().toString();
    }
    if (reskontrarivit == 0) {
        // No: the invoice goes without ledger data; it counts as open.
        const int v = a.kysymatta ? vbNo : MsgBox(QStringLiteral("Reskontra-taulussa ei ole laskua numero ") + numero +
                                 QStringLiteral(". Siirrytäänkö seuraavaan laskuun?"),
                             vbYesNoCancel, QStringLiteral("xml:n luonti"));
        if (v == vbYes)
            return;
        if (v == vbCancel)
            throw Keskeytys{};
    } else if (tila != QLatin1String("1") && !avoimuusSallii(numero)) {
        return;
    }
    const QString &vastaus = gFinvoiceMaksetustaVastaus;
    // Several ledger rows for one id stop the run like a duplicate header, unless the answer in
    // force is one of the two yes answers.
    if (reskontrarivit > 1 && vastaus != QStringLiteral("kyllä") && vastaus != QStringLiteral("kyllä kaikkiin"))
        kaksoistunniste(l.laskuntunniste);

    // Routing: the customer and the delivery customer.
    const auto ostaja = asiakas(rekisteri, otsikko.value(QStringLiteral("Asiakasnumero")));
    const auto vastaanottaja = asiakas(rekisteri, otsikko.value(QStringLiteral("Toimitusasno")));
    // A fresh copy for each invoice, so one customer's data cannot leak into the next message.
    Osapuolitiedot o = a.osapuolet;
    o.otsikko = otsikko;
    o.asiakas = ostaja.value_or(QHash<QString, QString>());
    o.koodirivi = o.asiakas.value(QStringLiteral("Koodirivi"));
    o.asiakkaanYtunnus = o.asiakas.value(QStringLiteral("Y-tunnus")).trimmed();
    if (vastaanottaja) {
        o.toimitusasiakkaanYtunnus = vastaanottaja->value(QStringLiteral("Y-tunnus")).trimmed();
        // The unit is the third "+" field of the delivery customer's Koodirivi: "A+B+C" gives "C".
        o.toimituksenYksikko = VareZevYht2::fe_Kentta(vastaanottaja->value(QStringLiteral("Koodirivi")).trimmed(), 3,
                                                      QStringLiteral("+"));
    }
    o.ohjaus = ohjaaLasku(o.koodirivi, o.asiakkaanYtunnus, o.asiakas.value(QStringLiteral("Sähköposti")).trimmed(),
                          a.ohjaus);
    // Decided before the delivery address and sender questions, so an invoice that is not sent
    // does not cause them.
    if (o.ohjaus.ohitetaan)
        return;
    if (!ilmanToimitusta && toimitusosoiteVajaa(otsikko)) {
        // No is the default button, so a bare Enter ends the run. With kysymatta the missing
        // address is accepted unasked.
        if (!a.kysymatta && MsgBox(toimitusosoitteenKysymys(otsikko), vbYesNo + vbDefaultButton2) != vbYes)
            throw Keskeytys{};
        ilmanToimitusta = true;  // "Kyllä" holds for the rest of the run
    }
    o.ilmanToimitusta = ilmanToimitusta;
    // The sender is resolved only while it is still empty. The object belongs to the caller, so an
    // answer also serves later invoices and later runs given the same object.
    if (!o.soapFrame && o.messageTransmissionDetails && lahettaja.tunnus.isEmpty())
        asetaOperaattorinLahettaja(o, lahettaja, a.kysymatta);
    o.operaattoriLahettaja = lahettaja.tunnus;
    // Values found for the sender override the window's own in this message; empty ones leave them
    // as they were.
    if (!lahettaja.yksikkonumero.isEmpty())
        o.unitNumber = lahettaja.yksikkonumero;
    if (!lahettaja.fspid.isEmpty())
        o.fspid = lahettaja.fspid;

    // The frame waits in a local buffer until runko has decided, so a left-out invoice leaves
    // neither frame nor message in the file. The two parts are encoded separately, the frame in
    // ASCII and the message in ISO 8859-15, and joined as bytes.
    QByteArray tavut;
    if (o.soapFrame) {
        FinvoiceKirjoitin kehys;
        finv_SoapKehys(kehys, {o.fspid.trimmed(), o.fipid.trimmed(), o.ohjaus.vastaanottaja, o.ohjaus.valittaja,
                               otsikko.value(QStringLiteral("Laskunnumero"))});
        tavut = kehys.tavut(platform::text::Codec::Ascii);
    }
    FinvoiceKirjoitin k;
    kirjoitaPaaJaOsapuolet(k, o);
    if (!runko(k, {l.laskuntunniste, o, db}))
        return;
    k.ryhmanLoppu();  // </Finvoice>
    tiedostot.last().tavut += tavut + k.tavut(platform::text::Codec::Iso885915);
    // Counted only after the message is in the file buffer, so the summary matches the messages
    // and not the size of the range.
    ++tulos.kpl;
    tulos.summa += VareZevYht2::Raha::arvosta(loppusumma);
}

// The body, when the run has one: false when the invoice is left out; a stop ends the run.
bool Ajo::runko(FinvoiceKirjoitin &k, const Laskunrunko &lasku) const
{
    if (!a.runko)
        return true;
    // The three outcomes map to include, leave out and stop; Keskeytetty leaves the switch and
    // reaches the throw.
    switch (a.runko(k, lasku)) {
    case Runko::Kirjoitettu:
        return true;
    case Runko::Ohitettu:
        return false;
    case Runko::Keskeytetty:
        break;
    }
    throw Keskeytys{};
}

}  // namespace

Validoija &validoija()
{
    // One shared instance, created at the first call and returned by reference, so assigning to
    // validoija() changes it for later runs too.
    static Validoija v = [](const QString &tiedosto) { XmlValidointi::ValidoiXml(tiedosto); };
    return v;
}

Ajontulos TallennaFinvoicet(const Ajoasetukset &asetukset, int tila, OperaattorinLahettaja &lahettaja)
{
    Ajontulos tulos = VareZevYht2::trap({0, QStringLiteral("frmXMLFinvoice"), QStringLiteral("cmdOK_Click")}, {},
                                        Ajontulos(), [&] { return Ajo(asetukset, lahettaja).aja(); });
    // A run that was stopped or cancelled gets no further processing of its files.
    if (!tulos.valmis)
        return tulos;
    for (const QString &tiedosto : tulos.tiedostot) {
        // The order matters: the validator and the opened program get the file after its empty
        // elements have been removed.
        finv_PoistaTyhjatTagit(tiedosto);
        // An empty function switches validation off; calling it would throw
        // std::bad_function_call.
        if (validoija() && !asetukset.kysymatta)
            validoija()(tiedosto);
        // Mode 3 skips the action after writing, whatever toimenpide says.
        if (tila == 0 || tila == 1) {
            if (asetukset.toimenpide == Toimenpide::Muistio)
                VareZevYht2::se_AvaaTiedostoMuistioon(tiedosto);
            else if (asetukset.toimenpide == Toimenpide::Suorita)
                suoritaKomento(asetukset.komento, tiedosto);
        }
    }
    return tulos;
}

// Sends the listed files one by one in the order written, and does nothing for EiLaheteta.
// tulos.valmis is not looked at here, so testing it is up to the caller.
void lahetaTiedostot(const Ajontulos &tulos, const Ajoasetukset &asetukset)
{
    for (const QString &tiedosto : tulos.tiedostot) {
        if (asetukset.lahetys == Lahetys::Apix)
            apix::LahetaApixYhteydella(tiedosto);
        if (asetukset.lahetys == Lahetys::Monipankki)
            monipankkiyhteys::LahetaMonipankilla(QStringLiteral("finv*") + asetukset.osapuolet.fipid.trimmed(), tiedosto);
    }
}

}  // namespace FinvoiceYhteiset
