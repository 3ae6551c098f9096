#pragma once
// The paper report engine: any query result as a paged column report on the current printer,
// described by three ";"-lists (captions, widths in cm, format codes; see report_columns.h).
// Every page has the heading and the footer of report_furniture.h; after the rows come a rule,
// the column sums, the closing lines and the footer. One call prints the whole report as one
// job and ends it.
#include <QString>

namespace platform::dao {
class Recordset;
}

namespace VareZevYht2 {

// Optional trailing arguments of the report calls.
struct RaportinValinnat {
    bool eiViestia = false;          // an empty result is skipped without the message
    bool vaaka = false;              // landscape
    bool tulostinAloitettu = false;  // the caller has started the job and chosen the printer
    bool tyhjanaKin = false;         // an empty result prints the heading and the totals, no rows
    int enintaanSivuja = 0;          // above 0: the print stops after that many pages, without sums
};

// Prints the rows from the first to the end. An empty width or format list is generated and
// written back. The end text "*qd*as" prints "Yhteensä " + the row count + " kpl". `eiKaytossa`
// is not read (callers pass their own text there).
void se_RsPaperille(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                    const QString &alaotsikko2, const QString &loppu1, const QString &loppu2, const QString &loppu3,
                    const QString &otsikot, QString &leveydet, QString &muodot, const QString &eiKaytossa,
                    int fonttikoko, const QString &fontti, RaportinValinnat valinnat = {});
void se_RsPaperille(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                    const QString &alaotsikko2, const QString &loppu1, const QString &loppu2, const QString &loppu3,
                    const QString &otsikot, const QString &leveydet, const QString &muodot,
                    const QString &eiKaytossa, int fonttikoko, const QString &fontti, RaportinValinnat valinnat = {});

// The list windows' call: no closing lines, and the engine always starts the job itself.
void se_RsPaperilleOletuksin(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                             const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                             const QString &eiKaytossa, int fonttikoko, const QString &fontti, bool eiViestia = false,
                             bool vaaka = false);
void se_RsPaperilleOletuksin(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                             const QString &alaotsikko2, const QString &otsikot, const QString &leveydet,
                             const QString &muodot, const QString &eiKaytossa, int fonttikoko, const QString &fontti,
                             bool eiViestia = false, bool vaaka = false);

// Shows "Ei tulostettavia rivejä." titled "Tulostus ruudulle" (information icon).
void se_EiTulostettaviaRiveja(const QString &otsikko = QStringLiteral("Tulostus ruudulle"));

// Discards the open job after a failure, so that nothing half-printed comes out.
void se_HylkaaTyo();

}  // namespace VareZevYht2
