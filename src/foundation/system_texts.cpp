/*
 * Translates a message by running it through a fixed table of English and Finnish pairs, one
 * replacement after another. Matching is by substring, so a file name or other words around a
 * known text survive. The table is a function-local constant, built on the first call and shared
 * by later ones.
 */
#include "foundation/system_texts.h"

#include <QList>
#include <utility>

namespace VareZevYht2 {

// A pair matches exactly, case included: "permission denied" in small letters stays English. A new
// pair must therefore be spelled just as the system or the run time writes it.
QString jarjestelmanTekstitSuomeksi(const QString &viesti)
{
    // Longer texts first where one contains another ("Permission denied" of the system is the same
    // text as the run time's).
    static const QList<std::pair<QString, QString>> tekstit = {
        {QStringLiteral("No space left on device"), QStringLiteral("Levyllä ei ole tilaa")},
        {QStringLiteral("Disk quota exceeded"), QStringLiteral("Levykiintiö on täynnä")},
        {QStringLiteral("File exists"), QStringLiteral("Tiedosto on jo olemassa")},
        {QStringLiteral("No such file or directory"), QStringLiteral("Tiedostoa tai kansiota ei ole")},
        {QStringLiteral("Permission denied"), QStringLiteral("Käyttöoikeus puuttuu")},
        {QStringLiteral("Operation not permitted"), QStringLiteral("Toiminto ei ole sallittu")},
        {QStringLiteral("Read-only file system"), QStringLiteral("Levy on vain luku -tilassa")},
        {QStringLiteral("Input/output error"), QStringLiteral("Levyn luku- tai kirjoitusvirhe")},
        {QStringLiteral("Is a directory"), QStringLiteral("Kohde on kansio")},
        {QStringLiteral("Not a directory"), QStringLiteral("Kohde ei ole kansio")},
        {QStringLiteral("Too many open files"), QStringLiteral("Liian monta tiedostoa auki")},
        {QStringLiteral("Device or resource busy"), QStringLiteral("Laite tai tiedosto on varattu")},
        {QStringLiteral("Resource temporarily unavailable"), QStringLiteral("Tiedosto on hetkellisesti varattu")},
        {QStringLiteral("File name too long"), QStringLiteral("Tiedoston nimi on liian pitkä")},
        {QStringLiteral("Stale file handle"), QStringLiteral("Verkkolevyn tiedosto on kadonnut")},
        {QStringLiteral("Connection timed out"), QStringLiteral("Yhteys aikakatkaistiin")},
        {QStringLiteral("Path/File access error"), QStringLiteral("Polku- tai tiedostovirhe")},
        {QStringLiteral("Path not found"), QStringLiteral("Polkua ei löydy")},
        {QStringLiteral("File not found"), QStringLiteral("Tiedostoa ei löydy")},
        {QStringLiteral("Disk full"), QStringLiteral("Levy on täynnä")},
        {QStringLiteral("Device I/O error"), QStringLiteral("Laitteen luku- tai kirjoitusvirhe")},
        {QStringLiteral("Out of memory"), QStringLiteral("Muisti loppui")},
        {QStringLiteral("Unknown error"), QStringLiteral("Tuntematon virhe")},
    };
    // Work goes on in a copy, so the caller still holds the English original.
    QString tulos = viesti;
    // Each pass works on the result of the previous one, and one message may hold several known
    // texts. A Finnish text must therefore not contain an English one from further down the table.
    // For example "a.txt: File exists" becomes "a.txt: Tiedosto on jo olemassa".
    for (const auto &[englanniksi, suomeksi] : tekstit)
        tulos.replace(englanniksi, suomeksi);
    return tulos;
}

}  // namespace VareZevYht2
