/*
 * Builds sample import files line by line and stores them under the given folder, skipping a name
 * that already exists there. The invoice and order files are joined from fixed-length blocks made
 * by the small helpers, so a value's meaning depends on its position and an empty value still
 * takes a line. The old register files are built as bytes, since one of them has no line ends at
 * all. Each public function does its work inside trap, with false as the fallback result, and none
 * needs another to have run first.
 */
#include "app/demo/demo_import_files.h"

#include "foundation/error_reporter.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>
#include <QStringList>

namespace luoyritys {

namespace {

// A customer block of 13 lines: name, address, town and number; the rest empty (0 for the counters).
QStringList asiakas(const char *nimi, const char *osoite, const char *paikka, const char *numero)
{
    return {QString::fromUtf8(nimi), QString(), QString::fromUtf8(osoite), QString::fromUtf8(paikka), QString(),
            QString::fromUtf8(numero), QString(), QString(), QString(), QString(), QString(), QString(), QString()};
}

// Fills the second customer block, which follows the first in both file kinds. Leaving it out
// would move the lines after it up by 13.
QStringList tyhjaAsiakas() { return asiakas("", "", "", ""); }

// A row looked up from the product register by its code.
QStringList haettava(const char *koodi, const char *maara)
{
    return {QString::fromUtf8(koodi), QString(), QString(), QString::fromUtf8(maara), QString(),
            QStringLiteral("0,00"), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()};
}

// A row stored as the file gives it.
QStringList taysi(const char *nimike, const char *maara, const char *hinta)
{
    return {QString(), QString(), QString::fromUtf8(nimike), QString::fromUtf8(maara), QStringLiteral("kpl"),
            QString::fromUtf8(hinta), QString(), QString(), QString(), QString(), QStringLiteral("25,5"), QString(),
            QString(), QStringLiteral("3000")};
}

// Six lines that go into the invoices but not into the orders.
QStringList lisatiedot() { return QStringList(6, QString()); }

}  // namespace

bool luoEsittelytuonnit(const QString &juuri)
{
    return VareZevYht2::trap({4, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelytuonnit")}, {}, false, [&] {
        QStringList laskut{QStringLiteral("versio 1.5"), QStringLiteral("*")};
        // An invoice takes 67 lines: 3 empty, two customer blocks of 13, 3 lines from "Myynti" on,
        // 6 from lisatiedot, two rows of 14 and the closing "*". A change in a helper's length
        // shifts what follows it.
        laskut << QString() << QString() << QString()
               << asiakas("Åke Ström", "Strandvägen 3", "65100 VAASA", "") << tyhjaAsiakas()
               << QStringLiteral("Myynti") << QStringLiteral("Tilaus 17/Åke") << QString() << lisatiedot()
               << haettava("200", "3") << taysi("Asennus, työ", "2", "58,00") << QStringLiteral("*");
        laskut << QString() << QString() << QString()
               << asiakas("Łukasz Nowak", "Puistotie 9", "20100 TURKU", "") << tyhjaAsiakas()
               << QStringLiteral("Myynti") << QStringLiteral("PO-4411") << QString() << lisatiedot()
               << haettava("100", "1,5") << haettava("999", "2") << QStringLiteral("*");
        const auto kirjoita = [&](const char *nimi, const QStringList &rivit, platform::text::Codec koodaus) {
            // No separator is added between folder and name, so `juuri` has to end in one.
            const QString polku = juuri + QString::fromLatin1(nimi);
            if (!QFileInfo::exists(polku))
                platform::text::writeLines(polku, rivit, koodaus);
        };
        // The "Ł" of the second customer has no place in Windows-1252, so this file could not be
        // written as Ansi like the orders below without losing it.
        kirjoita("tuonti_laskut.txt", laskut, platform::text::Codec::Utf8);

        QStringList tilaukset{QStringLiteral("tilaus versio 1.1"), QStringLiteral("*")};
        // An order has neither the three leading empty lines nor lisatiedot: 13 + 13 + 3 + 28 + 1
        // = 58 lines. The customer block holds just the number; name and address stay empty.
        tilaukset << asiakas("", "", "", "1003") << tyhjaAsiakas() << QStringLiteral("Myynti")
                  << QStringLiteral("Työmaa 12") << QString() << haettava("201", "50")
                  << taysi("Kuljetus", "1", "45,00") << QStringLiteral("*");
        tilaukset << asiakas("", "", "", "1006") << tyhjaAsiakas() << QStringLiteral("Myynti") << QString()
                  << QString() << haettava("300", "1") << haettava("998", "4") << QStringLiteral("*");
        kirjoita("tuonti_tilaukset.txt", tilaukset, platform::text::Codec::Ansi);
        return true;
    });
}

bool luoEsittelyCsv(const QString &kansio)
{
    return VareZevYht2::trap({5, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelyCsv")}, {}, false, [&] {
        // The three rows differ in form on purpose of coverage: quoted fields, doubled quotes
        // inside a quoted field (giving Kahvila "Pähkinä" Oy) and no quotes at all. An empty field
        // keeps its semicolon, so the number is the sixth field in each row.
        const QString polku = kansio + QStringLiteral("asiakkaat.csv");
        if (!QFileInfo::exists(polku))
            platform::text::writeLines(
                polku,
                {QStringLiteral("\"Kaupan Kulma Oy\";\"Osto-osasto\";\"Kauppakatu 7\";\"00100 HELSINKI\";\"09 555 0199\";\"1001\""),
                 QStringLiteral("\"Kahvila \"\"Pähkinä\"\" Oy\";;\"Törmätie 2\";\"90100 OULU\";\"08 555 0300\";\"2001\""),
                 QStringLiteral("Sörkän Sähkö Ky;;Höyläämötie 4;00380 HELSINKI;;2002")},
                platform::text::Codec::Ansi);
        return true;
    });
}

bool luoEsittelykortistot(const QString &juuri)
{
    return VareZevYht2::trap({6, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelykortistot")}, {}, false, [&] {
        using platform::text::Codec;
        // Takes finished bytes instead of lines, because the data file at the end must not get
        // line ends.
        const auto kirjoita = [&](const char *nimi, const QByteArray &tavut) {
            const QString polku = juuri + QString::fromUtf8(nimi);
            if (!QFileInfo::exists(polku))
                platform::text::writeFileAtomic(polku, tavut);
        };
        const auto rivit = [](const QStringList &r) {
            QByteArray tavut;
            for (const QString &rivi : r) {
                platform::text::appendEncoded(tavut, rivi, Codec::Oem);
                tavut += "\r\n";
            }
            return tavut;
        };
        // Six lines a card with no separator between cards, so a missing value, such as the third
        // card's phone, must stay as an empty line.
        kirjoita("asiakas.kto",
                 rivit({QStringLiteral("Vanha Kauppa Oy"), QStringLiteral("Myynti"), QStringLiteral("Torikatu 4"),
                        QStringLiteral("65100 VAASA"), QStringLiteral("06 555 0201"), QStringLiteral("21011 5"),
                        QStringLiteral("Pörssi Ky"), QString(), QStringLiteral("Mäkitie 2"), QStringLiteral("90100 OULU"),
                        QStringLiteral("08 555 0202"), QStringLiteral("21023"),
                        QStringLiteral("Jyväskylän Sähkö"), QStringLiteral("Huolto"), QStringLiteral("Kauppakatu 9"),
                        QStringLiteral("40100 JYVÄSKYLÄ"), QString(), QStringLiteral("2103110")}));
        QStringList tuotteet{QStringLiteral("D100"), QStringLiteral("pkt243000"), QStringLiteral("Ruuvipakkaus 4x40"),
                             QStringLiteral("120"), QStringLiteral("1080,00"), QStringLiteral("9,00")};
        tuotteet << QStringList(6, QString());
        tuotteet << QStringList{QStringLiteral("D200"), QStringLiteral("m  243010"), QStringLiteral("Kaapeli MMJ 5x2,5"),
                                QStringLiteral("45"), QStringLiteral("112,50"), QStringLiteral("2,50")};
        tuotteet << QStringList(6, QString());
        kirjoita("tuote.kt2", rivit(tuotteet));

        QStringList maarittely(21, QString());
        maarittely << QStringLiteral("4") << QString() << QStringLiteral("Nimi") << QStringLiteral("Osoite")
                   << QStringLiteral("Paikka") << QStringLiteral("Puhelin") << QString() << QStringLiteral("30")
                   << QStringLiteral("30") << QStringLiteral("30") << QStringLiteral("15");
        kirjoita("aska$oma.rek", rivit(maarittely));
        QByteArray tiedot(5, '\0');
        // Adds one record of 109 bytes: 4 zero bytes and 30 + 30 + 30 + 15 characters, one byte
        // each in cp850. Short values are padded with spaces and longer ones cut, so an empty
        // phone becomes 15 spaces and the next record still starts in its place.
        const auto tietue = [&](const QStringList &kentat) {
            tiedot += QByteArray(4, '\0');
            const int leveydet[] = {30, 30, 30, 15};
            for (int i = 0; i < 4; ++i)
                platform::text::appendEncoded(tiedot, kentat.at(i).leftJustified(leveydet[i], u' ', true), Codec::Oem);
        };
        tietue({QStringLiteral("Pellaron Puutarha Ay"), QStringLiteral("Ruusutie 1"), QStringLiteral("15100 LAHTI"),
                QStringLiteral("03 555 0301")});
        tietue({QStringLiteral("Kämppä ja Kööri Oy"), QStringLiteral("Järvikatu 8"), QStringLiteral("80100 JOENSUU"),
                QString()});
        kirjoita("aska$rek.rek", tiedot);
        return true;
    });
}

}  // namespace luoyritys
