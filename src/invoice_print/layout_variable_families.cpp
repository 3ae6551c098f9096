/*
 * Resolves layout variables that come in families: register and row fields by prefix (AS_, TU_,
 * TR_, TE_), fields of a numbered row, VAT breakdown lines, exemption texts, barcodes and
 * preprinted form parts. Perhemuuttuja() is the entry; it tries exact names first and then the
 * families, and an empty optional means that the name belongs to none of them. A family either
 * returns text for the interpreter to print, or draws by itself and answers Tulostettu. Row
 * variables read the print run's own record set at its current row, so helpers that need another
 * row work on a clone and leave that position alone.
 */
#include "invoice_print/layout_variable_families.h"

#include "company/currency_routines.h"
#include "company/register_paths.h"
#include "documents/document/finvoice_vat_markers.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "documents/screen/row_print_fields.h"
#include "invoice_print/printed_vat_breakdown.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/frmLogo.h"
#include "invoice_print/frmPsLomakePiirto.h"
#include "platform/printer/printers.h"
#include "invoice_print/invoice_barcodes.h"
#include "invoice_print/print_state.h"
#include "invoice_print/row_printers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/gridformat.h"

#include <QRegularExpression>

namespace LsTulosta {

namespace {

// Printed in place of the value when the field does not exist, so a mistyped variable shows on the
// paper while the rest of the page still prints.
const QString kKenttaPuuttuu = QStringLiteral("err 3265 (tarkista muuttuja)");

// A text value that happens to be empty. It is not Muuttujanarvo::tyhja(), whose kind Tyhja makes
// the interpreter discard the print job.
Muuttujanarvo tyhja()
{
    return Muuttujanarvo::arvo(QString());
}

// "_" stands for a blank; a money field written "…euro" is stored as "…mk".
QString kentanNimi(const QString &nimi)
{
    // "Summa_euro" becomes "Summa euro" and then "Summa mk".
    QString k = nimi;
    k.replace(u'_', u' ');
    if (k.endsWith(QLatin1String("euro"), Qt::CaseInsensitive))
        k = k.left(k.size() - 4) + QStringLiteral("mk");
    return k;
}

bool onRivilla(const platform::dao::Recordset *rivit)
{
    // Guards every read of the current row: before the first and after the last record there are
    // no field values to take.
    return rivit && rivit->isOpen() && !rivit->Bof() && !rivit->Eof();
}

// The slot of the current layout line holds the carried sums instead of a row.
bool siirtosummaRivipaikalla(const Tulostustila *tila)
{
    if (!tila || tila->EiTuSiirtosummaan != QLatin1String("1"))
        return false;
    // With 20 slots on page 1 of 2, RivipaikkaSivulla 19 gives true, since 19 + 1 = 20; on page 2
    // of 2 the same slot holds a row unless SiirtosummaAlas is set.
    return tila->SiirtosummaAlas ||
           (tila->RivipaikkaSivulla + 1 == tila->RivipaikatTallaSivulla && tila->TulostettavaSivu < tila->SivujenMaara);
}

// One record of a register table found by a bound value: the field's value, a missing field, or
// no record.
struct Rekisterihaku {
    // Kept apart from an empty arvo, which means that no record matched. A record whose field is
    // Null gives an arvo holding a null value.
    bool kenttaPuuttuu = false;
    std::optional<QVariant> arvo;
};

Rekisterihaku haeRekisterista(const QString &rekisteri, const QString &taulu, const QString &avain,
                              const QVariant &arvo, const QString &kentta)
{
    Rekisterihaku h;
    auto db = platform::dao::Database::open(QmvAloitus::kortistonPolku(rekisteri), platform::dao::OpenMode::ReadOnly);
    {
        // Table and key column are set into the SQL text, because a parameter can stand for a
        // value but not for a name; both callers pass literals. The inner block ends the record
        // set's life before the database is closed.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ?").arg(taulu, avain),
                                   platform::dao::dbOpenSnapshot, {arvo});
        // The field is looked up before the record, so a wrong field name is told even when no
        // record matches.
        if (!rs.Fields.Exists(kentta))
            h.kenttaPuuttuu = true;
        else if (!rs.Eof())
            h.arvo = rs.Fields[kentta].Value();
        rs.Close();
    }
    db.Close();
    return h;
}

QString rivinKentta(const platform::dao::Recordset &rivi, const char *nimi)
{
    // Names such as "Määrä" reach this as UTF-8 bytes and have to be decoded as such to match the
    // column.
    return VareZevYht2::arvonTeksti(rivi.Fields[QString::fromUtf8(nimi)].Value());
}

// TU_ and TE_: the product field of the row's product.
Muuttujanarvo tuotteenKentta(const platform::dao::Recordset &rivi, const QString &kentta)
{
    const Rekisterihaku h = haeRekisterista(QStringLiteral("TUOTTEET"), QStringLiteral("Tuotteet"),
                                            QStringLiteral("Tuotenumero"), rivinKentta(rivi, "Tuotenumero"), kentta);
    if (h.kenttaPuuttuu)
        return teksti(kKenttaPuuttuu);
    if (!h.arvo || VareZevYht2::onNull(*h.arvo))
        return tyhja();
    // Any field with "hinta" in its name is shown as a price: at least two decimals, more when the
    // value has them, so 4.5 gets two and 4.125 keeps three.
    if (kentta.contains(QLatin1String("hinta"), Qt::CaseInsensitive)) {
        const QString t = VareZevYht2::arvonTeksti(*h.arvo);
        return teksti(platform::forms::formatNumberPattern(VareZevYht2::fe_yleisval(t),
                                                           QStringLiteral("0.00####################")));
    }
    return teksti(VareZevYht2::arvonTeksti(*h.arvo));
}

// TU_<field>yht: quantity × the product's field over the rows whose product is found.
Muuttujanarvo painoYhteensa(const platform::dao::Recordset *rivit, const QString &kentta)
{
    if (!rivit || !rivit->isOpen() || rivit->RecordCount() == 0)
        return tyhja();
    auto db = platform::dao::Database::open(QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")),
                                            platform::dao::OpenMode::ReadOnly);
    double summa = 0;
    bool puuttuu = false;
    // The sum walks a clone, so the row being printed stays current in the original.
    platform::dao::Recordset kopio = rivit->Clone();
    for (kopio.MoveFirst(); !kopio.Eof() && !puuttuu; kopio.MoveNext()) {
        const QString nro = rivinKentta(kopio, "Tuotenumero");
        if (nro.trimmed().isEmpty())
            continue;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Tuotteet WHERE Tuotenumero = ?"),
                                   platform::dao::dbOpenSnapshot, {nro});
        // One missing field ends the loop, and the error text replaces the sum. A row without a
        // product number, or with one that is not found, adds nothing: 3 pieces of 2.5 and 2 of
        // 0.75 give 7.5 + 1.5 = 9.
        if (!rs.Fields.Exists(kentta))
            puuttuu = true;
        else if (!rs.Eof())
            summa += VareZevYht2::fe_yleisval(rivinKentta(kopio, "Määrä")) *
                     VareZevYht2::fe_yleisval(VareZevYht2::arvonTeksti(rs.Fields[kentta].Value()));
        rs.Close();
    }
    db.Close();
    if (puuttuu)
        return teksti(kKenttaPuuttuu);
    return teksti(QStringLiteral("Paino: ") + platform::forms::formatNumberPattern(summa, QStringLiteral("0.00")) +
                  QStringLiteral(" kg"));
}

