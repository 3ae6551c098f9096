#include "company/dialog_settings.h"

#include "foundation/session_globals.h"
#include "foundation/files.h"
#include "platform/core/VbError.h"
#include "foundation/form_values.h"
#include "platform/forms/controls.h"
#include "platform/shell/casepaths.h"
#include "platform/text/codepages.h"
#include "platform/text/read_once.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

bool tosi(const QString &arvo)
{
    return arvo == QStringLiteral("1") || arvo == QStringLiteral("True") || arvo == QStringLiteral("Tosi");
}

}  // namespace

Lomakeasetukset::Lomakeasetukset(Polku lukupolku, QHash<QString, QString> oletukset, Polku kirjoituspolku)
    : m_lukupolku(std::move(lukupolku)), m_kirjoituspolku(std::move(kirjoituspolku)),
      m_oletukset(std::move(oletukset))
{
}

void Lomakeasetukset::lueTarvittaessa()
{
    // While a print run keeps what it read, the file read in it is not looked for again.
    const quint64 lukukerta = platform::text::readOnceGeneration();
    if (lukukerta != 0 && lukukerta == m_lukukerta && m_luettuKoko != -2)
        return;
    m_lukukerta = lukukerta;
    // No entry of the name in any letter case is no file: it needs no look of its own (the look-up
    // is kept while a read-once scope lives, and most dialogs are never saved).
    const QString asetettu = m_lukupolku();
    const QString loytynyt = platform::shell::existingPathIgnoringCase(asetettu);
    const QString polku = loytynyt.isEmpty() ? asetettu : loytynyt;
    const QFileInfo tieto(polku);
    const bool on = !loytynyt.isEmpty() && tieto.exists();
    const qint64 koko = on ? tieto.size() : -1;
    const QDateTime aika = on ? tieto.lastModified() : QDateTime();
    if (polku == m_luettuPolku && koko == m_luettuKoko && aika == m_luettuAika)
        return;
    m_arvot.clear();
    m_luettuPolku = polku;
    m_luettuKoko = koko;
    m_luettuAika = aika;
    if (koko < 0)
        return;
    // The loader's reading: the name up to the blank before the first "=", the value after the
    // blank that follows it; a later line of the same name wins, as it does in the dialog.
    QByteArray tavut;
    try {
        tavut = VareZevYht2::readFileBytes(polku);
    } catch (const platform::VbError &) {
        m_luettuKoko = -2;  // read again next time
        return;
    }
    for (const QByteArray &raaka : VareZevYht2::splitLines(tavut)) {
        const QString rivi = platform::text::decode(raaka, platform::text::Codec::Ansi);
        const qsizetype eq = rivi.indexOf(u'=');
        if (eq < 0)
            continue;
        m_arvot.insert(rivi.left(qMax<qsizetype>(eq - 1, 0)), rivi.mid(eq + 2));
    }
}

QString Lomakeasetukset::arvo(const QString &nimi)
{
    lueTarvittaessa();
    const auto it = m_arvot.constFind(nimi);
    return it != m_arvot.constEnd() ? *it : m_oletukset.value(nimi);
}

bool Lomakeasetukset::valittu(const QString &nimi)
{
    return tosi(arvo(nimi));
}

void Lomakeasetukset::lataa(QWidget *lomake)
{
    asetaLomakkeenArvot(lomake, m_oletukset);
    VareZevYht2::se_LueLomakkeenArvot(m_lukupolku(), lomake);
}

bool Lomakeasetukset::tallenna(QWidget *lomake)
{
    const bool tallennettu = VareZevYht2::se_TallennaLomakkeenArvot(kirjoituspolku(), lomake);
    m_luettuKoko = -2;
    return tallennettu;
}

void asetaLomakkeenArvot(QWidget *lomake, const QHash<QString, QString> &arvot)
{
    using platform::forms::ControlKind;
    for (const platform::forms::Control &c : platform::forms::valueControls(lomake)) {
        const auto it = arvot.constFind(c.settingsName());
        if (it == arvot.constEnd())
            continue;
        switch (c.kind) {
        case ControlKind::TextBox:
            static_cast<QLineEdit *>(c.widget)->setText(*it);
            break;
        case ControlKind::CheckBox:
            platform::forms::setCheckValue(static_cast<QCheckBox *>(c.widget), tosi(*it) ? 1 : 0);
            break;
        case ControlKind::OptionButton:
            if (tosi(*it))
                static_cast<QRadioButton *>(c.widget)->setChecked(true);
            break;
        case ControlKind::ComboBox: {
            auto *cbo = static_cast<QComboBox *>(c.widget);
            const int at = cbo->findText(*it, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (at >= 0)
                cbo->setCurrentIndex(at);
            else if (cbo->isEditable())
                cbo->setEditText(*it);
            break;
        }
        case ControlKind::ListBox: {
            auto *lst = static_cast<QListWidget *>(c.widget);
            const auto loydetyt = lst->findItems(*it, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!loydetyt.isEmpty())
                lst->setCurrentItem(loydetyt.first());
            break;
        }
        default:
            break;
        }
    }
}

Lomakeasetukset::Polku yrityksenTiedosto(const char *nimi)
{
    const QString tiedosto = QString::fromLatin1(nimi);
    return [tiedosto] { return QmvAloitus::gTyoHakemisto + tiedosto; };
}
