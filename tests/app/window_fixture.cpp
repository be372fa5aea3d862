/*
 * Builds a main window on temporary folders and drives it with Qt events, so that a test can act
 * as a user and then read what the window shows. A test writes settings and levels first, then
 * calls Start, which creates the window on those folders. The free functions find its parts by
 * object name through PartOf, which ends the run when a name is unknown; only the pack overview
 * and the About window may be absent. Row helpers share IndexOf, and pictures are grabbed after
 * pending events have run.
 */
#include "window_fixture.h"

#include "pinned_readout_panel.h"

#include <QRegularExpression>

#include "app_paths.h"
#include "ini.h"
#include "map_canvas.h"
#include "map_scroll_area.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <QTimer>

void WindowFixture::WriteSettings(const std::string& text) const {
    gg::test::WriteText(Program / "Murkmaps.ini", text);
}

bool WindowFixture::HasSettingsFile() const {
    return gg::fs::exists(Program / "Murkmaps.ini");
}

std::string WindowFixture::SettingsText() const {
    auto bytes = gg::test::ReadBytes(Program / "Murkmaps.ini");
    return std::string(bytes.begin(), bytes.end());
}

// Parses the file anew at each call, so a test sees what the window has written by now. A key that
// is absent gives no value, which differs from an empty one.
std::optional<std::string> WindowFixture::Setting(const char* key) const {
    return gg::IniDocument(SettingsText()).Value("Murkmaps", key);
}

std::optional<std::string> WindowFixture::UserSetting(const char* key) const {
    auto bytes = gg::test::ReadBytes(UserConfig / "Murkmaps.ini");
    return gg::IniDocument(std::string(bytes.begin(), bytes.end())).Value("Murkmaps", key);
}

// The new window is built before the assignment destroys an old one. A test that restarts
// therefore calls Window.reset() first, so that the old window has closed before the new one reads
// the settings. References returned earlier end with their window.
MainWindow& WindowFixture::Start(const QStringList& arguments) {
    Window = std::make_unique<MainWindow>(Text(Program.Path()), arguments, Desktop);
    // Set before show() and the event handling below, so that whatever these start already works
    // with the test's own configuration folder.
    Window->Settings().SetUserFolder(Text(UserConfig.Path()));
    Window->show();
    // A timeout only warns: the test goes on and fails, if at all, at its own checks.
    if (!QTest::qWaitForWindowExposed(Window.get())) qWarning("window not exposed");
    QCoreApplication::processEvents();
    return *Window;
}

QString WindowFixture::Level(const std::string& name, const gg::test::LevelSpec& layout) const {
    return LevelIn(Levels.Path(), name, layout);
}

QString WindowFixture::LevelIn(const gg::fs::path& folder, const std::string& name,
                               const gg::test::LevelSpec& layout) const {
    // Creates parent folders as needed and accepts a folder that exists, so several levels can go
    // into one folder.
    gg::fs::create_directories(folder);
    return Text(gg::test::WriteLevel(folder / name, layout));
}

QString WindowFixture::LevelFolder() const {
    return Text(Levels.Path());
}

void WriteCompressed(const gg::fs::path& slb) {
    gg::test::WriteBytes(slb, {'R', 'N', 'C', 1, 0, 0, 0, 0});
}

QString Text(const gg::fs::path& path) {
    return FromPath(path);
}

namespace {
// Gets each message that QuietHandler does not drop. It must be set before such a message arrives,
// as the handler calls it without a check.
QtMessageHandler previousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    previousHandler(type, context, message);
}
} // namespace

void QuietOffscreenWarnings() {
    QtMessageHandler previous = qInstallMessageHandler(QuietHandler);
    // On a second call Qt returns QuietHandler itself as the previous handler. Storing that would
    // make the handler call itself without end.
    if (previous != QuietHandler) previousHandler = previous;
}

QObject* PartOf(const QObject& window, const char* name) {
    // Searches for a plain QObject at any depth, because actions and timers are no widgets.
    QObject* part = window.findChild<QObject*>(QString::fromLatin1(name));
    if (!part) qFatal("the window has no part named %s", name);
    return part;
}

QAction* ActionOf(const MainWindow& window, const char* name) {
    return Part<QAction>(window, name);
}

QList<QAction*> NameLanguageActions(const MainWindow& window) {
    // One known action leads to its group, and the group holds the others.
    return ActionOf(window, "namesInEnglishAction")->actionGroup()->actions();
}

QAction* NameLanguageAction(const MainWindow& window, int language) {
    for (QAction* action : NameLanguageActions(window))
        if (action->data().toInt() == language) return action;
    qFatal("no name language %d", language);
}

QLabel* Label(const MainWindow& window, const char* name) {
    return Part<QLabel>(window, name);
}

MapCanvas* Canvas(const MainWindow& window) {
    return Part<MapCanvas>(window, "mapCanvas");
}

MapScrollArea* ScrollArea(const MainWindow& window) {
    return Part<MapScrollArea>(window, "mapScrollArea");
}

QTimer* FlashTimer(const MainWindow& window) {
    return Part<QTimer>(window, "flashTimer");
}

QListView* LevelListView(const MainWindow& window) {
    return Part<QListView>(window, "levelList");
}

PackOverview* OverviewOf(const MainWindow& window) {
    return window.findChild<PackOverview*>(QStringLiteral("packOverview"));
}

