#pragma once
// The payments journal's voucher rows of a ledger and period as "n: Debet/Kredit summa", made in
// memory as a run makes them, with the received-advances account 2870, the receivables account
// 1700 and the collection-costs account 3300: the tests of the bookings read what the bookkeeping
// would be given.
#include "journals/payments_journal.h"
#include "platform/dao/Database.h"

#include <QDate>
#include <QStringList>

inline QStringList suorituspaivakirjanViennit(const QString &tietokanta, const QDate &alku, const QDate &loppu)
{
    SuPvk::Asetukset a;
    a.alku = alku;
    a.loppu = loppu;
    a.myyntisaamiset = QStringLiteral("1700");
    a.saadutEnnakot = QStringLiteral("2870");
    a.maksutili = QStringLiteral("1910");
    a.perintakulutili = QStringLiteral("3300");
    auto db = platform::dao::Database::open(tietokanta, platform::dao::OpenMode::ReadOnly);
    const QList<SuPvk::Ennakko> ennakot = SuPvk::lueEnnakot(db, a);
    QStringList viennit;
    SuPvk::muodosta([&](const auto &kunkin) { SuPvk::lueSuoritukset(db, a, kunkin); }, ennakot, a,
                    [&](const Paivakirja::Tositerivi &r) {
                        viennit << QStringLiteral("%1: %2/%3 %4").arg(r.tositenumero).arg(r.debet, r.kredit,
                                                                                          r.summa.teksti());
                    });
    return viennit;
}
