#!/bin/sh
# Runs a test program and stops an attempt that has not ended after the given seconds, then
# tries again, up to the given number of attempts. Only a stopped attempt is tried again: any
# other outcome, a failure included, is the result at once.
#
#   retry_on_hang.sh SECONDS ATTEMPTS PROGRAM [ARGUMENT...]
seconds=$1
attempts=$2
shift 2
attempt=1
while :; do
    timeout "$seconds" "$@"
    status=$?
    if [ "$status" -ne 124 ] || [ "$attempt" -ge "$attempts" ]; then exit "$status"; fi
    echo "attempt $attempt stopped after $seconds s without an end; trying again" >&2
    attempt=$((attempt + 1))
done
