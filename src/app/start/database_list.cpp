/*
 * Finds a company's invoicing database files, reads the span of invoice dates from each, and holds
 * the result as editable rows for a grid. A caller first gets the paths, then reads them one at a
 * time, so that a file that fails can be handled alone, then lets the latest one move to the front
 * and hands the list to the row source. Dates travel between these steps as text, which is parsed
 * again where they are compared.
 */
#include "app/start/database_list.h"

#include "foundation/dates.h"
#include "foundation/files.h"
#include "platform/dao/Database.h"

#include <QDir>

namespace tietokantaluettelo {

namespace {

QString paivamaaraTekstina(const QVariant &arvo)
{
    if (!arvo.isValid() || arvo.isNull())
        return {};
    const QDate pvm = VareZevYht2::pvmArvosta(arvo);
    return pvm.isValid() ? pvm.toString(QStringLiteral("d.M.yyyy")) : QString();
}

QString yksiArvo(platform::dao::Database &tietokanta, const QString &sql)
{
    auto rs = tietokanta.OpenRecordset(sql, platform::dao::dbOpenSnapshot);
    QString tulos;
    // Min and Max without grouping give one row even when nothing matches; its value is then Null,
    // which becomes an empty text.
    if (!rs.Eof())
        tulos = paivamaaraTekstina(rs.Fields[0].Value());
    rs.Close();
    return tulos;
}

}  // namespace

QStringList laskutustietokannat(const QString &yrityskansio)
{
    QString kansio = yrityskansio;
    if (kansio.isEmpty())
        return {};
    // The size check keeps a lone "/" as it is.
    while (kansio.size() > 1 && kansio.endsWith(u'/'))
        kansio.chop(1);
    QStringList polut;
    for (const QString &nimi : VareZevYht2::matchingNames(kansio, QStringLiteral("*.qas"), false))
        polut.append(QDir(kansio).filePath(nimi));
    return polut;
}

Tietokanta lueTietokanta(const QString &polku)
{
    Tietokanta t;
    t.polku = polku;
    auto tietokanta = platform::dao::Database::open(polku);
    try {
        if (tietokanta.TableDefs.Exists(QStringLiteral("Laskuotsikot"))) {
            auto otsikot = tietokanta.OpenRecordset(QStringLiteral("Laskuotsikot"), platform::dao::dbOpenSnapshot);
            const bool tyhja = otsikot.Eof();
            otsikot.Close();
            if (!tyhja) {
                // CDate makes Min and Max compare dates instead of text: as text "10.1.2024" would
                // sort before "9.1.2024".
                t.alkupvm =
                    yksiArvo(tietokanta, QStringLiteral("SELECT Min(CDate([Päivämäärä])) FROM Laskuotsikot"));
                t.loppupvm =
                    yksiArvo(tietokanta, QStringLiteral("SELECT Max(CDate([Päivämäärä])) FROM Laskuotsikot"));
            }
        }
    } catch (...) {
        // Closes the file on the failing path too before the error goes on to the caller.
        tietokanta.Close();
        throw;
    }
    tietokanta.Close();
    return t;
}

void uusinEnsin(QList<Tietokanta> &rivit)
{
    if (rivit.size() < 2)
        return;
    int uusin = -1;
    QDate uusinPvm;
    for (int i = 0; i < rivit.size(); ++i) {
        const QDate pvm = VareZevYht2::pvmTekstista(rivit.at(i).loppupvm);
        if (!pvm.isValid())
            continue;
        // The strict comparison keeps the first of equal dates. With last dates 31.12.2022, empty
        // and 5.3.2024, row 2 wins and changes places with row 0.
        if (uusin < 0 || pvm > uusinPvm) {
            uusin = i;
            uusinPvm = pvm;
        }
    }
    if (uusin > 0)
        rivit.swapItemsAt(0, uusin);
}

Tietokantarivit::Tietokantarivit(QList<Tietokanta> rivit) : m_rivit(std::move(rivit))
{
    if (!m_rivit.isEmpty())
        m_nykyinen = 0;
}

QString Tietokantarivit::columnName(int column) const
{
    switch (column) {
    case 0: return QStringLiteral("Tietokanta");
    case 1: return QStringLiteral("Alkupvm");
    case 2: return QStringLiteral("Loppupvm");
    default: return {};
    }
}

QVariant Tietokantarivit::value(int row, int column) const
{
    if (row < 0 || row >= m_rivit.size())
        return {};
    const Tietokanta &t = m_rivit.at(row);
    switch (column) {
    case 0: return t.polku;
    case 1: return t.alkupvm;
    case 2: return t.loppupvm;
    default: return {};
    }
}

bool Tietokantarivit::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rivit.size() || column < 0 || column > 2)
        return false;
    Tietokanta &t = m_rivit[row];
    // The column was checked above, so the last branch is column 2. The reference makes the
    // assignment below change the stored row itself.
    QString &kentta = column == 0 ? t.polku : column == 1 ? t.alkupvm : t.loppupvm;
    kentta = value.toString();
    return true;
}

}  // namespace tietokantaluettelo
