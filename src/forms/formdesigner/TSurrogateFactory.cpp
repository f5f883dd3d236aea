/*
 * Builds the surrogate for a stored control row and gives it the row's values. create() looks the
 * class name up in the Kinds table, whose entry holds a function that makes the widget and one
 * that applies the properties of that kind through the chained calls of TSetter. Windowed
 * surrogates are also collected as they are made, and applyTabOrder() hands that list to
 * TTabOrder, so it belongs after the last create().
 */
#include "TSurrogateFactory.h"

#include "TSurrogateControls.h"
#include "TTabOrder.h"

#include "designer/TDesignState.h"
#include "store/TFormDesignStore.h"

#include <QVariant>

namespace {

// Sets the properties of one surrogate from its row, one call per property,
// in the order its kind lists them.
class TSetter
{
public:
    // The row is held by reference, so a setter must not outlive it; create() uses one only while
    // it runs.
    TSetter(QWidget* surrogate, const TControlRow& row)
        : FSurrogate(surrogate), FRow(row)
    {
    }

    const TControlRow& row() const { return FRow; }

    TSetter& width()
    {
        // resize() and move() take two values, so each of these four setters reads the other one
        // back from the widget and changes only its own.
        FSurrogate->resize(FRow.controlWidth, FSurrogate->height());
        return *this;
    }
    TSetter& height()
    {
        FSurrogate->resize(FSurrogate->width(), FRow.controlHeight);
        return *this;
    }
    TSetter& left()
    {
        FSurrogate->move(FRow.controlLeft, FSurrogate->y());
        return *this;
    }
    TSetter& top()
    {
        FSurrogate->move(FSurrogate->x(), FRow.controlTop);
        return *this;
    }
    TSetter& visible()
    {
        // Needed for true as well: a child added to a panel that is already showing stays hidden
        // until it is shown explicitly.
        FSurrogate->setVisible(FRow.Visible);
        return *this;
    }
    TSetter& fontSize()
    {
        // Zero or less is no valid point size; the surrogate then keeps the font it has.
        if (FRow.fontSize > 0) {
            QFont font = FSurrogate->font();
            font.setPointSize(FRow.fontSize);
            FSurrogate->setFont(font);
        }
        return *this;
    }
    TSetter& fontColor()
    {
        // The cast is unchecked, so only a kind that creates a TSurrogateLabel may list
        // fontColor(); in the table that is tlabel.
        static_cast<TSurrogateLabel*>(FSurrogate)->setFontColor(FRow.fontcolor);
        return *this;
    }
    TSetter& caption(const QString& text)
    {
        // A label also resizes itself to the text. Its kind calls caption() last, so the caption's
        // size replaces the stored one: a row of 200 x 40 ends up as large as its text. Every
        // other kind that calls caption() must be a QAbstractButton, as that cast is unchecked.
        if (auto* label = qobject_cast<TSurrogateLabel*>(FSurrogate))
            label->setCaption(text.trimmed());
        else
            static_cast<QAbstractButton*>(FSurrogate)->setText(text.trimmed());
        return *this;
    }
    TSetter& transparent()
    {
        FSurrogate->setAutoFillBackground(false);
        return *this;
    }

private:
    QWidget* FSurrogate;
    const TControlRow& FRow;
};

// The name goes unused, but the parameter is needed to match the create pointer in the table. The
// panel becomes the parent and so owns the widget.
template<typename T>
QWidget* make(QWidget* panel, const QString&)
{
    return new T(panel);
}

// Kinds that show a text or title show their own name until they get one.
template<typename T>
QWidget* makeNamedEdit(QWidget* panel, const QString& name)
{
    auto* edit = new T(panel);
    // None of the kinds made with their name as text or title calls caption() in the table, so the
    // name still shows when create() returns.
    edit->setText(name);
    return edit;
}

template<typename T>
QWidget* makeNamedCombo(QWidget* panel, const QString& name)
{
    auto* combo = new T(panel);
    combo->setEditText(name);
    return combo;
}

template<typename T>
QWidget* makeNamedGroup(QWidget* panel, const QString& name)
{
    auto* group = new T(panel);
    group->setTitle(name);
    return group;
}

// Both members are plain function pointers, so a lambda in the table cannot capture anything and
// gets all it needs from the setter.
struct TSurrogateKind
{
    QLatin1StringView controlClass;
    bool windowed; // has a window of its own and a place in the tab order
    QWidget* (*create)(QWidget* panel, const QString& name);
    void (*apply)(TSetter& set);
};

void applySuiteEditor(TSetter& s)
{
    s.width().height().left().top().visible().fontSize();
}

// A property missing from a chain keeps what the constructor gave it: tradiobutton has no height()
// and stays 17 pixels high, and tcxspinedit ignores a stored font size. tbutton takes its text
// from zdCaption, the other kinds with a caption from Caption. The order within a chain matters
// where two calls touch the same property, as width(), height() and caption() do for a label.
const TSurrogateKind Kinds[] = {
    {QLatin1StringView("tlabel"), false, make<TSurrogateLabel>,
     [](TSetter& s) { s.width().height().left().top().fontColor().visible().caption(s.row().Caption); }},
    {QLatin1StringView("tradiobutton"), true, make<TSurrogateRadioButton>,
     [](TSetter& s) { s.width().left().top().visible().caption(s.row().Caption); }},
    {QLatin1StringView("tedit"), true, makeNamedEdit<TSurrogateEdit>,
     [](TSetter& s) { s.width().height().left().top().visible().fontSize(); }},
    {QLatin1StringView("tcheckbox"), true, make<TSurrogateCheckBox>,
     [](TSetter& s) { s.width().height().left().top().visible().caption(s.row().Caption); }},
    {QLatin1StringView("tcombobox"), true, makeNamedCombo<TSurrogateComboBox>,
     [](TSetter& s) { s.width().height().left().top().visible().fontSize(); }},
    {QLatin1StringView("tbutton"), true, make<TSurrogateButton>,
     [](TSetter& s) { s.width().height().left().top().visible().fontSize().caption(s.row().zdCaption); }},
    {QLatin1StringView("tdatetimepicker"), true, make<TSurrogateDateTimePicker>,
     [](TSetter& s) { s.width().height().left().top().visible(); }},
    {QLatin1StringView("tcxtextedit"), true, make<TSurrogateCxTextEdit>, applySuiteEditor},
    {QLatin1StringView("tcxmemo"), true, make<TSurrogateCxMemo>, applySuiteEditor},
    {QLatin1StringView("tcxdateedit"), true, make<TSurrogateCxDateEdit>, applySuiteEditor},
    {QLatin1StringView("tcxbuttonedit"), true, make<TSurrogateCxButtonEdit>, applySuiteEditor},
    {QLatin1StringView("tcxcurrencyedit"), true, make<TSurrogateCxCurrencyEdit>, applySuiteEditor},
    {QLatin1StringView("tcxcombobox"), true, make<TSurrogateCxComboBox>, applySuiteEditor},
    {QLatin1StringView("tcxmruedit"), true, make<TSurrogateCxMRUEdit>,
     [](TSetter& s) { s.width().height().left().top().visible().fontSize(); }},
    {QLatin1StringView("tcxcheckbox"), true, make<TSurrogateCxCheckBox>,
     [](TSetter& s) { s.width().height().left().top().visible().fontSize(); }},
    {QLatin1StringView("tcxspinedit"), true, make<TSurrogateCxSpinEdit>,
     [](TSetter& s) { s.width().height().left().top().visible(); }},
    {QLatin1StringView("tradiogroup"), true, makeNamedGroup<TSurrogateRadioGroup>,
     [](TSetter& s) { s.width().height().left().top().visible(); }},
    {QLatin1StringView("tcxgroupbox"), true, makeNamedGroup<TSurrogateCxGroupBox>,
     [](TSetter& s) { s.width().height().left().top().visible(); }},
    {QLatin1StringView("tcximage"), true, make<TSurrogateCxImage>,
     [](TSetter& s) { s.width().height().left().top().visible(); }},
    {QLatin1StringView("timage"), false, make<TSurrogateImage>,
     [](TSetter& s) { s.width().height().left().top().visible().transparent(); }},
    {QLatin1StringView("tflatspeedbutton"), false, make<TSurrogateFlatSpeedButton>,
     [](TSetter& s) { s.width().height().left().top().visible().caption(s.row().Caption); }},
};

const TSurrogateKind* kindOf(const QString& controlClass)
{
    // The whole name has to match, apart from case and surrounding blanks: " TLabel " finds
    // tlabel, while "TLabelX" finds nothing. The result points into the static table, so it stays
    // valid and is not to be deleted.
    const QString wanted = controlClass.trimmed();
    for (const TSurrogateKind& kind : Kinds)
        if (wanted.compare(kind.controlClass, Qt::CaseInsensitive) == 0)
            return &kind;
    return nullptr;
}

} // namespace

