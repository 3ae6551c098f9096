/*
 * Measures the texts of the document on screen against the column limit and stops at the first
 * that is too long. The header arrays are walked in a fixed order, then the two customer numbers
 * of the registered screen, so with several long texts the user is told of one at a time.
 */
#include "documents/saving/saved_text_lengths.h"

#include "foundation/text_fields.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"

#include <QDate>

namespace LsLaskunSyotto {

namespace {

bool liianPitka(const QVariant &arvo)
{
    // A date counts as an empty text here, so it is not measured.
    const QString teksti = arvo.typeId() == QMetaType::QDate ? QString() : arvo.toString();
    // Blanks are stripped only from a text already over the limit: 255 letters and 3 trailing
    // blanks measure 258, then 255, and pass.
    return teksti.size() > kTekstisarakkeenPituus &&
           VareZevYht2::ilmanLoppuvalilyonteja(teksti).size() > kTekstisarakkeenPituus;
}

// `kentan`: "Kentän Nimi", "Otsikon rivin 2".
QString viesti(const QString &kentan)
{
    return kentan + QStringLiteral(" teksti on liian pitkä: enintään %1 merkkiä.").arg(kTekstisarakkeenPituus);
}

}  // namespace

QString liianPitkanTekstinViesti()
{
    using namespace LsGlobaalit;
    for (const Otsikkotaulukko *t : {&UserDataOts1, &UserDataLaskOs, &UserDataToimOs, &UserDataOts2, &UserDataOts3,
                                     &UserDataOts4}) {
        for (int rivi = 0; rivi < t->MR(); ++rivi) {
            if (!liianPitka(t->GetUserData(rivi, 1)))
                continue;
            const QString otsikko = t->GetUserData(rivi, 0).toString().trimmed();
            // A row with a blank label is named by its position counted from one: index 1 gives
            // "Otsikon rivin 2".
            return viesti(otsikko.isEmpty() ? QStringLiteral("Otsikon rivin %1").arg(rivi + 1)
                                            : QStringLiteral("Kentän ") + otsikko);
        }
    }
    if (Laskuruutu *ruutu = laskuruutu()) {
        if (liianPitka(ruutu->asno()))
            return viesti(QStringLiteral("Kentän Asiakasnumero"));
        if (liianPitka(ruutu->toimAsno()))
            return viesti(QStringLiteral("Kentän Toimitusasiakas"));
    }
    return QString();
}

}  // namespace LsLaskunSyotto
