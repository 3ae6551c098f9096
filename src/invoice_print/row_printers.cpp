// The page count and the row printers: which row slot gets a row, a carried-sums line, the totals
// block or nothing, and how one invoice row or delivery-note row is printed.
#include "invoice_print/row_printers.h"

#include "documents/document/finvoice_vat_markers.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/printer_fonts.h"
#include "documents/screen/entry_globals.h"
#include "documents/document/entry_settings.h"
#include "documents/screen/row_arithmetic.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/invoice_barcodes.h"
#include "invoice_print/layout_file.h"
#include "invoice_print/total_and_copy_dialogs.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "report_engine/list_printer.h"

#include <cmath>

namespace LsTulosta {

namespace {

// Ends the print job after a failure of a printer routine, with the normal pointer.
template <class F>
void printerinVirheella(int paikka, const char *rutiini, F &&body)
{
    VareZevYht2::trap({paikka, QStringLiteral("frmLasku"), QString::fromLatin1(rutiini)}, {}, [&] {
        try {
            body();
        } catch (...) {
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            platform::forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

// A single rule (and a second one for a double rule) under the end of a column.
void viivat(double loppu, bool kaksi)
{
    // The rules are 2 wide and end at the column's right edge, 0.2 and 0.3 below the current
    // position. That position is restored so that the remaining columns of the row stay on their
    // line.
    printer::Printer &p = printer::current();
    const double x = p.currentX();
    const double y = p.currentY();
    p.line(loppu - 2, y + 0.2, loppu, y + 0.2);
    if (kaksi)
        p.line(loppu - 2, y + 0.3, loppu, y + 0.3);
    p.setCurrentX(x);
    p.setCurrentY(y);
}

bool merkki(const QString &tuotenumero, const char *merkit)
{
    // Just the first character is compared, so "#" and "##" both match a set that contains #. An
    // empty product number is refused before at(0) is reached. The limit of 128 keeps characters
    // outside ASCII from matching after the conversion to Latin-1.
    return !tuotenumero.isEmpty() && QByteArray(merkit).contains(tuotenumero.at(0).toLatin1())
           && tuotenumero.at(0).unicode() < 128;
}

// The row field of the net unit price (ntoahin.oma); -1 when none is computed.
int nettoAhinnanSarake()
{
    // -1 stands for "no such column" and equals no column number, so the row printers need no
    // separate test. It is returned both when the calculation is switched off and when the chosen
    // field is not a column of the row.
    const QString tiedosto = QStringLiteral("ntoahin.oma");
    if (LsLaskunSyotto::lomakkeenArvo(tiedosto, QStringLiteral("chkLaske")).trimmed() != QLatin1String("1"))
        return -1;
    const int s = LsLaskunSyotto::tuoterivinSarake(LsLaskunSyotto::lomakkeenArvo(tiedosto, QStringLiteral("lstKentta")).trimmed());
    return s >= 0 && s < kSarakkeita ? s : -1;
}

QString lahteenOtsikko(const QString &polku)
{
    return QStringLiteral("Lomakesovitus = ") + polku;
}

}  // namespace

bool hintaLahetteelle()
{
    return LsLaskunSyotto::lomakkeenArvo(QStringLiteral("tilahriv.oma"), QStringLiteral("chkHintaLahetteelle")).trimmed()
           == QLatin1String("1");
}

Tuoterivitulostin::Tuoterivitulostin(Tulostustila &tila, Asiakirja &asiakirja)
    : m_tila(tila), m_asiakirja(asiakirja), m_laheteRuudulla(LsGlobaalit::gNykyinenVaihe == QStringLiteral("lähete"))
{
}

bool Tuoterivitulostin::riveja() const
{
    // The order of the tests matters: the pointer may be null and the record set closed, and
    // RecordCount is asked after both are ruled out. rivejaJaljella builds on this, so Eof is not
    // asked of a missing record set either.
    return m_rivit && m_rivit->isOpen() && m_rivit->RecordCount() > 0;
}

bool Tuoterivitulostin::rivejaJaljella() const
{
    return riveja() && !m_rivit->Eof();
}

double Tuoterivitulostin::rivinLuku(int sarake) const
{
    const QVariant arvo = m_rivit->Fields[sarake].Value();
    if (!arvo.isValid() || arvo.isNull())
        return 0;
    bool ok = false;
    const double luku = arvo.toDouble(&ok);
    return ok ? luku : VareZevYht2::fe_yleisval(arvo.toString());
}

QString Tuoterivitulostin::rivinTeksti(int sarake) const
{
    return VareZevYht2::arvonTeksti(m_rivit->Fields[sarake].Value());
}

// --- the page count --------------------------------------------------------------------------

bool Tuoterivitulostin::AlustaTulostusLuvut(const QString &lomakesovitus)
{
    // Reads the layout, counts the row slots of the last page and of the other pages, and solves
    // the number of pages from them. The result is false when the rows cannot fit, and also when
    // an error is trapped, so the caller has to check it before printing.
    return VareZevYht2::trap({0, QStringLiteral("frmLasku:AlustaTulostusLuvut"), lahteenOtsikko(lomakesovitus)}, {},
                             false, [&] {
        m_tila.Valisummat = ValisummienArvot();
        m_tila.LaheteLomake = false;
        m_tila.RivipaikatViimeisella = 0;
        m_tila.RivipaikatMuilla = 0;
        m_tila.LoppusummanRivit = 0;
        m_tila.SivujenMaara = 1;

        const QStringList rivit = lueLomakesovitus(lomakesovitus);
        qint64 viimeisella = 0;
        // Each marked layout line is one slot. @DYNRIVI is matched in any letter case and raises
        // the count to 9999, which in practice removes the limit. A line with @000TUOTERIVI does
        // not contain @TUOTERIVI and is not counted here.
        for (const QString &rivi : rivit) {
            if (rivi.contains(QStringLiteral("@TUOTERIVI")))
                ++viimeisella;
            if (rivi.contains(QStringLiteral("@LÄHETERIVI"))) {
                ++viimeisella;
                m_tila.LaheteLomake = true;
            }
            if (rivi.toUpper().contains(QStringLiteral("@DYNRIVI")))
                viimeisella = 9999;
        }
        // The other pages start from the same count and gain the lines enclosed by a pair of
        // @000TUOTERIVI lines, each of which flips the flag and is not a slot itself. Lines in
        // such a block hold rows just where the last page would show something else. With barcodes
        // on the rows they are not counted.
        qint64 muilla = viimeisella;
        bool lohkossa = false;
        for (const QString &rivi : rivit) {
            if (rivi.contains(QStringLiteral("@000TUOTERIVI")))
                lohkossa = !lohkossa;
            else if (lohkossa && !m_tila.EanRiveille && !m_laheteRuudulla)
                ++muilla;  // a delivery note prints these lines empty: they hold no rows
        }

        const qint64 r = m_rivit && m_rivit->isOpen() ? m_rivit->RecordCount() : 0;
        // The full totals block has five lines. Without rounding two of them fall away, and
        // without a discount another two, which leaves the final total alone. One line is added as
        // margin, so the reserve is 2, 4 or 6 slots. A delivery-note layout has no totals and
        // reserves none.
        qint64 s = 5;
        if (VareZevYht2::fe_yleisval(VareZevYht2::arvonTeksti(m_asiakirja.summat(4))) == 0)
            s -= 2;
        if (VareZevYht2::fe_yleisval(VareZevYht2::arvonTeksti(m_asiakirja.summat(2))) == 0)
            s -= 2;
        s += 1;
        if (m_tila.LaheteLomake)
            s = 0;
        m_tila.RivipaikatViimeisella = static_cast<qint16>(qMin<qint64>(viimeisella, 32767));
        m_tila.RivipaikatMuilla = static_cast<qint16>(qMin<qint64>(muilla, 32767));
        m_tila.LoppusummanRivit = static_cast<qint16>(s);
        // Without rows, or with a layout that has no row slots, there is nothing to divide: the
        // count stays at the single page set above, and that is a success.
        if (r == 0 || (viimeisella == 0 && muilla == 0))
            return true;

        // The smallest q with L + (q - 1) M >= R + S + 2q - 1 (a delivery note: >= R), that is
        // (q - 1)(M - 2) >= R + S + 1 - L: every page before the last loses two slots to carried sums.
        const qint64 vajaus = m_tila.LaheteLomake ? r - viimeisella : r + s + 1 - viimeisella;
        const qint64 lisaa = m_tila.LaheteLomake ? muilla : muilla - 2;
        qint64 sivuja = 1;
        if (vajaus > 0) {
            // The sum before the division rounds the quotient up. When an extra page brings no
            // room at all, adding pages would not help, and 0 marks the case as impossible.
            sivuja = lisaa > 0 ? 1 + (vajaus + lisaa - 1) / lisaa : 0;
            // On the last page of several the totals follow a carried-sums line and the slot that
            // notices the end of the rows: without that room they would never print.
            const bool viimeinenLiianPieni = !m_tila.LaheteLomake && viimeisella < s + 2;
            // On a later page the first slot goes to the carried sums, so the totals can start in
            // slot 2 at the earliest. With 2 slots reserved the last page therefore needs at least
            // 4. The upper limit is what the 16-bit page count can hold.
            if (sivuja <= 0 || sivuja > 32767 || viimeinenLiianPieni) {
                platform::forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Lomakesovitukseen ") + lomakesovitus + QStringLiteral(" eivät mahdu asiakirjan ")
                                  + QString::number(r) + QStringLiteral(" tuoteriviä.\n")
                                  + (m_tila.LaheteLomake
                                         ? QStringLiteral("Lisää sovitukseen @000TUOTERIVI-alue, jonka rivit tulostuvat "
                                                          "tuoteriveinä muilla kuin viimeisellä sivulla.")
                                         : QStringLiteral("Muilla kuin viimeisellä sivulla tarvitaan siirtosummien lisäksi "
                                                          "tuoterivejä: @000TUOTERIVI-alueella ja @TUOTERIVI-riveillä on "
                                                          "oltava yhteensä vähintään kolme riviä.")),
                              forms::vbOKOnly + forms::vbExclamation, QString());
                return false;
            }
        }
        m_tila.SivujenMaara = static_cast<qint16>(sivuja);
        return true;
    });
}

void Tuoterivitulostin::aloitaKopio()
{
    // Prepares the same rows for one more copy. The carried sums have to start from zero, or the
    // second copy would continue from the first one's result, and the record set goes back to its
    // first row. Dropping m_vapaaVasemmalta makes the margin setting be read again for the new
    // copy.
    m_tila.LoppusummatTulostettu = false;
    m_tila.LoppusummatSeuraavalle = false;
    m_tila.LoppusummanRivejaJaljella = 0;
    m_tila.EiRivinvaihtoa = false;
    m_tila.SiirtosummaAlas = false;
    m_tila.RivitLoppuneet = false;
    m_tila.Siirtosummat = SiirtosummienArvot();
    m_vapaaVasemmalta.reset();
    if (riveja())
        m_rivit->MoveFirst();
}

bool Tuoterivitulostin::vapaaTekstiVasemmalta()
{
    // The setting is read when a row first needs it and then kept until aloitaKopio clears it, so
    // it is not looked up again for each printed row.
    if (!m_vapaaVasemmalta)
        m_vapaaVasemmalta = frmVapaaReuna::vasemmastaLaidasta();
    return *m_vapaaVasemmalta;
}

void Tuoterivitulostin::aloitaSivu(int sivu)
{
    // The slot number starts at 0 because seuraavaRivipaikka raises it before use, which makes the
    // first slot 1. LoppusummatSeuraavalle is cleared so that totals postponed on the previous
    // page get a new chance here. LoppusummatTulostettu is left alone, since it concerns the whole
    // copy.
    m_tila.TulostettavaSivu = static_cast<qint16>(sivu);
    m_tila.RivipaikkaSivulla = 0;
    m_tila.SivuTaynna = false;
    m_tila.LoppusummatSeuraavalle = false;
}

// --- the slots -------------------------------------------------------------------------------

void Tuoterivitulostin::seuraavaRivipaikka(const std::function<void()> &loppusummienPaikka,
                                           const std::function<void()> &rivinPaikka)
{
    // Shared by the invoice and the delivery note: it counts the slot, works out how many slots
    // the page has and calls one of the two functions, depending on whether rows remain. With an
    // empty record set neither is called and the slot is not counted.
    Tulostustila &t = m_tila;
    if (!riveja()) {
        t.RivitLoppuneet = true;
        return;
    }
    ++t.RivipaikkaSivulla;
    t.RivipaikatTallaSivulla = t.TulostettavaSivu == t.SivujenMaara ? t.RivipaikatViimeisella : t.RivipaikatMuilla;

    if (!rivejaJaljella()) {
        t.RivitLoppuneet = true;
        if (t.LoppusummatTulostettu) {
            // The totals block has already covered the slots that follow it. For as many slots as
            // were reserved the counter goes down and EiRivinvaihtoa is set, while nothing is
            // printed; after that the remaining slots pass without effect.
            if (t.LoppusummanRivejaJaljella > 0) {
                --t.LoppusummanRivejaJaljella;
                t.EiRivinvaihtoa = true;
            }
        } else {
            loppusummienPaikka();
        }
        return;
    }

    t.RivitLoppuneet = false;
    rivinPaikka();
}

void Tuoterivitulostin::TulostaSeuraavaTuoterivi()
{
    printerinVirheella(5009, "TulostaSeuraavaTuoterivi", [&] {
        Tulostustila &t = m_tila;
        seuraavaRivipaikka(
            [&] {
                // The rows have ended but the totals are still to come. The first slot of a page
                // repeats the carried sums, and a later one prints the totals if they still fit.
                if (t.RivipaikkaSivulla == 1) {
                    TulostaSiirtosummat();
                } else if (!t.LoppusummatSeuraavalle) {
                    // With 20 slots and 2 reserved, slot 18 still takes the totals, as 18 + 2 =
                    // 20. From slot 19 they would run over, so the carried sums are printed and
                    // the flag leaves the rest of the page empty until aloitaSivu clears it.
                    if (t.RivipaikatTallaSivulla < t.RivipaikkaSivulla + t.LoppusummanRivit) {
                        TulostaSiirtosummat();
                        t.LoppusummatSeuraavalle = true;
                    } else {
                        // The sum line comes first because it belongs to the current line, and the
                        // totals then move down from it. The flag is set after both: from then on
                        // it also keeps TulostaSiirtosummat from printing.
                        TulostaSummarivi();
                        TulostaLoppusummat();
                        t.LoppusummatTulostettu = true;
                        t.LoppusummanRivejaJaljella =
                            static_cast<qint16>(t.LoppusummanRivejaJaljella + t.LoppusummanRivit);
                    }
                }
            },
            [&] {
                // The first slot of later pages and the last slot of pages before the final one go
                // to carried sums; these are the two slots per page that AlustaTulostusLuvut
                // allows for. The record set does not move in these branches, so the waiting row
                // gets the next slot. The first page starts with a row.
                if (t.RivipaikkaSivulla == 1 && t.TulostettavaSivu >= 2 && t.TulostettavaSivu <= t.SivujenMaara) {
                    t.SiirtosummaAlas = false;
                    TulostaSiirtosummat();
                } else if (t.RivipaikkaSivulla == t.RivipaikatTallaSivulla && t.TulostettavaSivu < t.SivujenMaara) {
                    t.SivuTaynna = true;
                    t.SiirtosummaAlas = true;
                    TulostaSiirtosummat();
                } else {
                    tulostaTuoterivi();
                    m_rivit->MoveNext();
                }
            });
    });
}

void Tuoterivitulostin::TulostaSeuraavaLaheterivi()
{
    printerinVirheella(4067, "TulostaSeuraavaLaheterivi", [&] {
        Tulostustila &t = m_tila;
        seuraavaRivipaikka(
            [&] {
                if (t.RivipaikkaSivulla == 1 || t.LoppusummatSeuraavalle)
                    return;
                // Nothing is printed here. The flags are kept as on the invoice so that the slot
                // handling works the same way, but a delivery note has no sum line, totals or
                // carried sums.
                if (t.RivipaikatTallaSivulla < t.RivipaikkaSivulla + t.LoppusummanRivit) {
                    t.LoppusummatSeuraavalle = true;
                } else {
                    t.LoppusummatTulostettu = true;
                    t.LoppusummanRivejaJaljella = t.LoppusummanRivit;
                }
            },
            [&] {
                // On a page that is not the last, the last slot just reports the page as full, and
                // the row waits for the next page. When the delivery note is made at its own
                // stage, this slot takes a row like the others.
                if (!m_laheteRuudulla && t.RivipaikkaSivulla == t.RivipaikatTallaSivulla
                    && t.TulostettavaSivu < t.SivujenMaara) {
                    t.SivuTaynna = true;
                } else {
                    tulostaLaheterivi();
                    m_rivit->MoveNext();
                }
            });
    });
}

// --- one row ---------------------------------------------------------------------------------

void Tuoterivitulostin::tulostaTuoterivi()
{
    printer::Printer &p = printer::current();
    const double koko = p.fontSize();
    QmvGlobaalit::AsetaPerusfontti();

    const QString tuotenumero = rivinTeksti(SarTuotenumero);
    // The first character of the product number can turn a row into a command: # prints the sums
    // since the previous one, & the sums from the start, - a single rule and = a double rule. A
    // slash just lets the texts be printed at full length, so such a row still counts as an
    // ordinary one in the sums.
    const bool merkkirivi = merkki(tuotenumero, "#&-=");
    const bool kokonaisetTekstit = merkki(tuotenumero, "#&/-=");
    const double maara = rivinLuku(SarMaara), yhteensa = rivinLuku(SarYhteensa), ale = rivinLuku(SarAleMk);
    const double netto = rivinLuku(SarNetto), alv = rivinLuku(SarAlvMk), brutto = rivinLuku(SarBrutto);
    ValisummienArvot &v = m_tila.Valisummat;
    // Command rows are left out, or the sums they print would be added again. With rows of 10 and
    // 20, # prints 30 and starts the period sum over. After a row of 5 the next # prints 5, while
    // & prints 35.
    if (!merkkirivi) {
        v.bruttoJakso += brutto, v.bruttoKaikki += brutto;
        v.nettoJakso += netto, v.nettoKaikki += netto;
        v.maaraJakso += maara, v.maaraKaikki += maara;
        v.yhteensaJakso += yhteensa, v.yhteensaKaikki += yhteensa;
    }

    const int nettoAhinta = nettoAhinnanSarake();
    // A row without quantity and net amount is a text row. If fewer than three of its text fields
    // are filled, the texts may run over the neighbouring columns and are printed whole; otherwise
    // they are fitted to their columns. The net price column is not counted because it is printed
    // as a number.
    const bool tekstirivi = maara == 0 && netto == 0;
    int tekstit = 0;
    if (tekstirivi) {
        for (int k : {SarTuoteryhma, SarNimike, SarYksikko})
            if (k != nettoAhinta && !rivinTeksti(k).isEmpty())
                ++tekstit;
    }
    const bool vapaaVasemmalta = vapaaTekstiVasemmalta();
    const QChar ensimmainen = tuotenumero.isEmpty() ? QChar() : tuotenumero.at(0);

    double nimenLoppu = 2;
    for (const Sarakepaikka &s : tulostettavatSarakkeet(m_tila)) {
        const int k = s.sarake;
        const double leveys = s.loppu - s.alku;
        const QVariant arvo = m_rivit->Fields[k].Value();
        const bool tyhja = !arvo.isValid() || arvo.isNull();
        const double luku = tyhja ? 0 : rivinLuku(k);
        p.setCurrentX(s.alku);

        // This test comes first, so the net price takes over whatever column was chosen for it,
        // even a text column. The quantity is the exception and keeps its own content. A price of
        // zero leaves the column empty.
        if (k == nettoAhinta && k != SarMaara) {
            const QString teksti = rivinTeksti(k);
            if (VareZevYht2::fe_yleisval(teksti) != 0)
                sarakkeeseen(rahaksi(teksti), s);
        } else if (k == SarTuotenumero || k == SarTuoteryhma || k == SarNimike || k == SarYksikko) {
            if (!(k == SarTuotenumero && kokonaisetTekstit)) {
                QString teksti = rivinTeksti(k);
                if (k == SarNimike) {
                    // The changes are made to a local copy. The stored name keeps its finv.AE
                    // marker, which kaannetynAlvinTeksti still has to find when the VAT part is
                    // printed.
                    if (fe_OnKasviPassiTuote(tuotenumero))
                        teksti = QStringLiteral("A. ") + teksti;
                    teksti = FinvoiceYhteiset::finv_IlmanVatCodea(teksti);
                }
                if ((tekstirivi && tekstit < 3) || kokonaisetTekstit) {
                    if (tekstirivi && tekstit < 3 && vapaaVasemmalta)
                        p.setCurrentX(VasenMarginaali());
                    if (!teksti.isEmpty())
                        p.print(teksti, true);
                } else {
                    QVariant solu = teksti;
                    KoRsTulosta::TulostaSaraanMahtuen(solu, leveys);
                }
            }
            if (k == SarNimike)
                nimenLoppu = p.currentX();
        } else if (k == SarMaara) {
            // The doubled marks print no quantity, and the period quantity keeps running. The
            // money columns look at the first character alone, so they print their sums for these
            // rows as for the single marks.
            if (tuotenumero == QLatin1String("##") || tuotenumero == QLatin1String("&&")) {
            } else if (ensimmainen == u'#') {
                sarakkeeseen(lukuTeksti(v.maaraJakso), s);
                v.maaraJakso = 0;
            } else if (ensimmainen == u'&') {
                sarakkeeseen(lukuTeksti(v.maaraKaikki), s);
            } else if (ensimmainen == u'-' || ensimmainen == u'=') {
                viivat(s.loppu, ensimmainen == u'=');
            } else if (!tyhja && luku != 0) {
                sarakkeeseen(luku == std::floor(luku) ? VareZevYht2::pyoristettyTeksti(luku, 0)
                                                      : desimaaliTeksti(luku, 1, 12),
                             s);
            }
        } else if (k == SarAhinta) {
            if (!tyhja && luku != 0)
                sarakkeeseen(rahaksi(desimaaliTeksti(luku, 2, 16)), s);
        } else if (k == SarAlePros || k == SarAlvPros) {
            // A discount of zero is left blank, but a VAT rate of zero is printed on rows that are
            // not text rows, because a zero rate is information. The VAT amount further down
            // follows the same rule.
            if (!merkkirivi && !tyhja && (luku != 0 || (k == SarAlvPros && !tekstirivi)))
                sarakkeeseen(lukuTeksti(luku), s);
        } else if (k == SarBrutto || k == SarNetto || k == SarYhteensa) {
            // The pointer picks the period sum that belongs to this column, so # prints and clears
            // one column at a time and the others keep their value until their turn comes.
            double *jakso = k == SarBrutto ? &v.bruttoJakso : k == SarNetto ? &v.nettoJakso : &v.yhteensaJakso;
            const double kaikki = k == SarBrutto ? v.bruttoKaikki : k == SarNetto ? v.nettoKaikki : v.yhteensaKaikki;
            if (ensimmainen == u'#') {
                sarakkeeseen(rahaTeksti(*jakso, m_tila.Tuhaterotin), s);
                *jakso = 0;
            } else if (ensimmainen == u'&') {
                sarakkeeseen(rahaTeksti(kaikki, m_tila.Tuhaterotin), s);
            } else if (ensimmainen == u'-' || ensimmainen == u'=') {
                viivat(s.loppu, ensimmainen == u'=');
            } else if (!tyhja && luku != 0) {
                sarakkeeseen(rahaTeksti(luku, m_tila.Tuhaterotin), s);
            }
        } else if (k == SarAleMk || k == SarAlvMk) {
            if (!tyhja && (luku != 0 || (k == SarAlvMk && !tekstirivi)))
                sarakkeeseen(rahaTeksti(luku, m_tila.Tuhaterotin), s);
        }
    }

    if (m_tila.EanRiveille)
        TulostaEANViivakoodiTuoteRiville(*m_rivit, nimenLoppu);

    // The amounts are added after the row is on paper, so a carried-sums line in a later slot
    // covers the rows printed before it and not the one still waiting.
    SiirtosummienArvot &siirto = m_tila.Siirtosummat;
    siirto.maara += maara;
    siirto.yhteensa += yhteensa;
    siirto.ale += ale;
    siirto.netto += netto;
    siirto.alv += alv;
    siirto.brutto += brutto;
    p.setFontSize(koko);
}

void Tuoterivitulostin::tulostaLaheterivi()
{
    printer::Printer &p = printer::current();
    const double koko = p.fontSize();
    QmvGlobaalit::AsetaPerusfontti();

    const int nettoAhinta = nettoAhinnanSarake();
    const double maara = rivinLuku(SarMaara);
    // The test is stricter than on the invoice: the row is text when the quantity and each column
    // from the unit price to the gross amount are zero. The loop stops at the first nonzero value.
    // A row with a price but no quantity therefore keeps its texts within the columns.
    bool tekstirivi = maara == 0;
    for (int k = SarAhinta; k <= SarBrutto && tekstirivi; ++k)
        tekstirivi = rivinLuku(k) == 0;
    int tekstit = 0;
    if (tekstirivi) {
        for (int k : {SarTuoteryhma, SarNimike, SarYksikko})
            if (k != nettoAhinta && !rivinTeksti(k).isEmpty())
                ++tekstit;
    }
    const bool vapaaVasemmalta = vapaaTekstiVasemmalta();
    const bool ahinta = hintaLahetteelle();

    // The barcode is placed from the start of the name column here, while the invoice row passes
    // the position where the name ended. The value 2 is used when the name column is not printed.
    double nimenAlku = 2;
    for (const Sarakepaikka &s : tulostettavatSarakkeet(m_tila)) {
        const int k = s.sarake;
        const double leveys = s.loppu - s.alku;
        const QVariant arvo = m_rivit->Fields[k].Value();
        const bool tyhja = !arvo.isValid() || arvo.isNull();
        const double luku = tyhja ? 0 : rivinLuku(k);
        p.setCurrentX(s.alku);

        if (k == nettoAhinta && k != SarMaara) {
            const QString teksti = rivinTeksti(k);
            if (VareZevYht2::fe_yleisval(teksti) != 0)
                sarakkeeseen(rahaksi(teksti), s);
        } else if (k == SarTuotenumero || k == SarTuoteryhma || k == SarNimike || k == SarYksikko) {
            if (k == SarNimike)
                nimenAlku = s.alku;
            QString teksti = rivinTeksti(k);
            if (k == SarNimike) {
                if (fe_OnKasviPassiTuote(rivinTeksti(SarTuotenumero)))
                    teksti = QStringLiteral("A. ") + teksti;
                teksti = FinvoiceYhteiset::finv_IlmanVatCodea(teksti);
            }
            if (tekstirivi && tekstit < 3) {
                if (vapaaVasemmalta)
                    p.setCurrentX(VasenMarginaali());
                if (!teksti.isEmpty())
                    p.print(teksti, true);
            } else {
                QVariant solu = teksti;
                KoRsTulosta::TulostaSaraanMahtuen(solu, leveys);
            }
        } else if (k == SarMaara) {
            if (!tyhja && luku != 0)
                sarakkeeseen(luku == std::floor(luku) ? VareZevYht2::pyoristettyTeksti(luku, 0) : desimaaliTeksti(luku, 1, 5),
                             s);
        } else if (k == SarAhinta) {
            if (ahinta && !tyhja && luku != 0)
                sarakkeeseen(rahaTeksti(luku, m_tila.Tuhaterotin), s);
        }
    }

    if (m_tila.EanRiveille)
        TulostaEANViivakoodiTuoteRiville(*m_rivit, nimenAlku);

    // The delivery note prints no sums, but they are gathered here all the same, including amounts
    // of columns it leaves out.
    SiirtosummienArvot &siirto = m_tila.Siirtosummat;
    siirto.maara += maara;
    siirto.yhteensa += rivinLuku(SarYhteensa);
    siirto.ale += rivinLuku(SarAleMk);
    siirto.netto += rivinLuku(SarNetto);
    siirto.alv += rivinLuku(SarAlvMk);
    siirto.brutto += rivinLuku(SarBrutto);
    p.setFontSize(koko);
}

void oikealle(const QString &teksti, double loppu)
{
    printer::Printer &p = printer::current();
    // The text keeps its size; one that is too long grows to the left past its caption.
    // sarakkeeseen is the one that shrinks a text to a given width.
    p.setCurrentX(loppu - p.textWidth(teksti));
    p.print(teksti, true);
}

void sarakkeeseen(const QString &teksti, const Sarakepaikka &sarake, Tasaus tasaus)
{
    printer::Printer &p = printer::current();
    const double leveys = sarake.loppu - sarake.alku;
    const double koko = p.fontSize();
    const double y = p.currentY();
    const double tekstinLeveys = p.textWidth(teksti);
    // A column of zero width has nothing to fit into and would bring the size down to the minimum,
    // so its text is printed in the normal size.
    if (tekstinLeveys > leveys && leveys > 0) {
        // Widths grow with the size; the tenth of a point below the proportional size, then
        // smaller while the font's own metrics still make it too wide.
        const double korkeus = p.textHeight(teksti);
        // At size 10, a text 3 wide in a column 2 wide gives 6.67, which is cut to 6.6. The size
        // does not go below 1, so the loop ends even if the text is still too wide then.
        double pienempi = std::max(1.0, std::floor(koko * leveys / tekstinLeveys * 10) / 10);
        p.setFontSize(pienempi);
        while (p.textWidth(teksti) > leveys && pienempi > 1) {
            pienempi = std::max(1.0, pienempi - 0.1);
            p.setFontSize(pienempi);
        }
        // A smaller text is centred on the height of the normal one: with heights 0.4 and 0.26 it
        // moves down by 0.07 and does not hang from the top of the line.
        p.setCurrentY(y + (korkeus - p.textHeight(teksti)) / 2);
    }
    // The width is measured again here because the size may have changed. Size and height are
    // restored afterwards, but the horizontal position stays at the end of the text.
    p.setCurrentX(tasaus == Tasaus::Oikea ? sarake.loppu - p.textWidth(teksti) : sarake.alku);
    p.print(teksti, true);
    p.setFontSize(koko);
    p.setCurrentY(y);
}

}  // namespace LsTulosta
