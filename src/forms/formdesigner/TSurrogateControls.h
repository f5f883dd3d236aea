// The surrogates of the form layout designer: one class for each kind of host
// control it understands, so that a surrogate's kind can always be told. They
// reproduce name, kind, position, size, visibility and caption, nothing else.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "design/TControlKinds.h"

#include <optional>

namespace TSurrogate {

// Where a surrogate is shown: on the design panel, or in the lower panel as a
// control that the host keeps hidden.
inline constexpr char TagProperty[] = "tag";
inline constexpr int OnDesignPanel = 0;
inline constexpr int OnLowerPanel = 1;
// The position in the tab order of a windowed surrogate.
inline constexpr char TabOrderProperty[] = "TabOrder";

int tag(const QWidget* surrogate);
void setTag(QWidget* surrogate, int tag);
bool onLowerPanel(const QWidget* surrogate);

// The caption that a save writes back: only labels and flat speed buttons
// have one, trimmed.
std::optional<QString> savedCaption(const QWidget* surrogate);

// What a label says of its field, whatever its row holds (TControlKinds::labelRule).
// With a caption, what the label would say with that caption.
using TLabelRule = TControlKinds::TLabelRule;
TLabelRule labelRule(const QWidget* surrogate, const std::optional<QString>& caption = std::nullopt);

} // namespace TSurrogate

// A label sizes itself to its caption and remembers the colour it was built with.
class TSurrogateLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateLabel)

public:
    static constexpr int Blue = TControlKinds::RequiredColour; // marks a required field
    static constexpr int Red = TControlKinds::KeptColour;      // marks a field that may not be hidden

    explicit TSurrogateLabel(QWidget* parent);

    void setCaption(const QString& caption);
    // The size the label takes with a caption.
    QSize captionSize(const QString& caption) const;
    // A Windows colour value, 0x00BBGGRR.
    int fontColor() const { return FFontColor; }
    void setFontColor(int windowsColor);

private:
    int FFontColor = 0;
};

class TSurrogateRadioButton : public QRadioButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateRadioButton)

public:
    static constexpr int DefaultHeight = 17;
    explicit TSurrogateRadioButton(QWidget* parent);
};

class TSurrogateEdit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateEdit)

public:
    explicit TSurrogateEdit(QWidget* parent) : QLineEdit(parent) {}
};

class TSurrogateCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCheckBox)

public:
    explicit TSurrogateCheckBox(QWidget* parent) : QCheckBox(parent) {}
};

class TSurrogateComboBox : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateComboBox)

public:
    explicit TSurrogateComboBox(QWidget* parent);
};

class TSurrogateButton : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateButton)

public:
    explicit TSurrogateButton(QWidget* parent);
};

class TSurrogateDateTimePicker : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateDateTimePicker)

public:
    explicit TSurrogateDateTimePicker(QWidget* parent);
};

class TSurrogateCxTextEdit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxTextEdit)

public:
    explicit TSurrogateCxTextEdit(QWidget* parent) : QLineEdit(parent) {}
};

class TSurrogateCxMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxMemo)

public:
    explicit TSurrogateCxMemo(QWidget* parent) : QPlainTextEdit(parent) {}
};

class TSurrogateCxDateEdit : public QDateEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxDateEdit)

public:
    explicit TSurrogateCxDateEdit(QWidget* parent);
};

// An edit with an ellipsis at its right end; unlike TBtnEditA it takes any
// stored height.
class TSurrogateCxButtonEdit : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxButtonEdit)

public:
    explicit TSurrogateCxButtonEdit(QWidget* parent);
};

class TSurrogateCxCurrencyEdit : public QDoubleSpinBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxCurrencyEdit)

public:
    explicit TSurrogateCxCurrencyEdit(QWidget* parent);
};

class TSurrogateCxComboBox : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxComboBox)

public:
    explicit TSurrogateCxComboBox(QWidget* parent);
};

class TSurrogateCxMRUEdit : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxMRUEdit)

public:
    explicit TSurrogateCxMRUEdit(QWidget* parent);
};

class TSurrogateCxCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxCheckBox)

public:
    explicit TSurrogateCxCheckBox(QWidget* parent) : QCheckBox(parent) {}
};

class TSurrogateCxSpinEdit : public QSpinBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxSpinEdit)

public:
    explicit TSurrogateCxSpinEdit(QWidget* parent) : QSpinBox(parent) {}
};

class TSurrogateRadioGroup : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateRadioGroup)

public:
    explicit TSurrogateRadioGroup(QWidget* parent) : QGroupBox(parent) {}
};

class TSurrogateCxGroupBox : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxGroupBox)

public:
    explicit TSurrogateCxGroupBox(QWidget* parent) : QGroupBox(parent) {}
};

// An image editor without a picture: an empty framed box.
class TSurrogateCxImage : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateCxImage)

public:
    explicit TSurrogateCxImage(QWidget* parent);
};

// A transparent image without a picture, outlined so that it can be found.
class TSurrogateImage : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateImage)

public:
    explicit TSurrogateImage(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TSurrogateFlatSpeedButton : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSurrogateFlatSpeedButton)

public:
    explicit TSurrogateFlatSpeedButton(QWidget* parent);
};
