#pragma once
// A Finvoice batch file read for its tags: the list of its invoices and one message copied into a
// file of its own. Neither parses XML; both look for tags, ignoring letter case, wherever they
// stand on their lines, so that a message on one line (as operators convert them) is read as one
// laid out line by line.
//
// A line ends at CR LF, CR or LF. A message runs from its start tag ("<Finvoice") up to and including
// the first end tag ("</Finvoice>") after it, also on the same line.
#include <QByteArray>
#include <QList>
#include <QString>

namespace FinvoiceKatselu {

// One invoice of the list: the organisation name(s), then " > " and the value of each of
// InvoiceDate, InvoiceTypeText, InvoiceNumber and InvoiceTotalVatIncludedAmount in the order the
// message holds them. `monesko` is the ordinal (from 1) of the message the entry was built from;
// a message holding none of the listed elements gets no entry, and later entries keep their own.
struct Laskumerkinta {
    QString teksti;
    int monesko = 0;
};

// What the listing counted besides its entries.
struct Viestilaskenta {
    int viesteja = 0;              // the messages begun
    bool viimeinenKesken = false;  // the last one has no end tag: cut short
};

// The entries of the batch: the values of the listed elements inside each message, after the
// element's own start tag; values outside a message count for none. The values are decoded in the
// encoding the file's first XML declaration names (UTF-8 when it names none and the bytes are
// UTF-8, else ISO-8859-15). An entry still open at the end of the file (no end tag and no next
// message) is dropped; `laskenta`, when given, says so.
QList<Laskumerkinta> finv_ListaaLaskut(const QByteArray &tavut, Viestilaskenta *laskenta = nullptr);

// What the user is told about the listing of `tiedosto`, in Finnish: why a list is empty (no
// Finvoice message at all, or none with the listed elements) and which last message is cut short.
// Empty when there is nothing to tell.
QString finv_ListanHuomautus(const QList<Laskumerkinta> &merkinnat, const Viestilaskenta &laskenta,
                             const QString &tiedosto);

// The ways of showing, which decide the prolog written before the message.
inline constexpr int kTapaOmaProlog = 0;   // own prolog lines; the fresh header when there are none
inline constexpr int kTapaTuoreOtsake = 2; // the fresh header always, own prolog lines never
inline constexpr int kTapaMuistio = 3;     // own prolog lines only

// The fresh header's four lines, declaring `koodaus`.
QList<QByteArray> finv_TuoreOtsake(const QByteArray &koodaus);

// The message `monesko` (from 1) with its prolog, lines ended CR LF, up to its own end tag. What
// stands before the message on its line counts for the prolog as lines of their own. Empty when the
// batch has fewer messages.
QByteArray finv_ErotaViesti(const QByteArray &tavut, int monesko, int tapa);

// Copies the message `monesko` of the batch file `mista` into `hakemistoon2`/`nimelle` (the
// folder is created, one level; the missing presentation files are written beside it). The file
// is written whole or not at all. A batch that cannot be read, a number past the last message or a
// write that fails gets a Finnish message, and false.
bool ErotaFinvoice(int monesko, const QString &nimelle, const QString &hakemistoon2, const QString &mista, int tapa);

// The bytes of a batch file, refused (with a message box naming the file, and false) when it
// cannot be read or is above kSuurinEra.
inline constexpr qint64 kSuurinEra = qint64(1) << 30;
bool finv_LueEra(const QString &polku, QByteArray &tavut);

}  // namespace FinvoiceKatselu
