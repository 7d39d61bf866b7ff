#!/usr/bin/env bash
# Installs the built program as a desktop does and checks it from the outside:
# 1. an install into a temporary prefix holds the program, a valid menu entry that names it and its
#    icon, with a projector action the program accepts, and the icons (the window's own 32 x 32
#    picture and the scalable one);
# 2. the AppStream metadata is valid and names the menu entry, and the manual page reads without
#    warnings and documents every option the program's help names;
# 3. the Debian package holds the same files, depends on the Qt 6 libraries the program links, on
#    the X11 platform plugin's package and on a Chinese font, its changelog and the metadata give
#    the package's version, and lintian finds nothing worse than an info in it;
# 4. the installed program answers on the command line, starts in an X server, "退出" ends it with
#    status 0 and --scale enlarges it (the end-to-end test, given the installed program).
# Usage: wavedemo_install.sh <cmake> <cpack> <build dir> <source dir>
set -euo pipefail
cmake=$1 cpack=$2 build=$3 source=$4
export LC_ALL=C.UTF-8

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in appstreamcli desktop-file-validate dpkg-deb dpkg-shlibdeps file lintian man objdump \
    rsvg-convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (scripts/setup.sh test installs it)"
        exit 77
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/wavedemo-pkg-XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "== install into a temporary prefix"
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/wavedemo.desktop
[ -f "$entry" ] || fail "no menu entry share/applications/wavedemo.desktop"
# Hints pass (the required categories name two main categories); warnings and errors fail.
validation=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $validation"
if grep -E 'warning:|error:' <<<"$validation"; then fail "the menu entry has warnings"; fi
# The value of a key in the group given, [Desktop Entry] by default.
entry_key() { sed -n "/^\[${2:-Desktop Entry}\]/,/^\[/ s/^$1=//p" "$entry"; }

# The menu shows the window's title, and the desktop matches the window to the entry by its class,
# which Qt names after the program.
[ "$(entry_key Name)" = "Kestrova程序" ] || fail "Name=$(entry_key Name) is not the window's title"
program=$(entry_key Exec | cut -d' ' -f1)
[ "$(entry_key StartupWMClass)" = "$program" ] ||
    fail "StartupWMClass=$(entry_key StartupWMClass) is not the window class $program"
[ -x "$prefix/bin/$program" ] || fail "Exec=$program is not installed as bin/$program"
file -L "$prefix/bin/$program" | grep -q 'ELF .* executable' ||
    fail "bin/$program is not a program: $(file "$prefix/bin/$program")"

# The projector action starts the same program, enlarged, with arguments the program accepts.
[ "$(entry_key Actions)" = "projector;" ] || fail "Actions=$(entry_key Actions)"
[ "$(entry_key Name 'Desktop Action projector')" = "投影模式（放大）" ] ||
    fail "the projector action is named $(entry_key Name 'Desktop Action projector')"
read -r -a projector <<<"$(entry_key Exec 'Desktop Action projector')"
[ "${projector[*]}" = "$program --scale 2" ] || fail "the projector action runs ${projector[*]}"
"$prefix/bin/$program" "${projector[@]:1}" --version >/dev/null ||
    fail "the program refuses the projector action's arguments ${projector[*]:1}"

icon=$(entry_key Icon)
small_icon=$prefix/share/icons/hicolor/32x32/apps/$icon.png
scalable_icon=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
for path in "$small_icon" "$scalable_icon"; do
    [ -f "$path" ] || fail "Icon=$icon: ${path#"$prefix"/} is missing"
done
file "$small_icon" | grep -q 'PNG image data, 32 x 32' || fail "$(file "$small_icon")"
cmp -s "$small_icon" "$source/assets/icons/wavedemo.png" ||
    fail "the 32 x 32 icon is not the window's icon assets/icons/wavedemo.png"
rsvg-convert -w 128 -h 128 "$scalable_icon" -o "$work/icon128.png" ||
    fail "the scalable icon does not render"
file "$work/icon128.png" | grep -q 'PNG image data, 128 x 128' || fail "$(file "$work/icon128.png")"

echo "== AppStream metadata and manual page"
metainfo=$prefix/share/metainfo/org.example.wavedemo.metainfo.xml
[ -f "$metainfo" ] || fail "no AppStream metadata ${metainfo#"$prefix"/}"
# Infos pass; warnings and errors fail.
validation=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $validation"
if grep -E '^[EW]:' <<<"$validation"; then fail "the AppStream metadata has warnings"; fi
grep -qF '<launchable type="desktop-id">wavedemo.desktop</launchable>' "$metainfo" ||
    fail "the AppStream metadata does not name the menu entry wavedemo.desktop"

manual=$prefix/share/man/man1/$program.1.gz
[ -f "$manual" ] || fail "no manual page ${manual#"$prefix"/}"
warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
manual_text=$(MANWIDTH=200 man -l "$manual" 2>/dev/null)
options=$("$prefix/bin/$program" --help | grep -oE -- '--[a-z]+' | sort -u)
[ -n "$options" ] || fail "--help names no option"
for option in $options; do
    grep -qF -- "$option" <<<"$manual_text" || fail "the manual page leaves out $option"
done

echo "== Debian package"
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
debs=("$work"/package/wavedemo_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no wavedemo_*.deb"
[ "$(dpkg-deb -f "$deb" Package)" = wavedemo ] || fail "package name $(dpkg-deb -f "$deb" Package)"
version=$(dpkg-deb -f "$deb" Version)
diff <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 7)}' | sort) \
    <(cd "$prefix" && find . ! -type d | cut -c3- | sort) ||
    fail "the package's files (<) differ from those of an install (>)"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_on() { grep -Eq "(^|[,|] *)$1( |,|$)" <<<"$depends"; }
qt_libraries=$(objdump -p "$prefix/bin/$program" | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ {print $2}')
[ -n "$qt_libraries" ] || fail "bin/$program links no Qt 6 library"
for library in $qt_libraries; do
    owner=$(dpkg -S "*/$library" | head -n1 | cut -d: -f1)
    depends_on "$owner" || fail "Depends lacks $owner, which holds $library"
done
plugin_owner=$(dpkg -S '*/qt6/plugins/platforms/libqxcb.so' | head -n1 | cut -d: -f1)
depends_on "$plugin_owner" || fail "Depends lacks $plugin_owner, which holds the X11 platform plugin"
depends_on 'fonts-(wqy-microhei|wqy-zenhei|noto-cjk|arphic-uming|arphic-ukai)' ||
    fail "Depends names no Chinese font"

# The newest entries of the changelog and of the metadata's releases are this version.
changelog_version=$(zcat "$prefix/share/doc/wavedemo/changelog.Debian.gz" |
    sed -n '1s/^wavedemo (\(.*\)).*/\1/p')
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's newest entry is ${changelog_version:-not readable}, the package $version"
release=$(grep -oE '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$release" = "${version%-*}" ] ||
    fail "the AppStream metadata's newest release is ${release:-missing}, the program ${version%-*}"

# Errors and warnings fail, infos pass. (As root, lintian says that it had rather not be.)
report=$(lintian --fail-on error,warning "$deb" 2>/dev/null) || fail "lintian: $report"
if grep -E '^[EW]:' <<<"$report"; then fail "lintian has errors or warnings"; fi

echo "== the installed program, driven as the end-to-end test drives the built one"
"$source/tests/e2e/wavedemo_e2e.sh" "$prefix/bin/$program" "${version%-*}" "$build/tests/layoutfacts"
