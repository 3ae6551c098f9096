#include "invoice_entry/window/row_figure_delegates.h"

#include "invoice_entry/document/entry_calculation_hooks.h"
#include "invoice_entry/document/product_rows.h"
#include "platform/forms/MsgBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace LsLaskunSyotto {

namespace {

// The full stop, the comma and the keypad's decimal key (either with the keypad flag) all type the
// program's decimal comma, once per key, whatever the desktop's locale.
class DesimaalipilkunEditori : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool desimaali = (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma) &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (desimaali) {
            insert(QStringLiteral(","));
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

}  // namespace

QWidget *LukusolunDelegaatti::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editori = new DesimaalipilkunEditori(parent);
    editori->setFrame(false);
    return editori;
}

bool LukusolunDelegaatti::tarkista(const Solumuokkaus &, QString &teksti) const
{
    const QString hylkays = lukusolunHylkays(teksti);
    if (hylkays.isEmpty())
        return true;
    platform::forms::MsgBox(hylkays, platform::forms::vbOKOnly);
    return false;
}

int TakaisinlaskettavanDelegaatti::paivitetty(const Solupaivitys &p) const
{
    // The arithmetic hook computes these columns backward; a new rate's account is set by the VAT
    // menu's handler after this one.
    p.askel("45");
    kutsuTuoterivinLaskenta(p.sarake);
    return p.sarake + 1;
}

}  // namespace LsLaskunSyotto
