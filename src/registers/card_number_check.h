#pragma once
// The number boxes of a register's card view, read whole before the card is saved: a box whose
// text is no number would otherwise be saved as the number its first digits make (or 0), without
// a word.
class QWidget;

namespace platform::dao {
class Recordset;
}

namespace KoKortti {

// True when every non-empty box of a numeric field ("Text1(i)" under `kortti`, its field the box's
// "DataField" or field i of `rs`) reads as a number. Otherwise the first that does not: a message
// naming the field and the text, the focus in the box and its text selected; false.
bool kortinLuvutKelpaavat(const platform::dao::Recordset &rs, QWidget *kortti);

}  // namespace KoKortti
