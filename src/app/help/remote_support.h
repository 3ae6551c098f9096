#pragma once
// Remote support: starts the remote-support program that the installation names in "asennus.oma"
// (Etatukiohjelma, with the arguments of Etatukiargumentit), or, when that program is not set or
// cannot be started, opens the program's download page (Etatukilataus) in the browser. The program
// starts only after the user has seen its full path and arguments and answered Yes ("asennus.oma" is
// a shared file). No other process is touched.
#include <QString>

namespace Remoteus {

// The argument of the old interface is accepted and ignored.
void sremo_KaynnistaAsenna(const QString &ohitettava = QString());

// True when either setting is filled in (the "&Etätuki" commands are shown only then).
bool etatukiKaytettavissa();

}  // namespace Remoteus
