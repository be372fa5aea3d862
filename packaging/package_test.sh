#!/usr/bin/env bash
# Unpacks the Debian package into a temporary root and runs the programs from there.
# Usage: package_test.sh PACKAGE_DIR VERSION APP_ID CATALOGUES_FROM_PROGRAM LEVEL.slb
set -euo pipefail
package_dir=$1 version=$2 app_id=$3 catalogues=$4 level=$5

debs=("$package_dir"/gloomglass_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one package for $version in $package_dir"; exit 1; }
deb=${debs[0]}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
fail() { echo "FAIL: $*"; exit 1; }

# The libraries the programs need are the package's dependencies, found by dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6svg6 libgif7; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

share=$root/usr/share
for f in usr/bin/gloomglass usr/bin/gloomglass-export \
         "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
         "usr/share/mime/packages/$app_id.xml" "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
         usr/share/man/man1/gloomglass-export.1.gz usr/share/doc/gloomglass/copyright; do
  [ -s "$root/$f" ] || fail "$f is missing"
done
# Each PNG size is a picture of that size.
for png in "$share"/icons/hicolor/*x*/apps/"$app_id".png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file -b "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png: $(file -b "$png")"
done
[ "$(ls "$share"/icons/hicolor/*x*/apps/"$app_id".png | wc -l)" -ge 4 ] || fail "too few icon sizes"
# The catalogues lie where the installed window looks for them.
for lang in ja fr; do
  [ -s "$root/usr/bin/$catalogues/gloomglass_$lang.qm" ] || fail "no $lang catalogue at usr/bin/$catalogues"
done
# The man page is a man page of this exporter.
zcat "$root/usr/share/man/man1/gloomglass-export.1.gz" | grep -qF -- '\-\-output' || fail "man page lacks --output"
# The MIME type gives .slb files to the type the desktop entry opens.
mkdir -p "$root/mime/packages"
cp "$share/mime/packages/$app_id.xml" "$root/mime/packages/"
update-mime-database "$root/mime"
types=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$share/applications/$app_id.desktop")
type=${types%%;*}
grep -qx "$type:\*\.slb" "$root/mime/globs" || fail "*.slb is not $type in $(cat "$root/mime/globs")"
# Archives are offered to the window, and no default for them is installed.
for archive in application/zip application/x-7z-compressed; do
  [[ ";$types;" == *";$archive;"* ]] || fail "the desktop entry does not take $archive"
done
[ -z "$(find "$root" -name mimeapps.list)" ] || fail "the package sets default programs"

# The installed programs run from the unpacked root with the system's libraries and Qt plugins.
out=$("$root/usr/bin/gloomglass-export" --version)
[ "$out" = "gloomglass-export $version" ] || fail "--version said: $out"
"$root/usr/bin/gloomglass-export" -q -f png -o "$root/out" "$level"
picture=$root/out/$(basename "${level%.*}").png
file -b "$picture" | grep -q '^PNG image data, 255 x 255,' || fail "export gave: $(ls -l "$root/out")"
# The window quits once it has painted the level; a fixed name language keeps it from asking
# about a game folder.
printf '[Murkmaps]\nLevelLanguage=ENG\n' >"$root/usr/bin/Murkmaps.ini"
QT_QPA_PLATFORM=offscreen GLOOMGLASS_QUIT_AFTER_PAINT=1 timeout 60 "$root/usr/bin/gloomglass" "$level" \
  || fail "the installed window did not start and paint"
echo "package $(basename "$deb") installs and runs"
