#pragma once
// One Finvoice message (1.3, 2.01 or 3.0) as the invoice page, transformed in the program with its
// built-in presentation stylesheet; the page is HTML in UTF-8.
//
// The message is foreign input and is refused, before anything is transformed or written, when it
// holds an internal DTD subset, an entity declaration or an entity reference, is above 20 MB or
// nests elements deeper than 64. A document type line that only names a file ("Finvoice.dtd") is
// passed over and never loaded. Nothing outside the message is read while parsing or transforming:
// no DTD, no external entity, no file or address that the message or a stylesheet instruction names.
#include <QByteArray>
#include <QString>

namespace FinvoiceKatselu {

inline constexpr qint64 kSivunSuurinViesti = 20 * 1024 * 1024;
inline constexpr int kSivunSuurinSyvyys = 64;

struct FinvoiceSivu {
    QByteArray html;  // UTF-8
    QString virhe;    // why the message was refused, empty when the page was made
    bool ok() const { return virhe.isEmpty(); }
};

// The page of the message's bytes.
FinvoiceSivu finv_MuunnaSivuksi(const QByteArray &viesti);
// The same with the given stylesheet text in place of the built-in one (the tests' placement switch).
FinvoiceSivu finv_MuunnaSivuksiTyylilla(const QByteArray &viesti, const QByteArray &tyylisivu);
// Reads the message file and writes its page (through a temporary file and a rename). A refused or
// unreadable message gets a message box naming the file, and nothing is written. True when written.
bool finv_KirjoitaFinvoiceSivu(const QString &viestiPolku, const QString &sivuPolku);

}  // namespace FinvoiceKatselu
