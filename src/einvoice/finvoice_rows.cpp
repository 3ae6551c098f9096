// The rows of one message: a text row, a quantity-sum row or a product row for every stored row,
// with the row context (order, delivery note, waybill, dates, site key and number) taken from the
// header or from the subtitle rows; then the invoice-discount row and the free-text breakdown lines.
#include "einvoice/finvoice_body_lines.h"

#include "einvoice/finvoice_addresses.h"
#include "documents/document/finvoice_vat_markers.h"
#include "foundation/dates.h"
#include "foundation/ean13.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"

#include <QDate>

namespace FinvoiceYhteiset {

namespace {

using Rivi = QHash<QString, QVariant>;

// The n-th blank-separated word of the trimmed text.
QString rivinSana(const QString &teksti, int n)
{
    // Words count from 1, so in "Tilaus 123" the number is word 2.
    return VareZevYht2::fe_Kentta(teksti.trimmed(), n, QStringLiteral(" ")).trimmed();
}

// Fields also count from 1. The result is not trimmed, so callers trim it or pick a word from it.
QString vinoviivaKentta(const QString &teksti, int n)
{
    return VareZevYht2::fe_Kentta(teksti, n, QStringLiteral("/"));
}

// Values that carry over from row to row until something replaces them. The buyer reference, site
// key and site number come only from subtitle rows; the others can also start from the invoice
// header. Both dates are stored already converted by pvmFinvoice.
struct Rivikonteksti {
    QString tilaus, tilausPvm, rahtikirja, toimitusPvm, lahete, ostajanViite, tyomaaAvain, tyomaanumero;
};

// Writes the rows of one message. The element helpers come from Runkorivit, while this class adds
// the state that lives across rows: the context, the quantity sum and the position. kirjoita does
// not reset that state, so one object serves one message. For each row paivitaKonteksti runs first
// and tuoterivi then reads what it left in kt.
class Laskunrivit : public Runkorivit {
public:
    using Runkorivit::Runkorivit;

    void kirjoita();

private:
    void otsikonKonteksti();
    void paivitaKonteksti(const Rivi &r);
    QString ryhmanPvm(const Rivi &r) const;
    void tuoterivi(const Rivi &r);
    void maarat(const Rivi &r, const QString &hinta);
    void maaritys(const char *koodi, const char *otsikko, const QString &arvo);
    QString rivikentta(const Rivi &r, Rivikentta valinta) const;
    QString tuotteenKentta(const Rivi &r, const QString &kentta) const;
    QString yksikkohinta(const Rivi &r) const;

