# `cmake --install` into a scratch prefix: the files land where desktops and
# man look for them and pass their validators; the installed program, started
# from another folder with HOME and XDG_CONFIG_HOME in scratch folders, finds
# its data, keeps its settings in the config folder and writes nothing else.
# A relative XDG_CONFIG_HOME falls back to ~/.config; a config folder that
# cannot be made is reported and the game still runs and ends normally.
# On 800 x 600 full screen shows the picture at factor 1 in the middle.
export SCREEN=800x600
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

prefix=$OUT_DIR/prefix
if ! cmake --install "$BUILD_DIR" --prefix "$prefix" >"$OUT_DIR/install.log" 2>&1; then
  fail "cmake --install failed:"; cat "$OUT_DIR/install.log"; exit 1
fi
pass "installed into $prefix"

for f in bin/quellbane share/quellbane/Data/font.pcx share/quellbane/Data/stomach.bmp \
         share/applications/quellbane.desktop share/metainfo/io.github.quellbane.Quellbane.metainfo.xml \
         share/man/man6/quellbane.6.gz share/doc/quellbane/copyright; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -e "$prefix/share/quellbane/Data/.complete" ] && fail "the build's stamp file was installed"
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quellbane.png
  got=$(identify -format '%m %wx%h %[channels]' "$icon" 2>&1)
  [[ "$got" == "PNG ${size}x${size} srgba"* ]] || fail "icon $size: $got"
done
pass "icons checked at 16 to 256 pixels"
desktop-file-validate "$prefix/share/applications/quellbane.desktop" &&
  pass "desktop-file-validate accepts the menu entry" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.quellbane.Quellbane.metainfo.xml" \
  >"$OUT_DIR/appstream.log" 2>&1 && pass "appstreamcli accepts the metainfo" ||
  { fail "appstreamcli:"; cat "$OUT_DIR/appstream.log"; }
# Software centres filter on the controls a game supports.
for control in keyboard pointing gamepad; do
  grep -q "<control>$control</control>" "$prefix/share/metainfo/io.github.quellbane.Quellbane.metainfo.xml" ||
    fail "the metainfo does not declare $control support"
done
manual=$(zcat "$prefix/share/man/man6/quellbane.6.gz")
for section in OPTIONS FILES CONTROLS; do
  grep -q "^\.SH $section" <<<"$manual" || fail "the manual page has no $section section"
done
[ "$("$prefix/bin/quellbane" --version)" = "quellbane $(sed -n 's/^project(Quellbane VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")" ] &&
  pass "--version names the project version" || fail "--version: $("$prefix/bin/quellbane" --version)"

start_display || exit 1
installed_session installed "$prefix/bin/quellbane" "$prefix" "$OUT_DIR/config"

# A relative XDG_CONFIG_HOME is not used: the files go to ~/.config/quellbane.
start_installed "$prefix/bin/quellbane" relative/config || fail "relative XDG_CONFIG_HOME: no window"
shot_until relative-menu 20 is_main_menu || fail "relative XDG_CONFIG_HOME: no main menu"
exit_from_menu "relative XDG_CONFIG_HOME"
[ -f "$PLAYER_HOME/.config/quellbane/settings.cfg" ] &&
  pass "relative XDG_CONFIG_HOME: settings in ~/.config/quellbane" ||
  fail "relative XDG_CONFIG_HOME: no ~/.config/quellbane/settings.cfg"
[ -z "$(ls -A "$ELSEWHERE")" ] && pass "relative XDG_CONFIG_HOME: nothing made in the working folder" ||
  fail "relative XDG_CONFIG_HOME: made in the working folder: $(ls -A "$ELSEWHERE")"

# A config folder that cannot exist (a plain file is in its way).
blocker=$OUT_DIR/not-a-folder
echo keep > "$blocker"
start_installed "$prefix/bin/quellbane" "$blocker" || fail "blocked config folder: no window"
shot_until blocked-menu 20 is_main_menu && pass "blocked config folder: the game runs" ||
  fail "blocked config folder: no main menu"
exit_from_menu "blocked config folder"
grep -q "cannot create the settings folder $blocker/quellbane" "$OUT_DIR/game.log" &&
  pass "blocked config folder: the message names the folder" ||
  { fail "blocked config folder: no message:"; cat "$OUT_DIR/game.log"; }
[ "$(cat "$blocker")" = keep ] && pass "blocked config folder: the file in the way is untouched" ||
  fail "blocked config folder: the file in the way changed"
exit $E2E_FAILED
