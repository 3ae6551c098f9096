/*
 * Builds invoice rows for one customer record after another and makes an invoice where they come
 * to something. The option lines and the common product register are read before the loop; inside
 * it each line is resolved against the customer's card and the products, the rows go to the entry
 * screen and are computed there, and their total decides. The screen is shared state: a new
 * invoice must stand on it before rows are put in, and the next is started only after one was
 * made. Failures inside the run end it early, but the summary of saved invoices is still shown.
 */
#include "orders/multirow_serial.h"

#include "orders/batch_loop.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "documents/document/entry_rounding.h"
#include "documents/screen/entry_screen.h"
#include "documents/document/entry_settings.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/stored/stored_documents.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QDir>
#include <QFileInfo>

namespace Sarjalaskutus {

using platform::dao::Database;
using platform::dao::Recordset;
namespace forms = platform::forms;

namespace {

const QString kMonirivinenTiedosto = QStringLiteral("sarjamon.oma");

// A missing field and an empty or blank one both come back as "", so callers need not tell them
// apart.
QString kortinTeksti(const Recordset &rs, const QString &kentta)
{
    return rs.Fields.Exists(kentta) ? VareZevYht2::arvonTeksti(rs.Fields[kentta].Value()).trimmed() : QString();
}

// A number field; a register that keeps it as text is read leniently, an empty value is 0.
double kortinLuku(const Recordset &rs, const QString &kentta)
{
    if (!rs.Fields.Exists(kentta))
        return 0;
    const QVariant v = rs.Fields[kentta].Value();
    bool ok = false;
    const double x = v.typeId() == QMetaType::QString ? 0 : v.toDouble(&ok);
    return ok ? x : VareZevYht2::fe_yleisval(VareZevYht2::arvonTeksti(v));
}

// The customer's rows from the lines onto the screen and computed; their total.
double linjojenRivit(const Rivilinjat &linjat, const Recordset &asiakas, const Kortisto &kortisto,
                      const Tuotekortisto *tuotteet, bool vainHinnoitellut)
{
    // A line holds the field name chosen in the options; kortisto.kentta turns it into the name
    // used in this register before the card is read.
    const auto kentasta = [&](const QString &kentta) { return kortinTeksti(asiakas, kortisto.kentta(kentta)); };
    QList<QVariantList> rivit;
    for (const Rivilinja &linja : linjat) {
        if (!linja.kaytossa())
            continue;
        if (std::optional<QVariantList> rivi = linjanRivi(linja, kentasta, tuotteet, vainHinnoitellut)) {
            (*rivi)[LsLaskunSyotto::sarJarjestys] = QString::number(rivit.size() + 1);
            rivit << *rivi;
        }
    }
    LsTiedosto::rivitPuskuriin(rivit);
    LsTiedosto::naytaLadattu();
    // The 0 returned here reads as "no invoice" in the run, the same as rows that add up to
    // nothing.
    LsLaskunSyotto::Laskuruutu *ruutu = LsLaskunSyotto::laskuruutu();
    if (!ruutu || rivit.isEmpty())
        return 0;
    double yhteensa = 0;
    Recordset &rs = ruutu->tuoterivit();
    // The arithmetic must run on a row before its "brutto mk" is read, since linjanRivi sets no
    // gross amount.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        LsLaskunSyotto::LaskeTuoterivinLuvut(*ruutu, LsLaskunSyotto::sarTuotenumero);
        yhteensa += rs.Fields["brutto mk"].Value().toDouble();
    }
    return yhteensa;
}

// `syy` continues the sentence straight after the file name, so it has to begin with its own
// blank.
void ohitaAsiakas(const QString &tiedosto, const QString &syy)
{
    forms::MsgBox(QStringLiteral("Asiakaskohtaista tuotekortistoa ") + QDir::toNativeSeparators(tiedosto) + syy +
                  QStringLiteral(", joten ko. asiakas ohitetaan."));
}

}  // namespace

QString monirivisenValintatiedosto()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + kMonirivinenTiedosto);
}

