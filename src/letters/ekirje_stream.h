#pragma once
// The eKirje print stream: the file of letters that the postal letter service prints and posts as
// it stands. One byte per character, every record ended by CR LF:
//
//   EPL1…      the header record (80 bytes): the service's customer id and password, the service
//              action, the letter class and the sender's contact text
//   EPLK…      a letter record (80 bytes) starting each letter, with the recipient's postcode
//   10Text     page lines: a carriage-control character, a font character, the text
//   EPL8DEFF   a template code line; "EPLB128C854" + digits the barcode record
//
// The texts of the page lines pass through the character set chosen in the window (Merkisto);
// record keys, control and font characters and template codes never do. A character the chosen
// set lacks becomes "?", so every field keeps its width; line breaks and other control characters
// inside a value become blanks, so that no value can start a record of its own.
//
//   eKirje::Tulostevirta virta(eKirje::Merkisto::Ascii850);
//   virta.otsikkotietue(palvelu, true);
//   virta.kirjetietue(QStringLiteral("00100 HELSINKI"));
//   virta.sivurivi('1', '0', VareZevYht2::va(nimi, 33));
//   eKirje::tallennaVirta(polku, virta.tavut(), eKirje::Kansio::Luo);
#include <QByteArray>
#include <QString>
#include <functional>

class QLineEdit;

namespace eKirje {

// The "Merkistö" options of the letter windows.
enum class Merkisto {
    Ascii850,  // "AS&CII (PC-koodisivu 850)": code page 850
    Iso8859,   // "&ISO 8559-1": the Windows code page (1252) as it is
    Ebcdic,    // "EBC&DIC": the Windows code page with å ä ö Å Ä Ö as the bytes 208 192 206 91 123 124
};

// The text with one character a position, as the stream counts them: composed (NFC), a character
// outside the basic plane as one "?", a control character (line breaks and tabs too) as a blank.
// Fields are cut and padded after this, so that the bytes written match their widths.
QString yksiMerkkiPaikalle(const QString &teksti);
// The text in the character set: exactly one byte per character of yksiMerkkiPaikalle(teksti).
QByteArray merkistoon(const QString &teksti, Merkisto merkisto);
// The text as typed, in the Windows code page (template codes, the header's id fields).
QByteArray sellaisenaan(const QString &teksti);

// The service's fields of the header record, as the window holds them.
struct Palvelutiedot {
    QString asiakastunnus;        // columns 5-10
    QString salasana;             // 11-14
    QString palvelutoimenpiteet;  // 16: its first character
    QString kirjeluokka;          // 20: its first character
    QString yhteystiedot;         // 41-80
};

// The stream being written, kept whole in memory until it is saved.
class Tulostevirta {
public:
    explicit Tulostevirta(Merkisto merkisto = Merkisto::Ascii850) : m_merkisto(merkisto) {}

    Merkisto merkisto() const { return m_merkisto; }
    // A text in the stream's character set.
    QByteArray muunna(const QString &teksti) const { return merkistoon(teksti, m_merkisto); }

    // The header record; with `muunnaYhteystiedot` (reminders) the contact text passes the
    // character set before it is cut to 40, otherwise it is written as typed.
    void otsikkotietue(const Palvelutiedot &palvelu, bool muunnaYhteystiedot);
    // A letter record: country "FI" and the first blank-separated word of the place line.
    void kirjetietue(const QString &paikkarivi);
    // A page line whose text passes the character set.
    void sivurivi(char ohjaus, char fontti, const QString &teksti = QString());
    // A page line whose text is bytes already (fields converted or not, as the writer says).
    void sivuriviTavuina(char ohjaus, char fontti, const QByteArray &teksti);
    // A template code on a line of its own, as typed.
    void lomakepohja(const QString &koodi);
    // "EPLB128C854" and the digits of the bank barcode.
    void viivakoodi(const QString &numerot);

    const QByteArray &tavut() const { return m_tavut; }
    int kirjeita() const { return m_kirjeita; }

    // Test hook: called with the letter's number (from 1) as each letter record is written; it may
    // throw, as a failure in the middle of a run would.
    static inline std::function<void(int kirje)> kirjoituksenKoeKoukku;

private:
    void rivi(const QByteArray &tavut);

    Merkisto m_merkisto;
    QByteArray m_tavut;
    int m_kirjeita = 0;
};

// The file the window's `txtTiedosto` names on this machine, where the window shows it: a name that
// begins with a drive letter (a settings file of the Windows program: "C:\EKIRJE\TESTI.EPL") is the same
// names in the company folder ("<yritys>/EKIRJE/TESTI.EPL"); "\" separates folders; a relative name
// ("ekirje/TESTI.EPL", the default) lies in the company folder.
QString virtatiedostonPolku(const QString &txtTiedosto);
// A folder box the same way, ending in "/"; an empty box is the company's folder `oletus` ("pdfauto/").
QString kirjekansio(const QString &teksti, const QString &oletus);
// The box shows the whole place the run will write (a folder box ends in "/"), so that the user sees
// it before the run.
void naytaPaikka(QLineEdit *laatikko);
void naytaKansio(QLineEdit *laatikko, const QString &oletus);

// What is done with a missing folder: made (the dunning run), or reported as the error 76. The
// company's own letters folder ("ekirje" in the company folder, the windows' default) is made in both.
enum class Kansio { Luo, Vaadi };
QString omaKansio();
// The folder of `polku` when it is missing and would not be made (Kansio::Vaadi), else "".
QString puuttuvaKansio(const QString &polku);

// Writes the stream whole: into a temporary file beside the file, readable by its owner only (the
// header holds the service password), renamed over the old file at the end. A failure raises
// platform::VbError and leaves the old file as it was.
// The stream's character set is remembered for the file, so that the notepad reads it back right.
void tallennaVirta(const QString &polku, const QByteArray &tavut, Kansio kansio, Merkisto merkisto = Merkisto::Iso8859);

// "K&un tiedosto on muodostettu,": `optMuistio`, `optSuorita`, `optEiToimenpiteita`.
enum class Toimenpide { Muistio, Suorita, Ei };

// After the file is written: opens it in the user's text editor, or starts `komento` with the file's
// path as its one argument (no shell). A command that names no executable file says so and starts
// nothing; a start that fails is told. The file stays in both cases.
void tiedostonToimenpide(Toimenpide toimenpide, const QString &komento, const QString &polku);

}  // namespace eKirje
