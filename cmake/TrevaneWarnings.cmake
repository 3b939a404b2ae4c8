# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Warnings for Trevane's own targets only, so that a parent project that adds
# this one with add_subdirectory keeps its own flags.
option(TREVANE_WARNINGS_AS_ERRORS "Treat warnings in Trevane's own code as errors" ON)

function(trevane_set_warnings target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            # GCC 12 warns falsely inside std::string's operator+ at -O3 (GCC bug 105651).
            target_compile_options(${target} PRIVATE -Wno-restrict)
        endif()
        # Debian's hardening for optimised builds: glibc's checked memcpy,
        # realpath... wherever the compiler knows the sizes (lintian looks).
        target_compile_options(${target} PRIVATE
            "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
        if(TREVANE_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()

# Qt's automatic moc, uic and rcc are set up for the whole project; a target
# of plain C++ turns them off, so that it neither scans nor waits for Qt.
function(trevane_plain_cpp target)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
