#pragma once
// The texts that the system and the run time give in English ("No space left on device", "File
// exists", "Path/File access error") inside a message, in Finnish for the user. The error reporter
// shows the Finnish message and keeps the original in the error log.
#include <QString>

namespace VareZevYht2 {

// The message with every known system text in it given in Finnish; other text unchanged.
QString jarjestelmanTekstitSuomeksi(const QString &viesti);

}  // namespace VareZevYht2
