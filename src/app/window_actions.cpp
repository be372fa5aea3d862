/*
 * Builds a window's menu bar, context menu, tool bar and shortcuts from one table, and keeps their
 * texts in the interface language. The constructor walks the table from top to bottom with a stack
 * of open menus, makes the actions without texts and files them by name. It ends with Retranslate,
 * which walks the same table again, sets the texts and then hands out the mnemonics. Later callers
 * reach actions and groups by the table's names, so a name has to be unique there and spelled the
 * same by the caller.
 */
#include "window_actions.h"

#include "tool_icons.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>
#include <vector>

namespace {

// Gif and Png as gg::PictureFormat numbers them (picture_writers.h).
constexpr int GifFormat = 3;
constexpr int PngFormat = 1;
// Marks an entry without a number. Neither 0 nor -1 could do so, as both are real data in the
// table: 0 is "By File Name" and -1 is all players.
constexpr int NoData = -1000;

// Entries nest like brackets: each Menu or Popup needs its own End, and the constructor counts on
// this when it pushes and pops its stack.
enum class Kind {
    Menu,      // a menu in the menu bar, or a submenu of the menu open above it
    Popup,     // a context menu of its own
    End,       // closes the menu opened last
    Item,      // an action in the menu open above it, or in the menu bar when none is
    Hidden,    // an action without a menu entry (its shortcut and tool button only)
    Again,     // an action made by an earlier entry, listed again in the menu open above it
    Separator, // a line in the menu open above it
};

// Unlike ToolPicture this has a None, the default for entries without a picture; IconOf turns the
// others into icons.
enum class Icon { None, Open, Save, SaveAll, Copy, Things };

// The table's rows fill these fields by position and leave out the tail, so the order of the
// fields is part of the table's format. A new field belongs at the end, where existing rows get
// its default.
struct Entry {
    Kind kind;
    const char* name = nullptr;
    const char* text = nullptr;
    const char* keys = nullptr; // portable key sequences, ";" between two
    bool checkable = false;
    const char* group = nullptr; // exclusive check marks among the actions of one group
    int number = NoData;         // the action's data: a number,
    const char* code = nullptr;  // or a text
    Icon icon = Icon::None;
    const char* toolButton = nullptr; // the name of its tool button, when it has one
    bool toolSeparator = false;       // a line before that button
};

// Built at the first call and shared by the constructor and Retranslate. QT_TRANSLATE_NOOP only
// marks a text for the translation tools: the table holds English, and Retranslate looks up the
// rest. The order of the rows sets the order of menus and tool buttons, and also who gets first
// choice of a mnemonic.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = {
        {Kind::Menu, "fileMenu", QT_TRANSLATE_NOOP("WindowActions", "File")},
        {Kind::Item, "setGameDirectoryAction", QT_TRANSLATE_NOOP("WindowActions", "Set Game Directory"),
         "Ctrl+D"},
        {Kind::Separator},
        {Kind::Item, "openAction", QT_TRANSLATE_NOOP("WindowActions", "Open"), "Ctrl+O", false, nullptr,
         NoData, nullptr, Icon::Open, "openButton", true},
        {Kind::Item, "openFolderAction", QT_TRANSLATE_NOOP("WindowActions", "Open Folder…"), "Ctrl+Shift+O"},
        {Kind::Item, "openArchiveAction", QT_TRANSLATE_NOOP("WindowActions", "Open Archive…")},
        {Kind::Item, "saveAction", QT_TRANSLATE_NOOP("WindowActions", "Save"), "Ctrl+S", false, nullptr,
         NoData, nullptr, Icon::Save, "saveButton"},
        {Kind::Item, "saveAllAction", QT_TRANSLATE_NOOP("WindowActions", "Save All"), "Ctrl+Shift+S", false,
         nullptr, NoData, nullptr, Icon::SaveAll, "saveAllButton"},
        {Kind::Item, "saveSelectedAction", QT_TRANSLATE_NOOP("WindowActions", "Save Selected Maps"),
         "Ctrl+Alt+S"},
        {Kind::Item, "exportGalleryAction", QT_TRANSLATE_NOOP("WindowActions", "Export Gallery…"), "Ctrl+E"},
        {Kind::Separator},
        {Kind::Item, "refreshAction", QT_TRANSLATE_NOOP("WindowActions", "Refresh"), "F5"},
        {Kind::Separator},
        {Kind::Item, "quitAction", QT_TRANSLATE_NOOP("WindowActions", "Quit"), "Ctrl+Q"},
        {Kind::End},
        {Kind::Hidden, "unpinReadoutAction", QT_TRANSLATE_NOOP("WindowActions", "Unpin the Slab"), "Escape"},
        {Kind::Hidden, "copyAction", QT_TRANSLATE_NOOP("WindowActions", "Copy"), "Ctrl+C", false, nullptr,
         NoData, nullptr, Icon::Copy, "copyButton", true},

