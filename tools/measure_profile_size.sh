#!/usr/bin/env bash
# Start plus exit of the window program with a 50 MB settings file beside the same with a
# small one: how much a large profile costs. The test build of the program (quarvel-autoclose)
# runs on the offscreen platform and closes its main window as soon as the message loop runs;
# each run starts from a fresh copy of the settings file.
#
#   tools/measure_profile_size.sh [PROGRAM...]      (default: build/tests/support/quarvel-autoclose)
#
# Give several programs (another build's quarvel-autoclose) to compare them in one run.
set -euo pipefail
cd "$(dirname "$0")/.."
programs=("$@")
((${#programs[@]} > 0)) || programs=(build/tests/support/quarvel-autoclose)
runs=${RUNS:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$(tools/registry_key.sh)
mkdir -p "$work/big/$folder" "$work/small/$folder" "$work/config/$folder"

# The program's own settings, then 50 values of 1 MB each, as a profile that other programs
# (or a mishap) filled might hold.
settings='[Recent%20File%20List]\nFile1=/tmp/a.txt\nFile2=/tmp/b.txt\n\n[Settings]\nPreviewPages=2\n'
printf "$settings" >"$work/small/$folder/Quarvel.conf"
{
    printf "$settings\n[Other]\n"
    blob=$(head -c 1048576 /dev/zero | tr '\0' x)
    for i in $(seq -w 1 50); do
        printf 'Blob%s=%s\n' "$i" "$blob"
    done
} >"$work/big/$folder/Quarvel.conf"
echo "settings files: $(stat -c %s "$work/small/$folder/Quarvel.conf") and $(stat -c %s "$work/big/$folder/Quarvel.conf") bytes"

export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"
commands=()
for program in "${programs[@]}"; do
    for size in small big; do
        commands+=(--prepare "cp '$work/$size/$folder/Quarvel.conf' '$work/config/$folder/Quarvel.conf'"
            --command-name "$program, $size profile" "$program")
    done
done
hyperfine -N --runs "$runs" --warmup 1 --style basic "${commands[@]}" 2> >(grep -v autoclose >&2)
