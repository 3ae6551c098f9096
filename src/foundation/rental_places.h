#pragma once
// The check of a form's rental-place columns.
#include <QStringList>

namespace VareZevYht2 {

// The texts of the form's 7 or 12 rental-place lists: when two of them show the same non-empty
// place, tells the user and answers true.
bool fe_SamaVuokrapaikka7(const QStringList &vuokrapaikat);
bool fe_SamaVuokrapaikka12(const QStringList &vuokrapaikat);

}  // namespace VareZevYht2
