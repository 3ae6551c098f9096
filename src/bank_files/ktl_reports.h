#pragma once
// The reports of a payment run, made after the booking's commit from what it posted: the booked
// payments and the payments that found no invoice (those of [Löytymättömät] and those the booking
// passed over) are copied into work tables of their own (ktltulo1.tmp, ktltulo2.tmp in the private
// work folder) and written as the fixed-width files ktlrapo.txt and ktlrapo2.txt in the company
// folder (Windows-1252, CR LF, each replacing the earlier file whole), then printed as ktlpap.oma
// asks (ktl_report_paper.h).
#include "bank_files/ktl_booking.h"
#include "foundation/money.h"

#include <QList>
#include <QString>

namespace platform::dao {
class Recordset;
}

namespace RsKTL {

// One column of a report table: its field, the KTL field it comes from, caption, paper width (cm,
// 0: not printed), text width (characters) and whether it is an amount (right-aligned, summed).
struct KTLraportinSarake {
    QString kentta;
    QString lahde;
    QString otsikko;
    double cm = 0;
    int merkit = 0;
    bool raha = false;
    bool pvm = false;  // a DATETIME column
};
const QList<KTLraportinSarake> &kirjattujenSarakkeet();
const QList<KTLraportinSarake> &loytymattomienSarakkeet();

inline const QString kKirjatutTyotaulu = QStringLiteral("TulostaKTLkirjatut");
inline const QString kLoytymattomatTyotaulu = QStringLiteral("TulostaKTLlöytymättömät");
QString ktlTulo1();  // the booked payments' work database
QString ktlTulo2();  // the not-found payments' work database

// The title of the booked reports by the kind of run.
QString kirjattujenOtsikko(bool camt);
// The five category captions, each with the column whose values greater than zero it counts.
struct KTLluokka {
    QString otsikko;
    QString kentta;
};
const QList<KTLluokka> &ktlLuokat();
// The reason a payment of a valid reference found no open invoice (the not-found list's own).
inline const QString kEiAvointaLaskua = QStringLiteral("viitettä vastaavaa avointa laskua ei ole");
inline const QString kLoytymattomienRivi = QStringLiteral("Suoritusta vastaavaa laskua ei löydy reskontrasta");
inline const QString kLoytymattomienOtsikko =
    QStringLiteral("Reskontraan kirjaamattomat, syy: suoritusta vastaavaa laskua ei löydy reskontrasta");

// The count and sum of the not-found payments, read from their work table.
struct KTLsumma {
    int kpl = 0;
    VareZevYht2::Raha summa;
};
KTLsumma loytymattomienSumma();

// An amount value added to its column's sum and, when greater than zero, to its category (when
// `luokat` is given); other values change nothing.
void lisaaSummiin(const KTLraportinSarake &s, const QVariant &arvo, VareZevYht2::Raha &sarakkeenSumma,
                  QList<KTLsumma> *luokat);

// The text of a category line's count ("3 kpl") and sum ("1 234,50 euro"); a sum too long for its
// 15 characters loses its grouping blanks, and is written whole when still too long.
QString luokanLkmTeksti(int kpl);
QString luokanSummaTeksti(VareZevYht2::Raha summa);
QString luokkarivi(const QString &otsikko, int kpl, VareZevYht2::Raha summa);

// A row value as the reports show it: an amount with two decimals and a decimal comma, a date as
// d.M.yyyy, other values as stored; empty for an empty value.
QString raporttiArvo(const QVariant &arvo, bool raha, bool pvm);

// The files' texts (CR LF lines), from the work tables.
QString kirjattujenTeksti(platform::dao::Recordset &rs, bool camt, const QString &tiedosto, KTLsumma loytymattomat);
QString loytymattomienTeksti(platform::dao::Recordset &rs);

// Builds both work tables from the run's work database: KTL's payments that the booking posted,
// and [Löytymättömät]'s followed by those it passed over. Errors reach the caller.
void rakennaKTLtyotaulut(const QList<KTLkirjattu> &kirjatut, bool maksupaivana);

// ktlrapo.txt always; ktlrapo2.txt when some payment found no invoice (else an earlier one is
// deleted). Each traps and reports its own errors.
void LevylleKirjatut(bool camt, const QString &tiedosto);
void LevylleLoytymattomat();

// The whole reporting of a run, after a booking that succeeded.
void TulostaKTLraportti(const QList<KTLkirjattu> &kirjatut, const KTLvalinnat &valinnat);

}  // namespace RsKTL
