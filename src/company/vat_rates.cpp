/*
 * Keeps a company's VAT rates and their default accounts in the table AlvTilit of perusalv.oma.
 * avaaAlvTietokanta hands out the database with the table in place, and alustaAlvTilit fills an
 * empty table from perus.oma. The editing functions work on a database the caller has opened; they
 * count the matching rows first and then insert, update or delete. They show message boxes
 * themselves, so they need a user at the screen.
 */
#include "company/vat_rates.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::dao::Database;
using namespace platform::forms;

namespace alvkannat {

QString alvTietokannanPolku(const QString &yrityskansio)
{
    return yrityskansio + QStringLiteral("perusalv.oma");
}

Database avaaAlvTietokanta(const QString &yrityskansio)
{
    const QString polku = alvTietokannanPolku(yrityskansio);
    Database db = QFileInfo::exists(polku)
                      ? Database::open(polku)
                      : Database::create(polku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
    if (!db.TableDefs.Exists(QStringLiteral("AlvTilit")))
        db.Execute(QStringLiteral("CREATE TABLE [AlvTilit] (") + QStringLiteral("Prosentti DOUBLE,") +
                   QStringLiteral("Oletustili TEXT(255))"));
    return db;
}

// The condition is joined to the query as it stands, so it must begin with a space; values go in
// through the ? marks.
static int riveja(Database &db, const QString &ehto = QString(), const QVariantList &arvot = {})
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM AlvTilit") + ehto,
                               platform::dao::dbOpenSnapshot, arvot);
    return int(rs.Fields["N"].Value().toDouble());
}

std::function<void()> taytonKoukku;

static void lisaa(Database &db, const QVariant &prosentti, const QVariant &tili)
{
    // An exception from the hook stops the insert, and in alustaAlvTilit it also leaves before the
    // commit.
    if (taytonKoukku)
        taytonKoukku();
    db.Execute(QStringLiteral("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (?, ?)"), {prosentti, tili});
}

void alustaAlvTilit(const QString &yrityskansio)
{
    Database db = avaaAlvTietokanta(yrityskansio);
    const QString perus = yrityskansio + QStringLiteral("perus.oma");
    if (riveja(db) > 0 || !QFileInfo::exists(perus))
        return;
    using VareZevYht2::fe_LueIni;
    // All rows or none: a table left half filled would never be filled again.
    platform::dao::WriteTransaction tx(db);
    bool nollaLisatty = false;
    for (int n = 1; n <= 7; ++n) {
        const double kanta = VareZevYht2::fe_yleisval(fe_LueIni(perus, QString(), QStringLiteral("KANTA%1").arg(n)));
        const QString tili = fe_LueIni(perus, QString(), QStringLiteral("OLETUSTILI%1").arg(n));
        const bool tiliAnnettu = !tili.trimmed().isEmpty();
        // A non-zero rate gets a row even when it repeats; a rate of 0 needs an account, and only
        // the first such is taken. Rates 24, 0 and 0, all with accounts, give two rows: 24 and 0.
        if (kanta != 0 || (tiliAnnettu && !nollaLisatty)) {
            lisaa(db, kanta, tili);
            if (kanta == 0)
                nollaLisatty = true;
        }
    }
    // A zero rate is thus present after each completed filling, which leaves one to eight rows.
    if (!nollaLisatty)
        lisaa(db, 0.0, fe_LueIni(perus, QString(), QStringLiteral("OLETUSTILI0")));
    tx.commit();
}

// GROUP BY puts blank rates into one group, so two blank rows count as a duplicate. The result
// then holds a null value, which is not the same as nullopt, no duplicate.
std::optional<QVariant> kahdestiEsiintyvaKanta(Database &db)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM (") +
                                   QStringLiteral("SELECT Prosentti, Count(*) AS Lkm FROM AlvTilit GROUP BY Prosentti") +
                                   QStringLiteral(") WHERE Lkm > 1"),
                               platform::dao::dbOpenSnapshot);
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields["Prosentti"].Value();
}