        {Kind::Menu, "viewMenu", QT_TRANSLATE_NOOP("WindowActions", "View")},
        {Kind::Item, "zoomInAction", QT_TRANSLATE_NOOP("WindowActions", "Zoom In"), "Ctrl++;Ctrl+="},
        {Kind::Item, "zoomOutAction", QT_TRANSLATE_NOOP("WindowActions", "Zoom Out"), "Ctrl+-"},
        {Kind::Item, "actualSizeAction", QT_TRANSLATE_NOOP("WindowActions", "Actual Size"), "Ctrl+0;Ctrl+1"},
        {Kind::Item, "fitToWindowAction", QT_TRANSLATE_NOOP("WindowActions", "Fit to Window"), "Ctrl+F",
         true},
        {Kind::Separator},
        {Kind::Item, "showThingsAction", QT_TRANSLATE_NOOP("WindowActions", "Show Things"), "Ctrl+H", true,
         nullptr, NoData, nullptr, Icon::Things, "showThingsButton", true},
        {Kind::Item, "packOverviewAction", QT_TRANSLATE_NOOP("WindowActions", "Pack Overview"), "Ctrl+G",
         true},
        {Kind::Item, "scriptPanelAction", QT_TRANSLATE_NOOP("WindowActions", "Script"), "Ctrl+T", true},
        {Kind::Item, "legendAction", QT_TRANSLATE_NOOP("WindowActions", "Legend"), nullptr, true},
        {Kind::Separator},
        {Kind::Menu, "sortLevelsMenu", QT_TRANSLATE_NOOP("WindowActions", "Sort Levels")},
        {Kind::Item, "sortByFileNameAction", QT_TRANSLATE_NOOP("WindowActions", "By File Name"), nullptr,
         true, "sortLevels", 0},
        {Kind::Item, "sortInGameOrderAction", QT_TRANSLATE_NOOP("WindowActions", "In Game Order"), nullptr,
         true, "sortLevels", 1},
        {Kind::End},
        {Kind::End},

