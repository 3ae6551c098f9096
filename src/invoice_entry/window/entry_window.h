#pragma once
// The entry window as the frame and the register windows beside it see it: made, arranged with the
// windows below it, its row panel placed, without the window's own header.
class QWidget;

namespace LsLaskunSyotto {

// A new entry window (frmLasku), not yet shown.
QWidget *uusiSyottoikkuna();
// The position of the row panel in "lstrko.oma" of the company folder.
void TuoterivipaneelinPaikkaLue();
void TuoterivipaneelinPaikkaTallenna();

}  // namespace LsLaskunSyotto

namespace LsAloitus {

// The entry window on top, the product and customer windows below it side by side.
void IkkunatSuositusasetelmaan();

}  // namespace LsAloitus
