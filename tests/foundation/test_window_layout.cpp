// Window positions, child-window layouts, grid columns, screen appearance and stretching.
#include "foundation/session_globals.h"
#include "foundation/grid_columns.h"
#include "foundation/screen_appearance.h"
#include "foundation/window_layout.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/geometry.h"
#include "platform/forms/screen_fit.h"
#include "reporter_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace VareZevYht2;
using namespace platform::forms;

namespace {

// A grid needs a row source before it has columns to size. This one gives four columns and a
// single row, with the column number as each value.
class Rivit : public RowSource {
public:
    int columnCount() const override { return 4; }
    QString columnName(int column) const override { return QStringLiteral("Kentta%1").arg(column); }
    int rowCount() const override { return 1; }
    QVariant value(int, int column) const override { return column; }
};

// The same pointer comes back as a plain QWidget, so callers cast it to the type they passed in.
// That lets a widget be created and named in one expression.
QWidget *named(QWidget *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The layout files are in the ANSI code page. The helpers convert both ways, so keys such as NÄKYY
// hold one byte for Ä, as the code that reads them expects.
class Ikkunanpaikat : public ReporterFixture {
protected:
    QString file(const char *name) const { return root + u'/' + QString::fromLatin1(name); }
    void writeText(const char *name, const QString &text)
    {
        writeBytes(file(name), platform::text::encode(text, platform::text::Codec::Ansi));
    }
    QString readText(const char *name) const
    {
        return platform::text::decode(readBytes(file(name)), platform::text::Codec::Ansi);
    }
};

// Positions are stored in twips, 15 to a pixel, under keys that start with the object name of the
// window. Height decides whether the stored place is used at all.
TEST_F(Ikkunanpaikat, WindowPositionIsSavedInTwipsAndRestoredOnlyWithAHeight)
{
    QWidget frmLista;
    frmLista.setObjectName(QStringLiteral("frmLista"));
    moveTwips(&frmLista, 1500, 900, 6000, 4500);
    se_TallennaIkkunanPaikka(&frmLista, file("lasavapa.oma"));
    EXPECT_EQ(readText("lasavapa.oma"), QStringLiteral("frmLista.WindowState = 0\r\nfrmLista.Height = 4500\r\n"
                                                       "frmLista.Left = 1500\r\nfrmLista.Top = 900\r\n"
                                                       "frmLista.Width = 6000\r\n"));

    QWidget toinen;
    // The second window takes the same object name, since otherwise it would find no keys of its
    // own in the files.
    toinen.setObjectName(QStringLiteral("frmLista"));
    moveTwips(&toinen, 150, 150, 3000, 3000);
    writeText("ilmankorkeutta.oma", QStringLiteral("frmLista.WindowState = 2\r\nfrmLista.Left = 1500\r\n"
                                                   "frmLista.Top = 900\r\nfrmLista.Width = 6000\r\n"));
    // Without a Height key nothing is applied, not even the maximised state. The window stays
    // where it was put: 150 twips are 10 pixels and 3000 are 200.
    se_LueIkkunanPaikka(&toinen, file("ilmankorkeutta.oma"));
    EXPECT_EQ(toinen.geometry(), QRect(10, 10, 200, 200));
    EXPECT_EQ(toinen.windowState(), Qt::WindowNoState);

    writeText("maksimoitu.oma", QStringLiteral("frmLista.WindowState = 2\r\nfrmLista.Height = 4500\r\n"
                                               "frmLista.Left = 1500\r\nfrmLista.Top = 900\r\nfrmLista.Width = 6000\r\n"));
    se_LueIkkunanPaikka(&toinen, file("maksimoitu.oma"));
    EXPECT_TRUE(toinen.windowState() & Qt::WindowMaximized);
    // Leaving the maximised state uncovers the normal geometry, which must be the stored one:
    // 1500, 900, 6000 and 4500 twips are 100, 60, 400 and 300 pixels.
    toinen.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(toinen.geometry(), QRect(100, 60, 400, 300));

    // A key holding no number: the short box, and the sizes set so far stay.
    writeText("rikki.oma", QStringLiteral("frmLista.WindowState = 0\r\nfrmLista.Height = 1500\r\nfrmLista.Left = x\r\n"));
    testhook::queueMsgBoxAnswer(vbOK);
    se_LueIkkunanPaikka(&toinen, file("rikki.oma"));
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("Pulma ikkunan paikkaa luettaessa"));
    EXPECT_EQ(testhook::lastShown().text.left(9), QStringLiteral("Virhe:13\n"));
    // Height was read before the faulty Left, so its 1500 twips already stand as 100 pixels when
    // the error ends the reading.
    EXPECT_EQ(toinen.height(), 100);
}

TEST_F(Ikkunanpaikat, ChildWindowLayoutOfTheMainWindow)
{
    // The layout functions get a bare file name and put this folder in front of it, so it must end
    // with a slash.
    QmvAloitus::gTyoHakemisto = root + u'/';
    QMainWindow frmMDI;
    frmMDI.setObjectName(QStringLiteral("frmMDI"));
    auto *area = new QMdiArea(&frmMDI);
    frmMDI.setCentralWidget(area);
    frmMDI.resize(1000, 800);
    QMdiSubWindow *asiakkaat = area->addSubWindow(named(new QWidget, "frmAsiakkaat"));
    QMdiSubWindow *tuotteet = area->addSubWindow(named(new QWidget, "frmTuotteet"));
    frmMDI.show();
    // The places are set after show(), so that what Qt arranges while showing can't replace them.
    asiakkaat->setGeometry(10, 20, 300, 200);
    tuotteet->setGeometry(40, 50, 320, 240);

    se_TallennaIkkunoidenPaikat(QStringLiteral("akmdikk.oma"), &frmMDI);
    const QStringList lines = readText("akmdikk.oma").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Each child window takes five lines, so the second one starts at index 5. Its width of 320
    // pixels is stored as 4800 twips.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("frmAsiakkaat.WindowState = 0"));
    EXPECT_EQ(lines[2], QStringLiteral("frmAsiakkaat.Left = 150"));
    EXPECT_EQ(lines[5], QStringLiteral("frmTuotteet.WindowState = 0"));
    EXPECT_EQ(lines[9], QStringLiteral("frmTuotteet.Width = 4800"));

    asiakkaat->setGeometry(0, 0, 100, 100);
    tuotteet->setGeometry(0, 0, 100, 100);
    // The active window is chosen before the restore, because moving the other windows must not
    // take the activation away from it.
    area->setActiveSubWindow(tuotteet);
    se_PalautaIkkunoidenPaikat(QStringLiteral("akmdikk.oma"), &frmMDI);
    EXPECT_EQ(asiakkaat->geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(tuotteet->geometry(), QRect(40, 50, 320, 240));
    EXPECT_EQ(area->activeSubWindow(), tuotteet);
}

// On restoring, a shown column that is too narrow to see, or that the file doesn't mention, gets
// 1500 twips, while a hidden column stays hidden.
TEST_F(Ikkunanpaikat, GridColumnsAreSavedAndRestoredByThePartRules)
{
    QWidget frmAsiakkaat;
    // The label is the first child of the form, so the search for the grid has to pass over other
    // controls.
    new QLabel(&frmAsiakkaat);
    auto *grid = static_cast<DataGrid *>(named(new DataGrid(&frmAsiakkaat), "grdAsiakkaat"));
    grid->setRowSource(std::make_shared<Rivit>());
    grid->Columns(0).setWidth(1500);
    grid->Columns(1).setWidth(900);
    grid->Columns(2).setWidth(600);
    grid->Columns(2).setVisible(false);
    grid->Columns(3).setWidth(750);

    se_TallennaGridLeveydet(&frmAsiakkaat, file("levaklas.oma"));
    // NÄKYY is -1 for a hidden column and 0 for a shown one, and the width of a hidden column is
    // saved too.
    EXPECT_EQ(readBytes(file("levaklas.oma")),
              QByteArray("LEVEYS0 = 1500\r\nN\xC4KYY0 = 0\r\nLEVEYS1 = 900\r\nN\xC4KYY1 = 0\r\n"
                         "LEVEYS2 = 600\r\nN\xC4KYY2 = -1\r\nLEVEYS3 = 750\r\nN\xC4KYY3 = 0\r\n"));

    // Three columns in the file for a grid of four; a narrow shown column; a hidden one.
    writeText("levaklas.oma", QStringLiteral("LEVEYS0 = 2250\r\nNÄKYY0 = 0\r\nLEVEYS1 = 30\r\nNÄKYY1 = 0\r\n"
                                             "LEVEYS2 = 15\r\nNÄKYY2 = -1\r\n"));
    // The column is shown again first, so that finding it hidden afterwards is the work of the
    // file.
    grid->Columns(2).setVisible(true);
    se_LueGridLeveydet(&frmAsiakkaat, file("levaklas.oma"));
    EXPECT_EQ(grid->Columns(0).Width(), 2250);
    // Column 1 was stored as 30 twips and shown, so it is widened. Column 3 has no keys and gets
    // the same width in place of its earlier 750.
    EXPECT_EQ(grid->Columns(1).Width(), 1500);
    EXPECT_TRUE(grid->Columns(1).Visible());
    EXPECT_FALSE(grid->Columns(2).Visible());
    EXPECT_EQ(grid->Columns(3).Width(), 1500);
    EXPECT_TRUE(grid->Columns(3).Visible());

    grid->Columns(0).setWidth(150);
    grid->Columns(1).setWidth(0);
    // Opening the columns brings the hidden column 2 back and widens column 1 from 0, but leaves
    // the 150 twips of column 0 as they are.
    se_AvaaGridSarat(&frmAsiakkaat);
    EXPECT_EQ(grid->Columns(0).Width(), 150);
    EXPECT_EQ(grid->Columns(1).Width(), 1500);
    EXPECT_TRUE(grid->Columns(2).Visible());
    EXPECT_EQ(grid->Columns(2).Width(), 1500);

    QWidget ilmanGridia;
    // A form without a grid still writes its file, which is then empty.
    se_TallennaGridLeveydet(&ilmanGridia, file("tyhja.oma"));
    EXPECT_TRUE(QFileInfo::exists(file("tyhja.oma")));
    EXPECT_EQ(readBytes(file("tyhja.oma")), QByteArray());
}

TEST_F(Ikkunanpaikat, ScreenAppearanceColoursGridsAndFontsTextControls)
{
    // Colours are stored as one number with red in the lowest byte: 255 is pure red, and 12632256
    // is 0xC0C0C0, or 192 for each part. The text turns white on the black background, and the
    // grey row alone changes the divider style.
    const struct {
        const char *backcolo;  // nullptr: no file
        QColor background;
        QColor text;
        int divider;
    } rows[] = {
        {nullptr, Qt::white, Qt::black, 2},
        {"0", Qt::black, Qt::white, 2},
        {"12632256", QColor(192, 192, 192), Qt::black, 4},
        {"255", QColor(255, 0, 0), Qt::black, 2},
    };
    // The font files serve all rows. There is none for italics, so the controls must come out
    // upright.
    writeText("fontname.oma", QStringLiteral("Liberation Serif\r\n"));
    writeText("fontsize.oma", QStringLiteral("11\r\n"));
    writeText("fontbold.oma", QStringLiteral("True\r\n"));
    for (const auto &r : rows) {
        SCOPED_TRACE(r.backcolo ? r.backcolo : "(none)");
        // The file of the previous row is removed first, so that the row with a null pointer
        // really runs without one.
        QFile::remove(file("backcolo.oma"));
        if (r.backcolo)
            writeText("backcolo.oma", QString::fromLatin1(r.backcolo) + QStringLiteral("\r\n"));
        QWidget form;
        auto *grid = static_cast<DataGrid *>(named(new DataGrid(&form), "grdLista"));
        auto *label = static_cast<QLabel *>(named(new QLabel(&form), "lblOtsikko"));
        auto *button = static_cast<QPushButton *>(named(new QPushButton(&form), "cmdOK"));
        auto *check = static_cast<QCheckBox *>(named(new QCheckBox(&form), "chkValinta"));
        // The check box is left out of the font change, so its own font is kept here for
        // comparison.
        const QFont checkFont = check->font();
        QmvGlobaalit::AsetaGridinVaritJaFontit(&form);
        EXPECT_EQ(grid->palette().color(QPalette::Base), r.background);
        EXPECT_EQ(grid->palette().color(QPalette::Text), r.text);
        EXPECT_EQ(QmvGlobaalit::gridDividerStyle(grid), r.divider);
        for (QWidget *w : {static_cast<QWidget *>(grid), static_cast<QWidget *>(label), static_cast<QWidget *>(button)}) {
            EXPECT_EQ(w->font().family(), QStringLiteral("Liberation Serif"));
            EXPECT_EQ(w->font().pointSizeF(), 11.0);
            EXPECT_TRUE(w->font().bold());
            EXPECT_FALSE(w->font().italic());
        }
        EXPECT_EQ(check->font(), checkFont);
    }
}

// The control keeps its upper left corner and grows to the edges: 600 - 30 = 570 wide and 400 - 45
// = 355 high.
TEST_F(Ikkunanpaikat, StretchingFillsTheRestOfTheContainer)
{
    QWidget form;
    form.resize(600, 400);
    auto *lista = new QLineEdit(&form);
    lista->setGeometry(30, 45, 50, 20);
    se_VenytaKontrolli(lista, &form);
    EXPECT_EQ(lista->geometry(), QRect(30, 45, 570, 355));
    se_VenytaKontrolliAlavaralla(lista, &form);
    EXPECT_EQ(lista->geometry(), QRect(30, 45, 570, 327));  // 420 twips = 28 pixels free below

    lista->setGeometry(590, 45, 50, 20);
    // When either direction lacks room the control is not touched at all, although its height
    // alone could have grown.
    se_VenytaKontrolliAlavaralla(lista, &form);  // 10 pixels of room is less than the margin
    EXPECT_EQ(lista->geometry(), QRect(590, 45, 50, 20));
}

TEST_F(Ikkunanpaikat, PlacesStoredOnALargerScreenComeBackInsideThisOne)
{
    QmvAloitus::gTyoHakemisto = root + u'/';
    // The limits come from the screen the test runs on, so the check holds for any screen size.
    const QRect alue = availableArea(nullptr);
    // 1920×1200 pixels of a larger screen, the window at its lower right corner.
    writeText("iso.oma", QStringLiteral("frmLista.WindowState = 0\r\nfrmLista.Height = 12000\r\nfrmLista.Left = 18000\r\n"
                                        "frmLista.Top = 12000\r\nfrmLista.Width = 15000\r\n"));
    QWidget ikkuna;
    ikkuna.setObjectName(QStringLiteral("frmLista"));
    // The window is shown before the restore so that its frame exists. The check then counts title
    // bar and borders too, not just the inner area.
    ikkuna.show();
    se_LueIkkunanPaikka(&ikkuna, file("iso.oma"));
    EXPECT_TRUE(alue.contains(ikkuna.geometry().marginsAdded(frameMargins(&ikkuna)))) << ikkuna.geometry().x();

    QMainWindow frmMDI;
    frmMDI.setObjectName(QStringLiteral("frmMDI"));
    auto *mdi = new QMdiArea(&frmMDI);
    frmMDI.setCentralWidget(mdi);
    frmMDI.resize(600, 400);
    QMdiSubWindow *asiakkaat = mdi->addSubWindow(named(new QWidget, "frmAsiakkaat"));
    frmMDI.show();
    // At 15 twips to a pixel the child is stored at 1000, 600, well outside a main window of 600
    // by 400. Its size of 300 by 200 fits, so it must be moved without being shrunk.
    writeText("akmdikk.oma", QStringLiteral("frmAsiakkaat.WindowState = 0\r\nfrmAsiakkaat.Height = 3000\r\n"
                                            "frmAsiakkaat.Left = 15000\r\nfrmAsiakkaat.Top = 9000\r\n"
                                            "frmAsiakkaat.Width = 4500\r\n"));
    se_PalautaIkkunoidenPaikat(QStringLiteral("akmdikk.oma"), &frmMDI);
    EXPECT_TRUE(mdi->viewport()->rect().contains(asiakkaat->geometry())) << asiakkaat->geometry().x();
    EXPECT_EQ(asiakkaat->size(), QSize(300, 200));
}

}  // namespace
