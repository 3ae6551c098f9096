/*
 * Collects a text file's content in memory and writes it to disk in one go when it is closed.
 * kirjoita and kirjoitaRivi append to m_teksti while m_auki holds; sulje writes the text out and
 * hylkaa drops it, and after either the object ignores further writing.
 */
#include "reports/whole_text_file.h"

#include "foundation/text_fields.h"
#include "platform/text/textfiles.h"

namespace VareZevYht2 {

namespace {

std::function<void(qsizetype)> &kirjoitusKoukku()
{
    static std::function<void(qsizetype)> koukku;
    return koukku;
}

}  // namespace

void asetaTekstitiedostonKirjoitusKoukku(std::function<void(qsizetype kirjoitettu)> koukku)
{
    kirjoitusKoukku() = std::move(koukku);
}

KokonainenTekstitiedosto::KokonainenTekstitiedosto(QString polku, platform::text::Codec koodaus)
    : m_polku(std::move(polku)), m_koodaus(koodaus)
{
}

void KokonainenTekstitiedosto::varaa(qsizetype merkkeja)
{
    if (m_auki)
        m_teksti.reserve(m_teksti.size() + merkkeja);
}

void KokonainenTekstitiedosto::kirjoita(const QString &teksti)
{
    if (!m_auki)
        return;
    m_teksti += teksti;
    if (kirjoitusKoukku())
        kirjoitusKoukku()(m_teksti.size());
}

// Appends the row directly and lets kirjoita add the line break, so the hook runs once a row, with
// the size after the break.
void KokonainenTekstitiedosto::kirjoitaRivi(const QString &rivi)
{
    if (!m_auki)
        return;
    m_teksti += rivi;
    kirjoita(kCrLf);
}

void KokonainenTekstitiedosto::sulje()
{
    if (!m_auki)
        return;
    // Closed and emptied before the write, so a repeated sulje returns at the guard above.
    m_auki = false;
    const QString teksti = std::move(m_teksti);
    m_teksti.clear();
    platform::text::writeText(m_polku, teksti, m_koodaus);
}

void KokonainenTekstitiedosto::hylkaa()
{
    m_auki = false;
    m_teksti.clear();
}

}  // namespace VareZevYht2
