// The two booking proposals over the work table KTL and the ledger. Every look-up binds the
// reference and the amount.
#include "bank_files/ktl_proposal.h"

#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_options.h"
#include "bank_files/ktl_work_database.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "foundation/reference_numbers.h"
#include "documents/document/entry_rounding.h"
#include "company/ledger_globals.h"
#include "company/ledger_settings.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace RsKTL {

namespace {

using platform::dao::Database;
using platform::dao::dbOpenDynaset;
using RsTiedosto::RsPerustieto;

const QString kModuuli = QStringLiteral("RsKTL");
const QString kKylla = QStringLiteral("kyllä");
// A due date that is no date sorts as this one.
const QDate kEiErapaivaa(2030, 1, 1);

// An open ledger row of a payment's reference.
struct AvoinRivi {
    QVariant tunniste, tila, laskunnumero, kassaAlePvm, kassaMk, erapaiva, moneskoKarhu;
    Raha laskutettu, avoinna;
    QDate erapaivaPvm;  // invalid for a due date that is no date
    QDate jarjestys;    // the due date, or kEiErapaivaa
    qint64 paikka = 0;  // the row's place in the ledger's order (its row identity)
    QDate laskunPvm;    // the invoice's date; invalid when it is no date
};

// The open rows (Tila '1' or '2') whose reference is the payment's in national or RF form, by due
// date, rows of one due date in the ledger's order. `summa`: only rows open by that amount.
QList<AvoinRivi> avoimetRivit(Database &reskontra, const QString &viite, const Raha *summa = nullptr)
{
    QString sql = QStringLiteral(
        "SELECT Reskontratunniste, Tila, Laskunnumero, [Kassa-ale pvm], [Kassa-mk], Eräpäivä, [Laskutettu mk], "
        "[Avoinna mk], [Monesko karhu], rowid, [Laskun pvm] FROM Reskontra "
        "WHERE (Viitenumero = ? OR Viitenumero = ?) AND (Tila = '1' OR Tila = '2')");
    QVariantList arvot{SEPA::rf_FIviitteena(viite), SEPA::rf_RFviitteena(viite)};
    if (summa) {
        // The stored amount is a binary fraction: the cents are compared below.
        sql += QStringLiteral(" AND [Avoinna mk] > ? AND [Avoinna mk] < ?");
        arvot << summa->luku() - 0.005 << summa->luku() + 0.005;
    }
    // Ordered below: a reference has few rows, which SQLite would sort in a temporary tree.
    QList<AvoinRivi> rivit;
    for (const QVariantList &arvo : reskontra.ReadRows(sql, arvot)) {
        // The fields in the order the query names them.
        AvoinRivi r{arvo[0], arvo[1], arvo[2], arvo[3], arvo[4], arvo[5], arvo[8], Raha::arvosta(arvo[6]),
                    Raha::arvosta(arvo[7]), {}, {}, 0, {}};
        if (summa && r.avoinna != *summa)
            continue;
        r.erapaivaPvm = VareZevYht2::pvmTekstista(r.erapaiva.toString());
        r.jarjestys = r.erapaivaPvm.isValid() ? r.erapaivaPvm : kEiErapaivaa;
        r.paikka = arvo[9].toLongLong();
        r.laskunPvm = VareZevYht2::pvmTekstista(arvo[10].toString());
        rivit << r;
    }
    std::sort(rivit.begin(), rivit.end(), [](const AvoinRivi &a, const AvoinRivi &b) {
        return a.jarjestys != b.jarjestys ? a.jarjestys < b.jarjestys : a.paikka < b.paikka;
    });
    return rivit;
}

// A number of the ledger kept in a text field of KTL: its shortest text with a decimal comma.
QVariant tekstina(const QVariant &luku)
{
    if (!luku.isValid() || luku.isNull())
        return luku;
    return QString::number(luku.toDouble(), 'g', 15).replace(u'.', u',');
}

// The fields of KTL that the proposal writes: the ledger row's data and the split.
const QStringList kEhdotuksenKentat = {
    QStringLiteral("Reskontratunniste"), QStringLiteral("Tila"),           QStringLiteral("Laskunnumero"),
    QStringLiteral("Kassa-ale pvm"),     QStringLiteral("Kassa-mk"),       QStringLiteral("Eräpäivä"),
    QStringLiteral("Monesko karhu"),     QStringLiteral("Avoinna mk"),     QStringLiteral("Suoritusta mk"),
    QStringLiteral("Kassa-aleksi mk"),   QStringLiteral("Ylikoroksi mk"),  QStringLiteral("Perintäkuluksi mk"),
    QStringLiteral("Ensuksi mk"),        QStringLiteral("Avoimeksi mk")};

QString ehdotuksenKirjoitus()
{
    QStringList asetukset;
    for (const QString &k : kEhdotuksenKentat)
        asetukset << u'[' + k + QStringLiteral("] = ?");
    return QStringLiteral("UPDATE KTL SET ") + asetukset.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?");
}

// Their values for one payment, and the payment's row last.
QVariantList ehdotuksenArvot(const AvoinRivi &r, Raha avoinna, const Jako &j, const QVariant &rivi)
{
    return {r.tunniste,           r.tila,          r.laskunnumero,        r.kassaAlePvm,       tekstina(r.kassaMk),
            r.erapaiva,           r.moneskoKarhu,  avoinna.luku(),        j.suoritusta.luku(), j.kassaAleksi.luku(),
            j.ylikoroksi.luku(), j.perintakuluksi.luku(), j.ensuksi.luku(), j.avoimeksi.luku(), rivi};
}

JakoLasku jakoLasku(const AvoinRivi &r, Raha avoinna)
{
    JakoLasku l;
    l.avoinna = avoinna;
    l.laskutettu = r.laskutettu;
    l.erapaiva = r.erapaivaPvm;
    l.kassaAle = !r.kassaAlePvm.toString().trimmed().isEmpty();
    l.kassaAlePvm = VareZevYht2::pvmTekstista(r.kassaAlePvm.toString());
    l.kassaMk = Raha::arvosta(r.kassaMk);
    return l;
}

// A payment dated before its invoice cannot be booked on it (the ledger refuses such a payment):
// the proposal leaves it without a target and says why.
bool ennenLaskua(const QDate &maksettu, const AvoinRivi &r)
{
    return maksettu.isValid() && r.laskunPvm.isValid() && maksettu < r.laskunPvm;
}

QString ennenLaskuaSyy(const QDate &maksettu, const AvoinRivi &r)
{
    return QStringLiteral("Suorituspäivä ") + VareZevYht2::pvmTekstina(maksettu) + QStringLiteral(" on ennen laskun ") +
           r.laskunnumero.toString() + QStringLiteral(" päivää ") + VareZevYht2::pvmTekstina(r.laskunPvm) +
           QStringLiteral("; ei kirjata.");
}

const QString kHuomautuksenKirjoitus = QStringLiteral("UPDATE KTL SET Huomautus = ? WHERE rowid = ?");

int paivia(const QString &avain)
{
    return int(std::lround(LsGlobaalit::yleisVal(RsPerustieto(avain))));
}

// Both databases for one proposal: the ledger in one read transaction, the work table in one write
// transaction (a failure leaves it as it was).
template <typename F>
bool ehdotus(int numero, const QString &rutiini, F &&tee)
{
    return VareZevYht2::trap({numero, kModuuli, rutiini}, {}, false, [&] {
        auto db = Database::openWorkFile(gKTLapuDB);
        auto reskontra = Database::open(RsYleiset::gReskontranTietokanta);
        reskontra.BeginTrans();
        platform::dao::WriteTransaction tx(db);
        tee(db, reskontra);
        tx.commit();
        reskontra.Rollback();
        db.Close();
        reskontra.Close();
        return true;
    });
}

}  // namespace

