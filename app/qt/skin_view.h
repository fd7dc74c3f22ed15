// The client area: the 864 x 383 published frame, drawn at a zoom factor
// (the case smoothed, the LCD's dots kept sharp). Left button presses (in
// frame coordinates) and releases and PC keys go to the Emulator.
#pragma once

#include <QWidget>

class Emulator;

class SkinView : public QWidget {
public:
    SkinView(Emulator& emulator, QWidget* parent);

    // 1 draws the frame pixel for pixel; the widget takes the zoomed size.
    void SetZoom(double zoom);
    double Zoom() const { return zoom_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;  // Tab is a key of the machine

private:
    Emulator& emulator_;
    double zoom_ = 1;
};
