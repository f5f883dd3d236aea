/*
 * Supplies the Qt widgets that represent the host's controls in the layout designer, and the
 * functions that read what is kept on them. The tag is a dynamic property, while the widget's
 * class decides whether it has a caption to save or a label rule. The constructors fix how each
 * kind looks before a stored row is applied. A label keeps its Windows colour number beside the
 * palette, because labelRule() works from that number and the caption.
 */
#include "TSurrogateControls.h"

#include "controls/TBtnEditA.h"

#include <QPainter>
#include <QVariant>

namespace TSurrogate {

int tag(const QWidget* surrogate)
{
    // A surrogate without the property gives an invalid value, which converts to 0 and so counts
    // as OnDesignPanel.
    return surrogate->property(TagProperty).toInt();
}

void setTag(QWidget* surrogate, int tag)
{
    surrogate->setProperty(TagProperty, tag);
}

bool onLowerPanel(const QWidget* surrogate)
{
    return tag(surrogate) == OnLowerPanel;
}

std::optional<QString> savedCaption(const QWidget* surrogate)
{
    // An empty string is a caption that is blank; no value at all means that the kind has no
    // caption to save.
    if (auto* label = qobject_cast<const TSurrogateLabel*>(surrogate))
        return label->text().trimmed();
    if (auto* button = qobject_cast<const TSurrogateFlatSpeedButton*>(surrogate))
        return button->text().trimmed();
    return std::nullopt;
}

TLabelRule labelRule(const QWidget* surrogate, const std::optional<QString>& caption)
{
    const auto* label = qobject_cast<const TSurrogateLabel*>(surrogate);
    // Without a caption given, the label's present text is used. Surrogates that are not labels
    // have no rule.
    return label ? TControlKinds::labelRule(label->fontColor(), caption.value_or(label->text())) : TLabelRule::None;
}

} // namespace TSurrogate

TSurrogateLabel::TSurrogateLabel(QWidget* parent)
    : QLabel(parent)
{
    // Left to detect the format, QLabel could take a caption that contains tags for rich text and
    // not show it as typed.
    setTextFormat(Qt::PlainText);
}

void TSurrogateLabel::setCaption(const QString& caption)
{
    setText(caption);
    resize(captionSize(caption));
}

QSize TSurrogateLabel::captionSize(const QString& caption) const
{
    // An auto-sized label measures an empty caption as one blank, so that it
    // stays one line high and can still be picked.
    return fontMetrics().size(0, caption.isEmpty() ? QStringLiteral(" ") : caption);
}

void TSurrogateLabel::setFontColor(int windowsColor)
{
    FFontColor = windowsColor;
    QPalette colours = palette();
    // Red is in the lowest byte and blue in the third: 0x00FF0000 gives red 0, green 0, blue 255.
    colours.setColor(QPalette::WindowText,
                     QColor(windowsColor & 0xFF, (windowsColor >> 8) & 0xFF, (windowsColor >> 16) & 0xFF));
    setPalette(colours);
}

TSurrogateRadioButton::TSurrogateRadioButton(QWidget* parent)
    : QRadioButton(parent)
{
    // The factory applies a stored width to this kind but no height, so the height set here
    // remains.
    resize(113, DefaultHeight);
}

TSurrogateComboBox::TSurrogateComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // setEditText(), through which the factory shows the control's name, works only on an editable
    // combo box.
    setEditable(true);
}

TSurrogateButton::TSurrogateButton(QWidget* parent)
    : QPushButton(parent)
{
    // Inside a dialog a push button is auto-default otherwise, and Enter could press it.
    setAutoDefault(false);
}

TSurrogateDateTimePicker::TSurrogateDateTimePicker(QWidget* parent)
    : QDateEdit(QDate::currentDate(), parent)
{
    // Dates read as the host's Chinese windows show them, whatever the process locale.
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
}

TSurrogateCxDateEdit::TSurrogateCxDateEdit(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    // Qt shows this text in place of the date while the date is the minimum, so the next line
    // makes the field look blank. It has to be a space, as an empty text switches the feature off.
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
}

TSurrogateCxButtonEdit::TSurrogateCxButtonEdit(QWidget* parent)
    : QLineEdit(parent)
{
    addAction(QIcon(TBtnEditA::EllipsisGlyph()), QLineEdit::TrailingPosition);
}

TSurrogateCxCurrencyEdit::TSurrogateCxCurrencyEdit(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setDecimals(2);
}

TSurrogateCxComboBox::TSurrogateCxComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
}

TSurrogateCxMRUEdit::TSurrogateCxMRUEdit(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
}

TSurrogateCxImage::TSurrogateCxImage(QWidget* parent)
    : QLabel(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

TSurrogateImage::TSurrogateImage(QWidget* parent)
    : QLabel(parent)
{
}

void TSurrogateImage::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that the outline lies on top.
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TSurrogateFlatSpeedButton::TSurrogateFlatSpeedButton(QWidget* parent)
    : QToolButton(parent)
{
    // Draws the button flat, with a raised frame only under the mouse.
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}
