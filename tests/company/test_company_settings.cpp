// The company's basic settings: the reader of "perus.oma", the reader of "perus2.oma" and the three
// writers with their key orders.
#include "company/company_fixture.h"

#include "company/company_settings.h"
#include "company/product_row_columns.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/codepages.h"
#include "platform/text/read_once.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace LsPerustiedot;
using namespace platform::forms;

namespace {

// Builds the exact bytes expected on disk: each line is encoded in the ANSI code page and closed
// with a carriage return and line feed, the last one too. An empty list gives no bytes.
QByteArray ansi(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += platform::text::encode(line, platform::text::Codec::Ansi) + "\r\n";
    return bytes;
}

// Keeps the order and any duplicates, so comparing the result with a key list checks the sequence
// and the number of rows as well as the names.
QStringList keysOf(const QList<Perusrivi> &rows)
{
    QStringList keys;
    for (const Perusrivi &r : rows)
        keys.append(r.avain);
    return keys;
}

// Points the tests at the two settings files of the fixture's current company. Neither file exists
// when a test starts; a test writes it, or lets the reader under test create it.
class CompanySettings : public CompanyFixture {
protected:
    // The company path already ends in "/", so the name is appended directly. This lower-case
    // spelling matters to the tests that write the same file in capitals.
    QString perus() const { return company + QStringLiteral("perus.oma"); }
    QString perus2() const { return company + QStringLiteral("perus2.oma"); }

