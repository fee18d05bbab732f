#!/bin/sh
# The manual page renders without a single warning.
set -eu
warnings=$(groff -man -ww -z "$1" 2>&1)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
echo "manual page: no warnings"
