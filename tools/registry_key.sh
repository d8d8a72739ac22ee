#!/usr/bin/env bash
# Prints the program's registry key (kQuarvelRegistryKey in shell/registry_key.h): on Linux the
# folder of its settings file under the user's config folder. For the scripts that put a
# settings file in place.
set -euo pipefail
header="$(dirname "$0")/../shell/registry_key.h"
key=$(sed -n 's/^inline constexpr char kQuarvelRegistryKey\[\] = "\(.*\)";$/\1/p' "$header")
[[ -n $key ]] || { echo "registry_key.sh: no kQuarvelRegistryKey in $header" >&2; exit 1; }
printf '%s\n' "$key"
