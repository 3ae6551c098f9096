/*
 * Builds the e-mail of each dunning letter and later sends them all in one run. lisaa works out
 * recipient, subject, text and PDF path and appends the result to m_kirjeet, which samatNimet and
 * laheta then read. laheta writes its files first, then asks the user, and sends last, so the
 * files remain after a cancelled run. A message that cannot go out is not dropped but carries its
 * reason along to the run list and the sending run. The PDFs must exist before laheta is called,
 * as it checks for each of them.
 */
#include "letters/reminder_email.h"

#include "company/dialog_settings.h"
#include "foundation/notepad_opener.h"
#include "letters/frmMeilaaKenelle.h"
#include "letters/mail_addresses.h"
#include "letters/mail_encoding.h"
#include "letters/mail_send_run.h"
#include "letters/mail_template.h"
#include "letters/mailer_messages.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/shell/desktop.h"
#include "platform/text/textfiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace Karhumeili {

namespace {

namespace forms = platform::forms;

const QString kCrLf = QStringLiteral("\r\n");
// Names that differ first after this many characters end up as the same PDF file; samatNimet finds
// them.
constexpr int kPdfNimiPrinterille = 31;

// One message to send: a letter's, or the sample or closing one to the sender.
struct Lahtevaviesti {
    // Points into the m_kirjeet of the Karhuposti, so that list must not change while the sending
    // list is in use.
    const Kirjeviesti *kirje;
    QString osoite;
    // The reason why this message is not sent; empty means that it may go.
    QString esto;
    QString nimenAlku;  // "Malliviesti: ", "Kuittaus: "
};

// The name is stripped of line breaks because the result becomes part of a single line in the run
// list.
QString kirjeenNimi(const Kirjeviesti &k)
{
    return Meilaus::ilmanRivinvaihtoja(k.nimi) + QStringLiteral(" (lasku ") + k.laskunnumero + u')';
}

}  // namespace

// At each "%" the next character is tried as a letter variable, then the next two as a number.
// With invoice 1001 and customer 55, "%L (asno %A )" becomes "1001 (asno 55 )", and "%100" is read
// as "%10" followed by "0".
QString korvaaMuuttujat(const QString &teksti, const Muuttujat &m)
{
    // The table holds pointers to the fields of m, so the values are not copied; it must not
    // outlive the call.
    const QHash<QString, const QString *> arvot{
        {QStringLiteral("L"), &m.laskunnumero},      {QStringLiteral("l"), &m.laskunnumero},
        {QStringLiteral("A"), &m.asiakasnumero},     {QStringLiteral("a"), &m.asiakasnumero},
        {QStringLiteral("10"), &m.monesko},          {QStringLiteral("11"), &m.laskunnumero},
        {QStringLiteral("12"), &m.laskunPvm},        {QStringLiteral("13"), &m.erapaiva},
        {QStringLiteral("14"), &m.avoinna},          {QStringLiteral("15"), &m.paivia},
        {QStringLiteral("16"), &m.korko},            {QStringLiteral("17"), &m.yhteensa},
        {QStringLiteral("18"), &m.viitenumero},      {QStringLiteral("20"), &m.kasittelypaiva},
        {QStringLiteral("21"), &m.viivakoodi},       {QStringLiteral("22"), &m.viivakoodiKorolla},
        {QStringLiteral("31"), &m.nimi},             {QStringLiteral("32"), &m.lisanimi},
        {QStringLiteral("33"), &m.osoite},           {QStringLiteral("34"), &m.paikka},
        {QStringLiteral("35"), &m.puhelin},          {QStringLiteral("36"), &m.sahkoposti}};
    QString tulos;
    tulos.reserve(teksti.size());
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        if (teksti[i] == u'%') {
            // Near the end of the text mid returns fewer characters or none. The size tests below
            // catch that, and a lone "%" at the end is copied as it is.
            const QString kirjain = teksti.mid(i + 1, 1);
            const QString numero = teksti.mid(i + 1, 2);
            if (kirjain.size() == 1 && kirjain[0].isLetter() && arvot.contains(kirjain)) {
                tulos += *arvot.value(kirjain);
                // Steps onto the letter; the loop's own increment then moves past it. The two
                // digits below need a step of 2 for the same reason.
                i += 1;
                continue;
            }
            if (numero.size() == 2 && arvot.contains(numero)) {
                tulos += *arvot.value(numero);
                i += 2;
                continue;
            }
        }
        tulos += teksti[i];
    }
    return tulos;
}

