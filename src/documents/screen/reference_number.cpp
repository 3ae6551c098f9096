/*
 * Builds the payment reference of the document on screen and writes it into the header. The
 * pattern letters first become a base of digits, which is then freed of leading zeros, checked,
 * cut to length and given its check digit, in that order. When no customer number takes part, the
 * invoicing database is searched for another invoice with the same reference, and the number's
 * prefix is raised until a free one turns up. A stored, unchanged invoice or a reprint keeps the
 * reference already on screen, so that a reference the customer has received does not change.
 */
#include "documents/screen/reference_number.h"

#include "company/company_settings.h"
#include "foundation/dates.h"
#include "foundation/session_globals.h"
#include "foundation/number_text.h"
#include "foundation/reference_numbers.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/entry_globals.h"
#include "documents/document/entry_trap.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"

#include <QFileInfo>

namespace LsLaskunSyotto {

namespace {

// An empty setting counts as missing, so a company that has never saved the setting gets the
// default.
QString asetusTaiOletus(const QString &avain, const QString &oletus)
{
    const QString arvo = LsPerustiedot::Perustieto(avain);
    return arvo.isEmpty() ? oletus : arvo;
}

// Called for the date letters C, D and E alone, so a document without a date fails only when its
// pattern uses one.
QDate pvmKuviolle(const QDate &pvm)
{
    if (!pvm.isValid())
        throw platform::VbError(13, QStringLiteral("Tyyppiristiriita"));
    return pvm;
}

QString kaksiNumeroa(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A reference as a bank reads it: the national form without blanks and leading zeros ("0001070"
// is 1070, and so is "RF.. 1070").
QString pankinLukema(QString viite)
{
    viite.remove(u' ');
    viite = SEPA::rf_FIviitteena(viite);
    qsizetype nollia = 0;
    while (nollia < viite.size() && viite.at(nollia) == u'0')
        ++nollia;
    return viite.mid(nollia);
}

// True when an invoice other than `numero` of the invoicing database carries a reference that a
// bank reads as `lukema`. Only the references of that value are read, national (Val skips blanks
// and leading zeros) or RF, and each is then compared as the bank reads it.
bool viiteToisellaLaskulla(const QString &lukema, const QString &numero)
{
    // With no database to search, the reference counts as free. The file is tested before opening
    // for the same reason: a missing database must not stop the reference from being built.
    const QString kanta = QmvAloitus::gLaskutustietokanta;
    if (lukema.isEmpty() || kanta.isEmpty() || !QFileInfo::exists(kanta))
        return false;
    auto db = platform::dao::Database::open(kanta);
    if (!db.TableDefs.Exists(QStringLiteral("Laskuotsikot")))
        return false;
    // Position 5 skips "RF" and its two check digits. The query only narrows the rows; the text
    // comparison in the loop below decides.
    const auto ehdokkaat = db.ReadRows(
        QStringLiteral("SELECT Viitenumero FROM Laskuotsikot WHERE Laskunnumero <> ? AND (Val(Viitenumero) = Val(?) "
                       "OR (Viitenumero LIKE 'RF*' AND Val(Mid(Viitenumero, 5)) = Val(?)))"),
        {numero, lukema, lukema});
    for (const QVariantList &rivi : ehdokkaat)
        if (pankinLukema(rivi.value(0).toString()) == lukema)
            return true;
    return false;
}

}  // namespace

// Pattern "BA" with customer 12 and invoice 107 gives "12" + "000107" = "12000107". With
// `ilmanAsiakasta` set and no customer number the same pattern gives "10107".
QString viitteenPerusosa(const QString &kuvio, const Viiteaineisto &a)
{
    QString viite;
    for (QChar kirjain : kuvio) {
        switch (kirjain.unicode()) {
        case 'A':
        case 'J':
            if (a.ilmanAsiakasta) {
                // A number made of zeros alone, or an empty one, appends nothing, not even the
                // prefix, so the base can stay empty.
                qsizetype nollia = 0;
                while (nollia < a.numero.size() && a.numero.at(nollia) == u'0')
                    ++nollia;
                if (nollia < a.numero.size())
                    viite += a.etuliite + a.numero.mid(nollia);
            } else if (kirjain == u'A') {
                // A number longer than six characters is kept whole, not cut.
                viite += a.numero.size() < 6 ? QString(6 - a.numero.size(), u'0') + a.numero : a.numero;
            } else {
                viite += a.numero;
            }
            break;
        case 'B':
            viite += a.asno;
            break;
        case 'C':
            // The last two digits of the year: 2024 gives "24".
            viite += QString::number(pvmKuviolle(a.paivamaara).year()).right(2);
            break;
        case 'D':
            viite += kaksiNumeroa(pvmKuviolle(a.paivamaara).month());
            break;
        case 'E':
            viite += kaksiNumeroa(pvmKuviolle(a.paivamaara).day());
            break;
        case 'F':
            viite += a.toimAsno;
            break;
        case 'G':
            viite += a.viitteenne;
            break;
        case 'H':
            viite += a.viitteemme;
            break;
        case 'I':
            viite += a.toimitus;
            break;
        default:
            if (kirjain >= u'0' && kirjain <= u'9')
                viite += kirjain;
            break;
        }
    }
    return viite;
}

void MuodostaViitenumero(Laskuruutu &ruutu)
{
    laskentaTrap(paikka(5008, "MuodostaViitenumero"), [&] {
        const bool kuitti = ruutu.kuitti();
        const bool kaytossa = asetusTaiOletus(QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("kyllä")).startsWith(u'k');
        const bool tallennettuMuuttamaton = LsGlobaalit::gDokumenttiLevylla && !LsGlobaalit::gLaskuMuuttunut;

        QString viite;
        // A receipt is built anew each time. For an invoice, one of the three conditions is enough
        // to keep the text of the header cell.
        if (!kuitti && (!kaytossa || tallennettuMuuttamaton || LsGlobaalit::gUudelleentulostus)) {
            viite = ruutu.viitesolu();
        } else {
            Viiteaineisto a;
            a.numero = VareZevYht2::arvonTeksti(ruutu.ots1(0));
            a.paivamaara = VareZevYht2::pvmArvosta(ruutu.ots1(1));
            a.asno = ruutu.asno();
            a.toimAsno = ruutu.toimAsno();
            a.viitteenne = VareZevYht2::arvonTeksti(ruutu.ots2(0));
            a.viitteemme = VareZevYht2::arvonTeksti(ruutu.ots2(1));
            a.toimitus = VareZevYht2::arvonTeksti(ruutu.ots2(2));
            const QString kuvio = asetusTaiOletus(QStringLiteral("VIITENUMERONMUODOSTUS"), QStringLiteral("BA")).toUpper();
            const bool etunollatPois = LsPerustiedot::Perustieto2(QStringLiteral("chkSailytaViitteenEtunollat")) != QLatin1String("1");
            // Without a customer number the number alone would make the reference, and a bank reads
            // its leading zeros away ("0000071" is read as 71, and invoice 107's "0001070" as
            // invoice 7's 1070): the rule of "10" + the number holds whether the company keeps its
            // zeros or not. A receipt keeps its own form.
            const bool asiakkaalla = (kuvio.contains(u'B') && !a.asno.isEmpty()) ||
                                     (kuvio.contains(u'F') && !a.toimAsno.isEmpty());
            // Both the letter and its value are needed: pattern "BA" with an empty customer number
            // still counts as having no customer.
            a.ilmanAsiakasta = !kuitti && !asiakkaalla;
            viite = viitteenPerusosa(kuvio, a);
            if (a.ilmanAsiakasta && !viite.isEmpty()) {
                // Takes the base through the same steps as the final reference (zeros off, 19
                // digits at most, check digit), so that what is compared is what would be stored.
                // The invoice's own number is left out of the search, or rebuilding a saved
                // invoice would collide with itself.
                const auto varattu = [&](const QString &perusosa) {
                    return viiteToisellaLaskulla(pankinLukema(SEPA::kansallinenViite(pankinLukema(perusosa).left(19))),
                                                 a.numero);
                };
                // The first test is made with the default prefix "10"; each hit moves to the next
                // one, and 99 is the last tried.
                for (int etuliite = 11; etuliite <= 99 && varattu(viite); ++etuliite) {
                    a.etuliite = QString::number(etuliite);
                    viite = viitteenPerusosa(kuvio, a);
                }
            }

            // Must come before the check digit is added and the length is measured: "000107" is
            // measured and completed as "107".
            if (etunollatPois) {
                qsizetype nollia = 0;
                while (nollia < viite.size() && viite.at(nollia) == u'0')
                    ++nollia;
                viite.remove(0, nollia);
            }
            bool tarkisteelle = true;
            if (!kuitti) {
                // One character that is not a digit empties the reference and skips the check
                // digit, so the header cell is cleared after the message. Receipts pass because
                // their number holds a letter.
                for (QChar c : viite) {
                    if (c < u'0' || c > u'9') {
                        platform::forms::MsgBox(QStringLiteral(
                            "Niissä kentissä, joista viitenumero muodostuu saa olla vain numeroita. Poista mahdolliset "
                            "välilyönnit, kirjaimet jne."));
                        viite.clear();
                        tarkisteelle = false;
                        break;
                    }
                }
            }
            // A Finnish reference has at most 20 digits, the check digit included, which leaves 19
            // for the base. The end is cut, so the last pieces of the pattern are the ones lost.
            if (viite.size() >= 20) {
                platform::forms::MsgBox(QStringLiteral("Viitenumero liian pitkä. Lyhennä viitteen määritelmää kohdassa "
                                                       "Määritä|Perustiedot|Syöttötoiminnot"));
                viite.truncate(19);
            }
            // A receipt's number ends in "K": the check digit counts it as 0.
            if (tarkisteelle)
                viite = SEPA::kansallinenViite(viite);
        }

        // Comes last because the RF form is made around the finished national reference. A
        // reference kept from the screen goes through it too.
        if (LsPerustiedot::Perustieto(QStringLiteral("VIITEMUOTO")) == QLatin1String("RF") && !viite.isEmpty())
            viite = SEPA::rf_RFviitteena(viite);

        ruutu.asetaOts1(4, viite);
        ruutu.paivitaOts1();
    });
}

// For callers without a screen at hand; does nothing when no entry screen is open.
void MuodostaViitenumero()
{
    if (Laskuruutu *ruutu = laskuruutu())
        MuodostaViitenumero(*ruutu);
}

}  // namespace LsLaskunSyotto
