#pragma once
// The period fields of the journal dialogs: leaving such a field turns a date into the short date form;
// a text that is no date is refused, naming the field and the text, and the field keeps its old value
// (foundation/field_guards.h). OK checks both fields the same way before it reads them.
#include <QObject>

class QLineEdit;

namespace VareZevYht2 {
class Kenttavahti;
}

namespace LsTulosta {

// Made a child of the start field: the fields "alkaen" and "päättyen".
class Pvmkenttienvahti : public QObject {
public:
    Pvmkenttienvahti(QLineEdit *alkaen, QLineEdit *paattyen);
    // Both fields checked now; false after a refusal (nothing may be saved or run then).
    bool tarkista();

private:
    VareZevYht2::Kenttavahti *m_alkaen, *m_paattyen;
};

}  // namespace LsTulosta