        {Kind::Menu, "optionsMenu", QT_TRANSLATE_NOOP("WindowActions", "Options")},
        {Kind::Item, "flashNeutralRoomsAction", QT_TRANSLATE_NOOP("WindowActions", "Flash Neutral Rooms"),
         "Ctrl+B", true},
        {Kind::Menu, "playerMenu", QT_TRANSLATE_NOOP("WindowActions", "Player")},
        {Kind::Item, "allPlayersAction", QT_TRANSLATE_NOOP("WindowActions", "All"), "Ctrl+Shift+0", true,
         "player", -1},
        {Kind::Item, "redPlayerAction", QT_TRANSLATE_NOOP("WindowActions", "Red"), "Ctrl+Shift+1", true,
         "player", 0},
        {Kind::Item, "bluePlayerAction", QT_TRANSLATE_NOOP("WindowActions", "Blue"), "Ctrl+Shift+2", true,
         "player", 1},
        {Kind::Item, "greenPlayerAction", QT_TRANSLATE_NOOP("WindowActions", "Green"), "Ctrl+Shift+3", true,
         "player", 2},
        {Kind::Item, "yellowPlayerAction", QT_TRANSLATE_NOOP("WindowActions", "Yellow"), "Ctrl+Shift+4", true,
         "player", 3},
        {Kind::Item, "whitePlayerAction", QT_TRANSLATE_NOOP("WindowActions", "White"), "Ctrl+Shift+5", true,
         "player", 4},
        {Kind::Item, "neutralPlayerAction", QT_TRANSLATE_NOOP("WindowActions", "Neutral"), "Ctrl+Shift+6",
         true, "player", 5},
        {Kind::Item, "purplePlayerAction", QT_TRANSLATE_NOOP("WindowActions", "Purple"), "Ctrl+Shift+7", true,
         "player", 6},
        {Kind::Item, "blackPlayerAction", QT_TRANSLATE_NOOP("WindowActions", "Black"), "Ctrl+Shift+8", true,
         "player", 7},
        {Kind::Item, "orangePlayerAction", QT_TRANSLATE_NOOP("WindowActions", "Orange"), "Ctrl+Shift+9", true,
         "player", 8},
        {Kind::End},
        {Kind::Menu, "nameLanguageMenu", QT_TRANSLATE_NOOP("WindowActions", "Name Language")},
        {Kind::Item, "namesInEnglishAction", QT_TRANSLATE_NOOP("WindowActions", "English"), nullptr, true,
         "nameLanguage", 0},
        {Kind::Item, "namesInFrenchAction", QT_TRANSLATE_NOOP("WindowActions", "French"), nullptr, true,
         "nameLanguage", 1},
        {Kind::Item, "namesInGermanAction", QT_TRANSLATE_NOOP("WindowActions", "German"), nullptr, true,
         "nameLanguage", 2},
        {Kind::Item, "namesInItalianAction", QT_TRANSLATE_NOOP("WindowActions", "Italian"), nullptr, true,
         "nameLanguage", 3},
        {Kind::Item, "namesInSpanishAction", QT_TRANSLATE_NOOP("WindowActions", "Spanish"), nullptr, true,
         "nameLanguage", 4},
        {Kind::Item, "namesInSwedishAction", QT_TRANSLATE_NOOP("WindowActions", "Swedish"), nullptr, true,
         "nameLanguage", 5},
        {Kind::Item, "namesInPolishAction", QT_TRANSLATE_NOOP("WindowActions", "Polish"), nullptr, true,
         "nameLanguage", 6},
        {Kind::Item, "namesInDutchAction", QT_TRANSLATE_NOOP("WindowActions", "Dutch"), nullptr, true,
         "nameLanguage", 7},
        {Kind::Item, "namesInJapaneseAction", QT_TRANSLATE_NOOP("WindowActions", "Japanese"), nullptr, true,
         "nameLanguage", 8},
        {Kind::Item, "namesInSimplifiedChineseAction",
         QT_TRANSLATE_NOOP("WindowActions", "Chinese (Simplified)"), nullptr, true, "nameLanguage", 9},
        {Kind::Item, "namesInTraditionalChineseAction",
         QT_TRANSLATE_NOOP("WindowActions", "Chinese (Traditional)"), nullptr, true, "nameLanguage", 10},
        {Kind::Item, "namesInRussianAction", QT_TRANSLATE_NOOP("WindowActions", "Russian"), nullptr, true,
         "nameLanguage", 11},
        {Kind::Item, "namesInCzechAction", QT_TRANSLATE_NOOP("WindowActions", "Czech"), nullptr, true,
         "nameLanguage", 12},
        {Kind::Item, "namesInKoreanAction", QT_TRANSLATE_NOOP("WindowActions", "Korean"), nullptr, true,
         "nameLanguage", 13},
        {Kind::Item, "namesInUkrainianAction", QT_TRANSLATE_NOOP("WindowActions", "Ukrainian"), nullptr, true,
         "nameLanguage", 14},
        {Kind::Item, "namesInPortugueseAction", QT_TRANSLATE_NOOP("WindowActions", "Portuguese (Brazil)"),
         nullptr, true, "nameLanguage", 15},
        {Kind::Item, "namesInLatinAction", QT_TRANSLATE_NOOP("WindowActions", "Latin"), nullptr, true,
         "nameLanguage", 16},
        {Kind::Separator},
        {Kind::Item, "autoDetectNameLanguageAction", QT_TRANSLATE_NOOP("WindowActions", "Auto Detect"),
         nullptr, true},
        {Kind::End},
        {Kind::Item, "fastPaintAction", QT_TRANSLATE_NOOP("WindowActions", "Fast Paint"), nullptr, true},
        {Kind::Item, "showFileNamesAction", QT_TRANSLATE_NOOP("WindowActions", "Show File Names"), "Ctrl+N",
         true},
        {Kind::Menu, "batchSaveMenu", QT_TRANSLATE_NOOP("WindowActions", "Batch Save")},
        {Kind::Item, "batchGifAction", QT_TRANSLATE_NOOP("WindowActions", "GIF"), nullptr, true,
         "batchFormat", GifFormat},
        {Kind::Item, "batchPngAction", QT_TRANSLATE_NOOP("WindowActions", "PNG"), nullptr, true,
         "batchFormat", PngFormat},
        {Kind::Separator},
        {Kind::Item, "batchOverwriteAction", QT_TRANSLATE_NOOP("WindowActions", "Automatically Overwrite"),
         nullptr, true},
        {Kind::End},
        {Kind::Item, "saveAtActualSizeAction", QT_TRANSLATE_NOOP("WindowActions", "Save and Copy at 1x"),
         nullptr, true},
        {Kind::Item, "followLinksAction", QT_TRANSLATE_NOOP("WindowActions", "Follow Links Out of Folders"),
         nullptr, true},
        {Kind::Menu, "interfaceLanguageMenu", QT_TRANSLATE_NOOP("WindowActions", "Language")},
        {Kind::Item, "interfaceEnglishAction", QT_TRANSLATE_NOOP("WindowActions", "English"), nullptr, true,
         "interfaceLanguage", NoData, "en"},
        {Kind::Item, "interfaceJapaneseAction", QT_TRANSLATE_NOOP("WindowActions", "Japanese"), nullptr, true,
         "interfaceLanguage", NoData, "ja"},
        {Kind::Item, "interfaceFrenchAction", QT_TRANSLATE_NOOP("WindowActions", "French"), nullptr, true,
         "interfaceLanguage", NoData, "fr"},
        {Kind::End},
        {Kind::End},

