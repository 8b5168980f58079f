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

# tarvexctl runs where there is no display and no graphical library.
[[ $(env -u DISPLAY "$stage/bin/tarvexctl" --version) == "tarvexctl "* ]] || fail "tarvexctl --version"
! ldd "$stage/bin/tarvexctl" | grep -E 'libQt6(Gui|Widgets)' >/dev/null || fail "tarvexctl links Qt Gui or Widgets"

# The launcher, with the program replaced by one that reports where it was started.
cp -a "$stage" "$work/probe"
cat >"$work/probe/libexec/tarvexterm/tarvexterm" <<'PROBE'
#!/bin/sh
pwd >"$REPORT"
echo "${QT_QPA_PLATFORM-unset}" >>"$REPORT"
echo "$@" >>"$REPORT"
PROBE
chmod +x "$work/probe/libexec/tarvexterm/tarvexterm"
export REPORT=$work/report
# with_env="NAME=VALUE ..." launch ARGUMENTS
# shellcheck disable=SC2086 # with_env is split into its settings
launch() {
    env -u DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_DATA_HOME="$work/xdg" ${with_env-} \
        "$work/probe/bin/tarvexterm" "$@" 2>"$work/stderr"
}
user=$work/xdg/tarvexterm
shipped=$work/probe/share/tarvexterm
same() { cmp -s "$1" "$2"; }

launch first
[ "$(head -1 "$REPORT")" = "$user" ] || fail "program started in $(head -1 "$REPORT"), not $user"
[ "$(tail -1 "$REPORT")" = first ] || fail "arguments reach the program"
diff -r -x .shipped-files "$shipped" "$user" >/dev/null || fail "first start copies the shipped data"
[ ! -s "$work/stderr" ] || fail "a first start says: $(cat "$work/stderr")"

echo "/dev/ttyACM7" >"$user/ports-linux.cfg"
echo "my buttons" >"$user/usertableau/example.ubt"
echo "mine" >"$user/sarol2/mine.sc2"
rm "$user/gpl.txt"
launch
[ "$(cat "$user/ports-linux.cfg")" = /dev/ttyACM7 ] || fail "an edited file was replaced"
[ -f "$user/sarol2/mine.sc2" ] || fail "an operator's own file went"
same "$user/gpl.txt" "$shipped/gpl.txt" || fail "a missing file is copied again"
[ ! -e "$user/ports-linux.cfg.new" ] || fail "a .new file while nothing new was shipped"

# A newer package: one shipped file the operator never touched changes, one he
# changed changes too, one he changed stays, and a new one comes.
cp "$shipped/controller/tarvex-nt/sc2-cmds.txt" "$work/old-cmds"
echo "newcommand 0 0 0" >>"$shipped/controller/tarvex-nt/sc2-cmds.txt"
printf '/dev/ttyS0\n/dev/ttyUSB0\n' >"$shipped/ports-linux.cfg"
echo "# new example" >"$shipped/sarol2/new.sc2"
launch
same "$user/controller/tarvex-nt/sc2-cmds.txt" "$shipped/controller/tarvex-nt/sc2-cmds.txt" ||
    fail "an unchanged shipped file was not updated"
[ "$(cat "$user/ports-linux.cfg")" = /dev/ttyACM7 ] || fail "an upgrade replaced an edited file"
same "$user/ports-linux.cfg.new" "$shipped/ports-linux.cfg" || fail "the new version is not beside it"
[ "$(cat "$user/usertableau/example.ubt")" = "my buttons" ] &&
    [ ! -e "$user/usertableau/example.ubt.new" ] || fail "an edited file whose shipped one stayed"
[ "$(cat "$user/sarol2/mine.sc2")" = mine ] || fail "an upgrade touched the operator's own file"
same "$user/sarol2/new.sc2" "$shipped/sarol2/new.sc2" || fail "a newly shipped file is not copied"
notice=$user/upgrade-notice.txt
grep -qx "  ports-linux.cfg.new" "$notice" || fail "the notice does not name ports-linux.cfg.new"
[ "$(grep -c '^  ' "$notice")" = 1 ] || fail "the notice names more: $(cat "$notice")"
grep -q "ports-linux.cfg.new" "$work/stderr" || fail "the operator is not told on standard error"

# Told once: the next start says nothing more, and a deleted notice stays away.
rm "$notice"
launch
[ ! -e "$notice" ] && [ ! -s "$work/stderr" ] || fail "the operator is told again"

# A data directory of a launcher that kept no manifest: a file equal to the shipped
# one counts as unchanged, any other is kept and gets the shipped one beside it.
rm -rf "$user"
mkdir -p "$user"
cp -a "$stage/share/tarvexterm/." "$user/"
echo "/dev/ttyACM7" >"$user/ports-linux.cfg"
cp -a "$user" "$work/before"
launch
for file in controller/tarvex-nt/sc2-cmds.txt ports-linux.cfg; do
    same "$user/$file" "$work/before/$file" || fail "$file was overwritten without a manifest"
    same "$user/$file.new" "$shipped/$file" || fail "$file.new is not the shipped one"
done
[ ! -e "$user/controller/controller.txt.new" ] || fail "a .new for a file equal to the shipped one"
[ "$(grep -c '^  ' "$notice")" = 2 ] || fail "the notice without a manifest: $(cat "$notice")"

# The platform: X where there is an X display, unless another one is asked for.
platform() { sed -n 2p "$REPORT"; }
launch
[ "$(platform)" = unset ] || fail "without an X display the launcher chose $(platform)"
with_env="DISPLAY=:7" launch
[ "$(platform)" = xcb ] || fail "with an X display the launcher chose $(platform)"
with_env="DISPLAY=:7 QT_QPA_PLATFORM=wayland" launch
[ "$(platform)" = wayland ] || fail "the asked-for platform became $(platform)"

# A relative XDG_DATA_HOME is ignored, as XDG says.
HOME=$work/home XDG_DATA_HOME=relative "$work/probe/bin/tarvexterm"
[ "$(head -1 "$REPORT")" = "$work/home/.local/share/tarvexterm" ] || fail "relative XDG_DATA_HOME"
echo "install checks passed"
