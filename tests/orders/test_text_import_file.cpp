// The text-import file read on its own: layouts, versions, rows and the bad lines of a damaged file.
#include "orders/text_import_file.h"

#include "platform/text/codepages.h"

#include <gtest/gtest.h>

using namespace Tekstituonti;

namespace {

// Builds a customer block of 13 lines: the name at index 0, the street at 2, the customer number
// at 5. With yTunnus a fourteenth line, index 13, carries the business id, which a file flagged
// "*Y" expects in both of its blocks. An empty nimi still leaves the street, the postal line and
// the "0" filled.
QStringList asiakas(const QString &nimi, const QString &numero = {}, bool yTunnus = false)
{
    QStringList r{nimi, {}, QStringLiteral("Katu 1"), QStringLiteral("00100 Helsinki"), {}, numero, {},
                  QStringLiteral("0"), {}, {}, {}, {}, {}};
    if (yTunnus)
        r << QStringLiteral("1234567-8");
    return r;
}

// A product row of 14 lines that asks for a register lookup: the code at index 0, the quantity at
// 3, an empty name at 2 and the price "0,00" at 5. Tests reach into these indexes directly, so the
// order of the fields must stay.
QStringList haettavaRivi(const QString &koodi, const QString &maara)
{
    return {koodi, {}, {}, maara, {}, QStringLiteral("0,00"), {}, {}, {}, {}, {}, {}, {}, {}};
}

// The same 14 lines as haettavaRivi, but with a name and a price of 12,50, so the row counts as
// complete and is not looked up although it has a code.
QStringList taysiRivi(const QString &nimi, const QString &maara)
{
    return {QStringLiteral("X1"), {}, nimi, maara, QStringLiteral("kpl"), QStringLiteral("12,50"), {}, {}, {}, {},
            QStringLiteral("24"), {}, {}, QStringLiteral("3000")};
}

// One document of a version with header and extra-field lines (1.3 / 1.5 layout).
QStringList asiakirja13(const QString &nimi, const QString &numero = QStringLiteral("501"))
{
    QStringList r{numero, QStringLiteral("5.3.2024"), QStringLiteral("19.3.2024")};
    r << asiakas(nimi) << asiakas({}) << QStringLiteral("Meidän") << QStringLiteral("Teidän") << QString();
    // Six extra-field lines chosen for their different readings: text with blanks around it, a
    // star with blanks around it, blanks alone, and three empty lines.
    r << QStringLiteral("  tieto  ") << QStringLiteral(" * ") << QStringLiteral("   ") << QString() << QString()
      << QString();
    r << haettavaRivi(QStringLiteral("A1"), QStringLiteral("2")) << taysiRivi(QStringLiteral("Ruuvi"), {});
    r << QStringLiteral("*");
    return r;
}

// Both encoders end the last line with a line break too, so a file made here does not stop in the
// middle of a line. Letters outside Windows-1252 belong in utf8().
QByteArray ansi(const QStringList &rivit) { return platform::text::encode(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), platform::text::Codec::Ansi); }
QByteArray utf8(const QStringList &rivit) { return (rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); }

// Keeps the order in which the reader reported the errors, so comparing the result with a list
// checks the order and the count as well as the line numbers.
QStringList riviNumerot(const Tuontitiedosto &t)
{
    QStringList n;
    for (const Virherivi &v : t.virheet)
        n << QString::number(v.rivi);
    return n;
}

