#include "documents/screen/row_order.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/row_buffer_database.h"
#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/dao/TableDefs.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/screen.h"

#include <QFileInfo>
#include <algorithm>

namespace LsTiedosto {

namespace {

std::function<void()> &siirtoHook()
{
    static std::function<void()> hook;
    return hook;
}

QString jarjestysPlusYksi(const QVariant &jarjestys)
{
    return QString::number(qint64(LsGlobaalit::Val(jarjestys)) + 1);
}

bool jarjestysRiveilla(platform::dao::Database &db, const QString &taulu, const QString &laskuntunniste)
{
    const auto kysy = [&](const QString &taulunNimi) {
        QString sql = QStringLiteral("SELECT 1 FROM ") + taulunNimi + QStringLiteral(" WHERE ");
        QVariantList arvot;
        if (!laskuntunniste.isNull()) {
            sql += QStringLiteral("Laskuntunniste = ? AND ");
            arvot << laskuntunniste;
        }
        sql += QStringLiteral("Val('' & [Järjestys]) <> 0");
        return !db.ReadRows(sql, arvot, 1).isEmpty();
    };
    // The table name comes from the program, but only a real table of the file is spliced in. A
    // plain name is tried as it is first (a batch asks this for every document); a file without
    // that table is asked again through the look-up among its tables, which names what is missing.
    const bool tavallinen = !taulu.isEmpty() && std::all_of(taulu.begin(), taulu.end(), [](QChar c) {
        return c.isLetterOrNumber() || c == u' ' || c == u'_' || c == u'-';
    });
    if (tavallinen) {
        try {
            return kysy(u'[' + taulu + u']');
        } catch (const platform::VbError &) {
        }
    }
    return kysy(db.TableDefs.splicedName(taulu));
}

const VareZevYht2::Paikka &jarjestysPaikka()
{
    static const VareZevYht2::Paikka paikka{4090, QStringLiteral("LsTiedosto"), QStringLiteral("OnkoJarjestys")};
    return paikka;
}

}  // namespace

bool OnkoJarjestys(const QString &tietokanta, const QString &taulu, const QString &laskuntunniste)
{
    return VareZevYht2::trap(jarjestysPaikka(), {}, false, [&] {
        auto db = platform::dao::Database::open(tietokanta);
        const bool on = jarjestysRiveilla(db, taulu, laskuntunniste);
        db.Close();
        return on;
    });
}

bool OnkoJarjestys(platform::dao::Database &db, const QString &taulu, const QString &laskuntunniste)
{
    return VareZevYht2::trap(jarjestysPaikka(), {}, false, [&] { return jarjestysRiveilla(db, taulu, laskuntunniste); });
}

void setLisaaEteenSiirtoHook(std::function<void()> hook)
{
    siirtoHook() = std::move(hook);
}

void LisaaEteenTuoterivi()
{
    using LsGlobaalit::datTuoterivit;
    VareZevYht2::trap({5004, QStringLiteral("LsTiedosto"), QStringLiteral("LisaaEteenTuoterivi")}, {}, [&] {
        Datakontrolli &dat = datTuoterivit();
        platform::dao::Recordset &rs = dat.Recordset;
        if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof())
            return;
        platform::forms::HourGlass kello;
        const QByteArray muistettu = rs.Bookmark();
        int muistettuRivi = 0;  // its position, where the empty row stands afterwards
        {
            platform::dao::Recordset c = rs.Clone();
            for (c.MoveFirst(); !c.Eof() && c.Bookmark() != muistettu; c.MoveNext())
                ++muistettuRivi;
        }
        try {
            platform::dao::WriteTransaction tx(dat.Database);
            rs.AddNew();
            rs.Update();
            platform::dao::Recordset a = rs.Clone();
            platform::dao::Recordset b = rs.Clone();
            a.MoveLast();
            b.MoveLast();
            b.MovePrevious();
            const int kentat = a.Fields.Count();
            while (a.Bookmark() != muistettu) {
                a.Edit();
                for (int i = 0; i < kentat; ++i)
                    a.Fields[i] = b.Fields[i].Value();
                a.Fields["Järjestys"] = jarjestysPlusYksi(b.Fields["Järjestys"].Value());
                a.Update();
                if (siirtoHook())
                    siirtoHook()();
                a.MovePrevious();
                b.MovePrevious();
            }
            a.Edit();
            for (int i = 0; i < kentat; ++i)
                a.Fields[i] = a.Fields[i].Type() == platform::dao::dbDouble ? QVariant(0.0) : QVariant();
            a.Fields["Järjestys"] = b.Bof() ? QStringLiteral("1") : jarjestysPlusYksi(b.Fields["Järjestys"].Value());
            a.Update();
            tx.commit();
        } catch (...) {
            // The transaction is rolled back: read the rows as they are again.
            rs.Requery();
            LsLaskunSyotto::AlustaTuoteriviGridi();
            throw;
        }
        LsLaskunSyotto::AlustaTuoteriviGridi();
        if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna())
            ikkuna->siirryTuoteriville(muistettuRivi);
    });
}

}  // namespace LsTiedosto

