/*
 * Judges values typed into the document header and converts payment term codes and reference
 * numbers. Nothing here writes to the document: a refusal comes back as the message to show, a
 * failed lookup or conversion as an empty optional, and the caller decides what to store.
 */
#include "documents/screen/header_edit_rules.h"

#include "foundation/dates.h"
#include "foundation/reference_numbers.h"
#include "documents/screen/entry_document.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <cmath>

namespace LsLaskunSyotto {

namespace {

// The text equals the text of the number it begins with: digits only, no leading zeros or blanks.
bool onOmaLukunsa(const QString &teksti)
{
    const double luku = LsGlobaalit::Val(teksti);
    // Below 1e15 a double holds whole numbers exactly, so the cast to qint64 cannot overflow or
    // change the figure that is compared with the text. "12a" begins with 12 but differs from
    // "12", and is refused.
    if (!std::isfinite(luku) || luku != std::floor(luku) || std::fabs(luku) >= 1e15)
        return false;
    return QString::number(qint64(luku)) == teksti;
}

}  // namespace

QString paaotsikonArvonHylkays(int rivi, const QVariant &arvo, bool kuitti)
{
    const QString teksti = arvo.isValid() ? arvo.toString() : QString();
    // Shared by rows 1 and 3. A blank due date is accepted in row 3, so the "puuttuu" wording
    // reaches the user only from row 1.
    const QString paivays = teksti.trimmed().isEmpty() ? QStringLiteral("Päiväys puuttuu.")
                                                       : QStringLiteral("Päiväys %1 ei ole kelvollinen.").arg(teksti);
    switch (rivi) {
    case 0:
        // The comparison is case sensitive: "15K" is taken, "15k" is not.
        if (kuitti && !teksti.endsWith(u'K'))
            return QStringLiteral("Kuitin numero %1 ei kelpaa: se päättyy K-kirjaimeen.").arg(teksti);
        if (!kuitti && !onOmaLukunsa(teksti))
            return QStringLiteral("Numero %1 ei kelpaa: anna kokonaisluku ilman etunollia.").arg(teksti);
        return QString();
    case 1:
        return VareZevYht2::pvmTekstista(teksti).isValid() ? QString() : paivays;
    case 3:
        return teksti.trimmed().isEmpty() || VareZevYht2::pvmTekstista(teksti).isValid() ? QString() : paivays;
    case 7:
    case 8:
        return QStringLiteral("Kassa-alennuksen päivä ja summa lasketaan maksuehdosta.");
    default:
        return QString();
    }
}

std::optional<QVariant> maksuehtoKoodilla(const QString &kortisto, const QString &koodi)
{
    auto db = platform::dao::Database::open(kortisto, platform::dao::OpenMode::ReadOnly);
    auto ehdot = db.OpenRecordset(QStringLiteral("Maksuehdot"), platform::dao::dbOpenSnapshot);
    ehdot.FindFirst(QStringLiteral("Koodi = ?"), {koodi});
    std::optional<QVariant> teksti;
    // A term that exists but has a Null text still returns a filled optional, so the caller can
    // tell it from an unknown code.
    if (!ehdot.NoMatch())
        teksti = ehdot.Fields["Teksti"].Value();
    ehdot.Close();
    db.Close();
    return teksti;
}

std::optional<QString> viiteKansallisena(const QString &viite)
{
    const QString kansallinen = SEPA::rf_FIviitteena(viite);
    // The text "x" is the converter's mark for a failed conversion; it is turned into an empty
    // optional here so that it cannot end up as a reference.
    if (kansallinen == QLatin1String("x"))
        return std::nullopt;
    return kansallinen;
}

QString viiteRFmuodossa(const QString &viite)
{
    return viite.trimmed().isEmpty() ? viite : SEPA::rf_RFviitteena(viite);
}

}  // namespace LsLaskunSyotto