    // The 73 lines of the default file of the fixture's company folder.
    QStringList defaultLines() const
    {
        // The 73 lines are 5 for name and address, 12 for the bank (three keys, each numbered 1 to
        // 4) and 56 listed below. Their order counts, because the result is compared byte by byte
        // with the written file.
        QStringList l = {"NIMI = ", "OSOITE = ", "PAIKKA = ", "PUH1 = ", "PUH2 = "};
        for (const char *k : {"PANKKI", "IBAN", "BIC"})
            for (int n = 1; n <= 4; ++n)
                l << QString::fromUtf8(k) + QString::number(n) + QStringLiteral(" = ");
        // Six of these values are full paths inside the company folder. The data root is new for
        // each test, so the list has to be built at run time and cannot be a constant.
        l << "TILISIIRTO = vainIBANjaBIC" << "ALVREK = " << "LY-TUNNUS = " << "KAUPPAREK = "
          << "ASIAKKAAT = " + company + "asiakas.wak" << "TUOTTEET = " + company + "tuote.wtk"
          << "LOMAKESOVITUS = " + company + "lasku.lom" << "KUITTISOVITUS = " + company + "kuitti.lom"
          << "TILAUSSOVITUS = " + company + "tilaus.lom" << "LÄHETESOVITUS = " + company + "lahete.lom"
          << "TULOSTEITAKPL = 1" << "KUITTEJAKPL = 1" << "KOPIOIDENLKMMERKISSÄ = 1" << "YLÄOSANTEKSTI1 = "
          << "YLÄOSANTEKSTI2 = " << "LASKUTEKSTI = LASKU" << "HYVITYSLASKUTEKSTI = HYVITYSLASKU"
          << "KUITTITEKSTI = KUITTI" << "ALVTEKSTI = ALV"
          << "VÄLISUMMATEKSTI = Tuoterivit yht." << "ALENNUSTEKSTI = Alennus" << "ALENNETTUTEKSTI = Alennettu hinta"
          << "PYÖRISTYSTEKSTI = Pyöristys" << "LOPPUSUMMATEKSTI = Loppusumma" << "LOPPUPANKKISIIRROT = kyllä"
          << "LASKUNNUMEROPOIKKEUKSET = kyllä" << "VIITENUMEROKÄYTÖSSÄ = kyllä" << "VIITENUMERONMUODOSTUS = BA"
          << "VIITEMUOTO = FI" << "HUOMAUTUSAIKA = 14 vrk" << "VIIVEKORKO = 10%" << "HINNOITTELUTAPA = netto"
          << "OLETUSYKSIKKÖKOODI = kpl" << "OLETUSALVKOODI = 25,5" << "PENNINPYÖRISTYS = e" << "KUITINPYÖRISTYS = 5"
          << "KANTA1 = 25,5" << "KANTA2 = 13,5" << "KANTA3 = 10" << "KANTA4 = " << "KANTA5 = " << "KANTA6 = "
          << "KANTA7 = " << "OLETUSTILI1 = 3000" << "OLETUSTILI2 = 3001" << "OLETUSTILI3 = 3004"
          << "OLETUSTILI4 = " << "OLETUSTILI5 = " << "OLETUSTILI6 = " << "OLETUSTILI7 = " << "OLETUSTILI0 = 3005"
          << "OLETUSTILIVEROTON = 3006" << "VIITTEEMMEJÄÄ = ei" << "TOIMITUSJÄÄ = ei" << "LASKULOKEROSTA = 7"
          << "KOPIOTLOKEROSTA = 7";
        return l;
    }
};

TEST_F(CompanySettings, MissingFileAnsweredYesGetsTheDefaultFile)
{
    // The answer must wait in the queue before the read, because the read itself opens the
    // question. The same call then writes the default file and takes its value, "LASKU", from
    // there.
    testhook::queueMsgBoxAnswer(vbYes);
    EXPECT_EQ(Perustieto(QStringLiteral("LASKUTEKSTI")), QStringLiteral("LASKU"));

    const testhook::Shown box = testhook::lastShown();
    EXPECT_EQ(box.text, QStringLiteral("Laskuttajan perustiedot puuttuvat. Asetetaanko tilalle Malliyrityksen "
                                       "oletusperustiedot?"));
    EXPECT_EQ(box.title, QStringLiteral("Verkkovirhe tai muu häiriö"));
    // With two buttons the second default is No, so accepting the box without choosing does not
    // fill in the defaults.
    EXPECT_EQ(box.style, vbYesNo + vbDefaultButton2);

    const QStringList expected = defaultLines();
    ASSERT_EQ(expected.size(), 73);
    // The raw bytes are compared, not lines read back, so a change in encoding, line ends or key
    // order shows up here.
    const QByteArray bytes = readBytes(perus());
    EXPECT_EQ(bytes, ansi(expected));
    // Ä is the single byte C4 in the ANSI code page; in UTF-8 it would take the two bytes C3 84
    // and this search would fail.
    EXPECT_TRUE(bytes.contains("L\xc4HETESOVITUS = ")) << "keys are written in the ANSI code page";

    // The file exists now: no second question, and keys with empty values read as empty text.
    testhook::clearShown();
    EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QString());
    // TILI has no line in the default file at all; a missing key reads the same as NIMI, whose
    // line is there without a value.
    EXPECT_EQ(Perustieto(QStringLiteral("TILI")), QString());
    EXPECT_EQ(Perustieto(QStringLiteral("PENNINPYÖRISTYS")), QStringLiteral("e"));
    EXPECT_TRUE(testhook::shown().isEmpty());
}

TEST_F(CompanySettings, MissingFileAnsweredNoGetsAnEmptyFileAndTheMessage)
{
    // Two boxes open during the one read: the question, answered No, and then the message that the
    // settings were left empty. Answers are queued in the order the boxes come.
    testhook::queueMsgBoxAnswer(vbNo);
    testhook::queueMsgBoxAnswer(vbOK);
    EXPECT_EQ(Perustieto(QStringLiteral("LASKUTEKSTI")), QString());

    EXPECT_TRUE(QFileInfo(perus()).isFile());
    // The file is left with no bytes in it, but it exists, and that is what keeps the later reads
    // from asking again.
    EXPECT_EQ(QFileInfo(perus()).size(), 0);
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Jätettiin perustiedot tyhjiksi.\n"
                             "Ohjelma antaa nyt muutaman pulmailmoituksen puuttuvien kortistomääritysten vuoksi.\n"
                             "Käy syöttämässä yrityksen perustiedot uudelleen valitsemalla Määritä|Perustiedot,\n"
                             "niin pulmailmoituksia ei jatkossa enää tule."));

    // Every later read gives empty text without asking again.
    testhook::clearShown();
    EXPECT_EQ(Perustieto(QStringLiteral("TULOSTEITAKPL")), QString());
    // The copy count of orders falls back to "1" even when the file is empty, while TULOSTEITAKPL
    // just above has no such fallback and stays empty.
    EXPECT_EQ(Perustieto(QStringLiteral("TILAUKSIAKPL")), QStringLiteral("1"));
    EXPECT_TRUE(testhook::shown().isEmpty());
}

