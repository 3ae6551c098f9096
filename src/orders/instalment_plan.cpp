/*
 * Works out the dates, texts and amounts of an instalment plan and keeps the plan in a small work
 * database. lueParametrit reads the form's stored values, suunnitelma turns them into a list of
 * Era, and kirjoitaSuunnitelma and lueSuunnitelma carry that list to a table and back, so it can
 * be edited in between. The parameters remain texts until the plan is worked out, so a bad date is
 * raised there and not when the settings are read.
 */
#include "orders/instalment_plan.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/dates.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "foundation/number_text.h"
#include "documents/document/entry_settings.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"

#include <QFile>
#include <cmath>

namespace Osamaksu {

namespace {

const QString kParametritiedosto = QStringLiteral("maksuera.oma");

QString arvo(const char *ohjain)
{
    return LsLaskunSyotto::lomakkeenArvo(kParametritiedosto, QString::fromLatin1(ohjain));
}
bool valittu(const char *ohjain)
{
    return LsLaskunSyotto::lomakkeenValinta(kParametritiedosto, QString::fromLatin1(ohjain));
}

// Number 13 is Visual Basic's type mismatch, raised here so that a text that is no date stops the
// plan instead of giving invalid dates.
QDate paivamaara(const QString &teksti)
{
    const QDate d = VareZevYht2::pvmTekstista(teksti.trimmed());
    if (!d.isValid())
        throw platform::VbError(13, QStringLiteral("Tyyppiristiriita: \"") + teksti + QStringLiteral("\" ei ole päivämäärä"));
    return d;
}

QDate kuukaudenLoppu(const QDate &d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

}  // namespace

QString valintatiedosto()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + kParametritiedosto);
}

Parametrit lueParametrit()
{
    Parametrit p;
    p.eriaKpl = arvo("txtEriaKpl");
    p.eranSumma = arvo("txtEranSumma");
    p.ekaErapaiva = arvo("txtEkaErapaiva");
    p.valiPaivina = valittu("optValiPaivaa");
    p.vali = arvo("lstVali");
    p.valiPaivaa = arvo("txtValiPaivaa");
    // Read as the opposite of the other button, so the same-date choice holds when that one is not
    // set. tekstirivit below works the same way.
    p.lsPvmSama = !valittu("optLsPvmPaiviaEnnenEp");
    p.lsPvm = arvo("txtLsPvm");
    p.paiviaEnnen = arvo("txtLsPvmPaiviaEnnenEp");
    p.tekstirivit = !valittu("optTuoterivitLsIkkunasta");
    p.ekaTeksti = arvo("txtEkaTuoterivi");
    p.tokaTeksti = arvo("txtTokaTuoterivi");
    p.alvProsentti = arvo("txtAlvProsentti");
    const std::pair<const char *, Juokseva> juoksevat[] = {{"optKK", Juokseva::KkVvvv},
                                                            {"optKuukausi", Juokseva::KuukausiVuosi},
                                                            {"optEra", Juokseva::Era},
                                                            {"optEria", Juokseva::EraEria},
                                                            {"optEraEria", Juokseva::EraEriaKaikkiaan}};
    // There is no break: if several were set, the last in the list would win. If none is, the
    // value stays Ei.
    for (const auto &[ohjain, j] : juoksevat) {
        if (valittu(ohjain))
            p.juokseva = j;
    }
    p.kk = arvo("txtKK");
    return p;
}

const QStringList &valit()
{
    static const QStringList v{QStringLiteral("1 viikko"),    QStringLiteral("2 viikkoa"),   QStringLiteral("1 kuukausi"),
                               QStringLiteral("2 kuukautta"), QStringLiteral("3 kuukautta"), QStringLiteral("4 kuukautta"),
                               QStringLiteral("6 kuukautta"), QStringLiteral("1 vuosi")};
    return v;
}

QDate seuraavaErapaiva(const QDate &edellinen, const Parametrit &p)
{
    // The cast drops decimals, so an interval of 30.5 moves the date 30 days.
    if (p.valiPaivina)
        return edellinen.addDays(qint64(VareZevYht2::fe_yleisval(p.valiPaivaa)));
    const int i = int(valit().indexOf(p.vali.trimmed()));
    if (i < 0)
        return edellinen;
    // Index 0 gives 7 days and index 1 gives 14.
    if (i <= 1)
        return edellinen.addDays(7 * (i + 1));
    // Depends on the order and wording of valit(): indexes 2 to 6 begin with a one-digit month
    // count, as "3 kuukautta" gives 3. Index 7 is the year, whose leading 1 would otherwise be
    // taken for one month.
    const int kuukausia = i == 7 ? 12 : p.vali.trimmed().left(1).toInt();
    // Counting from the first of the month keeps addMonths from shortening the date; the day is
    // put back afterwards.
    const QDate siirretty = QDate(edellinen.year(), edellinen.month(), 1).addMonths(kuukausia);
    // Keeps month-end dates at month ends: 31 January 2025 goes to 28 February and then to 31
    // March. If 28 were carried over as a plain day, the plan would stay on the 28th from then on.
    if (edellinen.day() > 27)
        return kuukaudenLoppu(siirretty);
    return QDate(siirretty.year(), siirretty.month(), edellinen.day());
}