// Reads files of two lines and checks which layout they select. Letter case is ignored in the
// version line but not in the flag, where "*y" and "*Y " leave business ids off. 1.6 gives the
// same layout value as 1.4. The kind in the version line must agree with the kind asked for,
// otherwise the file is refused.
TEST(TextImportFile, VersionLinesDecideLayoutAndAreMatchedWhole)
{
    const struct {
        const char *rivi1, *rivi2;
        Laji laji;
        Versio versio;
        bool yTunnukset, hylatty;
    } tapaukset[] = {
        {"VERSIO 1.3", "*", Laji::Lasku, Versio::V13, false, false},
        {"Versio 1.2", "*Y", Laji::Lasku, Versio::V12, true, false},
        {"versio 1.3 ", "*", Laji::Lasku, Versio::Versioton, false, false},  // trailing blank: no version
        {"versio 1.3", "", Laji::Lasku, Versio::Versioton, false, false},    // line 2 not "*": versionless
        {"versio 1.4", "*y", Laji::Lasku, Versio::V14, false, false},
        {"versio 1.4", "*Y ", Laji::Lasku, Versio::V14, false, false},
        {"versio 1.6", "*", Laji::Lasku, Versio::V14, false, false},
        {"tilaus versio 1.1", "*", Laji::Lasku, Versio::Versioton, false, true},
        {"lähete versio 1.2", "*", Laji::Lasku, Versio::Versioton, false, true},
        {"TILAUS VERSIO 1.4", "*", Laji::Tilaus, Versio::V14, false, false},
        {"versio 1.3", "*", Laji::Tilaus, Versio::Versioton, false, true},
        {"lähete versio 1.3", "*", Laji::Lahete, Versio::V13, false, false},
        {"tilaus versio 1.3", "*", Laji::Lahete, Versio::Versioton, false, true},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.rivi1);
        // The table holds UTF-8 literals because of "lähete"; they are turned into QString first
        // and then encoded as Windows-1252 by ansi().
        QStringList rivit{QString::fromUtf8(t.rivi1), QString::fromUtf8(t.rivi2)};
        const Tuontitiedosto f = lueTuontitiedosto(ansi(rivit), t.laji);
        EXPECT_EQ(!f.hylatty.isEmpty(), t.hylatty);
        if (t.hylatty) {
            EXPECT_TRUE(f.hylatty.endsWith(QStringLiteral("En tuo aineistoa.")));
            // A refused file has no layout worth comparing, so the version and flag columns of
            // such a case are not looked at.
            continue;
        }
        EXPECT_EQ(f.versio, t.versio);
        EXPECT_EQ(f.yTunnukset, t.yTunnukset);
        // A versionless file is left out here because its two lines are already customer data, the
        // start of a block that is cut short.
        if (t.versio != Versio::Versioton) {  // version and flag lines only: nothing to import
            EXPECT_TRUE(f.kelpaa());
            EXPECT_TRUE(f.asiakirjat.isEmpty());
        }
    }
    // The refusal needs no second line: the version line alone tells that this is order material.
    EXPECT_TRUE(lueTuontitiedosto(ansi({QStringLiteral("tilaus versio 1.1")}), Laji::Lasku).hylatty.contains(
        QStringLiteral("tilausaineistoa")));
}

// Two documents of 67 lines, the second with "." as its number. It checks that fields land in
// their places and that a document is read from where the one before it ended.
TEST(TextImportFile, Version13DocumentFieldsAndRows)
{
    QStringList rivit{QStringLiteral("versio 1.3"), QStringLiteral("*")};
    rivit << asiakirja13(QStringLiteral("Åke Öberg")) << asiakirja13(QStringLiteral("Toinen"), QStringLiteral("."));
    const Tuontitiedosto f = lueTuontitiedosto(ansi(rivit), Laji::Lasku);
    ASSERT_TRUE(f.kelpaa()) << virheilmoitus(QStringLiteral("x"), f.virheet).toStdString();
    ASSERT_EQ(f.asiakirjat.size(), 2);
    const Asiakirja &a = f.asiakirjat[0];
    // Lines are counted from 1 over the whole file, the version and flag lines included, so the
    // first document starts on 3.
    EXPECT_EQ(a.alkurivi, 3);
    EXPECT_EQ(a.numero, QStringLiteral("501"));
    EXPECT_EQ(a.paivamaara, QStringLiteral("5.3.2024"));
    EXPECT_EQ(a.laskutus.rivit.value(0), QStringLiteral("Åke Öberg"));
    // asiakas({}) still has a street, a postal line and "0", so those lines alone do not make a
    // delivery customer.
    EXPECT_TRUE(a.toimitus.eiAsiakasta());
    EXPECT_FALSE(a.laskutus.numeroAnnettu());
    EXPECT_EQ(a.viitteemme, QStringLiteral("Meidän"));
    EXPECT_EQ(a.viitteenne, QStringLiteral("Teidän"));
    EXPECT_EQ(a.toimitusehto, QString());  // an empty reference line is a value too
    ASSERT_EQ(a.lisatiedot.size(), 6);
    EXPECT_EQ(a.lisatiedot[0], QStringLiteral("tieto"));
    EXPECT_EQ(a.lisatiedot[1], QString());       // " * " empties the field
    EXPECT_EQ(a.lisatiedot[2], std::nullopt);    // blanks leave it
    ASSERT_EQ(a.rivit.size(), 2);
    EXPECT_TRUE(a.rivit[0].haettava());
    EXPECT_FALSE(a.rivit[1].haettava());
    EXPECT_EQ(a.rivit[1].kentat[3], QString());  // empty quantity is read, stored as 0 by the run
    EXPECT_FALSE(f.asiakirjat[1].numero.has_value());  // "." gives no number
}

