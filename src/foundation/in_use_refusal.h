#pragma once
// A command refused because another workstation has the company or one of its files open (error
// 3045, whose text names the company or the file) met no fault of the program: the user is told in
// a plain box, not in the problem dialog.
//
//   try {
//       KoTiedosto::nimeaKentat(...);
//   } catch (const platform::VbError &e) {
//       if (!VareZevYht2::kerroKaytossa(e, QStringLiteral("Asiakaskortiston kenttien nimeäminen")))
//           throw;
//       return;
//   }
#include "platform/core/VbError.h"

#include <QString>

namespace VareZevYht2 {

// Shows the refusal (`lisays`, when given, on a paragraph of its own after it) and answers true when
// `e` is one; false, showing nothing, for any other error.
bool kerroKaytossa(const platform::VbError &e, const QString &otsikko, const QString &lisays = QString());

}  // namespace VareZevYht2
