/*
 * Carries out one dunning run: a query built from the window's limits picks invoices, each row is
 * classed by its reminder count and Protestoitu state, and the letters, collection report,
 * printing and e-mails follow from that. suorita drives the steps in this order over one list of
 * rows read once, so letters, report and marking concern the same invoices. The ledger rows are
 * updated last, in merkitseRivit, after the user has accepted the letters. kirjelaji and merkinta
 * must keep the same limit N - 1, or an invoice would get the letter of one stage and the mark of
 * another.
 */
#include "letters/dunning_run.h"

#include "letters/dunning_claim.h"

#include "company/ledger_settings.h"
#include "company/register_paths.h"
#include "foundation/bank_barcode.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/notepad_opener.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "invoice_print/reminder_rows.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"
#include "report_engine/print_stream.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace Karhue1Kirje {

namespace {

using platform::dao::Database;
using VareZevYht2::arvonTeksti;
namespace forms = platform::forms;

constexpr int kPdfNimenPituus = 100;
// A customer register with more fields than this has the field [Y-tunnus].
constexpr int kYtunnuksenRaja = 24;

// A date box of the window as the date text the SQL reads; a box that holds no date stops the run.
QString paivamaara(const QString &teksti, const QString &ruutu)
{
    // The text is parsed and written out again, so the SQL gets one date form however the user
    // typed it. `ruutu` is used in the error text alone, to tell the user which box to correct.
    const QDate pvm = KoRsTulosta::reskontranPvm(teksti.trimmed());
    if (!pvm.isValid())
        throw platform::VbError(platform::err::TypeMismatch,
                                QStringLiteral("Kohdassa \"%1\" oleva \"%2\" ei ole päivämäärä. Korjaa se ja "
                                               "yritä uudelleen.")
                                    .arg(ruutu, teksti.trimmed()));
    return VareZevYht2::pvmTekstina(pvm);
}

// A date field compared with a bound date; a row whose field holds no date gives `eiPvm`.
QString pvmEhto(const QString &kentta, const QString &vertailu, bool eiPvm)
{
    // IsDate chooses the branch, so a field without a date yields eiPvm rather than a comparison.
    // For Eräpäivä, "<=" and false the text is IIf(IsDate(Eräpäivä), CDate(Eräpäivä) <= CDate(?),
    // False). It holds one question mark, so the caller must append exactly one parameter for it.
    return QStringLiteral("IIf(IsDate(%1), CDate(%1) %2 CDate(?), %3)")
        .arg(kentta, vertailu, eiPvm ? QStringLiteral("True") : QStringLiteral("False"));
}

// Nz turns a null count into '' and Val turns that into 0, so an invoice not yet reminded compares
// as a number and not as null.
const QString kKerrat = QStringLiteral("Val(Nz([Monesko karhu], ''))");
// Without Nz a null state compared with <> would give null, and the row would drop out of the
// selection.
const QString kProtestoitu = QStringLiteral("Nz(Protestoitu, '')");

// The customer register, read-only, open while the run lives.
class Rekisteri {
public:
    Rekisteri()
    {
        // When the register is not found, m_db stays closed and hae finds no one; the letters then
        // use the name and address stored on the invoice row.
        const QString polku = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));
        if (!polku.isEmpty() && QFileInfo::exists(polku))
            m_db = Database::open(polku, platform::dao::OpenMode::ReadOnly);
    }
    ~Rekisteri()
    {
        // Close is wrapped because an exception leaving a destructor would end the program.
        VareZevYht2::ignoreErrors([this] {
            if (m_db.isOpen())
                m_db.Close();
        });
    }
    // The customer of the row's number; none for an empty number or when not found.
    std::optional<Asiakastiedot> hae(const QString &asiakasnumero)
    {
        const QString numero = asiakasnumero.trimmed();
        if (!m_db.isOpen() || numero.isEmpty())
            return std::nullopt;
        QStringList nimet;
        const QList<QVariantList> rivit =
            m_db.ReadRows(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ?"), {numero}, 1, &nimet);
        if (rivit.isEmpty())
            return std::nullopt;
        // Fields are looked up by name, and a field this register lacks comes back as an empty
        // text instead of an error.
        const auto kentta = [&](const char *nimi) {
            const qsizetype i = nimet.indexOf(QString::fromUtf8(nimi), 0);
            return i < 0 ? QString() : arvonTeksti(rivit[0][i]);
        };
        Asiakastiedot a;
        // The number of fields decides, not the value: with 25 fields or more the report prints
        // its Y-tunnus line even when the customer's own is empty.
        a.ytunnuksella = nimet.size() > kYtunnuksenRaja;
        if (a.ytunnuksella)
            a.ytunnus = kentta("Y-tunnus");
        a.nimi = kentta("Nimi");
        a.lisanimi = kentta("Lisänimi");
        a.osoite = kentta("Osoite");
        a.paikka = kentta("Paikka");
        a.puhelin = kentta("Puhelin");
        a.sahkoposti = kentta("Sähköposti").trimmed();
        return a;
    }

private:
    Database m_db;
};