TEST_F(CompanySettings, ReaderMatchesKeysExactlyAndSkipsEmptyValues)
{
    // Written as raw bytes so that line ends can be mixed and near misses placed beside real keys.
    // For NIMI there are three: a lower-case key, a line without a value and a longer key that
    // starts the same. None of them may answer, so NIMI reads as empty.
    writeBytes(perus(), "nimi = pieni\r\n"
                        "NIMI = \r\n"
                        "NIMIYRLU = Oy Testi\r\n"
                        "HUOMAUTUSAIKA = \r\n"
                        "HUOMAUTUSAIKA = 7 vrk\r\n"
                        "HUOMAUTUSAIKA = 21 vrk\r\n"
                        "VIIVEKORKO = 8%  \r\n"
                        "ALVREK =  Alv-rek. = kyll\xe4\r\n"
                        "OSOITE=Katu 1\r\n"
                        "OSOITE Katu 2\r\n"
                        "PAIKKA = 00100 Helsinki\nPUH1 = 123\r\n"
                        "PUH2 = 555\rPANKKI1 = FI12\r\n"
                        "Y\xc4OSANTEKSTI1 = v\xe4\xe4r\xe4\r\n"
                        "YL\xc4OSANTEKSTI1 = \xc4\xe4kk\xf6set\r\n"
                        "TULOSTEITAKPL = 0\r\n"
                        "VIITEMUOTO = RF");  // no line end after the last line
    struct Case {
        const char *key;
        const char *value;
    };
    // Each key is looked up in the one file above. HUOMAUTUSAIKA shows the order of choice: the
    // empty line is passed over, "7 vrk" is taken and "21 vrk" is not reached. "NIMI " with a
    // trailing space finds nothing, since the key must match to the character.
    const Case cases[] = {
        {"NIMI", ""},                                   // lower-case line only, empty upper-case line
        {"nimi", "pieni"},
        {"NIMIYRLU", "Oy Testi"},
        {"HUOMAUTUSAIKA", "7 vrk"},                     // the first non-empty value of the key
        {"VIIVEKORKO", "8%  "},                         // not trimmed
        {"ALVREK", " Alv-rek. = kyllä"},                // a value may hold " = "
        {"OSOITE", ""},                                 // no " = " after the key
        {"PAIKKA", "00100 Helsinki\nPUH1 = 123"},       // a line feed alone does not end a line
        {"PUH1", ""},
        {"PUH2", "555"},                                // a carriage return alone does
        {"PANKKI1", "FI12"},
        {"YLÄOSANTEKSTI1", "Ääkköset"},
        {"TULOSTEITAKPL", "0"},
        {"VIITEMUOTO", "RF"},
        {"TILI", ""},
        {"NIMI ", ""},
    };
    for (const Case &c : cases) {
        // Names the key in a failure message, as all the cases share the same check.
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Perustieto(QString::fromUtf8(c.key)), QString::fromUtf8(c.value));
    }
    // No question may appear even for keys that are missing, because the file itself exists.
    EXPECT_TRUE(testhook::shown().isEmpty());
}