QString vastaanottaja(const Asetukset &a, const QString &asiakkaanOsoite)
{
    if (a.saanto == Osoitesaanto::Kaikille)
        return a.kaikille.trimmed();
    const QString oma = asiakkaanOsoite.trimmed();
    // The fallback is for an empty address. One that is filled in but invalid is returned as it
    // is, and laheta then holds the message back with a reason.
    if (oma.isEmpty() && a.saanto == Osoitesaanto::JosPuuttuu)
        return a.josPuuttuu.trimmed();
    return oma;
}

// Nothing is changed or sent here; the first problem found is returned as the text for the user.
QString tarkista(const Asetukset &a)
{
    const QString lahettaja = a.lahettaja.trimmed();
    if (!Meilaus::onOsoite(lahettaja))
        return QStringLiteral("Lähettäjän sähköposti puuttuu. Kirjoita Sähköposti-välilehdelle lähettäjän "
                              "sähköpostiosoite, esim laskutus@example.fi");
    if (const QString virhe = Meilaus::osoitteenVirhe(lahettaja); !virhe.isEmpty())
        return virhe;
    // With SMTP the command template is not examined, so an unfinished template does not stop the
    // run.
    if (a.smtp) {
        if (a.palvelin.palvelin.trimmed().isEmpty())
            return QStringLiteral("Määritä sähköpostin lähettävä SMTP palvelin sähköpostien lähetysikkunassa, "
                                  "esim smtp.example.fi");
        return {};
    }
    // A trial build with empty values: the command is thrown away and just its error text matters.
    // laheta builds the real command for each message.
    Meilaus::Komento komento;
    return Meilaus::muodostaKomento(a.komento, {}, komento);
}

// Trimmed after the cut, since the cut may leave a blank at the end: when character 31 is a blank,
// the name becomes 30 characters long.
QString lyhytPdfNimi(const QString &pdfNimi)
{
    return pdfNimi.left(kPdfNimiPrinterille).trimmed();
}

// oletusviesti takes a part of this list by searching for the exact lines "Muuttujia:" and
// "Virtuaaliviivakoodi avoin + korko %22". A change to either line must be made there too.
QString viestinmuuttujat()
{
    const QStringList rivit{QStringLiteral("Kopioi tästä tarvittavat muuttujat viestiin:"),
                            QString(),
                            QStringLiteral("Maksumuistutus laskusta %L (asno %A )"),
                            QString(),
                            QStringLiteral("Vastaanottaja:"),
                            QStringLiteral("Nimi %31"),
                            QStringLiteral("Lisänimi %32"),
                            QStringLiteral("Osoite %33"),
                            QStringLiteral("Paikka %34"),
                            QStringLiteral("Puhelin %35"),
                            QStringLiteral("Sähköposti %36"),
                            QString(),
                            QStringLiteral("Hei, "),
                            QString(),
                            QStringLiteral("Oheinen maksu on avoinna."),
                            QStringLiteral("Odotamme suoritusta välittömästi"),
                            QString(),
                            QStringLiteral("Muuttujia:"),
                            QStringLiteral("Lasku numero %L"),
                            QStringLiteral("Asiakasnumero %A "),
                            QString(),
                            QStringLiteral("päiväys %20"),
                            QStringLiteral("viivästyskorko ???"),
                            QStringLiteral("Y-tunnus ???"),
                            QStringLiteral("Lasku numero %11 "),
                            QStringLiteral("Lasku numero %L"),
                            QStringLiteral("Lasku numero %l"),
                            QStringLiteral("Asiakasnumero %A "),
                            QStringLiteral("Asiakasnumero %a"),
                            QStringLiteral("Laskun päivä %12 "),
                            QStringLiteral("Eräpäivä %13 "),
                            QStringLiteral("Avoinna %14 "),
                            QStringLiteral("Ylipäiviä %15 "),
                            QStringLiteral("Korko %16 "),
                            QStringLiteral("Korko+avoin %17 "),
                            QStringLiteral("Viitenumero %18 "),
                            QString(),
                            QStringLiteral("Maksettava per heti %14"),
                            QStringLiteral("Virtuaaliviivakoodi avoin %21"),
                            QString(),
                            QStringLiteral("Maksettava per heti %17"),
                            QStringLiteral("Virtuaaliviivakoodi avoin + korko %22"),
                            QString(),
                            QString(),
                            QStringLiteral("Ystävällisin terveisin"),
                            QStringLiteral("Laskuttaja"),
                            QStringLiteral("Velmor Malliyritys Oy")};
    return rivit.join(kCrLf) + kCrLf;
}

