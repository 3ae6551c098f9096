#pragma once
// The plan of instalment invoicing: N instalments with their invoice dates, due dates, the two row
// texts and the amount, worked out from the parameters of "maksuera.oma" and kept for review in
// table Osamaksu of "~osamaks.tmp" in the private work folder.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::dao {
class Recordset;
}

namespace Osamaksu {

// The running text appended to the second row text (frame "Juokseva tieto").
enum class Juokseva { Ei, KkVvvv, KuukausiVuosi, Era, EraEria, EraEriaKaikkiaan };

// The controls of frmOsamaksu1 as "maksuera.oma" keeps them.
struct Parametrit {
    QString eriaKpl;        // txtEriaKpl
    QString eranSumma;      // txtEranSumma
    QString ekaErapaiva;    // txtEkaErapaiva
    bool valiPaivina = false;  // optValiPaivaa (else optVali with lstVali)
    QString vali;           // lstVali: "1 viikko" … "1 vuosi"
    QString valiPaivaa;     // txtValiPaivaa
    bool lsPvmSama = true;  // optLsPvmTanaan (else optLsPvmPaiviaEnnenEp)
    QString lsPvm;          // txtLsPvm
    QString paiviaEnnen;    // txtLsPvmPaiviaEnnenEp
    bool tekstirivit = true;  // optTuoterivit2 (else optTuoterivitLsIkkunasta)
    QString ekaTeksti, tokaTeksti;  // txtEkaTuoterivi, txtTokaTuoterivi
    QString alvProsentti;   // txtAlvProsentti
    Juokseva juokseva = Juokseva::Ei;
    QString kk;             // txtKK
};
// "maksuera.oma" of the company folder, and the parameters it holds.
QString valintatiedosto();
Parametrit lueParametrit();

// The eight intervals of lstVali, in the list's order.
const QStringList &valit();

// The due date after `edellinen` by the interval: weeks by days; months and the year to the same
// day when it is 27 or less, else to the month's last day; `valiPaivaa` days with the day option.
// A list text that is none of the eight leaves the date as it is.
QDate seuraavaErapaiva(const QDate &edellinen, const Parametrit &p);
// The running text of instalment i of n for the due date.
QString juoksevaTeksti(const Parametrit &p, int i, int n, const QDate &erapaiva);

struct Era {
    QDate laskunPaiva, erapaiva;
    QString ekaTeksti, tokaTeksti;
    double summa = 0;
};
// The plan: the count is the whole part of "Erien lukumäärä" (0 or empty: no instalments). With the
// entry-screen rows the texts are the first two `ruudunNimikkeet`. A first due date or invoice date
// that is no date raises VbError 13.
QList<Era> suunnitelma(const Parametrit &p, const QStringList &ruudunNimikkeet);

// "~osamaks.tmp" of the private work folder, made anew with table Osamaksu holding the plan.
QString suunnitelmanTiedosto();
void kirjoitaSuunnitelma(const QList<Era> &erat);
// The plan as the table holds it now (the user may have edited it in the review grid).
QList<Era> lueSuunnitelma(platform::dao::Recordset &osamaksu);

}  // namespace Osamaksu