TEST_F(CompanySettings, CopyCountsOfOrdersAndDeliveryNotesReadAsOneWhenNotANumber)
{
    struct Case {
        const char *line;  // nullptr: the key is not in the file
        const char *expected;
    };
    // Each text is what follows the key and one space. What decides is the number at the start:
    // "0", "0,0", "ei" and an empty value count as zero and become "1". "3 kpl" starts with 3 and
    // comes back whole, unit included.
    const Case cases[] = {{nullptr, "1"}, {"= 0", "1"}, {"= ", "1"}, {"= ei", "1"}, {"= 2", "2"},
                          {"= 0,0", "1"}, {"= 3 kpl", "3 kpl"}};
    for (const char *key : {"TILAUKSIAKPL", "LÄHETTEITÄKPL"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(key) + " " + (c.line ? c.line : "(puuttuu)"));
            // The file is rewritten between reads: every read sees the file as it is now.
            QStringList lines = {QStringLiteral("NIMI = Oy")};
            // For the case "= 2" this gives the line "TILAUKSIAKPL = 2". With nullptr the file
            // holds just the NIMI line, so the key is truly absent and not merely empty.
            if (c.line)
                lines << QString::fromUtf8(key) + u' ' + QString::fromUtf8(c.line);
            writeBytes(perus(), ansi(lines));
            EXPECT_EQ(Perustieto(QString::fromUtf8(key)), QString::fromUtf8(c.expected));
        }
    }
}

TEST_F(CompanySettings, EveryReadSeesTheFileAsItIsNow)
{
    // No read-once scope is open in this test, so nothing may be kept between the two reads.
    writeBytes(perus(), "NIMI = Vanha Oy\r\n");
    EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Vanha Oy"));
    writeBytes(perus(), "NIMI = Uusi Oy\r\n");
    EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Uusi Oy"));
}

TEST_F(CompanySettings, InAReadOnceScopeAValueIsLookedUpOnceAndAWriteOfTheLayerRenewsIt)
{
    writeBytes(perus(), "NIMI = Vanha Oy\r\n");
    {
        // Values looked up while this object lives are kept. The inner braces end its life before
        // the last check, which needs a fresh read.
        platform::text::ReadOnceScope kerran;
        EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Vanha Oy"));
        // The second file does not exist yet. Its empty answer is kept like any other value, so
        // the file that appears a few lines later stays unseen.
        EXPECT_EQ(Perustieto2(QStringLiteral("txtValtio")), QString());
        // Changed behind the layer's back: unseen until the scope ends.
        writeBytes(perus(), "NIMI = Ulkoa Oy\r\n");
        // The name is in capitals although the reader is asked for the lower-case file; the later
        // write uses the same spelling, so both tell whether the kept value is tied to the file
        // and not to how its name is written.
        writeBytes(company + QStringLiteral("PERUS2.OMA"), "txtValtio = Ruotsi\r\n");
        EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Vanha Oy"));
        EXPECT_EQ(Perustieto2(QStringLiteral("txtValtio")), QString());
        // Written through the layer: seen at once, the second file in its other spelling too.
        kirjoitaPerustiedot(perus(), {{QStringLiteral("NIMI"), QStringLiteral("Uusi Oy")}});
        // This write goes through the text layer, unlike writeBytes above, so it must drop what
        // was kept for the file. If the drop compared names exactly, the old empty value would
        // still be returned.
        platform::text::writeText(company + QStringLiteral("PERUS2.OMA"), QStringLiteral("txtValtio = Norja\r\n"));
        EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Uusi Oy"));
        EXPECT_EQ(Perustieto2(QStringLiteral("txtValtio")), QStringLiteral("Norja"));
    }
    // The scope is closed, so even a change made outside the layer is seen by the next read.
    writeBytes(perus(), "NIMI = Ulkoa Oy\r\n");
    EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Ulkoa Oy"));
}