    // Refers to the base class's settings, which is possible because the base is constructed
    // before this member.
    const Riviasetukset &ra = a.rivit;
    Rivikonteksti kt;
    // Sum of the product rows' quantities since the start or the previous "#" row.
    double maarasumma = 0;
    int positio = 0;
};

// The column names contain letters such as ä and ö, hence fromUtf8. A column the row lacks gives
// an invalid QVariant, which goes to teksti as such.
QString kentanArvo(const Rivi &r, const char *nimi) { return teksti(r.value(QString::fromUtf8(nimi))); }
double kentanLuku(const Rivi &r, const char *nimi) { return luku(r.value(QString::fromUtf8(nimi))); }

// Header values are read once, then each stored row becomes one InvoiceRow of one of three kinds.
// The group is opened and closed here, so tuoterivi writes only its contents.
void Laskunrivit::kirjoita()
{
    otsikonKonteksti();
    for (const Rivi &r : l.rivit) {
        // Must come before the row is written, so that a subtitle row's values already hold for
        // that row as well as for those after it.
        paivitaKonteksti(r);
        ryhma("InvoiceRow");
        const QString nimike = kentanArvo(r, "Nimike").trimmed();
        // A text row needs the setting and zero gross, unit price and quantity, all three. It adds
        // nothing to the position or the quantity sum. With the setting off such a row goes on to
        // the branches below.
        if (ra.vainFreeText && kentanLuku(r, "brutto mk") == 0 && kentanLuku(r, "a-hinta") == 0 &&
            kentanLuku(r, "Määrä") == 0) {
            if (v30()) {
                ryhma("SubInvoiceRow");
                e("SubRowFreeText", fv(nimike, 512));
                loppu();
            } else {
                e("RowFreeText", fv(nimike, 512));
            }
        } else if (kentanArvo(r, "Tuotenumero").trimmed() == QLatin1String("#")) {
            // Product number "#" marks a quantity-sum row. After product rows of 2 and 3 pieces it
            // writes its own name followed by the sum 5 and "kpl", and the next sum starts from
            // zero.
            e("RowFreeText", fv(nimike + u' ' + lukuna(maarasumma) + QStringLiteral(" kpl"), 512));
            maarasumma = 0;
        } else {
            maarasumma += VareZevYht2::fe_yleisval(kentanArvo(r, "Määrä"));
            // Raised before tuoterivi, which writes it as the row position; the first product row
            // is therefore 1.
            ++positio;
            tuoterivi(r);
        }
        loppu();
    }
    const double aleMk = luku(kentta(QStringLiteral("Ale mk")));
    // Loppusumma is the sum after the discount, so the sum before it is found by adding. With Ale
    // mk 10 and Loppusumma 90 the text gives 100, the discount 10 and the discounted sum 90. The
    // row is text only and carries no amount elements.
    if (aleMk != 0) {
        const double loppusumma = luku(kentta(QStringLiteral("Loppusumma")));
        ryhma("InvoiceRow");
        e("ArticleName", QStringLiteral("Loppusumma ") + rahana(aleMk + loppusumma) + QStringLiteral(" euroa. Alennus ") +
                             lukuna(luku(kentta(QStringLiteral("Ale %")))) + QStringLiteral("% ") + rahana(aleMk) +
                             QStringLiteral(" euroa. Alennettu summa ") + rahana(loppusumma) + QStringLiteral(" euroa"));
        loppu();
    }
    // The group is left out altogether when there are no breakdown lines.
    if (!ra.erittelyt.isEmpty()) {
        ryhma("SpecificationDetails");
        for (const QString &teksti : ra.erittelyt)
            e("SpecificationFreeText", fv(teksti, 80));
        loppu();
    }
}

// Gives the context its starting values from the invoice header, for the items whose source is
// Kentta. Other items stay empty until a row sets them. paivitaKonteksti changes these five only
// when their source is Valiotsikko or Ryhma, so a header value holds for every row of the message.
void Laskunrivit::otsikonKonteksti()
{
    auto otsikosta = [&](Konteksti lahde, const QString &kentta, QString &arvo, bool pvmMuoto) {
        if (lahde != Konteksti::Kentta || kentta.isEmpty())
            return;
        arvo = valinta(kentta);
        if (pvmMuoto)
            arvo = pvmFinvoice(arvo);
    };
    otsikosta(ra.rowIdentifier, ra.rowIdentifierKentta, kt.tilaus, false);
    otsikosta(ra.rowIdentifierDate, ra.rowIdentifierDateKentta, kt.tilausPvm, true);
    otsikosta(ra.waybill, ra.waybillKentta, kt.rahtikirja, false);
    otsikosta(ra.deliveryDate, ra.deliveryDateKentta, kt.toimitusPvm, true);
    otsikosta(ra.deliveryNote, ra.deliveryNoteKentta, kt.lahete, false);
}

// Picks context values from a subtitle row's Nimike, each only if the settings name the subtitle
// as its source. Example: "Lähete 77/pvm/Tilaus 123", where pvm is a date, gives delivery note 77,
// that date, and order 123.
void Laskunrivit::paivitaKonteksti(const Rivi &r)
{
    // Stands before the gross amount test because priced rows have product groups too. The date is
    // replaced on every row, so a group that yields no date clears the previous one.
    if (ra.deliveryDate == Konteksti::Ryhma)
        kt.toimitusPvm = ryhmanPvm(r);
    const QString nimike = kentanArvo(r, "Nimike");
    const QString pieni = nimike.trimmed().toLower();
    // A row with a gross amount is never read as a subtitle, so a priced product whose name begins
    // with "Tilaus " leaves the context alone.
    if (kentanLuku(r, "brutto mk") != 0)
        return;
    const bool lahete = pieni.startsWith(QStringLiteral("lähete "));
    // A delivery note subtitle also counts as an order subtitle, since its later fields can hold
    // the date and the order. The blank at the end of each prefix keeps longer words with the same
    // beginning from matching.
    const bool tilaus = lahete || pieni.startsWith(QStringLiteral("tilaus "));
    const bool valiotsikko = ra.rowIdentifier == Konteksti::Valiotsikko;
    if (tilaus) {
        // The order number is the second word of the third slash field: "Tilaus 123" gives 123.
        if (valiotsikko)
            kt.tilaus = rivinSana(vinoviivaKentta(nimike, 3), 2);
        if (ra.rowIdentifierDate == Konteksti::Valiotsikko)
            kt.tilausPvm = pvmFinvoice(vinoviivaKentta(nimike, 2));
        // Taken from the whole name split at blanks, not at slashes: "Tilaus 123" gives 123.
        if (ra.rowBuyerReference)
            kt.ostajanViite = rivinSana(nimike, 2);
    }
    if (lahete) {
        // mid(6) drops the six letters of "lähete", and the text up to the first slash is the
        // number.
        if (ra.waybill == Konteksti::Valiotsikko)
            kt.rahtikirja = vinoviivaKentta(nimike.trimmed().mid(6), 1).trimmed();
        if (ra.deliveryDate == Konteksti::Valiotsikko)
            kt.toimitusPvm = pvmFinvoice(vinoviivaKentta(nimike, 2));
        if (ra.deliveryNote == Konteksti::Valiotsikko)
            kt.lahete = vinoviivaKentta(nimike, 1).trimmed().mid(6).trimmed();
    }
    // The value is the second word, so "Työmaa-avain 55" gives 55. The match ignores letter case.
    if (pieni.startsWith(QStringLiteral("työmaa-avain")) && ra.tyomaaAvain == Konteksti::Valiotsikko)
        kt.tyomaaAvain = rivinSana(nimike, 2);
    if (pieni.startsWith(QStringLiteral("työmaanumero")) && ra.tyomaanumero == Konteksti::Valiotsikko)
        kt.tyomaanumero = rivinSana(nimike, 2);
}

// The delivery date a product group stands for: a date, or a day and month completed with the
// invoice's year.
QString Laskunrivit::ryhmanPvm(const Rivi &r) const
{
    const QString ryhma = kentanArvo(r, "Tuoteryhmä").trimmed();
    if (ryhma.isEmpty())
        return {};
    const QDate laskunPvm = VareZevYht2::pvmTekstista(tekstina(QStringLiteral("Päivämäärä")).trimmed());
    // Without a valid invoice date the year is empty, and the candidates below then add no year.
    const QString vuosi = laskunPvm.isValid() ? QString::number(laskunPvm.year()) : QString();
    // Tried in order, and the first one pvmFinvoice accepts wins. A full date passes as it is,
    // "5.3." needs only the year, and "5.3" needs a dot before the year.
    for (const QString &ehdokas : {ryhma, ryhma + vuosi, ryhma + u'.' + vuosi}) {
        const QString pvm = pvmFinvoice(ehdokas);
        if (!pvm.isEmpty())
            return pvm;
    }
    return {};
}

// The setting is a number: 1 to 5 pick a column from the list, 6 the first and 7 the last word of
// Nimike, and anything else gives an empty text. The order of the list is tied to these numbers;
// 3, for instance, reads index 2, "Nimike".
QString Laskunrivit::rivikentta(const Rivi &r, Rivikentta valinta) const
{
    static const char *const kentat[] = {"Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö", "kp-tili"};
    if (valinta >= 1 && valinta <= 5)
        return kentanArvo(r, kentat[valinta - 1]).trimmed();
    if (valinta == 6)
        return rivinSana(kentanArvo(r, "Nimike"), 1);
    if (valinta == 7)
        return fe_EtsiViimeinenSana(kentanArvo(r, "Nimike"));
    return {};
}

// A field of the row's product card; "" when the row has no product number or the card is missing.
QString Laskunrivit::tuotteenKentta(const Rivi &r, const QString &kentta) const
{
    const QString numero = kentanArvo(r, "Tuotenumero").trimmed();
    if (numero.isEmpty() || kentta.isEmpty() || !l.tuote)
        return {};
    return teksti(l.tuote(numero).value(kentta));
}

// Without a chosen column the price is the row's a-hinta. Otherwise the chosen column is used with
// the set number of decimals, a negative setting meaning 2. QString::number writes a point, which
// is changed to a comma: 1.5 with three decimals becomes "1,500".
QString Laskunrivit::yksikkohinta(const Rivi &r) const
{
    if (ra.nettoAhintaKentta.isEmpty())
        return rahana(kentanLuku(r, "a-hinta"));
    const double arvo = VareZevYht2::fe_yleisval(kentanArvo(r, ra.nettoAhintaKentta.toUtf8().constData()));
    const int d = ra.nettoAhinnanDesimaalit;
    return QString::number(arvo, 'f', d < 0 ? 2 : d).replace(u'.', u',');
}

// An empty or blank value writes nothing, so callers pass theirs without testing it first.
void Laskunrivit::maaritys(const char *koodi, const char *otsikko, const QString &arvo)
{
    if (arvo.trimmed().isEmpty())
        return;
    ryhma("RowDefinitionDetails");
    e("RowDefinitionHeaderText", QString::fromUtf8(otsikko), {{QStringLiteral("DefinitionCode"), QString::fromLatin1(koodi)}});
    e("RowDefinitionValue", fv(arvo.trimmed(), 35));
    loppu();
}

// Writes quantities and unit price; the price comes in already formatted by yksikkohinta. There
// are two ways, chosen by whether the Yksikkö column holds a number.
void Laskunrivit::maarat(const Rivi &r, const QString &hinta)
{
    const QString maara = lukuna(kentanLuku(r, "Määrä"));
    const QString yksikko = kentanArvo(r, "Yksikkö");
    const QString euro = QStringLiteral("EUR");
    // Here Yksikkö holds a nonzero number instead of a unit, so the unit code comes from the
    // settings. tuoterivi makes the same test to write that number as free text; keep the two
    // alike.
    if (ra.kolmenKertolasku && VareZevYht2::fe_yleisval(yksikko) != 0) {
        const QString t = fv(ra.unitCode);
        // With no unit code set, the attribute is left out instead of being written empty.
        if (t.trimmed().isEmpty()) {
            e("DeliveredQuantity", maara);
            e("UnitPriceAmount", hinta, {{QStringLiteral("AmountCurrencyIdentifier"), euro}});
        } else {
            e("DeliveredQuantity", maara, {{QStringLiteral("QuantityUnitCode"), t}});
            if (ra.unitPriceUnitCode)
                e("UnitPriceAmount", hinta,
                  {{QStringLiteral("AmountCurrencyIdentifier"), euro}, {QStringLiteral("UnitPriceUnitCode"), QStringLiteral("e / ") + t}});
            else
                e("UnitPriceAmount", hinta, {{QStringLiteral("AmountCurrencyIdentifier"), euro}});
        }
        return;
    }
    const QString u = fv(yksikko).left(14);
    const bool eiYksikkoa = yksikko.trimmed().isEmpty();
    // Skipped only when the quantity is zero and the unit is missing too. A zero quantity with a
    // unit is written, and so is a quantity without a unit.
    if (!(kentanLuku(r, "Määrä") == 0 && eiYksikkoa)) {
        for (const char *nimi : {"DeliveredQuantity", "InvoicedQuantity"}) {
            // C62 is the UN/ECE code for a plain count. It is sent whatever the row's unit is,
            // while the row's own unit text goes into QuantityUnitCode.
            if (v30())
                e(nimi, maara, {{QStringLiteral("QuantityUnitCode"), u}, {QStringLiteral("QuantityUnitCodeUN"), QStringLiteral("C62")}});
            else
                e(nimi, maara, {{QStringLiteral("QuantityUnitCode"), u}});
        }
    }
    // The same rule as for the quantity. The price unit is "e / kpl" for the unit "kpl" and plain
    // "e" when the unit is empty.
    if (!(kentanLuku(r, "a-hinta") == 0 && eiYksikkoa)) {
        if (ra.unitPriceUnitCode)
            e("UnitPriceAmount", hinta,
              {{QStringLiteral("AmountCurrencyIdentifier"), euro},
               {QStringLiteral("UnitPriceUnitCode"), yksikko.isEmpty() ? QStringLiteral("e") : QStringLiteral("e / ") + u}});
        else
            e("UnitPriceAmount", hinta, {{QStringLiteral("AmountCurrencyIdentifier"), euro}});
    }
}

// Writes the contents of one product row from three sources: the row's columns, the product card
// through tuotteenKentta, and the context in kt. It changes none of the running state, so kirjoita
// must have updated the context and the position first.
void Laskunrivit::tuoterivi(const Rivi &r)
{
    using Tuotekoodi = Riviasetukset::Tuotekoodi;
    using Lahde = Riviasetukset::Lahde;
    const QString numero = kentanArvo(r, "Tuotenumero");
    const QString nimike = kentanArvo(r, "Nimike");
    if (ra.articleIdentifier != Tuotekoodi::Pois) {
        QString koodi = numero;
        // The card's code takes precedence, and a blank or missing one falls back to the row's own
        // product number.
        if (ra.articleIdentifier == Tuotekoodi::Tuotekortista) {
            const QString kortilta = tuotteenKentta(r, ra.articleIdentifierTuotekentta);
            if (!kortilta.trimmed().isEmpty())
                koodi = kortilta;
        }
        e("ArticleIdentifier", fv(koodi, 35));
    }
    e("ArticleName", fv(finv_IlmanVatCodea(nimike), 100));
    // Unlike the seller's code above, a missing card value has no fallback here; the element is
    // then left out.
    const QString ostajanKoodi = ra.buyerArticleIdentifier == Tuotekoodi::Rivilta ? numero
                                 : ra.buyerArticleIdentifier == Tuotekoodi::Tuotekortista
                                     ? tuotteenKentta(r, ra.buyerArticleIdentifierTuotekentta)
                                     : QString();
    if (!ostajanKoodi.isEmpty())
        e("BuyerArticleIdentifier", fv(ostajanKoodi, 35));
    const QString ean = fv(ra.ean == Lahde::Tuotekortista ? tuotteenKentta(r, ra.eanTuotekentta)
                           : ra.ean == Lahde::Kentasta    ? rivikentta(r, ra.eanKentta)
                                                          : QString(),
                           35)
                            .trimmed();
    // With the check on, a code that fe_EanVirheilmoitus has a message for is left out without
    // telling the user. With it off, any text that is not empty is written.
    if (!ean.isEmpty() && (!ra.eanTarkista || VareZevVemu::fe_EanVirheilmoitus(ean).isEmpty()))
        e("EanCode", ean);
    const QString pieni = nimike.trimmed().toLower();
    // A site subtitle may itself be written as a product row, and the context has by then taken
    // its value. This flag keeps the value from being repeated as a definition on the subtitle's
    // own row.
    const bool otsikkorivi = pieni.startsWith(QStringLiteral("työmaa-avain")) || pieni.startsWith(QStringLiteral("työmaanumero"));
    if (ra.tyomaaAvain == Konteksti::Kentta)
        maaritys("TA0001", "Työmaa-avain", rivikentta(r, ra.tyomaaAvainKentta));
    else if (ra.tyomaaAvain == Konteksti::Valiotsikko && !otsikkorivi)
        maaritys("TA0001", "Työmaa-avain", kt.tyomaaAvain);
    if (ra.tyomaanumero == Konteksti::Kentta)
        maaritys("TA0002", "Työmaanumero", rivikentta(r, ra.tyomaanumeroKentta));
    else if (ra.tyomaanumero == Konteksti::Valiotsikko && !otsikkorivi)
        maaritys("TA0002", "Työmaanumero", kt.tyomaanumero);

    maarat(r, yksikkohinta(r));
    const double maara = VareZevYht2::fe_yleisval(kentanArvo(r, "Määrä"));
    // The net price per unit is the row's net amount divided by the quantity: 90 for 4 pieces
    // gives 22.5. The quantity test prevents division by zero.
    if (v30() && maara != 0)
        euroina("UnitPriceNetAmount", rahana(kentanLuku(r, "netto mk") / maara));
    if (!kt.tilaus.isEmpty())
        e("RowIdentifier", fv(kt.tilaus, 35));
    if (!kt.tilausPvm.isEmpty())
        pvm("RowIdentifierDate", kt.tilausPvm);
    // Counts product rows only: a product row, a text row and a product row get positions 1, none
    // and 2.
    if (v30())
        e("RowPositionIdentifier", QString::number(positio));
    if (!kt.toimitusPvm.isEmpty())
        pvm("RowDeliveryDate", kt.toimitusPvm);
    // Only version 3.0 has the row's buyer reference.
    if (v30() && !kt.ostajanViite.isEmpty())
        e("RowBuyerReferenceIdentifier", fv(kt.ostajanViite));
    // The group is opened only if at least one of its two identifiers will be written in it.
    if (!kt.rahtikirja.isEmpty() || !kt.lahete.isEmpty()) {
        ryhma("RowDeliveryDetails");
        if (!kt.rahtikirja.isEmpty())
            e("RowWaybillIdentifier", fv(kt.rahtikirja, 35));
        if (!kt.lahete.isEmpty())
            e("RowDeliveryNoteIdentifier", fv(kt.lahete, 35));
        loppu();
    }
    // The counterpart of the first branch in maarat: the number from Yksikkö is shown after its
    // column heading, for example "Pituus:2,5" when sarake4 is "Pituus".
    if (ra.kolmenKertolasku && VareZevYht2::fe_yleisval(kentanArvo(r, "Yksikkö")) != 0)
        e("RowFreeText", fv(ra.sarake4 + u':' + kentanArvo(r, "Yksikkö"), 512));
    // A value from a row column is written only if it is not blank. For the product card the whole
    // card is looked up first, so a product whose lookup comes back empty adds no element.
    if (ra.rowFreeText == Lahde::Kentasta) {
        const QString arvo = rivikentta(r, ra.rowFreeTextKentta);
        if (!arvo.trimmed().isEmpty())
            e("RowFreeText", fv(arvo, 512));
    } else if (ra.rowFreeText == Lahde::Tuotekortista && !numero.trimmed().isEmpty() && l.tuote &&
               !l.tuote(numero.trimmed()).isEmpty()) {
        e("RowFreeText", fv(tuotteenKentta(r, ra.rowFreeTextTuotekentta).trimmed(), 512));
    }
    const double ale = kentanLuku(r, "ale %");
    // The percentage alone decides: when it is zero, the discount amount is not written either.
    if (ale != 0) {
        e("RowDiscountPercent", rahana(ale));
        euroina("RowDiscountAmount", rahana(kentanLuku(r, "ale mk")));
        if (v30()) {
            e("RowDiscountTypeCode", QStringLiteral("95"));
            e("RowDiscountTypeText", QStringLiteral("Discount"));
        }
    }
    // Read from the original nimike, because ArticleName above was given the name without the
    // marker. The same code is used again for RowVatCode below.
    const QString koodi = koodiMerkista(nimike);
    if (!koodi.isEmpty())
        e("RowFreeText", vatKoodinTeksti(koodi));
    const double alvPros = kentanLuku(r, "alv %");
    if (alvPros != 0)
        e("RowVatRatePercent", kantana(alvPros));
    // A code from the marker is written in every version. Without one, version 3.0 still gets a
    // code, S for the standard rate, and older versions get none.
    if (!koodi.isEmpty() || v30())
        e("RowVatCode", koodi.isEmpty() ? QStringLiteral("S") : koodi);
    // Pairs of element name and row column. A zero amount is left out, while a negative one, as on
    // a credit row, is written.
    for (const auto &[nimi, kentta] : {std::pair{"RowVatAmount", "alv mk"}, std::pair{"RowVatExcludedAmount", "netto mk"},
                                       std::pair{"RowAmount", "brutto mk"}}) {
        const double x = kentanLuku(r, kentta);
        if (x != 0)
            euroina(nimi, rahana(x));
    }
}

}  // namespace

// Creates a new writer for each call, so the context, the quantity sum and the position always
// start afresh for a message.
void kirjoitaRivit(FinvoiceKirjoitin &k, const Runkoasetukset &a, const Laskuaineisto &l)
{
    Laskunrivit(k, a, l).kirjoita();
}

}  // namespace FinvoiceYhteiset
