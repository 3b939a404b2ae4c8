# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by scripts/run and scripts/test: Debian packages and the build.
# shellcheck shell=bash

TREVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the Debian packages given that are not installed yet: with apt-get
# when root, otherwise prints the one line to run and fails. npm stands for
# the npm command, which Debian's npm package brings only where the machine's
# Node.js does not have it already.
trevane_require_packages() {
    local missing=() package
    local -A seen=()
    for package in "$@"; do
        # The lists overlap: each package once in the line.
        [ -z "${seen[$package]:-}" ] || continue
        seen[$package]=1
        if [ "$package" = npm ] && command -v npm >/dev/null; then
            continue
        fi
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing Debian packages. Run:" >&2
        echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        return 1
    fi
}

# What the program needs to build and run.
TREVANE_BUILD_PACKAGES=(
    cmake ninja-build g++ qt6-base-dev qt6-translations-l10n
    fonts-comic-neue fonts-liberation2 fonts-dejavu-core
)

# What the tests need besides.
TREVANE_TEST_PACKAGES=(
    googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    desktop-file-utils appstream dpkg-dev poppler-utils lintian reuse man-db
    xvfb x11-utils openbox dbus at-spi2-core python3-pyatspi
)

# What the page needs to build and serve (scripts/web): the core is compiled
# with Debian's emscripten, the site put together and served with node;
# esbuild bundles the page's script and the part of fflate that the teacher's
# panel zips with; pngquant makes the site's icons smaller; npm reaches its
# registry with Debian's certificate store.
TREVANE_WEB_PACKAGES=(
    cmake ninja-build emscripten nodejs npm ca-certificates esbuild pngquant
)

# Configures one build folder with exactly the options given, every time, so
# that the folder is what its script expects even after an earlier run with
# other options (a re-run of a configured folder takes a few seconds).
trevane_configure() {
    local dir=$1
    shift
    cmake -S "$TREVANE_ROOT" -B "$dir" -G Ninja "$@"
}

# Configures one build folder when it is new, or when its cache disagrees with
# one of the -DTREVANE_...=ON|OFF options given (scripts/test turns on, in
# build/, the tests that scripts/run left off), and builds all of it.
trevane_build() {
    local dir=$1 option setting configure=no
    shift
    [ -f "$dir/build.ninja" ] || configure=yes
    for option in "$@"; do
        case $option in
        -DTREVANE_*=*)
            setting=${option#-D}
            grep -qx "${setting%%=*}:BOOL=${setting#*=}" "$dir/CMakeCache.txt" 2>/dev/null ||
                configure=yes
            ;;
        esac
    done
    [ $configure = no ] || trevane_configure "$dir" "$@"
    cmake --build "$dir"
}

# Builds the program alone, the target trevane, in a build folder. A new
# folder is configured without tests, benchmarks and tools, which need more
# packages than the program; scripts/test builds them later in the same
# folder, and the program's objects are not built again.
trevane_build_program() {
    local dir=$1
    if [ ! -f "$dir/build.ninja" ]; then
        trevane_configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DTREVANE_BUILD_TESTS=OFF -DTREVANE_BUILD_BENCHMARKS=OFF -DTREVANE_BUILD_TOOLS=OFF
    fi
    cmake --build "$dir" --target trevane
}

# What the web edition's browser tests and figures need besides the build's
# packages: Debian's Chromium, which playwright-core and Lighthouse drive,
# Firefox ESR, which puppeteer-core drives, and WebKitGTK's WebDriver server
# with the Xvfb its browser's window needs (no browser is ever downloaded);
# Node.js, pdftotext for the native series, and Debian's TypeScript for the
# type check of the page's script; Orca, with speech-dispatcher and a desktop
# of its own, for the page under a screen reader; zbarimg, to read the
# panel's QR code back.
TREVANE_WEB_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver xvfb nodejs npm poppler-utils node-typescript
    orca speech-dispatcher openbox dbus at-spi2-core python3-pyatspi zbar-tools)

# Puts the Node.js that package-lock.json pins first on PATH, once npm has
# installed it into node_modules/; true when it is there.
trevane_pinned_node() {
    local pinned
    for pinned in "$TREVANE_ROOT"/node_modules/node-linux-*/bin; do
        if [ -x "$pinned/node" ]; then
            case :$PATH: in
                *:"$pinned":*) ;;
                *) PATH=$pinned:$PATH ;;
            esac
            export PATH
            return 0
        fi
    done
    return 1
}

# Installs the npm packages of package-lock.json, exactly as pinned, into
# node_modules/, and again only when the lock has changed since; then puts
# the Node.js pinned there first on PATH. Debian 12's own Node.js is 18, and
# the tests and the npm packages want 20: the lock pins Node.js 20's binary,
# which the npm registry ships as a package of each platform (x64, arm64),
# as the only packages that are not devDependencies. Debian's Node.js and npm
# install that binary alone first; npm then installs the rest on it.
trevane_npm_ci() {
    trevane_require_packages npm
    local lock=$TREVANE_ROOT/package-lock.json
    local stamp=$TREVANE_ROOT/node_modules/.trevane-package-lock.json
    local options=(--ignore-scripts --no-audit --no-fund)
    if ! [ -f "$stamp" ] || ! cmp -s "$lock" "$stamp"; then
        if ! trevane_pinned_node && [ "$(node -p 'process.versions.node.split(".")[0]')" -lt 20 ]; then
            # Its only warnings would be that this Node.js is too old.
            (cd "$TREVANE_ROOT" && npm ci "${options[@]}" --omit=dev --loglevel=error)
            trevane_pinned_node || true
        fi
        # Debian's Node.js trusts Debian's certificate store, where a network's
        # own authority is added; the pinned one only its built-in list.
        (cd "$TREVANE_ROOT" &&
            NODE_EXTRA_CA_CERTS=${NODE_EXTRA_CA_CERTS:-/etc/ssl/certs/ca-certificates.crt} \
                npm ci "${options[@]}")
        cp "$lock" "$stamp"
    fi
    trevane_pinned_node || true
    if [ "$(node -p 'process.versions.node.split(".")[0]')" -lt 20 ]; then
        echo "Node.js 20 or later is needed, and this is $(node --version)" >&2
        return 1
    fi
}

# The native program, whose series and corrections the web tests and
# pictures compare with: TREVANE_PROGRAM when set, else build/app/trevane,
# building only that target (scripts/test has built it already).
trevane_native_program() {
    if [ -n "${TREVANE_PROGRAM:-}" ]; then
        return 0
    fi
    trevane_build_program "$TREVANE_ROOT/build"
    export TREVANE_PROGRAM=$TREVANE_ROOT/build/app/trevane
}
