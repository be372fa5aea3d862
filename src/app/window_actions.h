#pragma once
// Every action of the main window, its menus, its tool bar and the level list's context menu,
// built from one table. One QAction serves its menu entry, its tool button and its shortcut.
// The table names each action; the window finds an action by that name, and so do the tests.
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

class WindowActions : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar and the tool bar of `window`; the actions belong to the window, so
    // that their shortcuts work wherever the focus is.
    explicit WindowActions(QMainWindow& window);

    // The action named `name` in the table; throws std::logic_error for a name it does not hold.
    QAction* Action(const char* name) const;
    // The exclusive group `name` ("player", "nameLanguage", ...).
    QActionGroup* Group(const char* name) const;
    // Checks the action of `group` whose data is `data`, or none when no action has it.
    void CheckInGroup(const char* group, const QVariant& data) const;
    // The context menu of the level list.
    QMenu* LevelListMenu() const { return levelListMenu_; }
    QToolBar* ToolBar() const { return toolBar_; }
    // Every action in the table's order, and where each is found: "File › Save".
    const QList<QAction*>& Actions() const { return ordered_; }
    QString MenuPath(QAction* action) const;

    // Every text and hint in the current interface language.
    void Retranslate();

private:
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QList<QAction*> ordered_;
    QList<QMenu*> orderedMenus_;
    QHash<QAction*, QList<QMenu*>> menusOf_; // the menus above each action
    QHash<QString, QActionGroup*> groups_;
    QMenu* levelListMenu_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
};