// The stand-by for a customer the register does not give. The invoice row carries no e-mail
// address or Y-tunnus, so those fields keep their defaults.
Asiakastiedot rivinAsiakas(const Karhurivi &r)
{
    Asiakastiedot a;
    a.nimi = r.nimi;
    a.lisanimi = r.lisanimi;
    a.osoite = r.osoite;
    a.paikka = r.paikka;
    a.puhelin = r.puhelin;
    return a;
}

QString lukuna(int n)
{
    // The labels end in a space of their own, so the report shows two before the number: "-
    // laskuja " and 5 give "- laskuja  5".
    return u' ' + QString::number(n);
}

// The letter of one row.
KarhueKirje::Kirje kirje(const Karhurivi &r, const std::optional<Asiakastiedot> &asiakas, Kirjelaji laji)
{
    KarhueKirje::Kirje k;
    // A customer found in the register replaces the invoice's name and address as a whole; the two
    // are not mixed field by field.
    const Asiakastiedot a = asiakas ? *asiakas : rivinAsiakas(r);
    k.nimi = a.nimi;
    k.lisanimi = a.lisanimi;
    k.osoite = a.osoite;
    k.paikka = a.paikka;
    // This place comes from the invoice row even when the register supplied the address above, so
    // it can differ from k.paikka.
    k.postinumeronPaikka = r.paikka;
    k.asiakasnumero = r.asiakasnumero;
    if (laji == Kirjelaji::Viimeinen)
        k.otsikko = QStringLiteral("VIIMEINEN MAKSUMUISTUTUS");
    if (asiakas && asiakas->ytunnuksella)
        k.ytunnus = asiakas->ytunnus;
    k.rivit << KarhueKirje::Laskurivi{r.laskunnumero, r.laskunPvm, r.erapaiva, r.viitenumero, r.moneskoKarhu, r.avoinna};
    return k;
}

// The text file written whole in the Windows code page, lines ended by CR LF.
void kirjoitaRaportti(const QString &polku, const QStringList &rivit)
{
    QByteArray tavut;
    for (const QString &r : rivit)
        tavut += platform::text::encode(r, platform::text::Codec::Ansi) + QByteArrayLiteral("\r\n");
    platform::text::writeFileAtomic(polku, tavut);
}

// "Testaa" with "suorita komento": the command starts only when the user says so.
bool koeajonKomento(const KarhueKirje::eKirjeAjo &k)
{
    // Just the first character of the action is shown, and an empty one as 0. Answering No skips
    // the command alone: the report, the printing and the rest of the run go on.
    const QString toimenpide = k.palvelu.palvelutoimenpiteet.trimmed().left(1);
    const int vastaus = forms::MsgBox(QStringLiteral("Koeajo: käynnistetäänkö komento? Palvelutoimenpide ") +
                                          (toimenpide.isEmpty() ? QStringLiteral("0") : toimenpide),
                                      forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2,
                                      QStringLiteral("KOEAJO"));
    return vastaus == forms::vbYes;
}

}  // namespace

Karhumeili::Muuttujat viestinMuuttujat(const Karhurivi &r, const Asiakastiedot &a,
                                       const KarhueKirje::Kirjeasetukset &asetukset, const QString &iban,
                                       const QDate &tanaan)
{
    // The days, interest and total are worked out from the same invoice fields that kirje puts on
    // the letter's row, so a field added to Laskurivi has to be filled in both places.
    const KarhueKirje::Riviarvot arvot = KarhueKirje::riviarvot(
        KarhueKirje::Laskurivi{r.laskunnumero, r.laskunPvm, r.erapaiva, r.viitenumero, r.moneskoKarhu, r.avoinna},
        asetukset);
    QString tili = iban;
    tili.remove(u' ');
    // This is today's date, used as the due date inside the two barcodes. The invoice's own due
    // date goes to the message separately, as m.erapaiva.
    const QString erapaiva = VareZevYht2::pvmTekstina(tanaan);
    Karhumeili::Muuttujat m;
    m.laskunnumero = r.laskunnumero;
    m.asiakasnumero = r.asiakasnumero;
    // The stored count tells the reminders already marked, so this one is the next: a count of 1
    // gives "2.".
    m.monesko = QString::number(kerrat(r.moneskoKarhu) + 1) + u'.';
    m.laskunPvm = r.laskunPvm;
    m.erapaiva = r.erapaiva;
    m.avoinna = r.avoinna.teksti();
    m.paivia = QString::number(arvot.paivia);
    m.korko = arvot.korko.teksti();
    m.yhteensa = arvot.yhteensa.teksti();
    m.viitenumero = r.viitenumero;
    m.kasittelypaiva = VareZevYht2::pvmTekstina(asetukset.kasittelypaivana);
    // Two barcodes are made for the same account and reference: this one asks for the open sum,
    // the next for the sum with interest.
    m.viivakoodi = VareZevYhteinen::fe_ViivaKoodiVirtuaaliVersio4(tili, r.viitenumero, r.avoinna.luku(), erapaiva);
    m.viivakoodiKorolla =
        VareZevYhteinen::fe_ViivaKoodiVirtuaaliVersio4(tili, r.viitenumero, arvot.yhteensa.luku(), erapaiva);
    m.nimi = a.nimi;
    m.lisanimi = a.lisanimi;
    m.osoite = a.osoite;
    m.paikka = a.paikka;
    m.puhelin = a.puhelin;
    return m;
}

