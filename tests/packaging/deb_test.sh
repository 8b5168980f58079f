#!/usr/bin/env bash
# Builds the Debian package and checks its dependencies and contents; the unpacked
# package runs where it lies.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/tarvexterm_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6serialport6 libc6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tarvexterm ] || fail "package name"

dpkg-deb -x "$deb" "$work/root"
for piece in usr/bin/tarvexterm usr/bin/smcsim usr/bin/tarvexctl usr/libexec/tarvexterm/tarvexterm \
    usr/share/tarvexterm/controller/controller.txt \
    usr/share/applications/org.tarvexterm.TarvexTerm.desktop \
    usr/share/metainfo/org.tarvexterm.TarvexTerm.metainfo.xml \
    usr/share/doc/tarvexterm/copyright usr/share/doc/tarvexterm/README.md \
    usr/share/man/man1/tarvexterm.1.gz usr/share/man/man1/smcsim.1.gz \
    usr/share/man/man1/tarvexctl.1.gz usr/share/bash-completion/completions/tarvexctl; do
    [ -e "$work/root/$piece" ] || fail "$piece is not in the package"
done
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/bin/tarvexterm" --version)
[[ $version == "TarvexTerm "* ]] || fail "packaged tarvexterm --version printed '$version'"
# The package is the version the program shows in its about box.
[ "$(dpkg-deb -f "$deb" Version)" = "${version#TarvexTerm }" ] ||
    fail "package version $(dpkg-deb -f "$deb" Version), program version ${version#TarvexTerm }"
! ldd "$work/root/usr/bin/tarvexctl" | grep -E 'libQt6(Gui|Widgets)' >/dev/null ||
    fail "the packaged tarvexctl links Qt Gui or Widgets"
echo "package checks passed: $(basename "$deb")"
