#!/usr/bin/env zsh
# zsh_completions.zsh FOLDER LINE: the matches that zsh's completion offers at the end of
# LINE, one a line, with the functions in FOLDER first in fpath. A real interactive zsh runs
# in a pseudo-terminal; its compadd prints each match as it is added.
zmodload zsh/zpty
folder=$1 line=$2
zpty shell zsh -f -i
zpty -w shell "PROMPT= RPROMPT=; fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -D"
# Each match is printed after the mark <match1>, and Ctrl+T completes and then prints the
# mark <end-of-1-matches>; written with $((1)), the marks never stand in the echoed input.
zpty -w shell 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
  local -a found; builtin compadd -A found "$@"
  (( $#found )) && print -rl -- "<match$((1))>"${^found}
  builtin compadd "$@"
}'
zpty -w shell 'completion-test() { zle -I; zle complete-word; print -r -- "<end-of-$((1))-matches>"; zle send-break }'
zpty -w shell 'zle -N completion-test; bindkey "^T" completion-test'
zpty -w shell "$line"$'\x14'
output=
while [[ $output != *'<end-of-1-matches>'* ]] && zpty -r shell chunk; do
    output+=$chunk
done
zpty -d shell
for entry in "${(@f)output//$'\r'/}"; do
    [[ $entry == *"<match1>"* ]] && print -r -- ${entry##*<match1>}
done
