#pragma once
// The checks and cleaning of e-mail addresses, subjects and names that every e-mail send of the
// letters makes (the mailer window, the reminder e-mails).
#include <QString>
#include <QStringList>

namespace Meilaus {

// A list row's address: blanks, line feeds, carriage returns and tabs removed.
QString puhdistaOsoite(const QString &osoite);
// A register address as the mailer writes it back: trimmed, line breaks, tabs and "*" removed.
QString puhdistaRekisteriosoite(const QString &osoite);
// A subject or a name that goes into a message header: carriage returns and line feeds removed.
QString ilmanRivinvaihtoja(const QString &teksti);
// "@" at the second place or later.
bool onOsoite(const QString &osoite);

// The message that stops a send for the address, or the empty text when it may be used: a Nordic
// or accented letter, or anything but one address (a blank, a quote, a comma, a semicolon, a
// control character, a leading "-", no "@").
QString osoitteenVirhe(const QString &osoite);
// The first such message of the addresses, or the empty text.
QString osoitteidenVirhe(const QStringList &osoitteet);

}  // namespace Meilaus
