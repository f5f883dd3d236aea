#include "TBtnEditA.h"

#include "TSpinButton.h"

#include <algorithm>

#include <QApplication>
#include <QBitmap>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

namespace {

const int ButtonSize = 16;
const int TextGap = 2;
const int ThinBorder = 1;

} // namespace

TBtnEditA::TBtnEditA(QWidget* parent)
    : QLineEdit(parent)
    , FButton(new TSpinButton(this))
{
    FButton->resize(ButtonSize, ButtonSize);
    FButton->setFocusControl(this);
    FButton->setUpGlyph(EllipsisGlyph());
    connect(FButton, &TSpinButton::OnUpClick, this, [this] { emit OnBtnClick(this); });
    // QLineEdit's paste() and cut() are not virtual, and a host may call them
    // through a QLineEdit pointer (its Edit menu) on a read-only edit. Every
    // such change passes through textEdited, so a read-only edit refuses it
    // there. A change notice of the refused text that follows is not taken as
    // the text shown.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& changed) {
        if (changed == text())
            FShownText = changed;
    });
    connect(this, &QLineEdit::textEdited, this, &TBtnEditA::keepReadOnlyText);
    setMinimumHeight(minimumEditHeight());
    placeButton();
}

QPixmap TBtnEditA::EllipsisGlyph()
{
    // Every edit shares one glyph: an icon made of it is then cached once,
    // not once for each edit and kept after the edit is gone. The cache is
    // the application's and outlives the library: its key is copied to the
    // heap, where a QStringLiteral's text would stay in the library's image.
    const QString key = QString::fromLatin1("vellmark/TBtnEditA/ellipsis");
    QPixmap glyph;
    if (QPixmapCache::find(key, &glyph))
        return glyph;
    // The colour of the bottom-left pixel is the transparent one.
    const QImage image(QStringLiteral(":/controls/BTNEDIT1"), "BMP");
    glyph = QPixmap::fromImage(image);
    glyph.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1))));
    QPixmapCache::insert(key, glyph);
    return glyph;
}

int TBtnEditA::minimumEditHeight() const
{
    const int own = QFontMetrics(font()).height();
    const int system = QFontMetrics(QApplication::font()).height();
    return own + std::min(own, system) / 4 + 4 * ThinBorder + 1;
}

void TBtnEditA::keepReadOnlyText()
{
    if (isReadOnly())
        setText(FShownText);
}

void TBtnEditA::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void TBtnEditA::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setMinimumHeight(minimumEditHeight());
}

void TBtnEditA::focusInEvent(QFocusEvent* event)
{
    // Entering the edit selects its whole text, whether by the keyboard, by a
    // press on its button or from the program. Focus that comes with a press
    // on the text is followed by that press, which puts the cursor where it
    // landed and so drops the selection. Coming back to the window or from a
    // menu does not enter the edit anew.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
    QLineEdit::focusInEvent(event);
}

void TBtnEditA::placeButton()
{
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    FButton->setGeometry(width() - FButton->width() - frame, frame, FButton->width(), height() - 2 * frame);
    // The text ends left of the button, so it is never painted under it.
    setTextMargins(0, 0, FButton->width() + TextGap, 0);
}
