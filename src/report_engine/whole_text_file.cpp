/*
 * Gathers a text in memory as encoded bytes and hands it to writeFileAtomic in one go when closed;
 * m_auki guards the writes, so after sulje or hylkaa they do nothing.
 */
#include "report_engine/whole_text_file.h"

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
        m_tavut.reserve(m_tavut.size() + merkkeja);
}

void KokonainenTekstitiedosto::kirjoita(const QString &teksti)
{
    if (!m_auki)
        return;
    platform::text::appendEncoded(m_tavut, teksti, m_koodaus);
    if (kirjoitusKoukku())
        kirjoitusKoukku()(m_tavut.size());
}

void KokonainenTekstitiedosto::kirjoitaRivi(const QString &rivi)
{
    if (!m_auki)
        return;
    // Appended directly, not through kirjoita, so the hook runs once a line, with the CR LF
    // counted.
    platform::text::appendEncoded(m_tavut, rivi, m_koodaus);
    kirjoita(kCrLf);
}

void KokonainenTekstitiedosto::sulje()
{
    if (!m_auki)
        return;
    // Closed before writing, so an exception from writeFileAtomic leaves the file closed and a
    // second call writes nothing.
    m_auki = false;
    const QByteArray tavut = std::move(m_tavut);
    m_tavut.clear();
    platform::text::writeFileAtomic(m_polku, tavut);
}

void KokonainenTekstitiedosto::hylkaa()
{
    m_auki = false;
    m_tavut.clear();
}

}  // namespace VareZevYht2
