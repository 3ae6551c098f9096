#pragma once
// The line writer of the e-invoice messages: one element per line without indentation, each line
// ended with CR LF; a group's start and end tags on lines of their own; an element without a value
// as its start and end tag (so that the empty-element removal finds it). Values are given as plain
// text (see finvoice_text.h) and escaped here, once.
#include "platform/text/codepages.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QXmlStreamWriter>

#include <initializer_list>
#include <utility>

namespace FinvoiceYhteiset {

using Attribuutit = std::initializer_list<std::pair<QString, QString>>;
// Attributes known only at run time (a document read and written again), in their order.
using AttribuuttiLista = QList<QPair<QString, QString>>;

class FinvoiceKirjoitin {
public:
    FinvoiceKirjoitin();
    FinvoiceKirjoitin(const FinvoiceKirjoitin &) = delete;
    FinvoiceKirjoitin &operator=(const FinvoiceKirjoitin &) = delete;

    // The XML declaration line naming `merkisto` (e.g. "ISO-8859-15").
    void julistus(const QString &merkisto);
    // A comment, and a processing instruction ("xml-stylesheet"), each on its line.
    void kommentti(const QString &teksti);
    void kasittelyohje(const QString &kohde, const QString &tiedot);
    // A group's start tag on its line; ryhmanLoppu closes the last group open.
    void ryhma(const QString &nimi, Attribuutit attribuutit = {});
    void ryhmanLoppu();
    // One element with its value on a line.
    void elementti(const QString &nimi, const QString &arvo, Attribuutit attribuutit = {});
    // An element that carries attributes only, closed in its start tag.
    void attribuuttielementti(const QString &nimi, Attribuutit attribuutit);
    // The same three for a document read and written again: attributes known at run time.
    void luettuRyhma(const QString &nimi, const AttribuuttiLista &attribuutit);
    void luettuElementti(const QString &nimi, const QString &arvo, const AttribuuttiLista &attribuutit);
    void luettuAttribuuttielementti(const QString &nimi, const AttribuuttiLista &attribuutit);

    // What is written so far, as text, and as the bytes of a code page: a character the code page
    // lacks as its numeric character reference.
    const QString &teksti() const { return m_teksti; }
    QByteArray tavut(platform::text::Codec merkisto) const;

private:
    void rivinLoppu();
    void attribuutit(Attribuutit attribuutit);
    void luetutAttribuutit(const AttribuuttiLista &attribuutit);

    QString m_teksti;
    QXmlStreamWriter m_xml;
};

}  // namespace FinvoiceYhteiset
