/*
 * Walks the widgets below a window in three passes, over buttons, labels and horizontal headers,
 * and compares the painted width of each text with the room it has, both in pixels. A text exactly
 * as wide as its room passes; a wider one goes through one shared lambda into the returned list.
 * An empty list means that no cut text was found.
 */
#include "road/whole_texts.h"

#include "platform/forms/whole_texts.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QWidget>

namespace {

using platform::forms::buttonTextRoom;
using platform::forms::paintedTextWidth;

QString nimi(const QWidget *ikkuna, const QWidget *w)
{
    return ikkuna->objectName() + u'/' + (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                     : w->objectName());
}

}  // namespace

QStringList leikatutTekstit(const QWidget *ikkuna)
{
    QStringList loydetyt;
    const auto lisaa = [&](const QWidget *w, const QString &teksti, int tarve, int tila) {
        loydetyt << QStringLiteral("%1: %2 (needs %3 px, has %4 px)").arg(nimi(ikkuna, w), teksti).arg(tarve).arg(tila);
    };
    for (const QAbstractButton *p : ikkuna->findChildren<QAbstractButton *>()) {
        // isVisibleTo asks whether the widget would show along with the window, so the window
        // itself may still be hidden.
        if (p->text().isEmpty() || !p->isVisibleTo(ikkuna) || p->width() <= 0)
            continue;
        const int tarve = paintedTextWidth(p->fontMetrics(), p->text());
        const int tila = buttonTextRoom(p);
        if (tarve > tila)
            lisaa(p, p->text(), tarve, tila);
    }
    for (const QLabel *l : ikkuna->findChildren<QLabel *>()) {
        if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText || !l->isVisibleTo(ikkuna)
            || l->width() <= 0 || Qt::mightBeRichText(l->text()))
            continue;
        // QLabel keeps its margin inside contentsRect, on both sides, so it is added to the need.
        const int tarve = paintedTextWidth(l->fontMetrics(), l->text()) + 2 * l->margin();
        const int tila = l->contentsRect().width();
        if (tarve > tila)
            lisaa(l, l->text(), tarve, tila);
    }
    for (const QHeaderView *h : ikkuna->findChildren<QHeaderView *>()) {
        if (h->orientation() != Qt::Horizontal || !h->isVisibleTo(ikkuna) || !h->model())
            continue;
        const int reunat = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
                continue;
            // i is a logical index in the width, the hidden check and the caption alike, so moved
            // sections still match.
            const QString otsikko = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            const int tarve = paintedTextWidth(h->fontMetrics(), otsikko) + reunat;
            if (!otsikko.isEmpty() && tarve > h->sectionSize(i))
                lisaa(h->parentWidget() ? h->parentWidget() : h, otsikko, tarve, h->sectionSize(i));
        }
    }
    return loydetyt;
}
