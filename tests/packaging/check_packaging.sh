#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what Trevane gives the desktop and a distribution: its desktop files,
# what an install puts where, the .deb as lintian sees it, the licence of
# every file, the window's class on a real X server, and that a parent
# project can build it as a part.
#
#   check_packaging.sh desktop FILE
#   check_packaging.sh metainfo FILE VERSION
#   check_packaging.sh install BUILD_DIR SOURCE_DIR
#   check_packaging.sh deb BUILD_DIR SOURCE_DIR VERSION lintian|no-lintian
#   check_packaging.sh reuse SOURCE_DIR
#   check_packaging.sh window-class PROGRAM DESKTOP_FILE
#   check_packaging.sh subproject SOURCE_DIR
#   check_packaging.sh man PAGE...
set -euo pipefail

APP_ID=io.trevane.Trevane

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2)"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Any message at all, even a hint, fails: the file is ours to keep clean.
check_desktop() {
    need desktop-file-validate desktop-file-utils
    local out
    out=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
}

# --strict fails on every issue above pedantic; the only pedantic one is the
# upper case in the reverse-DNS id, which desktops expect as it is.
check_metainfo() {
    local file=$1 version=$2 out
    need appstreamcli appstream
    out=$(appstreamcli validate --no-net --strict --no-color "$file" 2>&1) ||
        fail "appstreamcli: $out"
    echo "$out"
    grep -q "<release version=\"$version\"" "$file" ||
        fail "no release $version in $file"
}

png_size() {
    # Width and height are the two big-endian words after the IHDR tag.
    local header
    header=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    echo "$((16#${header:0:8}))x$((16#${header:8:8}))"
}

# A key of the [Desktop Entry] group, not of an action's group.
desktop_key() {
    sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$1=//p}" "$2"
}

