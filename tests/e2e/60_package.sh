# The Debian package, as cpack builds it: its contents and dependencies as
# Debian wants them, lintian without errors, and, unpacked into a scratch
# root, the program plays a session the same way as an installed one.
# On 800 x 600 full screen shows the picture at factor 1 in the middle.
export SCREEN=800x600
source "$(dirname "$0")/lib.sh"
trap stop_display EXIT

version=$(sed -n 's/^project(Quellbane VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
# The package the test command's set-up built (build/package), when it is
# newer than the program; else one built here.
package=$BUILD_DIR/package/quellbane_${version}_amd64.deb
if [ ! -f "$package" ] || [ "$package" -ot "$RUN_DIR/quellbane" ]; then
  package=$OUT_DIR/pkg/quellbane_${version}_amd64.deb
  if ! cpack -G DEB -B "$OUT_DIR/pkg" --config "$BUILD_DIR/CPackConfig.cmake" >"$OUT_DIR/cpack.log" 2>&1 ||
     [ ! -f "$package" ]; then
    fail "cpack did not make $package:"; cat "$OUT_DIR/cpack.log"; exit 1
  fi
fi
pass "built $(basename "$package") ($(( $(stat -c %s "$package") / 1024 )) KiB)"

dpkg-deb -c "$package" | awk '{print $6}' | sed 's|^\./||' >"$OUT_DIR/contents.txt"
for f in usr/games/quellbane usr/share/quellbane/Data/font.pcx usr/share/applications/quellbane.desktop \
         usr/share/icons/hicolor/16x16/apps/quellbane.png usr/share/icons/hicolor/256x256/apps/quellbane.png \
         usr/share/metainfo/io.github.quellbane.Quellbane.metainfo.xml usr/share/man/man6/quellbane.6.gz \
         usr/share/doc/quellbane/copyright usr/share/doc/quellbane/changelog.gz; do
  grep -qx "$f" "$OUT_DIR/contents.txt" || fail "not in the package: $f"
done
grep -q '^usr/bin/' "$OUT_DIR/contents.txt" && fail "the package has files in /usr/bin"
pass "dpkg-deb -c lists the program, its data and the desktop files"
depends=$(dpkg-deb -f "$package" Depends)
for library in liballegro4.4 libmpg123-0; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
pass "Depends: $depends"
[ "$(dpkg-deb -f "$package" Section)" = games ] || fail "section $(dpkg-deb -f "$package" Section)"
lintian --fail-on error "$package" >"$OUT_DIR/lintian.log" 2>&1 &&
  pass "lintian reports no errors ($(grep -c '^W:' "$OUT_DIR/lintian.log") warnings)" ||
  { fail "lintian:"; cat "$OUT_DIR/lintian.log"; }

root=$OUT_DIR/root
dpkg-deb -x "$package" "$root" || { fail "dpkg-deb -x"; exit 1; }
start_display || exit 1
installed_session package "$root/usr/games/quellbane" "$root" "$OUT_DIR/config"
exit $E2E_FAILED
