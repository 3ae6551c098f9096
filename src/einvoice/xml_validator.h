#pragma once
// The launcher of the external XML validator: after a message file has been written it starts the
// validator with the file as its one argument and does not wait for it; when none is found it offers
// the installation once the installation settings name the installer's address.
//
// Settings: xmlvalid.oma in the data root (the form values of frmXmlValidointi: the validator's path
// txtXmlValidaattorinSijainti, normally empty, and the switch chkAlaValidoi). Marker: xmlvalid.oma in
// the per-user tools folder; while it exists the installation is not offered to this user.
#include <QString>
#include <QStringList>

class QWidget;

namespace XmlValidointi {

// The standard places in the order of the first search: 1 the folder that holds the program's folder,
// 2 the root of the file system, each followed by "winqrud/VelmorXmlValidaattori".
QStringList vakiopaikat();
// Test hook: the folder standing for the root of the file system in place 2 ("" gives "/").
void asetaLevynJuuri(const QString &kansio);

QString asetustiedosto();   // xmlvalid.oma in the data root
QString merkkitiedosto();   // xmlvalid.oma in the per-user tools folder ("" when that cannot be had)
inline const QString kMerkkirivi = QStringLiteral("Ei tarjota Velmor Xml-validaattorin asennusta uudelleen");
// The installer's address from the installation settings; "" when none is set.
QString latausosoite();

// The validator the settings mode starts: the configured path `sijainti` when it names an existing
// executable file, else the first standard place that does; "" when none.
QString loydettyValidaattori(const QString &sijainti);
// Starts the program of a path loydettyValidaattori gave, with the arguments; not waited for.
void kaynnista(const QString &validaattori, const QStringList &argumentit);

// Hands one written file to the validator: nothing when the settings switch it off; else the
// configured validator, or the first standard place, gets the file; when none exists, the offer is
// shown unless the marker file exists or no installer address is set, and after it, unless the
// validator was switched off there, the standard places are searched again in the order 2, 1.
// Failures are reported and never stop the caller.
void ValidoiXml(const QString &tiedosto);
// Shows the settings mode of frmXmlValidointi modally over `omistaja` (the main window when none).
void MaaritaXmlValidaattori(QWidget *omistaja = nullptr);

}  // namespace XmlValidointi
