#pragma once
// The places of named fields among the field names of rows read from a table. A run reads the same
// table's rows document after document, so the places found for the last names serve the same names.
#include <QList>
#include <QStringList>

namespace LsTiedosto {

class Kenttapaikat {
public:
    // The fields looked for, in the order their places are given.
    template <qsizetype N>
    explicit Kenttapaikat(const char *const (&kentat)[N])
    {
        for (const char *k : kentat)
            m_kentat << QString::fromUtf8(k);
    }

    // The place of each field among `nimet`, matched ignoring case (-1: missing).
    const QList<qsizetype> &paikat(const QStringList &nimet)
    {
        if (m_luettu && nimet == m_nimet)
            return m_paikat;
        m_paikat.clear();
        for (const QString &kentta : std::as_const(m_kentat)) {
            qsizetype paikka = -1;
            for (qsizetype i = 0; i < nimet.size() && paikka < 0; ++i) {
                if (nimet[i].compare(kentta, Qt::CaseInsensitive) == 0)
                    paikka = i;
            }
            m_paikat.append(paikka);
        }
        m_nimet = nimet;
        m_luettu = true;
        return m_paikat;
    }

private:
    QStringList m_kentat;
    QStringList m_nimet;
    QList<qsizetype> m_paikat;
    bool m_luettu = false;
};

}  // namespace LsTiedosto
