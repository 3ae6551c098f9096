/*
 * Reads the installation's colour and font choices from small one-value files and applies them to
 * the controls of a form. The files are read once per call into one Appearance, which the loop
 * over the controls then uses, so a form gets one consistent look and a changed file shows at the
 * next call. Grids also get colours and a divider style, which is kept as a property on the widget
 * for later queries.
 */
#include "foundation/screen_appearance.h"

#include "foundation/data_root.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/numbers_money.h"
#include "platform/forms/controls.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QTableView>
#include <QVariant>

namespace QmvGlobaalit {

namespace {

using platform::forms::ControlKind;

// 192 + 192 * 256 + 192 * 65536, a grey with equal red, green and blue.
constexpr int kLightGrey = 12632256;
constexpr int kDarkGreyLine = 2;
constexpr int kInset = 4;
const char *const kDividerProperty = "velmorDividerStyle";

QString dataRootFile(const char *name)
{
    // A root that is set is used as it stands and must end in a slash, since the file name is
    // added directly; the fallback adds its own.
    QString root = VareZevYht2::gJuurenPolku;
    if (root.isEmpty())
        root = VareZevYht2::fe_apppath() + u'/';
    return root + QString::fromLatin1(name);
}

QString oneValue(const char *name)
{
    return VareZevYht2::fe_LueRivi(dataRootFile(name)).trimmed();
}

struct Appearance {
    // Kept apart from the colour because 0 is a valid choice, black.
    bool hasBackground = false;
    int background = 0;
    QFont font;
};

Appearance readAppearance()
{
    Appearance a;
    const QString back = oneValue("backcolo.oma");
    if (!back.isEmpty()) {
        a.hasBackground = true;
        a.background = int(VareZevYht2::fe_yleisval(back));
    }
    const QString name = oneValue("fontname.oma");
    a.font.setFamily(name.isEmpty() ? QStringLiteral("MS Sans Serif") : name);
    const double size = VareZevYht2::fe_yleisval(oneValue("fontsize.oma"));
    // QFont takes only sizes above zero, so a missing, zero or negative size becomes 8.
    a.font.setPointSizeF(size > 0 ? size : 8);
    a.font.setBold(oneValue("fontbold.oma") == QStringLiteral("True"));
    a.font.setItalic(oneValue("fontital.oma") == QStringLiteral("True"));
    return a;
}

QColor colorOf(int vbColor)
{
    // Red is the lowest byte: 255 is pure red and 16711680 (255 * 65536) pure blue.
    return QColor(vbColor & 0xFF, (vbColor >> 8) & 0xFF, (vbColor >> 16) & 0xFF);
}

void colourGrid(QTableView *grid, const Appearance &a)
{
    QPalette palette = grid->palette();
    const QColor background = a.hasBackground ? colorOf(a.background) : QColor(Qt::white);
    // Only an exact 0 gives white text; any other background, however dark, keeps black.
    const QColor text = a.hasBackground && a.background == 0 ? QColor(Qt::white) : QColor(Qt::black);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    grid->setPalette(palette);
    const int divider = a.hasBackground && a.background == kLightGrey ? kInset : kDarkGreyLine;
    // Stored on the grid itself, where gridDividerStyle reads it back.
    grid->setProperty(kDividerProperty, divider);
    grid->setGridStyle(Qt::SolidLine);
    // An inset divider on light grey: a white line beside the grey cells.
    grid->setStyleSheet(divider == kInset ? QStringLiteral("QTableView { gridline-color: #ffffff; }")
                                          : QStringLiteral("QTableView { gridline-color: #808080; }"));
}

bool takesFont(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Grid:
    case ControlKind::TextBox:
    case ControlKind::MultiLineTextBox:
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
    case ControlKind::Frame:
    case ControlKind::Label:
        return true;
    default:
        return false;
    }
}

}  // namespace

void AsetaGridinVaritJaFontit(QWidget *form)
{
    const Appearance a = readAppearance();
    for (const platform::forms::Control &c : platform::forms::controls(form)) {
        // The cast is unchecked: it relies on every control of kind Grid being a QTableView.
        if (c.kind == ControlKind::Grid)
            colourGrid(static_cast<QTableView *>(c.widget), a);
        if (takesFont(c.kind))
            c.widget->setFont(a.font);
        c.widget->update();
    }
}

int gridDividerStyle(const QTableView *grid)
{
    // A grid that was never coloured has no such property, and the invalid QVariant converts to 0.
    return grid->property(kDividerProperty).toInt();
}

}  // namespace QmvGlobaalit
