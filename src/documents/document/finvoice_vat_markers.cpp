/*
 * Keeps the VAT categories with their texts in one array and serves them in two ways.
 * finv_RakennaVatCodet copies them into a table of a work database, which finv_RsVatCodet opens
 * and finv_VerottomuusTekstiKoodista searches; vatKoodit and vatKoodinTeksti read the array
 * directly and touch no file. The remaining two functions handle the "finv." markers that carry a
 * code within a text: one strips them, the other reads the code out.
 */
#include "documents/document/finvoice_vat_markers.h"

#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/shell/privatefolder.h"

#include <QFileInfo>

namespace FinvoiceYhteiset {

namespace {

// The categories in table order: code, Finnish, Swedish, English.
const char *const kKoodit[][4] = {
    {"AB", "Marginaalivero", "Marginalskatt", "Exempt for resale"},
    {"AE", "Ostaja verovelvollinen AVL 8c §", "Köparen momsskyldig MomsL 8c §", "VAT Reverse Charge"},
    {"E", "Yhteisömyynti", "Gemenskapsförsäljning", "Exempt from tax"},
    {"G", "Veroton myynti ulkomaille (kolmannet maat)", "Skattefri försäljning till utlandet (tredje land)",
     "Free export item, tax not charged"},
    {"O", "Veroton palvelu", "Skattefri tjänst", "Services outside scope of Tax"},
    {"S", "Normaali veroprosentti", "Normal skatteprocent", "Standard rate"},
    {"Z", "Veroton tuote", "Skattefri produkt", "Zero rated goods"},
    {"ZEG", "Vero tavaraostoista muista EU-maista", "Skatt på köp av varor från andra EU-länder",
     "Tax charged from goods bought from other EU countries"},
    {"ZES", "Vero palveluostoista muista EU-maista", "Skatt på köp av tjänster från andra EU-länder",
     "Tax charged from services bought from other EU countries"},
};

}  // namespace

// The caller supplies `db`, which is left open on the work file behind the returned recordset.
// Errors are not caught here; finv_RsVatCodet does that.
platform::dao::Recordset finv_RakennaVatCodet(const QString &tiedosto, platform::dao::Database &db)
{
    using platform::dao::Database;
    const QString polku = platform::shell::privateWorkFolder() + QLatin1Char('/') + tiedosto;
    // A file left from an earlier call is used again with its rows deleted, so the categories
    // never pile up. If it lacks the table, the check below creates it just as for a new file.
    if (QFileInfo::exists(polku)) {
        db = Database::open(polku);
        if (db.TableDefs.Exists(QStringLiteral("VatCodet")))
            db.Execute(QStringLiteral("DELETE * FROM [VatCodet]"));
    } else {
        db = Database::create(polku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
    }
    if (!db.TableDefs.Exists(QStringLiteral("VatCodet")))
        db.Execute(QStringLiteral("CREATE TABLE [VatCodet] (Koodi TEXT(255), Suomi TEXT(255), Ruotsi TEXT(255), "
                                  "Englanti TEXT(255), Netto DOUBLE, Vero DOUBLE)"));
    // The columns are named with English before Swedish while the array has Swedish first, hence
    // k[3] ahead of k[2]. Netto and Vero are not set here.
    for (const auto &k : kKoodit)
        db.Execute(QStringLiteral("INSERT INTO VatCodet (Koodi, Suomi, Englanti, Ruotsi) VALUES (?, ?, ?, ?)"),
                   {QString::fromUtf8(k[0]), QString::fromUtf8(k[1]), QString::fromUtf8(k[3]), QString::fromUtf8(k[2])});
    return db.OpenRecordset(QStringLiteral("VatCodet"), platform::dao::dbOpenDynaset);
}

// After a failure the recordset comes back unopened, so test isOpen before using it. Each call
// refills the same file; finish with one recordset before asking for the next.
platform::dao::Recordset finv_RsVatCodet()
{
    return VareZevYht2::trap({0, QStringLiteral("FinvoiceYhteiset"), QStringLiteral("finv_RsVatCodet")}, {},
                             platform::dao::Recordset(), [&] {
                                 platform::dao::Database db;
                                 return finv_RakennaVatCodet(QStringLiteral("~finvto2.tmp"), db);
                             });
}

QString finv_VerottomuusTekstiKoodista(const QString &koodi)
{
    return VareZevYht2::trap({0, QStringLiteral("FinvoiceYhteiset"), QStringLiteral("finv_VerottomuusTekstiKoodista")},
                             {}, QString(), [&] {
                                 platform::dao::Recordset rs = finv_RsVatCodet();
                                 if (!rs.isOpen())
                                     return QString();  // the rebuild has reported its failure
                                 QString teksti;
                                 if (rs.RecordCount() > 0) {
                                     rs.FindFirst(QStringLiteral("Koodi = ?"), {koodi});
                                     // A code that the table lacks leaves the text empty, which a
                                     // caller cannot tell from a failure.
                                     if (!rs.NoMatch())
                                         teksti = rs.Fields[QStringLiteral("Suomi")].Value().toString();
                                 }
                                 rs.Close();
                                 return teksti;
                             });
}

QString finv_IlmanVatCodea(const QString &teksti)
{
    return VareZevYht2::trap({0, QStringLiteral("FinvoiceYhteiset"), QStringLiteral("finv_IlmanVatCodea")}, {},
                             QString(), [&] {
                                 static const QString merkki = QStringLiteral("finv.");
                                 QString loput = teksti;
                                 // Markers are taken off one by one while the text still begins
                                 // with one: "finv.AE finv.E Palvelu" becomes "finv.E Palvelu" and
                                 // then "Palvelu". A marker further inside the text stays.
                                 while (loput.startsWith(merkki)) {
                                     const qsizetype tyhja = loput.indexOf(u' ');
                                     // With no blank after it, the marker runs to the end of the
                                     // text and nothing is left.
                                     if (tyhja < 0)
                                         return QString();
                                     loput = loput.mid(tyhja + 1);
                                 }
                                 return loput;
                             });
}

QStringList vatKoodit()
{
    QStringList t;
    for (const auto &k : kKoodit)
        t << QString::fromUtf8(k[0]);
    return t;
}

// Gives the Finnish text from the array, ignoring letter case; an unknown code gives the empty
// text.
QString vatKoodinTeksti(const QString &koodi)
{
    for (const auto &k : kKoodit) {
        if (koodi.compare(QString::fromUtf8(k[0]), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(k[1]);
    }
    return {};
}

// Takes the first marker wherever it stands, unlike finv_IlmanVatCodea, which looks only at the
// beginning: "Palvelu finv.ae 24" gives "AE". The code is not checked against the array, so it may
// be one that vatKoodinTeksti does not know.
QString koodiMerkista(const QString &teksti)
{
    static const QString merkki = QStringLiteral("finv.");
    const qsizetype alku = teksti.indexOf(merkki);
    if (alku < 0)
        return {};
    const QString loput = teksti.mid(alku + merkki.size());
    const qsizetype tyhja = loput.indexOf(u' ');
    // Without a blank the code reaches to the end of the text; a bare "finv." gives the empty
    // text.
    return (tyhja < 0 ? loput : loput.left(tyhja)).trimmed().toUpper();
}

}  // namespace FinvoiceYhteiset
