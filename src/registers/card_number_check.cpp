/*
 * Looks through the Text1 boxes of a card before it is saved and stops at the first one that
 * fails. Several bad boxes are therefore met one at a time, in index order, each with its own
 * message. Nothing is changed in the recordset or the texts.
 */
#include "registers/card_number_check.h"

#include "documents/search/search_conditions.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/MsgBox.h"

#include <QLineEdit>

namespace KoKortti {

bool kortinLuvutKelpaavat(const platform::dao::Recordset &rs, QWidget *kortti)
{
    const auto laatikot = platform::forms::ControlArray<QLineEdit>::find(kortti, QStringLiteral("Text1"));
    // Counting starts at 1, so field 0 and its box are not checked.
    for (int i = 1; i < rs.Fields.Count(); ++i) {
        if (!laatikot.exists(i))
            continue;
        QLineEdit *laatikko = laatikot[i];
        const QString teksti = laatikko->text();
        if (teksti.trimmed().isEmpty())
            continue;
        const QString kentanNimi = laatikko->property("DataField").toString();
        // The box's own binding wins over its index: a box at index 4 bound to another field is
        // judged by that field's type.
        const auto kentta = kentanNimi.isEmpty() ? rs.Fields[i] : rs.Fields[kentanNimi];
        if (!KoRajaus::onNumerokentta(kentta.Type()) || KoRajaus::luku(teksti))
            continue;
        platform::forms::MsgBox(QStringLiteral("Kentän %1 arvo \"%2\" ei ole luku. Korjaa se ennen tallennusta "
                                               "(esimerkiksi 1 000,50); korttia ei tallennettu.")
                                    .arg(kentta.Name(), teksti),
                                platform::forms::vbExclamation);
        laatikko->setFocus();
        laatikko->selectAll();
        return false;
    }
    return true;
}

}  // namespace KoKortti