// The parameters are bound by position, so each condition with a question mark must append its
// value at the same point in the order. A condition added in the middle needs its parameter in the
// middle too.
Kysely valintakysely(const Rajaus &r, const QDate &P)
{
    Kysely k;
    const QString p = VareZevYht2::pvmTekstina(P);
    QStringList ehdot;
    ehdot << pvmEhto(QStringLiteral("Eräpäivä"), QStringLiteral("<="), false);
    k.parametrit << p;
    // State '3' is what merkinta writes once a row in state '2' has been reported for collection,
    // so such rows are not picked again. Rows in state '-' are left out as well, whatever their
    // count.
    ehdot << QStringLiteral("(Tila = '1' OR Tila = '2')") << QStringLiteral("[Avoinna mk] > 0")
          << kProtestoitu + QStringLiteral(" <> '-' AND ") + kProtestoitu + QStringLiteral(" <> '3'");
    // The number of reminders after which the next letter is the last one. suorita raises
    // perintakertoja to at least 1, so this is not below 0.
    const int edellinen = r.perintakertoja - 1;
    switch (r.valittavat) {
    case Valittavat::Kaikki:
        break;
    // With perintakertoja 3 the limit is 2: this choice takes counts 0 and 1, and state '0' at any
    // count. Viimeiset takes counts from 2 up, without the states '0' and '2'.
    case Valittavat::Lievemmat:
        ehdot << QStringLiteral("(%1 < ? OR %2 = '0')").arg(kKerrat, kProtestoitu);
        k.parametrit << edellinen;
        break;
    case Valittavat::Viimeiset:
        ehdot << QStringLiteral("%1 >= ? AND %2 <> '0' AND %2 <> '2'").arg(kKerrat, kProtestoitu);
        k.parametrit << edellinen;
        break;
    // State '2' is set by merkinta when the last letter is marked, so these are the invoices whose
    // letters are used up.
    case Valittavat::Perintaan:
        ehdot << kProtestoitu + QStringLiteral(" = '2'");
        break;
    }
    // A number of 0 or less leaves its end open: 1200 and 0 select invoice 1200 and everything
    // above it.
    if (r.laskusta) {
        const double alku = VareZevYht2::fe_yleisval(r.laskustaNro);
        const double loppu = VareZevYht2::fe_yleisval(r.laskuunNro);
        if (alku > 0) {
            ehdot << QStringLiteral("Val(Nz(Laskunnumero, '')) >= ?");
            k.parametrit << alku;
        }
        if (loppu > 0) {
            ehdot << QStringLiteral("Val(Nz(Laskunnumero, '')) <= ?");
            k.parametrit << loppu;
        }
    }
    // A blank box leaves its end of the range open. The condition that the due date is at most P
    // still holds, so an end date later than P brings in no more rows.
    if (r.erapaivasta) {
        if (!r.erapaivastaPvm.trimmed().isEmpty()) {
            ehdot << pvmEhto(QStringLiteral("Eräpäivä"), QStringLiteral(">="), false);
            k.parametrit << paivamaara(r.erapaivastaPvm, QStringLiteral("vain eräpäivästä"));
        }
        if (!r.erapaivaanPvm.trimmed().isEmpty()) {
            ehdot << pvmEhto(QStringLiteral("Eräpäivä"), QStringLiteral("<="), false);
            k.parametrit << paivamaara(r.erapaivaanPvm, QStringLiteral("eräpäivään"));
        }
    }
    // Unlike the range above, this box is not tested for blank: once the choice is on, a text that
    // is no date stops the run through paivamaara.
    if (r.vainLaskupaiva) {
        ehdot << pvmEhto(QStringLiteral("[Laskun pvm]"), QStringLiteral("="), false);
        k.parametrit << paivamaara(r.vainLaskupaivaPvm, QStringLiteral("päivänä laskutetut"));
    }
    // The inner condition gives False for a row without a proper invoice date, and NOT turns that
    // into True, so such rows stay in the selection here, while the choice above drops them.
    if (r.eiLaskupaiva) {
        ehdot << QStringLiteral("NOT ") + pvmEhto(QStringLiteral("[Laskun pvm]"), QStringLiteral("="), false);
        k.parametrit << paivamaara(r.eiLaskupaivaPvm, QStringLiteral("päivänä laskutetuille"));
    }
    // Leaves out partly paid invoices (Tila '2') whose last payment is recent. With P 20.3. and 14
    // days the bound is 6.3.: a payment on 5.3. keeps the invoice in, one on 6.3. leaves it out. A
    // missing payment date counts as old enough and keeps it in.
    if (r.eiOsasuorituksia) {
        const double paivia = VareZevYht2::fe_yleisval(r.osasuorituksenPaivia);
        if (paivia > 0 && paivia < 1e6) {
            ehdot << QStringLiteral("(Tila <> '2' OR ") +
                         pvmEhto(QStringLiteral("[Viimeisin suorituspäivä]"), QStringLiteral("<"), true) + u')';
            k.parametrit << VareZevYht2::pvmTekstina(P.addDays(-qint64(std::trunc(paivia))));
        } else {
            // Without a usable number of days every partly paid invoice is left out.
            ehdot << QStringLiteral("Tila <> '2'");
        }
    }
    // Each condition gets its own parentheses, since some hold an AND or OR that would otherwise
    // join with its neighbours.
    k.sql = QStringLiteral("SELECT * FROM Reskontra WHERE (") + ehdot.join(QStringLiteral(") AND (")) + u')';
    return k;
}

