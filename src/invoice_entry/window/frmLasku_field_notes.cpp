// The note next to a field: a value the window did not take as typed (an unknown customer or
// product number, a refused header value, a typed reference built anew) is told beside the control
// it was typed into, where the user is looking, and stays (with the same words in the status line)
// until the next key pressed in the window.
#include "invoice_entry/window/frmLasku.h"

#include "documents/screen/entry_document.h"
#include "documents/screen/row_arithmetic.h"
#include "platform/forms/DataGrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolTip>

using platform::forms::DataGrid;

namespace {

// The rectangle of a grid cell in the coordinates of `alue`; the grid's own when the cell is not
// on screen.
QRect kenttaviestinSolu(const DataGrid *grd, int rivi, int sarake, const QWidget *alue)
{
    QRect r;
    if (rivi >= 0 && sarake >= 0 && rivi < grd->model()->rowCount())
        r = grd->visualRect(grd->model()->index(rivi, sarake));
    if (!r.isValid() || !grd->viewport()->rect().intersects(r))
        return QRect(grd->mapTo(alue, QPoint(0, 0)), grd->size());
    return QRect(grd->viewport()->mapTo(alue, r.topLeft()), r.size());
}

// Watches the application's key presses while the note shows: one in the window hides it.
class KenttaviestinVahti final : public QObject {
public:
    explicit KenttaviestinVahti(frmLasku *ikkuna) : QObject(ikkuna), m_ikkuna(ikkuna) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w == m_ikkuna || m_ikkuna->isAncestorOf(w))
                m_ikkuna->piilotaKenttaviesti();
        }
        return false;
    }

private:
    frmLasku *m_ikkuna;
};

}  // namespace

void LsLaskunSyotto::Kenttaviesti(const QString &teksti, Viestikohta kohta, int rivi)
{
    Tilaviesti(teksti);
    if (frmLasku *w = frmLasku::loadedInstance(); w && !LsGlobaalit::gEraAjo)
        w->naytaKenttaviesti(teksti, kohta, rivi);
}

void frmLasku::naytaKenttaviesti(const QString &teksti, LsLaskunSyotto::Viestikohta kohta, int rivi)
{
    using LsLaskunSyotto::Viestikohta;
    if (!lblKenttaviesti) {
        lblKenttaviesti = new QLabel(alue);
        lblKenttaviesti->setObjectName(QStringLiteral("lblKenttaviesti"));
        lblKenttaviesti->setFrameShape(QFrame::Box);
        lblKenttaviesti->setMargin(3);
        lblKenttaviesti->setAutoFillBackground(true);
        lblKenttaviesti->setPalette(QToolTip::palette());
        m_kenttaviestinVahti = new KenttaviestinVahti(this);
    }
    QRect kentta;
    switch (kohta) {
    case Viestikohta::Asno:
        kentta = QRect(txtAsno->mapTo(alue, QPoint(0, 0)), txtAsno->size());
        break;
    case Viestikohta::ToimAsno:
        kentta = QRect(txtToimAsno->mapTo(alue, QPoint(0, 0)), txtToimAsno->size());
        break;
    case Viestikohta::Otsikko:
        kentta = kenttaviestinSolu(grdOts1, rivi, 1, alue);
        break;
    case Viestikohta::Tuoterivi:
        kentta = kenttaviestinSolu(grdTuoterivit, grdTuoterivit->currentIndex().row(), LsLaskunSyotto::sarTuotenumero, alue);
        break;
    }
    lblKenttaviesti->setText(teksti);
    lblKenttaviesti->adjustSize();
    // Under the control, or above it when there is no room below; never past the area's right edge.
    const QSize koko = lblKenttaviesti->size();
    int y = kentta.bottom() + 2;
    if (y + koko.height() > alue->height())
        y = qMax(0, kentta.top() - koko.height() - 2);
    const int x = qMax(0, qMin(kentta.left(), alue->width() - koko.width()));
    lblKenttaviesti->move(x, y);
    lblKenttaviesti->raise();
    lblKenttaviesti->show();
    // Watched from after the key that brought the note: that key may still travel up to the
    // window's other controls.
    QTimer::singleShot(0, this, [this] {
        if (lblKenttaviesti && lblKenttaviesti->isVisible())
            qApp->installEventFilter(m_kenttaviestinVahti);
    });
}

void frmLasku::piilotaKenttaviesti()
{
    if (lblKenttaviesti && !lblKenttaviesti->isHidden()) {
        // The status line told the same words: they go together.
        if (stbTila && stbTila->currentMessage() == lblKenttaviesti->text())
            stbTila->clearMessage();
        lblKenttaviesti->hide();
        lblKenttaviesti->clear();
    }
    if (m_kenttaviestinVahti)
        qApp->removeEventFilter(m_kenttaviestinVahti);
}
