// The modal dialogs of the game window. Each works on the globals of Start and
// returns when the player closes it.
#pragma once

class QWidget;

namespace corvalen {

class CardPictures;
class Start;

// Help topics: what the Rules button of Select Game opens.
class HelpOpener {
public:
    virtual ~HelpOpener() = default;
    virtual void OpenTopic(int topic) = 0;  // catalogue index + 1
};

void ShowStatsDialog(Start& start, QWidget* parent);
void ShowSelectGameDialog(Start& start, HelpOpener& help, QWidget* parent);
void ShowBackgroundDialog(Start& start, QWidget* parent);
void ShowDeckBackDialog(Start& start, CardPictures& pictures, QWidget* parent);
void ShowAboutDialog(QWidget* parent);
void ShowMusicCreditsDialog(QWidget* parent);
// Game > Deal Number: sets Start.DealNumberChosen on OK.
void ShowDealNumberDialog(Start& start, QWidget* parent);

}  // namespace corvalen