QList<Karhurivi> lueValinta(const QString &tietokanta, const Kysely &kysely)
{
    Database db = Database::open(tietokanta);
    QStringList nimet;
    const QList<QVariantList> rivit = db.ReadRows(kysely.sql, kysely.parametrit, -1, &nimet);
    // The rows are already in memory, so the ledger is not held open while the letters are made
    // and the questions wait for the user.
    db.Close();
    const auto sarake = [&](const char *nimi) { return nimet.indexOf(QString::fromUtf8(nimi), 0); };
    const qsizetype tunniste = sarake("Reskontratunniste"), numero = sarake("Laskunnumero"),
                    pvm = sarake("Laskun pvm"), era = sarake("Eräpäivä"), viite = sarake("Viitenumero"),
                    korko = sarake("Korkoprosentti"), asno = sarake("Asiakasnumero"), nimi = sarake("Asiakkaan nimi"),
                    lisanimi = sarake("Asiakkaan lisänimi"), osoite = sarake("Asiakkaan osoite"),
                    paikka = sarake("Asiakkaan paikka"), puhelin = sarake("Asiakkaan puhelin"),
                    monesko = sarake("Monesko karhu"), protestoitu = sarake("Protestoitu"),
                    avoinna = sarake("Avoinna mk"), karhupaiva = sarake("Karhupäivä");
    // A column the table lacks has index -1 and gives an empty value, so one missing field does
    // not stop the whole run.
    const auto arvo = [](const QVariantList &r, qsizetype i) { return i < 0 ? QVariant() : r[i]; };
    const auto teksti = [&](const QVariantList &r, qsizetype i) { return arvonTeksti(arvo(r, i)); };
    QList<Karhurivi> tulos;
    tulos.reserve(rivit.size());
    // The values are placed by position, so this order must match the fields of Karhurivi. The id,
    // the count, the state and the reminder date stay as raw values, because merkitseRivit uses
    // them to find the row or to compare it.
    for (const QVariantList &r : rivit)
        tulos << Karhurivi{arvo(r, tunniste),   teksti(r, numero),   teksti(r, pvm),    teksti(r, era),
                           teksti(r, viite),    teksti(r, korko),    teksti(r, asno),   teksti(r, nimi),
                           teksti(r, lisanimi), teksti(r, osoite),   teksti(r, paikka), teksti(r, puhelin),
                           arvo(r, monesko),    arvo(r, protestoitu), VareZevYht2::Raha::arvosta(arvo(r, avoinna)),
                           arvo(r, karhupaiva)};
    return tulos;
}

// The count as a whole number: 2.7 gives 2. The size is tested before the conversion, for a number
// too large for int would have no defined result; 1000000 and beyond count as 0.
int kerrat(const QVariant &moneskoKarhu)
{
    const double n = VareZevYhteinen::fe_NumeroArvo(moneskoKarhu);
    return std::abs(n) < 1e6 ? int(std::trunc(n)) : 0;
}

// A text that is not exactly one of the four gives the empty state, which the callers treat as an
// ordinary invoice going by its count.
QString tila(const QVariant &protestoitu)
{
    const QString t = arvonTeksti(protestoitu);
    for (const char *arvo : {"0", "-", "2", "3"})
        if (t == QLatin1String(arvo))
            return t;
    return QString();
}

