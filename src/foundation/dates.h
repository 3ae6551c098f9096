#pragma once
// Dates and times. Date text is "d.m.yyyy" (no leading zeros), the program's short date
// whatever the machine's locale; two-digit years 00-29 are 2000-2029 and 30-99 are 1930-1999.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

class QLineEdit;

namespace VareZevYht2 {

// The present moment of the date routines. Tests may fix it; an invalid moment restores the clock.
QDateTime nykyhetki();
void asetaNykyhetki(const QDateTime &hetki);

// The date a text names ("5.3.2025", "05.03.25", "5.3.", "2025-03-05", with or without a time
// after a blank); an invalid date when it names none.
QDate pvmTekstista(const QString &teksti);
// The date of a field value or variant: a date, a moment or a date text.
QDate pvmArvosta(const QVariant &arvo);
// The date as the program stores it, "d.M.yyyy" ("5.3.2025"); empty for an invalid date.
QString pvmTekstina(const QDate &pvm);

QString fe_tunnistapvm(const QString &teksti);
QString fe_NytTekstina();                       // yyyymmddhhnnss
void se_TarkistaPaivamaaramuoto();
bool fe_OnkoWindowsinPaivamaaramuotoSuomalainen();
// Waits n seconds on the event loop, so that the windows stay alive; n <= 0 yields once.
void se_OdotaSekunteja(qint32 n);

QString fe_PvmTaiTyhja(const QString &teksti);
bool fe_OnkoJarkevaPvm(const QVariant &arvo);
QDate fe_PvmArvoKuudestaNumerosta(const QVariant &arvo);
QString fe_5pvm(const QString &teksti);        // "5.3.2024" gives "05034"
QString fe_NytDDMMYYYYHHNNSS();
QString fe_SekunnitHHMMSS(const QVariant &sekunnit);  // 3725 gives "1:02:05"; empty beyond 9e18 or not finite
double fe_TunnitKymmenjarjestelmaan(const QString &teksti);  // "1:30" gives 1.5
QString fe_KaynnissaoloaikaTekstina();          // time since the machine started: h_mm_ss_mmm
// Week of the year: week 1 begins on the Monday nearest to 1 January; days of the year before
// that Monday are week 0.
int fe_Viikkonumero();

}  // namespace VareZevYht2

namespace VareZevYhteinen {

QString fe_Tanaan();
// The date of year, month and day; months and days beyond their range carry over. An invalid
// date (reported) when the year falls outside 100-9999.
QDate fe_DateSerial(int vuosi, int kuukausi, int paiva);
// The same date without a report: nullopt when the year falls outside 100-9999.
std::optional<QDate> pvmOsista(int vuosi, int kuukausi, int paiva);
QString fe_PvmPaivienPaasta(const QString &paivia, const QVariant &pvm);
QVariant fe_PvmTaiNull(const QString &teksti);
QVariant fe_PvmArvo2080(const QString &teksti);
QString fe_PvmKuudestaNumerosta(const QString &teksti);  // "050325" gives "5.3.2025"
void se_PvmKuudestaNumerostaKenttaan(QLineEdit *kentta);
QString fe_PvmDDMMYYYY(const QDate &pvm);
QString fe_PvmDDMMYY(const QDate &pvm);
QString fe_PvmYYMMDD(const QDate &pvm);

}  // namespace VareZevYhteinen

namespace VareZevVemu {

// The month label of the date moved by n months: mode 2 "3/2025", any other "maaliskuu 2025";
// empty when the first argument is not a date.
QString fe_KuukausiJaVuosi(const QVariant &pvm, int n, int tapa);

}  // namespace VareZevVemu
