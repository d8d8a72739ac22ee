#!/usr/bin/env bash
# check_framework_areas.sh FRAMEWORK_DIR: inside the layer, includes go down the order of areas
# (docs/ARCHITECTURE.md, "The layer's areas"), top first:
#   app  printing  docview  frame  controls  files  windows  platform  core
# - A file in an area's folder, in any part (src/common/frame/, src/qt/frame/, ...), includes
#   private headers ("windows/window_class.h") of its own area or of areas below it, never of
#   an area above.
# - A public header ("layer/frame_wnd.h") belongs to one area and includes public headers of
#   its own area or of areas below it.
# Code reaches an area above through the public face alone: the application through
# AfxGetApp, a view's frame through GetParentFrame, and virtual functions that the area above
# overrides. Every file under the folders counts, also one that no build list names yet.
set -uo pipefail
framework=$1

areas=(core platform windows files controls frame docview printing app)
declare -A rank
for i in "${!areas[@]}"; do rank[${areas[$i]}]=$i; done

# The public face, area by area.
declare -A header_area
public_headers() {
    local area=$1 name
    shift
    for name in "$@"; do header_area[$name]=$area; done
}
public_headers core afx_ids afx_messages afx_styles afx_types cmd_target cstring exception \
    message_map object resources
public_headers windows wnd keyboard
public_headers files file archive
public_headers controls controls dialog message_box
public_headers frame frame_wnd control_bar status_bar toolbar menu create_context
public_headers docview document view doc_template doc_manager form_view scroll_view
public_headers printing print_info dc
public_headers app app command_line_info

faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

# check_includes FILE AREA: each include of the layer names an area at or below AREA.
check_includes() {
    local file=$1 area=$2 line name target
    while IFS= read -r line; do
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        name=${BASH_REMATCH[1]}
        if [[ $name =~ ^layer/([^/]+)\.h$ ]]; then
            target=${header_area[${BASH_REMATCH[1]}]:-}
            [[ -n $target ]] || { fault "$name belongs to no area (add it to $(basename "$0"))"; continue; }
            # The sources may call up through the public face; only its headers keep the order.
            [[ $file == "$framework/include/"* ]] || continue
        elif [[ $name =~ ^([^/]+)/ && -n ${rank[${BASH_REMATCH[1]}]:-} ]]; then
            target=${BASH_REMATCH[1]}
        else
            continue
        fi
        ((rank[$target] <= rank[$area])) ||
            fault "${file#"$framework"/}: \"$name\" is of $target, above $area"
    done <"$file"
}

while IFS= read -r file; do
    header=$(basename "$file" .h)
    area=${header_area[$header]:-}
    if [[ -z $area ]]; then
        fault "layer/$header.h belongs to no area (add it to $(basename "$0"))"
        continue
    fi
    check_includes "$file" "$area"
done < <(find "$framework/include/layer" -type f -name '*.h' | sort)

while IFS= read -r file; do
    relative=${file#"$framework"/src/}
    area=$(cut -d/ -f2 <<<"$relative")
    if [[ $relative != */*/* || -z ${rank[$area]:-} ]]; then
        fault "src/$relative is in no area of the order"
        continue
    fi
    check_includes "$file" "$area"
done < <(find "$framework/src" -mindepth 2 -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if ((faults > 0)); then
    exit 1
fi
top_first=()
for ((i = ${#areas[@]} - 1; i >= 0; i--)); do top_first+=("${areas[$i]}"); done
echo "the layer's areas include downwards only: ${top_first[*]}"
