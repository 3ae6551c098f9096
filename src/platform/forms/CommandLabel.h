#pragma once
// A hidden label that other code uses as a command: setting a caption that differs from the present one
// runs the label's change handler at once, before setText returns.
//
//   connect(lblExecute, &CommandLabel::changed, this, &frmLasku::lblExecute_Change);
//   frm->lblExecute->setText(QDateTime::currentDateTime().toString());   // runs lblExecute_Change
//
// setText hides QLabel::setText: call it through a CommandLabel pointer, not through a QLabel pointer.
#include "platform/forms/vbconstants.h"

#include <QLabel>

namespace platform::forms {

class CommandLabel : public QLabel {
    Q_OBJECT
public:
    explicit CommandLabel(QWidget *parent = nullptr);
    explicit CommandLabel(const QString &text, QWidget *parent = nullptr);

public slots:
    void setText(const QString &text);

signals:
    void changed(const QString &text);
};

}  // namespace platform::forms
