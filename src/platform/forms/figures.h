#pragma once
// Figures (amounts, quantities) on screen are shown whole or not at all. A figure that does not fit
// its cell or panel shows a row of "#" instead: cutting its leading characters would show another,
// wrong figure (−161,05 read as 161,05), and a mark no one reads as a figure says to widen it.
//
//   grd->setItemDelegate(new FigureDelegate(grd));   // DataGrid does this for its cells
//   pnlLoppusumma (a FigureLabel) ->setText("-72820,99");
//
// A right-aligned cell or panel holds a figure; left-aligned texts are left as Qt shows them.
#include <QLabel>
#include <QStyledItemDelegate>
#include <memory>

class QFont;

namespace platform::forms {

// The text when it fits `width` pixels in the font, else as many "#" as fit (at least one).
QString figureShown(const QString &text, const QFont &font, int width);

// The delegate of grid cells: right-aligned texts that do not fit their cell show the mark.
// A cell of text alone is drawn as the style draws it, from its text laid out once for its font and
// room (the style would lay the text out three times for every paint).
//
// A closed cell editor is kept hidden and opened again for the delegate's next cell of the same kind,
// set back as a new one would open (figure_delegate_editors.cpp): an edit makes no widget anew.
// Subclasses make their editors in makeEditor.
class FigureDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FigureDelegate(QObject *parent = nullptr);
    ~FigureDelegate() override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const final;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    // The cell's text as it is painted with the option (its rect the cell's).
    QString shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // How many cells have been drawn from laid-out text rather than by the style (for the tests).
    static int cellsDrawnFromLaidOutText();

protected:
    // A new editor for the cell (default: the style's editor for the cell's value).
    virtual QWidget *makeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    struct KeptEditor;
    mutable std::unique_ptr<KeptEditor> m_kept;
};

// A total panel: a label whose figure is shown whole or marked; the tooltip then tells the figure.
class FigureLabel : public QLabel {
    Q_OBJECT
public:
    explicit FigureLabel(QWidget *parent = nullptr);
    // The text as it is painted.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect textRect() const;
};

}  // namespace platform::forms
