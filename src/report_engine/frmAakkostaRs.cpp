/*
 * Asks for a sort field and a direction and turns the answer into an ORDER BY clause. The row
 * chosen in the visible list picks the name on the same row of the hidden one, and the two names
 * together decide how the values are compared. The button and a double click both go through
 * valittu(), which fills Tag before the dialog is hidden, while cancelling empties it.
 */
#include "report_engine/frmAakkostaRs.h"

#include "foundation/error_reporter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::forms::named;

frmAakkostaRs::frmAakkostaRs(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmAakkostaRs"));
    setWindowTitle(QStringLiteral("Järjestetään"));
    Label1 = named(new QLabel(QStringLiteral("Valitse kenttä, jonka mukaan aakkostetaan:"), this), "Label1");
    lst = named(new QListWidget(this), "lst");
    lst2 = named(new QListWidget(this), "lst2");
    lst2->hide();
    Frame1 = named(new QGroupBox(QStringLiteral("Järjestys"), this), "Frame1");
    // Both buttons are children of Frame1, which is what makes them exclude each other.
    optNouseva = named(new QRadioButton(QStringLiteral("Nouseva (A-Ö, 0-9)"), Frame1), "optNouseva");
    optLaskeva = named(new QRadioButton(QStringLiteral("Laskeva (Ö-Ä, 9-0)"), Frame1), "optLaskeva");
    optNouseva->setChecked(true);
    auto *valinnat = new QVBoxLayout(Frame1);
    valinnat->addWidget(optNouseva);
    valinnat->addWidget(optLaskeva);
    cmdOk = named(new QPushButton(QStringLiteral("&Järjestä"), this), "cmdOk");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    cmdOk->setDefault(true);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdOk);
    napit->addWidget(cmdPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(Label1);
    asettelu->addWidget(lst);
    asettelu->addWidget(Frame1);
    asettelu->addLayout(napit);

    connect(cmdOk, &QPushButton::clicked, this, &frmAakkostaRs::valittu);
    connect(lst, &QListWidget::itemDoubleClicked, this, &frmAakkostaRs::valittu);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmAakkostaRs::peruuta);
    // Escape and the close box cancel through reject(), which empties the clause too.
    connect(this, &QDialog::rejected, this, [this] { Tag.clear(); });
    VareZevYht2::se_OtsikkoonVersio(this);
}

// The first test that fits decides, so the two special " mk" names must come before the general "
// mk" test. Val() compares as numbers, 9 before 10; joined text compares as text, "10" before "9".
// Joining with '' also turns Null into an empty text. Shown name "Tositenumero", field "tno",
// descending: ORDER BY Val('' & [tno]) DESC.
QString frmAakkostaRs::jarjestysLause(const QString &d, const QString &f, bool laskeva)
{
    // Brackets let the field name hold spaces.
    const QString k = QStringLiteral("[") + f + QStringLiteral("]");
    const QString pieni = f.toLower();
    QString lause;
    // Looks at the shown name, and case matters. Values that are not dates count as the year 100:
    // first in rising order, last in falling.
    if (d.contains(QStringLiteral("päivä")) || d.contains(QLatin1String("pvm")))
        lause = QStringLiteral("ORDER BY IIF(ISDATE('' & %1), CDATE('' & %1), CDATE('0100-01-01'))").arg(k);
    else if (d.contains(QLatin1String("Laskunnumero")) || d.contains(QLatin1String("Tositenumero")))
        lause = QStringLiteral("ORDER BY Val('' & %1)").arg(k);
    else if (pieni.contains(QLatin1String("zylikorkoa mk")) || pieni.contains(QLatin1String("zkorko mk")))
        lause = QStringLiteral("ORDER BY  %1").arg(k);
    else if (!pieni.contains(QLatin1String(" mk")) && !pieni.contains(QLatin1String(" euro")))
        lause = pieni.contains(QStringLiteral("ylipäiviä")) ? QStringLiteral("ORDER BY Val('' & %1)").arg(k)
                                                           : QStringLiteral("ORDER BY '' & %1").arg(k);
    else
        lause = QStringLiteral("ORDER BY Val('' & %1)").arg(k);
    if (laskeva)
        lause += QStringLiteral(" DESC");
    return lause;
}

void frmAakkostaRs::valittu()
{
    const int i = lst->currentRow();
    // A list can have a current row that is not selected, so both are tested. The last test keeps
    // lst2->item(i) from being null when the lists differ in length.
    if (i < 0 || !lst->currentItem()->isSelected() || i >= lst2->count()) {
        platform::forms::MsgBox(QStringLiteral("Valitse ensin kenttä, jonka mukaan järjestetään"));
        return;
    }
    Tag = jarjestysLause(lst->item(i)->text(), lst2->item(i)->text(), optLaskeva->isChecked());
    ok();
}

void frmAakkostaRs::peruuta()
{
    // The same dialog may still hold a clause from an earlier choice.
    Tag.clear();
    cancel();
}
