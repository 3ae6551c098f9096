/*
 * Looks for the same rental place in two columns of a form and tells the user about the first pair
 * found. The two public checks differ only in the number of columns compared.
 */
#include "foundation/rental_places.h"

#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

namespace {

bool samaVuokrapaikka(const QStringList &vuokrapaikat, int sarakkeita)
{
    for (int i = 0; i < sarakkeita; ++i) {
        // value() gives an empty text beyond the end of the list, so a short list counts as having
        // empty columns.
        const QString paikka = vuokrapaikat.value(i);
        if (paikka.isEmpty())
            continue;
        for (int j = i + 1; j < sarakkeita; ++j) {
            if (vuokrapaikat.value(j) == paikka) {
                // The normal mouse pointer is restored first, so a busy pointer does not stay on
                // while the message waits.
                platform::forms::setMousePointer(platform::forms::vbDefault);
                platform::forms::MsgBox(
                    QStringLiteral("Valitse siten, että kahdessa sarakkeessa ei ole samaa vuokrapaikkaa!"));
                return true;
            }
        }
    }
    return false;
}

}  // namespace

namespace VareZevYht2 {

bool fe_SamaVuokrapaikka7(const QStringList &vuokrapaikat) { return samaVuokrapaikka(vuokrapaikat, 7); }

bool fe_SamaVuokrapaikka12(const QStringList &vuokrapaikat) { return samaVuokrapaikka(vuokrapaikat, 12); }

}  // namespace VareZevYht2
