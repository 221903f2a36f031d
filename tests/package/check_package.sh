#!/usr/bin/env bash
# The Debian package as a user's machine receives it, one check per call:
#   check_package.sh build     BUILD_DIR WORK              make the .deb and a DESTDIR install
#   check_package.sh files     BUILD_DIR WORK SOURCE_DIR APP_ID VERSION
#   check_package.sh metadata  BUILD_DIR WORK APP_ID
#   check_package.sh manpages  BUILD_DIR WORK VERSION
#   check_package.sh staged    BUILD_DIR WORK VERSION PROBE
# "build" works in WORK alone, so it never races a `make package` in the same build folder.
set -euo pipefail

mode=$1 build=$2 work=$3
shift 3
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}

deb() {
    local found=("$work"/cpack/orlenta_*.deb)
    [ -f "${found[0]}" ] || { echo "no package in $work/cpack: run the build check first" >&2; exit 1; }
    echo "${found[0]}"
}

# What the install rules promise, one absolute path a line, sorted.
promised_files() {
    local source=$1 app_id=$2 f
    {
        echo /usr/bin/orlenta
        echo /usr/bin/orlenta-cli
        echo /usr/lib/orlenta/orlenta-cli-ics
        echo "/usr/share/applications/$app_id.desktop"
        echo "/usr/share/metainfo/$app_id.metainfo.xml"
        echo /usr/share/bash-completion/completions/orlenta-cli
        echo /usr/share/doc/orlenta/copyright
        echo /usr/share/doc/orlenta/changelog.gz
        echo /usr/share/man/man1/orlenta.1.gz
        echo /usr/share/man/man1/orlenta-cli.1.gz
        echo /usr/share/icons/hicolor/scalable/apps/orlenta.svg
        for size in 16 22 24 32 48 64 128 256; do
            echo "/usr/share/icons/hicolor/${size}x${size}/apps/orlenta.png"
        done
        for f in "$source"/res/Sound/* "$source"/res/help/*; do
            echo "/usr/share/orlenta/${f#"$source"/res/}"
        done
    } | LC_ALL=C sort
}

# The regular files and links under a root folder, as absolute paths, sorted.
tree_files() {
    (cd "$1" && find . ! -type d | sed 's|^\.||' | LC_ALL=C sort)
}

# A PNG's width and height from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $3 * 256 + $4, $7 * 256 + $8 }'
}

case $mode in
build)
    rm -rf "$work"
    mkdir -p "$work"
    cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 || {
        cat "$work/cpack.log" >&2
        exit 1
    }
    DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --strip >"$work/install.log"
    dpkg-deb -x "$(deb)" "$work/root"
    echo "built $(basename "$(deb)")"
    ;;

files)
    source=$1 app_id=$2 version=$3
    package=$(deb)
    promised_files "$source" "$app_id" >"$work/promised.txt"
    dpkg-deb --fsys-tarfile "$package" | tar -t | sed 's|^\./|/|; s|/$||' |
        while read -r path; do
            [ -d "$work/root$path" ] && [ ! -L "$work/root$path" ] || echo "$path"
        done | LC_ALL=C sort >"$work/packaged.txt"
    diff -u "$work/promised.txt" "$work/packaged.txt" >&2 || fail "the package's files differ from the promised list"
    tree_files "$work/stage" >"$work/staged.txt"
    diff -u "$work/staged.txt" "$work/packaged.txt" >&2 || fail "the package and a DESTDIR install hold different files"

    # Owners and modes: root's, programs executable, nothing else.
    dpkg-deb -c "$package" | awk '
        function program(path) { return path ~ /^\.\/usr\/bin\// || path == "./usr/lib/orlenta/orlenta-cli-ics" }
        $2 != "root/root" { print "owner " $2 " of " $6 }
        $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "mode " $1 " of " $6 }
        $1 ~ /^-/ && program($6) && $1 != "-rwxr-xr-x" { print "mode " $1 " of " $6 }
        $1 ~ /^-/ && !program($6) && $1 != "-rw-r--r--" { print "mode " $1 " of " $6 }
    ' >"$work/modes.txt"
    [ ! -s "$work/modes.txt" ] || { cat "$work/modes.txt" >&2; fail "unexpected owners or modes"; }

    for size in 16 22 24 32 48 64 128 256; do
        got=$(png_size "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/orlenta.png")
        [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
    done
    for program in bin/orlenta bin/orlenta-cli lib/orlenta/orlenta-cli-ics; do
        file "$work/root/usr/$program" | grep -q ", stripped" || fail "/usr/$program is not stripped"
    done
    for gz in man/man1/orlenta.1.gz man/man1/orlenta-cli.1.gz doc/orlenta/changelog.gz; do
        gzip -t "$work/root/usr/share/$gz" || fail "/usr/share/$gz is not gzip"
    done

    # The control fields; Depends comes from the binaries, so it names the Qt libraries they link.
    [ "$(dpkg-deb -f "$package" Package)" = orlenta ] || fail "Package field"
    [ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "Version field"
    [ "$(dpkg-deb -f "$package" Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture field"
    [ -n "$(dpkg-deb -f "$package" Maintainer)" ] || fail "no Maintainer field"
    depends=$(dpkg-deb -f "$package" Depends)
    for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6; do
        [[ ", $depends," == *", $lib "* ]] || fail "Depends lacks $lib: $depends"
    done
    finish
    ;;

metadata)
    app_id=$1
    root=$work/root
    desktop=$root/usr/share/applications/$app_id.desktop
    metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
    # Hints count too: a clean file gives no output at all.
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
    [ -z "$out" ] || { echo "$out" >&2; fail "desktop-file-validate reported issues"; }
    appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.txt" 2>&1 || {
        cat "$work/appstream.txt" >&2
        fail "appstreamcli validate rejected the metainfo"
    }
    grep -q "^P:\|^I:\|^W:\|^E:" "$work/appstream.txt" && { cat "$work/appstream.txt" >&2; fail "metainfo issues"; }
    # The installed tree as a whole: metainfo, desktop entry and icon found together.
    appstreamcli validate-tree --no-net "$root" >"$work/appstream-tree.txt" 2>&1 || {
        cat "$work/appstream-tree.txt" >&2
        fail "appstreamcli validate-tree rejected the installed tree"
    }

    # What the desktop entry names exists in the package.
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$root/usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not a packaged program"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon has no scalable icon"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo id is not $app_id"
    finish
    ;;

manpages)
    version=$1
    for page in orlenta orlenta-cli; do
        file=$work/root/usr/share/man/man1/$page.1.gz
        warnings=$(zcat "$file" | groff -man -Tutf8 -ww -z 2>&1)
        [ -z "$warnings" ] || { echo "$warnings" >&2; fail "groff warns about $page.1"; }
        zcat "$file" | grep -q "^\.TH .* \"Orlenta $version\"" || fail "$page.1 does not carry version $version"
    done
    # Every option orlenta-cli offers is in its manual page.
    cli=$work/root/usr/bin/orlenta-cli
    text=$(zcat "$work/root/usr/share/man/man1/orlenta-cli.1.gz" | groff -man -Tascii -P-cbou 2>/dev/null)
    for command in "" list agenda due types add delete backup restore export import import-holidays import-older \
        export-ics import-ics; do
        # shellcheck disable=SC2086
        options=$("$cli" $command --help | grep -o -- '--[a-z][a-z-]*' | sort -u) || true
        [[ $'\n'$options$'\n' == *$'\n'--help$'\n'* ]] || fail "orlenta-cli $command --help lists no --help"
        for option in $options; do
            grep -q -- "$option\b" <<<"$text" || fail "orlenta-cli.1 does not mention ${command:-the option} $option"
        done
        [ -z "$command" ] || grep -q "^ *$command\b" <<<"$text" || fail "orlenta-cli.1 lacks the command $command"
    done
    finish
    ;;

staged)
    version=$1 probe=$2
    for root in "$work/stage" "$work/root"; do
        # No display is needed to ask the programs their version.
        got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/orlenta-cli" --version)
        [ "$got" = "orlenta-cli $version" ] || fail "$root: orlenta-cli --version said \"$got\""
        # The iCalendar commands' module is found from the tree's bin folder.
        data=$(mktemp -d)
        env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/orlenta-cli" --data-dir "$data" export-ics "$data/out.ics" \
            >/dev/null 2>&1 || fail "$root: orlenta-cli export-ics did not run"
        rm -rf "$data"
        got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/orlenta" --version)
        [ "$got" = "orlenta $version" ] || fail "$root: orlenta --version said \"$got\""

        # The folder lookup the program links in, run from the tree's bin folder.
        cp "$probe" "$root/usr/bin/orlenta-probe"
        report=$(env -u ORLENTA_SHARE_DIR "$root/usr/bin/orlenta-probe")
        rm -f "$root/usr/bin/orlenta-probe"
        share=$(sed -n 's/^share=//p' <<<"$report")
        [ "$share" = "$root/usr/share/orlenta" ] || fail "$root: the shared folder was found at \"$share\""
        help=$(sed -n 's/^help=//p' <<<"$report")
        [ -f "$help" ] || fail "$root: no help file at \"$help\""
        ls "$share"/Sound/*.[wW][aA][vV] >/dev/null 2>&1 || fail "$root: no sounds in $share/Sound"
        autostart=$(sed -n 's/^autostart=//p' <<<"$report")
        [ "$autostart" = "$root/usr/bin/orlenta-probe" ] || fail "$root: autostart would start \"$autostart\""
    done
    finish
    ;;

*)
    echo "unknown check: $mode" >&2
    exit 2
    ;;
esac
