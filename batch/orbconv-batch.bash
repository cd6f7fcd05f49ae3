# bash completion for orbconv-batch: its conversions, its options and their
# fixed values, all read from the program's own --help (which the table of
# conversions writes), so that the completion knows what the installed
# program knows, a conversion added to the table included.

# The help in English, read once per shell and program: conversion names
# and option names are the same in every language.
_orbconv_batch_help() {
  local program=$1
  if [[ ${_orbconv_batch_help_of-} != "$program" ]]; then
    _orbconv_batch_help_text=$(LC_ALL=C LANGUAGE= "$program" --help 2>/dev/null)
    _orbconv_batch_help_of=$program
  fi
}

# The conversions: the names at the left edge of the list (two blanks in;
# descriptions and columns stand further in).
_orbconv_batch_conversions() {
  sed -n '/^Conversions/,/^$/s/^  \([a-z0-9][a-z0-9-]*\)\( .*\)\{0,1\}$/\1/p' <<<"$_orbconv_batch_help_text"
}

# The commands besides the conversions: the help's lines that start with
# "orbconv-batch COMMAND" (eop-update, convert-odm).
_orbconv_batch_commands() {
  sed -n 's/^orbconv-batch \([a-z][a-z0-9-]*\)\( .*\)\{0,1\}$/\1/p' <<<"$_orbconv_batch_help_text"
}

# The options: "--name" and "-x" of the option lines.
_orbconv_batch_options() {
  sed -n 's/^  \(-[a-zA-Z], \)\{0,1\}\(--[a-z][a-z0-9-]*\).*/\1\2/p' <<<"$_orbconv_batch_help_text" |
    tr ',' '\n' | tr -d ' '
}

# An option's value hint on its help line: "axis|heights", "FILE", "N"...
_orbconv_batch_value_of() {
  sed -n "s/^  \(-[a-zA-Z], \)\{0,1\}$1[ =]\([^ ]*\).*/\2/p" <<<"$_orbconv_batch_help_text" | head -n 1
}

# An option's description: the rest of its help line after the hint and the
# lines below it that stand in the description's column, joined.
_orbconv_batch_description_of() {
  awk -v option="$1" '
    found && /^                         [^ ]/ { sub(/^ +/, ""); text = text " " $0; next }
    found { exit }
    $0 ~ "^  (-[a-zA-Z], )?" option "[ =]" {
      found = 1
      text = $0
      sub("^  (-[a-zA-Z], )?" option "[ =][^ ]*", "", text)
      sub(/^ +/, "", text)
    }
    END { print text }' <<<"$_orbconv_batch_help_text"
}

# The values of an option whose description is nothing but their list,
# "EME2000, GCRF, ... TOD or MOD" (remarks in parentheses aside); nothing
# for any other description.
_orbconv_batch_listed_values() {
  local items
  items=$(_orbconv_batch_description_of "$1" | sed 's/([^)]*)//g; s/ or /, /g' | tr ',' '\n' |
    sed 's/^ *//; s/ *$//')
  [[ -n $items ]] && ! grep -qvxE '[A-Z][A-Z0-9-]*' <<<"$items" && echo $items
}

_orbconv_batch() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  _orbconv_batch_help "${COMP_WORDS[0]}"

  local long=$prev
  [[ $prev == -o ]] && long=--output-file
  [[ $prev == -j ]] && long=--jobs
  if [[ $prev == -* && $cur != -* ]]; then
    local hint
    hint=$(_orbconv_batch_value_of "$long")
    case $hint in
      *'|'*)
        # Fixed values. Among words, an upper-case one stands for a number
        # (N|window|shortest); names in upper case are the values themselves
        # (UTC|TAI|TT|GPS|UT1).
        local values
        values=$(tr '|' '\n' <<<"$hint")
        grep -q '[a-z]' <<<"$values" && values=$(grep -v '^[A-Z][A-Z]*$' <<<"$values")
        COMPREPLY=($(compgen -W "$values" -- "$cur"))
        return ;;
      FILE)
        COMPREPLY=($(compgen -f -- "$cur"))
        return ;;
      [A-Z]*)
        # A name whose values the description lists (--to-frame FRAME).
        local listed
        listed=$(_orbconv_batch_listed_values "$long")
        if [[ -n $listed ]]; then
          COMPREPLY=($(compgen -W "$listed" -- "$cur"))
          return
        fi
        [[ $hint != *=* ]] && return ;;
      ?*)
        # A number or a date: nothing to offer.
        [[ $hint != *=* ]] && return ;;
    esac
  fi

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_orbconv_batch_options)" -- "$cur"))
    return
  fi
  # The conversion first, then the files of rows.
  local k
  for ((k = 1; k < COMP_CWORD; k++)); do
    [[ ${COMP_WORDS[k]} != -* ]] && { COMPREPLY=($(compgen -f -- "$cur")); return; }
  done
  COMPREPLY=($(compgen -W "$(_orbconv_batch_conversions) $(_orbconv_batch_commands)" -- "$cur"))
}

complete -o filenames -F _orbconv_batch orbconv-batch
