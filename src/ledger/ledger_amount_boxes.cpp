/*
 * Checks number boxes at two moments: as the user leaves a box, and all together on save. Both
 * ways end in palaa(), which brings the faulty box back into view with its text selected. A
 * property on the box tells luku() whether to read it as money or as a plain number, so
 * rahakentta() must have run before a box is read as money.
 */
#include "ledger/ledger_amount_boxes.h"

#include "documents/ledger_rows/ledger_amounts.h"
#include "platform/forms/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace RsSyotto {

namespace {

const char *const kRahakentta = "rahakentta";

// QTabWidget keeps its pages in an inner QStackedWidget, so a page is a widget whose parent is
// that stack. The walk goes on to the window, which also turns the outer tabs when tab widgets are
// nested.
void tuoNakyviin(QWidget *laatikko)
{
    for (QWidget *w = laatikko; w && w->parentWidget(); w = w->parentWidget())
        if (auto *pino = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *valilehdet = qobject_cast<QTabWidget *>(pino->parentWidget()))
                valilehdet->setCurrentWidget(w);
}

void palaa(QLineEdit *laatikko)
{
    // The page comes first, since a box on a hidden page cannot take the focus at once.
    tuoNakyviin(laatikko);
    laatikko->setFocus();
    laatikko->selectAll();
}

class Poistumisvahti : public QObject {
public:
    Poistumisvahti(QLineEdit *laatikko, QAbstractButton *peruuta, std::function<bool()> tarkista)
        : QObject(laatikko), m_peruuta(peruuta), m_tarkista(std::move(tarkista))
    {
        laatikko->installEventFilter(this);
    }

    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override
    {
        if (tapahtuma->type() != QEvent::FocusOut || s_tarkistetaan)
            return false;
        // Only the user's own leaving: the focus moved within the window by the keyboard or the
        // mouse. A window that closes or opens (the message of the check among them) and the
        // program's own setFocus are not the user leaving the box.
        const Qt::FocusReason syy = static_cast<QFocusEvent *>(tapahtuma)->reason();
        if (syy != Qt::TabFocusReason && syy != Qt::BacktabFocusReason && syy != Qt::MouseFocusReason &&
            syy != Qt::ShortcutFocusReason)
            return false;
        auto *laatikko = static_cast<QLineEdit *>(kohde);
        // Qt has already moved the focus when FocusOut arrives, so focusWidget() names the new
        // holder; a null peruuta exempts no button.
        if (!laatikko->isVisible() || (m_peruuta && QApplication::focusWidget() == m_peruuta))
            return false;
        // Checked once the box has let the focus go: its message then does not cut into the move.
        QTimer::singleShot(0, laatikko, [this, laatikko] {
            // Asked again because the window may have closed, or another box's check begun, since
            // the timer was set.
            if (!laatikko->isVisible() || s_tarkistetaan)
                return;
            // Shared by all boxes: a message shown by the check runs its own event loop, and no
            // second check may start inside it.
            s_tarkistetaan = true;
            const bool kelpaa = m_tarkista();
            s_tarkistetaan = false;
            if (!kelpaa)
                palaa(laatikko);
        });
        return false;
    }

private:
    QPointer<QAbstractButton> m_peruuta;
    std::function<bool()> m_tarkista;
    static inline bool s_tarkistetaan = false;
};

}  // namespace

void tarkistaPoistuttaessa(QLineEdit *laatikko, QAbstractButton *peruuta, std::function<bool()> tarkista)
{
    // The box owns the guard as its parent and deletes it.
    new Poistumisvahti(laatikko, peruuta, std::move(tarkista));
}

void rahakentta(QLineEdit *laatikko, QAbstractButton *peruuta)
{
    laatikko->setProperty(kRahakentta, true);
    tarkistaPoistuttaessa(laatikko, peruuta, [laatikko] {
        QString viesti;
        if (luku(laatikko, &viesti))
            return true;
        platform::forms::MsgBox(viesti, platform::forms::vbExclamation);
        return false;
    });
}

std::optional<double> luku(const QLineEdit *laatikko, QString *viesti)
{
    // A box without the property gives false here and is read as a plain number.
    return laatikko->property(kRahakentta).toBool() ? RsYleiset::tiukkaRaha(laatikko->text(), viesti)
                                                    : RsYleiset::tiukkaLuku(laatikko->text(), viesti);
}

bool luvutKelpaavat(std::initializer_list<QLineEdit *> laatikot)
{
    for (QLineEdit *laatikko : laatikot) {
        QString viesti;
        if (luku(laatikko, &viesti))
            continue;
        platform::forms::MsgBox(viesti, platform::forms::vbExclamation);
        palaa(laatikko);
        return false;
    }
    return true;
}

}  // namespace RsSyotto
