// The multi-company booking's file work without windows: the lines, the grouping by service id, the
// cut into pieces, the account of a piece, the company of an account and the summary.
#include "company/company_fixture.h"

#include "bank_files/ktl_multi_company.h"
#include "bank_files/ktl_records.h"
#include "foundation/bank_accounts.h"
#include "foundation/globals.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QStringEncoder>

using namespace RsKTL;

namespace {

// A batch header of the service id, and a payment record of the account.
QString otsikko(const QString &tunnus)
{
    // The id overwrites nine characters from index 13, so a nine-character id keeps the header at
    // its full length; a shorter or longer one would shift the fields after it.
    return ktlEratietue(QDate(2024, 3, 5)).replace(13, 9, tunnus);
}

// Fields other than the account, the archive id and the sum are fixed, so two calls with the same
// arguments give equal lines. The tests rely on this when they look for a payment by building it
// again.
QString maksu(const QString &tili, const QString &arkisto, qint64 sentit = 1000)
{
    KTLtietue t;
    t.tilinumero = tili;
    t.kirjauspaiva = QDate(2024, 3, 5);
    t.maksupaiva = QDate(2024, 3, 4);
    t.arkistointitunnus = arkisto;
    t.viitenumero = QStringLiteral("13");
    t.nimi = QStringLiteral("MAKSAJA");
    t.sentit = sentit;
    return ktlTietue(t);
}

const QString kA = QStringLiteral("11111111111111"), kB = QStringLiteral("22222222222222");

class MultiCompanyFile : public CompanyFixture {
protected:
    // A company folder of the data root with the perus.oma lines and, when asked, an invoicing database.
    void yritys(const QString &kansio, const QStringList &perus, bool tietokanta = true)
    {
        const QString polku = root + u'/' + kansio + u'/';
        // An ASSERT in a helper returns from the helper only, so the calling test runs on after a
        // failure here.
        ASSERT_TRUE(QDir().mkpath(polku));
        platform::text::writeLines(polku + QStringLiteral("perus.oma"), perus);
        // The database is an empty file: the lookup tests compare its path and never open it.
        if (tietokanta)
            platform::text::writeText(polku + QStringLiteral("kausi.qas"), QString());
    }
};

TEST(MultiCompanyLines, TheMarkIsRemovedFromEveryLineAndRealUtf16IsRead)
{
    // The literals are split after the mark because a hex escape takes in every hex digit that
    // follows; unsplit, "0abc" and "3def" would become part of the escape. The text here is
    // single-byte although the UTF-16 mark stands before two of its lines.
    const QByteArray merkitty = "\xFF\xFE" "0abc\r\n\xFF\xFE" "3def\r\n9\r\n";
    EXPECT_EQ(ktlRivit(merkitty), QStringList({"0abc", "3def", "9"}));
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    // The encoder writes no byte order mark by default, so the mark is put in front by hand.
    const QByteArray teksti = QByteArray("\xFF\xFE") + QByteArray(utf16.encode(QStringLiteral("0äö\r\n9\r\n")));
    EXPECT_EQ(ktlRivit(teksti), QStringList({"0äö", "9"}));
}

TEST(MultiCompanyLines, GroupingKeepsEachServiceIdsBatchesTogetherWithOneClosingLine)
{
    // a1 and a2 are equal strings, so the grouped result can't show which of the two headers was
    // kept, just that one was.
    const QString a1 = otsikko("AAAAAAAAA"), b = otsikko("BBBBBBBBB"), a2 = otsikko("AAAAAAAAA");
    const QString loppu = ktlSummatietue(5, 5000);
    const QStringList rivit{a1,   maksu(kA, "1"), ktlSummatietue(1, 1000), b, maksu(kB, "2"), maksu(kB, "3"),
                            ktlSummatietue(2, 2000), a2, maksu(kA, "4"), maksu(kA, "5"), loppu};
    const QStringList ryhmat = jarjesteleRivit(rivit);
    // A's payments 1, 4 and 5 come together at the place of A's first batch, and B follows. Both
    // groups end with the file's last summary line, not with the sums of their own batches: B
    // closes with 5 and 5000 although it holds two payments.
    EXPECT_EQ(ryhmat, QStringList({a1, maksu(kA, "1"), maksu(kA, "4"), maksu(kA, "5"), loppu, b, maksu(kB, "2"),
                                   maksu(kB, "3"), loppu}));
    const KTLpaloina ryhmitellen = paloittele(ryhmat);
    ASSERT_EQ(ryhmitellen.palat.size(), 2);
    EXPECT_EQ(palanTili(ryhmitellen.palat[0]), kA);
    EXPECT_EQ(palanTili(ryhmitellen.palat[1]), kB);

    // Kept in the file's order: three pieces, A twice, and every payment in exactly one piece.
    const KTLpaloina jarjestyksessa = paloittele(rivit);
    ASSERT_EQ(jarjestyksessa.palat.size(), 3);
    QStringList tilit;
    int maksut = 0;
    for (const KTLpala &p : jarjestyksessa.palat) {
        tilit << palanTili(p);
        // The pieces hold 1, 2 and 2 payments, so a payment lost or put in two pieces would move
        // the total away from 5.
        maksut += maksujenSumma(p.rivit).kpl;
    }
    EXPECT_EQ(tilit, QStringList({kA, kB, kA}));
    EXPECT_EQ(maksut, 5);
}

TEST(MultiCompanyLines, A_batchWithoutItsClosingLineTakesNoOtherBatchIntoItsGroup)
{
    // Batch A has no summary line and runs straight into B's header. Each payment must still come
    // out exactly once, so the header has to end the batch before it.
    const QStringList rivit{otsikko("AAAAAAAAA"), maksu(kA, "1"), otsikko("BBBBBBBBB"), maksu(kB, "2"),
                            ktlSummatietue(2, 2000)};
    const QStringList ryhmat = jarjesteleRivit(rivit);
    EXPECT_EQ(ryhmat.count(maksu(kB, "2")), 1);
    EXPECT_EQ(ryhmat.count(maksu(kA, "1")), 1);
}

TEST(MultiCompanyLines, LinesBeforeTheFirstHeaderAndOtherAccountsAreCountedWithTheirSums)
{
    // The 250 cents stand before any header and belong to no piece; the 700 cents are B's payment
    // inside A's batch. The summary's 2000 is 1000 + 700 + 300.
    const QStringList rivit{maksu(kB, "0", 250), otsikko("AAAAAAAAA"), maksu(kA, "1", 1000), maksu(kB, "2", 700),
                            maksu(kA, "3", 300), ktlSummatietue(3, 2000)};
    const KTLpaloina palat = paloittele(rivit);
    const KTLkirjaamatta ennen = maksujenSumma(palat.ennenEnsimmaista);
    EXPECT_EQ(ennen.kpl, 1);
    EXPECT_EQ(ennen.summa.sentit(), 250);
    ASSERT_EQ(palat.palat.size(), 1);
    EXPECT_EQ(palanTili(palat.palat[0]), kA);
    const KTLkirjaamatta muut = maksujenSumma(toisenTilinTietueet(palat.palat[0], kA));
    EXPECT_EQ(muut.kpl, 1);
    EXPECT_EQ(muut.summa.sentit(), 700);
    // The piece has five lines: header, three payments and summary. Dropping B's payment leaves
    // four, so the header and the summary stay with the chosen account.
    EXPECT_EQ(tilinRivit(palat.palat[0].rivit, kA).size(), 4);

    // The count of 2 is given by hand and the sum is the 700 cents from above, so the text prints
    // the row's values as they are. The company is empty and leaves no "yritys" part in the line.
    const QString teksti = yhteenvetoteksti({{QStringLiteral("Tilille ei löydy yritystä"), kB, {}, 2, muut.summa}});
    EXPECT_TRUE(teksti.contains(QStringLiteral("Tilille ei löydy yritystä: tili 222222-22222222, 2 kpl, yhteensä 7,00 €")))
        << teksti.toStdString();
}

TEST_F(MultiCompanyFile, TheAccountFindsTheFirstCompanyByNationalAccountOrIban)
{
    const QString tili = VareZevYhteinen::fe_konetili(QStringLiteral("159030-776"));
    // An IBAN in groups of four with empty national accounts; a later folder with the same account.
    yritys(QStringLiteral("a_iban"), {QStringLiteral("NIMI = Iban Oy"), QStringLiteral("PANKKI1 = "),
                                      QStringLiteral("IBAN2 = ") + SEPA::fe_IBAN(QStringLiteral("159030-776"), 1)});
    // This folder has the same account in its national form, but a_iban sorts first and wins.
    yritys(QStringLiteral("b_pankki"), {QStringLiteral("NIMI = Pankki Oy"), QStringLiteral("PANKKI3 = 159030-776")});
    yritys(QStringLiteral("c_tyhja"), {QStringLiteral("NIMI = Tyhjä Oy")}, false);
    const KTLyritys loydetty = etsiTilinYritys(root, tili);
    EXPECT_EQ(loydetty.nimi, QStringLiteral("Iban Oy"));
    EXPECT_EQ(loydetty.kansio, root + QStringLiteral("/a_iban/"));
    EXPECT_EQ(loydetty.tietokanta, root + QStringLiteral("/a_iban/kausi.qas"));
    EXPECT_TRUE(etsiTilinYritys(root, QStringLiteral("99999999999999")).kansio.isEmpty());
    // An empty account must find nothing, even though a_iban has an empty PANKKI1 that a plain
    // comparison would match.
    EXPECT_TRUE(etsiTilinYritys(root, QString()).kansio.isEmpty());

    // "0_ilman" sorts before "a_iban" and takes over as the first match. A company without a
    // database is still found, with an empty database path, and the search doesn't go on to one
    // that has it.
    yritys(QStringLiteral("0_ilman"), {QStringLiteral("NIMI = Ilman Oy"), QStringLiteral("PANKKI1 = 159030-776")}, false);
    const KTLyritys ilman = etsiTilinYritys(root, tili);
    EXPECT_EQ(ilman.nimi, QStringLiteral("Ilman Oy"));
    EXPECT_TRUE(ilman.tietokanta.isEmpty());
}

}  // namespace
