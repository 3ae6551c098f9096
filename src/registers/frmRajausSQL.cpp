/*
 * Keeps one reusable dialog of SQL conditions and runs the chosen one after the dialog has closed.
 * A run button saves the form, leaves its index in m_suoritettava and hides the window; nayta,
 * waiting in the modal loop, then reads that box and passes its text to KoRajaus::RajausSQL.
 * Dragging works through the event filter: a list's object name travels as the drag data, and the
 * drop finds the list by that name and adds its current item to the box. s_instance is the one
 * loaded dialog, empty before the first use and after poista.
 */
#include "registers/frmRajausSQL.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "platform/forms/drag.h"
#include "platform/forms/modal.h"
#include "registers/register_globals.h"
#include "registers/subset_fill.h"

#include <QApplication>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

QPointer<frmRajausSQL> frmRajausSQL::s_instance;

namespace {

// Marks a drag as coming from these lists. The data is the list's object name, not the chosen
// text.
const char *kVetoLahde = "application/x-velmor-rajauslista";

QListWidget *rajausLista(QWidget *omistaja, const char *nimi, const QStringList &rivit)
{
    auto *l = new QListWidget(omistaja);
    l->setObjectName(QString::fromLatin1(nimi));
    l->addItems(rivit);
    // A first row chosen at once means that a list has a current item to drop even before it is
    // clicked; an empty list has none, and its drop is ignored.
    if (l->count() > 0)
        l->setCurrentRow(0);
    return l;
}

}  // namespace

