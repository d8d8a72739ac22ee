# bash completion for quarvel-calc                          -*- shell-script -*-
#
# Each command with the options it takes, and the values of the options that have a
# fixed list. A new command or option is one more entry in these two functions.

# The options of command $1; without a command, the program's own.
_quarvel_calc_options()
{
    case $1 in
        cdv) echo --clock --baud-index --baud --rate --prescaler --mmcrh --source --check --json --format --name --strict --help ;;
        baud) echo --clock --cdv --prescaler --mmcrh --json --strict --help ;;
        best) echo --clock --baud-index --baud --rate --prescaler --mmcrh --source --tolerance --json --format --name --strict --help ;;
        table) echo --clock --rates --source --json --format --strict --help ;;
        decode) echo --bcr --mmcrh --json --strict --help ;;
        rates) echo --clock --tolerance --from --to --rates --prescaler --mmcrh --source --json --format --strict --help ;;
        clocks) echo --rates --tolerance --clocks --range --top --prescaler --mmcrh --source --json --format --strict --help ;;
        link) echo --clock --rate --cdv --prescaler --mmcrh --clock-ppm --frame --other-error --other-clock --other-cdv --other-prescaler --other-mmcrh --other-clock-ppm --source --json --strict --help ;;
        *) echo --help --version ;;
    esac
}

# The values of option $1 for command $2, one a line; fails for an option that takes no value.
_quarvel_calc_values()
{
    case $1 in
        --prescaler | --other-prescaler) printf '%s\n' x1 x8 x16 x32 mmcrh ;;
        --baud-index)
            printf '%s\n' 2400 4800 9600 19200 38400 57600 115200 230400 460800 921600 OTHER
            ;;
        --source) printf '%s\n' BCLK_in TCLK SCLK0 'other clock' ;;
        --format)
            case $2 in
                cdv | best) printf '%s\n' c ;;
                *) printf '%s\n' csv ;;
            esac
            ;;
        --clock-ppm | --other-clock-ppm) printf '%s\n' crystal resonator rc ;;
        --frame) printf '%s\n' 8N1 8E1 8O1 8N2 7E1 9N1 ;;
        --clock | --baud | --mmcrh | --cdv | --bcr | --check | --rate | --tolerance | --name) return 0 ;;
        --rates | --from | --to | --clocks | --range | --top | --other-error) return 0 ;;
        --other-clock | --other-cdv | --other-mmcrh) return 0 ;;
        *) return 1 ;;
    esac
}

_quarvel_calc()
{
    local cur prev words cword split
    _init_completion -s || return

    local commands="cdv baud best table decode rates clocks link"
    local command="" word
    for word in "${words[@]:1:cword-1}"; do
        if [[ $word != -* && " $commands " == *" $word "* ]]; then
            command=$word
            break
        fi
    done

    local values
    if values=$(_quarvel_calc_values "$prev" "$command"); then
        # Values may hold blanks ("other clock"): matched and quoted one by one.
        local value typed=${cur#[\"\']}
        COMPREPLY=()
        while IFS= read -r value; do
            [[ -n $value && $value == "$typed"* ]] && COMPREPLY+=("$(printf '%q' "$value")")
        done <<<"$values"
        return
    fi
    $split && return

    if [[ -z $command && $cur != -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
    else
        mapfile -t COMPREPLY < <(compgen -W "$(_quarvel_calc_options "$command")" -- "$cur")
    fi
} &&
    complete -F _quarvel_calc quarvel-calc
