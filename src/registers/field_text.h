#pragma once
// A field of the current row of a register's recordset as text.
#include "foundation/number_text.h"
#include "platform/dao/Recordset.h"

// As arvonTeksti writes the value: Null gives the empty text.
inline QString kentanTeksti(const platform::dao::Recordset &rs, const char *nimi)
{
    return VareZevYht2::arvonTeksti(rs.Fields[nimi].Value());
}
