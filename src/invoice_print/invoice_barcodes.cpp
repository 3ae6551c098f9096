/*
 * Builds the machine-readable marks of an invoice and puts them on the current printer. For the
 * bank barcode, the document's reference, sum and due date are gathered, the chosen barcode
 * version decides which account and reference form go with them, and the result becomes either
 * bars or the digits of the virtual barcode. For a product row, the settings decide whether the
 * code is read from the row, the product card or both, and it is drawn only after passing the EAN
 * check. An empty string means "nothing to print" at each stage, so the drawers stop on it.
 * Drawing depends on the printer's scale and position, which most drawers save before they move
 * anything.
 */
#include "invoice_print/invoice_barcodes.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "company/barcode_settings.h"
#include "foundation/bank_barcode.h"
#include "foundation/code128.h"
#include "foundation/ean13.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/reference_numbers.h"
#include "invoice_print/barcode_dialogs.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/frmMaaritaViivakoodiLaskunTuoteriville.h"
#include "invoice_print/print_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/printer/printers.h"
#include "report_engine/bars_boxes.h"
#include "report_engine/print_utilities.h"

#include <optional>

namespace LsTulosta {

namespace {

// The digits of a Code 128 set C symbol string: start, one symbol per pair, check, stop.
QString symbolienNumerot(const QString &merkit)
{
    // Start, check and stop alone take three characters, so a shorter string, such as the empty
    // one of a failed build, has no digits.
    if (merkit.size() < 3)
        return {};
    QString numerot;
    // Index 0 (start) and the last two characters (check, stop) are left out. A character stands
    // for its code minus 32, padded to two digits: '%' is 37, which gives "05". Without the
    // padding the digits after it would shift.
    for (qsizetype i = 1; i < merkit.size() - 2; ++i)
        numerot += QStringLiteral("%1").arg(merkit.at(i).unicode() - 32, 2, 10, QLatin1Char('0'));
    return numerot;
}

using VareZevYht2::arvonTeksti;

// What the bank barcode of the document carries.
struct Maksutiedot {
    QString viite;
    // Stays 0, with erapaiva empty, when the document has a cash discount.
    double summa = 0;
    QString erapaiva;
};

// Picks the fields by index: heading 4 is the reference, heading 3 the due date, sum 5 the amount.
// Text in heading 7 means a cash discount, and then only the reference is filled in.
Maksutiedot maksutiedot(const Asiakirja &asiakirja)
{
    Maksutiedot m;
    m.viite = arvonTeksti(asiakirja.ots1(4));
    // With a cash discount the payer chooses the amount and the day.
    if (arvonTeksti(asiakirja.ots1(7)).trimmed().isEmpty()) {
        m.summa = VareZevYht2::fe_yleisval(arvonTeksti(asiakirja.summat(5)));
        m.erapaiva = arvonTeksti(asiakirja.ots1(3));
    }
    return m;
}

// The settings follow the file in use for the form code gPsLomakeKoodi. The comparison is
// case-sensitive, so a name ending otherwise than exactly "viivak08.oma" takes the settings of
// frmViivakoodi.
Lomakeasetukset &viivakoodinAsetukset()
{
    return SEPA_QA::fe_ViivakoodinAsetustiedosto(gPsLomakeKoodi).endsWith(QLatin1String("viivak08.oma"))
               ? frmViivakoodi2008::asetukset()
               : frmViivakoodi::asetukset();
}

// The module string of the document's bank barcode by the chosen version; empty when none.
QString pankkiviivakoodinBitit(const Asiakirja &asiakirja)
{
    if (!pyytaaMaksua(asiakirja))
        return {};
    const Maksutiedot m = maksutiedot(asiakirja);
    QString symbolit;
    // Account and reference form go together: 2 uses the national account with the national
    // reference, 5 the IBAN with the RF reference, and any other value the IBAN with the national
    // reference.
    switch (frmViivakoodiVersio::versio()) {
    case 2:
        symbolit = VareZevYhteinen::fe_ViivaKoodi(LsPerustiedot::Perustieto(QStringLiteral("PANKKI1")),
                                                  SEPA::rf_FIviitteena(m.viite), m.summa, m.erapaiva);
        break;
    case 5:
        symbolit = VareZevYhteinen::fe_ViivaKoodiVersio5(LsPerustiedot::Perustieto(QStringLiteral("IBAN1")),
                                                         SEPA::rf_RFviitteena(m.viite), m.summa, m.erapaiva, 1);
        break;
    default:
        symbolit = VareZevYhteinen::fe_ViivaKoodiVersio4(LsPerustiedot::Perustieto(QStringLiteral("IBAN1")),
                                                         SEPA::rf_FIviitteena(m.viite), m.summa, m.erapaiva);
        break;
    }
    return symbolit.isEmpty() ? QString() : VareZevYhteinen::fe_Code128Bitit(symbolit);
}

// Puts back the print position and the scale.
class Paikanpalautus {
public:
    // Create this before changing the scale: the position is read in the units in force at that
    // moment.
    Paikanpalautus() : m_p(printer::current()), m_skaala(m_p.scaleMode()), m_x(m_p.currentX()), m_y(m_p.currentY()) {}
    ~Paikanpalautus()
    {
        // The scale goes back first, because the saved coordinates are in its units. A saved x of
        // 12 cm written while the printer is still in millimetres would land at 12 mm.
        m_p.setScaleMode(m_skaala);
        m_p.setCurrentX(m_x);
        m_p.setCurrentY(m_y);
    }

private:
    // Must stay the first member: members are initialised in the order of declaration, and the
    // others are read through it.
    printer::Printer &m_p;
    printer::ScaleMode m_skaala;
    double m_x, m_y;
};

// --- EAN of a product row ----------------------------------------------------------------------

QString taydennaEan(QString koodi)
{
    // A 12-character code is taken as an EAN-13 without its leading zero: "123456789012" becomes
    // "0123456789012". Other lengths pass unchanged, as kelpaaEan decides on them later, so a
    // second call does no harm.
    koodi = koodi.trimmed();
    if (koodi.size() == 12)
        koodi.prepend(QLatin1Char('0'));
    return koodi;
}

// fe_EanVirheilmoitus returns an error message, so an empty message means a valid code. The empty
// code is turned down separately, whatever the message for it would be.
bool kelpaaEan(const QString &koodi)
{
    return !koodi.isEmpty() && VareZevVemu::fe_EanVirheilmoitus(koodi).isEmpty();
}

// The value of the product card's field, the card found by its product number; none without such
// a card or field.
std::optional<QString> tuotekortinKentta(const QString &tuotenumero, const QString &kentta)
{
    // A blank field name in the settings ends the search before the register is opened.
    if (kentta.trimmed().isEmpty())
        return std::nullopt;
    auto kortisto = platform::dao::Database::open(QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")),
                                                  platform::dao::OpenMode::ReadOnly);
    // Kept outside the inner block, which ends the recordset's life before the database is closed.
    // A field that exists but is empty gives an empty string, not nullopt.
    std::optional<QString> arvo;
    {
        auto kortit = kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Tuotteet WHERE Tuotenumero = ?"),
                                             platform::dao::dbOpenSnapshot, {tuotenumero});
        // The field name comes from settings, so it may not exist in the table; it is checked
        // before it is read.
        if (!kortit.Eof() && kortit.Fields.Exists(kentta))
            arvo = arvonTeksti(kortit.Fields[kentta].Value());
        kortit.Close();
    }
    kortisto.Close();
    return arvo;
}

// The row's EAN by eanlaskuun.oma; empty when the row has no valid code.
QString rivinEan(const platform::dao::Recordset &rivi)
{
    Lomakeasetukset &a = frmMaaritaViivakoodiLaskunTuoteriville::asetukset();
    const QString tuotenumero = arvonTeksti(rivi.Fields[0].Value()).trimmed();

    QString rivilta;
    // The setting holds either one of two fixed texts, for the first or last 13 characters of
    // Nimike, or the name of a field on the row. With "123456789012 Pen" the first 13 include the
    // space, trimming leaves 12 characters, and taydennaEan adds the zero.
    const QString paikka = a.arvo(QStringLiteral("cboLaskurivilla"));
    if (paikka == QLatin1String("Nimikkeen alussa"))
        rivilta = arvonTeksti(rivi.Fields[QStringLiteral("Nimike")].Value()).left(13).trimmed();
    else if (paikka == QLatin1String("Nimikkeen lopussa"))
        rivilta = arvonTeksti(rivi.Fields[QStringLiteral("Nimike")].Value()).right(13).trimmed();
    else if (!paikka.trimmed().isEmpty() && rivi.Fields.Exists(paikka))
        rivilta = arvonTeksti(rivi.Fields[paikka].Value()).trimmed();
    rivilta = taydennaEan(rivilta);
    // An invalid code is emptied here so that the choice below can test "no code on the row" by
    // emptiness alone.
    if (!kelpaaEan(rivilta))
        rivilta.clear();

    // A function rather than a value, so that the product register is opened only when the chosen
    // order of search needs the card.
    const auto kortilta = [&] {
        if (tuotenumero.isEmpty())
            return QString();
        return taydennaEan(tuotekortinKentta(tuotenumero, a.arvo(QStringLiteral("cboTuotekortissa"))).value_or(QString()));
    };

    // With no option chosen the search order is 0; if several were chosen, the highest would win.
    int haku = 0;
    for (int i = 0; i < 4; ++i)
        if (a.valittu(QStringLiteral("optHaeViivakoodia(%1)").arg(i)))
            haku = i;
    QString koodi;
    // 0 tries the row and then the card, 1 the card and then the row, 2 only the row, 3 only the
    // card.
    switch (haku) {
    case 0:
        koodi = !rivilta.isEmpty() ? rivilta : kortilta();
        break;
    case 1: {
        const QString k = kortilta();
        koodi = kelpaaEan(k) ? k : rivilta;
        break;
    }
    case 2:
        koodi = rivilta;
        break;
    default:
        koodi = kortilta();
        break;
    }
    // The card's code has not been checked in cases 0 and 3, so the final check covers all four.
    koodi = taydennaEan(koodi);
    return kelpaaEan(koodi) ? koodi : QString();
}

const QVariant kEanKorkeus = 0.8;

}  // namespace

