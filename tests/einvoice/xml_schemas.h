#pragma once
// Checking written messages against the published schemas kept in tests/data/finvoice/xsd.
#include "einvoice/finvoice_head_parties.h"

#include <QByteArrayList>
#include <QList>
#include <QString>

namespace testikaytto {

// The path of a schema file of tests/data/finvoice/xsd.
QString finvoiceSkeema(const QString &tiedosto);

// The three versions the writer writes, each with its schema file.
struct FinvoiceSkeema {
    FinvoiceYhteiset::FinvoiceVersio versio;
    const char *skeema;
};
QList<FinvoiceSkeema> finvoiceVersiot();

// The documents of a written file: what stands before the first XML declaration (a SOAP envelope),
// when it is more than blanks, and each document from its declaration or envelope to the next one.
QByteArrayList xmlAsiakirjat(const QByteArray &tiedosto);

// xmllint's complaints when the document does not meet the schema (offline, no network); empty when
// it does.
QString skeemanVirheet(const QByteArray &asiakirja, const QString &skeema);

}  // namespace testikaytto
