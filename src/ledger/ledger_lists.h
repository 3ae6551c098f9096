#pragma once
// "&Luettelo" of the open-invoices windows: the rows a window shows printed by the list printer,
// with the window's column widths, captions, sums and alignments.
namespace KoRsTulosta {

// The open-invoices list of the ledger main window ("avoimet"): a copy of the window's rows, so its
// current row stays; an empty view says "Ei tulostettavaa." and starts no job.
void AvointenLuetteloPaperille();
// The same of one customer's open invoices (frmAsAvoimet, "as.avoimet", titled by its caption),
// with a wider name and a narrower invoice number.
void AsAvointenLuetteloPaperille();

}  // namespace KoRsTulosta
