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

void ExtraPanelLabel::SetWantedWidth(int width) {
    wanted_ = std::max(0, width);
    setSizePolicy(wanted_ > 0 ? QSizePolicy::Maximum : QSizePolicy::Ignored, QSizePolicy::Preferred);
    updateGeometry();
}

QSize ExtraPanelLabel::sizeHint() const { return {wanted_, QLabel::sizeHint().height()}; }

QSize ExtraPanelLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ExtraPanelLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ExtraPanelLabel::Elide() {
    const int room = std::max(0, contentsRect().width());
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, room);
    if (shown != text()) setText(shown);
}

}  // namespace corvalen
