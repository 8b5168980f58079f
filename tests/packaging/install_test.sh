#!/usr/bin/env bash
# Installs the build into a staging prefix and checks every piece: files, desktop
# entry, metainfo, the installed program, and the launcher's care for user files.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage=$work/stage
cmake --install "$build" --prefix "$stage" >/dev/null

id=org.tarvexterm.TarvexTerm
for piece in bin/tarvexterm bin/smcsim bin/tarvexctl libexec/tarvexterm/tarvexterm \
    share/tarvexterm/controller/controller.txt share/tarvexterm/controller/tarvex-nt/sc2-cmds.txt \
    share/tarvexterm/ports-linux.cfg share/tarvexterm/gpl.txt share/tarvexterm/sarol2 \
    share/tarvexterm/usertableau share/tarvexterm/clonecfg share/tarvexterm/export \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
    share/icons/hicolor/256x256/apps/$id.png share/doc/tarvexterm/README.md; do
    [ -e "$stage/$piece" ] || fail "$piece is not installed"
done
[ -x "$stage/bin/tarvexterm" ] && [ -x "$stage/libexec/tarvexterm/tarvexterm" ] ||
    fail "the launcher and the program are executable"
# Every shipped data file is installed, byte for byte.
source_data=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data" && pwd)
while IFS= read -r file; do
    [ "$file" = ./README.md ] && continue
    cmp -s "$source_data/$file" "$stage/share/tarvexterm/$file" || fail "data file $file differs"
done < <(cd "$source_data" && find . -type f)

desktop-file-validate "$stage/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$stage/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log" >&2; fail "metainfo"; }

# The installed program answers without a display, through the launcher too.
for program in bin/tarvexterm libexec/tarvexterm/tarvexterm; do
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/nohome" \
        "$stage/$program" --version) || fail "$program --version"
    [[ $version == "TarvexTerm "* ]] || fail "$program --version printed '$version'"
done
[ ! -e "$work/nohome" ] || fail "--version prepared a data directory"
version=${version#TarvexTerm }

# What a distribution expects beside the program: a copyright file, a README for
# users, and a manual page for each command that names the version and every option.
doc=$stage/share/doc/tarvexterm
[ "$(head -1 "$doc/copyright")" = \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "copyright is not in the machine-readable format"
grep -qx "License: GPL-3" "$doc/copyright" || fail "copyright names no licence"
grep -q "local/share/tarvexterm" "$doc/README.md" || fail "README does not say where files live"
grep -q "tools/\|cmake\|ctest" "$doc/README.md" && fail "the installed README speaks to developers"
for command in tarvexterm smcsim tarvexctl; do
    page=$stage/share/man/man1/$command.1.gz
    source=$(zcat "$page") || fail "$command.1.gz is not installed, or not gzip"
    [[ $(head -1 <<<"$source") == *"\"TarvexTerm $version\""* ]] ||
        fail "$command.1 does not name version $version"
    if command -v groff >/dev/null; then
        warnings=$(groff -man -Tutf8 -ww -z <<<"$source" 2>&1)
        [ -z "$warnings" ] || fail "$command.1: $warnings"
    fi
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$stage/bin/$command" --help)
    for option in $(grep -o -- "--[a-z]\+" <<<"$help" | sort -u); do
        grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" <<<"$source" ||
            fail "$command.1 does not describe $option"
    done
done

# Bash completes tarvexctl from the file bash-completion loads by the command's name.
completion=$stage/share/bash-completion/completions/tarvexctl
[ -f "$completion" ] || fail "the bash completion of tarvexctl is not installed"
offered=$(bash -c 'source "$1"; COMP_WORDS=(tarvexctl ver); COMP_CWORD=1; _tarvexctl; echo "${COMPREPLY[*]}"' \
    bash "$completion") || fail "the bash completion does not load"
[ "$offered" = verify ] || fail "the bash completion offered '$offered' for 'ver'"

# tarvexctl runs where there is no display and no graphical library.
[[ $(env -u DISPLAY "$stage/bin/tarvexctl" --version) == "tarvexctl "* ]] || fail "tarvexctl --version"
! ldd "$stage/bin/tarvexctl" | grep -E 'libQt6(Gui|Widgets)' >/dev/null || fail "tarvexctl links Qt Gui or Widgets"

# The launcher, with the program replaced by one that reports where it was started.
cp -a "$stage" "$work/probe"
cat >"$work/probe/libexec/tarvexterm/tarvexterm" <<'PROBE'
#!/bin/sh
pwd >"$REPORT"
echo "$@" >>"$REPORT"
PROBE
chmod +x "$work/probe/libexec/tarvexterm/tarvexterm"
export REPORT=$work/report
launch() { HOME=$work/home XDG_DATA_HOME=$work/xdg "$work/probe/bin/tarvexterm" "$@"; }
user=$work/xdg/tarvexterm

launch first
[ "$(head -1 "$REPORT")" = "$user" ] || fail "program started in $(head -1 "$REPORT"), not $user"
[ "$(tail -1 "$REPORT")" = first ] || fail "arguments reach the program"
diff -r "$stage/share/tarvexterm" "$user" >/dev/null || fail "first start copies the shipped data"

echo "/dev/ttyACM7" >"$user/ports-linux.cfg"
echo "mine" >"$user/sarol2/mine.sc2"
rm "$user/gpl.txt"
launch
[ "$(cat "$user/ports-linux.cfg")" = /dev/ttyACM7 ] || fail "an edited file was replaced"
[ -f "$user/sarol2/mine.sc2" ] || fail "an operator's own file went"
cmp -s "$user/gpl.txt" "$stage/share/tarvexterm/gpl.txt" || fail "a missing file is copied again"

# A relative XDG_DATA_HOME is ignored, as XDG says.
HOME=$work/home XDG_DATA_HOME=relative "$work/probe/bin/tarvexterm"
[ "$(head -1 "$REPORT")" = "$work/home/.local/share/tarvexterm" ] || fail "relative XDG_DATA_HOME"
echo "install checks passed"
