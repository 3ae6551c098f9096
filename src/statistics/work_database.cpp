/*
 * Gives a run its own temporary database file, copies a period's invoice data into it, reports
 * progress, and deletes the file when the object is destroyed. Once a progress window is started,
 * vaihe and a check run by the database both feed it, sharing the step number and text. One static
 * slot can own a finished run's object, keeping its rows readable on screen.
 */
#include "statistics/work_database.h"

#include "foundation/dates.h"
#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/forms/progress.h"
#include "platform/shell/privatefolder.h"
#include "statistics/statistics_rounding.h"

#include <QFile>
#include <QFileInfo>

namespace Tilasto {

namespace {

std::unique_ptr<Tyotietokanta> &ruudulla()
{
    static std::unique_ptr<Tyotietokanta> tyo;
    return tyo;
}

QString uusiNimi()
{
    // Not reset while the process lives, so a removed file's name is not used again; names already
    // on disk are skipped.
    static int juokseva = 0;
    const QString kansio = platform::shell::privateWorkFolder() + u'/';
    QString polku;
    do
        polku = kansio + QStringLiteral("~tilasto-%1.tmp").arg(++juokseva);
    while (QFileInfo::exists(polku));
    return polku;
}

}  // namespace

Tyotietokanta::Tyotietokanta()
{
    // Only connections opened after the registration see the functions, so this precedes
    // createWorkFile.
    rekisteroiKyselyfunktiot();
    m_polku = uusiNimi();
    m_db = platform::dao::Database::createWorkFile(m_polku);
}

Tyotietokanta::~Tyotietokanta()
{
    // An exception leaving a destructor would end the program; catching it also lets the files be
    // removed.
    try {
        edistyminenValmis();
        m_db.Close();
    } catch (...) {
    }
    QFile::remove(m_polku);
    QFile::remove(m_polku + QStringLiteral("-journal"));
}

void Tyotietokanta::edistyminen(const QString &otsikko, QWidget *omistaja)
{
    m_edistyminen = std::make_unique<platform::forms::Edistyminen>(otsikko, 0, omistaja);
    m_vaihe = 0;
    m_db.setProgressCheck([this] { return m_edistyminen->askel(m_vaihe, m_vaiheenTeksti); });
}

void Tyotietokanta::vaiheita(int n)
{
    if (m_edistyminen)
        m_edistyminen->setTotal(n);
}

void Tyotietokanta::vaihe(const QString &teksti)
{
    if (!m_edistyminen)
        return;
    m_vaiheenTeksti = teksti;
    // The first step is reported as 0, and checks during its statements then report 1. A false
    // answer means stop.
    if (!m_edistyminen->askel(m_vaihe++, teksti))
        throw platform::VbError(platform::dao::err::Interrupted,
                                platform::dao::errorText(platform::dao::err::Interrupted));
}

void Tyotietokanta::edistyminenValmis()
{
    if (!m_edistyminen)
        return;
    // The check dereferences the window object, so it is cleared before that object goes.
    m_db.setProgressCheck({});
    m_edistyminen.reset();
}

void Tyotietokanta::liitaLuettavaksi(const QString &polku)
{
    m_db.AttachFile(polku, platform::dao::Database::Attach::ReadOnly);
}

void Tyotietokanta::irrotaLiitetyt()
{
    m_db.DetachFiles();
}

void Tyotietokanta::kopioiJakso(const QString &laskutustietokanta, const QDate &alkaen, const QDate &paattyen,
                                bool rivit)
{
    liitaLuettavaksi(laskutustietokanta);
    const QVariantList jakso{VareZevYht2::pvmTekstina(alkaen), VareZevYht2::pvmTekstina(paattyen)};
    // Each table is tested on its own date: a row dated 31 January under a header dated 1 February
    // is left out of a February copy, while the header is copied.
    const QString ehto = QStringLiteral(" WHERE CDate([Päivämäärä]) >= CDate(?) AND CDate([Päivämäärä]) <= CDate(?)"
                                        " ORDER BY Laskuntunniste");
    if (rivit)
        m_db.Execute(QStringLiteral("SELECT * INTO zzTuoterivit FROM Tuoterivit")
                         + platform::dao::inClause(laskutustietokanta) + ehto,
                     jakso);
    m_db.Execute(QStringLiteral("SELECT * INTO zzLaskuotsikot FROM Laskuotsikot")
                     + platform::dao::inClause(laskutustietokanta) + ehto,
                 jakso);
}

void Tyotietokanta::pidaRuudulla(std::unique_ptr<Tyotietokanta> tyo)
{
    ruudulla() = std::move(tyo);
}

void Tyotietokanta::vapautaRuudunTulos()
{
    ruudulla().reset();
}

Tyotietokanta *Tyotietokanta::ruudunTulos()
{
    // The slot keeps ownership: the pointer dangles after the next pidaRuudulla or
    // vapautaRuudunTulos.
    return ruudulla().get();
}

}  // namespace Tilasto
