/*
 * Reads a Pellaro definition file and its fixed-width data file, and turns the records into import
 * rows for a register table. luePellaroMaarittely gives the field names and widths, and
 * pellaronTietotiedosto finds the data file by a name derived from the definition's.
 * luePellaroTietueet cuts the data with those widths, so it needs the definition that belongs to
 * the file. pellaronTietueet then applies a pairing of register fields to Pellaro fields. A
 * malformed or missing file is reported by throwing Kortistotuontivirhe.
 */
#include "registers/pellaro_files.h"

#include "foundation/text_fields.h"
#include "documents/document/entry_rounding.h"
#include "platform/dao/TableDefs.h"
#include "platform/shell/casepaths.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QFile>
#include <QFileInfo>

namespace KoTiedosto {

namespace {

constexpr int kTiedostonOtsake = 5;
constexpr int kTietueenOtsake = 4;
constexpr int kLukumaaranRivi = 22;
constexpr int kEnintaanKenttia = 500;
// Far beyond any field of a register card: a larger width is no Pellaro definition.
constexpr int kLeveinKentta = 65535;
// The longest field name kept from the definition.
constexpr int kNimenPituus = 40;

Kortistotuontivirhe maarittelyvirhe(const QString &polku, const QString &syy)
{
    return {0, QString(), QStringLiteral("Pellaron määrittelytiedosto ") + polku + u' ' + syy};
}

// A whole number written with digits only (blanks around it allowed); -1 for anything else.
qint64 pellaronKokonaisluku(const QString &teksti)
{
    const QString t = teksti.trimmed();
    // Nine digits at most keep the value within an int as well, so the later casts can't overflow.
    if (t.isEmpty() || t.size() > 9)
        return -1;
    // A sign is no digit, so "-5" and "+5" are refused too, and -1 can't be mistaken for a number
    // that was read.
    for (QChar c : t)
        if (!VareZevYht2::onNumero(c))
            return -1;
    return t.toLongLong();
}

// Strips spaces and NUL characters from the end only; leading blanks belong to the value and stay.
QString ilmanLopputyhjia(const QString &teksti)
{
    qsizetype loppu = teksti.size();
    while (loppu > 0 && (teksti.at(loppu - 1) == u' ' || teksti.at(loppu - 1) == QChar(0)))
        --loppu;
    return teksti.left(loppu);
}

}  // namespace

qint64 PellaroMaarittely::tietueenPituus() const
{
    // Widths of 10 and 20 make a record of 4 + 10 + 20 = 34 bytes.
    qint64 n = kTietueenOtsake;
    for (int l : leveydet)
        n += l;
    return n;
}

PellaroMaarittely luePellaroMaarittely(const QString &polku)
{
    QString teksti = platform::text::decode(platform::text::readBytes(polku), platform::text::Codec::Oem);
    teksti.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList rivit = teksti.split(u'\n');
    if (rivit.size() > 1 && rivit.last().isEmpty())
        rivit.removeLast();  // the end of the last line, not a line
    // Lines are counted from 1. One past the end reads as empty text, which pellaronKokonaisluku
    // turns into -1, so the count can be read before the number of lines is checked.
    const auto rivi = [&](int n) { return n <= rivit.size() ? rivit.at(n - 1) : QString(); };
    const qint64 n = pellaronKokonaisluku(rivi(kLukumaaranRivi));
    if (rivit.size() < kLukumaaranRivi || n < 1 || n > kEnintaanKenttia)
        throw maarittelyvirhe(polku, QStringLiteral("ei ole kelvollinen: sen rivillä %1 on oltava kenttien määrä 1–%2.")
                                         .arg(kLukumaaranRivi)
                                         .arg(kEnintaanKenttia));
    const int viimeinen = int(24 + 2 * n);
    if (rivit.size() < viimeinen)
        throw maarittelyvirhe(polku, QStringLiteral("on vajaa: %1 kentän nimet ja leveydet vaativat %2 riviä, tiedostossa on %3.")
                                         .arg(n)
                                         .arg(viimeinen)
                                         .arg(rivit.size()));
    PellaroMaarittely m;
    for (int k = 1; k <= n; ++k) {
        m.nimet << VareZevYht2::ilmanReunavalilyonteja(rivi(23 + k)).left(kNimenPituus);
        const qint64 leveys = pellaronKokonaisluku(rivi(int(24 + n + k)));
        // A width of at least 1 also keeps the record length above the bare head, and the upper
        // limit bounds the sum of the widths.
        if (leveys < 1 || leveys > kLeveinKentta)
            throw maarittelyvirhe(polku, QStringLiteral("ei ole kelvollinen: kentän %1 leveys rivillä %2 ei ole positiivinen "
                                                        "kokonaisluku.")
                                             .arg(k)
                                             .arg(24 + n + k));
        m.leveydet << int(leveys);
    }
    return m;
}

QString pellaronTietotiedostonNimi(const QString &maarittely)
{
    const QString nimi = QFileInfo(maarittely).fileName();
    const qsizetype piste = nimi.lastIndexOf(u'.');
    const QString runko = piste < 0 ? nimi : nimi.left(piste);
    const QString paate = piste < 0 ? QString() : nimi.mid(piste);
    // The last three characters of the stem give way to "rek" and the extension stays:
    // "kortdef.dat" becomes "kortrek.dat". A stem of three characters or fewer becomes plain
    // "rek".
    return runko.left(std::max<qsizetype>(0, runko.size() - 3)) + QStringLiteral("rek") + paate;
}

QString pellaronTietotiedosto(const QString &maarittely)
{
    const QString kansio = QFileInfo(maarittely).absolutePath();
    const QString nimi = pellaronTietotiedostonNimi(maarittely);
    // The search ignores case, so the path returned may be spelled differently from the derived
    // name; a folder of that name does not count.
    const QString polku = platform::shell::findFileIgnoringCase(kansio, nimi);
    if (polku.isEmpty() || !QFileInfo(polku).isFile())
        throw Kortistotuontivirhe{0, QString(), QStringLiteral("Pellaron tietotiedostoa ") + nimi
                                                    + QStringLiteral(" ei löydy kansiosta ") + kansio + u'.'};
    return polku;
}

QList<QStringList> luePellaroTietueet(const QString &polku, const PellaroMaarittely &m)
{
    const QByteArray tavut = platform::text::readBytes(polku);
    const qint64 pituus = m.tietueenPituus();
    const qint64 data = tavut.size() - kTiedostonOtsake;
    // What follows the file's head must divide evenly into records. With 34-byte records, 73 bytes
    // hold 5 + 2 * 34, while 74 are refused; a file of 5 bytes is valid and gives no records.
    if (data < 0 || data % pituus != 0)
        throw Kortistotuontivirhe{0, QString(),
                                 QStringLiteral("Pellaron tietotiedosto %1 on vaurioitunut: sen koko %2 tavua ei ole "
                                                "%3 tavun otsake ja kokonaisia %4 tavun tietueita.")
                                     .arg(polku)
                                     .arg(tavut.size())
                                     .arg(kTiedostonOtsake)
                                     .arg(pituus)};
    QList<QStringList> tietueet;
    tietueet.reserve(data / pituus);
    for (qint64 alku = kTiedostonOtsake; alku < tavut.size(); alku += pituus) {
        // The record's own head is skipped before decoding. The widths count bytes in the file but
        // characters in the slicing below, so the two agree only while each byte decodes to one
        // character.
        const QString teksti = platform::text::decode(tavut.mid(alku + kTietueenOtsake, pituus - kTietueenOtsake),
                                                      platform::text::Codec::Oem);
        QStringList kentat;
        qsizetype kohta = 0;
        for (int l : m.leveydet) {
            kentat << teksti.mid(kohta, l);
            kohta += l;
        }
        tietueet << kentat;
    }
    return tietueet;
}

QList<Tuontitietue> pellaronTietueet(const QList<QStringList> &tietueet, const QList<int> &pari,
                                     const platform::dao::FieldDefs &kentat)
{
    using namespace platform::dao;
    // A pairing shorter or longer than the table is allowed: only positions found in both are
    // used.
    const int kenttia = std::min(kentat.Count(), int(pari.size()));
    QList<Tuontitietue> tulos;
    tulos.reserve(tietueet.size());
    for (const QStringList &tietue : tietueet) {
        Tuontitietue t;
        for (int i = 0; i < kenttia; ++i) {
            const int k = pari.at(i);
            // 0 is the empty choice of the pairing, and a number past the record's fields is
            // skipped as well; the register field is then left out of the row.
            if (k < 1 || k > tietue.size())
                continue;
            const Field f = kentat[i];
            const QString teksti = tietue.at(k - 1);
            // A number field is added even when its text is blank, with whatever yleisVal makes of
            // it, unlike the remaining types below.
            if (f.type == dbDouble)
                t.append({i, LsGlobaalit::yleisVal(teksti)});
            else if (f.type == dbText || f.type == dbMemo) {
                const QString arvo = ilmanLopputyhjia(teksti);
                // Empty text is still added as a value. Only dbText is cut to the field's size; a
                // memo keeps its full length.
                t.append({i, f.type == dbText && f.size > 0 ? arvo.left(f.size) : arvo});
            } else if (const QString arvo = teksti.trimmed(); !arvo.isEmpty())
                t.append({i, arvo});
        }
        // Added even when no field was paired, so the result has one row per record in the same
        // order.
        tulos << t;
    }
    return tulos;
}

}  // namespace KoTiedosto
