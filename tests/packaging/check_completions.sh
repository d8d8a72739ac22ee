#!/usr/bin/env bash
# check_completions.sh PREFIX: bash, zsh and fish each find quarvel-calc's completion where
# PREFIX installed it, and complete its commands, options and value lists. Each shell runs
# as a user's would, with PREFIX/share among its data folders. A shell that is not installed
# is left out; with none of them the test is skipped (exit 77).
set -uo pipefail
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
failures=0 shells=0
# No user's own shell configuration takes part.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

# LINE | what every shell offers at its end (sorted, blank-separated)
cases=(
    "quarvel-calc |baud best cdv clocks decode link rates table"
    "quarvel-calc --|--help --version"
    "quarvel-calc cdv --pre|--prescaler"
    "quarvel-calc baud --prescaler |mmcrh x1 x16 x32 x8"
    "quarvel-calc table --source |BCLK_in SCLK0 TCLK other clock"
    "quarvel-calc cdv --source=S|SCLK0"
    "quarvel-calc cdv --baud-index O|OTHER"
    "quarvel-calc cdv --baud-index 11|115200"
    "quarvel-calc cdv --|--baud --baud-index --check --clock --format --help --json --mmcrh --name --prescaler --rate --source --strict"
    "quarvel-calc best --|--baud --baud-index --clock --format --help --json --mmcrh --name --prescaler --rate --source --strict --tolerance"
    "quarvel-calc best --format |c"
    "quarvel-calc baud --|--cdv --clock --help --json --mmcrh --prescaler --strict"
    "quarvel-calc table --|--clock --format --help --json --rates --source --strict"
    "quarvel-calc decode --|--bcr --help --json --mmcrh --strict"
    "quarvel-calc rates --|--clock --format --from --help --json --mmcrh --prescaler --rates --source --strict --to --tolerance"
    "quarvel-calc clocks --|--clocks --format --help --json --mmcrh --prescaler --range --rates --source --strict --tolerance --top"
    "quarvel-calc link --|--cdv --clock --clock-ppm --frame --help --json --mmcrh --other-cdv --other-clock --other-clock-ppm --other-error --other-mmcrh --other-prescaler --prescaler --rate --source --strict"
    "quarvel-calc clocks --format |csv"
    "quarvel-calc link --clock-ppm |crystal rc resonator"
    "quarvel-calc link --other-prescaler x3|x32"
)

# What a shell offers, one a line, made comparable: "other\ clock" and fish's
# "--source=SCLK0" become "other clock" and "SCLK0"; descriptions go.
normalise() {
    sed -e 's/\t.*//' -e 's/\\ / /g' -e 's/^--[a-z-]*=//' | sort -u | paste -sd' '
}

bash_offers() {
    bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        export XDG_DATA_DIRS=$1/share
        __load_completion quarvel-calc || { echo "bash found no completion" >&2; exit 1; }
        line=$2
        # The words as bash cuts them: at blanks, and around "=" (in COMP_WORDBREAKS).
        COMP_WORDS=()
        read -ra tokens <<<"$line"
        for token in "${tokens[@]}"; do
            while [[ $token == *=* ]]; do
                COMP_WORDS+=("${token%%=*}" "=")
                token=${token#*=}
            done
            [[ -n $token ]] && COMP_WORDS+=("$token")
        done
        [[ $line == *[\ =] ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
        function=$(complete -p quarvel-calc | sed -n "s/.*-F \([^ ]*\).*/\1/p")
        "$function" quarvel-calc "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}"' bash "$prefix" "$1"
}

zsh_offers() {
    local folder
    for folder in "$prefix"/share/zsh/*/; do
        [[ -f $folder/_quarvel-calc ]] && break
    done
    timeout 30 zsh "$here/zsh_completions.zsh" "$folder" "$1"
}

# fish loads a command's completion when the command is on PATH.
fish_offers() {
    PATH=$prefix/bin:$PATH XDG_DATA_DIRS=$prefix/share XDG_CONFIG_HOME=$config \
        fish -c 'complete -C $argv[1]' "$1"
}

check_shell() {
    local shell=$1 program=$2
    if ! command -v "$program" >/dev/null; then
        echo "$shell is not installed: its completion is not checked"
        return
    fi
    if [[ $shell == bash && ! -f /usr/share/bash-completion/bash_completion ]]; then
        echo "bash-completion is not installed: bash's completion is not checked"
        return
    fi
    shells=$((shells + 1))
    local entry line wanted got
    for entry in "${cases[@]}"; do
        line=${entry%%|*} wanted=${entry#*|}
        got=$("${shell}_offers" "$line" | normalise)
        if [[ $got != "$wanted" ]]; then
            echo "FAIL: $shell completes \"$line\" with \"$got\", not \"$wanted\"" >&2
            failures=$((failures + 1))
        fi
    done
}

check_shell bash bash
check_shell zsh zsh
check_shell fish fish
((shells == 0)) && exit 77
((failures == 0)) && echo "completions: $shells shells complete ${#cases[@]} lines each as expected"
exit $((failures > 0))
