/*
 * Turns a bank's statement file of fixed-column lines into an HTML document of A4-like pages and
 * opens it. tiliotteenRivit reads and checks the lines, Sivutus sorts them by their first three
 * characters into headings, entries, balances and totals, and valmis joins the finished pages.
 * Each row group goes through lisaa, which counts printed lines and changes the page when a group
 * would not fit. The fields are cut out by 1-based column positions and escaped on their way into
 * the HTML, so the ready-made pieces must not be escaped again.
 */
#include "foundation/statement_page.h"

#include "foundation/session_globals.h"
#include "foundation/bank_accounts.h"
#include "foundation/charsets.h"
#include "foundation/dates.h"
#include "foundation/files.h"
#include "foundation/text_fields.h"
#include "foundation/web_pages.h"
#include "platform/core/VbError.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace {

using VareZevYht2::ilmanReunavalilyonteja;

constexpr int kRivejaEnintaan = 10000;
constexpr int kRivinPituusEnintaan = 1000;
constexpr int kSivunRivit = 48;  // a row that would take the page past this goes to the next page
// A page that already has 47 or 48 lines gets no filling.
constexpr int kTaytettyRivit = 47;  // a finished page is filled with empty rows up to this
// Additional text from the T11 lines is cut into pieces of this many characters, each printed on a
// line of its own.
constexpr int kLisatietoPala = 35;

