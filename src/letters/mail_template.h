#pragma once
// The template kind of mailer: a program that the user describes by a command template with the
// placeholders %1 … %8. The template is split into words first and the placeholders replaced
// inside the words, so a value never adds or splits an argument; no shell reads it.
#include <QString>
#include <QStringList>

namespace Meilaus {

// The ready templates of the desktop's mail programs: Thunderbird's compose window, and the
// desktop's own mail client (the message text in the address, as Outlook took it).
inline const QString kThunderbirdMalli =
    QStringLiteral("thunderbird -compose \"to='%3',subject='%4',message='%5',attachment='%6'\"");
inline const QString kXdgEmailMalli = QStringLiteral("xdg-email --subject %4 --body %8 --attach %6 %3");

struct Komento {
    QString ohjelma;  // the program as found (a path)
    QStringList argumentit;
};

// The values of %1 … %8 in order: sender, SMTP server, address, subject, message file,
// attachment, (password: never), message text.
using Paikkamerkit = QStringList;

// Builds the command of the template; the empty text, or the Finnish message that stops the send:
// "%7" in the template (a password never goes into an argument), an empty template, a program
// that is not an executable file (a path, or a name on PATH).
QString muodostaKomento(const QString &malli, const Paikkamerkit &arvot, Komento &komento);

// The template as text for the run list: the words with the values, each quoted when it holds a
// blank.
QString komentoTekstina(const Komento &komento);

// Runs the command and waits for it (at most ten minutes); the empty text when it ended with
// code 0, else the Finnish reason.
QString suoritaKomento(const Komento &komento);

}  // namespace Meilaus
