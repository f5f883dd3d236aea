#include "TLiveForm.h"

#include "TControlClasses.h"
#include "TDynamicProperty.h"
#include "TLiveLayouts.h"
#include "TNameKey.h"

#include "design/TTabPlacing.h"

#include "vellmark/Runtime.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

bool isExcluded(const QWidget* widget)
{
    return widget->isWindow() || dynamicProperty(widget, vellmark::ExcludedProperty).toBool();
}

// Qt's own widgets ("qt_…") are never controls, but some hold the host's: the
// viewport of a scroll area, the pages of a tab widget.
bool isQtPart(const QString& objectName)
{
    return objectName.startsWith(QLatin1StringView("qt_")) || objectName.startsWith(QLatin1StringView("__qt__"));
}

void collect(QWidget* parent, QList<TLiveControl>& found)
{
    for (QObject* object : parent->children()) {
        if (!object->isWidgetType())
            continue;
        auto* child = static_cast<QWidget*>(object);
        if (isExcluded(child))
            continue;
        const QString name = child->objectName();
        TControlClasses::TControlClass controlClass =
            isQtPart(name) ? TControlClasses::TControlClass() : TControlClasses::classOf(child);
        // A tab bar holds only its own scroll buttons, which Qt names.
        const bool holdsControls =
            controlClass.name.isEmpty() ? !child->inherits("QTabBar") : controlClass.holdsControls;
        if (!controlClass.name.isEmpty())
            if (QString trimmed = name.trimmed(); !trimmed.isEmpty())
                found << TLiveControl{child, std::move(trimmed), std::move(controlClass)};
        if (holdsControls)
            collect(child, found);
    }
}

QString captionOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

void setCaption(QWidget* widget, const QString& caption)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(caption);
}

// Larger than any control shows; a font of billions of points would not render.
const int MaxPointSize = 512;

// Windows colour values are 0x00BBGGRR.
QColor fromWindowsColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

bool takesTabFocus(const QWidget* widget)
{
    return widget->focusPolicy() & Qt::TabFocus;
}

// The tabOrder of each control that takes Tab focus: its position in the
// focus chain as coded, 0 to n-1.
QHash<QWidget*, int> focusChainOrder(QWidget* form, const QList<TLiveControl>& controls)
{
    // Each control that takes Tab focus, its place not known yet (-1).
    QHash<QWidget*, int> tabOrders;
    tabOrders.reserve(controls.size());
    for (const TLiveControl& control : controls)
        if (takesTabFocus(control.widget))
            tabOrders.insert(control.widget, -1);
    int placed = 0;
    for (QWidget* w = form->nextInFocusChain(); w && w != form && placed < tabOrders.size();
         w = w->nextInFocusChain())
        if (const auto control = tabOrders.find(w); control != tabOrders.end() && *control < 0)
            *control = placed++;
    // Any the chain does not reach come last.
    for (const TLiveControl& control : controls)
        if (const auto unplaced = tabOrders.find(control.widget); unplaced != tabOrders.end() && *unplaced < 0)
            *unplaced = placed++;
    return tabOrders;
}

} // namespace

namespace TLiveForm {

// A stored design may hold any number; a widget takes only what it can show
// without its geometry overflowing.
int onScreen(int value)
{
    return std::clamp(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QList<TLiveControl> controls(QWidget* form)
{
    QList<TLiveControl> found;
    collect(form, found);
    return found;
}

QString duplicateName(const QList<TLiveControl>& controls)
{
    QSet<TNameKey> seen;
    seen.reserve(controls.size());
    for (const TLiveControl& control : controls) {
        const TNameKey name{control.name};
        if (seen.contains(name))
            return control.name;
        seen.insert(name);
    }
    return {};
}

QList<TControlRecord> describe(QWidget* form, const QList<TLiveControl>& controls)
{
    const QHash<QWidget*, int> tabOrders = focusChainOrder(form, controls);
    QList<TControlRecord> records;
    for (const TLiveControl& control : controls) {
        QWidget* w = control.widget;
        TControlRecord record;
        record.controlName = control.name;
        record.controlClass = control.controlClass.name;
        const QRect geometry = TLiveLayouts::codedGeometry(form, w);
        record.controlLeft = geometry.x();
        record.controlTop = geometry.y();
        record.controlWidth = geometry.width();
        record.controlHeight = geometry.height();
        // A window is registered before it is shown: what counts is whether
        // the control was hidden in code, not whether it is on the screen.
        record.Visible = !w->isHidden();
        switch (control.controlClass.captionColumn) {
        case TControlClasses::TCaptionColumn::Caption: record.Caption = captionOf(w); break;
        case TControlClasses::TCaptionColumn::zdCaption: record.zdCaption = captionOf(w); break;
        case TControlClasses::TCaptionColumn::None: break;
        }
        record.tabOrder = tabOrders.value(w, -1);
        records << record;
    }
    return records;
}

void apply(const TLiveControl& control, const TControlRecord& record, std::optional<QPoint> position)
{
    QWidget* w = control.widget;
    if (position) {
        const QPoint topLeft(onScreen(position->x()), onScreen(position->y()));
        if (record.controlWidth > 0 && record.controlHeight > 0)
            w->setGeometry(QRect(topLeft, QSize(onScreen(record.controlWidth), onScreen(record.controlHeight))));
        else
            w->move(topLeft);
    }
    w->setVisible(record.Visible || record.isMust);

    std::optional<QString> caption;
    switch (control.controlClass.captionColumn) {
    case TControlClasses::TCaptionColumn::Caption: caption = record.Caption; break;
    case TControlClasses::TCaptionColumn::zdCaption: caption = record.zdCaption; break;
    case TControlClasses::TCaptionColumn::None: break;
    }
    if (caption)
        setCaption(w, caption->trimmed());

    if (record.fontSize > 0) {
        QFont font = w->font();
        font.setPointSize(std::min(record.fontSize, MaxPointSize));
        w->setFont(font);
    }
    if (record.fontcolor && qobject_cast<QLabel*>(w)) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::WindowText, fromWindowsColor(*record.fontcolor));
        w->setPalette(palette);
    }
}

void applyTabOrder(const QList<std::pair<QWidget*, int>>& builtAndOrders)
{
    QList<QWidget*> built;
    QList<std::optional<int>> positions;
    for (const auto& [widget, tabOrder] : builtAndOrders) {
        if (!takesTabFocus(widget))
            continue;
        positions << (tabOrder >= 0 ? std::optional<int>(tabOrder) : std::nullopt);
        built << widget;
    }
    const QList<qsizetype> order = TTabPlacing::order(positions);
    for (qsizetype at = 1; at < order.size(); ++at)
        QWidget::setTabOrder(built.at(order.at(at - 1)), built.at(order.at(at)));
}

} // namespace TLiveForm
