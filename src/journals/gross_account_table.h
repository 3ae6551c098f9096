#pragma once
// The gross billing journal's account table: table AlvTilit of "lspkbalv.oma" in the company folder,
// one row per VAT rate with the account of the rate's gross sales ([Myyntitili AMB]). The journal's
// dialog edits a working copy "~lspbalv.tmp" in the user's private work folder, which its OK puts
// in place of the table's file whole.
#include <QList>
#include <QString>
#include <QVariant>

namespace LsTulosta {

struct Bruttotili {
    QVariant prosentti;  // Null for a row without a rate
    QString myyntitili;
};

// "lspkbalv.oma" of the company folder and the dialog's working copy of it.
QString bruttotilienPolku();
QString bruttotilienTyokopio();

// Makes "lspkbalv.oma" with its table AlvTilit (Prosentti DOUBLE, [Myyntitili AMB] TEXT(255)) when
// the file or the table is missing. Errors reach the caller.
void alustaBruttotilit();
// A fresh working copy of "lspkbalv.oma"; when its table is empty, one row per rate of the company's
// VAT-rate table (perusalv.oma) with the rate's default account. Errors reach the caller.
void teeBruttotilienTyokopio();
// The working copy in place of "lspkbalv.oma", whole. Errors reach the caller.
void otaBruttotilienTyokopioKayttoon();

// The rows of "lspkbalv.oma" in table order. Errors reach the caller.
QList<Bruttotili> lueBruttotilit();
// The first row of the rate ("Prosentti = rate"); null when there is none.
const Bruttotili *bruttotiliKannalle(const QList<Bruttotili> &taulu, double prosentti);

}  // namespace LsTulosta
