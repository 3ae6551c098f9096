#pragma once
// A text file that reports write into and their caller closes: nothing reaches the disk until the
// file is closed, when it replaces any old file of its name whole (through a temporary file and a
// rename). A file given up after a failure writes nothing, and an old file stays as it was.
#include "platform/text/codepages.h"

#include <QString>
#include <functional>

namespace VareZevYht2 {

class KokonainenTekstitiedosto {
public:
    explicit KokonainenTekstitiedosto(QString polku, platform::text::Codec koodaus = platform::text::Codec::Ansi);

    const QString &polku() const { return m_polku; }
    // Open until closed or given up; writing into a file that is not open does nothing.
    bool auki() const { return m_auki; }

    // Room for this many more characters, for a writer that knows how much is coming.
    void varaa(qsizetype merkkeja);
    void kirjoita(const QString &teksti);
    // The line followed by CR LF.
    void kirjoitaRivi(const QString &rivi);
    // Writes the whole file and closes it; platform::VbError when the file cannot be written (the
    // file is closed then too). A file that is not open writes nothing.
    void sulje();
    // Closes the file without writing it.
    void hylkaa();

private:
    QString m_polku;
    platform::text::Codec m_koodaus;
    QByteArray m_tavut;  // encoded as written
    bool m_auki = true;
};

// Called with the bytes written so far after each write into a whole text file; a test makes a
// write fail half-way by throwing from it. An empty function removes it.
void asetaTekstitiedostonKirjoitusKoukku(std::function<void(qsizetype kirjoitettu)> koukku);

}  // namespace VareZevYht2
