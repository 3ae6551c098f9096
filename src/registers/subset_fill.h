#pragma once
// Filling the subset (zzRajattu of this copy's work database) from the open register table: every
// row that meets a condition, appended or in place of the rows there, in one transaction, so that
// a refused condition leaves the subset as it was. The register table is only read.
#include "documents/search/search_conditions.h"

#include <QString>

namespace KoRajaus {

// The condition builder's condition: names checked against the register table, values bound.
void RajausSQL(const Ehto &ehto, bool liita);
// A stored condition as the user wrote it: one Jet criterion over the register table's columns,
// refused (and reported) when it is empty, holds a subquery or a second statement, or names what
// the table lacks. Reported under KoRajaus / RajausSQL; nothing raised.
void RajausSQL(const QString &ehto, bool liita);

// The number of rows of the subset.
int rajatunRivimaara();

}  // namespace KoRajaus
