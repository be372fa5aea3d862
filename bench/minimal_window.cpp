// The yardstick for start-up: Qt's classic minimal window program, a window that says
// "Hello world!", printing the moment it has been painted ("PAINTED <microseconds since the
// epoch>", as gloomglass does under GLOOMGLASS_QUIT_AFTER_PAINT) and quitting. With --no-text it shows a
// picture only, which spares the font set-up that any window with text pays; bench/run.d/window reports that
// figure too, for reference.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

template <typename Base> class QuitAfterPaint : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent* event) override {
        Base::paintEvent(event);
        if (painted_) return;
        painted_ = true;
        // As the program measured against it: the moment the event loop is back after the paint.
        QTimer::singleShot(0, qApp, [] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf(
                "PAINTED %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    bool painted_ = false;
};

class Picture : public QWidget {
public:
    Picture() : image_(255, 255, QImage::Format_RGB888) {
        image_.fill(Qt::darkYellow);
        setFixedSize(255, 255);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image_); }

private:
    QImage image_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool noText = argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--no-text");
    QWidget* window = noText ? static_cast<QWidget*>(new QuitAfterPaint<Picture>())
                             : new QuitAfterPaint<QLabel>(QStringLiteral("Hello world!"));
    window->show();
    const int status = app.exec();
    delete window;
    return status;
}
