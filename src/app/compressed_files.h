#pragma once
// The compressed files of the old diskette backups (".qa_", ".wa_", ".om_" ...): the "SZDD" format
// of the old compressor, a 14-byte header that gives the expanded length, then LZSS data. They are
// expanded in the program through libmspack.
//
// The reader trusts nothing of a file from a medium: a declared length over 2 GB, data that ends
// early or gives another length than declared marks the file as damaged, and no more is written
// than the header declares.
#include <QString>

namespace levykevarmuus {

class VarmistettuKirjoitus;

// The largest expanded length accepted.
inline constexpr qint64 kSuurinPurettava = qint64(2) * 1024 * 1024 * 1024;

// True when the file begins as a compressed file of the old compressor.
bool onPakattu(const QString &polku);
// The expanded length its header declares; 0 when it is unknown (no such header).
qint64 ilmoitettuPituus(const QString &polku);

// Expands `lahde` into the writer. The empty text when the expanded file is whole, else the reason
// (Finnish) why it is damaged or could not be written; the writer's own failure is then in its
// tulos(). The writer is not finished here (the caller calls valmis()).
QString puraPakattu(const QString &lahde, VarmistettuKirjoitus &kohde);

}  // namespace levykevarmuus
