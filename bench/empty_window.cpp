// An empty Qt main window: prints "painted" at its first paint and quits.
// The yardstick for the program's start-up in bench/startup.py.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <cstdio>

namespace {

class Probe final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::darkBlue);
        if (done_) return;
        done_ = true;
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new Probe);
    window.resize(759, 575);
    window.show();
    return app.exec();
}