TEST_F(CompanySettings, InAReadOnceScopeEachCompanyAndFileKeepsItsOwnValues)
{
    // The second company gets no second settings file, so its value there must be empty and must
    // not be borrowed from the first company.
    const QString toinen = root + QStringLiteral("/Toinen/");
    ASSERT_TRUE(QDir().mkpath(toinen));
    writeBytes(perus(), "NIMI = Eka Oy\r\nTILAUKSIAKPL = 0\r\n");
    writeBytes(perus2(), "NIMI = Eka kakkonen\r\n");
    writeBytes(toinen + QStringLiteral("perus.oma"), "NIMI = Toka Oy\r\nTILAUKSIAKPL = 3\r\n");
    // The first company comes round again after the second, which shows that its values survive
    // the switch. Both files hold the key NIMI with different values, so keeping values by key
    // alone would mix them up. The stored order count "0" is expected as "1".
    const struct {
        QString kansio;
        const char *nimi, *nimi2, *tilauksia;
    } cases[] = {
        {company, "Eka Oy", "Eka kakkonen", "1"},
        {toinen, "Toka Oy", "", "3"},
        {company, "Eka Oy", "Eka kakkonen", "1"},
    };
    platform::text::ReadOnceScope kerran;
    for (const auto &c : cases) {
        // Changing this global is all it takes to switch company, and it happens while the scope
        // stays open. The fixture resets it at tear-down.
        QmvAloitus::gTyoHakemisto = c.kansio;
        // The first round looks the values up in the file, the second asks again for what is then
        // kept; both must agree, including the count that was turned from "0" into "1".
        for (int kerta = 0; kerta < 2; ++kerta) {
            EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QString::fromUtf8(c.nimi)) << qPrintable(c.kansio);
            EXPECT_EQ(Perustieto2(QStringLiteral("NIMI")), QString::fromUtf8(c.nimi2)) << qPrintable(c.kansio);
            EXPECT_EQ(Perustieto(QStringLiteral("TILAUKSIAKPL")), QString::fromUtf8(c.tilauksia)) << qPrintable(c.kansio);
        }
    }
}

TEST_F(CompanySettings, AFileInAnotherSpellingIsUsed)
{
    // The reader has to find the file by a name that differs in case. If it took the file for
    // missing, it would ask its question and offer the defaults.
    writeBytes(company + QStringLiteral("PERUS.OMA"), "NIMI = Isot kirjaimet Oy\r\n");
    EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Isot kirjaimet Oy"));
    // The existing file is used as it is and no second one appears beside it. The check relies on
    // a file system that tells upper and lower case apart.
    EXPECT_FALSE(QFileInfo::exists(perus()));
}

TEST_F(CompanySettings, ReadFailureIsReportedAndGivesEmptyText)
{
    // A folder where the file should be: it is no file, so the default file is offered; its
    // writing fails and so does the read.
    ASSERT_TRUE(QDir().mkpath(perus()));
    testhook::queueMsgBoxAnswer(vbYes);
    // One expected report for each failure, announced before the call: first the writing of the
    // default file, then the reading.
    expectReport();
    expectReport();
    EXPECT_EQ(Perustieto(QStringLiteral("LASKUTEKSTI")), QString());

    const QString log = logText();
    // The log names the routine and its line, so the two failures can be told apart: 5001 belongs
    // to the writer of the defaults and 5004 to the reader.
    EXPECT_TRUE(log.contains(QStringLiteral("Kutsurivi      5001\r\nModuulista   LsPerustiedot\r\n"
                                            "Rutiinista     LuoOletusPerustiedot")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Kutsurivi      5004\r\nModuulista   LsPerustiedot\r\n"
                                            "Rutiinista     Perustieto")))
        << log.toStdString();
}

TEST_F(CompanySettings, SecondFileStopsAtTheFirstMatchingLine)
{
    // A missing file gives empty text and writes nothing.
    EXPECT_EQ(Perustieto2(QStringLiteral("chkSailytaViitteenEtunollat")), QString());
    // Here the two readers differ: a missing first file leads to a question and a new file, a
    // missing second file to neither.
    EXPECT_FALSE(QFileInfo::exists(perus2()));
    EXPECT_TRUE(testhook::shown().isEmpty());

    writeBytes(perus2(), "chkSailytaViitteenEtunollat = \r\n"
                         "chkSailytaViitteenEtunollat = 1\r\n"
                         "optAiheNroSaaja = True\r\n"
                         "txtValtio = Suomi  \r\n");
    // The first line with the key ends the search even though its value is empty, so the "1" on
    // the next line is not reached. The reader of the first file would have passed over the empty
    // line and returned it.
    EXPECT_EQ(Perustieto2(QStringLiteral("chkSailytaViitteenEtunollat")), QString());
    EXPECT_EQ(Perustieto2(QStringLiteral("optAiheNroSaaja")), QStringLiteral("True"));
    // Keys are matched with their case here too, and the next check shows that trailing spaces of
    // a value are kept.
    EXPECT_EQ(Perustieto2(QStringLiteral("optaihenrosaaja")), QString());
    EXPECT_EQ(Perustieto2(QStringLiteral("txtValtio")), QStringLiteral("Suomi  "));
    EXPECT_EQ(Perustieto2(QStringLiteral("txtMaakoodi")), QString());
}

