// The yardstick for start-up: a minimal Qt window program that shows a window with a 255 x 255
// picture and quits once that picture has been painted.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>

namespace {
class Picture : public QWidget {
public:
    Picture() : image_(255, 255, QImage::Format_RGB888) {
        image_.fill(Qt::darkYellow);
        setFixedSize(255, 255);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(0, 0, image_);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    QImage image_;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new Picture);
    window.show();
    return app.exec();
}