QString fe_ViivaKoodiVirtuaali(const QString &tili, const QString &viite, double summa, const QString &erapaiva)
{
    // The same digits as the drawn barcode: read back from its symbols.
    return symbolienNumerot(VareZevYhteinen::fe_ViivaKoodi(tili, viite, summa, erapaiva));
}

QString fe_ViivaKoodiVirtuaaliVersio4(const QString &iban, const QString &viite, double summa,
                                      const QString &erapaiva)
{
    return VareZevYhteinen::fe_ViivaKoodiVirtuaaliVersio4(iban, viite, summa, erapaiva);
}

QString fe_ViivaKoodiVirtuaaliVersio5(const QString &iban, const QString &viite, double summa,
                                      const QString &erapaiva)
{
    // The last argument selects the form of the result: 2 gives the digits, while
    // pankkiviivakoodinBitit passes 1 for the symbols to be drawn.
    return VareZevYhteinen::fe_ViivaKoodiVersio5(iban, viite, summa, erapaiva, 2);
}

// Chooses version, account and reference form just as pankkiviivakoodinBitit does. Change the two
// together, or the digits and the bars of one invoice would disagree.
QString ViivakoodiVirtuaalinenAsiakirjasta(const Asiakirja &asiakirja)
{
    if (!pyytaaMaksua(asiakirja))
        return {};
    const Maksutiedot m = maksutiedot(asiakirja);
    switch (frmViivakoodiVersio::versio()) {
    case 2:
        return fe_ViivaKoodiVirtuaali(LsPerustiedot::Perustieto(QStringLiteral("PANKKI1")),
                                      SEPA::rf_FIviitteena(m.viite), m.summa, m.erapaiva);
    case 5:
        return fe_ViivaKoodiVirtuaaliVersio5(LsPerustiedot::Perustieto(QStringLiteral("IBAN1")),
                                             SEPA::rf_RFviitteena(m.viite), m.summa, m.erapaiva);
    default:
        return fe_ViivaKoodiVirtuaaliVersio4(LsPerustiedot::Perustieto(QStringLiteral("IBAN1")),
                                             SEPA::rf_FIviitteena(m.viite), m.summa, m.erapaiva);
    }
}

