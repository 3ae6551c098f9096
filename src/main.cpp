// Start-up only: everything else lives in a subsystem folder.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmor-laskutus"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VELMOR LASKUTUS"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
