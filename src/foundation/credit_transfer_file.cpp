/*
 * Builds a payment message in memory and puts it on disk only after it has been read back and
 * checked. Each public routine that writes tags fills a list of its own inside omallaLoukulla() or
 * kutsujanLoukulla(), and the list joins the file only when the routine succeeds, so a failure
 * leaves no half-written element. The caller's Tilisiirtotiedosto carries the shared state: the
 * lines, a failed flag that turns later routines into no-ops, and a closed flag. Nesting is not
 * checked along the way; the caller must open and close in order, and a mistake shows only in
 * sulje().
 */
#include "foundation/credit_transfer_file.h"

#include "foundation/bank_accounts.h"
#include "foundation/charsets.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/message_ids.h"
#include "foundation/xml_lines.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>
#include <type_traits>

namespace {

using VareZevYht2::Raha;

// The longest values the schema takes.
constexpr int kMaksunNimenPituus = 70;
constexpr int kMaksunKadunPituus = 70;
constexpr int kMaksunKaupunginPituus = 35;
constexpr int kMaksunViestinPituus = 140;
constexpr int kMaksunTunnisteenPituus = 35;

VareZevYht2::Paikka tilisiirronPaikka(const char *rutiini)
{
    return {0, QStringLiteral("SEPA.bas"), QString::fromLatin1(rutiini), std::nullopt};
}

// Control characters have no place in XML text, and a line break would split an element's line.
QString ilmanOhjausmerkkeja(const QString &teksti)
{
    // Replaced one for one, not dropped, so that words on two lines do not fuse: "Katu 1\nLahti"
    // becomes "Katu 1 Lahti".
    QString tulos = teksti;
    for (QChar &c : tulos)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return tulos;
}

// An escaped text cut to `pituus` characters of the value it stands for: an entity counts as one
// character and is never split.
QString katkaistuArvo(const QString &teksti, int pituus)
{
    // `kohta` runs over the escaped text while `merkkeja` counts values: "A&amp;B" cut to 2 takes
    // "A", then jumps from the "&" past its ";" to 6, and gives "A&amp;".
    qsizetype kohta = 0;
    for (int merkkeja = 0; kohta < teksti.size() && merkkeja < pituus; ++merkkeja) {
        const QChar c = teksti.at(kohta);
        // An "&" with no ";" after it counts as a plain character. A surrogate pair is stepped
        // over as one too, so the cut never leaves half of it.
        const qsizetype puolipiste = c == QLatin1Char('&') ? teksti.indexOf(QLatin1Char(';'), kohta) : -1;
        if (puolipiste >= 0)
            kohta = puolipiste + 1;
        else if (c.isHighSurrogate() && kohta + 1 < teksti.size())
            kohta += 2;
        else
            ++kohta;
    }
    // Trimmed again, because the cut may fall right after a blank inside the text.
    return teksti.left(kohta).trimmed();
}

// Names, street, town and messages.
QString tilisiirronVapaaTeksti(const QString &teksti, int pituus)
{
    const QString puhdas = ilmanOhjausmerkkeja(teksti).trimmed();
    // The cut comes last, so the limit is measured on the text as it will stand in the file; that
    // is why katkaistuArvo() has to know entities.
    return katkaistuArvo(SEPA::sepa_IlmanSkandeja(VareZevVemu::fe_XmlEntiteetit(puhdas)), pituus);
}

// Identifiers, references and codes: escaped, otherwise as given.
QString tilisiirronTunniste(const QString &teksti, int pituus = kMaksunTunnisteenPituus)
{
    return katkaistuArvo(VareZevVemu::fe_XmlEntiteetit(ilmanOhjausmerkkeja(teksti).trimmed()), pituus);
}

// An IBAN or a BIC: blanks removed, escaped; never cut (a cut account would be another account).
QString tilisiirronTili(const QString &teksti)
{
    // isSpace() also takes the no-break space, and tabs or line breaks have become blanks by now:
    // "FI21 1234" gives "FI211234". A value that is too long goes on whole and is left to the
    // schema check.
    QString tulos;
    for (QChar c : ilmanOhjausmerkkeja(teksti))
        if (!c.isSpace())
            tulos += c;
    return VareZevVemu::fe_XmlEntiteetit(tulos);
}

// Escapes nothing, so the value must come cleaned. The name is repeated in the end tag and
// therefore cannot carry attributes.
QString tilisiirtoElementti(const QString &nimi, const QString &arvo)
{
    return QLatin1Char('<') + nimi + QLatin1Char('>') + arvo + QStringLiteral("</") + nimi + QLatin1Char('>');
}

// Pass the cleaned value: a text of blanks is left out only because the cleaning has already made
// it empty.
void valinnainenElementti(QStringList &rivit, const QString &nimi, const QString &arvo)
{
    if (!arvo.isEmpty())
        rivit << tilisiirtoElementti(nimi, arvo);
}

// The party's bank-assigned id, when there is one.
void osapuolenPankkitunnus(QStringList &rivit, const QString &pankkiTunnus)
{
    // Tested after cleaning, so that a blank id does not leave an empty Id and OrgId pair behind.
    const QString arvo = tilisiirronTunniste(pankkiTunnus);
    if (arvo.isEmpty())
        return;
    rivit << QStringLiteral("<Id>") << QStringLiteral("<OrgId>") << tilisiirtoElementti(QStringLiteral("BkPtyId"), arvo)
          << QStringLiteral("</OrgId>") << QStringLiteral("</Id>");
}

// Both elements are written even when a value is empty; the schema check in sulje() then has the
// say.
void maksajanTiliJaPankki(QStringList &rivit, const QString &iban, const QString &bic)
{
    rivit << QStringLiteral("<DbtrAcct>") << QStringLiteral("<Id>") << tilisiirtoElementti(QStringLiteral("IBAN"), tilisiirronTili(iban))
          << QStringLiteral("</Id>") << QStringLiteral("</DbtrAcct>") << QStringLiteral("<DbtrAgt>")
          << QStringLiteral("<FinInstnId>") << tilisiirtoElementti(QStringLiteral("BIC"), tilisiirronTili(bic))
          << QStringLiteral("</FinInstnId>") << QStringLiteral("</DbtrAgt>");
}

// Table B: the payment-information head.
QStringList maksutietojenAlku(const QString &pvm, const QString &pankkiTunnus, const QString &iban,
                              const QString &bic, const QString &tunnus)
{
    // Leaves PmtInf open for the transactions. The debtor gets no name here, only its bank id;
    // SEPA_Tilisiirto_MaksueraAloita() builds a head of its own because it adds the name and the
    // payment type. A text that is no date throws out of here into the caller's trap.
    QStringList rivit{QStringLiteral("<PmtInf>")};
    valinnainenElementti(rivit, QStringLiteral("PmtInfId"), tilisiirronTunniste(tunnus));
    rivit << QStringLiteral("<PmtMtd>TRF</PmtMtd>")
          << tilisiirtoElementti(QStringLiteral("ReqdExctnDt"), SEPA::SEPA_Tilisiirto_Pvm(pvm)) << QStringLiteral("<Dbtr>");
    osapuolenPankkitunnus(rivit, pankkiTunnus);
    rivit << QStringLiteral("</Dbtr>");
    maksajanTiliJaPankki(rivit, iban, bic);
    return rivit;
}

// A transaction up to its amount.
void tapahtumanAlku(QStringList &rivit, const QString &tunnus, Raha summa)
{
    // Cleaned before the test, so an id of blanks also falls back to NOTPROVIDED; EndToEndId is
    // written in either case.
    const QString paastaPaahan = tilisiirronTunniste(tunnus);
    // InstdAmt is put together by hand, since tilisiirtoElementti() would repeat the Ccy attribute
    // in the end tag. A negative amount throws in the middle of this run, which does no harm
    // because the list has not joined the file yet.
    rivit << QStringLiteral("<CdtTrfTxInf>") << QStringLiteral("<PmtId>")
          << tilisiirtoElementti(QStringLiteral("EndToEndId"), paastaPaahan.isEmpty() ? QStringLiteral("NOTPROVIDED") : paastaPaahan)
          << QStringLiteral("</PmtId>") << QStringLiteral("<Amt>")
          << QStringLiteral("<InstdAmt Ccy=\"EUR\">") + SEPA::SEPA_Tilisiirto_Raha(summa) + QStringLiteral("</InstdAmt>")
          << QStringLiteral("</Amt>");
}

// The creditor's bank, named only for a payment abroad: a BIC given, or derived from the IBAN
// (the caller's BIC is trimmed and, when empty, replaced by the derived one).
void saajanPankki(QStringList &rivit, QString &saajanBic, const QString &saajanIban)
{
    // Cleaned first, or a leading blank would hide the country code from the test below.
    const QString iban = tilisiirronTili(saajanIban);
    // The caller's variable changes even when no bank element follows, as with a domestic account,
    // and it keeps the change if the routine fails later.
    saajanBic = SEPA::fe_BICtaiTilista(saajanBic, iban);
    // An account "fi21..." gets no CdtrAgt whatever the BIC, and neither does a foreign one for
    // which no BIC was given or found.
    if (iban.left(2).compare(QLatin1String("FI"), Qt::CaseInsensitive) == 0 || saajanBic.isEmpty())
        return;
    rivit << QStringLiteral("<CdtrAgt>") << QStringLiteral("<FinInstnId>")
          << tilisiirtoElementti(QStringLiteral("BIC"), tilisiirronTili(saajanBic)) << QStringLiteral("</FinInstnId>")
          << QStringLiteral("</CdtrAgt>");
}

void saajanTili(QStringList &rivit, const QString &saajanIban)
{
    rivit << QStringLiteral("<CdtrAcct>") << QStringLiteral("<Id>") << tilisiirtoElementti(QStringLiteral("IBAN"), tilisiirronTili(saajanIban))
          << QStringLiteral("</Id>") << QStringLiteral("</CdtrAcct>");
}

// Table C: one transaction, left open.
QStringList tilisiirtotapahtuma(const QString &tunnus, Raha summa, QString &saajanBic, const QString &saajanNimi,
                      const QString &saajanIban)
{
    // Stops after the creditor's account so that a reference or a message can follow inside the
    // same CdtTrfTxInf. The parts are in the order of the schema's sequence: amount, creditor's
    // bank, creditor, account.
    QStringList rivit;
    tapahtumanAlku(rivit, tunnus, summa);
    saajanPankki(rivit, saajanBic, saajanIban);
    rivit << QStringLiteral("<Cdtr>");
    valinnainenElementti(rivit, QStringLiteral("Nm"), tilisiirronVapaaTeksti(saajanNimi, kMaksunNimenPituus));
    rivit << QStringLiteral("</Cdtr>");
    saajanTili(rivit, saajanIban);
    return rivit;
}

// Table E, with the additional text of a tax payment between the reference and the end.
QStringList rakenteinenViite(const QString &viite, const QString &lisatieto = QString())
{
    QStringList rivit{QStringLiteral("<RmtInf>"), QStringLiteral("<Strd>"), QStringLiteral("<CdtrRefInf>"),
                      QStringLiteral("<CdtrRefTp>"), QStringLiteral("<Cd>SCOR</Cd>")};
    // "RF18..." is an ISO reference and names its issuer; a national one such as "12344" has only
    // the SCOR code. Trimmed so that leading blanks do not hide the prefix.
    if (viite.trimmed().startsWith(QLatin1String("RF"), Qt::CaseInsensitive))
        rivit << QStringLiteral("<Issr>ISO</Issr>");
    rivit << QStringLiteral("</CdtrRefTp>");
    valinnainenElementti(rivit, QStringLiteral("CdtrRef"), tilisiirronTunniste(viite));
    rivit << QStringLiteral("</CdtrRefInf>");
    // Goes through tilisiirronTunniste(), so unlike a free message it keeps its Nordic letters.
    // With the default empty `lisatieto` no element is written.
    valinnainenElementti(rivit, QStringLiteral("AddtlRmtInf"), tilisiirronTunniste(lisatieto, kMaksunViestinPituus));
    rivit << QStringLiteral("</Strd>") << QStringLiteral("</RmtInf>");
    return rivit;
}

// Table G; nothing for an empty text.
QStringList vapaaMaksuviesti(const QString &teksti)
{
    // Emptiness is judged on the cleaned text, so a message of blanks or line breaks gives no
    // RmtInf at all.
    const QString arvo = tilisiirronVapaaTeksti(teksti, kMaksunViestinPituus);
    if (arvo.isEmpty())
        return {};
    return {QStringLiteral("<RmtInf>"), tilisiirtoElementti(QStringLiteral("Ustrd"), arvo), QStringLiteral("</RmtInf>")};
}

// A routine that handles its own errors: a failure is reported, and the file marked failed. The
// body may also answer false for a failure that was reported already.
template <class F>
void omallaLoukulla(SEPA::Tilisiirtotiedosto &f, const char *rutiini, F &&runko)
{
    // The body is not even run: no new id is fetched, the caller's BIC stays as it was, and one
    // failure does not bring a row of further reports.
    if (f.epaonnistunut())
        return;
    QStringList rivit;
    // A body that throws comes out as the false given here.
    const bool onnistui = VareZevYht2::trap(tilisiirronPaikka(rutiini), {}, false, [&] {
        // A body without a result counts as successful when it returns; the choice is made at
        // compile time so that both kinds give this lambda a bool.
        if constexpr (std::is_void_v<decltype(runko(rivit))>) {
            runko(rivit);
            return true;
        } else {
            return runko(rivit);
        }
    });
    // All of the routine's lines or none.
    if (onnistui)
        f.lisaa(rivit);
    else
        f.merkitseEpaonnistuneeksi();
}

// A routine whose errors go to the caller; the file is marked failed on the way.
template <class F>
void kutsujanLoukulla(SEPA::Tilisiirtotiedosto &f, F &&runko)
{
    // A file that failed earlier makes this a silent return, not a throw, so the caller is not
    // told again.
    if (f.epaonnistunut())
        return;
    QStringList rivit;
    try {
        runko(rivit);
    } catch (...) {
        // Marked before the exception goes on: a caller that catches it and carries on still
        // cannot get the incomplete file written.
        f.merkitseEpaonnistuneeksi();
        throw;
    }
    f.lisaa(rivit);
}

// For closing tags known in advance; going through omallaLoukulla() keeps them out of a file that
// has failed.
void loppurivit(SEPA::Tilisiirtotiedosto &f, const char *rutiini, QStringList loppu)
{
    omallaLoukulla(f, rutiini, [&](QStringList &rivit) { rivit = loppu; });
}

}  // namespace

