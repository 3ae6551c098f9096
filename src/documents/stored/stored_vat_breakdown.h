#pragma once
// The VAT breakdown of stored invoices: the rows of the invoicing database grouped by invoice and
// rate and each invoice scaled to its grand total (or to its open amount at a date), written into
// a work database of the private work folder, or, when a database lacks it, into the database's
// own table ALV-erittely uusi.
#include "documents/document/vat_breakdown_scaling.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace platform::dao {
class Recordset;
}

class frmALVuusiLuodaan;

namespace ALV {

// Set by "Ohita" of the build's progress window; cleared when a build starts.
inline bool gAlvLuontiOhitettu = false;

// Which stored invoices take part (all the fields given must hold). Values are bound, never
// written into the SQL text.
struct AlvValinta {
    enum class Laji { Kaikki, Laskut, Kuitit };
    QString laskuntunniste;  // one document
    QString istunto;         // the Istunto stamp of a save run
    Laji laji = Laji::Kaikki;
    // The invoices whose number, read as a number, lies in this range (both ends included).
    std::optional<std::pair<double, double>> numerovali;
};

// One invoice of the open-invoices-per-date list (zLaskuntunniste, [zLaskun pvm], zAvoinna mk).
struct AvoinLasku {
    QString laskuntunniste;
    QDate laskunPvm;
    double avoinna = 0;
};
// The list of the open-invoices-per-date window as the breakdown reads it, and its date: an
// invoice dated after the date is left out.
struct AvoimetPerPvm {
    QList<AvoinLasku> laskut;
    QDate pvm;
};

// One breakdown line of a stored invoice.
struct AlvErittelyRivi {
    QString laskuntunniste, lsno, lsPvm, asno;
    AlvRivi rivi;
};

}  // namespace ALV

Q_DECLARE_TYPEINFO(ALV::AlvErittelyRivi, Q_RELOCATABLE_TYPE);

namespace ALV {

// The breakdown, by the first mode that applies: open-at (`avoimet`), build (`kohdeTietokanta`:
// writes ALV-erittely uusi into that database and returns a closed recordset), condition
// (`valinta`), else the invoices dated alku…loppu. The result is the table ALVerittely of
// "~alvrs.tmp" ordered by date, number, id and rate descending; with `yhteenveto` the gross per
// rate (alvPros, bruttosumma), rates descending. A closed recordset after a reported failure.
// The breakdown of the invoices dated alku…loppu as the period mode gives it, in memory: the lines
// in the same order, without the work database. Failures raise.
QList<AlvErittelyRivi> alv_SuhteutetutRivit(const QDate &alku, const QDate &loppu);
// The same for the invoices of a selection, every date.
QList<AlvErittelyRivi> alv_SuhteutetutRivit(const AlvValinta &valinta);

platform::dao::Recordset alv_RsSuhteutettuna(const QDate &alku, const QDate &loppu, bool yhteenveto = false,
                                             const std::optional<AlvValinta> &valinta = std::nullopt,
                                             const QString &kohdeTietokanta = QString(),
                                             const std::optional<AvoimetPerPvm> &avoimet = std::nullopt);

// The cash-based breakdown: one set of lines per payment recorded in Reskontra (its
// [Viimeisin suoritus mk] and [Viimeisin suorituspäivä]), each line scaled by that payment over the
// invoice's row sum, without a difference step. Payments dated suorAlku…suorLoppu (with `valinta`:
// that selection instead); the invoice dates are restricted only when both texts are dates. The
// result is table zz_SuorALVerittely (Laskuntunniste, Lsno, LsPvm, SuorPvm, Asno, Suoritus,
// alvPros, Peruste, Vero, Verollinen) of the private work folder, ordered by payment date, number,
// id and rate descending.
platform::dao::Recordset alv_RsSuhteutettunaSuor(const QDate &suorAlku, const QDate &suorLoppu,
                                                 const std::optional<AlvValinta> &valinta = std::nullopt,
                                                 const QString &pvmAlku = QString(), const QString &pvmLoppu = QString());

// Builds ALV-erittely uusi of the open invoicing database when it is missing.
void alv_LuoAlvErittelyUusiTaulukko();

// Tests: run after the progress window has shown each count (the window, invoices done).
inline std::function<void(frmALVuusiLuodaan &, int)> luonninEdistymisKoukku;

}  // namespace ALV