// The default text has its own opening and closing lines, with the middle taken from
// viestinmuuttujat so that the variables are listed in one place.
QString oletusviesti()
{
    QStringList rivit{QStringLiteral("Vastaanottaja:")};
    // Gives the lines "%31" to "%36", from the name to the e-mail address.
    for (int n = 31; n <= 36; ++n)
        rivit << u'%' + QString::number(n);
    rivit << QString() << QStringLiteral("Hei, ") << QString() << QStringLiteral("Oheinen maksu on avoinna.")
          << QStringLiteral("Odotamme suoritusta välittömästi") << QString();
    const QStringList lista = viestinmuuttujat().split(kCrLf);
    const qsizetype alku = lista.indexOf(QStringLiteral("Muuttujia:"));
    const qsizetype loppu = lista.indexOf(QStringLiteral("Virtuaaliviivakoodi avoin + korko %22"));
    // Both end lines are included, hence the + 1: they are at 17 and 41, which gives 41 - 17 + 1 =
    // 25 lines.
    rivit << lista.mid(alku, loppu - alku + 1);
    rivit << QStringLiteral("Ystävällisin terveisin") << QStringLiteral("Laskuttaja")
          << QStringLiteral("Velmor Malliyritys Oy");
    // Joined with a bare line feed, unlike the list above; lisaa turns the breaks into CR LF
    // before sending.
    return rivit.join(u'\n');
}

// The settings are taken by value, so later changes in the caller's copy do not reach this run.
// pdfKansio must end with a separator, because lisaa puts the file name straight after it.
Karhuposti::Karhuposti(Asetukset asetukset, QString pdfKansio, bool testi)
    : m_a(std::move(asetukset)), m_pdfKansio(std::move(pdfKansio)), m_testi(testi)
{
}

// Everything about the message is fixed here except whether it can be sent, which laheta decides
// once the PDF should exist.
void Karhuposti::lisaa(const Muuttujat &m, const QString &asiakkaanOsoite, const QString &pdfNimi)
{
    Kirjeviesti k;
    k.laskunnumero = m.laskunnumero;
    k.nimi = m.nimi;
    // In a test the sender gets the letter whatever the address rule says, so no customer address
    // is used.
    k.osoite = m_testi ? m_a.lahettaja.trimmed() : vastaanottaja(m_a, asiakkaanOsoite);
    // The copy lets %36 show the address the message really goes to, for instance the fallback
    // one, and not the one in m.
    Muuttujat arvot = m;
    arvot.sahkoposti = k.osoite;
    k.asiakasnumero = m.asiakasnumero;
    // The plain subject, as SMTP sends it. For a command laheta makes the subject again from the
    // template, with the mailto encoding if that is chosen.
    k.aihe = Meilaus::aihe(m_a.otsikko, m.asiakasnumero, m.laskunnumero, false);
    // Breaks are first brought down to LF and then raised to CR LF; in one step an existing CR LF
    // would become CR CR LF. The values go in afterwards and keep their own breaks.
    k.teksti = korvaaMuuttujat(QString(m_a.viesti).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   .replace(u'\n', kCrLf),
                               arvot);
    k.pdfNimi = pdfNimi;
    // The PDF is looked for under the cut name, while the message file in laheta uses the whole
    // one.
    k.pdf = m_pdfKansio + lyhytPdfNimi(pdfNimi) + QStringLiteral(".pdf");
    m_kirjeet << k;
}

// Each repeat is paired with the first letter of that name: if 1001, 1002 and 1003 share one, the
// lines are "1001 ja 1002" and "1001 ja 1003". Such letters would be sent with the same PDF path.
QStringList Karhuposti::samatNimet() const
{
    QStringList samat;
    QHash<QString, QString> ensimmainen;
    for (const Kirjeviesti &k : m_kirjeet) {
        const QString nimi = lyhytPdfNimi(k.pdfNimi);
        if (ensimmainen.contains(nimi))
            samat << ensimmainen.value(nimi) + QStringLiteral(" ja ") + k.laskunnumero;
        else
            ensimmainen.insert(nimi, k.laskunnumero);
    }
    return samat;
}

