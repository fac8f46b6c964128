# shellcheck shell=bash
# Sourced by the checks that work a Windows program by keys on wine's console in tmux at 80x25.
# The program runs in $folder, which goes with the tmux server when the checking script ends.
runs=0
socket=
stop_run() { [ -z "$socket" ] || tmux -L "$socket" kill-server 2>/dev/null || true; }
cleanup() {
  stop_run
  rm -rf "$folder"
}
trap cleanup EXIT
folder=$(mktemp -d)

# start_in_tmux PREFIX WINE PROGRAM [ARGUMENT...]; a later run ends the one before and starts on
# a tmux server of its own, so that nothing of the old screen is seen again.
start_in_tmux() {
  local prefix=$1 wine=$2
  shift 2
  stop_run
  runs=$((runs + 1))
  socket=wine-keys-$$-$runs
  tmux -L "$socket" new-session -d -s run -x 80 -y 25 \
    "cd '$folder' && WINEDEBUG=-all WINEPREFIX='$prefix' '$wine' $(printf "'%s' " "$@"); echo \"ENDED \$?\"; sleep 60"
}

# Waits up to 30 s for TEXT on the screen (with its colours as SGR when OPTION is -e); wine's
# console is slow to start.
wait_for() {
  local text=$1 option=${2:-}
  for _ in $(seq 300); do
    tmux -L "$socket" capture-pane -p ${option:+"$option"} -t run | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  echo "$(basename "$0"): never saw \"$text\"; the screen was:" >&2
  tmux -L "$socket" capture-pane -p -t run >&2
  exit 1
}
# A dialog takes no key sent in its first 300 ms, as meant for the one before: a person looks first.
look() { sleep 0.5; }
keys() { tmux -L "$socket" send-keys -t run "$@"; }
