#include "ledger/ledger_booking.h"

#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "company/ledger_globals.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "ledger/ledger_vouchers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"

namespace RsRivit {

QString Kirjaus::suorTosno(const QString &ehdotus, const QString &annettu)
{
    kaytettySuorTosno = RsYleiset::kirjattavaSuorTosno(db, ehdotus, annettu);
    return kaytettySuorTosno;
}

void kirjaa(const std::function<void(Kirjaus &)> &runko, const QString &tietokanta)
{
    // A booking outside a work phase (a tool, a run over several companies) is stamped as a session
    // of its own, as the ledger window stamps its session: a payment and the advance it leaves carry
    // the same stamp.
    struct Istunto {
        const bool oma = QmvAloitus::gNykyinenIstunto.isEmpty();
        Istunto()
        {
            if (oma)
                QmvAloitus::gNykyinenIstunto = QmvAloitus::istuntoleima();
        }
        ~Istunto()
        {
            if (oma)
                QmvAloitus::gNykyinenIstunto.clear();
        }
    } istunto;
    auto db = platform::dao::Database::open(tietokanta.isEmpty() ? RsYleiset::gReskontranTietokanta : tietokanta);
    Kirjaus kirjaus(db);
    {
        platform::dao::WriteTransaction tx(db);
        runko(kirjaus);
        if (kirjauksenKoeKoukku)
            kirjauksenKoeKoukku(QStringLiteral("vahvistus"));
        tx.commit();
    }
    if (kirjauksenKoeKoukku)
        kirjauksenKoeKoukku(QStringLiteral("tositetiedosto"));
    // The booking stands once committed: a counter file that cannot be written is reported apart
    // (the next booking settles its number past the numbers the rows carry).
    if (!kirjaus.kaytettySuorTosno.isEmpty())
        VareZevYht2::trap({0, QStringLiteral("RsRivit"), QStringLiteral("kirjoitaSuorTosno")}, {},
                          [&] { RsYleiset::kirjoitaSuorTosno(kirjaus.kaytettySuorTosno); });
}

}  // namespace RsRivit
