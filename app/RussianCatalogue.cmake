# The batch converter's Russian catalogue (batch/po/ru.po) as a C++ table,
# for the table window, which shows the batch date reader's reasons in
# Russian whatever the user's locale. Single-line entries only; others are
# left out and their messages show in English.
set(po_file ${PROJECT_SOURCE_DIR}/batch/po/ru.po)
set(catalogue_table ${CMAKE_CURRENT_BINARY_DIR}/RussianCatalogue.inc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${po_file})
# Lines as a list: a semicolon in a message is held apart meanwhile.
file(READ ${po_file} po_text)
string(REPLACE ";" "<semicolon>" po_text "${po_text}")
string(REPLACE "\n" ";" po_lines "${po_text}")
set(entries "")
set(msgid "")
foreach(line IN LISTS po_lines)
  if(line MATCHES "^msgid \"(.+)\"$")
    set(msgid "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^msgstr \"(.+)\"$" AND NOT msgid STREQUAL "")
    string(APPEND entries "    {\"${msgid}\", \"${CMAKE_MATCH_1}\"},\n")
    set(msgid "")
  else()
    set(msgid "")
  endif()
endforeach()
string(REPLACE "<semicolon>" ";" entries "${entries}")
file(CONFIGURE OUTPUT ${catalogue_table} CONTENT "// Generated from batch/po/ru.po by app/RussianCatalogue.cmake.\n${entries}")