// With N = 3 the counts 0 and 1 give the milder letter and 2 or more the last one. State "0" holds
// an invoice at the milder letter at any count. State "2" gets no letter because suorita puts it
// in the collection report instead.
Kirjelaji kirjelaji(const Karhurivi &rivi, int N)
{
    const QString t = tila(rivi.protestoitu);
    if (t == u"2" || t == u"3" || t == u"-")
        return Kirjelaji::Ei;
    if (t == u"0" || N - 1 > kerrat(rivi.moneskoKarhu))
        return Kirjelaji::Lievempi;
    return Kirjelaji::Viimeinen;
}

Merkinta merkinta(const QVariant &moneskoKarhu, const QVariant &protestoitu, int N, const QString &kasittelypaiva)
{
    // Starts from the present values, so for state "0" only the reminder date changes and the
    // invoice never advances to the last letter.
    Merkinta m{kasittelypaiva, moneskoKarhu, protestoitu};
    const QString t = tila(protestoitu);
    if (t == u"2") {
        m.protestoitu = QStringLiteral("3");
    } else if (t != u"0") {
        // With N = 3, count 1 becomes "2" and the state stays as it was. Count 2, whose letter was
        // the last one, becomes "3" with state "2", and the next run reports the invoice for
        // collection.
        const int n = kerrat(moneskoKarhu);
        m.moneskoKarhu = QString::number(n + 1);
        if (N - 1 <= n)
            m.protestoitu = QStringLiteral("2");
    }
    return m;
}

// Composing the text first matters: an ä stored as a letter and a separate mark would lose the
// mark in the filter. Spaces and punctuation other than - and _ are dropped, so invoice 1001 of
// customer 25, "Mäki Oy", gives "maksmuis-1001-25-MäkiOy".
QString pdfNimi(const Karhurivi &r)
{
    const QString koko = QStringLiteral("maksmuis-") + r.laskunnumero + u'-' + r.asiakasnumero + u'-' + r.nimi;
    QString nimi;
    for (const QChar c : koko.normalized(QString::NormalizationForm_C)) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            nimi += c;
        if (nimi.size() >= kPdfNimenPituus)
            break;
    }
    return nimi;
}

// The e-mail attachments, the PDF printer and the closing question all take the folder from here,
// so that they name the same place.
QString pdfKansio(const QString &txtPdfKarhukansio)
{
    return eKirje::kirjekansio(txtPdfKarhukansio, QStringLiteral("pdfauto/"));
}

// The totals come from `s` and the entries from `perittavat`. suorita fills both in one loop,
// which keeps the printed count equal to the number of entries below it.
QStringList raportinRivit(const QString &P, const Ajosummat &s, const QList<std::pair<Karhurivi, Asiakastiedot>> &perittavat)
{
    const QString viiva = QStringLiteral("--------------------------------------------- ");
    QStringList r;
    r << QStringLiteral("RAPORTTI PERITTÄVISTÄ ") + P << QStringLiteral("=================================")
      << QStringLiteral("Perintäkirjeitä ") + lukuna(s.lievempia + s.viimeisia) + QStringLiteral(" kpl, ") +
             (s.lievemmat + s.viimeiset).teksti() + QStringLiteral(" euroa")
      << QStringLiteral("- joista lievemmän perintäkirjeen saa ") + lukuna(s.lievempia) + QStringLiteral(" asiakasta ") +
             s.lievemmat.teksti() + QStringLiteral(" euroa")
      << QStringLiteral("- joista viimeisen perintäkirjeen saa ") + lukuna(s.viimeisia) + QStringLiteral(" asiakasta ") +
             s.viimeiset.teksti() + QStringLiteral(" euroa")
      << QString()
      << QStringLiteral("Perintätoimistolle siirettäviä ") + lukuna(s.perittavia) + QStringLiteral(" asiakasta ") +
             s.perittavat.teksti() + QStringLiteral(" euroa")
      << QString() << QString() << QString() << viiva << QStringLiteral("Perintätoimistolle siirrettävät ") + P
      << QStringLiteral("- laskuja ") + lukuna(s.perittavia) << QStringLiteral("- summa   ") + s.perittavat.teksti()
      << viiva << QString();
    for (const auto &[rivi, a] : perittavat) {
        if (a.ytunnuksella)
            r << QStringLiteral("Y-tunnus ... ") + a.ytunnus;
        r << QStringLiteral("Nimi ....... ") + a.nimi << QStringLiteral("Lisänimi ... ") + a.lisanimi
          << QStringLiteral("Osoite ..... ") + a.osoite << QStringLiteral("Paikka ..... ") + a.paikka
          << QStringLiteral("Puhelin .... ") + a.puhelin << QStringLiteral("Laskunnumero ") + rivi.laskunnumero
          << QStringLiteral("Laskun pvm . ") + rivi.laskunPvm << QStringLiteral("Eräpäivä ... ") + rivi.erapaiva
          << QStringLiteral("Avoinna .... ") + rivi.avoinna.teksti()
          << QStringLiteral("Korko% ..... ") + rivi.korkoprosentti << viiva;
    }
    r << QStringLiteral("--- LOPPU ------------------------------ ");
    return r;
}

