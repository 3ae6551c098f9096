/*
 * Writes a camt.054 message as XML bytes from a plain description of its notifications, entries
 * and transactions. camt054Sanomana() runs one writer over a byte array; the writer goes down
 * level by level, and each method closes the elements it opens, so the nesting holds only while
 * alku() and loppu() stay paired. Most optional values are left out when empty, which lets a
 * message be made with or without the parts that the statement reader has fallbacks for.
 */
#include "bank_files/camt054_writer.h"

#include <QXmlStreamWriter>

namespace RsKTL {

namespace {

class Kirjoittaja {
public:
    Kirjoittaja(QByteArray &tavut, const Camt054sanoma &s) : w(&tavut), etuliite(s.etuliite)
    {
        // A negative indent writes the message without added line breaks; zero gives line breaks
        // but no indentation.
        w.setAutoFormatting(s.sisennys >= 0);
        if (s.sisennys >= 0)
            w.setAutoFormattingIndent(s.sisennys);
        // Version 2 ends the namespace in "02". The zero is part of the fixed text, so the version
        // must be a single digit.
        nimiavaruus = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.054.001.0") + QString::number(s.versio);
    }

    void sanoma(const Camt054sanoma &s)
    {
        w.writeStartDocument();
        // Declared before the first start tag so that it lands on Document. The elements below
        // name the same namespace and so get the chosen prefix, or none.
        if (etuliite.isEmpty())
            w.writeDefaultNamespace(nimiavaruus);
        else
            w.writeNamespace(nimiavaruus, etuliite);
        alku("Document");
        alku("BkToCstmrDbtCdtNtfctn");
        alku("GrpHdr");
        arvo("MsgId", s.tunnus);
        arvo("CreDtTm", s.luotu.toString(Qt::ISODate));
        loppu();
        for (const Camt054ilmoitus &i : s.ilmoitukset)
            ilmoitus(i, s);
        loppu();
        loppu();
        w.writeEndDocument();
    }

private:
    void alku(const char *nimi) { w.writeStartElement(nimiavaruus, QString::fromLatin1(nimi)); }
    void loppu() { w.writeEndElement(); }
    void arvo(const char *nimi, const QString &teksti) { w.writeTextElement(nimiavaruus, QString::fromLatin1(nimi), teksti); }
    void summa(const QString &teksti, const QString &valuutta)
    {
        alku("Amt");
        // An attribute can be added only while the start tag is still open, so it must precede the
        // text.
        w.writeAttribute(QStringLiteral("Ccy"), valuutta);
        w.writeCharacters(teksti);
        loppu();
    }
    void paiva(const char *nimi, const QDate &pvm)
    {
        // An invalid date leaves out the whole element, not just its Dt.
        if (!pvm.isValid())
            return;
        alku(nimi);
        arvo("Dt", pvm.toString(Qt::ISODate));
        loppu();
    }

    void ilmoitus(const Camt054ilmoitus &i, const Camt054sanoma &s)
    {
        alku("Ntfctn");
        arvo("Id", i.tunnus);
        arvo("CreDtTm", s.luotu.toString(Qt::ISODate));
        alku("Acct");
        alku("Id");
        // An account without an IBAN goes under Othr, where the reader does not look, so its
        // payments get an empty IBAN.
        if (!i.iban.isEmpty()) {
            arvo("IBAN", i.iban);
        } else {
            alku("Othr");
            arvo("Id", i.muuTili);
            loppu();
        }
        loppu();
        loppu();
        for (const Camt054vienti &v : i.viennit)
            vienti(v, s.versio);
        loppu();
    }

    void vienti(const Camt054vienti &v, int versio)
    {
        alku("Ntry");
        if (!v.vientiviite.isEmpty())
            arvo("NtryRef", v.vientiviite);
        summa(v.summa, v.valuutta);
        arvo("CdtDbtInd", v.suunta);
        arvo("Sts", v.tila);
        paiva("BookgDt", v.kirjauspaiva);
        paiva("ValDt", v.arvopaiva);
        if (!v.pankkiviite.isEmpty())
            arvo("AcctSvcrRef", v.pankkiviite);
        alku("BkTxCd");
        alku("Domn");
        arvo("Cd", QStringLiteral("PMNT"));
        alku("Fmly");
        arvo("Cd", QStringLiteral("RCDT"));
        arvo("SubFmlyCd", QStringLiteral("DMCT"));
        loppu();
        loppu();
        loppu();
        // Without transactions NtryDtls is left out, and the reader takes the entry as a single
        // transaction of the entry's amount.
        if (!v.tapahtumat.isEmpty()) {
            alku("NtryDtls");
            for (const Camt054tapahtuma &t : v.tapahtumat)
                tapahtuma(t, v.suunta, versio);
            loppu();
        }
        loppu();
    }

    // Version .02 carries the amount in AmtDtls/TxAmt only; .04 also in the transaction's Amt.
    void tapahtuma(const Camt054tapahtuma &t, const QString &suunta, int versio)
    {
        alku("TxDtls");
        if (!t.pankkiviite.isEmpty()) {
            alku("Refs");
            arvo("AcctSvcrRef", t.pankkiviite);
            loppu();
        }
        // From version 4 on, Amt is written even when the amount is empty. The reader then finds
        // it present but blank and reports it missing, while in version 2 a lone transaction
        // without an amount falls back to the entry's.
        if (versio >= 4) {
            summa(t.summa, t.valuutta);
            arvo("CdtDbtInd", suunta);
        }
        if (!t.summa.isEmpty()) {
            alku("AmtDtls");
            alku("TxAmt");
            summa(t.summa, t.valuutta);
            loppu();
            loppu();
        }
        if (!t.maksaja.isEmpty()) {
            alku("RltdPties");
            alku("Dbtr");
            arvo("Nm", t.maksaja);
            loppu();
            loppu();
        }
        // Tested for both texts together so that no empty RmtInf is written; the free text comes
        // before the structured reference.
        if (!t.viite.isEmpty() || !t.vapaaViesti.isEmpty()) {
            alku("RmtInf");
            if (!t.vapaaViesti.isEmpty())
                arvo("Ustrd", t.vapaaViesti);
            if (!t.viite.isEmpty()) {
                alku("Strd");
                alku("CdtrRefInf");
                arvo("Ref", t.viite);
                loppu();
                loppu();
            }
            loppu();
        }
        loppu();
    }

    // Writes straight into the caller's byte array, which must outlive this object.
    QXmlStreamWriter w;
    QString etuliite, nimiavaruus;
};

}  // namespace

QString camt054Summa(qint64 sentit)
{
    // The sign is taken apart first, because -5 / 100 is 0 and would lose it: -5 gives "-0.05",
    // and 123405 gives "1234.05". camtSumma() accepts no sign, so a negative amount is read back
    // as not valid.
    const QString merkki = sentit < 0 ? QStringLiteral("-") : QString();
    const qint64 a = sentit < 0 ? -sentit : sentit;
    return merkki + QString::number(a / 100) + u'.' + QString::number(a % 100).rightJustified(2, u'0');
}

QByteArray camt054Sanomana(const Camt054sanoma &s)
{
    QByteArray tavut;
    Kirjoittaja k(tavut, s);
    k.sanoma(s);
    return tavut;
}

}  // namespace RsKTL
