/*
 * Holds the decisions behind the writer window as free functions, so that they work on plain
 * values. One group proposes which invoices to write, from the latest invoicing day or the ten
 * numbers after the last one. Another settles the output file name: a default replaces an unusable
 * name, ambiguous stars are detected, and the number range is put in their place. The rest test
 * the biller's account and start a program on the written file.
 */
#include "einvoice/finvoice_window_rules.h"

#include "einvoice/finvoice_text.h"
#include "foundation/bank_accounts.h"
#include "foundation/data_root.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/processes.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace FinvoiceYhteiset {

QStringList otsikkokentat(bool lisanimi)
{
    QStringList kentat{QString()};
    // The additional entry moves all later ones by one: "Lisätieto1" is at position 1 without it
    // and at 2 with it. A stored position is therefore meaningful only together with the same
    // `lisanimi`.
    if (lisanimi)
        kentat << QStringLiteral("Laskutuslisänimi");
    kentat << QStringLiteral("Lisätieto1") << QStringLiteral("Lisätieto2") << QStringLiteral("Lisätieto3")
           << QStringLiteral("Lisätieto4") << QStringLiteral("Lisätieto5") << QStringLiteral("Lisätieto6")
           << QStringLiteral("Viitteenne") << QStringLiteral("Viitteemme") << QStringLiteral("Toimitus")
           << QStringLiteral("Laskutuspuhelin") << QStringLiteral("Toimitusnimi") << QStringLiteral("Toimituslisänimi")
           << QStringLiteral("Toimitusosoite") << QStringLiteral("Toimituspaikka") << QStringLiteral("Toimituspuhelin")
           << QStringLiteral("Päivämäärä") << QStringLiteral("Eräpäivä") << QStringLiteral("Laskunnumero");
    return kentat;
}

QStringList rivikentat()
{
    return {QString(),
            QStringLiteral("Tuotenumero"),
            QStringLiteral("Tuoteryhmä"),
            QStringLiteral("Nimike"),
            QStringLiteral("Yksikkö"),
            QStringLiteral("kp-tili"),
            QStringLiteral("Nimikkeen alussa"),
            QStringLiteral("Nimikkeen lopussa")};
}

namespace {

// Numbers of digits first, by value; then other texts, by text.
bool pienempiNumero(const QString &a, const QString &b)
{
    // Eighteen digits always fit in the 64-bit integer used below; longer numbers are compared as
    // text.
    static const QRegularExpression numeroita(QStringLiteral("^\\d{1,18}$"));
    const bool an = numeroita.match(a).hasMatch();
    const bool bn = numeroita.match(b).hasMatch();
    if (an != bn)
        return an;
    if (an)
        return a.toLongLong() < b.toLongLong();
    return a < b;
}

}  // namespace

std::optional<Laskuvali> viimeisenPaivanVali(const QList<QPair<QString, QString>> &laskut)
{
    QDate viimeisin;
    QStringList numerot;
    for (const auto &[paiva, numero] : laskut) {
        const QString lsno = numero.trimmed();
        if (lsno.isEmpty() || lsno.endsWith(u'K', Qt::CaseInsensitive))
            continue;
        const QDate pvm = VareZevYht2::pvmTekstista(paiva.trimmed());
        if (!pvm.isValid() || (viimeisin.isValid() && pvm < viimeisin))
            continue;
        // A later day makes the numbers collected so far obsolete. Days 1, 3, 2, 3 with numbers 5,
        // 7, 6, 8 leave 7 and 8: the 3rd clears the 5, and the 2nd has been skipped above as
        // older.
        if (pvm != viimeisin)
            numerot.clear();
        viimeisin = pvm;
        numerot << lsno;
    }
    if (numerot.isEmpty())
        return std::nullopt;
    // The list is not empty here, so both iterators can be dereferenced. Comparing by value puts
    // "9" before "10", which plain text order would reverse.
    const auto [pienin, suurin] = std::minmax_element(numerot.cbegin(), numerot.cend(), pienempiNumero);
    return Laskuvali{*pienin, *suurin};
}

