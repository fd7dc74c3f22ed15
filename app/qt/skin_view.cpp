#include "app/qt/skin_view.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/emulator.h"
#include "app/qt/key_map.h"
#include "host/frame.h"

SkinView::SkinView(Emulator& emulator, QWidget* parent) : QWidget(parent), emulator_(emulator) {
    SetZoom(1);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SkinView::SetZoom(double zoom) {
    zoom_ = zoom;
    setFixedSize(qRound(kFrameWidth * zoom), qRound(kFrameHeight * zoom));
    update();
}

// The latest frame the machine's owner published: the window thread's own
// buffer, which no step waits on. Zoomed, the case is smoothed and the LCD's
// dots are drawn again without smoothing, so they stay square and sharp.
void SkinView::paintEvent(QPaintEvent*) {
    const std::vector<uint32_t>& pixels = emulator_.FramePixels();
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), kFrameWidth, kFrameHeight, kFrameWidth * 4,
                       QImage::Format_RGB32);
    QPainter painter(this);
    if (zoom_ == 1) return painter.drawImage(0, 0, image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(rect(), image);
    const Emulator::Area lcd = emulator_.LcdArea();
    const QRect dots(lcd.x, lcd.y, lcd.width, lcd.height);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.scale(zoom_, zoom_);
    painter.drawImage(dots, image, dots);
}

// Positions go to the Emulator in frame pixels, whatever the zoom.
void SkinView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF p = event->position() / zoom_;
    emulator_.MousePress(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

void SkinView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emulator_.KeyRelease();
}

// Every press counts, the host's repeats included; a repeat's release is
// not a release of the key.
void SkinView::keyPressEvent(QKeyEvent* event) {
    emulator_.PcKeyPress(VirtualKeyOf(event->key(), event->modifiers()));
}

void SkinView::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) emulator_.KeyRelease();
}

bool SkinView::focusNextPrevChild(bool) { return false; }
