# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Where the program and its desktop files go on `cmake --install`, and the
# .deb that carries them. Desktops find an application by its reverse-DNS id:
# the .desktop file, the icons and the AppStream file all bear it.
include(GNUInstallDirs)

option(TREVANE_INSTALL "Install Trevane (off when another project includes it)" ${PROJECT_IS_TOP_LEVEL})

set(TREVANE_APP_ID io.trevane.Trevane)
set(TREVANE_MAINTAINER "L'équipe Trevane <equipe@trevane.invalid>")
# The hicolor sizes rendered into data/icons by scripts/render_icons.py.
set(TREVANE_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# Without the program there is nothing for the desktop files to launch.
if(TREVANE_INSTALL AND TARGET trevane)
    set(trevane_data "${Trevane_SOURCE_DIR}/data")
    # Installed as Debian wants a program: no RUNPATH (Qt is the system's, but
    # qt_standard_project_setup asks for $ORIGIN), every symbol bound at
    # start-up so that the whole relocation table is read-only (full RELRO),
    # and only the libraries it calls as dependencies (Qt's link interface
    # brings OpenGL's, which Qt itself loads).
    set_target_properties(trevane PROPERTIES INSTALL_RPATH "")
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(trevane PRIVATE "LINKER:-z,relro" "LINKER:-z,now" "LINKER:--as-needed")
    endif()
    install(TARGETS trevane RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    # A stripped install (cpack, cmake --install --strip) also drops the
    # compilers' version notes, as dh_strip does.
    if(CMAKE_OBJCOPY)
        install(CODE "
            if(CMAKE_INSTALL_DO_STRIP)
                execute_process(
                    COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:trevane>\"
                    COMMAND_ERROR_IS_FATAL ANY)
            endif()")
    endif()
    install(FILES "${trevane_data}/${TREVANE_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${trevane_data}/${TREVANE_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
    foreach(size IN LISTS TREVANE_ICON_SIZES)
        install(FILES "${trevane_data}/icons/trevane-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${TREVANE_APP_ID}.png")
    endforeach()
    install(FILES "${trevane_data}/icons/trevane.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${TREVANE_APP_ID}.svg")

    # The manual pages and the changelog, compressed as Debian's helpers do
    # (gzip -9n: best compression, no name or time, so the same sources give
    # the same bytes), and the copyright in Debian's machine-readable format.
    find_program(TREVANE_GZIP gzip REQUIRED)
    set(packaging_dir "${Trevane_BINARY_DIR}/packaging")
    set(changelog "${packaging_dir}/changelog")
    add_custom_command(OUTPUT "${changelog}.gz"
        COMMAND "${CMAKE_COMMAND}" "-DINPUT=${Trevane_SOURCE_DIR}/CHANGELOG.md"
            "-DOUTPUT=${changelog}" -DPACKAGE=trevane "-DMAINTAINER=${TREVANE_MAINTAINER}"
            -P "${Trevane_SOURCE_DIR}/cmake/TrevaneChangelog.cmake"
        COMMAND "${TREVANE_GZIP}" -9nf "${changelog}"
        DEPENDS "${Trevane_SOURCE_DIR}/CHANGELOG.md" "${Trevane_SOURCE_DIR}/cmake/TrevaneChangelog.cmake"
        COMMENT "Writing the Debian changelog from CHANGELOG.md"
        VERBATIM)
    set(packaging_files "${changelog}.gz")
    # Each page's folder under docs/man, "" for English, is its folder under
    # share/man before man1.
    foreach(language IN ITEMS "" fr)
        set(page "${packaging_dir}/man/${language}/trevane.1")
        add_custom_command(OUTPUT "${page}.gz"
            COMMAND "${CMAKE_COMMAND}" -E copy "${Trevane_SOURCE_DIR}/docs/man/${language}/trevane.1" "${page}"
            COMMAND "${TREVANE_GZIP}" -9nf "${page}"
            DEPENDS "${Trevane_SOURCE_DIR}/docs/man/${language}/trevane.1"
            VERBATIM)
        list(APPEND packaging_files "${page}.gz")
        install(FILES "${page}.gz"
            DESTINATION "${CMAKE_INSTALL_MANDIR}/${language}/man1")
    endforeach()
    add_custom_target(trevane_packaging_files ALL DEPENDS ${packaging_files})
    # Named for the package, as Debian names the folder, not for the project.
    install(FILES "${changelog}.gz" "${trevane_data}/copyright"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/trevane")
    install(FILES "${trevane_data}/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME trevane)
endif()

if(PROJECT_IS_TOP_LEVEL)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME trevane)
    set(CPACK_PACKAGE_VENDOR "Trevane")
    set(CPACK_PACKAGE_CONTACT "${TREVANE_MAINTAINER}")
    set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
        "exerciseur de la méthode de substitution pour deux équations")
    # Kept under 80 columns a line, as dpkg shows it.
    string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
        "Trevane tire au hasard un système de deux équations du premier degré"
        "en x et y, de solution entière, et guide l'élève ligne à ligne dans sa"
        "résolution par substitution : choix de l'inconnue à exprimer et de"
        "l'équation, expression isolée, substitution, réduction, division et"
        "couple solution. Chaque ligne est vérifiée dès qu'elle est écrite."
        "Une petite calculette pour nombres entiers reste à portée de main.")
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # The fonts stand in for the window's Comic Sans MS and Times New Roman;
    # DejaVu Sans is Qt's "Sans Serif", the message boxes' font, which a
    # minimal machine otherwise fills with a monospace one. Qt's own French texts come with its translations: none of these
    # shows up in the program's linked libraries, so they are named here.
    # dpkg-shlibdeps adds the libraries it links to (libc6, libstdc++6, Qt),
    # each once, with its version.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "fonts-comic-neue, fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # cpack writes into the current folder unless told otherwise; run from the
    # checkout, that left a .deb and _CPack_Packages/ among the sources. The
    # build folder's packages/ is the default; -B still picks another.
    set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/packages")
    include(CPack)
endif()
