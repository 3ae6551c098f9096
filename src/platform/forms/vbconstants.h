#pragma once
// The constants of the old forms run time, with their old values, so that button sets, icons and
// answers combine and compare as the program's routines write them (vbYesNo + vbQuestion + vbDefaultButton2).

namespace platform::forms {

// MsgBox buttons
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// MsgBox icons
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// MsgBox default button
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
// MsgBox modality (every box is application modal here)
inline constexpr int vbApplicationModal = 0;
inline constexpr int vbSystemModal = 4096;

// MsgBox answers
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Check box values
inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

// Mouse pointers
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbCrosshair = 2;
inline constexpr int vbIbeam = 3;
inline constexpr int vbHourglass = 11;

// Common dialog: file dialogs
inline constexpr int cdlOFNReadOnly = 0x1;
inline constexpr int cdlOFNOverwritePrompt = 0x2;
inline constexpr int cdlOFNHideReadOnly = 0x4;
inline constexpr int cdlOFNNoChangeDir = 0x8;
inline constexpr int cdlOFNNoValidate = 0x100;
inline constexpr int cdlOFNAllowMultiselect = 0x200;
inline constexpr int cdlOFNPathMustExist = 0x800;
inline constexpr int cdlOFNFileMustExist = 0x1000;
inline constexpr int cdlOFNCreatePrompt = 0x2000;
inline constexpr int cdlOFNExplorer = 0x80000;
// Common dialog: font dialog
inline constexpr int cdlCFScreenFonts = 0x1;
inline constexpr int cdlCFPrinterFonts = 0x2;
inline constexpr int cdlCFBoth = 0x3;
inline constexpr int cdlCFEffects = 0x100;
// Common dialog: colour dialog
inline constexpr int cdlCCRGBInit = 0x1;
inline constexpr int cdlCCFullOpen = 0x2;
inline constexpr int cdlCCPreventFullOpen = 0x4;
// Common dialog: printer dialog
inline constexpr int cdlPDPrintSetup = 0x40;
// Common dialog: the error number of Cancel when CancelError is set
inline constexpr int cdlCancel = 32755;

}  // namespace platform::forms

// The layer is written forms::MsgBox, forms::CommonDialog, ... in the program's code.
namespace forms = platform::forms;
