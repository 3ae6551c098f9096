#pragma once
// The list printer of the ledger and register windows: every field of a query result is a column
// described by arrays indexed by field position (caption, width in cm, right alignment, money
// sum). Each page has a heading chosen by the list's kind (title, company name and print date, a
// rule, the captions, a rule); the list ends with a rule, the sums and the page footer.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace platform::dao {
class Recordset;
}

namespace KoRsTulosta {

// The title of a kind of list; empty for a kind that has none. Titles of the ledger windows are
// their captions ("avoimet-per-pvm", "suoritukset", "as.kaikki", "as.avoimet", "mymaasjakso"),
// "myöhäiset" the title box of the period dialog; empty while that window is not open.
QString fe_LuettelonOtsikko(const QString &laji);

// Prints the whole list as one print job (the print start may decline). A cell printer that
// fails ends the job, reports once and stops the list; any other error ends the job and reaches
// the caller.
void LuetteloPaperille(const QString &laji, platform::dao::Recordset &rs, const QStringList &otsikot,
                       const QList<double> &leveydet, const QList<bool> &oikealle, const QList<bool> &summat,
                       double vali, double rivikerroin, double vasen);
void LuettelonOtsikkoPaperille(const QString &laji, const platform::dao::Recordset &rs, const QStringList &otsikot,
                               const QList<double> &leveydet, double vali, double rivikerroin, double vasen,
                               const QList<bool> &oikealle);
void TulostaFooter(double vasen);
void PiirraViiva(double vasen);
// The value cut from its end until it fits the width (current scale), printed staying on the line;
// nothing for a Null or a width of 0 or less. The value is shortened in place.
void TulostaSaraanMahtuen(QVariant &arvo, double leveys);
// The same, ending at the cell's right edge.
void TulostaOikeaanReunaan(QVariant &arvo, double leveys);
// "Sivu " + page + "(" + page count + ")", ending 1 cm before the right edge, staying on the line.
void RsTulostaSivunumero(int sivuja);

// The cell printer the list uses (tests put a failing one in place); empty: TulostaSaraanMahtuen.
using Solutulostin = std::function<void(QVariant &arvo, double leveys)>;
void asetaSolutulostin(Solutulostin tulostin);

}  // namespace KoRsTulosta
