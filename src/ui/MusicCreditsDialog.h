// The Music Credits dialog frmMusic: who made the music, and where to find them.
#pragma once

#include "FixedDialog.h"

#include <QString>

namespace corvalen {

inline constexpr char kComposerName[] = "The Corvalen Team";
inline constexpr char kComposerWeb[] = "www.tamberlyn.com";

// "Music graciously provided by", two CR LF line breaks, the composer, two
// more, the composer's web address. QLabel shows each CR LF as one line break.
QString MusicCreditsText();

class MusicCreditsDialog final : public FixedDialog {
    Q_OBJECT
public:
    explicit MusicCreditsDialog(QWidget* parent = nullptr);
};

}  // namespace corvalen
