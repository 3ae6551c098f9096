/*
 * Reads, builds and writes dates and times. Date text goes through pvmTekstista, which tries the
 * quick reader tavallinenPvm first and then a more tolerant parse; variants reach the same reader
 * through pvmArvosta. Separate numbers go through rakennaPvm, which carries months and days beyond
 * their range where the text readers refuse them. Unreadable input travels on as an invalid QDate,
 * which callers test before they use it. Routines that need today's date take it from nykyhetki,
 * so one call of asetaNykyhetki fixes the day for them together.
 */
#include "foundation/dates.h"

#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <climits>
#include <cmath>
#include <ctime>
#include <optional>

namespace {

QDateTime kiinteaHetki;

const QString PVM_MUOTO = QStringLiteral("d.M.yyyy");

int kaksinumeroinenVuosi(int vuosi) { return vuosi < 30 ? 2000 + vuosi : 1900 + vuosi; }

bool vainNumeroita(const QString &s, int vahintaan, int enintaan)
{
    return s.size() >= vahintaan && s.size() <= enintaan && VareZevYht2::fe_VainNumeroita(s);
}

// Year, month and day as the date builder takes them: months and days beyond their range carry,
// two-digit years follow the window; nothing when the year falls outside 100-9999.
std::optional<QDate> rakennaPvm(int vuosi, int kuukausi, int paiva)
{
    if (vuosi >= 0 && vuosi <= 99)
        vuosi = kaksinumeroinenVuosi(vuosi);
    // Months are counted from year 0, which makes the carry a plain division: year 2025, month 14
    // gives 24300 + 13 = 24313, so v is 2026 and k is 2.
    const qint64 kuukausia = qint64(vuosi) * 12 + (kuukausi - 1);
    // Integer division rounds towards zero, so a negative count is shifted by 11 to round down.
    // Without that, k could fall below 1.
    const qint64 v = kuukausia >= 0 ? kuukausia / 12 : (kuukausia - 11) / 12;
    const int k = int(kuukausia - v * 12) + 1;
    if (v < 100 || v > 9999)
        return std::nullopt;
    // Starting from the 1st lets any day number carry: day 0 is the last day of the month before,
    // and day 31 of February 2025 is 3 March. The year is tested again because the days may have
    // moved it out of range.
    const QDate pvm = QDate(int(v), k, 1).addDays(qint64(paiva) - 1);
    if (!pvm.isValid() || pvm.year() < 100 || pvm.year() > 9999)
        return std::nullopt;
    return pvm;
}

QString kaksiNumeroa(int luku) { return QStringLiteral("%1").arg(luku, 2, 10, QLatin1Char('0')); }

}  // namespace

