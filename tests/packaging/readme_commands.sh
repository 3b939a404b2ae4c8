#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Follows the README's commands for the teacher and for packaging in a fresh
# clone of the checkout, and checks that they leave nothing among the sources
# that the tests trip on. The clone's build/ is the build tree given, already
# built, so that nothing is built twice.
#
#   readme_commands.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

source_dir=$1
build=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# ctest counts status 77 as skipped (SKIP_RETURN_CODE).
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 ||
    { echo "$source_dir is not a git checkout: nothing to clone"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
clone=$scratch/trevane
git clone --quiet "$source_dir" "$clone"
# The clone holds the last commit; what is tested is the checkout as it is.
git -C "$source_dir" ls-files -z |
    tar -C "$source_dir" --null --ignore-failed-read -T - -cf - 2>/dev/null |
    tar -C "$clone" -xf -
ln -s "$build" "$clone/build"
mkdir "$scratch/home"

# The teacher's commands, as the README writes them, less the one that opens
# the window.
mapfile -t commands < <(sed -n 's/^\(scripts\/run [^#]*--\(worksheet\|help\)[^#]*\)#.*$/\1/p' \
    "$source_dir/README.md")
[ ${#commands[@]} -ge 2 ] || fail "no scripts/run --worksheet or --help command in README.md"
# The packaging command, the same in the README and in docs/packaging.md.
package=$(grep -o '`cpack [^`]*`' "$source_dir/README.md" | head -n 1 | tr -d '`')
[ -n "$package" ] || fail "no cpack command in README.md"
grep -qxF "    $package" "$source_dir/docs/packaging.md" ||
    fail "docs/packaging.md does not give the README's command: $package"
commands+=("$package")

touch "$scratch/start"
for command in "${commands[@]}"; do
    echo "\$ $command"
    (cd "$clone" && HOME=$scratch/home bash -c "$command") >"$scratch/out" 2>&1 ||
        fail "$command: $(cat "$scratch/out")"
done

# Nothing new among the sources but what git ignores.
rm "$clone/build"
untracked=$(git -C "$clone" status --porcelain --untracked-files=normal | sed -n 's/^?? //p')
[ -z "$untracked" ] || fail "left among the sources: $untracked"

# Each command did what the README says.
[ "$(head -c 5 "$scratch/home/fiche.pdf")" = "%PDF-" ] || fail "no sheet at ~/fiche.pdf"
deb=$(find "$build/packages" -maxdepth 1 -name 'trevane_*.deb' -newer "$scratch/start")
[ -n "$deb" ] || fail "cpack wrote no new trevane_*.deb into $build/packages"
echo "package: $deb"

# The licence check, the test that a stray file fails first, passes on the clone.
out=$(reuse --root "$clone" lint 2>&1) || fail "reuse lint on the clone: $out"
echo "the clone is clean and reuse lint passes"
