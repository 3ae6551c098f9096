#pragma once
// Due dates given as short rule texts instead of dates. The rule words are lower case and matched
// exactly: "nyt+14" (today plus 14 days), "ed-2" (the previous phase's date less 2 days), "et+3" (a
// named phase's date plus 3 days), "31.k+1.v" (the last day of the month after the base month),
// "pe", "ma1", "ti2" (the next such weekday, in any, odd or even weeks), "mp-10" (a due date less
// 10 days).
#include <QDate>
#include <QString>
#include <QVariant>

namespace platform::dao {
class Recordset;
}

namespace VareZevYhteinen {

// The date of a "nyt", "ed", "et" or day.month.year rule as "d.m.yyyy"; the empty text after an
// error (reported). The phase rules look in `vaiheet` (fields "Vaihenumero", text, and the dates
// "Määräpäivä" and "Tavoitepäivä", the latter when `tavoitepaiva` is not 0) for the last row of
// the phase before `nykyinenVaihe` ("ed") or of `nimettyVaihe` ("et"), and count from today when
// the current phase is Null or the row is missing. A wrong sign after the word shows a message
// and gives the date the rule counts from. The day.month.year rule counts from the base month and
// year: a month that reads as a number above 0 is that month, else "+n" or "-n" from the base
// month; the year is always "+n" or "-n" from the base year; a day of 31, 0 or none is the last day
// of the month.
QString fe_MaaraAikaSaannosta(const QString &saanto, const QString &perusKuukausi, const QString &perusVuosi,
                              platform::dao::Recordset &vaiheet, const QVariant &nykyinenVaihe, qint16 tavoitepaiva,
                              const QVariant &nimettyVaihe);

}  // namespace VareZevYhteinen

namespace VareZevYht2 {

// The first weekday of the rule ("ma" ... "su") on or after the start date; with "1" after it the
// first such day of an odd week, with "2" of an even week (the week after the first such day when
// that day's week is of the other kind). A rule beginning with no weekday gives the start date; any
// other third character counts as every week.
QDate fe_MaaraAikaViikkoSaannosta(const QString &saanto, const QDate &alkupaiva);
// The first weekday of the rule on or after the start date; with "1" or "2" after it, three weeks
// after that day.
QDate fe_MaaraAika3ViikkoSaannosta(const QString &saanto, const QDate &alkupaiva);
// "mp-n" gives the due date less n days, "mp" with any other sign (or none) plus n days; a rule not
// beginning with "mp" gives the due date unchanged.
QDate fe_MaaraAikaMaarapaivasta(const QString &saanto, const QDate &maarapaiva);

}  // namespace VareZevYht2