QStringList merkitseRivit(const QString &tietokanta, const QList<Karhurivi> &rivit, int perintakertoja,
                          const QString &kasittelypaiva, QStringList *muuttuneet)
{
    const auto samaTeksti = [](const QVariant &a, const QVariant &b) { return arvonTeksti(a) == arvonTeksti(b); };
    QStringList poissa;
    // All the rows are marked in one transaction, committed after the last update, so that an
    // error on the way does not leave half of the run's invoices marked.
    Database db = Database::open(tietokanta);
    {
        platform::dao::WriteTransaction tx(db);
        QList<QVariantList> paivitykset;
        int n = 0;
        for (const Karhurivi &r : rivit) {
            // The hook, when set, gets the row's running number, starting from 1, before that row
            // is read and inside the open transaction.
            ++n;
            if (merkinnanKoeKoukku)
                merkinnanKoeKoukku(n);
            // The id's number value finds the row through its index; the id itself decides.
            const QList<QVariantList> nyt = db.ReadRows(
                QStringLiteral("SELECT [Monesko karhu], Protestoitu, Karhupäivä FROM Reskontra WHERE "
                               "Val(Reskontratunniste) = Val(?) AND Reskontratunniste = ?"),
                {r.tunniste, r.tunniste}, 1);
            // A row deleted since the selection is collected for the message and skipped; the
            // others are still marked.
            if (nyt.isEmpty()) {
                poissa << r.laskunnumero;
                continue;
            }
            // The present values are compared as texts with those read at the selection. A
            // difference is only reported, and the row is marked all the same.
            if (muuttuneet && (!samaTeksti(nyt[0][0], r.moneskoKarhu) || !samaTeksti(nyt[0][2], r.karhupaiva)))
                *muuttuneet << r.laskunnumero;
            // The new mark builds on the values in the ledger now, not on those of the selection:
            // a count read as 1 that has since become 2 is written as 3.
            const Merkinta m = merkinta(nyt[0][0], nyt[0][1], perintakertoja, kasittelypaiva);
            paivitykset << QVariantList{m.karhupaiva, m.moneskoKarhu, m.protestoitu, r.tunniste, r.tunniste};
        }
        // The values are bound in the order date, count, state and then the id twice, as the two
        // halves of the condition need it.
        db.ExecuteEach(QStringLiteral("UPDATE Reskontra SET Karhupäivä = ?, [Monesko karhu] = ?, Protestoitu = ? "
                                      "WHERE Val(Reskontratunniste) = Val(?) AND Reskontratunniste = ?"),
                       paivitykset);
        tx.commit();
    }
    db.Close();
    return poissa;
}