        {Kind::Item, "aboutAction", QT_TRANSLATE_NOOP("WindowActions", "About")},

        {Kind::Menu, "helpMenu", QT_TRANSLATE_NOOP("WindowActions", "Help")},
        {Kind::Item, "keyboardShortcutsAction", QT_TRANSLATE_NOOP("WindowActions", "Keyboard Shortcuts"),
         "F1"},
        {Kind::End},

        {Kind::Popup, "levelListMenu"},
        {Kind::Again, "saveSelectedAction"},
        {Kind::End},
    };
    return table;
}

QString Name(const char* name) {
    return QString::fromLatin1(name);
}

// The interface languages, each named in its own tongue whatever the interface language is.
QString OwnName(const QString& code) {
    if (code == QLatin1String("ja")) return QStringLiteral("日本語");
    if (code == QLatin1String("fr")) return QStringLiteral("Français");
    // "en" ends up here, and so does any code without a line above: a further interface language
    // needs its own line, or its entry would read "English".
    return QStringLiteral("English");
}

// The limit of 128 keeps to ASCII: isLetterOrNumber alone would also accept "é" (233) or a kana,
// which many keyboards have no key for.
bool MnemonicLetter(QChar c) {
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// Gives each of `siblings` (the entries of one menu, or the menu bar's menus) a mnemonic of its
// own where its text allows: its first letter that no entry above took. A text without such a
// letter (Japanese, most often) takes its English text's letter in brackets, "ファイル(&F)", or
// when those are taken too, any free one.
// An entry in two menus keeps the letter of the first.
void AssignMnemonics(const QList<QAction*>& siblings, const QHash<QAction*, QString>& english,
                     QSet<QAction*>& done) {
    // Holds lower case only, so "S" and "s" count as the same key. It starts empty at each call:
    // letters have to differ within one menu, not across menus.
    QSet<QChar> taken;
    // Gives the index of the first letter or digit in the text that is not taken, or -1.
    auto free = [&taken](const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i)
            if (MnemonicLetter(text[i]) && !taken.contains(text[i].toLower())) return i;
        // Typed to match `i`, since the returns of a lambda without a stated return type must
        // agree.
        return qsizetype{-1};
    };
    for (QAction* action : siblings) {
        // Separators, and actions that have no text in the table, are left as they are and use up
        // no letter.
        if (action->isSeparator() || !english.contains(action)) continue;
        if (done.contains(action)) {
            // An action listed in two menus has one text and so one letter. That letter is read
            // back here and blocked for the entries below it in this menu.
            const qsizetype at = action->text().indexOf(QLatin1Char('&'));
            if (at >= 0 && at + 1 < action->text().size()) taken.insert(action->text()[at + 1].toLower());
            continue;
        }
        done.insert(action);
        QString text = action->text();
        // In the English File menu, "Open" takes O, so "Open Folder…" gets P and "Open Archive…"
        // E. "Set Game Directory" has S and "Save" A, so "Save All" gets V, and "Save Selected
        // Maps" has to go on to L.
        if (const qsizetype at = free(text); at >= 0) {
            taken.insert(text[at].toLower());
            // An ampersand that belongs to the text is doubled, or Qt would take it for a mnemonic
            // mark.
            text = QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
            // Doubling shifts what follows, so the doubled ones before the letter are added to its
            // index: in "A & B" the B is at 4, in "A && B" at 5.
            text.insert(at + text.left(at).count(QLatin1String("&&")), QLatin1Char('&'));
        } else if (const QString source =
                       english.value(action) + QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
                   free(source) >= 0) {
            // Else any letter still free.
            const QChar letter = source[free(source)];
            taken.insert(letter.toLower());
            // Caption cuts this ending off again by its exact form, so the two have to change
            // together.
            text = QString(text).replace(QLatin1Char('&'), QLatin1String("&&")) + QStringLiteral("(&") +
                   letter.toUpper() + QLatin1Char(')');
        }
        // With all 36 letters and digits taken, neither branch has run, and the text goes back as
        // it was, without a mnemonic.
        action->setText(text);
    }
}

