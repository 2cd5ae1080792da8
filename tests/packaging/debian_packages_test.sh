#!/usr/bin/env bash
# Builds the Debian packages from an already built tree into a temporary folder and checks
# what a shop's IT person installs: file lists, control fields, the desktop entry and icon, the
# licences of the bundled fonts, and that the installed programs start.
# Usage: debian_packages_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_eq() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; exit 1; }
arch=$(dpkg --print-architecture)
terminal="$work/out/ovanta-dorix_${version}_${arch}.deb"
sandbox="$work/out/ovanta-dorix-sandbox_${version}_${arch}.deb"
for deb in "$terminal" "$sandbox"; do
  [ -f "$deb" ] || { echo "FAIL: no package $deb; made: $(ls "$work/out")" >&2; exit 1; }
done

files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sort; }
field() { dpkg-deb -f "$1" "$2"; }

# The terminal: program, desktop entry, icon, and a licence for every bundled font file.
expected=(./usr/bin/ovanta-dorix ./usr/share/applications/ovanta-dorix.desktop
  ./usr/share/icons/hicolor/256x256/apps/ovanta-dorix.png)
for font in "$source"/assets/fonts/*; do
  name=$(basename "$font")
  expected+=("./usr/share/doc/ovanta-dorix/licenses/${name%%-*}.copyright")
done
expect_eq "terminal files" "$(files "$terminal")" "$(printf '%s\n' "${expected[@]}" | sort -u)"
expect_eq "terminal Package" "$(field "$terminal" Package)" ovanta-dorix
expect_eq "terminal Version" "$(field "$terminal" Version)" "$version"
expect_eq "terminal Architecture" "$(field "$terminal" Architecture)" "$arch"
depends=$(field "$terminal" Depends)
for library in libqt6widgets6 libqt6network6 libsqlite3-0 libsodium23; do
  [[ "$depends" == *"$library "* ]] || fail "terminal Depends lacks $library: $depends"
done
expect_eq "terminal Recommends" "$(field "$terminal" Recommends)" "cups, qt6-translations-l10n"
[ -n "$(field "$terminal" Maintainer)" ] || fail "terminal has no Maintainer"
[ "$(field "$terminal" Description | wc -l)" -gt 1 ] || fail "terminal has no long description"

# The sandbox: program and its README, and no Qt among its dependencies.
expect_eq "sandbox files" "$(files "$sandbox")" \
  "$(printf '%s\n' ./usr/bin/dorix-backoffice-sandbox \
    ./usr/share/doc/ovanta-dorix-sandbox/README.md | sort)"
expect_eq "sandbox Package" "$(field "$sandbox" Package)" ovanta-dorix-sandbox
expect_eq "sandbox Version" "$(field "$sandbox" Version)" "$version"
sandbox_depends=$(field "$sandbox" Depends)
[[ "$sandbox_depends" == *"libcpp-httplib"* ]] || fail "sandbox Depends lacks cpp-httplib"
[[ "$sandbox_depends" != *"libqt6"* ]] || fail "sandbox depends on Qt: $sandbox_depends"
expect_eq "sandbox Recommends" "$(field "$sandbox" Recommends)" ""

# Installed into a scratch root, both programs start and tell their version without a display.
root="$work/root"
dpkg -x "$terminal" "$root"
dpkg -x "$sandbox" "$root"
expect_eq "installed terminal --version" \
  "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/ovanta-dorix" --version)" \
  "ovanta-dorix $version"
expect_eq "installed sandbox --version" \
  "$("$root/usr/bin/dorix-backoffice-sandbox" --version)" "dorix-backoffice-sandbox $version"
for program in ovanta-dorix dorix-backoffice-sandbox; do
  if readelf -S "$root/usr/bin/$program" | grep -q '\.debug_info'; then
    fail "$program is installed with its debugging information"
  fi
done

desktop="$root/usr/share/applications/ovanta-dorix.desktop"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
expect_eq "desktop Exec" "$(sed -n 's/^Exec=//p' "$desktop")" ovanta-dorix
expect_eq "desktop Icon" "$(sed -n 's/^Icon=//p' "$desktop")" ovanta-dorix
# The icon's size is that of its hicolor folder (PNG width and height, big-endian).
expect_eq "icon size" \
  "$(od -An -tu1 -j16 -N8 "$root/usr/share/icons/hicolor/256x256/apps/ovanta-dorix.png" | xargs)" \
  "0 0 1 0 0 0 1 0"

[ "$failures" -eq 0 ] || exit 1
echo "packages checked: $(basename "$terminal") $(basename "$sandbox")"
