// A bare Qt window with a text box and a status bar: the yardstick for the
// editor's start (bench_editorstart). Ends as soon as it is shown.
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.statusBar()->showMessage(QStringLiteral("（＾＾"));
    window.show();
    QApplication::processEvents();
    return 0;
}