// Indexed by Lahde, so the order here must follow that enum; a swapped pair would read one
// source's setting as another's. The same holds for lahteenTekstit.
const std::array<QString, Lahteita> &lahteenListat()
{
    static const std::array<QString, Lahteita> n{QStringLiteral("lstTuoteno"), QStringLiteral("lstSelite"),
                                                 QStringLiteral("lstMaara"), QStringLiteral("lstAhinta"),
                                                 QStringLiteral("lstAlvPros")};
    return n;
}

const std::array<QString, Lahteita> &lahteenTekstit()
{
    static const std::array<QString, Lahteita> n{QStringLiteral("txtTuoteno"), QStringLiteral("txtSelite"),
                                                 QStringLiteral("txtMaara"), QStringLiteral("txtAhinta"),
                                                 QStringLiteral("txtAlvPros")};
    return n;
}

// A constant of blanks alone does not put a line in use. The field names are compared as they are
// because lueRivilinjat has trimmed them.
bool Rivilinja::kaytossa() const
{
    for (int i = 0; i < Lahteita; ++i) {
        if (!kentta[i].isEmpty() || !vakio[i].trimmed().isEmpty())
            return true;
    }
    return false;
}

// The controls are numbered from 0, so the fourth line's quantity is read from "lstMaara(3)" and
// "txtMaara(3)". Constants are kept untrimmed here and trimmed where they are used.
Rivilinjat lueRivilinjat()
{
    Rivilinjat linjat;
    for (int r = 0; r < Rivilinjoja; ++r) {
        const QString indeksi = QStringLiteral("(%1)").arg(r);
        for (int l = 0; l < Lahteita; ++l) {
            linjat[r].kentta[l] = LsLaskunSyotto::lomakkeenArvo(kMonirivinenTiedosto, lahteenListat()[l] + indeksi).trimmed();
            linjat[r].vakio[l] = LsLaskunSyotto::lomakkeenArvo(kMonirivinenTiedosto, lahteenTekstit()[l] + indeksi);
        }
    }
    return linjat;
}

// A field named by several lines or sources is listed once, so that the check before the run asks
// for it once.
QStringList linjojenKentat(const Rivilinjat &linjat)
{
    QStringList kentat;
    for (const Rivilinja &linja : linjat) {
        for (const QString &k : linja.kentta) {
            if (!k.isEmpty() && !kentat.contains(k))
                kentat << k;
        }
    }
    return kentat;
}

// Reads the whole register into the hash and lets the file go on return. A missing table, a
// missing number column and a database error all give nullopt, so the caller cannot tell them
// apart; an empty register is still a valid one.
std::optional<Tuotekortisto> Tuotekortisto::avaa(const QString &polku)
{
    Tuotekortisto k;
    try {
        auto db = Database::open(polku, platform::dao::OpenMode::ReadOnly);
        if (!db.TableDefs.Exists(QStringLiteral("Tuotteet")))
            return std::nullopt;
        // Every product is read once: the run looks up to ten numbers for each customer.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Tuotteet"), platform::dao::dbOpenSnapshot);
        if (!rs.Fields.Exists(QStringLiteral("Tuotenumero")))
            return std::nullopt;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString avain = numeronAvain(kortinTeksti(rs, QStringLiteral("Tuotenumero")));
            // QHash::insert would replace the earlier product, so a repeated key is passed over to
            // keep the first one read.
            if (k.m_tuotteet.contains(avain))
                continue;
            Tuote t;
            t.nimike = kortinTeksti(rs, QStringLiteral("Nimike"));
            t.ryhma = kortinTeksti(rs, QStringLiteral("Tuoteryhmä"));
            t.yksikko = kortinTeksti(rs, QStringLiteral("Yksikkö"));
            t.tili = kortinTeksti(rs, QStringLiteral("Tiliöintikoodi"));
            t.hinta = kortinLuku(rs, QStringLiteral("Myyntihinta"));
            t.alv = kortinLuku(rs, QStringLiteral("ALVkoodi"));
            k.m_tuotteet.insert(avain, t);
        }
    } catch (const platform::VbError &) {
        return std::nullopt;
    }
    return k;
}

