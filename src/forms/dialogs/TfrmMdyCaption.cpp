/*
 * Lets the user edit one caption and closes as accepted only if it is not blank. The caller fills
 * the field with setCaptionText(), runs the dialog and reads captionText() after acceptance.
 */
#include "TfrmMdyCaption.h"
#include "ui_TfrmMdyCaption.h"

#include "session/TMsgBox.h"

#include <QKeyEvent>

TfrmMdyCaption::TfrmMdyCaption(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TfrmMdyCaption>())
{
    QFont dialogFont(QStringLiteral("宋体"));
    dialogFont.setPixelSize(14);
    setFont(dialogFont);
    ui->setupUi(this);
    connect(ui->BtOk, &QPushButton::clicked, this, &TfrmMdyCaption::BtOkClick);
    connect(ui->btNo, &QPushButton::clicked, this, &TfrmMdyCaption::btNoClick);
}

TfrmMdyCaption::~TfrmMdyCaption() = default;

void TfrmMdyCaption::setCaptionText(const QString& caption)
{
    ui->edt_caption->setText(caption);
}

QString TfrmMdyCaption::captionText() const
{
    return ui->edt_caption->text();
}

void TfrmMdyCaption::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // QDialog's own handler would reject on Esc and click the default button on Enter, so these
    // keys stop here.
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void TfrmMdyCaption::BtOkClick()
{
    // Trimming serves the test alone: "  " is refused, while " A " is accepted and returned with
    // its blanks.
    if (captionText().trimmed().isEmpty()) {
        TMsgBox::info(tr("标签名称不能为空?"));
        return;
    }
    accept();
}

void TfrmMdyCaption::btNoClick()
{
    reject();
}