namespace SEPA {

// Only remembers the name; nothing on disk is touched before sulje().
Tilisiirtotiedosto::Tilisiirtotiedosto(QString polku) : m_polku(std::move(polku)) {}

// Lines that come after closing are dropped without a word, so rivit() stays what sulje() worked
// on.
void Tilisiirtotiedosto::lisaa(const QStringList &rivit)
{
    if (!m_suljettu)
        m_rivit << rivit;
}

bool Tilisiirtotiedosto::sulje()
{
    if (m_suljettu)
        return false;
    // Set before any check, so a refusal closes the file too: a second call returns false without
    // another message, and there is no retry.
    m_suljettu = true;
    // Always answers false, so that each refusal below is a single return. The note about the
    // older file is added only when one exists under the name.
    const auto eiKirjoitettu = [this](const QString &syy) {
        platform::forms::MsgBox(QStringLiteral("Maksutiedostoa ") + m_polku + QStringLiteral(" ei kirjoitettu") + syy
                                    + (QFileInfo::exists(m_polku) ? QStringLiteral("\nAiempi samanniminen tiedosto jäi ennalleen.")
                                                                  : QString()),
                                platform::forms::vbExclamation);
        return false;
    };
    // Asked first: the lines are incomplete by now, and the checks below would only report a
    // consequence of the real error.
    if (m_epaonnistunut)
        return eiKirjoitettu(QStringLiteral(", koska sen muodostaminen keskeytyi virheeseen."));
    return VareZevYht2::trap(tilisiirronPaikka("SEPA_Tilisiirto_Sulje"), {}, false, [&] {
        // The checks read the very bytes that are to be written, not the list of lines.
        const QByteArray tavut = sepa_Maksutiedostona(m_rivit);
        const Maksutiedostonsisalto sisalto = sepa_LueMaksutiedosto(tavut);
        if (!sisalto.kokonainen)
            return eiKirjoitettu(QStringLiteral(", koska se ei ole kokonainen tilisiirtojen maksutiedosto (pain.001.001.02)."));
        // The count was given to SEPA_Tilisiirto_Aloita() before any transaction existed. If it
        // said 5 and one transaction followed, 5 != 1 and nothing is written. The comparison means
        // something only for a file found whole, since only then has NbOfTxs been read.
        if (sisalto.ilmoitettu != sisalto.tilisiirtoja)
            return eiKirjoitettu(QStringLiteral(": ") + sepa_MaaranRistiriita(sisalto));
        // Comes last because the two checks above can give the user a plainer reason than a list
        // of schema complaints.
        const QString virheet = sepa_Skeemavirheet(tavut);
        if (!virheet.isEmpty())
            return eiKirjoitettu(QStringLiteral(", koska se ei kelpaa pain.001.001.02-skeemaan:\n") + virheet);
        // A write that throws ends in the trap around this block, and sulje() answers false.
        platform::text::writeFileAtomic(m_polku, tavut);
        return true;
    });
}

QString SEPA_Tilisiirto_Pvm(const QString &pvm)
{
    const QDate paiva = VareZevYht2::pvmTekstista(pvm);
    // Throwing keeps an empty ReqdExctnDt out of the file; whether the error is reported or passed
    // on depends on the wrapper around the calling routine.
    if (!paiva.isValid())
        throw platform::VbError(platform::err::TypeMismatch,
                                QStringLiteral("Maksupäivä \"%1\" ei ole päivämäärä").arg(pvm));
    return paiva.toString(QStringLiteral("yyyy-MM-dd"));
}

QString SEPA_Tilisiirto_Raha(Raha summa)
{
    // Division and remainder both keep the sign, so -150 cents would come out as "-1.-50".
    if (summa.sentit() < 0)
        throw platform::VbError(platform::err::InvalidProcedureCall,
                                QStringLiteral("Tilisiirron summa ei voi olla negatiivinen (%1)").arg(summa.teksti()));
    // Whole euros and cents are taken apart as integers, with no rounding: 123405 gives 1234 and
    // 5, and the padding to two digits makes it "1234.05".
    return QStringLiteral("%1.%2").arg(summa.sentit() / 100).arg(summa.sentit() % 100, 2, 10, QLatin1Char('0'));
}

void SEPA_Tilisiirto_Aloita(Tilisiirtotiedosto &f, int tapahtumia, const QString &maksajanNimi,
                            const QString &pankkiTunnus, bool eraKirjaus)
{
    omallaLoukulla(f, "SEPA_Tilisiirto_Aloita", [&](QStringList &rivit) {
        // The counter reports its own failure; a message without its id is not written.
        const QString viestitunnus = tilisiirronTunniste(SEPA_Tilisiirto_VapaaMsgId());
        // False marks the file failed without a second report, and the routines that follow write
        // nothing.
        if (viestitunnus.isEmpty())
            return false;
        // The namespace and the message element must agree with what sepa_LueMaksutiedosto() looks
        // for, or sulje() refuses every file. NbOfTxs has to stay on a line of its own: the merge
        // replaces the whole line that holds it.
        rivit << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
              << QStringLiteral("<Document  xmlns = \"urn:iso:std:iso:20022:tech:xsd:pain.001.001.02\" "
                                "xmlns:xsi = \"http://www.w3.org/2001/XMLSchema-instance\" "
                                "xsi:schemaLocation = \"urn:iso:std:iso:20022:tech:xsd:pain.001.001.02 "
                                "pain.001.001.02.xsd\">")
              << QStringLiteral("<pain.001.001.02>") << QStringLiteral("<GrpHdr>")
              << tilisiirtoElementti(QStringLiteral("MsgId"), viestitunnus)
              << tilisiirtoElementti(QStringLiteral("CreDtTm"), SEPA_Tilisiirto_Aikaleima())
              << tilisiirtoElementti(QStringLiteral("BtchBookg"), eraKirjaus ? QStringLiteral("true") : QStringLiteral("false"))
              << tilisiirtoElementti(QStringLiteral("NbOfTxs"), QString::number(tapahtumia)) << QStringLiteral("<Grpg>MIXD</Grpg>")
              << QStringLiteral("<InitgPty>");
        // InitgPty itself is written even when both the name and the bank id are missing.
        valinnainenElementti(rivit, QStringLiteral("Nm"), tilisiirronVapaaTeksti(maksajanNimi, kMaksunNimenPituus));
        osapuolenPankkitunnus(rivit, pankkiTunnus);
        rivit << QStringLiteral("</InitgPty>") << QStringLiteral("</GrpHdr>");
        return true;
    });
}

void SEPA_Tilisiirto_KotimaanMaksuAloita(Tilisiirtotiedosto &f, const QString &pvm, const QString &pankkiTunnus,
                                         const QString &maksajanIban, const QString &maksajanBic, Raha summa,
                                         QString &saajanBic, const QString &saajanNimi, const QString &saajanIban)
{
    omallaLoukulla(f, "SEPA_Tilisiirto_KotimaanMaksuAloita", [&](QStringList &rivit) {
        // Fetched once and handed to both calls below, which is what makes the two ids the same.
        const QString tunnus = SEPA_Tilisiirto_VapaaPmtInfId();
        rivit = maksutietojenAlku(pvm, pankkiTunnus, maksajanIban, maksajanBic, tunnus);
        // Transaction and block are both open after this. A reference or message may follow, then
        // SEPA_Tilisiirto_KotimaanMaksuLopeta() closes the two.
        rivit << tilisiirtotapahtuma(tunnus, summa, saajanBic, saajanNimi, saajanIban);
    });
}

void SEPA_Tilisiirto_KotimaanMaksu_YksiMaksuAloita(Tilisiirtotiedosto &f, const QString &pvm,
                                                   const QString &pankkiTunnus, const QString &maksajanIban,
                                                   const QString &maksajanBic)
{
    // Opens a block for several transactions: each is then
    // SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu(), its reference or message and
    // SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu(), and SEPA_Tilisiirto_KotimaanMaksuLopetaEra()
    // ends the block.
    omallaLoukulla(f, "SEPA_Tilisiirto_KotimaanMaksu_YksiMaksuAloita", [&](QStringList &rivit) {
        rivit = maksutietojenAlku(pvm, pankkiTunnus, maksajanIban, maksajanBic, SEPA_Tilisiirto_VapaaPmtInfId());
    });
}

void SEPA_Tilisiirto_MaksueraAloita(Tilisiirtotiedosto &f, const QString &pvm, const QString &maksajanNimi,
                                    const QString &pankkiTunnus, const QString &maksajanIban,
                                    const QString &maksajanBic, bool palkka)
{
    kutsujanLoukulla(f, [&](QStringList &rivit) {
        rivit << QStringLiteral("<PmtInf>");
        valinnainenElementti(rivit, QStringLiteral("PmtInfId"), tilisiirronTunniste(SEPA_Tilisiirto_VapaaPmtInfId()));
        // PmtTpInf has its place between the payment method and the execution date, so it cannot
        // simply be added after maksutietojenAlku().
        rivit << QStringLiteral("<PmtMtd>TRF</PmtMtd>") << QStringLiteral("<PmtTpInf>") << QStringLiteral("<SvcLvl>")
              << QStringLiteral("<Cd>SEPA</Cd>") << QStringLiteral("</SvcLvl>");
        if (palkka)
            rivit << QStringLiteral("<CtgyPurp>SALA</CtgyPurp>");
        // A bad date throws here with PmtInf already in the local list; the list is thrown away,
        // so no open block reaches the file.
        rivit << QStringLiteral("</PmtTpInf>") << tilisiirtoElementti(QStringLiteral("ReqdExctnDt"), SEPA_Tilisiirto_Pvm(pvm))
              << QStringLiteral("<Dbtr>");
        valinnainenElementti(rivit, QStringLiteral("Nm"), tilisiirronVapaaTeksti(maksajanNimi, kMaksunNimenPituus));
        osapuolenPankkitunnus(rivit, pankkiTunnus);
        rivit << QStringLiteral("</Dbtr>");
        maksajanTiliJaPankki(rivit, maksajanIban, maksajanBic);
    });
}

void SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu(Tilisiirtotiedosto &f, Raha summa, QString &saajanBic,
                                             const QString &saajanNimi, const QString &saajanIban)
{
    omallaLoukulla(f, "SEPA_Tilisiirto_KotimaanMaksu_YksiMaksu", [&](QStringList &rivit) {
        // Only the transaction gets this id; the block around it has its own.
        rivit = tilisiirtotapahtuma(SEPA_Tilisiirto_VapaaPmtInfId(), summa, saajanBic, saajanNimi, saajanIban);
    });
}

void SEPA_Tilisiirto_Maksu(Tilisiirtotiedosto &f, Raha summa, QString &saajanBic, const QString &saajanNimi,
                           const QString &katuosoite, const QString &kaupunki, const QString &maa,
                           const QString &saajanIban, const QString &viesti,
                           const std::optional<QString> &henkilotunnus, const QString &viite)
{
    kutsujanLoukulla(f, [&](QStringList &rivit) {
        // The parts are called one by one, not through tilisiirtotapahtuma(), because the charge
        // bearer has to stand between the amount and the creditor's bank.
        tapahtumanAlku(rivit, SEPA_Tilisiirto_VapaaPmtInfId(), summa);
        rivit << QStringLiteral("<ChrgBr>SLEV</ChrgBr>");
        saajanPankki(rivit, saajanBic, saajanIban);
        rivit << QStringLiteral("<Cdtr>");
        valinnainenElementti(rivit, QStringLiteral("Nm"), tilisiirronVapaaTeksti(saajanNimi, kMaksunNimenPituus));
        const QString katu = tilisiirronVapaaTeksti(katuosoite, kMaksunKadunPituus);
        const QString paikka = tilisiirronVapaaTeksti(kaupunki, kMaksunKaupunginPituus);
        const QString maakoodi = tilisiirronTunniste(maa);
        // One part with content is enough for an address, and a missing country then becomes FI:
        // the town "Lahti" alone gives TwnNm Lahti and Ctry FI. With all three empty there is no
        // address, and no FI either.
        if (!katu.isEmpty() || !paikka.isEmpty() || !maakoodi.isEmpty()) {
            rivit << QStringLiteral("<PstlAdr>");
            valinnainenElementti(rivit, QStringLiteral("StrtNm"), katu);
            valinnainenElementti(rivit, QStringLiteral("TwnNm"), paikka);
            rivit << tilisiirtoElementti(QStringLiteral("Ctry"), maakoodi.isEmpty() ? QStringLiteral("FI") : maakoodi)
                  << QStringLiteral("</PstlAdr>");
        }
        // No value and a value of blanks come to the same: no Id element.
        const QString sotu = henkilotunnus ? tilisiirronTunniste(*henkilotunnus) : QString();
        if (!sotu.isEmpty())
            rivit << QStringLiteral("<Id>") << QStringLiteral("<PrvtId>") << tilisiirtoElementti(QStringLiteral("SclSctyNb"), sotu)
                  << QStringLiteral("</PrvtId>") << QStringLiteral("</Id>");
        rivit << QStringLiteral("</Cdtr>");
        saajanTili(rivit, saajanIban);
        // The reference wins: when both are given, the message is not written. A reference of
        // blanks counts as none.
        if (!viite.trimmed().isEmpty())
            rivit << rakenteinenViite(viite);
        else
            rivit << vapaaMaksuviesti(viesti);
        // The transaction is closed here, so no reference, message or transaction end may be added
        // after it.
        rivit << QStringLiteral("</CdtTrfTxInf>");
    });
}

void SEPA_Tilisiirto_KotimaanViite(Tilisiirtotiedosto &f, const QString &viite)
{
    // Belongs inside an open transaction, after its creditor's account and before the end tag.
    omallaLoukulla(f, "SEPA_Tilisiirto_KotimaanViite", [&](QStringList &rivit) { rivit = rakenteinenViite(viite); });
}

void SEPA_Tilisiirto_Veromaksu(Tilisiirtotiedosto &f, const QString &viite, const QString &lisatieto)
{
    kutsujanLoukulla(f, [&](QStringList &rivit) {
        // Purp must come before RmtInf, so one routine writes both; a separate reference for the
        // same transaction would repeat RmtInf.
        rivit << QStringLiteral("<Purp>") << QStringLiteral("<Cd>TAXS</Cd>") << QStringLiteral("</Purp>")
              << rakenteinenViite(viite, lisatieto);
    });
}

void SEPA_Tilisiirto_Viesti(Tilisiirtotiedosto &f, const QString &teksti)
{
    // An empty text adds no lines and does not mark the file failed.
    kutsujanLoukulla(f, [&](QStringList &rivit) { rivit = vapaaMaksuviesti(teksti); });
}

void SEPA_Tilisiirto_Viesti2(Tilisiirtotiedosto &f, const QString &teksti)
{
    kutsujanLoukulla(f, [&](QStringList &rivit) { rivit = vapaaMaksuviesti(teksti); });
}

void SEPA_Tilisiirto_KotimaanMaksuLopeta(Tilisiirtotiedosto &f)
{
    // The transaction ends before the block that holds it; needs both to be open.
    loppurivit(f, "SEPA_Tilisiirto_KotimaanMaksuLopeta", {QStringLiteral("</CdtTrfTxInf>"), QStringLiteral("</PmtInf>")});
}

void SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu(Tilisiirtotiedosto &f)
{
    // The block stays open, so another transaction can follow.
    loppurivit(f, "SEPA_Tilisiirto_KotimaanMaksuLopetaYksiMaksu", {QStringLiteral("</CdtTrfTxInf>")});
}

void SEPA_Tilisiirto_KotimaanMaksuLopetaEra(Tilisiirtotiedosto &f)
{
    loppurivit(f, "SEPA_Tilisiirto_KotimaanMaksuLopetaEra", {QStringLiteral("</PmtInf>")});
}

void SEPA_Tilisiirto_PmtInfLopeta(Tilisiirtotiedosto &f)
{
    // Writes the same line as SEPA_Tilisiirto_KotimaanMaksuLopetaEra(); the two differ only in
    // where an error goes.
    kutsujanLoukulla(f, [&](QStringList &rivit) { rivit << QStringLiteral("</PmtInf>"); });
}

void SEPA_Tilisiirto_Lopeta(Tilisiirtotiedosto &f)
{
    // The last lines before sulje(). Without them the XML reader meets an unfinished document, and
    // the file is refused as not whole.
    loppurivit(f, "SEPA_Tilisiirto_Lopeta", {QStringLiteral("</pain.001.001.02>"), QStringLiteral("</Document>")});
}

}  // namespace SEPA
