#pragma once
// Text routines shared by the windows and the writers of fixed-width records. Positions are
// 1-based; a width of 0 or less gives the empty text. No routine changes its argument.
#include <QString>
#include <QVariant>

class QObject;

namespace VareZevYht2 {

// The line end of the texts and files the program writes, and the separator of tab-separated fields.
inline const QString kCrLf = QStringLiteral("\r\n");
inline const QString kTab = QStringLiteral("\t");

// '0' ... '9' only (not the digits of other scripts).
inline bool onNumero(QChar c) { return c >= u'0' && c <= u'9'; }

// Blanks (the character 32 only, as the old Trim and RTrim removed them) off both ends, or off the
// end only.
inline QString ilmanReunavalilyonteja(const QString &teksti)
{
    qsizetype alku = 0;
    qsizetype loppu = teksti.size();
    while (alku < loppu && teksti.at(alku) == u' ')
        ++alku;
    while (loppu > alku && teksti.at(loppu - 1) == u' ')
        --loppu;
    return teksti.mid(alku, loppu - alku);
}
inline QString ilmanLoppuvalilyonteja(const QString &teksti)
{
    qsizetype loppu = teksti.size();
    while (loppu > 0 && teksti.at(loppu - 1) == u' ')
        --loppu;
    return teksti.left(loppu);
}

// White space of any kind (tabs and line breaks too) off the end.
inline QString ilmanLopunTyhjemerkkeja(QString teksti)
{
    while (!teksti.isEmpty() && teksti.back().isSpace())
        teksti.chop(1);
    return teksti;
}

// Fixed-width fields.
QString va(const QString &teksti, int n);   // left-aligned, cut or padded with blanks
QString no(const QString &teksti, int n);   // padded on the left with "0"; keeps the last n
QString oi(const QString &teksti, int n);   // right-aligned; a number too wide shows ">" first
// va and oi appended to a line being built, without a string of their own.
void liitaVa(QString &rivi, const QString &teksti, int n);
void liitaOi(QString &rivi, const QString &teksti, int n);

// The n-th field of the text split at the separator; empty when there is none.
QString fe_Kentta(const QString &teksti, int n, const QString &erotin);
// Position of the last occurrence (occurrences may overlap); 0 when absent.
int fe_cposr(const QString &teksti, const QString &haettava);
// Every occurrence replaced, also those formed by a replacement and the text before it.
QString fe_KorvaaKaikki(const QString &teksti, const QString &haettava, const QString &korvaava);
QString fe_PoistaMerkki(const QString &teksti, const QString &merkki);
int fe_MerkkejaKpl(const QString &teksti, const QString &merkki);
int fe_TekstiaKpl(const QString &teksti, const QString &haettava);

QString fe_IlmanValilyonteja(const QString &teksti);
QString fe_IlmanValilyonteja2(const QString &teksti);
QString fe_IlmanRivinvaihtoja(const QString &teksti);
QString fe_IlmanProsenttimerkkia(const QString &teksti);
QString fe_ilmanMatemaattisiaOperaattoreita(const QString &teksti);
QString fe_PoistaEtunollat(const QString &teksti);
QString fe_PelkinNumeroin(const QVariant &arvo);
QString fe_Vain09(const QString &teksti);
QString fe_Vain09AZ(const QString &teksti);
bool fe_VainNumeroita(const QString &teksti);
QString fe_AlkuKirjaimet(const QString &teksti);
QString fe_LoppuNumerot(const QString &teksti);

// A legal database field name: [ ] ( ) ' ! . ` = become blanks; at most 60 characters.
QString fe_SallituksiKentannimeksi(const QString &teksti);
// False, after a warning, when the name holds any of ".![]" or the control character 21.
bool fe_OnkoSallittuNimi(const QString &nimi);
// n characters drawn at random from a-z, A-Z, 0-9 and "/&%#*'-\+".
QString fe_SatunnainenTeksti(int n);
// Each character as the two characters of the low and the high byte of its UTF-16 code.
QString fe_Unicodeksi(const QString &teksti);

}  // namespace VareZevYht2

namespace VareZevYhteinen {

QString oit(const QString &teksti, int n);  // right-aligned; keeps the first n
QString pi(const QString &teksti, int n);   // as va, padded with "."

// "KESKI-SUOMEN OSUUS/KAUPPA" gives "Keski-Suomen Osuus/Kauppa".
QString fe_IsotAlkukirjaimet(const QString &teksti);
QString fe_repeat(int n, const QString &teksti);
QString fe_Viivoja(int n);
// Index of a control array member ("txtKysymys(2)" gives "2"); empty for other controls.
QString fe_OhjaimenIndeksi(const QObject *ohjain);

}  // namespace VareZevYhteinen

namespace VareZevVemu {

bool fe_LoppuuTekstiin(const QString &teksti, const QString &loppu);
QString fe_SulkujenSisalto(const QString &teksti);
// From the 0-based position p, of the given length or (length < 0) to the end.
QString fe_Mid0(const QString &teksti, int p, int pituus = -1);
QString fe_Katkaise(const QString &teksti, int n);
// Typographic quotes and the en dash of a text for an SQL statement made plain.
QString fe_KorvaaPuolilainausmerkit(const QString &teksti);

}  // namespace VareZevVemu
