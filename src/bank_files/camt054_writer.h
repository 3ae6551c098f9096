#pragma once
// A bank-to-customer debit/credit notification (camt.054, version .02 or .04) written from plain
// values: the demo data and the tests write their statements with it. Amounts and currencies are
// written as given, so that a test can also write what a bank must not send.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace RsKTL {

struct Camt054tapahtuma {
    QString pankkiviite;      // Refs/AcctSvcrRef; empty: none
    QString summa;            // the transaction's amount text; empty: none
    QString valuutta = QStringLiteral("EUR");
    QString maksaja;          // RltdPties/Dbtr/Nm; empty: none
    QString viite;            // RmtInf/Strd/CdtrRefInf/Ref; empty: none
    QString vapaaViesti;      // RmtInf/Ustrd; empty: none
};

struct Camt054vienti {
    QString vientiviite;      // NtryRef; empty: none
    QString pankkiviite;      // the entry's AcctSvcrRef; empty: none
    QString summa;
    QString valuutta = QStringLiteral("EUR");
    QString suunta = QStringLiteral("CRDT");
    QString tila = QStringLiteral("BOOK");
    QDate kirjauspaiva, arvopaiva;  // an invalid date is left out
    QList<Camt054tapahtuma> tapahtumat;  // none: the entry has no details
};

struct Camt054ilmoitus {
    QString tunnus;           // Ntfctn/Id
    QString iban;             // Acct/Id/IBAN; empty: the account is given as Othr/Id `muuTili`
    QString muuTili;
    QList<Camt054vienti> viennit;
};

struct Camt054sanoma {
    int versio = 2;           // 2 or 4
    QString tunnus;           // GrpHdr/MsgId
    QDateTime luotu;
    QList<Camt054ilmoitus> ilmoitukset;
    int sisennys = 2;         // blanks per level; -1: the whole message on one line
    QString etuliite;         // a namespace prefix for every element ("" = the default namespace)
};

// The amount text of cents as a bank writes it ("1234.50").
QString camt054Summa(qint64 sentit);
// The message as UTF-8 bytes with its declaration.
QByteArray camt054Sanomana(const Camt054sanoma &s);

}  // namespace RsKTL