namespace LsLaskunSyotto {

namespace {

QString &silmukanRiviPuskuri()
{
    static QString polku;
    return polku;
}

}  // namespace

QString riviPuskuri()
{
    const QString &pidetty = silmukanRiviPuskuri();
    return LsGlobaalit::gSilmukassa && !pidetty.isEmpty() ? pidetty : tuoteriviApuTietokanta();
}

void pidaRiviPuskuri(const QString &polku)
{
    silmukanRiviPuskuri() = polku;
}

bool rivitSidottuPuskuriin()
{
    return rivitSidottuPuskuriin(riviPuskuri());
}

bool rivitSidottuPuskuriin(const QString &puskuri)
{
    const Datakontrolli &dat = LsGlobaalit::datTuoterivit();
    return dat.Database.isOpen() && dat.Database.Name() == puskuri;
}

namespace {

// The number fields (Double) of the buffer's table. A batch run asks for them at every document of
// one buffer whose table it never changes: they are read once while the run lasts.
QStringList lukukentat(platform::dao::Database &db, const QString &polku)
{
    static QString kenenKentat;
    static QStringList kentat;
    if (LsGlobaalit::gEraAjo && !kenenKentat.isEmpty() && kenenKentat == polku)
        return kentat;
    QStringList luvut;
    const auto maaritys = db.TableDefs[QStringLiteral("Tuoterivit")].Fields;
    for (int i = 0; i < maaritys.Count(); ++i) {
        if (maaritys[i].type == platform::dao::dbDouble)
            luvut << maaritys[i].name;
    }
    kenenKentat = LsGlobaalit::gEraAjo ? polku : QString();
    kentat = luvut;
    return luvut;
}

// A row of the buffer has a Null in one of `luvut`. A batch's rows seldom do: asked first, a batch
// writes nothing when none does.
bool tyhjiaLukuja(platform::dao::Database &db, const QStringList &luvut)
{
    if (luvut.isEmpty())
        return false;
    QStringList ehdot;
    for (const QString &nimi : luvut)
        ehdot << QStringLiteral("[%1] IS NULL").arg(nimi);
    return !db.ReadRows(QStringLiteral("SELECT 1 FROM Tuoterivit WHERE ") + ehdot.join(QStringLiteral(" OR ")), {}, 1)
                .isEmpty();
}

}  // namespace

bool NollaaTyhjatLukukentat()
{
    const QString polku = riviPuskuri();
    Datakontrolli &dat = LsGlobaalit::datTuoterivit();
    // The bound rows' own connection when they are open on the buffer, else one of its own.
    const bool sidottu = rivitSidottuPuskuriin(polku);
    auto db = sidottu ? dat.Database : platform::dao::Database::open(polku);
    const QStringList luvut = lukukentat(db, polku);
    int muutettu = 0;
    if (!LsGlobaalit::gEraAjo || tyhjiaLukuja(db, luvut)) {
        platform::dao::WriteTransaction tx(db);
        for (const QString &nimi : luvut) {
            db.Execute(QStringLiteral("UPDATE Tuoterivit SET [%1] = 0 WHERE [%1] IS NULL").arg(nimi));
            muutettu += db.RecordsAffected();
        }
        tx.commit();
    }
    if (!sidottu)
        db.Close();
    // A batch's bound rows, none of them changed, are as they were read.
    if (muutettu == 0 && LsGlobaalit::gEraAjo)
        return false;
    if (dat.Recordset.isOpen())
        dat.Recordset.Requery();
    return true;
}

void JarjestysNumeroiTuoterivit()
{
    Datakontrolli &dat = LsGlobaalit::datTuoterivit();
    dat.DatabaseName = tuoteriviApuTietokanta();
    dat.RecordSource = QStringLiteral("Tuoterivit");
    dat.Refresh();
    platform::dao::Recordset &rs = dat.Recordset;
    if (!rs.Eof()) {
        int k = 0;
        rs.MoveFirst();
        while (!rs.Eof()) {
            rs.Edit();
            rs.Fields["Järjestys"] = QString::number(++k);
            rs.Update();
            rs.MoveNext();
        }
        rs.MoveFirst();
    }
    AlustaTuoteriviGridi();
}

void LuoLaskutuslisaApuTietokanta()
{
    VareZevYht2::trap({4207, QStringLiteral("LsLaskunSyotto"), QStringLiteral("LuoLaskutuslisaApuTietokanta")}, {}, [&] {
        const QString polku = QmvAloitus::gTyoHakemisto + QStringLiteral("lasklisa.tmp");
        if (QFileInfo::exists(polku))
            return;
        // The file lies in the company folder, shared by the workstations: it is built aside and moved
        // into place whole, so another workstation opening it at this moment never meets a half-made file.
        try {
            platform::dao::buildDatabaseFile(
                polku, [](platform::dao::Database &db) { db.Execute(tuoteriviTaulunLuonti()); });
        } catch (const platform::VbError &e) {
            if (e.number() != platform::dao::err::DatabaseAlreadyExists)
                throw;
        }
    });
}

}  // namespace LsLaskunSyotto
