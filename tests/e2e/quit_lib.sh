# The end of the game when it is asked to end, for the end-to-end tests: the places a
# test leaves the game in before it asks, and what must be left behind. Source after
# lib.sh and play_lib.sh.

# "score.hi" of the default list: "du Vorin" in 04:09 and four empty rows, encoded.
DEFAULT_LIST=c01d7c8a4fa611a25c5ca15cdf325cdf325cdf325cdf32

# Leaves the game where the case wants it: in the title menu, the results screen, at
# the title banner, in play or in the pause screen.
go_to() {
  skip_intro
  case $1 in
    menu) return ;;
    results) press Down Return; wait_for 5 "the results screen" not_menu; wait_still 5; return ;;
  esac
  case $1 in
    editor*)
      press Down Down
      wait_for 5 "Edit your own levels marked" entry_is 2
      press Return
      wait_for 5 "the editor" not_menu
      wait_still 5
      EDIT_BG=$(background "$NOW")
      if [ "$1" = editor-changed ]; then
        # A tree on cell (0, 0).
        cp "$NOW" "$WORK/empty_board.ppm"
        press space
        wait_for 5 "a tree on (0, 0)" cell_changed
        wait_still 5
      fi
      return ;;
  esac
  press Return
  settle_at_banner "the first title banner"
  case $1 in
    banner) ;;
    play) dismiss_banner ;;
    pause) dismiss_banner; pause_play ;;
  esac
}

not() { ! "$@"; }
cell_changed() { ! same_region "$WORK/empty_board.ppm" "$1" 24x24+0+0; }

# The best times were written (here the list a first run starts with), and nothing
# was left beside them. $1 names the case.
best_times_kept() {
  [ -f "$WORK/score.hi" ] || fail "$1: no score.hi"
  [ "$(od -An -v -tx1 "$WORK/score.hi" | tr -d ' \n')" = "$DEFAULT_LIST" ] \
    || fail "$1: score.hi holds $(od -An -v -tx1 "$WORK/score.hi" | tr -d '\n')"
  ls "$WORK"/.score.hi.brumo2-new-* >/dev/null 2>&1 && fail "$1: a temporary file was left behind"
  return 0
}

# The level of "editor-changed" (an empty title and a tree on cell (0, 0)) was kept in
# rescue01.bru, a file the editor opens, named on standard error. $1 names the case.
level_rescued() {
  [ -f "$WORK/rescue01.bru" ] || fail "$1: no rescue01.bru; standard error '$(cat "$WORK/stderr")'"
  grep -q "rescue01.bru" "$WORK/stderr" || fail "$1: standard error does not name the file: $(cat "$WORK/stderr")"
  [ "$(head -c 2 "$WORK/rescue01.bru" | od -An -tu1 | tr -s ' ')" = " 0 96" ] \
    || fail "$1: rescue01.bru does not start with an empty title and a tree"
}
