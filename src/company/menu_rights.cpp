/*
 * Answers from two session flags whether the run may enter a named phase; unlisted names are let
 * through.
 */
#include "company/menu_rights.h"

#include "foundation/session_globals.h"

namespace QmvAloitus {

bool oikeusSallii(const QString &kohde)
{
    if (kohde == QLatin1String("rs") || kohde == QLatin1String("pk"))
        return gTaydetOikeudet;
    if (kohde == QLatin1String("tilasto"))
        return gTaydetOikeudet || gTilastotNakyvat;
    return true;
}

}  // namespace QmvAloitus
