/*
 * Sends one e-mail over SMTP with libcurl and converts the encryption setting to and from its
 * text. lahetaSmtp() first checks the server, port, addresses and attachment, then builds the
 * envelope, headers and MIME parts, and runs the transfer in a second thread while the calling
 * thread keeps handling events. The result is an empty string on success and otherwise a Finnish
 * message for the user. The curl handle and its lists are held together by one object that
 * outlives the transfer.
 */
#include "letters/smtp_sender.h"

#include "letters/mail_addresses.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include <atomic>
#include <curl/curl.h>
#include <mutex>
#include <thread>

namespace Meilaus {

namespace {

// Global initialisation must happen once per process before any handle is made; call_once also
// makes a simultaneous second caller wait until it is done.
void alustaCurl()
{
    static std::once_flag kerran;
    std::call_once(kerran, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The name is pasted into a URL, so characters that would start another part of it, such as "/",
// "@" or "?", are refused. Brackets and colons are let through for IPv6 literals like "[::1]".
bool kelpaavaPalvelin(const QString &palvelin)
{
    if (palvelin.isEmpty())
        return false;
    // isLetterOrNumber() also accepts letters like "ä", hence the extra limit to codes below 128.
    for (const QChar c : palvelin)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'[' && c != u']' &&
            c != u':')
            return false;
    return true;
}

QByteArray kulmissa(const QString &osoite)
{
    return "<" + osoite.toUtf8() + ">";
}

// RFC 5322 date of now, in English as the header wants.
QByteArray paivays()
{
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss t")).toUtf8();
}

// Frees the curl objects on every way out of lahetaSmtp(). libcurl keeps only pointers to the two
// lists, so they have to live until the transfer has ended. Don't copy one: both copies would free
// the same objects.
struct Siirto {
    CURL *curl = nullptr;
    curl_mime *mime = nullptr;
    curl_slist *vastaanottajat = nullptr;
    curl_slist *otsakkeet = nullptr;
    ~Siirto()
    {
        curl_slist_free_all(vastaanottajat);
        curl_slist_free_all(otsakkeet);
        if (mime)
            curl_mime_free(mime);
        if (curl)
            curl_easy_cleanup(curl);
    }
};

}  // namespace

// Case and surrounding spaces don't matter. Anything unrecognised, an empty setting included,
// means STARTTLS, so a misspelling does not switch encryption off.
Salaus salausTekstista(const QString &teksti)
{
    const QString t = teksti.trimmed().toUpper();
    if (t == QLatin1String("TLS"))
        return Salaus::Tls;
    if (t == QLatin1String("EI"))
        return Salaus::Ei;
    return Salaus::StartTls;
}

// Gives texts that salausTekstista() reads back to the same value; "ei" works because that side
// compares in upper case.
QString salausTekstiksi(Salaus salaus)
{
    switch (salaus) {
    case Salaus::Tls: return QStringLiteral("TLS");
    case Salaus::Ei: return QStringLiteral("ei");
    case Salaus::StartTls: break;
    }
    return QStringLiteral("STARTTLS");
}

// Printable ASCII goes out unchanged; one other character, a tab included, turns the whole text
// into encoded words.
QByteArray otsaketeksti(const QString &teksti)
{
    const QString t = ilmanRivinvaihtoja(teksti);
    bool ascii = true;
    for (const QChar c : t)
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return t.toLatin1();
    // Encoded words of at most 45 bytes of text each, never splitting a character.
    QByteArray tulos;
    QString pala;
    // Closes the current piece as one encoded word; "\r\n " before later ones folds the header. 45
    // bytes become 60 base64 characters, 72 with the markers, within the standard's limit of 75.
    const auto lisaa = [&] {
        if (pala.isEmpty())
            return;
        if (!tulos.isEmpty())
            tulos += "\r\n ";
        tulos += "=?UTF-8?B?" + pala.toUtf8().toBase64() + "?=";
        pala.clear();
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        QString merkki(t[i]);
        // A surrogate pair is kept together, since half of it has no valid UTF-8 form.
        if (t[i].isHighSurrogate() && i + 1 < t.size())
            merkki += t[++i];
        // Thirty "ä" are 60 bytes: the 23rd would make 46, so the first word closes after 22 and
        // the second takes 8.
        if ((pala + merkki).toUtf8().size() > 45)
            lisaa();
        pala += merkki;
    }
    lisaa();
    return tulos;
}

QString lahetaSmtp(const SmtpPalvelin &palvelin, const Sahkoposti &posti)
{
    // The checks run before curl is touched, so bad input is reported without any connection.
    if (!kelpaavaPalvelin(palvelin.palvelin))
        return QStringLiteral("SMTP-palvelimen nimi ei kelpaa: ") + palvelin.palvelin;
    if (palvelin.portti <= 0 || palvelin.portti > 65535)
        return QStringLiteral("SMTP-palvelimen portti ei kelpaa: ") + QString::number(palvelin.portti);
    QStringList osoitteet{posti.lahettaja, posti.vastaanottaja};
    osoitteet += posti.piilokopiot;
    if (QString virhe = osoitteidenVirhe(osoitteet); !virhe.isEmpty())
        return virhe;
    if (!posti.liite.isEmpty() && !QFileInfo(posti.liite).isFile())
        return QStringLiteral("Liitetiedostoa ") + posti.liite + QStringLiteral(" ei ole.");

    alustaCurl();
    Siirto s;
    s.curl = curl_easy_init();
    if (!s.curl)
        return QStringLiteral("Sähköpostin lähetystä ei voitu aloittaa.");
    // Tls encrypts from the first byte through smtps. StartTls begins with plain smtp and must
    // upgrade: CURLUSESSL_ALL makes the transfer fail if the server can't.
    const QByteArray osoite = (palvelin.salaus == Salaus::Tls ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://")) +
                              palvelin.palvelin.toUtf8() + ":" + QByteArray::number(palvelin.portti);
    const QByteArray lahettaja = kulmissa(posti.lahettaja);
    const QByteArray kayttaja = palvelin.kayttaja.toUtf8();
    const QByteArray salasana = palvelin.salasana.toUtf8();
    curl_easy_setopt(s.curl, CURLOPT_URL, osoite.constData());
    curl_easy_setopt(s.curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(s.curl, CURLOPT_MAIL_FROM, lahettaja.constData());
    if (palvelin.salaus == Salaus::StartTls)
        curl_easy_setopt(s.curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(s.curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(s.curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a user name no login is set up, and the password is left unused.
    if (!palvelin.kayttaja.isEmpty()) {
        curl_easy_setopt(s.curl, CURLOPT_USERNAME, kayttaja.constData());
        curl_easy_setopt(s.curl, CURLOPT_PASSWORD, salasana.constData());
    }
    // At most 30 seconds to connect and 600 for the whole transfer. NOSIGNAL keeps libcurl from
    // using signals for timeouts, which matters because the transfer runs outside the main thread.
    curl_easy_setopt(s.curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(s.curl, CURLOPT_TIMEOUT, 600L);
    curl_easy_setopt(s.curl, CURLOPT_NOSIGNAL, 1L);

    // Hidden copies are only in this envelope list, not in the headers below, so recipients don't
    // see them. curl_slist_append copies the string, so the temporaries may vanish.
    s.vastaanottajat = curl_slist_append(s.vastaanottajat, kulmissa(posti.vastaanottaja).constData());
    for (const QString &piilo : posti.piilokopiot)
        s.vastaanottajat = curl_slist_append(s.vastaanottajat, kulmissa(piilo).constData());
    curl_easy_setopt(s.curl, CURLOPT_MAIL_RCPT, s.vastaanottajat);

    for (const QByteArray &otsake :
         {"Date: " + paivays(), "From: " + lahettaja, "To: " + kulmissa(posti.vastaanottaja),
          "Subject: " + otsaketeksti(posti.aihe)})
        s.otsakkeet = curl_slist_append(s.otsakkeet, otsake.constData());
    curl_easy_setopt(s.curl, CURLOPT_HTTPHEADER, s.otsakkeet);

    s.mime = curl_mime_init(s.curl);
    curl_mimepart *teksti = curl_mime_addpart(s.mime);
    const QByteArray runko = posti.viesti.toUtf8();
    // The size is passed explicitly and libcurl copies the bytes, so runko isn't needed later.
    curl_mime_data(teksti, runko.constData(), size_t(runko.size()));
    curl_mime_type(teksti, "text/plain; charset=UTF-8");
    curl_mime_encoder(teksti, "quoted-printable");
    if (!posti.liite.isEmpty()) {
        const QByteArray polku = QFile::encodeName(posti.liite);
        curl_mimepart *liite = curl_mime_addpart(s.mime);
        // Only the path is handed over; the contents are read during the transfer, so the file
        // must stay in place until then.
        curl_mime_filedata(liite, polku.constData());
        curl_mime_type(liite, "application/pdf");
        curl_mime_encoder(liite, "base64");
    }
    curl_easy_setopt(s.curl, CURLOPT_MIMEPOST, s.mime);
    char virheteksti[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(s.curl, CURLOPT_ERRORBUFFER, virheteksti);

    // The transfer in a thread of its own; this thread's events run until it ends.
    std::atomic<bool> valmis{false};
    // Needs no atomic: the thread writes it before ending, and it is read only after join().
    CURLcode tulos = CURLE_OK;
    std::thread siirto([&] {
        tulos = curl_easy_perform(s.curl);
        valmis = true;
    });
    QEventLoop silmukka;
    QTimer vahti;
    // Polling from this thread's timer every 10 ms avoids calling the loop from the other thread.
    // If the transfer ends just before exec(), the next tick still quits. Clicks and other events
    // are handled meanwhile, so the caller's state may change before the return.
    QObject::connect(&vahti, &QTimer::timeout, &silmukka, [&] {
        if (valmis)
            silmukka.quit();
    });
    vahti.start(10);
    if (!valmis)
        silmukka.exec();
    siirto.join();
    if (tulos == CURLE_OK)
        return {};
    // The buffer starts zeroed, so an empty first byte means libcurl left no details and its
    // general text for the code is used.
    const QString syy = virheteksti[0] ? QString::fromUtf8(virheteksti) : QString::fromUtf8(curl_easy_strerror(tulos));
    return QStringLiteral("Lähetys palvelimelle ") + palvelin.palvelin + QStringLiteral(" epäonnistui: ") + syy;
}

}  // namespace Meilaus
