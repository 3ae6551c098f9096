#include "documents/saving/number_checks.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "documents/screen/entry_document.h"
#include "documents/document/entry_rounding.h"
#include "documents/screen/entry_screen.h"
#include "documents/saving/free_numbers.h"
#include "documents/saving/save_connection.h"
#include "documents/saving/stored_numbers.h"
#include "documents/saving/document_numbers.h"
#include "company/ledger_globals.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/casepaths.h"

#include <QSet>
#include <cmath>
#include <optional>

namespace LsLaskunSyotto {

using LsGlobaalit::UserDataOts1;
using LsGlobaalit::UserDataSummat;
using platform::dao::Database;
using platform::dao::dbOpenSnapshot;

namespace {

const QString kModuuli = QStringLiteral("frmLasku");

QString lukuTekstina(double x)
{
    return x == double(qint64(x)) ? QString::number(qint64(x)) : QString::number(x, 'g', 15);
}

// Every number of the series above `suurinTallennettu` and below `numero` is held by a save in
// progress of another workstation or process (a marker a crash left behind is removed on the way
// and holds nothing): the gap is theirs, about to be filled.
bool valiKeskenTallennuksissa(double suurinTallennettu, double numero, bool kuitti)
{
    QSet<qint64> pidetyt;
    for (const QString &merkitty : tallennusmerkkienNumerot()) {
        const std::optional<qint64> arvo = LsTiedosto::asiakirjanumeronArvo(merkitty);
        if (arvo && merkitty.endsWith(u'K') == kuitti && double(*arvo) > suurinTallennettu && double(*arvo) < numero)
            pidetyt.insert(*arvo);
    }
    return double(pidetyt.size()) >= numero - std::floor(suurinTallennettu) - 1;
}

// Sum of a field over the rows on screen.
double rivienSumma(const char *kentta)
{
    Laskuruutu *ruutu = laskuruutu();
    if (!ruutu || !ruutu->tuoterivit().isOpen())
        return 0;
    platform::dao::Recordset rs = ruutu->tuoterivit().Clone();
    if (rs.RecordCount() == 0)
        return 0;
    const platform::dao::FieldRef arvo = rs.Fields[kentta];  // the value of the current row
    double s = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        s += VareZevYhteinen::fe_NumeroArvo(arvo.Value());
    return s;
}

// Moves the counters of a customer by (q, a); nothing when the customer is not in the register.
void siirraLaskureita(Database &db, const QString &kortisto, const QString &asno, double q, double a)
{
    const QString in = platform::dao::inClause(kortisto);
    // The first row of the number is the customer's (the register has no index: the look-up stops
    // there, and the row is written back by its row id without a second search).
    auto rs = db.OpenRecordset(QStringLiteral("SELECT rowid, [Ostanut kpl], [Ostanut mk] FROM Asiakkaat") + in +
                                   QStringLiteral(" WHERE Numero = ?"),
                               dbOpenSnapshot, {asno});
    if (rs.Eof())
        return;
    const QVariant rivi = rs.Fields[0].Value();
    const double kpl = VareZevYhteinen::fe_NumeroArvo(rs.Fields[1].Value());
    const double mk = VareZevYhteinen::fe_NumeroArvo(rs.Fields[2].Value());
    rs.Close();
    db.Execute(QStringLiteral("UPDATE Asiakkaat") + in +
                   QStringLiteral(" SET [Ostanut kpl] = ?, [Ostanut mk] = ? WHERE rowid = ?"),
               {VareZevYhteinen::fe_LiukulukuYhteenlasku(kpl, q), KaksDes(mk + a), rivi});
}

}  // namespace

bool LaskunnumeroJoKaytossa(bool silmukassa, bool kerailylaskutus, const QString &keskenTsto)
{
    if (kerailylaskutus)
        return false;
    const QString n = UserDataOts1.arvo(0);
    auto db = tallennuksenLukuyhteys(QmvAloitus::gLaskutustietokanta);
    if (numeroKannassa(db, n))
        return true;
    return !silmukassa && tallennusmerkkienNumerot(keskenTsto).contains(n);
}

std::optional<QString> hypattyaEdeltava(bool silmukassa, bool kerailylaskutus)
{
    if (silmukassa || kerailylaskutus)
        return std::nullopt;
    const QString n = UserDataOts1.arvo(0);
    const bool kuitti = n.endsWith(u'K');
    if (!LsTiedosto::asiakirjanumeronArvo(n))
        return std::nullopt;  // no number of the series: no gap to tell
    const double arvo = LsGlobaalit::Val(n);
    const QString odotettu = lukuTekstina(arvo - 1) + (kuitti ? QStringLiteral("K") : QString());
    QString loydetty = odotettu;
    auto db = tallennuksenLukuyhteys(QmvAloitus::gLaskutustietokanta);
    // The largest number of the series below this one, from the index on the number's value (the
    // other series' numbers above it passed over), and the first stored number of that value (the
    // index keeps the rows of one value in the order they were stored): one question, one read of
    // the file.
    const QString sarja = QStringLiteral(" FROM Laskuotsikot WHERE Right([Laskunnumero],1) ") +
                          (kuitti ? QStringLiteral("= 'K'") : QStringLiteral("<> 'K'"));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskunnumero") + sarja +
                                   QStringLiteral(" AND Val([Laskunnumero]) = (SELECT Max(Val([Laskunnumero]))") + sarja +
                                   QStringLiteral(" AND Val([Laskunnumero]) < ?)"),
                               dbOpenSnapshot, {arvo});
    if (!rs.Eof())
        loydetty = rs.Fields[0].Value().toString();
    rs.Close();
    if (loydetty == odotettu || valiKeskenTallennuksissa(LsGlobaalit::Val(loydetty), arvo, kuitti))
        return std::nullopt;
    return loydetty;
}

