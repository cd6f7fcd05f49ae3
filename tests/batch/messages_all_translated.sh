#!/bin/sh
# Every message of the batch converter has its translation: the texts that
# gettext's extraction finds in the sources against a catalogue.
# Usage: messages_all_translated.sh XGETTEXT MSGCMP CATALOGUE.po SCRATCH.pot SOURCE...
set -eu
xgettext=$1 msgcmp=$2 catalogue=$3 template=$4
shift 4
"$xgettext" --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrFormat:1 --keyword=ForTranslation \
  --keyword=TrIn:1c,2 --keyword=ForTranslationIn:1c,2 \
  --keyword=Refuse:1 --keyword=SystemError:1 --no-location -o "$template" "$@" 2>/dev/null
"$msgcmp" "$catalogue" "$template"
