/*
 * Watches a text box and its window, checks the text when the focus leaves the box and puts the
 * last accepted value back after a refusal. Focus coming in and the window showing refresh the
 * remembered value; focus going out runs the check, which a caller can also run directly. The
 * guard is a child of its box and is deleted with it.
 */
#include "foundation/field_guards.h"

#include "foundation/dates.h"
#include "platform/forms/MsgBox.h"

#include <QEvent>
#include <QLineEdit>


namespace VareZevYht2 {

Kenttavahti::Kenttavahti(QLineEdit *laatikko, const QString &nimi, const QString &vaatimus, Saanto saanto)
    : QObject(laatikko), m_laatikko(laatikko), m_nimi(nimi), m_vaatimus(vaatimus), m_saanto(std::move(saanto))
{
    muistaJosKelpaa();
    laatikko->installEventFilter(this);
    // window() is looked up once, here, so the box must already sit in its final window; placed
    // there later, it would miss that window's show event.
    laatikko->window()->installEventFilter(this);
}

Kenttavahti *Kenttavahti::paivays(QLineEdit *laatikko, const QString &nimi)
{
    return new Kenttavahti(laatikko, nimi, QStringLiteral("päivämäärä"), [](const QString &teksti) -> std::optional<QString> {
        const QDate pvm = pvmTekstista(teksti);
        if (!pvm.isValid())
            return std::nullopt;
        return pvmTekstina(pvm);
    });
}

Kenttavahti *Kenttavahti::kokonaisluku(QLineEdit *laatikko, const QString &nimi, qint64 pienin)
{
    const QString vaatimus = pienin == 1 ? QStringLiteral("positiivinen kokonaisluku")
                                         : QStringLiteral("kokonaisluku (vähintään %1)").arg(pienin);
    return new Kenttavahti(laatikko, nimi, vaatimus, [pienin](const QString &teksti) -> std::optional<QString> {
        bool ok = false;
        // With pienin 1, " 007 " is taken and written back as "7", while "0" and "12a" are
        // refused.
        const qint64 luku = teksti.trimmed().toLongLong(&ok);
        if (!ok || luku < pienin)
            return std::nullopt;
        return QString::number(luku);
    });
}

QString Kenttavahti::hylkays(const QString &teksti) const
{
    return QStringLiteral("Kohdan \"%1\" arvo \"%2\" ei ole %3.").arg(m_nimi, teksti, m_vaatimus) + u'\n'
           + (m_vanha.isEmpty() ? QStringLiteral("Kohta jätettiin tyhjäksi.")
                                : QStringLiteral("Kohtaan palautettiin edellinen arvo \"%1\".").arg(m_vanha));
}

bool Kenttavahti::tarkista()
{
    if (!m_laatikko)
        return true;
    const QString teksti = m_laatikko->text().trimmed();
    // Blanks alone count as empty: the box is cleared and passes without asking the rule.
    if (teksti.isEmpty()) {
        m_laatikko->clear();
        return true;
    }
    if (const std::optional<QString> kelpaa = m_saanto(teksti)) {
        m_laatikko->setText(*kelpaa);
        m_vanha = *kelpaa;
        return true;
    }
    // The box shown by the refusal takes the focus: that loss is no leaving of the box.
    m_tarkistetaan = true;
    const QString viesti = hylkays(teksti);
    m_laatikko->setText(m_vanha);
    platform::forms::MsgBox(viesti, platform::forms::vbExclamation);
    m_tarkistetaan = false;
    m_laatikko->setFocus();
    m_laatikko->selectAll();
    return false;
}

void Kenttavahti::muistaJosKelpaa()
{
    // A text the rule refuses leaves m_vanha standing, so a bad value already in the box does not
    // become the one to return to.
    const QString teksti = m_laatikko->text().trimmed();
    if (teksti.isEmpty())
        m_vanha.clear();
    else if (const std::optional<QString> kelpaa = m_saanto(teksti))
        m_vanha = *kelpaa;
}

bool Kenttavahti::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (!m_laatikko)
        return false;
    if (kohde == m_laatikko) {
        // A box that is hidden loses the focus too; isVisible() keeps that from raising a message.
        if (tapahtuma->type() == QEvent::FocusIn)
            muistaJosKelpaa();
        else if (tapahtuma->type() == QEvent::FocusOut && !m_tarkistetaan && m_laatikko->isVisible())
            tarkista();
    } else if (tapahtuma->type() == QEvent::ShowToParent) {
        // The window's values as it shows (read from its settings file) are the old values.
        muistaJosKelpaa();
    }
    return false;
}

}  // namespace VareZevYht2
