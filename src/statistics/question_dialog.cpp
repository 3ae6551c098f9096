/*
 * Keeps the shared course of a question dialog, whose outcome travels through the global
 * gPeruutettu: kysy sets it before showing, and an accepted cmdTulosta_Click clears it before
 * hiding. A subclass gives its controls to kytke, which fills m_vahdit with the date guards, and
 * may then add count guards with lisaaLukumaara. The saved values are read whenever the dialog is
 * shown and written when it is accepted.
 */
#include "statistics/question_dialog.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/field_guards.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"
#include "platform/forms/MsgBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace Tilasto {

TilastonKysely::TilastonKysely(const QString &asetustiedostonNimi, QWidget *parent)
    : HiddenDialog(parent), m_tiedosto(asetustiedostonNimi)
{
}

void TilastonKysely::kytke(const Ohjaimet &ohjaimet)
{
    m_ohjaimet = ohjaimet;
    for (const auto &[laatikko, viesti] : m_ohjaimet.paivat) {
        // "Anna alkaen-päivä" names the box "alkaen-päivä".
        QString nimi = viesti;
        nimi.remove(QStringLiteral("Anna "));
        // A null option means that the guard is checked on every acceptance.
        m_vahdit.append({VareZevYht2::Kenttavahti::paivays(laatikko, nimi), nullptr});
    }

    connect(m_ohjaimet.tulosta, &QPushButton::clicked, this, [this] { cmdTulosta_Click(); });
    connect(m_ohjaimet.peruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    VareZevYht2::se_OtsikkoonVersio(this);
}

void TilastonKysely::lisaaLukumaara(QLineEdit *laatikko, QRadioButton *valinta, const QString &nimi)
{
    // The smallest number allowed is 1. The guard is tied to its option, so a bad text in the box
    // does not stop the dialog while another option is chosen.
    m_vahdit.append({VareZevYht2::Kenttavahti::kokonaisluku(laatikko, nimi, 1), valinta});
}

QString TilastonKysely::asetustiedosto() const
{
    return QmvAloitus::gTyoHakemisto + m_tiedosto;
}

bool TilastonKysely::kysy(const QString &otsikko)
{
    setWindowTitle(otsikko);
    VareZevYht2::se_OtsikkoonVersio(this);
    // Cancelled is the starting assumption, so a dialog that closes by any way other than an
    // acceptance counts as cancelled.
    QmvAloitus::gPeruutettu = true;
    platform::forms::showModal(*this);
    return !QmvAloitus::gPeruutettu;
}

std::optional<Kohde> TilastonKysely::kohde() const
{
    const std::pair<QRadioButton *, Kohde> jarjestys[] = {{m_ohjaimet.ruudulle, Kohde::Ruudulle},
                                                          {m_ohjaimet.kirjoittimelle, Kohde::Kirjoittimelle},
                                                          {m_ohjaimet.levylle, Kohde::Levylle},
                                                          {m_ohjaimet.leikepoydalle, Kohde::Leikepoydalle}};
    for (const auto &[valinta, kohde] : jarjestys) {
        // A dialog without some destination leaves its pointer null, and that destination is
        // skipped.
        if (valinta && valinta->isChecked())
            return kohde;
    }
    return std::nullopt;
}

QDate TilastonKysely::paivays(const QLineEdit *laatikko)
{
    return VareZevYht2::pvmTekstista(laatikko->text());
}

void TilastonKysely::avaaIkkuna(const std::function<void()> &nayta)
{
    nayta();
    lueAsetukset();
}

void TilastonKysely::lueAsetukset()
{
    if (!QmvAloitus::gTyoHakemisto.isEmpty())
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
}

void TilastonKysely::showEvent(QShowEvent *event)
{
    HiddenDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reading the file then would overwrite what the user has typed but not yet
    // accepted.
    if (!event->spontaneous())
        lueAsetukset();
}

void TilastonKysely::cmdTulosta_Click()
{
    // "&Tulosta" taken with Enter leaves no box: the boxes are checked as if they had been left.
    for (const auto &[vahti, valinta] : m_vahdit) {
        if ((!valinta || valinta->isChecked()) && !vahti->tarkista())
            return;
    }
    for (const auto &[laatikko, viesti] : m_ohjaimet.paivat) {
        // A blank date is tested apart from the guards, with the message given for its box. The
        // first blank one gets the focus and the dialog stays open.
        if (laatikko->text().isEmpty()) {
            platform::forms::MsgBox(viesti, platform::forms::vbOKOnly);
            laatikko->setFocus();
            return;
        }
    }
    // If the values cannot be saved the dialog stays open, and gPeruutettu is still set.
    if (!VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        return;
    QmvAloitus::gPeruutettu = false;
    ok();
}

void TilastonKysely::cmdPeruuta_Click()
{
    QmvAloitus::gPeruutettu = true;
    cancel();
}

void TilastonKysely::reject()
{
    cmdPeruuta_Click();
}

}  // namespace Tilasto
