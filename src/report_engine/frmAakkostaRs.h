#pragma once
// "Järjestetään": the sort dialog of the ledger lists. The caller fills `lst` (the names shown) and
// `lst2` (the field names, item for item), may choose an item, and shows the dialog modally; then
// `Tag` holds the chosen "ORDER BY …" clause, or the empty text when the user cancelled.
#include "platform/forms/modal.h"

#include <QString>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmAakkostaRs : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmAakkostaRs(QWidget *parent = nullptr);

    QLabel *Label1;
    QListWidget *lst;
    QListWidget *lst2;  // hidden
    QGroupBox *Frame1;
    QRadioButton *optNouseva;
    QRadioButton *optLaskeva;
    QPushButton *cmdOk;
    QPushButton *cmdPeruuta;
    QString Tag;

    // Builds the clause of the chosen item into Tag and hides the dialog; without a chosen item
    // asks for one and stays.
    void valittu();

    // The clause for a shown name and its field name.
    static QString jarjestysLause(const QString &naytetty, const QString &kentta, bool laskeva);

private:
    void peruuta();
};
