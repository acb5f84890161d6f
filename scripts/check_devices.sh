#!/usr/bin/env bash
# Checks that /dev/null, /dev/zero and /dev/full are still the machine's character devices: a
# test that renamed a scratch file over one of them (CI runs as root) would leave a regular file
# there, and much else would fail later for no clear reason. Fails naming the run that came
# before it.
#
#   scripts/check_devices.sh "NAME OF THE RUN"
set -euo pipefail

run=${1:-the tests}
failed=0
# Each device with its major and minor numbers, as stat prints them (in hexadecimal).
for device in /dev/null:1,3 /dev/zero:1,5 /dev/full:1,7; do
    path=${device%%:*}
    numbers=${device#*:}
    if [ ! -c "$path" ] || [ "$(stat -c '%t,%T' "$path")" != "$numbers" ]; then
        echo "check_devices: after $run, $path is no longer the character device $numbers:" \
            "$(stat -c '%F %t,%T' "$path" 2>&1)"
        failed=1
    fi
done
exit "$failed"
