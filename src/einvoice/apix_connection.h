#pragma once
// What the e-invoice operator's connection program and this program agree on, without windows: the
// settings of its location window (apixsija.oma in the per-user tools folder), the status file the
// program writes when it has handled a call, and the call string.
//
// The call string travels as the program's one argument; its fields are joined by ";" without
// quoting, so no path in it may hold ";" or a line break.
#include <QDateTime>
#include <QString>
#include <optional>

namespace apix {

// The Linux places of the program and of the attachment folder that the location window offers,
// all in the user's home folder.
QString oletusohjelma();        // velmorapixyhteys/velmorapixyhteys
QString pilviohjelma();         // pilvi/velmorapixyhteys/velmorapixyhteys
QString pilviliitekansio();     // pilvi/zizozore
QString oletusliitekansio();    // zizozore

// The message of a program that cannot be started.
inline const QString kOhjelmaPuuttuu = QStringLiteral(
    "Pulma:\nVelmorApixYhteys ei löydy.\nTarkista Yritysluettelo-ikkunan Määritä|VelmorApixYhteys sijainti.");

// apixsija.oma in the per-user tools folder; "" when that folder cannot be had.
QString asetustiedosto();

// The program's path from the setting txtPolkuNimi: an empty setting, or one left with a drive
// letter from a Windows installation, gives oletusohjelma(); a relative one counts from the home
// folder.
QString ohjelmanPolku(const QString &asetus);

struct Asetukset {
    QString ohjelma;       // the program's path (ohjelmanPolku)
    QString liitekansio;   // the attachment folder's base, ending in "/"
    bool testi = false;    // chkTesti: the operator's test environment
    int maksimi = 30;      // txtMaksimiOdotusaika (odotusraja)
    bool hiljenna = false; // chkHiljennaTaustakaynnistys: a time-out ends silently
};
// The saved settings (defaults for a missing file or key).
Asetukset lueAsetukset();

// The program can be started: the path names an existing executable file.
bool ohjelmaLoytyy(const QString &ohjelma);
// The same for the saved setting (the Finvoice writer window asks it before offering the send).
bool yhteysohjelmaLoytyy();

// The longest wait: the number the text begins with, rounded to a whole number; 30 when there is
// no number or it is 0.
int odotusraja(const QString &teksti);

// "testi" or "tuotanto".
QString ymparisto(bool testi);

// The status file of a call started at `hetki`: <base><environment>/lahetetyt/<business id>/
// <yyyymmddhhnnss>.tmp, or, when a file of that name is already there (a call in the same second,
// an old file), "_2", "_3" … before ".tmp", so that an old file never answers a new call.
QString tilatiedosto(const QString &liitekansio, const QString &ymparisto, const QString &ytunnus,
                     const QDateTime &hetki);

// The five fields: the file to send, "lähetys", the status file, the program code, the environment.
QString kutsu(const QString &tiedosto, const QString &tilatiedosto, const QString &ohjelmakoodi,
              const QString &ymparisto);

// The first of the paths that cannot travel in the call string (a ";" or a control character).
std::optional<QString> kelvotonPolku(const QStringList &polut);

}  // namespace apix
