#pragma once
// The search database of the entry window's customer and product searches: table Hakutulos in a
// file of the private work folder, made anew for every search.
#include <QString>
#include <functional>

namespace platform::dao {
class Database;
}

namespace LsLaskunSyotto {

// Makes "qa_hakutulo.tmp" of the private work folder anew, else the first of "hakutu01.tmp" …
// "hakutu19.tmp", "hakutu00.tmp" that can be made, and lets `tayta` create and fill its table.
// A path or file that cannot be used moves on to the next name; other errors reach the caller.
QString luoHakutietokanta(const std::function<void(platform::dao::Database &)> &tayta);

// The text as a LIKE pattern that matches it literally ("[" and "#" in brackets); "*" and "?"
// stay wildcards.
QString likeTekstina(const QString &teksti);

}  // namespace LsLaskunSyotto
