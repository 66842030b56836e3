// The floor under the program's start: a bare Qt main window with a menu bar that paints one
// coloured disc, started and timed by tools/measure_startup.py beside the program
// (tools/measure_startup.py build/zorvane build/BareQtWindow), so that the program's own share
// of a start shows apart from what loading Qt and opening a window costs on the machine.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

class Disc : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setBrush(Qt::red);
        painter.drawEllipse(rect().center(), height() / 3, height() / 3);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Chart"));
    window.setCentralWidget(new Disc);
    window.resize(1030, 700);
    window.show();
    return app.exec();
}
