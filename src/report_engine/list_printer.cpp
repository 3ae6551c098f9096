/*
 * Prints a recordset as a table on the current printer: title block, column heads, rows, sums, and
 * a footer on each page. LuetteloPaperille drives the job and calls the heading again after every
 * page change. The functions share the printer's cursor, font and scale, so the order of the calls
 * decides where things land. Each cell passes through sijoitaJaTulosta to a cell printer that
 * asetaSolutulostin can replace. A failing cell ends the job, is reported once and leaves the
 * loops as SoluEpaonnistui.
 */
#include "report_engine/list_printer.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "company/ledger_settings.h"
#include "platform/core/VbError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "report_engine/print_start.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QWidget>

namespace KoRsTulosta {

namespace {

const QString kModuuli = QStringLiteral("KoRsTulosta");
// Centimetres kept free at the foot of the page. On a scale height of 29.7 the footer's line falls
// at 27.2.
constexpr double kAlaMarginaali = 2.5;

// Holds the replacement cell printer for the whole process. It starts out empty, which means the
// built-in printing.
Solutulostin &solutulostin()
{
    static Solutulostin t;
    return t;
}

// A cell printer's failure, already reported: the list ends there.
struct SoluEpaonnistui {};

// Measured with the font in force at the moment of the call, so row steps and page limits change
// if the font size is not put back.
double th() { return printer::current().textHeight(QStringLiteral("dq")); }

// A top-level window or a child window of the main window by its name.
QWidget *ikkuna(const QString &nimi)
{
    for (QWidget *w : QApplication::allWidgets()) {
        // An inner control may bear the same name, so only a window of its own or the content of
        // an MDI child window is accepted.
        if (w->objectName() == nimi && (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget())))
            return w;
    }
    return nullptr;
}

// A window that does not exist gives an empty title.
QString ikkunanOtsikko(const QString &nimi)
{
    QWidget *w = ikkuna(nimi);
    return w ? w->windowTitle() : QString();
}

// The value as the printer prints it: texts as they are, numbers with the decimal comma and a
// blank before a number that is not negative.
QString tulostettava(const QVariant &arvo)
{
    switch (arvo.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = arvo.toDouble();
        // The blank takes the place of the minus sign: 5 prints as " 5" and -5 as "-5".
        return (x >= 0 ? QStringLiteral(" ") : QString()) + VareZevYht2::lukuTekstina(x);
    }
    case QMetaType::QString:
        return arvo.toString();
    default:
        return VareZevYht2::arvonTeksti(arvo);
    }
}

