#!/usr/bin/env bash
# Two OS users of one workstation share one installation through the
# machine-wide configuration: a data folder of their group (2770, set-group-ID)
# that the configuration names. What one stores the other sees; a third user
# outside the group can read none of its files. The users run the program
# installed into a temporary prefix (a build folder may be out of their
# reach). Needs root (it creates the users and the group, and removes them
# again); skipped otherwise.
#   shared_installation.sh BUILD_DIR
set -euo pipefail
build=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: creating the test users and their group needs root"
    exit 77
fi
for tool in useradd groupadd userdel groupdel runuser; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done

tag="vt$$"
group="${tag}office"
ann="${tag}ann"; bob="${tag}bob"; eve="${tag}eve"
work=$(mktemp -d)
cleanup() {
    for user in "$ann" "$bob" "$eve"; do userdel "$user" 2>/dev/null || true; done
    groupdel "$group" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cli="$work/prefix/bin/vantrel-cli"

groupadd "$group"
for user in "$ann" "$bob" "$eve"; do
    install -d -m 700 "$work/home-$user"
    useradd --no-create-home --home-dir "$work/home-$user" --user-group "$user"
    chown "$user:" "$work/home-$user"
done
usermod -a -G "$group" "$ann"
usermod -a -G "$group" "$bob"

# What the package does: the shared folder and the configuration naming it.
install -d -o root -g "$group" -m 2770 "$work/office"
printf '[Common Data]\nData Folder=%s\n' "$work/office" >"$work/vantrel.ini"
chmod 644 "$work/vantrel.ini"

password=shipment
as() {
    local user=$1; shift
    runuser -u "$user" -- env VANTREL_MACHINE_CONFIG="$work/vantrel.ini" VANTREL_PASSWORD="$password" \
        HOME="$work/home-$user" "$cli" "$@"
}

as "$ann" init >/dev/null
if ! as "$ann" --user ADMIN whoami >/dev/null 2>"$work/logon.err"; then
    grep -q "user passwd" "$work/logon.err" || { cat "$work/logon.err" >&2; exit 1; }
    runuser -u "$ann" -- env VANTREL_MACHINE_CONFIG="$work/vantrel.ini" VANTREL_PASSWORD="$password" \
        VANTREL_NEW_PASSWORD=Office-Harbour-2026 HOME="$work/home-$ann" "$cli" --user ADMIN user passwd >/dev/null 2>&1
    password=Office-Harbour-2026
fi

shipper=$(as "$ann" --user ADMIN company add --name "Ann's Shipper" --type shipper --city Montreal)
consignee=$(as "$ann" --user ADMIN company add --name "Common Consignee" --type consignee --city Dublin)
first=$(as "$ann" --user ADMIN air new --shipper "$shipper" --consignee "$consignee" --waybill 014-11111111)
second=$(as "$bob" --user ADMIN air new --shipper "$shipper" --consignee "$consignee" --waybill 014-22222222)
as "$bob" --user ADMIN air show --dec "$first" --json | grep -q "014-11111111" \
    || { echo "$bob does not see the declaration $ann made" >&2; exit 1; }
as "$ann" --user ADMIN air show --dec "$second" --json | grep -q "014-22222222" \
    || { echo "$ann does not see the declaration $bob made" >&2; exit 1; }

# Nothing in the folder is other users'; every file is the group's.
if [ -n "$(find "$work/office" -perm /o=rwx)" ]; then
    echo "files other users may use:" >&2; find "$work/office" -perm /o=rwx -exec ls -ld {} + >&2; exit 1
fi
if [ -n "$(find "$work/office" ! -group "$group")" ]; then
    echo "files outside the group:" >&2; find "$work/office" ! -group "$group" -exec ls -ld {} + >&2; exit 1
fi
[ "$(stat -c %a "$work/office/VantrelCustomer.sqlite")" = 660 ] || { echo "customer database not 0660" >&2; exit 1; }

# A label folder of the office: a link that one member plants under the
# index's name, pointing at another member's file, is refused and the file
# stays as it was (no member writes into another's files through the program).
install -d -o root -g "$group" -m 2770 "$work/office/labels"
printf 'PATH=/usr/bin\n' >"$work/home-$ann/.profile"
chown "$ann:" "$work/home-$ann/.profile"
chmod 600 "$work/home-$ann/.profile"
as "$ann" --user ADMIN air add-dg --dec "$first" --un 1203 --psn Gasoline >/dev/null
as "$ann" --user ADMIN air pack --dec "$first" --line 1 --type pax --free-form "1 Fibreboard box x 5 L" --total 5 \
    --packing-instruction 353 >/dev/null
runuser -u "$bob" -- ln -s "$work/home-$ann/.profile" "$work/office/labels/labels.txt"
set +e
as "$ann" --user ADMIN labels print --dec "$first" --mode air --png "$work/office/labels" >/dev/null 2>"$work/labels.err"
code=$?
set -e
[ "$code" -ne 0 ] && grep -q "symbolic link" "$work/labels.err" \
    || { echo "a label run wrote through $bob's link (exit $code):" >&2; cat "$work/labels.err" >&2; exit 1; }
[ "$(cat "$work/home-$ann/.profile")" = "PATH=/usr/bin" ] && [ "$(stat -c %a "$work/home-$ann/.profile")" = 600 ] \
    || { echo "$ann's .profile was changed through $bob's link" >&2; exit 1; }
rm "$work/office/labels/labels.txt"
as "$ann" --user ADMIN labels print --dec "$first" --mode air --png "$work/office/labels" >/dev/null \
    || { echo "a label run into the office's label folder failed" >&2; exit 1; }
[ "$(stat -c %a "$work/office/labels/labels.txt")" = 660 ] || { echo "the label index is not 0660" >&2; exit 1; }

# A user outside the group can neither read the database nor use the installation.
if runuser -u "$eve" -- cat "$work/office/VantrelCustomer.sqlite" >/dev/null 2>&1; then
    echo "$eve, outside the group, read the customer database" >&2; exit 1
fi
set +e
as "$eve" --user ADMIN air show --dec "$first" >/dev/null 2>"$work/eve.err"
code=$?
set -e
[ "$code" -eq 4 ] && grep -q "shared by the group" "$work/eve.err" \
    || { echo "$eve was not refused as outside the group (exit $code):" >&2; cat "$work/eve.err" >&2; exit 1; }
echo "$ann and $bob share the declarations $first and $second; $eve is refused"
