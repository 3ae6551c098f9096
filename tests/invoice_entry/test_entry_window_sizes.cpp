// The recommended arrangement of invoice entry on common screens: the entry window above, the
// product and customer windows below it, each showing at least six rows, and the register grids'
// columns as wide as their captions and contents when no layout of the user's is stored.
#include "customer_fixture.h"

#include "app/frame/frmMDI.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

using platform::forms::DataGrid;

namespace {

class EntryWindowSizes : public CustomerFixture {
protected:
    void TearDown() override
    {
        // Unloading the main window ends nothing: a program end asked with no event loop running
        // would make every later event loop of this process return at once.
        QmvAloitus::gVaihtoKaynnissa = true;
        frmMDI::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QmvAloitus::gVaihtoKaynnissa = false;
        CustomerFixture::TearDown();
    }

    // Whole rows the grid's viewport holds.
    static int rowsShown(const DataGrid *g)
    {
        return g->viewport()->height() / g->verticalHeader()->defaultSectionSize();
    }
};

TEST_F(EntryWindowSizes, RecommendedArrangementShowsSixRowsInEachWindow)
{
    asiakas({{"Numero", "1003"}, {"Nimi", "Rakennus Virtanen Ky"}, {"Paikka", "33100 TAMPERE"}});
    tuote({{"Tuotenumero", "200"}, {"Nimike", "Ruuvipakkaus 5x50"}, {"Myyntihinta", 9.9}});
    QmvAloitus::gVaihtoKaynnissa = true;  // unloading the main window ends nothing
    frmMDI &m = frmMDI::instance();
    m.show();
    auto *lasku = new frmLasku;
    m.naytaLapsi(lasku);
    auto *tuoteIkkuna = new frmTuote;
    m.naytaLapsi(tuoteIkkuna);
    auto *asiakasIkkuna = new frmAsiakas;
    m.naytaLapsi(asiakasIkkuna);
    for (const QSize koko : {QSize(1366, 768), QSize(1600, 1000), QSize(1920, 1080)}) {
        m.resize(koko);
        QCoreApplication::processEvents();
        LsAloitus::IkkunatSuositusasetelmaan();
        QCoreApplication::processEvents();
        const QByteArray nimi = QByteArray::number(koko.width()) + 'x' + QByteArray::number(koko.height());
        EXPECT_GE(rowsShown(lasku->grdTuoterivit), 6) << nimi.constData();
        EXPECT_GE(rowsShown(tuoteIkkuna->grdTuote), 6) << nimi.constData();
        EXPECT_GE(rowsShown(asiakasIkkuna->grdAsiakas), 6) << nimi.constData();
        // The entry window above, the register windows below it, none over another.
        const QRect ylin = lasku->parentWidget()->geometry();
        for (const QWidget *alla : {static_cast<QWidget *>(tuoteIkkuna), static_cast<QWidget *>(asiakasIkkuna)}) {
            EXPECT_GE(alla->parentWidget()->y(), ylin.bottom() + 1) << nimi.constData();
            EXPECT_LE(alla->parentWidget()->geometry().bottom(), m.mdiArea->viewport()->height()) << nimi.constData();
        }
        // The entry window's total panels are on screen, above its bottom edge.
        EXPECT_GT(lasku->pnlLoppusumma->height(), 0) << nimi.constData();
    }
    // Without a stored layout, the register columns hold their captions and contents.
    for (const DataGrid *g : {tuoteIkkuna->grdTuote, asiakasIkkuna->grdAsiakas}) {
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            const QString otsikko = g->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(g->horizontalHeader()->sectionSize(c), g->horizontalHeader()->sectionSizeHint(c))
                << g->objectName().toStdString() << " " << otsikko.toStdString();
        }
    }
    const int nimiSarake = asiakasIkkuna->grdAsiakas->Columns(QStringLiteral("Nimi")).ColIndex();
    EXPECT_GE(asiakasIkkuna->grdAsiakas->columnWidth(nimiSarake),
              asiakasIkkuna->grdAsiakas->fontMetrics().horizontalAdvance(QStringLiteral("Rakennus Virtanen Ky")));
}

}  // namespace