// The desktop theme's picture, else one of our own: the style's standard icons would be read
// from files at every size when the window starts.
QIcon ThemeIcon(const char* name, const char* secondName, ToolPicture fallback) {
    // A name the theme lacks gives a null icon, which leads on to the second name, if there is
    // one, and then to the drawn picture.
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (icon.isNull() && secondName) icon = QIcon::fromTheme(QString::fromLatin1(secondName));
    return icon.isNull() ? ToolIcon(fallback) : icon;
}

QIcon IconOf(Icon icon) {
    switch (icon) {
    case Icon::Open:
        return ThemeIcon("document-open", nullptr, ToolPicture::Open);
    case Icon::Save:
        return ThemeIcon("document-save", nullptr, ToolPicture::Save);
    case Icon::SaveAll:
        return ThemeIcon("document-save-all", "document-save-as", ToolPicture::SaveAll);
    case Icon::Copy:
        return ThemeIcon("edit-copy", nullptr, ToolPicture::Copy);
    case Icon::Things:
        // Drawn in any case; the theme is not asked for this one.
        return ToolIcon(ToolPicture::Things);
    case Icon::None:
        break;
    }
    // Reached for None: a null icon.
    return QIcon();
}

} // namespace

// The window is the parent, so this object is deleted along with it. The menus and actions hang on
// the window or its bars, not on this object; only the groups do.
WindowActions::WindowActions(QMainWindow& window) : QObject(&window) {
    QMenuBar* bar = menuBar_ = window.menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    // F10 opens the menu bar, as Alt does: the habit of keyboard users on every desktop.
    auto* openMenus = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    // Naming `bar` as the context ends the connection when the bar is deleted, so the captured
    // pointer is not used after that. The bar's actions are looked up at the key press, when it
    // has long been filled.
    connect(openMenus, &QShortcut::activated, bar, [bar] {
        if (!bar->actions().isEmpty()) bar->setActiveAction(bar->actions().first());
    });
    toolBar_ = window.addToolBar(QString());
    toolBar_->setObjectName(QStringLiteral("toolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(32, 32));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);

    std::vector<QMenu*> open; // the menus opened above the current entry
    for (const Entry& e : Table()) {
        switch (e.kind) {
        case Kind::Menu:
        case Kind::Popup: {
            // A Popup stands alone; a Menu goes into the bar when no menu is open, otherwise into
            // the innermost one. "sortLevelsMenu" comes while "viewMenu" is open and so becomes
            // its submenu. Titles stay empty until Retranslate.
            QMenu* menu = e.kind == Kind::Popup ? new QMenu(&window)
                          : open.empty()        ? bar->addMenu(QString())
                                                : open.back()->addMenu(QString());
            menu->setObjectName(Name(e.name));
            menus_.insert(menu->objectName(), menu);
            // Keeps the table's order, a menu before its submenus, which Retranslate needs for
            // handing out mnemonics.
            orderedMenus_ << menu;
            open.push_back(menu);
            // There is room for one popup: a second in the table would replace this pointer.
            if (e.kind == Kind::Popup) levelListMenu_ = menu;
            break;
        }
        case Kind::End:
            open.pop_back();
            break;
        case Kind::Separator:
            open.back()->addSeparator();
            break;
        case Kind::Again:
            // The same action object is added, not a copy, so text, check mark and enabled state
            // are shared by both places. Action throws when the name is not filed yet, so the
            // entry that makes it has to come first.
            open.back()->addAction(Action(e.name));
            break;
        case Kind::Item:
        case Kind::Hidden: {
            auto* action = new QAction(&window);
            action->setObjectName(Name(e.name));
            if (e.keys) {
                QList<QKeySequence> keys;
                // "Ctrl++;Ctrl+=" becomes two shortcuts, of which a menu shows the first. As ";"
                // parts the sequences, it cannot be a key itself. PortableText reads "Ctrl" the
                // same in every language.
                for (const QString& k : QString::fromLatin1(e.keys).split(QLatin1Char(';')))
                    keys << QKeySequence::fromString(k, QKeySequence::PortableText);
                action->setShortcuts(keys);
                action->setShortcutContext(Qt::WindowShortcut);
            }
            action->setCheckable(e.checkable);
            if (e.number != NoData) action->setData(e.number);
            // Action data is a single value: with both a number and a code in a row, the code
            // would win.
            if (e.code) action->setData(QString::fromLatin1(e.code));
            if (e.icon != Icon::None) action->setIcon(IconOf(e.icon));
            if (e.group) {
                // A reference to the pointer kept in the map: the first action of a group finds
                // null there, and the next line stores the new group in its place. A new
                // QActionGroup is exclusive by default.
                QActionGroup*& group = groups_[Name(e.group)];
                if (!group) group = new QActionGroup(this);
                group->addAction(action);
            }
            window.addAction(action); // shortcuts work without menus and tool bar
            // The cast gives both sides of the choice one type, as a menu bar and a menu share
            // only QWidget. "aboutAction" comes when no menu is open and so sits in the bar
            // itself. A Hidden action skips this step.
            if (e.kind == Kind::Item)
                (open.empty() ? static_cast<QWidget*>(bar) : open.back())->addAction(action);
            if (e.toolButton) {
                if (e.toolSeparator) toolBar_->addSeparator();
                toolBar_->addAction(action);
                // The tool bar makes the button itself when the action is added, so it has to be
                // asked for it afterwards.
                auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action));
                button->setObjectName(Name(e.toolButton));
                // With icons of 32, this leaves 8 on each side.
                button->setFixedSize(48, 48);
                button->setAutoRaise(true);
            }
            actions_.insert(action->objectName(), action);
            ordered_ << action;
            // A copy of the stack as it stands now, outermost menu first, for MenuPath. Hidden
            // actions outside any menu get an empty list, and an Again entry adds nothing to it.
            menusOf_.insert(action, QList<QMenu*>(open.begin(), open.end()));
            break;
        }
        }
    }
    // Has to follow the loop, as it looks up each menu and action by name in the maps filled
    // there.
    Retranslate();
}