// The cell printers' error handling: end the job, default pointer, report.
template <class F>
bool solunVirheet(const QVariant &arvo, double leveys, const QString &rutiini, F &&body)
{
    // A null value is written as empty text in the error report.
    const QString teksti = VareZevYht2::onNull(arvo) ? QString() : arvo.toString();
    VareZevYht2::Paikka paikka(0, kModuuli + u':' + rutiini,
                               QStringLiteral("arvo=") + teksti + QStringLiteral(",leveys=") + QString::number(leveys));
    bool onnistui = false;
    VareZevYht2::trap(paikka, {}, [&] {
        try {
            body();
            // Set only after the body has run through, so a false result after trap means that the
            // cell failed.
            onnistui = true;
        } catch (...) {
            // Ending the job may fail too; that second error is ignored so that the first one is
            // the one reported.
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
    return onnistui;
}

// Drops characters from the end until the text fits. At a width of 2 cm a text of 2.3 cm with
// characters of 0.2 cm loses two and ends at 1.9. The value is replaced only when it was cut, and
// it becomes empty if not even one character fits.
void mahduta(QVariant &arvo, double leveys)
{
    printer::Printer &p = printer::current();
    QString teksti = arvo.toString();
    if (p.textWidth(teksti) > leveys) {
        while (!teksti.isEmpty() && p.textWidth(teksti) > leveys)
            teksti.chop(1);
        arvo = teksti;
    }
}

// A replacement cell printer gets every value, whatever the width; the built-in way prints nothing
// for a null value or a width of zero or less. A failure becomes SoluEpaonnistui, so that no
// further cells are sent to a job already ended.
void tulostaSolu(QVariant &arvo, double leveys)
{
    if (!solunVirheet(arvo, leveys, QStringLiteral("TulostaSaraanMahtuen"), [&] {
            if (solutulostin()) {
                solutulostin()(arvo, leveys);
                return;
            }
            if (leveys <= 0 || VareZevYht2::onNull(arvo))
                return;
            mahduta(arvo, leveys);
            printer::current().print(arvo.toString(), true);
        }))
        throw SoluEpaonnistui{};
}

// The lists may be shorter than the field count: a missing width counts as 0 and a missing flag as
// false.
double leveys(const QList<double> &l, int i) { return i < l.size() ? l.at(i) : 0.0; }
bool lippu(const QList<bool> &l, int i) { return i < l.size() && l.at(i); }

// Places the text like a cell (right-aligned when asked and it fits) and prints it.
void sijoitaJaTulosta(const QString &teksti, double x, double w, bool oikealle)
{
    printer::Printer &p = printer::current();
    const double tw = p.textWidth(teksti);
    // With x = 5, a width of 3 and a text 1 wide, right alignment starts at 7. A text wider than
    // the column starts at the left edge, and the built-in printer then cuts its end.
    p.setCurrentX(oikealle && tw <= w ? x - tw + w : x);
    QVariant arvo = teksti;
    tulostaSolu(arvo, w);
}

// Tells which sums stay blank on paper: all of them for "as.kaikki", and those of field indexes 6
// and 10, counted from 0, for the two other kinds.
bool summaTyhjana(const QString &laji, int i)
{
    if (laji == QStringLiteral("as.kaikki"))
        return true;
    return (laji == QStringLiteral("myöhäiset") || laji == QStringLiteral("mymaasjakso")) && (i == 6 || i == 10);
}

}  // namespace

// Applies to the lists printed from now on; an empty function brings the built-in printing back.
void asetaSolutulostin(Solutulostin tulostin) { solutulostin() = std::move(tulostin); }

// Some kinds have a fixed title, others borrow it from a window found by name, or from a text box
// in it. If that window does not exist the title is empty, as it is for an unknown kind.
QString fe_LuettelonOtsikko(const QString &laji)
{
    if (laji == QStringLiteral("kaikki"))
        return QStringLiteral("Reskontratapahtumien luettelo");
    if (laji == QStringLiteral("avoimet"))
        return QStringLiteral("Avoimet laskut ") + RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"));
    if (laji == QStringLiteral("avoimet-per-pvm"))
        return ikkunanOtsikko(QStringLiteral("frmAvoimetPerPvm"));
    if (laji == QStringLiteral("erääntyneet"))
        return QStringLiteral("Erääntyneet laskut");
    if (laji == QStringLiteral("suoritukset"))
        return ikkunanOtsikko(QStringLiteral("frmSuoritukset"));
    if (laji == QStringLiteral("myöhäiset")) {
        QWidget *jakso = ikkuna(QStringLiteral("frmJakso"));
        auto *otsikko = jakso ? jakso->findChild<QLineEdit *>(QStringLiteral("txtOtsikko")) : nullptr;
        return otsikko ? otsikko->text() : QString();
    }
    if (laji == QStringLiteral("as.kaikki"))
        return ikkunanOtsikko(QStringLiteral("frmAsKaikki"));
    if (laji == QStringLiteral("as.avoimet"))
        return ikkunanOtsikko(QStringLiteral("frmAsAvoimet"));
    if (laji == QStringLiteral("mymaasjakso"))
        return ikkunanOtsikko(QStringLiteral("frmMyMaAsJakso"));
    if (laji == QStringLiteral("osoitteet"))
        return QStringLiteral("Osoiteluettelo");
    if (laji == QStringLiteral("hinnasto"))
        return QStringLiteral("Hinnasto");
    if (laji == QStringLiteral("as.myyntitilasto"))
        return QStringLiteral("Asiakaskohtainen myyntitilasto");
    if (laji == QStringLiteral("tuot.myyntitilasto"))
        return QStringLiteral("Tuotekohtainen myyntitilasto");
    if (laji == QStringLiteral("KTLlöytymättömät"))
        return QStringLiteral("Reskontraan kirjaamattomat, syy: suoritusta vastaavaa laskua ei löydy reskontrasta");
    if (laji == QStringLiteral("KTLtuplat"))
        return QStringLiteral("Reskontraan kirjaamattomat, syy: sama viite esiintyi useammin kuin kerran");
    return QString();
}

namespace {

// Holds the same kinds as fe_LuettelonOtsikko. A new kind must be added in both places, or its
// title is not printed.
bool onLaji(const QString &laji)
{
    static const QStringList lajit = {
        QStringLiteral("kaikki"),           QStringLiteral("avoimet"),           QStringLiteral("avoimet-per-pvm"),
        QStringLiteral("erääntyneet"),      QStringLiteral("suoritukset"),       QStringLiteral("myöhäiset"),
        QStringLiteral("as.kaikki"),        QStringLiteral("as.avoimet"),        QStringLiteral("mymaasjakso"),
        QStringLiteral("osoitteet"),        QStringLiteral("hinnasto"),          QStringLiteral("as.myyntitilasto"),
        QStringLiteral("tuot.myyntitilasto"), QStringLiteral("KTLlöytymättömät"), QStringLiteral("KTLtuplat")};
    return lajit.contains(laji);
}

}  // namespace

// Runs at the start of the list and after each page change. It leaves the cursor below the second
// line, where the next row begins.
void LuettelonOtsikkoPaperille(const QString &laji, const platform::dao::Recordset &rs, const QStringList &otsikot,
                               const QList<double> &leveydet, double vali, double rivikerroin, double vasen,
                               const QList<bool> &oikealle)
{
    Q_UNUSED(rivikerroin);
    printer::Printer &p = printer::current();
    // Kept because the title changes both; the rows that follow need the earlier font for their
    // look and their height.
    const double koko = p.fontSize();
    const bool lihava = p.fontBold();
    p.setCurrentY(1.0);
    p.setCurrentX(vasen);
    p.setFontBold(true);
    p.setFontSize(14);
    if (onLaji(laji))
        p.print(fe_LuettelonOtsikko(laji));
    p.setFontSize(koko);
    p.setFontBold(lihava);
    p.print();

    p.setCurrentX(vasen);
    p.print(QmvAloitus::gYrityksenNimi, true);
    const QString tulpvm = QmvAloitus::gTyoHakemisto + QStringLiteral("tulpvm.oma");
    // Only the exact value "0" leaves the date out; an empty setting prints it.
    if (VareZevYht2::fe_LueIni(tulpvm, QString(), QStringLiteral("chkTulostetaan")) != QStringLiteral("0")) {
        const QString paiva = VareZevYht2::fe_LueIni(tulpvm, QString(), QStringLiteral("txtTulostuspaiva"));
        // Sets the date's right edge at 19 cm: a date 2 cm wide starts at 17.
        p.setCurrentX(19 - p.textWidth(paiva));
        p.print(paiva, true);
    }
    p.print();
    PiirraViiva(vasen);

    double x = vasen;
    for (int i = 0; i < rs.Fields.Count(); ++i) {
        const double w = leveys(leveydet, i);
        sijoitaJaTulosta(i < otsikot.size() ? otsikot.at(i) : QString(), x, w, lippu(oikealle, i));
        // A column without width takes no gap either. With widths 3, 0, 2, a gap of 0.5 and a left
        // edge of 1, the columns start at 1, 4.5 and 4.5. The rows and the sums step the same way,
        // which keeps them under their heads.
        x += w + (w > 0 ? vali : 0);
    }
    PiirraViiva(vasen);
}

// Walks the recordset itself from the first row to the end, so the caller does not get its old
// position back. If the print start is refused, nothing is printed and the recordset is not
// touched.
void LuetteloPaperille(const QString &laji, platform::dao::Recordset &rs, const QStringList &otsikot,
                       const QList<double> &leveydet, const QList<bool> &oikealle, const QList<bool> &summat,
                       double vali, double rivikerroin, double vasen)
{
    if (!VareZevYht2::fe_AloitaTulostus())
        return;
    try {
        printer::Printer &p = printer::current();
        // Must come before the heading, since the margins, column widths and fixed positions are
        // in centimetres.
        p.setScaleMode(printer::ScaleMode::Centimeters);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(10);
        p.setFontBold(false);
        p.setFontTransparent(false);

        LuettelonOtsikkoPaperille(laji, rs, otsikot, leveydet, vali, rivikerroin, vasen, oikealle);
        const int kenttia = rs.Fields.Count();
        QList<double> summa(kenttia, 0.0);
        if (rs.RecordCount() > 0)
            rs.MoveFirst();
        while (!rs.Eof()) {
            double x = vasen;
            for (int i = 0; i < kenttia; ++i) {
                const double w = leveys(leveydet, i);
                const QVariant arvo = rs.Fields[i].Value();
                // A null field prints nothing and adds nothing to a sum, but x still moves on, so
                // the later columns keep their places.
                if (!VareZevYht2::onNull(arvo)) {
                    QString teksti;
                    if (lippu(summat, i)) {
                        const double luku = VareZevYhteinen::fe_NumeroArvo(arvo);
                        teksti = VareZevYht2::pyoristettyTeksti(luku, 2);
                        summa[i] += VareZevYht2::fe_KaksDes(luku);
                    } else {
                        teksti = tulostettava(arvo);
                    }
                    sijoitaJaTulosta(teksti, x, w, lippu(oikealle, i));
                }
                x += w + (w > 0 ? vali : 0);
            }
            rs.MoveNext();
            // The cells of a row share one line, so the step down is made here once for the whole
            // row.
            p.setCurrentY(p.currentY() + rivikerroin * th());
            // Asks whether one more row fits above the footer. With a scale height of 29.7 and a
            // text height of 0.4 the limit is 26.8. The check also runs after the last row, in
            // which case the sums come on the new page.
            if (p.currentY() > p.scaleHeight() - kAlaMarginaali - th()) {
                TulostaFooter(vasen);
                p.newPage();
                LuettelonOtsikkoPaperille(laji, rs, otsikot, leveydet, vali, rivikerroin, vasen, oikealle);
            }
        }

        // The sums need room for two rows, so the limit is one text height higher than in the
        // loop: 26.4 with the same figures.
        if (p.currentY() > p.scaleHeight() - kAlaMarginaali - 2 * th()) {
            TulostaFooter(vasen);
            p.newPage();
            LuettelonOtsikkoPaperille(laji, rs, otsikot, leveydet, vali, rivikerroin, vasen, oikealle);
        } else {
            // Cancels the step of 1.1 text heights that PiirraViiva makes first, so the line is
            // drawn right where the last row's step ended. The other branch needs no line, as the
            // heading ends with one.
            p.setCurrentY(p.currentY() - 1.1 * th());
            PiirraViiva(vasen);
        }

        double x = vasen;
        for (int i = 0; i < kenttia; ++i) {
            const double w = leveys(leveydet, i);
            if (lippu(summat, i)) {
                const QString teksti = summaTyhjana(laji, i) ? QString() : VareZevYht2::pyoristettyTeksti(summa[i], 2);
                sijoitaJaTulosta(teksti, x, w, lippu(oikealle, i));
            }
            x += w + (w > 0 ? vali : 0);
        }
        // The last page gets its footer here, before endDoc closes the job; earlier pages got
        // theirs just before newPage.
        TulostaFooter(vasen);
        p.endDoc();
    } catch (const SoluEpaonnistui &) {
        // Reported by the cell printer, which ended the job.
    } catch (...) {
        // Errors other than a failed cell end the job here and go on to the caller.
        VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
        throw;
    }
}

// Steps down, draws from the left edge to the full scale width and leaves a small space below.
// From 10 with a text height of 0.4 the line falls at 10.44 and the cursor ends at 10.52.
void PiirraViiva(double vasen)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("PiirraViiva")}, {}, [&] {
        try {
            printer::Printer &p = printer::current();
            p.setCurrentY(p.currentY() + 1.1 * th());
            const double y = p.currentY();
            p.line(vasen, y, p.scaleWidth(), y);
            p.setCurrentY(y + 0.2 * th());
        } catch (...) {
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            throw;
        }
    });
}

