#!/usr/bin/env bash
# A CUPS server of its own for the label printer tests, in a temporary folder,
# on a Unix socket only, with one queue "QL550" (the Debian model "Brother
# QL-550 Foomatic/ptouch-ql") whose device is a FIFO: a reader appends every
# job's printer stream to capture.bin.
#   test-cups.sh start   prints "export VANTREL_CUPS_DIR=... VANTREL_TEST_CUPS_SERVER=...
#                        VANTREL_TEST_CUPS_QUEUE=... VANTREL_TEST_CUPS_CAPTURE=..." for
#                        eval (the label tests point CUPS_SERVER there; no other
#                        test sees this server). Each start has a folder of its
#                        own (/tmp/vantrel-test-cups.XXXXXX), so that test runs
#                        side by side do not share a server.
#   test-cups.sh stop    stops the server of $VANTREL_CUPS_DIR and removes its folder
set -euo pipefail

dir="${VANTREL_CUPS_DIR:-}"
queue=QL550
model="ptouch:0/ppd/ptouch-driver/Brother-QL-550-ptouch-ql.ppd"

stop() {
  for pidfile in "$dir"/*.pid; do
    [ -f "$pidfile" ] || continue
    kill "$(cat "$pidfile")" 2>/dev/null || true
    rm -f "$pidfile"
  done
}

case "${1:-}" in
start)
  command -v cupsd >/dev/null 2>&1 || [ -x /usr/sbin/cupsd ] || { echo "cupsd is not installed" >&2; exit 1; }
  if [ -n "$dir" ]; then
    stop
    rm -rf "$dir"
    mkdir -p "$dir"
  else
    dir=$(mktemp -d /tmp/vantrel-test-cups.XXXXXX)
  fi
  trap stop ERR
  mkdir -p "$dir"/{spool,cache,state,log,ppd,out}
  chmod 0755 "$dir"
  # The filters run as lp: the device FIFO and its folder are theirs to write.
  chmod 1777 "$dir/out"
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing Off
DefaultAuthType None
LogLevel warn
MaxJobs 0
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/spool
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice Yes
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
  mkfifo "$dir/out/ql550.fifo"
  chmod 0666 "$dir/out/ql550.fifo"
  : >"$dir/out/capture.bin"
  # A writer that never writes keeps the FIFO open, so the reader never sees
  # its end and the server never waits for a reader.
  (exec sleep 1000000 >"$dir/out/ql550.fifo") &
  echo $! >"$dir/holder.pid"
  (exec cat "$dir/out/ql550.fifo" >>"$dir/out/capture.bin") &
  echo $! >"$dir/reader.pid"
  cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
  "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  for _ in $(seq 1 50); do
    [ -S "$dir/cups.sock" ] && lpstat -h "$dir/cups.sock" -r >/dev/null 2>&1 && break
    sleep 0.2
  done
  lpadmin -h "$dir/cups.sock" -p "$queue" -E -v "file://$dir/out/ql550.fifo" -m "$model" -o PageSize=62mm >&2
  echo "export VANTREL_CUPS_DIR='$dir' VANTREL_TEST_CUPS_SERVER='$dir/cups.sock' VANTREL_TEST_CUPS_QUEUE='$queue' VANTREL_TEST_CUPS_CAPTURE='$dir/out/capture.bin'"
  ;;
stop)
  [ -n "$dir" ] || { echo "VANTREL_CUPS_DIR names no server to stop" >&2; exit 2; }
  stop
  case "$dir" in /tmp/vantrel-test-cups*) rm -rf "$dir" ;; esac
  ;;
*)
  echo "usage: $0 start|stop" >&2
  exit 2
  ;;
esac