// Both limits of the file, the number of lines and their length, end in this same error 9.
[[noreturn]] void tiliotettaLiikaa()
{
    throw platform::VbError(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// Positions alku ... loppu (1-based, both included); a short line gives what it has, or nothing.
QString tilioteKentta(const QString &rivi, int alku, int loppu) { return rivi.mid(alku - 1, loppu - alku + 1); }

QString tilioteHtml(const QString &teksti) { return teksti.toHtmlEscaped(); }

// The number the digits at the start of the field make (blanks skipped); 0 when there are none.
qint64 tilioteNumeroina(const QString &tilioteKentta)
{
    qint64 luku = 0;
    int numeroita = 0;
    for (QChar c : tilioteKentta) {
        if (c == u' ')
            continue;
        // At most 18 digits are taken, which always fit in a qint64; a nineteenth ends the number
        // instead of overflowing it. Any other character ends it too: "0012 34x5" gives 1234.
        if (!VareZevYht2::onNumero(c) || ++numeroita > 18)
            break;
        luku = luku * 10 + (c.unicode() - u'0');
    }
    return luku;
}

// Cents as "### ### ### ##0,00".
QString tilioteSumma(const QString &sentitKentassa)
{
    // "000000000123456789" is 1234567 euros and 89 cents, printed "1 234 567,89". A blank goes in
    // wherever the number of digits left is divisible by three, and the cents are padded to two
    // digits, so 5 cents give "0,05".
    const qint64 sentit = tilioteNumeroina(sentitKentassa);
    const QString euroina = QString::number(sentit / 100);
    QString ryhmitelty;
    for (qsizetype i = 0; i < euroina.size(); ++i) {
        if (i > 0 && (euroina.size() - i) % 3 == 0)
            ryhmitelty += u' ';
        ryhmitelty += euroina.at(i);
    }
    return ryhmitelty + u',' + QStringLiteral("%1").arg(sentit % 100, 2, 10, QLatin1Char('0'));
}

// The amount and the sign character written after it.
QString tilioteSummaJaMerkki(const QString &sentit, const QString &merkki)
{
    return tilioteHtml(tilioteSumma(sentit) + merkki);
}

bool tilioteTyhjaPaiva(const QString &vvkkpp)
{
    const QString t = vvkkpp.trimmed();
    // Zeros of any length count as no date, so "000000" is as empty as blanks are.
    return t.isEmpty() || t == QString(t.size(), u'0');
}

// yymmdd as dd.mm.20yy, and as dd.mm.; empty for a blank or zero date.
QString tilioteVuosiPvm(const QString &vvkkpp)
{
    if (vvkkpp.trimmed().isEmpty())
        return QString();
    // The century is fixed: "230415" becomes "15.04.2023".
    return tilioteHtml(vvkkpp.mid(4, 2) + u'.' + vvkkpp.mid(2, 2) + QStringLiteral(".20") + vvkkpp.left(2));
}

QString tiliotePaivaJaKuu(const QString &vvkkpp)
{
    if (tilioteTyhjaPaiva(vvkkpp))
        return QString();
    return tilioteHtml(vvkkpp.mid(4, 2) + u'.' + vvkkpp.mid(2, 2) + u'.');
}

// The document carries both versions, one for the screen and one for print, after the shared part.
// On paper the page box has no padding or border and each "mypg" ends with a page break; on the
// screen the page stands on a grey ground with 20 mm of padding.
QString tiliotteenTyylit(bool tulostus)
{
    QString s
        = QStringLiteral(".pg_header { height: 34mm; }\r\n"
                         ".pg_main { height: 210mm; font-family: \"Courier New\", monospace; font-size: 8pt; }\r\n"
                         ".pg_footer { height: 8mm; }\r\n"
                         ".footnote { font-size: 7pt; }\r\n"
                         ".big { font-size: 15pt; font-weight: bold; }\r\n"
                         ".hb { font-size: 9pt; font-weight: bold; }\r\n"
                         ".hbr { font-size: 9pt; font-weight: bold; text-align: right; }\r\n"
                         ".xb { text-align: right; font-weight: bold; }\r\n"
                         ".xr { text-align: right; }\r\n"
                         ".fr, .frr { float: right; }\r\n"
                         "table { border-collapse: collapse; width: 100%; }\r\n"
                         "pre { margin: 0; font-family: inherit; }\r\n");
    if (tulostus) {
        s += QStringLiteral("body { background: #ffffff; margin: 0; }\r\n"
                            ".mypg, .mypg_last { width: 168mm; height: 254mm; padding: 0; border: none; }\r\n"
                            ".mypg { page-break-after: always; }\r\n"
                            ".no_prnt { display: none; }\r\n");
    } else {
        s += QStringLiteral(
            "body { background: #a0a0a0; margin: 0; }\r\n"
            ".mypg, .mypg_last { width: 168mm; height: 254mm; padding: 20mm; margin: 0 auto; background: #ffffff; "
            "border-right: 2pt solid #000000; border-bottom: 2pt solid #000000; }\r\n"
            ".no_prnt { height: 2mm; }\r\n");
    }
    return s;
}

// Five cells, to match the five columns that suljeSivu sets up.
const QString kTyhjaRivi
    = QStringLiteral("<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>\r\n");

// The header fields of one statement, escaped.
struct TilioteOtsake {
    // These are already HTML, so otsake() puts them in as they are; a new field has to be escaped
    // in t00().
    QString pankki, tili, iban, bic, numero, vuosi, kausi, paiva, omistaja;

    static TilioteOtsake t00(const QString &r)
    {
        // The account in its machine form is the source of four fields: the bank's name, the
        // readable account number, the IBAN and the BIC all come from these 14 characters.
        const QString konetili = tilioteKentta(r, 10, 23);
        TilioteOtsake t;
        t.pankki = tilioteHtml(SEPA::fe_BIC(konetili, 1));
        t.tili = tilioteHtml(SEPA::fe_selvatili(konetili));
        t.iban = tilioteHtml(SEPA::fe_IBAN(konetili, 1));
        t.bic = tilioteHtml(SEPA::fe_BIC(konetili, 0));
        t.numero = tilioteHtml(tilioteKentta(r, 24, 26));
        // The year is the first two digits of the period's start date, which is why columns 27-28
        // are read again below. Number "005" with a period starting "230401" is shown as "005 /
        // 2023".
        t.vuosi = tilioteHtml(tilioteKentta(r, 27, 28));
        t.kausi = tilioteVuosiPvm(tilioteKentta(r, 27, 32)) + QStringLiteral(" - ")
            + tilioteVuosiPvm(tilioteKentta(r, 33, 38));
        t.paiva = tilioteVuosiPvm(tilioteKentta(r, 39, 44));
        t.omistaja = tilioteHtml(ilmanReunavalilyonteja(tilioteKentta(r, 148, 182)));
        return t;
    }

    // Made anew for each page, since the page number stands in it.
    QString otsake(int sivu) const
    {
        auto rivi = [](const QString &a, const QString &b, const QString &c) {
            // All three texts go in with one arg() call, which does not look for place markers in
            // the texts it inserts. Chained calls would misread a "%1" in an owner's name.
            return QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\r\n").arg(a, b, c);
        };
        return QStringLiteral("<table>\r\n<col width=\"40%\"><col width=\"25%\"><col width=\"35%\">\r\n")
            + QStringLiteral(
                  "<tr><td class=\"big\">%1</td><td class=\"hb\">TILIOTE</td><td>Päivämäärä %2</td></tr>\r\n")
                  .arg(pankki, paiva)
            + rivi(QString(), QStringLiteral("Sivu %1").arg(sivu),
                   QStringLiteral("Kausi %1<br><b>%2</b> / 20%3").arg(kausi, numero, vuosi))
            + rivi(omistaja, QStringLiteral("Tilinumero"), tili)
            + rivi(QString(), QStringLiteral("Valuutta"), QStringLiteral("EUR"))
            + rivi(QString(), QStringLiteral("IBAN"), iban) + rivi(QString(), QStringLiteral("SWIFT/BIC"), bic)
            + QStringLiteral("</table>\r\n");
    }
};

// The pages as they are made. A page's class is set when the document is finished: "mypg_last"
// for the last page, "mypg" (which ends with a page break in print) for the others.
class Sivutus {
public:
    // The first page is open from the start, so lisaa always has a page to write on. Its header
    // stays empty until a T00 line comes.
    explicit Sivutus(const QDate &tanaan)
        : m_tunnusAlku(QStringLiteral("TITO_") + tanaan.toString(QStringLiteral("dd.yy.")) + kuukaudenNimi(tanaan)
                       + u'_')
    {
        avaaSivu(1);
    }

    // Every line of the file in order.
    void kasittele(const QStringList &rivit)
    {
        for (qsizetype i = 0; i < rivit.size(); ++i) {
            const QString &r = rivit.at(i);
            const QString laji = r.left(3);
            if (laji == QLatin1String("T00")) {
                tiliotteenAlku(r);
            } else if (laji == QLatin1String("T10")) {
                QStringList lisatiedot;
                // The T11 lines that follow an entry are taken here, moving i past them, so that
                // the entry and its additional texts make one group on one page. A T11 line
                // without a T10 before it is passed over, as are unknown kinds of lines.
                while (i + 1 < rivit.size() && rivit.at(i + 1).startsWith(QLatin1String("T11")))
                    lisatiedot.append(rivit.at(++i));
                tapahtuma(r, lisatiedot);
            } else if (laji == QLatin1String("T40")) {
                saldo(r);
            } else if (laji == QLatin1String("T50")) {
                kertymat(r);
            }
        }
    }

    // Call this once, after kasittele: it closes the open page, and a second call would add
    // another one. The title must come already escaped.
    QString valmis(const QString &otsikko)
    {
        taytaSivu();
        suljeSivu();
        // The charset named here has to be the one fe_TiliotteenHtml encodes with. The
        // Content-Security-Policy lets the document use its inline styles and load nothing else,
        // so an image or a script added to it would not work.
        QString teksti
            = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                             "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\r\n"
                             "<html>\r\n<head>\r\n"
                             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-15\">\r\n"
                             "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
                             "'unsafe-inline'\">\r\n"
                             "<meta http-equiv=\"Expires\" content=\"0\">\r\n"
                             "<meta http-equiv=\"Pragma\" content=\"no-cache\">\r\n"
                             "<meta http-equiv=\"Cache-Control\" content=\"no-cache\">\r\n<title>")
            + otsikko + QStringLiteral("</title>\r\n<style type=\"text/css\" media=\"screen\">\r\n")
            + tiliotteenTyylit(false) + QStringLiteral("</style>\r\n<style type=\"text/css\" media=\"print\">\r\n")
            + tiliotteenTyylit(true) + QStringLiteral("</style>\r\n</head>\r\n<body>\r\n");
        for (qsizetype i = 0; i < m_sivut.size(); ++i) {
            // Which page is the last is known only now, so the opening div is written here and not
            // in suljeSivu.
            const bool viimeinen = i + 1 == m_sivut.size();
            teksti += QStringLiteral("<div class=\"")
                + (viimeinen ? QStringLiteral("mypg_last") : QStringLiteral("mypg")) + QStringLiteral("\" id=\"")
                + tilioteHtml(m_tunnusAlku) + QString::number(m_sivut.at(i).numero) + QStringLiteral("\">\r\n")
                + m_sivut.at(i).sisalto;
        }
        return teksti + QStringLiteral("</body>\r\n</html>\r\n");
    }

private:
    struct Sivu {
        // The page's number within its own statement; it starts again from 1 when the next
        // statement begins.
        int numero;
        QString sisalto;  // what stands inside the page's div, and the spacer after it
    };

    static QString kuukaudenNimi(const QDate &pvm)
    {
        return VareZevYht2::fe_Kentta(VareZevVemu::fe_KuukausiJaVuosi(pvm, 0, 0), 1, QStringLiteral(" "));
    }

    // The previous booking date is left as it is, so a day that runs on to a new page does not get
    // its heading again.
    void avaaSivu(int numero)
    {
        m_sivunNumero = numero;
        m_sivunRivit = 0;
        m_otsake = m_tiliote ? m_tiliote->otsake(numero) : QString();
        m_rivit.clear();
    }

    // Stores the page but clears nothing: unless the document ends here, avaaSivu has to follow,
    // or the same rows would be stored again. The text closes one div more than it opens; that is
    // the page's own div, which valmis opens.
    void suljeSivu()
    {
        m_sivut.append(
            {m_sivunNumero,
             QStringLiteral("<div class=\"pg_header\">\r\n") + m_otsake
                 + QStringLiteral(
                     "</div>\r\n<div class=\"pg_main\">\r\n"
                     "<table border=\"1\" rules=\"groups\">\r\n"
                     "<col width=\"24%\"><col width=\"8%\"><col width=\"42%\"><col width=\"5%\"><col width=\"21%\">\r\n"
                     "<thead><tr><th>Arkistointitunnus<br>Saajan tilinumero</th><th>Maksup<br>Arvop</th>"
                     "<th>Saaja / Maksaja<br>Viesti</th><th>Tap.<br>nro</th><th>Määrä</th></tr></thead>\r\n")
                 + m_rivit
                 + QStringLiteral(
                     "</table>\r\n</div>\r\n<div class=\"pg_footer\">Rakenteilla oleva tarkistamaton toiminto - "
                     "tiliotteessa voi olla virheitä - Tulostettu Velmor Kirjanpito-ohjelmalla"
                     "<div class=\"footnote\"></div></div>\r\n</div>\r\n<div class=\"no_prnt\"></div>\r\n")});
    }

    // A page with 10 lines gets 37 empty rows. This is called only at the end of a statement or of
    // the document; a page that lisaa closes because it is full is stored without filling.
    void taytaSivu()
    {
        if (m_sivunRivit >= kTaytettyRivit)
            return;
        m_rivit += QStringLiteral("<tbody>\r\n");
        for (; m_sivunRivit < kTaytettyRivit; ++m_sivunRivit)
            m_rivit += kTyhjaRivi;
        m_rivit += QStringLiteral("</tbody>\r\n");
    }

    // Rows that take `rivit` lines, on this page or, when they would take it past its lines, on the next.
    void lisaa(const QString &sisalto, int rivit)
    {
        // A group is never divided between pages. With 45 lines used, a group of 3 still fits,
        // since 48 is allowed; with 46 used it would reach 49 and goes to the next page.
        if (m_sivunRivit + rivit > kSivunRivit) {
            suljeSivu();
            avaaSivu(m_sivunNumero + 1);
        }
        m_rivit += sisalto;
        m_sivunRivit += rivit;
    }

    // The table has rules="groups", which draws its lines between tbody elements, so whatever is
    // wrapped together here is ruled off as one block.
    static QString ryhma(const QString &rivi)
    {
        return QStringLiteral("<tbody>") + rivi + QStringLiteral("</tbody>\r\n");
    }

    void tiliotteenAlku(const QString &r)
    {
        // A page with rows belongs to the statement before and is finished first, while m_otsake
        // still holds that statement's header. An unused page, as at the start of the file, is
        // taken as it is.
        if (m_sivunRivit > 0) {
            taytaSivu();
            suljeSivu();
            avaaSivu(1);
        }
        m_tiliote = TilioteOtsake::t00(r);
        // avaaSivu made the header from the statement known at that time, so it has to be made
        // again from the new one.
        m_otsake = m_tiliote->otsake(m_sivunNumero);
        // With no previous date, the first entry of the statement gets a date heading even when
        // its date equals the last one of the statement before.
        m_edellinenKirjauspaiva.reset();
        // The opening balance: its date is in columns 66-71, its sign in 72 and its cents in
        // 73-90.
        lisaa(ryhma(QStringLiteral("<tr><td colspan=\"4\" class=\"hb\">%1 Saldo</td><td class=\"xb\">%2</td></tr>")
                        .arg(tilioteVuosiPvm(tilioteKentta(r, 66, 71)),
                             tilioteSummaJaMerkki(tilioteKentta(r, 73, 90), tilioteKentta(r, 72, 72)))),
              1);
    }

    void tapahtuma(const QString &r, const QStringList &lisatiedot)
    {
        // Counts the lines for lisaa: 3 for the entry itself and one more for a reference, for
        // each piece of additional text and for a date heading. An entry with a reference and two
        // pieces under a new date takes 3 + 1 + 2 + 1 = 7. Anything added to the row must be
        // counted too, or the page runs over.
        int rivit = 3;
        QString viesti;
        const QString viite = ilmanReunavalilyonteja(tilioteKentta(r, 160, 179));
        if (!viite.isEmpty()) {
            // A reference of twenty zeros is printed as it stands; others lose their leading
            // zeros.
            const bool nollia = viite == QString(20, u'0');
            viesti += QStringLiteral("<pre>") + tilioteHtml(nollia ? viite : VareZevYht2::fe_PoistaEtunollat(viite))
                + QStringLiteral("</pre>");
            ++rivit;
        }
        QString palat;
        for (const QString &t11 : lisatiedot) {
            // The first eight characters of a T11 line come before its text and are left out. The
            // rest is cut by position and not at words: 80 characters give pieces of 35, 35 and
            // 10.
            const QString teksti = t11.mid(8);
            for (qsizetype p = 0; p < teksti.size(); p += kLisatietoPala) {
                const QString pala = teksti.mid(p, kLisatietoPala);
                const QString sisalto = pala.trimmed();
                // Blank pieces and the bank's filler word are neither printed nor counted. The
                // word is recognised only when it fills a piece alone.
                if (sisalto.isEmpty() || sisalto == QLatin1String("NOTPROVIDED"))
                    continue;
                // The piece goes in untrimmed, since the surrounding pre element keeps its blanks
                // and so the bank's alignment.
                palat += tilioteHtml(pala) + QStringLiteral("<br>");
                ++rivit;
            }
        }
        if (!palat.isEmpty())
            viesti += QStringLiteral("<pre>") + palat + QStringLiteral("</pre>");

        const QString arvopaiva = tilioteKentta(r, 37, 42);
        const QString maksupaiva = tilioteKentta(r, 43, 48);
        // The two characters are printed in the opposite order to the file, column 108 before
        // column 107.
        const QString kuitti = tilioteHtml(tilioteKentta(r, 108, 108) + tilioteKentta(r, 107, 107));
        const QString lahde = ilmanReunavalilyonteja(tilioteKentta(r, 144, 144));
        QString rivi = QStringLiteral("<tr><td>");
        if (!kuitti.trimmed().isEmpty())
            rivi += QStringLiteral("<span class=\"fr\">") + kuitti + QStringLiteral("</span>");
        // The cell shows the payment date above the value date. When the payment date is blank the
        // value date stands in both places.
        rivi += tilioteHtml(ilmanReunavalilyonteja(tilioteKentta(r, 13, 30))) + QStringLiteral("</td><td>")
            + tiliotePaivaJaKuu(maksupaiva.trimmed().isEmpty() ? arvopaiva : maksupaiva) + QStringLiteral("<br>")
            + tiliotePaivaJaKuu(arvopaiva) + QStringLiteral("</td><td>");
        if (!lahde.isEmpty())
            rivi += QStringLiteral("<span class=\"fr\">/") + tilioteHtml(lahde) + QStringLiteral("</span>");
        // viesti is HTML already and is added without escaping. The entry's number loses its
        // leading zeros by being read as a number, and the amount is set to the right only when
        // the entry has a value date.
        rivi += tilioteHtml(ilmanReunavalilyonteja(tilioteKentta(r, 109, 143))) + QStringLiteral("<br>")
            + tilioteHtml(tilioteKentta(r, 50, 52) + u' ' + ilmanReunavalilyonteja(tilioteKentta(r, 53, 87))) + viesti
            + QStringLiteral("</td><td class=\"xr\">") + QString::number(tilioteNumeroina(tilioteKentta(r, 7, 12)))
            + (tilioteTyhjaPaiva(arvopaiva) ? QStringLiteral("</td><td>") : QStringLiteral("</td><td class=\"xr\">"))
            + tilioteSummaJaMerkki(tilioteKentta(r, 89, 106), tilioteKentta(r, 88, 88)) + QStringLiteral("</td></tr>");

        QString rivitHtml = ryhma(rivi);
        const QString kirjauspaiva = tilioteKentta(r, 31, 36);
        // An empty optional differs from any text, so the first entry always gets its heading. The
        // heading is put in front of the entry in the same piece of content, so it cannot be left
        // alone at the foot of a page.
        if (kirjauspaiva != m_edellinenKirjauspaiva) {
            rivitHtml.prepend(ryhma(QStringLiteral("<tr><td colspan=\"5\" class=\"hb\">Kirjauspäivä %1</td></tr>")
                                        .arg(tiliotePaivaJaKuu(kirjauspaiva))));
            ++rivit;
            m_edellinenKirjauspaiva = kirjauspaiva;
        }
        lisaa(rivitHtml, rivit);
    }

    // The balance and the available funds share one table row but print as two lines, hence the
    // count of 2.
    void saldo(const QString &r)
    {
        lisaa(ryhma(QStringLiteral("<tr><td colspan=\"4\" class=\"hb\">%1 Saldo<br>Käyttövara</td>"
                                   "<td class=\"xb\">%2<br>%3</td></tr>")
                        .arg(tilioteVuosiPvm(tilioteKentta(r, 7, 12)),
                             tilioteSummaJaMerkki(tilioteKentta(r, 14, 31), tilioteKentta(r, 13, 13)),
                             tilioteSummaJaMerkki(tilioteKentta(r, 33, 50), tilioteKentta(r, 32, 32)))),
              2);
    }

    void kertymat(const QString &r)
    {
        static const char *const nimet[4][2] = {{"Panot yhteensä", "Otot yhteensä"},
                                                {"Panot/kausi", "Otot/kausi"},
                                                {"Panot/kk", "Otot/kk"},
                                                {"Panot/vv", "Otot/vv"}};
        // The code chooses the pair of labels: 1 gives nimet[0], the plain totals, and 4 gives
        // nimet[3]. Any other character, also one that is not a digit and reads as 0, leaves the
        // labels empty while the counts and sums are still printed.
        const int koodi = tilioteKentta(r, 7, 7).toInt();
        const QString panot = koodi >= 1 && koodi <= 4 ? QString::fromUtf8(nimet[koodi - 1][0]) : QString();
        const QString otot = koodi >= 1 && koodi <= 4 ? QString::fromUtf8(nimet[koodi - 1][1]) : QString();
        const QString vali = QStringLiteral("&nbsp;&nbsp;&nbsp;");
        // Deposits are above and withdrawals below, each with its count on the left and its sum on
        // the right; "%2" is the same gap, used in both lines.
        lisaa(ryhma(QStringLiteral("<tr><td colspan=\"4\" class=\"hb\">%1%2%3 kpl<br>%4%2%5 kpl</td>"
                                   "<td class=\"xb\">%6<br>%7</td></tr>")
                        .arg(panot, vali, QString::number(tilioteNumeroina(tilioteKentta(r, 14, 21))), otot,
                             QString::number(tilioteNumeroina(tilioteKentta(r, 41, 48))),
                             tilioteSummaJaMerkki(tilioteKentta(r, 23, 40), tilioteKentta(r, 22, 22)),
                             tilioteSummaJaMerkki(tilioteKentta(r, 50, 67), tilioteKentta(r, 49, 49)))),
              2);
    }

    const QString m_tunnusAlku;
    QList<Sivu> m_sivut;  // the finished pages
    QString m_otsake;  // the header and rows of the page being made
    QString m_rivit;
    int m_sivunNumero = 1;
    // Printed lines counted so far on the open page, which are more than table rows: one entry
    // counts at least 3.
    int m_sivunRivit = 0;
    // Empty until the first T00 line; lines before it are printed on a page without a header.
    std::optional<TilioteOtsake> m_tiliote;
    std::optional<QString> m_edellinenKirjauspaiva;
};

// The lines of the file: CR LF, a lone CR or a lone LF ends a line. At most 10 000 lines of at
// most 1 000 characters, else error 9 before anything is made of them.
QStringList tiliotteenRivit(const QString &polku)
{
    // The size is tested before the file is read into memory: 10 000 lines of 1 000 characters,
    // each with two bytes of line end, make at most 10 020 000 bytes.
    if (VareZevYht2::fe_TiedostonPituus(polku) > qint64(kRivejaEnintaan) * (kRivinPituusEnintaan + 2))
        tiliotettaLiikaa();
    const QString teksti = platform::text::decode(VareZevYht2::readFileBytes(polku), platform::text::Codec::Ansi);
    QStringList rivit;
    qsizetype alku = 0;
    while (alku < teksti.size()) {
        qsizetype loppu = alku;
        while (loppu < teksti.size() && teksti.at(loppu) != u'\r' && teksti.at(loppu) != u'\n')
            ++loppu;
        // Tested before the line is added, so exactly 10 000 lines pass and one more raises the
        // error, even when it is empty.
        if (rivit.size() == kRivejaEnintaan || loppu - alku > kRivinPituusEnintaan)
            tiliotettaLiikaa();
        rivit.append(teksti.mid(alku, loppu - alku));
        // Steps over the LF of a CR LF pair, which would otherwise count as an empty line of its
        // own.
        if (loppu + 1 < teksti.size() && teksti.at(loppu) == u'\r' && teksti.at(loppu + 1) == u'\n')
            ++loppu;
        alku = loppu + 1;
    }
    for (QString &rivi : rivit) {
        // These are the bytes FF FE, a byte-order mark, as the ANSI code page shows them. Left in
        // place they would move every column by two, and kasittele would not recognise the line's
        // kind.
        if (rivi.startsWith(QStringLiteral("ÿþ")))
            rivi.remove(0, 2);
        rivi = VareZevVemu::fe_7bitToAnsi(rivi);
    }
    return rivit;
}

}  // namespace