// An impossible date such as 31.2. is dropped without making the file invalid, and the due date
// beside it is still kept. The 1.2 layout has the three header lines but no extra fields, so the
// document may end right after its references.
TEST(TextImportFile, HeaderDatesOnlyWhenValid)
{
    QStringList rivit{QStringLiteral("versio 1.2"), QStringLiteral("*"), QStringLiteral("."),
                      QStringLiteral("31.2.2024"), QStringLiteral("1.4.2024")};
    rivit << asiakas(QStringLiteral("A")) << asiakas({}) << QString() << QString() << QString();
    const Tuontitiedosto f = lueTuontitiedosto(ansi(rivit), Laji::Lasku);
    ASSERT_TRUE(f.kelpaa());
    ASSERT_EQ(f.asiakirjat.size(), 1);  // the last document may lack its "*"
    EXPECT_FALSE(f.asiakirjat[0].numero.has_value());
    EXPECT_FALSE(f.asiakirjat[0].paivamaara.has_value());
    EXPECT_EQ(f.asiakirjat[0].erapaiva, QStringLiteral("1.4.2024"));
    EXPECT_TRUE(f.asiakirjat[0].rivit.isEmpty());
}

// The name must be truly empty, so a single blank already makes the row a complete one. The price
// is judged by its value: "0,00" and an empty line both count as zero, "3" does not.
TEST(TextImportFile, LookupRowNeedsExactlyEmptyNameAndZeroPrice)
{
    QStringList tyhja = haettavaRivi(QStringLiteral("A1"), QStringLiteral("1"));
    QStringList blanko = tyhja;
    blanko[2] = QStringLiteral(" ");
    QStringList hinta = tyhja;
    hinta[5] = QStringLiteral("3");
    QStringList tyhjaHinta = tyhja;
    tyhjaHinta[5] = QString();
    EXPECT_TRUE(Tuoterivi{tyhja}.haettava());
    EXPECT_FALSE(Tuoterivi{blanko}.haettava());
    EXPECT_FALSE(Tuoterivi{hinta}.haettava());
    EXPECT_TRUE(Tuoterivi{tyhjaHinta}.haettava());
}

// With "*Y" both blocks take 14 lines, so the delivery block starts one line later and the
// references two lines later than without the flag. Reading 13 lines here would shift everything
// after the first block.
TEST(TextImportFile, Version14HasNoHeaderAndBusinessIdsMakeBlocksLonger)
{
    QStringList rivit{QStringLiteral("versio 1.4"), QStringLiteral("*Y")};
    // The document starts straight with the customer, with no number or dates before it.
    // QStringList(6) gives six empty extra-field lines, and no product rows follow.
    rivit << asiakas(QStringLiteral("Nimi"), QStringLiteral("7"), true) << asiakas({}, {}, true)
          << QString() << QString() << QString() << QStringList(6) << QStringLiteral("*");
    const Tuontitiedosto f = lueTuontitiedosto(ansi(rivit), Laji::Lasku);
    ASSERT_TRUE(f.kelpaa());
    ASSERT_EQ(f.asiakirjat.size(), 1);
    EXPECT_EQ(f.asiakirjat[0].laskutus.rivit.value(0), QStringLiteral("Nimi"));
    EXPECT_EQ(f.asiakirjat[0].laskutus.rivit.value(13), QStringLiteral("1234567-8"));
    EXPECT_TRUE(f.asiakirjat[0].toimitus.eiAsiakasta());  // empty but for its business id
}

