#pragma once
// Checking a message against the published schema it must meet, inside the program: the Finvoice
// 2.01 and 3.0 schemas and the SOAP envelope schema are compiled into the program (the copies the
// tests use). Nothing is fetched from outside: no DTD, entity or remote schema.
#include <QByteArray>
#include <QString>

namespace FinvoiceYhteiset {

// The schema file of a document whose root element is `juuri` (local name) with the Version
// attribute `versio`: "Finvoice2.01.xsd", "Finvoice3.0.xsd" or "envelope.xsd"; empty when the
// program has no schema for it.
QString finv_SkeemaJuurelle(const QString &juuri, const QString &versio);

// The schema's complaints about one document, each on its own line with its line number; empty
// when the document meets the schema. An unknown schema name is a complaint.
QString finv_Skeemavirheet(const QByteArray &asiakirja, const QString &skeema);

}  // namespace FinvoiceYhteiset
