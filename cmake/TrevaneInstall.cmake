# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Where the program and its desktop files go on `cmake --install`, and the
# .deb that carries them. Desktops find an application by its reverse-DNS id:
# the .desktop file, the icons and the AppStream file all bear it.
include(GNUInstallDirs)

option(TREVANE_INSTALL "Install Trevane (off when another project includes it)" ${PROJECT_IS_TOP_LEVEL})

set(TREVANE_APP_ID io.trevane.Trevane)
# The hicolor sizes rendered into data/icons by scripts/render_icons.py.
set(TREVANE_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# Without the program there is nothing for the desktop files to launch.
if(TREVANE_INSTALL AND TARGET trevane)
    set(trevane_data "${Trevane_SOURCE_DIR}/data")
    install(TARGETS trevane RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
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
endif()

if(PROJECT_IS_TOP_LEVEL)
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_NAME trevane)
    set(CPACK_PACKAGE_VENDOR "Trevane")
    set(CPACK_PACKAGE_CONTACT "L'équipe Trevane <equipe@trevane.invalid>")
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
    # The fonts stand in for the window's Comic Sans MS and Times New Roman,
    # and Qt's own French texts come with its translations: none of these
    # shows up in the program's linked libraries, so they are named here.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libqt6widgets6, libqt6gui6, libqt6core6, fonts-comic-neue, fonts-liberation2, qt6-translations-l10n")
    # Adds the versioned libraries the binary links to (libc6, libstdc++6, Qt).
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    include(CPack)
endif()
