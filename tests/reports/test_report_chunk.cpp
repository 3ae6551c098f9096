// The continued report body inside the caller's print job.
#include "reports_fixture.h"

#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"
#include "reports/report_chunk.h"
#include "reports/report_furniture.h"

#include <gtest/gtest.h>

using namespace platform::forms;

TEST_F(ReportsFixture, ContinuedBodyPrintsRowsInTheCallersJobAndStaysOnTheLastLine)
{
    auto rs = table(QStringLiteral("CREATE TABLE Patka (Nimi TEXT(50), Summa DOUBLE)"),
                    QStringLiteral("INSERT INTO Patka VALUES (?, ?)"),
                    {{QStringLiteral("Eka"), 1.5}, {QStringLiteral("Toka"), 2.123}});
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setCurrentY(3);  // the caller has printed lines of its own: no page heading
    QString leveydet = QStringLiteral("3;3");
    QString muodot = QStringLiteral("v;0.00");
    VareZevYht2::se_RsPaperillePatka(rs, QStringLiteral("Otsikko"), QString(), QString(), QStringLiteral("Nimi;Summa"),
                                     leveydet, muodot);
    const double y = p.currentY();
    p.print(QStringLiteral("Perään"));
    p.endDoc();
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &sivu = jobs->back().pages.at(0);
    EXPECT_EQ(texts(sivu), (QStringList{"Eka", "1,50", "Toka", "2,123", "Perään"}));
    EXPECT_NEAR(find(sivu, QStringLiteral("Toka"))->scaledAt.y(), y, 1e-6);  // back on the last row's line

    // Empty list widths and formats are generated and handed back.
    auto tyhja = db.OpenRecordset(QStringLiteral("SELECT * FROM Patka WHERE Nimi = 'x'"));
    QString l, m;
    testhook::queueMsgBoxAnswer(vbOK);
    VareZevYht2::se_RsPaperillePatka(tyhja, QStringLiteral("Otsikko"), QString(), QString(), QString(), l, m);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavia rivejä."));
}
