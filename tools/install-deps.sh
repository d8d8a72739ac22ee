#!/usr/bin/env bash
# Installs the missing Debian packages of the sets named: `run` (tools/debian-packages-run.txt:
# building and running) and `test` (tools/debian-packages-test.txt: what the tests add). With no
# set named, both. Non-interactive; uses sudo when not root; when it cannot install, prints the
# apt-get line to run.
# Usage: tools/install-deps.sh [run] [test]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sets=("$@")
[[ ${#sets[@]} -gt 0 ]] || sets=(run test)
lists=()
for set in "${sets[@]}"; do
    case $set in
        run | test) lists+=("$here/debian-packages-$set.txt") ;;
        *) echo "install-deps.sh: no package set \"$set\" (run, test)" >&2; exit 2 ;;
    esac
done
mapfile -t wanted < <(grep -hv '^\s*#' "${lists[@]}" | awk 'NF && !seen[$1]++ {print $1}')
missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ $status == *"install ok installed"* ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get update && apt-get install -y ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo -n)
else
    echo "Quarvel needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo sh -c '$line'" >&2
    exit 1
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
if ! { "${sudo[@]}" apt-get update -qq && "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; }; then
    echo "Could not install the packages. Run: sudo sh -c '$line'" >&2
    exit 1
fi
