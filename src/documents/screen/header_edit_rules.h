#pragma once
// What the main header of the entry screen takes from the user, and the payment terms typed by
// their code ("#2").
#include <QString>
#include <QVariant>
#include <optional>

namespace LsLaskunSyotto {

// Why a value typed into row `rivi` of the document header (UserDataOts1) is refused before it is
// stored, as the status line tells it ("Päiväys 31.2.2027 ei ole kelvollinen."); empty when it is
// taken. The number of an invoice, order or delivery note must read back as the same whole number
// ("00123", " 12", "" and "1.5" do not); a receipt's must end with "K"; the date must be a date; the
// due date a date or blank; the cash-discount date and amount (rows 7 and 8) are computed and never
// typed. Rows 2, 4, 5 and 6 take anything.
QString paaotsikonArvonHylkays(int rivi, const QVariant &arvo, bool kuitti);

// The text of the payment term whose code is `koodi` in table Maksuehdot of the customer register
// `kortisto` (the code is bound, compared as the register compares text); nothing when no term
// has that code. Errors reach the caller.
std::optional<QVariant> maksuehtoKoodilla(const QString &kortisto, const QString &koodi);

// The reference in national form, as the "FI" button puts it; nothing when an RF reference does
// not carry a valid national one. Any other reference is returned as it is.
std::optional<QString> viiteKansallisena(const QString &viite);

// The reference in RF form, as the "RF" button puts it (an RF reference stays as it is). A blank
// reference stays blank: there is nothing to convert.
QString viiteRFmuodossa(const QString &viite);

}  // namespace LsLaskunSyotto
