/*
 * Finds the companies that have direct-debit payers and builds the proposal file for those chosen.
 * The company search and the run read payers from the customer register through the same query, so
 * both apply one rule of who is a payer. In the run, biller values are checked once for a company
 * and name, number and bank for each payer; what passes becomes a frame followed by its message.
 * The work database only stores a company list handed to it, and the run takes its companies from
 * its argument instead.
 */
#include "einvoice/receiver_proposal.h"

#include "einvoice/finvoice_text.h"
#include "einvoice/finvoice_writer.h"
#include "company/register_paths.h"
#include "foundation/bank_accounts.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/shell/privatefolder.h"
#include "platform/text/codepages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace FinvoiceYhteiset {

namespace {

using platform::dao::Database;

const QString kEhdotuksenSkeema = QStringLiteral(
    "http://www.pankkiyhdistys.fi/verkkolasku/yrityksen_verkkolasku/ladattavat/Tekniset%20tiedostot/"
    "ilmoittamispalvelu/ReceiverProposal.xsd");

// The account in national form from its first digit: an IBAN through its machine form.
QString tiliKansallisena(const QString &tili)
{
    const QString t = tili.trimmed();
    if (!t.isEmpty() && t.at(0).isLetter())
        return VareZevYhteinen::fe_konetili(t);
    // Signs before the first digit are skipped. A text without digits runs to its end and gives an
    // empty string, which tiliPankissa answers with false.
    qsizetype i = 0;
    while (i < t.size() && !t.at(i).isDigit())
        ++i;
    return t.mid(i);
}

struct EhdotuksenMaksaja {
    QString nimi, tili, numero;
};

// The direct-debit payers of a register, in the order the database gives them.
QList<EhdotuksenMaksaja> suoramaksajat(const QString &rekisteri)
{
    QList<EhdotuksenMaksaja> tulos;
    Database db = Database::open(rekisteri, platform::dao::OpenMode::ReadOnly);
    // The fields are read by position below, Nimi as 0, Laskutusosoite as 1 and Numero as 2, so
    // the order in the SELECT must stay in step with them.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimi, Laskutusosoite, Numero FROM Asiakkaat"),
                               platform::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const EhdotuksenMaksaja m{rs.Fields[0].Value().toString(), rs.Fields[1].Value().toString(), rs.Fields[2].Value().toString()};
        if (suoraveloitettava(m.tili))
            tulos << m;
    }
    return tulos;
}

// A value with a slash is used as a path as it stands, a bare name is sought in the company
// folder: "/d/a" and "x.mdb" give "/d/a/x.mdb".
QString ehdotuksenRekisteri(const SuoraYritys &y)
{
    return y.tiedosto.contains(u'/') ? y.tiedosto : y.hakemisto + u'/' + y.tiedosto;
}

// Writes one payer's message. The groups must be closed in the order they nest: six closings stand
// against four openings here, because the message root and SellerInvoiceDetails are opened by the
// shared helpers and closed in this function.
void kirjoitaEhdotus(FinvoiceKirjoitin &k, const LaskuttajanArvot &a, const EhdotuksenMaksaja &m, const QString &bic,
                     const Ehdotusajo &ajo)
{
    kirjoitaViestinAlku(k, {QStringLiteral("ReceiverProposal"), QStringLiteral("1.0"), QString(),
                            QStringLiteral("RECEIVERPROPOSAL"), QStringLiteral("VASTAANOTTOEHDOTUS"), QStringLiteral("ADD")});
    k.elementti(QStringLiteral("MessageActionCodeIdentifier"), QStringLiteral("01"));
    kirjoitaViestinPaivaJaTunniste(k, ajo.hetki.date(), a);
    kirjoitaMyyja(k, a);
    k.ryhma(QStringLiteral("InvoiceSenderInformationDetails"));
    k.elementti(QStringLiteral("InvoiceSenderAddress"), fe_fvIlmoitus(a.verkkolaskuosoite, 48));
    k.elementti(QStringLiteral("InvoiceSenderIntermediatorAddress"), bicArvona(a.valittaja));
    k.ryhmanLoppu();
    kirjoitaLaskutustiedot(k, a, fe_fvIlmoitus(a.maksuohjeenTunniste, 35));
    k.ryhmanLoppu();  // SellerInvoiceDetails
    k.ryhma(QStringLiteral("BuyerPartyDetails"));
    k.elementti(QStringLiteral("BuyerOrganisationName"), fe_fvIlmoitus(m.nimi, 70, 2));
    k.ryhmanLoppu();
    k.ryhma(QStringLiteral("InvoiceRecipientDetails"));
    k.elementti(QStringLiteral("InvoiceRecipientIntermediatorAddress"), bic);
    // Type 99 is among the types finv_ReceiverInfonArvot accepts, so a number returned with it is
    // read as the customer number.
    k.elementti(QStringLiteral("SellerInvoiceIdentifier"), fe_fvIlmoitus(m.numero, 30),
                {{QStringLiteral("SellerInvoiceIdentifierType"), QStringLiteral("99")}});
    k.ryhmanLoppu();
    k.ryhma(QStringLiteral("ConversionDetails"));
    // Every proposal of a run carries the same ConversionID; the running number goes only into the
    // frame's message id.
    k.elementti(QStringLiteral("ConversionID"), fe_fvIlmoitus(ajo.viestiId));
    k.elementti(QStringLiteral("BuyerDDAccountId"), fe_fvIlmoitus(VareZevYhteinen::fe_konetili(m.tili), 14));
    k.ryhmanLoppu();
    k.ryhmanLoppu();  // ReceiverProposal
}

}  // namespace

