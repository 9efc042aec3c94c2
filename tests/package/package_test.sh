#!/usr/bin/env bash
# Builds the Debian package from a configured build tree and checks what an
# engineer installing it gets: the file name, the control fields, every file in
# its place, a valid desktop entry and metainfo, no lintian error, and a
# tavrel-report that writes the same bytes as the build's.
# Usage: package_test.sh CPACK_CONFIG VERSION APP_ID BUILT_TAVREL_REPORT PROGRAM...
set -euo pipefail

config=$1 version=$2 app_id=$3 built_report=$4
shift 4
programs=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "package test: $*" >&2
  failures=$((failures + 1))
}

if ! cpack --config "$config" -B "$work/cpack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "package test: cpack failed" >&2
  exit 1
fi
deb=$work/cpack/tavrel_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  echo "package test: no $(basename "$deb"); cpack wrote:" >&2
  ls "$work/cpack" >&2
  exit 1
fi

# The control fields: dpkg-shlibdeps must have found the libraries, and what
# no library link shows must be there too.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tavrel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = science ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Description | wc -l)" -gt 3 ] || fail "no long description"
field Depends | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' >"$work/depends"
for dependency in libc6 libstdc++6 libqt6widgets6 fonts-wqy-microhei qt6-qpa-plugins \
                  qt6-translations-l10n; do
  grep -qx "$dependency" "$work/depends" || fail "Depends lacks $dependency: $(field Depends)"
done

# Exactly these files, so that nothing goes missing and nothing stray (a
# library's headers, a test program) slips in.
share=/usr/share
expected=(
  "$share/applications/$app_id.desktop"
  "$share/metainfo/$app_id.metainfo.xml"
  "$share/icons/hicolor/scalable/apps/$app_id.svg"
  "$share/doc/tavrel/copyright"
  "$share/doc/tavrel/changelog.gz"
)
for size in 16 32 48 64 128 256; do
  expected+=("$share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for program in "${programs[@]}"; do
  expected+=("/usr/bin/$program" "$share/man/man1/$program.1.gz")
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$work/listed"
if ! diff -u "$work/expected" "$work/listed" >"$work/contents.diff"; then
  fail "the package's files differ from those expected (- missing, + stray):"
  tail -n +3 "$work/contents.diff" | grep '^[-+]' >&2
fi

root=$work/root
dpkg-deb --extract "$deb" "$root"

desktop-file-validate "$root$share/applications/$app_id.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$root$share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli rejects the metainfo"; }
grep -qx "Icon=$app_id" "$root$share/applications/$app_id.desktop" ||
  fail "the desktop entry does not name the icon $app_id"

for size in 16 32 48 64 128 256; do
  png=$root$share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$png" ] && file -b "$png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is $(file -b "$png")"
done

# One version everywhere: the program, the changelog, the metainfo's latest release.
[ "$("$root/usr/bin/tavrel-report" --version)" = "tavrel-report $version" ] ||
  fail "the packaged tavrel-report --version says '$("$root/usr/bin/tavrel-report" --version)'"
zcat "$root$share/doc/tavrel/changelog.gz" | head -1 | grep -qF "tavrel ($version) " ||
  fail "the changelog's latest entry is not $version"
grep -qF "<release version=\"$version\"" "$root$share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo's releases lack $version"

# Every option the batch tool's help lists has its entry in the manual page.
man_page=$(zcat "$root$share/man/man1/tavrel-report.1.gz")
for option in $("$root/usr/bin/tavrel-report" --help | sed -n 's/^  \(--\?[a-z][a-z0-9]*\).*/\1/p'); do
  grep -qF -- "${option//-/\\-}" <<<"$man_page" || fail "tavrel-report(1) lacks $option"
done

# The installed batch tool, stripped and unpacked elsewhere, writes the build's bytes.
"$root/usr/bin/tavrel-report" >"$work/packaged.txt"
"$built_report" >"$work/built.txt"
cmp "$work/packaged.txt" "$work/built.txt" ||
  fail "the packaged tavrel-report writes other bytes than the build's"

# Lintian's errors fail the package; its warnings are weighed in docs/DEVELOPING.md.
status=0
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
if [ "$status" -gt 1 ]; then
  cat "$work/lintian.log" >&2
  fail "lintian did not run (status $status)"
elif grep -q '^E:' "$work/lintian.log"; then
  fail "lintian reports errors:"
  grep '^E:' "$work/lintian.log" >&2
fi

[ "$failures" -eq 0 ]