// Places itself by the page height, so it may be called wherever the rows ended. It puts the size
// back and turns italics off, and leaves bold, underline and strikethrough off.
void TulostaFooter(double vasen)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("TulostaFooter")}, {}, [&] {
        try {
            printer::Printer &p = printer::current();
            const double koko = p.fontSize();
            p.setFontSize(14);
            p.setFontBold(false);
            p.setFontItalic(true);
            p.setFontUnderline(false);
            p.setFontStrikethru(false);
            const double y = p.scaleHeight() - kAlaMarginaali;
            p.setCurrentY(y);
            p.line(vasen, y, p.scaleWidth(), y);
            // Two empty lines in the 14 point font bring the page number clear of the line.
            p.print();
            p.print();
            const QString sivu = QStringLiteral("Sivu ") + QString::number(p.page());
            // Centres the text: on a width of 21 a text 2 wide starts at 9.5.
            p.setCurrentX((p.scaleWidth() - p.textWidth(sivu)) / 2);
            p.print(sivu);
            p.setFontItalic(false);
            p.setFontSize(koko);
        } catch (...) {
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            throw;
        }
    });
}

// The built-in cell printing for direct use. It does not go through the replacement printer, so a
// replacement can call it without coming back to itself. A failure is reported but not passed on
// to the caller.
void TulostaSaraanMahtuen(QVariant &arvo, double leveys)
{
    solunVirheet(arvo, leveys, QStringLiteral("TulostaSaraanMahtuen"), [&] {
        if (leveys <= 0 || VareZevYht2::onNull(arvo))
            return;
        mahduta(arvo, leveys);
        printer::current().print(arvo.toString(), true);
    });
}

