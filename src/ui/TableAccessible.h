// What assistive technology sees of the table: the table view with one child
// per place the ring can stand on, a card place being a button named by what
// it shows ("seven of hearts", "face-down stock, 23 cards").
#pragma once

namespace corvalen {

class TableView;
struct FocusPlace;

// Makes Qt build the table's interface for every TableView (once).
void InstallTableAccessible();
// Tells assistive technology that the ring went to the place, that the
// place's name changed, that the status panels changed.
void TellFocus(TableView* view, const FocusPlace& place);
void TellNameChanged(TableView* view, const FocusPlace& place);
void TellStatusChanged(TableView* view);
// A card place came onto the table (shown) or went from it.
void TellShown(TableView* view, int control, bool shown);

}  // namespace corvalen
