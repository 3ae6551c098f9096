#pragma once
// The entry window as the frame sees it: made, and its row panel placed, without the window's own
// header. The register windows beside it reach the row panel through the Laskuruutu interface
// (documents/screen/entry_screen.h); the windows are arranged by LsAloitus::IkkunatSuositusasetelmaan
// (registers/entry_register_window.h).
class QWidget;

namespace LsLaskunSyotto {

// A new entry window (frmLasku), not yet shown.
QWidget *uusiSyottoikkuna();
// The position of the row panel in "lstrko.oma" of the company folder.
void TuoterivipaneelinPaikkaLue();
void TuoterivipaneelinPaikkaTallenna();

}  // namespace LsLaskunSyotto
