// The list of the controls that the host keeps hidden, by caption and name:
// the surrogates on the form layout designer's lower panel. It follows the
// panel by itself. Choosing an entry points at the control; activating one
// (a double click or Enter) asks for it to be shown again.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

class THiddenControlsList : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THiddenControlsList)

public:
    explicit THiddenControlsList(QWidget* parent = nullptr);

    // The lower panel whose hidden controls are listed.
    void setPanel(QWidget* panel);
    // The listed controls, in the list's order.
    QList<QWidget*> controls() const;
    QTreeWidget* list() const { return FList; }

    // What the list shows of a control: its caption, or its title, where its
    // kind has one.
    static QString captionOf(const QWidget* control);

signals:
    void controlChosen(QWidget* control);
    void showRequested(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    // Once the current event is done: a control joins the panel before it is
    // tagged hidden, and leaves it while it is still tagged.
    void refreshLater();
    QWidget* controlOf(const QTreeWidgetItem* item) const;

    QTreeWidget* FList;
    QPointer<QWidget> FPanel;
    // The listed controls; each item holds its index here.
    QList<QPointer<QWidget>> FControls;
    bool FRefreshQueued = false;
};
