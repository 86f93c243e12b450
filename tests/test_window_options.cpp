// The display options (Drag Cards, Animations, Full Screen) and where
// the player put the window, as Start reads, toggles and stores them.
#include <gtest/gtest.h>

#include "support/Harness.h"

namespace corvalen {
namespace {

TEST(WindowPlacement, StoredFormsAndNonsense) {
    struct Case {
        const char* geometry;
        const char* maximised;
        WindowPlacement expected;
    };
    const WindowPlacement none{};
    const Case cases[] = {
        {"", "0", none},
        {"40,30", "0", {true, false, 40, 30, 0, 0, false}},
        {"-40,30,700,500", "1", {true, true, -40, 30, 700, 500, true}},
        {" 40 ,\t30, 700 ,500 ", " 1 ", {true, true, 40, 30, 700, 500, true}},
        {"100000,-100000,100000,1", "0", {true, true, 100000, -100000, 100000, 1, false}},
        {"100001,30,700,500", "0", none},
        {"40,30,700", "0", none},
        {"40,30,700,500,2", "0", none},
        {"40,30,0,500", "0", none},
        {"40,30,700,-1", "0", none},
        {"40.0,30", "0", none},
        {"40,,30", "0", none},
        {"forty,30", "0", none},
        {"40,30x", "0", none},
        {"40,30,700,500", "yes", {true, true, 40, 30, 700, 500, false}},
        {"", "2", none},
        {"99999999999999999999,1", "1", {false, false, 0, 0, 0, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.geometry) + " / " + c.maximised);
        EXPECT_EQ(ReadWindowPlacement(c.geometry, c.maximised), c.expected);
        if (c.expected.moved) {
            const std::string text = WindowGeometryText(c.expected);
            EXPECT_EQ(ReadWindowPlacement(text, c.expected.maximised ? "1" : "0"), c.expected) << text;
        }
    }
    EXPECT_EQ(WindowGeometryText(none), "");
}

// On by default; a value other than 0 or 1 reads as the default; each toggle
// is saved at once; nothing of a window is written until the window moved.
TEST(WindowOptions, DragAndAnimationsReadToggledAndSaved) {
    struct Case {
        const char* stored;  // null: not in the file
        bool expected;
    };
    for (const Case c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}, Case{" 0", false}, Case{"off", true},
                         Case{"2", true}, Case{"", true}}) {
        testing::Harness h;
        if (c.stored) {
            h.services.store.Write("Defaults", "DragCards", c.stored);
            h.services.store.Write("Defaults", "Animations", c.stored);
        }
        ASSERT_TRUE(h.start.Main());
        EXPECT_EQ(h.start.DragCards, c.expected) << (c.stored ? c.stored : "none");
        EXPECT_EQ(h.start.Animations, c.expected) << (c.stored ? c.stored : "none");
        h.start.RunCommand(Command::OptionsDrag);
        h.start.RunCommand(Command::OptionsAnimations);
        EXPECT_EQ(h.start.DragCards, !c.expected);
        EXPECT_EQ(h.services.store.Read("Defaults", "DragCards", ""), c.expected ? "0" : "1");
        EXPECT_EQ(h.services.store.Read("Defaults", "Animations", ""), c.expected ? "0" : "1");
    }
}

TEST(WindowOptions, PlacementIsWrittenWhenItChangedAndAtExit) {
    testing::Harness h;
    h.services.store.Write("Defaults", "WindowGeometry", "no place");
    ASSERT_TRUE(h.start.Main());
    EXPECT_FALSE(h.start.Placement.moved);
    // Full screen is the window's, for this run: nothing is stored of it.
    h.start.RunCommand(Command::OptionsFullScreen);
    EXPECT_TRUE(h.start.FullScreen);
    h.services.answers = {false};
    h.start.ExitProgram();
    EXPECT_EQ(h.services.store.Read("Defaults", "WindowGeometry", ""), "no place");  // never moved: left as it was
    EXPECT_FALSE(h.services.store.Has("Defaults", "WindowMaximised"));

    testing::Harness moved;
    ASSERT_TRUE(moved.start.Main());
    moved.start.Placement = {true, true, 12, 34, 800, 600, true};
    moved.services.answers = {false};
    moved.start.ExitProgram();
    EXPECT_EQ(moved.services.store.Read("Defaults", "WindowGeometry", ""), "12,34,800,600");
    EXPECT_EQ(moved.services.store.Read("Defaults", "WindowMaximised", ""), "1");
    const std::size_t saves = moved.services.store.Saves().size();
    moved.start.SavePlacement();  // unchanged since: not written again
    EXPECT_EQ(moved.services.store.Saves().size(), saves);
}

}  // namespace
}  // namespace corvalen
