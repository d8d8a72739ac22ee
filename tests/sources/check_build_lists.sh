#!/usr/bin/env bash
# check_build_lists.sh SOURCE_DIR FOLDERS SOURCES: every .cpp file of the tree (tracked, or new
# and not ignored) whose nearest folder with a CMakeLists.txt is one the build reads (FOLDERS) is
# the source of some target (SOURCES). Files of folders the build leaves out by option (fuzz/
# without QUARVEL_FUZZ) are not asked about.
set -uo pipefail
source_dir=$1 folders_file=$2 sources_file=$3

files=$(git -C "$source_dir" ls-files --cached --others --exclude-standard -- '*.cpp' 2>/dev/null) || {
    echo "not a git checkout: nothing to compare"
    exit 77
}
declare -A read_folders built
while IFS= read -r folder; do [[ -n $folder ]] && read_folders[$folder]=1; done <"$folders_file"
while IFS= read -r source; do [[ -n $source ]] && built[$source]=1; done <"$sources_file"

missing=0
while IFS= read -r file; do
    [[ -z $file ]] && continue
    path=$source_dir/$file
    [[ -e $path ]] || continue # deleted, not yet committed
    dir=$(dirname "$path")
    while [[ ! -e $dir/CMakeLists.txt && $dir != "$source_dir" ]]; do
        dir=$(dirname "$dir")
    done
    if [[ -n ${read_folders[$dir]:-} && -z ${built[$path]:-} ]]; then
        echo "in no build list: $file (add it to $(realpath --relative-to="$source_dir" "$dir")/CMakeLists.txt)"
        missing=$((missing + 1))
    fi
done <<<"$files"

if ((missing > 0)); then
    exit 1
fi
echo "every source file is in a build list"
