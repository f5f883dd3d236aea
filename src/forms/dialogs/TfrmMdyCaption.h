// The label caption dialog: the user types a new caption for one label. It only
// edits text; the caller stores it.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmMdyCaption;
}

class TfrmMdyCaption : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmMdyCaption)

public:
    explicit TfrmMdyCaption(QWidget* parent = nullptr);
    ~TfrmMdyCaption() override;

    void setCaptionText(const QString& caption);
    // The caption as typed, blanks and all.
    QString captionText() const;

protected:
    // Neither Enter nor Esc closes the dialog: only its two buttons do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BtOkClick();
    void btNoClick();

    std::unique_ptr<Ui::TfrmMdyCaption> ui;
};
