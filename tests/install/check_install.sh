#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR and a prefix of its own), plays the installed
# game headless from another folder, validates the desktop entry and the software-centre metadata,
# and builds the Debian package to check its files, its Depends, that its game finds its
# resources, and that lintian finds nothing to say against it (no error, no warning).
#
#   check_install.sh BUILD_DIR CMAKE CPACK
set -euo pipefail
build=$1 cmake=$2 cpack=$3
app=org.marivellonza.Marivellonza
work=$(mktemp -d "${TMPDIR:-/tmp}/mv-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing: install the Debian package $2 (scripts/setup.sh does)"; }
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need dpkg-deb dpkg
need lintian lintian
# The width of a PNG, from its header.
png_width() { echo $((16#$(od -An -j16 -N4 -tx1 "$1" | tr -d ' \n'))); }

# ---- cmake --install honours DESTDIR and the prefix, and writes nothing outside them ----------
dest=$work/dest prefix=/opt/marivellonza-test
root=$dest$prefix
DESTDIR=$dest "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
stray=$(cd "$dest" && find . \( -type f -o -type l \) -not -path ".$prefix/*")
[ -z "$stray" ] || fail "installed outside the prefix: $stray"
stray=$(grep -v -e "^$root/" -e "^$prefix/" "$build/install_manifest.txt" || true)
[ -z "$stray" ] || fail "install manifest names files outside the prefix: $stray"

for f in games/marivellonza share/marivellonza/r_csb share/marivellonza/sound share/marivellonza/privacy/en.html \
         share/doc/marivellonza/copyright share/doc/marivellonza/changelog.gz share/man/man6/marivellonza.6.gz \
         share/applications/$app.desktop share/metainfo/$app.metainfo.xml share/icons/hicolor/scalable/apps/$app.svg; do
  [ -e "$root/$f" ] || fail "missing $f"
done
[ ! -e "$root/share/marivellonza/.manifest.json" ] || fail "the resource build's manifest was installed"
[ ! -e "$root/share/marivellonza/fonts" ] || fail "copies of Debian's fonts were installed"
for lang in zh en ar pt es vi id ru fr ko ja th de; do
  [ -f "$root/share/marivellonza/privacy/$lang.html" ] || fail "no privacy page for $lang"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$root/share/icons/hicolor/${size}x$size/apps/$app.png
  [ -f "$icon" ] || fail "no $size px icon"
  [ "$(png_width "$icon")" = "$size" ] || fail "the $size px icon is $(png_width "$icon") px wide"
done

# ---- the installed game runs from another folder and finds the installed resources -----------
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere"
version=$("$root/games/marivellonza" --version)
[ "$(sed -n 2p <<<"$version")" = "resources: $root/share/marivellonza" ] || fail "--version said: $version"
printf 'wait 10\ndump home.json\nshot home.png\n' >script.txt
"$root/games/marivellonza" --headless --script script.txt >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "headless run"; }
grep -q '"scene": 2,' home.json || fail "the installed game did not reach the home screen"
grep -q '"file": "r_ui/kaichang/start.png"' home.json || fail "the home screen has no start button"
[ "$(png_width home.png)" = 540 ] || fail "no screenshot"
[ "$(ls | sort | tr '\n' ' ')" = "home.json home.png script.txt " ] || fail "the game wrote into the working folder: $(ls)"
if grep -q "cannot read" "$work/run.log"; then cat "$work/run.log"; fail "the installed game misses resources"; fi
if grep -q "^\[font\]" "$work/run.log"; then cat "$work/run.log"; fail "the installed game misses a font"; fi

# ---- desktop entry and metadata --------------------------------------------------------------
desktop-file-validate "$root/share/applications/$app.desktop" || fail "desktop entry"
appstreamcli validate --no-net --strict "$root/share/metainfo/$app.metainfo.xml" >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "metainfo"; }
grep -qx "Exec=marivellonza" "$root/share/applications/$app.desktop" || fail "Exec is not the installed command"
grep -qx "Icon=$app" "$root/share/applications/$app.desktop" || fail "Icon is not the installed icon"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$root/share/metainfo/$app.metainfo.xml" \
  || fail "the metainfo does not launch the desktop entry"
grep -q "<release version=\"$(sed -n '1s/^marivellonza //p' <<<"$version")\"" "$root/share/metainfo/$app.metainfo.xml" \
  || fail "the metainfo's release is not the game's version"

# ---- the Debian package ----------------------------------------------------------------------
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/marivellonza_*.deb)
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
stray=$(grep -v -e '^\./usr/$' -e '^\./usr/games/' -e '^\./usr/share/$' -e "^\./usr/share/marivellonza/" \
             -e "^\./usr/share/applications/" -e "^\./usr/share/metainfo/" -e "^\./usr/share/icons/" \
             -e "^\./usr/share/doc/" -e "^\./usr/share/man/" <<<"$files" || true)
[ -z "$stray" ] || fail "the package holds files elsewhere: $stray"
for f in ./usr/games/marivellonza ./usr/share/doc/marivellonza/copyright ./usr/share/applications/$app.desktop ./usr/share/metainfo/$app.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/$app.png ./usr/share/marivellonza/r_csb/; do
  grep -qx "$f" <<<"$files" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpixman-1-0 libpng16-16 libtinyxml2-9 \
           fonts-noto-core fonts-noto-cjk; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = marivellonza ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
dpkg-deb -x "$deb" "$work/unpacked"
[ "$("$work/unpacked/usr/games/marivellonza" --version | sed -n 2p)" = "resources: $work/unpacked/usr/share/marivellonza" ] \
  || fail "the packaged game does not find its resources"
# Debian's own checks: any error or warning fails (informational tags are only shown).
lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
echo "install: the installed game, its desktop files and the package are sound"
