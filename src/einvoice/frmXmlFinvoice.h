#pragma once
// The Finvoice writer window. The writer itself is not in this version: the window is a stand-in
// that says so, and carries the invoice-number range its callers put into it. It stays loaded
// between showings, so the range shown is the one last put in.
#include "foundation/stand_in_windows.h"

namespace platform::dao {
class Database;
class Recordset;
}

class frmXmlFinvoice : public Sijaisdialogi {
    Q_OBJECT
public:
    explicit frmXmlFinvoice(QWidget *parent = nullptr);

    // The loaded window (loaded on first use).
    static frmXmlFinvoice &instance();

    QLineEdit *txtEkaLsno;  // first invoice number of the range
    QLineEdit *txtVikaLsno; // last invoice number of the range

    // The VAT-code table of the writer run, rebuilt in "~finvto3.tmp" of the private work folder
    // (the run sums each invoice's Netto and Vero per code in it): the database and an updatable
    // recordset on the table. A failure is reported and leaves the recordset closed.
    void luovrs(platform::dao::Database &db, platform::dao::Recordset &rs) const;

    // The address and delivery functions of the messages (finvoice_addresses.h), the country after
    // "--"; the virtual bank barcodes of invoice printing. A failure is reported and gives "".
    QString Postinumero(const QString &paikka) const;
    QString Postitoimipaikka(const QString &paikka) const;
    QString Maa(const QString &paikka) const;
    QString Kuljetustapa(const QString &toimitus) const;
    QString Kuljetusliike(const QString &toimitus) const;
    QString fe_EtsiViimeinenSana(const QString &teksti) const;
    QString fe_ViivaKoodiVirtuaali(const QString &tili, const QString &viite, double summa,
                                   const QString &erapaiva) const;
    QString fe_ViivaKoodiVirtuaaliVersio4(const QString &iban, const QString &viite, double summa,
                                          const QString &erapaiva) const;
    QString fe_ViivaKoodiVirtuaaliVersio5(const QString &iban, const QString &viite, double summa,
                                          const QString &erapaiva) const;
};
