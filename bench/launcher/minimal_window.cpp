// The yardstick: a minimal Qt window, one line of text in the toolkit's default font, shown maximised as
// the launcher shows itself on a screen of up to 1280 x 1024, and painted once. With "--blank" a plain
// window without text, which never reads the font configuration before its first paint.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>

#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool blank = argc > 1 && std::strcmp(argv[1], "--blank") == 0;
    const std::unique_ptr<QWidget> window(blank ? new QWidget : new QLabel(QStringLiteral("Lernprogramm")));
    TFirstPaint watch(window.get());
    window->showMaximized();
    return app.exec();
}
