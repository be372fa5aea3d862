#include "window_fixture.h"

#include "app_paths.h"
#include "ini.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QSet>
#include <QTest>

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

std::optional<std::string> WindowFixture::Setting(const char* key) const {
    return gg::IniDocument(SettingsText()).Value("Murkmaps", key);
}

std::optional<std::string> WindowFixture::UserSetting(const char* key) const {
    auto bytes = gg::test::ReadBytes(UserConfig / "Murkmaps.ini");
    return gg::IniDocument(std::string(bytes.begin(), bytes.end())).Value("Murkmaps", key);
}

TLargePrevForm& WindowFixture::Start(const QStringList& arguments) {
    Window = std::make_unique<TLargePrevForm>(Text(Program.Path()), arguments, Desktop);
    Window->Settings().SetUserFolder(Text(UserConfig.Path()));
    Window->show();
    if (!QTest::qWaitForWindowExposed(Window.get())) qWarning("window not exposed");
    QCoreApplication::processEvents();
    return *Window;
}

QString WindowFixture::Level(const std::string& name, const gg::test::LevelSpec& layout) const {
    return LevelIn(Levels.Path(), name, layout);
}

QString WindowFixture::LevelIn(const gg::fs::path& folder, const std::string& name,
                               const gg::test::LevelSpec& layout) const {
    gg::fs::create_directories(folder);
    return Text(gg::test::WriteLevel(folder / name, layout));
}

QString WindowFixture::LevelFolder() const {
    return Text(Levels.Path());
}

QString Text(const gg::fs::path& path) {
    return FromPath(path);
}

namespace {
QtMessageHandler previousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    previousHandler(type, context, message);
}
} // namespace

void QuietOffscreenWarnings() {
    QtMessageHandler previous = qInstallMessageHandler(QuietHandler);
    if (previous != QuietHandler) previousHandler = previous;
}

QImage MapShot(TLargePrevForm& window) {
    // A paint may resize the box (the compressed notice); let that settle first.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return window.LevelBoxLarge->grab().toImage().convertToFormat(QImage::Format_RGB888);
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

void ClickRow(QListWidget* list, int row) {
    QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

void DoubleClickRow(QListWidget* list, int row) {
    QRect r = list->visualItemRect(list->item(row));
    // A double click arrives after a click, as on the desktop.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

void MoveOver(QWidget* widget, QPoint pos, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void RunAfterRounds(int rounds, std::function<void()> action) {
    QMetaObject::invokeMethod(
        qApp,
        [rounds, action] {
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
        data += (given != strings.end() ? given->second : "s" + std::to_string(i)) + '\0';
    }
    return data;
}

QStringList Entries(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
