#pragma once
// The character set chosen in the print-and-post letter dialog (frmXmleKirje: optASCII,
// optEBCDIC, optISO8559), read from the dialog's settings file "ekirje.oma" in the company
// folder, which the dialog writes before every run.
namespace VareZevVemu {

enum class EKirjeMerkisto { Ascii850, Ebcdic, Ansi };

// The option whose line says "True"; the dialog's own default, ASCII, when the file is missing
// or chooses none of them.
EKirjeMerkisto eKirjeMerkistoValinta();

}  // namespace VareZevVemu