KTLvalinnat lueKTLvalinnat()
{
    KTLvalinnat v;
    v.maksupaivana = RsPerustieto(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ")) == kKylla;
    v.asnoOnViiteno = ktlpapValinta(QStringLiteral("chkAsnoOnViiteno"));
    v.ylimenevaYlikoroksi = ktlpapValinta(QStringLiteral("chkYlimenevaYlikoroksi"));
    return v;
}

JakoAsetukset lueJakoAsetukset(const KTLvalinnat &valinnat)
{
    JakoAsetukset a;
    a.markka = QmvAloitus::gRahayksikko == QLatin1String("mk");
    a.rajaEuro = VareZevYht2::fe_yleisval(RsPerustieto(QStringLiteral("RAJAEURO")));
    a.rajaPros = VareZevYht2::fe_yleisval(RsPerustieto(QStringLiteral("RAJAPROS")));
    a.erapaivaToleranssi = paivia(QStringLiteral("ERÄPÄIVÄTOLERANSSI"));
    a.kassapaivaToleranssi = paivia(QStringLiteral("KASSAPÄIVÄTOLERANSSI"));
    a.korkoPeritaan = RsPerustieto(QStringLiteral("KORKOPERITÄÄN")) == kKylla;
    a.korkoprosentti = LsGlobaalit::yleisVal(RsPerustieto(QStringLiteral("KORKOPROSENTTI")));
    if (VareZevYht2::fe_yleisval(RsPerustieto(QStringLiteral("chkKoroksiSilti"))) == 1)
        a.pieniYlimaksu = VareZevYht2::fe_yleisval(RsPerustieto(QStringLiteral("txtKoroksiJosMax")));
    a.perintakulut = LsGlobaalit::yleisVal(RsPerustieto(QStringLiteral("PERINTÄKULUT")));
    a.ylimenevaYlikoroksi = valinnat.ylimenevaYlikoroksi;
    return a;
}

bool PaivitaKTLapu(const KTLvalinnat &valinnat)
{
    const JakoAsetukset asetukset = lueJakoAsetukset(valinnat);
    return ehdotus(366, QStringLiteral("PaivitaKTLapu"), [&](Database &db, Database &reskontra) {
        // What the earlier payments of a reference left open, by the reference's national form.
        QHash<QString, Raha> jatetty;
        QList<QVariantList> kirjoitukset, huomautukset;
        // Every payment gets its proposal: the whole table is read, in its stored order.
        // Of the two days only the one that is the payment's day is read.
        const QList<QVariantList> maksut = db.ReadRows(
            QStringLiteral("SELECT rowid AS Rivi, Viitenumero, Markkaa, ") +
            (valinnat.maksupaivana ? QStringLiteral("Maksupäivä") : QStringLiteral("Kirjauspäivä")) +
            QStringLiteral(" FROM KTL ORDER BY rowid"));
        enum { Rivinumero, Viitenumero, Markkaa, Paiva };  // the fields as the query names them
        kirjoitukset.reserve(maksut.size());
        jatetty.reserve(maksut.size());
        for (const QVariantList &maksu : maksut) {
            const QString viite = maksu.at(Viitenumero).toString();
            const QList<AvoinRivi> rivit = avoimetRivit(reskontra, viite);
            if (rivit.isEmpty())
                continue;
            const AvoinRivi &rivi = rivit.first();
            const QDate maksettu = VareZevYht2::pvmArvosta(maksu.at(Paiva));
            if (ennenLaskua(maksettu, rivi)) {
                huomautukset << QVariantList{ennenLaskuaSyy(maksettu, rivi), maksu.at(Rivinumero)};
                continue;
            }
            const QString avain = SEPA::rf_FIviitteena(viite);
            const auto aiempi = jatetty.constFind(avain);
            const Raha avoinna = aiempi != jatetty.cend() ? *aiempi : rivi.avoinna;
            const Jako jako = jaaSuoritus(Raha::arvosta(maksu.at(Markkaa)), jakoLasku(rivi, avoinna),
                                          maksettu, asetukset);
            kirjoitukset << ehdotuksenArvot(rivi, avoinna, jako, maksu.at(Rivinumero));
            jatetty.insert(avain, jako.avoimeksi);
        }
        db.ExecuteEach(ehdotuksenKirjoitus(), kirjoitukset);
        db.ExecuteEach(kHuomautuksenKirjoitus, huomautukset);
    });
}

bool PaivitaKTLapuAsiakaskohtainenViitenumero(const KTLvalinnat &valinnat)
{
    return ehdotus(367, QStringLiteral("PaivitaKTLapuAsiakaskohtainenViitenumero"), [&](Database &db, Database &reskontra) {
        QSet<QString> varatut;
        auto ktl = db.OpenRecordset(QStringLiteral("KTL"), dbOpenDynaset);
        auto loytymattomat = db.OpenRecordset(QStringLiteral("Löytymättömät"), dbOpenDynaset);
        for (; !ktl.Eof(); ktl.MoveNext()) {
            const Raha maksettu = Raha::arvosta(ktl.Fields["Markkaa"].Value());
            const QList<AvoinRivi> rivit = avoimetRivit(reskontra, ktl.Fields["Viitenumero"].Value().toString(), &maksettu);
            const QDate paiva = VareZevYht2::pvmArvosta(
                ktl.Fields[valinnat.maksupaivana ? QStringLiteral("Maksupäivä") : QStringLiteral("Kirjauspäivä")].Value());
            const auto vapaa = std::find_if(rivit.cbegin(), rivit.cend(), [&](const AvoinRivi &r) {
                return !varatut.contains(r.tunniste.toString()) && !ennenLaskua(paiva, r);
            });
            if (vapaa == rivit.cend()) {
                const auto myohempi = std::find_if(rivit.cbegin(), rivit.cend(), [&](const AvoinRivi &r) {
                    return !varatut.contains(r.tunniste.toString());
                });
                if (myohempi != rivit.cend()) {
                    ktl.Edit();
                    ktl.Fields["Huomautus"] = ennenLaskuaSyy(paiva, *myohempi);
                    ktl.Update();
                }
                siirraRivi(ktl, loytymattomat);
                continue;
            }
            varatut.insert(vapaa->tunniste.toString());
            Jako jako;
            jako.suoritusta = maksettu;
            ktl.Edit();
            const QVariantList arvot = ehdotuksenArvot(*vapaa, vapaa->avoinna, jako, QVariant());
            for (int i = 0; i < kEhdotuksenKentat.size(); ++i)
                ktl.Fields[kEhdotuksenKentat.at(i)] = arvot.at(i);
            ktl.Update();
        }
        ktl.Close();
        loytymattomat.Close();
    });
}

bool KTLkirjausehdotus(const KTLvalinnat &valinnat)
{
    return valinnat.asnoOnViiteno ? PaivitaKTLapuAsiakaskohtainenViitenumero(valinnat) : PaivitaKTLapu(valinnat);
}

}  // namespace RsKTL
