#pragma once
// Numbers, money texts and the currency of the open company (QmvAloitus::gRahayksikko,
// QmvAloitus::gEuroKerroin). Money text: at least one integer digit, two decimals after a
// decimal comma, a leading "-" for a negative amount, no grouping.
#include <QString>
#include <QVariant>

namespace VareZevYht2 {

// Lenient number: blanks dropped, only the last "." or "," is the decimal point, a currency
// suffix of the other currency converts the amount ("100 mk" with "EURO"; "10 e" with "mk";
// "+" with either).
double fe_yleisval(const QString &teksti);
// Blanks dropped, every "," read as "."; no currency handling.
double fe_yleisvalEiRaha(const QString &teksti);
// 0 for Null, else the integer part (toward minus infinity) of the number the text begins with.
double fe_KokonaislukuArvo(const QVariant &arvo);
// True when the number the text begins with is above 0, or the text is exactly "0".
bool fe_OnkoNumero(const QString &teksti);
// True when the text is empty or holds only blanks, "0" and ",".
bool fe_TyhjaTaiNolla(const QVariant &arvo);

// Money text of a typed amount; unless pysy is set, an amount typed in the other currency is
// converted. Separators as in fe_yleisval.
QString fe_RahamaaraTapa(const QString &teksti, bool pysy);
QString fe_rahamaara(const QString &teksti);
QString fe_RahamaaraPysy(const QString &teksti);
QString fe_RahaTekstiksi(double x);
QString fe_RahaTekstiksiTaiTyhja(double x);
// True when the text carried a suffix of the other currency.
bool fe_SyotettyVastaArvo(const QString &teksti);
// Rounded to two decimals, half away from zero (2.675 gives 2.68).
double fe_KaksDes(double x);
// Rounded so that its text fits the width.
double fe_liukuluvustaNumeroa(double x, int leveys);
// Base-10 logarithm; 0 (reported) for a value that has none.
double Log10(double x);
// Whole units followed by two cent digits, no separator, no sign: 12.34 gives "1234".
QString fe_RahaSentteina(double x);
// Amounts of tax-return lines are written with a decimal comma.
bool fe_DesimaalipilkkuKaytossa();

// Currency labels by gRahayksikko.
QString fe_Rahayksikko();
QString fe_MkSana();
QString fe_EuroSana();
QString fe_RahaSana();
QString fe_RahayksikkoValilla();
QString fe_RahayksikkoSuluissa();
QString fe_VastaRahayksikko();
QString fe_VastaRahayksikkoSuluissa(int lippu);
QString fe_VastaRahanaSana();
QString fe_LyhytVastaRahayksikko(int tapa);
// A column caption ending in "mk" or "euro" (any case) gets the current currency word instead.
QString fe_RahayksikkoNimeen(const QString &nimi);
QString fe_RahayksikkoNimeen2(const QString &nimi);

// Price rounding of the product register by a rule "\m" (whole units), "\l" (cut to whole
// units), "\k" (tenths) or "\5" (five cents); any other rule gives the value's own text.
QString fe_PyoristaHinta(const QVariant &arvo, const QString &saanto);

// Empty when the business identity code "1234567-1" is valid, else the message to show.
QString fe_YtunnuksenTarkistus(const QString &ytunnus);

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// Machine form for SQL text: blanks dropped, every "," made "."; "0" for an empty result.
QString fe_yleisValString(const QString &teksti);
// The same with every "." made ",".
QString fe_yleisValStringPilkku(const QString &teksti);
// 0 for Null, else fe_yleisval of its text.
double fe_NumeroArvo(const QVariant &arvo);
// a + b rounded to the larger number of decimals of a and b: 0.1 + 0.2 gives 0.3.
double fe_LiukulukuYhteenlasku(double a, double b);
// Characters after "." in the value's shortest number text.
int fe_DesimaalejaKpl(double x);

}  // namespace VareZevYhteinen

namespace VareZevVemu {

QString fe_KaksiDesimaaliaTekstina(double x);
// Compound discount of blank-separated percentages: "10 5" gives 14.5.
double fe_YhdistettyAleprosentti(const QString &teksti);

}  // namespace VareZevVemu
