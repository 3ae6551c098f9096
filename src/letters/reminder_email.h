#pragma once
// The reminder e-mails of the dunning run: with PDF letters, one message per letter with its PDF
// attached, by the program's own SMTP or through a mail program described by a command template
// (the mailer's two kinds). Each letter's message is made before the letter is written; once the
// PDFs are rendered, the messages whose PDF exists and whose address is valid are shown for review
// and sent by the mailer's run list, and the run ends with every letter's outcome. The message
// files and the run list stay in a folder of the run under the tools folder.
#include "letters/smtp_sender.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace Karhumeili {

// "Sähköpostiosoitteena käytetään": optEmailAsiakkaan, optEmailJosPuuttuu, optEmailKaikille.
enum class Osoitesaanto { Asiakkaan, JosPuuttuu, Kaikille };

// The e-mail tab of the dunning window.
struct Asetukset {
    bool smtp = true;                // the program's own SMTP; else the command template
    Meilaus::SmtpPalvelin palvelin;  // the mailer's server, port, user and TLS; txtSMTPsalasana
    QString lahettaja;               // txtFrom
    QString otsikko, viesti, komento;
    Osoitesaanto saanto = Osoitesaanto::Asiakkaan;
    QString josPuuttuu, kaikille;
    bool outlook = false;      // chkOutlook: the message and subject escaped for a mailto address
    bool utf8 = false;         // chkviestiutf8: message files in UTF-8
    bool malliviesti = false;  // chkLahetaAluksiMalliviestiItselle
    bool kuittaus = false;     // chkLahetaKuittausmeili
    bool pysahdy = false;      // chkPysahdyVirheTilanteissa
    int taukoSekuntia = 0;     // chkTauko with txtTauko; 0 for none
};

// The values of one letter's message variables.
struct Muuttujat {
    QString laskunnumero, asiakasnumero;
    QString monesko;  // %10: which reminder this is, "2."
    QString laskunPvm, erapaiva, avoinna, paivia, korko, yhteensa, viitenumero;
    QString kasittelypaiva;                // %20
    QString viivakoodi, viivakoodiKorolla;  // %21, %22
    QString nimi, lisanimi, osoite, paikka, puhelin, sahkoposti;  // %31 … %36
};

// The message variables replaced, left to right in one pass, so that a value is never read again:
// %L %l %11 the invoice, %A %a the customer, %10 %12 … %18, %20 … %22, %31 … %36; any other "%"
// text ("%1", "%2", "%19") stays.
QString korvaaMuuttujat(const QString &teksti, const Muuttujat &m);

// The recipient by the rule: the one address for everyone, else the customer's (trimmed), else
// with the fallback rule the fallback address.
QString vastaanottaja(const Asetukset &a, const QString &asiakkaanOsoite);

// The message that stops the e-mails before any letter is written, or the empty text: the sender
// must be one valid address; the SMTP kind needs a server, the template kind a template whose
// program exists and that does not hold the password.
QString tarkista(const Asetukset &a);

// The PDF printer's name of a letter: its PDF name cut to 31 characters, trimmed.
QString lyhytPdfNimi(const QString &pdfNimi);

// `frmKarhue1Kirje.fm_viestinmuuttujat`: the list of the variables for the user to copy.
QString viestinmuuttujat();
// The default message of txtViesti.
QString oletusviesti();
inline const QString kOletusotsikko = QStringLiteral("Maksumuistutus laskusta %L (asno %A )");

// One letter's message as made.
struct Kirjeviesti {
    QString laskunnumero, asiakasnumero, nimi, osoite;
    QString aihe, teksti;  // with their values; the template kind escapes them
    QString pdfNimi;       // the whole PDF name: the message file's name
    QString pdf;           // the PDF as the printer saves it
};

// The messages of one dunning run.
class Karhuposti {
public:
    // `testi`: the e-mail test, one letter to the sender.
    Karhuposti(Asetukset asetukset, QString pdfKansio, bool testi);

    const Asetukset &asetukset() const { return m_a; }
    // The letter's message, before the letter is written.
    void lisaa(const Muuttujat &m, const QString &asiakkaanOsoite, const QString &pdfNimi);
    const QList<Kirjeviesti> &kirjeet() const { return m_kirjeet; }
    // The invoices whose cut PDF names are the same as another letter's, "1001 ja 1002" a line.
    QStringList samatNimet() const;

    // After the PDFs are rendered: writes the message files and the run list into a new folder,
    // opens the last message file in the editor and the folder in the file manager, shows the
    // sendable messages for review, sends them and shows every letter's outcome. Errors go to the
    // caller.
    void laheta(QWidget *parent);
    // The folder of the files, after laheta.
    QString kansio() const { return m_kansio; }

private:
    Asetukset m_a;
    QString m_pdfKansio;
    bool m_testi;
    QList<Kirjeviesti> m_kirjeet;
    QString m_kansio;
};

}  // namespace Karhumeili
