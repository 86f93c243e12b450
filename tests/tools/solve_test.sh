#!/usr/bin/env bash
# corvalen-solve through the built binary: verdicts and lines for good deals,
# a clear message per bad line, and the exit statuses.
# Usage: solve_test.sh CORVALEN-SOLVE ORACLE-DIR
set -uo pipefail
solve=$1
oracles=$2
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

deal() { grep -v '^#' "$oracles/$1" | awk -F'\t' -v v="$2" '$1 == v && $2 < 200 {print $3; exit}'; }
golf_win=$(deal golf.tsv winnable)
golf_lose=$(deal golf.tsv not-winnable)

# Good input, by name and by index, with comments and blank lines between.
printf '# two Golf deals\n%s\n\n%s\n' "$golf_win" "$golf_lose" | "$solve" Golf --line >"$tmp/out" 2>"$tmp/err"
status=$?
[ $status -eq 0 ] || fail "good input exited $status"
[ -s "$tmp/err" ] && fail "good input wrote to standard error: $(cat "$tmp/err")"
[ "$(wc -l <"$tmp/out")" -eq 2 ] || fail "expected two result lines, got: $(cat "$tmp/out")"
IFS=$'\t' read -r verdict nodes ms line < <(sed -n 1p "$tmp/out")
[ "$verdict" = winnable ] || fail "winnable deal read as '$verdict'"
[[ "$nodes" =~ ^[0-9]+$ && "$nodes" -gt 0 ]] || fail "nodes '$nodes'"
[[ "$ms" =~ ^[0-9]+\.[0-9]+$ ]] || fail "milliseconds '$ms'"
# A Golf line has 51 clicks on the tableau and the stock.
[ "$(wc -w <<<"$line")" -eq 51 ] || fail "line of $(wc -w <<<"$line") clicks: $line"
grep -qvE '^(P1\([0-9]+\)|pDeck)( (P1\([0-9]+\)|pDeck))*$' <<<"$line" && fail "line names other controls: $line"
[ "$(sed -n 2p "$tmp/out" | cut -f1)" = not-winnable ] || fail "unwinnable deal: $(sed -n 2p "$tmp/out")"
[ "$(sed -n 2p "$tmp/out" | cut -f4)" = "" ] || fail "a line printed for an unwinnable deal"
printf '%s\n' "$golf_win" | "$solve" 11 | cut -f1 | grep -qx winnable || fail "game by index 11"
printf '%s\n' "$golf_win" | "$solve" "Easy Golf" | cut -f1 | grep -qx winnable || fail "Easy Golf by name"

# The catalogue in index order, one name a line: index 11 is Golf, as above.
"$solve" --list-games >"$tmp/games" 2>"$tmp/err" || fail "--list-games exited $?"
[ "$(sed -n 12p "$tmp/games")" = Golf ] || fail "--list-games: line 12 is not Golf: $(head -c 300 "$tmp/games")"

# A budget too small to decide.
printf '%s\n' "$golf_lose" | "$solve" Golf --nodes 10 | cut -f1 | grep -qx undecided || fail "--nodes 10 decided"

# Bad lines: each named on standard error, the good ones still answered, status 1.
{
  echo "$golf_win"
  echo "${golf_win% *}"                      # 51 numbers
  echo "53 ${golf_win#* }"                    # a number outside 1..52
  rest=${golf_win#* }
  echo "${golf_win%% *} ${golf_win%% *} ${rest#* }"  # the first card twice, the second gone
  echo "x ${golf_win#* }"
  echo "$golf_lose"
} | "$solve" Golf >"$tmp/out" 2>"$tmp/err"
status=$?
[ $status -eq 1 ] || fail "bad lines exited $status"
[ "$(cut -f1 "$tmp/out" | tr '\n' ' ')" = "winnable not-winnable " ] || fail "good lines among bad: $(cat "$tmp/out")"
grep -q '^corvalen-solve: line 2: expected 52 card numbers, found 51$' "$tmp/err" || fail "short line: $(cat "$tmp/err")"
grep -q '^corvalen-solve: line 3: 53 is not a card number (1..52)$' "$tmp/err" || fail "number out of range"
grep -q '^corvalen-solve: line 4: card [0-9]* appears twice$' "$tmp/err" || fail "card twice"
grep -q '^corvalen-solve: line 5: "x" is not a card number$' "$tmp/err" || fail "not a number"
[ "$(wc -l <"$tmp/err")" -eq 4 ] || fail "expected one message per bad line: $(cat "$tmp/err")"

# --stats: CPU milliseconds and peak KiB after the time; --line still last.
printf '%s\n' "$golf_win" | "$solve" Golf --stats --line >"$tmp/out" 2>"$tmp/err" || fail "--stats exited $?"
IFS=$'\t' read -r verdict nodes ms cpu kib line <"$tmp/out"
[[ "$verdict" = winnable && "$cpu" =~ ^[0-9]+\.[0-9]+$ && "$kib" =~ ^[0-9]+$ && "$kib" -gt 0 ]] || fail "--stats: $(cat "$tmp/out")"
[ "$(wc -w <<<"$line")" -eq 51 ] || fail "--stats --line: line of $(wc -w <<<"$line") clicks"
# --time-limit: a deal that takes longer is undecided.
printf '%s\n' "$golf_lose" | "$solve" Golf --time-limit 1 --nodes 1000000000 --stats >"$tmp/out" || fail "--time-limit exited $?"
[ "$(cut -f1 "$tmp/out")" = undecided ] || [ "$(cut -f4 "$tmp/out" | cut -d. -f1)" -lt 1 ] || fail "--time-limit 1: $(cat "$tmp/out")"

# Input that cannot be read, output that cannot be written: a message, status 1.
"$solve" Golf <"$tmp" >/dev/null 2>"$tmp/err"
[ $? -eq 1 ] && grep -q 'standard input is a directory' "$tmp/err" || fail "a directory as input: $(cat "$tmp/err")"
printf '%s\n' "$golf_win" | "$solve" Golf >/dev/full 2>"$tmp/err"
[ $? -eq 1 ] && grep -q 'cannot write the results' "$tmp/err" || fail "/dev/full as output: $(cat "$tmp/err")"

# A bad word is quoted to 40 characters, a NUL shown as \0.
printf 'ab\0cd%.0s' {1..20} | "$solve" Golf >/dev/null 2>"$tmp/err"
grep -qF '"ab\0cdab\0cdab\0cdab\0cdab\0cdab\0cdab\0cdab\0cd..." is not a card number' "$tmp/err" || fail "a long word with NULs: $(cat -v "$tmp/err")"

# An unknown game, a game not named, a bad option: status 2, one message, no output.
for args in "Gulf" "99" "" "Golf --nodes x" "Golf --nodes +5" "Golf --nodes -1" "Golf --nodes 0" \
  "Golf --nodes 99999999999999999999999" "Golf --time-limit 0" "Golf --frobnicate"; do
  # shellcheck disable=SC2086
  "$solve" $args </dev/null >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ $status -eq 2 ] || fail "'$args' exited $status"
  [ -s "$tmp/out" ] && fail "'$args' printed a result"
  [ -s "$tmp/err" ] || fail "'$args' said nothing"
