// The variable expander's own part: control codes, logos, the messages and the output rule of a
// value. Data variables come from the print run (Tulostusajo::muuttuja).
#include "invoice_print/layout_interpreter.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "invoice_print/frmLogo.h"
#include "invoice_print/layout_file.h"
#include "invoice_print/layout_print_services.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"

#include <QRegularExpression>
#include <utility>

namespace LsTulosta {

namespace {

// Ends the print job, throwing it away (killDoc) or letting the finished pages go out (endDoc).
// Errors from the printer are swallowed, because this also runs while another error is on its way
// up and must not take its place.
void lopetaTyo(bool hylkaa)
{
    VareZevYht2::ignoreErrors([hylkaa] {
        if (hylkaa)
            printer::current().killDoc();
        else
            printer::current().endDoc();
    });
    platform::forms::setMousePointer(forms::vbDefault);
}

}  // namespace

// The entry point for one variable word. An error first closes the job, then travels on to trap,
// which reports it under the module and routine names given in m_sovitus.
void Lomaketulkki::TulostaMuuttuja(const QString &teksti)
{
    VareZevYht2::trap({5060, m_sovitus.virheModuuli, m_sovitus.virheRutiini}, {}, [&] {
        try {
            laajennaMuuttuja(teksti);
        } catch (const platform::VbError &) {
            lopetaTyo(false);
            throw;
        } catch (const std::exception &) {
            lopetaTyo(false);
            throw;
        }
    });
}

// Takes the word apart in a fixed order: waiting heading, page break, printer change, font in
// brackets, logo, control code and finally data variable. A data variable named like one of the
// earlier codes would therefore never be reached.
void Lomaketulkki::laajennaMuuttuja(const QString &teksti)
{
    if (reskontranTuloste()) {
        laajennaReskontranMuuttuja(teksti);
        return;
    }
    printer::Printer &p = printer::current();
    // The first character is the prefix: '#' sets the value flush right against x, any other sets
    // it from x onwards.
    const bool oikealle = teksti.startsWith(u'#');
    QString nimi = teksti.mid(1);
    const double x = p.currentX();
    if (odotaOtsaketta(teksti, x))
        return;

    if (nimi == QLatin1String("SIVUNVAIHTO")) {
        p.newPage();
        return;
    }
    const QString iso = nimi.toUpper();
    // Tested before the font brackets, because here the brackets hold a printer name. The code may
    // be in any letter case, while the name is cut from the original text.
    for (const QString &koodi : {QStringLiteral("KIRJOITIN["), QStringLiteral("TULOSTIN[")}) {
        if (iso.startsWith(koodi)) {
            QString laite = nimi.mid(koodi.size());
            const qsizetype loppu = laite.indexOf(u']');
            if (loppu >= 0)
                laite.truncate(loppu);
            // TULOSTIN[name] discards the job begun so far, KIRJOITIN[name] prints it. With empty
            // brackets both print it and go to the first printer.
            vaihdaTulostin(laite.trimmed(), koodi.startsWith(u'T') && !laite.trimmed().isEmpty());
            return;
        }
    }

    QString fonttimaare;
    bool fontilla = false;
    // "@ABC[xyz]" splits into the name ABC and the font definition xyz. Without a closing bracket
    // the rest of the word is the definition.
    const qsizetype hakasulku = nimi.indexOf(u'[');
    if (hakasulku >= 0) {
        fontilla = true;
        fonttimaare = nimi.mid(hakasulku + 1);
        const qsizetype loppu = fonttimaare.indexOf(u']');
        if (loppu >= 0)
            fonttimaare.truncate(loppu);
        nimi.truncate(hakasulku);
    }
    asetaLomakkeenFontti(fonttimaare);

    // Any name beginning with LOGO ends here, so a wrong number draws nothing and brings no
    // message of an unknown code.
    if (nimi.startsWith(QLatin1String("LOGO"))) {
        piirraLogo(nimi);
        return;
    }
    if (ohjauskoodi(nimi))
        return;

    tulostaAjonArvo(teksti, nimi, fonttimaare, fontilla, oikealle, x);
}

// A ledger printout knows only its own variables, logos, "@000" and "@TUHATEROTIN".
void Lomaketulkki::laajennaReskontranMuuttuja(const QString &teksti)
{
    const bool oikealle = teksti.startsWith(u'#');
    const double x = printer::current().currentX();
    if (odotaOtsaketta(teksti, x))
        return;
    QString nimi = teksti.mid(1);
    QString fonttimaare;
    const qsizetype alku = nimi.indexOf(u'[');
    // Stricter than laajennaMuuttuja: a bracket that is never closed stays part of the name.
    const bool fontilla = alku >= 0 && nimi.indexOf(u']', alku) > alku;
    if (fontilla) {
        fonttimaare = nimi.mid(alku + 1);
        fonttimaare.truncate(fonttimaare.indexOf(u']'));
        nimi.truncate(alku);
    }
    asetaLomakkeenFontti(fonttimaare);
    if (nimi.startsWith(QLatin1String("LOGO"))) {
        piirraLogo(nimi);
        // Done here because a logo never reaches tulostaArvo, which puts the basic font back after
        // a value.
        asetaLomakkeenPerusfontti();
        return;
    }
    if (nimi == QLatin1String("000")) {
        m_tila.EiRivinvaihtoa = true;
        return;
    }
    if (nimi == QLatin1String("TUHATEROTIN")) {
        m_tila.Tuhaterotin = true;
        asetaLomakkeenPerusfontti();
        return;
    }
    tulostaAjonArvo(teksti, nimi, fonttimaare, fontilla, oikealle, x);
}

// Fetches the value from the print run and acts on its kind. A heading left waiting by
// odotaOtsaketta is settled here, so it outlasts any control codes and logos between it and the
// next data variable.
void Lomaketulkki::tulostaAjonArvo(const QString &teksti, const QString &nimi, const QString &fonttimaare,
                                   bool fontilla, bool oikealle, double x)
{
    const Muuttujanarvo arvo = m_ajo.muuttuja(nimi);
    if (m_otsake) {
        tulostaOdottavaOtsake(arvo);
        // Printing the heading ends in the basic font, so the word's own font has to be set again.
        asetaLomakkeenFontti(fonttimaare);
    }
    switch (arvo.laji) {
    case Muuttujanarvo::Laji::Tyhja:
        // A value of this kind throws away the whole job, not just this field.
        lopetaTyo(true);
        return;
    case Muuttujanarvo::Laji::Tuntematon:
        tuntematonKoodi(teksti);
        return;
    case Muuttujanarvo::Laji::Tulostettu:
        return;
    case Muuttujanarvo::Laji::Teksti:
        // Back to the x the word started from, in case fetching the value moved the position.
        printer::current().setCurrentX(x);
        tulostaArvo(arvo, nimi, fonttimaare, fontilla, oikealle, x);
        return;
    }
}

// Returns true when the name was a control code and is dealt with; false sends it on to the data
// variables. The switches live in m_tila and so stay in force for the words that follow.
bool Lomaketulkki::ohjauskoodi(const QString &nimi)
{
    printer::Printer &p = printer::current();
    // These switches are texts: empty means the effect is on, "2" means it is off.
    auto vaihda = [](QString &lippu) { lippu = lippu.isEmpty() ? QStringLiteral("2") : QString(); };

    if (nimi == QLatin1String("000")) {
        m_tila.EiRivinvaihtoa = true;
    } else if (nimi == QLatin1String("EANPAALLE") || nimi == QStringLiteral("EANPÄÄLLE")) {
        m_tila.EanRiveille = true;
        // The print run is told as well, so that its setting and m_tila agree.
        m_ajo.eanRiveille(true);
    } else if (nimi == QLatin1String("TUHATEROTIN")) {
        m_tila.Tuhaterotin = true;
    } else if (nimi == QLatin1String("EANPOIS")) {
        m_tila.EanRiveille = false;
        m_ajo.eanRiveille(false);
    } else if (nimi == QLatin1String("NOSTA") || nimi == QLatin1String("10")) {
        // y grows downwards, so subtracting moves up: with a "dq" height of 0.4 the move is 0.88.
        p.setCurrentY(p.currentY() - 2 * 1.1 * dqKorkeus());
    } else if (nimi == QLatin1String("9999")) {
        // The two steps together lift the position by 1.8 "dq" heights.
        p.setCurrentY(p.currentY() - 0.6 * dqKorkeus());
        p.setCurrentY(p.currentY() - 1.2 * dqKorkeus());
    } else if (nimi == QLatin1String("BOLDON")) {
        m_tila.LihavointiPois.clear();
    } else if (nimi == QLatin1String("BOLDOFF")) {
        m_tila.LihavointiPois = QStringLiteral("2");
    } else if (nimi == QLatin1String("BOLD") || nimi == QLatin1String("11")) {
        vaihda(m_tila.LihavointiPois);
    } else if (nimi == QStringLiteral("VÄLISTYSON")) {
        m_tila.ValistysPois.clear();
    } else if (nimi == QStringLiteral("VÄLISTYSOFF")) {
        m_tila.ValistysPois = QStringLiteral("2");
    } else if (nimi == QStringLiteral("VÄLISTYS") || nimi == QLatin1String("12")) {
        vaihda(m_tila.ValistysPois);
    } else {
        // NOSTA1 … NOSTA20 up, NOSTA-n down; LASKE1 … LASKE20 down, LASKE-n up (millimetres).
        static const QRegularExpression siirto(QStringLiteral("^(NOSTA|LASKE)(-?)([1-9]|1[0-9]|20)$"));
        const QRegularExpressionMatch m = siirto.match(nimi);
        // The pattern covers the whole name, so NOSTA0, NOSTA05 and NOSTA21 do not match and are
        // looked up as data variables.
        if (!m.hasMatch())
            return false;
        // Millimetres to centimetres, then a sign for each reason to go up. NOSTA5 gives -0.5,
        // NOSTA-5 turns twice to +0.5, LASKE5 stays +0.5 and LASKE-5 gives -0.5.
        double cm = m.captured(3).toInt() / 10.0;
        if (m.captured(1) == QLatin1String("NOSTA"))
            cm = -cm;
        if (!m.captured(2).isEmpty())
            cm = -cm;
        p.setCurrentY(p.currentY() + cm);
    }
    return true;
}

// "@?Total" prints nothing yet: "Total" is kept with its x until it is known whether the next
// value has text. A second such word replaces the first.
bool Lomaketulkki::odotaOtsaketta(const QString &teksti, double x)
{
    if (teksti.mid(1, 1) != QLatin1String("?"))
        return false;
    m_otsake = OdottavaOtsake{teksti.mid(2), x};
    return true;
}

void Lomaketulkki::tulostaOdottavaOtsake(const Muuttujanarvo &arvo)
{
    // Needs a waiting heading. It is taken and cleared in one step, so a heading dropped for an
    // empty value cannot turn up before a later one.
    const OdottavaOtsake otsake = *std::exchange(m_otsake, std::nullopt);
    if (arvo.laji != Muuttujanarvo::Laji::Teksti || arvo.teksti.trimmed().isEmpty())
        return;
    printer::Printer &p = printer::current();
    const double x = p.currentX();
    const double y = p.currentY();
    asetaLomakkeenPerusfontti();
    p.setCurrentX(otsake.x);
    // On the user's own form the heading gets an empty switch, the same as bold not being turned
    // off.
    tulostaLomakkeenVakioteksti(otsake.teksti, omaLomake() ? QString() : m_tila.LihavointiPois);
    asetaLomakkeenPerusfontti();
    // The value that follows must print where it would have without the heading.
    p.setCurrentX(x);
    p.setCurrentY(y);
}

void Lomaketulkki::vaihdaTulostin(const QString &nimi, bool hylkaaTyo)
{
    // An empty name means the first printer for the comparison, but the selection below still gets
    // the name as given.
    const QString kohde = nimi.isEmpty() ? ensimmaisenTulostimenNimi() : nimi;
    printer::Printer &p = printer::current();
    // Already on the right printer: the job stays open and no page is cut off.
    if (p.deviceName().compare(kohde, Qt::CaseInsensitive) == 0)
        return;
    if (hylkaaTyo)
        p.killDoc();
    else
        p.endDoc();
    valitseLomakkeenTulostin(nimi);
}

void Lomaketulkki::piirraLogo(const QString &nimi)
{
    // The last character is the number: "LOGO3" draws index 2. A name without a digit at the end
    // gives 0 and draws nothing.
    const int n = nimi.right(1).toInt();
    if (n < 1 || n > 4)
        return;
    printer::Printer &p = printer::current();
    const double x = p.currentX();
    const double y = p.currentY();
    se_TulostaLogo(n - 1);
    p.setCurrentX(x);
    p.setCurrentY(y);
}

void Lomaketulkki::tulostaArvo(const Muuttujanarvo &arvo, const QString &nimi, const QString &fonttimaare,
                               bool fontilla, bool oikealle, double x)
{
    printer::Printer &p = printer::current();
    // The order decides which setting wins: heading size and bold come first, the font in the
    // word's own brackets last.
    if (arvo.otsikkokoko) {
        p.setFontSize(14);
        p.setFontBold(true);
    }
    if (arvo.lihava || nimi.startsWith(QLatin1String("LASKUTTAJAN")))
        p.setFontBold(true);
    if (fontilla)
        asetaLomakkeenFontti(fonttimaare);

    // Lines of one value go below each other from the same x, empty ones keeping their height. The
    // position then returns to the first line, so that the rest of the layout row stays level.
    // Right alignment applies only to single-line values.
    if (arvo.teksti.contains(QLatin1String("\r\n"))) {
        const double y = p.currentY();
        for (const QString &osa : arvo.teksti.split(QStringLiteral("\r\n"))) {
            p.setCurrentX(x);
            if (!osa.isEmpty())
                p.print(osa, true);
            p.setCurrentY(p.currentY() + p.textHeight(QStringLiteral("dq")));
        }
        p.setCurrentX(x);
        p.setCurrentY(y);
    } else {
        QString teksti = arvo.teksti;
        // Trailing spaces would push a right-aligned value away from its edge; leading ones are
        // kept.
        qsizetype loppu = teksti.size();
        while (loppu > 0 && teksti.at(loppu - 1) == u' ')
            --loppu;
        teksti.truncate(loppu);
        // The value ends at x: with x 10 and a width of 2.3 it starts at 7.7.
        if (oikealle)
            p.setCurrentX(x - p.textWidth(teksti));
        if (!teksti.isEmpty())
            p.print(teksti, true);
        if (nimi == QStringLiteral("YLÄOSANTEKSTI1") || nimi == QStringLiteral("YLÄOSANTEKSTI2")) {
            // The next line clears the larger text.
            const double suuri = p.textHeight(QStringLiteral("dq"));
            asetaLomakkeenPerusfontti();
            // Moves down by the difference of the two heights, so the larger one must be measured
            // before the basic font is set: 0.8 against 0.4 gives 0.4.
            p.setCurrentY(p.currentY() + suuri - p.textHeight(QStringLiteral("dq")));
        }
    }
    asetaLomakkeenPerusfontti();
}

// Only tells the user; the print goes on after the message. The file to correct is named by what
// is known, and the user's own form takes precedence even on a ledger printout.
void Lomaketulkki::tuntematonKoodi(const QString &sana)
{
    QString viesti;
    if (!m_sovitus.omalomake.isEmpty()) {
        viesti = QStringLiteral("Lomakesovituksessa '") + m_sovitus.omalomake + QStringLiteral("' on tuntematon koodaus '")
                 + sana + QStringLiteral("'.") + QStringLiteral("Tarkista, onko kyseinen lomakesovitus tarkoitettu ")
                 + QStringLiteral("laskuntulostukseen ja tarvittaessa korjaa se.");
    } else if (reskontranTuloste()) {
        viesti = QStringLiteral("Lomakesovituksessa tuntematon koodaus '") + sana + QStringLiteral("'.") +
                 QStringLiteral("Korjaa tiedosto ") + m_sovitus.polku;
    } else {
        viesti = QStringLiteral("Lomakesovituksessa tuntematon koodaus '") + sana + QStringLiteral("'.");
        if (!m_sovitus.sovitusasetus.isEmpty())
            viesti += QStringLiteral("Korjaa tiedosto '") + m_sovitus.sovitusasetus + QStringLiteral("'");
    }
    // The pointer in use is kept and put back, since the printing continues after the box.
    const int osoitin = platform::forms::mousePointer();
    platform::forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(viesti, forms::vbOKOnly, QString());
    platform::forms::setMousePointer(osoitin);
}

void Lomaketulkki::tabIlmoitus()
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    LsTulosta::tabIlmoitus(m_sovitus.polku, m_rivinumero);
}

// Gives a warning and leaves the file untouched.
void tabIlmoitus(const QString &lomakesovitus, int rivinumero)
{
    const int osoitin = platform::forms::mousePointer();
    platform::forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Lomakesovituksessa ") + lomakesovitus + QStringLiteral(" rivillä ")
                      + QString::number(rivinumero)
                      + QStringLiteral(" on TAB-merkki. Asettelu ei tule siistiksi. Käytä TABin sijaan välilyöntejä."),
                  forms::vbOKOnly, QString());
    platform::forms::setMousePointer(osoitin);
}

}  // namespace LsTulosta