// Does not return null: a name the table lacks throws, with the name in the message.
QAction* WindowActions::Action(const char* name) const {
    QAction* action = actions_.value(Name(name));
    if (!action) throw std::logic_error(std::string("no action named ") + name);
    return action;
}

// Takes back what AssignMnemonics did to a text, for showing it outside a menu.
QString WindowActions::Caption(const QString& text) {
    QString plain = text;
    // The bracketed ending goes first: "ファイル(&F)" becomes "ファイル". The next step alone would leave
    // "ファイル(F)".
    plain.remove(QRegularExpression(QStringLiteral("\\(&[^)]\\)$")));
    // Drops the mark but keeps the character after it: "Save Se&lected Maps" reads "Save Selected
    // Maps" again, and "&&" turns back into a single "&".
    return plain.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

// Joins the captions from the outermost menu down to the action, such as "View › Sort Levels › In
// Game Order". The popup is passed over, as it has no title; a hidden action gives its own caption
// alone.
QString WindowActions::MenuPath(QAction* action) const {
    QStringList path;
    for (QMenu* menu : menusOf_.value(action))
        if (menu != levelListMenu_) path << Caption(menu->title());
    path << Caption(action->text());
    return path.join(QStringLiteral(" \u203A "));
}

QActionGroup* WindowActions::Group(const char* name) const {
    QActionGroup* group = groups_.value(Name(name));
    if (!group) throw std::logic_error(std::string("no action group named ") + name);
    return group;
}

// Checks the actions whose data equals `data` and unchecks the rest. setChecked emits toggled but
// not triggered, so this does not pass for a user's choice with slots on triggered.
void WindowActions::CheckInGroup(const char* name, const QVariant& data) const {
    QActionGroup* group = Group(name);
    // An exclusive group refuses to uncheck its checked action. Lifting that for the loop lets
    // data that matches no action leave the whole group unchecked.
    group->setExclusive(false);
    for (QAction* action : group->actions())
        action->setChecked(action->data() == data);
    group->setExclusive(true);
}

// Can run again after each change of language: every text is set afresh from the table, so the
// mnemonics of the last run are gone before new ones are given.
void WindowActions::Retranslate() {
    QHash<QAction*, QString> english; // the English text of every entry that shows in a menu
    for (const Entry& e : Table()) {
        // Skips separators, End and Again entries, and the popup, which have no text of their own.
        if (!e.text) continue;
        QString text = QCoreApplication::translate("WindowActions", e.text);
        // Replaces the translation just looked up, so that users find their own language even when
        // the current one is strange to them. An entry of this group therefore needs a code.
        if (e.group && QLatin1String(e.group) == QLatin1String("interfaceLanguage"))
            text = OwnName(QString::fromLatin1(e.code));
        // A menu shows in its parent through its menuAction; setting that action's text sets the
        // menu's title too.
        QAction* action =
            e.kind == Kind::Menu ? menus_.value(Name(e.name))->menuAction() : actions_.value(Name(e.name));
        action->setText(text);
        // Hidden actions land here as well, but no menu lists them, so they get no mnemonic.
        english.insert(action, QString::fromLatin1(e.text));
    }
    // Alt and a letter reach every menu and entry by the keyboard, in every language.
    QSet<QAction*> done;
    // The bar's own entries choose among themselves first. `done` is carried through all the
    // calls, which is how an action met a second time is recognised.
    AssignMnemonics(menuBar_->actions(), english, done);
    // In the table's order: an entry also in the list's menu keeps its letter of the File menu.
    for (QMenu* menu : std::as_const(orderedMenus_))
        AssignMnemonics(menu->actions(), english, done);
    // The tool bar has no row in the table, so its title is translated here.
    toolBar_->setWindowTitle(QCoreApplication::translate("WindowActions", "Tool Bar"));
}
