#pragma once
// camt.054 statements for the tests, written by the program's own writer; a statement meant as one a
// bank could send is checked against the published schema (tests/data/bank/xsd) first.
#include "bank_files/camt054_writer.h"
#include "einvoice/xml_schemas.h"

#include <gtest/gtest.h>

namespace testikaytto {

inline QString camtSkeema(int versio)
{
    return QStringLiteral(VELMOR_SOURCE_DIR "/tests/data/bank/xsd/camt.054.001.0") + QString::number(versio) +
           QStringLiteral(".xsd");
}

// The message's bytes after its schema check (a failed check fails the test).
inline QByteArray kelvollinenCamt(const RsKTL::Camt054sanoma &s)
{
    const QByteArray tavut = RsKTL::camt054Sanomana(s);
    EXPECT_EQ(skeemanVirheet(tavut, camtSkeema(s.versio)), QString()) << tavut.toStdString();
    return tavut;
}

// A credited, booked entry of 5.3.2024 (value date 4.3.2024) with the transactions.
inline RsKTL::Camt054vienti hyvitys(const QString &pankkiviite, const QString &summa,
                                    const QList<RsKTL::Camt054tapahtuma> &tapahtumat)
{
    RsKTL::Camt054vienti v;
    v.pankkiviite = pankkiviite;
    v.summa = summa;
    v.kirjauspaiva = QDate(2024, 3, 5);
    v.arvopaiva = QDate(2024, 3, 4);
    v.tapahtumat = tapahtumat;
    return v;
}

inline RsKTL::Camt054tapahtuma camtMaksu(const QString &summa, const QString &maksaja, const QString &viite,
                                     const QString &pankkiviite = QString())
{
    RsKTL::Camt054tapahtuma t;
    t.summa = summa;
    t.maksaja = maksaja;
    t.viite = viite;
    t.pankkiviite = pankkiviite;
    return t;
}

// One notification of the account FI21 1234 5600 0007 85 holding the entries.
inline RsKTL::Camt054sanoma sanoma(const QList<RsKTL::Camt054vienti> &viennit, int versio = 2)
{
    RsKTL::Camt054sanoma s;
    s.versio = versio;
    s.tunnus = QStringLiteral("MSG1");
    s.luotu = QDateTime(QDate(2024, 3, 5), QTime(6, 0));
    RsKTL::Camt054ilmoitus i;
    i.tunnus = QStringLiteral("NTF1");
    i.iban = QStringLiteral("FI2112345600000785");
    i.viennit = viennit;
    s.ilmoitukset = {i};
    return s;
}

}  // namespace testikaytto