// The key must be made by numeronAvain as in avaa, or nothing would match. The pointer leads into
// this register's hash and is valid only as long as the register lives.
const Tuote *Tuotekortisto::tuote(const QString &numero) const
{
    const auto it = m_tuotteet.constFind(numeronAvain(numero));
    return it == m_tuotteet.constEnd() ? nullptr : &it.value();
}

// Combines one option line, the customer's card and the product into a row. With the quantity
// field empty on the card and "2" in the text box, the quantity is 2; with 5 on the card it is 5.
std::optional<QVariantList> linjanRivi(const Rivilinja &linja, const std::function<QString(const QString &)> &kentasta,
                                       const Tuotekortisto *tuotteet, bool vainHinnoitellut)
{
    // The field named by the list when it gives a value, else the text box's constant.
    const auto valinta = [&](int lahde) {
        if (!linja.kentta[lahde].isEmpty()) {
            const QString arvo = kentasta(linja.kentta[lahde]);
            if (!arvo.isEmpty())
                return arvo;
        }
        return linja.vakio[lahde].trimmed();
    };
    // The number does not fall back as the other sources do: once a field is named, an empty value
    // on the card means no product number, even if the text box holds one.
    const QString numero =
        linja.kentta[lahdeTuoteno].isEmpty() ? linja.vakio[lahdeTuoteno].trimmed() : kentasta(linja.kentta[lahdeTuoteno]);
    const Tuote *tuote = numero.isEmpty() || !tuotteet ? nullptr : tuotteet->tuote(numero);
    // An unknown number gives an empty product, so the line's own number, text and price still
    // make a row.
    const Tuote t = tuote ? *tuote : Tuote{};

    QString nimike = valinta(lahdeSelite);
    // The product's name is used only when no field was named for the text. A named field that is
    // empty on the card, with no constant either, leaves the text empty.
    if (nimike.isEmpty() && linja.kentta[lahdeSelite].isEmpty())
        nimike = t.nimike;
    const double maara = VareZevYht2::fe_yleisval(valinta(lahdeMaara));
    const QString ahinta = valinta(lahdeAhinta), alv = valinta(lahdeAlvPros);
    // Only an empty text takes the register's price or VAT rate; an entered "0" is not empty and
    // therefore overrides them.
    const double hinta = ahinta.isEmpty() ? t.hinta : VareZevYht2::fe_yleisval(ahinta);
    const double alvPros = alv.isEmpty() ? t.alv : VareZevYht2::fe_yleisval(alv);

    // Quantity and VAT rate do not count as content: a line with just the quantity 5 gives no row.
    const bool sisaltoa = !numero.isEmpty() || !t.ryhma.isEmpty() || !nimike.isEmpty() || !t.yksikko.isEmpty() ||
                          !t.tili.isEmpty() || hinta != 0;
    if (!sisaltoa || (vainHinnoitellut && hinta == 0))
        return std::nullopt;
    using namespace LsLaskunSyotto;
    // Fields not set here stay empty variants; linjojenRivit adds the order number once it knows
    // the row is kept.
    QVariantList rivi(TuoteriviSarakkeita);
    rivi[sarTuotenumero] = numero;
    rivi[sarTuoteryhma] = t.ryhma;
    rivi[sarNimike] = nimike;
    rivi[sarMaara] = maara;
    rivi[sarYksikko] = t.yksikko;
    rivi[sarAhinta] = hinta;
    rivi[sarAlvPros] = alvPros;
    rivi[sarKpTili] = t.tili;
    return rivi;
}

// The number becomes part of a file name, so a separator would change the folder: "1/2" gives ""
// and the run skips that customer with a message.
QString asiakkaanTuotekortisto(const QString &numero)
{
    if (numero.isEmpty() || numero == QLatin1String(".") || numero == QLatin1String("..") ||
        numero.contains(u'/') || numero.contains(u'\\') || numero.contains(QChar(0)))
        return {};
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + numero + QStringLiteral(".wtk"));
}