AboutDialog* AboutOf(const MainWindow& window) {
    return window.findChild<AboutDialog*>(QStringLiteral("aboutDialog"));
}

// Works on a stopped timer too: tests stop it and then advance the flashing one step at a time.
// The signal is invoked by name because QTimer keeps it from being emitted from outside.
void FlashStep(MainWindow& window) {
    // The timer's own signal, as each of its ticks sends it.
    QMetaObject::invokeMethod(FlashTimer(window), "timeout", Qt::DirectConnection);
}

QImage MapShot(MainWindow& window) {
    // A paint may resize the canvas (the compressed notice); let that settle first.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // One fixed format without alpha lets two shots be compared pixel by pixel.
    return Canvas(window)->grab().toImage().convertToFormat(QImage::Format_RGB888);
}

gg::Rgb PixelAt(const QImage& image, int x, int y) {
    QRgb p = image.pixel(x, y);
    return gg::Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                   static_cast<std::uint8_t>(qBlue(p))};
}

int ColourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

QStringList Files(const MainWindow& window) {
    return window.Levels().FileNames();
}

QStringList Names(const MainWindow& window) {
    QStringList names;
    for (int row = 0; row < window.Levels().NamesRead(); ++row)
        names << window.Levels().Name(row);
    return names;
}

QStringList Entries(const MainWindow& window) {
    const QListView* view = LevelListView(window);
    QStringList out;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        out << view->model()->index(row, view->modelColumn()).data().toString();
    return out;
}

bool ShowsFileNames(const MainWindow& window) {
    return LevelListView(window)->modelColumn() == LevelList::FileColumn;
}

int CurrentRow(const MainWindow& window) {
    const QModelIndex current = LevelListView(window)->currentIndex();
    return current.isValid() ? current.row() : -1;
}

namespace {
// Uses the column the view shows, since selection and clicks concern that column's cells.
QModelIndex IndexOf(const MainWindow& window, int row) {
    const QListView* view = LevelListView(window);
    return view->model()->index(row, view->modelColumn());
}
} // namespace

bool IsRowSelected(const MainWindow& window, int row) {
    return LevelListView(window)->selectionModel()->isSelected(IndexOf(window, row));
}

void SelectRow(const MainWindow& window, int row) {
    // The bare Select flag keeps the rows selected before and leaves the current row where it is.
    LevelListView(window)->selectionModel()->select(IndexOf(window, row), QItemSelectionModel::Select);
}

void MoveCurrentRow(const MainWindow& window, int row) {
    LevelListView(window)->setCurrentIndex(IndexOf(window, row));
}

void ClickRow(const MainWindow& window, int row) {
    QListView* view = LevelListView(window);
    const QModelIndex index = IndexOf(window, row);
    // Without scrolling, a row out of view has a rectangle outside the viewport and the click
    // would miss it.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void DoubleClickRow(const MainWindow& window, int row) {
    QListView* view = LevelListView(window);
    const QModelIndex index = IndexOf(window, row);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    // A double click arrives after a click, as on the desktop.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Delivers the move at once, without touching the real pointer; passing `buttons` makes it part of
// a drag.
void MoveOver(QWidget* widget, QPoint pos, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void PressKeys(MainWindow& window, const QKeySequence& keys) {
    window.activateWindow();
    // Shortcuts work only in the active window, so the keys wait for activation.
    if (!QTest::qWaitForWindowActive(&window)) qWarning("window not active");
    QTest::keySequence(&window, keys);
}

void ClickMap(MainWindow& window, QPoint pos) {
    MapCanvas* canvas = Canvas(window);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The last button argument is the state after the event: left held after the press,
        // nothing held after the release.
        QMouseEvent event(type, QPointF(pos), canvas->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
}

void RunAfterRounds(int rounds, std::function<void()> action) {
    QMetaObject::invokeMethod(
        qApp,
        [rounds, action] {
            // With 2 rounds, queued calls see 2, 1 and 0, and the last runs the action. Even 0
            // rounds goes through the queue once, so the action never runs inside the caller.
            if (rounds == 0)
                action();
            else
                RunAfterRounds(rounds - 1, action);
        },
        Qt::QueuedConnection);
}

std::string Archive(int count, const std::map<int, std::string>& strings) {
    std::string data;
    for (int i = 0; i < count; ++i) {
        auto given = strings.find(i);
        // A count of 3 with string 1 given as "x" yields s0, x and s2, each closed by a zero byte.
        // Numbers outside the count are ignored.
        data += (given != strings.end() ? given->second : "s" + std::to_string(i)) + '\0';
    }
    return data;
}

QString PinnedReadout(const MainWindow& window) {
    auto* panel = Part<PinnedReadoutPanel>(window, "pinnedReadoutPanel");
    if (!panel->IsPinned()) return QString();
    // isHidden asks about the panel itself, so a window that is not on screen does not trip this
    // check.
    if (panel->isHidden()) qFatal("a pinned slab whose panel is hidden");
    return panel->Text();
}

QString Caption(const QString& text) {
    QString out = text;
    // Must run before the next step: once "(&F)" had become "(F)", this pattern would no longer
    // match. The next step also turns "&&" into a single "&".
    out.remove(QRegularExpression(QStringLiteral("\\(&[^)]\\)$")));
    out.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return out;
}
