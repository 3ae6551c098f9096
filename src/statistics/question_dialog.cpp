#include "statistics/question_dialog.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"
#include "platform/forms/MsgBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace Tilasto {

namespace {

void paivaksiTaiTyhjaksi(QLineEdit *laatikko)
{
    if (!laatikko->text().isEmpty())
        laatikko->setText(VareZevYht2::fe_tunnistapvm(laatikko->text()));
}

}  // namespace

TilastonKysely::TilastonKysely(const QString &asetustiedostonNimi, QWidget *parent)
    : HiddenDialog(parent), m_tiedosto(asetustiedostonNimi)
{
}

void TilastonKysely::kytke(const Ohjaimet &ohjaimet)
{
    m_ohjaimet = ohjaimet;
    for (const auto &[laatikko, viesti] : m_ohjaimet.paivat)
        laatikko->installEventFilter(this);
    connect(m_ohjaimet.tulosta, &QPushButton::clicked, this, [this] { cmdTulosta_Click(); });
    connect(m_ohjaimet.peruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    VareZevYht2::se_OtsikkoonVersio(this);
}

QString TilastonKysely::asetustiedosto() const
{
    return QmvAloitus::gTyoHakemisto + m_tiedosto;
}

bool TilastonKysely::kysy(const QString &otsikko)
{
    setWindowTitle(otsikko);
    VareZevYht2::se_OtsikkoonVersio(this);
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
    if (!event->spontaneous())
        lueAsetukset();
}

bool TilastonKysely::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        for (const auto &[laatikko, viesti] : m_ohjaimet.paivat) {
            if (watched == laatikko)
                paivaksiTaiTyhjaksi(laatikko);
        }
    }
    return HiddenDialog::eventFilter(watched, event);
}

void TilastonKysely::cmdTulosta_Click()
{
    // "&Tulosta" taken with Enter leaves no box: the dates are read as if they had been left.
    for (const auto &[laatikko, viesti] : m_ohjaimet.paivat)
        paivaksiTaiTyhjaksi(laatikko);
    for (const auto &[laatikko, viesti] : m_ohjaimet.paivat) {
        if (laatikko->text().isEmpty()) {
            platform::forms::MsgBox(viesti, platform::forms::vbOKOnly);
            laatikko->setFocus();
            return;
        }
    }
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
