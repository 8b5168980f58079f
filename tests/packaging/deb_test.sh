#!/usr/bin/env bash
# Builds the Debian package and its debug symbols, has lintian look at both where it
# is installed, and checks dependencies and contents; the unpacked package runs where
# it lies.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/tarvexterm_*.deb)
dbgsym=$(ls "$work"/out/tarvexterm-dbgsym_*.ddeb) || fail "no debug symbols package"

# Errors, warnings and infos fail: the package once had infos too (hardening,
# unstripped sections, a second licence text). What is not the package's fault is
# overridden in packaging/lintian-overrides, with the reason.
# A sanitizer build leaves out _FORTIFY_SOURCE, which the sanitizers replace; its
# package is never shipped, so only that tag is not asked of it.
suppressed=()
grep -q '^TARVEX_SANITIZE:STRING=.' "$build/CMakeCache.txt" &&
    suppressed=(--suppress-tags hardening-no-fortify-functions)
if command -v lintian >/dev/null; then
    lintian --display-info --fail-on error,warning,info "${suppressed[@]}" "$deb" "$dbgsym" \
        >"$work/lintian.log" 2>&1 ||
        { cat "$work/lintian.log" >&2; fail "lintian"; }
else
    echo "lintian is not installed: the package is not linted"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6serialport6 libc6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tarvexterm ] || fail "package name"
[[ $(dpkg-deb -f "$deb" Recommends) == *qt6-wayland* ]] || fail "qt6-wayland is not recommended"

dpkg-deb -x "$deb" "$work/root"
doc=usr/share/doc/tarvexterm
for piece in usr/bin/tarvexterm usr/bin/smcsim usr/bin/tarvexctl usr/libexec/tarvexterm/tarvexterm \
    usr/share/tarvexterm/controller/controller.txt \
    usr/share/applications/org.tarvexterm.TarvexTerm.desktop \
    usr/share/metainfo/org.tarvexterm.TarvexTerm.metainfo.xml \
    $doc/copyright $doc/README.md $doc/changelog.gz $doc/data-files.md \
    usr/share/man/man1/tarvexterm.1.gz usr/share/man/man1/smcsim.1.gz \
    usr/share/man/man1/tarvexctl.1.gz usr/share/bash-completion/completions/tarvexctl; do
    [ -e "$work/root/$piece" ] || fail "$piece is not in the package"
done
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/bin/tarvexterm" --version)
[[ $version == "TarvexTerm "* ]] || fail "packaged tarvexterm --version printed '$version'"
# The package is the version the program shows in its about box, and the changelog's.
[ "$(dpkg-deb -f "$deb" Version)" = "${version#TarvexTerm }" ] ||
    fail "package version $(dpkg-deb -f "$deb" Version), program version ${version#TarvexTerm }"
[ "$(zcat "$work/root/$doc/changelog.gz" | head -1)" = \
    "tarvexterm (${version#TarvexTerm }) unstable; urgency=medium" ] || fail "changelog's version"
! ldd "$work/root/usr/bin/tarvexctl" | grep -E 'libQt6(Gui|Widgets)' >/dev/null ||
    fail "the packaged tarvexctl links Qt Gui or Widgets"

# Documentation lies in the documentation folder; the data folder holds data.
[ -z "$(find "$work/root/usr/share/tarvexterm" -iname 'readme*' -o -name '*.md')" ] ||
    fail "documentation among the data: $(find "$work/root/usr/share/tarvexterm" -iname 'readme*')"
# The licence text the program shows is the system's copy (the same text).
[ "$(readlink "$work/root/usr/share/tarvexterm/gpl.txt")" = ../common-licenses/GPL-3 ] ||
    fail "gpl.txt is no link to the system's GPL-3"

# Stripped binaries, each with its debug information in the -dbgsym package.
dpkg-deb -x "$dbgsym" "$work/dbgsym"
for binary in usr/bin/tarvexterm usr/bin/smcsim usr/bin/tarvexctl usr/libexec/tarvexterm/tarvexterm; do
    file=$work/root/$binary
    [ "$(head -c 4 "$file")" = $'\x7fELF' ] || continue
    sections=$(readelf -S -W "$file")
    ! grep -qE ' \.(symtab|debug_[a-z]+|comment) ' <<<"$sections" || fail "$binary is not stripped"
    id=$(readelf -n "$file" | sed -n 's/.*Build ID: //p')
    [ -s "$work/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] ||
        fail "no debug information for $binary (build ID $id)"
done
# The launcher gives the operator a copy of the licence text, not the link.
mkdir -p "$work/root/usr/share/common-licenses"
cp /usr/share/common-licenses/GPL-3 "$work/root/usr/share/common-licenses/"
printf '#!/bin/sh\n' >"$work/root/usr/libexec/tarvexterm/tarvexterm"
env -u DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$work/root/usr/bin/tarvexterm" ||
    fail "the packaged launcher"
copy=$work/xdg/tarvexterm/gpl.txt
[ -f "$copy" ] && [ ! -L "$copy" ] && cmp -s "$copy" /usr/share/common-licenses/GPL-3 ||
    fail "the launcher did not copy the licence text"
echo "package checks passed: $(basename "$deb")"
