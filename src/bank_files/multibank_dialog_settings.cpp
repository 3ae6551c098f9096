/*
 * Carries the multibank dialogs' wait time and master certificate choices between their widgets
 * and small files in the tools folder, one value to a file. Loading comes after the widgets have
 * their defaults, since a missing file leaves the widget untouched. Saving does nothing when the
 * folder cannot be had, and no error is shown here.
 */
#include "bank_files/multibank_dialog_settings.h"

#include "bank_files/multibank_calls.h"
#include "foundation/files.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

namespace monipankkiyhteys {

namespace {

// The first line of the file, or none when the file is not there.
std::optional<QString> ensimmainenRivi(const QString &nimi)
{
    const QString polku = asetustiedosto(nimi);
    if (polku.isEmpty() || !QFileInfo(polku).isFile())
        return std::nullopt;
    return VareZevYht2::fe_LueRivi(polku);
}

void kirjoita(const QString &nimi, const QString &arvo)
{
    const QString polku = asetustiedosto(nimi);
    if (!polku.isEmpty())
        VareZevYht2::se_KirjoitaTiedosto(polku, arvo);
}

}  // namespace

void lataaOdotusaika(QLineEdit *odotus)
{
    if (const auto rivi = ensimmainenRivi(QStringLiteral("mpodotus.oma")))
        odotus->setText(*rivi);
}

void tallennaOdotusaika(const QLineEdit *odotus)
{
    kirjoita(QStringLiteral("mpodotus.oma"), odotus->text());
}

void lataaMastervarmenne(QCheckBox *kaytetaan, QLineEdit *ytunnus)
{
    if (const auto rivi = ensimmainenRivi(QStringLiteral("mpytunnu.oma")))
        ytunnus->setText(*rivi);
    if (const auto rivi = ensimmainenRivi(QStringLiteral("mpytchk.oma"))) {
        bool luku = false;
        // Any number but 0 ticks the box; "0", an empty line or other text clears it, because
        // toInt then reports failure.
        const int arvo = rivi->trimmed().toInt(&luku);
        kaytetaan->setChecked(luku && arvo != 0);
    }
}

void tallennaMastervarmenne(const QCheckBox *kaytetaan, const QLineEdit *ytunnus)
{
    kirjoita(QStringLiteral("mpytunnu.oma"), ytunnus->text());
    kirjoita(QStringLiteral("mpytchk.oma"), kaytetaan->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace monipankkiyhteys
