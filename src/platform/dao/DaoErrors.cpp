/*
 * Turns the database layer's error numbers and SQLite's English messages into Finnish, and throws
 * the numbered errors as VbError. errorText gives the text for a number, with %1 left open where a
 * detail belongs. A caller that has the detail fills it in and uses the two-argument raise; the
 * one-argument raise looks the text up and throws it as it stands. sqliteTextInFinnish works from
 * message wording instead of numbers, through a pattern table built at its first call.
 */
#include "platform/dao/DaoErrors.h"

#include <QRegularExpression>

namespace platform::dao {

// No text here has more than one marker, so a single arg call completes it. A second marker would
// need a change at each place that fills the text.
QString errorText(int number)
{
    switch (number) {
    case err::NoCurrentRecord: return QStringLiteral("Ei nykyistä tietuetta.");
    case err::Interrupted: return QStringLiteral("Kysely keskeytettiin.");
    case err::DuplicateKey:
        return QStringLiteral("Muutosta ei voitu tehdä, koska se toisi kaksoisarvon kenttään tai indeksiin, "
                              "joka ei salli kaksoisarvoja.");
    case err::CouldNotFindFile: return QStringLiteral("Tiedostoa '%1' ei löydy.");
    case err::NotValidPath: return QStringLiteral("'%1' ei ole kelvollinen polku.");
    case err::NotADatabase: return QStringLiteral("Tiedostoa '%1' ei voi avata: se ei ole tietokanta.");
    case err::TooFewParameters: return QStringLiteral("Liian vähän parametreja. Odotettiin %1.");
    case err::SyntaxError: return QStringLiteral("Syntaksivirhe kyselyssä: %1");
    case err::NoSuchTable: return QStringLiteral("Tietokannasta ei löydy taulukkoa tai kyselyä '%1'.");
    case err::ItemNotFound: return QStringLiteral("Kohdetta '%1' ei löydy tästä kokoelmasta.");
    case err::FieldAlreadyExists: return QStringLiteral("Kenttä '%1' on jo olemassa.");
    case err::TableAlreadyExists: return QStringLiteral("Taulukko '%1' on jo olemassa.");
    case err::DatabaseLocked:
        return QStringLiteral("Tietokanta '%1' on toisen käyttäjän lukitsema. Yritä hetken kuluttua uudelleen.");
    // The marker takes a description, unlike the default branch, which puts the number itself into
    // the text.
    case err::Reserved: return QStringLiteral("Tietokantavirhe: %1");
    case err::OperationWithoutIndex: return QStringLiteral("Toiminto ei ole mahdollinen ilman nykyistä indeksiä.");
    case err::UpdateWithoutEdit: return QStringLiteral("Tallennus tai peruutus ilman lisäystä tai muokkausta.");
    case err::ReadOnly: return QStringLiteral("Päivitys ei onnistu. Tietokanta tai objekti on vain luku -tilassa.");
    // One text for both operations: CommitTrans and Rollback each raise this number when the
    // transaction level is 0.
    case err::CommitWithoutBegin:
        return QStringLiteral("Tapahtumaa ei voi vahvistaa tai peruuttaa, koska sitä ei ole aloitettu.");
    case err::DiskOrNetworkError: return QStringLiteral("Levy- tai verkkovirhe tietokannassa '%1'.");
    // An exclusive opening reports this in place of DatabaseLocked when it cannot get its lock.
    case err::FileInUse: return QStringLiteral("Tiedostoa '%1' ei voi käyttää, koska se on jo käytössä.");
    // Integrity checks in Database.cpp append the first problem found after this sentence, so it
    // must stay complete in itself.
    case err::Corrupted: return QStringLiteral("Tietokanta '%1' on vioittunut.");
    case err::CannotExecuteSelect: return QStringLiteral("Valintakyselyä ei voi suorittaa.");
    case err::NotAValidBookmark: return QStringLiteral("Kirjanmerkki ei kelpaa.");
    case err::FieldTooSmall: return QStringLiteral("Kenttä '%1' on liian pieni tallennettavalle tiedolle.");
    case err::FieldNotUpdatable: return QStringLiteral("Kenttää '%1' ei voi päivittää.");
    case err::RecordDeleted: return QStringLiteral("Tietue on poistettu.");
    case err::DatabaseAlreadyExists: return QStringLiteral("Tietokanta '%1' on jo olemassa.");
    case err::InvalidOperation: return QStringLiteral("Virheellinen toiminto.");
    case err::NotSupportedForType:
        return QStringLiteral("Toimintoa ei voi käyttää tämäntyyppiselle tietuejoukolle.");
    case err::InvalidName: return QStringLiteral("'%1' ei ole kelvollinen nimi.");
    case err::DataChanged:
        return QStringLiteral("Toinen käyttäjä on muuttanut tietoja sen jälkeen, kun aloitit muokkauksen. Muutostasi "
                              "ei tallennettu; lue tietue uudelleen ja tee muutos uudestaan.");
    // Database methods also raise this when the object has no connection, as after default
    // construction.
    case err::ObjectInvalid: return QStringLiteral("Tietokanta tai tietuejoukko on jo suljettu.");
    case err::ConversionError: return QStringLiteral("Tietotyypin muunnosvirhe kentässä '%1'.");
    case err::NumericOverflow: return QStringLiteral("Numerokentän ylivuoto kentässä '%1'.");
    case err::UndefinedFunction: return QStringLiteral("Määrittämätön funktio lausekkeessa: %1");
    case err::NotEnoughDiskSpace: return QStringLiteral("Levyllä ei ole tarpeeksi tilaa.");
    // A number without a case still gets a readable text: 3999 gives "Tietokantavirhe 3999."
    // PathFileAccessError has no case either, so Database.cpp passes its own description with it.
    default: return QStringLiteral("Tietokantavirhe %1.").arg(number);
    }
}

// The first matching pattern decides, so a new entry must not be shadowed by a broader one above
// it. Matching is case-sensitive and tied to SQLite's exact wording.
QString sqliteTextInFinnish(const QString &message)
{
    // Capture group n of the pattern fills marker %n of the Finnish text, so the two must agree in
    // number and order.
    struct Translation {
        QRegularExpression pattern;
        QString finnish;
    };
    // A table's name may come with its schema ("main.Reskontra"); the user knows only the table.
    static const QString table = QStringLiteral(R"((?:\w+\.)?(.+?))");
    // Static, so the expressions are built once and not at each error. The disk-full entry borrows
    // its text from errorText, which keeps both routes worded alike.
    static const QList<Translation> translations = {
        {QRegularExpression(QStringLiteral("^table ") + table + QStringLiteral(" has no column named (.+)$")),
         QStringLiteral("Taulukossa '%1' ei ole kenttää '%2'.")},
        {QRegularExpression(QStringLiteral("^table ") + table + QStringLiteral(R"( has (\d+) columns but (\d+) values were supplied$)")),
         QStringLiteral("Taulukossa '%1' on %2 kenttää, mutta arvoja annettiin %3.")},
        {QRegularExpression(QStringLiteral(R"(^(\d+) values for (\d+) columns$)")),
         QStringLiteral("Arvoja annettiin %1, kenttiä on %2.")},
        {QRegularExpression(QStringLiteral("^NOT NULL constraint failed: (.+)$")),
         QStringLiteral("Kenttä '%1' ei voi olla tyhjä.")},
        {QRegularExpression(QStringLiteral("^CHECK constraint failed: (.+)$")),
         QStringLiteral("Arvo ei täytä ehtoa '%1'.")},
        {QRegularExpression(QStringLiteral("^ambiguous column name: (.+)$")),
         QStringLiteral("Kentän nimi '%1' on monitulkintainen: kerro, mistä taulukosta se luetaan.")},
        {QRegularExpression(QStringLiteral("^no such index: (.+)$")), QStringLiteral("Indeksiä '%1' ei löydy.")},
        {QRegularExpression(QStringLiteral("^index (.+) already exists$")),
         QStringLiteral("Indeksi '%1' on jo olemassa.")},
        {QRegularExpression(QStringLiteral("^too many SQL variables$")),
         QStringLiteral("Kyselyssä on liian monta parametria.")},
        {QRegularExpression(QStringLiteral("^database or disk is full$")), errorText(err::NotEnoughDiskSpace)},
        {QRegularExpression(QStringLiteral("^disk I/O error$")), QStringLiteral("Levyn luku- tai kirjoitusvirhe.")},
    };
    for (const Translation &t : translations) {
        const QRegularExpressionMatch m = t.pattern.match(message);
        if (!m.hasMatch())
            continue;
        QString text = t.finnish;
        // Each arg call replaces the lowest marker left, hence the ascending order. "table
        // main.Reskontra has 5 columns but 4 values were supplied" captures Reskontra, 5 and 4 for
        // %1, %2 and %3. A pattern without groups has last index 0, and its text is returned
        // unchanged.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            text = text.arg(m.captured(i));
        return text;
    }
    return message;
}

// Callers such as createFile catch VbError and branch on its number, so the number must stay exact
// even when the description is specially worded.
void raise(int number, const QString &description)
{
    throw platform::VbError(number, description);
}

// Suits numbers whose text has no marker, such as ObjectInvalid. With DatabaseLocked the
// description would keep a literal %1.
void raise(int number)
{
    throw platform::VbError(number, errorText(number));
}

}  // namespace platform::dao
