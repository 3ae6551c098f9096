/*
 * Checks what is typed into product row cells and fills rows from the product register. Product
 * searches move the current record of the recordset they are given, and the caller reads the
 * product from there. A product's values are first gathered as a list of field and value pairs and
 * then assigned to the row; opening and storing the row's edit is left to the caller. The free
 * text search instead copies its hits into a separate database for the result window.
 */
#include "documents/screen/product_rows.h"

#include "company/company_settings.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/entry_document.h"
#include "documents/document/option_dialog_settings.h"
#include "documents/screen/search_database.h"
#include "platform/dao/Database.h"

#include <QApplication>

using platform::dao::Recordset;

namespace LsLaskunSyotto {

bool onNumerosarake(int sarake)
{
    // Column 4 lies between the number columns but is not one of them, hence the split test.
    return sarake == 3 || (sarake >= 5 && sarake <= 12);
}

bool vainNumeromerkkeja(const QString &teksti)
{
    // Looks at characters only, so an empty text passes; lukusolunHylkays handles blanks before it
    // calls this.
    for (const QChar c : teksti) {
        if (!((c >= u'0' && c <= u'9') || c == u',' || c == u'.' || c == u'-'))
            return false;
    }
    return true;
}

bool tuoterivinSoluKelpaa(int sarake, QString &teksti)
{
    // For a number column the check may change teksti, so the caller has to store the text as it
    // is after the call.
    return !onNumerosarake(sarake) || lukusoluKelpaa(teksti);
}

QString lukusolunHylkays(QString &teksti)
{
    if (teksti.trimmed().isEmpty()) {
        // A blank number cell is accepted as zero, and the caller's own string is rewritten to say
        // so.
        teksti = QStringLiteral("0");
        return QString();
    }
    if (!vainNumeromerkkeja(teksti))
        return kVainNumeroitaViesti;
    // The whole part of the leading number, as the figure is read.
    qsizetype alku = teksti.startsWith(u'-') ? 1 : 0;
    // Leading zeros do not count towards the length. In "-000123,45" alku starts at 1 and moves to
    // 4, loppu stops at the comma at 7, and the whole part has 3 digits.
    while (alku < teksti.size() && teksti.at(alku) == u'0')
        ++alku;
    qsizetype loppu = alku;
    while (loppu < teksti.size() && teksti.at(loppu).isDigit())
        ++loppu;
    // Whole numbers of up to 15 digits are held exactly by a double; a 16-digit one is refused.
    // Decimals are not counted.
    return loppu - alku > 15 ? kLiianSuuriLukuViesti : QString();
}

bool lukusoluKelpaa(QString &teksti)
{
    return lukusolunHylkays(teksti).isEmpty();
}

QString toistoRivilta(const QString &teksti, const QVariant &ylempi)
{
    // A leading point or comma asks for the value of the row above. Whatever follows it is
    // dropped: ",5" also gives the value above, not a half.
    if (!teksti.startsWith(u'.') && !teksti.startsWith(u','))
        return teksti;
    return VareZevYht2::arvonTeksti(ylempi);
}

QString oletusAlvkoodi()
{
    return VareZevYht2::fe_IlmanProsenttimerkkia(LsPerustiedot::Perustieto(QStringLiteral("OLETUSALVKOODI")));
}

QString oletusYksikko()
{
    return LsPerustiedot::Perustieto(QStringLiteral("OLETUSYKSIKKÖKOODI"));
}

QVariant laskunRiviAle()
{
    // The setting counts the extra fields from 1 to 6. A number outside that range means that no
    // field holds a row discount, and the result is an invalid QVariant, which differs from a
    // discount of zero.
    const int n = LsLaskunSyotto::riviAleLisatieto();
    if (n < 1 || n > 6)
        return {};
    // With n = 5 the value comes from UserDataOts4, row (5 - 1) % 3 = 1.
    const LsGlobaalit::Otsikkotaulukko &t = n <= 3 ? LsGlobaalit::UserDataOts3 : LsGlobaalit::UserDataOts4;
    return VareZevYht2::fe_yleisval(t.arvo((n - 1) % 3));
}

bool etsiTuoteNumerolla(Recordset &tuotteet, const QString &numero, bool &viivakoodilla, bool &viivakoodiKaytossa)
{
    // Both flags are cleared first, so that the early returns leave them defined.
    viivakoodilla = false;
    viivakoodiKaytossa = false;
    if (!tuotteet.isOpen())
        return false;
    tuotteet.FindFirst(QStringLiteral("[Tuotenumero] = ?"), {numero});
    if (!tuotteet.NoMatch())
        return true;
    // Reached only when no product number matched, so a product number wins over an equal barcode.
    // For the same reason viivakoodiKaytossa stays false after a hit by number, even if the
    // register has the barcode field.
    viivakoodiKaytossa = tuotteet.Fields.Exists(QStringLiteral("Viivakoodi"));
    if (!viivakoodiKaytossa)
        return false;
    tuotteet.FindFirst(QStringLiteral("[Viivakoodi] = ?"), {numero});
    viivakoodilla = !tuotteet.NoMatch();
    return viivakoodilla;
}

bool etsiHakutuloksenTuote(Recordset &tuotteet, const QVariant &numero, const QVariant &nimike)
{
    if (!tuotteet.isOpen())
        return false;
    // In SQL a comparison with Null is never true, so a missing number needs IS NULL. Products
    // without a number are told apart by name; a real number is enough alone.
    if (!numero.isValid() || numero.isNull())
        tuotteet.FindFirst(QStringLiteral("[Tuotenumero] IS NULL AND [Nimike] = ?"), {nimike});
    else if (numero.toString().isEmpty())
        tuotteet.FindFirst(QStringLiteral("[Tuotenumero] = ? AND [Nimike] = ?"), {QStringLiteral(""), nimike});
    else
        tuotteet.FindFirst(QStringLiteral("[Tuotenumero] = ?"), {numero.toString()});
    return !tuotteet.NoMatch();
}

Rivikentat tuotteenRivikentat(const Recordset &tuote, bool alvNolla, const QVariant &ahinta, bool numero)
{
    // Only collects values. An invalid ahinta leaves the price out of the list, and numero = false
    // the product number, so the row keeps what it has in those fields.
    Rivikentat kentat;
    if (numero)
        kentat.append({QStringLiteral("Tuotenumero"), tuote.Fields["Tuotenumero"].Value()});
    kentat.append({QStringLiteral("Tuoteryhmä"), tuote.Fields["Tuoteryhmä"].Value()});
    kentat.append({QStringLiteral("Nimike"), tuote.Fields["Nimike"].Value()});
    QString yksikko = VareZevYht2::arvonTeksti(tuote.Fields["Yksikkö"].Value()).trimmed();
    if (yksikko.isEmpty())
        yksikko = oletusYksikko();
    kentat.append({QStringLiteral("Yksikkö"), yksikko});
    if (ahinta.isValid())
        kentat.append({QStringLiteral("a-hinta"), ahinta});
    // A VAT-exempt customer's zero overrides the product's own code; the company default is used
    // only when the product's code is Null. A product code of 0 is a real value and is kept.
    const QVariant koodi = tuote.Fields["ALVkoodi"].Value();
    if (alvNolla)
        kentat.append({QStringLiteral("alv %"), 0.0});
    else if (koodi.isValid())
        kentat.append({QStringLiteral("alv %"), koodi});
    else
        kentat.append({QStringLiteral("alv %"), VareZevYht2::fe_yleisval(oletusAlvkoodi())});
    return kentat;
}

void kentatRiviin(Recordset &rivit, const Rivikentat &kentat)
{
    // Assigns fields and nothing more: the caller must have the row in edit or add mode and call
    // Update afterwards.
    for (const auto &[kentta, arvo] : kentat)
        rivit.Fields[kentta] = arvo;
}

void tuotteenKentatRiviin(Recordset &rivit, const Recordset &tuote, bool alvNolla, const QVariant &ahinta, bool numero)
{
    kentatRiviin(rivit, tuotteenRivikentat(tuote, alvNolla, ahinta, numero));
}

QString hakutuloksenTuotteenTili(const Recordset &tuote, bool alvNolla)
{
    // The product's own account code comes first, even for a VAT-exempt customer; exemption
    // matters only when the account is derived from the VAT code below.
    const QString oma = VareZevYht2::arvonTeksti(tuote.Fields["Tiliöintikoodi"].Value()).trimmed();
    if (!oma.isEmpty())
        return oma;
    QString koodi = VareZevYht2::arvonTeksti(tuote.Fields["ALVkoodi"].Value());
    if (koodi.trimmed().isEmpty())
        koodi = oletusAlvkoodi();
    return poimitunTuotteenTili(koodi, alvNolla);
}

QString tuotehaunKentta(int sarake)
{
    switch (sarake) {
    case 0: return QStringLiteral("Tuotenumero");
    case 1: return QStringLiteral("Tuoteryhmä");
    case 2: return QStringLiteral("Nimike");
    default: return {};
    }
}

QString tuotehaunKuvio(int sarake, const QString &teksti)
{
    // Product numbers are matched from their start and the other fields anywhere: "12" becomes
    // "12*" in column 0 and "*12*" in columns 1 and 2.
    const QString kuvio = likeTekstina(teksti) + QLatin1Char('*');
    return sarake == 0 ? kuvio : QLatin1Char('*') + kuvio;
}

QString luoTuotehaku(const QString &tuotekortisto, int sarake, const QString &teksti, int &osumia)
{
    osumia = 0;
    // The field name becomes part of the SQL text, so sarake must be 0, 1 or 2; other columns have
    // no search field. The typed text is bound as a parameter instead.
    const QString kentta = tuotehaunKentta(sarake);
    auto kortisto = platform::dao::Database::open(tuotekortisto, platform::dao::OpenMode::ReadOnly);
    Recordset osumat = kortisto.OpenRecordset(
        QStringLiteral("SELECT Tuotenumero, [Tuoteryhmä], Nimike, Nimike2, [Yksikkö], Myyntihinta, ALVkoodi, "
                       "[Tiliöintikoodi], [Varastossa kpl] FROM Tuotteet WHERE [%1] LIKE ?")
            .arg(kentta),
        platform::dao::dbOpenSnapshot, {tuotehaunKuvio(sarake, teksti)});
    const QString polku = luoHakutietokanta([&](platform::dao::Database &db) {
        db.Execute(QStringLiteral("CREATE TABLE Hakutulos (Pikavalinta TEXT (255), Tuotenumero TEXT (255), "
                                  "[Tuoteryhmä] TEXT (255), Nimike TEXT (255), Nimike2 TEXT (255), [Yksikkö] TEXT "
                                  "(255), Myyntihinta DOUBLE, ALVkoodi DOUBLE, [Tiliöintikoodi] TEXT (255), "
                                  "[Varastossa kpl] TEXT (255))"));
        // One transaction around all inserts spares a separate commit for every row, and osumia
        // gets its count only after the commit.
        db.BeginTrans();
        int n = 0;
        for (osumat.Requery(); !osumat.Eof(); osumat.MoveNext(), ++n) {
            // The first 26 hits get a shortcut, n = 0 "Ctrl A" up to n = 25 "Ctrl Z"; later ones
            // get Null.
            QVariantList arvot{n < 26 ? QVariant(QStringLiteral("Ctrl ") + QChar(u'A' + n)) : QVariant()};
            // The shortcut and these nine fields fill the ten placeholders by position, so the
            // column order of the SELECT and of CREATE TABLE must stay the same.
            for (int i = 0; i < 9; ++i)
                arvot << osumat.Fields[i].Value();
            db.Execute(QStringLiteral("INSERT INTO Hakutulos VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), arvot);
        }
        db.CommitTrans();
        osumia = n;
    });
    osumat.Close();
    kortisto.Close();
    return polku;
}

}  // namespace LsLaskunSyotto

namespace LsAloitus {

namespace {

std::function<void()> &piippausKoukku()
{
    // Created at the first call, so the hook can be set or used at any point of the program's
    // start.
    static std::function<void()> koukku;
    return koukku;
}

}  // namespace

void Piippaa()
{
    if (piippausKoukku())
        piippausKoukku()();
    else
        QApplication::beep();
}

void asetaPiippaus(std::function<void()> piippaus)
{
    // Setting an empty function brings back the ordinary application beep.
    piippausKoukku() = std::move(piippaus);
}

}  // namespace LsAloitus
