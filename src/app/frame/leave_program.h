#pragma once
// The common leave routine behind every "&Lopeta" and the closing of the main window and the
// database list: the end time stamp (unless the company list is the active window), the main
// window unloaded with its backup offer, and the end of the program. No confirmation.
namespace LsTiedosto {

void Lopeta();

// Makes Lopeta the leave routine of the problem dialog's "&Lopeta" and of the frame's commands
// that end the program (start-up calls this once).
void asennaLopetus();

}  // namespace LsTiedosto
