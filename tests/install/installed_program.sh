#!/usr/bin/env bash
# "cmake --install" into a temporary prefix gives a working installation: the
# installed vantrel-cli, far from the build and source trees, finds its report
# project, reference database and help under the prefix, makes an installation
# and prints a signed air declaration to PDF.
#   installed_program.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix="$work/prefix"
for file in bin/vantrel bin/vantrel-cli share/vantrel/reports/ShipDec.rav share/vantrel/Vantrel-reference.sqlite \
            share/vantrel/help/index.html share/vantrel/vantrel.ini share/applications/vantrel.desktop \
            share/icons/hicolor/scalable/apps/vantrel.svg; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file" >&2; exit 1; }
done

# A user of his own, without configuration files.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export VANTREL_MACHINE_CONFIG="$work/no-machine-config.ini"
mkdir -p "$HOME"
cd "$work"
cli="$prefix/bin/vantrel-cli"
data="$work/data"

"$cli" --data "$data" init >/dev/null
export VANTREL_PASSWORD=shipment
if ! "$cli" --data "$data" --user ADMIN whoami >/dev/null 2>"$work/logon.err"; then
    # A delivered password that must be changed first.
    grep -q "user passwd" "$work/logon.err" || { cat "$work/logon.err" >&2; exit 1; }
    VANTREL_NEW_PASSWORD=Installed-2026 "$cli" --data "$data" --user ADMIN user passwd >/dev/null 2>&1
    export VANTREL_PASSWORD=Installed-2026
fi
admin() { "$cli" --data "$data" --user ADMIN "$@"; }

shipper=$(admin company add --name "Northern Chemicals" --type shipper --city Montreal --country Canada)
consignee=$(admin company add --name "Harbour Labs" --type consignee --city Dublin --country Ireland)
id=$(admin air new --shipper "$shipper" --consignee "$consignee" --waybill 014-12345675)
admin air add-dg --dec "$id" --un 1203 --psn Gasoline >/dev/null
admin air pack --dec "$id" --line 1 --type pax --free-form "1 Fibreboard box x 5 L" --total 5 \
    --packing-instruction 353 >/dev/null
admin air sign --dec "$id" >/dev/null
admin air print --dec "$id" --pdf "$work/out/Dec01" --create-folder yes --tsca no --erf no 2>/dev/null

pdf="$work/out/Dec01 - DEC.pdf"
[ -s "$pdf" ] || { echo "no declaration printed" >&2; exit 1; }
if command -v pdftotext >/dev/null; then
    text=$(pdftotext "$pdf" -)
    for expected in "UN1203" "Northern Chemicals" "014-12345675"; do
        grep -q "$expected" <<<"$text" || { echo "the printed declaration lacks $expected" >&2; exit 1; }
    done
fi
echo "installed program printed $pdf"
