/*
 * Builds the records of the print stream as bytes, resolves where the stream file goes, saves it
 * and starts the chosen follow-up. Text is first reduced to one character per position, then
 * encoded to one byte per character, so that field widths counted in characters hold in bytes.
 * Records gather in the stream object's buffer through one routine that adds the line end. Saving
 * also records the code page of the file, so it comes before opening it. The path functions share
 * one resolution rule, which lets the folder check and the saving agree on which missing folder
 * may be created.
 */
#include "letters/ekirje_stream.h"

#include "einvoice/finvoice_addresses.h"
#include "foundation/charsets.h"
#include "foundation/files.h"
#include "foundation/notepad_opener.h"
#include "foundation/session_globals.h"
#include "foundation/text_fields.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/processes.h"
#include "platform/text/codepages.h"
#include "platform/text/fileerrors.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <cerrno>

namespace eKirje {

namespace {

using VareZevYht2::va;

const QByteArray kRivinvaihto = QByteArrayLiteral("\r\n");

// A byte string of exactly `n` bytes from code-page conversion of a text of `n` characters; the
// code pages here are single-byte, so only a conversion that went wrong gives another length.
QByteArray pituudeltaan(QByteArray tavut, qsizetype n)
{
    if (tavut.size() != n) {
        tavut.resize(n);
        tavut.fill('?');
    }
    return tavut;
}

}  // namespace

QString yksiMerkkiPaikalle(const QString &teksti)
{
    // Composition comes first: an a followed by a combining diaeresis becomes the single ä, which
    // takes one position instead of two.
    const QString koottu = teksti.normalized(QString::NormalizationForm_C);
    QString tulos;
    tulos.reserve(koottu.size());
    for (qsizetype i = 0; i < koottu.size(); ++i) {
        const QChar c = koottu.at(i);
        // A character outside the basic plane takes two QChars but must fill one position, so the
        // pair gives one question mark and the second half is skipped.
        if (c.isHighSurrogate() && i + 1 < koottu.size() && koottu.at(i + 1).isLowSurrogate()) {
            tulos += u'?';
            ++i;
        } else if (c.isSurrogate()) {
            tulos += u'?';
        } else if (c.category() == QChar::Other_Control) {
            // Line breaks and tabs are control characters too; left in, a break inside a field
            // would split the record.
            tulos += u' ';
        } else {
            tulos += c;
        }
    }
    return tulos;
}

QByteArray merkistoon(const QString &teksti, Merkisto merkisto)
{
    using platform::text::Codec;
    // The length is taken from this reduced text, not from the argument, since the reduction may
    // shorten it.
    const QString t = yksiMerkkiPaikalle(teksti);
    switch (merkisto) {
    case Merkisto::Ascii850:
        return pituudeltaan(platform::text::encode(t, Codec::Oem), t.size());
    case Merkisto::Ebcdic:
        // The letters are exchanged before encoding, and the exchange must keep the length, or the
        // check replaces the whole text with question marks.
        return pituudeltaan(platform::text::encode(VareZevVemu::fe_EbcdicSkandit(t), Codec::Ansi), t.size());
    case Merkisto::Iso8859:
        break;
    }
    return pituudeltaan(platform::text::encode(t, Codec::Ansi), t.size());
}

QByteArray sellaisenaan(const QString &teksti)
{
    // Ignores the stream's own character set, for codes and identifiers that must come out the
    // same in every stream.
    return merkistoon(teksti, Merkisto::Iso8859);
}

void Tulostevirta::rivi(const QByteArray &tavut)
{
    m_tavut += tavut;
    m_tavut += kRivinvaihto;
}

void Tulostevirta::otsikkotietue(const Palvelutiedot &p, bool muunnaYhteystiedot)
{
    // The reduction has to precede the fitting to n characters; the other way round, a combining
    // mark would use up a position and leave the field short.
    const auto kentta = [](const QString &arvo, int n) { return va(yksiMerkkiPaikalle(arvo), n); };
    QByteArray t = QByteArrayLiteral("EPL1");
    t += sellaisenaan(kentta(p.asiakastunnus, 6));
    t += sellaisenaan(kentta(p.salasana, 4));
    t += '0';
    t += sellaisenaan(kentta(p.palvelutoimenpiteet, 1));
    t += "T00";
    t += sellaisenaan(kentta(p.kirjeluokka, 1));
    t += "S  0";
    t += QByteArray(16, ' ');
    // With each field at its given width the record is 80 bytes before the line end:
    // 4+6+4+1+1+3+1+4+16+40.
    t += muunnaYhteystiedot ? muunna(kentta(p.yhteystiedot, 40)) : sellaisenaan(kentta(p.yhteystiedot, 40));
    rivi(t);
}

void Tulostevirta::kirjetietue(const QString &paikkarivi)
{
    // Counted before the record is added, so the hook, when set, receives the number of the letter
    // about to begin.
    ++m_kirjeita;
    if (kirjoituksenKoeKoukku)
        kirjoituksenKoeKoukku(m_kirjeita);
    QByteArray t = QByteArrayLiteral("EPLKFI");
    // The postal code is extracted from the place line. With the field at 8 characters this record
    // is also 80 bytes: 6+8+3+63.
    t += sellaisenaan(va(yksiMerkkiPaikalle(FinvoiceYhteiset::Postinumero(paikkarivi)), 8));
    t += "100";
    t += QByteArray(63, ' ');
    rivi(t);
}

void Tulostevirta::sivurivi(char ohjaus, char fontti, const QString &teksti)
{
    sivuriviTavuina(ohjaus, fontti, muunna(teksti));
}

void Tulostevirta::sivuriviTavuina(char ohjaus, char fontti, const QByteArray &teksti)
{
    // The control and font characters go in front unconverted; the text must already be in the
    // stream's character set, which sivurivi sees to.
    QByteArray t;
    t.reserve(teksti.size() + 2);
    t += ohjaus;
    t += fontti;
    t += teksti;
    rivi(t);
}

void Tulostevirta::lomakepohja(const QString &koodi)
{
    rivi(sellaisenaan(koodi));
}

void Tulostevirta::viivakoodi(const QString &numerot)
{
    rivi(QByteArrayLiteral("EPLB128C854") + sellaisenaan(numerot));
}

QString virtatiedostonPolku(const QString &txtTiedosto)
{
    // The slash after the colon is optional, so both C:\ekirje\a.txt and C:ekirje\a.txt lose their
    // drive part.
    static const QRegularExpression asema(QStringLiteral("^[A-Za-z]:[\\\\/]?"));
    QString polku = txtTiedosto.trimmed();
    const QRegularExpressionMatch osuma = asema.match(polku);
    if (osuma.hasMatch())
        polku = polku.mid(osuma.capturedLength());
    polku.replace(u'\\', u'/');
    // A path that had a drive letter is placed under the working folder like a relative one:
    // C:\ekirje\a.txt becomes ekirje/a.txt there. With no working folder set, the home folder is
    // the base. Other absolute paths keep their place and only have their backslashes turned.
    if (osuma.hasMatch() || QDir::isRelativePath(polku)) {
        const QString yritys = QmvAloitus::gTyoHakemisto.isEmpty() ? QDir::homePath() : QmvAloitus::gTyoHakemisto;
        return QDir::cleanPath(QDir(yritys).filePath(polku));
    }
    return polku;
}

QString kirjekansio(const QString &teksti, const QString &oletus)
{
    const QString kansio = virtatiedostonPolku(teksti.trimmed().isEmpty() ? oletus : teksti);
    // The closing slash lets callers append a file name directly.
    return kansio.endsWith(u'/') ? kansio : kansio + u'/';
}

void naytaPaikka(QLineEdit *laatikko)
{
    // An empty box stays empty; resolving it would show the base folder as if the user had chosen
    // it.
    if (!laatikko->text().trimmed().isEmpty())
        laatikko->setText(virtatiedostonPolku(laatikko->text()));
}

void naytaKansio(QLineEdit *laatikko, const QString &oletus)
{
    laatikko->setText(kirjekansio(laatikko->text(), oletus));
}

QString puuttuvaKansio(const QString &polku)
{
    const QString hakemisto = QFileInfo(polku).absolutePath();
    // The own letter folder counts as present even before it exists, because saving creates it.
    if (QFileInfo(hakemisto).isDir() || hakemisto == omaKansio())
        return QString();
    return hakemisto;
}

QString omaKansio()
{
    // Has no closing slash, so it can be compared with the result of absolutePath().
    return QDir::cleanPath(virtatiedostonPolku(QStringLiteral("ekirje")));
}

namespace {

// The code page a notepad reads the stream in, named for its status line.
VareZevVemu::Koodisivu koodisivuna(Merkisto merkisto)
{
    using platform::text::Codec;
    // Must match the encodings chosen in merkistoon; if one changes alone, the notepad shows wrong
    // letters.
    switch (merkisto) {
    case Merkisto::Ascii850:
        return {Codec::Oem, QStringLiteral("PC-koodisivu 850")};
    case Merkisto::Ebcdic:
        return {Codec::Ansi, QStringLiteral("Windows-merkistö, EBCDIC-skandit")};
    case Merkisto::Iso8859:
        break;
    }
    return {Codec::Ansi, QStringLiteral("ISO 8859-1")};
}

}  // namespace

void tallennaVirta(const QString &polku, const QByteArray &tavut, Kansio kansio, Merkisto merkisto)
{
    const QString hakemisto = QFileInfo(polku).absolutePath();
    if (!QFileInfo(hakemisto).isDir()) {
        // Under Vaadi only the own folder may be created; other modes create whatever is missing.
        // A refused and a failed creation both raise the same file-not-found error for the target
        // path.
        if ((kansio == Kansio::Vaadi && hakemisto != omaKansio()) || !QDir().mkpath(hakemisto))
            platform::text::throwFileError(ENOENT, polku);
    }
    platform::text::writeFileAtomic(polku, tavut, platform::text::Durability::Full,
                                    platform::text::FileAccess::OwnerOnly);
    // Done after the write, so a failed save records no code page for the path.
    VareZevVemu::muistaKoodisivu(polku, koodisivuna(merkisto));
}

void tiedostonToimenpide(Toimenpide toimenpide, const QString &komento, const QString &polku)
{
    if (toimenpide == Toimenpide::Muistio) {
        VareZevVemu::se_AvaaMuistioon(polku);
        return;
    }
    if (toimenpide != Toimenpide::Suorita)
        return;
    const QString ohjelma = komento.trimmed();
    // The whole trimmed text is taken as one program path, so arguments typed after the name make
    // the lookup fail. The stream file is the only argument passed.
    const QFileInfo tieto(ohjelma.isEmpty() ? QString() : VareZevYht2::localPath(ohjelma));
    if (ohjelma.isEmpty() || !tieto.isFile() || !tieto.isExecutable()) {
        // The stream is already on disk at this point, so both messages say that it was saved and
        // nothing is undone.
        platform::forms::MsgBox(QStringLiteral("Komentoa \"") + ohjelma +
                                    QStringLiteral("\" ei löydy tai se ei ole suoritettava ohjelma. Tiedosto ") + polku +
                                    QStringLiteral(" on tallennettu."),
                                platform::forms::vbExclamation);
        return;
    }
    if (!platform::shell::startProgram(tieto.absoluteFilePath(), {polku}))
        platform::forms::MsgBox(QStringLiteral("Komennon \"") + ohjelma +
                                    QStringLiteral("\" käynnistys epäonnistui. Tiedosto ") + polku +
                                    QStringLiteral(" on tallennettu."),
                                platform::forms::vbExclamation);
}

}  // namespace eKirje
