// The zoom effect before a dialog opens: white rectangles with a black outline
// growing from the centre of the dialog's screen rectangle until one covers it.
// A program may not draw on the whole screen, so a short-lived frameless window
// over that rectangle shows them, each frame showing the largest rectangle so
// far (it covers all earlier ones).
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "Explode.h"

namespace corvalen {

class ZoomEffect final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 150;
    static constexpr int kFrameMs = 16;
    static constexpr int kCloseFallbackMs = 250;

    // screenRect: where the dialog lies on the screen, frame included.
    explicit ZoomEffect(const QRect& screenRect);

    // Where a dialog not shown yet will stand when centred on its owner's
    // screen, frame included: its frame is not known before it is shown, so
    // its size grows by the frame margins of the shown owner.
    static QRect CentredFrameRect(const QWidget& dialog, const QWidget* owner);

    // Shows rectangles 1..steps in a few frames over about kDurationMs; user
    // input and timers wait meanwhile. The last picture stays until the window
    // closes. afterFrame runs after each frame is shown.
    void Play(std::int16_t steps, const std::function<void()>& afterFrame = {});
    // Closes the window once next, the window that takes its place, has been
    // painted, or after fallbackMs if it never is.
    void CloseWhenPainted(QWidget& next, int fallbackMs = kCloseFallbackMs);

    int Step() const { return step_; }
    // The rectangle shown, in screen pixels; empty before the first.
    QRect Shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowStep(int step, std::int16_t steps);
    QRect ShownHere() const;  // in this window's coordinates

    ZoomRect target_;
    ZoomRect shown_;
    int step_ = 0;
    QPointer<QWidget> next_;
};

// Plays the effect over screenRect and closes it once next has painted.
void ZoomRectangles(QWidget& next, const QRect& screenRect, std::int16_t steps);

}  // namespace corvalen
