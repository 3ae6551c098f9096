#include "ledger/ledger_open_at_date.h"

#include "foundation/dates.h"
#include "foundation/money.h"
#include "documents/ledger_rows/ledger_amounts.h"
#include "ledger/ledger_views.h"
#include "platform/core/VbError.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <optional>

namespace RsNayta {

using platform::dao::Database;
using VareZevYht2::Raha;

const QStringList kAvoimetPerPvmSarakkeet = {
    QStringLiteral("zTila TEXT (255)"),           QStringLiteral("zLaskuntunniste TEXT (255)"),
    QStringLiteral("zReskontratunniste TEXT (255)"), QStringLiteral("[zAsiakkaan nimi] TEXT (255)"),
    QStringLiteral("zAsiakasnumero TEXT (255)"),  QStringLiteral("zLaskunnumero TEXT (255)"),
    QStringLiteral("[zLaskun pvm] TEXT (255)"),   QStringLiteral("zEräpäivä TEXT (255)"),
    QStringLiteral("[zLaskutettu mk] DOUBLE"),    QStringLiteral("[zAvoinna mk] DOUBLE"),
    QStringLiteral("zMaksupäivä TEXT (255)"),     QStringLiteral("[zMaksu mk] DOUBLE"),
    QStringLiteral("[zKassaAle mk] DOUBLE"),      QStringLiteral("[zVapaa teksti] TEXT (255)")};

// The helpers of this view, in a namespace of their own (the unity build merges files).
namespace perPvm {
namespace {

const QString kTaulu = QStringLiteral("Avoimet-per-pvm");
const QString kTyotaulu = QStringLiteral("AvPerPvm");

// The columns of a row as read, in the order of kAvoimetPerPvmSarakkeet.
enum Sarake { Tila, Laskuntunniste, Reskontratunniste, Asiakasnumero = 4, LaskunPvm = 6, Laskutettu = 8, Avoinna, Maksupaiva, Maksu, KassaAle, VapaaTeksti };
using Rivi = QVariantList;

QString teksti(const Rivi &r, Sarake s) { return r.at(s).toString(); }

// All rows of an invoice share its id; an advance ("0") stands alone under its own row id.
QString avain(const Rivi &r)
{
    const QString lasku = teksti(r, Laskuntunniste);
    return lasku == QLatin1String("0") ? u'R' + teksti(r, Reskontratunniste) : u'L' + lasku;
}

// The leading whole number of an id, as the walk orders by it (0 when none).
qint64 alkuluku(const QString &t)
{
    qint64 n = 0;
    for (const QChar c : t.trimmed()) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

bool tyhja(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A payment date that is set: its date, or a type mismatch naming the row.
QDate maksupaiva(const Rivi &r)
{
    const QDate d = VareZevYht2::pvmTekstista(teksti(r, Maksupaiva));
    if (!d.isValid())
        throw platform::VbError(platform::err::TypeMismatch,
                                QStringLiteral("Maksupäivä \"%1\" ei ole päivämäärä (reskontratunniste %2).")
                                    .arg(teksti(r, Maksupaiva), teksti(r, Reskontratunniste)));
    return d;
}

bool nollaAvoinna(const Rivi &r) { return !r.at(Avoinna).isNull() && Raha::arvosta(r.at(Avoinna)).onNolla(); }

QString sarakenimet()
{
    return sarakkeidenNimet(kAvoimetPerPvmSarakkeet).join(QStringLiteral(", "));
}

QList<Rivi> lueRivit(Database &kanta)
{
    auto rs = kanta.OpenRecordset(QStringLiteral("SELECT %1 FROM [%2]").arg(sarakenimet(), kTaulu),
                                  platform::dao::dbOpenSnapshot);
    QList<Rivi> rivit;
    for (; !rs.Eof(); rs.MoveNext()) {
        Rivi r;
        for (int i = 0; i < kAvoimetPerPvmSarakkeet.size(); ++i)
            r << rs.Fields[i].Value();
        rivit << r;
    }
    return rivit;
}

void kirjoitaRivit(Database &kanta, const QString &taulu, const QList<Rivi> &rivit)
{
    QStringList merkit;
    for (int i = 0; i < kAvoimetPerPvmSarakkeet.size(); ++i)
        merkit << QStringLiteral("?");
    kanta.BeginTrans();
    kanta.ExecuteEach(
        QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(taulu, sarakenimet(), merkit.join(QStringLiteral(", "))),
        rivit);
    kanta.CommitTrans();
}

// The rows whose key is among `avaimet` (or, without `pidetaan`, is not), in stored order.
QList<Rivi> avaimittain(const QList<Rivi> &rivit, const QSet<QString> &avaimet, bool pidetaan)
{
    QList<Rivi> tulos;
    for (const Rivi &r : rivit)
        if (avaimet.contains(avain(r)) == pidetaan)
            tulos << r;
    return tulos;
}

// An advance row with a payment date, at the date. Using an advance closes its row (8) on the day of
// the use, keeping what was left on it, and writes that rest on a new open row (7) that carries the
// same payment date: so a used row stands only before that day, and the rest only from it on.
// Otherwise a partly used advance would count twice, or not at all before its use.
//
// Used again, the rest's row closes in turn and leaves its own rest: the rows of one customer,
// received day and text, in the order of their ids, are such a chain. A used row stands from the
// use before it in its chain (from the start for the first), at what that use left (the created
// sum for the first); a row used up ends its chain.
struct KaytettyEnnakko {
    std::optional<QDate> alkaen;
    Raha arvo;
};
using Ennakkoketjut = QHash<QString, KaytettyEnnakko>;  // by the used row's Reskontratunniste

Ennakkoketjut ennakkoketjut(const QList<Rivi> &rivit)
{
    QHash<QString, QList<int>> ketjut;
    for (int i = 0; i < rivit.size(); ++i) {
        const Rivi &r = rivit.at(i);
        if (teksti(r, Laskuntunniste) == QLatin1String("0") && teksti(r, Tila) == QLatin1String("8") &&
            !tyhja(r.at(Maksupaiva)))
            ketjut[QStringList{r.at(Asiakasnumero).toString(), r.at(LaskunPvm).toString(), teksti(r, VapaaTeksti)}.join(
                QChar(0x1f))] << i;
    }
    Ennakkoketjut tulos;
    for (QList<int> &ketju : ketjut) {
        std::stable_sort(ketju.begin(), ketju.end(), [&](int a, int b) {
            return alkuluku(teksti(rivit.at(a), Reskontratunniste)) < alkuluku(teksti(rivit.at(b), Reskontratunniste));
        });
        std::optional<QDate> edellinen;
        std::optional<Raha> jaljella;
        for (int i : ketju) {
            const Rivi &r = rivit.at(i);
            if (!jaljella || jaljella->onNolla()) {
                edellinen.reset();
                jaljella = RsYleiset::ennakonSumma(teksti(r, VapaaTeksti));
            }
            tulos.insert(teksti(r, Reskontratunniste), {edellinen, *jaljella});
            edellinen = maksupaiva(r);
            jaljella = Raha::arvosta(r.at(Avoinna));
        }
    }
    return tulos;
}

enum class EnnakkoPaivana { EiEnnakko, Mukana, Pois };
EnnakkoPaivana ennakkoPaivana(const Rivi &r, const QDate &paiva, const Ennakkoketjut &ketjut)
{
    if (teksti(r, Laskuntunniste) != QLatin1String("0") || tyhja(r.at(Maksupaiva)))
        return EnnakkoPaivana::EiEnnakko;
    const QString tila = teksti(r, Tila);
    if (tila == QLatin1String("8")) {
        const std::optional<QDate> alkaen = ketjut.value(teksti(r, Reskontratunniste)).alkaen;
        return maksupaiva(r) > paiva && (!alkaen || *alkaen <= paiva) ? EnnakkoPaivana::Mukana : EnnakkoPaivana::Pois;
    }
    if (tila == QLatin1String("7"))
        return maksupaiva(r) > paiva ? EnnakkoPaivana::Pois : EnnakkoPaivana::Mukana;
    return EnnakkoPaivana::EiEnnakko;
}

// The old method: the invoices with a row that has nothing open and was paid by the date go, and
// the advances not standing at the date.
QList<Rivi> vanhaTapa(const QList<Rivi> &rivit, const QDate &paiva, const Ennakkoketjut &ketjut)
{
    QSet<QString> maksetut;
    for (const Rivi &r : rivit) {
        const EnnakkoPaivana ennakko = ennakkoPaivana(r, paiva, ketjut);
        if (ennakko == EnnakkoPaivana::Pois)
            maksetut << avain(r);
        else if (ennakko == EnnakkoPaivana::EiEnnakko && nollaAvoinna(r) && !r.at(Maksupaiva).isNull() &&
                 maksupaiva(r) <= paiva)
            maksetut << avain(r);
    }
    return avaimittain(rivit, maksetut, false);
}

// The new method: only the invoices open now, and those paid in full after the date, are copied
// through the work table of the second file, which then makes the view table again.
QList<Rivi> uusiTapa(Database &kanta, const QList<Rivi> &rivit, const QDate &paiva, const QString &tyotiedosto2,
                     const Ennakkoketjut &ketjut)
{
    QSet<QString> mukaan;
    for (const Rivi &r : rivit) {
        if (const EnnakkoPaivana ennakko = ennakkoPaivana(r, paiva, ketjut); ennakko != EnnakkoPaivana::EiEnnakko) {
            if (ennakko == EnnakkoPaivana::Mukana)
                mukaan << avain(r);
            continue;
        }
        const QString tila = teksti(r, Tila);
        if (tila == QLatin1String("1") || tila == QLatin1String("2") || tila == QLatin1String("7"))
            mukaan << avain(r);
        else if (nollaAvoinna(r) && !tyhja(r.at(Maksupaiva)) && maksupaiva(r) > paiva)
            mukaan << avain(r);
    }
    const QList<Rivi> valitut = avaimittain(rivit, mukaan, true);
    {
        Database tyo = luoNakymakanta(tyotiedosto2, kTyotaulu, kAvoimetPerPvmSarakkeet);
        kirjoitaRivit(tyo, kTyotaulu, valitut);
    }
    kanta.Execute(QStringLiteral("DROP TABLE [%1]").arg(kTaulu));
    kanta.Execute(QStringLiteral("SELECT * INTO [%1] FROM [%2]").arg(kTaulu, kTyotaulu) +
                  platform::dao::inClause(tyotiedosto2));
    return valitut;
}

// One row per key, its open amount at the date. The keys are walked in the order of their ids'
// numbers; the first row of a key in that order decides, the row with the highest row id stays.
QList<Rivi> yksiRiviLaskulle(const QList<Rivi> &rivit, const QDate &paiva, const Ennakkoketjut &ketjut,
                             const PerPvmKohta &kohta)
{
    QList<int> jarjestys(rivit.size());
    std::iota(jarjestys.begin(), jarjestys.end(), 0);
    std::stable_sort(jarjestys.begin(), jarjestys.end(), [&](int a, int b) {
        const auto arvo = [&](int i) {
            return std::pair(alkuluku(teksti(rivit.at(i), Laskuntunniste)), alkuluku(teksti(rivit.at(i), Reskontratunniste)));
        };
        return arvo(a) < arvo(b);
    });
    QHash<QString, QList<int>> avaimen;
    QStringList avaimet;
    for (int i : jarjestys) {
        const QString a = avain(rivit.at(i));
        if (!avaimen.contains(a))
            avaimet << a;
        avaimen[a] << i;
    }

    QList<Rivi> tulos = rivit;
    QList<bool> poistettu(rivit.size(), false);
    QString summa;
    for (const QString &a : avaimet) {
        const QList<int> &omat = avaimen[a];
        const Rivi &ensimmainen = rivit.at(omat.first());
        if (tyhja(ensimmainen.at(Maksupaiva)))
            continue;
        if (kohta)
            kohta(QStringLiteral("deb = 8; ") + summa);
        std::optional<Raha> maksettu;
        for (int i : omat) {
            const Rivi &r = rivit.at(i);
            if (tyhja(r.at(Maksupaiva)) || maksupaiva(r) > paiva)
                continue;
            maksettu = maksettu.value_or(Raha()) + Raha::arvosta(r.at(Maksu)) + Raha::arvosta(r.at(KassaAle));
        }
        summa = maksettu ? maksettu->teksti() : QString();
        int jaa = omat.first();
        for (int i : omat)
            if (alkuluku(teksti(rivit.at(i), Reskontratunniste)) >= alkuluku(teksti(rivit.at(jaa), Reskontratunniste)))
                jaa = i;
        for (int i : omat)
            poistettu[i] = i != jaa;
        Rivi &r = tulos[jaa];
        const bool lasku = teksti(r, Laskuntunniste) != QLatin1String("0");
        if (!maksettu) {
            const QString tila = teksti(ensimmainen, Tila);
            if (tila == QLatin1String("8")) {
                const auto k = ketjut.constFind(teksti(r, Reskontratunniste));
                r[Avoinna] = (k != ketjut.cend() ? k->arvo : RsYleiset::ennakonSumma(teksti(r, VapaaTeksti))).luku();
            } else if (tila != QLatin1String("7") && lasku) {
                if (kohta)
                    kohta(QStringLiteral("zlstunn = ") + teksti(r, Laskuntunniste));
                r[Avoinna] = r.at(Laskutettu).isNull() ? QVariant() : QVariant(Raha::arvosta(r.at(Laskutettu)).luku());
            }
        } else if (lasku) {
            if (kohta)
                kohta(QStringLiteral("deb = 11; ") + summa);
            r[Avoinna] = r.at(Laskutettu).isNull() ? QVariant()
                                                   : QVariant((Raha::arvosta(r.at(Laskutettu)) - *maksettu).luku());
        }
    }
    QList<Rivi> jaljelle;
    for (int i = 0; i < tulos.size(); ++i)
        if (!poistettu.at(i))
            jaljelle << tulos.at(i);
    return jaljelle;
}

}  // namespace
}  // namespace perPvm

void taytaAvoimetPerPvm(Database &kanta, const QString &reskontra, const QString &tyotiedosto2,
                        const AvoimetPerPvmRajaus &rajaus, const PerPvmKohta &kohta)
{
    const auto vaihe = [&](int n) {
        if (kohta)
            kohta(QStringLiteral("deb = %1; ").arg(n));
    };
    if (!rajaus.paiva.isValid())
        throw platform::VbError(platform::err::TypeMismatch, QStringLiteral("Päivä ei ole päivämäärä."));
    const auto pvm = [](const QDate &d) { return d.toString(QStringLiteral("d.M.yyyy")); };

    vaihe(3);
    kanta.Execute(QStringLiteral("INSERT INTO [%1] (%2) SELECT Tila, Laskuntunniste, Reskontratunniste, [Asiakkaan nimi], "
                                 "Asiakasnumero, Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], [Avoinna mk], "
                                 "[Viimeisin suorituspäivä], [Suoritusta mk], [Kassa-alea mk], [Vapaa teksti] FROM Reskontra%3 "
                                 "WHERE Tila IN ('8', '7', '4', '3', '2', '1')")
                      .arg(perPvm::kTaulu, perPvm::sarakenimet(), platform::dao::inClause(reskontra)));
    vaihe(400);
    kanta.Execute(QStringLiteral("DELETE FROM [%1] WHERE Trim('' & [zLaskun pvm]) = ''").arg(perPvm::kTaulu));
    vaihe(401);
    kanta.Execute(QStringLiteral("DELETE FROM [%1] WHERE CDate([zLaskun pvm]) > CDate(?)").arg(perPvm::kTaulu), {pvm(rajaus.paiva)});
    if (rajaus.laskutettuAlkaen.isValid()) {
        vaihe(402);
        kanta.Execute(QStringLiteral("DELETE FROM [%1] WHERE CDate([zLaskun pvm]) < CDate(?)").arg(perPvm::kTaulu),
                      {pvm(rajaus.laskutettuAlkaen)});
    }
    if (rajaus.laskutettuAsti.isValid()) {
        vaihe(403);
        kanta.Execute(QStringLiteral("DELETE FROM [%1] WHERE CDate([zLaskun pvm]) > CDate(?)").arg(perPvm::kTaulu),
                      {pvm(rajaus.laskutettuAsti)});
    }
    if (!rajaus.asiakas.isEmpty()) {
        vaihe(5);
        kanta.Execute(QStringLiteral("DELETE FROM [%1] WHERE Nz(zAsiakasnumero, '') <> ?").arg(perPvm::kTaulu), {rajaus.asiakas});
    }

    vaihe(6);
    QList<QVariantList> rivit = perPvm::lueRivit(kanta);
    const perPvm::Ennakkoketjut ketjut = perPvm::ennakkoketjut(rivit);
    rivit = rajaus.uusiTapa ? perPvm::uusiTapa(kanta, rivit, rajaus.paiva, tyotiedosto2, ketjut)
                            : perPvm::vanhaTapa(rivit, rajaus.paiva, ketjut);
    vaihe(7);
    rivit = perPvm::yksiRiviLaskulle(rivit, rajaus.paiva, ketjut, kohta);
    if (rajaus.poisNollat)
        rivit.removeIf(perPvm::nollaAvoinna);
    vaihe(13);
    kanta.Execute(QStringLiteral("DELETE FROM [%1]").arg(perPvm::kTaulu));
    perPvm::kirjoitaRivit(kanta, perPvm::kTaulu, rivit);
}

}  // namespace RsNayta
