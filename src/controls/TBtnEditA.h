// A one-line edit with a small ellipsis button inside its right edge; clicking
// the button raises OnBtnClick.
#pragma once

#include <QLineEdit>

class QPixmap;
class TSpinButton;

class TBtnEditA : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBtnEditA)

public:
    explicit TBtnEditA(QWidget* parent = nullptr);

    TSpinButton* Button() const { return FButton; }

    // The ellipsis of the button: 10 x 9, white shown as transparent.
    static QPixmap EllipsisGlyph();

    // The least height at which the text of the edit's font still fits.
    int minimumEditHeight() const;

    // A value the owner keeps with the edit; the edit never reads or changes it.
    QString TxtCode;

signals:
    void OnBtnClick(TBtnEditA* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void placeButton();
    void keepReadOnlyText();

    TSpinButton* FButton;
    QString FShownText; // the text as it last stood, to restore an edit a read-only edit refuses
};