// 1.5 is the UTF-8 counterpart of 1.3: it yields the same layout value, and the version number
// decides how the bytes are decoded. The first file starts with a byte order mark, which must not
// keep the version line from being recognised; the later one does without it.
TEST(TextImportFile, Utf8VersionsGiveTheSameDocumentsWithLettersOutsideAnsi)
{
    QStringList sisalto = asiakirja13(QStringLiteral("Åke Łukasz"));
    const Tuontitiedosto u = lueTuontitiedosto(
        QByteArray("\xEF\xBB\xBF") + utf8(QStringList{QStringLiteral("versio 1.5"), QStringLiteral("*")} + sisalto),
        Laji::Lasku);
    ASSERT_TRUE(u.kelpaa());
    ASSERT_EQ(u.asiakirjat.size(), 1);
    EXPECT_EQ(u.versio, Versio::V13);
    EXPECT_EQ(u.asiakirjat[0].laskutus.rivit[0], QStringLiteral("Åke Łukasz"));

    // Index 3 is the invoicing name, right after the three header lines. "Ł" does not exist in
    // Windows-1252, so the name is changed to one that both encodings can carry before the two
    // readings are compared.
    sisalto[3] = QStringLiteral("Åke");
    const Tuontitiedosto a = lueTuontitiedosto(ansi(QStringList{QStringLiteral("versio 1.3"), QStringLiteral("*")} + sisalto), Laji::Lasku);
    const Tuontitiedosto b = lueTuontitiedosto(utf8(QStringList{QStringLiteral("versio 1.5"), QStringLiteral("*")} + sisalto), Laji::Lasku);
    ASSERT_TRUE(a.kelpaa() && b.kelpaa());
    EXPECT_EQ(a.asiakirjat[0].laskutus.rivit, b.asiakirjat[0].laskutus.rivit);
    EXPECT_EQ(a.asiakirjat[0].rivit[1].kentat, b.asiakirjat[0].rivit[1].kentat);
}

TEST(TextImportFile, VersionlessLayoutAndLoneLineFeeds)
{
    QStringList rivit{QStringLiteral("versio 1.3"), QString()};  // line 2 not "*": name and second name
    // The first two lines of the block are cut off because the lines already in rivit take their
    // place; together they make 13.
    rivit << asiakas({}).mid(2) << asiakas({}) << QString() << QString() << QString()
          << haettavaRivi(QStringLiteral("A2"), QStringLiteral("1"));
    const QByteArray tavut = ansi(rivit).replace("\r\n", "\n");
    const Tuontitiedosto f = lueTuontitiedosto(tavut, Laji::Lasku);
    ASSERT_TRUE(f.kelpaa()) << virheilmoitus(QStringLiteral("x"), f.virheet).toStdString();
    ASSERT_EQ(f.asiakirjat.size(), 1);
    EXPECT_EQ(f.asiakirjat[0].laskutus.rivit[0], QStringLiteral("versio 1.3"));
    EXPECT_EQ(f.asiakirjat[0].rivit.size(), 1);
}

// Blank lines after the closing "*" must not be taken for the start of another document, which
// would then be reported as cut short.
TEST(TextImportFile, BlankLinesAfterTheLastDocumentEndTheFileQuietly)
{
    QStringList rivit{QStringLiteral("tilaus versio 1.3"), QStringLiteral("*")};
    rivit << asiakirja13(QStringLiteral("A")) << QString() << QStringLiteral("  ") << QString();
    const Tuontitiedosto f = lueTuontitiedosto(ansi(rivit), Laji::Tilaus);
    EXPECT_TRUE(f.kelpaa());
    EXPECT_EQ(f.asiakirjat.size(), 1);
}

// Three separate faults in one document must give three errors in file order, so reading goes on
// after a bad field instead of stopping at the first one.
TEST(TextImportFile, DamagedFileNamesEveryBadLine)
{
    // Third document: an over-long name, a quantity "abc", and a row cut short by the end of the file.
    QStringList rivit{QStringLiteral("versio 1.3"), QStringLiteral("*")};
    rivit << asiakirja13(QStringLiteral("A")) << asiakirja13(QStringLiteral("B"));
    const int kolmas = int(rivit.size()) + 1;
    QStringList c = asiakirja13(QString(300, u'x'));
    c[3 + 13 + 13 + 3 + 6 + 3] = QStringLiteral("abc");
    // Without the closing star the two lines added next are read as the beginning of a third row,
    // of which 12 lines are lacking.
    c.removeLast();  // "*"
    c << QStringLiteral("A1") << QStringLiteral("ryhmä");
    rivit << c;
    const Tuontitiedosto f = lueTuontitiedosto(ansi(rivit), Laji::Lasku);
    EXPECT_FALSE(f.kelpaa());
    const int pituus = kolmas + 3, maara = kolmas + 38 + 3, katkeava = kolmas + int(c.size()) - 2;
    EXPECT_EQ(riviNumerot(f), (QStringList{QString::number(pituus), QString::number(maara),
                                            QString::number(katkeava)}));
    const QString viesti = virheilmoitus(QStringLiteral("/tmp/x.txt"), f.virheet);
    EXPECT_TRUE(viesti.contains(QStringLiteral("/tmp/x.txt")));
    EXPECT_TRUE(viesti.contains(QStringLiteral("\"abc\"")));
    EXPECT_TRUE(viesti.contains(QStringLiteral("tuoterivi katkeaa")));
    EXPECT_TRUE(viesti.endsWith(QStringLiteral("En tuo aineistoa.")));
}