namespace VareZevVemu {

void fe_TiliotteenHtml(const QString &tiliotetiedosto)
{
    // Reading comes first, so a file over the limits raises its error before a page is made or
    // written.
    const QStringList rivit = tiliotteenRivit(tiliotetiedosto);
    Sivutus sivut(VareZevYht2::nykyhetki().date());
    sivut.kasittele(rivit);
    // The bank's name comes from the account columns of the first line, the same ones t00() reads;
    // a file without lines gets an empty title.
    const QString otsikko
        = rivit.isEmpty() ? QString() : tilioteHtml(SEPA::fe_BIC(tilioteKentta(rivit.first(), 10, 23), 1));
    // The folder already ends in "/", so the name follows directly. The name depends only on the
    // statement file's own name, so showing the same statement again replaces the earlier page.
    const QString kohde = QmvAloitus::gTyoHakemisto + u'~'
        + VareZevYht2::fe_eiext(VareZevYht2::fe_PaljasTiedosto(tiliotetiedosto)) + QStringLiteral(".htm");
    // The text must be encoded as the charset in its meta element says. A character that
    // ISO-8859-15 lacks is written as a character reference, which the browser shows as the
    // character itself.
    platform::text::writeFileAtomic(kohde,
                                    platform::text::encode(sivut.valmis(otsikko), platform::text::Codec::Iso885915,
                                                           platform::text::Unencodable::XmlReference));
    VareZevYht2::se_AvaaNettisivu(kohde);
}

}  // namespace VareZevVemu
