// The yardstick for start-up: Qt's classic minimal window program, a window that says
// "Hello world!", quitting once it has been painted. With --no-text it shows a picture only,
// which spares the font set-up that any window with text pays; bench/run.d/window reports that
// figure too, for reference.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {

template <typename Base> class QuitAfterPaint : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent* event) override {
        Base::paintEvent(event);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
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