// Counts the column from the current X, which the caller sets. The width is measured after the
// cut, so the text ends exactly at the column's right edge: from 5 with a width of 3, a text 1
// wide starts at 7.
void TulostaOikeaanReunaan(QVariant &arvo, double leveys)
{
    solunVirheet(arvo, leveys, QStringLiteral("TulostaOikeaanReunaan"), [&] {
        if (leveys <= 0 || VareZevYht2::onNull(arvo))
            return;
        mahduta(arvo, leveys);
        printer::Printer &p = printer::current();
        p.setCurrentX(p.currentX() + leveys - p.textWidth(arvo.toString()));
        p.print(arvo.toString(), true);
    });
}

// Prints the page and the total given by the caller, as in "Sivu 2(5)", ending one scale unit from
// the right edge. It sets no height, so the text goes on the line where the cursor stands.
void RsTulostaSivunumero(int sivuja)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("RsTulostaSivunumero")}, {}, [&] {
        try {
            printer::Printer &p = printer::current();
            const QString teksti = QStringLiteral("Sivu ") + QString::number(p.page()) + u'(' + QString::number(sivuja) + u')';
            p.setCurrentX(p.scaleWidth() - 1 - p.textWidth(teksti));
            p.print(teksti, true);
        } catch (...) {
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            throw;
        }
    });
}

}  // namespace KoRsTulosta