TSurrogateFactory::TSurrogateFactory(QWidget* panel)
    : FPanel(panel)
{
}

QWidget* TSurrogateFactory::create(const TControlRow& row)
{
    // For a class that is not in the table nothing is created or collected, and the caller gets
    // null.
    const TSurrogateKind* kind = kindOf(row.controlClass);
    if (!kind)
        return nullptr;
    // The trimmed name serves both as the object name and as the text that some kinds show.
    const QString name = row.controlName.trimmed();
    QWidget* surrogate = kind->create(FPanel, name);
    surrogate->setObjectName(name);
    // Each new surrogate starts out as lying on the design panel, even when its row says it is not
    // visible.
    TSurrogate::setTag(surrogate, TSurrogate::OnDesignPanel);
    // Only windowed kinds join the list for the tab order. The others, such as labels and images,
    // are reported as not windowed instead.
    if (kind->windowed)
        FWindowed << surrogate;
    else
        SetWindowedControl(surrogate, false);
    // Runs after the maker, so the row's values replace the size and position the constructor
    // left.
    TSetter setter(surrogate, row);
    kind->apply(setter);
    return surrogate;
}

void TSurrogateFactory::applyTabOrder()
{
    // Passes the windowed surrogates in the order of their creation, converted to a list of plain
    // pointers.
    TTabOrder::chain(QList<QWidget*>(FWindowed.cbegin(), FWindowed.cend()));
}
