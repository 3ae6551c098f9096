#pragma once
// The next free order and delivery-note numbers of the open invoicing database
// (QmvAloitus::gLaskutustietokanta): the larger of the largest stored id and the largest number
// kept in the company's "tilaus.oma" / "lahete.oma", plus 1; "1" when the database has no such
// table yet.
//
// The free-number search gives the first number at or above the requested one (its leading number,
// rounded to an integer: "007" is 7, "12A" 12, a text without a number 0) that no stored document of
// the series holds (by the leading number of its Laskuntunniste) and no save-in-progress marker of
// the series holds (by the leading number of its first line), markers of every workstation counted.
// nullopt after a failure, which is reported.
#include <QString>
#include <optional>

namespace Tilaus {

QString VapaaTilauksenLaskuntunniste();
// The save-in-progress markers of orders, "kesken_tilauksentallennus_<n>.tmp".
inline const QString kTilausmerkit = QStringLiteral("kesken_tilauksentallennus_");
// `omaMerkki`: the caller's own marker, left out.
std::optional<qint64> VerkossakinVapaaTilausnumero(const QString &pyydetty, const QString &omaMerkki = QString());

}  // namespace Tilaus

namespace Lahete {

QString VapaaLahetteenLaskuntunniste();
inline const QString kLahetemerkit = QStringLiteral("kesken_lähetteentallennus_");
std::optional<qint64> VerkossakinVapaaLahetenumero(const QString &pyydetty, const QString &omaMerkki = QString());

}  // namespace Lahete