done
"$solve" Gulf </dev/null 2>"$tmp/err"
grep -q 'unknown game "Gulf"' "$tmp/err" || fail "unknown game message: $(cat "$tmp/err")"

# Two packs: a line of the numbers 1..104 (the ascending order wins, clicks
# on the piles or columns and the stock); a line of 52 is refused.
two=$(seq -s ' ' 1 104)
for game in "Twenty One:100" "Double Auld Lang Syne:108"; do
  printf '%s\n' "$two" | "$solve" "${game%:*}" --line >"$tmp/out" 2>"$tmp/err" || fail "${game%:*} exited $?"
  IFS=$'\t' read -r verdict nodes ms line <"$tmp/out"
  [ "$verdict" = winnable ] || fail "${game%:*}: ascending deal read as '$verdict'"
  [ "$(wc -w <<<"$line")" -eq "${game#*:}" ] || fail "${game%:*}: line of $(wc -w <<<"$line") clicks"
done
printf '%s\n' "$golf_win" | "$solve" "Twenty One" >"$tmp/out" 2>"$tmp/err"
[ $? -eq 1 ] || fail "a one-pack line for Twenty One did not exit 1"
grep -q '^corvalen-solve: line 1: expected 104 card numbers, found 52$' "$tmp/err" || fail "one pack for two: $(cat "$tmp/err")"

# Deal numbers: the orders the program deals, one a line, in the input's form.
"$solve" Golf --deal-number 1 3 >"$tmp/out" 2>"$tmp/err" || fail "--deal-number 1 3 exited $?"
[ -s "$tmp/err" ] && fail "--deal-number wrote to standard error: $(cat "$tmp/err")"
[ "$(wc -l <"$tmp/out")" -eq 3 ] || fail "--deal-number 1 3: $(wc -l <"$tmp/out") lines"
[ "$(head -c 30 "$tmp/out")" = "48 46 38 43 1 34 51 37 6 31 20" ] || fail "deal 1 is not the pinned one: $(head -c 60 "$tmp/out")"
while read -r line; do
  [ "$(tr ' ' '\n' <<<"$line" | sort -n | tr '\n' ' ')" = "$(seq -s ' ' 1 52) " ] || fail "not an order of 52 cards: $line"
done <"$tmp/out"
[ "$("$solve" Golf --deal-number 2)" = "$(sed -n 2p "$tmp/out")" ] || fail "--deal-number 2 alone differs from 2 of 1..3"
# Searched by number: deal 10 of Golf is won.
"$solve" Golf --deal-number 10 | "$solve" Golf | cut -f1 | grep -qx winnable || fail "deal 10 of Golf piped to the search"
# Two packs; and Double or Quits, whose deal 6 is the shuffle after one with a king to start.
[ "$("$solve" "Twenty One" --deal-number 4294967295 | wc -w)" -eq 104 ] || fail "a two-pack order has not 104 cards"
dq=$("$solve" "Double or Quits" --deal-number 6)
[ "${dq##* }" = 49 ] || fail "Double or Quits deal 6 ends with ${dq##* }, not the ten of spades"
for args in "Golf --deal-number 0" "Golf --deal-number 4294967296" "Golf --deal-number 5 4" "Golf --deal-number x" \
  "Golf --deal-number" "Golf --deal-number 1 --line" "Golf --deal-number 1 2 3" "Golf --deal-number 1 --deal-number 2"; do
  # shellcheck disable=SC2086
  "$solve" $args </dev/null >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ $status -eq 2 ] || fail "'$args' exited $status"
  [ -s "$tmp/out" ] && fail "'$args' printed deals"
done
"$solve" Golf --deal-number 1 1000 >/dev/full 2>"$tmp/err"
[ $? -eq 1 ] && grep -q 'cannot write the deals' "$tmp/err" || fail "/dev/full for the deals: $(cat "$tmp/err")"

[ $fails -eq 0 ] && echo "corvalen-solve: all checks passed"
exit $((fails > 0))
