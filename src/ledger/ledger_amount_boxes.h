#pragma once
// The amount, percentage and number boxes of the ledger's windows, read whole before anything is
// written (RsYleiset::tiukkaLuku), the money boxes with at most two decimals (RsYleiset::tiukkaRaha).
//
//   RsSyotto::rahakentta(txtSuoritusMk, cmdPeruutaJatka);      // in the window's constructor
//   if (!RsSyotto::luvutKelpaavat({txtSuoritusMk, txtKorko}))  // on save
//       return;
//   const double maksu = *RsSyotto::luku(txtSuoritusMk);
#include <QLineEdit>

#include <functional>
#include <initializer_list>
#include <optional>

class QAbstractButton;

namespace RsSyotto {

// Makes `laatikko` a money box: read with at most two decimals, and checked as it is left (below).
void rahakentta(QLineEdit *laatikko, QAbstractButton *peruuta);

// Runs `tarkista` when the user leaves `laatikko` for another control of its window (Tab, a click, a
// shortcut), but not for `peruuta` nor as the window closes or another window takes the focus; it
// runs as the event loop next turns, once the focus has moved. `tarkista` shows its message and
// gives false to put the focus back in the box, its text selected.
void tarkistaPoistuttaessa(QLineEdit *laatikko, QAbstractButton *peruuta, std::function<bool()> tarkista);

// The box read as its kind is read (a money box with at most two decimals); nullopt for a text that
// does not read, the message in `viesti`.
std::optional<double> luku(const QLineEdit *laatikko, QString *viesti = nullptr);

// True when every box reads whole. Otherwise the first box that does not: its message shown, its
// page of a tab widget brought up, the focus in it and its text selected; false.
bool luvutKelpaavat(std::initializer_list<QLineEdit *> laatikot);

}  // namespace RsSyotto
