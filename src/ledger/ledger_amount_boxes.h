#pragma once
// The amount, percentage and number boxes of the ledger's windows, read whole before anything is
// written (RsYleiset::tiukkaLuku).
#include <QLineEdit>

#include <initializer_list>

namespace RsSyotto {

// True when every box reads whole. Otherwise the first box that does not: its message shown, its
// page of a tab widget brought up, the focus in it and its text selected; false.
bool luvutKelpaavat(std::initializer_list<QLineEdit *> laatikot);

}  // namespace RsSyotto
