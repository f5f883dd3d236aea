// The host side of Vellmark: a Qt application registers its live windows and
// grids in the design store and applies what its users designed to them.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QTableView;
class QWidget;
class TDesignWatch;

#if defined(_WIN32)
#  if defined(VELLMARK_BUILDING_RUNTIME)
#    define VELLMARK_RUNTIME_EXPORT __declspec(dllexport)
#  else
#    define VELLMARK_RUNTIME_EXPORT __declspec(dllimport)
#  endif
#else
#  define VELLMARK_RUNTIME_EXPORT __attribute__((visibility("default")))
#endif

namespace vellmark {

struct RuntimeReport
{
    bool ok = false;       // false: nothing was changed; error says why
    QString error;
    QStringList added;     // control or column names whose rows were written (register)
    QStringList orphaned;  // rows in the store whose control or column the live window no longer has
    QStringList applied;   // control or column names that took the stored design (apply)
};

// Dynamic properties a host may set on a widget before registering its window:
// ClassProperty names the designer class the widget stands for (for widgets the
// built-in mapping does not know, or knows differently), ExcludedProperty set
// to true keeps the widget and everything inside it out of the design.
inline constexpr char ClassProperty[] = "vellmarkClass";
inline constexpr char ExcludedProperty[] = "vellmarkExcluded";

// A blank connectionString is composed from the settings file, as GetDllForm does.
// The calls keep one connection per thread and connection string, opened by
// the first call (the store's version checked then) and closed when the
// thread ends or the library is unloaded; a connection the server dropped is
// opened again once.

// Writes a row for every control of form that the store does not describe
// yet, and the form as coded as its defaults. Never changes an existing row.
VELLMARK_RUNTIME_EXPORT RuntimeReport registerForm(QWidget* form, const QString& designCode,
                                                   const QString& connectionString);
// Gives every control of form that has a row its stored position, size,
// visibility, caption, font size, label colour and tab order. Only reads.
VELLMARK_RUNTIME_EXPORT RuntimeReport applyForm(QWidget* form, const QString& designCode,
                                                const QString& connectionString);
// The same for the columns of a grid, matched by field name.
VELLMARK_RUNTIME_EXPORT RuntimeReport registerGrid(QTableView* view, const QString& designCode,
                                                   const QString& connectionString);
VELLMARK_RUNTIME_EXPORT RuntimeReport applyGrid(QTableView* view, const QString& designCode,
                                                const QString& connectionString);

// The design codes the store describes: of windows and of grids, sorted.
struct DesignCodes
{
    bool ok = false;
    QString error;
    QStringList forms;
    QStringList grids;
};
VELLMARK_RUNTIME_EXPORT DesignCodes listDesignCodes(const QString& connectionString);

// Tells when a watched window's or grid's design changes in the store: when
// any program (a designer, a host registering a window, the store tool)
// commits a write that changed it. A write that changed nothing is not told.
// A host re-applies the design of an open window when it is told, so that
// its users see what a designer saved elsewhere.
//
// It keeps a store connection of its own (the connection string is taken as
// registerForm takes it) and learns of changes as the store allows:
//   PostgreSQL   at once: every write that changes a design announces it
//                (NOTIFY), and the watcher listens;
//   SQLite       within a second: it looks at the file's change counter every
//                second, and at the watched designs' newest revisions when
//                another connection has written;
//   SQL Server and other ODBC stores
//                within two seconds: it reads the watched designs' newest
//                revisions every two seconds. (Not the header's edit time:
//                every save stamps it, also one that changed nothing.)
// When the connection cannot be opened or drops, ok() is false and error()
// says why; it tries again at the same pace, and once back tells of what
// changed meanwhile. It works, and signals, in the thread that makes it.
class VELLMARK_RUNTIME_EXPORT DesignWatcher : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesignWatcher)

public:
    explicit DesignWatcher(const QString& connectionString, QObject* parent = nullptr);
    ~DesignWatcher() override;

    // A design code as registered; codes compare as the store compares them,
    // without regard to case.
    void watch(const QString& designCode);
    void unwatch(const QString& designCode);

    bool ok() const;
    QString error() const;

Q_SIGNALS:
    // designCode as it was watched.
    void designChanged(const QString& designCode);

private:
    TDesignWatch* FWatch;
};

} // namespace vellmark
