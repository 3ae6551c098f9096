#pragma once
// The cancellation of a sent Finvoice file: a copy of its messages with the origin "Cancel", the
// type code INV02 and the type text "PERUUTUSLASKU", a free text saying that the biller cancelled
// the invoice after the last VAT breakdown group, and every euro amount the message charges (with
// its totals, its discounts and charges and their bases) and every delivered quantity with its sign
// changed. Either every message of the file (each frame then gets a new message id ending in
// "/P" and a new time stamp) or only the messages whose payer matches a filter.
//
// The file is read with the XML parser (xml_documents.h) and written again, document by document,
// through the line writer: for a file the Finvoice writer made, line by line as it was, except the
// lines the cancellation changes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace FinvoiceYhteiset {

// The payer filter: the entries of the window's list, and the element each searches.
const QStringList &finv_PeruutuksenRajausKentat();
QString finv_PeruutuksenRajausElementti(int kentta);

struct PeruutuksenRajaus {
    QString elementti;  // searched without case, the first of the message decides
    QString teksti;     // contained in its value, with case; empty matches every value not empty
};

struct Peruutus {
    QString virhe;     // a Finnish message when the file cannot be cancelled; then tavut is empty
    QByteArray tavut;  // the cancellation file
    int viesteja = 0;  // Finvoice messages in it
    QList<QByteArray> asiakirjat;  // tavut document by document (frames and messages)
    QStringList skeemat;           // the schema each document must meet; empty when none is known
};

// The schemas' complaints about the cancellation, document by document; empty when every document
// meets its schema.
QString finv_PeruutuksenSkeemavirheet(const Peruutus &p);

// The cancellation of the file's bytes; `nimi` names the file in the messages.
Peruutus finv_Peruutus(const QByteArray &tiedosto, const QString &nimi,
                       const std::optional<PeruutuksenRajaus> &rajaus = std::nullopt);

// The window's run: the cancellation of `lahde`, checked against its schemas, written to `kohde`
// under a temporary name and renamed at the end. A refusal, a cancellation that fails its schema or
// a failure is told once and leaves `kohde` as it was; True when the file was written.
bool finv_KirjoitaPeruutus(const QString &lahde, const QString &kohde,
                           const std::optional<PeruutuksenRajaus> &rajaus = std::nullopt);

}  // namespace FinvoiceYhteiset
