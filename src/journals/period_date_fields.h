#pragma once
// The period fields of the journal dialogs that take no date silently: leaving such a field turns a
// date into the short date form and anything else into the empty text, without a message.
#include <QObject>

class QLineEdit;

namespace LsTulosta {

// The field's text as a date in the short date form, or the empty text when it is no date.
void pvmKenttaan(QLineEdit *kentta);

// Puts pvmKenttaan on the two fields: each is checked when it loses the focus while it is shown.
class Pvmkenttienvahti : public QObject {
public:
    Pvmkenttienvahti(QLineEdit *alkaen, QLineEdit *paattyen);
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    QLineEdit *m_alkaen, *m_paattyen;
};

}  // namespace LsTulosta
