#pragma once
// Message boxes and input boxes as the old run time had them, with Finnish button texts.
//
//   if (MsgBox("Poistetaanko lasku?", vbYesNo + vbQuestion + vbDefaultButton2, "Poisto") == vbYes) ...
//   QString nimi = InputBox("Anna nimi", "Nimi", oletus);   // Cancel gives the empty text
//
// An empty title shows the program's title (AppTitle). Both go through the test hook (testhook.h).
#include "platform/forms/vbconstants.h"

#include <QList>
#include <QString>
#include <memory>

class QMessageBox;
class QInputDialog;
class QWidget;

namespace platform::forms {

// The program's title (the old App.Title): the title of boxes shown with an empty title. Setting it
// sets the printer layer's application title (the document name of print jobs) too; a print that
// names its job otherwise sets only the printer's, so that the boxes shown meanwhile keep the
// program's title, the company in it.
QString AppTitle();
void setAppTitle(const QString &title);

// style = buttons + icon + default button; answers vbOK, vbCancel, vbAbort, vbRetry, vbIgnore, vbYes, vbNo.
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString());

// The text typed, or the empty text when the user cancels.
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString());

// The answers of a button set, in the order the buttons stand (vbYesNoCancel: vbYes, vbNo, vbCancel).
QList<int> msgBoxAnswers(int style);
// The answer of a box of these buttons when the user presses Escape or closes it by its close box:
// Peruuta when it has it, else Ei, else its first button.
int escapeAnswer(int style);
// The Finnish text of the button that gives an answer ("Kyllä" for vbYes), without its access key mark.
QString buttonText(int vbAnswer);

// The boxes as they are shown; MsgBox and InputBox exec them when no test hook is active.
std::unique_ptr<QMessageBox> buildMessageBox(const QString &prompt, int style, const QString &title,
                                             QWidget *parent = nullptr);
std::unique_ptr<QInputDialog> buildInputBox(const QString &prompt, const QString &title,
                                            const QString &defaultText, QWidget *parent = nullptr);

}  // namespace platform::forms