// A run without letters still makes its folder and run list. The order of the steps matters: the
// files come before the review, and the sending run comes after the user's last chance to stop.
void Karhuposti::laheta(QWidget *parent)
{
    const QString lahettaja = m_a.lahettaja.trimmed();
    QList<Lahtevaviesti> lahtevat;
    // A test consists of this single message, made from the first letter. Otherwise the same
    // letter goes ahead of the others as a sample if the settings ask for it.
    if (!m_kirjeet.isEmpty() && (m_testi || m_a.malliviesti))
        lahtevat << Lahtevaviesti{&m_kirjeet.constFirst(), lahettaja, {},
                                  m_testi ? QStringLiteral("Testi: ") : QStringLiteral("Malliviesti: ")};
    if (!m_testi) {
        // Read as const so that the loop does not detach the list whose elements lahtevat points
        // to.
        for (const Kirjeviesti &k : std::as_const(m_kirjeet)) {
            QString esto;
            if (k.osoite.isEmpty())
                esto = QStringLiteral("sähköpostiosoite puuttuu");
            else if (!Meilaus::osoitteenVirhe(k.osoite).isEmpty())
                esto = QStringLiteral("sähköpostiosoite ei kelpaa");
            lahtevat << Lahtevaviesti{&k, k.osoite, esto, {}};
        }
        if (!m_kirjeet.isEmpty() && m_a.kuittaus)
            lahtevat << Lahtevaviesti{&m_kirjeet.constLast(), lahettaja, {}, QStringLiteral("Kuittaus: ")};
    }

    // Every letter's message file, also without an address.
    m_kansio = Meilaus::uusiLahetyskansio(QStringLiteral("karhumeilaus-"));
    // Stays empty when there are no letters, and then no editor is opened below.
    QString viimeinen;
    for (const Kirjeviesti &k : m_kirjeet) {
        viimeinen = m_kansio + k.pdfNimi + QStringLiteral(".msg");
        Meilaus::kirjoitaTiedosto(viimeinen, Meilaus::viestitiedosto(
                                                 Meilaus::asetaviestinkoodaus(k.teksti, m_a.outlook), m_a.utf8));
    }

    QStringList ajolista{QStringLiteral("Maksumuistutusten sähköpostitus ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss"))};
    // The SMTP line tells the server, port, encryption and user, but not the password.
    ajolista << (m_a.smtp ? QStringLiteral("SMTP: ") + m_a.palvelin.palvelin + u':' +
                                QString::number(m_a.palvelin.portti) + u' ' +
                                Meilaus::salausTekstiksi(m_a.palvelin.salaus) +
                                (m_a.palvelin.kayttaja.isEmpty() ? QString()
                                                                 : QStringLiteral(", käyttäjä ") + m_a.palvelin.kayttaja)
                          : QStringLiteral("Lähetysohjelma: ") + m_a.komento);
    QList<Meilaus::Lahetettava> ajo;
    QList<Meilaus::Meilausrivi> tarkistettavat;
    for (int i = 0; i < lahtevat.size(); ++i) {
        Lahtevaviesti &l = lahtevat[i];
        const Kirjeviesti &k = *l.kirje;
        const QString tiedosto = m_kansio + k.pdfNimi + QStringLiteral(".msg");
        // Checked now because the PDFs are rendered after lisaa. An address problem found earlier
        // keeps its place as the reason. The sample and closing messages are tested here as well.
        if (l.esto.isEmpty() && !QFileInfo(k.pdf).isFile())
            l.esto = QStringLiteral("pdf-tiedostoa ") + k.pdf + QStringLiteral(" ei ole");
        Meilaus::Lahetettava lahto;
        lahto.nimi = l.nimenAlku + kirjeenNimi(k);
        lahto.osoite = l.osoite;
        lahto.esto = l.esto;
        if (m_a.smtp) {
            const Meilaus::Sahkoposti posti{lahettaja, l.osoite, {}, k.aihe, k.teksti, k.pdf};
            // Server and message are captured by value, since the function is called after this
            // loop has ended and its locals are gone.
            lahto.laheta = [palvelin = m_a.palvelin, posti] { return Meilaus::lahetaSmtp(palvelin, posti); };
        } else {
            // %2 is not a placeholder here: it stays as typed.
            const Meilaus::Paikkamerkit arvot{lahettaja,
                                              QStringLiteral("%2"),
                                              l.osoite,
                                              Meilaus::aihe(m_a.otsikko, k.asiakasnumero, k.laskunnumero, m_a.outlook),
                                              tiedosto,
                                              k.pdf,
                                              QString(),
                                              m_a.outlook ? Meilaus::asetaviestinkoodaus(k.teksti, true) : QString()};
            // The command is built when the message's turn comes; an error in building it is
            // returned in the same way as an error in running it.
            lahto.laheta = [malli = m_a.komento, arvot] {
                Meilaus::Komento komento;
                if (QString virhe = Meilaus::muodostaKomento(malli, arvot, komento); !virhe.isEmpty())
                    return virhe;
                return Meilaus::suoritaKomento(komento);
            };
        }
        // Blocked messages are listed too, with the reason at the end of the line, so the numbers
        // run without gaps.
        ajolista << QString::number(i + 1) + u'/' + QString::number(lahtevat.size()) + QStringLiteral(" \"") +
                        lahto.nimi + QStringLiteral("\" <") + l.osoite + QStringLiteral("> aihe: ") + k.aihe +
                        QStringLiteral(" viesti: ") + tiedosto + QStringLiteral(" liite: ") + k.pdf +
                        (l.esto.isEmpty() ? QString() : QStringLiteral(" EI LÄHETETÄ: ") + l.esto);
        // The review shows what can be sent, while ajo gets the blocked messages too, so that the
        // final report covers them.
        if (l.esto.isEmpty())
            tarkistettavat << Meilaus::Meilausrivi{lahto.nimi, l.osoite, QFileInfo(k.pdf).fileName()};
        ajo << lahto;
    }
    const QString ajotiedosto = m_kansio + QStringLiteral("~email-karhut.txt");
    // Writes the whole file anew from ajolista and the given ending. ajolista itself stays
    // unchanged, so a later ending replaces the earlier one instead of following it.
    const auto kirjoitaAjolista = [&](const QStringList &loppu) {
        platform::text::writeText(ajotiedosto, (ajolista + loppu).join(kCrLf) + kCrLf, platform::text::Codec::Utf8);
    };
    // Written once without an ending, so the list is on disk even if the review or the sending
    // breaks off.
    kirjoitaAjolista({});
    if (!viimeinen.isEmpty())
        VareZevVemu::se_AvaaMuistioon(viimeinen);
    platform::shell::openFolder(m_kansio);

    // The common way out when nothing is sent: the reason goes both into the run list and to the
    // user, and each caller returns at once.
    const auto eiLahetetty = [&](const QString &syy) {
        kirjoitaAjolista({QString(), syy});
        forms::MsgBox(syy, forms::vbInformation, QStringLiteral("Maksumuistutusten sähköpostitus"));
    };
    // With every message blocked there is nothing to review, and the run goes straight on to
    // report the reasons.
    if (!tarkistettavat.isEmpty()) {
        frmMeilaaKenelle tarkistus(tarkistettavat, parent);
        forms::showModal(tarkistus);
        if (tarkistus.cancelled())
            return eiLahetetty(QStringLiteral("Sähköposteja ei lähetetty. Viestitiedostot ovat kansiossa ") + m_kansio);
        Lomakeasetukset &kenelle = frmMeilaaKenelle::asetukset();
        // Tested before the pause question, so a user who just wants the files is not asked to
        // start the sending.
        if (kenelle.valittu(QStringLiteral("chkMuodostaVain")))
            return eiLahetetty(QStringLiteral("Sähköpostit muodostettiin kansioon ") + m_kansio +
                               QStringLiteral(". Mitään ei lähetetty."));
        if (kenelle.valittu(QStringLiteral("chkPause")) &&
            forms::MsgBox(QStringLiteral("Paina OK, niin aloitetaan sähköpostitus."), forms::vbOKCancel,
                          QStringLiteral("Maksumuistutusten sähköpostitus")) != forms::vbOK)
            return eiLahetetty(QStringLiteral("Sähköposteja ei lähetetty. Viestitiedostot ovat kansiossa ") + m_kansio);
    }
    const Meilaus::Lahetystulos tulos = Meilaus::suoritaLahetykset(ajo, {m_a.pysahdy, m_a.taukoSekuntia}, parent);
    QStringList lopputulos{QString(), Meilaus::tulosteksti(tulos)};
    // Numbered from 1, as the messages are in the run list above.
    for (int i = 0; i < tulos.tulokset.size(); ++i)
        lopputulos << QString::number(i + 1) + QStringLiteral(": ") + tulos.tulokset[i];
    kirjoitaAjolista(lopputulos);
    Meilaus::naytaTulos(tulos);
}

}  // namespace Karhumeili
