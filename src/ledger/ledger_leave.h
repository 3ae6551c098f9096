#pragma once
// "&Lopeta" of the ledger windows.
namespace RsYleiset {

// The program's common leave routine (the end of the work time stamped, the phase closed, the end).
void rsLopeta();

}  // namespace RsYleiset