QString juoksevaTeksti(const Parametrit &p, int i, int n, const QDate &erapaiva)
{
    // Used by the two month cases only.
    const int kk = int(VareZevYht2::fe_yleisval(p.kk));
    switch (p.juokseva) {
    // For instalment 2 of 12 the first three cases give "erä 2 / 12", "2 / 12" and "2".
    case Juokseva::EraEriaKaikkiaan:
        return QStringLiteral("erä %1 / %2").arg(i).arg(n);
    case Juokseva::EraEria:
        return QStringLiteral("%1 / %2").arg(i).arg(n);
    case Juokseva::Era:
        return QString::number(i);
    case Juokseva::KuukausiVuosi:
        return VareZevVemu::fe_KuukausiJaVuosi(erapaiva, kk, 1);
    case Juokseva::KkVvvv:
        return VareZevVemu::fe_KuukausiJaVuosi(erapaiva, kk, 2);
    case Juokseva::Ei:
        break;
    }
    return {};
}

QList<Era> suunnitelma(const Parametrit &p, const QStringList &ruudunNimikkeet)
{
    // A count of 3.7 gives three instalments; anything below 1, or 10000 and above, gives none.
    const double kpl = VareZevYht2::fe_yleisval(p.eriaKpl);
    // The whole part of the count; the texts show the same count.
    const int n = kpl >= 1 && kpl < 10000 ? int(std::floor(kpl)) : 0;
    QList<Era> erat;
    // Returns before any date is parsed, so an empty count raises no error about the dates.
    if (n == 0)
        return erat;
    const double summa = VareZevYht2::fe_yleisval(p.eranSumma);
    QDate erapaiva = paivamaara(p.ekaErapaiva);
    // Parsed only when it is used, so a bad text in the unused field does not stop the plan.
    const QDate sama = p.lsPvmSama ? paivamaara(p.lsPvm) : QDate();
    const qint64 ennen = qint64(VareZevYht2::fe_yleisval(p.paiviaEnnen));
    for (int i = 1; i <= n; ++i) {
        // The first instalment keeps the given due date; each later one is counted from the one
        // before it, not from the first.
        if (i > 1)
            erapaiva = seuraavaErapaiva(erapaiva, p);
        Era e;
        e.erapaiva = erapaiva;
        // With 14 days, a due date of 15 April gives an invoice date of 1 April.
        e.laskunPaiva = p.lsPvmSama ? sama : erapaiva.addDays(-ennen);
        if (p.tekstirivit) {
            e.ekaTeksti = p.ekaTeksti;
            // trim removes the joining blank when there is no running text.
            e.tokaTeksti = (p.tokaTeksti + u' ' + juoksevaTeksti(p, i, n, erapaiva)).trimmed();
        } else {
            // value() gives an empty text when the screen has fewer than two rows.
            e.ekaTeksti = ruudunNimikkeet.value(0);
            e.tokaTeksti = ruudunNimikkeet.value(1);
        }
        // The amount is per instalment and is not divided: three instalments of 100 invoice 300 in
        // all.
        e.summa = summa;
        erat << e;
    }
    return erat;
}

QString suunnitelmanTiedosto()
{
    return VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("~osamaks.tmp");
}

void kirjoitaSuunnitelma(const QList<Era> &erat)
{
    const QString polku = suunnitelmanTiedosto();
    // The old file has to go before a new one is created. If it cannot be removed, the error stops
    // the work before an old plan could be mixed with the new one.
    if (QFile::exists(polku) && !QFile::remove(polku))
        throw platform::VbError(75, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi poistaa"));
    auto db = platform::dao::Database::createWorkFile(polku);
    // lueSuunnitelma finds these columns by name, while the INSERT below fills them by position,
    // so a change here touches both. The text width is the reason for left(255).
    db.Execute(QStringLiteral("CREATE TABLE Osamaksu ([Laskunpäivä] DATETIME, [Eräpäivä] DATETIME, [Ensimmäisen "
                              "tuoterivin teksti] TEXT (255), [Toisen tuoterivin teksti] TEXT (255), [Summa] DOUBLE)"));
    // One transaction for the whole plan; commit is reached only when every row has gone in.
    platform::dao::WriteTransaction tx(db);
    for (const Era &e : erat)
        db.Execute(QStringLiteral("INSERT INTO Osamaksu VALUES (?, ?, ?, ?, ?)"),
                   {e.laskunPaiva, e.erapaiva, e.ekaTeksti.left(255), e.tokaTeksti.left(255), e.summa});
    tx.commit();
}

QList<Era> lueSuunnitelma(platform::dao::Recordset &osamaksu)
{
    QList<Era> erat;
    // Both ends at once mean an empty recordset, on which MoveFirst is an error in DAO.
    if (osamaksu.Bof() && osamaksu.Eof())
        return erat;
    for (osamaksu.MoveFirst(); !osamaksu.Eof(); osamaksu.MoveNext()) {
        Era e;
        e.laskunPaiva = VareZevYht2::pvmArvosta(osamaksu.Fields["Laskunpäivä"].Value());
        e.erapaiva = VareZevYht2::pvmArvosta(osamaksu.Fields["Eräpäivä"].Value());
        e.ekaTeksti = VareZevYht2::arvonTeksti(osamaksu.Fields["Ensimmäisen tuoterivin teksti"].Value());
        e.tokaTeksti = VareZevYht2::arvonTeksti(osamaksu.Fields["Toisen tuoterivin teksti"].Value());
        e.summa = osamaksu.Fields["Summa"].Value().toDouble();
        erat << e;
    }
    return erat;
}

}  // namespace Osamaksu
