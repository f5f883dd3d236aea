/*
 * Describes the designer and grid windows as .ui XML and loads such a file back through QUiLoader.
 * The nesting of elements decides which widget becomes whose child, so each begin() or beginItem()
 * needs its end() at the right place. Widget classes and their extra properties come from the
 * plainKind table and the fixed heights from TFloorForms.h, which keeps these windows in step with
 * the floor's. A file is complete only once its TUiWriter is destroyed, so it must not be loaded
 * before the writing function has returned.
 */
#include "TPeerForms.h"

#include "TFloorForms.h"
#include "TPlainKinds.h"

#include <QFile>
#include <QUiLoader>
#include <QWidget>
#include <QXmlStreamWriter>

namespace {

// Keeps the ui root element open for its whole lifetime: the constructor starts it and the
// destructor ends it. What is written in between lands in the innermost element still open.
class TUiWriter
{
public:
    explicit TUiWriter(const QString& fileName)
        : FFile(fileName)
    {
        FFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
        FXml.setDevice(&FFile);
        FXml.setAutoFormatting(true);
        FXml.writeStartDocument();
        FXml.writeStartElement(QStringLiteral("ui"));
        FXml.writeAttribute(QStringLiteral("version"), QStringLiteral("4.0"));
    }
    ~TUiWriter()
    {
        // Closes the root; the file itself is flushed and closed afterwards, when FFile is
        // destroyed.
        FXml.writeEndElement();
        FXml.writeEndDocument();
    }

    // Leaves the element open, so that properties and children can follow. An empty name writes no
    // name attribute.
    void begin(const QString& element, const QString& qtClass, const QString& name)
    {
        FXml.writeStartElement(element);
        FXml.writeAttribute(QStringLiteral("class"), qtClass);
        if (!name.isEmpty())
            FXml.writeAttribute(QStringLiteral("name"), name);
    }
    void end() { FXml.writeEndElement(); }
    // A layout in a .ui file holds each child in an item of its own; children of plain widgets and
    // splitters go without.
    void beginItem() { FXml.writeStartElement(QStringLiteral("item")); }

    void rect(const QString& property, const QRect& bounds)
    {
        FXml.writeStartElement(QStringLiteral("property"));
        FXml.writeAttribute(QStringLiteral("name"), property);
        FXml.writeStartElement(QStringLiteral("rect"));
        FXml.writeTextElement(QStringLiteral("x"), QString::number(bounds.x()));
        FXml.writeTextElement(QStringLiteral("y"), QString::number(bounds.y()));
        FXml.writeTextElement(QStringLiteral("width"), QString::number(bounds.width()));
        FXml.writeTextElement(QStringLiteral("height"), QString::number(bounds.height()));
        FXml.writeEndElement();
        FXml.writeEndElement();
    }
    void size(const QString& property, const QSize& size)
    {
        FXml.writeStartElement(QStringLiteral("property"));
        FXml.writeAttribute(QStringLiteral("name"), property);
        FXml.writeStartElement(QStringLiteral("size"));
        FXml.writeTextElement(QStringLiteral("width"), QString::number(size.width()));
        FXml.writeTextElement(QStringLiteral("height"), QString::number(size.height()));
        FXml.writeEndElement();
        FXml.writeEndElement();
    }
    // The type becomes the name of the inner element: handleWidth with number and 5 gives a
    // property named handleWidth that holds a number element with the text 5.
    void property(const QString& property, const QString& type, const QString& value)
    {
        FXml.writeStartElement(QStringLiteral("property"));
        FXml.writeAttribute(QStringLiteral("name"), property);
        FXml.writeTextElement(type, value);
        FXml.writeEndElement();
    }

private:
    // Declared before FXml so that it is destroyed after the writer that uses it as its device.
    QFile FFile;
    QXmlStreamWriter FXml;
};

// Writes either the visible or the hidden controls, in list order, as children of the element now
// open. Classes unknown to plainKind are passed over, as in the floor's window.
void writeControls(TUiWriter& ui, const QList<TBenchControl>& controls, bool visible)
{
    for (const TBenchControl& control : controls) {
        const TPlainKind* kind = plainKind(control.controlClass);
        if (!kind || control.visible != visible)
            continue;
        ui.begin(QStringLiteral("widget"), QLatin1StringView(kind->qtClass), control.name);
        ui.rect(QStringLiteral("geometry"), control.bounds);
        // These repeat in XML what the kind's create function sets in code.
        for (const TUiProperty& property : kind->uiProperties)
            ui.property(QLatin1StringView(property.name), QLatin1StringView(property.type),
                        QLatin1StringView(property.value));
        // A kind without text has an empty textProperty, which must not be written as a property
        // name.
        if (kind->text != TPlainText::None)
            ui.property(QLatin1StringView(kind->textProperty), QStringLiteral("string"),
                        kind->text == TPlainText::Name ? control.name : control.caption);
        ui.end();
    }
}

} // namespace