void ViivakoodiLaskuun(const Asiakirja &asiakirja, int tapa)
{
    VareZevYht2::trap({5301, QStringLiteral("frmLasku"), QStringLiteral("ViivakoodiLaskuun")}, {}, [&] {
        Lomakeasetukset &a = viivakoodinAsetukset();
        // Only a mode of 0 or below asks the setting; with tapa 1 the barcode is drawn even when
        // the box is not ticked.
        if (tapa <= 0 && a.arvo(QStringLiteral("chkViivakoodi")) != QLatin1String("1"))
            return;
        const QString bitit = pankkiviivakoodinBitit(asiakirja);
        if (bitit.isEmpty())
            return;
        double x = VareZevYht2::fe_yleisval(a.arvo(QStringLiteral("txtViivakoodiX")));
        double y = VareZevYht2::fe_yleisval(a.arvo(QStringLiteral("txtViivakoodiY")));
        // The barcode is part of the page: the job goes on, in the scale and at the place it had.
        Paikanpalautus palautus;
        // Set after palautus has stored the caller's scale; the positions in the settings are
        // centimetres.
        printer::current().setScaleMode(printer::ScaleMode::Centimeters);
        if (a.arvo(QStringLiteral("chkYhteensopiva")) == QLatin1String("1")) {
            // A position of 0 counts as not set, each coordinate on its own. The other branch
            // passes x and y on as they are.
            if (x == 0)
                x = 5;
            if (y == 0)
                y = 25;
            double korkeus = 1.1, leveys = 10;
            VareZevYhteinen::se_PiirraViivakoodiViivoin(bitit, x, y, korkeus, leveys);
        } else {
            double korkeus = 0;
            VareZevYht2::se_PiirraViivakoodiLaatikoin(bitit, x, y, korkeus);
        }
    });
}

