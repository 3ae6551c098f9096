/*
 * Prints cards from a text layout in which "@name" marks are replaced by fields of the current
 * row. tulosta runs tulostaKortit, which asks its questions, settles the printer, splits the
 * layout into lines and walks the rows. For each line korvaaMuuttujat finds the marks and gets
 * their values through fm_muuttuja, which shares one flag over the whole run so that a failure is
 * reported once. The sheet setting decides when a page or a job ends, and two guard objects bring
 * back the previous printer and job title on leaving.
 */
#include "reports/card_printer.h"

#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "platform/dao/JetFunctions.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/printers.h"
#include "report_engine/print_start.h"

#include <QStringList>
#include <exception>

namespace Omalomake {

namespace {

const QString kModuuli = QStringLiteral("frmOmalomake");
const QString kVirhe = QStringLiteral("##virhe##");

QString muuttujanArvo(const platform::dao::Recordset &rivi, const QString &muuttuja, bool kaksiDesimaalia)
{
    // "hinta{0.00}" splits into the field name hinta and the format 0.00; without a closing brace
    // the rest of the text is the format. A name that matches no field leaves the value empty and
    // throws nothing.
    const qsizetype aalto = muuttuja.indexOf(u'{');
    const QString avain = aalto < 0 ? muuttuja : muuttuja.left(aalto);
    QString muoto;
    if (aalto >= 0) {
        const qsizetype loppu = muuttuja.indexOf(u'}', aalto + 1);
        muoto = loppu < 0 ? muuttuja.mid(aalto + 1) : muuttuja.mid(aalto + 1, loppu - aalto - 1);
    }
    QString arvo;
    for (int i = 0; i < rivi.Fields.Count(); ++i) {
        const platform::dao::FieldRef kentta = rivi.Fields[i];
        if (kentta.Name().compare(avain, Qt::CaseInsensitive) != 0)
            continue;
        const QVariant v = kentta.Value();
        if (kaksiDesimaalia && kentta.Type() == platform::dao::dbDouble && !VareZevYht2::onNull(v))
            arvo = VareZevYht2::fe_RahaTekstiksi(v.toDouble());
        else
            arvo = VareZevYht2::arvonTeksti(v);
        break;
    }
    if (muoto.isEmpty())
        return arvo;
    // A variable name ends at the first blank, so a format writes its blanks as "*".
    muoto.replace(u'*', u' ');
    return VareZevYht2::arvonTeksti(platform::dao::jet::detail::formatValue(arvo, muoto));
}

// The printer chosen by name for this print; the one current before it comes back when the print
// ends, however it ends.
class NimettyTulostin {
public:
    explicit NimettyTulostin(const QString &nimi) : m_kaytossa(!nimi.isEmpty())
    {
        if (!m_kaytossa)
            return;
        m_edellinen = printer::current().deviceName();
        VareZevYhteinen::se_ValitseTulostin(nimi);
    }
    ~NimettyTulostin()
    {
        if (!m_kaytossa)
            return;
        // Switching printers would print a job left open by a failure: it is dropped first.
        if (std::uncaught_exceptions() > 0)
            printer::current().killDoc();
        // A destructor must not throw, least of all while another exception unwinds, so a failed
        // return is ignored.
        VareZevYht2::ignoreErrors([&] { printer::selectPrinter(m_edellinen); });
    }
    NimettyTulostin(const NimettyTulostin &) = delete;
    NimettyTulostin &operator=(const NimettyTulostin &) = delete;

private:
    bool m_kaytossa;
    QString m_edellinen;
};

bool asennettu(const QString &nimi)
{
    for (const QString &t : printer::printerNames())
        if (t.compare(nimi, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void asetaFontti(const Asetukset &a)
{
    printer::Printer &p = printer::current();
    p.setFontName(a.tasavalinen ? QStringLiteral("Courier New") : QStringLiteral("Times New Roman"));
    p.setFontSize(a.fonttikoko);
}

// Yes, No or Cancel for the card: its number, the first field's value, and every field a line.
int kysyKortti(const platform::dao::Recordset &rivi, int kortti, int yhteensa)
{
    QString teksti;
    for (int i = 0; i < rivi.Fields.Count(); ++i)
        teksti += rivi.Fields[i].Name() + QStringLiteral(": ") + VareZevYht2::arvonTeksti(rivi.Fields[i].Value())
                  + u'\n';
    const QString eka = rivi.Fields.Count() > 0 ? VareZevYht2::arvonTeksti(rivi.Fields[0].Value()) : QString();
    return platform::forms::MsgBox(teksti, platform::forms::vbYesNoCancel,
                                   QStringLiteral("Tulostetaan %1/%2: ").arg(kortti).arg(yhteensa) + eka);
}

// While cards print as jobs of their own, each job's document name (the PDF printer's file name)
// carries the card's number, so that no card's file replaces another's.
class KortinTyonNimi {
public:
    KortinTyonNimi() : m_vanha(printer::applicationTitle()) {}
    ~KortinTyonNimi() { printer::setApplicationTitle(m_vanha); }
    // Built from the saved title each time, so the numbers do not pile up: "X kortti 1" is
    // followed by "X kortti 2".
    void aseta(int kortti) const { printer::setApplicationTitle(QStringLiteral("%1 kortti %2").arg(m_vanha).arg(kortti)); }
    KortinTyonNimi(const KortinTyonNimi &) = delete;
    KortinTyonNimi &operator=(const KortinTyonNimi &) = delete;

private:
    QString m_vanha;
};

QStringList lomakkeenRivit(const QString &lomake)
{
    // A layout of a, CR LF, b, LF, c is first cut at the CR; the line feed left at the start of
    // the second piece goes, and the later cut at LF gives a, b and c.
    QStringList rivit = lomake.split(u'\r');
    for (QString &r : rivit)
        if (r.startsWith(u'\n'))
            r.remove(0, 1);
    // A layout typed in the box holds line feeds alone.
    QStringList tulos;
    for (const QString &r : rivit)
        tulos << r.split(u'\n');
    return tulos;
}

void tulostaKortti(const QStringList &rivit, const Asetukset &a, const std::function<QString(const QString &)> *arvo)
{
    printer::Printer &p = printer::current();
    for (const QString &rivi : rivit) {
        // Without a value function the line prints as written, variable marks included; the
        // Sovitus print uses this.
        const QString teksti = arvo ? korvaaMuuttujat(rivi, a.tasavalinen, *arvo) : rivi;
        p.setCurrentX(a.vasenMarginaali);
        p.printNoNewline(teksti);
        // The step is measured from a fixed text, so an empty line moves down as far as a full
        // one.
        p.setCurrentY(p.currentY() + 1.2 * p.textHeight(QStringLiteral("dq")));
    }
}

}  // namespace

int fe_montakomerkkia(const QString &teksti, const QString &erotin)
{
    // An empty separator would be found at the same place again and again, and the loop would not
    // end.
    if (erotin.isEmpty())
        return 0;
    int maara = 0;
    for (qsizetype i = teksti.indexOf(erotin); i >= 0; i = teksti.indexOf(erotin, i + erotin.size()))
        ++maara;
    return maara;
}

QString fm_muuttuja(const platform::dao::Recordset &rivi, const QString &muuttuja, bool kaksiDesimaalia,
                    bool &ilmoitettu)
{
    bool luettu = false;
    const auto lue = [&] {
        QString v = muuttujanArvo(rivi, muuttuja, kaksiDesimaalia);
        luettu = true;
        return v;
    };
    // Only the first failure of a run is reported; after it ilmoitettu makes later ones silent.
    // The fallback is an empty text, which a field may hold too, so luettu tells a failed read
    // from an empty value.
    const QString arvo = ilmoitettu ? VareZevYht2::ignoreErrors(QString(), lue)
                                    : VareZevYht2::trap({0, kModuuli, QStringLiteral("fm_muuttuja")}, {}, QString(), lue);
    if (luettu)
        return arvo;
    ilmoitettu = true;
    return kVirhe;
}

QString korvaaMuuttujat(const QString &rivi, bool tasavalinen, const std::function<QString(const QString &)> &arvo)
{
    QString tulos = rivi;
    const qsizetype pituus = rivi.size();
    // Goes from right to left, so a replacement does not shift the marks still to come, whose
    // positions are taken from rivi.
    for (qsizetype i = pituus - 1; i >= 0; --i) {
        if (rivi.at(i) != u'@')
            continue;
        const qsizetype nimiAlkaa = i + 1;
        qsizetype nimiLoppuu = rivi.indexOf(u' ', nimiAlkaa);
        if (nimiLoppuu < 0)
            nimiLoppuu = pituus;
        const QString nimi = rivi.mid(nimiAlkaa, nimiLoppuu - nimiAlkaa);
        const QString v = arvo(QString(nimi).replace(u'*', u' '));
        if (!tasavalinen) {
            tulos = tulos.left(i) + v + tulos.mid(nimiLoppuu);
            continue;
        }
        qsizetype seuraava = nimiLoppuu;
        while (seuraava < pituus && rivi.at(seuraava) == u' ')
            ++seuraava;
        if (seuraava >= pituus) {
            tulos = tulos.left(i) + v;
            continue;
        }
        // The value fills the columns up to two before the next text; a "*" stands just before it.
        const qsizetype tila = seuraava - i - 1;
        // In "@nimi     Puh" the mark is at 0 and Puh at 10, so tila is 9: Matti is padded to 9
        // characters, a longer value is cut to 9, "*" takes column 9 and Puh stays at 10.
        tulos = tulos.left(i) + v.left(tila).leftJustified(tila, u' ') + u'*' + tulos.mid(seuraava);
    }
    return tulos;
}

namespace {

void tulostaKortit(platform::dao::Recordset &rivit, const QByteArray &kirjanmerkki, Tapa tapa, const Asetukset &a)
{
    using namespace platform::forms;
    const bool omatTyot = a.arkit == Arkit::OmanaTyona;
    if (tapa == Kaikki) {
        const int maara = rivit.RecordCount();
        if (maara > 10
            && MsgBox(QStringLiteral("Tulostetaan yhteensä %1 korttia").arg(maara), vbYesNo + vbQuestion,
                      QStringLiteral("TULOSTETAAN KAIKKI"))
                   == vbNo)
            return;
    }
    if (a.tulostin.isEmpty()) {
        if (!VareZevYht2::fe_AloitaTulostus())
            return;
    } else if (!asennettu(a.tulostin)) {
        MsgBox(QStringLiteral("Tulostinta \"") + a.tulostin
                   + QStringLiteral("\" ei löydy. Valitse toinen tulostin tai oletustulostin."),
               vbOKOnly + vbExclamation);
        return;
    }
    const NimettyTulostin nimetty(a.tulostin);
    // Taken after nimetty has switched printers, otherwise p would be the previous one.
    printer::Printer &p = printer::current();
    if (!omatTyot)
        asetaFontti(a);

    const QStringList lomake = lomakkeenRivit(a.lomake);
    bool ilmoitettu = false;
    const std::function<QString(const QString &)> arvo = [&](const QString &muuttuja) {
        return fm_muuttuja(rivit, muuttuja, a.kaksiDesimaalia, ilmoitettu);
    };

    if (tapa == Sovitus) {
        tulostaKortti(lomake, a, nullptr);
        p.endDoc();
        return;
    }
    int yhteensa = 1;
    if (tapa == Yhdelle) {
        rivit.setBookmark(kirjanmerkki);
    } else {
        // MoveLast is not valid on an empty DAO recordset, so the count is checked first; after it
        // RecordCount covers the whole set.
        if (rivit.RecordCount() == 0) {
            p.endDoc();
            return;
        }
        rivit.MoveLast();
        rivit.MoveFirst();
        yhteensa = rivit.RecordCount();
    }

    const KortinTyonNimi tyonNimi;
    double korkeus = 0;
    int kortti = 0;
    bool uusiSivu = false;  // asked for after a card, made when another card comes
    for (; !rivit.Eof(); rivit.MoveNext()) {
        if (omatTyot) {
            ++kortti;
            const int vastaus = kysyKortti(rivit, kortti, yhteensa);
            if (vastaus == vbCancel)
                return;
            if (vastaus == vbNo)
                continue;
            asetaFontti(a);
            tyonNimi.aseta(kortti);
        }
        if (uusiSivu) {
            p.newPage();
            uusiSivu = false;
        }
        tulostaKortti(lomake, a, &arvo);
        // Checked after the card is printed, so a test run ends with the card that leaves the
        // printer on page 2 or later.
        if (tapa == Yhdelle || (tapa == Testi && p.page() > 1))
            break;
        // The first card starts at the top of the page, so the Y it ends at is the height of a
        // card; the same layout makes the others equally high.
        if (korkeus == 0)
            korkeus = p.currentY();
        switch (a.arkit) {
        case Arkit::YksiPerArkki:
            uusiSivu = true;
            break;
        case Arkit::OmanaTyona:
            p.endDoc();
            break;
        case Arkit::MontaArkille:
            // With cards 90 high on a page of 280, the third ends at 270, and 270 + 90 exceeds
            // 280, so the fourth gets a new page.
            uusiSivu = p.currentY() + korkeus > p.scaleHeight();
            break;
        case Arkit::Tayteen:
            break;
        }
    }
    // A card printed alone as its own job ends here too.
    p.endDoc();
}

}  // namespace

// With a named printer, unwinding through NimettyTulostin has already dropped the job and gone
// back to the old printer; killDoc here serves a run without a name.
void tulosta(platform::dao::Recordset &rivit, const QByteArray &kirjanmerkki, Tapa tapa, const Asetukset &a)
{
    try {
        tulostaKortit(rivit, kirjanmerkki, tapa, a);
    } catch (...) {
        // The caller reports the failure; the job half printed is dropped first.
        printer::current().killDoc();
        throw;
    }
}

}  // namespace Omalomake
