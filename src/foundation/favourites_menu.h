#pragma once
// The favourites menu: the user's own commands in a window's menu bar, each a caption and a keystroke
// string in the send-keys notation (platform/forms/sendkeys.h), read from "suosikit.oma" (ANSI; a line
// ends at CR LF, CR or LF, so that any editor will do). The company folder's copy is used when there
// is one, else the data root's, which a window writes with its comments when it is missing.
//
// Lines, each trimmed first: empty or ";" lines are skipped; "-" alone is a separator; "caption =
// keys" an item (the keys end at a second "=", "&" in the caption marks the access letter); a line
// without "=" a greyed item. Keys that end in ";" or "_" go on with the next line.
//
// The hosting window holds the top menu "mnuSuosikit", its hidden first item "mnuSuosikki(0)" and the
// command "mnuMuokkaaSuosikkeja"; the items are made between the two as "mnuSuosikki(1)", ... with
// their keys as their data. Choosing one delivers its keys as key events to the hosting window only
// (its open menus and the dialogs it opened included) and returns when they were handled.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace VareZevYht2 {

struct Suosikki {
    QString otsikko;    // "-" for a separator
    QString nappaimet;  // as written; empty for a greyed item
};

// The items of the file's text.
QList<Suosikki> suosikitTekstista(const QString &teksti);
// The file in force: the company folder's "suosikit.oma" when it exists, else the data root's.
QString suosikkitiedosto();
// The lines of the default file (the data root, the company folder and the support page in it).
QStringList oletusSuosikkirivit();

// 0: the window's favourites made from the file (nothing when it is missing); -1: the default file
// written when the file in force is missing, then opened in the user's editor; -2: only written.
// Failures are reported (20220121); items made so far stay. A keystroke string that cannot be read
// is reported once, when the menu is made, and its item sends nothing.
void se_suosikit(QWidget *ikkuna, int tila);

}  // namespace VareZevYht2
