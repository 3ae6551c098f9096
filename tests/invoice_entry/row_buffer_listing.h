#pragma once
// The invoice screen's row buffer as the tests read it back.
#include "documents/screen/entry_document.h"
#include "platform/dao/Recordset.h"

#include <QStringList>

// The given fields of every row of the row buffer, "/"-joined, in the bound order.
inline QStringList rivipuskurinRivit(const QStringList &kentat)
{
    QStringList t;
    platform::dao::Recordset rs = LsGlobaalit::datTuoterivit().Recordset.Clone();
    if (rs.RecordCount() == 0)
        return t;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        QStringList arvot;
        for (const QString &k : kentat)
            arvot << rs.Fields[k].Value().toString();
        t << arvot.join(u'/');
    }
    return t;
}