TEST_F(CompanySettings, CompanyCreatorWritesItsOwnKeyOrder)
{
    // Six keys are typed in; the rest must come from the defaults. The space after "Uusi Oy" is
    // there to show that this writer does not trim.
    QHash<QString, QString> typed = {{"NIMI", "Uusi Oy "},         {"OSOITE", "Katu 1"},
                                     {"LY-TUNNUS", "1234567-8"},    {"IBAN1", "FI21 1234 5600 0007 85"},
                                     {"YLÄOSANTEKSTI1", "Uusi Oy"}, {"RAHAYKSIKKÖ", "EURO"}};
    const QList<Perusrivi> euro = uudenYrityksenPerustiedot(company, typed);

    // Compared with the 73 lines of the default file, five keys are absent (KUITINPYÖRISTYS,
    // VIITTEEMMEJÄÄ, TOIMITUSJÄÄ and the two tray keys) and RAHAYKSIKKÖ is added: 73 - 5 + 1 = 69.
    // TILISIIRTO moves from after the bank lines to the end.
    QStringList keys = {"NIMI", "OSOITE", "PAIKKA", "PUH1", "PUH2"};
    for (const char *k : {"PANKKI", "IBAN", "BIC"})
        for (int n = 1; n <= 4; ++n)
            keys << QString::fromUtf8(k) + QString::number(n);
    keys << "ALVREK" << "LY-TUNNUS" << "KAUPPAREK" << "RAHAYKSIKKÖ" << "ASIAKKAAT" << "TUOTTEET" << "LOMAKESOVITUS"
         << "KUITTISOVITUS" << "TILAUSSOVITUS" << "LÄHETESOVITUS" << "TULOSTEITAKPL" << "KUITTEJAKPL"
         << "KOPIOIDENLKMMERKISSÄ" << "YLÄOSANTEKSTI1" << "YLÄOSANTEKSTI2" << "LASKUTEKSTI" << "HYVITYSLASKUTEKSTI"
         << "KUITTITEKSTI"
         << "ALVTEKSTI" << "VÄLISUMMATEKSTI" << "ALENNUSTEKSTI" << "ALENNETTUTEKSTI" << "PYÖRISTYSTEKSTI"
         << "LOPPUSUMMATEKSTI" << "LOPPUPANKKISIIRROT" << "LASKUNNUMEROPOIKKEUKSET" << "VIITENUMEROKÄYTÖSSÄ"
         << "VIITENUMERONMUODOSTUS" << "VIITEMUOTO" << "HUOMAUTUSAIKA" << "VIIVEKORKO" << "HINNOITTELUTAPA"
         << "OLETUSYKSIKKÖKOODI" << "OLETUSALVKOODI" << "PENNINPYÖRISTYS";
    for (int n = 1; n <= 7; ++n)
        keys << QStringLiteral("KANTA") + QString::number(n);
    for (int n = 1; n <= 7; ++n)
        keys << QStringLiteral("OLETUSTILI") + QString::number(n);
    keys << "OLETUSTILI0" << "OLETUSTILIVEROTON" << "TILISIIRTO";
    // Guards the expected list itself and stops the test here, so that a slip in it is not
    // mistaken for a fault of the writer.
    ASSERT_EQ(keys.size(), 69);
    EXPECT_EQ(keysOf(euro), keys);

    // Typed values untrimmed, defaults from the default file, the currency's rounding.
    QHash<QString, QString> values;
    // The hash is for looking values up by key and loses the order, which was already checked
    // above.
    for (const Perusrivi &r : euro)
        values.insert(r.avain, r.arvo);
    EXPECT_EQ(values["NIMI"], QStringLiteral("Uusi Oy "));
    EXPECT_EQ(values["IBAN1"], QStringLiteral("FI21 1234 5600 0007 85"));
    EXPECT_EQ(values["PAIKKA"], QString());
    EXPECT_EQ(values["TUOTTEET"], company + QStringLiteral("tuote.wtk"));
    // The currency typed in is "EURO", and it gives the rounding "e". The loop at the end covers
    // the other branch.
    EXPECT_EQ(values["PENNINPYÖRISTYS"], QStringLiteral("e"));
    // The rates in force today, with the accounts of the old defaults.
    EXPECT_EQ(values["OLETUSALVKOODI"], QStringLiteral("25,5"));
    EXPECT_EQ(values["KANTA1"], QStringLiteral("25,5"));
    EXPECT_EQ(values["KANTA2"], QStringLiteral("13,5"));
    EXPECT_EQ(values["KANTA3"], QStringLiteral("10"));
    EXPECT_EQ(values["OLETUSTILI1"], QStringLiteral("3000"));
    EXPECT_EQ(values["OLETUSTILI2"], QStringLiteral("3001"));
    EXPECT_EQ(values["OLETUSTILI3"], QStringLiteral("3004"));
    EXPECT_EQ(values["TILISIIRTO"], QStringLiteral("vainIBANjaBIC"));

    // Any currency tried here other than "EURO" gives the rounding "10", an empty one included.
    // The currency itself is passed on as typed.
    for (const char *currency : {"mk", ""}) {
        typed["RAHAYKSIKKÖ"] = QString::fromUtf8(currency);
        const QList<Perusrivi> other = uudenYrityksenPerustiedot(company, typed);
        // The position in the expected list serves as the row number, which works because the rows
        // were shown to follow that list exactly.
        EXPECT_EQ(other.at(keys.indexOf("PENNINPYÖRISTYS")).arvo, QStringLiteral("10")) << currency;
        EXPECT_EQ(other.at(keys.indexOf("RAHAYKSIKKÖ")).arvo, QString::fromUtf8(currency));
    }
}

