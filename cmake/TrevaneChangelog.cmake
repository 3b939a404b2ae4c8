# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Turns CHANGELOG.md into the changelog of a native Debian package, the format
# dpkg-parsechangelog and lintian read. Run as a script:
#
#   cmake -DINPUT=CHANGELOG.md -DOUTPUT=changelog -DPACKAGE=trevane
#         -DMAINTAINER="Name <address>" -P TrevaneChangelog.cmake
#
# Each "## VERSION (YYYY-MM-DD)" heading opens an entry; its "- " items become
# "  * " items, their indented lines the items' next lines.
cmake_minimum_required(VERSION 3.25)

foreach(argument INPUT OUTPUT PACKAGE MAINTAINER)
    if(NOT DEFINED ${argument})
        message(FATAL_ERROR "TrevaneChangelog.cmake needs -D${argument}=...")
    endif()
endforeach()

# The day of the week of a date, as Debian's date line names it
# (Sakamoto's method).
function(trevane_weekday year month day out)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(names Sun Mon Tue Wed Thu Fri Sat)
    list(GET names ${weekday} name)
    set(${out} ${name} PARENT_SCOPE)
endfunction()

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(output "")
set(entry_date "")
set(line_number 0)

# Closes the entry being written with its maintainer and date line.
macro(trevane_close_entry)
    if(entry_date)
        string(APPEND output "\n -- ${MAINTAINER}  ${entry_date}\n")
    endif()
endmacro()

file(STRINGS "${INPUT}" lines ENCODING UTF-8)
foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^## ([0-9][0-9A-Za-z.+~]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
        set(version ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_2})
        # 1MM - 100: the month and day as plain numbers, leading zero or not.
        math(EXPR month "1${CMAKE_MATCH_3} - 100")
        math(EXPR day "1${CMAKE_MATCH_4} - 100")
        trevane_weekday(${year} ${month} ${day} weekday)
        math(EXPR month_index "${month} - 1")
        list(GET months ${month_index} month_name)
        trevane_close_entry()
        if(output)
            string(APPEND output "\n")
        endif()
        string(APPEND output "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
        set(entry_date "${weekday}, ${CMAKE_MATCH_4} ${month_name} ${year} 00:00:00 +0000")
        continue()
    elseif(line MATCHES "^## ")
        message(FATAL_ERROR "${INPUT}:${line_number}: a release heading is \"## VERSION (YYYY-MM-DD)\"")
    elseif(NOT entry_date OR line STREQUAL "")
        # The file's own preamble, or the space between items.
        continue()
    elseif(line MATCHES "^- (.*)$")
        set(text "  * ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ].*)$")
        set(text "    ${CMAKE_MATCH_1}")
    else()
        message(FATAL_ERROR "${INPUT}:${line_number}: in a release, a line is a \"- \" item or its indented next line")
    endif()
    string(LENGTH "${text}" length)
    if(length GREATER 80)
        message(FATAL_ERROR "${INPUT}:${line_number}: longer than Debian's 80 columns once indented")
    endif()
    string(APPEND output "${text}\n")
endforeach()
trevane_close_entry()
if(NOT output)
    message(FATAL_ERROR "${INPUT}: no release heading \"## VERSION (YYYY-MM-DD)\"")
endif()
file(WRITE "${OUTPUT}" "${output}")
