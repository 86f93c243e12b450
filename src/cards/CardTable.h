// The card controls of one game window: position (twips), picture, visibility,
// border, z-order and tag, with the hit test that routes clicks.
#pragma once

#include <string>
#include <vector>

#include "Picture.h"
#include "Twips.h"

namespace corvalen {

constexpr int kCardWidth = 1080;   // twips
constexpr int kCardHeight = 1500;  // twips

struct CardControl {
    int left = 0, top = 0;  // twips, client area
    int width = kCardWidth, height = kCardHeight;
    Picture picture;
    bool visible = true;
    bool border = false;
    std::string tag;
    std::string name;  // as the window names it: "pDeck", "P1(3)"

    PixelRect Pixels() const {
        return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
    }
    // Its place as a view drawing the table through `at` shows it.
    PixelRect Pixels(const TableTransform& at) const { return at.Rect(left, top, width, height); }
};

// Told which part of the table must be redrawn after a change.
class TableObserver {
public:
    virtual ~TableObserver() = default;
    // The client-area pixels (at the default scale) to redraw.
    virtual void TableChanged(const PixelRect& area) { (void)area; }
    // A control whose picture, visibility, border or z-order changed, or that
    // moved (told before and after the move): by default its pixels at the
    // default scale are redrawn.
    virtual void ControlChanged(const CardControl& control) { TableChanged(control.Pixels()); }
};

// Consecutive control ids that form an indexed array such as P1(0..n-1).
class ControlArray {
public:
    constexpr ControlArray() = default;
    constexpr ControlArray(int first, int count) : first_(first), count_(count) {}
    constexpr int operator()(int i) const { return first_ + i; }
    constexpr int Count() const { return count_; }
    constexpr int First() const { return first_; }
    constexpr int End() const { return first_ + count_; }
    constexpr bool Contains(int id) const { return id >= first_ && id < first_ + count_; }
    constexpr int IndexOf(int id) const { return id - first_; }

private:
    int first_ = 0, count_ = 0;
};

// The z-order of rows laid over the rows before them: the controls `back`
// first (a stock, a waste, the foundations), then the array in index order,
// a higher index in front.
inline std::vector<int> IndexOrder(const ControlArray& array, std::vector<int> back = {}) {
    for (int i = 0; i < array.Count(); ++i) back.push_back(array(i));
    return back;
}

class CardTable {
public:
    // Adds a control at the front of the z-order; returns its id (0, 1, ...).
    int Add(int left, int top, int width = kCardWidth, int height = kCardHeight);
    // Adds count controls; place(i) gives {left, top} of element i.
    template <typename Place>
    ControlArray AddArray(int count, Place place) {
        const int first = Count();
        for (int i = 0; i < count; ++i) {
            const auto [left, top] = place(i);
            Add(left, top);
        }
        return ControlArray(first, count);
    }
    // Adds the named control array a window declares with fixed ids, which
    // must be the next ids of the table.
    template <typename Place>
    void AddArray(const char* name, ControlArray array, Place place) {
        Expect(array.First());
        for (int i = 0; i < array.Count(); ++i) {
            const auto [left, top] = place(i);
            controls_[static_cast<std::size_t>(Add(left, top))].name =
                std::string(name) + "(" + std::to_string(i) + ")";
        }
    }
    // Adds a named control with the fixed id the window declares.
    void Add(const char* name, int id, int left, int top);

    int Count() const { return static_cast<int>(controls_.size()); }
    const CardControl& operator[](int id) const { return controls_.at(id); }

    void SetPicture(int id, Picture p);
    // The picture of another control, the same image (a grey face stays grey).
    void CopyPicture(int to, int from) { SetPicture(to, controls_.at(from).picture); }
    const Picture& GetPicture(int id) const { return controls_.at(id).picture; }
    void SetVisible(int id, bool visible);
    bool Visible(int id) const { return controls_.at(id).visible; }
    void SetBorder(int id, bool border);
    void Move(int id, int left, int top);
    void BringToFront(int id);
    void SetTag(int id, std::string tag) { controls_.at(id).tag = std::move(tag); }
    const std::string& Tag(int id) const { return controls_.at(id).tag; }

    // Ids from back to front.
    const std::vector<int>& ZOrder() const { return zorder_; }
    // The topmost visible control under a client-area pixel, or -1.
    int HitTest(int px, int py) const { return HitTest(px, py, TableTransform{}); }
    // The same under a pixel of a view that draws the table through `at`.
    int HitTest(int px, int py, const TableTransform& at) const;

    void SetObserver(TableObserver* observer) { observer_ = observer; }

    // Sets the z-order, back to front; repaints only what changes.
    void SetZOrder(const std::vector<int>& backToFront);

private:
    void Changed(int id);
    void Expect(int id) const;

    std::vector<CardControl> controls_;
    std::vector<int> zorder_;
    TableObserver* observer_ = nullptr;
};

}  // namespace corvalen
