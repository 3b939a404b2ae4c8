#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what Trevane gives the desktop: its desktop files, what an install
# puts where, the .deb, and that a parent project can build it as a part.
#
#   check_packaging.sh desktop FILE
#   check_packaging.sh metainfo FILE VERSION
#   check_packaging.sh install BUILD_DIR SOURCE_DIR
#   check_packaging.sh deb BUILD_DIR SOURCE_DIR
#   check_packaging.sh subproject SOURCE_DIR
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
    echo "ok: program, .desktop, metainfo, scalable icon and $count hicolor icons"
}

check_install() {
    local build=$1 source=$2
    DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >/dev/null
    check_tree "$scratch/root" "$source"
}

check_deb() {
    local build=$1 source=$2 deb depends package
    need dpkg-deb dpkg
    cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$scratch/cpack.log")"
    deb=$(find "$scratch/out" -maxdepth 1 -name 'trevane_*.deb')
    [ -n "$deb" ] || fail "cpack wrote no trevane_*.deb"
    [ "$(dpkg-deb -f "$deb" Package)" = trevane ] || fail "package is not named trevane"
    [ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 \
        fonts-comic-neue fonts-liberation2 qt6-translations-l10n; do
        [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package"
    done
    dpkg -x "$deb" "$scratch/root"
    check_tree "$scratch/root" "$source"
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
#include "exercise.h"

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

mode=${1:-}
shift || true
case $mode in
    desktop) check_desktop "$@" ;;
    metainfo) check_metainfo "$@" ;;
    install) check_install "$@" ;;
    deb) check_deb "$@" ;;
    subproject) check_subproject "$@" ;;
    *) fail "unknown check '$mode'" ;;
esac
