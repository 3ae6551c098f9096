/*
 * Sets the current printer's font from numbered rows of a settings file. Both entry points start
 * from fixed defaults overlaid with row 1, and a role then lays its own row on top, so the order
 * of the setter calls decides the result. Rows are read from the file each time, except during a
 * print run, when a per-thread cache keeps them.
 */
#include "foundation/printer_fonts.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "platform/printer/printers.h"
#include "platform/text/read_once.h"

#include <QHash>

#include <cmath>

namespace QmvGlobaalit {

namespace {

const QString kModuuli = QStringLiteral("QmvGlobaalit");

struct Fonttirivi {
    QString nimi;
    int koko = 0;
    bool lihava = false;
    bool kursiivi = false;
};

Fonttirivi luettuFonttirivi(const QString &polku, int rivi)
{
    // The four keys of the row in one read of the file (a printed document sets fonts often).
    const QString n = u'(' + QString::number(rivi) + u')';
    const QStringList arvot = VareZevYht2::fe_LueAsetukset(
        polku, {QStringLiteral("txtFontName") + n, QStringLiteral("txtFontSize") + n, QStringLiteral("chkFontBold") + n,
                QStringLiteral("chkFontItalic") + n});
    Fonttirivi f;
    f.nimi = arvot.value(0).trimmed();
    // Sizes are rounded to whole points, halves away from zero: 9.5 becomes 10.
    f.koko = static_cast<int>(std::lround(VareZevYht2::fe_yleisval(arvot.value(1))));
    f.lihava = arvot.value(2) == QStringLiteral("1");
    f.kursiivi = arvot.value(3) == QStringLiteral("1");
    return f;
}

// The rows read while a print run keeps its files (platform/text/read_once.h): a printed document
// sets a font for almost every text it prints.
struct KaytetytFonttirivit {
    // 0 marks an empty cache; a real read generation kept here is never 0, because fonttirivi
    // returns earlier for that value.
    quint64 lukukerta = 0;
    QString polku;
    QHash<int, Fonttirivi> rivit;
};

Fonttirivi fonttirivi(int rivi)
{
    const QString polku = QmvAloitus::gTyoHakemisto + QStringLiteral("fontit.oma");
    const quint64 lukukerta = platform::text::readOnceGeneration();
    // Generation 0 means that no print run keeps its files, so the row is read afresh and a
    // changed file takes effect at once.
    if (lukukerta == 0)
        return luettuFonttirivi(polku, rivi);
    thread_local KaytetytFonttirivit kaytetyt;
    // A new print run or another company folder makes the kept rows stale, so all of them are
    // dropped before the lookup.
    if (kaytetyt.lukukerta != lukukerta || kaytetyt.polku != polku) {
        kaytetyt.lukukerta = lukukerta;
        kaytetyt.polku = polku;
        kaytetyt.rivit.clear();
    }
    auto kohta = kaytetyt.rivit.constFind(rivi);
    if (kohta == kaytetyt.rivit.constEnd())
        kohta = kaytetyt.rivit.insert(rivi, luettuFonttirivi(polku, rivi));
    return *kohta;
}

void perusfontti()
{
    printer::Printer &p = printer::current();
    // The printer keeps its font between calls, so each property is reset first; otherwise bold or
    // italic from the previous text would remain.
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    p.setFontBold(false);
    p.setFontItalic(false);
    const Fonttirivi normaali = fonttirivi(1);
    // Without a font name the whole row is ignored here, its size, bold and italic included.
    if (normaali.nimi.isEmpty())
        return;
    p.setFontName(normaali.nimi);
    if (normaali.koko != 0)
        p.setFontSize(normaali.koko);
    if (normaali.lihava)
        p.setFontBold(true);
    if (normaali.kursiivi)
        p.setFontItalic(true);
}

}  // namespace

void AsetaPerusfontti()
{
    VareZevYht2::trap({4050, kModuuli, QStringLiteral("AsetaPerusfontti")}, {}, [] { perusfontti(); });
}

void AsetaFontti(const QString &rooli)
{
    VareZevYht2::trap({4049, kModuuli, QStringLiteral("AsetaFontti")}, {}, [&] {
        perusfontti();
        if (rooli.isEmpty())
            return;
        printer::Printer &p = printer::current();
        int rivi = 1;
        if (rooli == QStringLiteral("otsikko")) {
            p.setFontSize(14);
            p.setFontBold(true);
            rivi = 0;
        } else if (rooli != QStringLiteral("normaali")) {
            // The text "3" selects row 4, because rows 0 and 1 belong to headings and normal text.
            rivi = static_cast<int>(std::lround(VareZevYht2::fe_yleisval(rooli))) + 1;
        }
        const Fonttirivi f = fonttirivi(rivi);
        if (!f.nimi.isEmpty()) {
            p.setFontName(f.nimi);
            // The heading's preset bold survives only if row 0 names no font or sets bold itself.
            // Italic is not cleared, so an italic row 1 carries over to the role.
            p.setFontBold(false);
        }
        if (f.koko != 0)
            p.setFontSize(f.koko);
        if (f.lihava)
            p.setFontBold(true);
        if (f.kursiivi)
            p.setFontItalic(true);
    });
}

}  // namespace QmvGlobaalit
