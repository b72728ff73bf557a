#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root, as dpkg would install it,
# and uses what it put there: both programs' --version, a conversion of the
# installed example log with the installed layout, the menu entry and its
# icon, the manual pages and the documents Debian asks for.
#
#   check_installed_package.sh PACKAGE VERSION EXPECTED
#
# EXPECTED is the command-line case of the example log (tests/cli/station-log):
# its stdout and out/ files are what the conversion must give, with the
# classic rules and records that case pins.
set -euo pipefail
package=$1 version=$2 expected=$3

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root"
usr=$root/usr
failures=0

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

expect_equal() {  # WHAT ACTUAL EXPECTED
  [ "$2" = "$3" ] || fail "$1 gave \"$2\", expected \"$3\""
}

expect_file() {
  [ -f "$1" ] || fail "the package has no ${1#"$root"}"
}

expect_equal "quenlo-convert --version" "$("$usr/bin/quenlo-convert" --version)" "quenlo-convert $version"
expect_equal "quenlo --version" "$(QT_QPA_PLATFORM=offscreen "$usr/bin/quenlo" --version 2>/dev/null)" \
  "Quenlo Converter $version"

# The example as a user converts it: a copy, with the installed layout.
work=$root/work
mkdir "$work"
cp "$usr/share/quenlo/examples/station-log.txt" "$work/"
(cd "$work" && "$usr/bin/quenlo-convert" --layout "$usr/share/quenlo/examples/station-log.toml" --rules classic --adif classic \
  station-log.txt > stdout) || fail "quenlo-convert could not convert the installed example"
cmp "$work/stdout" "$expected/stdout" || fail "the summary of the example differs from $expected/stdout"
for output in station-log.adi station-log.bad; do
  cmp "$work/$output" "$expected/out/$output" || fail "$output of the example differs from $expected/out/$output"
done
[ -n "$(ls "$usr/share/quenlo/layouts/"*.toml)" ] || fail "the package has no layouts"

# The menu entry, the program it starts and its icon.
desktop=$usr/share/applications/quenlo.desktop
expect_file "$desktop"
desktop-file-validate --no-hints "$desktop" || fail "desktop-file-validate rejects ${desktop#"$root"}"
grep -qx 'Categories=HamRadio;Utility;' "$desktop" || fail "the menu entry is not in HamRadio;Utility;"
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$usr/bin/$program" ] || fail "the menu entry starts $program, which the package does not install"
icon=$(sed -n 's/^Icon=//p' "$desktop")
expect_file "$usr/share/icons/hicolor/scalable/apps/$icon.svg"

# Manual pages, compressed, of this version.
for page in quenlo quenlo-convert; do
  manual=$usr/share/man/man1/$page.1.gz
  expect_file "$manual"
  [ -f "$manual" ] && { gzip -dc "$manual" | grep -q "^\.TH .*\"Quenlo Converter $version\"" ||
    fail "${manual#"$root"} is not the manual of version $version"; }
done

# Debian's documents: the copyright file, and a changelog whose latest entry
# is this package's version.
expect_file "$usr/share/doc/quenlo/copyright"
changelog=$usr/share/doc/quenlo/changelog.Debian.gz
expect_file "$changelog"
[ -f "$changelog" ] && expect_equal "the changelog's latest entry" \
  "$(gzip -dc "$changelog" | sed -n '1s/^quenlo (\([^)]*\)).*/\1/p')" "$(dpkg-deb -f "$package" Version)"

# Dependencies found by dpkg-shlibdeps in the programs, not written by hand.
depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libqt6widgets6 libstdc++6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done

exit $((failures > 0))
