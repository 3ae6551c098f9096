#pragma once
// Sending one e-mail by SMTP from the program (libcurl): a UTF-8 text body, an encoded subject, an
// optional attachment and blind copies. Certificates are always checked. The window stays live
// while a message goes: the transfer runs in a thread of its own and the caller's events run.
#include <QString>
#include <QStringList>

namespace Meilaus {

enum class Salaus { StartTls, Tls, Ei };

struct SmtpPalvelin {
    QString palvelin;
    int portti = 587;
    QString kayttaja;  // empty: no login
    QString salasana;
    Salaus salaus = Salaus::StartTls;
};

struct Sahkoposti {
    QString lahettaja;
    QString vastaanottaja;
    QStringList piilokopiot;
    QString aihe;
    QString viesti;
    QString liite;  // a file path, or empty
};

// "STARTTLS", "TLS" or "ei" as the settings keep it; anything else reads as STARTTLS.
Salaus salausTekstista(const QString &teksti);
QString salausTekstiksi(Salaus salaus);

// Sends the message; the empty text when the server took it, else what went wrong in Finnish.
QString lahetaSmtp(const SmtpPalvelin &palvelin, const Sahkoposti &posti);

// The header value of a subject or name: itself when it is plain ASCII, else RFC 2047 words.
QByteArray otsaketeksti(const QString &teksti);

}  // namespace Meilaus
