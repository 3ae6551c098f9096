#pragma once
// The banks' error feedback (Finvoiceack): the plain-Finnish rendering of a feedback file, the
// look-up of the sent message it names by its MessageId in a material file, and the search of a
// folder tree for that material file. Every file is read with the XML parser (xml_documents.h).
#include <QString>
#include <QStringList>
#include <functional>

namespace FinvoiceYhteiset {

inline const QString kFinvoiceackNimiavaruus = QStringLiteral("http://www.pankkiyhdistys.fi/verkkolasku/finvoice/finvoiceack.xsd");

// "~finvirh.tmp" in the private work folder.
QString finv_VirhepalauteSelvakielinenPolku();

// The rendering of the feedback file: "Virhepalaute", the name as typed (`otsikko`), 26 hyphens, then
// for each acknowledgement eight lines (label padded to 25, " = ", value) and 22 hyphens. An element
// an acknowledgement lacks gives an empty value. A file that does not parse gives the message naming
// it and the line in `virhe` and no lines.
struct Virhepalauteluettelo {
    QStringList rivit;
    QString virhe;
};
Virhepalauteluettelo finv_VirhepalauteRivit(const QString &tiedosto, const QString &otsikko);

// "Näytä virhepalaute selväkielisenä": the checks of the name, the line-broken copy beside the file,
// the rendering written to "~finvirh.tmp" and opened in the user's text viewer.
void finv_NaytaVirhepalauteSelvakielisena(const QString &tiedostonimi);

// The look-up of the message whose frame has the MessageId: for each such frame twelve lines (label
// padded to 31, " = ", value, CR LF) of the message after it; an element it lacks gives an empty
// value. `loytyi` is false when no frame has the id; `virhe` names a file that does not parse.
struct Tietuehaku {
    bool loytyi = false;
    QString teksti;
    QString virhe;
};
Tietuehaku finv_VirhepalauteEtsiPulmallinenTietue(const QString &aineisto, const QString &messageId);

// The folder search: the tree breadth-first from `kansio` (no symbolic links followed; sub-folders
// and files in name order), each file that begins with "<", parses, is not an error feedback and has
// a frame with the MessageId. `edistyminen` gets each progress text and gives False to stop.
struct Kansiohaku {
    enum Tila { Loytyi, EiLoytynyt, Keskeytetty, LiianSuuri } tila = EiLoytynyt;
    QString tiedosto;  // the material file found
    QString viesti;    // why the search stopped (LiianSuuri)
};
inline constexpr int kHaunSuurinSyvyys = 20;
inline constexpr int kHaunSuurinTiedostomaara = 100000;
Kansiohaku finv_EtsiHakestonTstoistaMessageId(const QString &kansio, const QString &messageId,
                                              const std::function<bool(const QString &)> &edistyminen);

}  // namespace FinvoiceYhteiset
