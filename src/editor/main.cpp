#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kurumi"));
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.statusBar()->showMessage(QStringLiteral("（＾＾"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