void SarjalaskutaMonirivinen(const Kerailylaskutus::Ruutu &ruutu)
{
    const QString polku = valitseKortisto();
    if (polku.isEmpty())
        return;
    // Declared outside the trapped block so that the summary below can still be shown after a
    // return from within it.
    Tallennukset tallennukset(ruutu.siirrot);
    VareZevYht2::trap({0, QStringLiteral("LsTiedosto"), QStringLiteral("SarjalaskutaMonirivinen")}, {}, [&] {
        forms::HourGlass kello;
        std::optional<Kortisto> kortisto = Kortisto::avaa(polku);
        if (!kortisto)
            return;
        const Rivilinjat linjat = lueRivilinjat();
        const bool omat = LsLaskunSyotto::lomakkeenValinta(kMonirivinenTiedosto, QStringLiteral("chkAsiakaskohtainenTuotekortisto"));
        // Payment term and discount are required of the register even when no line names them.
        if (!kentatLoytyvat(*kortisto, polku,
                            linjojenKentat(linjat) + QStringList{QStringLiteral("Maksuehto"), QStringLiteral("Alennus")}))
            return;
        std::optional<Tuotekortisto> yhteinen;
        if (!omat) {
            const QString tk = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("TUOTTEET"));
            // No common register at all is accepted, and the rows then come from the lines and
            // cards alone; one that exists but cannot be read stops the run before any invoice.
            if (!tk.isEmpty() && !(yhteinen = Tuotekortisto::avaa(tk))) {
                forms::MsgBox(QStringLiteral("Tuotekortistoa ") + QDir::toNativeSeparators(tk) +
                                  QStringLiteral(" ei voi lukea. Laskuja ei tehty."),
                              forms::vbExclamation);
                return;
            }
        }
        std::optional<Numerot> numerot = ajonNumerot(*kortisto, ruutu.uusiOletus);
        if (!numerot)
            return;
        {
            Eraajo::Silmukka silmukka;
            if (!ruutu.uusiLasku())
                return;
            for (Recordset &rs = kortisto->asiakkaat(); !rs.Eof(); rs.MoveNext()) {
                std::optional<Tuotekortisto> oma;
                if (omat) {
                    const QString numero = asiakasnumero(rs);
                    const QString tk = asiakkaanTuotekortisto(numero);
                    if (tk.isEmpty() || !QFileInfo(tk).isFile()) {
                        // With no path to show, the message names the file that was looked for,
                        // number and extension.
                        ohitaAsiakas(tk.isEmpty() ? numero + QStringLiteral(".wtk") : tk, QStringLiteral(" ei löydy"));
                        continue;
                    }
                    if (!(oma = Tuotekortisto::avaa(tk))) {
                        ohitaAsiakas(tk, QStringLiteral(" ei voi lukea"));
                        continue;
                    }
                }
                // `oma` is always filled here, as both failures above go on to the next customer.
                // With customers' own registers, rows without a price are dropped as well.
                const double yhteensa =
                    linjojenRivit(linjat, rs, *kortisto, omat ? &*oma : (yhteinen ? &*yhteinen : nullptr), omat);
                // Rows of 10 and -10 also total 0 and give no invoice. The screen keeps its unused
                // new invoice for the next customer.
                if (LsLaskunSyotto::KaksDes(yhteensa) == 0)
                    continue;  // no invoice, no number
                teeLasku(rs, *kortisto, *numerot, tallennukset);
                if (!ruutu.uusiLasku())
                    return;
            }
        }
        // Reached only when the loop has run to the end of the register and `silmukka` is gone;
        // the returns above leave the block before this.
        kirjoitaViimeinen(numerot->viimeinen());
        ruutu.uusiOletus();
    });
    tallennukset.naytaYhteenveto();
}

}  // namespace Sarjalaskutus