TEST_F(CompanySettings, SettingsDialogWritesTheKeysInTableOrder)
{
    // This order is separate from the company creator's: for example VIITENUMERONMUODOSTUS stands
    // before VIITENUMEROKÄYTÖSSÄ here and after it there. Nimilyh is in mixed case, and as the
    // reader matches case, the spelling is part of the key.
    QStringList keys = {"NIMI", "NIMIYRLU", "OSOITE", "PAIKKA", "PUH1", "PUH2"};
    for (const char *k : {"PANKKI", "IBAN", "BIC", "Nimilyh"})
        for (int n = 1; n <= 4; ++n)
            keys << QString::fromUtf8(k) + QString::number(n);
    keys << "NIMILYHENNEKÄYTÖSSÄ" << "ALVREK" << "LY-TUNNUS" << "KAUPPAREK" << "RAHAYKSIKKÖ" << "ASIAKKAAT"
         << "TUOTTEET" << "LOMAKESOVITUS" << "KUITTISOVITUS" << "TILAUSSOVITUS" << "LÄHETESOVITUS"
         << "TULOSTEITAKPL" << "KUITTEJAKPL" << "TILAUKSIAKPL" << "LÄHETTEITÄKPL" << "KOPIOIDENLKMMERKISSÄ"
         << "YLÄOSANTEKSTI1" << "YLÄOSANTEKSTI2" << "LASKUTEKSTI" << "HYVITYSLASKUTEKSTI" << "KUITTITEKSTI"
         << "ALVTEKSTI" << "VÄLISUMMATEKSTI" << "ALENNUSTEKSTI" << "ALENNETTUTEKSTI" << "PYÖRISTYSTEKSTI"
         << "LOPPUSUMMATEKSTI" << "LOPPUPANKKISIIRROT" << "LASKUNNUMEROPOIKKEUKSET" << "VIITENUMERONMUODOSTUS"
         << "VIITENUMEROKÄYTÖSSÄ" << "HUOMAUTUSAIKA" << "VIIVEKORKO" << "HINNOITTELUTAPA" << "VIITEMUOTO"
         << "OLETUSYKSIKKÖKOODI" << "OLETUSALVKOODI" << "PENNINPYÖRISTYS" << "KUITINPYÖRISTYS" << "VIITTEEMMEJÄÄ"
         << "TOIMITUSJÄÄ" << "TILISIIRTO" << "LASKULOKEROSTA" << "KOPIOTLOKEROSTA";
    ASSERT_EQ(keys.size(), 66);
    EXPECT_EQ(perustietodialoginAvaimet(), keys);

    // Written and read back through the reader: the values as given, missing ones empty.
    const QList<Perusrivi> rows =
        perustietodialoginPerustiedot({{"NIMI", "Oy Ab"}, {"HYVITYSLASKUTEKSTI", "HYVITYSLASKU"}, {"KANTA1", "24"}});
    // KANTA1 was passed in but is not among the dialog's keys, so it gets no row and its 24 is
    // dropped. That is why it reads back as empty below.
    EXPECT_EQ(keysOf(rows), keys);
    kirjoitaPerustiedot(perus(), rows);
    EXPECT_EQ(Perustieto(QStringLiteral("NIMI")), QStringLiteral("Oy Ab"));
    EXPECT_EQ(Perustieto(QStringLiteral("HYVITYSLASKUTEKSTI")), QStringLiteral("HYVITYSLASKU"));
    EXPECT_EQ(Perustieto(QStringLiteral("KANTA1")), QString());
    // Keys without a given value still get their line, so the count stays at 66 though two of the
    // given values were used.
    EXPECT_EQ(platform::text::readLines(perus()).size(), 66);
    EXPECT_TRUE(testhook::shown().isEmpty());
}

