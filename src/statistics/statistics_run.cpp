#include "statistics/statistics_run.h"

#include "platform/dao/DaoErrors.h"

#include "platform/forms/screen.h"
#include "report_engine/frmRuudulle.h"
#include "statistics/work_database.h"

#include <memory>

namespace Tilasto {

void aja(const VareZevYht2::Paikka &paikka, const std::function<bool(Tyotietokanta &tyo)> &laskenta)
{
    // A run stopped in its progress window (3059) leaves nothing and says nothing more.
    VareZevYht2::trap(paikka, {platform::dao::err::Interrupted}, [&] {
        platform::forms::HourGlass odota;
        // The rows on screen hold the previous run's work database: the window goes first.
        frmRuudulle::suljeNykyinen();
        Tyotietokanta::vapautaRuudunTulos();
        auto tyo = std::make_unique<Tyotietokanta>();
        if (laskenta(*tyo))
            Tyotietokanta::pidaRuudulla(std::move(tyo));
    });
}

}  // namespace Tilasto