const QStringList &ehdotuksenPankit()
{
    static const QStringList pankit = {
        QStringLiteral("1 tai 2 / Nordea"), QStringLiteral("4 / Sp, Pop, Aktia"), QStringLiteral("5 / Op, OKO"),
        QStringLiteral("6 / ÅAB"),          QStringLiteral("8 / Danske Bank"),    QStringLiteral("31 / SHB"),
        QStringLiteral("32 / IB"),          QStringLiteral("33 / SEB"),           QStringLiteral("34 / DDB"),
        QStringLiteral("36 / Tapiola"),     QStringLiteral("37 / DnB NOR"),       QStringLiteral("38 / SwedBank"),
        QStringLiteral("39 / S-Pankki")};
    return pankit;
}

// An entry beginning with 1 gives both "1" and "2", whatever follows. For "31 / SHB" the part
// before the slash is "31 ", and turning it into a number and back drops the space, leaving "31".
QStringList pankinEtuliitteet(const QString &kohta)
{
    if (kohta.startsWith(u'1'))
        return {QStringLiteral("1"), QStringLiteral("2")};
    return {QString::number(qint64(VareZevYht2::fe_yleisval(kohta.section(u'/', 0, 0))))};
}

bool tiliPankissa(const QString &tili, const QString &kohta)
{
    const QString kansallinenTili = tiliKansallisena(tili);
    const QStringList etuliitteet = pankinEtuliitteet(kohta);
    // The comparison is by leading text: an account starting 313 belongs to "31 / SHB" and not to
    // "33 / SEB", while a typed entry "3" would take in all the banks from 31 to 39.
    return !kansallinenTili.isEmpty() &&
           std::any_of(etuliitteet.begin(), etuliitteet.end(),
                       [&](const QString &e) { return kansallinenTili.startsWith(e); });
}

// Only the length is looked at, and spaces count. A long text that is no account gets through
// here, and the run lists it as skipped if no valid BIC is found for it.
bool suoraveloitettava(const QString &laskutusosoite) { return laskutusosoite.size() > 9; }

QList<SuoraYritys> suoraveloittavatYritykset(const QString &juuri, bool kaikkiPankit, const QString &pankki)
{
    QList<SuoraYritys> yritykset;
    const QString kansio = juuri.endsWith(u'/') ? juuri : juuri + u'/';
    for (const QString &nimi : QDir(kansio).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString hakemisto = kansio + nimi;
        // The values are taken by the position of their keys in this list: 0 is the account, 1 the
        // name and 2 the customer register. A missing one reads as empty.
        const QStringList perus = VareZevYht2::fe_LueAsetukset(
            hakemisto + QStringLiteral("/perus.oma"),
            {QStringLiteral("PANKKI1"), QStringLiteral("NIMI"), QStringLiteral("ASIAKKAAT")});
        const QString tili = perus.value(0).trimmed();
        if (tili.isEmpty() || (!kaikkiPankit && !tiliPankissa(tili, pankki)))
            continue;
        const QString rekisteri = QmvAloitus::kortistonPolkuKansiossa(hakemisto + u'/', perus.value(2));
        // The order matters: the path and the file are tested before suoramaksajat opens the
        // register as a database. That query comes last also because it is the heaviest test.
        if (rekisteri.isEmpty() || !QFileInfo(rekisteri).isFile() || suoramaksajat(rekisteri).isEmpty())
            continue;
        yritykset.append({perus.value(1), hakemisto, rekisteri});
    }
    // The folders were read in name order and the sort is stable, so companies with equal names
    // keep the order of their folders.
    std::stable_sort(yritykset.begin(), yritykset.end(), [](const SuoraYritys &a, const SuoraYritys &b) {
        return QString::localeAwareCompare(a.yritys, b.yritys) < 0;
    });
    return yritykset;
}

