// What the print run reads: each settings, font and layout file once a run or a batch, each file
// found by its name once, and an edit between two runs seen by the second.
#include "print_run_fixture.h"

#include "invoice_print/print_run.h"
#include "platform/shell/casepaths.h"
#include "platform/text/read_once.h"

#include <QFile>

using namespace LsGlobaalit;

namespace {

class PrintRunReads : public PrintRunFixture {
protected:
    void SetUp() override
    {
        PrintRunFixture::SetUp();
        // Fonts on every variable: each asks for the font rows again.
        sovitus({"@LASKUNNUMERO[1]                                    #SIVUNUMERO", "@LASKUTTAJANNIMI[2]",
                 "@RIVIOTSIKOT", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI", "@TUOTERIVI",
                 "Yhteensä                                                 #LOPPUSUMMA[1]"});
        platform::text::writeLines(company + "fontit.oma",
                                   {"txtFontName(2) = Arial", "txtFontSize(2) = 12", "txtFontName(3) = Courier New"});
    }

    // The documents 1001… printed as a batch into one job.
    void tulostaEra(frmLasku &w, int laskuja)
    {
        gEraAjo = true;
        VareZevYht2::gEraAjoYhtenaTyona = true;
        LsTulosta::Eratulostus era;
        for (int n = 0; n < laskuja; ++n) {
            UserDataOts1(0, 1) = QString::number(1001 + n);
            w.TulostaLasku2(true);
        }
        printer::current().endDoc();
    }

    // A change made behind the program's back (an editor of its own).
    static void muokkaaUlkoa(const QString &polku, const QByteArray &tavut)
    {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tavut);
    }
};

TEST_F(PrintRunReads, ABatchReadsEachFileAndFindsEachNameOnce)
{
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}, {"Tee", 1, 5, 14}});
    platform::text::ReadCounter luvut;
    platform::shell::LookupCounter haut;
    tulostaEra(w, 3);

    ASSERT_EQ(jobs->size(), 1u);
    ASSERT_GE(jobs->at(0).pages.size(), 3u);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(tekstit(jobs->at(0).pages[n]).contains(QString::number(1001 + n)));
    for (const char *tiedosto : {"lasku.lom", "perus.oma", "fontit.oma"})
        EXPECT_EQ(luvut.counts().value(company + QString::fromUtf8(tiedosto)), 1) << tiedosto;
    for (auto it = luvut.counts().cbegin(); it != luvut.counts().cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_FALSE(haut.counts().isEmpty());
    for (auto it = haut.counts().cbegin(); it != haut.counts().cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

TEST_F(PrintRunReads, OneRunReadsEachFileOnce)
{
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    gEraAjo = true;
    platform::text::ReadCounter luvut;
    platform::shell::LookupCounter haut;
    w.TulostaLasku2(true);
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_EQ(luvut.counts().value(company + "fontit.oma"), 1);
    for (auto it = luvut.counts().cbegin(); it != luvut.counts().cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    for (auto it = haut.counts().cbegin(); it != haut.counts().cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
}

TEST_F(PrintRunReads, AnEditBetweenTwoRunsShowsInTheSecond)
{
    frmLasku &w = asiakirja({{"Kahvi", 2, 10, 24}});
    const auto fontti = [&](int job) { return teksti(jobs->at(job).pages.at(0), "1001")->font.name; };
    gEraAjo = true;
    w.TulostaLasku2(true);
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_EQ(fontti(0), "Arial");

    muokkaaUlkoa(company + "fontit.oma", "txtFontName(2) = Courier New\r\n");
    muokkaaUlkoa(company + "perus.oma", QByteArray(platform::text::readBytes(company + "perus.oma"))
                                            .replace("TULOSTEITAKPL = 1", "TULOSTEITAKPL = 2"));
    w.TulostaLasku2(true);
    ASSERT_EQ(jobs->size(), 3u);  // the second run in the new copy count
    EXPECT_EQ(fontti(1), "Courier New");

    // A batch alike: the next batch reads what was edited after the last.
    muokkaaUlkoa(company + "fontit.oma", "txtFontName(2) = Arial\r\n");
    tulostaEra(w, 1);
    EXPECT_EQ(fontti(3), "Arial");
}

}  // namespace
