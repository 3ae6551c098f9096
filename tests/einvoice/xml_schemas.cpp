/*
 * Splits a written file into its XML documents and has xmllint check a document against a schema.
 * One file can hold several documents back to back, which no parser accepts as one, so the
 * splitting comes before the checking. Problems come back as text, a missing xmllint included, so
 * a check that could not start does not pass.
 */
#include "xml_schemas.h"

#include <QProcess>

namespace testikaytto {

QString finvoiceSkeema(const QString &tiedosto)
{
    return QStringLiteral(VELMOR_SOURCE_DIR "/tests/data/finvoice/xsd/") + tiedosto;
}

QList<FinvoiceSkeema> finvoiceVersiot()
{
    using FinvoiceYhteiset::FinvoiceVersio;
    return {{FinvoiceVersio::V13, "Finvoice1.3.xsd"},
            {FinvoiceVersio::V201, "Finvoice2.01.xsd"},
            {FinvoiceVersio::V30, "Finvoice3.0.xsd"}};
}

QByteArrayList xmlAsiakirjat(const QByteArray &tiedosto)
{
    QByteArrayList asiakirjat;
    // The searches start at alku + 1 to step over the mark that opens the current document; from
    // alku itself they would find it again and never advance.
    qsizetype alku = 0;
    for (;;) {
        // A declaration or a SOAP envelope begins a document; a processing instruction such as
        // "<?xml-stylesheet" does not.
        const qsizetype julistus = tiedosto.indexOf("<?xml ", alku + 1);
        const qsizetype kuori = tiedosto.indexOf("<SOAP-ENV:Envelope", alku + 1);
        const qsizetype seuraava = julistus < 0 ? kuori : kuori < 0 ? julistus : qMin(julistus, kuori);
        const QByteArray osa = tiedosto.mid(alku, seuraava < 0 ? -1 : seuraava - alku);
        if (!osa.trimmed().isEmpty())
            asiakirjat << osa;
        if (seuraava < 0)
            return asiakirjat;
        alku = seuraava;
    }
}

QString skeemanVirheet(const QByteArray &asiakirja, const QString &skeema)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"),
                  {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), skeema,
                   QStringLiteral("-")});
    if (!xmllint.waitForStarted())
        return QStringLiteral("xmllint ei käynnistynyt (paketti libxml2-utils)");
    xmllint.write(asiakirja);
    // Ends xmllint's standard input; without it xmllint would go on waiting for more of the
    // document.
    xmllint.closeWriteChannel();
    xmllint.waitForFinished(30000);
    const QString tuloste = QString::fromLocal8Bit(xmllint.readAllStandardError());
    if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        return tuloste.isEmpty() ? QStringLiteral("xmllint päättyi virheeseen") : tuloste;
    return {};
}

}  // namespace testikaytto
