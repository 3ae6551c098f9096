#include "ledger/ledger_amount_boxes.h"

#include "documents/ledger_rows/ledger_amounts.h"
#include "platform/forms/MsgBox.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace RsSyotto {

namespace {

void tuoNakyviin(QWidget *laatikko)
{
    for (QWidget *w = laatikko; w && w->parentWidget(); w = w->parentWidget())
        if (auto *pino = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *valilehdet = qobject_cast<QTabWidget *>(pino->parentWidget()))
                valilehdet->setCurrentWidget(w);
}

}  // namespace

bool luvutKelpaavat(std::initializer_list<QLineEdit *> laatikot)
{
    for (QLineEdit *laatikko : laatikot) {
        QString viesti;
        if (RsYleiset::tiukkaLuku(laatikko->text(), &viesti))
            continue;
        platform::forms::MsgBox(viesti, platform::forms::vbExclamation);
        tuoNakyviin(laatikko);
        laatikko->setFocus();
        laatikko->selectAll();
        return false;
    }
    return true;
}

}  // namespace RsSyotto
