/*
 * Keeps the whole text in full_ and gives the QLabel only what fits, cut with an ellipsis; a
 * changed text and each resize run Elide again.
 */
#include "ExtraPanelLabel.h"

#include <QFontMetrics>
#include <algorithm>
#include <QResizeEvent>

namespace corvalen {

ExtraPanelLabel::ExtraPanelLabel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setContentsMargins(3, 0, 3, 0);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
}

void ExtraPanelLabel::SetFullText(const QString& text) {
    if (text == full_) return;
    full_ = text;
    setToolTip(text);
    Elide();
    Q_EMIT FullTextChanged(full_);
}

int ExtraPanelLabel::WidthFor(const QString& text) const {
    if (text.isEmpty()) return 0;
    // The frame, the margins and the indent a framed label gives its text.
    const QMargins m = contentsMargins();
    return fontMetrics().horizontalAdvance(text) + frameWidth() * 2 + m.left() + m.right() +
           fontMetrics().horizontalAdvance(QLatin1Char('x'));
}

void ExtraPanelLabel::SetWidestText(const QString& text) {
    // An empty text gives width 0, which lifts the cap and makes HasWidestText false.
    wanted_ = WidthFor(text);
    setMaximumWidth(wanted_ > 0 ? wanted_ : QWIDGETSIZE_MAX);
}

// Width 0 whatever the text, so a longer text cannot push the window wider; only the height comes
// from QLabel.
QSize ExtraPanelLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

QSize ExtraPanelLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ExtraPanelLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ExtraPanelLabel::Elide() {
    const int room = std::max(0, contentsRect().width());
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, room);
    // Skips setText when the shown text is unchanged, sparing a needless layout update.
    if (shown != text()) setText(shown);
}

}  // namespace corvalen
