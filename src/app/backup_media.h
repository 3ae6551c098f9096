#pragma once
// Writing files onto a backup medium (a mounted diskette or stick, or a folder standing for one)
// and back into a company folder, so that a file is either there whole and checked or not at all.
//
// A file is written under a temporary name beside its target ("~" + name + ".kesken"), synced, read
// back and compared with what was written, and only then renamed to its own name. A failure of any
// step removes the temporary file and leaves the target as it was; the failure is told by its kind:
// a full medium (ENOSPC), a medium that is not ready (EIO, ENODEV, or its folder gone), any other.
#include <QString>
#include <functional>
#include <memory>

class QCryptographicHash;
class QIODevice;

namespace levykevarmuus {

enum class Kirjoitusvirhe {
    Ei,        // written and checked
    Taynna,    // the medium is full
    EiValmis,  // the medium cannot be written (removed, not mounted, broken)
    Muu,       // any other failure, a copy that does not read back equal among them
};

struct Kirjoitustulos {
    Kirjoitusvirhe laji = Kirjoitusvirhe::Ei;
    int numero = 0;     // the run-time error number (61 disk full, 71 not ready, 57, 75, ...)
    QString teksti;     // the system's text of the failure, in Finnish where it is known
    bool onnistui() const { return laji == Kirjoitusvirhe::Ei; }
};

// The error number of a medium that is not ready.
inline constexpr int kLevyEiValmis = 71;

// One file being written into `kohde` (a full path; its folder must exist).
class VarmistettuKirjoitus {
public:
    explicit VarmistettuKirjoitus(const QString &kohde);
    ~VarmistettuKirjoitus();  // an unfinished file is removed
    VarmistettuKirjoitus(const VarmistettuKirjoitus &) = delete;
    VarmistettuKirjoitus &operator=(const VarmistettuKirjoitus &) = delete;

    // False after a failure (tulos() tells it); nothing more is written then.
    bool kirjoita(const char *tavut, qint64 maara);
    // Syncs, reads the file back, compares and renames it to the target; false after a failure.
    bool valmis();
    const Kirjoitustulos &tulos() const { return m_tulos; }
    qint64 kirjoitettu() const { return m_kirjoitettu; }

private:
    void epaonnistui(int virhe);
    void poistaKesken();

    QString m_kohde;
    QString m_kesken;
    int m_fd = -1;
    qint64 m_kirjoitettu = 0;
    std::unique_ptr<QCryptographicHash> m_tiiviste;  // of the bytes written
    Kirjoitustulos m_tulos;
};

// Copies the device's remaining bytes into `kohde` as above.
Kirjoitustulos kirjoitaLaitteesta(QIODevice &lahde, const QString &kohde);
// Copies the file `lahde` into `kohde` as above; a source that cannot be read is a failure of
// the kind Muu.
Kirjoitustulos kopioiVarmistaen(const QString &lahde, const QString &kohde);

// Test seam of the writer: asked before every piece written, with the target, the bytes already
// written into it and the size of the piece; an errno answer makes that write fail as the system
// would have failed it. An empty function (the default) lets every write through.
using Kirjoitussauma = std::function<int(const QString &kohde, qint64 kirjoitettu, qint64 pala)>;
void asetaKirjoitussauma(Kirjoitussauma sauma);

// The temporary name of a target while it is written.
QString keskenerainenNimi(const QString &kohde);

}  // namespace levykevarmuus
