#pragma once
// The start-up password. The data root holds the main password ("vewinqmv.oma", required), an
// optional alternative password ("vewinqm2.oma") that starts the program with reduced rights, and
// "vewinzel.oma" ("1": the alternative user still sees the statistics menu).
//
// A password file's first line is one of:
//   - the protected form, the only one written: an Argon2id hash string of libsodium
//     ("$argon2id$..."), or the no-password marker EiSalasanaaMerkki;
//   - the scrambled form of older installations (read only): the password passed through the
//     settings scrambler, or the scrambled no-password word;
//   - the no-password number of older installations.
// The scrambler key, its start value, the no-password word and number are not in the program: an
// installation with old files names them in "asennus.oma" of the data root (keys below). Without
// them an old file cannot be read and the administrator sets the passwords again.
#include "platform/forms/modal.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace QmvAloitus {

inline QString gSalausAvain;  // key of the settings scrambler, from the installation's settings

namespace Salasana_asetus {
inline constexpr char Salausavain[] = "Salausavain";            // 11 lower-case letters and digits
inline constexpr char Salauksenalku[] = "Salauksenalku";        // start value of the feedback, 0..255
inline constexpr char Salasanatonsana[] = "Salasanatonsana";    // the scrambled no-password word
inline constexpr char Salasanatonnumero[] = "Salasanatonnumero";  // the no-password number
}  // namespace Salasana_asetus

inline constexpr char EiSalasanaaMerkki[] = "$eisalasanaa$";

QString paasalasanaTiedosto();         // data root + "vewinqmv.oma"
QString vaihtoehtoinenTiedosto();      // data root + "vewinqm2.oma"
QString tilastotTiedosto();            // data root + "vewinzel.oma"

// The settings scrambler of older installations: scrambles `selva` into `salattu` when `selva` is
// not empty, else unscrambles `salattu` into `selva`. Codes are ANSI (cp1252).
void SimpleCrypt(QString &selva, QString &salattu, const QString &avain, int alku);

// The protected form of a password (an empty password gives the no-password marker).
QString suojattuMuoto(const QString &salasana);

enum class Salasanatila { EiSalasanaa, Salasana, Lukukelvoton };
// What a password file's first line holds.
Salasanatila salasanatila(const QString &rivi);
// Whether the typed text matches the stored line (constant-time check for the protected form).
// The typed text is overwritten and emptied in every case.
bool tasmaa(const QString &rivi, QString &syotetty);

// Writes a password file in the protected form (empty: the no-password state), atomically.
// Raises platform::VbError on failure.
void kirjoitaSalasana(const QString &tiedosto, const QString &salasana);

// The start-up check: True = start. Sets gTaydetOikeudet and gTilastotNakyvat.
bool SaaKaynnistaa();

}  // namespace QmvAloitus

// The password dialog of the start-up check; OK only hides it.
class frmSalasana : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmSalasana(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *txtSalasana;
    QPushButton *cmdOK;
};