// The whole table is read: the latest day can only be found by looking at every date text.
std::optional<Laskuvali> viimeisenPaivanVali(platform::dao::Database &db)
{
    QList<QPair<QString, QString>> laskut;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Päivämäärä], Laskunnumero FROM Laskuotsikot"),
                               platform::dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        laskut.append({rs.Fields[0].Value().toString(), rs.Fields[1].Value().toString()});
    rs.Close();
    return viimeisenPaivanVali(laskut);
}

Laskuvali seuraavatKymmenen(const QString &vika)
{
    const double viimeinen = VareZevYht2::fe_yleisval(vika);
    // Fifteen significant digits keep invoice numbers of up to fifteen digits free of an exponent;
    // "120" gives "121" and "130".
    return {QString::number(viimeinen + 1, 'g', 15), QString::number(viimeinen + 10, 'g', 15)};
}

QString finvoiceKansio()
{
    return VareZevYht2::juurenPolku(QStringLiteral(".finvoice/"));
}

QString oletusTiedosto()
{
    return QDir::home().filePath(QStringLiteral("finvoice/lasku-**.xml"));
}

QString kaytettavaTiedosto(const QString &nimi)
{
    static const QRegularExpression asemakirjain(QStringLiteral("^[A-Za-z]:"));
    const QString t = nimi.trimmed();
    if (t.isEmpty() || asemakirjain.match(t).hasMatch())
        return oletusTiedosto();
    // Only the tests use the trimmed text; an accepted name is returned exactly as it was given.
    return nimi;
}

bool tahdetSekaisin(const QString &nimi)
{
    if (!nimi.contains(QStringLiteral("**")))
        return false;
    // Whole pairs are taken out first, so any star left stood alone: "lasku-**-*.xml" is
    // ambiguous, and so is "***".
    QString ilman = nimi;
    ilman.remove(QStringLiteral("**"));
    return ilman.contains(u'*');
}

QString valiNimeen(const QString &nimi, const QString &eka, const QString &vika)
{
    const QString vali = eka.trimmed() + u'-' + vika.trimmed();
    QString tulos = nimi;
    // The pair must be tried first, because replacing single stars would put the range into "**"
    // twice. With 101 and 110, "lasku-**.xml" becomes "lasku-101-110.xml".
    if (tulos.contains(QStringLiteral("**")))
        tulos.replace(QStringLiteral("**"), vali);
    else
        tulos.replace(u'*', vali);
    return tulos;
}

bool kelvotonLaskuttajanTili(const QString &teksti)
{
    FvAsetukset ilmanRajoja;
    // Cutting is off so that the whole text is judged and not just its beginning. An empty box, or
    // a failure in fe_fv, gives an empty text and is refused by the length test before the check
    // digits are looked at.
    ilmanRajoja.chkAlaKatkaise = true;
    const QString tili = fe_fv(teksti, 0, 0, ilmanRajoja).trimmed();
    return tili.size() <= 14 || !SEPA::fe_TarkistaIBAN(tili);
}

bool suoritaKomento(const QString &komento, const QString &tiedosto)
{
    const QString ohjelma = komento.trimmed();
    const QFileInfo tieto(ohjelma);
    // The whole text is taken as one path, so a command typed with arguments is refused, and a
    // bare program name is looked for in the current folder, not on the search path. isFile also
    // rules out folders, which can carry the execute permission too.
    if (ohjelma.isEmpty() || !tieto.isFile() || !tieto.isExecutable()) {
        platform::forms::MsgBox(QStringLiteral("Komentoa ") + ohjelma + QStringLiteral(" ei löydy."));
        return false;
    }
    return platform::shell::startProgram(tieto.absoluteFilePath(), {tiedosto});
}

}  // namespace FinvoiceYhteiset
