#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CardTable.h"
#include "GameWith.h"
#include "PointerRouter.h"
#include "support/Harness.h"

namespace corvalen {
namespace {

TEST(CardTable, TopmostVisibleControlTakesTheClick) {
    CardTable t;
    const int back = t.Add(0, 0);      // 0..72 x 0..100 px
    const int front = t.Add(0, 480);   // overlaps from y = 32
    EXPECT_EQ(t.HitTest(10, 10), back);    // the strip of the covered card
    EXPECT_EQ(t.HitTest(10, 50), front);   // where both lie, the front one
    EXPECT_EQ(t.HitTest(10, 131), front);
    EXPECT_EQ(t.HitTest(10, 132), -1);     // below both
    EXPECT_EQ(t.HitTest(72, 10), -1);      // a card is 72 px wide

    t.BringToFront(back);
    EXPECT_EQ(t.HitTest(10, 50), back);

    t.SetVisible(back, false);  // a hidden control passes the click behind it
    EXPECT_EQ(t.HitTest(10, 50), front);
    EXPECT_EQ(t.HitTest(10, 10), -1);
}

class RecordingObserver final : public TableObserver {
public:
    void TableChanged(const PixelRect& area) override { areas.push_back(area); }
    std::vector<PixelRect> areas;
};

TEST(CardTable, ReportsOnlyChangesThatShow) {
    CardTable t;
    const int id = t.Add(1552, 960);
    RecordingObserver o;
    t.SetObserver(&o);
    t.SetPicture(id, iCard(5));
    ASSERT_EQ(o.areas.size(), 1u);
    EXPECT_EQ(o.areas[0], (PixelRect{103, 64, 72, 100}));
    t.SetPicture(id, iCard(5));  // unchanged
    EXPECT_EQ(o.areas.size(), 1u);
    t.SetVisible(id, false);
    EXPECT_EQ(o.areas.size(), 2u);
    t.SetPicture(id, iCard(6));  // hidden: nothing to redraw
    EXPECT_EQ(o.areas.size(), 2u);
    t.Move(id, 3000, 960);  // old and new place
    EXPECT_EQ(o.areas.size(), 4u);
}

TEST(Pictures, SecondPackShowsFirstPackPicture) {
    EXPECT_EQ(iCard(53), iCard(1));
    EXPECT_EQ(iGCard(104), iGCard(52));
    EXPECT_NE(iCard(5), iGCard(5));
}

// A game of two controls whose first takes DblClick; its state records the
// events it gets: control + 1 for a Click, -(control + 1) for a DblClick.
struct EventState {
    std::array<std::int8_t, 8> events{};
    std::int8_t count = 0;
    friend bool operator==(const EventState&, const EventState&) = default;
};

Outcome RecordEvent(Position<EventState>& p, Action a) {
    if (a.kind == Action::Kind::Command || p.s.count == 8) return Outcome::None;
    const int code = a.target + 1;
    p.s.events[static_cast<std::size_t>(p.s.count++)] =
        static_cast<std::int8_t>(a.kind == Action::Kind::DblClick ? -code : code);
    return Outcome::Move;
}

constexpr GameRules<EventState> kEventRules{
    .Packs = Packs::One,
    .Deal = [](Position<EventState>&) {},
    .Act = &RecordEvent,
    .Actions = [](const DealGlobals&, const EventState&, ActionList&) {},
    .Census = [](const DealGlobals&, const EventState&, CardCensus&) {},
};
const WindowFrame kEventFrame{.Panels = 2, .DblClick = ControlArray{0, 1}};

class EventGame final : public GameWith<EventState> {
public:
    explicit EventGame(DealContext& context) : GameWith(context, kEventFrame, kEventRules) {
        a = table_.Add(0, 0);
        b = table_.Add(3000, 0);
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (int k = 0; k < S().count; ++k) {
            const int code = S().events[static_cast<std::size_t>(k)];
            out.push_back((code < 0 ? "DblClick" : "Click") + std::to_string((code < 0 ? -code : code) - 1));
        }
        return out;
    }
    int a, b;

private:
    void Show(const DealGlobals&, const EventState&) override {}
    std::vector<std::string> GamePanelTexts(int) const override { return {}; }
};

TEST(PointerRouter, ClickOnReleaseOverThePressedControl) {
    testing::Harness h;
    EventGame g(h.start);
    PointerRouter r;
    r.Press(g, 10, 10, false);
    r.Release(g, 20, 20);  // same control
    r.Press(g, 10, 10, false);
    r.Release(g, 210, 10);  // released over another control: nothing
    r.Press(g, 100, 10, false);  // on the table between cards
    r.Release(g, 10, 10);
    EXPECT_EQ(g.Events(), (std::vector<std::string>{"Click0"}));
}

TEST(PointerRouter, DoublePressGivesDblClickOnlyWhereTheGameHandlesIt) {
    testing::Harness h;
    EventGame g(h.start);
    PointerRouter r;
    // On a control with DblClick: Click, then DblClick; the second press makes no Click.
    r.Press(g, 10, 10, false);
    r.Release(g, 10, 10);
    r.Press(g, 10, 10, true);
    r.Release(g, 10, 10);
    // Elsewhere each press of a double press is a Click of its own.
    r.Press(g, 210, 10, false);
    r.Release(g, 210, 10);
    r.Press(g, 210, 10, true);
    r.Release(g, 210, 10);
    EXPECT_EQ(g.Events(), (std::vector<std::string>{"Click0", "DblClick0", "Click1", "Click1"}));
}

TEST(PointerRouter, DoublePressAcrossTwoControlsIsTwoClicks) {
    testing::Harness h;
    EventGame g(h.start);
    PointerRouter r;
    r.Press(g, 210, 10, false);
    r.Release(g, 210, 10);
    r.Press(g, 10, 10, true);  // second press lands on the DblClick control
    r.Release(g, 10, 10);
    EXPECT_EQ(g.Events(), (std::vector<std::string>{"Click1", "Click0"}));
}

}  // namespace
}  // namespace corvalen
