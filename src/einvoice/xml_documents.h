#pragma once
// Reading a received or sent e-invoice file as its XML documents, each parsed on its own with
// QXmlStreamReader: a file may hold a SOAP envelope before each message, or several messages one
// after another. Nothing outside the text is ever read: a document type declaration is refused (so
// no entity is defined or resolved), as are files above 20 MB and elements nested deeper than 64.
// The tree keeps what the line writer needs to write a document again: the names and attributes
// as written, in their order, and whether an element was written closed in its start tag.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace FinvoiceYhteiset {

inline constexpr qint64 kXmlSuurinKoko = 20 * 1024 * 1024;
inline constexpr int kXmlSuurinSyvyys = 64;

struct XmlSolmu {
    QString nimi;         // as written, with its prefix ("eb:PartyId")
    QString paikallinen;  // without the prefix ("PartyId")
    QString nimiavaruus;  // the namespace its prefix is bound to, empty when none
    QList<QPair<QString, QString>> attribuutit;  // as written, namespace declarations included
    QString teksti;       // its own character data
    QList<XmlSolmu> lapset;
    int rivi = 0;         // the line of its start tag in the whole file, from 1
    bool itsesulkeutuva = false;  // written "<x .../>"

    bool onRyhma() const { return !lapset.isEmpty(); }
    QString attribuutti(const QString &nimi) const;
    // The first element of the subtree (itself included), in document order, for which `ehto` holds.
    template <typename F>
    const XmlSolmu *etsi(F &&ehto) const
    {
        if (ehto(*this))
            return this;
        for (const XmlSolmu &l : lapset)
            if (const XmlSolmu *s = l.etsi(ehto))
                return s;
        return nullptr;
    }
};

// A comment (kommentti, its text in tiedot) or a processing instruction before the root.
struct XmlEsiosa {
    bool kommentti = false;
    QString kohde, tiedot;
};

struct XmlAsiakirja {
    bool julistus = false;  // begins with an XML declaration
    QString merkisto;       // the declaration's encoding, empty when none is named
    QList<XmlEsiosa> esiosat;
    XmlSolmu juuri;
    int rivi = 0;           // the line it begins on in the whole file
    bool kuori() const;     // a SOAP envelope
};

struct XmlJasennys {
    QList<XmlAsiakirja> asiakirjat;  // every document read before a fault, in file order
    QString virhe;                   // empty when the whole file parsed
    int virheRivi = 0;               // the line of the fault in the whole file
    bool ok() const { return virhe.isEmpty(); }
};

// The documents of the bytes, read as UTF-8 when they are valid UTF-8, else as ISO-8859-15.
XmlJasennys finv_JasennaXml(const QByteArray &tavut);
// The same for a file; a file above the size limit is refused without being read.
XmlJasennys finv_JasennaXmlTiedosto(const QString &polku);

}  // namespace FinvoiceYhteiset