QString ehdotustenTyotiedosto()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/recprodb.tmp");
}

void kirjoitaSuoraYritykset(const QList<SuoraYritys> &yritykset)
{
    const QString polku = ehdotustenTyotiedosto();
    // A file left from an earlier run goes first, so that its table and rows cannot mix with the
    // new ones.
    QFile::remove(polku);
    Database db = Database::createWorkFile(polku);
    db.Execute(QStringLiteral("CREATE TABLE SuoraYritykset (Yritys TEXT (255), Hakemisto TEXT (255), Tiedosto TEXT (255))"));
    // The values are bound to the question marks, so an apostrophe in a company name cannot break
    // the statement.
    for (const SuoraYritys &y : yritykset)
        db.Execute(QStringLiteral("INSERT INTO SuoraYritykset (Yritys, Hakemisto, Tiedosto) VALUES (?, ?, ?)"),
                   {y.yritys, y.hakemisto, y.tiedosto});
    db.Close();
}

Ehdotukset vastaanottoehdotukset(const Ehdotusajo &ajo)
{
    Ehdotukset tulos;
    // One frame record serves the whole run: the fields set here stay, the sender's are replaced
    // for each company, and the recipient's bank and the message id for each payer.
    IlmoituksenKehys kehys;
    kehys.vastaanottaja = QStringLiteral("PROPOSAL");
    kehys.viite = QStringLiteral("ReceiverProposal");
    kehys.viitteenOsoite = fe_fvIlmoitus(ajo.viestiId);
    kehys.skeemaElementti = QStringLiteral("eb:schema");
    kehys.skeema = kEhdotuksenSkeema;
    for (const SuoraYritys &y : ajo.yritykset) {
        // The folder is stored without its trailing slash, which is put back here.
        const LaskuttajanArvot a = lueLaskuttajanArvot(y.hakemisto + u'/');
        const QStringList puutteet = laskuttajanPuutteet(a, false);
        // Biller values missing from a company would spoil all its messages, so it is skipped
        // whole, with one line in the list, before its register is opened.
        if (!puutteet.isEmpty()) {
            tulos.ohitetut << y.yritys + QStringLiteral(": puuttuu ") + puutteet.join(QStringLiteral(", "));
            continue;
        }
        kehys.lahettaja = fe_fvIlmoitus(a.verkkolaskuosoite, 48);
        kehys.lahettajanValittaja = fe_fvIlmoitus(a.valittaja, 48);
        for (const EhdotuksenMaksaja &m : suoramaksajat(ehdotuksenRekisteri(y))) {
            // Payers of other banks are left out by choice and therefore do not appear among the
            // skipped.
            if (ajo.vainPankinMaksajat && !tiliPankissa(m.tili, ajo.maksajienPankki))
                continue;
            const QString bic = SEPA::fe_BIC(m.tili.trimmed(), 0, ajo.hetki.date());
            // Only the first reason found is reported; a payer lacking both name and number is
            // listed for the name.
            QString syy;
            if (m.nimi.trimmed().isEmpty())
                syy = QStringLiteral("nimi puuttuu");
            else if (m.numero.trimmed().isEmpty())
                syy = QStringLiteral("asiakasnumero puuttuu");
            else if (!kelpaavaBic(bic))
                syy = QStringLiteral("tilin ") + m.tili + QStringLiteral(" pankkia ei tunneta");
            if (!syy.isEmpty()) {
                tulos.ohitetut << y.yritys + QStringLiteral(", asiakas ") + m.numero.trimmed() + u' ' +
                                      m.nimi.trimmed() + QStringLiteral(": ") + syy;
                continue;
            }
            kehys.vastaanottajanValittaja = bic;
            // The counter grows only after all checks and runs on across companies, so the ids
            // have no gaps: viestiId "A" gives "A/1", then "A/2", even when a payer between them
            // was skipped.
            kehys.viestiId = fe_fvIlmoitus(ajo.viestiId + u'/' + QString::number(++tulos.kpl));
            FinvoiceKirjoitin kehyskirjoitin;
            kirjoitaIlmoituksenKehys(kehyskirjoitin, kehys);
            // Frame and message are encoded differently, ASCII and ISO-8859-15, hence a separate
            // writer for each. The frame must be appended right before its own message.
            tulos.tavut += kehyskirjoitin.tavut(platform::text::Codec::Ascii);
            FinvoiceKirjoitin k;
            kirjoitaEhdotus(k, a, m, bic, ajo);
            tulos.tavut += k.tavut(platform::text::Codec::Iso885915);
        }
    }
    return tulos;
}

}  // namespace FinvoiceYhteiset