QString kantaTekstina(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? QString::number(v.toDouble()).replace(u'.', u',') : QString();
}

bool ilmoitaKahdestiEsiintyvaKanta(const QString &yrityskansio)
{
    Database db = avaaAlvTietokanta(yrityskansio);
    const auto kanta = kahdestiEsiintyvaKanta(db);
    if (!kanta)
        return false;
    MsgBox(QStringLiteral("Ainakin verokanta ") + kantaTekstina(*kanta) + QStringLiteral(" esiintyy kahdesti.") +
           u'\n' + QStringLiteral("Korjaa alv-tili-tiedot."));
    return true;
}

bool lisaaRivi(Database &db)
{
    if (riveja(db) == 0) {
        MsgBox(QStringLiteral("Tietuejoukko on tyhjä. Ei voida lisätä riviä."), vbExclamation);
        return false;
    }
    // The first call adds 25.5 if it is absent, later ones a blank row to fill in. 25.5 has an
    // exact binary form, so the equality test finds it.
    if (riveja(db, QStringLiteral(" WHERE Prosentti = 25.5")) == 0)
        lisaa(db, 25.5, QString());
    else
        lisaa(db, QVariant(), QVariant());
    return true;
}

bool poistaKanta(Database &db, double prosentti, const QString &kysymys, const QString &otsikko)
{
    // False means either no such row, in which case nothing is asked, or a refusal. The delete
    // takes every row of the rate.
    if (riveja(db, QStringLiteral(" WHERE Prosentti = ?"), {prosentti}) == 0)
        return false;
    if (MsgBox(kysymys, vbYesNo + vbQuestion, otsikko) != vbYes)
        return false;
    db.Execute(QStringLiteral("DELETE FROM AlvTilit WHERE Prosentti = ?"), {prosentti});
    return true;
}

void lisaaAlv255(Database &db)
{
    QString tili24;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Oletustili FROM AlvTilit WHERE Prosentti = 24"),
                                   platform::dao::dbOpenSnapshot);
        if (!rs.Eof())
            tili24 = rs.Fields["Oletustili"].Value().toString().trimmed();
    }
    if (riveja(db, QStringLiteral(" WHERE Prosentti = 25.5")) == 0) {
        // A four-character account moves to the new rate and the old one gets a 1 at its end: with
        // 3000 on 24, 25.5 gets 3000 and 24 becomes 30001. Any other length leaves 24 alone and
        // the new rate without an account.
        const bool nelja = tili24.size() == 4;
        lisaa(db, 25.5, nelja ? tili24 : QString());
        if (nelja)
            db.Execute(QStringLiteral("UPDATE AlvTilit SET Oletustili = ? WHERE Prosentti = 24"),
                       {tili24 + QStringLiteral("1")});
        MsgBox(QStringLiteral("lisätty ALV-kanta 25,5%\r\nTarkista, että oletustilit 25,5% ja 24% kannoille ok"));
    } else {
        MsgBox(QStringLiteral("ALV-kannoissa oli jo 25,5"), vbOKOnly, QStringLiteral("Ei tarvinnut lisätä"));
    }
    // These follow whether or not 25.5 was added; a rate that is not in the table is passed over
    // without a question.
    poistaKanta(db, 23, QStringLiteral("Poistetaanko vanha ALV-kanta 23%"), QStringLiteral("POISTETAANKO 23% ALV-KANTA"));
    poistaKanta(db, 13, QStringLiteral("Poistetaanko vanha ALV-kanta 13%"),
                QStringLiteral("POISTETAANKO VANHA 13% ALV-KANTA"));
    poistaKanta(db, 9, QStringLiteral("Poistetaanko vanha ALV-kanta 9%"),
                QStringLiteral("POISTETAANKO VANHA 9% ALV-KANTA"));
}

}  // namespace alvkannat

