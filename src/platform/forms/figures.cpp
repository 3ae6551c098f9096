#include "platform/forms/figures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCache>
#include <QHelpEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <QToolTip>
#include <cstring>

namespace platform::forms {

namespace {

bool holdsFigure(Qt::Alignment alignment)
{
    return alignment & Qt::AlignRight;
}

bool isFusion(const QStyle *style)
{
    return std::strcmp(style->metaObject()->className(), "QFusionStyle") == 0 && style->proxy() == style;
}

// The grid is drawn by the Fusion style, itself or under style sheets that say nothing of items (a
// sheet's colours reach the cells through the palette, as in the style's own drawing).
bool drawnByFusion(const QStyle *style, const QWidget *widget)
{
    if (isFusion(style))
        return true;
    if (std::strcmp(style->metaObject()->className(), "QStyleSheetStyle") != 0 || !isFusion(QApplication::style()))
        return false;
    const auto mentionsItems = [](const QString &sheet) {
        return sheet.contains(QLatin1String("item"), Qt::CaseInsensitive);
    };
    if (!widget || mentionsItems(qApp->styleSheet()))
        return false;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (mentionsItems(w->styleSheet()))
            return false;
    }
    return true;
}

// A cell of text alone, drawn by the Fusion style (whose item drawing is the common one): its text
// takes the whole cell, so the style's item layout (which lays the text out only to measure it)
// tells nothing, and the cell can be drawn as the style draws it from text laid out once
// (laidOutCellText). Any other cell (a check, an icon, a text of several lines, the focus frame, an
// editor, another or a proxied style, a style sheet on items) is left to the style itself.
bool plainTextCell(const QStyleOptionViewItem &opt, const QStyle *style)
{
    constexpr auto extras = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if ((opt.features & extras) || !opt.icon.isNull() || !opt.showDecorationSelected ||
        opt.decorationPosition != QStyleOptionViewItem::Left || opt.direction != Qt::LeftToRight ||
        (opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) || opt.rect.width() <= 0 ||
        opt.rect.height() <= 0)
        return false;
    for (const QChar c : opt.text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == 0x9c || u == QChar::LineSeparator || u == QChar::ParagraphSeparator)
            return false;
    }
    return drawnByFusion(style, opt.widget);
}

// A cell's text laid out as the style lays it out to draw it: the line as wide as the text's room,
// the text elided when it is wider, and the whole text's height for the vertical alignment. Only a
// text that lays out as one line is drawn so (a wrapped one is left to the style).
struct LaidOutText {
    QTextLayout layout;
    QSize wholeSize;
    bool oneLine = false;
};

// Text is shaped for the screen's resolution: a text laid out before the screen changed is not used.
qreal screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 0.0;
}

// A text in a font, with the room and the alignment it was laid out for (zero for its width alone).
struct LaidOutKey {
    QString text;
    QFont font;
    int width;
    int alignment;
    int elideMode;
    bool wrap;
    qreal dpi;
    bool operator==(const LaidOutKey &o) const
    {
        return width == o.width && alignment == o.alignment && elideMode == o.elideMode && wrap == o.wrap &&
               dpi == o.dpi && text == o.text && font == o.font;
    }
};

size_t qHash(const LaidOutKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.width, k.alignment, k.elideMode);
}

void layOutOneLine(QTextLayout &layout, int width)
{
    layout.beginLayout();
    for (qreal height = 0;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
}

// The texts of the cells painted lately, per font and room: shaping a text is most of a cell's
// drawing, and a grid paints the same texts again as rows are selected or values read anew.
const LaidOutText &laidOutCellText(const QStyleOptionViewItem &opt, int width)
{
    static QCache<LaidOutKey, LaidOutText> known(4000);
    const bool wrap = opt.features & QStyleOptionViewItem::WrapText;
    const LaidOutKey key{opt.text, opt.font, width, int(opt.displayAlignment), int(opt.textElideMode), wrap,
                         screenDpi()};
    if (const LaidOutText *found = known.object(key))
        return *found;
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(opt.direction);
    option.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout whole(opt.text, opt.font);
    whole.setTextOption(option);
    layOutOneLine(whole, width);
    auto *t = new LaidOutText;
    t->wholeSize = whole.boundingRect().size().toSize();
    t->oneLine = whole.lineCount() == 1;
    QString shown = opt.text;
    if (t->oneLine && whole.lineAt(0).naturalTextWidth() > width)
        shown = QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, width);
    t->layout.setText(shown);
    t->layout.setFont(opt.font);
    t->layout.setTextOption(option);
    // The shaped glyphs kept: without them every draw shapes the text again.
    t->layout.setCacheEnabled(true);
    layOutOneLine(t->layout, width);
    known.insert(key, t);
    return *known.object(key);
}

