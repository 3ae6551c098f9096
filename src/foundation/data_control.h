#pragma once
// A data control of a window: a database file and a record source (a table or a SELECT) opened
// together by Refresh, and closed with the window.
#include "platform/dao/Database.h"

#include <QString>
#include <QVariantList>

namespace platform::forms {
class DataGrid;
}

struct Datakontrolli {
    QString DatabaseName;
    QString RecordSource;
    // The order clause ("ORDER BY …") kept apart from the source, so that a new order replaces the old
    // one without cutting SQL text; Refresh appends it.
    QString OrderBy;
    // The values bound to the source's "?", in order.
    QVariantList Parametrit;
    platform::dao::Database Database;
    platform::dao::Recordset Recordset;

    // Opens DatabaseName and a dynaset over RecordSource and OrderBy (errors reach the caller).
    void Refresh();
    // Closes the recordset and the database; a control that is not open is left as it is.
    void sulje();
    // The statement Refresh opens: RecordSource, then a blank and OrderBy when there is one.
    QString lahdeJarjestettyna() const;
};

// The marks of a grid over a data control's recordset (its selected bookmarks): every row marked in
// table order, and every mark removed, the first one at a time.
void mustaaKaikkiRivit(platform::forms::DataGrid &grid, const Datakontrolli &data);
void valkaiseKaikkiRivit(platform::forms::DataGrid &grid);
