#pragma once
// Writing files onto a backup medium (a mounted diskette or stick, or a folder standing for one)
// and back into a company folder, so that a file is either there whole and checked or not at all.
//
// A file is written under a temporary name beside its target ("~" + name + ".kesken"), 64 KB at a
// time (a writer handed one byte at a time collects them), synced, read back and compared with what
// was written, and only then renamed to its own name. A failure of any
// step removes the temporary file and leaves the target as it was; the failure is told by its kind:
// a full medium (ENOSPC), a medium that is not ready (EIO, ENODEV, or its folder gone), any other.
#include <QByteArray>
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
    Keskeytetty,  // the user stopped it (the progress answered false)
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
    // The bytes taken so far.
    qint64 kirjoitettu() const { return m_kirjoitettu + m_puskuri.size(); }
    // Asked after each piece written with the bytes taken so far; false stops the writing (Keskeytetty).
    void asetaEdistyminen(std::function<bool(qint64 kirjoitettu)> edistyminen) { m_edistyminen = std::move(edistyminen); }

private:
    void epaonnistui(int virhe);
    void poistaKesken();
    bool tyhjenna();  // writes out what is collected

    QString m_kohde;
    QString m_kesken;
    int m_fd = -1;
    qint64 m_kirjoitettu = 0;  // written into the file
    QByteArray m_puskuri;      // taken, not yet written
    std::function<bool(qint64)> m_edistyminen;
    std::unique_ptr<QCryptographicHash> m_tiiviste;  // of the bytes written
    Kirjoitustulos m_tulos;
};

// Copies the device's remaining bytes into `kohde` as above; `edistyminen` as asetaEdistyminen.
Kirjoitustulos kirjoitaLaitteesta(QIODevice &lahde, const QString &kohde,
                                  const std::function<bool(qint64)> &edistyminen = {});
// Copies the file `lahde` into `kohde` as above; a source that cannot be read is a failure of
// the kind Muu.
Kirjoitustulos kopioiVarmistaen(const QString &lahde, const QString &kohde,
                                const std::function<bool(qint64)> &edistyminen = {});

// Test seam of the writer: asked before every piece written into a file (64 KB, the last one less),
// with the target, the bytes already written into it and the size of the piece; an errno answer makes that write fail as the system
// would have failed it. An empty function (the default) lets every write through.
using Kirjoitussauma = std::function<int(const QString &kohde, qint64 kirjoitettu, qint64 pala)>;
void asetaKirjoitussauma(Kirjoitussauma sauma);

// "Kansioon <kansio> ei voi kirjoittaa (<syy>). Varmuuskopiota ei tehty.": a backup whose target
// folder cannot be written or made.
QString kansioonEiVoiKirjoittaa(const QString &kansio, const QString &syy);

// Makes the folder with its missing parents; false with the system's reason in `syy` when it cannot.
bool luoKansio(const QString &kansio, QString *syy);

// The temporary name of a target while it is written.
QString keskenerainenNimi(const QString &kohde);

}  // namespace levykevarmuus
