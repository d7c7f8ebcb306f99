# Sourced: ambiente_wine DIR sets up the environment of a Wine run whose prefix
# is DIR/prefixo and whose home, XDG folders and runtime folder are under DIR,
# never the tester's. The player's name has accents, so every folder of the
# Windows profile does.
ambiente_wine() {
  local d=$1
  export WINEPREFIX=$d/prefixo HOME=$d/casa USER=João LOGNAME=João
  export XDG_CONFIG_HOME=$d/casa/.config XDG_DATA_HOME=$d/casa/.local/share
  export XDG_CACHE_HOME=$d/casa/.cache XDG_STATE_HOME=$d/casa/.local/state
  export XDG_RUNTIME_DIR=$d/run
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  unset XDG_DATA_DIRS XDG_CONFIG_DIRS WINEARCH WINELOADER WINESERVER DBUS_SESSION_BUS_ADDRESS
  # No Mono or Gecko prompt, no menu entries written on the host, quiet.
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # The profile's name in UTF-8 whatever the tester's locale.
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  # No sound server unless a test starts one of its own.
  export PULSE_SERVER=unix:/nonexistent/wine
  unset PULSE_COOKIE PULSE_SINK
}
