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
// ">", the invoice tags without it, so attributes may follow them.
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

bool alkaaTagilla(QByteArrayView rivi, qsizetype kohta, const char *tagi)
{
    const qsizetype n = qsizetype(std::strlen(tagi));
    if (rivi.size() - kohta < n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char c = rivi[kohta + i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != tagi[i])
            return false;
    }
    return true;
}

// Which tags the line holds, as bits: every "<" is tried against every tag.
unsigned rivinTagit(QByteArrayView rivi)
{
    unsigned tagit = 0;
    const char *alku = rivi.data();
    const char *loppu = alku + rivi.size();
    for (const char *p = alku; p < loppu;) {
        p = static_cast<const char *>(std::memchr(p, '<', size_t(loppu - p)));
        if (!p)
            break;
        ++p;
        const qsizetype kohta = p - alku;
        for (int t = 0; t < Tageja; ++t) {
            if (alkaaTagilla(rivi, kohta, kTagit[size_t(t)]))
                tagit |= 1u << t;
        }
    }
    return tagit;
}

// The text after the first ">" of the line up to the next "<" or ">".
QByteArrayView elementinArvo(QByteArrayView rivi)
{
    const qsizetype alku = rivi.indexOf('>');
    if (alku < 0)
        return {};
    qsizetype loppu = alku + 1;
    while (loppu < rivi.size() && rivi[loppu] != '<' && rivi[loppu] != '>')
        ++loppu;
    return rivi.sliced(alku + 1, loppu - alku - 1);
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

QByteArray tiedostonKoodaus(const QByteArray &tavut)
{
    QByteArray nimetty;
    jokaRivi(tavut, [&nimetty](QByteArrayView rivi) {
        if (!rivi.contains("<?xml") && !rivi.contains("<?XML"))
            return true;
        nimetty = nimettyKoodaus(rivi);
        return false;
    });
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

QList<QByteArrayView> finv_Rivit(const QByteArray &tavut)
{
    QList<QByteArrayView> rivit;
    jokaRivi(tavut, [&rivit](QByteArrayView rivi) {
        rivit.append(rivi);
        return true;
    });
    return rivit;
}

QList<Laskumerkinta> finv_ListaaLaskut(const QByteArray &tavut)
{
    struct Raaka {
        QByteArray teksti;
        int monesko;
    };
    QList<Raaka> raakaMerkinnat;
    QByteArray merkinta;
    int monesko = 0;
    int alkuja = 0;
    auto lisaa = [&](QByteArrayView arvo, const char *erotin) {
        if (merkinta.isEmpty())
            monesko = alkuja;
        merkinta += erotin;
        merkinta += arvo;
    };
    jokaRivi(tavut, [&](QByteArrayView rivi) {
        const unsigned t = rivinTagit(rivi);
        if (!t)
            return true;
        if ((t & (1u << Loppu)) && !merkinta.isEmpty())
            raakaMerkinnat.append({std::exchange(merkinta, {}), monesko});
        if (t & (1u << Alku)) {
            if (!merkinta.isEmpty())
                raakaMerkinnat.append({std::exchange(merkinta, {}), monesko});
            ++alkuja;
        }
        if (t & (1u << Organisaatio))
            lisaa(elementinArvo(rivi), merkinta.isEmpty() ? "" : ", ");
        for (Tagi tagi : {Pvm, Tyyppi, Numero, Summa}) {
            if (t & (1u << tagi))
                lisaa(elementinArvo(rivi), " > ");
        }
        return true;
    });
    QList<Laskumerkinta> merkinnat;
    if (raakaMerkinnat.isEmpty())
        return merkinnat;
    const QByteArray koodaus = tiedostonKoodaus(tavut);
    merkinnat.reserve(raakaMerkinnat.size());
    for (const Raaka &r : raakaMerkinnat)
        merkinnat.append({puraKoodauksella(r.teksti, koodaus), r.monesko});
    return merkinnat;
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
    constexpr int kRenkaanKoko = 10;
    QList<QByteArrayView> rengas(kRenkaanKoko);  // oldest first; an empty slot is a blank line
    int alkuja = 0;
    const QList<QByteArrayView> rivit = finv_Rivit(tavut);
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        const QByteArrayView rivi = rivit[i];
        const unsigned t = rivinTagit(rivi);
        if (!(t & (1u << Alku))) {
            rengas.removeFirst();
            rengas.append(rivi);
            continue;
        }
        if (++alkuja != monesko)
            continue;

        // The run of prolog lines just before the start line, newest last.
        qsizetype ajonAlku = kRenkaanKoko;
        while (ajonAlku > 0 && onProloginRivi(rengas[ajonAlku - 1]))
            --ajonAlku;
        QByteArray koodaus;
        for (qsizetype r = ajonAlku; r < kRenkaanKoko && koodaus.isEmpty(); ++r)
            koodaus = nimettyKoodaus(rengas[r]);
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
        kirjoita(rivi);
        for (++i; i < rivit.size(); ++i) {
            kirjoita(rivit[i]);
            if (rivinTagit(rivit[i]) & (1u << Loppu))
                break;
        }
        return ulos;
    }
    return {};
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
