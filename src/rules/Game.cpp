/*
 * Keeps the parts of a game window that need no knowledge of its rules: the shuffled order, the
 * status panels, the command states, and what a control is and is called. DealProtocol only puts
 * the order into DealtDeck; the derived class lays the cards out after it. The setters store a
 * value before telling the view, so a view that reads it back finds the new one. View and watcher
 * may both be null.
 */
#include "Game.h"

#include <algorithm>
#include <utility>

namespace corvalen {

// WindowFrame is declared before Game and repeats the height as a literal, so a changed
// kClientHeight stops the build here.
static_assert(Game::kClientHeight == 7845, "WindowFrame's ClientHeight starts from the common height");

Game::Game(DealContext& context, const WindowFrame& frame) : context_(context), frame_(frame) {
    panels_.resize(static_cast<std::size_t>(frame.Panels.value));
    // The designed texts, shown until the window writes its own.
    if (PanelCount() >= 1) panels_[0] = "Game";
    if (PanelCount() >= 2) panels_[1] = "Score";
    for (const GameCommand& c : frame.Commands) commandEnabled_.emplace_back(c.id, true);
}

// UpdateStats comes first, while the globals still describe the deal that is ending; with GameWon
// cleared before it, a win could no longer be read from them.
void Game::DealProtocol(DealKind kind, Packs packs, bool (*accepts)(const DealGlobals&)) {
    context_.UpdateStats(kind == DealKind::First);
    context_.deal.GameWon = false;
    const int cards = packs == Packs::Two ? 104 : 52;
    if (kind == DealKind::Redeal) {
        // The order of the last shuffle, whatever the deal or play made of
        // DealtDeck since: the same cards come out in the same places.
        for (int i = 1; i <= cards; ++i)
            context_.deal.DealtDeck[static_cast<std::size_t>(i)] = context_.ShuffleDeck[static_cast<std::size_t>(i)];
        return;
    }
    const DealNumber number = context_.NewDealNumber();
    // Starts from the present arrays, so in a one-pack game the places past 52 that a shuffle
    // leaves alone are written back unchanged.
    DeckArrays decks{context_.ShuffleDeck, context_.deal.DealtDeck};
    context_.ShuffleOfNumber(decks, number, packs, accepts);
    context_.ShuffleDeck = decks.ShuffleDeck;
    context_.deal.DealtDeck = decks.DealtDeck;
    context_.dealNumber = number;
}

void ShuffleByNumber(DeckArrays& decks, DealNumber number, Packs packs, bool (*accepts)(const DealGlobals&)) {
    // Seeded once, outside the loop: a refused shuffle is followed by the next of the same
    // sequence, where seeding again would draw the same random numbers each time round. There is
    // no limit on tries, so accepts must take some order.
    DealRandom random(number);
    DealGlobals probe;
    for (;;) {
        if (packs == Packs::Two)
            ShuffleDeck104(decks, random);
        else
            ShuffleDeck52(decks, random);
        if (accepts == nullptr) return;
        probe.DealtDeck = decks.DealtDeck;
        if (accepts(probe)) return;
    }
}

void Game::SetPanel(int n, std::string text) {
    // For n = 0 the index wraps to a huge value, so at() throws as it does past the last panel.
    std::string& panel = panels_.at(static_cast<std::size_t>(n - 1));
    if (panel == text) return;
    panel = std::move(text);
    if (view_) view_->PanelChanged(n);
}

std::vector<std::string> Game::PanelTexts(int n) const {
    if (n == 1) return {Panel(1)};
    return GamePanelTexts(n);
}

std::string_view Game::MenuCaption(std::string_view item, std::string_view caption) const {
    for (const MenuCaptionOf& c : frame_.Captions)
        if (c.item == item) return c.caption;
    return caption;
}

bool Game::GameCommandEnabled(int id) const {
    const auto it = std::find_if(commandEnabled_.begin(), commandEnabled_.end(),
                                 [id](const auto& e) { return e.first == id; });
    return it != commandEnabled_.end() && it->second;
}

void Game::SetGameCommandEnabled(int id, bool enabled) {
    const auto it = std::find_if(commandEnabled_.begin(), commandEnabled_.end(),
                                 [id](const auto& e) { return e.first == id; });
    // An unknown id already reads as disabled, yet adding it as disabled still tells the view.
    if (it == commandEnabled_.end()) {
        commandEnabled_.emplace_back(id, enabled);
    } else if (it->second != enabled) {
        it->second = enabled;
    } else {
        return;
    }
    if (view_) view_->GameCommandChanged(id);
}

void Game::NotifyHistoryChanged() {
    if (view_) view_->HistoryChanged();
    if (watcher_) watcher_->PositionChanged();
}

void Game::ShowPlace(int id, bool shown, Picture p) {
    if (shown) table_.SetPicture(id, p);
    table_.SetBorder(id, false);
    table_.SetVisible(id, shown);
}

void Game::ShowDeck(int id, bool shown) {
    // ShowPlace leaves a hidden place's picture alone, so the back is written here first.
    table_.SetPicture(id, iDeck(context_.DeckBackIndex));
    ShowPlace(id, shown, iDeck(context_.DeckBackIndex));
}

std::string Game::ControlName(int id) const {
    if (id >= 0 && id < table_.Count() && !table_[id].name.empty()) return table_[id].name;
    return "control " + std::to_string(id);
}

namespace {

// The roles the controls' names give throughout the windows.
struct NamedRole {
    std::string_view name;
    PlaceRole role;
};
constexpr NamedRole kNamedRoles[] = {
    {"pDeck", PlaceRole::Stock},          {"Deck", PlaceRole::Stock},
    {"DeckPic", PlaceRole::Stock},        {"ImgDeck", PlaceRole::Stock},
    {"pWaste", PlaceRole::Waste},         {"WasteDeck", PlaceRole::Waste},
    {"WastePic", PlaceRole::Waste},       {"pFound", PlaceRole::Foundation},
    {"pF1", PlaceRole::Foundation},       {"F", PlaceRole::Foundation},
    {"Foundation", PlaceRole::Foundation}, {"FoundationDeck", PlaceRole::Foundation},
    {"ImgFound", PlaceRole::Foundation},  {"QueensDeck", PlaceRole::Foundation},
    {"ReserveDeck", PlaceRole::Reserve},  {"ReservePic", PlaceRole::Reserve},
};

}  // namespace

PlaceRole Game::RoleOf(int id) const {
    for (const PlaceRoleOf& r : frame_.Roles)
        if (r.controls.Contains(id)) return r.role;
    if (id < 0 || id >= table_.Count()) return PlaceRole::TableauCard;
    // "P1(3)" is of the array "P1".
    const std::string& name = table_[id].name;
    // "F(2)" gives "F", a foundation; "P1(3)" gives "P1", which is not in the list, so a tableau
    // card. Without a bracket find returns npos, and substr keeps the whole name.
    const std::string_view base = std::string_view(name).substr(0, name.find('('));
    for (const NamedRole& n : kNamedRoles)
        if (n.name == base) return n.role;
    return PlaceRole::TableauCard;
}

int Game::StockCards() const {
    CardCensus census;
    Census(census);
    return census.Undealt();
}

std::string Game::PlaceNameOf(int id) const {
    if (id < 0 || id >= table_.Count()) return {};
    const PlaceRole role = RoleOf(id);
    return PlaceName(role, table_[id].picture, role == PlaceRole::Stock ? StockCards() : 0);
}

void Game::ShowAside(CardTable& out, const std::function<void()>& show) {
    // Copied before the observer is cleared, since putting this copy back is also what reattaches
    // it.
    CardTable live = table_;
    const std::vector<std::string> panels = panels_;
    const std::vector<std::pair<int, bool>> enabled = commandEnabled_;
    // With no view, SetPanel and SetGameCommandEnabled change state silently. The watcher stays
    // attached, so show must not reach NotifyHistoryChanged.
    GameView* view = std::exchange(view_, nullptr);
    table_.SetObserver(nullptr);
    show();
    out = std::move(table_);
    table_ = std::move(live);  // with its observer
    // Assigned directly, not through SetPanel: the view heard nothing of the changes, so it needs
    // no notice of their return.
    panels_ = panels;
    commandEnabled_ = enabled;
    view_ = view;
}

void Game::SetMusicChecked(bool checked) {
    if (musicChecked_ == checked) return;
    musicChecked_ = checked;
    if (view_) view_->MusicCheckChanged();
}

void Game::SetWindowBackColor(std::int32_t color) {
    windowBackColor_ = color;
    // Unlike the music mark, the colour is announced even when it is unchanged.
    if (view_) view_->BackgroundChanged();
}

}  // namespace corvalen