int gCellsDrawnFromLaidOutText = 0;

// As the style draws an item (QStyle::CE_ItemViewItem) of a plain text cell. False, drawing nothing,
// when the text does not lay out as one line.
bool drawPlainTextCell(QPainter *painter, const QStyleOptionViewItem &opt, const QStyle *style)
{
    const QWidget *widget = opt.widget;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = opt.rect.adjusted(margin, 0, -margin, 0);
    const LaidOutText *text = opt.text.isEmpty() ? nullptr : &laidOutCellText(opt, room.width());
    if (text && !text->oneLine)
        return false;
    painter->save();
    painter->setClipRegion(painter->hasClipping() ? (painter->clipRegion() & opt.rect) : QRegion(opt.rect));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (text) {
        QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                    : QPalette::Text));
        const int top = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, text->wholeSize, room).top();
        text->layout.draw(painter, QPointF(room.x(), top));
    }
    painter->restore();
    ++gCellsDrawnFromLaidOutText;
    return true;
}

// A text's width in a font, remembered for the texts drawn lately.
qreal textAdvance(const QString &text, const QFont &font)
{
    static QCache<LaidOutKey, qreal> known(4000);
    const LaidOutKey key{text, font, 0, 0, 0, false, screenDpi()};
    if (const qreal *found = known.object(key))
        return *found;
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    known.insert(key, new qreal(advance));
    return advance;
}

}  // namespace

QString figureShown(const QString &text, const QFont &font, int width)
{
    if (textAdvance(text, font) <= width)
        return text;
    const qreal mark = qMax<qreal>(1, QFontMetricsF(font).horizontalAdvance(QLatin1Char('#')));
    return QString(qMax(1, int(width / mark)), QLatin1Char('#'));
}

// --- grid cells ------------------------------------------------------------------------------------

namespace {

// The text of a cell whose option is made (initStyleOption) as it is painted.
QString cellShownText(const QStyleOptionViewItem &opt)
{
    if (!holdsFigure(opt.displayAlignment) || opt.text.isEmpty())
        return opt.text;
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // A plain cell's text takes the whole cell.
    const QRect textRect = plainTextCell(opt, style) ? opt.rect
                                                     : style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // The style keeps this margin on both sides of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return figureShown(opt.text, opt.font, textRect.width() - 2 * margin);
}

}  // namespace

QString FigureDelegate::shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    return cellShownText(opt);
}

void FigureDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (holdsFigure(opt.displayAlignment)) {
        // Whole or marked: never cut by the style's own eliding.
        opt.text = cellShownText(opt);
        opt.textElideMode = Qt::ElideNone;
    }
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    if (plainTextCell(opt, style) && drawPlainTextCell(painter, opt, style))
        return;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

// The style puts an editor where it draws the cell's text: a plain text cell's text takes the whole
// cell, so the editor does too, without the style laying the text out to find so. The editor's cell
// is the current one (it has the focus mark) and may be marked as edited; neither moves its text.
void FigureDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (editor && qobject_cast<const QTableView *>(option.widget)) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.showDecorationSelected = true;  // as the style's delegate sets it for a table's editor
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Editing);
        if (plainTextCell(opt, opt.widget->style())) {
            editor->setGeometry(opt.rect);
            return;
        }
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

int FigureDelegate::cellsDrawnFromLaidOutText()
{
    return gCellsDrawnFromLaidOutText;
}

bool FigureDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (shownText(option, index) != opt.text) {
            QToolTip::showText(event->globalPos(), opt.text, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// --- total panels ----------------------------------------------------------------------------------

FigureLabel::FigureLabel(QWidget *parent) : QLabel(parent) {}

QRect FigureLabel::textRect() const
{
    // Where QLabel lays out its text: inside the margin, and half an "x" in from a frame.
    QRect rect = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int inset = indent();
    if (inset < 0 && frameWidth())
        inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (inset > 0) {
        const Qt::Alignment shown = QStyle::visualAlignment(layoutDirection(), alignment());
        if (shown & Qt::AlignLeft)
            rect.setLeft(rect.left() + inset);
        if (shown & Qt::AlignRight)
            rect.setRight(rect.right() - inset);
    }
    return rect;
}

QString FigureLabel::shownText() const
{
    if (!holdsFigure(alignment()))
        return text();
    return figureShown(text(), font(), textRect().width());
}

void FigureLabel::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}

bool FigureLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

}  // namespace platform::forms
