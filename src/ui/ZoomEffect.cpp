/*
 * Plays a short animation of growing rectangles in a frameless window, and leaves the last one up
 * until the next window has painted. Play turns elapsed time into a step number, and ShowStep
 * masks and repaints the window for each new step. ZoomRectangles gives the order of calls:
 * construct, Play, then CloseWhenPainted. target_ and shown_ hold screen coordinates, which
 * ShownHere shifts into the window's own.
 */
#include "ZoomEffect.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <chrono>
#include <thread>

namespace corvalen {

namespace {

// A ZoomRect's right and bottom lie one past the last pixel, so plain differences give the size.
// The constructor fills target_ the same way, from left plus width, because QRect::right() is one
// less.
QRect ToQRect(const ZoomRect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

ZoomEffect::ZoomEffect(const QRect& screenRect)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput),
      target_{screenRect.left(), screenRect.top(), screenRect.left() + screenRect.width(),
              screenRect.top() + screenRect.height()} {
    setObjectName(QStringLiteral("frmExplode"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(screenRect);
}

QRect ZoomEffect::CentredFrameRect(const QWidget& dialog, const QWidget* owner) {
    QSize outer = dialog.size();
    if (owner && owner->isVisible())
        outer += owner->frameGeometry().size() - owner->geometry().size();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // Without a screen there is nothing to centre on, so the dialog's present position stands.
    if (!screen) return {dialog.pos(), outer};
    const QRect area = screen->geometry();
    return {area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2,
            outer.width(), outer.height()};
}

QRect ZoomEffect::Shown() const { return ToQRect(shown_); }

QRect ZoomEffect::ShownHere() const { return Shown().translated(-target_.left, -target_.top); }

void ZoomEffect::ShowStep(int step, std::int16_t steps) {
    step_ = step;
    shown_ = ZoomRectangle(target_, step, steps);
    const QRect local = ShownHere();
    if (local.isEmpty()) return;  // an empty mask would show the whole window
    // The mask is set before the first show(), so the window does not appear at full size.
    // repaint() draws at once, where update() would wait for the event loop.
    setMask(QRegion(local));
    if (!isVisible()) show();
    repaint(local);
}

void ZoomEffect::Play(std::int16_t steps, const std::function<void()>& afterFrame) {
    if (steps < 1) return;
    // The effect runs to its end before the game goes on, as if drawn in one
    // go: clicks and keys stay queued and timers wait; only the window system's
    // own events (mapping, exposing, flushing this window) are handled.
    constexpr auto kFlags = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point frame = start;
    for (;;) {
        // The step follows the clock and not a count of frames, so slow drawing skips steps
        // instead of lengthening the effect.
        const double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const int step = ZoomStepAt(elapsedMs, kDurationMs, steps);
        if (step != step_) ShowStep(step, steps);
        QCoreApplication::processEvents(kFlags);
        if (afterFrame) afterFrame();
        if (step_ == steps) break;
        // Frames fall due 16, 32, 48 ms after the start; time spent drawing shortens the sleep,
        // and a late frame does not sleep.
        frame += std::chrono::milliseconds(kFrameMs);
        std::this_thread::sleep_until(frame);
    }
}

void ZoomEffect::CloseWhenPainted(QWidget& next, int fallbackMs) {
    next_ = &next;
    next.installEventFilter(this);
    // The effect is the timer's context object, so a shot still pending when the effect is deleted
    // is dropped.
    QTimer::singleShot(fallbackMs, this, &QWidget::close);
}

bool ZoomEffect::eventFilter(QObject* watched, QEvent* event) {
    if (next_ && watched == next_.data() && event->type() == QEvent::Paint) {
        // The filter sees the event before next handles it, so nothing is painted yet. Taking the
        // filter off makes only the first paint count.
        next_->removeEventFilter(this);
        next_ = nullptr;
        // After the paint has reached the screen.
        QTimer::singleShot(0, this, &QWidget::close);
    }
    return QWidget::eventFilter(watched, event);
}

void ZoomEffect::paintEvent(QPaintEvent*) {
    const QRect r = ShownHere();
    if (r.isEmpty()) return;
    QPainter p(this);
    // A one-pixel black outline inside the rectangle, filled white.
    p.fillRect(r, Qt::black);
    p.fillRect(r.adjusted(1, 1, -1, -1), Qt::white);
}

void ZoomRectangles(QWidget& next, const QRect& screenRect, std::int16_t steps) {
    auto* effect = new ZoomEffect(screenRect);
    // The window has no parent and no other owner, so closing it is what frees it.
    effect->setAttribute(Qt::WA_DeleteOnClose);
    effect->Play(steps);
    effect->CloseWhenPainted(next);
}

}  // namespace corvalen
