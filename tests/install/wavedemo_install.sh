#!/usr/bin/env bash
# Installs the built program as a desktop does and checks it from the outside:
# 1. an install into a temporary prefix holds the program, a valid menu entry that names it and its
#    icon, with a projector action the program accepts, and the icons (the window's own 32 x 32
#    picture and the scalable one);
# 2. the Debian package holds the same files and depends on the Qt 6 libraries the program links,
#    on the X11 platform plugin's package and on a Chinese font;
# 3. the installed program answers on the command line, starts in an X server, "退出" ends it with
#    status 0 and --scale enlarges it (the end-to-end test, given the installed program).
# Usage: wavedemo_install.sh <cmake> <cpack> <build dir> <source dir>
set -euo pipefail
cmake=$1 cpack=$2 build=$3 source=$4
export LC_ALL=C.UTF-8

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate dpkg-deb dpkg-shlibdeps file objdump rsvg-convert; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh test installs it)"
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
cmp -s "$small_icon" "$source/app/icons/wavedemo.png" ||
    fail "the 32 x 32 icon is not the window's icon app/icons/wavedemo.png"
rsvg-convert -w 128 -h 128 "$scalable_icon" -o "$work/icon128.png" ||
    fail "the scalable icon does not render"
file "$work/icon128.png" | grep -q 'PNG image data, 128 x 128' || fail "$(file "$work/icon128.png")"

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

echo "== the installed program, driven as the end-to-end test drives the built one"
"$source/tests/e2e/wavedemo_e2e.sh" "$prefix/bin/$program" "${version%-*}"