bool hyppyKielletty(const QString &edeltava)
{
    const QString n = UserDataOts1.arvo(0);
    const QString teksti =
        n.endsWith(u'K')
            ? QStringLiteral("Välistä on jäänyt kuitinnnumeroita käyttämättä.\nSuurin aiemmin käytetty kuitinnumero on ") +
                  edeltava + QStringLiteral("\nTallennetaanko silti kuitinnumerolla ") + n + QStringLiteral(" ?")
            : QStringLiteral("Välistä on jäänyt laskunnumeroita käyttämättä.\nSuurin aiemmin käytetty laskunnumero on ") +
                  edeltava + QStringLiteral("\nTallennetaanko silti laskunnumerolla ") + n + QStringLiteral(" ?");
    platform::forms::setMousePointer(platform::forms::vbDefault);
    const int vastaus =
        platform::forms::MsgBox(teksti, platform::forms::vbYesNo + platform::forms::vbDefaultButton2);
    if (vastaus != platform::forms::vbYes)
        return true;
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    return false;
}

bool LaskunnumeroHypannyt(bool silmukassa, bool kerailylaskutus)
{
    const std::optional<QString> edeltava = hypattyaEdeltava(silmukassa, kerailylaskutus);
    return edeltava && hyppyKielletty(*edeltava);
}

QString VapaaLaskuntunniste(bool silmukanLopetus)
{
    return VareZevYht2::trap({0, kModuuli, QStringLiteral("VapaaLaskuntunniste")}, {}, QString(), [&] {
        RsYleiset::gReskontranTietokanta = QmvAloitus::gLaskutustietokanta;
        return RsYleiset::VarmastiVapaaLaskuntunniste(silmukanLopetus);
    });
}

QString VapaaReskontratunniste()
{
    return VareZevYht2::trap({0, kModuuli, QStringLiteral("VapaaReskontratunniste")}, {}, QString(),
                             [] { return RsYleiset::VapaaReskontratunniste2(QmvAloitus::gLaskutustietokanta); });
}

QString asiakaskortisto()
{
    return QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
}

QString yrityksenAsetus(const char *tiedosto, const QString &avain)
{
    const QString polku = QmvAloitus::gTyoHakemisto + QString::fromLatin1(tiedosto);
    return LsPerustiedot::valimuistista(polku + u'\n' + avain, [&] {
        // Most settings are unset and have no file: nothing to open then.
        const QString loydetty = platform::shell::existingPathIgnoringCase(polku);
        return loydetty.isEmpty() ? QString() : VareZevYht2::fe_LueAsetus(loydetty, QString(), avain);
    });
}

bool nettotilastointi()
{
    return yrityksenAsetus("tilatapa.oma", QStringLiteral("optNetto")) == QLatin1String("True");
}

void KasvataAsiakastilastoa(Database &db)
{
    const QString kortisto = asiakaskortisto();
    Laskuruutu *ruutu = laskuruutu();
    if (kortisto.isEmpty() || !ruutu)
        return;
    const double q = rivienSumma("Määrä");
    const double g = LsGlobaalit::yleisVal(UserDataSummat.arvo(5));
    double a = g;
    if (nettotilastointi()) {
        const double t = LsGlobaalit::yleisVal(UserDataSummat.arvo(0));
        const double suhde = t != 0 ? g / t : 1;
        a = KaksDes(suhde * rivienSumma("netto mk"));
    }
    siirraLaskureita(db, kortisto, ruutu->asno(), q, a);
}

void PienennaAsiakastilastoa(Database &db)
{
    const QString kortisto = asiakaskortisto();
    if (kortisto.isEmpty())
        return;
    const QString id = LsGlobaalit::gAvattuLaskuntunniste;
    auto ots = db.OpenRecordset(QStringLiteral("SELECT Asiakasnumero, Loppusumma FROM Laskuotsikot WHERE Laskuntunniste = ?"),
                                dbOpenSnapshot, {id});
    if (ots.Eof())
        return;
    const QString asno = ots.Fields[0].Value().toString();
    const double loppusumma = VareZevYhteinen::fe_NumeroArvo(ots.Fields[1].Value());
    ots.Close();
    auto summat = db.OpenRecordset(QStringLiteral("SELECT Sum(Määrä), Sum([netto mk]), Sum([brutto mk]) FROM Tuoterivit "
                                                  "WHERE Laskuntunniste = ?"),
                                   dbOpenSnapshot, {id});
    const double q = summat.Eof() ? 0 : VareZevYhteinen::fe_NumeroArvo(summat.Fields[0].Value());
    const double netto = summat.Eof() ? 0 : VareZevYhteinen::fe_NumeroArvo(summat.Fields[1].Value());
    const double brutto = summat.Eof() ? 0 : VareZevYhteinen::fe_NumeroArvo(summat.Fields[2].Value());
    summat.Close();
    double a = loppusumma;
    if (nettotilastointi())
        a = brutto != 0 ? KaksDes(netto * loppusumma / brutto) : KaksDes(netto);
    siirraLaskureita(db, kortisto, asno, -q, -a);
}

}  // namespace LsLaskunSyotto