// LOGO1 … LOGO4 after TR_ or TE_: the logo's number, else 0.
int logonNumero(const QString &loppu)
{
    // Anchored at both ends: LOGO5 or LOGO1A gives 0 and is then treated as a field name.
    static const QRegularExpression logo(QStringLiteral("^LOGO([1-4])$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = logo.match(loppu);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Draws logo n with its top left corner at (x, y) and leaves the print position as it was.
void piirraLogo(int n, double x, double y)
{
    printer::Printer &p = printer::current();
    const double vanhaX = p.currentX(), vanhaY = p.currentY();
    p.setCurrentX(x);
    p.setCurrentY(y);
    // The layout counts logos from 1, the drawing routine from 0.
    se_TulostaLogo(n - 1);
    p.setCurrentX(vanhaX);
    p.setCurrentY(vanhaY);
}

std::optional<Muuttujanarvo> rekisterikentta(const QString &nimi, const Muuttujaymparisto &y)
{
    // The order of the tests matters: a logo name would otherwise be looked up as a field, and a
    // "yht" sum as a field of the current product.
    const QString etuliite = nimi.left(3).toUpper();
    const QString loppu = nimi.mid(3);
    if (const int logo = logonNumero(loppu); logo > 0 && etuliite == QLatin1String("TR_")) {
        // Without a current row nothing is drawn, yet the answer is still Tulostettu, which keeps
        // the unknown-code message away.
        if (onRivilla(y.rivit))
            piirraLogo(logo, printer::current().currentX(), printer::current().currentY());
        return Muuttujanarvo::tulostettu();
    }
    if (const int logo = logonNumero(loppu); logo > 0 && etuliite == QLatin1String("TE_")) {
        // The plant-passport logo on the line of the row just printed.
        if (y.rivit && y.rivit->isOpen() && y.rivit->RecordCount() > 0 && !(y.tila && y.tila->RivitLoppuneet) &&
            !y.rivit->Bof()) {
            platform::dao::Recordset edellinen = y.rivit->Clone();
            bool on = true;
            // The row just printed lies one before the current record, or is the last one when the
            // set has run to its end. On the first record there is no earlier row and nothing is
            // drawn.
            if (y.rivit->Eof()) {
                edellinen.MoveLast();
            } else {
                edellinen.setBookmark(y.rivit->Bookmark());
                edellinen.MovePrevious();
                on = !edellinen.Bof();
            }
            if (on && fe_OnKasviPassiTuote(rivinKentta(edellinen, "Tuotenumero"))) {
                printer::Printer &p = printer::current();
                // Moves up by 1.1 times the height of "dq", the same step the interpreter feeds
                // after an ordinary line, to reach the line above.
                piirraLogo(logo, p.currentX(), p.currentY() - 1.1 * p.textHeight(QStringLiteral("dq")));
            }
        }
        return Muuttujanarvo::tulostettu();
    }
    if (etuliite == QLatin1String("AS_"))
        return asiakaskortinKentta(y.asiakirja.asno(), loppu);
    if (etuliite == QLatin1String("TU_") && loppu.contains(QLatin1String("yht"), Qt::CaseInsensitive)) {
        // "TU_Painoyht" arrives here as "Painoyht"; cutting three characters leaves the field
        // "Paino".
        QString kentta = loppu.left(loppu.size() - 3);
        kentta.replace(u'_', u' ');
        return painoYhteensa(y.rivit, kentta);
    }
    if (etuliite == QLatin1String("TU_") || etuliite == QLatin1String("TR_")) {
        // A slot taken by the carried sums shows no product, so its row fields print blank even
        // though the record set stands on a row.
        if (siirtosummaRivipaikalla(y.tila) || !onRivilla(y.rivit))
            return tyhja();
        const QString kentta = kentanNimi(loppu);
        if (etuliite == QLatin1String("TU_"))
            return tuotteenKentta(*y.rivit, kentta);
        if (!y.rivit->Fields.Exists(kentta))
            return teksti(kKenttaPuuttuu);
        return teksti(VareZevYht2::arvonTeksti(y.rivit->Fields[kentta].Value()));
    }
    if (etuliite == QLatin1String("TE_")) {
        if (siirtosummaRivipaikalla(y.tila) || !y.rivit || !y.rivit->isOpen() || y.rivit->RecordCount() == 0 ||
            (y.tila && y.tila->RivitLoppuneet) || y.rivit->Bof())
            return tyhja();
        platform::dao::Recordset edellinen = y.rivit->Clone();
        // Finds the previous row in the same way as the logo branch above; the first record has
        // none and gives blank text.
        if (y.rivit->Eof()) {
            edellinen.MoveLast();
        } else {
            edellinen.setBookmark(y.rivit->Bookmark());
            edellinen.MovePrevious();
            if (edellinen.Bof())
                return tyhja();
        }
        return tuotteenKentta(edellinen, kentanNimi(loppu));
    }
    return std::nullopt;
}

// NAME(n) and EAN(n).
std::optional<Muuttujanarvo> riviosoitteinen(const QString &nimi, const Muuttujaymparisto &y)
{
    // A name without a usable part before the parenthesis is left to the caller as not belonging
    // here.
    const QString kentta = LsLaskunSyotto::EnnenSulkua(nimi);
    if (kentta.isEmpty())
        return std::nullopt;
    const qint16 rivi = LsLaskunSyotto::SulunNumero(nimi);
    if (kentta.compare(QLatin1String("EAN"), Qt::CaseInsensitive) == 0) {
        if (y.rivit && y.rivit->isOpen())
            TulostaEANValitunRivinEAN(*y.rivit, rivi);
        return Muuttujanarvo::tulostettu();
    }
    QString k = kentta;
    k.replace(u'_', u' ');
    // The name is checked against the known row fields before any row is read, so a wrong name
    // gives the error text whatever the row number.
    if (!LsLaskunSyotto::OnTuoterivinKentta(k))
        return teksti(kKenttaPuuttuu);
    if (y.rivit && y.rivit->isOpen())
        return teksti(LsLaskunSyotto::TuoterivinLuukku(*y.rivit, k, rivi));
    return teksti(LsLaskunSyotto::TuoterivinLuukku(k, rivi));
}

QString rahana(double x)
{
    return platform::forms::formatNumberPattern(x, QStringLiteral("###########0.00"));
}

QString kannanTeksti(double kanta)
{
    return VareZevYht2::lukuTekstina(kanta);
}

// ALVdS, ALV0S, ALVTONS and ALVYHTS: the lines of the printed VAT breakdown.
std::optional<Muuttujanarvo> alvRivi(const QString &nimi, const Asiakirja &asiakirja)
{
    // With the rates 25.5, 14 and 10 in the list, ALV2TEKSTI takes the second and gives "ALV 14%".
    // The digit is a place in the list, not a rate.
    static const QRegularExpression kannanRivi(QStringLiteral("^ALV([1-9])(TEKSTI|PERUSTE|VERO|BRUTTO|PERUSTE_VR|VERO_VR|BRUTTO_VR)$"));
    static const QRegularExpression nollaRivi(
        QStringLiteral("^ALV(0|TON|YHT)(TEKSTI|PERUSTE|VERO|BRUTTO|PERUSTE_VR|VERO_VR|BRUTTO_VR)$"));
    const QString iso = nimi.toUpper();
    // Matching by the start lets PERUSTE and PERUSTE_VR share an amount. Whatever is neither
    // PERUSTE nor VERO gets the gross sum, so TEKSTI has to be handled before this is called.
    const auto kentta = [](const ALV::AlvRivi &r, const QString &osa) {
        return osa.startsWith(QLatin1String("PERUSTE")) ? r.peruste
               : osa.startsWith(QLatin1String("VERO"))  ? r.vero
                                                        : r.verollinen;
    };
    // Worked out on demand, so the TEKSTI variables get by without a breakdown.
    const auto erittely = [&asiakirja] {
        return tulostettavaAlvErittely(VareZevYht2::fe_yleisval(VareZevYht2::arvonTeksti(asiakirja.summat(5))));
    };
    // The breakdown line of the rate as money text; "" when the document has none.
    const auto kannanArvo = [&](double kanta, const QString &osa) {
        // Holding the breakdown in e keeps it alive while r is in use.
        const Tulostettavaerittely e = erittely();
        const ALV::AlvRivi *r = e.kanta(kanta);
        return r ? rahana(kentta(*r, osa)) : QString();
    };

    if (const auto m = kannanRivi.match(iso); m.hasMatch()) {
        const QList<double> kannat = alvTilienKannat();
        const int d = m.captured(1).toInt();
        // A layout may name more rates than the list has; the surplus lines print blank instead of
        // giving the unknown-code message.
        if (kannat.size() < d)
            return tyhja();
        const double kanta = kannat.at(d - 1);
        if (m.captured(2) == QLatin1String("TEKSTI"))
            return teksti(QStringLiteral("ALV ") + kannanTeksti(kanta) + QStringLiteral("%"));
        const QString arvo = kannanArvo(kanta, m.captured(2));
        // An absent rate stays blank: the conversion is left out when there is no amount to
        // convert.
        if (!m.captured(2).endsWith(QLatin1String("_VR")) || arvo.isEmpty())
            return teksti(arvo);
        return teksti(VareZevYht2::fe_VastaRahanaVar(arvo));
    }
    if (const auto m = nollaRivi.match(iso); m.hasMatch()) {
        const QString osa = m.captured(2);
        const bool vastaraha = osa.endsWith(QLatin1String("_VR"));
        if (m.captured(1) == QLatin1String("YHT")) {
            if (osa == QLatin1String("TEKSTI"))
                return teksti(QStringLiteral("ALV yhteensä"));
            // The total line gives an amount in every case, unlike a single rate, which is blank
            // when the breakdown lacks it.
            const QString arvo = rahana(kentta(erittely().yhteensa(), osa));
            return teksti(vastaraha ? VareZevYht2::fe_VastaRahanaVar(arvo) : arvo);
        }
        if (osa == QLatin1String("TEKSTI"))
            return teksti(QStringLiteral("ALV 0%"));
        // ALV0 and ALVTON both read the line of rate 0.
        const QString arvo = kannanArvo(0, osa);
        return teksti(vastaraha && !arvo.isEmpty() ? VareZevYht2::fe_VastaRahanaVar(arvo) : arvo);
    }
    // Other names with these beginnings print blank. Any other name returns empty, so that
    // Perhemuuttuja() goes on to the next families.
    if (iso.startsWith(QLatin1String("ALV0")) || iso.startsWith(QLatin1String("ALVTON")) ||
        iso.startsWith(QLatin1String("ALVYHT")))
        return tyhja();
    return std::nullopt;
}

// RIVIEIALVSYY and LASKUEIALVSYY: the exemption text of the VAT code marked in the text by "finv."
// and the code (up to the next blank or the end); nothing without a marker.
Muuttujanarvo verottomuudenSyy(const QString &lahde)
{
    static const QString merkki = QStringLiteral("finv.");
    // The marker is matched in lower case as written. "Vienti finv.X1 loppu" gives the code "X1";
    // in "Vienti finv.X1" no blank follows and the rest of the text is the code.
    const qsizetype alku = lahde.indexOf(merkki);
    if (alku < 0)
        return tyhja();
    const QString loppu = lahde.mid(alku + merkki.size());
    const QString koodi = loppu.left(loppu.indexOf(u' ')).trimmed();  // indexOf -1: the whole rest
    return teksti(FinvoiceYhteiset::finv_VerottomuusTekstiKoodista(koodi));
}

// The codes of the preprinted form's parts: lblTapa and gPsLomakeKoodi of the drawing request.
struct Lomakeosa {
    // Rows with fewer than four codes leave null pointers at the end, which the search in
    // lomakeosa() has to step over.
    const char *koodit[4];
    const char *tapa;
    const char *lomakekoodi;
};
// The codes are compared with an upper-cased name, so they must stand here in capitals. No code
// occurs twice; if one did, the earlier row would win.
constexpr Lomakeosa kLomakeosat[] = {
    {{"YO", "YOK", "YO2007"}, "3", "3"},
    {{"YOT", "YOTK", "YOT2007", "YOT2"}, "4", "4"},
    {{"YOS", "YO2008"}, "3", "9"},
    {{"YOTS", "YOT2008"}, "4", "10"},
    {{"PS", "TS"}, "1", "1"},
    {{"PST", "TST"}, "2", "2"},
    {{"PSK", "TSK", "PS2007", "TS2007"}, "1", "5"},
    {{"PSTK", "TSTK", "PST2007", "TST2007"}, "2", "6"},
    {{"PSS", "TSS", "PS2008", "TS2008"}, "1", "7"},
    {{"PSTS", "TSTS", "PST2008", "TST2008"}, "2", "8"},
};

std::optional<Muuttujanarvo> lomakeosa(const QString &iso)
{
    for (const Lomakeosa &osa : kLomakeosat)
        for (const char *koodi : osa.koodit)
            if (koodi && iso == QLatin1String(koodi)) {
                // TSK, for instance, asks for tapa "1" and form code "5". YOT2 shares its row with
                // YOT, and the third argument tells it apart.
                frmPsLomakePiirto::lomake().pyynto(QString::fromLatin1(osa.tapa), QString::fromLatin1(osa.lomakekoodi),
                                                   iso == QLatin1String("YOT2"));
                return Muuttujanarvo::tulostettu();
            }
    return std::nullopt;
}

}  // namespace

Muuttujanarvo asiakaskortinKentta(const QString &asiakasnumero, const QString &kentta)
{
    // An unknown customer gives blank text, an unknown field the error text.
    const Rekisterihaku h = haeRekisterista(QStringLiteral("ASIAKKAAT"), QStringLiteral("Asiakkaat"),
                                            QStringLiteral("Numero"), asiakasnumero, kentanNimi(kentta));
    if (h.kenttaPuuttuu)
        return teksti(kKenttaPuuttuu);
    return teksti(h.arvo ? VareZevYht2::arvonTeksti(*h.arvo) : QString());
}

std::optional<Muuttujanarvo> Perhemuuttuja(const QString &nimi, const Muuttujaymparisto &y)
{
    const QString iso = nimi.toUpper();
    if (iso == QLatin1String("VIRTUAALIVIIVAKOODI") || iso == QLatin1String("VVK") ||
        iso == QLatin1String("VIRTUAALIVIIVAKOODIOTS") || iso == QLatin1String("VVKOTS")) {
        // A longer code is cut to its first 54 characters. An empty one returns before the heading
        // is added, so the heading does not print alone.
        const QString koodi = ViivakoodiVirtuaalinenAsiakirjasta(y.asiakirja).left(54);
        if (koodi.isEmpty())
            return tyhja();
        return teksti(iso.endsWith(QLatin1String("OTS")) ? QStringLiteral("Virtuaaliviivakoodi ") + koodi : koodi);
    }
    if (iso == QLatin1String("PANKKIVIIVAKOODI") || iso == QLatin1String("PANKKIKOODI")) {
        ViivakoodiLaskuun(y.asiakirja, 1);
        return Muuttujanarvo::tulostettu();
    }
    // The row's exemption text needs a current row; the document's one below reads ots4(1) and
    // works without rows.
    if (iso == QLatin1String("RIVIEIALVSYY"))
        return onRivilla(y.rivit) ? verottomuudenSyy(rivinKentta(*y.rivit, "Nimike")) : tyhja();
    if (iso == QLatin1String("LASKUEIALVSYY"))
        return verottomuudenSyy(VareZevYht2::arvonTeksti(y.asiakirja.ots4(1)));
    if (auto osa = lomakeosa(iso))
        return osa;
    if (auto a = alvRivi(nimi, y.asiakirja))
        return a;
    // The size test comes first, so at(2) stays within the name and at least one character follows
    // the underscore. A prefix that rekisterikentta() does not know falls through to the
    // parenthesis test.
    if (nimi.size() > 3 && nimi.at(2) == u'_')
        if (auto r = rekisterikentta(nimi, y))
            return r;
    if (nimi.contains(u'('))
        return riviosoitteinen(nimi, y);
    return std::nullopt;
}

}  // namespace LsTulosta
