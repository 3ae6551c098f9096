#pragma once
// The data check "A&ja aineistotarkistus...": fourteen fixed queries over one invoicing database,
// each listing the ledger or product rows that break a rule, written as text tables into the report
// "~ainetar.txt" of this copy's private work folder (two workstations never share it), which then
// opens with the desktop's handler for text files. Nothing in the database changes.
#include <QList>
#include <QString>
#include <QVariantList>

namespace VareZevYht2 {
class KokonainenTekstitiedosto;
}

namespace Aineistotarkistus {

struct Tarkistus {
    QString kysely;      // the query: every field of the rows that break the rule
    QString otsikko;     // the heading line above its table
    QVariantList arvot;  // the values bound to its "?"
    QString leveydet;    // the column widths in centimetres (0 leaves a column out)
};

// The fourteen checks in the report's order.
const QList<Tarkistus> &tarkistukset();

// The report's path.
QString raportinPolku();

// Writes the report of the database and opens it. A check that fails is reported (5601) and the
// run goes on; any other failure is reported (174) and nothing is opened. The report's path, or ""
// after a failure.
QString AjaAineistotarkistus(const QString &tietokanta);

// One check: opens the database read-only and the query, and writes the heading, the table and
// three empty lines into the report when the query finds rows. A failure is reported (5601).
void AineistotarkistuksenOsa(VareZevYht2::KokonainenTekstitiedosto &raportti, const QString &tietokanta,
                             const QString &kysely, const QString &otsikko, const QString &leveydet,
                             const QVariantList &arvot = {});

}  // namespace Aineistotarkistus