void writeDesignUi(const QString& fileName, const QList<TBenchControl>& controls)
{
    TUiWriter ui(fileName);
    const int height = designHeight(controls);
    QRect hiddenExtent;
    // Worked out ahead of the XML, because the lower panel's minimum size is written before its
    // controls.
    for (const TBenchControl& control : controls)
        if (!control.visible)
            hiddenExtent |= control.bounds;

    ui.begin(QStringLiteral("widget"), QStringLiteral("QWidget"), QStringLiteral("frmPeer"));
    ui.begin(QStringLiteral("layout"), QStringLiteral("QVBoxLayout"), QStringLiteral("formLayout"));
    for (const QString& margin : {QStringLiteral("leftMargin"), QStringLiteral("topMargin"),
                                  QStringLiteral("rightMargin"), QStringLiteral("bottomMargin"),
                                  QStringLiteral("spacing")})
        ui.property(margin, QStringLiteral("number"), QStringLiteral("0"));
    ui.beginItem();
    ui.begin(QStringLiteral("widget"), QStringLiteral("QWidget"), QStringLiteral("ToolBars"));
    // Equal minimum and maximum heights fix the height as setFixedHeight does, while the width
    // stays free.
    ui.size(QStringLiteral("minimumSize"), QSize(0, ToolBarsHeight));
    ui.size(QStringLiteral("maximumSize"), QSize(QWIDGETSIZE_MAX, ToolBarsHeight));
    ui.end();
    ui.end();
    ui.beginItem();
    ui.begin(QStringLiteral("widget"), QStringLiteral("QSplitter"), QStringLiteral("Splitter1"));
    ui.property(QStringLiteral("orientation"), QStringLiteral("enum"), QStringLiteral("Qt::Vertical"));
    ui.property(QStringLiteral("handleWidth"), QStringLiteral("number"), QStringLiteral("5"));

    // The splitter takes its child widgets as panes in the order written, so the design pane has
    // to come before the bottom one.
    ui.begin(QStringLiteral("widget"), QStringLiteral("QScrollArea"), QStringLiteral("scr_design"));
    ui.property(QStringLiteral("frameShape"), QStringLiteral("enum"), QStringLiteral("QFrame::NoFrame"));
    ui.property(QStringLiteral("widgetResizable"), QStringLiteral("bool"), QStringLiteral("true"));
    ui.begin(QStringLiteral("widget"), QStringLiteral("QWidget"), QStringLiteral("pnl_design"));
    // The frame inside has a bare geometry and no layout, so this minimum height is what lets the
    // pane scroll.
    ui.size(QStringLiteral("minimumSize"), QSize(0, height));
    ui.begin(QStringLiteral("widget"), QStringLiteral("QFrame"), QStringLiteral("panel_container"));
    ui.rect(QStringLiteral("geometry"), QRect(0, 0, 880, height));
    ui.property(QStringLiteral("frameShape"), QStringLiteral("enum"), QStringLiteral("QFrame::Panel"));
    ui.property(QStringLiteral("frameShadow"), QStringLiteral("enum"), QStringLiteral("QFrame::Raised"));
    writeControls(ui, controls, true);
    // Closes the frame, the scrolled widget and the scroll area.
    ui.end();
    ui.end();
    ui.end();

    ui.begin(QStringLiteral("widget"), QStringLiteral("QScrollArea"), QStringLiteral("scr_bottom"));
    ui.size(QStringLiteral("minimumSize"), QSize(0, LowerPaneHeight));
    ui.size(QStringLiteral("maximumSize"), QSize(QWIDGETSIZE_MAX, LowerPaneHeight));
    ui.property(QStringLiteral("frameShape"), QStringLiteral("enum"), QStringLiteral("QFrame::NoFrame"));
    ui.property(QStringLiteral("widgetResizable"), QStringLiteral("bool"), QStringLiteral("true"));
    ui.begin(QStringLiteral("widget"), QStringLiteral("QFrame"), QStringLiteral("panel_bottom"));
    // right() is x plus width minus 1, so one is added: a single hidden control at 10, 20 sized
    // 100 by 24 has right 109 and bottom 43, which gives 110 by 44. With none hidden, -1 plus 1
    // gives 0.
    ui.size(QStringLiteral("minimumSize"), QSize(hiddenExtent.right() + 1, hiddenExtent.bottom() + 1));
    writeControls(ui, controls, false);
    ui.end();
    ui.end();

    ui.end(); // splitter
    ui.end(); // item
    ui.end(); // layout
    ui.end(); // window
}

// The two views are written without a model and show nothing until the caller sets one.
void writeGridUi(const QString& fileName)
{
    TUiWriter ui(fileName);
    ui.begin(QStringLiteral("widget"), QStringLiteral("QDialog"), QStringLiteral("frmPeerGrid"));
    ui.begin(QStringLiteral("layout"), QStringLiteral("QVBoxLayout"), QStringLiteral("formLayout"));
    ui.beginItem();
    ui.begin(QStringLiteral("widget"), QStringLiteral("QLineEdit"), QStringLiteral("gridName"));
    ui.end();
    ui.end();
    ui.beginItem();
    ui.begin(QStringLiteral("layout"), QStringLiteral("QHBoxLayout"), QStringLiteral("lists"));
    for (const QString& name : {QStringLiteral("Tv1"), QStringLiteral("Tv2")}) {
        ui.beginItem();
        ui.begin(QStringLiteral("widget"), QStringLiteral("QTableView"), name);
        // The first end closes the view, the second its item.
        ui.end();
        ui.end();
    }
    ui.end();
    ui.end();
    ui.end();
    ui.end();
}

// Returns null when the file cannot be opened or the loader fails. No parent is passed, so the
// caller owns the widget.
QWidget* loadUi(QUiLoader& loader, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return loader.load(&file);
}