namespace VareZevYht2 {

QDateTime nykyhetki()
{
    return kiinteaHetki.isValid() ? kiinteaHetki : QDateTime::currentDateTime();
}

void asetaNykyhetki(const QDateTime &hetki) { kiinteaHetki = hetki; }

namespace {

// The form the program stores, "d.M.yyyy" with ASCII digits, read without splitting the text (a
// booking reads thousands); nothing for any other form, which the general reading below takes.
std::optional<QDate> tavallinenPvm(QStringView teksti)
{
    int osat[3] = {0, 0, 0}, pituudet[3] = {0, 0, 0}, osa = 0;
    for (QChar c : teksti) {
        if (c == u'.') {
            if (++osa > 2)
                return std::nullopt;
            continue;
        }
        // The length grows only for a digit, as the tests run from left to right. Four digits a
        // part at most also keeps the sum below from overflowing.
        if (c < u'0' || c > u'9' || ++pituudet[osa] > 4)
            return std::nullopt;
        osat[osa] = osat[osa] * 10 + (c.unicode() - u'0');
    }
    // The year needs exactly four digits, so "5.3.25" and "5.3." return nothing and go on to the
    // general reading.
    if (osa != 2 || pituudet[0] < 1 || pituudet[0] > 2 || pituudet[1] < 1 || pituudet[1] > 2 || pituudet[2] != 4)
        return std::nullopt;
    // An invalid date is an answer, unlike nullopt: "5.3.0025" ends here and the general reading
    // is not tried. The same holds for "31.2.2025", which the QDate below refuses.
    if (osat[2] < 100)
        return QDate();
    return QDate(osat[2], osat[1], osat[0]);
}

}  // namespace

QString pvmTekstina(const QDate &pvm)
{
    if (!pvm.isValid())
        return QString();
    // Put together from its numbers: a booking writes thousands of dates.
    int vuosi = 0, kuukausi = 0, paiva = 0;
    pvm.getDate(&vuosi, &kuukausi, &paiva);
    if (vuosi < 1000 || vuosi > 9999)
        return pvm.toString(QStringLiteral("d.M.yyyy"));
    // Ten units hold the longest result, such as "31.12.2025"; the test above keeps the year at
    // four digits.
    char16_t merkit[10];
    qsizetype n = 0;
    const auto ilmanEtunollaa = [&](int luku) {  // day and month
        if (luku >= 10)
            merkit[n++] = char16_t(u'0' + luku / 10);
        merkit[n++] = char16_t(u'0' + luku % 10);
    };
    ilmanEtunollaa(paiva);
    merkit[n++] = u'.';
    ilmanEtunollaa(kuukausi);
    merkit[n++] = u'.';
    // For 2025 the quotients are 2, 20, 202 and 2025, and their last digits 2, 0, 2 and 5 are
    // written in turn.
    for (int jakaja = 1000; jakaja > 0; jakaja /= 10)
        merkit[n++] = char16_t(u'0' + vuosi / jakaja % 10);
    // QString copies the n units, so the result does not depend on the local buffer.
    return QString(reinterpret_cast<const QChar *>(merkit), n);
}

QDate pvmTekstista(const QString &teksti)
{
    if (const auto pvm = tavallinenPvm(teksti))
        return *pvm;
    QString pvmOsa = teksti.trimmed();
    const qsizetype vali = pvmOsa.indexOf(QLatin1Char(' '));
    // What follows the first blank has to be a valid time and is then dropped. "5.3.2025 25:00" is
    // refused as a whole.
    if (vali >= 0) {
        const QString aika = pvmOsa.mid(vali + 1).trimmed();
        if (!QTime::fromString(aika, QStringLiteral("H:mm:ss")).isValid()
            && !QTime::fromString(aika, QStringLiteral("H:mm")).isValid())
            return {};
        pvmOsa.truncate(vali);
    }

    QChar erotin;
    // The first of these separators found anywhere in the text splits all of it. A mixture such as
    // "5.3/2025" splits at the dot and then fails the digit tests.
    for (QChar c : {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('-')}) {
        if (pvmOsa.contains(c)) {
            erotin = c;
            break;
        }
    }
    if (erotin.isNull())
        return {};
    QStringList osat = pvmOsa.split(erotin);
    if (osat.size() == 3 && osat.at(2).isEmpty())
        osat.removeLast();  // "5.3."
    if (osat.size() < 2 || osat.size() > 3)
        return {};

    // Four characters in the first part mean year first, whichever separator was used.
    if (osat.size() == 3 && osat.at(0).size() == 4) {  // 2025-03-05
        if (!vainNumeroita(osat.at(0), 4, 4) || !vainNumeroita(osat.at(1), 1, 2) || !vainNumeroita(osat.at(2), 1, 2))
            return {};
        return QDate(osat.at(0).toInt(), osat.at(1).toInt(), osat.at(2).toInt());
    }
    if (!vainNumeroita(osat.at(0), 1, 2) || !vainNumeroita(osat.at(1), 1, 2))
        return {};
    int vuosi = 0;
    if (osat.size() == 2) {
        vuosi = nykyhetki().date().year();  // "5.3": this year
    } else {
        if (!vainNumeroita(osat.at(2), 1, 4))
            return {};
        vuosi = osat.at(2).toInt();
        // The number of digits written decides, not the value: "25" becomes 2025, while "025" and
        // "0025" are refused.
        if (osat.at(2).size() <= 2)
            vuosi = kaksinumeroinenVuosi(vuosi);
        else if (vuosi < 100)
            return {};
    }
    // Nothing carries here: a day the month does not have gives an invalid date.
    return QDate(vuosi, osat.at(1).toInt(), osat.at(0).toInt());
}

QDate pvmArvosta(const QVariant &arvo)
{
    if (!arvo.isValid() || arvo.isNull())
        return {};
    switch (arvo.typeId()) {
    case QMetaType::QDate:
        return arvo.toDate();
    case QMetaType::QDateTime:
        return arvo.toDateTime().date();
    case QMetaType::QString:
        return pvmTekstista(arvo.toString());
    // Numbers are not read as day counts; any type not listed above gives an invalid date.
    default:
        return {};
    }
}

QString fe_tunnistapvm(const QString &teksti)
{
    const QDate pvm = pvmTekstista(teksti);
    return pvm.isValid() ? pvm.toString(PVM_MUOTO) : QString();
}

QString fe_NytTekstina() { return nykyhetki().toString(QStringLiteral("yyyyMMddHHmmss")); }

void se_TarkistaPaivamaaramuoto()
{
    // The program writes and reads dates as d.m.yyyy on every desktop, so there is nothing to warn of.
}

bool fe_OnkoWindowsinPaivamaaramuotoSuomalainen() { return true; }

void se_OdotaSekunteja(qint32 n)
{
    QCoreApplication::processEvents();
    if (n <= 0)
        return;
    // A monotonic deadline: neither midnight nor a change of the clock shortens or stretches it.
    const QDeadlineTimer loppu(qint64(n) * 1000);
    while (!loppu.hasExpired()) {
        QEventLoop silmukka;
        // The wait is capped at INT_MAX milliseconds, about 24.8 days, because the timer takes an
        // int. The surrounding loop starts another round for the rest, or when the timer fires
        // slightly early.
        QTimer::singleShot(int(std::min<qint64>(loppu.remainingTime(), INT_MAX)), &silmukka, &QEventLoop::quit);
        silmukka.exec();
    }
}

QString fe_PvmTaiTyhja(const QString &teksti)
{
    // The text comes back as it was typed, not rewritten to the stored form.
    return pvmTekstista(teksti).isValid() ? teksti : QString();
}

bool fe_OnkoJarkevaPvm(const QVariant &arvo)
{
    const QDate pvm = pvmArvosta(arvo);
    // Both bounds are exclusive: with the present moment in 2025, the years 2016 to 2034 pass.
    return pvm.isValid() && pvm.year() > 2015 && pvm.year() < nykyhetki().date().year() + 10;
}

QDate fe_PvmArvoKuudestaNumerosta(const QVariant &arvo)
{
    const QString teksti = arvo.toString();
    // Any text of six characters is cut into day, month and year here, even "5.3.25". The parts
    // carry in rakennaPvm, so "310225" gives 3 March 2025, where "31.2.25" is refused by the text
    // reader.
    if (arvo.typeId() == QMetaType::QString && teksti.size() == 6) {
        const auto pvm = rakennaPvm(int(fe_yleisval(teksti.mid(4, 2))), int(fe_yleisval(teksti.mid(2, 2))),
                                    int(fe_yleisval(teksti.left(2))));
        return pvm.value_or(QDate());
    }
    return pvmArvosta(arvo);
}

QString fe_5pvm(const QString &teksti)
{
    const auto kaksi = [](const QString &kentta) {
        bool luku = false;
        const int arvo = kentta.trimmed().toInt(&luku);
        // A part that is not a number is passed on unchanged instead of being padded.
        return luku ? kaksiNumeroa(arvo) : kentta;
    };
    return kaksi(fe_Kentta(teksti, 1, QStringLiteral("."))) + kaksi(fe_Kentta(teksti, 2, QStringLiteral(".")))
           + teksti.right(1);
}

QString fe_NytDDMMYYYYHHNNSS() { return nykyhetki().toString(QStringLiteral("ddMMyyyyHHmmss")); }

QString fe_SekunnitHHMMSS(const QVariant &sekunnit)
{
    const double luku = (!sekunnit.isValid() || sekunnit.isNull()) ? 0.0 : sekunnit.toDouble();
    // A value beyond the whole seconds a 64-bit number holds (or not a number at all) has no time text.
    if (!std::isfinite(luku) || std::fabs(luku) >= 9.0e18)
        return QString();
    const qint64 kaikki = qint64(luku);
    // The sign is written separately because the hours alone could lose it: -5 seconds has 0 whole
    // hours and gives "-0:00:05". Fractions of a second were cut towards zero above.
    const qint64 s = std::llabs(kaikki);
    return QStringLiteral("%1%2:%3:%4")
        .arg(kaikki < 0 ? QStringLiteral("-") : QString())
        .arg(s / 3600)
        .arg(kaksiNumeroa(int(s % 3600 / 60)), kaksiNumeroa(int(s % 60)));
}

double fe_TunnitKymmenjarjestelmaan(const QString &teksti)
{
    const qsizetype kaksoispiste = teksti.indexOf(QLatin1Char(':'));
    // Without a colon the text is taken as decimal hours already. With one, the minutes may pass
    // 59: "1:90" gives 2.5.
    if (kaksoispiste < 0)
        return fe_yleisval(teksti);
    return fe_yleisval(teksti.left(kaksoispiste)) + fe_yleisval(teksti.mid(kaksoispiste + 1)) / 60;
}

QString fe_KaynnissaoloaikaTekstina()
{
    timespec ts{};
    // This clock also counts time spent suspended and is not moved by changes to the system time.
    // The hours below are not wrapped at 24.
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const qint64 ms = qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    return QStringLiteral("%1_%2_%3_%4")
        .arg(ms / 3600000)
        .arg(kaksiNumeroa(int(ms / 60000 % 60)), kaksiNumeroa(int(ms / 1000 % 60)))
        .arg(int(ms % 1000), 3, 10, QLatin1Char('0'));
}

int fe_Viikkonumero()
{
    const QDate tanaan = nykyhetki().date();
    const QDate j(tanaan.year(), 1, 1);
    const int viikonpaiva = j.dayOfWeek();  // 1 = Monday
    // In 2025, 1 January is a Wednesday, so week 1 starts on 30 December 2024; in 2027 it is a
    // Friday, so week 1 starts on 4 January. Late December stays in its own year's count: 29
    // December 2025 is 364 days on and gives week 53.
    const QDate maanantai = viikonpaiva <= 4 ? j.addDays(1 - viikonpaiva) : j.addDays(8 - viikonpaiva);
    const qint64 paivia = maanantai.daysTo(tanaan);
    // The sign is tested before the division, since -1 / 7 is 0 and would put the days before week
    // 1 into it.
    return paivia < 0 ? 0 : int(paivia / 7) + 1;
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

QString fe_Tanaan() { return VareZevYht2::nykyhetki().date().toString(PVM_MUOTO); }

QDate fe_DateSerial(int vuosi, int kuukausi, int paiva)
{
    return VareZevYht2::trap({0, QStringLiteral("VareZevYhteinen"), QStringLiteral("fe_DateSerial"), std::nullopt}, {},
                             QDate(), [&] {
                                 const auto pvm = rakennaPvm(vuosi, kuukausi, paiva);
                                 // The missing date becomes an error so that trap can report it;
                                 // pvmOsista gives the same date without one.
                                 if (!pvm)
                                     throw platform::VbError(platform::err::InvalidProcedureCall,
                                                             QStringLiteral("Virheellinen proseduurikutsu tai argumentti"));
                                 return *pvm;
                             });
}

std::optional<QDate> pvmOsista(int vuosi, int kuukausi, int paiva)
{
    return rakennaPvm(vuosi, kuukausi, paiva);
}

QString fe_PvmPaivienPaasta(const QString &paivia, const QVariant &pvm)
{
    const double lisa = VareZevYht2::fe_yleisval(paivia);
    const QDate alku = VareZevYht2::pvmArvosta(pvm);
    // Written as a negation so that a value that is not a number is refused too.
    if (!(lisa > 0) || !alku.isValid())
        return {};
    // The count is capped at four million days before it becomes an integer, and fractions are
    // dropped: 14.9 adds 14 days, and 0.5 gives the starting day itself.
    const QDate loppu = alku.addDays(qint64(std::floor(std::min(lisa, 4e6))));
    return loppu.isValid() ? loppu.toString(PVM_MUOTO) : QString();
}

QVariant fe_PvmTaiNull(const QString &teksti)
{
    return VareZevYht2::pvmTekstista(teksti).isValid() ? QVariant(teksti) : QVariant();
}

QVariant fe_PvmArvo2080(const QString &teksti)
{
    const QDate pvm = VareZevYht2::pvmTekstista(teksti);
    if (!pvm.isValid())
        return {};
    // 2081 becomes 1981, while 2080 itself is kept.
    return pvm.year() > 2080 ? pvm.addYears(-100) : pvm;
}

QString fe_PvmKuudestaNumerosta(const QString &teksti)
{
    if (teksti.size() != 6)
        return teksti;
    const QDate pvm = VareZevYht2::fe_PvmArvoKuudestaNumerosta(teksti);
    // Six characters that give no date are returned unchanged, so the user's entry is not lost.
    return pvm.isValid() ? pvm.toString(PVM_MUOTO) : teksti;
}

void se_PvmKuudestaNumerostaKenttaan(QLineEdit *kentta)
{
    // Text of another length is left without calling setText, which would move the cursor to the
    // end.
    if (kentta && kentta->text().size() == 6)
        kentta->setText(fe_PvmKuudestaNumerosta(kentta->text()));
}

QString fe_PvmDDMMYYYY(const QDate &pvm)
{
    return pvm.isValid() ? pvm.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString fe_PvmDDMMYY(const QDate &pvm)
{
    return pvm.isValid() ? pvm.toString(QStringLiteral("ddMM")) + kaksiNumeroa(pvm.year() % 100) : QString();
}

QString fe_PvmYYMMDD(const QDate &pvm)
{
    return pvm.isValid() ? kaksiNumeroa(pvm.year() % 100) + pvm.toString(QStringLiteral("MMdd")) : QString();
}

}  // namespace VareZevYhteinen

namespace VareZevVemu {

QString fe_KuukausiJaVuosi(const QVariant &pvm, int n, int tapa)
{
    const QDate paiva = VareZevYht2::pvmArvosta(pvm);
    if (!paiva.isValid())
        return {};
    // Only month and year move, so a day such as the 31st cannot push the label into the next
    // month. November plus 3 gives 14, which becomes February of the next year; January minus 2
    // gives -1, which becomes November of the year before.
    int kuukausi = paiva.month() + n;
    int vuosi = paiva.year();
    while (kuukausi > 12) {
        kuukausi -= 12;
        ++vuosi;
    }
    while (kuukausi < 1) {
        kuukausi += 12;
        --vuosi;
    }
    if (tapa == 2)
        return QStringLiteral("%1/%2").arg(kuukausi).arg(vuosi);
    static const char *const nimet[12] = {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu", "kesäkuu",
                                          "heinäkuu", "elokuu",   "syyskuu",   "lokakuu",  "marraskuu", "joulukuu"};
    return QString::fromUtf8(nimet[kuukausi - 1]) + QLatin1Char(' ') + QString::number(vuosi);
}

}  // namespace VareZevVemu

namespace QmvAloitus {

// Declared with the session globals it stamps (session_globals.h).
QString istuntoleima()
{
    // Follows a moment fixed by asetaNykyhetki as well. The hour has no leading zero, as in
    // "5.3.2025 9:04:07".
    return VareZevYht2::nykyhetki().toString(QStringLiteral("d.M.yyyy H:mm:ss"));
}

}  // namespace QmvAloitus
