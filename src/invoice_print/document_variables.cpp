/*
 * Supplies the values of the variables that a print layout names. Asiakirjamuuttuja() finds the
 * name in a table built on the first call and runs the function stored there, which reads the
 * document's cells, the company settings or program globals. The document and the print stage come
 * in as arguments, so the table holds no data of any document. RuudunAsiakirja answers the cell
 * calls from the entry screen and the global user-data arrays. Looking up KUMUOSTOT can also ask
 * the user a question and save the invoice.
 */
#include "invoice_print/document_variables.h"

#include "company/company_settings.h"
#include "company/currency_routines.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "documents/document/finvoice_vat_markers.h"
#include "foundation/bank_accounts.h"
#include "foundation/dates.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/reference_numbers.h"
#include "foundation/text_fields.h"
#include "documents/screen/entry_globals.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "invoice_print/print_columns.h"
#include "invoice_print/printed_vat_breakdown.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <functional>

namespace LsTulosta {

namespace {

// A cell nobody filled is empty on the screen, as an unassigned cell of the old arrays was; it is
// not a database Null that would discard the print job.
QVariant naytetty(const QVariant &arvo)
{
    // Only an invalid variant is replaced. A valid one that holds null passes through, and solu()
    // makes it Null.
    return arvo.isValid() ? arvo : QVariant(QString());
}

}  // namespace

QVariant RuudunAsiakirja::ots1(int rivi) const { return naytetty(m_ruutu.ots1(rivi)); }
QVariant RuudunAsiakirja::ots2(int rivi) const { return naytetty(m_ruutu.ots2(rivi)); }
QVariant RuudunAsiakirja::summat(int rivi) const { return naytetty(m_ruutu.summat(rivi)); }
QString RuudunAsiakirja::asno() const { return m_ruutu.asno(); }
QString RuudunAsiakirja::toimAsno() const { return m_ruutu.toimAsno(); }
// This and the next three read program-wide arrays and not m_ruutu, so they give whatever those
// globals hold at the time of printing.
QVariant RuudunAsiakirja::ots3(int rivi) const { return naytetty(LsGlobaalit::UserDataOts3.GetUserData(rivi, 1)); }
QVariant RuudunAsiakirja::ots4(int rivi) const { return naytetty(LsGlobaalit::UserDataOts4.GetUserData(rivi, 1)); }
QVariant RuudunAsiakirja::laskOs(int rivi) const { return naytetty(LsGlobaalit::UserDataLaskOs.GetUserData(rivi, 1)); }
QVariant RuudunAsiakirja::toimOs(int rivi) const { return naytetty(LsGlobaalit::UserDataToimOs.GetUserData(rivi, 1)); }

// The order of the array is the numbering that the YHT... variables use, from 0 for the quantity
// to 5 for the gross total. Any other number gives empty text.
QString RuudunAsiakirja::paneeli(int n) const
{
    const LsLaskunSyotto::Sarakesummat s = m_ruutu.sarakesummat();
    // The pointers refer to the local s; the chosen text is copied into the return value before s
    // goes away.
    const QString *summat[] = {&s.maara, &s.yhteensa, &s.ale, &s.netto, &s.alv, &s.brutto};
    return n >= 0 && n < 6 ? *summat[n] : QString();
}

bool RuudunAsiakirja::tallennaLasku()
{
    // Without a save function the answer is false, the same as for a save that failed.
    return m_tallenna && m_tallenna();
}

// The total of row 5 goes into the VAT breakdown as a number, and the tax of the breakdown's sum
// row comes back. The caller has to handle none: HSSUMMA prints a zero tax then.
std::optional<double> RuudunAsiakirja::alvYhteensa() const
{
    try {
        const double loppusumma = VareZevYht2::fe_yleisval(VareZevYht2::arvonTeksti(summat(5)));
        return tulostettavaAlvErittely(m_ruutu, loppusumma).yhteensa().vero;
    } catch (const platform::VbError &) {
        return std::nullopt;  // the screen has no rows to read
    }
}

// A total of exactly 0 does not ask for payment, so MAKSETTAVA and MAKSUN_ERÄPÄIVÄ are then empty
// and HYVITYS is printed.
bool pyytaaMaksua(double loppusumma)
{
    return loppusumma > 0;
}

// Row 5 of summat is the document's total here and wherever this code needs the total.
bool pyytaaMaksua(const Asiakirja &asiakirja)
{
    return pyytaaMaksua(VareZevYht2::fe_yleisval(VareZevYht2::arvonTeksti(asiakirja.summat(5))));
}

// Fills the pattern from its right end, so the last group is the full one and a short reference
// leaves the first groups unfilled.
QString viiteRyhmiin(const QString &viite)
{
    static const QString kaava = QStringLiteral("&&&&& &&&&& &&&&& &&&&&");
    QString tulos;
    qsizetype merkki = viite.size() - 1;
    for (qsizetype i = kaava.size() - 1; i >= 0; --i) {
        if (kaava.at(i) == u'&') {
            if (merkki >= 0)
                tulos.prepend(viite.at(merkki--));
        } else {
            // The pattern's spaces are added even after the characters have run out: "1234567"
            // becomes "12 34567" with two more spaces in front. VIITENUMERO trims them, FIVIITE
            // does not.
            tulos.prepend(kaava.at(i));
        }
    }
    // The pattern holds 20 characters. Of 22, the first two are left here (merkki is 1) and go in
    // front of the first group without a space.
    if (merkki >= 0)
        tulos.prepend(viite.left(merkki + 1));  // more characters than the pattern holds
    return tulos;
}

QString ryhmiteltyRaha(double x)
{
    return ryhmiteltyRahaTeksti(x);
}

QString tulostettavaRaha(const QString &summa, bool tuhaterotin)
{
    // Accepts an optional minus, digits with spaces among them, and decimals after a comma or a
    // point. Empty text, words and amounts with a currency unit do not match and are returned
    // unchanged.
    static const QRegularExpression luku(QStringLiteral("^\\s*-?[0-9 ]*[0-9]([.,][0-9]+)?\\s*$"));
    if (!tuhaterotin || !luku.match(summa).hasMatch())
        return summa;
    // The pattern lets through an amount that already has spaces, so they are removed before it is
    // read: "12 345,60" is read as "12345,60".
    return ryhmiteltyRahaTeksti(VareZevYht2::fe_yleisval(QString(summa).remove(u' ')));
}

// One non-blank row among the five delivery address rows is enough for the heading; rows holding
// nothing but spaces do not count.
QString Toimitusotsikko(const Asiakirja &asiakirja)
{
    for (int i = 0; i < 5; ++i) {
        if (!VareZevYht2::arvonTeksti(asiakirja.toimOs(i)).trimmed().isEmpty())
            return QStringLiteral("Toimitusosoite:");
    }
    return QString();
}

namespace {

using Arvo = std::optional<Muuttujanarvo>;

// The keys contain letters such as Ä, so the literal has to be read as UTF-8.
QString perus(const char *avain)
{
    return LsPerustiedot::Perustieto(QString::fromUtf8(avain));
}

// A cell of an array: its text, or Null.
Muuttujanarvo solu(const QVariant &arvo)
{
    // An invalid cell cannot come from RuudunAsiakirja, whose cells pass through naytetty(); the
    // test matters for other sources of cells.
    if (!arvo.isValid() || arvo.isNull())
        return Muuttujanarvo::tyhja();
    return teksti(VareZevYht2::arvonTeksti(arvo));
}

Muuttujanarvo otsikkoteksti(const QString &t)
{
    Muuttujanarvo m = teksti(t);
    m.otsikkokoko = true;
    return m;
}

// The reference in RF form, in groups of four as the transfer form prints it ("RF81 1234 53").
QString rfViite(const QString &viite)
{
    // Spaces are removed twice, from the reference before the conversion and from the result
    // before grouping, so that the groups of four count only the characters of the reference.
    const QString rf = SEPA::rf_RFviitteena(VareZevYht2::fe_PoistaMerkki(viite, QStringLiteral(" ")));
    return SEPA::fe_ryhmittele(VareZevYht2::fe_PoistaMerkki(rf, QStringLiteral(" ")), 4);
}

QString soluteksti(const QVariant &arvo)
{
    return VareZevYht2::arvonTeksti(arvo);
}

// The customer's stored purchases ("Ostanut mk") in the company's customer register; 0 when the
// customer is not there.
double asiakkaanOstot(const QString &asno)
{
    // The register is opened anew on each call and nothing is remembered, so kumulatiivisetOstot()
    // gets the figure as it stands after tallennaLasku() has run.
    auto kortisto = platform::dao::Database::open(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")),
                                                  platform::dao::OpenMode::ReadOnly);
    auto rs = kortisto.OpenRecordset(QStringLiteral("SELECT [Ostanut mk] FROM Asiakkaat WHERE Numero = ?"),
                                     platform::dao::dbOpenSnapshot, {asno});
    const double ostot = rs.Eof() ? 0.0 : VareZevYhteinen::fe_NumeroArvo(rs.Fields[QStringLiteral("Ostanut mk")]);
    rs.Close();
    kortisto.Close();
    return ostot;
}

// There are two ways to the figure. When an invoice is open for correction and comes from neither
// an order nor a delivery note, it is saved first and the stored purchases are printed alone.
// Otherwise the document's total is added to them: stored purchases of 500 and a total of 124
// print as 624.
Muuttujanarvo kumulatiivisetOstot(Asiakirja &a)
{
    if (LsGlobaalit::gAvattuKorjattavaksi && LsGlobaalit::gTilauksenLaskuntunniste.isEmpty()
        && LsGlobaalit::gLahetteenLaskuntunniste.isEmpty()) {
        const int vastaus = forms::MsgBox(
            QStringLiteral("Olet korjaamassa laskua.\nLomakesovituksessa on koodi @KUMUOSTOT, joten lasku on "
                           "tallennettava automaattisesti,\nmuuten ostot jätetään tulostamatta.\nTallennanko laskun?"),
            forms::vbYesNo, QString());
        // The order of the test matters: the invoice is saved only after a yes. A no and a failed
        // save both print empty text.
        if (vastaus != forms::vbYes || !a.tallennaLasku())
            return teksti(QString());
        return teksti(VareZevYht2::fe_RahaTekstiksi(asiakkaanOstot(a.asno())));
    }
    // A credit note's total is negative and so lowers the sum.
    const double ostot = asiakkaanOstot(a.asno()) + VareZevYht2::fe_yleisval(soluteksti(a.summat(5)));
    return teksti(VareZevYht2::fe_RahaTekstiksi(ostot));
}

}  // namespace

// None means that the name is unknown. A known variable without content still returns a value,
// either Null or empty text.
std::optional<Muuttujanarvo> Asiakirjamuuttuja(const QString &nimi, Asiakirja &a, const Tulostusvaihe &vaihe)
{
    using Haku = std::function<Muuttujanarvo(Asiakirja &, const Tulostusvaihe &)>;
    // Built once and kept for the life of the program. The stored functions outlive the helper
    // lambdas below, so they must capture by value; a reference to a local of this builder would
    // dangle.
    static const QHash<QString, Haku> muuttujat = [] {
        QHash<QString, Haku> h;
        auto ots1 = [](int r) { return [r](Asiakirja &a, const Tulostusvaihe &) { return solu(a.ots1(r)); }; };
        auto ots2 = [](int r) { return [r](Asiakirja &a, const Tulostusvaihe &) { return solu(a.ots2(r)); }; };
        auto ots3 = [](int r) { return [r](Asiakirja &a, const Tulostusvaihe &) { return solu(a.ots3(r)); }; };
        auto ots4 = [](int r) { return [r](Asiakirja &a, const Tulostusvaihe &) { return solu(a.ots4(r)); }; };
        auto lask = [](int r) { return [r](Asiakirja &a, const Tulostusvaihe &) { return solu(a.laskOs(r)); }; };
        auto toim = [](int r) { return [r](Asiakirja &a, const Tulostusvaihe &) { return solu(a.toimOs(r)); }; };
        // An amount cell; with @TUHATEROTIN its thousands apart.
        auto summa = [](int r) {
            // Only the text is replaced; the rest of what solu() returned stays. An empty cell
            // stays empty, because tulostettavaRaha() returns it unchanged.
            return [r](Asiakirja &a, const Tulostusvaihe &v) {
                Muuttujanarvo m = solu(a.summat(r));
                m.teksti = tulostettavaRaha(m.teksti, v.tuhaterotin);
                return m;
            };
        };
        auto paneeli = [](int n) {
            return [n](Asiakirja &a, const Tulostusvaihe &v) {
                // Panel 0 is a quantity and not money, so its thousands are not set apart even
                // with @TUHATEROTIN.
                return teksti(n == 0 ? a.paneeli(n) : tulostettavaRaha(a.paneeli(n), v.tuhaterotin));
            };
        };
        // Only the pointer avain is captured, so it must point to a string literal or other text
        // that lasts as long as the table. The setting itself is read at each lookup, so a changed
        // value shows in the next print.
        auto asetus = [](const char *avain) {
            return [avain](Asiakirja &, const Tulostusvaihe &) { return teksti(perus(avain)); };
        };
        // The prefix is left out together with an empty setting, so that no lone "puh. " is
        // printed.
        auto etuliitteella = [](const char *etu, const char *avain) {
            return [etu, avain](Asiakirja &, const Tulostusvaihe &) {
                const QString arvo = perus(avain);
                return teksti(arvo.isEmpty() ? QString() : QString::fromUtf8(etu) + arvo);
            };
        };
        // Registers one function under several names. Inserting a name that is already in the
        // table replaces the earlier function without notice, so names must not repeat. h is
        // captured by reference, which is fine because lisaa is used only while the table is being
        // built.
        auto lisaa = [&h](std::initializer_list<const char *> nimet, const Haku &haku) {
            for (const char *n : nimet)
                h.insert(QString::fromUtf8(n), haku);
        };

        // Document header
        lisaa({"LASKUNNUMERO", "LÄHETENUMERO", "TILAUSNUMERO"}, ots1(0));
        lisaa({"PÄIVÄMÄÄRÄ"}, ots1(1));
        // The "#" characters are removed from the printed text; the cell itself keeps them.
        lisaa({"MAKSUEHTO"}, [](Asiakirja &a, const Tulostusvaihe &) {
            Muuttujanarvo m = solu(a.ots1(2));
            m.teksti = VareZevYht2::fe_PoistaMerkki(m.teksti, QStringLiteral("#"));
            return m;
        });
        lisaa({"ERÄPÄIVÄ"}, ots1(3));
        lisaa({"VIITENUMERO"}, [](Asiakirja &a, const Tulostusvaihe &) {
            Muuttujanarvo m = solu(a.ots1(4));
            // Only the exact setting "RF" selects the RF form. With any other value the reference
            // is printed in groups of five from the right, "1234567" as "12 34567".
            m.teksti = perus("VIITEMUOTO") == QLatin1String("RF") ? rfViite(m.teksti) : viiteRyhmiin(m.teksti).trimmed();
            return m;
        });
        // Gives the RF form whatever VIITEMUOTO says; FIVIITE below likewise ignores the setting.
        lisaa({"RFVIITE"}, [](Asiakirja &a, const Tulostusvaihe &) {
            Muuttujanarvo m = solu(a.ots1(4));
            m.teksti = rfViite(m.teksti);
            return m;
        });
        lisaa({"FIVIITE"}, [](Asiakirja &a, const Tulostusvaihe &) {
            Muuttujanarvo m = solu(a.ots1(4));
            m.teksti = viiteRyhmiin(SEPA::rf_FIviitteena(m.teksti));
            return m;
        });
        lisaa({"HUOMAUTUSAIKA"}, ots1(5));
        lisaa({"VIIVEKORKO"}, ots1(6));
        lisaa({"VIITTEENNE"}, ots2(0));
        lisaa({"VIITTEEMME"}, ots2(1));
        lisaa({"TOIMITUS"}, ots2(2));
        lisaa({"LISÄTIETO1"}, ots3(0));
        lisaa({"LISÄTIETO2"}, ots3(1));
        lisaa({"LISÄTIETO3"}, ots3(2));
        lisaa({"LISÄTIETO4"}, ots4(0));
        lisaa({"LISÄTIETO5"}, [](Asiakirja &a, const Tulostusvaihe &) {
            Muuttujanarvo m = solu(a.ots4(1));
            m.teksti = FinvoiceYhteiset::finv_IlmanVatCodea(m.teksti);
            return m;
        });
        lisaa({"LISÄTIETO6"}, ots4(2));
        // Page 2 of 3 prints as "Sivu 2(3)".
        lisaa({"SIVUNUMERO"}, [](Asiakirja &, const Tulostusvaihe &v) {
            return teksti(QStringLiteral("Sivu %1(%2)").arg(v.sivu).arg(v.sivuja));
        });
        lisaa({"PVM"}, [](Asiakirja &, const Tulostusvaihe &) {
            return teksti(VareZevYht2::nykyhetki().date().toString(QStringLiteral("d.M.yyyy")));
        });
        lisaa({"KELLO"}, [](Asiakirja &, const Tulostusvaihe &) {
            return teksti(VareZevYht2::nykyhetki().time().toString(QStringLiteral("H:mm:ss")));
        });
        lisaa({"PVMKELLO"}, [](Asiakirja &, const Tulostusvaihe &) {
            // The clock is read once, so that the date and the time belong to the same moment even
            // at midnight.
            const QDateTime nyt = VareZevYht2::nykyhetki();
            return teksti(nyt.date().toString(QStringLiteral("d.M.yyyy")) + QStringLiteral("  ")
                          + nyt.time().toString(QStringLiteral("H:mm:ss")));
        });

        // Customer, addresses and delivery
        lisaa({"ASIAKASNUMERO"}, [](Asiakirja &a, const Tulostusvaihe &) { return teksti(a.asno()); });
        lisaa({"TOIMITUSASNO"}, [](Asiakirja &a, const Tulostusvaihe &) { return teksti(a.toimAsno()); });
        lisaa({"LASKUTUSNIMI"}, lask(0));
        lisaa({"LASKUTUSLISÄNIMI"}, lask(1));
        lisaa({"LASKUTUSOSOITE"}, lask(2));
        lisaa({"LASKUTUSPAIKKA"}, lask(3));
        lisaa({"LASKUTUSPUHELIN"}, lask(4));
        // The heading is bold, and it is empty when the document has no delivery address, so a
        // layout can name it unconditionally.
        lisaa({"TOIMITUSOTSIKKO"}, [](Asiakirja &a, const Tulostusvaihe &) {
            Muuttujanarvo m = teksti(Toimitusotsikko(a));
            m.lihava = true;
            return m;
        });
        lisaa({"TOIMITUSNIMI"}, toim(0));
        lisaa({"TOIMITUSLISÄNIMI"}, toim(1));
        lisaa({"TOIMITUSOSOITE"}, toim(2));
        lisaa({"TOIMITUSPAIKKA"}, toim(3));
        lisaa({"TOIMITUSPUHELIN"}, toim(4));

        // Seller
        lisaa({"LASKUTTAJANNIMI"}, asetus("NIMI"));
        lisaa({"LASKUTTAJANOSOITE"}, asetus("OSOITE"));
        lisaa({"LASKUTTAJANPAIKKA"}, asetus("PAIKKA"));
        lisaa({"LASKUTTAJANPUH1"}, asetus("PUH1"));
        lisaa({"LASKUTTAJANPUH2"}, asetus("PUH2"));
        lisaa({"PUH1"}, etuliitteella("puh. ", "PUH1"));
        lisaa({"PUH2"}, etuliitteella("puh. ", "PUH2"));
        lisaa({"LASKUTTAJANPANKKI1"}, asetus("PANKKI1"));
        lisaa({"LASKUTTAJANPANKKI2"}, asetus("PANKKI2"));
        lisaa({"LASKUTTAJANPANKKI3"}, asetus("PANKKI3"));
        lisaa({"LASKUTTAJANPANKKI4"}, asetus("PANKKI4"));
        // The variable has the same name as the setting. The pointers in the list point to
        // literals, so asetus() may keep them after the loop.
        for (const char *a : {"IBAN1", "IBAN2", "IBAN3", "IBAN4", "BIC1", "BIC2", "BIC3", "BIC4"})
            lisaa({a}, asetus(a));
        lisaa({"LASKUTTAJANTILI"}, asetus("TILI"));
        lisaa({"LASKUTTAJANALVREK"}, asetus("ALVREK"));
        lisaa({"LASKUTTAJANLY"}, asetus("LY-TUNNUS"));
        // Reads the same setting as LASKUTTAJANLY, but with the prefix.
        lisaa({"LASKUTTAJANY"}, etuliitteella("Y-tunnus ", "LY-TUNNUS"));
        lisaa({"LASKUTTAJANKAUPPAREK"}, asetus("KAUPPAREK"));

        // Document texts, 14 pt bold
        lisaa({"YLÄOSANTEKSTI1"}, [](Asiakirja &, const Tulostusvaihe &) { return otsikkoteksti(perus("YLÄOSANTEKSTI1")); });
        lisaa({"YLÄOSANTEKSTI2"}, [](Asiakirja &, const Tulostusvaihe &) { return otsikkoteksti(perus("YLÄOSANTEKSTI2")); });
        // Direct payment is tested first, so it sets the title of a credit note as well. A total
        // of 0 gets the ordinary invoice title, although pyytaaMaksua() does not count it as
        // asking for payment.
        lisaa({"LASKUTEKSTI"}, [](Asiakirja &a, const Tulostusvaihe &v) {
            if (v.suoramaksu)
                return otsikkoteksti(QStringLiteral("SUORAMAKSU"));
            if (VareZevYht2::fe_yleisval(soluteksti(a.summat(5))) >= 0)
                return otsikkoteksti(perus("LASKUTEKSTI"));
            // A credit note reads as one also in a company that has not named its title.
            const QString hyvitys = perus("HYVITYSLASKUTEKSTI");
            return otsikkoteksti(hyvitys.trimmed().isEmpty() ? QStringLiteral("HYVITYSLASKU") : hyvitys);
        });
        lisaa({"KUITTITEKSTI"}, [](Asiakirja &, const Tulostusvaihe &) { return otsikkoteksti(perus("KUITTITEKSTI")); });

        // Totals
        lisaa({"RIVITYHT"}, summa(0));
        lisaa({"LOPPUALEPROS"}, [](Asiakirja &a, const Tulostusvaihe &) { return solu(a.summat(1)); });
        lisaa({"LOPPUALE"}, summa(2));
        lisaa({"LOPPUALENNETTU"}, summa(3));
        lisaa({"PYÖRISTYS"}, summa(4));
        // summa is captured by value because this function is called long after the builder has
        // returned. On a direct payment the words replace the amount.
        lisaa({"LOPPUSUMMA"}, [summa](Asiakirja &a, const Tulostusvaihe &v) {
            return v.suoramaksu ? teksti(QStringLiteral("Suoramaksu")) : summa(5)(a, v);
        });
        // What the document asks to be paid, or on a credit note (a total of zero or below) what the
        // customer gets back, in the company's currency; each empty on the other kind, so that a
        // layout prints only the one that applies (with its label "@?Maksettava", "@?Hyvitys").
        lisaa({"MAKSETTAVA"}, [](Asiakirja &a, const Tulostusvaihe &v) {
            // This test comes before the direct payment one, so a credit note leaves the field
            // empty on both kinds of print. The amount below has its thousands apart even without
            // @TUHATEROTIN.
            if (!pyytaaMaksua(a))
                return teksti(QString());
            if (v.suoramaksu)
                return teksti(QStringLiteral("Suoramaksu"));
            return teksti(ryhmiteltyRaha(VareZevYht2::fe_yleisval(soluteksti(a.summat(5)))) + u' '
                          + QmvAloitus::gRahayksikko);
        });
        // The sign is dropped, since the variable itself says that the money goes back: a total of
        // -124 prints as 124. Direct payment makes no difference here.
        lisaa({"HYVITYS"}, [](Asiakirja &a, const Tulostusvaihe &) {
            if (pyytaaMaksua(a))
                return teksti(QString());
            return teksti(ryhmiteltyRaha(std::abs(VareZevYht2::fe_yleisval(soluteksti(a.summat(5))))) + u' '
                          + QmvAloitus::gRahayksikko);
        });
        // The due date of a document that asks to be paid; nothing on a credit note.
        lisaa({"MAKSUN_ERÄPÄIVÄ"}, [](Asiakirja &a, const Tulostusvaihe &) {
            return pyytaaMaksua(a) ? solu(a.ots1(3)) : teksti(QString());
        });
        lisaa({"YHTMÄÄRÄ"}, paneeli(0));
        lisaa({"YHTBRUTTOMK"}, paneeli(1));
        lisaa({"YHTALEMK"}, paneeli(2));
        lisaa({"YHTNTOMK"}, paneeli(3));
        lisaa({"YHTALVMK"}, paneeli(4));
        lisaa({"YHTVEROLLINEN"}, paneeli(5));
        // The tax follows the total directly, without a space before the bracket. "13" is a second
        // name for the same function, as are the numbers in the currency variables below.
        lisaa({"HSSUMMA", "13"}, [summa](Asiakirja &a, const Tulostusvaihe &v) {
            Muuttujanarvo m = summa(5)(a, v);
            m.teksti += QStringLiteral("(sis alv ") + VareZevYht2::pyoristettyTeksti(a.alvYhteensa().value_or(0.0), 2)
                        + QStringLiteral(")");
            return m;
        });
        // Nothing is kept between lookups, so a layout that names the variable twice goes through
        // the question and the saving twice where they apply.
        lisaa({"KUMUOSTOT"}, [](Asiakirja &a, const Tulostusvaihe &) { return kumulatiivisetOstot(a); });

        // Cash discount: the amount in row 8, the date in row 7
        // The cash-discount amount as stored, and as printed (with @TUHATEROTIN its thousands apart).
        struct Kassa {
            QString maara, tulostettava, pvm;
        };
        // Wraps a cash-discount function so that it gets the cells already read. Tests, arithmetic
        // and currency conversion use maara, and tulostettava is meant for output only.
        auto kassa = [](std::function<Muuttujanarvo(Asiakirja &, const Kassa &)> f) {
            return [f](Asiakirja &a, const Tulostusvaihe &v) {
                const QString maara = soluteksti(a.ots1(8));
                return f(a, {maara, tulostettavaRaha(maara, v.tuhaterotin), soluteksti(a.ots1(7))});
            };
        };
        // The amount alone decides whether there is a cash discount; a date beside a zero amount
        // prints nothing.
        auto onKassa = [](const QString &maara) { return VareZevYht2::fe_yleisval(maara) != 0; };
        lisaa({"KASSA-ALE"}, kassa([onKassa](Asiakirja &, const Kassa &k) {
                  return teksti(onKassa(k.maara) ? QStringLiteral("Kassa ") + k.tulostettava + u' '
                                                       + VareZevYht2::fe_Rahayksikko() + QStringLiteral(" per ") + k.pvm
                                                 : QString());
              }));
        // Without a cash discount this prints "0,00", whereas the other cash-discount variables
        // print empty text.
        lisaa({"KASSA-ALENNUS"}, kassa([onKassa](Asiakirja &a, const Kassa &k) {
                  if (!onKassa(k.maara))
                      return teksti(QStringLiteral("0,00"));
                  // Row 8 holds the sum to pay when the discount is used, not the discount itself.
                  // With a total of 100 and a row 8 of 98, the discount is 2.
                  const double ero = VareZevYht2::fe_yleisval(soluteksti(a.summat(5))) - VareZevYht2::fe_yleisval(k.maara);
                  return teksti(QStringLiteral("Kassa-alennus = ") + ryhmiteltyRaha(ero) + QStringLiteral(" euroa"));
              }));
        lisaa({"KASSAPÄIVÄ"}, kassa([onKassa](Asiakirja &, const Kassa &k) {
                  return teksti(onKassa(k.maara) ? k.pvm : QString());
              }));
        lisaa({"KASSASUMMA"}, kassa([onKassa](Asiakirja &, const Kassa &k) {
                  return teksti(onKassa(k.maara) ? k.tulostettava : QString());
              }));

        // The other currency
        auto suoramaksuTai = [](std::function<QString(Asiakirja &, bool)> f) {
            // On a direct payment f is not called at all, so no conversion is done. Otherwise f
            // gets the @TUHATEROTIN choice as its second argument.
            return [f](Asiakirja &a, const Tulostusvaihe &v) {
                return teksti(v.suoramaksu ? QStringLiteral("Suoramaksu") : f(a, v.tuhaterotin));
            };
        };
        lisaa({"RY", "197"}, [](Asiakirja &, const Tulostusvaihe &) { return teksti(QmvAloitus::gRahayksikko); });
        lisaa({"VRY", "195"}, [](Asiakirja &, const Tulostusvaihe &) { return teksti(VareZevYht2::fe_VastaRahayksikko()); });
        lisaa({"LOPPUSUMMA_RY", "196"}, suoramaksuTai([](Asiakirja &a, bool ryhmiin) {
                  return tulostettavaRaha(soluteksti(a.summat(5)), ryhmiin) + u' ' + QmvAloitus::gRahayksikko;
              }));
        lisaa({"LOPPUSUMMA_VR", "198"}, suoramaksuTai([](Asiakirja &a, bool ryhmiin) {
                  // The stored text is converted first and its thousands are set apart afterwards,
                  // so the conversion gets the amount as it was stored.
                  return tulostettavaRaha(VareZevYht2::fe_VastaRahanaVar(soluteksti(a.summat(5))), ryhmiin);
              }));
        lisaa({"LOPPUSUMMA_VRY", "199"}, suoramaksuTai([](Asiakirja &a, bool ryhmiin) {
                  return tulostettavaRaha(VareZevYht2::fe_VastaRahanaVar(soluteksti(a.summat(5))), ryhmiin) + u' '
                         + VareZevYht2::fe_VastaRahayksikko();
              }));
        // Converts maara and not the printed form. The result is printed as the conversion gives
        // it, without setting the thousands apart even with @TUHATEROTIN; KASSASUMMA_VR does the
        // same.
        lisaa({"KASSA-ALE_VR"}, kassa([onKassa](Asiakirja &, const Kassa &k) {
                  return teksti(onKassa(k.maara) ? QStringLiteral("Kassa ") + VareZevYht2::fe_VastaRahanaVar(k.maara) + u' '
                                                       + VareZevYht2::fe_VastaRahayksikko() + QStringLiteral(" per ") + k.pvm
                                                 : QString());
              }));
        lisaa({"KASSASUMMA_VR"}, kassa([onKassa](Asiakirja &, const Kassa &k) {
                  return teksti(onKassa(k.maara) ? VareZevYht2::fe_VastaRahanaVar(k.maara) : QString());
              }));
        return h;
    }();

    const auto haku = muuttujat.constFind(nimi);
    // The name must match exactly, letter case included, and come without the "@" of the layout.
    if (haku == muuttujat.constEnd())
        return std::nullopt;
    return haku.value()(a, vaihe);
}

}  // namespace LsTulosta
