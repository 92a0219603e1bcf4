// The yardstick: a plain Qt window of the launcher's size, shown and painted once.
#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(792, 566);
    TFirstPaint watch(&window);
    window.show();
    return app.exec();
}