// Bytes that cannot be decoded are reported by line like other errors, in both encodings, and so
// are rows and blocks that the end of the file cuts.
TEST(TextImportFile, BadBytesAndCutBlocks)
{
    QStringList rivit{QStringLiteral("versio 1.5"), QStringLiteral("*")};
    rivit << asiakirja13(QStringLiteral("A"));
    QByteArray tavut = utf8(rivit);
    tavut.replace("Katu 1", "Katu \xC3\x28");  // broken UTF-8 in both address lines (8, 21)
    Tuontitiedosto f = lueTuontitiedosto(tavut, Laji::Lasku);
    EXPECT_EQ(riviNumerot(f), (QStringList{QStringLiteral("8"), QStringLiteral("21")}));

    QByteArray aukko = ansi(QStringList{QStringLiteral("versio 1.3"), QStringLiteral("*")} + asiakirja13(QStringLiteral("A")));
    aukko.replace("Katu 1", "Katu \x81");  // a byte Windows-1252 leaves undefined
    EXPECT_EQ(lueTuontitiedosto(aukko, Laji::Lasku).virheet.size(), 2);

    // A row whose first line is the file's last is no longer dropped without a word.
    QStringList lyhyt{QStringLiteral("versio 1.4"), QStringLiteral("*")};
    lyhyt << asiakas({QStringLiteral("A")}) << asiakas({}) << QString() << QString() << QString()
          << QStringList(6) << QStringLiteral("A1");
    f = lueTuontitiedosto(ansi(lyhyt), Laji::Lasku);
    ASSERT_EQ(f.virheet.size(), 1);
    EXPECT_EQ(f.virheet[0].rivi, int(lyhyt.size()));
    // A customer block cut short names the line it began on.
    f = lueTuontitiedosto(ansi({QStringLiteral("versio 1.4"), QStringLiteral("*"), QStringLiteral("A")}), Laji::Lasku);
    ASSERT_EQ(f.virheet.size(), 1);
    EXPECT_EQ(f.virheet[0].rivi, 3);
    // One line of a 13-line block is present, so 12 are missing.
    EXPECT_TRUE(f.virheet[0].vika.contains(QStringLiteral("puuttuu 12 riviä")));
}

TEST(TextImportFile, CutsAndByteFlipsNeverCrashAndGiveDocumentsOrErrors)
{
    QStringList rivit{QStringLiteral("versio 1.5"), QStringLiteral("*")};
    rivit << asiakirja13(QStringLiteral("Åke")) << asiakirja13(QStringLiteral("Łukasz"));
    const QByteArray hyva = utf8(rivit);
    // Steps through every third byte. The cut copy keeps the first kohta bytes, so the first round
    // reads an empty file; later cuts fall inside lines and may split a two-byte letter.
    for (qsizetype kohta = 0; kohta < hyva.size(); kohta += 3) {
        const Tuontitiedosto katkaistu = lueTuontitiedosto(hyva.left(kohta), Laji::Lasku);
        EXPECT_TRUE(katkaistu.kelpaa() || katkaistu.asiakirjat.size() <= 2);
        QByteArray kaannetty = hyva;
        // XOR with a value other than zero always changes the byte. As 0xA5 has its top bit set,
        // an ASCII character becomes a byte of 0x80 or above, which in UTF-8 cannot stand alone.
        kaannetty[kohta] = char(kaannetty[kohta] ^ 0xA5);
        const Tuontitiedosto f = lueTuontitiedosto(kaannetty, Laji::Lasku);
        EXPECT_LE(f.asiakirjat.size(), 2);
    }
}

}  // namespace
