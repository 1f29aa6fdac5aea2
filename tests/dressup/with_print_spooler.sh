#!/usr/bin/env bash
# Runs a command against a print spooler of its own: a CUPS daemon with its own configuration
# folder, socket and loopback port, and a PDF printer (cups-pdf) as its default, stopped by
# its process number when the command is done.
#   with_print_spooler.sh COMMAND [ARGS...]
# The command gets CUPS_SERVER (the daemon's loopback port: lpoptions fetches the printer's
# options over IPP, which a socket alone does not carry), VELMORA_PRINTER (the queue) and
# VELMORA_PDF_DIR (where the printed pages come out). Exits 77, saying why, on a machine that
# cannot run it: the tools missing, or not root (cups-pdf's backend runs only as root).
set -u
skip() { echo "SKIP: $*"; exit 77; }
for tool in cupsd lpadmin lpstat lp pdftoppm; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh installs cups, printer-driver-cups-pdf and poppler-utils)"
done
backend=/usr/lib/cups/backend/cups-pdf ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x "$backend" ] && [ -f "$ppd" ] || skip "the PDF printer (printer-driver-cups-pdf) is not installed"
[ "$(id -u)" -eq 0 ] || skip "cups-pdf writes its pages only when the spooler runs as root"

# cups-pdf reads its settings from /etc/cups and writes into system folders; in a mount
# namespace of our own it reads ours and writes into this run's folder, and the system sees
# nothing. Without one it keeps its built-in folders, and what it wrote for us is removed.
if [ -z "${VELMORA_SPOOLER_INSIDE:-}" ] && unshare -m true 2>/dev/null; then
  VELMORA_SPOOLER_INSIDE=1 exec unshare -m bash "$0" "$@"
fi
work=$(mktemp -d)
chmod 755 "$work"
queue="VelmoraPDF$$"
daemon=""
out=/var/spool/cups-pdf/$(id -un)
cleanup() {
  if [ -n "$daemon" ]; then kill "$daemon" 2>/dev/null; wait "$daemon" 2>/dev/null; fi
  if [ -n "${VELMORA_SPOOLER_INSIDE:-}" ]; then
    umount /etc/cups 2>/dev/null
  else
    rm -f /var/log/cups/cups-pdf-"$queue"_log
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work"/{conf,spool,cache,state,log}
mkdir -m 1777 "$work/tmp"
if [ -n "${VELMORA_SPOOLER_INSIDE:-}" ]; then
  mkdir -m 755 "$work/pdf" "$work/pdfspool" "$work/pdflog"
  mount -t tmpfs -o mode=755 velmora-cups /etc/cups || skip "cannot give cups-pdf settings of this run's own"
  printf 'Out %s\nAnonDirName %s\nSpool %s\nLog %s\n' "$work/pdf" "$work/pdf" "$work/pdfspool" "$work/pdflog" \
    >/etc/cups/cups-pdf-"$queue".conf
  out=$work/pdf
fi

cat >"$work/conf/cups-files.conf" <<FILES
ServerRoot $work/conf
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
Sandboxing Relaxed
FILES
# A free loopback port: the daemon says whether it could listen there.
for attempt in 1 2 3 4 5; do
  port=$((30000 + RANDOM % 30000))
  cat >"$work/conf/cupsd.conf" <<CONF
Listen $work/cups.sock
Listen 127.0.0.1:$port
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  : >"$work/log/error_log"
  cupsd -f -c "$work/conf/cupsd.conf" -s "$work/conf/cups-files.conf" >"$work/log/daemon" 2>&1 &
  daemon=$!
  for _ in $(seq 100); do
    grep -q "Listening to 127.0.0.1:$port" "$work/log/error_log" 2>/dev/null && break
    kill -0 "$daemon" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "Listening to 127.0.0.1:$port" "$work/log/error_log" 2>/dev/null &&
    ! grep -q "Unable to bind" "$work/log/error_log" && break
  kill "$daemon" 2>/dev/null; wait "$daemon" 2>/dev/null; daemon=""
done
[ -n "$daemon" ] || { echo "the spooler did not start:"; cat "$work/log/daemon" "$work/log/error_log"; exit 1; }

export CUPS_SERVER=127.0.0.1:$port HOME=$work
lpadmin -p "$queue" -v "cups-pdf:/$queue" -P "$ppd" -E 2>/dev/null && lpadmin -d "$queue" ||
  { echo "the PDF printer could not be added:"; cat "$work/log/error_log"; exit 1; }
VELMORA_PRINTER=$queue VELMORA_PDF_DIR=$out "$@"
code=$?
if [ -z "${VELMORA_SPOOLER_INSIDE:-}" ]; then rm -f "$out"/Velmora*.pdf 2>/dev/null; fi
[ $code -eq 0 ] || { echo "--- the spooler's log:"; tail -40 "$work/log/error_log"; }
exit $code
