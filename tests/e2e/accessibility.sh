#!/usr/bin/env bash
# Golf under Xvfb with an accessibility bus: the tree a screen reader reads
# over AT-SPI names the table's cards ("seven of hearts"), its stock with its
# count; a press on the stock through AT-SPI turns a card; the place the
# keyboard's ring is on is the focused one. A missing bus or AT-SPI library
# fails the test.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib.sh"

launcher=""
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$f" ] && launcher=$f && break
done
[ -n "$launcher" ] || fail "no at-spi-bus-launcher (Debian: at-spi2-core)"
command -v dbus-daemon >/dev/null || fail "no dbus-daemon (Debian: dbus)"
py=/usr/bin/python3
"$py" -c 'import pyatspi' 2>/dev/null || fail "no pyatspi for $py (Debian: python3-pyatspi)"

start_xvfb 1024x768
use_home
write_defaults Game=11

# A session bus of this script's own, and the accessibility bus on it.
eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | {
  read -r address; read -r pid; echo "export DBUS_SESSION_BUS_ADDRESS='$address'; bus_pid=$pid"; })"
trap 'kill ${app_pid:-} ${watch_pid:-} ${launcher_pid:-} ${bus_pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
  sleep 0.05
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
  fail "the accessibility bus did not start"
# Assistive technology is on, as a screen reader turns it on.
dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true

# Qt takes the bus as a screen reader's; without it, Qt asks whether a
# screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
launch
sleep 1

xdotool windowfocus --sync "$wid" 2>/dev/null || true
"$py" - "$app_pid" "$wid" >"$work/tree.log" 2>&1 <<'PY' || { cat "$work/tree.log"; fail "the tree read over AT-SPI"; }
import re, subprocess, sys, time
import pyatspi

pid = int(sys.argv[1])
wid = sys.argv[2]
card = re.compile(r"^(ace|two|three|four|five|six|seven|eight|nine|ten|jack|queen|king) of (clubs|diamonds|hearts|spades)$")

def app():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for a in desktop:
            if a is not None and a.get_process_id() == pid:
                return a
        time.sleep(0.1)
    sys.exit("the program is not on the accessibility bus")

def table(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        if node.name == "card table":
            return node
        stack.extend(node[i] for i in range(node.childCount))
    sys.exit("no card table in the tree")

t = table(app())
buttons = [t[i] for i in range(t.childCount) if t[i] is not None and t[i].getRole() == pyatspi.ROLE_PUSH_BUTTON]
names = [b.name for b in buttons]
cards = [n for n in names if card.match(n)]
print("\n".join(names))
# Golf deals 35 cards face up, one onto the waste, 16 stay in the stock.
if len(cards) != 35:
    sys.exit(f"{len(cards)} card names, not 35")
if len(set(cards)) != 35:
    sys.exit("a card named twice")
if "face-down stock, 16 cards" not in names:
    sys.exit("no stock of 16 cards")
waste = [n for n in names if n.startswith("waste: ") and card.match(n[len("waste: "):])]
if len(waste) != 1:
    sys.exit("no waste card")
stock = buttons[names.index("face-down stock, 16 cards")]
extents = stock.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
if extents.width != 72 or extents.height != 100:
    sys.exit(f"the stock is {extents.width}x{extents.height} pixels, not 72x100")
# Pressed through AT-SPI, the stock turns a card onto the waste.
action = stock.queryAction()
press = [i for i in range(action.nActions) if action.getName(i).lower() in ("press", "click")]
if not press:
    sys.exit("the stock has no press action: " + repr([action.getName(i) for i in range(action.nActions)]))
action.doAction(press[0])
for _ in range(50):
    if stock.name == "face-down stock, 15 cards":
        break
    time.sleep(0.1)
else:
    sys.exit(f"after a press the stock reads {stock.name!r}")
new_waste = [t[i].name for i in range(t.childCount) if t[i] is not None and t[i].name.startswith("waste: ")]
print("waste:", waste, "->", new_waste)

# The keyboard's ring is the focused child: Home puts it on the first place
# in reading order (the top-left card), Right on the one beside it.
def focused():
    return [i for i in range(t.childCount)
            if t[i] is not None and t[i].getState().contains(pyatspi.STATE_FOCUSED)]
for keys, want in ((["Home"], 0), (["Right"], 1), (["Down", "Left"], 7)):
    subprocess.run(["xdotool", "key", "--window", wid] + keys, check=True)
    for _ in range(50):
        if focused() == [want]:
            break
        time.sleep(0.1)
    else:
        sys.exit(f"after {keys} the focused places are {focused()}, not [{want}]")
    print("focused after", keys, ":", t[want].name)
PY
grep -q "focused after" "$work/tree.log" || fail "the tree was not read"
echo "PASS: the card table read, pressed and followed over AT-SPI"
