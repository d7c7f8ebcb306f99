#!/usr/bin/env bash
# Usage: com_xvfb.sh COMMAND...  Runs COMMAND with DISPLAY set to a private Xvfb
# that is stopped afterwards, also when this script is stopped; the command's
# exit status is returned. SNACKIT_XVFB_TELA sets its screen (800x600x24).
# XDG_STATE_HOME is a private directory too. The end-to-end tests start their
# other servers with the same code: e2e/xvfb.py.
exec python3 -B "$(dirname "$0")/e2e/xvfb.py" "$@"
