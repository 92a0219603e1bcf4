// Times a knob's value change (old dot erased, new dot drawn) against a full repaint of the same knob,
// and a full paint of the radio housing's gradient shape. Run it with QT_QPA_PLATFORM=offscreen.
#include "Gpshape.h"
#include "Swivels.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTextStream>

#include <functional>

namespace {

// Microseconds per run, the best of five rounds of Count runs.
double Measure(int Count, const std::function<void(int)>& Run)
{
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Count; ++i)
            Run(i);
        best = std::min(best, timer.nsecsElapsed() / 1000.0 / Count);
    }
    return best;
}

void Report(QTextStream& Out, const char* What, double Micros)
{
    Out << QString::fromUtf8(What).leftJustified(62) << QString::number(Micros, 'f', 1) << " us\n";
}

void BenchKnob(QTextStream& Out, int Size, int MaxVal)
{
    QWidget window;
    window.resize(200, 200);
    auto* knob = new tSwivel(&window);
    knob->setScaleOn(true);
    knob->setSize(Size);
    knob->setMaxVal(MaxVal);
    window.show();
    QApplication::processEvents();

    const QString size = QString::number(Size);
    const double change = Measure(400, [&](int i) {
        knob->SetValue(i % (MaxVal + 1));
        QApplication::processEvents();
    });
    const double full = Measure(400, [&](int) {
        knob->update();
        QApplication::processEvents();
    });
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    const double paint = Measure(400, [&](int) {
        QPainter p(&image);
        knob->Paint(p);
    });
    Report(Out, qPrintable(QString("knob %1: value change, dot erased and redrawn").arg(size)), change);
    Report(Out, qPrintable(QString("knob %1: full repaint through the window").arg(size)), full);
    Report(Out, qPrintable(QString("knob %1: full paint into an image").arg(size)), paint);
}

void BenchShape(QTextStream& Out)
{
    QWidget window;
    window.resize(400, 260);
    auto* shape = new TManyShape(&window);
    shape->setGeometry(0, 0, 388, 249);
    shape->setShape(TManyShape::gstRoundRect);
    shape->setRoundPerc(10);
    shape->setSurfaceType(TManyShape::stGradientFill);
    shape->setFillDirection(TManyShape::gdRight);
    shape->setBackColor(QColor(0x2E, 0x2E, 0x2E));
    shape->setGradientToColor(QColor(0x57, 0x57, 0x57));
    shape->setOutlineColor(QColor(0x2E, 0x2E, 0x2E));
    window.show();
    QApplication::processEvents();

    QImage image(388, 249, QImage::Format_ARGB32_Premultiplied);
    const double paint = Measure(100, [&](int) {
        QPainter p(&image);
        shape->Paint(p);
    });
    const double full = Measure(100, [&](int) {
        shape->update();
        QApplication::processEvents();
    });
    Report(Out, "shape 388 x 249 gradient round-rect: paint into an image", paint);
    Report(Out, "shape 388 x 249 gradient round-rect: repaint in the window", full);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    BenchKnob(out, 45, 100);
    BenchKnob(out, 95, 56);
    BenchShape(out);
    return 0;
}