# Checks a root laid out as /usr: the program, the .desktop launching it,
# every rendered icon at its hicolor size, the scalable one, the metainfo.
check_tree() {
    local root=$1 source=$2 share=$1/usr/share
    local desktop=$share/applications/$APP_ID.desktop
    [ -x "$root/usr/bin/trevane" ] || fail "no program at /usr/bin/trevane"
    [ "$(head -c4 "$root/usr/bin/trevane" | od -An -c | tr -d ' ')" = '177ELF' ] ||
        fail "/usr/bin/trevane is not an ELF program"
    [ -f "$desktop" ] || fail "no $desktop"
    cmp -s "$desktop" "$source/data/$APP_ID.desktop" || fail "installed .desktop differs"
    [ "$(desktop_key Exec "$desktop")" = trevane ] || fail "Exec is not the installed program"
    [ "$(desktop_key Icon "$desktop")" = "$APP_ID" ] || fail "Icon is not $APP_ID"
    [ -n "$(desktop_key StartupWMClass "$desktop")" ] || fail "no StartupWMClass in $desktop"
    [ -f "$share/metainfo/$APP_ID.metainfo.xml" ] || fail "no metainfo"
    grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" \
        "$share/metainfo/$APP_ID.metainfo.xml" || fail "metainfo launches no $APP_ID.desktop"
    [ -f "$share/icons/hicolor/scalable/apps/$APP_ID.svg" ] || fail "no scalable icon"
    local rendered png size count=0
    for rendered in "$source"/data/icons/trevane-*.png; do
        size=${rendered##*-}
        size=${size%.png}
        png=$share/icons/hicolor/${size}x${size}/apps/$APP_ID.png
        [ -f "$png" ] || fail "no icon $png"
        [ "$(png_size "$png")" = "${size}x${size}" ] ||
            fail "$png is $(png_size "$png"), not ${size}x${size}"
        count=$((count + 1))
    done
    [ "$count" -ge 5 ] || fail "only $count hicolor icons in $source/data/icons"
    # Each page, as gzip -dc gives it back, with the source it comes from.
    local page pages=(man1/trevane.1.gz:trevane.1 fr/man1/trevane.1.gz:fr/trevane.1)
    for page in "${pages[@]}"; do
        [ -f "$share/man/${page%%:*}" ] || fail "no manual page ${page%%:*}"
        cmp -s <(gzip -dc "$share/man/${page%%:*}") "$source/docs/man/${page#*:}" ||
            fail "man/${page%%:*} is not docs/man/${page#*:}"
    done
    cmp -s "$share/doc/trevane/copyright" "$source/data/copyright" ||
        fail "no /usr/share/doc/trevane/copyright from data/copyright"
    [ -f "$share/doc/trevane/changelog.gz" ] || fail "no /usr/share/doc/trevane/changelog.gz"
    echo "ok: program, .desktop, metainfo, scalable icon, $count hicolor icons, manual pages, copyright, changelog"
}

check_install() {
    local build=$1 source=$2
    DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >/dev/null
    check_tree "$scratch/root" "$source"
}

check_deb() {
    local build=$1 source=$2 version=$3 lint=$4 deb depends package names
    need dpkg-deb dpkg
    need readelf binutils
    cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$scratch/cpack.log")"
    deb=$(find "$scratch/out" -maxdepth 1 -name 'trevane_*.deb')
    [ -n "$deb" ] || fail "cpack wrote no trevane_*.deb"
    [ "$(dpkg-deb -f "$deb" Package)" = trevane ] || fail "package is not named trevane"
    [ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 \
        fonts-comic-neue fonts-liberation2 fonts-dejavu-core qt6-translations-l10n; do
        [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package"
    done
    names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" | sort | uniq -d)
    [ -z "$names" ] || fail "Depends names more than once: $names"

    # Every tag fails, an information one too: fix it, or override it in the
    # package with the reason written in docs/packaging.md.
    if [ "$lint" = lintian ]; then
        need lintian lintian
        local out
        out=$(lintian --display-info --fail-on error,warning,info --tag-display-limit 0 "$deb" 2>"$scratch/lintian.err") ||
            fail "lintian: $out $(grep -v 'root privileges' "$scratch/lintian.err" || true)"
        [ -z "$out" ] || fail "lintian: $out"
        echo "ok: lintian shows no tag"
    else
        echo "lintian not run: it judges release builds, and this one is a debug or sanitizer build"
    fi

    dpkg -x "$deb" "$scratch/root"
    check_tree "$scratch/root" "$source"

    local program=$scratch/root/usr/bin/trevane dynamic
    dynamic=$(readelf -dW "$program")
    ! grep -qE '\((RPATH|RUNPATH)\)' <<<"$dynamic" ||
        fail "the program has a search path: $(grep -E 'RPATH|RUNPATH' <<<"$dynamic")"
    grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" || fail "the program is not linked with -z now"
    readelf -lW "$program" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
    ! readelf -SW "$program" | grep -qE '\] \.comment ' || fail "the program keeps its .comment section"
    echo "ok: no RUNPATH, full RELRO, no .comment"

    local changelog
    changelog=$(gzip -dc "$scratch/root/usr/share/doc/trevane/changelog.gz")
    [ "$(dpkg-parsechangelog -l- -S Version <<<"$changelog")" = "$version" ] ||
        fail "the changelog's newest entry is not $version: $(head -n1 <<<"$changelog")"
    echo "ok: the changelog opens with $version"
}

# Every file in the tree has its copyright and licence, and every licence
# used has its text under LICENSES/.
check_reuse() {
    need reuse reuse
    local out
    out=$(reuse --root "$1" lint 2>&1) || fail "reuse lint: $out"
    tail -n 3 <<<"$out"
}

# The window's X11 class must be the launcher's StartupWMClass, so that a
# taskbar puts the launcher's name and icon on the window. A real X server,
# with no window manager: the program's own top-level window carries it.
check_window_class() {
    local program=$1 desktop=$2 display class wanted xvfb_pid program_pid
    need Xvfb xvfb
    need xprop x11-utils
    wanted=$(desktop_key StartupWMClass "$desktop")
    [ -n "$wanted" ] || fail "no StartupWMClass in $desktop"
    # -displayfd picks a free display, so that parallel tests do not collide.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 50); do
        if [ -s "$scratch/display" ]; then break; fi
        sleep 0.1
    done
    display=:$(cat "$scratch/display")
    [ "$display" != : ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$program" >"$scratch/program.log" 2>&1 &
    program_pid=$!
    for _ in $(seq 100); do
        # xprop fails until the window is there.
        class=$(DISPLAY=$display xprop -name Trevane WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = //p') || true
        if [ -n "$class" ]; then break; fi
        sleep 0.1
    done
    kill "$program_pid" "$xvfb_pid" 2>/dev/null || true
    wait "$program_pid" "$xvfb_pid" 2>/dev/null || true
    [ -n "$class" ] || fail "no window named Trevane within 10 s: $(cat "$scratch/program.log")"
    echo "WM_CLASS: $class"
    # The class is the second of the two strings (instance, class).
    [[ $class == *", \"$wanted\"" ]] || fail "WM_CLASS is $class, StartupWMClass is $wanted"
}

# A parent with tests on builds our targets with its own flags: ours
# (-Werror among them) must stay on our targets, and our tests stay out.
check_subproject() {
    local source=$1 parent=$scratch/parent targets
    mkdir -p "$parent"
    cat >"$parent/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Parent LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(BUILD_TESTING ON)
include(CTest)
add_subdirectory("$source" trevane)
add_executable(parent_tool parent_tool.cpp)
target_link_libraries(parent_tool PRIVATE trevane_model)
CMAKE
    cat >"$parent/parent_tool.cpp" <<'CPP'
#include "system/exercise.h"

int main()
{
    int unused_in_parent = 0; // an error only if our -Wall -Werror leaked here
    return 0;
}
CPP
    cmake -S "$parent" -B "$parent/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >"$scratch/configure.log" 2>&1 ||
        fail "parent configure: $(cat "$scratch/configure.log")"
    targets=(trevane_model parent_tool)
    # Read the whole list first: grep -q would stop ninja early, and pipefail
    # would then take that for a failure.
    local all_targets
    all_targets=$(ninja -C "$parent/build" -t targets all)
    if grep -q '^trevane:' <<<"$all_targets"; then
        targets+=(trevane)
    fi
    cmake --build "$parent/build" --target "${targets[@]}" >"$scratch/build.log" 2>&1 ||
        fail "parent build: $(tail -n 40 "$scratch/build.log")"
    grep -q 'unused_in_parent' "$scratch/build.log" &&
        fail "our warnings reached the parent's own code: $(grep -A3 unused_in_parent "$scratch/build.log")"
    local tests
    tests=$(ctest --test-dir "$parent/build" -N | sed -n 's/^Total Tests: //p')
    [ "$tests" = 0 ] || fail "the parent got $tests of our tests"
    echo "ok: parent built ${targets[*]} with its own flags"
}

# Each manual page renders without a word from groff, in the plain C locale
# (an ASCII terminal) as in UTF-8.
check_man() {
    need man man-db
    local page locale out
    for page in "$@"; do
        for locale in C C.UTF-8; do
            out=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
                fail "man -l $page ($locale) failed: $out"
            [ -z "$out" ] || fail "man -l $page ($locale): $out"
        done
    done
    echo "ok: $# pages render without a warning"
}

mode=${1:-}
shift || true
case $mode in
    desktop) check_desktop "$@" ;;
    metainfo) check_metainfo "$@" ;;
    install) check_install "$@" ;;
    deb) check_deb "$@" ;;
    reuse) check_reuse "$@" ;;
    window-class) check_window_class "$@" ;;
    subproject) check_subproject "$@" ;;
    man) check_man "$@" ;;
    *) fail "unknown check '$mode'" ;;
esac
