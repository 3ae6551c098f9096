#pragma once
// Four-line address labels from any rows: on sheets of labels in a page printer (a grid of labels
// on an A4 page), or as text lines to a dot-matrix printer on a parallel port.
//
// The field-index array gives, for lines 1 to 4 of a label (elements 1 to 4), the position of the
// field printed on that line; element 0 is the field whose Code 39 barcode a product label carries
// where a line's element is negative (product register only).
#include "platform/dao/Recordset.h"

#include <QPointF>
#include <QString>
#include <array>
#include <functional>

namespace KoRsTulosta {

using Tarrakentat = std::array<int, 5>;

// The top-left corner of label n (from 1 on its page) of a sheet with `rinnakkain` labels across,
// the first label's corner at (vasen, yla), every label leveys × korkeus (in the printer's scale).
QPointF fe_TarranPaikka(int n, int rinnakkain, double vasen, double yla, double leveys, double korkeus);
// False, after a message, when there is nothing to print ("Ei tulostettavaa.") or the sheet holds
// no whole label (fewer than one across or down, a label width or height of 0 or less).
bool fe_TarratTulostettavissa(const platform::dao::Recordset &rs, int rinnakkain, int allekkain,
                              double leveys = 1, double korkeus = 1);

// Labels on the current printer, one print job, across × down labels to an A4 page. No rows:
// "Ei tulostettavaa.". Errors end the job and are reported.
void TarratPaperille(platform::dao::Recordset &rs, int rinnakkain, int allekkain, const Tarrakentat &kentat);

}  // namespace KoRsTulosta

namespace VareZevYhteinen {

// Labels to a dot-matrix printer: "LPT1:" … "LPT3:" is the printer device /dev/lp0 … /dev/lp2
// (else /dev/usb/lp0 …). Over 12 rows the user is asked first about an alignment label. Lines are
// in the OEM code page, ended by CR LF; the label pitch `rivit` gives the blank lines after each.
// Errors (a port that is not there, a device that fails) reach the caller.
void se_rsTarratMatriisille(platform::dao::Recordset &rs, const QString &portti, int rivit,
                            const KoRsTulosta::Tarrakentat &kentat);

// The device file of a port name; throws with a clear message when the name is no port or the
// device is missing or is no character device.
QString fe_KirjoitinportinLaite(const QString &portti);

// Tests: the port name is turned into a file path by the hook (no device checks). Empty: none.
void asetaPorttikoukku(std::function<QString(const QString &portti)> koukku);

}  // namespace VareZevYhteinen