frmRajausSQL::frmRajausSQL(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRajausSQL"));
    setWindowTitle(QStringLiteral("Valitse osajoukko"));
    auto *asettelu = new QGridLayout(this);
    auto *ehdot = new QWidget;
    auto *ehtoAsettelu = new QGridLayout(ehdot);
    for (int i = 0; i < kEhtoja; ++i) {
        ehtoAsettelu->addWidget(new QLabel(QStringLiteral("Rajaus %1:").arg(i + 1), ehdot), i, 0);
        QLineEdit *laatikko = txtSQL.add(i, new QLineEdit(ehdot));
        laatikko->setMinimumWidth(360);
        laatikko->setAcceptDrops(true);
        // The filter sees drag events before the line edit does, which would otherwise handle
        // dropped text in its own way.
        laatikko->installEventFilter(this);
        ehtoAsettelu->addWidget(laatikko, i, 1);
        // Only the first button carries the S mnemonic; the same letter on all thirty would be
        // ambiguous.
        QPushButton *suorita = cmdOK.add(
            i, new QPushButton(i == 0 ? QStringLiteral("&Suorita 1") : QStringLiteral("Suorita %1").arg(i + 1), ehdot));
        connect(suorita, &QPushButton::clicked, this, [this, i] { cmdOK_Click(i); });
        ehtoAsettelu->addWidget(suorita, i, 2);
    }
    auto *vieritys = new QScrollArea(this);
    vieritys->setWidget(ehdot);
    vieritys->setWidgetResizable(true);
    // Spans rows 0 to 5, the six rows that the three captions and their lists take in the column
    // beside it.
    asettelu->addWidget(vieritys, 0, 0, 6, 1);

    QStringList kentat;
    const platform::dao::Recordset &rs = KoAstuote::gKortistonTietueet;
    // The names are read once, when the dialog is built. A dialog kept over a change of register
    // would still offer the old columns, so it has to be unloaded with poista first. The brackets
    // let a name with a blank stand in SQL.
    if (rs.isOpen())
        for (int i = 0; i < rs.Fields.Count(); ++i)
            kentat << u'[' + rs.Fields[i].Name() + u']';
    lstKentta = rajausLista(this, "lstKentta", kentat);
    lstOperaattori = rajausLista(this, "lstOperaattori",
                           {QStringLiteral("="), QStringLiteral("LIKE '**'"), QStringLiteral(">"), QStringLiteral(">="),
                            QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("<>")});
    lstConcat = rajausLista(this, "lstConcat",
                      {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("AND NOT"), QStringLiteral("OR NOT"),
                       QStringLiteral("NOT")});
    int rivi = 0;
    for (auto [l, otsikko] : {std::pair{lstKentta, "&Kenttä:"}, std::pair{lstOperaattori, "&Ehto"},
                              std::pair{lstConcat, "&Yhdistä"}}) {
        auto *nimi = new QLabel(QString::fromUtf8(otsikko), this);
        nimi->setBuddy(l);
        asettelu->addWidget(nimi, rivi++, 1);
        asettelu->addWidget(l, rivi++, 1);
        // An item view gets its mouse events through its viewport, so a filter on the list itself
        // would miss the moves.
        l->viewport()->installEventFilter(this);
    }
    auto *tapa = new QGroupBox(QStringLiteral("Toimintatapa"), this);
    auto *valinnat = new QVBoxLayout(tapa);
    optAinoa = new QRadioButton(QStringLiteral("&Aseta ainoaksi"), tapa);
    optAinoa->setObjectName(QStringLiteral("optAinoa"));
    optLiita = new QRadioButton(QStringLiteral("&Liitä jatkoksi"), tapa);
    optLiita->setObjectName(QStringLiteral("optLiita"));
    optLiita->setChecked(true);
    valinnat->addWidget(optAinoa);
    valinnat->addWidget(optLiita);
    asettelu->addWidget(tapa, rivi++, 1);
    cmdTallenna = new QPushButton(QStringLiteral("&Tallenna"), this);
    cmdTallenna->setObjectName(QStringLiteral("cmdTallenna"));
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    asettelu->addWidget(cmdTallenna, rivi++, 1);
    asettelu->addWidget(cmdPeruuta, rivi++, 1);
    connect(cmdTallenna, &QPushButton::clicked, this, [this] { cmdTallenna_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    // Read last, when the boxes and options exist, so that stored values replace the defaults set
    // above.
    VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    s_instance = this;
}

frmRajausSQL::~frmRajausSQL()
{
    // The pointer is emptied before the base destructors run, and only when it means this dialog,
    // so that another instance stays registered.
    if (s_instance == this)
        s_instance = nullptr;
}

frmRajausSQL *frmRajausSQL::ladattu()
{
    return s_instance.data();
}

void frmRajausSQL::nayta()
{
    frmRajausSQL *d = ladattu();
    if (!d)
        d = new frmRajausSQL;
    // Cleared before showing, so that a dialog closed from its title bar does not run a condition
    // chosen earlier.
    d->m_suoritettava = -1;
    platform::forms::showModal(*d);
    // The dialog may be deleted while it is shown. The comparison with s_instance comes first,
    // because m_suoritettava must not be read through a dangling d.
    if (s_instance != d || d->m_suoritettava < 0)
        return;
    const QString ehto = d->txtSQL[d->m_suoritettava]->text();
    d->m_suoritettava = -1;
    KoRajaus::RajausSQL(ehto, d->optLiita->isChecked());
}

void frmRajausSQL::poista()
{
    delete s_instance.data();
}

// Any kind but "tuote" shares the customer file. The kind is asked anew at each call, so reading
// and saving hit the same file only while the register stays the same.
QString frmRajausSQL::asetustiedosto() const
{
    return QmvAloitus::gTyoHakemisto
           + (KoAstuote::gKortistonLaji == QLatin1String("tuote") ? QStringLiteral("sqltuote.oma")
                                                                  : QStringLiteral("sqlasiak.oma"));
}

// Saves the whole form first, not just the box that is run. The index is only noted here; nayta
// runs the condition after hide has ended the modal loop.
void frmRajausSQL::cmdOK_Click(int index)
{
    cmdTallenna_Click();
    m_suoritettava = index;
    hide();
}

void frmRajausSQL::cmdTallenna_Click()
{
    VareZevYht2::trap({5144, QStringLiteral("frmRajausSQL"), QStringLiteral("cmdTallenna_Click")}, {},
                      [&] { VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this); });
}

void frmRajausSQL::cmdPeruuta_Click()
{
    m_suoritettava = -1;
    hide();
}

// "[Numero]" dropped on an empty box gives "[Numero]", and ">=" dropped next gives "[Numero] >=".
// A box holding only blanks counts as empty and is replaced.
void frmRajausSQL::txtSQL_DragDrop(int index, QObject *lahde)
{
    auto *l = qobject_cast<QListWidget *>(lahde);
    if (!l || (l != lstKentta && l != lstOperaattori && l != lstConcat) || !l->currentItem())
        return;
    QLineEdit *laatikko = txtSQL[index];
    const QString teksti = l->currentItem()->text();
    laatikko->setText(laatikko->text().trimmed().isEmpty() ? teksti : laatikko->text() + u' ' + teksti);
}

void frmRajausSQL::aloitaVeto(QListWidget *l)
{
    auto *tiedot = new QMimeData;
    tiedot->setData(QString::fromLatin1(kVetoLahde), l->objectName().toUtf8());
    platform::forms::startDrag(l, tiedot);
}

bool frmRajausSQL::eventFilter(QObject *watched, QEvent *event)
{
    for (QListWidget *l : {lstKentta, lstOperaattori, lstConcat}) {
        // The null test is for events that arrive while the constructor is still making the lists,
        // since the boxes have their filter earlier.
        if (!l || watched != l->viewport() || event->type() != QEvent::MouseMove)
            continue;
        const auto *hiiri = static_cast<QMouseEvent *>(event);
        // A plain left drag is taken from the list, so it does not change the selection on the
        // way. With Shift the move is left to the list.
        if ((hiiri->buttons() & Qt::LeftButton) && !(hiiri->modifiers() & Qt::ShiftModifier)) {
            aloitaVeto(l);
            return true;
        }
    }
    for (int i = 0; i < kEhtoja; ++i) {
        if (watched != txtSQL[i])
            continue;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *e = static_cast<QDropEvent *>(event);
            if (e->mimeData()->hasFormat(QString::fromLatin1(kVetoLahde)))
                e->acceptProposedAction();
            else
                e->ignore();
            // A foreign drag is refused but still consumed here; passed on, the line edit could
            // accept its text.
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto *e = static_cast<QDropEvent *>(event);
            // Without this format the name is empty, lahde stays null and txtSQL_DragDrop adds
            // nothing.
            const QString nimi = QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(kVetoLahde)));
            QObject *lahde = nullptr;
            for (QListWidget *l : {lstKentta, lstOperaattori, lstConcat})
                if (l && !nimi.isEmpty() && l->objectName() == nimi)
                    lahde = l;
            txtSQL_DragDrop(i, lahde);
            e->acceptProposedAction();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
