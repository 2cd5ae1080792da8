// The baseline of the start-up and memory benchmarks: a bare Qt Widgets window covering the
// screen as the terminal's does, which says on the console when it has first been drawn, in
// the terminal's words. With --text it draws a line in each of the four weights of Inter the
// terminal's first screen uses, to tell how much of the terminal's memory drawing text takes.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {

class DrawnReport : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, []() {
                std::fputs("[START] Drawn: BareWindow\n", stderr);
                std::fflush(stderr);
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        auto* column = new QVBoxLayout(&window);
        for (const QFont::Weight weight :
             {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
            auto* line = new QLabel(QStringLiteral("Ovanta Dorix 0123456789"), &window);
            QFont font(QStringLiteral("Inter"));
            font.setPixelSize(16);
            font.setWeight(weight);
            line->setFont(font);
            column->addWidget(line);
        }
    }
    DrawnReport report;
    window.installEventFilter(&report);
    // Sized first, as the terminal does: without a window manager a state alone would leave
    // the window at its default size.
    window.setGeometry(window.screen()->geometry());
    window.setWindowState(Qt::WindowFullScreen);
    window.show();
    return QApplication::exec();
}