void ViivakoodiLaskuun3ps(const Asiakirja &asiakirja, int tapa)
{
    VareZevYht2::trap({5302, QStringLiteral("frmLasku"), QStringLiteral("ViivakoodiLaskuun3ps")}, {}, [&] {
        Lomakeasetukset &a = viivakoodinAsetukset();
        if (tapa <= 0 && a.arvo(QStringLiteral("chkViivakoodi")) != QLatin1String("1"))
            return;
        const QString bitit = pankkiviivakoodinBitit(asiakirja);
        if (bitit.isEmpty())
            return;
        printer::Printer &p = printer::current();
        p.setScaleMode(printer::ScaleMode::Millimeters);
        // Read after the change to millimetres, since the height comes in the current scale.
        const double korkeusMm = p.scaleHeight();
        double x = VareZevYht2::fe_yleisval(a.arvo(QStringLiteral("txtViivakoodiX")));
        // Lower edge of the form's third, less 15 mm, turned into centimetres. On a 297 mm sheet
        // place 1 gives (99 - 15) / 10 = 8.4, place 2 gives 18.3 and place 3 gives 28.2.
        double y = (gLsLomakepaikka * korkeusMm / 3 - 15) / 10;
        double korkeus = 0, leveys = 0;
        raamit::PiirraViivakoodi(bitit, x, y, korkeus, leveys);
        // Leaves the printer in millimetres for the rest of the three-per-sheet print, whatever
        // scale the drawing used.
        p.setScaleMode(printer::ScaleMode::Millimeters);
    });
}

void TulostaEANViivakoodiTuoteRiville(const platform::dao::Recordset &rivit, double selitealkaaX)
{
    // A row without a product number gets no barcode, even if its text holds a valid code.
    if (arvonTeksti(rivit.Fields[0].Value()).trimmed().isEmpty())
        return;
    const QString koodi = rivinEan(rivit);
    if (koodi.isEmpty())
        return;
    printer::Printer &p = printer::current();
    Paikanpalautus palautus;
    // The offsets below are plain numbers in the printer's current scale, so the caller must have
    // it in centimetres.
    if (frmMaaritaViivakoodiLaskunTuoteriville::asetukset().valittu(QStringLiteral("OptRivinLoppuun"))) {
        p.setCurrentX(p.currentX() + 2);
    } else {
        // Just over one line down: with a text height of 0.4 the code starts 0.44 + 0.1 = 0.54
        // below the row.
        p.setCurrentY(p.currentY() + 1.1 * p.textHeight(QStringLiteral("dq")) + 0.1);
        p.setCurrentX(selitealkaaX);
    }
    VareZevVemu::se_TulostaEan13(koodi, 0, kEanKorkeus);
}

void TulostaEANValitunRivinEAN(const platform::dao::Recordset &rivit, int rivi)
{
    if (rivi < 1)
        return;
    // The search moves through a clone, so the caller's current row stays where it is.
    platform::dao::Recordset kopio = rivit.Clone();
    if (kopio.RecordCount() < rivi)
        return;
    kopio.MoveFirst();
    // Row 1 needs no move and row 3 needs two; the Eof test stops the walk if the rows run out
    // early.
    for (int i = 1; i < rivi && !kopio.Eof(); ++i)
        kopio.MoveNext();
    if (kopio.Eof())
        return;
    // The product number is not required here: without one, rivinEan can still find a code on the
    // row itself.
    const QString koodi = rivinEan(kopio);
    if (koodi.isEmpty())
        return;
    printer::Printer &p = printer::current();
    Paikanpalautus palautus;
    p.setCurrentY(p.currentY() + 0.1);
    VareZevVemu::se_TulostaEan13(koodi, 0, kEanKorkeus);
}

bool fe_OnKasviPassiTuote(const QString &tuotenumero)
{
    if (!gKasvipassi || tuotenumero.trimmed().isEmpty())
        return false;
    // Upper case makes "b." count as "B.". A missing card or field becomes empty text and so gives
    // false. The order of the three marks does not matter, but all must be there: "B. 12 C. 34" is
    // not enough.
    const QString merkinta = tuotekortinKentta(tuotenumero, gKasvipassiKentta).value_or(QString()).toUpper();
    return merkinta.contains(QLatin1String("B.")) && merkinta.contains(QLatin1String("C."))
           && merkinta.contains(QLatin1String("D."));
}

}  // namespace LsTulosta
