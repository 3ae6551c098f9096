#include "einvoice_viewer/finvoice_batch.h"

#include "einvoice_viewer/finvoice_presentation_files.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <array>
#include <cstring>

namespace FinvoiceKatselu {

namespace {

// The tags looked for, lower-cased, without their "<". The organisation tag is matched with its
// ">", the invoice tags without it, so attributes may follow them; a message's own start and end
// tags end at their name ("<FinvoiceSenderInfo" is another message, no invoice).
enum Tagi { Loppu, Alku, Organisaatio, Pvm, Tyyppi, Numero, Summa, Tageja };
constexpr std::array<const char *, Tageja> kTagit = {"/finvoice", "finvoice", "buyerorganisationname>",
                                                     "invoicedate", "invoicetypetext", "invoicenumber",
                                                     "invoicetotalvatincludedamount"};

// Calls `kasittele` with each line of the bytes, without its line end, in order, until it
// answers false. A line ends at CR LF, CR or LF.
template <class Kasittelija>
void jokaRivi(const QByteArray &tavut, Kasittelija &&kasittele)
{
    const char *p = tavut.constData();
    const char *loppu = p + tavut.size();
    while (p < loppu) {
        const char *e = p;
        while (e < loppu && *e != '\r' && *e != '\n')
            ++e;
        if (!kasittele(QByteArrayView(p, e - p)))
            return;
        if (e < loppu && *e == '\r' && e + 1 < loppu && e[1] == '\n')
            ++e;
        p = e + 1;
    }
}

bool alkaaTagilla(QByteArrayView tavut, qsizetype kohta, const char *tagi)
{
    const qsizetype n = qsizetype(std::strlen(tagi));
    if (tavut.size() - kohta < n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char c = tavut[kohta + i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != tagi[i])
            return false;
    }
    return true;
}

// The tag that begins at the "<" before `kohta`, or Tageja when it is none of those looked for.
Tagi tagiKohdassa(QByteArrayView tavut, qsizetype kohta)
{
    for (Tagi t : {Loppu, Alku}) {
        if (!alkaaTagilla(tavut, kohta, kTagit[size_t(t)]))
            continue;
        const qsizetype jalkeen = kohta + qsizetype(std::strlen(kTagit[size_t(t)]));
        const char c = jalkeen < tavut.size() ? tavut[jalkeen] : '>';
        if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
            return t;
        return Tageja;
    }
    for (int t = Organisaatio; t < Tageja; ++t) {
        if (alkaaTagilla(tavut, kohta, kTagit[size_t(t)]))
            return Tagi(t);
    }
    return Tageja;
}

// Calls `kasittele` with each looked-for tag of the bytes and the place of its "<", in order,
// wherever the tags stand on their lines.
template <class Kasittelija>
void jokaTagi(QByteArrayView tavut, Kasittelija &&kasittele)
{
    const char *alku = tavut.data();
    const char *loppu = alku + tavut.size();
    for (const char *p = alku; p < loppu;) {
        p = static_cast<const char *>(std::memchr(p, '<', size_t(loppu - p)));
        if (!p)
            break;
        const qsizetype kohta = p - alku;
        ++p;
        const Tagi t = tagiKohdassa(tavut, kohta + 1);
        if (t != Tageja)
            kasittele(t, kohta);
    }
}

// The place just past the ">" that ends the tag at `kohta`; the end of the bytes when none does.
qsizetype taginLoppu(QByteArrayView tavut, qsizetype kohta)
{
    const qsizetype sulku = tavut.indexOf('>', kohta);
    return sulku < 0 ? tavut.size() : sulku + 1;
}

// The value of the element whose start tag stands at `kohta`: the text after the tag's ">" up to
// the next "<" or ">" or the end of its line; empty when the tag does not end on its own line.
QByteArrayView taginArvo(QByteArrayView tavut, qsizetype kohta)
{
    qsizetype i = kohta;
    while (i < tavut.size() && tavut[i] != '>' && tavut[i] != '\r' && tavut[i] != '\n')
        ++i;
    if (i >= tavut.size() || tavut[i] != '>')
        return {};
    const qsizetype alku = ++i;
    while (i < tavut.size() && tavut[i] != '<' && tavut[i] != '>' && tavut[i] != '\r' && tavut[i] != '\n')
        ++i;
    return tavut.sliced(alku, i - alku);
}

// Where the message `monesko` (from 1) lies in the bytes: from the "<" of its start tag to just past
// its own end tag, or to the end of the bytes when it has none. `alku` is -1 when there are fewer
// messages.
struct Viestinrajat {
    qsizetype alku = -1, loppu = -1;
};
Viestinrajat viestinRajat(QByteArrayView tavut, int monesko)
{
    Viestinrajat r;
    int alkuja = 0;
    jokaTagi(tavut, [&](Tagi t, qsizetype kohta) {
        if (t == Alku && ++alkuja == monesko)
            r.alku = kohta;
        else if (t == Loppu && r.alku >= 0 && r.loppu < 0)
            r.loppu = taginLoppu(tavut, kohta);
    });
    if (r.alku >= 0 && r.loppu < 0)
        r.loppu = tavut.size();
    return r;
}

bool onProloginRivi(QByteArrayView rivi)
{
    const QByteArrayView t = rivi.trimmed();
    return t.isEmpty() || t.startsWith("<?") || t.startsWith("<!");
}

// The encoding a declaration line names ("" when the line names none).
QByteArray nimettyKoodaus(QByteArrayView rivi)
{
    const QByteArray pieni = rivi.toByteArray().toLower();
    const qsizetype ilmoitus = pieni.indexOf("<?xml ");
    if (ilmoitus < 0)
        return {};
    const qsizetype kohta = pieni.indexOf("encoding", ilmoitus);
    if (kohta < 0)
        return {};
    qsizetype i = pieni.indexOf('=', kohta);
    if (i < 0)
        return {};
    ++i;
    while (i < pieni.size() && pieni[i] == ' ')
        ++i;
    if (i >= pieni.size() || (pieni[i] != '"' && pieni[i] != '\''))
        return {};
    const qsizetype loppu = pieni.indexOf(pieni[i], i + 1);
    if (loppu < 0)
        return {};
    return rivi.sliced(i + 1, loppu - i - 1).toByteArray().trimmed();
}

QString puraKoodauksella(const QByteArray &tavut, const QByteArray &koodaus)
{
    const QByteArray k = koodaus.toLower();
    if (k == "utf-8" || k == "utf8")
        return QString::fromUtf8(tavut);
    if (k == "windows-1252" || k == "cp1252")
        return platform::text::decode(tavut, platform::text::Codec::Ansi);
    if (k == "iso-8859-1" || k == "latin1")
        return QString::fromLatin1(tavut);
    return platform::text::decode(tavut, platform::text::Codec::Iso885915);
}

// The encoding the file's first XML declaration names ("" when it has none that names one).
QByteArray ilmoitettuKoodaus(const QByteArray &tavut)
{
    QByteArray nimetty;
    jokaRivi(tavut, [&nimetty](QByteArrayView rivi) {
        if (!rivi.contains("<?xml") && !rivi.contains("<?XML"))
            return true;
        nimetty = nimettyKoodaus(rivi);
        return false;
    });
    return nimetty;
}

QByteArray tiedostonKoodaus(const QByteArray &tavut)
{
    const QByteArray nimetty = ilmoitettuKoodaus(tavut);
    if (!nimetty.isEmpty())
        return nimetty;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(tavut);
    return utf8.hasError() ? QByteArrayLiteral("ISO-8859-15") : QByteArrayLiteral("UTF-8");
}

void ilmoita(const QString &teksti)
{
    platform::forms::MsgBox(teksti, platform::forms::vbOKOnly | platform::forms::vbExclamation,
                            QStringLiteral("Finvoice-laskut"));
}

}  // namespace

QList<Laskumerkinta> finv_ListaaLaskut(const QByteArray &tavut, Viestilaskenta *laskenta)
{
    struct Raaka {
        QByteArray teksti;
        int monesko;
    };
    QList<Raaka> raakaMerkinnat;
    QByteArray merkinta;
    int alkuja = 0;
    bool avoin = false;  // inside a message: values outside one give no entry
    auto paata = [&] {
        if (!merkinta.isEmpty())
            raakaMerkinnat.append({std::exchange(merkinta, {}), alkuja});
    };
    jokaTagi(tavut, [&](Tagi t, qsizetype kohta) {
        switch (t) {
        case Loppu:
            if (avoin)
                paata();
            avoin = false;
            break;
        case Alku: {
            if (avoin)
                paata();  // a message without its end: the next one begins all the same
            ++alkuja;
            const qsizetype loppu = taginLoppu(tavut, kohta);
            avoin = !(loppu >= 2 && tavut[loppu - 1] == '>' && tavut[loppu - 2] == '/');
            break;
        }
        case Organisaatio:
            if (avoin) {
                if (!merkinta.isEmpty())
                    merkinta += ", ";
                merkinta += taginArvo(tavut, kohta);
            }
            break;
        default:
            if (avoin) {
                merkinta += " > ";
                merkinta += taginArvo(tavut, kohta);
            }
            break;
        }
    });
    if (laskenta) {
        laskenta->viesteja = alkuja;
        laskenta->viimeinenKesken = avoin;
    }
    QList<Laskumerkinta> merkinnat;
    if (raakaMerkinnat.isEmpty())
        return merkinnat;
    const QByteArray koodaus = tiedostonKoodaus(tavut);
    merkinnat.reserve(raakaMerkinnat.size());
    for (const Raaka &r : raakaMerkinnat)
        merkinnat.append({puraKoodauksella(r.teksti, koodaus), r.monesko});
    return merkinnat;
}

QString finv_ListanHuomautus(const QList<Laskumerkinta> &merkinnat, const Viestilaskenta &laskenta,
                             const QString &tiedosto)
{
    QStringList syyt;
    if (laskenta.viesteja == 0)
        syyt << QStringLiteral("Tiedostossa ") + tiedosto +
                    QStringLiteral(" ei ole yhtään Finvoice-sanomaa eikä siis laskuja. Tiedosto voi olla esimerkiksi "
                                   "PDF tai pelkkä lähetyskehys ilman laskua.");
    else if (merkinnat.isEmpty() && laskenta.viesteja > (laskenta.viimeinenKesken ? 1 : 0))
        syyt << QStringLiteral("Tiedoston ") + tiedosto +
                    QStringLiteral(" Finvoice-sanomissa ei ole yhtään listattavaa laskun tietoa (ostaja, laskun "
                                   "päivämäärä, laji, numero tai summa).");
    if (laskenta.viimeinenKesken)
        syyt << QStringLiteral("Tiedoston ") + tiedosto +
                    QStringLiteral(" Finvoice-sanoma numero %1 on katkennut: siltä puuttuu loppu (</Finvoice>), eikä "
                                   "sitä listattu.")
                        .arg(laskenta.viesteja);
    return syyt.join(QStringLiteral("\n\n"));
}

QList<QByteArray> finv_TuoreOtsake(const QByteArray &koodaus)
{
    return {QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"") + koodaus + QByteArrayLiteral("\"?>"),
            QByteArrayLiteral("<!-- Velmor Finvoice-katselijan irroittama  -->"),
            QByteArrayLiteral("<!DOCTYPE Finvoice SYSTEM \"Finvoice.dtd\">"),
            QByteArrayLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>")};
}

QByteArray finv_ErotaViesti(const QByteArray &tavut, int monesko, int tapa)
{
    const Viestinrajat rajat = viestinRajat(tavut, monesko);
    if (rajat.alku < 0)
        return {};

    // The lines before the message, the last ten, oldest first; an empty slot is a blank line.
    constexpr int kRenkaanKoko = 10;
    QList<QByteArrayView> rengas(kRenkaanKoko);
    const auto renkaaseen = [&rengas](QByteArrayView rivi) {
        rengas.removeFirst();
        rengas.append(rivi);
    };
    qsizetype alkurivi = 0;
    jokaRivi(tavut, [&](QByteArrayView rivi) {
        alkurivi = rivi.data() - tavut.constData();
        if (alkurivi + rivi.size() > rajat.alku)
            return false;
        renkaaseen(rivi);
        return true;
    });
    // What stands before the message on its own line counts as lines of their own, one a tag: a
    // message after an envelope or another message on the same line gets the fresh header.
    qsizetype kopionAlku = rajat.alku;
    const QByteArrayView edella = QByteArrayView(tavut).sliced(alkurivi, rajat.alku - alkurivi);
    if (edella.trimmed().isEmpty()) {
        kopionAlku = alkurivi;  // the message's line copied whole, its indentation too
    } else {
        for (qsizetype i = 0; i < edella.size();) {
            qsizetype seuraava = edella.indexOf('<', i + 1);
            if (seuraava < 0)
                seuraava = edella.size();
            if (!edella.sliced(i, seuraava - i).trimmed().isEmpty())
                renkaaseen(edella.sliced(i, seuraava - i));
            i = seuraava;
        }
    }

    // The run of prolog lines just before the message, newest last.
    qsizetype ajonAlku = kRenkaanKoko;
    while (ajonAlku > 0 && onProloginRivi(rengas[ajonAlku - 1]))
        --ajonAlku;
    QByteArray koodaus;
    for (qsizetype r = ajonAlku; r < kRenkaanKoko && koodaus.isEmpty(); ++r)
        koodaus = nimettyKoodaus(rengas[r]);
    if (koodaus.isEmpty())
        koodaus = ilmoitettuKoodaus(tavut);
    if (koodaus.isEmpty())
        koodaus = QByteArrayLiteral("ISO-8859-15");

    QByteArray ulos;
    auto kirjoita = [&ulos](QByteArrayView r) {
        ulos += r;
        ulos += "\r\n";
    };
    if (tapa != kTapaTuoreOtsake) {
        for (qsizetype r = ajonAlku; r < kRenkaanKoko; ++r) {
            if (!rengas[r].trimmed().isEmpty())
                kirjoita(rengas[r]);
        }
    }
    if (tapa == kTapaTuoreOtsake || (tapa != kTapaMuistio && ajonAlku == kRenkaanKoko)) {
        for (const QByteArray &r : finv_TuoreOtsake(koodaus))
            kirjoita(r);
    }
    // The message up to its own end tag, lines ended CR LF.
    jokaRivi(tavut.sliced(kopionAlku, rajat.loppu - kopionAlku), [&](QByteArrayView rivi) {
        kirjoita(rivi);
        return true;
    });
    return ulos;
}

bool finv_LueEra(const QString &polku, QByteArray &tavut)
{
    const QFileInfo tieto(polku);
    QFile f(polku);
    QString syy;
    if (polku.trimmed().isEmpty())
        syy = QStringLiteral("Anna Finvoice-laskuja sisältävän tiedoston nimi.");
    else if (!tieto.isFile())
        syy = QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei löydy.");
    else if (tieto.size() > kSuurinEra)
        syy = QStringLiteral("Tiedosto ") + polku + QStringLiteral(" on liian suuri (yli 1 Gt).");
    else if (!f.open(QIODevice::ReadOnly))
        syy = QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi lukea.");
    if (!syy.isEmpty()) {
        ilmoita(syy);
        return false;
    }
    tavut = f.readAll();
    return true;
}

bool ErotaFinvoice(int monesko, const QString &nimelle, const QString &hakemistoon2, const QString &mista, int tapa)
{
    QString kansio = hakemistoon2.trimmed();
    if (!VareZevYht2::fe_OnkoHakemisto(kansio)) {
        QString luotava = kansio;
        if (!VareZevYht2::fe_LuoHakemisto(luotava))
            platform::forms::MsgBox(QStringLiteral("Hakemiston ") + kansio + QStringLiteral(" luonti ei onnistunut"),
                                    platform::forms::vbOKOnly, QStringLiteral("Hakemiston luonti ei onnistunut"));
    }
    return VareZevYht2::trap({8509, QStringLiteral("frmFinvoiceKatselu"), QStringLiteral("ErotaFinvoice")}, {}, false, [&] {
        LuoDTD(kansio, 0);
        LuoXSL(kansio, 0);
        LuoCSS(kansio, 0);
        QByteArray era;
        if (!finv_LueEra(mista, era))
            return false;
        const QByteArray viesti = finv_ErotaViesti(era, monesko, tapa);
        if (viesti.isEmpty()) {
            ilmoita(QStringLiteral("Tiedostossa ") + mista + QStringLiteral(" ei ole laskua numero ") +
                    QString::number(monesko) + QStringLiteral("."));
            return false;
        }
        if (!kansio.endsWith(u'/'))
            kansio += u'/';
        platform::text::writeFileAtomic(kansio + nimelle, viesti);
        return true;
    });
}

}  // namespace FinvoiceKatselu
