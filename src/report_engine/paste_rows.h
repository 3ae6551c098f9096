#pragma once
// Tab-separated rows from the clipboard (what a spreadsheet or the clipboard output puts there)
// appended as new records of an open recordset: the first column to the first field and so on.
// Rows end at CR LF or a lone LF (a lone CR is dropped); the whole paste is one transaction.
#include "platform/dao/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace VareZevYht2 {

// The rows of a clipboard text: blanks at both ends removed, a final line end dropped.
QList<QStringList> leikepoydanRivitTekstista(const QString &teksti);

// Appends the rows as records. Each cell goes into the field of its column by the field's type:
// integers the number the text begins with, doubles the lenient number, dates the date it names
// (nothing when none), texts cut to the field's size, memos whole; columns beyond the last field
// are left out, fields beyond the last column keep their defaults. In mode "qa" (the entry
// window's row buffer) `Järjestys` numbers the rows on and a discount text sets `ale %`.
// `vaihe` follows the steps, for the error report. Raises on the first refused value.
void liitaRivit(platform::dao::Recordset &rs, const QList<QStringList> &rivit, const QString &tila,
                const QString &ale, int &vaihe);

// Asks "Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?", then appends the clipboard's
// rows. A failure leaves no pasted row and is reported with "Rivillä:" and the step reached.
void se_RsLeikepoydalta(platform::dao::Recordset &rs, const QString &tila = QString(), const QString &ale = QString());

}  // namespace VareZevYht2
