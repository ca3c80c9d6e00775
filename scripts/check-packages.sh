#!/usr/bin/env bash
# check-packages.sh <build-dir>...: every system header and library a finished build used belongs to a package
# that scripts/install-deps.sh installs or that one of those pulls in. Reads the compiler's dependency files
# (*.o.d) and the link lines (link.txt); names each file that fails with its package.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 <build-dir>..." >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The packages the install script names, and everything they pull in.
mapfile -t listed < <(bash "$root/scripts/install-deps.sh" --list)
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances "${listed[@]}" 2>/dev/null |
    sed -n -e 's/^\([^ <][^ ]*\)$/\1/p' -e 's/^ *\(Pre\)\{0,1\}Depends: \([^<][^ ]*\)$/\2/p' |
    sed 's/:.*//' | sort -u >"$work/allowed"
printf '%s\n' "${listed[@]}" >>"$work/allowed"
sort -u -o "$work/allowed" "$work/allowed"
if [ "$(wc -l <"$work/allowed")" -le "${#listed[@]}" ]; then
    echo "apt-cache knows no dependencies of the listed packages: run apt-get update first" >&2
    exit 1
fi

# Every absolute path outside the source and build trees that a compile or a link used.
: >"$work/used"
for dir in "$@"; do
    build=$(cd "$dir" && pwd)
    echo "^$build/" >>"$work/ours"
    find "$build" -name '*.o.d' -print0 | xargs -0 -r cat | tr ' \\' '\n\n' | grep '^/' >>"$work/used" || true
    find "$build" -name link.txt -print0 | xargs -0 -r cat | tr ' ' '\n' | grep '^/' >>"$work/used" || true
    # Libraries named by -l on a link line, as the compiler driver finds them.
    find "$build" -name link.txt -print0 | xargs -0 -r cat | tr ' ' '\n' | sed -n 's/^-l\(.*\)/\1/p' | sort -u |
        while read -r name; do
            found=$(c++ -print-file-name="lib$name.so")
            [ "$found" = "lib$name.so" ] && found=$(c++ -print-file-name="lib$name.a")
            [ "${found#/}" != "$found" ] && echo "$found"
        done >>"$work/used"
done
# Compilers and linkers are the toolchain, not dependencies: keep headers and libraries only.
echo "^$root/" >>"$work/ours"
grep -v -f "$work/ours" "$work/used" | grep -v -e ':$' -e '^/usr/bin/' -e '^/bin/' |
    xargs -r realpath -s -m | sort -u >"$work/files"

# The package that owns each file: as named, else with the symbolic links followed, else across the merged
# /usr. One dpkg query per round: "<package>[, <package>...]: <path>" for each path it knows.
cp "$work/files" "$work/pending"
: >"$work/owners"
for round in named resolved unmerged merged; do
    case $round in
    named) cp "$work/pending" "$work/query" ;;
    resolved) xargs -r realpath -m <"$work/pending" >"$work/query" ;;
    unmerged) sed 's|^/usr/|/|' "$work/pending" >"$work/query" ;;
    merged) sed 's|^/|/usr/|' "$work/pending" >"$work/query" ;;
    esac
    paste "$work/pending" "$work/query" >"$work/pairs"
    xargs -r dpkg-query -S <"$work/query" 2>/dev/null >"$work/found" || true
    # pending path <tab> owners, for each pending path whose query path has an owner
    awk -F'\t' 'NR == FNR { i = index($0, ": "); if (i) owner[substr($0, i + 2)] = substr($0, 1, i - 1); next }
                 ($2 in owner) { print $1 "\t" owner[$2] }' "$work/found" "$work/pairs" >>"$work/owners"
    cut -f1 "$work/owners" | sort -u >"$work/known"
    comm -23 "$work/files" "$work/known" >"$work/pending"
done

: >"$work/failures"
while read -r file; do
    echo "$file: no installed package owns it" >>"$work/failures"
done <"$work/pending"
while IFS=$'\t' read -r file owner; do
    ok=no
    for package in ${owner//,/ }; do
        grep -qx "${package%%:*}" "$work/allowed" && ok=yes
    done
    [ "$ok" = yes ] ||
        echo "$file: from package $owner, which scripts/install-deps.sh neither installs nor pulls in" >>"$work/failures"
done < <(sort -u "$work/owners")
checked=$(wc -l <"$work/files")

if [ -s "$work/failures" ]; then
    cat "$work/failures" >&2
    exit 1
fi
echo "check-packages: $checked system files, each from a package the install script brings"
