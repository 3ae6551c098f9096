#pragma once
// The presentation files written beside a viewed Finvoice message: the DTD, the stylesheet and the
// CSS, carried as resources of the program. The viewer calls the three writers in that order.
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace FinvoiceKatselu {

enum class Esitystiedosto { Dtd, Xsl, Css };

// The file's name as the message and the stylesheet refer to it ("Finvoice.dtd", ...).
QString finv_EsitystiedostonNimi(Esitystiedosto tiedosto);
// The file's bytes as written: the stylesheet in ISO-8859-15, the DTD and the CSS in ASCII, every
// line ended CR LF.
QByteArray finv_EsitystiedostonTavut(Esitystiedosto tiedosto);
// The path a writer writes: the folder trimmed of blanks, a "/" unless it ends in one, the name.
QString finv_EsitystiedostonPolku(const QString &hakemisto, Esitystiedosto tiedosto);

// `tapa` "2" (as text, so the number 2 too) writes the file in any case; any other value only when
// no file of the name, in any letter case, is there. A missing folder is created (one level); when
// that fails a message says so and the write is still tried. The file is written through a
// temporary file and a rename, so a failed write leaves any older file as it was.
// LuoDTD reports its own errors and returns; LuoXSL and LuoCSS pass theirs (platform::VbError) on.
void LuoDTD(const QVariant &hakemisto2, const QVariant &tapa);
void LuoXSL(const QVariant &hakemisto2, const QVariant &tapa);
void LuoCSS(const QVariant &hakemisto2, const QVariant &tapa);

}  // namespace FinvoiceKatselu