TEST_F(CompanySettings, ScreenColumnListsKeptWhileReadOnceFollowWritesAndReportEveryFailedRead)
{
    // This file belongs to the screen's columns. The reader takes a list of keys and returns one
    // number for each, in the order asked.
    const QString ruutu = company + QStringLiteral("saratruu.oma");
    const QStringList avaimet = {QStringLiteral("LEVEYS0"), QStringLiteral("NÄKYY0")};
    {
        AsetustenLukuvalimuisti lukukerta;
        LuoOletusRuutuSaratiedot({100});
        // The writer was given one width, 100, which is read under LEVEYS0. NÄKYY0 reads as 0. The
        // repeated call must give the same list from what was kept.
        EXPECT_EQ(RuutuSaratiedotAvaimille(avaimet), (QList<double>{100, 0}));
        EXPECT_EQ(RuutuSaratiedotAvaimille(avaimet), (QList<double>{100, 0}));
        // The writer forgets what was kept: the next layout reads the new file.
        LuoOletusRuutuSaratiedot({250});
        EXPECT_EQ(RuutuSaratiedotAvaimille(avaimet), (QList<double>{250, 0}));
    }
    // Written past the layer after the scope has closed, so both new numbers must be seen, the
    // negative one with its sign.
    writeBytes(ruutu, ansi({QStringLiteral("LEVEYS0 = 300"), QStringLiteral("NÄKYY0 = -1")}));
    EXPECT_EQ(RuutuSaratiedotAvaimille(avaimet), (QList<double>{300, -1}));

    // A file that cannot be read is reported at every key of every layout, nothing kept.
    ASSERT_TRUE(QFile::remove(ruutu));
    ASSERT_TRUE(QDir().mkpath(ruutu));
    AsetustenLukuvalimuisti lukukerta;
    // Two layouts of two keys each give 2 x 2 = 4 reports.
    for (int i = 0; i < 4; ++i)
        expectReport();
    EXPECT_EQ(RuutuSaratiedotAvaimille(avaimet), (QList<double>{0, 0}));
    EXPECT_EQ(RuutuSaratiedotAvaimille(avaimet), (QList<double>{0, 0}));
    // Were a failed read kept like a good one, the second layout would add no reports and the
    // count would be 2.
    EXPECT_EQ(logText().count(QStringLiteral("Rutiinista     RuutuSaratieto")), 4) << logText().toStdString();
}

}  // namespace