// An empty result means the run stopped on the way, for example at a bad date, a refused claim, a
// missing file name or a print that did not go through. A returned Tulos has merkitty set only
// when the ledger was marked.
std::optional<Tulos> suorita(const Ajo &ajo, Ajotapa tapa, const Valinnalle &valinnalle)
{
    return VareZevYht2::trap({13102, QStringLiteral("frmKarhue1Kirje"), QStringLiteral("cmdKarhua_Click")}, {},
                             std::optional<Tulos>(), [&]() -> std::optional<Tulos> {
        forms::HourGlass osoitin;
        // The selection needs only the processing date; the letters read the company's settings.
        const QString pAsetus = RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")).trimmed();
        const QDate P = KoRsTulosta::reskontranPvm(pAsetus);
        if (!P.isValid())
            throw platform::VbError(platform::err::TypeMismatch,
                                    QStringLiteral("Käsittelypäivä \"%1\" ei ole päivämäärä. Korjaa se reskontran "
                                                   "perustietoihin.")
                                        .arg(pAsetus));
        const QString pTeksti = VareZevYht2::pvmTekstina(P);
        // The query, the choice of letter and the marking all use this N. With N = 1 the limit is
        // 0, so an ordinary invoice gets the last letter at its first reminder.
        const int N = qMax(1, ajo.rajaus.perintakertoja);
        Rajaus rajaus = ajo.rajaus;
        rajaus.perintakertoja = N;

        Kysely kysely;
        // A box without a proper date is the user's to correct, so it is told here and the run
        // ends before the claim is made or the ledger is opened.
        try {
            kysely = valintakysely(rajaus, P);
        } catch (const platform::VbError &e) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(e.description(), forms::vbExclamation);
            return std::nullopt;
        }
        // "&Karhua" claims the ledger before it selects anything; the claim goes when the run does.
        const std::optional<Karhuvaraus> varaus =
            tapa == Ajotapa::Karhua ? Karhuvaraus::varaa(ajo.tietokanta) : std::optional<Karhuvaraus>();
        // varaa has already told the user or asked the question, so no second message is shown.
        if (tapa == Ajotapa::Karhua && !varaus)
            return std::nullopt;
        Tulos tulos;
        tulos.rivit = lueValinta(ajo.tietokanta, kysely);
        // Called before the Hae return, so the caller gets the query and its rows in every mode
        // that reaches the selection.
        if (valinnalle)
            valinnalle(kysely, tulos.rivit);
        if (tapa == Ajotapa::Hae)
            return tulos;
        // A copy, because the texts are switched between the milder and the last letters below.
        KarhueKirje::Kirjeasetukset asetukset = ajo.kirjeet.kirje;
        KarhueKirje::lueYrityksenAsetukset(asetukset, true);
        asetukset.ytunnusTekstina = true;
        asetukset.jatkosivut = false;

        // The letters: the milder ones first, then the last ones.
        if (ajo.kirjeet.tiedosto.trimmed().isEmpty() || ajo.raportti.trimmed().isEmpty()) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(ajo.kirjeet.tiedosto.trimmed().isEmpty()
                              ? QStringLiteral("Syötä eKirjetiedoston polku ja nimi.")
                              : QStringLiteral("Syötä perintätoimistoon siirrettävien tiedostonimi."),
                          forms::vbExclamation);
            return std::nullopt;
        }
        const bool testi = tapa == Ajotapa::SahkopostiTesti;
        std::optional<Karhumeili::Karhuposti> posti;
        // The e-mails attach the PDF letters, so they are prepared only when the output is PDF.
        // Settings that fail the check end the run before any letter is made.
        if (ajo.sahkoposti && ajo.tuloste == Tuloste::Pdf) {
            if (const QString virhe = Karhumeili::tarkista(*ajo.sahkoposti); !virhe.isEmpty()) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(virhe, forms::vbExclamation);
                return std::nullopt;
            }
            posti.emplace(*ajo.sahkoposti, pdfKansio(ajo.pdfKansio), testi);
        }
        const QDate tanaan = VareZevYht2::nykyhetki().date();
        Rekisteri rekisteri;
        eKirje::Tulostevirta virta(asetukset.merkisto);
        virta.otsikkotietue(ajo.kirjeet.palvelu, true);
        Ajosummat &s = tulos.summat;
        bool kirjeetLoppu = false;
        // The same rows are gone through twice, so that the stream holds all the milder letters
        // before the first last one; each pass sets its own texts.
        for (const Kirjelaji laji : {Kirjelaji::Lievempi, Kirjelaji::Viimeinen}) {
            asetukset.tekstit = laji == Kirjelaji::Lievempi ? ajo.lievemmatTekstit : ajo.viimeisetTekstit;
            for (const Karhurivi &r : std::as_const(tulos.rivit)) {
                if (kirjeetLoppu || kirjelaji(r, N) != laji)
                    continue;
                const std::optional<Asiakastiedot> asiakas = rekisteri.hae(r.asiakasnumero);
                if (posti) {
                    // The PDF printer saves the letter under the name the message's attachment names.
                    const QString nimi = pdfNimi(r);
                    // Names are added in the order the letters enter the stream, one for each
                    // letter, and must stay in step with it. With e-mail the shortened name is
                    // used, and two invoices may then end up with the same one; samatNimet looks
                    // for that below.
                    tulos.pdfNimet << Karhumeili::lyhytPdfNimi(nimi);
                    posti->lisaa(viestinMuuttujat(r, asiakas ? *asiakas : rivinAsiakas(r), asetukset,
                                                  asetukset.pankit[0], tanaan),
                                 asiakas ? asiakas->sahkoposti : QString(), nimi);
                } else if (ajo.tuloste == Tuloste::Pdf) {
                    tulos.pdfNimet << pdfNimi(r);
                }
                KarhueKirje::kirjoitaKirje(virta, asetukset, kirje(r, asiakas, laji));
                (laji == Kirjelaji::Lievempi ? s.lievempia : s.viimeisia) += 1;
                (laji == Kirjelaji::Lievempi ? s.lievemmat : s.viimeiset) += r.avoinna;
                // The e-mail test stops after one letter: the first milder one, or the first last
                // one when the selection has no milder ones.
                kirjeetLoppu = testi;
            }
        }
        if (posti) {
            // This must stay ahead of the saving and printing below, because the message says that
            // nothing was printed or sent.
            if (const QStringList samat = posti->samatNimet(); !samat.isEmpty()) {
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Maksumuistutusten pdf-tiedostojen nimet ovat 31 merkin mittaisina samat "
                                             "laskuilla:\n") +
                                  samat.join(u'\n') +
                                  QStringLiteral("\n\nSähköposteja ei voi lähettää oikeille liitteille. Mitään ei "
                                                 "tulostettu eikä lähetetty."),
                              forms::vbExclamation, QStringLiteral("Maksumuistutusten sähköpostitus"));
                return std::nullopt;
            }
        }
        QList<std::pair<Karhurivi, Asiakastiedot>> perittavat;
        // Rows in state "2" got no letter in the passes above; here they are counted and gathered
        // for the report.
        for (const Karhurivi &r : std::as_const(tulos.rivit)) {
            if (tila(r.protestoitu) != u"2")
                continue;
            ++s.perittavia;
            s.perittavat += r.avoinna;
            const std::optional<Asiakastiedot> a = rekisteri.hae(r.asiakasnumero);
            perittavat << std::pair{r, a ? *a : rivinAsiakas(r)};
        }

        // The stream is saved first, since the file's command and both ways of printing work from
        // the file at this path.
        const QString polku = eKirje::virtatiedostonPolku(ajo.kirjeet.tiedosto);
        eKirje::tallennaVirta(polku, virta.tavut(), eKirje::Kansio::Luo, virta.merkisto());
        const QString raportti = eKirje::virtatiedostonPolku(ajo.raportti);
        kirjoitaRaportti(raportti, raportinRivit(pTeksti, s, perittavat));

        // The outputs.
        if (ajo.kirjeet.toimenpide != eKirje::Toimenpide::Suorita || tapa != Ajotapa::Testaa ||
            koeajonKomento(ajo.kirjeet))
            eKirje::tiedostonToimenpide(ajo.kirjeet.toimenpide, ajo.kirjeet.komento, polku);
        VareZevVemu::se_AvaaMuistioon(raportti);
        if (ajo.tuloste == Tuloste::Pdf) {
            // The PDF settings are shared by the program, so the old ones are kept and put back
            // right after the printing, before its result is looked at.
            const printer::PdfSettings vanhat = printer::pdfSettings();
            printer::PdfSettings kansioon;
            kansioon.folder = pdfKansio(ajo.pdfKansio);
            QDir().mkpath(kansioon.folder);
            printer::setPdfSettings(kansioon);
            const bool tulostettu = VareZevVemu::se_TulostaOhjauskoodeillaPdf(polku, ajo.tulostin, tulos.pdfNimet);
            printer::setPdfSettings(vanhat);
            // Without the PDF files there is nothing to attach or accept, so the run ends before
            // the e-mails and the marking question.
            if (!tulostettu)
                return std::nullopt;
        } else if (ajo.tuloste == Tuloste::Paperille) {
            if (!VareZevVemu::se_TulostaOhjauskoodeilla(polku, tapa == Ajotapa::Testaa ? 2 : 0))
                return std::nullopt;
        }
        if (posti) {
            // Whatever becomes of the e-mails, the marking question follows.
            forms::setMousePointer(forms::vbDefault);
            VareZevYht2::trap({13105, QStringLiteral("frmKarhue1Kirje"), QStringLiteral("sahkopostita")}, {},
                              [&] { posti->laheta(QApplication::activeModalWidget()); });
        }
        // Only the Karhua mode goes on to marking; the tests end here with their files written and
        // the ledger rows as they were.
        if (tapa != Ajotapa::Karhua)
            return tulos;

        forms::setMousePointer(forms::vbDefault);
        // The closing question names where the run wrote.
        QString kirjoitettu = QStringLiteral("eKirjetiedosto: ") + polku + u'\n' +
                              QStringLiteral("Perintätoimistolle siirrettävät: ") + raportti + u'\n';
        if (ajo.tuloste == Tuloste::Pdf)
            kirjoitettu += QStringLiteral("Pdf-kirjeet kansiossa: ") + pdfKansio(ajo.pdfKansio) + u'\n';
        // Answering No returns the result unmarked. The files and letters remain, but counts and
        // states are unchanged, so a later run can select the same invoices again.
        if (forms::MsgBox(kirjoitettu + u'\n' + QStringLiteral("Merkitään nämä laskut perityiksi ja siirretään jatkoperintään"),
                          forms::vbYesNo + forms::vbQuestion, QStringLiteral("HYVÄKSYTKÖ PERINTÄKIRJEET")) != forms::vbYes)
            return tulos;
        QStringList muuttuneet;
        const QStringList poissa = merkitseRivit(ajo.tietokanta, tulos.rivit, N, pTeksti, &muuttuneet);
        // Set once merkitseRivit has returned, thus after its commit, even when some of the rows
        // had been deleted meanwhile.
        tulos.merkitty = true;
        if (!poissa.isEmpty())
            forms::MsgBox(QStringLiteral("Nämä laskut oli poistettu reskontrasta ajon aikana, eikä niitä merkitty: ") +
                              poissa.join(QStringLiteral(", ")),
                          forms::vbExclamation);
        if (!muuttuneet.isEmpty())
            forms::MsgBox(QStringLiteral("Näiden laskujen karhupäivä tai karhukerrat muuttuivat ajon aikana; ne "
                                         "merkittiin niiden nykyisten tietojen mukaan: ") +
                              muuttuneet.join(QStringLiteral(", ")),
                          forms::vbExclamation);
        return tulos;
    });
}

}  // namespace Karhue1Kirje
